// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>
#include <optional>

class QSettings;
class QWidget;

// Where the main window was left, kept in the user's configuration folder (not in the data
// folder, which may move between machines).
struct WindowPlace {
  QRect geometry; // the normal (not maximised) place and size
  bool maximized = false;

  static std::optional<WindowPlace> load(QSettings& settings);
  void store(QSettings& settings) const;
};

// The saved place fitted to the screens there are now: nothing when too little of it would
// be on any screen to grab it (a screen since unplugged), else the place, shrunk to the
// screen that shows most of it when larger.
std::optional<QRect> placeOnScreens(const QRect& saved, const QList<QRect>& screens);

// Puts `window` where the user left it, before it is shown; with no usable place it keeps
// its design size and centre.
void restoreWindowPlace(QWidget& window, QSettings& settings);
void saveWindowPlace(const QWidget& window, QSettings& settings);
