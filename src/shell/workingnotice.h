// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

// A small yellow notice shown on top while a long job runs; close it when the job ends.
class WorkingNotice : public QWidget {
  Q_OBJECT

public:
  explicit WorkingNotice(const QString& text = QStringLiteral("Creating Seating Tree"),
                         QWidget* parent = nullptr);

  // Shows the notice centred and paints it before returning, as the job keeps the
  // event loop busy.
  void showNow();
};

// The start-up notice: "Loading Vowcraft" on white while the program builds its windows.
class SplashWindow : public QWidget {
  Q_OBJECT

public:
  SplashWindow();
  void showNow();
};
