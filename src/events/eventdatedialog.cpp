// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/eventdatedialog.h"

#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/readablecolor.h"
#include "shell/settingsrecord.h"
#include "store/postpending.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The dialog is built once by the page and reused: bindDate points it at a field, and askDate
// shows it again each time a date is needed.
EventDateDialog::EventDateDialog(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("EventDateForm"));
  setWindowTitle(QStringLiteral("Event Date"));
  setModal(true);

  m_eventLabel = new QLabel(this);
  m_eventLabel->setObjectName(QStringLiteral("TheEventLabel"));
  QFont bold = m_eventLabel->font();
  bold.setBold(true);
  // The event caption is drawn at 1.25 times the label's own point size, so a 9-point font becomes
  // 11.25 points.
  bold.setPointSizeF(bold.pointSizeF() * 1.25);
  m_eventLabel->setFont(bold);
  m_eventLabel->setAlignment(Qt::AlignCenter);

  auto* prompt = new QLabel(QStringLiteral("Please Enter Event Date:"), this);
  m_date = new QLineEdit(this);
  m_date->setObjectName(QStringLiteral("WeddingDay"));
  // The box takes at most 16 characters, the same limit as the date box on the page.
  m_date->setMaxLength(16);
  m_formatLabel = new QLabel(this);
  m_formatLabel->setObjectName(QStringLiteral("CoverLabel2"));
  auto* letters =
      new QLabel(QStringLiteral("where \"m\" = month - \"d\" = day - \"y\" = year"), this);
  auto* important = new QLabel(QStringLiteral("IMPORTANT: Use 4 digit year - e.g., 2001"), this);
  // The warning's colour is not fixed: readableOn is given a dark red and the current window
  // background, and the line uses the colour it returns.
  important->setStyleSheet(
      QStringLiteral("color: %1;")
          .arg(readableOn(QColor(0x80, 0, 0), palette().color(QPalette::Window)).name()));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("OKBtn"));
  // As the default button, OK is pressed by Return in the date box, so Return also runs
  // acceptDate.
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  connectGuarded(m_dialogs, ok, &QPushButton::clicked, this, &EventDateDialog::acceptDate);
  connectGuarded(m_dialogs, cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* dateRow = new QHBoxLayout;
  dateRow->addWidget(prompt);
  dateRow->addWidget(m_date);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addStretch();

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_eventLabel);
  layout->addSpacing(6);
  layout->addLayout(dateRow);
  layout->addWidget(m_formatLabel);
  layout->addWidget(letters);
  layout->addWidget(important);
  layout->addSpacing(6);
  layout->addLayout(buttons);
  setMinimumWidth(340);
}

// The first call creates the binding. Later calls only retarget it with setField, so switching
// events never puts a second binding on the same box.
void EventDateDialog::bindDate(Table& settings, const QString& field) {
  m_settings = &settings;
  m_field = field;
  if (m_binding)
    m_binding->setField(field);
  else
    m_binding = FieldBinding::bind(m_dialogs, m_date, settings, field);
}

void EventDateDialog::prepare(const QString& eventCaption) {
  m_eventLabel->setText(eventCaption);
  // The box takes dates in the format of the record it is bound to.
  const ShortDateFormat format = m_settings ? m_settings->dateFormat() : ShortDateFormat::system();
  m_formatLabel->setText(QStringLiteral("Use  ") + format.pattern() +
                         QStringLiteral("  date format"));
  if (m_binding)
    m_binding->refresh();
  m_date->setFocus();
  // The whole text is selected so that typing replaces it rather than adding to it.
  m_date->selectAll();
}

void EventDateDialog::acceptDate() {
  // The box's text goes into the field before postPending below, so the post writes the typed date
  // and not the previous one.
  if (m_binding)
    m_binding->commit();
  // The typed date must reach the file before the list is built from it; refused, it stays
  // in edit and the list is built from what the box holds.
  if (m_settings)
    postPending(*m_settings, "of the event date");
  accept();
}

std::optional<QDate> EventDateDialog::askDate(const QString& eventCaption) {
  // The format is read once, so the parse and the warning's hint use the same pattern in every
  // round.
  const ShortDateFormat format = m_settings ? m_settings->dateFormat() : ShortDateFormat::system();
  for (;;) {
    prepare(eventCaption);
    // Cancel ends the asking with nullopt. reject skips acceptDate, so nothing typed in that round
    // is committed.
    if (m_dialogs.exec(*this) != QDialog::Accepted)
      return std::nullopt;
    // The date is parsed from the bound field as the record now holds it, not from the box. With
    // no record bound, the invalid QDate makes every round count as wrong.
    const QDate date =
        m_settings ? format.parse(SettingsRecord::readText(*m_settings, m_field)) : QDate();
    if (date.isValid())
      return date;
    // After the warning the loop runs prepare again, so the dialog reopens with its caption, hint
    // and selection renewed.
    m_dialogs.message(QStringLiteral("Not a valid date. Use  ") + format.pattern() +
                          QStringLiteral("  format"),
                      QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  }
}
