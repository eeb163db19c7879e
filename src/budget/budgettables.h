// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/table.h"

#include <QDate>
#include <QString>

class Clock;
// The fields of the category (Budget1.DAT), item (Budget2.DAT) and payer (Who.DAT) tables,
// named once for the rules, the grids and the printouts.
namespace CategoryField {
inline const QString RecordId = QStringLiteral("RecordID");
inline const QString Item = QStringLiteral("Item");
inline const QString Image = QStringLiteral("Image"); // the payer's picture key, -1 none
inline const QString Pays = QStringLiteral("Pays");
inline const QString Budget = QStringLiteral("Budget");
inline const QString Balance = QStringLiteral("Balance");
inline const QString OverUnder = QStringLiteral("OverUnder");
inline const QString Days = QStringLiteral("Days"); // text: days to the next payment
inline const QString Notes = QStringLiteral("Notes");
} // namespace CategoryField

namespace ItemField {
inline const QString RecordId = QStringLiteral("RecordID");
inline const QString Counter = QStringLiteral("Counter"); // RecordID of its category
inline const QString Item = QStringLiteral("Item");
inline const QString Total = QStringLiteral("Total");
inline const QString Deposit = QStringLiteral("Deposit");
inline const QString Balance = QStringLiteral("Balance");
inline const QString DueDate = QStringLiteral("DueDate");
inline const QString Notes = QStringLiteral("Notes");
} // namespace ItemField

namespace PayerField {
inline const QString RecordId = QStringLiteral("RecordID");
inline const QString Who = QStringLiteral("Who");
inline const QString Key = QStringLiteral("Key");
} // namespace PayerField

// The budget's own table objects: categories, their items (the detail of the categories),
// payers, and a second cursor on each of the first two so that sums and searches never
// move what the user sees. It also installs the rules that run when these tables post; a
// post made while the table's controls are frozen (FrozenControls) is one of a batch the
// program writes itself, and the rules stay out of it.
class BudgetTables {
public:
  // The program makes one at start-up (app/main.cpp) with the context's clock, short date
  // format (given to every table here) and currency symbol; it lives until exit.
  BudgetTables(const Clock& clock, const ShortDateFormat& dateFormat, QString currencySymbol);
  BudgetTables(const BudgetTables&) = delete;
  BudgetTables& operator=(const BudgetTables&) = delete;

  static const QString CategoryFile; // Budget1.DAT
  static const QString ItemFile;     // Budget2.DAT
  static const QString PayerFile;    // Who.DAT

  Table categories;
  Table items; // of the current category
  Table payers;
  Table categoryCursor; // the second cursor on the categories
  Table itemCursor;     // the second cursor on the items

  void bindTo(const QString& directory);

  // Opens the three tables and the two second cursors, creating all three with a new
  // budget's contents when the category file does not exist. Store failures propagate.
  void open();

  // The category and item tables when open, for the closing save.
  QList<Table*> openTablesForClosingSave();

  // What "today" is for the Days rule: the program's clock.
  QDate today() const;

  // The symbol before the footers' amounts and the suggestions, also taken in typed amounts.
  const QString& currencySymbol() const { return m_currencySymbol; }

private:
  void createDefaults();
  void createPayerTable();
  void installRules();

  const Clock& m_clock;
  QString m_currencySymbol;
  QString m_directory;
};
