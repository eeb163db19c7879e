// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/settingsrecord.h"

#include "shell/appstate.h"
#include "shell/installationfiles.h"
#include "shell/stationeryfonts.h"
#include "store/table.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QVariant>

namespace {

FieldDef text(const char* name, int size) {
  return {QString::fromLatin1(name), FieldType::Text, size};
}
FieldDef typed(const char* name, FieldType type) { return {QString::fromLatin1(name), type, 0}; }

// Fields that occur as numbered runs: Event0 ... Event9 and the like.
void appendRun(FieldDefs& defs, const QString& stem, int from, int to, int size) {
  for (int i = from; i <= to; ++i)
    defs.append({SettingsField::numbered(stem, i), FieldType::Text, size});
}

using Defaults = QList<std::pair<const char*, QVariant>>;

void writeDefaults(Table& table, const Defaults& defaults) {
  for (const auto& [field, value] : defaults)
    table.setValue(QString::fromLatin1(field), value);
}

QString readSample(const QString& directory, const QString& name) {
  QString error;
  const QByteArray bytes = InstallationFiles::read(QDir(directory).filePath(name), error);
  if (!error.isEmpty())
    throw StoreError(error);
  return QString::fromUtf8(bytes);
}

} // namespace

FieldDefs SettingsRecord::fieldDefs() {
  using T = FieldType;
  FieldDefs d;
  d << typed("RecordID", T::AutoInc) << typed("WedDay", T::Date) << text("BridesName", 36)
    << text("GroomsName", 36) << typed("SeatingCounter", T::Integer) << text("Title", 34)
    << text("FontName", 34) << typed("FontSize", T::Integer) << text("CoverFontName", 34)
    << typed("CoverFontSize", T::Integer) << text("BackupPath", 64);
  appendRun(d, SettingsField::EventCaption, 0, 9, 34);
  appendRun(d, SettingsField::GuestOfCaption, 3, 6, 34);
  appendRun(d, SettingsField::MenuCaption, 1, 8, 34);
  appendRun(d, SettingsField::EventToDoDate, 0, 9, 16);
  d << typed("LabelLandscape", T::Boolean) << text("LabelTopMargin", 12)
    << text("LabelLeftMargin", 12) << text("LabelFont", 34) << typed("LabelFontSize", T::Float)
    << typed("LabelFontColor", T::Integer) << typed("LabelFontBold", T::Boolean)
    << typed("LabelFontItalic", T::Boolean) << typed("LandEnvl", T::Boolean)
    << typed("LandRSVP", T::Boolean) << typed("InvEnvCols", T::Integer)
    << typed("InvEnvRows", T::Integer) << text("InvEnvHeight", 16) << text("InvEnvWidth", 16)
    << typed("InviteLandEnvl", T::Boolean) << typed("InvMemo", T::Memo)
    << typed("InvCkLock", T::Boolean) << text("InvEd1", 34) << typed("InvEd2", T::Float)
    << text("InvEd4", 16) << text("InvEd5", 16) << typed("InvFontColor", T::Integer)
    << typed("InvFontBold", T::Boolean) << typed("InvFontItalic", T::Boolean)
    << typed("ReceptLandEnvl", T::Boolean) << typed("ReceptMemo", T::Memo)
    << typed("ReceptCkLock", T::Boolean) << text("ReceptEd1", 34) << typed("ReceptEd2", T::Float)
    << text("ReceptEd4", 16) << text("ReceptEd5", 16) << typed("ReceptFontColor", T::Integer)
    << typed("ReceptFontBold", T::Boolean) << typed("ReceptFontItalic", T::Boolean)
    << typed("AddMemo2", T::Memo) << text("AddEd2", 34) << typed("AddEd3", T::Float)
    << text("AddEd5", 16) << text("AddEd6", 16) << text("AddEdR2", 34) << typed("AddEdR3", T::Float)
    << text("AddEdR5", 16) << text("AddEdR6", 16) << typed("AddEd8", T::Integer)
    << typed("AddEd14", T::Integer) << typed("AddFontColorG", T::Integer)
    << typed("AddFontBoldG", T::Boolean) << typed("AddFontItalicG", T::Boolean)
    << typed("AddFontColorA", T::Integer) << typed("AddFontBoldA", T::Boolean)
    << typed("AddFontItalicA", T::Boolean) << typed("ReturnMemo2", T::Memo) << text("ReturnEd2", 34)
    << typed("ReturnEd3", T::Float) << text("ReturnEd5", 16) << text("ReturnEd6", 16)
    << text("ReturnEdR2", 34) << typed("ReturnEdR3", T::Float) << text("ReturnEdR5", 16)
    << text("ReturnEdR6", 16) << typed("ReturnEd8", T::Integer) << typed("ReturnEd14", T::Integer)
    << typed("ReturnFontColorG", T::Integer) << typed("ReturnFontBoldG", T::Boolean)
    << typed("ReturnFontItalicG", T::Boolean) << typed("ReturnFontColorA", T::Integer)
    << typed("ReturnFontBoldA", T::Boolean) << typed("ReturnFontItalicA", T::Boolean)
    << typed("RSVPMemo", T::Memo) << text("RSVPEd1", 34) << typed("RSVPEd2", T::Float)
    << typed("RSVPLineFeed", T::Boolean) << text("RSVPEd4", 16) << text("RSVPEd5", 16)
    << typed("RSVPFontColor", T::Integer) << typed("RSVPFontBold", T::Boolean)
    << typed("RSVPFontItalic", T::Boolean) << typed("RSVPLock", T::Boolean)
    << typed("RSVPLand", T::Boolean);
  return d;
}

