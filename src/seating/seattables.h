// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/fielddef.h"

#include <QList>
#include <QString>
#include <QUndoCommand>

#include <optional>

class Table;

// The tables of the room: how many seats each table of the plan has, and where it stands in
// the room for the floor plan. Kept in SeatTables.dat, one record a table, found by the
// table's name in the plan. A plan table without a record has "Max Per Table" seats and no
// place yet.

inline const QString SeatTablesFileName = QStringLiteral("SeatTables.dat");

namespace SeatTableField {
inline const QString RecordId = QStringLiteral("RecordID");
inline const QString Name = QStringLiteral("Name");   // the table node's text
inline const QString Seats = QStringLiteral("Seats"); // a whole number of at least 1
inline const QString Shape = QStringLiteral("Shape"); // "Round", "Rectangle" or "Head"
// The centre in the room, in metres from the room's top-left corner; no value until placed.
inline const QString X = QStringLiteral("X");
inline const QString Y = QStringLiteral("Y");
inline const QString Rotation = QStringLiteral("Rotation"); // degrees clockwise
// The table top in metres: a round table's diameter is its width; no value for the default.
inline const QString Width = QStringLiteral("Width");
inline const QString Depth = QStringLiteral("Depth");
} // namespace SeatTableField

enum class TableShape { Round, Rectangle, Head };

QString tableShapeText(TableShape shape);
// Any other text, the empty one included, is a round table.
TableShape tableShapeFromText(const QString& text);

struct SeatTableEntry {
  qint64 recordId = 0; // 0 before it is stored
  QString name;
  int seats = 0; // below 1: "Max Per Table"
  TableShape shape = TableShape::Round;
  std::optional<double> x;
  std::optional<double> y;
  double rotation = 0;
  std::optional<double> width;
  std::optional<double> depth;

  bool operator==(const SeatTableEntry&) const = default;
};

// A table of that name and number of seats, not placed in the room.
inline SeatTableEntry tableWithSeats(const QString& name, int seats) {
  SeatTableEntry entry;
  entry.name = name;
  entry.seats = seats;
  return entry;
}

FieldDefs seatTableFieldDefs();
IndexDefs seatTableIndexDefs();

// Binds the table to SeatTables.dat in the folder and opens it, creating the file first when
// there is none. A file without the table fields is refused with a StoreError naming it.
void openSeatTables(Table& tables, const QString& directory);

// The most records the table sizes file may hold; every table of the plan is looked up in them.
inline constexpr int SeatTableLimit = 10000;

// Every record, in the order the tables were first sized. A file of more than SeatTableLimit
// records is refused with a StoreError naming it.
QList<SeatTableEntry> readSeatTables(Table& tables);

// The record of the plan table of that name, if it has one.
std::optional<SeatTableEntry> seatTableNamed(const QList<SeatTableEntry>& entries,
                                             const QString& name);

// The seats of the plan table of that name: its record's, else `maxPerTable`.
int seatsOf(const QList<SeatTableEntry>& entries, const QString& name, int maxPerTable);

// Sets the seats of a plan table, making its record when it has none.
void setTableSeats(Table& tables, const QString& name, int seats);
// Stores the whole record of one table (found by name, made when missing).
void writeSeatTable(Table& tables, const SeatTableEntry& entry);
// A table renamed in the plan keeps its seats and place.
void renameSeatTable(Table& tables, const QString& oldName, const QString& newName);
// A table deleted from the plan forgets its seats and place; false when it had no record.
bool removeSeatTable(Table& tables, const QString& name);

// "3 over" for a table holding more people than it has seats; empty otherwise.
QString overSeatsText(int people, int seats);

// A table of the plan renamed or deleted takes its record along, as one step of the plan's
// history: `before` and `after` are the table's record on either side of the edit (no value:
// none), and an undo brings back what was.
class SeatTableRecordCommand : public QUndoCommand {
public:
  SeatTableRecordCommand(Table& tables, std::optional<SeatTableEntry> before,
                         std::optional<SeatTableEntry> after);
  void redo() override { move(m_before, m_after); }
  void undo() override { move(m_after, m_before); }

private:
  void move(const std::optional<SeatTableEntry>& from, const std::optional<SeatTableEntry>& to);

  Table& m_tables;
  std::optional<SeatTableEntry> m_before;
  std::optional<SeatTableEntry> m_after;
};
