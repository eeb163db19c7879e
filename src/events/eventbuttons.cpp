// SPDX-License-Identifier: GPL-3.0-or-later
#include "events/eventbuttons.h"

#include "shell/readablecolor.h"
#include "store/storeerror.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

namespace {
// An invalid background means no fill: only the text colour is set, adjusted by readableOn against
// the window colour. Each call replaces the button's whole style sheet.
void colorButton(QRadioButton* button, const QColor& background, const QColor& text) {
  if (!background.isValid()) {
    const QColor readable = readableOn(text, button->palette().color(QPalette::Window));
    button->setStyleSheet(
        QStringLiteral("QRadioButton { color: %1; padding: 2px; }").arg(readable.name()));
    return;
  }
  button->setStyleSheet(
      QStringLiteral("QRadioButton { background-color: %1; color: %2; padding: 2px; }")
          .arg(background.name(), readableOn(text, background).name()));
}
} // namespace

EventButtons::EventButtons(QWidget* parent) : QWidget(parent) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setHorizontalSpacing(4);
  layout->setVerticalSpacing(2);
  // The button ids are the event numbers, so idClicked hands eventClicked the event directly.
  m_group = new QButtonGroup(this);
  m_group->setExclusive(true);
  // A slightly smaller face lets captions as long as "Bridesmaids' Luncheon" fit five across.
  QFont captionFont = font();
  captionFont.setPointSizeF(captionFont.pointSizeF() * 0.9);
  for (int event = 0; event < ToDoTable::EventCount; ++event) {
    auto* button = new QRadioButton(this);
    button->setFont(captionFont);
    button->setObjectName(QStringLiteral("RadioButton%1").arg(event));
    // Never narrower than its caption: a page too small for the row scrolls instead.
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_group->addButton(button, event);
    m_buttons[event] = button;
    // Event 0 takes the last of ten slots (row 1, column 4) and the others shift down one. For
    // example, event 1 goes to row 0, column 0 and event 6 to row 1, column 0.
    const int slot = event == 0 ? 9 : event - 1;
    layout->addWidget(button, slot / 5, slot % 5);
  }
  for (int column = 0; column < 5; ++column)
    layout->setColumnStretch(column, 1);
  // The first choice is event 1, the top-left button; this is set before the click signal is
  // connected.
  m_buttons[1]->setChecked(true);
  connect(m_group, &QButtonGroup::idClicked, this, &EventButtons::eventClicked);
}

void EventButtons::choose(int event) {
  // The group emits nothing while its check moves.
  const QSignalBlocker quiet(m_group);
  m_buttons[event]->setChecked(true);
}

bool EventButtons::isChosen(int event) const { return m_buttons[event]->isChecked(); }

void EventButtons::setCaptions(const std::array<QString, ToDoTable::EventCount>& captions) {
  for (int event = 0; event < ToDoTable::EventCount; ++event) {
    const QString& caption = captions[event];
    QRadioButton* button = m_buttons[event];
    // An ampersand in a caption is text, not a shortcut.
    button->setText(QString(caption).replace(QLatin1Char('&'), QStringLiteral("&&")));
    button->setToolTip(caption);
    // A button with an empty caption still gets an accessible name, "Event" followed by its
    // number.
    button->setAccessibleName(caption.isEmpty() ? QStringLiteral("Event %1").arg(event) : caption);
  }
}

// The chosen button is always blue with white text, and its list is not read. Every other list is
// read from the directory on each call, so colours follow the files as they are now. Red with
// white text marks overdue, yellow with black marks due soon, and the rest get the plain button
// face.
void EventButtons::colorByDueState(const QString& directory) {
  const QColor face = palette().color(QPalette::Button);
  for (int event = 0; event < ToDoTable::EventCount; ++event) {
    QRadioButton* button = m_buttons[event];
    if (button->isChecked()) {
      colorButton(button, QColor(Qt::blue), QColor(Qt::white));
      continue;
    }
    EventDue due = EventDue::None;
    try {
      due = eventDueState(directory, event);
    } catch (const StoreError& error) {
      // A damaged list says so when it is opened; its button just stays plain.
      logIgnoredError(ToDoTable::fileName(event), "reading the due state", error);
    }
    if (due == EventDue::Overdue)
      colorButton(button, QColor(Qt::red), QColor(Qt::white));
    else if (due == EventDue::DueSoon)
      colorButton(button, QColor(Qt::yellow), QColor(Qt::black));
    else
      colorButton(button, face, QColor(Qt::black));
  }
}
