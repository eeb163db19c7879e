// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/reportrules.h"

#include "guests/guesttables.h"
#include "shell/frozencontrols.h"
#include "store/table.h"

#include <QCoreApplication>

namespace {

QString num(int n) { return QString::number(n); }

// Lets queued events run, for example after a filter change.
void processPendingWork() { QCoreApplication::processEvents(); }

} // namespace

// Builds a flat list in display order. Top entries have -1 as parent, and children hold their
// group's index. With this layout, 0 is Show All, 1 to 3 are the invitation entries, 4 to 7 are
// RSVP, 8 to 13 are gifts, 14 is lodging and 15 is attendants.
QList<ReportEntry> reportEntries(const QStringList& guestOfCaptions,
                                 const QStringList& menuCaptions) {
  using K = ReportKind;
  QList<ReportEntry> e;
  auto top = [&](const QString& text, K kind) {
    e.append({text, kind, -1, {}, 0});
    return int(e.size()) - 1;
  };
  auto child = [&](int parent, const QString& text, K kind, const QString& flag = {},
                   int menu = 0) {
    e.append({text, kind, parent, flag, menu});
  };

  top(QStringLiteral("Show All Records"), K::AllGuests);
  int g = top(QStringLiteral("Invited To Event"), K::Group);
  child(g, QStringLiteral("Yes Invited"), K::Invited);
  child(g, QStringLiteral("Not Invited"), K::NotInvited);
  g = top(QStringLiteral("RSVP (when invited)"), K::Group);
  child(g, QStringLiteral("RSVP'ed  Yes"), K::RsvpYes);
  child(g, QStringLiteral("RSVP'ed  No"), K::RsvpNo);
  child(g, QStringLiteral("RSVP None"), K::RsvpNone);
  g = top(QStringLiteral("Gifts (when gift exists)"), K::Group);
  child(g, QStringLiteral("Thank-You Sent"), K::ThankYouSent);
  child(g, QStringLiteral("Thanks Not Sent"), K::ThanksNotSent);
  child(g, QStringLiteral("Registered"), K::Registered);
  child(g, QStringLiteral("Not Registered"), K::NotRegistered);
  child(g, QStringLiteral("Return/Exchange"), K::ReturnExchange);
  top(QStringLiteral("All Need Lodgings"), K::Lodging);
  top(QStringLiteral("All who are Attendants"), K::Attendants);
  g = top(QStringLiteral("All Guest Of"), K::Group);
  child(g, QStringLiteral("Bride"), K::GuestOf, GuestField::GuestOfBride);
  child(g, QStringLiteral("Groom"), K::GuestOf, GuestField::GuestOfGroom);
  // Up to four captions feed the named groups 3 to 6, and empty captions are skipped. For example,
  // the captions {"Family", "", "Work"} add entries flagged with groups 3 and 5.
  for (int i = 0; i < guestOfCaptions.size() && i < 4; ++i)
    if (!guestOfCaptions[i].isEmpty())
      child(g, guestOfCaptions[i], K::GuestOf, numberedField(GuestField::GuestOfGroup, i + 3));
  g = top(QStringLiteral("Menus + Yes RSVP"), K::Group);
  // The menu number is the caption's 1-based slot. Skipping empty captions therefore leaves gaps
  // in the menu numbers but not in the entry order.
  for (int i = 0; i < menuCaptions.size() && i < 8; ++i)
    if (!menuCaptions[i].isEmpty())
      child(g, menuCaptions[i], K::Menu, {}, i + 1);
  return e;
}

// Counts entries whose flag field begins with GuestOfGroup, the stem that the named groups' fields
// are built from.
int namedGuestOfCount(const QList<ReportEntry>& entries) {
  int count = 0;
  for (const ReportEntry& entry : entries)
    if (entry.flagField.startsWith(GuestField::GuestOfGroup))
      ++count;
  return count;
}

