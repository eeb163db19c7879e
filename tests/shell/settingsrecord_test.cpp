// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/appstate.h"
#include "shell/installationfiles.h"
#include "shell/settingsrecord.h"
#include "shell/stationeryfonts.h"
#include "store/table.h"

#include "tempdir.h"

#include "printers.h"
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using R = SettingsRecord;

// Writes whichever installation files the folder lacks and returns the folder, so it can be used
// directly as an argument to openOrCreate.
QString install(const TempDataDir& dir) {
  InstallationFiles::writeMissing(dir.path());
  return dir.path();
}

TEST(SettingsRecord, FirstStartCreatesTheRecordWithEveryDefault) {
  TempDataDir dir;
  AppState state;
  StationeryFonts fonts;
  Table settings;
  // openOrCreate returns true when it created the settings record, as on this empty folder. On the
  // second start below it returns false.
  ASSERT_TRUE(R::openOrCreate(settings, install(dir), state, fonts));
  EXPECT_FALSE(state.busy);
  ASSERT_EQ(settings.recordCount(), 1);

  // Field order as created.
  QStringList names;
  for (const FieldDef& def : settings.fieldDefs())
    names << def.name;
  EXPECT_EQ(names.indexOf(QStringLiteral("RecordID")), 0);
  EXPECT_EQ(names.indexOf(QStringLiteral("WedDay")), 1);
  EXPECT_EQ(names.last(), QStringLiteral("RSVPLand"));
  // All 122 fields are created, from RecordID and WedDay at the front to RSVPLand at the end.
  EXPECT_EQ(names.size(), 122);

  const QString fontName = QStringLiteral("MS Sans Serif");
  // An invalid QVariant means the field must be null or empty. For the other entries the value's
  // type picks the reader: 8.0 is read as a float, 0 as an integer and "0" as text.
  const QList<std::pair<QString, QVariant>> expected = {
      {"WedDay", QVariant()},
      {"BridesName", "Bride's Name"},
      {"GroomsName", "Groom's Name"},
      {"SeatingCounter", 0},
      {"Title", "Mr. and Mrs."},
      {"FontName", fontName},
      {"FontSize", 14},
      {"CoverFontName", "Arial"},
      {"CoverFontSize", 14},
      {"BackupPath", "A:"},
      {"Event0", "Miscellaneous"},
      {"Event1", "Ceremony/Reception"},
      {"Event2", "Rehearsal"},
      {"Event3", "Engagement Party"},
      {"Event4", "Bridal Shower"},
      {"Event5", "Bachelorette Party"},
      {"Event6", "Bachelor Party"},
      {"Event7", "Bridesmaids' Luncheon"},
      {"Event8", ""},
      {"Event9", ""},
      {"GuestOf3", "Bride's Family"},
      {"GuestOf4", "Groom's Family"},
      {"GuestOf5", "B-List"},
      {"GuestOf6", QVariant()},
      {"MenuItem1", "Main Menu"},
      {"MenuItem2", "Vegetarian Menu"},
      {"MenuItem3", "Childs Menu"},
      {"MenuItem4", QVariant()},
      {"MenuItem8", QVariant()},
      {"EventToDoDate0", QVariant()},
      {"EventToDoDate9", QVariant()},
      {"LabelLandscape", true},
      {"LabelTopMargin", "0"},
      {"LabelLeftMargin", "0"},
      {"LabelFont", fontName},
      {"LabelFontSize", 8.0},
      {"LabelFontColor", 0},
      {"LabelFontBold", QVariant()},
      {"LabelFontItalic", QVariant()},
      {"LandEnvl", true},
      {"LandRSVP", true},
      {"InvEnvCols", 3},
      {"InvEnvRows", 2},
      {"InvEnvHeight", "3.125"},
      {"InvEnvWidth", "3.625"},
      {"InviteLandEnvl", false},
      {"InvCkLock", false},
      {"InvEd1", fontName},
      {"InvEd2", 8.0},
      {"InvEd4", "1.5"},
      {"InvEd5", "2"},
      {"InvFontColor", QVariant()},
      {"InvFontBold", QVariant()},
      {"ReceptLandEnvl", false},
      {"ReceptCkLock", false},
      {"ReceptEd1", fontName},
      {"ReceptEd2", 8.0},
      {"ReceptEd4", "1.5"},
      {"ReceptEd5", "2"},
      {"ReceptFontItalic", QVariant()},
      {"AddMemo2", "Use this space for\nyour Return Address"},
      {"AddEd2", fontName},
      {"AddEd3", 12.0}, // the envelope address reads at arm's length
      {"AddEd5", "2.0"},
      {"AddEd6", "-2.0"},
      {"AddEdR2", fontName},
      {"AddEdR3", 8.0},
      {"AddEdR5", "0.0"},
      {"AddEdR6", "0.0"},
      {"AddEd8", QVariant()},
      {"AddEd14", 1},
      {"AddFontColorG", QVariant()},
      {"AddFontBoldA", QVariant()},
      {"ReturnMemo2", "Your Name Goes Here\nYour Address Goes Here\nCity, State, Zip Goes Here"},
      {"ReturnEd2", fontName},
      {"ReturnEd3", 8.0},
      {"ReturnEd5", "0.0"},
      {"ReturnEd6", ".25"},
      {"ReturnEdR2", fontName},
      {"ReturnEdR3", 8.0},
      {"ReturnEdR5", "1.0"},
      {"ReturnEdR6", "-3.0"},
      {"ReturnEd8", QVariant()},
      {"ReturnEd14", 1},
      {"ReturnFontItalicG", QVariant()},
      {"RSVPMemo", "Press the arrows in lower left for samples"},
      {"RSVPEd1", fontName},
      {"RSVPEd2", 8.0},
      {"RSVPLineFeed", true},
      {"RSVPEd4", "1.0"},
      {"RSVPEd5", "-0.5"},
      {"RSVPFontColor", QVariant()},
      {"RSVPLock", false},
      {"RSVPLand", true},
  };
  // Re-read from the file, not from the creating object's buffer.
  Table reread;
  // WedDat2.dat in the data folder is the file openOrCreate makes, and the second start reopens
  // it.
  reread.setDatabaseName(dir.path());
  reread.setTableName(QStringLiteral("WedDat2.dat"));
  reread.open();
  for (const auto& [field, value] : expected) {
    if (!value.isValid()) {
      EXPECT_TRUE(reread.isNull(field) || reread.asString(field).isEmpty()) << field.toStdString();
      continue;
    }
    switch (value.typeId()) {
    // A boolean must have a stored value, so a false default left empty does not pass just because
    // it reads as false.
    case QMetaType::Bool:
      EXPECT_FALSE(reread.isNull(field)) << field.toStdString();
      EXPECT_EQ(reread.asBoolean(field), value.toBool()) << field.toStdString();
      break;
    case QMetaType::Int:
      EXPECT_EQ(reread.asInteger(field), value.toInt()) << field.toStdString();
      break;
    case QMetaType::Double:
      // Exact comparison works here because the expected sizes, 8.0 and 12.0, are whole numbers a
      // double holds exactly.
      EXPECT_EQ(reread.asFloat(field), value.toDouble()) << field.toStdString();
      break;
    default:
      EXPECT_EQ(reread.asString(field), value.toString()) << field.toStdString();
    }
  }
  // The rich-text samples come from the files in the data folder.
  EXPECT_EQ(reread.asString(QStringLiteral("InvMemo")),
            QString::fromUtf8(InstallationFiles::content(QStringLiteral("sample.rtf"))));
  EXPECT_EQ(reread.asString(QStringLiteral("ReceptMemo")),
            QString::fromUtf8(InstallationFiles::content(QStringLiteral("sample2.rtf"))));
  // The stored memo is the sample file's text unchanged, starting with the RTF header.
  EXPECT_TRUE(reread.asString(QStringLiteral("InvMemo")).startsWith(QStringLiteral("{\\rtf1")));

  // The fonts are filled from the new record, so the envelope address takes its 12 points from
  // AddEd3.
  EXPECT_EQ(fonts.envelopeGuest.font.pointSize(), 12) << "a new folder's envelope address";

  // The second start opens what is there; a folder that kept the small envelope address of
  // older days keeps it.
  reread.edit();
  // Storing 8 in AddEd3 makes this folder look like one kept from before the envelope address grew
  // to 12 points.
  reread.setFloat(QStringLiteral("AddEd3"), 8.0);
  reread.post();
  reread.close();
  Table again;
  StationeryFonts kept;
  EXPECT_FALSE(R::openOrCreate(again, dir.path(), state, kept));
  EXPECT_EQ(again.asString(QStringLiteral("BridesName")), QStringLiteral("Bride's Name"));
  // The size comes from the stored record, not from the default used when a record is created.
  EXPECT_EQ(kept.envelopeGuest.font.pointSize(), 8);
}

