/*
 * Runs the single "Printing" window with its stop button, and the scope that surrounds a printout.
 * instance() builds the window once. ShowStopWindow centres it on the primary screen, raises it
 * and lets pending events run so that it appears at once. The button or Escape calls stop(), which
 * sets AppState's printAbort flag for the printing loop to find and then hides the window.
 * StopWindowScope disables the other visible, enabled top-level windows when it is built, and
 * restores them and the focus when it is destroyed.
 */
#include "reports/stopwindow.h"

#include "shell/appstate.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

StopWindow& StopWindow::instance() {
  static StopWindow* window = new StopWindow; // lives as long as the program
  return *window;
}

// A tool window with a title bar only: CustomizeWindowHint together with WindowTitleHint leaves
// out the close, minimise and maximise buttons, so the window closes only through stop() or
// HideStopWindow().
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
  connect(m_button, &QPushButton::clicked, this, &StopWindow::stop);

  auto* inner = new QVBoxLayout(frame);
  inner->addWidget(label);
  inner->addWidget(m_button);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(6, 6, 6, 6);
  outer->addWidget(frame);
  setFixedSize(240, 110);
}

// Escape works like the button; every other key goes to the normal QWidget handling.
void StopWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    stop();
    return;
  }
  QWidget::keyPressEvent(event);
}

void StopWindow::stop() {
  AppState::instance().printAbort = true;
  hide();
}

void ShowStopWindow() {
  StopWindow& window = StopWindow::instance();
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window.move(screen->availableGeometry().center() - window.rect().center());
  window.show();
  window.raise();
  // Lets the window show and paint before the caller enters its printing loop, which may not
  // return to the event loop for a while.
  QCoreApplication::processEvents();
}

void HideStopWindow() { StopWindow::instance().hide(); }

// The focus widget is captured before any window is disabled, because disabling its window takes
// the focus away from it.
StopWindowScope::StopWindowScope() : m_focus(QApplication::focusWidget()) {
  const QWidget* stopWindow = &StopWindow::instance();
  // Only windows this scope disables are recorded, so a window that was already disabled stays
  // disabled when the scope ends.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window == stopWindow || !window->isVisible() || !window->isEnabled())
      continue;
    window->setEnabled(false);
    m_disabled << window;
  }
  ShowStopWindow();
}

StopWindowScope::~StopWindowScope() {
  HideStopWindow();
  // A QPointer turns null when its window was deleted in the meantime, so such windows are passed
  // over.
  for (const QPointer<QWidget>& window : std::as_const(m_disabled))
    if (window)
      window->setEnabled(true);
  if (m_focus)
    m_focus->setFocus();
}
