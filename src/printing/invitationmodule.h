#pragma once

class PageScreen;
class QWidget;
struct ShellHooks;

// The invitation designer for the printing screen's "Invitations" page.
PageScreen* createInvitationScreen(QWidget* parent);

// Until the printing screen hosts it, the designer is the "Printing" page's screen.
void registerInvitations(ShellHooks& hooks);
