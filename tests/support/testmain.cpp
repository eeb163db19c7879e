#include <QApplication>
#include <QStandardPaths>
#include <gtest/gtest.h>

// Every test executable runs inside a QApplication (offscreen under ctest).
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Settings the program keeps in the user's configuration go to a test folder instead.
  QStandardPaths::setTestModeEnabled(true);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
