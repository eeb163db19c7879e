// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/windowplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

namespace {

// Both keys sit in the "MainWindow" group, and load and store use only these two, so renaming
// either makes the window forget the place users have saved.
const QString GeometryKey = QStringLiteral("MainWindow/geometry");
const QString MaximizedKey = QStringLiteral("MainWindow/maximized");

// Enough of the window to see and drag it back.
constexpr int GrabWidth = 120;
constexpr int GrabHeight = 40;

} // namespace

std::optional<WindowPlace> WindowPlace::load(QSettings& settings) {
  const QRect geometry = settings.value(GeometryKey).toRect();
  // A missing key gives a null QRect, which isValid rejects, so on a first start there is no saved
  // place.
  if (!geometry.isValid())
    return std::nullopt;
  // When only the geometry was ever saved, the window comes back not maximised.
  return WindowPlace{geometry, settings.value(MaximizedKey, false).toBool()};
}

void WindowPlace::store(QSettings& settings) const {
  settings.setValue(GeometryKey, geometry);
  settings.setValue(MaximizedKey, maximized);
}

std::optional<QRect> placeOnScreens(const QRect& saved, const QList<QRect>& screens) {
  if (!saved.isValid())
    return std::nullopt;
  const QRect* best = nullptr;
  int bestArea = 0;
  for (const QRect& screen : screens) {
    const QRect shown = saved.intersected(screen);
    const int area = shown.width() * shown.height();
    // A screen counts only if it shows at least 120 by 40 of the window, or all of a smaller side;
    // a 100 by 30 window needs all 100 by 30 on screen. Of the screens that count, the one showing
    // the largest area wins.
    if (shown.width() >= std::min(GrabWidth, saved.width()) &&
        shown.height() >= std::min(GrabHeight, saved.height()) && area > bestArea) {
      best = &screen;
      bestArea = area;
    }
  }
  if (!best)
    return std::nullopt;
  QRect fitted = saved;
  // boundedTo keeps the smaller of each side, so a saved 2000x900 on a 1920x1040 screen becomes
  // 1920x900, which then moves fully onto that screen.
  fitted.setSize(saved.size().boundedTo(best->size()));
  // A window shrunk to its screen moves fully onto it.
  if (fitted.size() != saved.size())
    fitted.moveTopLeft(
        QPoint(std::clamp(fitted.left(), best->left(), best->right() - fitted.width() + 1),
               std::clamp(fitted.top(), best->top(), best->bottom() - fitted.height() + 1)));
  return fitted;
}

void restoreWindowPlace(QWidget& window, QSettings& settings) {
  const std::optional<WindowPlace> place = WindowPlace::load(settings);
  if (!place)
    return;
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens())
    screens.append(screen->availableGeometry());
  const std::optional<QRect> fitted = placeOnScreens(place->geometry, screens);
  if (!fitted)
    return;
  // The remembered place wins over the first size, maximised or not.
  window.setWindowState(window.windowState() & ~Qt::WindowMaximized);
  window.setGeometry(*fitted);
  // Maximising only after setGeometry keeps the fitted rectangle as the normal place to return to.
  if (place->maximized)
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

void saveWindowPlace(const QWidget& window, QSettings& settings) {
  // Full screen is stored as maximised, so it comes back maximised rather than full screen.
  const bool maximized = window.isMaximized() || window.isFullScreen();
  // normalGeometry() is the place to go back to from a maximised window.
  const QRect normal = maximized ? window.normalGeometry() : window.geometry();
  // When normalGeometry() is invalid, the current geometry is stored instead.
  WindowPlace{normal.isValid() ? normal : window.geometry(), maximized}.store(settings);
  // sync writes to disk straight away, so the place is kept even if the program ends soon after.
  settings.sync();
}
