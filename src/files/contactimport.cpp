// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/contactimport.h"

#include "files/newguestdefaults.h"
#include "files/textdecode.h"
#include "shell/frozencontrols.h"
#include "shell/guestfields.h"
#include "store/table.h"
#include "store/transaction.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

using Member = QString ContactGuest::*;

// Pairs each ContactGuest member with the guest table's field name; fittedToGuestList and
// importContacts walk this one table, so all ten fields are treated alike. It is built once on
// first use.
const std::array<std::pair<Member, const QString*>, 10>& guestFields() {
  static const std::array<std::pair<Member, const QString*>, 10> fields = {{
      {&ContactGuest::title, &GuestField::Title},
      {&ContactGuest::first, &GuestField::FirstN},
      {&ContactGuest::last, &GuestField::LastN},
      {&ContactGuest::addLine1, &GuestField::AddLine1},
      {&ContactGuest::addLine2, &GuestField::AddLine2},
      {&ContactGuest::city, &GuestField::City},
      {&ContactGuest::state, &GuestField::State},
      {&ContactGuest::zip, &GuestField::ZipCode},
      {&ContactGuest::country, &GuestField::Country},
      {&ContactGuest::phone, &GuestField::HomePhone},
  }};
  return fields;
}

// After cleanFieldText, simplified collapses runs of white space to single blanks and trims both
// ends.
QString oneLine(const QString& text) { return cleanFieldText(text, false).simplified(); }

// Lines that are empty after cleaning are dropped: "12 Oak St\n\nFlat 2" gives "12 Oak St" and
// "Flat 2".
QStringList linesOf(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split(u'\n'))
    if (const QString clean = oneLine(line); !clean.isEmpty())
      lines.append(clean);
  return lines;
}

// Letters that carry their accent in themselves and so survive the decomposition.
QString withoutLigatures(const QString& text) {
  // NFKD leaves these letters whole, so without spelling them out "Straße" and "Strasse" would
  // give different keys; each character is checked against all nine pairs.
  static const std::pair<char16_t, const char*> spelled[] = {
      {u'ß', "ss"}, {u'æ', "ae"}, {u'œ', "oe"}, {u'ø', "o"}, {u'ł', "l"},
      {u'đ', "d"},  {u'ð', "d"},  {u'þ', "th"}, {u'ı', "i"}};
  QString result;
  result.reserve(text.size());
  for (const QChar c : text) {
    const char* replacement = nullptr;
    for (const auto& [letter, spelling] : spelled)
      if (c.unicode() == letter)
        replacement = spelling;
    if (replacement)
      result += QLatin1String(replacement);
    else
      result += c;
  }
  return result;
}

// The unit separator 0x1F keeps the parts apart, so ("ab", "c") and ("a", "bc") give different
// keys.
QString joined(const QString& a, const QString& b) { return a + QChar(0x1F) + b; }

// The keys a guest is known by; empty when the guest gives nothing to compare.
QString nameKey(const QString& first, const QString& last) {
  const QString firstKey = comparisonKey(first);
  const QString lastKey = comparisonKey(last);
  // Empty only when both names are; a guest with just a first name still has a key.
  return firstKey.isEmpty() && lastKey.isEmpty() ? QString() : joined(firstKey, lastKey);
}

QString addressKey(const QString& line, const QString& zip) {
  const QString lineKey = comparisonKey(line);
  // Needs a first address line, but an empty ZIP still gives a key, so two guests with the same
  // line and no ZIP match.
  return lineKey.isEmpty() ? QString() : joined(lineKey, comparisonKey(zip));
}

} // namespace

ContactGuest contactGuest(const VCard::Card& card) {
  ContactGuest guest;
  guest.title = oneLine(card.prefix);
  guest.first = oneLine(card.givenName);
  guest.last = oneLine(card.familyName);
  if (guest.first.isEmpty() && guest.last.isEmpty()) {
    const QString formatted = oneLine(card.formattedName);
    // The split is at the last blank: "Mary Ann Smith" gives first "Mary Ann", last "Smith"; ORG
    // is used only when FN is empty as well.
    const qsizetype blank = formatted.lastIndexOf(u' ');
    if (blank > 0) {
      guest.first = formatted.left(blank);
      guest.last = formatted.mid(blank + 1);
    } else if (!formatted.isEmpty()) {
      guest.first = formatted; // "Mom", a nickname: no family name to sort by
    } else {
      guest.last = oneLine(card.organization);
    }
  }
  if (card.address) {
    const VCard::Address& address = *card.address;
    // Street lines come first, then the extended address, then post office boxes; the first line
    // fills AddLine1 and the rest are joined with ", " into AddLine2.
    QStringList lines = linesOf(address.street) + linesOf(address.extended);
    for (const QString& box : linesOf(address.poBox)) {
      // An all-digit box such as "123" becomes "PO Box 123"; linesOf already dropped empty boxes.
      const bool number = std::all_of(box.begin(), box.end(), [](QChar c) { return c.isDigit(); });
      lines.append(number ? QStringLiteral("PO Box ") + box : box);
    }
    guest.addLine1 = lines.value(0);
    guest.addLine2 = lines.mid(1).join(QStringLiteral(", "));
    guest.city = oneLine(address.locality);
    guest.state = oneLine(address.region);
    guest.zip = oneLine(address.postalCode);
    guest.country = oneLine(address.country);
  }
  guest.phone = oneLine(card.phone);
  return guest;
}

