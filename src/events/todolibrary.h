// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Table;

struct ToDoItem {
  QDate date;
  QString text;

  bool operator==(const ToDoItem&) const = default;
};

// The default tasks a fresh list starts with, each dated from the event's day. The wedding
// gets a long plan spread over the months before it; the other events a short plan with
// their caption spliced in; the miscellaneous list the parties, showers and honeymoon.
class DefaultToDoLibrary {
public:
  using AddItem = std::function<void(const QDate& date, const QString& text)>;

  // `add` receives every item in order; `between` runs after each step so that a long fill
  // leaves the window responsive.
  explicit DefaultToDoLibrary(AddItem add, std::function<void()> between = {});

  void FillDefaultToDoList(int event, const QDate& eventDate, const QDate& today,
                           const QString& caption);

  // The i-th text (from 0) falls on start + i * span / parts days, date part. Exact integer
  // arithmetic keeps days from slipping through rounding of a fractional step.
  void AddSpreadItems(const QDate& start, const QStringList& texts, int span, int parts = 100);
  void AddDatedItem(const QDate& date, const QString& text);

  // The hundred tasks spread over the months before the wedding.
  static const QStringList& spreadList();

private:
  void fillWedding(const QDate& day, const QDate& today);
  void fillEvent(const QDate& day, const QString& caption);
  void fillMiscellaneous(const QDate& day);

  AddItem m_add;
  std::function<void()> m_between;
};

// The items a fresh list of the event holds, in order.
QList<ToDoItem> defaultToDoItems(int event, const QDate& eventDate, const QDate& today,
                                 const QString& caption);

// Adds the default items to an open, empty to-do table, each as a record not yet done.
void fillDefaultToDoList(Table& table, int event, const QDate& eventDate, const QDate& today,
                         const QString& caption);
