// SPDX-License-Identifier: GPL-3.0-or-later
#include "guestfixture.h"
#include "guests/guestrules.h"

// Each row lists title, first name, last name and guest, then the expected addressee. Empty parts
// are skipped between single spaces, and any non-blank guest adds "and Guest" without the guest's
// name.
TEST(GuestRules, AddresseeIsComposedFromTitleNamesAndGuest) {
  const struct {
    const char *title, *first, *last, *guest, *expected;
  } cases[] = {
      {"Mr.", "John", "Smith", "Jane Doe", "Mr. John Smith and Guest"},
      {"", "", "Smith", "", "Smith"},
      {"Dr.", "", "Brown", "", "Dr. Brown"},
      {"", "Ann", "Lee", "   ", "Ann Lee"}, // blanks name no guest
      {"", "", "", "", ""},
  };
  // The expected text is streamed into the failure message so a failing row can be identified.
  for (const auto& c : cases)
    EXPECT_EQ(composeAddressee(QString::fromLatin1(c.title), QString::fromLatin1(c.first),
                               QString::fromLatin1(c.last), QString::fromLatin1(c.guest)),
              QString::fromLatin1(c.expected))
        << c.expected;
}

TEST(GuestRules, NumberedControlsTakeTheirNumberFromTheirName) {
  // Only the final digit counts, so "63" gives 3.
  EXPECT_EQ(controlNumber(QStringLiteral("DBCheckBox63")), 3);
  EXPECT_EQ(controlNumber(QStringLiteral("RadioButton9")), 9);
  EXPECT_EQ(controlNumber(QStringLiteral("GuestDBCheckBoxMenu8")), 8);
  // A name with no trailing digit gives 0.
  EXPECT_EQ(controlNumber(QStringLiteral("Title")), 0);
}

// Each test here starts on a fresh list whose only record is the blank guest.
class GuestRulesOnTable : public GuestTablesTest {};

TEST_F(GuestRulesOnTable, ChoosingAMenuLeavesExactlyThatOneTicked) {
  chooseMenu(guests(), QStringLiteral("Menu"), QStringLiteral("FirstNMenu"), 3);
  // Choosing the same menu again leaves it ticked instead of toggling it off.
  chooseMenu(guests(), QStringLiteral("Menu"), QStringLiteral("FirstNMenu"), 3); // again: stays
  guests().post();
  for (int n = 1; n <= GuestMenuCount; ++n)
    EXPECT_EQ(guests().asBoolean(numberedField(QStringLiteral("Menu"), n)), n == 3) << n;
  EXPECT_EQ(guests().asInteger(QStringLiteral("FirstNMenu")), 3);
  // Menu fields are grouped by prefix, so the Menu choice leaves the GuestMenu fields as they
  // were.
  EXPECT_EQ(guests().asInteger(QStringLiteral("GuestMenu")), 0); // the other family untouched
}

TEST_F(GuestRulesOnTable, GivingAFirstNameInvitesToEventOneAndKeepsAChosenMenu) {
  chooseMenu(guests(), QStringLiteral("Menu"), QStringLiteral("FirstNMenu"), 2);
  // This ticks event 1 and keeps menu 2, both as the number and as the box.
  firstNameGiven(guests());
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("Event_CkF1")));
  EXPECT_EQ(guests().asInteger(QStringLiteral("FirstNMenu")), 2);
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("Menu2")));

  // A guest with no menu at all (e.g. imported) gets menu 1, box and number alike.
  guests().setInteger(QStringLiteral("FirstNMenu"), 0);
  guests().setBoolean(QStringLiteral("Menu2"), false);
  firstNameGiven(guests());
  // When no menu is set, giving a first name fills in menu 1.
  EXPECT_EQ(guests().asInteger(QStringLiteral("FirstNMenu")), 1);
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("Menu1")));
}

TEST_F(GuestRulesOnTable, AGuestComesWithMenuOneAndLeavesWithNoMenu) {
  // A guest arriving starts on menu 1.
  guestPresenceChanged(guests(), true);
  EXPECT_EQ(guests().asInteger(QStringLiteral("GuestMenu")), 1);
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("GuestMenu1")));
  chooseMenu(guests(), QStringLiteral("GuestMenu"), QStringLiteral("GuestMenu"), 5);
  guestPresenceChanged(guests(), false);
  // A guest leaving clears the menu number and every GuestMenu box, including the 5 chosen in
  // between.
  EXPECT_EQ(guests().asInteger(QStringLiteral("GuestMenu")), 0);
  for (int n = 1; n <= GuestMenuCount; ++n)
    EXPECT_FALSE(guests().asBoolean(numberedField(QStringLiteral("GuestMenu"), n))) << n;
}

