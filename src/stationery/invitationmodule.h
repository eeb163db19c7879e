// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class AppContext;
class PageScreen;
class QWidget;

// The invitation designer for the printing screen's "Invitations" page.
PageScreen* createInvitationScreen(AppContext& context, QWidget* parent);
