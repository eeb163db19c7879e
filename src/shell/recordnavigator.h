// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>
#include <QWidget>
#include <array>
#include <functional>

class Dialogs;
class QToolButton;
class Table;

// The record navigator of a grid or a bound form: first, prior, next, last, insert, delete,
// post, cancel, with drawn glyphs that look the same under any icon theme. A step the store
// refuses is shown through the dialog service. `aboutToStep` comes before every press (a
// grid writes its open editor there) and `clicked` after it, so the screen can refresh what
// the move changed. A screen may give a button a step of its own (the to-do list inserts
// its items on the chosen day) and hide a button it has no use for.
class RecordNavigator : public QWidget {
  Q_OBJECT

public:
  enum Button { First, Prior, Next, Last, Insert, Delete, Post, Cancel, ButtonCount };

  RecordNavigator(Table& table, Dialogs& dialogs, QWidget* parent = nullptr);

  QToolButton* button(Button which) const { return m_buttons[which]; }
  void setButtonHeight(int height);
  void setButtonSize(const QSize& size);

  // "record" unless the screen calls its rows something else: the tips read "First item".
  void setNoun(const QString& noun);

  // Replaces what a button does; the store's errors are still shown by the navigator.
  void setStep(Button which, std::function<void()> step);

  // Runs before a record is deleted; false keeps it (the user said no).
  std::function<bool()> confirmDelete;

Q_SIGNALS:
  void aboutToStep(RecordNavigator::Button which);
  void clicked(RecordNavigator::Button which);

private:
  void run(Button which);
  void runDefault(Button which);

  Table& m_table;
  Dialogs& m_dialogs;
  QToolButton* m_buttons[ButtonCount];
  std::array<std::function<void()>, ButtonCount> m_steps;
};
