// SPDX-License-Identifier: GPL-3.0-or-later
#include "guestfixture.h"
#include "reports/reportrules.h"
#include "testenvironment.h"

#include <gtest/gtest.h>

namespace {

// Tests the report rules without any form. It covers how reportEntries builds the tree from group
// and menu captions and how selectReport turns an entry, an event number and an event name into a
// filter, a hint, modes and field checks. It also covers how heads and individuals are counted
// over a filtered guest table and how reportTitle trims a hint. The count tests build their own
// guests with GuestFixture and set a selection's filter before counting, and one test runs every
// generated filter through a table. Here the empty fourth group caption adds no entry.
const QStringList ThreeGroups = {"Bride's Family", "Groom's Family", "B-List", ""};
// Eight menu slots, of which only 1 and 3 are named; the empty slots add no entry but keep their
// numbers, so Fish stays menu 3.
const QStringList Menus = {"Beef", "", "Fish", "", "", "", "", ""};

// Returns -1 when no entry has that caption.
int entryNamed(const QList<ReportEntry>& entries, const QString& text) {
  for (int k = 0; k < entries.size(); ++k)
    if (entries[k].text == text)
      return k;
  return -1;
}

} // namespace

TEST(ReportTree, NamedGroupsAndMenusShiftTheLaterEntries) {
  const auto entries = reportEntries(ThreeGroups, Menus);
  EXPECT_EQ(entries[0].text, "Show All Records");
  EXPECT_EQ(entries[5].text, "RSVP'ed  Yes");
  EXPECT_EQ(entries[13].text, "Return/Exchange");
  EXPECT_EQ(entries[16].text, "All Guest Of");
  // Entry 19 is tied to the third Guest Of flag field.
  EXPECT_EQ(entries[19].flagField, "GuestOfCk3");
  EXPECT_EQ(entries[21].text, "B-List");
  EXPECT_EQ(entries[21].flagField, "GuestOfCk5");
  // Named groups are children of the All Guest Of entry, 16.
  EXPECT_EQ(entries[21].parent, 16);
  EXPECT_EQ(entries[22].text, "Menus + Yes RSVP");
  // Empty menu captions give no entry, but the menus keep their numbers.
  ASSERT_EQ(entries.size(), 25);
  EXPECT_EQ(entries[24].text, "Fish");
  EXPECT_EQ(entries[24].menu, 3);
  EXPECT_EQ(namedGuestOfCount(entries), 3);

  // With no groups or menus there are 20 entries, so 25 = 20 + 3 groups + 2 menus above, and the
  // menu entry moves from 22 to 19.
  const auto bare = reportEntries();
  EXPECT_EQ(bare.size(), 20);
  EXPECT_EQ(bare[19].text, "Menus + Yes RSVP");
}

TEST(ReportSelection, FiltersModesAndHintsByKind) {
  const auto entries = reportEntries(ThreeGroups, Menus);
  struct Case {
    QString entry;
    int event;
    QString filter;
    QString hint;
    int invitation, reply;
    // The mode codes in the cases are 1 and -1 for yes and not invited, and 1, -1 and -2 for yes,
    // no and no reply.
    bool selectorVisible;
  } cases[] = {
      {"Yes Invited", 2, "Event_CkF2 = 'true'", "Records for Yes Invited", 1, 0, true},
      {"Not Invited", 2, "Event_CkF2 = 'false'", "Records for Not Invited", -1, 0, true},
      {"RSVP'ed  Yes", 3, "(Event_CkF3 = 'true' and RSVP_CkF3 = 'true')",
       "Records for RSVP'ed  Yes", 0, 1, true},
      {"RSVP'ed  No", 3, "(Event_CkF3 = 'true' and RSVP_CkNoF3 = 'true')",
       "Records for RSVP'ed  No", 0, -1, true},
      {"RSVP None", 4, "(Event_CkF4 = 'true' and RSVP_CkF4 = 'false' and RSVP_CkNoF4 = 'false')",
       "Records for RSVP None", 0, -2, true},
      {"Thanks Not Sent", 2, "Gift2 <> '' and ThankYou2 = 'false'",
       "Records for Gift Thanks Not Sent Rehearsal", 0, 0, true},
      {"Return/Exchange", 2, "Gift2 <> '' and Return2 = 'true'",
       "Records for Gift Return/Exchange Rehearsal", 0, 0, true},
      {"All Need Lodgings", 1, "Acc_Stay <> '' or Acc_ArrAt <> ''", "Records for All Need Lodgings",
       0, 0, false},
      {"All who are Attendants", 1, "FirstAttendant <> ''", "Records for All who are Attendants", 0,
       0, false},
      {"Groom", 1, "GuestOfGro = 'true'", "Records for All Guest Of Groom", 0, 0, false},
      {"B-List", 1, "GuestOfCk5 = 'true'", "Records for All Guest Of B-List", 0, 0, false},
      {"Fish", 2, "(Event_CkF2 = 'true' and RSVP_CkF1 = 'true') and (FirstNMenu = '3')",
       "RSVP Ceremony/Reception", 0, 0, false},
  };
  for (const Case& c : cases) {
    const int k = entryNamed(entries, c.entry);
    // The event name passed here appears only in the gift hints.
    const ReportSelection s = selectReport(entries, k, c.event, "Rehearsal");
    SCOPED_TRACE(c.entry.toStdString());
    EXPECT_EQ(s.filter, c.filter);
    EXPECT_EQ(s.hint, c.hint);
    EXPECT_EQ(s.invitationMode, c.invitation);
    EXPECT_EQ(s.replyMode, c.reply);
    EXPECT_EQ(s.eventSelectorVisible, c.selectorVisible);
    EXPECT_FALSE(s.group);
  }
  // Fish under event 1 gives menu position 1 and a companion filter for plus-ones who chose menu 3
  // and replied.
  const ReportSelection fish = selectReport(entries, entryNamed(entries, "Fish"), 1, "");
  EXPECT_EQ(fish.menuPosition, 1);
  EXPECT_EQ(fish.companionFilter, "(Event_CkF1 = 'true' and RSVP_CkF1 = 'true') and "
                                  "(GuestMenu = '3' and GuestRSVP_CkF1 = 'true')");
  // Entry 4 is a group, and entry 0 is Show All.
  EXPECT_TRUE(selectReport(entries, 4, 1, "").group);
  EXPECT_TRUE(selectReport(entries, 0, 1, "").showAll);
}

