#include "reports/reportrules.h"

#include "shell/frozencontrols.h"
#include "store/table.h"

#include <QCoreApplication>

namespace {

QString num(int n) { return QString::number(n); }

void processPendingWork() { QCoreApplication::processEvents(); }

} // namespace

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
  child(g, QStringLiteral("Bride"), K::GuestOf, QStringLiteral("GuestOfBri"));
  child(g, QStringLiteral("Groom"), K::GuestOf, QStringLiteral("GuestOfGro"));
  for (int i = 0; i < guestOfCaptions.size() && i < 4; ++i)
    if (!guestOfCaptions[i].isEmpty())
      child(g, guestOfCaptions[i], K::GuestOf, QStringLiteral("GuestOfCk%1").arg(i + 3));
  g = top(QStringLiteral("Menus + Yes RSVP"), K::Group);
  for (int i = 0; i < menuCaptions.size() && i < 8; ++i)
    if (!menuCaptions[i].isEmpty())
      child(g, menuCaptions[i], K::Menu, {}, i + 1);
  return e;
}

int namedGuestOfCount(const QList<ReportEntry>& entries) {
  int count = 0;
  for (const ReportEntry& entry : entries)
    if (entry.flagField.startsWith(QLatin1String("GuestOfCk")))
      ++count;
  return count;
}

const QList<FieldCheck>& fieldChecks() {
  static const QList<FieldCheck> checks = {
      {QStringLiteral("Formal Addressee(s)"), QStringLiteral("Addressee")},
      {QStringLiteral("Title"), QStringLiteral("Title")},
      {QStringLiteral("First Name"), QStringLiteral("FirstN")},
      {QStringLiteral("Last Name"), QStringLiteral("LastN")},
      {QStringLiteral("This is a Child"), QStringLiteral("IsAKid")},
      {QStringLiteral("Childs Age"), QStringLiteral("KidsAge")},
      {QStringLiteral("Address Line One"), QStringLiteral("AddLine1")},
      {QStringLiteral("Address Line Two"), QStringLiteral("AddLine2")},
      {QStringLiteral("City"), QStringLiteral("City")},
      {QStringLiteral("State/Province"), QStringLiteral("State")},
      {QStringLiteral("Postal Code"), QStringLiteral("ZipCode")},
      {QStringLiteral("Country"), QStringLiteral("Country")},
      {QStringLiteral("Phone Number"), QStringLiteral("Home_Phone")},
      {QStringLiteral("Guest Names"), QStringLiteral("Guest")},
      {QStringLiteral("Gift Information *"), QString()},
      {QStringLiteral("Notes for This Party"), QStringLiteral("GuestMemo")},
      {QStringLiteral("Menu Selection"), QStringLiteral("FirstNMenu")},
      {QStringLiteral("Guest Menu"), QStringLiteral("GuestMenu")},
      {QStringLiteral("Group"), QStringLiteral("Group")},
      {QStringLiteral("Attendant Duty *"), QStringLiteral("FirstAttendant")},
      {QStringLiteral("Host/Hotel *"), QStringLiteral("Acc_Stay")},
      {QStringLiteral("Room Number *"), QStringLiteral("Acc_Room")},
      {QStringLiteral("Hotel Address *"), QStringLiteral("Acc_Address")},
      {QStringLiteral("Hotel Phone *"), QStringLiteral("Acc_Phone")},
      {QStringLiteral("Confirmation # *"), QStringLiteral("Acc_Confrm")},
      {QStringLiteral("Arrive Airport *"), QStringLiteral("Acc_ArrAt")},
      {QStringLiteral("Arrive Time *"), QStringLiteral("Acc_Arive")},
      {QStringLiteral("Arrive Transport. *"), QStringLiteral("Acc_ATrans")},
      {QStringLiteral("Local Transport. *"), QStringLiteral("Acc_LTrans")},
      {QStringLiteral("Depart Airport *"), QStringLiteral("Acc_DFrom")},
      {QStringLiteral("Depart Time *"), QStringLiteral("Acc_Depart")},
      {QStringLiteral("Depart Transport. *"), QStringLiteral("Acc_DTrans")},
  };
  return checks;
}

bool isDefaultFieldCheck(int position) {
  return position == 1 || position == 2 || position == 3 || (position >= 6 && position <= 10);
}

