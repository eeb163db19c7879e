#pragma once

#include <QDialog>

// The About box: product, version and where to ask for help. Not modal.
class AboutBox : public QDialog {
  Q_OBJECT

public:
  explicit AboutBox(QWidget* parent = nullptr);
};
