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

// One field of the settings record: its name, type and text size, and the value a new record
// gets (none when invalid).
struct SettingsFieldSpec {
  QString name;
  FieldType type;
  // The text width of Text fields; every other type in the table below uses 0.
  int size;
  // An invalid variant leaves the field unset in a new record; a valid one, even an empty string,
  // is written.
  QVariant initial;
};

// A numbered run (Event0 ... Event9 and the like); `initial` holds the first fields' values.
void appendRun(QList<SettingsFieldSpec>& fields, const QString& stem, int from, int to, int size,
               const QStringList& initial = {}) {
  // `from` and `to` are inclusive, and field i takes initial[i - from] while there is one. Event
  // 0..9 has ten texts, so Event8 and Event9 get empty strings, which are valid and therefore
  // written, unlike the unset GuestOf6.
  for (int i = from; i <= to; ++i)
    fields.append({SettingsField::numbered(stem, i), FieldType::Text, size,
                   i - from < initial.size() ? QVariant(initial[i - from]) : QVariant()});
}

// The fields in the order they are created. The two card texts start as the sample files of
// the data folder say, which openOrCreate reads.
const QList<SettingsFieldSpec>& settingsFields() {
  // Built once, on the first call, and returned by reference. fieldDefs and openOrCreate both walk
  // it, so its order is the column order of a new file.
  static const QList<SettingsFieldSpec> all = [] {
    using T = FieldType;
    using namespace SettingsField;
    // The font fields start as the printing screens' text areas start.
    const QString fontName = QString::fromLatin1(StationeryFonts::DefaultFamily);
    const double fontSize = StationeryFonts::DefaultPointSize;
    // The fixed fields come first, then the four numbered runs, then the printing fields.
    QList<SettingsFieldSpec> fields = {
        {RecordId, T::AutoInc, 0, {}},
        {WedDay, T::Date, 0, {}},
        {BridesName, T::Text, 36, QStringLiteral("Bride's Name")},
        {GroomsName, T::Text, 36, QStringLiteral("Groom's Name")},
        {SeatingCounter, T::Integer, 0, 0},
        {Title, T::Text, 34, QStringLiteral("Mr. and Mrs.")},
        {FontName, T::Text, 34, QStringLiteral("MS Sans Serif")},
        {FontSize, T::Integer, 0, 14},
        {CoverFontName, T::Text, 34, QStringLiteral("Arial")},
        {CoverFontSize, T::Integer, 0, 14},
        {BackupPath, T::Text, 64, QStringLiteral("A:")},
    };
    appendRun(fields, EventCaption, 0, 9, 34,
              {QStringLiteral("Miscellaneous"), QStringLiteral("Ceremony/Reception"),
               QStringLiteral("Rehearsal"), QStringLiteral("Engagement Party"),
               QStringLiteral("Bridal Shower"), QStringLiteral("Bachelorette Party"),
               QStringLiteral("Bachelor Party"), QStringLiteral("Bridesmaids' Luncheon"),
               QStringLiteral(""), QStringLiteral("")});
    appendRun(fields, GuestOfCaption, 3, 6, 34,
              {QStringLiteral("Bride's Family"), QStringLiteral("Groom's Family"),
               QStringLiteral("B-List")});
    appendRun(fields, MenuCaption, 1, 8, 34,
              {QStringLiteral("Main Menu"), QStringLiteral("Vegetarian Menu"),
               QStringLiteral("Childs Menu")});
    // No initial values, so a new record leaves all ten unset.
    appendRun(fields, EventToDoDate, 0, 9, 16);
    fields += QList<SettingsFieldSpec>{
        {LabelLandscape, T::Boolean, 0, true},
        {LabelTopMargin, T::Text, 12, QStringLiteral("0")},
        {LabelLeftMargin, T::Text, 12, QStringLiteral("0")},
        {LabelFont, T::Text, 34, fontName},
        {LabelFontSize, T::Float, 0, fontSize},
        {LabelFontColor, T::Integer, 0, StationeryFonts::DefaultColor},
        {LabelFontBold, T::Boolean, 0, {}},
        {LabelFontItalic, T::Boolean, 0, {}},
        {LandEnvl, T::Boolean, 0, true},
        {LandRSVP, T::Boolean, 0, true},
        {InvEnvCols, T::Integer, 0, 3},
        {InvEnvRows, T::Integer, 0, 2},
        {InvEnvHeight, T::Text, 16, QStringLiteral("3.125")},
        {InvEnvWidth, T::Text, 16, QStringLiteral("3.625")},
        {InviteLandEnvl, T::Boolean, 0, false},
        {InvMemo, T::Memo, 0, {}},
        {InvCkLock, T::Boolean, 0, false},
        {InvEd1, T::Text, 34, fontName},
        {InvEd2, T::Float, 0, fontSize},
        {InvEd4, T::Text, 16, QStringLiteral("1.5")},
        {InvEd5, T::Text, 16, QStringLiteral("2")},
        {InvFontColor, T::Integer, 0, {}},
        {InvFontBold, T::Boolean, 0, {}},
        {InvFontItalic, T::Boolean, 0, {}},
        {ReceptLandEnvl, T::Boolean, 0, false},
        {ReceptMemo, T::Memo, 0, {}},
        {ReceptCkLock, T::Boolean, 0, false},
        {ReceptEd1, T::Text, 34, fontName},
        {ReceptEd2, T::Float, 0, fontSize},
        {ReceptEd4, T::Text, 16, QStringLiteral("1.5")},
        {ReceptEd5, T::Text, 16, QStringLiteral("2")},
        {ReceptFontColor, T::Integer, 0, {}},
        {ReceptFontBold, T::Boolean, 0, {}},
        {ReceptFontItalic, T::Boolean, 0, {}},
        {AddMemo2, T::Memo, 0, QStringLiteral("Use this space for\nyour Return Address")},
        {AddEd2, T::Text, 34, fontName},
        {AddEd3, T::Float, 0, double(StationeryFonts::EnvelopeAddressPointSize)},
        {AddEd5, T::Text, 16, QStringLiteral("2.0")},
        {AddEd6, T::Text, 16, QStringLiteral("-2.0")},
        {AddEdR2, T::Text, 34, fontName},
        {AddEdR3, T::Float, 0, fontSize},
        {AddEdR5, T::Text, 16, QStringLiteral("0.0")},
        {AddEdR6, T::Text, 16, QStringLiteral("0.0")},
        {AddEd8, T::Integer, 0, {}},
        {AddEd14, T::Integer, 0, 1},
        {AddFontColorG, T::Integer, 0, {}},
        {AddFontBoldG, T::Boolean, 0, {}},
        {AddFontItalicG, T::Boolean, 0, {}},
        {AddFontColorA, T::Integer, 0, {}},
        {AddFontBoldA, T::Boolean, 0, {}},
        {AddFontItalicA, T::Boolean, 0, {}},
        {ReturnMemo2, T::Memo, 0,
         QStringLiteral("Your Name Goes Here\nYour Address Goes "
                        "Here\nCity, State, Zip Goes Here")},
        {ReturnEd2, T::Text, 34, fontName},
        {ReturnEd3, T::Float, 0, fontSize},
        {ReturnEd5, T::Text, 16, QStringLiteral("0.0")},
        {ReturnEd6, T::Text, 16, QStringLiteral(".25")},
        {ReturnEdR2, T::Text, 34, fontName},
        {ReturnEdR3, T::Float, 0, fontSize},
        {ReturnEdR5, T::Text, 16, QStringLiteral("1.0")},
        {ReturnEdR6, T::Text, 16, QStringLiteral("-3.0")},
        {ReturnEd8, T::Integer, 0, {}},
        {ReturnEd14, T::Integer, 0, 1},
        {ReturnFontColorG, T::Integer, 0, {}},
        {ReturnFontBoldG, T::Boolean, 0, {}},
        {ReturnFontItalicG, T::Boolean, 0, {}},
        {ReturnFontColorA, T::Integer, 0, {}},
        {ReturnFontBoldA, T::Boolean, 0, {}},
        {ReturnFontItalicA, T::Boolean, 0, {}},
        {RSVPMemo, T::Memo, 0, QStringLiteral("Press the arrows in lower left for samples")},
        {RSVPEd1, T::Text, 34, fontName},
        {RSVPEd2, T::Float, 0, fontSize},
        {RSVPLineFeed, T::Boolean, 0, true},
        {RSVPEd4, T::Text, 16, QStringLiteral("1.0")},
        {RSVPEd5, T::Text, 16, QStringLiteral("-0.5")},
        {RSVPFontColor, T::Integer, 0, {}},
        {RSVPFontBold, T::Boolean, 0, {}},
        {RSVPFontItalic, T::Boolean, 0, {}},
        {RSVPLock, T::Boolean, 0, false},
        {RSVPLand, T::Boolean, 0, true},
    };
    return fields;
  }();
  return all;
}

