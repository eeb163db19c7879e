// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingplan.h"
#include "seating/seatingrules.h"

#include <QStringList>

#include <initializer_list>

// Plans written compactly: a tree as its tables, each "name: person, person".
inline SeatTree treeOf(std::initializer_list<QStringList> tables) {
  // Each list must hold at least one string, since first() is taken as the table's name; the rest
  // become its people in order.
  SeatTree tree;
  for (const QStringList& table : tables) {
    SeatTable t{SeatNode{table.first()}, {}};
    for (qsizetype i = 1; i < table.size(); ++i)
      t.people.append(SeatNode{table[i]});
    tree.append(t);
  }
  return tree;
}

// The texts of one tree, a table's people after it: {"Table # 0", "  Ann", ...}.
inline QStringList textsOf(const SeatTree& tree) {
  // People are indented by two spaces so a flat list still shows which table they belong to.
  QStringList texts;
  for (const SeatTable& table : tree) {
    texts << table.node.text;
    for (const SeatNode& person : table.people)
      texts << QStringLiteral("  ") + person.text;
  }
  return texts;
}

inline QStringList tableNames(const SeatTree& tree) {
  QStringList names;
  for (const SeatTable& table : tree)
    names << table.node.text;
  return names;
}

inline SeatingGuest person(const QString& first, const QString& last, const QString& group = {},
                           const QString& guest = {}) {
  SeatingGuest g;
  // The static counter gives every guest made in one test run a distinct record id, across all
  // tests that call this.
  static qint64 nextId = 1;
  g.recordId = nextId++;
  g.firstName = first;
  g.lastName = last;
  // A null group becomes NoGroupName, while an empty but non-null one stays empty.
  g.group = group.isNull() ? NoGroupName : group;
  g.guest = guest;
  g.rsvp = true;
  // guestRsvp is set only when a guest name was given.
  g.guestRsvp = !guest.isEmpty();
  return g;
}

inline SeatingOptions plainOptions() {
  // Four options are turned off; the rest keep the defaults of SeatingOptions.
  SeatingOptions options;
  options.titles = false;
  options.showMenus = false;
  options.useIcons = false;
  options.groupsTogether = false;
  return options;
}

inline const QStringList TestMenus{QStringLiteral("Main Menu"), QStringLiteral("Vegetarian Menu"),
                                   QStringLiteral("Childs Menu")};