bool SettingsRecord::openOrCreate(Table& table, const QString& directory, AppState& state,
                                  StationeryFonts& fonts) {
  BusyGuard busy(state);
  table.setDatabaseName(directory);
  table.setTableName(QString::fromLatin1(FileName));

  // A folder in the file's place is opened too, so that the store names it for what it is.
  if (table.exists() || QFileInfo(table.filePath()).isDir()) {
    table.open();
    table.setOrderByFields(QStringLiteral("RecordID"));
    table.first();
    applyStoredFonts(table, fonts);
    return false;
  }

  // Every font field starts as the printing screens' text areas start.
  const QString fontName = QString::fromLatin1(StationeryFonts::DefaultFamily);
  const double fontSize = StationeryFonts::DefaultPointSize;

  // The record is written whole under a passing name and only then takes the file's name:
  // a start that fails here leaves no settings file, and the next start creates it again.
  const QString invitation = readSample(directory, QStringLiteral("sample.rtf"));
  const QString reception = readSample(directory, QStringLiteral("sample2.rtf"));
  const QDir dir(directory);
  const QString finalName = QString::fromLatin1(FileName);
  const QString partName = finalName + QStringLiteral(".new");
  auto dropPart = qScopeGuard([&] {
    try {
      table.cancel();
      table.close();
    } catch (const StoreError& error) {
      // The half-made file is removed below whatever state its table is in.
      logIgnoredError(table.tableName(), "closing a half-made settings file", error);
    }
    table.setTableName(finalName);
    QFile::remove(dir.filePath(partName));
    QFile::remove(dir.filePath(partName + QStringLiteral("-journal")));
  });
  table.setTableName(partName);
  table.setExclusive(true);
  table.createTable(fieldDefs(), {{QString(), QStringLiteral("RecordID"), true, true}});
  table.open();
  table.setOrderByFields(QStringLiteral("RecordID"));
  table.append();
  writeDefaults(table, {{"BridesName", QStringLiteral("Bride's Name")},
                        {"GroomsName", QStringLiteral("Groom's Name")},
                        {"Title", QStringLiteral("Mr. and Mrs.")},
                        {"FontName", QStringLiteral("MS Sans Serif")},
                        {"FontSize", 14},
                        {"CoverFontName", QStringLiteral("Arial")},
                        {"CoverFontSize", 14},
                        {"BackupPath", QStringLiteral("A:")},
                        {"SeatingCounter", 0},
                        {"Event1", QStringLiteral("Ceremony/Reception")},
                        {"Event2", QStringLiteral("Rehearsal")},
                        {"Event3", QStringLiteral("Engagement Party")},
                        {"Event4", QStringLiteral("Bridal Shower")},
                        {"Event5", QStringLiteral("Bachelorette Party")},
                        {"Event6", QStringLiteral("Bachelor Party")},
                        {"Event7", QStringLiteral("Bridesmaids' Luncheon")},
                        {"Event8", QStringLiteral("")},
                        {"Event9", QStringLiteral("")},
                        {"Event0", QStringLiteral("Miscellaneous")},
                        {"GuestOf3", QStringLiteral("Bride's Family")},
                        {"GuestOf4", QStringLiteral("Groom's Family")},
                        {"GuestOf5", QStringLiteral("B-List")},
                        {"MenuItem1", QStringLiteral("Main Menu")},
                        {"MenuItem2", QStringLiteral("Vegetarian Menu")},
                        {"MenuItem3", QStringLiteral("Childs Menu")},
                        {"LabelLandscape", true},
                        {"LandEnvl", true},
                        {"LandRSVP", true},
                        {"RSVPLand", true}});
  table.setString(QStringLiteral("InvMemo"), invitation);
  table.post();
  table.edit();
  writeDefaults(table, {{"InvCkLock", false},
                        {"InvEd1", fontName},
                        {"InvEd2", fontSize},
                        {"InvEd4", QStringLiteral("1.5")},
                        {"InvEd5", QStringLiteral("2")}});
  table.setString(QStringLiteral("ReceptMemo"), reception);
  table.post();
  table.edit();
  writeDefaults(table, {{"LabelTopMargin", QStringLiteral("0")},
                        {"LabelLeftMargin", QStringLiteral("0")},
                        {"LabelFont", fontName},
                        {"LabelFontSize", fontSize},
                        {"LabelFontColor", StationeryFonts::DefaultColor},
                        {"InvEnvCols", 3},
                        {"InvEnvRows", 2},
                        {"InvEnvHeight", QStringLiteral("3.125")},
                        {"InvEnvWidth", QStringLiteral("3.625")},
                        {"InviteLandEnvl", false},
                        {"ReceptLandEnvl", false},
                        {"ReceptCkLock", false},
                        {"ReceptEd1", fontName},
                        {"ReceptEd2", fontSize},
                        {"ReceptEd4", QStringLiteral("1.5")},
                        {"ReceptEd5", QStringLiteral("2")},
                        {"AddMemo2", QStringLiteral("Use this space for\nyour Return Address")},
                        {"AddEd2", fontName},
                        {"AddEd3", fontSize},
                        {"AddEd5", QStringLiteral("2.0")},
                        {"AddEd6", QStringLiteral("-2.0")},
                        {"AddEdR2", fontName},
                        {"AddEdR3", fontSize},
                        {"AddEdR5", QStringLiteral("0.0")},
                        {"AddEdR6", QStringLiteral("0.0")},
                        {"AddEd14", 1},
                        {"ReturnMemo2", QStringLiteral("Your Name Goes Here\nYour Address Goes "
                                                       "Here\nCity, State, Zip Goes Here")},
                        {"ReturnEd2", fontName},
                        {"ReturnEd3", fontSize},
                        {"ReturnEd5", QStringLiteral("0.0")},
                        {"ReturnEd6", QStringLiteral(".25")},
                        {"ReturnEdR2", fontName},
                        {"ReturnEdR3", fontSize},
                        {"ReturnEdR5", QStringLiteral("1.0")},
                        {"ReturnEdR6", QStringLiteral("-3.0")},
                        {"ReturnEd14", 1},
                        {"RSVPMemo", QStringLiteral("Press the arrows in lower left for samples")},
                        {"RSVPEd1", fontName},
                        {"RSVPEd2", fontSize},
                        {"RSVPLineFeed", true},
                        {"RSVPEd4", QStringLiteral("1.0")},
                        {"RSVPEd5", QStringLiteral("-0.5")},
                        {"RSVPLock", false}});
  table.post();
  table.close();
  table.setExclusive(false);
  table.setTableName(finalName);
  if (!QFile::rename(dir.filePath(partName), dir.filePath(finalName)))
    throw StoreError(QStringLiteral("Cannot create %1 in %2.")
                         .arg(finalName, QDir::toNativeSeparators(directory)));
  dropPart.dismiss();
  table.open();
  table.setOrderByFields(QStringLiteral("RecordID"));
  table.first();
  fonts = StationeryFonts();
  return true;
}

