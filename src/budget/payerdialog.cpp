// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/payerdialog.h"

#include "budget/budgettables.h"
#include "budget/payerpictures.h"
#include "budget/suggestionswindow.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "store/table.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

PayerDialog::PayerDialog(BudgetTables& tables, Dialogs& dialogs,
                         SuggestionsWindow& suggestionsWindow, QWidget* parent)
    : QDialog(parent), m_tables(tables), m_dialogs(dialogs), m_suggestions(suggestionsWindow),
      m_rules(tables) {
  setObjectName(QStringLiteral("TBudgetSetupForm"));
  setWindowTitle(QStringLiteral(" Setup Who Pays"));
  auto* column = new QVBoxLayout(this);
  column->setAlignment(Qt::AlignHCenter);

  auto* suggestions = new QPushButton(QStringLiteral("Budget Suggestions"), this);
  suggestions->setObjectName(QStringLiteral("BudgetSuggestionsButton"));
  // The buttons' and the list's signals go through connectGuarded with the dialogs object; only
  // Done uses a plain connect.
  connectGuarded(m_dialogs, suggestions, &QPushButton::clicked, this,
                 &PayerDialog::showSuggestions);
  column->addWidget(suggestions, 0, Qt::AlignHCenter);

  auto* payerRow = new QHBoxLayout;
  m_payerList = new QComboBox(this);
  m_payerList->setObjectName(QStringLiteral("PayerList"));
  m_payerList->setMaxVisibleItems(12);
  m_payerList->setMinimumContentsLength(16);
  connectGuarded(m_dialogs, m_payerList, &QComboBox::currentIndexChanged, this,
                 &PayerDialog::showPayerChoice);
  m_picture = new QLabel(this);
  m_picture->setObjectName(QStringLiteral("PayerPicture"));
  m_picture->setFixedSize(PayerPictures::Size, PayerPictures::Size);
  payerRow->addWidget(m_payerList);
  payerRow->addWidget(m_picture);
  column->addLayout(payerRow);

  // Keys 0 to 6 with their pictures, then "None".
  struct Choice {
    int key;
    const char* tip;
  };
  static const Choice choices[] = {{0, "Bride's family"},
                                   {1, "Groom's family"},
                                   {2, "Bride"},
                                   {3, "Groom"},
                                   {4, "Bride and groom"},
                                   {5, "Bride's attendant"},
                                   {6, "Groom's attendant"},
                                   {-1, "No picture"}};
  auto* buttons = new QGridLayout;
  buttons->setSpacing(4);
  int place = 0;
  // Buttons are placed four to a row in the order of choices, so the seven pictures and "None"
  // fill two rows, with "None" last in the second row.
  for (const Choice& choice : choices) {
    auto* button = new QPushButton(this);
    button->setObjectName(QStringLiteral("PictureButton%1").arg(place));
    button->setToolTip(QString::fromUtf8(choice.tip));
    // Picture keys get their drawn icon at the picture size; the "None" button (key -1) shows text
    // and keeps a free width.
    if (choice.key >= 0) {
      button->setIcon(QPixmap::fromImage(PayerPictures::picture(choice.key)));
      button->setIconSize(QSize(PayerPictures::Size, PayerPictures::Size));
      button->setFixedSize(30, 26);
    } else {
      button->setText(QStringLiteral("None"));
      button->setFixedHeight(26);
    }
    // The key is copied into the lambda, so each button passes its own value, and "None" passes
    // -1.
    const int key = choice.key;
    connectGuarded(m_dialogs, button, &QPushButton::clicked, this,
                   [this, key] { givePicture(key); });
    buttons->addWidget(button, place / 4, place % 4);
    // Kept in a list so that showPayerChoice can show or hide all of them together.
    m_pictureButtons << button;
    ++place;
  }
  column->addLayout(buttons);

  auto* closing = new QHBoxLayout;
  m_removeButton = new QPushButton(QStringLiteral("Remove Name"), this);
  m_removeButton->setObjectName(QStringLiteral("RemoveNameButton"));
  connectGuarded(m_dialogs, m_removeButton, &QPushButton::clicked, this, &PayerDialog::removeName);
  auto* done = new QPushButton(QStringLiteral("Done"), this);
  done->setObjectName(QStringLiteral("DoneButton"));
  connect(done, &QPushButton::clicked, this, &QDialog::accept); // Escape rejects: also closes
  closing->addWidget(m_removeButton);
  closing->addWidget(done);
  column->addLayout(closing);
  // The dialog takes its layout's size and cannot be resized; it follows the layout as buttons are
  // shown or hidden.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // Filled last, after every button exists, because showPayerChoice changes their visibility.
  fillPayerList();
}

void PayerDialog::fillPayerList() {
  // Blocked so that clearing and refilling do not call showPayerChoice at each step; it is called
  // once at the end, for the first payer.
  const QSignalBlocker quiet(m_payerList);
  m_payerList->clear();
  m_payerList->addItems(m_rules.payerNames());
  m_payerList->setCurrentIndex(0);
  showPayerChoice();
}

void PayerDialog::showPayerChoice() {
  int key = -1;
  try {
    // A store failure while reading the key shows the payer as having no picture, instead of
    // leaving the exception to propagate.
    key = m_rules.payerKey(m_payerList->currentText());
  } catch (const StoreError&) {
    key = -1;
  }
  // Keys outside the drawn range, -1 included, give a null image, and the label is then hidden.
  const QImage picture = PayerPictures::picture(key);
  m_picture->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
  m_picture->setVisible(!picture.isNull());
  // Only payers the user added may take a picture or be removed.
  const bool added = m_payerList->currentIndex() >= DefaultPayerCount;
  for (QPushButton* button : m_pictureButtons)
    button->setVisible(added);
  m_removeButton->setVisible(added);
}

void PayerDialog::givePicture(int key) {
  // The choice shows what the table holds, also when the store refused (the error is shown).
  auto show = qScopeGuard([this] { showPayerChoice(); });
  m_rules.setPayerPicture(m_payerList->currentText(), key);
}

void PayerDialog::removeName() {
  // The choice shows what the table holds, also when the store refused (the error is shown).
  auto show = qScopeGuard([this] { showPayerChoice(); });
  const QString name = m_payerList->currentText();
  switch (m_rules.removePayer(name)) {
  case BudgetRules::RemoveResult::InUse:
    // The table is unchanged, so the refresh is skipped and only the message is shown.
    show.dismiss();
    m_dialogs.message(QLatin1Char('"') + name + QLatin1Char('"') +
                      QStringLiteral(" Still In Use. Can Not Remove."));
    return;
  case BudgetRules::RemoveResult::Removed: {
    // The entry is removed quietly and the first payer chosen; the guard then refreshes the
    // display once on leaving.
    const QSignalBlocker quiet(m_payerList);
    m_payerList->removeItem(m_payerList->currentIndex());
    m_payerList->setCurrentIndex(0);
    break;
  }
  // An unknown name changes nothing, and the guard still refreshes the display.
  case BudgetRules::RemoveResult::NotFound:
    break;
  }
}

void PayerDialog::showSuggestions() { m_suggestions.showModal(); }
