// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatroom.h"

#include "store/table.h"
#include "store/transaction.h"

#include <QDir>

#include <algorithm>
#include <cmath>

namespace {

// Kind text of the single record that holds the room's own size rather than a feature;
// readSeatRoom matches it ignoring case and surrounding spaces.
const QString RoomKindText = QStringLiteral("Room");
// Used both as the Caption field's width and as the length writeSeatRoom cuts captions to, so the
// two always agree.
constexpr int CaptionLength = 64;

// NaN or infinity becomes RoomSideMinimum before std::clamp sees it; finite values are held to the
// range, so 700 gives 500 and 1 gives 2.
double clampedSide(double value) {
  if (!std::isfinite(value))
    return RoomSideMinimum;
  return std::clamp(value, RoomSideMinimum, RoomSideMaximum);
}

// A feature keeps inside the room and at least 10 cm each way.
QRectF keptInRoom(QRectF rect, const QSizeF& room) {
  // A non-finite width or depth is read as 1 metre and a non-finite position as 0 before clamping;
  // std::clamp needs each room side to be at least 0.1.
  const auto finite = [](double v, double fallback) { return std::isfinite(v) ? v : fallback; };
  const double width = std::clamp(finite(rect.width(), 1), 0.1, room.width());
  const double depth = std::clamp(finite(rect.height(), 1), 0.1, room.height());
  // Position is clamped after size so the far edge stays inside: in a 20 m room, x 18 with width 6
  // becomes x 14.
  const double x = std::clamp(finite(rect.x(), 0), 0.0, room.width() - width);
  const double y = std::clamp(finite(rect.y(), 0), 0.0, room.height() - depth);
  return {x, y, width, depth};
}

} // namespace

// Any value that is not Stage, Bar or Door, DanceFloor included, reaches the final return and
// reads as "Dance Floor".
QString roomFeatureText(RoomFeatureKind kind) {
  switch (kind) {
  case RoomFeatureKind::Stage:
    return QStringLiteral("Stage");
  case RoomFeatureKind::Bar:
    return QStringLiteral("Bar");
  case RoomFeatureKind::Door:
    return QStringLiteral("Door");
  case RoomFeatureKind::DanceFloor:
    break;
  }
  return QStringLiteral("Dance Floor");
}

// Tries each kind in enum order against the trimmed text, ignoring case, so " stage " gives Stage
// while "Room" matches none and gives nullopt.
std::optional<RoomFeatureKind> roomFeatureFromText(const QString& text) {
  for (int kind = 0; kind < RoomFeatureKindCount; ++kind)
    if (text.trimmed().compare(roomFeatureText(RoomFeatureKind(kind)), Qt::CaseInsensitive) == 0)
      return RoomFeatureKind(kind);
  return std::nullopt;
}

RoomFeature newRoomFeature(RoomFeatureKind kind, const QSizeF& room) {
  QSizeF size;
  switch (kind) {
  case RoomFeatureKind::DanceFloor:
    size = {6, 6};
    break;
  case RoomFeatureKind::Stage:
    size = {6, 3};
    break;
  case RoomFeatureKind::Bar:
    size = {4, 1};
    break;
  case RoomFeatureKind::Door:
    size = {1.8, 0.3};
    break;
  }
  // Top-left is half of room minus feature: a 6 by 3 stage in a 20 by 15 room starts at (7, 6); a
  // feature larger than the room gets a negative offset that keptInRoom then shrinks and moves to
  // 0.
  const QRectF rect(QPointF(room.width() - size.width(), room.height() - size.height()) / 2, size);
  // The caption starts as the kind's own text.
  return {kind, roomFeatureText(kind), keptInRoom(rect, room)};
}

FieldDefs seatRoomFieldDefs() {
  using namespace SeatRoomField;
  return {{RecordId, FieldType::AutoInc, 0},
          {Kind, FieldType::Text, 16},
          {Caption, FieldType::Text, CaptionLength},
          {X, FieldType::Float, 0},
          {Y, FieldType::Float, 0},
          {Width, FieldType::Float, 0},
          {Depth, FieldType::Float, 0}};
}

IndexDefs seatRoomIndexDefs() { return {{QString(), SeatRoomField::RecordId, true, true}}; }

