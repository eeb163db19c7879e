// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/fielddef.h"

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QUndoCommand>

#include <optional>

class Table;

// The reception room of the floor plan: its size and the fixed features in it (dance floor,
// stage, bar, doors), each a captioned rectangle. Kept in SeatRoom.dat, one record for the
// room and one for each feature; lengths in metres from the room's top-left corner.

inline const QString SeatRoomFileName = QStringLiteral("SeatRoom.dat");

namespace SeatRoomField {
inline const QString RecordId = QStringLiteral("RecordID");
inline const QString Kind = QStringLiteral("Kind"); // "Room", "Dance Floor", "Stage", "Bar", "Door"
inline const QString Caption = QStringLiteral("Caption");
inline const QString X = QStringLiteral("X");
inline const QString Y = QStringLiteral("Y");
inline const QString Width = QStringLiteral("Width");
inline const QString Depth = QStringLiteral("Depth");
} // namespace SeatRoomField

enum class RoomFeatureKind { DanceFloor, Stage, Bar, Door };
inline constexpr int RoomFeatureKindCount = 4;

QString roomFeatureText(RoomFeatureKind kind);
// Unknown texts are read as nothing (the record is passed over).
std::optional<RoomFeatureKind> roomFeatureFromText(const QString& text);

struct RoomFeature {
  RoomFeatureKind kind = RoomFeatureKind::DanceFloor;
  QString caption;
  QRectF rect; // metres

  bool operator==(const RoomFeature&) const = default;
};

// A room never drawn yet: 20 by 15 metres, no features.
struct SeatRoom {
  QSizeF size{20, 15};
  QList<RoomFeature> features;

  bool operator==(const SeatRoom&) const = default;
};

// The smallest and largest room side, in metres.
inline constexpr double RoomSideMinimum = 2;
inline constexpr double RoomSideMaximum = 500;

// A new feature of that kind with its usual size, in the middle of the room.
RoomFeature newRoomFeature(RoomFeatureKind kind, const QSizeF& room);

FieldDefs seatRoomFieldDefs();
IndexDefs seatRoomIndexDefs();

// Binds the table to SeatRoom.dat in the folder and opens it, creating the file first when
// there is none. A file without the room fields is refused with a StoreError naming it.
void openSeatRoom(Table& room, const QString& directory);

// The most records the room file may hold.
inline constexpr int SeatRoomLimit = 1000;

// The room as stored; a file of more than SeatRoomLimit records is refused with a StoreError
// naming it. Sizes out of range are brought into it; features of unknown kind are passed over.
SeatRoom readSeatRoom(Table& room);
// Replaces the file's records with the room, in one transaction.
void writeSeatRoom(Table& room, const SeatRoom& value);

// An edit of the room as one step of the plan's history.
class SeatRoomCommand : public QUndoCommand {
public:
  SeatRoomCommand(Table& room, SeatRoom before, SeatRoom after, const QString& text);
  void redo() override { writeSeatRoom(m_room, m_after); }
  void undo() override { writeSeatRoom(m_room, m_before); }

private:
  Table& m_room;
  SeatRoom m_before;
  SeatRoom m_after;
};