TEST(SettingsRecord, AMissingSampleStopsCreationWithAClearErrorAndLeavesNoFile) {
  // Each sample is removed in turn, in a folder of its own with everything else installed.
  for (const QString missing : {"sample.rtf", "sample2.rtf"}) {
    TempDataDir dir;
    install(dir);
    ASSERT_TRUE(QFile::remove(dir.file(missing)));
    Table settings;
    AppState state;
    StationeryFonts fonts;
    try {
      R::openOrCreate(settings, dir.path(), state, fonts);
      ADD_FAILURE() << "creation went on without " << missing.toStdString();
    } catch (const StoreError& error) {
      EXPECT_TRUE(error.message().contains(missing)) << error.message().toStdString();
    }
    // The failed creation leaves the table closed.
    EXPECT_FALSE(settings.isOpen());
    // Nothing half made: the next start creates the record with every default.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter("WedDat2"), QStringList());
    // After the missing sample is written back, the same folder creates the record normally.
    install(dir);
    ASSERT_TRUE(R::openOrCreate(settings, dir.path(), state, fonts));
    EXPECT_EQ(settings.recordCount(), 1);
    EXPECT_EQ(settings.asString(QStringLiteral("Event1")), QStringLiteral("Ceremony/Reception"));
    EXPECT_EQ(settings.asString(QStringLiteral("RSVPEd4")), QStringLiteral("1.0"));
    EXPECT_EQ(settings.filePath(), dir.file(QStringLiteral("WedDat2.dat")));
  }
}