TEST(ReportSelection, SmartFieldSelectChecksTheMarkedEntries) {
  const auto entries = reportEntries();
  // Entry 9 ticks only the gift check, 15 only check 19, and 14 a run from 20 to 31.
  EXPECT_EQ(selectReport(entries, 9, 1, "").smartChecks, QList<int>{GiftCheck});
  EXPECT_EQ(selectReport(entries, 15, 1, "").smartChecks, QList<int>{19});
  const QList<int> lodging = selectReport(entries, 14, 1, "").smartChecks;
  EXPECT_EQ(lodging.first(), 20);
  EXPECT_EQ(lodging.last(), 31);
  // Every marked entry is one whose caption carries the asterisk.
  for (int check : lodging)
    EXPECT_TRUE(fieldChecks()[check].caption.endsWith('*'));
}

TEST(ReportSelection, EveryFilterIsAcceptedByTheStore) {
  TestEnvironment env;
  Table guests;
  GuestFixture fixture(guests, env.state(), env.dir());
  fixture.add({{"LastN", "O'Brien"}});
  const auto entries = reportEntries(ThreeGroups, Menus);
  // All nine events across every entry; each non-empty filter and companion filter is applied to a
  // table holding a name with an apostrophe and must count without throwing.
  for (int n = 1; n <= 9; ++n)
    for (int k = 0; k < entries.size(); ++k) {
      const ReportSelection s = selectReport(entries, k, n, "Event");
      for (const QString& filter : {s.filter, s.companionFilter}) {
        if (filter.isEmpty())
          continue;
        EXPECT_NO_THROW({
          guests.setFilter(filter);
          guests.setFiltered(true);
          guests.recordCount();
        }) << filter.toStdString();
      }
    }
}