ContactGuest fittedToGuestList(ContactGuest guest, const Table& guests) {
  for (const auto& [member, field] : guestFields()) {
    const int index = guests.fieldIndex(*field);
    if (index < 0)
      continue;
    const FieldDef& def = guests.fieldDefs().at(index);
    // Only text fields with a positive size are cut; trimming after the cut drops a blank left at
    // the new end.
    if (def.type == FieldType::Text && def.size > 0)
      guest.*member = (guest.*member).left(def.size).trimmed();
  }
  return guest;
}

// Case folding, then NFKD splits accented letters into a base and marks, which are dropped: "Zoë"
// becomes "zoe". The second fold and spelling pass handles letters NFKD creates, such as ℌ
// becoming H.
QString comparisonKey(const QString& text) {
  const QString decomposed =
      withoutLigatures(text.toCaseFolded()).normalized(QString::NormalizationForm_KD);
  QString key;
  key.reserve(decomposed.size());
  for (const QChar c : decomposed) {
    const QChar::Category category = c.category();
    if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
        category == QChar::Mark_Enclosing)
      continue;
    key += c;
  }
  return withoutLigatures(key.toCaseFolded()).simplified();
}

// Reads every record by position; a missing field gives index -1, and value(-1) yields an empty
// string.
DuplicateRule::DuplicateRule(const Table& guests) {
  // A table of its own on the same file: the list's filter and cursor stay as they are.
  Table all;
  all.setDatabaseName(guests.databaseName());
  all.setTableName(guests.tableName());
  all.open();
  const int first = all.fieldIndex(GuestField::FirstN);
  const int last = all.fieldIndex(GuestField::LastN);
  const int line = all.fieldIndex(GuestField::AddLine1);
  const int zip = all.fieldIndex(GuestField::ZipCode);
  const int count = all.recordCount();
  for (int position = 0; position < count; ++position) {
    const QVariantList values = all.recordAt(position);
    ContactGuest guest;
    guest.first = values.value(first).toString();
    guest.last = values.value(last).toString();
    guest.addLine1 = values.value(line).toString();
    guest.zip = values.value(zip).toString();
    add(guest);
  }
}

bool DuplicateRule::matches(const ContactGuest& guest) const {
  const QString name = nameKey(guest.first, guest.last);
  const QString address = addressKey(guest.addLine1, guest.zip);
  return (!name.isEmpty() && m_names.contains(name)) ||
         (!address.isEmpty() && m_addresses.contains(address));
}

void DuplicateRule::add(const ContactGuest& guest) {
  if (const QString name = nameKey(guest.first, guest.last); !name.isEmpty())
    m_names.insert(name);
  if (const QString address = addressKey(guest.addLine1, guest.zip); !address.isEmpty())
    m_addresses.insert(address);
}

QList<ContactMatch> matchContacts(const Table& guests, const QList<ContactGuest>& contacts) {
  // The guest list's keys are read once; earlier grows after each contact, including those that
  // matched, and InList wins over EarlierInFile.
  const DuplicateRule listed(guests);
  DuplicateRule earlier;
  QList<ContactMatch> matches;
  matches.reserve(contacts.size());
  for (const ContactGuest& contact : contacts) {
    if (listed.matches(contact))
      matches.append(ContactMatch::InList);
    else if (earlier.matches(contact))
      matches.append(ContactMatch::EarlierInFile);
    else
      matches.append(ContactMatch::New);
    earlier.add(contact);
  }
  return matches;
}

// Each contact is appended, filled only in fields the table has, and posted with a flag saying
// whether it has a last name.
ImportOutcome importContacts(Table& guests, AppState& state, const QList<ContactGuest>& contacts,
                             Progress& progress) {
  ImportOutcome outcome;
  GuestImportBatch batch(guests, state);
  const qsizetype total = contacts.size();
  for (qsizetype i = 0; i < total; ++i) {
    const ContactGuest& contact = contacts[i];
    batch.append();
    for (const auto& [member, field] : guestFields())
      if (guests.hasField(*field))
        guests.setString(*field, contact.*member);
    batch.post(contact.first, contact.last, !contact.last.isEmpty());
    ++outcome.imported;
    // A cancel reports zero imported because the unfinished batch is not kept; finish runs only
    // after every contact.
    if (!progress.advance(i + 1, total)) {
      outcome.cancelled = true;
      outcome.imported = 0;
      return outcome; // the batch rolls back
    }
  }
  batch.finish();
  return outcome;
}
