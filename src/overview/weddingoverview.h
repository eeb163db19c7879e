// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ShortDateFormat;
class Table;

// Replies to one event: people invited, the persons' own guests counted. Every invited
// person is in exactly one of yes, no and awaiting.
struct EventReplies {
  int event = 0; // 1..9
  QString caption;
  int invited = 0;
  int yes = 0;
  int no = 0;
  int awaiting() const { return invited - yes - no; }
  // "Ceremony/Reception: 10 invited, 7 yes, 2 no, 1 awaiting"
  QString line() const;
};

// A named menu of the main event: who is invited with it, and who of them said yes.
struct MenuCount {
  int number = 0; // 1..8
  QString caption;
  int invited = 0;
  int yes = 0;
};

struct GuestFigures {
  QList<EventReplies> events; // the events with invitations, by number
  QList<MenuCount> menus;     // the named menus, by number
  int childrenInvited = 0;    // to the main event
  int childrenYes = 0;
  // "Vegetarian Menu: 12 invited, 8 yes", one per menu, then the children.
  QStringList mealLines() const;
};

// Reads every guest the table admits in one scan; the cursor
// stays. A person's guest says no
// by their own box or by the person's: they come together. Whoever ticked both yes and no
// counts as no, so nobody is counted as coming who has not settled it.
GuestFigures readGuestFigures(const Table& guests, const Table& settings);

struct CategoryFigures {
  QString name;
  QString payer;
  qint64 planned = 0; // the category's Budget
  qint64 cost = 0;    // its items' Total
  qint64 paid = 0;    // its items' Deposit
};

struct PayerShare {
  QString payer; // "No payer" for categories naming none
  qint64 planned = 0;
};

// An item with a balance left to pay, due in the next 30 days or overdue.
struct PaymentDue {
  QString category;
  QString item;
  QDate due;
  qint64 balance = 0;
  bool overdue = false;
};

struct BudgetFigures {
  bool exists = false; // no budget file yet: nothing planned
  QList<CategoryFigures> categories;
  QList<PayerShare> payers; // by planned amount, largest first
  // The budget page's footer: the sums of the categories' Budget, Balance and OverUnder.
  qint64 planned = 0;
  qint64 balance = 0;
  qint64 overUnder = 0;
  qint64 paid = 0;
  QList<PaymentDue> due; // by date
  static constexpr int DueWithinDays = 30;
};

// Reads the category and item files of `directory`, today deciding what is due.
BudgetFigures readBudgetFigures(const QString& directory, const QDate& today);

// An open to-do item due in the next 14 days or overdue.
struct ToDoDue {
  int event = 0; // the list: 1..9, 0 the miscellaneous one
  QString eventCaption;
  QDate date;
  QString item;
  bool overdue = false;
};

// Reads every event's to-do list of `directory` without touching the one the to-do page has
// open, the captions from the settings record.
QList<ToDoDue> readToDoFigures(const QString& directory, const Table& settings, const QDate& today);
inline constexpr int ToDoDueWithinDays = 14;

// Everything the overview page and its printout show.
struct WeddingOverview {
  QDate today;
  QDate weddingDay; // the wedding's to-do date, else WedDay; invalid when neither is set
  GuestFigures guests;
  BudgetFigures budget;
  QList<ToDoDue> toDo;

  // Reads the whole overview. `settings` is the shared settings record.
  static WeddingOverview read(const QString& directory, const Table& settings, const QDate& today);

  // "42 days until the wedding", "The wedding is today", ...
  QString countdownLine() const;
  // The budget's totals in the budget page's money format.
  QStringList budgetLines(const QString& currencySymbol) const;
  // "Payer: $5,000.00 (25 %)" per payer of the plan.
  QStringList payerLines(const QString& currencySymbol) const;
  // "6/20/2026  Flowers: Florist  $500.00, overdue"
  static QString paymentLine(const PaymentDue& payment, const ShortDateFormat& format,
                             const QString& currencySymbol);
  // "6/20/2026  Ceremony/Reception: Order the cake, overdue"
  static QString toDoLine(const ToDoDue& item, const ShortDateFormat& format);
};
