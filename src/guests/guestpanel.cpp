// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guestpanel.h"

#include "shell/appcontext.h"
#include "shell/datamodule.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "store/table.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <utility>

// Holds what every guest-screen panel shares: the context and its guest and settings tables, taken
// once from the context's data. Panels build bound boxes through boundLine and boundCheck and
// register focus steps through onFocus or hidesTotals. eventFilter is where these meet: it turns
// Return in a line box into a move to the next box, and it runs the registered step when a box
// gains or loses focus.
GuestPanel::GuestPanel(AppContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_guests(context.data().guests),
      m_settings(context.data().settings) {}

QLineEdit* GuestPanel::boundLine(const QString& field, Table& table, int maxLength) {
  auto* edit = new QLineEdit(this);
  edit->setObjectName(field);
  // A positive maxLength wins. Otherwise the field definition's size is used, and only when the
  // table is open, has the field and gives a size above zero.
  if (maxLength > 0)
    edit->setMaxLength(maxLength);
  else if (table.isOpen() && table.hasField(field) && table.fieldDef(field).size > 0)
    edit->setMaxLength(table.fieldDef(field).size);
  FieldBinding::bind(m_context.dialogs(), edit, table, field);
  edit->installEventFilter(this);
  return edit;
}

QCheckBox* GuestPanel::boundCheck(const QString& field, const QString& caption) {
  auto* box = new QCheckBox(caption, this);
  box->setObjectName(field);
  FieldBinding::bind(m_context.dialogs(), box, m_guests, field);
  return box;
}

void GuestPanel::onFocus(QWidget* box, std::function<void()> entered, std::function<void()> left) {
  // Registering the same box again replaces its earlier steps.
  m_focusSteps.insert(box, {std::move(entered), std::move(left)});
  box->installEventFilter(this);
}

void GuestPanel::hidesTotals(QWidget* box) {
  onFocus(box, [this] { Q_EMIT boxEntered(); });
}

bool GuestPanel::eventFilter(QObject* watched, QEvent* event) {
  // This applies to every line box this panel filters, whether or not the box has focus steps.
  if (event->type() == QEvent::KeyPress && qobject_cast<QLineEdit*>(watched)) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      focusNextChild();
      return true;
    }
  }
  if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
    return QWidget::eventFilter(watched, event);
  const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
    return false;
  // A box never passed to onFocus gets empty steps from value(), so nothing runs. Returning false
  // lets the box still handle its own focus event.
  const FocusSteps steps = m_focusSteps.value(watched);
  const std::function<void()>& step = event->type() == QEvent::FocusIn ? steps.entered : steps.left;
  if (step)
    runGuarded(m_context.dialogs(), step);
  return false;
}

QLabel* smallLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(false);
  return label;
}
