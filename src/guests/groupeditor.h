// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class Dialogs;
class Table;

// The record view of the group list: one caption at a time with buttons to move, add and
// delete. The group table's own handler refuses edits of the first group (" No Group").
class GroupEditor : public QDialog {
  Q_OBJECT

public:
  GroupEditor(Table& groups, Dialogs& dialogs, QWidget* parent = nullptr);

  void first();
  void prior();
  void next();
  void last();
  void insertGroup();
  void deleteGroup();

protected:
  void done(int result) override;

private:
  void onCaptionEdited(const QString& text);
  void refresh();
  // Runs one step on the group table; a store error is shown and the view refreshed.
  template <typename Step> void attempt(Step step);

  Table& m_groups;
  Dialogs& m_dialogs;
  QLineEdit* m_caption = nullptr;
  QLabel* m_position = nullptr;
};
