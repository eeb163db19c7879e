// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// The seating icons: 16 by 16 pictures drawn for Vowcraft, shipped at 16 and 32 pixels, known
// by their names (COUPLE, KID, ...). The state and image tables give, by index, the picture
// and the hint of the button that sets it (no button: empty hint).

QString statePictureName(int state);
QString imagePictureName(int image);
QString stateIconHint(int state);
QString imageIconHint(int image);

// The picture at 16 (screen) or 32 (high-dpi screens and paper) pixels; a null image for an
// unknown name.
QImage seatingPicture(const QString& name, int size);