TEST(HeadCount, CountsGuestsCompanionsAndChildrensAges) {
  TestEnvironment env;
  Table guests;
  GuestFixture fixture(guests, env.state(), env.dir());
  // Replied yes to event 3 with a plus-one who replied too: two adults.
  fixture.add({{"LastN", "Adams"},
               {"Guest", " Pat "},
               {"Event_CkF3", true},
               {"RSVP_CkF3", true},
               {"GuestRSVP_CkF3", true}});
  // A plus-one who has not replied does not count.
  fixture.add({{"LastN", "Baker"}, {"Guest", "Lee"}, {"Event_CkF3", true}, {"RSVP_CkF3", true}});
  fixture.add({{"LastN", "Child5"},
               {"IsAKid", true},
               {"KidsAge", "5"},
               {"Event_CkF3", true},
               {"RSVP_CkF3", true}});
  fixture.add({{"LastN", "Child0"},
               {"IsAKid", true},
               {"KidsAge", "0"},
               {"Event_CkF3", true},
               {"RSVP_CkF3", true}});
  fixture.add({{"LastN", "ChildX"},
               {"IsAKid", true},
               {"KidsAge", "baby"},
               {"Event_CkF3", true},
               {"RSVP_CkF3", true}});
  fixture.add({{"LastN", "Declined"}, {"Event_CkF3", true}, {"RSVP_CkNoF3", true}});

  const auto entries = reportEntries();
  const ReportSelection yes = selectReport(entries, 5, 3, "Engagement Party");
  guests.setFilter(yes.filter);
  guests.setFiltered(true);
  // Three adults, Adams, Pat and Baker, because Lee has not replied; three children, though only
  // age 5 gets an ages line, and Declined is kept out by the filter.
  const HeadCount count = countHeads(guests, ReportKind::RsvpYes, 3);
  EXPECT_EQ(count.adults, 3);
  EXPECT_EQ(count.children, 3);
  EXPECT_EQ(headCountSummary(count), "3 Adults and Guests  3 Children");
  EXPECT_EQ(agesLines(count), QStringList{" Age 5 = 1"});
  EXPECT_EQ(countedHint(yes, "Engagement Party"), "RSVP'ed Yes Engagement Party");
  EXPECT_EQ(guests.recordNumber(), 1); // back on the first guest

  // Not invited: nobody here, but the plus-one test is the negation too.
  const ReportSelection no = selectReport(entries, 3, 3, "Engagement Party");
  guests.setFilter(no.filter);
  EXPECT_EQ(countHeads(guests, ReportKind::NotInvited, 3).adults, 0);
  EXPECT_EQ(countedHint(no, "Engagement Party"), "Not Invited To Engagement Party");
}

TEST(HeadCount, IndividualsIncludeGuestsBroughtAlong) {
  TestEnvironment env;
  Table guests;
  GuestFixture fixture(guests, env.state(), env.dir());
  // Ten guests of the bride, four of them with a plus-one, give 10 + 4 = 14 individuals.
  for (int i = 0; i < 10; ++i)
    fixture.add({{"LastN", QString("Bride%1").arg(i)},
                 {"GuestOfBri", true},
                 {"Guest", i < 4 ? "Plus One" : ""}});
  // The groom's guest is kept out by the bride filter.
  fixture.add({{"LastN", "Groomside"}, {"GuestOfGro", true}, {"Guest", "Someone"}});

  const auto entries = reportEntries();
  const ReportSelection bride = selectReport(entries, 17, 1, "");
  guests.setFilter(bride.filter);
  guests.setFiltered(true);
  EXPECT_EQ(countIndividuals(guests, bride), "14 count (includes Guests)");
  EXPECT_EQ(guests.filter(), bride.filter); // the report's own filter is back
  EXPECT_EQ(guests.recordCount(), 10);

  // The attendants filter matches nobody here, so the count carries no Guests note.
  const ReportSelection attendants = selectReport(entries, 15, 1, "");
  guests.setFilter(attendants.filter);
  EXPECT_EQ(countIndividuals(guests, attendants), "0 Individuals");
}

TEST(HeadCount, MenuCountIncludesGuestMenus) {
  TestEnvironment env;
  Table guests;
  GuestFixture fixture(guests, env.state(), env.dir());
  auto yes = [](const char* last, int menu, int guestMenu, bool guestReplied) {
    return GuestFixture::Values{{"LastN", last},
                                {"Event_CkF1", true},
                                {"RSVP_CkF1", true},
                                {"FirstNMenu", QString::number(menu)},
                                {"GuestMenu", QString::number(guestMenu)},
                                {"GuestRSVP_CkF1", guestReplied}};
  };
  fixture.add(yes("A", 2, 2, true));  // both chose menu 2
  fixture.add(yes("B", 1, 2, true));  // only the plus-one
  fixture.add(yes("C", 2, 2, false)); // plus-one has not replied
  // Two menus and no groups put Fish at entry 21, right after Beef at 20.
  const auto entries = reportEntries({}, {"Beef", "Fish"});
  const ReportSelection fish = selectReport(entries, 21, 1, "");
  ASSERT_EQ(entries[21].text, "Fish");
  guests.setFilter(fish.filter);
  guests.setFiltered(true);
  // The Fish filter matches on the guest's own choice, menu 2, which leaves A and C.
  EXPECT_EQ(guests.recordCount(), 2);
  // 4 is A and C themselves plus the replied plus-ones of A and B; C's plus-one has not replied
  // and is left out.
  EXPECT_EQ(countIndividuals(guests, fish), "4 count (includes Guest Menus)");
}

TEST(ReportTitle, KeepsTheTextAfterAnEqualsSign) {
  EXPECT_EQ(reportTitle("Records for Yes Invited"), "Records for Yes Invited");
  // Only the text after "= " is kept; a hint with no equals sign comes back unchanged.
  EXPECT_EQ(reportTitle("Count = Invited To Rehearsal"), "Invited To Rehearsal");
}
