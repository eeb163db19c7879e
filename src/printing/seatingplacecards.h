// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// Place cards from the saved seating plan: the tables of Seating.dat with the people at each.
struct SeatingPlaceTable {
  QString caption;
  QStringList people; // node captions: "Name - Menu"
};

// Reads the node lines of a seating file (after its eight header lines; "---" lines are
// separators). Nothing when the file is missing or unreadable.
std::optional<QList<SeatingPlaceTable>> readSeatingPlaceTables(const QString& path);
std::optional<QList<SeatingPlaceTable>> parseSeatingPlaceTables(const QByteArray& content);

QString noSeatingTreeMessage();

// The text of a place card for a person's node caption: the name up to " -", then the menu
// (after " - ") and the table's caption on lines of their own when asked for.
QString placeCardText(const QString& personCaption, const QString& tableCaption, bool showMenu,
                      bool showTable);
