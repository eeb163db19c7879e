// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/fileserror.h"
#include "files/progress.h"
#include "files/vcardreader.h"
#include "tempdir.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStringDecoder>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using VCard::Card;

// Converts a QString for gtest's failure output.
std::string text(const QString& s) { return s.toStdString(); }

// What the tests compare of a card: the names, the chosen address and the phone.
QString summary(const Card& card) {
  // For example, a card with names but no address or phone gives "Hans|Groß|Hans Groß|(no
  // address)|". With an address, all seven parts appear in place of the marker.
  QStringList parts = {card.givenName, card.familyName, card.formattedName};
  if (card.address) {
    const VCard::Address& a = *card.address;
    parts << a.poBox << a.extended << a.street << a.locality << a.region << a.postalCode
          << a.country;
  } else {
    parts << QStringLiteral("(no address)");
  }
  parts << card.phone;
  return parts.join(u'|');
}

struct CardCase {
  const char* what;
  QByteArray file;
  QString expected; // summary() of the one card
};

// One small card of each version and each quirk the address books write.
TEST(VCardReader, ReadsEachVersionAndQuirk) {
  // Where a card has several addresses or phones, the expected values show the choice. A 2.1 TEL
  // marked PREF wins, and a 3.0 fax is passed over for the voice number. Apple's type=pref picks
  // the second address, and a 4.0 PREF=1 beats PREF=2. A 4.0 street list is joined with ", " and a
  // tel: URI's ext becomes " ext. 12".
  const CardCase cases[] = {
      {"2.1 from a phone: quoted-printable UTF-8 with soft line breaks, bare types",
       "BEGIN:VCARD\r\nVERSION:2.1\r\n"
       "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:Z=C3=BCrcher;=C3=89mile;;;\r\n"
       "FN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=C3=89mile Z=C3=BCrcher\r\n"
       "TEL;CELL;PREF:+49 170 1234567\r\nTEL;HOME:030 123\r\n"
       "ADR;HOME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:;;M=C3=BCllerstra=C3=9Fe 12;=\r\n"
       "Berlin;;10115;Deutschland\r\nEND:VCARD\r\n",
       QStringLiteral("Émile|Zürcher|Émile Zürcher|||Müllerstraße 12|Berlin||10115|Deutschland|"
                      "+49 170 1234567")},
      {"2.1 in Latin-1, quoted-printable, a bare QUOTED-PRINTABLE and a soft break inside a "
       "character's code",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=ISO-8859-1;QUOTED-PRINTABLE:M=FCller;J=F6rg\r\n"
       "ADR;WORK;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:;;Hauptstr. 1=0D=0A2. Stock;K=\r\n"
       "=F6ln;;50667;\r\nEND:VCARD\r\n",
       QStringLiteral("Jörg|Müller||||Hauptstr. 1\r\n2. Stock|Köln||50667||")},
      {"2.1 with Windows-1252 bytes as they are and a comma that is no list",
       "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=WINDOWS-1252:Fran\xE7ois;Ren\xE9\n"
       "ADR;PREF:;;1 Rue de la Paix, B\xE2timent A;Paris;;75002;France\nEND:VCARD\n",
       QStringLiteral("René|François||||1 Rue de la Paix, Bâtiment A|Paris||75002|France|")},
      {"2.1 without a charset: UTF-8 when the bytes are, Windows-1252 when not",
       "BEGIN:VCARD\rVERSION:2.1\rN:Gro\xDF;Hans\rFN:Hans Gro\xDF\rEND:VCARD\r",
       QStringLiteral("Hans|Groß|Hans Groß|(no address)|")},
      {"3.0 from Thunderbird: folded lines, escaped comma, semicolon and line break",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nN:O'Neil;Mary\\, Jane;;;\r\nFN:Mary Jane O'Neil\r\n"
       "ADR;TYPE=home:;Apt 4\\; rear;12 Elm St\\nBuilding B;Spring\r\n field;IL;62704;US\r\n"
       "TEL;TYPE=fax:555-0199\r\nTEL;TYPE=work,voice:555-0100\r\nEND:VCARD\r\n",
       QStringLiteral("Mary, Jane|O'Neil|Mary Jane O'Neil||Apt 4; rear|12 Elm St\nBuilding "
                      "B|Springfield|IL|62704|US|555-0100")},
      {"3.0 from Apple: grouped properties, type=pref on the second address, a tab fold",
       "BEGIN:VCARD\r\nVERSION:3.0\r\nPRODID:-//Apple Inc.//macOS 14//EN\r\n"
       "N:Appleseed;Johnny;;Mr.;\r\nFN:Johnny Appleseed\r\n"
       "item1.ADR;type=WORK:;;1 Infinite Loop;Cupertino;CA;95014;USA\r\n"
       "item1.X-ABADR:us\r\n"
       "item2.ADR;type=HOME;type=pref:;;2 Orchard \r\n\tLane;Portland;OR;97201;USA\r\n"
       "item3.TEL;type=CELL;type=VOICE;type=pref:(503) 555-0123\r\nEND:VCARD\r\n",
       QStringLiteral("Johnny|Appleseed|Johnny Appleseed|||2 Orchard Lane|Portland|OR|97201|USA|"
                      "(503) 555-0123")},
      {"4.0: PREF=1 wins over the first, quoted parameters, a tel: URI with an extension, a "
       "list in the street",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Dr. Ana Sousa\r\nN:Sousa;Ana;Maria;Dr.;\r\n"
       "ADR;TYPE=work;PREF=2;LABEL=\"Rua 1;\\nLisboa:PT\":;;Rua 1;Lisboa;;1000-001;Portugal\r\n"
       "ADR;PREF=1;TYPE=\"home,x-other\":;;Rua das Flores 7,3º Esq;Porto;;4050-262;Portugal\r\n"
       "TEL;VALUE=uri;TYPE=\"voice,home\":tel:+351-22-555-0100;ext=12\r\nEND:VCARD\r\n",
       QStringLiteral("Ana|Sousa|Dr. Ana Sousa|||Rua das Flores 7, 3º Esq|Porto||4050-262|"
                      "Portugal|+351-22-555-0100 ext. 12")},
      {"4.0 with a photo far longer than any value kept, stepped over",
       "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Pic Ture\r\nPHOTO:data:image/jpeg;base64,/9j/" +
           QByteArray(200000, 'A') + "\r\n " + QByteArray(100000, 'B') +
           "\r\nTEL:1\r\nEND:VCARD\r\n",
       QStringLiteral("||Pic Ture|(no address)|1")},
      {"a 2.1 note in quoted-printable whose broken lines look like properties",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lee;Kim\r\nNOTE;ENCODING=QUOTED-PRINTABLE:first=\r\n"
       "TEL:999=\r\nADR:;;nowhere;;;;\r\nTEL:555\r\nEND:VCARD\r\n",
       QStringLiteral("Kim|Lee||(no address)|555")},
      {"a 2.1 agent's card inside the card is stepped over",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Boss;Big\r\nAGENT:\r\nBEGIN:VCARD\r\nVERSION:2.1\r\n"
       "N:Helper;Little\r\nTEL:111\r\nEND:VCARD\r\nTEL:222\r\nEND:VCARD\r\n",
       QStringLiteral("Big|Boss||(no address)|222")},
      {"a declared Shift_JIS",
       "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=SHIFT_JIS:\x8E\x52\x93\x63;\x91\xBE\x98\x59\r\n"
       "END:VCARD\r\n",
       QStringLiteral("太郎|山田||(no address)|")},
  };
  for (const CardCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The file name is passed only so messages can name the file.
    const VCard::ReadResult result = VCard::read(c.file, QStringLiteral("contacts.vcf"));
    // On an incomplete read, the error text is printed with the failure.
    EXPECT_TRUE(result.complete) << text(result.error);
    ASSERT_EQ(result.cards.size(), 1);
    EXPECT_EQ(summary(result.cards.first()), c.expected) << text(summary(result.cards.first()));
  }
}

