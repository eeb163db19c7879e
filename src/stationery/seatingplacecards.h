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

// The tables of a seating file, left tree then right, read by the seating plan's own reader.
// Nothing when the file is missing, or when it cannot be read whole: then `error` (when
// given) says why and what the user can do; a missing file leaves it empty.
std::optional<QList<SeatingPlaceTable>> readSeatingPlaceTables(const QString& path,
                                                               QString* error = nullptr);
// The same from the file's bytes; `path` names the file in the message.
std::optional<QList<SeatingPlaceTable>>
parseSeatingPlaceTables(const QByteArray& content, const QString& path, QString* error = nullptr);

QString noSeatingTreeMessage();

// The text of a place card for a person's node caption: the name up to " -", then the menu
// (after " - ") and the table's caption on lines of their own when asked for.
QString placeCardText(const QString& personCaption, const QString& tableCaption, bool showMenu,
                      bool showTable);
