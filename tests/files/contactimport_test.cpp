// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/contactimport.h"
#include "filesfixture.h"

namespace {

ContactGuest guestOf(const QByteArray& vcard) {
  const VCard::ReadResult result = VCard::read(vcard, QStringLiteral("t.vcf"));
  EXPECT_EQ(result.cards.size(), 1);
  return result.cards.isEmpty() ? ContactGuest() : contactGuest(result.cards.first());
}

TEST(ContactGuest, NamesAddressLinesAndPhoneComeFromTheCard) {
  ContactGuest expected;
  expected.title = QStringLiteral("Dr.");
  expected.first = QStringLiteral("Ana");
  expected.last = QStringLiteral("Sousa");
  expected.addLine1 = QStringLiteral("12 Elm St");
  expected.addLine2 = QStringLiteral("Building B, Apt 4, PO Box 77");
  expected.city = QStringLiteral("Springfield");
  expected.state = QStringLiteral("IL");
  expected.zip = QStringLiteral("62704");
  expected.country = QStringLiteral("USA");
  expected.phone = QStringLiteral("555-0100");
  EXPECT_EQ(guestOf("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Sousa;Ana;Maria;Dr.;Jr.\r\n"
                    "ADR:77;Apt 4;12 Elm St\\n\\nBuilding B\\n;Springfield;IL;62704;USA\r\n"
                    "TEL:555-0100\r\nEND:VCARD\r\n"),
            expected);

  // Without N: the formatted name split at its last blank; one word is a first name; a
  // company's card goes by its name.
  const auto names = [](const QByteArray& properties) {
    const ContactGuest guest =
        guestOf("BEGIN:VCARD\r\nVERSION:3.0\r\n" + properties + "END:VCARD\r\n");
    return guest.first + u'|' + guest.last;
  };
  EXPECT_EQ(names("FN:Mary Ann  Smith\r\n"), QStringLiteral("Mary Ann|Smith"));
  EXPECT_EQ(names("FN:Mom\r\n"), QStringLiteral("Mom|"));
  EXPECT_EQ(names("N:;;;;\r\nFN:\r\nORG:Acme Catering;Events\r\n"),
            QStringLiteral("|Acme Catering"));
  EXPECT_EQ(names("N:Lee;\r\nFN:Someone Else\r\n"), QStringLiteral("|Lee"));
  // Control characters never reach a field.
  EXPECT_EQ(names("N:Le\\ne\x01;Tab\tbed\r\n"), QStringLiteral("Tab bed|Le e"));
}

TEST(ContactGuest, FieldsAreCutToTheGuestListsSizes) {
  FieldDefs fields = {{GuestField::FirstN, FieldType::Text, 5},
                      {GuestField::LastN, FieldType::Text, 36}};
  TempDataDir folder;
  Table guests;
  guests.setDatabaseName(folder.path());
  guests.setTableName(QStringLiteral("g.dat"));
  guests.createTable(fields);
  guests.open();
  ContactGuest guest;
  guest.first = QStringLiteral("Maximilian");
  guest.last = QStringLiteral("Short");
  guest.city = QStringLiteral("Kept whole: the list has no such field");
  const ContactGuest fitted = fittedToGuestList(guest, guests);
  EXPECT_EQ(fitted.first, QStringLiteral("Maxim"));
  EXPECT_EQ(fitted.last, QStringLiteral("Short"));
  EXPECT_EQ(fitted.city, guest.city);
}

TEST(ContactGuest, ComparisonIgnoresCaseAccentsAndSpacing) {
  const std::pair<const char*, const char*> same[] = {
      {"Zoë Müller", "ZOE MULLER"}, {"Straße", "STRASSE"},       {"Łukasz", "lukasz"},
      {"Søren", "soren"},           {"  Ann   Lee ", "ann lee"}, {"Ångström", "angstrom"},
      {"Œuvre", "oeuvre"},          {"José", "JOSE\u0301"}};
  for (const auto& [a, b] : same)
    EXPECT_EQ(comparisonKey(QString::fromUtf8(a)), comparisonKey(QString::fromUtf8(b))) << a;
  EXPECT_NE(comparisonKey(QStringLiteral("Ann")), comparisonKey(QStringLiteral("Anne")));
}

class ContactImportTest : public FilesTest {
protected:
  static ContactGuest person(const char* first, const char* last, const char* line = "",
                             const char* zip = "") {
    ContactGuest guest;
    guest.first = QString::fromUtf8(first);
    guest.last = QString::fromUtf8(last);
    guest.addLine1 = QString::fromUtf8(line);
    guest.zip = QString::fromUtf8(zip);
    return guest;
  }
};

// Same first and last name, or same address line and ZIP, without case and accents; the
// blank guest a new list starts with matches nobody.
TEST_F(ContactImportTest, TheDuplicateRule) {
  addGuest(
      {{"FirstN", "Zoë"}, {"LastN", "Müller"}, {"AddLine1", "1 Oak St"}, {"ZipCode", "10001"}});
  addGuest({{"FirstN", "Ann"}, {"LastN", "Lee"}, {"AddLine1", "9 Pine Rd"}});
  // A filter on the list (the guest page's event choice) hides nobody from the rule.
  guests().setFilter(QStringLiteral("LastN = 'Lee'"));
  guests().setFiltered(true);

  const QList<ContactGuest> contacts = {
      person("ZOE", "MULLER"),                       // same names
      person("Max", "Müller", "1 OAK ST.", "10001"), // the line differs by a dot: new
      person("Max", "Müller", "1 oak st", "10001"),  // same line and ZIP
      person("Ann", "Lee", "elsewhere", "1"),        // same names, through the filter
      person("Ann", "Leeds"),                        // new
      person("", "", "9 Pine Rd", ""),               // same line, no ZIP on either
      person("", "", "9 Pine Rd", "99999"),          // another ZIP: new
      person("", ""),                                // nothing to compare: new
      person("ann", "LEEDS"),                        // as a card before it
      person("", ""),                                // nothing to compare, again
  };
  const QList<ContactMatch> expected = {
      ContactMatch::InList,        ContactMatch::New,    ContactMatch::InList, ContactMatch::InList,
      ContactMatch::New,           ContactMatch::InList, ContactMatch::New,    ContactMatch::New,
      ContactMatch::EarlierInFile, ContactMatch::New};
  EXPECT_EQ(matchContacts(guests(), contacts), expected);
  EXPECT_EQ(guests().recordCount(), 1); // the filter as it was
}

TEST_F(ContactImportTest, ImportAddsTheContactsAsTheTextImportAddsGuestsInOneTransaction) {
  ContactGuest full = person("Ana", "Sousa", "Rua 1", "1000");
  full.title = QStringLiteral("Dr.");
  full.addLine2 = QStringLiteral("3º Esq");
  full.city = QStringLiteral("Lisboa");
  full.state = QStringLiteral("LX");
  full.country = QStringLiteral("Portugal");
  full.phone = QStringLiteral("+351 1");
  const QList<ContactGuest> contacts = {full, person("Mom", "")};

  // Stopped after the first: nothing changes, the blank guest included.
  const QStringList before = guestList();
  StopAfter stop(1);
  const ImportOutcome stopped = importContacts(guests(), state(), contacts, stop);
  EXPECT_TRUE(stopped.cancelled);
  EXPECT_EQ(stopped.imported, 0);
  EXPECT_EQ(guestList(), before);

  NoProgress quiet;
  EXPECT_EQ(importContacts(guests(), state(), contacts, quiet).imported, 2);
  // The blank guest the list started with is gone.
  EXPECT_EQ(guestList(), (QStringList{QStringLiteral("/Mom/"), QStringLiteral("Sousa/Ana/Rua 1")}));
  ASSERT_TRUE(guests().locate(GuestField::LastN, QStringLiteral("Sousa")));
  const std::pair<const QString*, const char*> stored[] = {
      {&GuestField::Title, "Dr."},        {&GuestField::AddLine2, "3º Esq"},
      {&GuestField::City, "Lisboa"},      {&GuestField::State, "LX"},
      {&GuestField::ZipCode, "1000"},     {&GuestField::Country, "Portugal"},
      {&GuestField::HomePhone, "+351 1"}, {&GuestField::Addressee, "Ana Sousa"},
      {&GuestField::FirstNMenu, "1"},     {&GuestField::NewAddress, "True"},
      {&GuestField::Group, " No Group"}};
  for (const auto& [field, value] : stored)
    EXPECT_EQ(guests().asString(*field), QString::fromUtf8(value)) << field->toStdString();
  EXPECT_TRUE(guests().asBoolean(numberedField(GuestField::EventInvited, 1)));
  // No last name: not invited, as the text import does it.
  ASSERT_TRUE(guests().locate(GuestField::FirstN, QStringLiteral("Mom")));
  EXPECT_FALSE(guests().asBoolean(numberedField(GuestField::EventInvited, 1)));
  EXPECT_EQ(guests().asString(GuestField::Addressee), QStringLiteral("Mom"));
}

} // namespace