// Built on the first call and then shared. Each check constant indexes its own entry.
const QList<FieldCheck>& fieldChecks() {
  static const QList<FieldCheck> checks = [] {
    using namespace GuestField;
    QList<FieldCheck> c(FieldCheckCount);
    c[AddresseeCheck] = {QStringLiteral("Formal Addressee(s)"), Addressee};
    c[TitleCheck] = {QStringLiteral("Title"), Title};
    c[FirstNameCheck] = {QStringLiteral("First Name"), FirstN};
    c[LastNameCheck] = {QStringLiteral("Last Name"), LastN};
    c[ChildCheck] = {QStringLiteral("This is a Child"), IsAKid};
    c[ChildAgeCheck] = {QStringLiteral("Childs Age"), KidsAge};
    c[AddressLine1Check] = {QStringLiteral("Address Line One"), AddLine1};
    c[AddressLine2Check] = {QStringLiteral("Address Line Two"), AddLine2};
    c[CityCheck] = {QStringLiteral("City"), City};
    c[StateCheck] = {QStringLiteral("State/Province"), State};
    c[PostalCodeCheck] = {QStringLiteral("Postal Code"), ZipCode};
    c[CountryCheck] = {QStringLiteral("Country"), Country};
    c[PhoneCheck] = {QStringLiteral("Phone Number"), HomePhone};
    c[GuestNamesCheck] = {QStringLiteral("Guest Names"), Guest};
    // The gift entry has no field, so it has no field position and no report column.
    c[GiftCheck] = {QStringLiteral("Gift Information *"), QString()};
    c[NotesCheck] = {QStringLiteral("Notes for This Party"), GuestMemo};
    c[MenuCheck] = {QStringLiteral("Menu Selection"), FirstNMenu};
    c[GuestMenuCheck] = {QStringLiteral("Guest Menu"), GuestMenu};
    c[GroupCheck] = {QStringLiteral("Group"), Group};
    c[AttendantCheck] = {QStringLiteral("Attendant Duty *"), FirstAttendant};
    c[HotelCheck] = {QStringLiteral("Host/Hotel *"), AccStay};
    c[RoomCheck] = {QStringLiteral("Room Number *"), AccRoom};
    c[HotelAddressCheck] = {QStringLiteral("Hotel Address *"), AccAddress};
    c[HotelPhoneCheck] = {QStringLiteral("Hotel Phone *"), AccPhone};
    c[ConfirmationCheck] = {QStringLiteral("Confirmation # *"), AccConfirm};
    c[ArriveAirportCheck] = {QStringLiteral("Arrive Airport *"), AccArriveAt};
    c[ArriveTimeCheck] = {QStringLiteral("Arrive Time *"), AccArrive};
    c[ArriveTransportCheck] = {QStringLiteral("Arrive Transport. *"), AccArriveTransport};
    c[LocalTransportCheck] = {QStringLiteral("Local Transport. *"), AccLocalTransport};
    c[DepartAirportCheck] = {QStringLiteral("Depart Airport *"), AccDepartFrom};
    c[DepartTimeCheck] = {QStringLiteral("Depart Time *"), AccDepart};
    c[DepartTransportCheck] = {QStringLiteral("Depart Transport. *"), AccDepartTransport};
    return c;
  }();
  return checks;
}

// Both ranges are inclusive ranges of the check constants.
bool isDefaultFieldCheck(int position) {
  return (position >= TitleCheck && position <= LastNameCheck) ||
         (position >= AddressLine1Check && position <= PostalCodeCheck);
}

