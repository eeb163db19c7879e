// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/appstate.h"
#include "shell/clock.h"
#include "shell/datamodule.h"
#include "shell/pagescreen.h"
#include "shell/stationeryfonts.h"
#include "store/shortdateformat.h"

class Dialogs;
class PrinterCanvas;
class QSettings;
class StopWindow;

// Everything program-wide, made once by app/main.cpp (or by a test's TestEnvironment) and
// handed to the main window and to each subsystem's page factory. Screens keep a reference;
// rule classes below them receive only the parts they use (a Table&, the Clock, Dialogs&...).
class AppContext {
public:
  AppContext(Dialogs& dialogs, PrinterCanvas& printer);
  AppContext(const AppContext&) = delete;
  AppContext& operator=(const AppContext&) = delete;

  AppState& state() { return m_state; }
  DataModule& data() { return m_data; }
  Clock& clock() { return m_clock; }
  StationeryFonts& fonts() { return m_fonts; }
  ShellHooks& hooks() { return m_hooks; }
  Dialogs& dialogs() { return *m_dialogs; }
  // The canvas every printout draws on: the system printer, or a test's recording canvas.
  PrinterCanvas& printer() { return *m_printer; }
  void setPrinter(PrinterCanvas& printer) { m_printer = &printer; }
  // The "Printing" window of list printouts; set by whoever builds the context.
  StopWindow& stopWindow() { return *m_stopWindow; }
  void setStopWindow(StopWindow& window) { m_stopWindow = &window; }

  // The data folder: every table lives here.
  const QString& dataDirectory() const { return m_state.dataDirectory; }

  // The program's short date format (the system's, with four-digit years): every date
  // shown, parsed or written into a filter. Setting it gives it to the tables of data();
  // a table made elsewhere takes it from here or from the table it works beside.
  const ShortDateFormat& dateFormat() const { return m_dateFormat; }
  void setDateFormat(const ShortDateFormat& format);
  // The currency symbol of amounts (the locale's).
  const QString& currencySymbol() const { return m_currencySymbol; }
  void setCurrencySymbol(const QString& symbol) { m_currencySymbol = symbol; }

  // Where the desktop keeps what it remembers between runs (the window's place), or nullptr
  // to remember nothing; app/main.cpp gives the user's own settings file.
  QSettings* userSettings() const { return m_userSettings; }
  void setUserSettings(QSettings* settings) { m_userSettings = settings; }

private:
  AppState m_state;
  DataModule m_data;
  Clock m_clock;
  StationeryFonts m_fonts;
  ShellHooks m_hooks;
  Dialogs* m_dialogs;
  PrinterCanvas* m_printer;
  StopWindow* m_stopWindow = nullptr;
  ShortDateFormat m_dateFormat;
  QString m_currencySymbol;
  QSettings* m_userSettings = nullptr;
};
