// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/windowplace.h"

#include "tempdir.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The screens are left, 1920×1080 at the origin, and right, 1280×1024 beside it, spanning x from 0
// to 3200. A window starting at x 3080 keeps 120 pixels on the right screen and is kept; at 3140
// only 60 remain and it is dropped. A window larger than the screen it lies on takes that screen's
// full area. An empty place, one past x 3200 and one whose bottom edge is at -100 give nothing.
TEST(WindowPlace, ASavedPlaceIsKeptWhileEnoughOfItIsOnAScreen) {
  const QRect left(0, 0, 1920, 1080);
  const QRect right(1920, 0, 1280, 1024);
  struct Case {
    const char* what;
    QRect saved;
    std::optional<QRect> expected;
  };
  const Case cases[] = {
      {"on the first screen", {100, 80, 792, 500}, QRect(100, 80, 792, 500)},
      {"on the second screen", {2000, 100, 792, 500}, QRect(2000, 100, 792, 500)},
      {"straddling both", {1700, 100, 792, 500}, QRect(1700, 100, 792, 500)},
      {"mostly off, still grabbable", {1800 + 1280, 900, 792, 500}, QRect(3080, 900, 792, 500)},
      {"only a sliver on screen", {3200 - 60, 100, 792, 500}, std::nullopt},
      {"on a screen since unplugged", {4000, 100, 792, 500}, std::nullopt},
      {"above every screen", {100, -600, 792, 500}, std::nullopt},
      {"larger than its screen: shrunk onto it",
       {2100, 50, 1600, 1200},
       QRect(1920, 0, 1280, 1024)},
      {"nothing saved", QRect(), std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(placeOnScreens(c.saved, {left, right}), c.expected);
  }
}

class WindowMemoryTest : public ::testing::Test {
protected:
  // Each call returns a new QSettings on the same file; destroying it writes what was set, so a
  // later call reads what an earlier one stored.
  std::unique_ptr<QSettings> settings() const {
    return std::make_unique<QSettings>(dir.file(QStringLiteral("Vowcraft.conf")),
                                       QSettings::IniFormat);
  }
  TempDataDir dir;
};

TEST_F(WindowMemoryTest, TheWindowOpensWhereAndAsLargeAsItWasLeft) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // A 400×300 window centred on the primary screen's available area stands for the size a window
  // is designed with.
  const QRect design(screen.center() - QPoint(200, 150), QSize(400, 300));
  {
    QWidget window;
    window.setGeometry(design);
    // With nothing saved yet, restoring leaves the design geometry alone.
    restoreWindowPlace(window, *settings());
    EXPECT_EQ(window.geometry(), design) << "the first time keeps the design size and place";
    window.setGeometry(QRect(screen.topLeft() + QPoint(30, 40), QSize(500, 320)));
    saveWindowPlace(window, *settings());
  }
  // A second window restores from a fresh QSettings, as on the next start.
  QWidget again;
  again.setGeometry(design);
  restoreWindowPlace(again, *settings());
  EXPECT_EQ(again.geometry(), QRect(screen.topLeft() + QPoint(30, 40), QSize(500, 320)));
  EXPECT_FALSE(again.windowState() & Qt::WindowMaximized);
}

TEST_F(WindowMemoryTest, AMaximisedWindowOpensMaximisedAndAPlaceOffEveryScreenIsIgnored) {
  const std::unique_ptr<QSettings> stored = settings();
  // The place is stored through WindowPlace directly, so the restore below meets a maximised
  // record without any window having saved it.
  WindowPlace{QRect(50, 60, 600, 400), true}.store(*stored);
  QWidget window;
  restoreWindowPlace(window, *stored);
  EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);

  // x 20000 lies beyond the screens of any usual test machine, so the place is ignored and the
  // design geometry kept.
  WindowPlace{QRect(20000, 60, 600, 400), false}.store(*stored);
  QWidget lost;
  const QRect design(10, 10, 400, 300);
  lost.setGeometry(design);
  restoreWindowPlace(lost, *stored);
  EXPECT_EQ(lost.geometry(), design);
  EXPECT_FALSE(lost.windowState() & Qt::WindowMaximized);
}

} // namespace