// This order is the grid's logical column order. The panel builds the model from it, and
// printReport maps header sections back through it. The width is given in characters.
const QList<ReportColumnDef>& reportColumns() {
  static const QList<ReportColumnDef> columns = {
      {GuestField::Addressee, 25, QStringLiteral("Formal Addressee(s)")},
      {GuestField::Title, 4, QStringLiteral("Title")},
      {GuestField::FirstN, 13, QStringLiteral("First Name")},
      {GuestField::LastN, 13, QStringLiteral("Last Name")},
      {GuestField::IsAKid, 5, QStringLiteral("Child")},
      {GuestField::KidsAge, 3, QStringLiteral("Age")},
      {GuestField::Guest, 17, QStringLiteral("Guest")},
      {GuestField::AddLine1, 15, QStringLiteral("Address Line 1")},
      {GuestField::AddLine2, 15, QStringLiteral("Address Line 2")},
      {GuestField::City, 15, QStringLiteral("City")},
      {GuestField::State, 5, QStringLiteral("State")},
      {GuestField::ZipCode, 10, QStringLiteral("Postal Code")},
      {GuestField::Country, 15, QStringLiteral("Country")},
      {GuestField::HomePhone, 15, QStringLiteral("Phone Number")},
      {GuestField::GuestMemo, 6, QStringLiteral("Notes")},
      {GuestField::FirstNMenu, 7, QStringLiteral("Menu #")},
      {GuestField::GuestMenu, 10, QStringLiteral("Guest Menu")},
      {GuestField::Group, 21, QStringLiteral("Group")},
      {GuestField::FirstAttendant, 12, QStringLiteral("Attendant")},
      {GuestField::AccArrive, 15, QStringLiteral("Arive Time/Date")},
      {GuestField::AccArriveAt, 15, QStringLiteral("Arrive Location")},
      {GuestField::AccArriveTransport, 15, QStringLiteral("Arrive Ride")},
      {GuestField::AccStay, 15, QStringLiteral("Hotel")},
      {GuestField::AccAddress, 15, QStringLiteral("Hotel Address")},
      {GuestField::AccRoom, 7, QStringLiteral("Room #")},
      {GuestField::AccPhone, 15, QStringLiteral("Hotel Phone")},
      {GuestField::AccConfirm, 11, QStringLiteral("Confirmation")},
      {GuestField::AccLocalTransport, 16, QStringLiteral("Local Transpotation")},
      {GuestField::AccDepart, 15, QStringLiteral("Depart Time/Date")},
      {GuestField::AccDepartFrom, 15, QStringLiteral("Depart Location")},
      {GuestField::AccDepartTransport, 15, QStringLiteral("Depart Ride")},
  };
  return columns;
}

