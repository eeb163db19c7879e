// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maps/mapdocument.h"

class PrinterCanvas;

// Prints the map four times on one landscape page, one copy to each quarter, so that a
// letter sheet cut in four gives four direction cards. Screen pixels of the map area become
// inches, and inches printer pixels; every copy is pulled 0.08 inch up and to the left.
// In each copy the labels come first and the pictures over them, the master picture with a
// black frame. Nothing is clipped: an object outside the area prints into the neighbouring
// quarter. Begins and ends its own document; false when the job cannot start.
bool printMap(PrinterCanvas& canvas, const MapDocument& document, const MapArea& area);

// The part of a picture that shows on the screen, as a bitmap: its width and height from
// the top-left corner, white where the image does not reach.
QImage visiblePart(const MapPicture& picture);
