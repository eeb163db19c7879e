// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/stopwindow.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The stop of printouts drawn while no stop window shows.
const PrintStop& neverRequested() {
  // One default stop is shared by every caller while no window shows; nothing here requests it.
  static const PrintStop never;
  return never;
}

} // namespace

// Qt::CustomizeWindowHint with only a title hint gives a title bar without close, minimise or
// maximise buttons.
StopWindow::StopWindow()
    : QWidget(nullptr,
              Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName(QStringLiteral("StopWindow"));
  setWindowTitle(QStringLiteral("Printing"));
  setWindowModality(Qt::NonModal);

  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::StyledPanel);
  auto* label = new QLabel(QStringLiteral("Printing"), frame);
  label->setAlignment(Qt::AlignCenter);
  QFont bold = label->font();
  bold.setBold(true);
  bold.setPointSize(bold.pointSize() + 2);
  label->setFont(bold);

  m_button = new QPushButton(QStringLiteral("Press to Stop Printing"), frame);
  m_button->setObjectName(QStringLiteral("StopButton"));
  QFont buttonFont = m_button->font();
  buttonFont.setBold(true);
  m_button->setFont(buttonFont);
  m_button->setStyleSheet(QStringLiteral("color: red;"));
  m_button->setMinimumHeight(32);
  // A click goes through `stop`, like Escape, so both request the stop and hide the window.
  connect(m_button, &QPushButton::clicked, this, &StopWindow::stop);

  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(label);
  inner->addWidget(m_button);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->addWidget(frame);
  // The fixed size gives `showCentred` a known rectangle to centre.
  setFixedSize(240, 110);
}

void StopWindow::keyPressEvent(QKeyEvent* event) {
  // Escape stops; every other key goes to QWidget's own handling.
  if (event->key() == Qt::Key_Escape) {
    stop();
    return;
  }
  QWidget::keyPressEvent(event);
}

void StopWindow::stop() {
  // A stop is requested only while a scope has put its stop in place. The window hides either way.
  if (m_stop)
    m_stop->request();
  hide();
}

// Points at the showing scope's stop, or at the shared one nobody requests.
const PrintStop& StopWindow::printStop() const { return m_stop ? *m_stop : neverRequested(); }

const PrintStop& printStopOf(const StopWindow* window) {
  return window ? window->printStop() : neverRequested();
}

void StopWindow::showCentred() {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  show();
  raise();
  // Pending events are run so the window paints before the printout's drawing loop takes over.
  QCoreApplication::processEvents();
}

StopWindowScope::StopWindowScope(StopWindow& window)
    : m_window(window), m_outerStop(window.m_stop), m_focus(QApplication::focusWidget()) {
  // The stop is in place before the window shows, so that no click goes to the run before.
  window.m_stop = &m_stop;
  // Only windows that are visible and enabled now are disabled and remembered, so a window that
  // was already disabled stays disabled afterwards.
  for (QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible() || !other->isEnabled())
      continue;
    other->setEnabled(false);
    m_disabled << other;
  }
  window.showCentred();
}

// The outer scope's stop is put back first, so a click from now on no longer reaches this scope.
// Remembered windows that have since been deleted are skipped.
StopWindowScope::~StopWindowScope() {
  m_window.m_stop = m_outerStop;
  m_window.hide();
  for (const QPointer<QWidget>& other : std::as_const(m_disabled))
    if (other)
      other->setEnabled(true);
  if (m_focus)
    m_focus->setFocus();
}
