// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/stopwindow.h"
#include "recordingcanvas.h"
#include "scripteddialogs.h"
#include "shell/appcontext.h"
#include "tempdir.h"

#include <QDateTime>
#include <QSettings>

// The program's context as a test needs it: a fresh data folder, scripted dialogs, the
// recording canvas as printer, a stop window, a frozen clock (noon, 13 June 2026, unless
// the test sets another moment), the "m/d/yyyy" date format, "$" as currency symbol and a
// settings file of its own, whatever the machine's locale and user. The
// tables are bound to the folder but not opened; each fixture opens what it uses.
class TestEnvironment {
public:
  TestEnvironment();
  ~TestEnvironment();
  TestEnvironment(const TestEnvironment&) = delete;
  TestEnvironment& operator=(const TestEnvironment&) = delete;

  AppContext& context() { return m_context; }
  AppState& state() { return m_context.state(); }
  DataModule& data() { return m_context.data(); }
  Clock& clock() { return m_context.clock(); }
  ScriptedDialogs& dialogs() { return m_dialogs; }
  RecordingCanvas& canvas() { return m_canvas; }
  StopWindow& stopWindow() { return m_stopWindow; }
  const TempDataDir& dir() const { return m_dir; }
  QString path() const { return m_dir.path(); }

  // Freezes the clock at a moment.
  void setNow(const QDateTime& moment) { m_context.clock().setNow(moment); }
  // The program's short date format, given to the shared tables too.
  const ShortDateFormat& dateFormat() const { return m_context.dateFormat(); }
  void setDateFormat(const ShortDateFormat& format) { m_context.setDateFormat(format); }
  const QString& currencySymbol() const { return m_context.currencySymbol(); }
  // What the desktop remembers (the window's place), in a folder of its own beside the data.
  QSettings& userSettings() { return m_userSettings; }

private:
  TempDataDir m_dir;
  ScriptedDialogs m_dialogs;
  RecordingCanvas m_canvas{&m_dialogs};
  AppContext m_context{m_dialogs, m_canvas};
  StopWindow m_stopWindow;
  TempDataDir m_settingsDir;
  QSettings m_userSettings{m_settingsDir.file(QStringLiteral("Vowcraft.conf")),
                           QSettings::IniFormat};
};
