// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recordnavigator.h"

#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "store/postpending.h"
#include "store/table.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

namespace {

// Name and tooltip template of one button. Faces[i] belongs to Button(i), so the array must stay
// in enum order.
struct Face {
  const char* name; // the button's object name is "Nav" + name
  const char* tip;  // %1 is the noun of the rows
};

// Post and Cancel tips have no %1, so setNoun leaves them as they are.
constexpr Face Faces[RecordNavigator::ButtonCount] = {
    {"First", "First %1"}, {"Prior", "Prior %1"},    {"Next", "Next %1"},
    {"Last", "Last %1"},   {"Insert", "Insert %1"},  {"Delete", "Delete %1"},
    {"Post", "Post edit"}, {"Cancel", "Cancel edit"}};

// Small drawn glyphs, so the navigator looks the same whatever icon theme is installed.
QIcon glyph(RecordNavigator::Button which) {
  // Drawn on a transparent 16x16 pixmap. Filled shapes use a dark grey brush with no pen; Post and
  // Cancel switch to a coloured pen 2 pixels wide.
  QPixmap pixmap(16, 16);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x20, 0x20, 0x20));
  // `left` points at x=4 and `right` at x=12. First and Last shift them by one pixel to make room
  // for their bar.
  const QPolygonF left{QPointF(4, 8), QPointF(11, 3), QPointF(11, 13)};
  const QPolygonF right{QPointF(12, 8), QPointF(5, 3), QPointF(5, 13)};
  switch (which) {
  case RecordNavigator::First:
    p.drawRect(QRectF(3, 3, 2, 10));
    p.drawPolygon(left.translated(1, 0));
    break;
  case RecordNavigator::Prior:
    p.drawPolygon(left);
    break;
  case RecordNavigator::Next:
    p.drawPolygon(right);
    break;
  case RecordNavigator::Last:
    p.drawPolygon(right.translated(-1, 0));
    p.drawRect(QRectF(11, 3, 2, 10));
    break;
  case RecordNavigator::Insert:
    p.drawRect(QRectF(7, 3, 2, 10));
    p.drawRect(QRectF(3, 7, 10, 2));
    break;
  case RecordNavigator::Delete:
    p.drawRect(QRectF(3, 7, 10, 2));
    break;
  case RecordNavigator::Post:
    p.setPen(QPen(QColor(0, 0x70, 0), 2));
    p.drawPolyline(QPolygonF{QPointF(3, 8), QPointF(7, 12), QPointF(13, 4)});
    break;
  case RecordNavigator::Cancel:
    p.setPen(QPen(QColor(0xA0, 0, 0), 2));
    p.drawLine(QPointF(4, 4), QPointF(12, 12));
    p.drawLine(QPointF(12, 4), QPointF(4, 12));
    break;
  // ButtonCount is not a button; it draws nothing and yields an empty transparent icon.
  case RecordNavigator::ButtonCount:
    break;
  }
  return QIcon(pixmap);
}

} // namespace

RecordNavigator::RecordNavigator(Table& table, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_table(table), m_dialogs(dialogs) {
  // Zero margins and spacing pack the buttons edge to edge.
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < ButtonCount; ++i) {
    auto* button = new QToolButton(this);
    button->setIcon(glyph(Button(i)));
    button->setObjectName(QStringLiteral("Nav") + QLatin1String(Faces[i].name));
    button->setAutoRaise(false);
    // NoFocus means a press leaves keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(17);
    button->setIconSize(QSize(12, 12));
    // `i` is captured by value, so each button runs its own Button(i).
    connectGuarded(m_dialogs, button, &QToolButton::clicked, this, [this, i] { run(Button(i)); });
    row->addWidget(button);
    m_buttons[i] = button;
  }
  // Fills the tooltips and accessible names for the first time; a later setNoun rewrites them.
  setNoun(QStringLiteral("record"));
  // A table opened read-only offers no changes (its opening is a change of state).
  const auto offerNoChangesWhenReadOnly = [this] {
    // Disables the change buttons only when an open table is read-only. The check is repeated on
    // every stateChanged, because the table may be opened after the navigator is built.
    if (m_table.isOpen() && m_table.isReadOnly())
      for (Button change : {Insert, Delete, Post, Cancel})
        m_buttons[change]->setEnabled(false);
  };
  offerNoChangesWhenReadOnly();
  connectGuarded(m_dialogs, &m_table, &Table::stateChanged, this, offerNoChangesWhenReadOnly);
}

void RecordNavigator::setButtonHeight(int height) {
  for (QToolButton* button : m_buttons)
    button->setFixedHeight(height);
}

void RecordNavigator::setButtonSize(const QSize& size) {
  // Icon side is the smaller button side minus 6, capped at 16. For example, 22x20 gives 14, and
  // 30x30 gives 24, capped to 16.
  const int side = qMin(16, qMin(size.width(), size.height()) - 6);
  for (QToolButton* button : m_buttons) {
    button->setFixedSize(size);
    button->setIconSize(QSize(side, side));
  }
}

void RecordNavigator::setNoun(const QString& noun) {
  for (int i = 0; i < ButtonCount; ++i) {
    QString tip = QString::fromLatin1(Faces[i].tip);
    // Only tips with a placeholder are passed to arg; Post and Cancel keep their fixed text.
    if (tip.contains(QLatin1String("%1")))
      tip = tip.arg(noun);
    m_buttons[i]->setToolTip(tip);
    m_buttons[i]->setAccessibleName(tip);
  }
}

void RecordNavigator::setStep(Button which, std::function<void()> step) {
  m_steps[which] = std::move(step);
}

void RecordNavigator::run(Button which) {
  // A press on a closed table does nothing, and neither signal is emitted.
  if (!m_table.isOpen())
    return;
  // aboutToStep fires before the step runs. clicked fires after it, even when the store refused,
  // because that error is caught here.
  Q_EMIT aboutToStep(which);
  try {
    // A step set with setStep replaces the default entirely, including the pending-post check and
    // the delete confirmation.
    if (m_steps[which])
      m_steps[which]();
    else
      runDefault(which);
  } catch (const StoreError& error) {
    // Only StoreError is caught and shown. Any other exception leaves run before clicked is
    // emitted.
    m_dialogs.showError(error.message());
  }
  Q_EMIT clicked(which);
}

void RecordNavigator::runDefault(Button which) {
  switch (which) {
  case First:
    m_table.first();
    break;
  case Prior:
    m_table.prior();
    break;
  case Next:
    m_table.next();
    break;
  case Last:
    m_table.last();
    break;
  case Insert:
    m_table.insert();
    break;
  case Delete:
    // A record that cannot be saved can still be deleted.
    postPending(m_table, "before delete");
    // Nothing is deleted from an empty table. When confirmDelete is unset, the delete goes ahead
    // without asking.
    if (m_table.isEmpty() || (confirmDelete && !confirmDelete()))
      return;
    m_table.deleteRecord();
    break;
  case Post:
    // Post is skipped unless the table is editing, so pressing it on a browsed record does
    // nothing.
    if (m_table.isEditing())
      m_table.post();
    break;
  case Cancel:
    // Cancel is passed to the table whatever its state.
    m_table.cancel();
    break;
  case ButtonCount:
    break;
  }
}
