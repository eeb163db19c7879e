// SPDX-License-Identifier: GPL-3.0-or-later
#include "scripteddialogs.h"
#include "shell/guarded.h"
#include "store/storeerror.h"

#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// A slot's error stops at the slot: shown once, as an error, and the program goes on.
TEST(ErrorPolicy, AnErrorInAConnectedHandlerIsShownAsAnError) {
  // Two clicks, and the slot throws each time: both runs happen and each throw is shown once, so
  // the connection survives an error.
  ScriptedDialogs dialogs;
  QPushButton button;
  int runs = 0;
  connectGuarded(dialogs, &button, &QPushButton::clicked, &button, [&] {
    ++runs;
    throw StoreError(QStringLiteral("Table is read only."));
  });
  button.click();
  button.click();
  EXPECT_EQ(runs, 2);
  ASSERT_EQ(dialogs.shown().size(), 2);
  // The dialog carries the exception's own message, an Ok button only and the Critical icon.
  EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Table is read only."));
  EXPECT_EQ(dialogs.shown()[0].buttons, Dialogs::Buttons::Ok);
  EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Critical);
}

// A std::runtime_error is caught as well as a StoreError, its what() text becoming the message;
// the lambda's int parameter receives index 1 from currentIndexChanged.
TEST(ErrorPolicy, OtherErrorsAndTheSignalsArgumentsReachTheHandler) {
  ScriptedDialogs dialogs;
  QComboBox box;
  box.addItems({QStringLiteral("a"), QStringLiteral("b")});
  int seen = -1;
  connectGuarded(dialogs, &box, &QComboBox::currentIndexChanged, &box, [&](int index) {
    seen = index;
    throw std::runtime_error("no such event");
  });
  box.setCurrentIndex(1);
  EXPECT_EQ(seen, 1);
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("no such event"));
  EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Critical);

  // runGuarded with an empty lambda shows nothing, so the count stays at one.
  runGuarded(dialogs, [] {});
  EXPECT_EQ(dialogs.shown().size(), 1) << "a handler that succeeds shows nothing";
}

} // namespace
