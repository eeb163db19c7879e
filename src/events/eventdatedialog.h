// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QDialog>
#include <optional>

class Dialogs;
class FieldBinding;
class QLabel;
class QLineEdit;
class Table;

// Asks for an event's date when its list is opened without a valid one. The date box is
// bound to the event's date in the settings record.
class EventDateDialog : public QDialog {
  Q_OBJECT

public:
  explicit EventDateDialog(Dialogs& dialogs, QWidget* parent = nullptr);

  // Binds the date box to a field of the settings record.
  void bindDate(Table& settings, const QString& field);

  // Asks until the bound field holds a valid date (saying so after each wrong one) and
  // returns it; nullopt when the user cancels.
  std::optional<QDate> askDate(const QString& eventCaption);

private:
  // Fills the title line and the format hint and puts the focus in the date box.
  void prepare(const QString& eventCaption);
  // OK: the typed date goes to the settings record before the dialog closes.
  void acceptDate();

  Dialogs& m_dialogs;
  QLabel* m_eventLabel;
  QLabel* m_formatLabel;
  QLineEdit* m_date;
  FieldBinding* m_binding = nullptr;
  Table* m_settings = nullptr;
  QString m_field;
};