TEST(VCardReader, ReadsEveryCardOfAFileWhateverLiesBetween) {
  // Starts with a byte-order mark and junk before the first card. Card Two uses lowercase
  // keywords. Card Three has no END before Four begins, and a stray END and TEL follow Four.
  const QByteArray file = "\xEF\xBB\xBFjunk before\r\n\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:One;A\r\nEND:VCARD\r\n\r\n"
                          "begin:vcard\r\nversion:3.0\r\nn:Two;B\r\nend:vcard\r\n"
                          // never ended: kept as it is when the next begins
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Three;C\r\n"
                          "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Four;D\r\nEND:VCARD\r\n"
                          "END:VCARD\r\nTEL:stray\r\n"
                          // the file ends inside it
                          "BEGIN:VCARD\r\nVERSION:4.0\r\nN:Five;E";
  const VCard::ReadResult result = VCard::read(file, QStringLiteral("all.vcf"));
  EXPECT_TRUE(result.complete);
  QStringList names;
  QList<int> lines;
  for (const Card& card : result.cards) {
    names << card.familyName;
    lines << card.line;
  }
  EXPECT_EQ(names,
            (QStringList{QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three"),
                         QStringLiteral("Four"), QStringLiteral("Five")}));
  EXPECT_EQ(lines, (QList<int>{3, 8, 12, 15, 21}));

  // UTF-16 as Windows saves it.
  const QString card =
      QStringLiteral("BEGIN:VCARD\r\nVERSION:3.0\r\nN:Łukasiewicz;Jan\r\nEND:VCARD\r\n");
  // The raw UTF-16 code units in host order follow an FF FE mark, which matches them on a
  // little-endian machine.
  const QByteArray utf16 = QByteArray("\xFF\xFE") +
                           QByteArray(reinterpret_cast<const char*>(card.utf16()), card.size() * 2);
  const VCard::ReadResult wide = VCard::read(utf16, QStringLiteral("wide.vcf"));
  ASSERT_EQ(wide.cards.size(), 1);
  EXPECT_EQ(wide.cards[0].familyName, QStringLiteral("Łukasiewicz"));

  // Text with no BEGIN, and an empty file, both give no cards.
  EXPECT_TRUE(VCard::read("no cards here\r\n", QStringLiteral("x.vcf")).cards.isEmpty());
  EXPECT_TRUE(VCard::read(QByteArray(), QStringLiteral("x.vcf")).cards.isEmpty());
}

