// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/guestmerge.h"

#include "files/newguestdefaults.h"
#include "files/textdecode.h"
#include "guests/guesttables.h"
#include "shell/frozencontrols.h"
#include "shell/guestfields.h"
#include "store/table.h"
#include "store/transaction.h"

#include <QDir>
#include <QSet>

#include <optional>

namespace {

using GuestField::AddLine1;
using GuestField::FirstN;
using GuestField::LastN;

// The duplicate test's key: last name folded for case, first name and address exact.
QString keyOf(const QString& last, const QString& first, const QString& line) {
  return last.toCaseFolded() + QChar(0) + first + QChar(0) + line;
}

// Every guest's key, read once: searching the list anew for each merge record would read
// the whole list again for every record.
QSet<QString> guestKeys(Table& guests) {
  QSet<QString> keys;
  FrozenControls frozen(guests);
  for (guests.first(); !guests.eof(); guests.next())
    keys.insert(keyOf(guests.asString(LastN), guests.asString(FirstN), guests.asString(AddLine1)));
  return keys;
}

} // namespace

QString illegalCharacterQuestion(const QString& first, const QString& last, const QString& line) {
  return QStringLiteral("Problem adding this Guest\n\n%1 %2 - %3\n\nAdd this Guest to the list "
                        "anyway?")
      .arg(first, last, line);
}

QString tooManyMergeGuestsMessage(const QString& zipPath, int guests) {
  return QStringLiteral("The guest list in %1 holds %2 guests, more than the %3 one merge "
                        "takes. Nothing was merged.")
      .arg(QDir::toNativeSeparators(zipPath))
      .arg(guests)
      .arg(ImportRecordLimit);
}

MergeOutcome mergeGuests(Table& guests, AppState& state, Table& mergeTable, bool testRun,
                         Progress& progress, const AddAnywayQuestion& addAnyway, int recordLimit) {
  MergeOutcome outcome;
  if (const int count = mergeTable.recordCount(); count > recordLimit) {
    outcome.tooManyGuests = count;
    return outcome;
  }
  if (mergeTable.fieldCount() != guests.fieldCount() || !mergeTable.hasField(LastN) ||
      !mergeTable.hasField(FirstN) || !mergeTable.hasField(AddLine1)) {
    outcome.refused = true;
    return outcome;
  }
  if (guests.isEditing())
    guests.post();

  // The fields copied by name, with their place in a merge record; RecordID stays the
  // store's own.
  QStringList copied;
  QList<int> copiedFrom;
  QList<bool> copiedMemo; // the guest field holds several lines
  const FieldDefs& mergeFields = mergeTable.fieldDefs();
  for (int i = 0; i < mergeFields.size(); ++i) {
    const QString& name = mergeFields[i].name;
    if (name.compare(QStringLiteral("RecordID"), Qt::CaseInsensitive) != 0 &&
        guests.hasField(name)) {
      copied << name;
      copiedFrom << i;
      copiedMemo << (guests.fieldDefs().at(guests.fieldIndex(name)).type == FieldType::Memo);
    }
  }

  const NewGuestDefaults defaults(guests, state, copied);
  QSet<QString> keys = guestKeys(guests);
  std::optional<Transaction> batch;
  if (!testRun)
    batch.emplace(guests);
  FrozenControls frozen(guests);

  const int total = mergeTable.recordCount();
  int done = 0;
  for (mergeTable.first(); !mergeTable.eof(); mergeTable.next()) {
    // A record whose names cannot be read cannot be tested: the user decides.
    QString last, first, line;
    bool tested = true;
    try {
      // Compared and listed as they will be stored.
      last = cleanFieldText(mergeTable.asString(LastN), false);
      first = cleanFieldText(mergeTable.asString(FirstN), false);
      line = cleanFieldText(mergeTable.asString(AddLine1), false);
    } catch (const StoreError&) {
      tested = false;
    }
    const QString entry = last + QStringLiteral(" - ") + line;
    const QString key = keyOf(last, first, line);
    const bool listed = tested && keys.contains(key);
    if (!tested && !(addAnyway && addAnyway(illegalCharacterQuestion(first, last, line)))) {
      // Skipped: in neither list.
    } else if (listed) {
      outcome.listed << entry;
    } else {
      outcome.added << entry;
      if (!testRun) {
        guests.append();
        defaults.applyTo(guests);
        // No default is written to a copied field, so a field without a value can stay
        // unwritten: the new record has none there either.
        const QVariantList record = mergeTable.recordAt(done);
        for (int i = 0; i < copied.size(); ++i) {
          const QVariant& value = record.value(copiedFrom[i]);
          if (!value.isValid() || value.isNull())
            continue;
          if (value.typeId() == QMetaType::QString)
            guests.setValue(copied[i], cleanFieldText(value.toString(), copiedMemo[i]));
          else
            guests.setValue(copied[i], value);
        }
        guests.setInteger(GuestField::SeatFirst, 0);
        guests.setInteger(GuestField::SeatGuest, 0);
        guests.post();
        keys.insert(key);
      }
    }
    if (!progress.advance(++done, total)) {
      outcome.cancelled = true;
      outcome.added.clear();
      outcome.listed.clear();
      return outcome; // the batch rolls back
    }
  }
  if (batch)
    batch->commit();
  guests.first();
  return outcome;
}
