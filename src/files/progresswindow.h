// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/progress.h"

#include <QProgressDialog>

// A progress bar with Cancel that appears only once a run takes longer than `delay`
// milliseconds, modal to its window while it shows.
class ProgressWindow : public Progress {
public:
  ProgressWindow(const QString& text, int delay, QWidget* parent);

  bool advance(qint64 done, qint64 total) override;

private:
  QProgressDialog m_dialog;
};
