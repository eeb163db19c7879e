// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>

class Dialogs;
class FieldBinding;
class QLabel;
class QLineEdit;
class Table;

// The event's date above the grid: the "CoverWedDay" box, bound to the event's date in the
// settings record, and the countdown beside it. The miscellaneous list has no date to show.
class EventDatePanel : public QWidget {
  Q_OBJECT

public:
  EventDatePanel(Dialogs& dialogs, QWidget* parent = nullptr);

  // Binds the box to a field of the settings record.
  void bindDate(Table& settings, const QString& field);
  // Writes what the box holds into the bound field.
  void commit();
  QString text() const;

  void setFormatHint(const QString& pattern);
  // "in N days" under a dated event; nothing at all for the miscellaneous list.
  void showCountdown(bool dated, int days);
  // "N days" once the date has been typed.
  void showDaysLeft(int days);

Q_SIGNALS:
  // The focus came into the box.
  void entered();
  // The focus left the box for another control (not for another window or a menu).
  void left();
  // Enter or Return in the box: the typing is done.
  void done();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  Dialogs& m_dialogs;
  QLabel* m_dateLabel;
  QLineEdit* m_dateBox;
  QLabel* m_daysToGo;
  QLabel* m_dateHint;
  FieldBinding* m_binding = nullptr;
};
