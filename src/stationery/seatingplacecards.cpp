// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/seatingplacecards.h"

#include "seating/file/seatingfile.h"

#include <QFile>

namespace {

// Turns a seating-file read into place tables, or into nothing if the read was incomplete, filling
// `error` when a pointer is given. Tables come from the left tree first, then the right. Each
// table carries its node caption and its people's captions in plan order.
std::optional<QList<SeatingPlaceTable>>
placeTables(const SeatingFileRead& read, const SeatingFileContents& contents, QString* error) {
  if (!read.isComplete()) {
    // Cards from part of a plan would leave the guests of the rest without theirs unnoticed.
    if (error)
      *error =
          read.error + QStringLiteral("\n\nNo place cards can be made from it. Make the plan again "
                                      "with Create Tree on the Seating Tree page, or restore "
                                      "Seating.dat from a backup on the File Utilities page.");
    return std::nullopt;
  }
  QList<SeatingPlaceTable> tables;
  for (PlanSide side : {PlanSide::Left, PlanSide::Right}) {
    for (const SeatTable& table : contents.plan.tree(side)) {
      SeatingPlaceTable placeTable{table.node.text, {}};
      for (const SeatNode& person : table.people)
        placeTable.people.append(person.text);
      tables.append(placeTable);
    }
  }
  return tables;
}

} // namespace

std::optional<QList<SeatingPlaceTable>>
parseSeatingPlaceTables(const QByteArray& content, const QString& path, QString* error) {
  SeatingFileContents contents;
  const SeatingFileRead read = parseSeatingFile(content, path, contents);
  return placeTables(read, contents, error);
}

std::optional<QList<SeatingPlaceTable>> readSeatingPlaceTables(const QString& path,
                                                               QString* error) {
  // A missing file returns nothing and leaves `error` untouched, unlike an unreadable one, which
  // fills it.
  if (!QFile::exists(path))
    return std::nullopt;
  SeatingFileContents contents;
  const SeatingFileRead read = readSeatingFile(path, contents);
  return placeTables(read, contents, error);
}

QString noSeatingTreeMessage() {
  return QStringLiteral("No Seating Tree Data Found\n\nPlease Create a Seating Tree");
}

QString placeCardText(const QString& personCaption, const QString& tableCaption, bool showMenu,
                      bool showTable) {
  // Worked example: "Ann Lee - Fish" gives dash 7, name "Ann Lee", menuAt 7 and menu "Fish". "Ann
  // Lee -Fish" has a " -" but no " - ", so the name is "Ann Lee" and the menu is empty. With
  // showMenu an empty menu still adds its own line, so the table caption stays on the third line.
  const int dash = int(personCaption.indexOf(QLatin1String(" -")));
  const QString name = dash < 0 ? personCaption : personCaption.left(dash);
  const int menuAt = int(personCaption.indexOf(QLatin1String(" - ")));
  const QString menu = (dash < 0 || menuAt < 0) ? QString() : personCaption.mid(menuAt + 3);
  QString text = name;
  if (showMenu)
    text += QLatin1Char('\n') + menu;
  if (showTable)
    text += QLatin1Char('\n') + tableCaption;
  return text;
}