// Hostile or broken files end with a message naming the file, keeping what came before.
TEST(VCardReader, LimitsEndTheReadingWithAClearMessage) {
  VCard::Limits limits;
  limits.valueBytes = 100;
  limits.cards = 2;
  const QByteArray card = "BEGIN:VCARD\r\nN:Ok;Fine\r\nEND:VCARD\r\n";

  const VCard::ReadResult overlong =
      VCard::read(card + "BEGIN:VCARD\r\nN:" + QByteArray(60, 'x') + "\r\n " + QByteArray(60, 'y') +
                      "\r\nEND:VCARD\r\n",
                  QStringLiteral("/tmp/long.vcf"), nullptr, limits);
  EXPECT_FALSE(overlong.complete);
  EXPECT_EQ(overlong.cards.size(), 1);
  EXPECT_TRUE(overlong.error.startsWith(QStringLiteral("Line 5 of /tmp/long.vcf is longer than "
                                                       "100 characters")))
      << text(overlong.error);

  // Three cards against a limit of 2 keep the first two and end with the message.
  const VCard::ReadResult many =
      VCard::read(card + card + card, QStringLiteral("many.vcf"), nullptr, limits);
  EXPECT_FALSE(many.complete);
  EXPECT_EQ(many.cards.size(), 2);
  EXPECT_TRUE(many.error.startsWith(QStringLiteral("many.vcf holds more than 2 contacts; the "
                                                   "first 2 are shown.")))
      << text(many.error);

  // One card is 35 bytes, so two make 70, past the 50-byte limit. The whole file is refused before
  // any card is read.
  limits.fileBytes = 50;
  const VCard::ReadResult large =
      VCard::read(card + card, QStringLiteral("big.vcf"), nullptr, limits);
  EXPECT_FALSE(large.complete);
  EXPECT_TRUE(large.cards.isEmpty());
  EXPECT_TRUE(large.error.startsWith(QStringLiteral("big.vcf is larger than")))
      << text(large.error);

  // readFile refuses it before reading; a missing file is named.
  TempDataDir folder;
  QFile file(folder.file(QStringLiteral("big.vcf")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(card + card);
  file.close();
  // readFile throws a FilesError where read returns an incomplete result.
  try {
    VCard::readFile(file.fileName(), nullptr, limits);
    ADD_FAILURE() << "no error";
  } catch (const FilesError& error) {
    EXPECT_TRUE(error.message().contains(QStringLiteral("big.vcf is larger than")))
        << text(error.message());
  }
  EXPECT_THROW(VCard::readFile(folder.file(QStringLiteral("missing.vcf"))), FilesError);
}

// The address space this process has mapped, in bytes.
rlim_t mappedBytes() {
  // Linux reports VmSize in kB. The function returns 0 when the line is not found.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmSize:", 0) == 0)
      return rlim_t(std::stoull(line.substr(7))) * 1024;
  return 0;
}

// Reads `file` with the address space held to 256 MB more than now and ends the process: 0 when
// the card after the line was read.
[[noreturn]] void readWithinLittleMemory(const QByteArray& file) {
  // Soft cap at the current mapping plus 256 MB, hard cap unlimited. Allocations beyond the soft
  // cap fail rather than grow. This only happens in the child process that EXPECT_EXIT runs.
  const rlimit limit{mappedBytes() + rlim_t(256) * 1024 * 1024, RLIM_INFINITY};
  setrlimit(RLIMIT_AS, &limit);
  const VCard::ReadResult result = VCard::read(file, QStringLiteral("semis.vcf"));
  // _Exit ends the child at once, without destructors or exit handlers. The exit code alone
  // carries the result.
  std::_Exit(result.cards.size() == 1 && result.cards[0].familyName == u"Ok" ? 0 : 1);
}

// A line of nothing but semicolons used to become one parameter each: 40 MB of them took
// 3 GB and half a minute. Now only its start is looked at, whatever its length.
TEST(VCardReaderDeathTest, AnEndlessLineOfParametersIsReadInLittleMemory) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const QByteArray file =
      "BEGIN:VCARD\r\nX-JUNK" + QByteArray(20'000'000, ';') + ":x\r\nN:Ok;Fine\r\nEND:VCARD\r\n";
  EXPECT_EXIT(readWithinLittleMemory(file), ::testing::ExitedWithCode(0), "");
}

// A stopping Progress stops the reading of a large file part-way.
TEST(VCardReader, CancelStopsTheReading) {
  QByteArray file;
  // Enough cards that the reader calls advance more than once.
  for (int i = 0; i < 5000; ++i)
    file +=
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Person" + QByteArray::number(i) + ";A\r\nEND:VCARD\r\n";
  struct StopAtOnce : Progress {
    int calls = 0;
    // Answers true on the first call and false on the second. The expected count of 2 shows the
    // reader calls advance no more after it answers false.
    bool advance(qint64, qint64) override { return ++calls < 2; }
  } stop;
  const VCard::ReadResult result = VCard::read(file, QStringLiteral("x.vcf"), &stop);
  EXPECT_TRUE(result.cancelled);
  EXPECT_FALSE(result.complete);
  EXPECT_LT(result.cards.size(), 5000);
  EXPECT_EQ(stop.calls, 2);
}

} // namespace