const QList<ReportColumnDef>& reportColumns() {
  static const QList<ReportColumnDef> columns = {
      {QStringLiteral("Addressee"), 25, QStringLiteral("Formal Addressee(s)")},
      {QStringLiteral("Title"), 4, QStringLiteral("Title")},
      {QStringLiteral("FirstN"), 13, QStringLiteral("First Name")},
      {QStringLiteral("LastN"), 13, QStringLiteral("Last Name")},
      {QStringLiteral("IsAKid"), 5, QStringLiteral("Child")},
      {QStringLiteral("KidsAge"), 3, QStringLiteral("Age")},
      {QStringLiteral("Guest"), 17, QStringLiteral("Guest")},
      {QStringLiteral("AddLine1"), 15, QStringLiteral("Address Line 1")},
      {QStringLiteral("AddLine2"), 15, QStringLiteral("Address Line 2")},
      {QStringLiteral("City"), 15, QStringLiteral("City")},
      {QStringLiteral("State"), 5, QStringLiteral("State")},
      {QStringLiteral("ZipCode"), 10, QStringLiteral("Postal Code")},
      {QStringLiteral("Country"), 15, QStringLiteral("Country")},
      {QStringLiteral("Home_Phone"), 15, QStringLiteral("Phone Number")},
      {QStringLiteral("GuestMemo"), 6, QStringLiteral("Notes")},
      {QStringLiteral("FirstNMenu"), 7, QStringLiteral("Menu #")},
      {QStringLiteral("GuestMenu"), 10, QStringLiteral("Guest Menu")},
      {QStringLiteral("Group"), 21, QStringLiteral("Group")},
      {QStringLiteral("FirstAttendant"), 12, QStringLiteral("Attendant")},
      {QStringLiteral("Acc_Arive"), 15, QStringLiteral("Arive Time/Date")},
      {QStringLiteral("Acc_ArrAt"), 15, QStringLiteral("Arrive Location")},
      {QStringLiteral("Acc_ATrans"), 15, QStringLiteral("Arrive Ride")},
      {QStringLiteral("Acc_Stay"), 15, QStringLiteral("Hotel")},
      {QStringLiteral("Acc_Address"), 15, QStringLiteral("Hotel Address")},
      {QStringLiteral("Acc_Room"), 7, QStringLiteral("Room #")},
      {QStringLiteral("Acc_Phone"), 15, QStringLiteral("Hotel Phone")},
      {QStringLiteral("Acc_Confrm"), 11, QStringLiteral("Confirmation")},
      {QStringLiteral("Acc_LTrans"), 16, QStringLiteral("Local Transpotation")},
      {QStringLiteral("Acc_Depart"), 15, QStringLiteral("Depart Time/Date")},
      {QStringLiteral("Acc_DFrom"), 15, QStringLiteral("Depart Location")},
      {QStringLiteral("Acc_DTrans"), 15, QStringLiteral("Depart Ride")},
  };
  return columns;
}

