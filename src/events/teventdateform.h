#pragma once

#include <QDialog>
#include <functional>

class Dialogs;
class FieldBinding;
class QLabel;
class QLineEdit;
class Table;

// Asks for an event's date when its list is opened without a valid one. The date box is
// bound to the event's date in the settings record.
class TEventDateForm : public QDialog {
  Q_OBJECT

public:
  explicit TEventDateForm(Dialogs& dialogs, QWidget* parent = nullptr);

  // Binds the date box to a field of the settings record.
  void bindDate(Table& settings, const QString& field);

  // Fills the title line and the format hint and puts the focus in the date box.
  void FormActivate(const QString& eventCaption);

  void OKBtnClick();
  void CancelButtonClick();

  // Shows the dialog modally (through the dialog service) and returns its result.
  int run();

private:
  Dialogs& m_dialogs;
  QLabel* m_eventLabel;
  QLabel* m_formatLabel;
  QLineEdit* m_date;
  FieldBinding* m_binding = nullptr;
  Table* m_settings = nullptr;
};
