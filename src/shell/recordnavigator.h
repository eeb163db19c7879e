#pragma once

#include <QWidget>
#include <functional>

class Dialogs;
class QToolButton;
class Table;

// The record navigator of a grid or a bound form: first, prior, next, last, insert, delete,
// post, cancel. A step the store refuses is shown through the dialog service; `clicked` follows
// every press, so the screen can refresh what the move changed.
class RecordNavigator : public QWidget {
  Q_OBJECT

public:
  enum Button { First, Prior, Next, Last, Insert, Delete, Post, Cancel, ButtonCount };

  RecordNavigator(Table& table, Dialogs& dialogs, QWidget* parent = nullptr);

  QToolButton* button(Button which) const { return m_buttons[which]; }
  void setButtonHeight(int height);

  // Runs before a record is deleted; false keeps it (the user said no).
  std::function<bool()> confirmDelete;

Q_SIGNALS:
  void clicked(RecordNavigator::Button which);

private:
  void run(Button which);

  Table& m_table;
  Dialogs& m_dialogs;
  QToolButton* m_buttons[ButtonCount];
};
