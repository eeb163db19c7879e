// SPDX-License-Identifier: GPL-3.0-or-later
#include "guestfixture.h"

#include <QFile>

namespace {

// Sets the table's order, walks it from first() to eof and lists each guest as LastN/AddLine1.
// Records that tie on the order field then show which later field decided between them.
QStringList guestOrder(Table& table, const QString& orderField) {
  table.setOrderByFields(orderField);
  QStringList order;
  for (table.first(); !table.eof(); table.next())
    order << table.asString(QStringLiteral("LastN")) + QLatin1Char('/') +
                 table.asString(QStringLiteral("AddLine1"));
  return order;
}

} // namespace

TEST_F(GuestTablesTest, FreshDataDirectoryHoldsOneDefaultGuestAndThreeGroups) {
  EXPECT_TRUE(QFile::exists(m_dir.file(QStringLiteral("GuestLst.dat"))));
  EXPECT_TRUE(QFile::exists(m_dir.file(QStringLiteral("Group.dat"))));
  EXPECT_FALSE(state().busy);

  // ASSERT stops the test if the field count is off, since the checks after it depend on the field
  // list.
  ASSERT_EQ(guests().fieldCount(), GuestFieldCount);
  EXPECT_EQ(guests().fieldDefs().first().name, QStringLiteral("RecordID"));
  EXPECT_EQ(guests().fieldDefs().last().name, QStringLiteral("GuestMemo"));
  EXPECT_EQ(guests().fieldDef(QStringLiteral("Guest")).size, 64);
  EXPECT_EQ(guests().fieldDef(QStringLiteral("GiftDate9")).type, FieldType::Date);

  ASSERT_EQ(guests().recordCount(), 1);
  EXPECT_FALSE(guests().isEditing()); // stored, not merely started
  // The default group caption keeps its leading space.
  EXPECT_EQ(guests().asString(QStringLiteral("Group")), QStringLiteral(" No Group"));
  EXPECT_EQ(guests().asInteger(QStringLiteral("FirstNMenu")), 1);
  EXPECT_EQ(guests().asInteger(QStringLiteral("GuestMenu")), 0);
  EXPECT_EQ(guests().asString(QStringLiteral("LastN")), QString());
  // Every Boolean field of the blank guest is stored as a value rather than null, and only Menu1
  // and newaddress are true.
  for (const FieldDef& def : guests().fieldDefs()) {
    if (def.type != FieldType::Boolean)
      continue;
    const bool expected =
        def.name == QLatin1String("Menu1") || def.name == QLatin1String("newaddress");
    EXPECT_FALSE(guests().isNull(def.name)) << def.name.toStdString();
    EXPECT_EQ(guests().asBoolean(def.name), expected) << def.name.toStdString();
  }

  QStringList captions;
  for (groups().first(); !groups().eof(); groups().next())
    captions << groups().asString(QStringLiteral("Group"));
  // Captions come in the group table's stored order. The first is the one whose edit is refused in
  // FirstGroupCaptionCannotBeEditedOthersCan.
  EXPECT_EQ(captions, defaultGroupCaptions());
  EXPECT_EQ(captions.first(), QStringLiteral(" No Group"));
}

TEST_F(GuestTablesTest, ExistingListIsOpenedAsItIsAndRebuildStartsAfresh) {
  addGuest({{"LastN", "Smith"}});
  // Both tables are closed so that openTables() reads them from their files again.
  guests().close();
  groups().close();

  openTables();
  EXPECT_EQ(guests().recordCount(), 2);
  EXPECT_EQ(groups().recordCount(), 3);

  // A group file lost on its own comes back with the defaults; the guests stay.
  groups().close();
  QFile::remove(m_dir.file(QStringLiteral("Group.dat")));
  openTables();
  EXPECT_EQ(guests().recordCount(), 2);
  EXPECT_EQ(groups().recordCount(), 3);

  // openTables(true) rebuilds the list: the added Smith is gone and one blank guest is left.
  openTables(true);
  EXPECT_EQ(guests().recordCount(), 1);
  EXPECT_EQ(guests().asString(QStringLiteral("LastN")), QString());
}