// Any error InstallationFiles::read reports becomes a StoreError. The bytes are taken as UTF-8.
QString readSample(const QString& directory, const QString& name) {
  QString error;
  const QByteArray bytes = InstallationFiles::read(QDir(directory).filePath(name), error);
  if (!error.isEmpty())
    throw StoreError(error);
  return QString::fromUtf8(bytes);
}

} // namespace

// Keeps name, type and size in creation order and drops the initial values.
FieldDefs SettingsRecord::fieldDefs() {
  FieldDefs defs;
  for (const SettingsFieldSpec& field : settingsFields())
    defs.append({field.name, field.type, field.size});
  return defs;
}

bool SettingsRecord::openOrCreate(Table& table, const QString& directory, AppState& state,
                                  StationeryFonts& fonts) {
  // Held for the whole call, over both the open path and the create path.
  BusyGuard busy(state);
  table.setDatabaseName(directory);
  table.setTableName(QString::fromLatin1(FileName));

  // A folder in the file's place is opened too, so that the store names it for what it is.
  if (table.exists() || QFileInfo(table.filePath()).isDir()) {
    // An existing file is opened with its first record by RecordID current, and false says nothing
    // was created.
    table.open();
    table.setOrderByFields(SettingsField::RecordId);
    table.first();
    applyStoredFonts(table, fonts);
    return false;
  }

  // The record is written whole under a passing name and only then takes the file's name:
  // a start that fails here leaves no settings file, and the next start creates it again.
  const QString invitation = readSample(directory, QStringLiteral("sample.rtf"));
  const QString reception = readSample(directory, QStringLiteral("sample2.rtf"));
  const QDir dir(directory);
  const QString finalName = QString::fromLatin1(FileName);
  // The record is built under this name; its "-journal" sibling is removed along with it on
  // failure.
  const QString partName = finalName + QStringLiteral(".new");
  // Armed from here until dismiss(). Any exception from createTable to the rename cancels and
  // closes the table, resets its name to the final one, and deletes the part files.
  auto dropPart = qScopeGuard([&] {
    // Cancel and close may throw on a half-made table; the error is logged and swallowed so the
    // files are still removed and the guard itself never throws.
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
  // Exclusive only while the part file is built; the flag is cleared before the rename.
  table.setExclusive(true);
  // One unnamed index, on RecordID.
  table.createTable(fieldDefs(), {{QString(), SettingsField::RecordId, true, true}});
  table.open();
  table.setOrderByFields(SettingsField::RecordId);
  table.append();
  // Only valid initial values are written; the other fields keep what a fresh record holds.
  for (const SettingsFieldSpec& field : settingsFields())
    if (field.initial.isValid())
      table.setValue(field.name, field.initial);
  // The two memos come from the sample files read above, since their specs have no initial value.
  table.setString(SettingsField::InvMemo, invitation);
  table.setString(SettingsField::ReceptMemo, reception);
  table.post();
  // The part file is closed before it is renamed.
  table.close();
  table.setExclusive(false);
  table.setTableName(finalName);
  // A failed rename throws, and the guard, still armed, removes the part file.
  if (!QFile::rename(dir.filePath(partName), dir.filePath(finalName)))
    throw StoreError(QStringLiteral("Cannot create %1 in %2.")
                         .arg(finalName, QDir::toNativeSeparators(directory)));
  // From here the file is the real settings file and must not be removed.
  dropPart.dismiss();
  table.open();
  table.setOrderByFields(SettingsField::RecordId);
  table.first();
  // A new file returns true and resets `fonts` to a default StationeryFonts instead of reading
  // them from the record.
  fonts = StationeryFonts();
  return true;
}

namespace {
// The current record's value of a field, or an invalid variant when there is none to read.
QVariant readValue(const Table& table, const QString& field) {
  // An invalid variant comes back in several cases: any StoreError, a closed table, an unknown
  // field, no current record (recordNumber 0 or less while not editing), or a null value. The
  // readers below turn it into empty, 0 or false.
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

// Both a missing value and a non-number give 0.0. For example, a Text field holding "3.125" reads
// as 3.125.
double SettingsRecord::readFloat(const Table& table, const QString& field) {
  bool ok = false;
  const double number = readValue(table, field).toDouble(&ok);
  return ok ? number : 0.0;
}

// A missing value or text that is not a whole number gives 0. For example, "2" reads as 2, but
// "2.5" does not convert and gives 0.
int SettingsRecord::readInteger(const Table& table, const QString& field) {
  bool ok = false;
  const int number = readValue(table, field).toInt(&ok);
  return ok ? number : 0;
}

// A Boolean is read directly, and text counts only when it is "true" in any letter case. Anything
// else is true when its integer value is non-zero, so an invalid variant reads false.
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
  // Starts at 1, so Event0 is not among the captions. The list always has nine entries, empty ones
  // included, and index 0 holds Event1.
  for (int event = 1; event <= 9; ++event)
    captions << readText(table, SettingsField::numbered(SettingsField::EventCaption, event));
  return captions;
}