namespace {
// The current record's value of a field, or an invalid variant when there is none to read.
QVariant readValue(const Table& table, const QString& field) {
  try {
    if (!table.isOpen() || !table.hasField(field) ||
        (table.recordNumber() <= 0 && !table.isEditing()))
      return {};
    if (table.isNull(field))
      return {};
    return table.value(field);
  } catch (const StoreError&) {
    return {};
  }
}
} // namespace

QString SettingsRecord::readText(const Table& table, const QString& field) {
  const QVariant value = readValue(table, field);
  return value.isValid() ? value.toString() : QString();
}

double SettingsRecord::readFloat(const Table& table, const QString& field) {
  bool ok = false;
  const double number = readValue(table, field).toDouble(&ok);
  return ok ? number : 0.0;
}

int SettingsRecord::readInteger(const Table& table, const QString& field) {
  bool ok = false;
  const int number = readValue(table, field).toInt(&ok);
  return ok ? number : 0;
}

bool SettingsRecord::readFlag(const Table& table, const QString& field) {
  const QVariant value = readValue(table, field);
  if (value.typeId() == QMetaType::Bool)
    return value.toBool();
  if (value.typeId() == QMetaType::QString)
    return value.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
  return value.toInt() != 0;
}

QStringList SettingsRecord::eventCaptions(const Table& table) {
  QStringList captions;
  for (int event = 1; event <= 9; ++event)
    captions << readText(table, QStringLiteral("Event") + QString::number(event));
  return captions;
}