TEST_F(GuestRulesOnTable, ThankYouDatesTheNoteOnlyWhenUndated) {
  thankYouTicked(guests(), 3, QDate(2026, 6, 13));
  EXPECT_EQ(guests().asDate(QStringLiteral("ThankDate3")), QDate(2026, 6, 13));
  thankYouTicked(guests(), 3, QDate(2026, 7, 1));
  // A later tick does not overwrite an existing date, and the other notes' dates stay invalid.
  EXPECT_EQ(guests().asDate(QStringLiteral("ThankDate3")), QDate(2026, 6, 13));
  EXPECT_FALSE(guests().asDate(QStringLiteral("ThankDate4")).isValid());
}

TEST_F(GuestRulesOnTable, ASameAddressGuestCopiesTheAddressAndANewAddressGuestDoesNot) {
  Table& t = guests();
  t.edit();
  // The values follow sharedAddressFields order: two address lines, city, state, zip, country,
  // then phone.
  const QStringList address{"12 Elm St", "Apt 4", "Springfield", "IL", "62704", "USA", "555-0100"};
  t.setString(GuestField::LastN, "Adams");
  t.setString(GuestField::Addressee, "Mr. Al Adams");
  for (int i = 0; i < address.size(); ++i)
    t.setString(sharedAddressFields().at(i), address.at(i));
  t.post();

  // The household is captured from the current record, with fields in the same order as the list
  // above.
  const HouseholdAddress from = currentHouseholdAddress(t);
  EXPECT_EQ(from.lastName, "Adams");
  EXPECT_EQ(from.fields, address);
  for (const bool same : {true, false}) {
    t.insert();
    // A same-address guest gets the last name, every shared field, "n/a" as addressee and
    // NewAddress false. A new-address guest gets all of these blank and NewAddress true.
    fillNewGuestAddress(t, same, from);
    EXPECT_TRUE(t.isEditing());
    EXPECT_EQ(t.asBoolean(GuestField::NewAddress), !same);
    EXPECT_EQ(t.asString(GuestField::LastN), same ? "Adams" : "");
    EXPECT_EQ(t.asString(GuestField::Addressee), same ? "n/a" : "");
    for (int i = 0; i < address.size(); ++i)
      EXPECT_EQ(t.asString(sharedAddressFields().at(i)), same ? address.at(i) : QString())
          << same << " " << i;
    // Cancelling each insert returns the table to Adams's record for the next pass.
    t.cancel();
  }

  // Nobody to copy from: the copy is blank, not the last guest's.
  t.deleteRecord();
  // Adams was the only record, so the table is now empty.
  ASSERT_TRUE(t.isEmpty());
  const HouseholdAddress none = currentHouseholdAddress(t);
  EXPECT_EQ(none.lastName, "");
  // An empty table still yields one blank entry per shared field.
  EXPECT_EQ(none.fields, QStringList(address.size(), QString()));
}

TEST_F(GuestRulesOnTable, ABlankGuestIsDroppedAndANamedOneKept) {
  Table& t = guests();
  const int count = t.recordCount();
  t.insert();
  // An address alone names nobody, so the new record is dropped and the count is unchanged.
  t.setString(GuestField::City, "Springfield"); // an address alone names nobody
  EXPECT_TRUE(dropBlankNewGuest(t));
  EXPECT_FALSE(t.isEditing());
  EXPECT_EQ(t.recordCount(), count);

  for (const QString& field : {GuestField::FirstN, GuestField::LastN}) {
    t.insert();
    t.setString(field, "Lee");
    // A first or last name alone is enough to keep the record, which stays in edit mode to be
    // posted.
    EXPECT_FALSE(dropBlankNewGuest(t)) << field.toStdString();
    EXPECT_TRUE(t.isEditing());
    t.post();
  }
  EXPECT_EQ(t.recordCount(), count + 2);
  // With no record being edited there is nothing to drop, so the call returns false.
  EXPECT_FALSE(dropBlankNewGuest(t)) << "nothing being edited";
}
