// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/calendarexport.h"

#include <QGroupBox>
#include <QString>

#include <functional>

class Clock;
class Dialogs;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class Table;

// "Export Calendar": the to-do dates, the payments due and the event dates as an iCalendar
// file for the couple's calendar programs. The file name box starts with Vowcraft.ics; a name
// without a folder is taken in the data folder.
class CalendarExportPanel : public QGroupBox {
  Q_OBJECT

public:
  // Reads the to-do lists and the budget from `dataDirectory`, the captions and event dates
  // from `settings`; `currencySymbol` goes before the amounts.
  CalendarExportPanel(const QString& dataDirectory, const Table& settings, const Clock& clock,
                      QString currencySymbol, Dialogs& dialogs, QWidget* parent = nullptr);

  // Runs before the files are read: the program posts what is being typed elsewhere.
  void setSaveFirst(std::function<void()> saveFirst) { m_saveFirst = std::move(saveFirst); }

  // The lists of the chooser again, with the captions as they are now (on showing the page).
  void refreshLists();

  void ExportCalendarButtonClick();
  void ChooseCalendarFileClick();

  CalendarChoice choice() const;
  // The file the box names, absolute.
  QString calendarPath() const;

private:
  void showChoice();

  QString m_dataDirectory;
  const Table& m_settings;
  const Clock& m_clock;
  QString m_currencySymbol;
  Dialogs& m_dialogs;
  std::function<void()> m_saveFirst;

  QLineEdit* m_file = nullptr;
  QCheckBox* m_toDo = nullptr;
  QComboBox* m_lists = nullptr;
  QCheckBox* m_payments = nullptr;
  QCheckBox* m_eventDates = nullptr;
  QPushButton* m_export = nullptr;
};
