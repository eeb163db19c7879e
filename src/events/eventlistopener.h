// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

struct AppState;
class ShortDateFormat;
class Table;

// Opening an event's to-do list, apart from the screen that shows it: whether the list is
// made afresh, the date it is made from (asking for one when the event has none), the
// miscellaneous list dated from the wedding, and the fall back to the wedding's list.
class EventListOpener {
public:
  // What the opener asks of the user while it decides.
  struct Prompts {
    // The event's date as the user gives it (it is stored in the settings record), or
    // nullopt when the user cancels.
    std::function<std::optional<QDate>(int event)> askDate;
    // A step that failed without stopping the opening.
    std::function<void(const QString& message)> warn;
  };

  // What open() will do.
  struct Plan {
    int event = 1;       // the list to open: the wedding's when the chosen one had no date
    bool create = false; // the file is made afresh and filled with the default items
    QDate creationDate;  // the date the default items are counted from
    QDate eventDate;     // the date the countdown shows
    QString caption;
  };

  // The lists live in the state's data folder; the state is busy while they are written.
  EventListOpener(Table& toDo, Table& settings, AppState& state, const ShortDateFormat& format);

  // Decides how the list of `event` opens, `rebuild` making it afresh. Asks for a missing
  // date; without one the wedding's list is chosen instead, and without the wedding's date
  // there is nothing to open (nullopt). Clears the list's filter first.
  std::optional<Plan> plan(int event, bool rebuild, const Prompts& prompts);

  // Points the to-do table at the planned list and opens it (creating it when planned).
  // Throws StoreError when the file cannot be made or opened.
  void open(const Plan& plan, const QDate& today);

  // The wedding moved by `shiftDays` and its list started over: the miscellaneous list's
  // dated items and its date move with it (its date becomes `weddingDate` when it had none).
  // False when there is nothing to move. Throws StoreError.
  bool redateMiscellaneous(int shiftDays, const QDate& weddingDate, const QDate& today);

  bool listExists(int event) const;

private:
  QString settingsText(const QString& field) const;
  QDate storedDate(int event) const;

  Table& m_toDo;
  Table& m_settings;
  AppState& m_state;
  const ShortDateFormat& m_format;
};
