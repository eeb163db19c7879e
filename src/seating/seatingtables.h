// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatplanner.h"
#include "seating/seatroom.h"
#include "store/table.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The seating rules and table sizes (SeatRules.dat, SeatTables.dat) as the seating page holds
// them open, with what was last read from them and from the guest list: the rules shown, the
// people a rule may name, the seats of each table.
class SeatingTables {
public:
  // Opens both files in the folder, making them when missing. When either cannot be opened
  // both stay closed and the error is thrown.
  void open(const QString& directory);
  bool isOpen() const { return m_rules.isOpen() && m_sizes.isOpen(); }
  // Opens SeatRoom.dat in the folder, making it when missing; apart from the others, so that a
  // room that cannot be read costs only the floor plan. Throws when it cannot be opened.
  void openRoom(const QString& directory);
  // The files open now, for the closing save.
  QList<Table*> openTables();
  Table& rules() { return m_rules; }
  Table& sizes() { return m_sizes; }
  Table& room() { return m_room; }

  // Reads the guest list, the rules and the table sizes again. A guest's guest cleared on the
  // guest page (or by an import) takes their rules along.
  void readSituation(Table& guests, const SeatingOptions& options, const QStringList& menuCaptions);
  void readRules() { m_situation.rules = readSeatRules(m_rules); }
  const SeatingSituation& situation() const { return m_situation; }
  const QList<PlanPerson>& people() const { return m_people; }
  void setMaxPerTable(int maxPerTable) { m_situation.options.maxPerTable = maxPerTable; }
  QString personName(const SeatPerson& person) const { return ::personName(m_people, person); }

  // The seats of the table of that name: its record's, else `maxPerTable`.
  int seatsOf(const QString& name, int maxPerTable) const;
  std::optional<SeatTableEntry> sizeRecord(const QString& name) const;
  // Gives the table its seats, making its record when it has none; false when it had them.
  bool setSeats(const QString& name, int seats, int maxPerTable);
  // The table sizes again, after an edit of SeatTables.dat made elsewhere (the floor plan).
  void rereadSizes() { m_situation.tableEntries = readSeatTables(m_sizes); }

  // Adds the rule when it holds with the others; otherwise says why not and adds nothing.
  QString addRule(const SeatPerson& a, const SeatPerson& b, SeatRuleKind kind);
  void removeRule(qint64 ruleId);
  // The guest record was deleted: its rules go.
  void guestDeleted(qint64 recordId);

private:
  Table m_rules;
  Table m_sizes;
  Table m_room;
  SeatingSituation m_situation;
  QList<PlanPerson> m_people;
};
