// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetrules.h"
#include "budget/budgettables.h"
#include "budget/money.h"
#include "budget/payerdialog.h"
#include "budget/suggestionswindow.h"
#include "recordingcanvas.h"
#include "scripteddialogs.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {
// SetUp opens a new budget and adds Godparents. That gives the payer list nine entries, with
// Godparents at index 8 after the eight defaults.
class BudgetSetupTest : public ::testing::Test {
protected:
  void SetUp() override {
    module.bindTo(dir.path());
    module.open();
    rules.addPayerIfNew("Godparents");
  }

  // isVisibleTo(&setup) checks visibility even though the dialog is never shown. The eight picture
  // buttons must all be visible or all hidden, together with the remove button. The helper returns
  // whether the remove button is visible.
  bool pictureButtonsShown(PayerDialog& setup) {
    int shown = 0;
    for (int i = 0; i < 8; ++i)
      shown += setup.findChild<QPushButton*>(QStringLiteral("PictureButton%1").arg(i))
                       ->isVisibleTo(&setup)
                   ? 1
                   : 0;
    const bool remove = setup.findChild<QPushButton*>("RemoveNameButton")->isVisibleTo(&setup);
    EXPECT_TRUE(shown == 0 || shown == 8);
    EXPECT_EQ(remove, shown == 8);
    return remove;
  }

  // m_env comes first because dialogs, dir, module and suggestions are all initialised from it in
  // declaration order.
  TestEnvironment m_env;
  ScriptedDialogs& dialogs = m_env.dialogs();
  const TempDataDir& dir = m_env.dir();
  BudgetTables module{m_env.clock(), m_env.dateFormat(), m_env.currencySymbol()};
  BudgetRules rules{module};
  // The dialog under test is built with this window.
  SuggestionsWindow suggestions{dialogs, m_env.canvas(), m_env.currencySymbol()};
};

TEST_F(BudgetSetupTest, OnlyAddedPayersTakePicturesOrLeave) {
  PayerDialog setup(module, dialogs, suggestions);
  EXPECT_EQ(setup.windowTitle(), " Setup Who Pays");
  QComboBox* list = setup.payerList();
  // Eight default payers plus Godparents gives nine.
  ASSERT_EQ(list->count(), 9);
  for (int i = 0; i < 8; ++i) {
    list->setCurrentIndex(i);
    // A default payer offers no picture buttons and cannot be removed.
    EXPECT_FALSE(pictureButtonsShown(setup)) << i;
  }
  // The list ends on index 7, "Other", whose key is -1, so no picture is shown.
  EXPECT_FALSE(setup.findChild<QLabel*>("PayerPicture")->isVisibleTo(&setup)); // "Other"
  list->setCurrentIndex(6);
  // Groomsman has key 5, so its picture is shown.
  EXPECT_TRUE(setup.findChild<QLabel*>("PayerPicture")->isVisibleTo(&setup)); // Groomsman
  list->setCurrentIndex(8);
  // Godparents is the one added payer. It offers the buttons but has no picture until one is
  // chosen.
  EXPECT_TRUE(pictureButtonsShown(setup));
  EXPECT_FALSE(setup.findChild<QLabel*>("PayerPicture")->isVisibleTo(&setup));

  // Button 1 sets the payer's key to 1 at once, and the picture appears.
  setup.findChild<QPushButton*>("PictureButton1")->click();
  EXPECT_EQ(rules.payerKey("Godparents"), 1);
  EXPECT_TRUE(setup.findChild<QLabel*>("PayerPicture")->isVisibleTo(&setup));
  setup.findChild<QPushButton*>("PictureButton7")->click(); // "None"
  EXPECT_EQ(rules.payerKey("Godparents"), -1);
}

