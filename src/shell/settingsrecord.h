// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/settingsfields.h"
#include "store/fielddef.h"

#include <QString>
#include <QStringList>

class Table;
struct AppState;
struct StationeryFonts;

// The one record of WedDat2.dat: the couple's names and cover font, event and menu
// captions, to-do dates, backup path and every stationery printing setting.
class SettingsRecord {
public:
  static constexpr auto FileName = "WedDat2.dat";

  // The fields in the order they are created.
  static FieldDefs fieldDefs();

  // Opens the settings file of `directory` in `table`, or creates it with the default record
  // when it is missing (rich-text samples read from sample.rtf and sample2.rtf there).
  // An existing file gets its stored fonts applied to `fonts`; a new one resets them. The busy
  // flag is set meanwhile. Returns true when the file was created. Store and file errors are
  // thrown.
  static bool openOrCreate(Table& table, const QString& directory, AppState& state,
                           StationeryFonts& fonts);

  // Reads that never fail: a missing field, no value or a value that does not convert gives
  // the empty text, 0.0, 0 or false.
  static QString readText(const Table& table, const QString& field);
  static double readFloat(const Table& table, const QString& field);
  static int readInteger(const Table& table, const QString& field);
  static bool readFlag(const Table& table, const QString& field);

  // The captions of events 1 to 9 (Event1 ... Event9) as stored, for every event chooser.
  static QStringList eventCaptions(const Table& table);
};
