// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class Dialogs;
class QComboBox;
class QLabel;
class QTableView;
class Table;
class TableModel;

// The report itself: the hint and count lines with the children's ages above, the grid of
// the guests the report admits ("ReportGrid") kept on the guest table's record, and the four
// record buttons under it.
class ReportGridPanel : public QWidget {
  Q_OBJECT

public:
  ReportGridPanel(Table& guests, Dialogs& dialogs, QWidget* parent = nullptr);

  QTableView* grid() const { return m_grid; }

  // Hides the hint, the count and the ages.
  void hideCounts();
  QString hint() const;
  void setHint(const QString& text);
  void showHint();
  // The count line, with the ages of the children counted when there are any to list.
  void showCount(const QString& summary);
  void showAges(const QStringList& lines);

private:
  void followCurrentRecord();

  Table& m_guests;
  TableModel* m_model;
  QTableView* m_grid;
  QLabel* m_hint;
  QLabel* m_summary;
  QLabel* m_agesLabel;
  QComboBox* m_ages;
  bool m_following = false; // the grid is being put on the table's record
};
