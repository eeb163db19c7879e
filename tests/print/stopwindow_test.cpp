// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/stopwindow.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks that a StopWindowScope shows the stay-on-top stop window for one run, that its button or
// Escape flags that run's stop and hides the window, that leaving the scope hides it, and that
// clicks stop nothing while no scope is active.
TEST(StopWindow, ButtonOrEscapeStopsTheRunThatShowsIt) {
  StopWindow window;
  {
    StopWindowScope run(window);
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(window.printStop().requested());
    window.stopButton()->click();
    EXPECT_TRUE(run.stop().requested());
    EXPECT_TRUE(window.printStop().requested());
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_FALSE(window.isVisible());

  // The next run starts unstopped, and Escape stops it as the button does.
  StopWindowScope run(window);
  EXPECT_FALSE(run.stop().requested());
  QTest::keyClick(&window, Qt::Key_Escape);
  EXPECT_TRUE(run.stop().requested());
  EXPECT_FALSE(window.isVisible());
}

TEST(StopWindow, NothingStopsAPrintoutWhileNoRunShowsIt) {
  StopWindow window;
  window.show();
  window.stopButton()->click();
  EXPECT_FALSE(window.printStop().requested());
  EXPECT_FALSE(printStopOf(&window).requested());
  // printStopOf accepts a null window and then reports no stop.
  EXPECT_FALSE(printStopOf(nullptr).requested());
}

} // namespace
