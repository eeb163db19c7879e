// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/groupeditor.h"

#include "guests/guesttables.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "store/table.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {}

// Each signal below is connected through connectGuarded with m_dialogs, so slots are reached
// through that helper rather than by a plain connect.
GroupEditor::GroupEditor(Table& groups, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_groups(groups), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("GroupEditor"));
  setWindowTitle(QStringLiteral("Groups"));

  m_caption = new QLineEdit(this);
  m_caption->setObjectName(QStringLiteral("GroupEdit"));
  m_caption->setMaxLength(24);
  m_caption->setMinimumWidth(220);
  connectGuarded(m_dialogs, m_caption, &QLineEdit::textEdited, this, &GroupEditor::onCaptionEdited);
  m_position = new QLabel(this);

  auto* navigation = new QHBoxLayout;
  // One row per button, each bound to its slot through a pointer to member, so the loop below
  // builds and wires all six the same way.
  const struct {
    const char* name;
    const char* text;
    const char* tip;
    void (GroupEditor::*slot)();
  } buttons[] = {{"FirstButton", "|<", "First group", &GroupEditor::first},
                 {"PriorButton", "<", "Previous group", &GroupEditor::prior},
                 {"NextButton", ">", "Next group", &GroupEditor::next},
                 {"LastButton", ">|", "Last group", &GroupEditor::last},
                 {"InsertButton", "+", "Add a group", &GroupEditor::insertGroup},
                 {"DeleteButton", "-", "Delete this group", &GroupEditor::deleteGroup}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(QString::fromLatin1(b.text), this);
    button->setObjectName(QString::fromLatin1(b.name));
    button->setToolTip(QString::fromLatin1(b.tip));
    // With auto-default off, pressing Enter in the caption field does not fire one of these
    // buttons as the dialog's default.
    button->setAutoDefault(false);
    button->setFixedWidth(34);
    connectGuarded(m_dialogs, button, &QPushButton::clicked, this, b.slot);
    navigation->addWidget(button);
  }
  navigation->addStretch();

  auto* close = new QDialogButtonBox(QDialogButtonBox::Close, this);
  connectGuarded(m_dialogs, close, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Group"), this));
  row->addWidget(m_caption, 1);
  layout->addLayout(row);
  layout->addWidget(m_position);
  layout->addLayout(navigation);
  layout->addWidget(close);

  // The view follows the group table whenever its record changes, including moves made from
  // outside this dialog.
  connectGuarded(m_dialogs, &m_groups, &Table::recordChanged, this, &GroupEditor::refresh);
  refresh();
}

// Only StoreError is caught; any other exception passes on and skips the refresh. Without an
// error, refresh still runs, so the view shows the table's new position.
template <typename Step> void GroupEditor::attempt(Step step) {
  try {
    step();
  } catch (const StoreError& error) {
    m_dialogs.showError(error.message(), QStringLiteral("Groups"));
  }
  refresh();
}

void GroupEditor::first() {
  attempt([this] { m_groups.first(); });
}
void GroupEditor::prior() {
  attempt([this] { m_groups.prior(); });
}
void GroupEditor::next() {
  attempt([this] { m_groups.next(); });
}
void GroupEditor::last() {
  attempt([this] { m_groups.last(); });
}

void GroupEditor::insertGroup() {
  attempt([this] { m_groups.append(); });
  // Focus goes to the caption even if the append failed, so the user can type the new group's name
  // at once.
  m_caption->setFocus();
}

void GroupEditor::deleteGroup() {
  // Every new guest is filed under the first group, so it stays.
  if (m_groups.recordNumber() == 1 && !m_groups.isEditing()) {
    m_dialogs.message(QStringLiteral("Group \"No Group\" Cannot Be Deleted"),
                      QStringLiteral("Delete"));
    return;
  }
  if (m_groups.isEmpty())
    return;
  if (m_dialogs.message(QStringLiteral("Delete This Group?"), QStringLiteral("Delete"),
                        Dialogs::Buttons::OkCancel) != Dialogs::Answer::Ok)
    return;
  attempt([this] { m_groups.deleteRecord(); });
}

void GroupEditor::onCaptionEdited(const QString& text) {
  // The lambda runs inside attempt before onCaptionEdited returns, so capturing text by reference
  // is sound. textEdited comes only from typing, not from refresh's setText, so writing the
  // caption back does not loop.
  attempt([this, &text] {
    m_groups.edit(); // the group table's handler cancels this for the first group
    if (!m_groups.isEditing())
      return;
    m_groups.setString(GroupField::Caption, text);
  });
}

void GroupEditor::refresh() {
  const bool hasRecord = m_groups.isOpen() && (m_groups.isEditing() || !m_groups.isEmpty());
  const QString text = hasRecord ? m_groups.asString(GroupField::Caption) : QString();
  // Setting the text only when it differs keeps the cursor where the user is typing. Each
  // keystroke ends in a refresh through attempt.
  if (m_caption->text() != text)
    m_caption->setText(text);
  // The insert state is checked first, so a group being added reads "New group" rather than a
  // record number.
  if (m_groups.isOpen() && m_groups.state() == Table::State::Insert)
    m_position->setText(QStringLiteral("New group"));
  else if (hasRecord)
    m_position->setText(
        QStringLiteral("Group %1 of %2").arg(m_groups.recordNumber()).arg(m_groups.recordCount()));
  else
    m_position->clear();
}

// A pending edit is posted on every way of closing. A store error while posting is shown, but the
// dialog still closes because QDialog::done runs regardless.
void GroupEditor::done(int result) {
  attempt([this] {
    if (m_groups.isEditing())
      m_groups.post();
  });
  QDialog::done(result);
}