TEST_F(GuestTablesTest, EveryInsertedGuestGetsTheDefaults) {
  // insert() fills in the defaults before any post. The record is counted only after post().
  guests().insert();
  EXPECT_EQ(guests().asString(QStringLiteral("Group")), NoGroupCaption);
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("Menu1")));
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("newaddress")));
  EXPECT_FALSE(guests().isNull(QStringLiteral("Event_CkF9")));
  EXPECT_FALSE(state().busy);
  guests().setString(QStringLiteral("LastN"), QStringLiteral("Jones"));
  guests().post();
  EXPECT_EQ(guests().recordCount(), 2);
}

TEST_F(GuestTablesTest, FirstGroupCaptionCannotBeEditedOthersCan) {
  QStringList told;
  // m_notify collects the messages the table would show, so the test can count them.
  m_notify = [&](const QString& message) { told << message; };

  groups().first();
  groups().edit();
  // The edit of the first group is refused: the table stays out of edit mode and exactly one
  // message is sent.
  EXPECT_FALSE(groups().isEditing());
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told.first(), QStringLiteral("Group Caption \"No Group\" Cannot Be Edited\n\n"
                                         "Other Group Captions May Be Edited"));

  groups().next();
  groups().edit();
  ASSERT_TRUE(groups().isEditing());
  groups().setString(QStringLiteral("Group"), QStringLiteral("Bride's team"));
  groups().post();
  // Editing another caption sends no message, so told still holds only the first refusal.
  EXPECT_EQ(told.size(), 1);
  groups().first();
  EXPECT_EQ(groups().asString(QStringLiteral("Group")), NoGroupCaption);
  groups().next();
  EXPECT_EQ(groups().asString(QStringLiteral("Group")), QStringLiteral("Bride's team"));
}

TEST_F(GuestTablesTest, OrdersFollowTheirWholeIndexCaseSensitively) {
  // removeAllGuests() drops the blank default guest, so each order holds only the four guests
  // below.
  removeAllGuests();
  addGuest({{"LastN", "smith"}, {"AddLine1", "Ash"}, {"ZipCode", "10001"}, {"Group", "B"}});
  addGuest({{"LastN", "Smith"}, {"AddLine1", "Oak"}, {"ZipCode", "20002"}, {"Group", "A"}});
  addGuest({{"LastN", "Zed"}, {"AddLine1", "Pine"}, {"ZipCode", "10001"}, {"Group", "A"}});
  addGuest({{"LastN", "Smith"}, {"AddLine1", "Elm"}, {"ZipCode", "20002"}, {"Group", "B"}});

  // Sorting is case-sensitive, with uppercase before lowercase, so "smith" comes after "Zed". The
  // two "Smith" records tie, and AddLine1 puts Elm before Oak.
  EXPECT_EQ(guestOrder(guests(), QStringLiteral("LastN")),
            QStringList({"Smith/Elm", "Smith/Oak", "Zed/Pine", "smith/Ash"}));
  // Within zip 10001, last name puts Zed before smith. Within 20002, both are Smith, and AddLine1
  // puts Elm before Oak.
  EXPECT_EQ(guestOrder(guests(), QStringLiteral("ZipCode")),
            QStringList({"Zed/Pine", "smith/Ash", "Smith/Elm", "Smith/Oak"}));
  // Group A comes first, with Smith/Oak and Zed/Pine in last-name order. Group B follows, with
  // Smith/Elm before smith/Ash.
  EXPECT_EQ(guestOrder(guests(), QStringLiteral("Group")),
            QStringList({"Smith/Oak", "Zed/Pine", "Smith/Elm", "smith/Ash"}));
}