TEST(InstallationFiles, WritesOnlyWhatIsMissing) {
  TempDataDir dir;
  {
    // The inner block closes the file, so its text is on disk before writeMissing looks at the
    // folder.
    QFile own(dir.file(QStringLiteral("respond.txt")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("my own samples\n");
  }
  const QStringList written = InstallationFiles::writeMissing(dir.path());
  // Five files are written, and respond.txt, which was already there, is not among them.
  EXPECT_EQ(written.size(), 5);
  EXPECT_FALSE(written.contains(QStringLiteral("respond.txt")));
  QFile own(dir.file(QStringLiteral("respond.txt")));
  ASSERT_TRUE(own.open(QIODevice::ReadOnly));
  EXPECT_EQ(own.readAll(), QByteArray("my own samples\n"));
  for (const QString& name : InstallationFiles::names())
    EXPECT_FALSE(InstallationFiles::content(name).isEmpty()) << name.toStdString();
  // With every file in place, a second call writes nothing and returns an empty list.
  EXPECT_TRUE(InstallationFiles::writeMissing(dir.path()).isEmpty());
}

// A settings file written by hand with only the fields a test needs.
class StoredFontsTest : public ::testing::Test {
protected:
  // Creates WedDat2.dat with only the given fields, appends one record, lets fill set its values
  // and posts it. The table is left open for the reads in the tests.
  void make(const FieldDefs& defs, const std::function<void(Table&)>& fill) {
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("WedDat2.dat"));
    table.createTable(defs);
    table.open();
    table.append();
    fill(table);
    table.post();
  }
  TempDataDir dir;
  Table table;
};

TEST_F(StoredFontsTest, SizeDropsItsFractionAndFlagsSetOrClearTheirStyle) {
  make({{QStringLiteral("LabelFont"), FieldType::Text, 34},
        {QStringLiteral("LabelFontSize"), FieldType::Float, 0},
        {QStringLiteral("LabelFontColor"), FieldType::Integer, 0},
        {QStringLiteral("LabelFontBold"), FieldType::Boolean, 0},
        {QStringLiteral("LabelFontItalic"), FieldType::Boolean, 0}},
       [](Table& t) {
         t.setString(QStringLiteral("LabelFont"), QStringLiteral("Liberation Serif"));
         // A size of 10.9 becomes 10 points: the fraction is dropped, not rounded.
         t.setFloat(QStringLiteral("LabelFontSize"), 10.9);
         t.setInteger(QStringLiteral("LabelFontColor"), 0x0000ff); // red, stored as BGR
         t.setBoolean(QStringLiteral("LabelFontItalic"), true);
         // LabelFontBold left without a value
       });
  StationeryFonts fonts;
  // Bold and underline are set beforehand to show which style bits the stored flags change and
  // which they leave alone.
  fonts.label.font.setBold(true);
  fonts.label.font.setUnderline(true);
  applyStoredFonts(table, fonts);
  EXPECT_EQ(fonts.label.font.family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(fonts.label.font.pointSize(), 10);
  EXPECT_EQ(fonts.label.color, QColor(Qt::red));
  EXPECT_TRUE(fonts.label.font.italic());
  EXPECT_FALSE(fonts.label.font.bold()) << "a flag with no value clears the style";
  EXPECT_TRUE(fonts.label.font.underline()) << "other style bits stay";
}

TEST_F(StoredFontsTest, AFileWithoutTheFontFieldsStartsWithBlackDefaults) {
  make({{QStringLiteral("RSVPEd1"), FieldType::Text, 34}},
       [](Table& t) { t.setString(QStringLiteral("RSVPEd1"), QStringLiteral("Liberation Sans")); });
  StationeryFonts fonts;
  // Blue beforehand shows that a file without a colour field resets the colour to black instead of
  // keeping the old one.
  fonts.replyCard.color = Qt::blue;
  applyStoredFonts(table, fonts);
  EXPECT_EQ(fonts.replyCard.color, QColor(Qt::black));
  EXPECT_EQ(fonts.replyCard.font.family(), QStringLiteral("Liberation Sans"));
  EXPECT_EQ(fonts.replyCard.font.pointSize(), StationeryFonts::DefaultPointSize)
      << "no stored size keeps a usable size";
  // A field the table lacks reads as an empty string.
  EXPECT_EQ(R::readText(table, QStringLiteral("NoSuchField")), QString());
  EXPECT_EQ(R::readFloat(table, QStringLiteral("RSVPEd1")), 0.0) << "text that is no number";
  // A flag field that does not exist reads as false.
  EXPECT_FALSE(R::readFlag(table, QStringLiteral("RSVPFontBold")));
  table.close();
  // After close, readInteger still returns 0 for the field.
  EXPECT_EQ(R::readInteger(table, QStringLiteral("RSVPEd1")), 0);
}

} // namespace