// Closing first lets an already open table be bound to another folder; exclusive mode is asked for
// only while creating the file.
void openSeatRoom(Table& room, const QString& directory) {
  room.close();
  room.setDatabaseName(directory);
  room.setTableName(SeatRoomFileName);
  if (!room.exists()) {
    room.setExclusive(true);
    room.createTable(seatRoomFieldDefs(), seatRoomIndexDefs());
  }
  room.open();
  for (const FieldDef& field : seatRoomFieldDefs())
    if (!room.hasField(field.name))
      throw StoreError(
          QStringLiteral("%1 has no field %2: it is not a room file. Move it out of the data "
                         "folder and open the seating page again to start a new room.")
              .arg(room.filePath(), field.name));
  // Records are read in RecordID order.
  room.setOrderByFields(SeatRoomField::RecordId);
  room.first();
}

SeatRoom readSeatRoom(Table& room) {
  using namespace SeatRoomField;
  // A pending edit is posted first so the count and the records read include it.
  if (room.isEditing())
    room.post();
  // The count is checked before any record is read, so an oversized file yields nothing.
  const int count = room.recordCount();
  if (count > SeatRoomLimit)
    throw StoreError(QStringLiteral("%1 holds %2 records, more than the %3 a room may have; it "
                                    "was not read. Restore it from a backup, or move it out of "
                                    "the data folder to draw the room anew.")
                         .arg(QDir::toNativeSeparators(room.filePath()))
                         .arg(count)
                         .arg(SeatRoomLimit));
  const int kind = room.fieldIndex(Kind), caption = room.fieldIndex(Caption),
            x = room.fieldIndex(X), y = room.fieldIndex(Y), width = room.fieldIndex(Width),
            depth = room.fieldIndex(Depth);
  SeatRoom value;
  QList<RoomFeature> features;
  // With several "Room" records the last one read sets the size; with none the size stays the
  // default 20 by 15; records of unknown kind are skipped.
  for (int position = 0; position < count; ++position) {
    const QVariantList values = room.recordAt(position);
    const QRectF rect(values.value(x).toDouble(), values.value(y).toDouble(),
                      values.value(width).toDouble(), values.value(depth).toDouble());
    const QString kindText = values.value(kind).toString();
    if (kindText.trimmed().compare(RoomKindText, Qt::CaseInsensitive) == 0) {
      // The room record's X and Y are ignored; only its width and depth count.
      value.size = {clampedSide(rect.width()), clampedSide(rect.height())};
    } else if (const std::optional<RoomFeatureKind> featureKind = roomFeatureFromText(kindText)) {
      // Captions are kept as stored, without cutting them to CaptionLength.
      features.append({*featureKind, values.value(caption).toString(), rect});
    }
  }
  // Features follow the room's size, whichever record came first.
  for (RoomFeature& feature : features)
    feature.rect = keptInRoom(feature.rect, value.size);
  value.features = features;
  return value;
}

void writeSeatRoom(Table& room, const SeatRoom& value) {
  using namespace SeatRoomField;
  if (room.isEditing())
    room.post();
  // All deletes and appends belong to this one transaction, committed only after the last record
  // is posted.
  Transaction transaction(room);
  room.first();
  // Deletes from the first record until none is left, whatever the old count was.
  while (!room.isEmpty())
    room.deleteRecord();
  const auto add = [&room](const QString& kind, const QString& caption, const QRectF& rect) {
    room.append();
    room.setString(Kind, kind);
    room.setString(Caption, caption.left(CaptionLength));
    room.setFloat(X, rect.x());
    room.setFloat(Y, rect.y());
    room.setFloat(Width, rect.width());
    room.setFloat(Depth, rect.height());
    room.post();
  };
  // The room record is written first, at position 0, 0; no value is clamped here, readSeatRoom
  // does that on the way back.
  add(RoomKindText, QString(), QRectF(QPointF(), value.size));
  for (const RoomFeature& feature : value.features)
    add(roomFeatureText(feature.kind), feature.caption, feature.rect);
  transaction.commit();
}

// m_room is a reference, so the table must outlive the command; undo and redo each rewrite the
// whole file with a full room.
SeatRoomCommand::SeatRoomCommand(Table& room, SeatRoom before, SeatRoom after, const QString& text)
    : QUndoCommand(text), m_room(room), m_before(std::move(before)), m_after(std::move(after)) {}
