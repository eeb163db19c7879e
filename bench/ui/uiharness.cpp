// SPDX-License-Identifier: GPL-3.0-or-later
#include "uiharness.h"

#include "budget/budgetmodule.h"
#include "events/eventsmodule.h"
#include "files/filesmodule.h"
#include "guests/guestsmodule.h"
#include "maps/mapsmodule.h"
#include "overview/overviewmodule.h"
#include "reports/reportsmodule.h"
#include "seating/seatingmodule.h"
#include "shell/datamodule.h"
#include "shell/startup.h"
#include "stationery/invitationmodule.h"
#include "stationery/stationerymodule.h"
#include "store/table.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <stdexcept>

// Counts every message in `messages` and answers Yes to YesNo and YesNoCancel questions and Ok to
// any other set of buttons, so confirmations go ahead unattended.
Dialogs::Answer QuietDialogs::message(const QString&, const QString&, Buttons buttons, Icon) {
  ++messages;
  return buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel ? Answer::Yes : Answer::Ok;
}
// Hands back the initial font, as though the person accepted it unchanged.
std::optional<QFont> QuietDialogs::chooseFont(const QFont& initial, QWidget*) { return initial; }
// An empty name is what a cancelled file dialog gives, so no file is ever opened or saved through
// this.
QString QuietDialogs::openFileName(const QString&, const QString&, const QString&, QWidget*) {
  return {};
}
QString QuietDialogs::saveFileName(const QString&, const QString&, const QString&, QWidget*) {
  return {};
}
QString QuietDialogs::existingDirectory(const QString&, const QString&, QWidget*) { return {}; }
// Both printing dialogs report acceptance, so the print paths run on through the PainterCanvas.
bool QuietDialogs::print(QPrinter&, QWidget*) { return true; }
bool QuietDialogs::printerSetup(QPrinter&, QWidget*) { return true; }
// Rejects without ever showing the dialog.
int QuietDialogs::exec(QDialog&) { return QDialog::Rejected; }

// m_budget is built from m_context's clock, date format and currency symbol; m_context is declared
// before m_budget, so it is constructed first.
Program::Program(const QString& dataFolder, const QDate& today)
    : m_folder(dataFolder),
      m_budget(m_context.clock(), m_context.dateFormat(), m_context.currencySymbol()) {
  m_context.setStopWindow(m_stopWindow);
  // The clock is fixed at noon of `today`, so date-dependent results are the same from run to run.
  m_context.clock().setNow(QDateTime(today, QTime(12, 0)));
  registerOverview(m_context);
  registerGuests(m_context);
  registerReports(m_context);
  registerBudget(m_context, m_budget);
  registerEvents(m_context);
  registerSeating(m_context);
  registerStationery(m_context, {.invitations = createInvitationScreen, .maps = createMapScreen});
  registerFiles(m_context, {});
}

// The window goes first, while the context, dialogs and tables it uses still exist.
Program::~Program() { m_window.reset(); }

void Program::start() {
  if (m_window) {
    m_window->close(); // the closing save
    m_window.reset();
    // The four tables are closed only after the old window's closing save, so Startup::run opens
    // them afresh.
    DataModule& data = m_context.data();
    for (Table* table : {&data.toDo, &data.guests, &data.groups, &data.settings})
      table->close();
  }
  // A null window from Startup::run means startup failed, and the benchmark cannot go on.
  m_window = Startup::run(m_context, m_folder);
  if (!m_window)
    throw std::runtime_error("the program did not start");
  // A fixed window size keeps layouts and paint costs comparable between runs.
  m_window->resize(1366, 768);
  m_window->show();
  settle(m_window.get());
}

// The Page value is used as the tab index in pageControl; start must have run first.
QWidget* Program::page(Page page) const { return m_window->pageControl()->widget(int(page)); }

void settle(QWidget* widget) {
  QCoreApplication::processEvents();
  // Rendering into a throwaway image forces layout and painting now; the image itself is
  // discarded.
  QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
  widget->render(&image);
}

double residentMegabytes() {
  // VmRSS is read in kB, e.g. "VmRSS:   204800 kB" gives 204800 / 1024 = 200; the result is 0 when
  // the file cannot be opened or has no such line.
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}
