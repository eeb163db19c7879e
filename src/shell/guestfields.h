// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The field names of the guest list (GuestLst.dat) and the group table (Group.dat), named
// once here for the guest screen, the reports and the printouts. Numbered families are
// stems: numberedField(GuestField::EventInvited, 3) is "Event_CkF3".
namespace GuestField {
// Inline variables give one shared instance of each name across every file that includes this
// header.
inline const QString RecordId = QStringLiteral("RecordID");
inline const QString Title = QStringLiteral("Title");
inline const QString FirstN = QStringLiteral("FirstN");
inline const QString LastN = QStringLiteral("LastN");
inline const QString IsAKid = QStringLiteral("IsAKid");
inline const QString KidsAge = QStringLiteral("KidsAge");
inline const QString AddLine1 = QStringLiteral("AddLine1");
inline const QString AddLine2 = QStringLiteral("AddLine2");
inline const QString City = QStringLiteral("City");
inline const QString State = QStringLiteral("State");
inline const QString ZipCode = QStringLiteral("ZipCode");
inline const QString Country = QStringLiteral("Country");
// The stored names are the table's own spellings, which the constant names do not always match, so
// fields are reached through these constants, never through retyped text.
inline const QString HomePhone = QStringLiteral("Home_Phone");
inline const QString Guest = QStringLiteral("Guest");
inline const QString Addressee = QStringLiteral("Addressee");
inline const QString FirstAttendant = QStringLiteral("FirstAttendant");
// Stored in lower case; lookups such as the chooser's Group check compare names ignoring case.
inline const QString NewAddress = QStringLiteral("newaddress");
inline const QString Group = QStringLiteral("Group");
// Lodging and travel.
inline const QString AccStay = QStringLiteral("Acc_Stay");
inline const QString AccRoom = QStringLiteral("Acc_Room");
inline const QString AccAddress = QStringLiteral("Acc_Address");
inline const QString AccPhone = QStringLiteral("Acc_Phone");
inline const QString AccArrive = QStringLiteral("Acc_Arive");
inline const QString AccArriveAt = QStringLiteral("Acc_ArrAt");
inline const QString AccLocalTransport = QStringLiteral("Acc_LTrans");
inline const QString AccDepart = QStringLiteral("Acc_Depart");
inline const QString AccDepartFrom = QStringLiteral("Acc_DFrom");
inline const QString AccDepartTransport = QStringLiteral("Acc_DTrans");
inline const QString AccArriveTransport = QStringLiteral("Acc_ATrans");
inline const QString AccConfirm = QStringLiteral("Acc_Confrm");
inline const QString GuestOfBride = QStringLiteral("GuestOfBri");
inline const QString GuestOfGroom = QStringLiteral("GuestOfGro");
inline const QString SeatFirst = QStringLiteral("SeatFirst");
inline const QString SeatGuest = QStringLiteral("SeatGuest");
// FirstNMenu and GuestMenu hold menu numbers, one for the guest and one for the guest's guest.
inline const QString FirstNMenu = QStringLiteral("FirstNMenu"); // the guest's menu number
inline const QString GuestMenu = QStringLiteral("GuestMenu");   // the guest's guest's
inline const QString GuestMemo = QStringLiteral("GuestMemo");

// Stems of the numbered families, events 1..9 and menus 1..8.
inline const QString EventInvited = QStringLiteral("Event_CkF");
inline const QString RsvpYes = QStringLiteral("RSVP_CkF");
inline const QString RsvpNo = QStringLiteral("RSVP_CkNoF");
inline const QString GuestEventInvited = QStringLiteral("GuestEvent_CkF");
inline const QString GuestRsvpYes = QStringLiteral("GuestRSVP_CkF");
inline const QString GuestRsvpNo = QStringLiteral("GuestRSVP_CkNoF");
inline const QString Menu = QStringLiteral("Menu");
// Holds the same text as GuestMenu: bare it names the single field, and as a stem it gives
// GuestMenu1..8.
inline const QString GuestMenuChoice = QStringLiteral("GuestMenu"); // GuestMenu1..8
inline const QString ThankYou = QStringLiteral("ThankYou");
inline const QString Gift = QStringLiteral("Gift");
inline const QString Register = QStringLiteral("Register");
inline const QString Return = QStringLiteral("Return");
inline const QString GiftDate = QStringLiteral("GiftDate");
inline const QString ThankDate = QStringLiteral("ThankDate");
inline const QString GiftStore = QStringLiteral("GiftStore");
inline const QString GiftNote = QStringLiteral("GiftNote");
// The stem gives GuestOfCk3 through GuestOfCk6.
inline const QString GuestOfGroup = QStringLiteral("GuestOfCk"); // GuestOfCk3..6
} // namespace GuestField

// "Event_CkF" and 3 give "Event_CkF3": the numbered field families.
inline QString numberedField(const QString& stem, int number) {
  // Plain concatenation with no range check: numberedField(Menu, 12) gives "Menu12".
  return stem + QString::number(number);
}

namespace GroupField {
// The group table's ID field shares its name with the guest table's.
inline const QString RecordId = QStringLiteral("RecordID");
// The group's caption field carries the same name as the guest's Group field; the caption chosen
// is what is written into the guest.
inline const QString Caption = QStringLiteral("Group");
} // namespace GroupField
