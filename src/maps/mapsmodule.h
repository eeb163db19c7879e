// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;
class PageScreen;
class QWidget;

// The map screen with everything it uses from the program; the printing screen places it on
// its "Maps" page.
PageScreen* createMapScreen(AppContext& context, QWidget* parent);