ReportSelection selectReport(const QList<ReportEntry>& entries, int k, int n,
                             const QString& eventCaption) {
  ReportSelection s;
  if (k < 0 || k >= entries.size())
    return s;
  const ReportEntry& entry = entries[k];
  const QString e = QStringLiteral("Event_CkF") + num(n);
  s.eventSelectorVisible = k <= 13;
  s.hint = QStringLiteral("Records for ") + entry.text;

  const QString giftExists = QStringLiteral("Gift") + num(n) + QStringLiteral(" <> '' and ");
  const QString giftHint =
      QStringLiteral("Records for Gift ") + entry.text + QLatin1Char(' ') + eventCaption;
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
    s.filter = QStringLiteral("(%1 = 'true' and RSVP_CkF%2 = 'true')").arg(e, num(n));
    s.replyMode = 1;
    break;
  case ReportKind::RsvpNo:
    s.filter = QStringLiteral("(%1 = 'true' and RSVP_CkNoF%2 = 'true')").arg(e, num(n));
    s.replyMode = -1;
    break;
  case ReportKind::RsvpNone:
    s.filter = QStringLiteral("(%1 = 'true' and RSVP_CkF%2 = 'false' and RSVP_CkNoF%2 = 'false')")
                   .arg(e, num(n));
    s.replyMode = -2;
    break;
  case ReportKind::ThankYouSent:
    gift(QStringLiteral("ThankYou%1 = 'true'").arg(n));
    break;
  case ReportKind::ThanksNotSent:
    gift(QStringLiteral("ThankYou%1 = 'false'").arg(n));
    break;
  case ReportKind::Registered:
    gift(QStringLiteral("Register%1 = 'true'").arg(n));
    break;
  case ReportKind::NotRegistered:
    gift(QStringLiteral("Register%1 = 'false'").arg(n));
    break;
  case ReportKind::ReturnExchange:
    gift(QStringLiteral("Return%1 = 'true'").arg(n));
    break;
  case ReportKind::Lodging:
    s.filter = QStringLiteral("Acc_Stay <> '' or Acc_ArrAt <> ''");
    // The hotel and travel entries, those marked with the asterisk of Smart Field Select.
    for (int i = 20; i <= 31; ++i)
      s.smartChecks << i;
    s.countSuffix = QStringLiteral(" Individuals");
    break;
  case ReportKind::Attendants:
    s.filter = QStringLiteral("FirstAttendant <> ''");
    s.smartChecks = {19};
    s.countSuffix = QStringLiteral(" Individuals");
    break;
  case ReportKind::GuestOf: {
    const QString condition = entry.flagField + QStringLiteral(" = 'true'");
    s.filter = condition;
    s.hint = QStringLiteral("Records for All Guest Of ") + entry.text;
    s.companionFilter = QStringLiteral("Guest <> '' and ") + condition;
    s.countSuffix = QStringLiteral(" count (includes Guests)");
    break;
  }
  case ReportKind::Menu: {
    // The invitation follows the selected event; both replies are those of event 1.
    const QString m = num(entry.menu);
    const QString invitedYes = QStringLiteral("(%1 = 'true' and RSVP_CkF1 = 'true')").arg(e);
    s.filter = invitedYes + QStringLiteral(" and (FirstNMenu = '") + m + QStringLiteral("')");
    s.companionFilter = invitedYes + QStringLiteral(" and (GuestMenu = '") + m +
                        QStringLiteral("' and GuestRSVP_CkF1 = 'true')");
    s.countSuffix = QStringLiteral(" count (includes Guest Menus)");
    s.hint = QStringLiteral("RSVP Ceremony/Reception");
    s.menuPosition = 0;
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

CountRule countRule(const Table& t, ReportKind kind, int n) {
  auto flag = [&](const char* stem) { return t.asBoolean(QLatin1String(stem) + num(n)); };
  const bool invited = flag("Event_CkF");
  switch (kind) {
  case ReportKind::Invited:
    return {invited, flag("GuestEvent_CkF")};
  case ReportKind::NotInvited:
    return {!invited, !flag("GuestEvent_CkF")};
  case ReportKind::RsvpYes:
    return {invited && flag("RSVP_CkF"), flag("GuestRSVP_CkF")};
  case ReportKind::RsvpNo:
    return {invited && flag("RSVP_CkNoF"), flag("GuestRSVP_CkNoF")};
  case ReportKind::RsvpNone:
    return {invited && !flag("RSVP_CkF") && !flag("RSVP_CkNoF"),
            !flag("GuestRSVP_CkF") && !flag("GuestRSVP_CkNoF")};
  default:
    return {false, false};
  }
}

} // namespace

HeadCount countHeads(Table& guests, ReportKind kind, int n) {
  HeadCount count;
  FrozenControls frozen(guests);
  guests.first();
  for (; !guests.isEmpty() && !guests.eof(); guests.next()) {
    const bool child = guests.asBoolean(QStringLiteral("IsAKid"));
    const CountRule rule = countRule(guests, kind, n);
    if (rule.guest) {
      ++(child ? count.children : count.adults);
      // The accompanying guest always counts as an adult.
      if (!guests.asString(QStringLiteral("Guest")).trimmed().isEmpty() && rule.companion)
        ++count.adults;
    }
    if (child) {
      bool ok = false;
      const int age = guests.asString(QStringLiteral("KidsAge")).trimmed().toInt(&ok);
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

QStringList agesLines(const HeadCount& count) {
  QStringList lines;
  for (int age = 1; age <= 31; ++age)
    if (count.ages[age] != 0)
      lines << QStringLiteral(" Age ") + num(age) + QStringLiteral(" = ") + num(count.ages[age]);
  return lines;
}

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
  return equals < 0 ? hint : hint.mid(equals + 2);
}