TEST_F(BudgetSetupTest, RemovalRefusedWhileInUse) {
  module.categories.edit();
  module.categories.setString("Pays", "Godparents");
  module.categories.post();
  PayerDialog setup(module, dialogs, suggestions);
  setup.payerList()->setCurrentIndex(8);
  setup.findChild<QPushButton*>("RemoveNameButton")->click();
  // The refusal message quotes the payer's name, and the list keeps all nine entries.
  EXPECT_EQ(dialogs.shownTexts(), QStringList{"\"Godparents\" Still In Use. Can Not Remove."});
  EXPECT_EQ(setup.payerList()->count(), 9);

  // Clearing the only category that names Godparents lets the same button remove it.
  module.categories.edit();
  module.categories.setString("Pays", "");
  module.categories.post();
  setup.findChild<QPushButton*>("RemoveNameButton")->click();
  EXPECT_EQ(setup.payerList()->count(), 8);
  // After removal the list goes to index 0, a default payer, so the buttons hide again.
  EXPECT_EQ(setup.payerList()->currentIndex(), 0);
  EXPECT_FALSE(pictureButtonsShown(setup));
  EXPECT_EQ(rules.payerNames().size(), 8);
}

TEST(SuggestBudgetForm, CalculatesIntoTheNamedFields) {
  TestEnvironment env;
  SuggestionsWindow window(env.dialogs(), env.canvas(), env.currencySymbol());
  EXPECT_EQ(window.windowTitle(), " Wedding Budget Suggestions");
  // The form's fields are found by object name. Memo0 and CheckBox17 match indices 0 and 17 of the
  // suggestion list.
  auto* total = window.findChild<QLineEdit*>("TotalMemo");
  auto* consultant = window.findChild<QLineEdit*>("Memo0");
  auto* honeymoon = window.findChild<QCheckBox*>("CheckBox17");
  ASSERT_TRUE(total && consultant && honeymoon);
  EXPECT_EQ(honeymoon->text(), "Honeymoon Travel:");
  // Honeymoon starts checked and sits in the Transportation group box.
  EXPECT_TRUE(honeymoon->isChecked());
  EXPECT_EQ(honeymoon->parentWidget(), window.group("Transportation"));

  total->setText("$25000");
  window.findChild<QPushButton*>("CalculateButton")->click();
  // 8 % of 25000 is 2000, shown with the symbol and grouping.
  EXPECT_EQ(consultant->text(), "$2,000.00");
  EXPECT_EQ(window.findChild<QLineEdit*>("Memo24")->text(), "$235.00");

  // A total that reads as no number leaves the earlier results in place.
  total->setText("lots"); // no number: the last results stay
  window.findChild<QPushButton*>("CalculateButton")->click();
  EXPECT_EQ(consultant->text(), "$2,000.00");
}

TEST(SuggestBudgetForm, PrintsWhatTheWindowShowsAfterThePrintDialog) {
  TestEnvironment env;
  ScriptedDialogs& dialogs = env.dialogs();
  RecordingCanvas& canvas = env.canvas();
  SuggestionsWindow window(dialogs, canvas, env.currencySymbol());
  window.findChild<QLineEdit*>("TotalMemo")->setText("25000");
  // An unchecked expense gets 0, printed as "$.00".
  window.findChild<QCheckBox*>("CheckBox3")->setChecked(false); // "Programs:"
  window.findChild<QPushButton*>("CalculateButton")->click();

  // The next print dialog is cancelled, so the first click prints nothing.
  dialogs.printNext(false);
  window.findChild<QPushButton*>("PrintButton")->click();
  EXPECT_EQ(dialogs.printDialogs(), 1);
  EXPECT_EQ(canvas.documentCount(), 0) << "cancel prints nothing";

  window.findChild<QPushButton*>("PrintButton")->click();
  ASSERT_EQ(canvas.documentCount(), 1);
  const auto* caption = canvas.findText("Consultant:");
  const auto* result = canvas.findText(window.findChild<QLineEdit*>("Memo0")->text());
  ASSERT_TRUE(caption && result);
  EXPECT_EQ(result->y, caption->y);
  // Each result is printed on its caption's line, including the zero result of an unchecked
  // expense.
  EXPECT_EQ(canvas.findText("$.00")->y, canvas.findText("Programs:")->y);

  window.findChild<QPushButton*>("PreviewButton")->click(); // the preview asks no dialog
  // Only the two print clicks opened a print dialog. The preview added a document but no dialog.
  EXPECT_EQ(dialogs.printDialogs(), 2);
  EXPECT_EQ(canvas.documentCount(), 2);
}
} // namespace
