// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/fielddef.h"

#include <QHashFunctions>
#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class Table;

// The couple's seating rules: two people who sit together, or apart. A person is a guest
// record's own person or that record's guest's guest. Kept in SeatRules.dat, one rule a
// record; a rule goes with the guest record it names.

inline const QString SeatRulesFileName = QStringLiteral("SeatRules.dat");

namespace SeatRuleField {
inline const QString RecordId = QStringLiteral("RecordID");
inline const QString GuestA = QStringLiteral("GuestA"); // the guest record's RecordID
inline const QString GuestB = QStringLiteral("GuestB");
inline const QString PlusA = QStringLiteral("PlusA"); // 0 the guest, 1 their guest's guest
inline const QString PlusB = QStringLiteral("PlusB");
inline const QString Kind = QStringLiteral("Kind"); // "Together" or "Apart"
} // namespace SeatRuleField

inline const QString TogetherKindText = QStringLiteral("Together");
inline const QString ApartKindText = QStringLiteral("Apart");

// One person who may take a seat.
struct SeatPerson {
  qint64 recordId = 0;
  bool plus = false; // the record's guest's guest

  bool operator==(const SeatPerson&) const = default;
  auto operator<=>(const SeatPerson&) const = default;
};

inline size_t qHash(const SeatPerson& person, size_t seed = 0) {
  return qHashMulti(seed, person.recordId, person.plus);
}

enum class SeatRuleKind { Together, Apart };

struct SeatRule {
  qint64 id = 0; // the rule's RecordID; 0 before it is stored
  SeatPerson a;
  SeatPerson b;
  SeatRuleKind kind = SeatRuleKind::Together;

  bool operator==(const SeatRule&) const = default;
};

// How a message names a person ("Ann Lee").
using SeatPersonNamer = std::function<QString(const SeatPerson&)>;

FieldDefs seatRuleFieldDefs();
IndexDefs seatRuleIndexDefs();

// Binds the table to SeatRules.dat in the folder and opens it, creating the file first when
// there is none. A file without the rule fields is refused with a StoreError naming it.
void openSeatRules(Table& rules, const QString& directory);

// The most records the rules file may hold: a wedding's rules are some dozens, and each
// rule is checked against the others.
inline constexpr int SeatRuleLimit = 10000;

// Every rule, in the order they were made. A record whose kind is neither text, or that names
// no guest record, is not a rule and is left out. A file of more than SeatRuleLimit records is
// refused with a StoreError naming it.
QList<SeatRule> readSeatRules(Table& rules);

// "Ann Lee sits with Bob Roe" / "Ann Lee sits apart from Bob Roe": a rule as the panel lists it.
QString seatRuleText(const SeatRule& rule, const SeatPersonNamer& name);

// Why `added` cannot join `rules`, naming the people; empty when it can. Refused: a rule of a
// person with themselves, a pair that already has a rule, and any rule that would leave two
// people who are to sit apart joined by a chain of "together" (a guest always sits with their
// guest's guest). The message names the whole chain.
QString seatRuleRefusal(const QList<SeatRule>& rules, const SeatRule& added,
                        const SeatPersonNamer& name);

// Among stored rules (which another program or an older list may have made inconsistent),
// the "apart" rules that cannot hold, each with the message naming why.
struct SeatRuleContradiction {
  SeatRule rule;
  QString message;
};
QList<SeatRuleContradiction> seatRuleContradictions(const QList<SeatRule>& rules,
                                                    const SeatPersonNamer& name);

// Stores the rule unless seatRuleRefusal refuses it; returns that refusal (empty when stored).
// The stored rule's RecordID is set in `rule`.
QString addSeatRule(Table& rules, SeatRule& rule, const SeatPersonNamer& name);
// Removes the rule with that RecordID; false when there is none.
bool removeSeatRule(Table& rules, qint64 ruleId);
// The guest record was deleted: its rules, and those of its guest's guest, go too, in one
// commit. Returns how many went.
int deleteSeatRulesOf(Table& rules, qint64 recordId);
// The same for a delete that holds no rules table (the guest list's): the rules of the record
// go from SeatRules.dat in the data folder; with no such file yet there is nothing to do.
int deleteSeatRulesOf(const QString& directory, qint64 recordId);
// The record no longer brings a guest: the rules of the guest's guest go.
int deleteSeatRulesOfGuestsGuest(Table& rules, qint64 recordId);
// The same for every record of the set, in one commit: those whose guest's guest was cleared.
int deleteSeatRulesOfGuestsGuests(Table& rules, const QSet<qint64>& recordIds);
