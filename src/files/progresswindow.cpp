// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/progresswindow.h"

#include <algorithm>

ProgressWindow::ProgressWindow(const QString& text, int delay, QWidget* parent)
    : m_dialog(text, QStringLiteral("Cancel"), 0, 1000, parent) {
  m_dialog.setObjectName(QStringLiteral("FileUtilitiesProgress"));
  m_dialog.setWindowTitle(QStringLiteral("Vowcraft"));
  m_dialog.setWindowModality(Qt::WindowModal);
  m_dialog.setMinimumDuration(delay);
  // With these off, the dialog does not hide or reset itself on reaching 1000; it stays until
  // destroyed.
  m_dialog.setAutoClose(false);
  m_dialog.setAutoReset(false);
  m_dialog.setValue(0);
}

bool ProgressWindow::advance(qint64 done, qint64 total) {
  // Example: 250 of 1000 steps gives 250, 7 of 7 gives 1000, and a total of 0 gives 0.
  const int value = total > 0 ? int(std::clamp<qint64>(done * 1000 / total, 0, 1000)) : 0;
  if (value != m_dialog.value())
    m_dialog.setValue(value); // lets the window (and its Cancel) work
  return !m_dialog.wasCanceled();
}
