#pragma once

class PageScreen;
class QWidget;
struct ShellHooks;

// The map screen with everything it uses from the program; the printing screen places it on
// its "Maps" page.
PageScreen* createMapScreen(QWidget* parent);

// Until the printing screen hosts it, the map screen fills the "Printing" page itself.
void registerMaps(ShellHooks& hooks);
