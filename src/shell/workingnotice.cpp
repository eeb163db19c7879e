// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/workingnotice.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// Gives the window a solid background and a bold, black, centred label that fills it with no
// margins; a pixelSize of 0 or less keeps the label's default size. The label and layout are
// children of the window and go with it.
QLabel* fillWithText(QWidget* window, const QString& text, const QColor& background,
                     int pixelSize) {
  window->setAutoFillBackground(true);
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, Qt::black);
  window->setPalette(palette);
  auto* label = new QLabel(text, window);
  label->setAlignment(Qt::AlignCenter);
  QFont font = label->font();
  font.setBold(true);
  if (pixelSize > 0)
    font.setPixelSize(pixelSize);
  label->setFont(font);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  return label;
}

void showCentredNow(QWidget* window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    window->move(screen->availableGeometry().center() - window->rect().center());
  window->show();
  window->raise();
  // repaint paints at once, and processEvents lets the window system show it. User input is left
  // queued, so clicks are not handled in the middle of the job.
  window->repaint();
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

WorkingNotice::WorkingNotice(const QString& text, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("WorkingNotice"));
  fillWithText(this, text, Qt::yellow, 0);
  setFixedSize(202, 32);
}

void WorkingNotice::showNow() { showCentredNow(this); }

SplashWindow::SplashWindow()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("Splash"));
  fillWithText(this, QStringLiteral("Loading Vowcraft"), Qt::white, 24);
  setFixedSize(443, 88);
}

void SplashWindow::showNow() { showCentredNow(this); }
