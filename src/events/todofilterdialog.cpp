// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/todofilterdialog.h"

#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
template <typename W> W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}
} // namespace

ToDoFilterDialog::ToDoFilterDialog(Table& toDo, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_toDo(toDo), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("ToDoShowOnlyForm"));
  setWindowTitle(QStringLiteral("  Set To-Do List Filter"));

  m_all = named(new QRadioButton(QStringLiteral("Show and Print All"), this), "AllRadioButton");
  m_unchecked =
      named(new QRadioButton(QStringLiteral("Show and Print Only Items That Are Unchecked"), this),
            "UnCheckedCheckBox");
  m_checked =
      named(new QRadioButton(QStringLiteral("Show and Print Only Items That Are Checked"), this),
            "CheckedRadioButton");
  // "All" is the choice a new dialog starts with.
  m_all->setChecked(true);
  auto* options = new QButtonGroup(this);
  // The group makes the three options exclusive of each other.
  for (QRadioButton* option : {m_all, m_unchecked, m_checked})
    options->addButton(option);

  m_assign = named(new QCheckBox(QStringLiteral("Show and Print Only Items Assigned to"), this),
                   "AssignCheckBox");
  m_name = named(new QLineEdit(this), "Edit1");
  // Twelve characters at most; the field's width below fits twelve "W"s plus a margin.
  m_name->setMaxLength(12);
  auto* nameLabel = new QLabel(QStringLiteral("Enter \"Assign To\" Name - Case Sensitive"), this);
  nameLabel->setBuddy(m_name);

  m_dates = named(new QCheckBox(QStringLiteral("Show and Print Only Items Between Dates"), this),
                  "DateCheckBox");
  m_start = named(new QLineEdit(this), "StartDateEdit");
  m_end = named(new QLineEdit(this), "EndDateEdit");
  const int dateWidth =
      m_start->fontMetrics().horizontalAdvance(QStringLiteral("00/00/000000")) + 12;
  m_start->setFixedWidth(dateWidth);
  m_end->setFixedWidth(dateWidth);
  auto* datesLabel = new QLabel(QStringLiteral("Enter Start and End Dates"), this);
  m_dateLabel = named(new QLabel(QStringLiteral("Use  ") + m_toDo.dateFormat().pattern() +
                                     QStringLiteral("  format"),
                                 this),
                      "DateLabel");
  m_dateLabel->setStyleSheet(QStringLiteral("color: gray;"));

  for (QAbstractButton* button :
       std::initializer_list<QAbstractButton*>{m_all, m_unchecked, m_checked, m_assign, m_dates})
    connectGuarded(m_dialogs, button, &QAbstractButton::clicked, this,
                   [this, button] { reconcileChoices(button); });

  auto* done = named(new QPushButton(QStringLiteral("&Done"), this), "BitBtn1");
  done->setDefault(true);
  connectGuarded(m_dialogs, done, &QPushButton::clicked, this, &ToDoFilterDialog::applyFilter);

  auto* nameRow = new QGridLayout;
  nameRow->setContentsMargins(24, 0, 0, 0);
  nameRow->addWidget(nameLabel, 0, 0);
  nameRow->addWidget(m_name, 1, 0, Qt::AlignLeft);
  m_name->setFixedWidth(m_name->fontMetrics().horizontalAdvance(QStringLiteral("W")) * 12 + 12);

  auto* dateRow = new QGridLayout;
  dateRow->setContentsMargins(24, 0, 0, 0);
  dateRow->addWidget(datesLabel, 0, 0, 1, 3);
  dateRow->addWidget(m_start, 1, 0);
  dateRow->addWidget(m_end, 1, 1);
  dateRow->addWidget(m_dateLabel, 1, 2);
  dateRow->setColumnStretch(2, 1);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(6);
  layout->addWidget(m_all);
  layout->addWidget(m_unchecked);
  layout->addWidget(m_checked);
  layout->addSpacing(8);
  layout->addWidget(m_assign);
  layout->addLayout(nameRow);
  layout->addSpacing(8);
  layout->addWidget(m_dates);
  layout->addLayout(dateRow);
  layout->addSpacing(8);
  layout->addWidget(done, 0, Qt::AlignRight);
}

ToDoSelection ToDoFilterDialog::selection() const {
  ToDoSelection s;
  s.show = m_unchecked->isChecked() ? ToDoSelection::Show::Unchecked
           : m_checked->isChecked() ? ToDoSelection::Show::Checked
                                    : ToDoSelection::Show::All;
  s.assigned = m_assign->isChecked();
  s.name = m_name->text();
  s.dated = m_dates->isChecked();
  s.startText = m_start->text();
  s.endText = m_end->text();
  return s;
}

void ToDoFilterDialog::reconcileChoices(QWidget* clicked) {
  // A call made while one is already running returns at once.
  if (m_inClick)
    return;
  m_inClick = true;
  // Unchecking "All" leaves no option chosen, which selects no done/not-done condition.
  if ((clicked == m_assign && m_assign->isChecked()) ||
      (clicked == m_dates && m_dates->isChecked())) {
    if (m_all->isChecked()) {
      auto* group = m_all->group();
      // An exclusive group will not let its checked button be unchecked directly, so exclusivity
      // is lifted for the unchecking and restored straight after.
      group->setExclusive(false);
      m_all->setChecked(false);
      group->setExclusive(true);
    }
  } else if (clicked == m_all && m_all->isChecked()) {
    m_assign->setChecked(false);
    m_dates->setChecked(false);
  }
  // The check box caption is rebuilt from the whole selection after every click.
  m_assign->setText(assignCaption(selection()));
  m_inClick = false;
}

void ToDoFilterDialog::applyFilter() {
  const ToDoFilter filter = buildToDoFilter(selection(), m_toDo.dateFormat());
  // On an error the dialog shows the warning and returns without accept, so it stays open for
  // correction.
  if (!filter.error.isEmpty()) {
    m_dialogs.message(filter.error, QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  // A refused filter is told by the guard and leaves the dialog open.
  if (filter.text.isEmpty()) {
    // Turning filtering off comes before clearing the text, and setting the text comes before
    // turning it on, so the table is not switched on with an empty or old text.
    m_toDo.setFiltered(false);
    m_toDo.setFilter(QString());
  } else {
    m_toDo.setFilter(filter.text);
    m_toDo.setFiltered(true);
  }
  // Reached only when the filter was built without error and set on the table.
  accept();
}

void ToDoFilterDialog::reject() {
  // Esc runs the same apply as Done, through runGuarded; QDialog's own reject is never called, so
  // an error keeps the dialog open here too.
  runGuarded(m_dialogs, [this] { applyFilter(); });
}

int ToDoFilterDialog::run() {
  // The pattern may have changed since the dialog was built.
  m_dateLabel->setText(QStringLiteral("Use  ") + m_toDo.dateFormat().pattern() +
                       QStringLiteral("  format"));
  return m_dialogs.exec(*this);
}
