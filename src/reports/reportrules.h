// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

class Table;

// What the reports page knows without widgets: the report tree, the field check list and
// the grid's columns, the filter and hint of every report kind, and the head counts.

enum class ReportKind {
  AllGuests,
  Group, // only holds children
  Invited,
  NotInvited,
  RsvpYes,
  RsvpNo,
  RsvpNone,
  ThankYouSent,
  ThanksNotSent,
  Registered,
  NotRegistered,
  ReturnExchange,
  Lodging,
  Attendants,
  GuestOf, // bride, groom and the named groups
  Menu,
};

struct ReportEntry {
  QString text;
  ReportKind kind = ReportKind::Group;
  int parent = -1;   // position of the group holding it; -1 at the top
  QString flagField; // guest-of entries: the guest's flag for the group
  int menu = 0;      // menu entries: the menu number, 1..8
};

// The tree in display order; an entry's position in the list is its number. The guest-of
// captions are GuestOf3..GuestOf6 and the menu captions MenuItem1..MenuItem8 of the settings;
// empty ones give no entry.
QList<ReportEntry> reportEntries(const QStringList& guestOfCaptions = {},
                                 const QStringList& menuCaptions = {});
int namedGuestOfCount(const QList<ReportEntry>& entries);

// The "Check Fields To Display" list: caption and guest field (empty for the gift entry).
struct FieldCheck {
  QString caption;
  QString field;
};
// The rows of the list, top to bottom; fieldChecks() holds one entry per row.
enum FieldCheckRow : int {
  AddresseeCheck, // offers the calligrapher layout
  TitleCheck,
  FirstNameCheck,
  LastNameCheck,
  ChildCheck,
  ChildAgeCheck,
  AddressLine1Check,
  AddressLine2Check,
  CityCheck,
  StateCheck,
  PostalCodeCheck,
  CountryCheck,
  PhoneCheck,
  GuestNamesCheck,
  GiftCheck, // shows the gift panel instead of a column
  NotesCheck,
  MenuCheck,
  GuestMenuCheck, // valid with the ceremony/reception only
  GroupCheck,
  AttendantCheck,
  HotelCheck, // the hotel and travel rows, to DepartTransportCheck
  RoomCheck,
  HotelAddressCheck,
  HotelPhoneCheck,
  ConfirmationCheck,
  ArriveAirportCheck,
  ArriveTimeCheck,
  ArriveTransportCheck,
  LocalTransportCheck,
  DepartAirportCheck,
  DepartTimeCheck,
  DepartTransportCheck,
  FieldCheckCount
};
const QList<FieldCheck>& fieldChecks();
bool isDefaultFieldCheck(int position);

// The report grid's columns in order: field, width in characters, title.
struct ReportColumnDef {
  QString field;
  int widthChars;
  QString title;
};
const QList<ReportColumnDef>& reportColumns();
// The grid column showing a guest field (compared ignoring case); -1 when none does.
int reportColumnOf(const QString& field);

// The check-list rows whose column the user hid, each with the position of the guest field
// it hides; leaving the page shows them all again.
class HiddenReportFields {
public:
  static constexpr int Slots = 40;

  HiddenReportFields() { m_slots.fill(-1); }
  void set(int check, bool visible, int fieldPosition) {
    m_slots[check] = visible ? -1 : fieldPosition;
  }
  // By check-list row: the field position hidden, -1 for a free slot.
  const std::array<int, Slots>& fieldPositions() const { return m_slots; }
  // The rows hidden until now; every slot is free afterwards.
  QList<int> takeHidden();

private:
  std::array<int, Slots> m_slots;
};

// What applying one report entry does.
struct ReportSelection {
  bool showAll = false; // entry 0: no filter
  bool group = false;   // a group entry: the filter in force stays
  bool eventSelectorVisible = true;
  QString filter;
  QString hint;
  int invitationMode = 0; // 1 invited, -1 not invited
  int replyMode = 0;      // 1 yes, -1 no, -2 none
  int menuPosition = -1;  // 0-based among the menu entries
  QList<int> smartChecks; // check-list entries Smart Field Select adds to the defaults
  // Individuals count: guests brought along are counted through a second filter.
  QString companionFilter;
  QString countSuffix;

  bool countsHeads() const { return invitationMode != 0 || replyMode != 0; }
};

// Entry k of the tree for event n (1..9), whose caption the event selector shows.
ReportSelection selectReport(const QList<ReportEntry>& entries, int k, int event,
                             const QString& eventCaption);

// The counting pass over every guest the table's filter admits.
struct HeadCount {
  int adults = 0;
  int children = 0;
  std::array<int, 32> ages{}; // ages[1..31]
};
HeadCount countHeads(Table& guests, ReportKind kind, int event);
QString headCountSummary(const HeadCount& count); // "3 Adults and Guests  2 Children"
QStringList agesLines(const HeadCount& count);    // " Age 5 = 1", rising ages
// The hint after counting: "Invited To Rehearsal" and the like.
QString countedHint(const ReportSelection& selection, const QString& eventCaption);

// The individuals count: guests the filter admits, plus those the companion filter admits
// (which is put in force meanwhile and taken back). Returns the summary line.
QString countIndividuals(Table& guests, const ReportSelection& selection);

// The report title for printing: the hint line, cut after an "=" when it holds one.
QString reportTitle(const QString& hint);
