// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingtables.h"

// Closing both, the one that did open too, keeps isOpen() from ever seeing half of the pair open;
// the error then goes on to the caller.
void SeatingTables::open(const QString& directory) {
  try {
    openSeatRules(m_rules, directory);
    openSeatTables(m_sizes, directory);
  } catch (...) {
    m_rules.close();
    m_sizes.close();
    throw;
  }
}

void SeatingTables::openRoom(const QString& directory) {
  try {
    openSeatRoom(m_room, directory);
  } catch (...) {
    m_room.close();
    throw;
  }
}

QList<Table*> SeatingTables::openTables() {
  QList<Table*> tables;
  // Only open files are handed out, and the room may be closed while the other two are open, since
  // it is opened apart from them.
  for (Table* table : {&m_rules, &m_sizes, &m_room})
    if (table->isOpen())
      tables.append(table);
  return tables;
}

void SeatingTables::readSituation(Table& guests, const SeatingOptions& options,
                                  const QStringList& menuCaptions) {
  m_situation = readSeatingSituation(guests, m_rules, m_sizes, options, menuCaptions);
  // The rules are cut in the file before readRules() runs, so the rules shown never name what was
  // taken out.
  deleteSeatRulesOfGuestsGuests(m_rules, recordsWithoutTheirGuest(m_situation.guests));
  // personName() and addRule() look names up in this list, so it is built from the guests and
  // options just read.
  m_people = peopleOfGuests(m_situation.guests, m_situation.options);
  readRules();
}

int SeatingTables::seatsOf(const QString& name, int maxPerTable) const {
  return ::seatsOf(m_situation.tableEntries, name, maxPerTable);
}

std::optional<SeatTableEntry> SeatingTables::sizeRecord(const QString& name) const {
  return seatTableNamed(m_situation.tableEntries, name);
}

bool SeatingTables::setSeats(const QString& name, int seats, int maxPerTable) {
  // A table with no record of its own already shows maxPerTable, e.g. 8. Setting it to 8 still
  // writes a record, because sizeRecord() is empty.
  if (seatsOf(name, maxPerTable) == seats && sizeRecord(name))
    return false;
  setTableSeats(m_sizes, name, seats);
  // The entries are read back from the file, so seatsOf() and sizeRecord() see the write at once.
  m_situation.tableEntries = readSeatTables(m_sizes);
  return true;
}

QString SeatingTables::addRule(const SeatPerson& a, const SeatPerson& b, SeatRuleKind kind) {
  SeatRule rule;
  rule.a = a;
  rule.b = b;
  rule.kind = kind;
  QString refusal =
      addSeatRule(m_rules, rule, [this](const SeatPerson& person) { return personName(person); });
  // An empty refusal means the rule went in, and only then are the rules read again.
  if (refusal.isEmpty())
    readRules();
  return refusal;
}

void SeatingTables::removeRule(qint64 ruleId) {
  removeSeatRule(m_rules, ruleId);
  readRules();
}

void SeatingTables::guestDeleted(qint64 recordId) {
  deleteSeatRulesOf(m_rules, recordId);
  readRules();
}
