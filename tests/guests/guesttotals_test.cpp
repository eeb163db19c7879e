// SPDX-License-Identifier: GPL-3.0-or-later
#include "guestfixture.h"
#include "guests/guesttotals.h"

class GuestTotalsTest : public GuestTablesTest {};

TEST_F(GuestTotalsTest, CountsPersonsGuestsInvitationsAndYesReplies) {
  // The fresh list's blank guest stays: it is no person and has no guest.
  addGuest({{"FirstN", "Ann"}, {"Event_CkF1", "true"}, {"RSVP_CkF1", "true"}});
  addGuest({{"LastN", "Brown"}, {"RSVP_CkNoF1", "true"}, {"Event_CkF2", "true"}});
  // A child bringing a guest: one child and one adult.
  addGuest({{"FirstN", "Tim"},
            {"IsAKid", "true"},
            {"Guest", "Sam Pal"},
            {"Event_CkF1", "true"},
            {"GuestEvent_CkF1", "true"},
            {"GuestRSVP_CkF1", "true"}});
  // Blanks name no guest: the guest's boxes are not counted.
  addGuest({{"LastN", "Cole"},
            {"Guest", "   "},
            {"GuestEvent_CkF1", "true"},
            {"GuestRSVP_CkF1", "true"}});
  // No name at all: the invitation counts, the record is no person; its guest is an adult.
  addGuest({{"Event_CkF1", "true"}, {"Guest", "Nameless Friend"}});

  const GuestTotals totals = GuestTotals::count(guests());
  EXPECT_EQ(totals.children, 1);
  EXPECT_EQ(totals.adults, 3 + 2); // Ann, Brown, Cole + the two guests
  EXPECT_EQ(totals.maximumPossible(), 6);
  EXPECT_EQ(totals.invited[1], 4); // Ann, Tim, Tim's guest, nameless
  EXPECT_EQ(totals.yes[1], 2);     // Ann, Tim's guest; "no" replies are not counted
  EXPECT_EQ(totals.invited[2], 1);
  EXPECT_EQ(totals.yes[2], 0);
}

TEST_F(GuestTotalsTest, ChildWithAGuestMakesTwoPossible) {
  removeAllGuests();
  addGuest({{"FirstN", "Tim"}, {"IsAKid", "true"}, {"Guest", "Sam"}});
  const GuestTotals totals = GuestTotals::count(guests());
  EXPECT_EQ(totals.children, 1);
  EXPECT_EQ(totals.adults, 1);
  EXPECT_EQ(totals.maximumPossible(), 2);
}

TEST_F(GuestTotalsTest, EventFilterIsLiftedForTheCountAndPutBackOnTheSameGuest) {
  addGuest({{"LastN", "Adams"}, {"Event_CkF4", "true"}});
  addGuest({{"LastN", "Baker"}, {"Event_CkF4", "true"}});
  addGuest({{"LastN", "Clark"}, {"Event_CkF1", "true"}});
  guests().setFilter(QStringLiteral("Event_CkF4 = 'true'"));
  guests().setFiltered(true);
  guests().last();
  ASSERT_EQ(guests().asString(QStringLiteral("LastN")), QStringLiteral("Baker"));

  int refreshes = 0;
  QObject listener; // ends the connection with the test: the table outlives it
  QObject::connect(&guests(), &Table::recordChanged, &listener, [&] { ++refreshes; });
  const GuestTotals totals = GuestTotals::count(guests());

  EXPECT_EQ(totals.adults, 3);
  EXPECT_EQ(totals.invited[4], 2);
  EXPECT_EQ(totals.invited[1], 1);
  EXPECT_TRUE(guests().filtered());
  EXPECT_EQ(guests().filter(), QStringLiteral("Event_CkF4 = 'true'"));
  EXPECT_EQ(guests().recordCount(), 2);
  EXPECT_EQ(guests().asString(QStringLiteral("LastN")), QStringLiteral("Baker"));
  EXPECT_LE(refreshes, 4); // not once per record
}

TEST_F(GuestTotalsTest, PendingEditIsPostedAndCounted) {
  guests().first();
  guests().edit();
  guests().setString(QStringLiteral("FirstN"), QStringLiteral("Eve"));
  const GuestTotals totals = GuestTotals::count(guests());
  EXPECT_EQ(totals.adults, 1);
  EXPECT_FALSE(guests().isEditing());
  EXPECT_EQ(guests().asString(QStringLiteral("FirstN")), QStringLiteral("Eve"));
}