// The match ignores case and returns the first one. An empty or unknown field gives -1.
int reportColumnOf(const QString& field) {
  const auto& columns = reportColumns();
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// A slot of -1 is free. The checks come back in ascending order, and every slot is free
// afterwards.
QList<int> HiddenReportFields::takeHidden() {
  QList<int> hidden;
  for (int check = 0; check < Slots; ++check) {
    if (m_slots[check] == -1)
      continue;
    hidden.append(check);
    m_slots[check] = -1;
  }
  return hidden;
}

ReportSelection selectReport(const QList<ReportEntry>& entries, int k, int n,
                             const QString& eventCaption) {
  ReportSelection s;
  // An entry number out of range gives a default selection.
  if (k < 0 || k >= entries.size())
    return s;
  const ReportEntry& entry = entries[k];
  const QString e = numberedField(GuestField::EventInvited, n);
  // Entries 0 to 13 run from Show All through the gift reports, each of which depends on the
  // event. From lodging on, the selector is hidden.
  s.eventSelectorVisible = k <= 13;
  s.hint = QStringLiteral("Records for ") + entry.text;

  // Every gift filter starts with this part. For event 2 it is event 2's gift field, then " <> ''
  // and ", then the gift kind's condition.
  const QString giftExists = numberedField(GuestField::Gift, n) + QStringLiteral(" <> '' and ");
  const QString giftHint =
      QStringLiteral("Records for Gift ") + entry.text + QLatin1Char(' ') + eventCaption;
  // Gift kinds replace the hint, turn on the gift check for smart select, and count individuals.
  auto gift = [&](const QString& condition) {
    s.filter = giftExists + condition;
    s.hint = giftHint;
    s.smartChecks = {GiftCheck};
    s.countSuffix = QStringLiteral(" Individuals");
  };

  switch (entry.kind) {
  case ReportKind::AllGuests:
    s.showAll = true;
    break;
  case ReportKind::Group:
    s.group = true;
    break;
  case ReportKind::Invited:
    s.filter = e + QStringLiteral(" = 'true'");
    s.invitationMode = 1;
    break;
  case ReportKind::NotInvited:
    s.filter = e + QStringLiteral(" = 'false'");
    s.invitationMode = -1;
    break;
  case ReportKind::RsvpYes:
    s.filter = QStringLiteral("(%1 = 'true' and %2 = 'true')")
                   .arg(e, numberedField(GuestField::RsvpYes, n));
    s.replyMode = 1;
    break;
  case ReportKind::RsvpNo:
    s.filter = QStringLiteral("(%1 = 'true' and %2 = 'true')")
                   .arg(e, numberedField(GuestField::RsvpNo, n));
    s.replyMode = -1;
    break;
  case ReportKind::RsvpNone:
    s.filter =
        QStringLiteral("(%1 = 'true' and %2 = 'false' and %3 = 'false')")
            .arg(e, numberedField(GuestField::RsvpYes, n), numberedField(GuestField::RsvpNo, n));
    s.replyMode = -2;
    break;
  case ReportKind::ThankYouSent:
    gift(numberedField(GuestField::ThankYou, n) + QStringLiteral(" = 'true'"));
    break;
  case ReportKind::ThanksNotSent:
    gift(numberedField(GuestField::ThankYou, n) + QStringLiteral(" = 'false'"));
    break;
  case ReportKind::Registered:
    gift(numberedField(GuestField::Register, n) + QStringLiteral(" = 'true'"));
    break;
  case ReportKind::NotRegistered:
    gift(numberedField(GuestField::Register, n) + QStringLiteral(" = 'false'"));
    break;
  case ReportKind::ReturnExchange:
    gift(numberedField(GuestField::Return, n) + QStringLiteral(" = 'true'"));
    break;
  case ReportKind::Lodging:
    // Admits guests who have either a host or hotel, or an arrival location.
    s.filter = GuestField::AccStay + QStringLiteral(" <> '' or ") + GuestField::AccArriveAt +
               QStringLiteral(" <> ''");
    // The hotel and travel entries, those marked with the asterisk of Smart Field Select.
    for (int i = HotelCheck; i <= DepartTransportCheck; ++i)
      s.smartChecks << i;
    s.countSuffix = QStringLiteral(" Individuals");
    break;
  case ReportKind::Attendants:
    s.filter = GuestField::FirstAttendant + QStringLiteral(" <> ''");
    s.smartChecks = {AttendantCheck};
    s.countSuffix = QStringLiteral(" Individuals");
    break;
  case ReportKind::GuestOf: {
    const QString condition = entry.flagField + QStringLiteral(" = 'true'");
    s.filter = condition;
    s.hint = QStringLiteral("Records for All Guest Of ") + entry.text;
    // The companion filter admits the group's guests who name a guest. countIndividuals adds their
    // number to the count.
    s.companionFilter = GuestField::Guest + QStringLiteral(" <> '' and ") + condition;
    s.countSuffix = QStringLiteral(" count (includes Guests)");
    break;
  }
  case ReportKind::Menu: {
    // The invitation follows the selected event; both replies are those of event 1.
    const QString m = num(entry.menu);
    using namespace GuestField;
    const QString invitedYes =
        QStringLiteral("(%1 = 'true' and %2 = 'true')").arg(e, numberedField(RsvpYes, 1));
    s.filter = invitedYes + QStringLiteral(" and (%1 = '%2')").arg(FirstNMenu, m);
    s.companionFilter = invitedYes + QStringLiteral(" and (%1 = '%2' and %3 = 'true')")
                                         .arg(GuestMenu, m, numberedField(GuestRsvpYes, 1));
    s.countSuffix = QStringLiteral(" count (includes Guest Menus)");
    s.hint = QStringLiteral("RSVP Ceremony/Reception");
    s.menuPosition = 0;
    // The entry's position among the menu entries. For example, the first menu entry in the tree
    // gets 0.
    for (int i = 0; i < k; ++i)
      if (entries[i].kind == ReportKind::Menu)
        ++s.menuPosition;
    break;
  }
  }
  return s;
}

namespace {

// Whether the guest, and the guest brought along, count for a head-count kind.
struct CountRule {
  bool guest;
  bool companion;
};

// The companion's rule is worked out on its own, but countHeads uses it only when the guest
// counts. Kinds not listed here count nobody.
CountRule countRule(const Table& t, ReportKind kind, int n) {
  using namespace GuestField;
  auto flag = [&](const QString& stem) { return t.asBoolean(numberedField(stem, n)); };
  const bool invited = flag(EventInvited);
  switch (kind) {
  case ReportKind::Invited:
    return {invited, flag(GuestEventInvited)};
  case ReportKind::NotInvited:
    return {!invited, !flag(GuestEventInvited)};
  case ReportKind::RsvpYes:
    return {invited && flag(RsvpYes), flag(GuestRsvpYes)};
  case ReportKind::RsvpNo:
    return {invited && flag(RsvpNo), flag(GuestRsvpNo)};
  case ReportKind::RsvpNone:
    return {invited && !flag(RsvpYes) && !flag(RsvpNo), !flag(GuestRsvpYes) && !flag(GuestRsvpNo)};
  default:
    return {false, false};
  }
}

} // namespace

// Walks the guests the current filter admits, with bound controls frozen, and leaves the table on
// its first guest.
HeadCount countHeads(Table& guests, ReportKind kind, int n) {
  HeadCount count;
  FrozenControls frozen(guests);
  guests.first();
  for (; !guests.isEmpty() && !guests.eof(); guests.next()) {
    const bool child = guests.asBoolean(GuestField::IsAKid);
    const CountRule rule = countRule(guests, kind, n);
    if (rule.guest) {
      ++(child ? count.children : count.adults);
      // The accompanying guest always counts as an adult.
      if (!guests.asString(GuestField::Guest).trimmed().isEmpty() && rule.companion)
        ++count.adults;
    }
    // Ages are tallied for every child in the filtered table, whether or not the rule counts that
    // child.
    if (child) {
      bool ok = false;
      // The age is trimmed and must parse as a number from 1 to 31. "7 " counts at age 7, while
      // "seven", 0 and 40 are skipped.
      const int age = guests.asString(GuestField::KidsAge).trimmed().toInt(&ok);
      if (ok && age >= 1 && age <= 31)
        ++count.ages[age];
    }
  }
  guests.first();
  return count;
}

QString headCountSummary(const HeadCount& count) {
  return num(count.adults) + QStringLiteral(" Adults and Guests  ") + num(count.children) +
         QStringLiteral(" Children");
}

// Only ages that occur are listed. For example, two children aged 5 give " Age 5 = 2".
QStringList agesLines(const HeadCount& count) {
  QStringList lines;
  for (int age = 1; age <= 31; ++age)
    if (count.ages[age] != 0)
      lines << QStringLiteral(" Age ") + num(age) + QStringLiteral(" = ") + num(count.ages[age]);
  return lines;
}

// The invitation mode is checked before the reply mode. With neither set, the hint is just the
// event caption.
QString countedHint(const ReportSelection& s, const QString& eventCaption) {
  QString lead;
  if (s.invitationMode == 1)
    lead = QStringLiteral("Invited To ");
  else if (s.invitationMode == -1)
    lead = QStringLiteral("Not Invited To ");
  else if (s.replyMode == 1)
    lead = QStringLiteral("RSVP'ed Yes ");
  else if (s.replyMode == -1)
    lead = QStringLiteral("RSVP'ed No ");
  else if (s.replyMode == -2)
    lead = QStringLiteral("RSVP None ");
  return lead + eventCaption;
}

// With a companion filter, the table is briefly filtered to companions and their count is added.
// The report's own filter is then put back, so the grid shows the report again. For example, 40
// guests and 12 companions give "52 count (includes Guests)".
QString countIndividuals(Table& guests, const ReportSelection& s) {
  int total = guests.recordCount();
  if (!s.companionFilter.isEmpty()) {
    {
      FrozenControls frozen(guests);
      guests.setFilter(s.companionFilter);
    }
    processPendingWork();
    total += guests.recordCount();
    {
      FrozenControls frozen(guests);
      guests.setFilter(s.filter);
    }
    processPendingWork();
  }
  return num(total) + s.countSuffix;
}

QString reportTitle(const QString& hint) {
  const qsizetype equals = hint.indexOf(QLatin1Char('='));
  // Skips the '=' and the character after it, so "a = b" becomes "b". A hint with no '=' is kept
  // whole.
  return equals < 0 ? hint : hint.mid(equals + 2);
}
