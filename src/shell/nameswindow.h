// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class Dialogs;
class QLineEdit;
class Table;

// The small window where the couple's names and the cover font are set. Not modal: the
// main window stays usable while it is open.
class NamesWindow : public QDialog {
  Q_OBJECT

public:
  NamesWindow(Table& settings, Dialogs& dialogs, QWidget* parent = nullptr);

  QLineEdit* brideEdit() const { return m_bride; }
  QLineEdit* groomEdit() const { return m_groom; }

Q_SIGNALS:
  // "&Done": the cover should show the names and font now. Not `done`, which would hide
  // QDialog::done(int).
  void namesChosen();

private:
  void chooseFont();
  void finish();

  Table& m_settings;
  Dialogs& m_dialogs;
  QLineEdit* m_bride;
  QLineEdit* m_groom;
};
