// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/guestimport.h"

#include "files/newguestdefaults.h"
#include "files/textdecode.h"
#include "guests/guesttables.h"
#include "shell/frozencontrols.h"
#include "shell/guestfields.h"
#include "store/table.h"
#include "store/transaction.h"

namespace {

// Both arrays are indexed by link, from 0 to Count - 1, and must stay in the same order. Indexes 2
// and 3 are both captioned "Address:", one for each address line. FirstLink and LastLink point
// into these arrays.
const char* const BaseCaptions[ImportLinks::Count] = {
    "First:", "Last:", "Address:", "Address:", "City:", "State:", "Zip:", "Phone:"};
const QString* const GuestFields[ImportLinks::Count] = {
    &GuestField::FirstN, &GuestField::LastN, &GuestField::AddLine1, &GuestField::AddLine2,
    &GuestField::City,   &GuestField::State, &GuestField::ZipCode,  &GuestField::HomePhone};
constexpr int FirstLink = 0;
constexpr int LastLink = 1;

// Whether the guest field of `link` holds several lines.
bool isMemo(const Table& guests, int link) {
  // A guest field missing from the table gives index -1 and counts as not a memo.
  const int index = guests.fieldIndex(ImportLinks::guestField(link));
  return index >= 0 && guests.fieldDefs().at(index).type == FieldType::Memo;
}

} // namespace

// `link` is not range-checked; it must be below Count.
QString ImportLinks::baseCaption(int link) { return QString::fromLatin1(BaseCaptions[link]); }
QString ImportLinks::guestField(int link) { return *GuestFields[link]; }

bool ImportLinks::anyLinked() const {
  for (int row : m_rows)
    if (row != NotLinked)
      return true;
  return false;
}

// A linked slot is freed whatever `previewRow` is. A free slot with no row selected (negative)
// stays free. Example: toggle(0, 2) links First to row 2 and returns true, and the caption reads
// "Field #3". A second toggle(0, 2) frees it and returns false.
bool ImportLinks::toggle(int link, int previewRow) {
  if (isLinked(link) || previewRow < 0) {
    m_rows[link] = NotLinked;
    return false;
  }
  m_rows[link] = previewRow;
  return true;
}

QString ImportLinks::caption(int link) const {
  if (!isLinked(link))
    return baseCaption(link) + QStringLiteral(" Link To Selected Field");
  return baseCaption(link) + QStringLiteral(" Field #%1  Click - Undo").arg(m_rows[link] + 1);
}

// All eight linkable fields are checked, plus Addressee and Country, which are not linkable.
bool isEmptyGuest(const Table& guests) {
  for (const QString* field : GuestFields)
    if (!guests.asString(*field).trimmed().isEmpty())
      return false;
  return guests.asString(GuestField::Addressee).trimmed().isEmpty() &&
         guests.asString(GuestField::Country).trimmed().isEmpty();
}

namespace {

// The guest list with the guest being edited settled: posted, or dropped when blank.
Table& settled(Table& guests) {
  // This runs inside the constructor's initializer list for m_defaults. Members are built in
  // declaration order, so the transaction and the freeze have already begun when the pending guest
  // is posted or deleted.
  if (guests.isEditing()) {
    if (isEmptyGuest(guests))
      guests.deleteRecord();
    else
      guests.post();
  }
  return guests;
}

} // namespace

GuestImportBatch::GuestImportBatch(Table& guests, AppState& state)
    : m_guests(guests), m_batch(guests), m_frozen(guests), m_defaults(settled(guests), state) {}

void GuestImportBatch::append() {
  m_guests.append();
  m_defaults.applyTo(m_guests);
}

// The addressee is trimmed, so with no first name and the last name "Smith" it becomes "Smith".
void GuestImportBatch::post(const QString& first, const QString& last, bool invited) {
  if (invited)
    m_guests.setBoolean(numberedField(GuestField::EventInvited, 1), true);
  m_guests.setInteger(GuestField::FirstNMenu, 1);
  m_guests.setString(GuestField::Addressee, (first + u' ' + last).trimmed());
  m_guests.setBoolean(GuestField::NewAddress, true);
  m_guests.post();
}

// Only the first record in last-name order is tested, so at most one blank guest is deleted. The
// cursor is moved to the first guest again after the commit because the deletion moved it.
void GuestImportBatch::finish() {
  m_guests.setOrderByFields(GuestField::LastN);
  m_guests.first();
  if (!m_guests.eof() && isEmptyGuest(m_guests))
    m_guests.deleteRecord();
  m_batch.commit();
  m_guests.first();
}

ImportOutcome importGuests(Table& guests, AppState& state, ImportSource& source,
                           const ImportLinks& links, Progress& progress) {
  ImportOutcome outcome;
  GuestImportBatch batch(guests, state);
  // Records marked deleted still count toward progress, so the bar reaches `total` even though
  // they are not imported.
  const int total = source.recordCount();
  for (int r = 0; r < total; ++r) {
    if (!source.isDeleted(r)) {
      const QStringList fields = source.fields(r);
      // An unlinked slot gives an empty string. A linked row past the end of this record's fields
      // also gives an empty string, through QStringList::value. The text is cleaned with the memo
      // flag of the target guest field and then trimmed.
      auto linked = [&](int link) {
        if (!links.isLinked(link))
          return QString();
        return cleanFieldText(fields.value(links.row(link)), isMemo(guests, link)).trimmed();
      };
      batch.append();
      for (int link = 0; link < ImportLinks::Count; ++link)
        if (links.isLinked(link))
          guests.setString(ImportLinks::guestField(link), linked(link));
      // The invitation depends on whether the last name is linked, not on whether it has a value,
      // so a record with an empty last name is still invited.
      batch.post(linked(FirstLink), linked(LastLink), links.isLinked(LastLink));
      ++outcome.imported;
    }
    // On Cancel the count is reset to 0. Returning skips finish(), so the batch is destroyed
    // without a commit.
    if (!progress.advance(r + 1, total)) {
      outcome.cancelled = true;
      outcome.imported = 0;
      return outcome; // the batch rolls back
    }
  }
  batch.finish();
  return outcome;
}
