// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

// The About box: product, version, the data folder in use and where to ask for help.
// Not modal.
class AboutBox : public QDialog {
  Q_OBJECT

public:
  explicit AboutBox(const QString& dataFolder, QWidget* parent = nullptr);
};
