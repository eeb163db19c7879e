// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seattables.h"

#include "store/table.h"

#include <QDir>

namespace {

// The plan's texts are at most this long (the seating file keeps no more).
constexpr int NameLength = 256;

std::optional<double> optionalNumber(const QVariant& value) {
  if (!value.isValid() || value.isNull())
    return std::nullopt;
  return value.toDouble();
}

// The counterpart of optionalNumber: no value is written as a null, so a record written and read
// back keeps "not placed" apart from a place at 0.
void setOptional(Table& tables, const QString& field, const std::optional<double>& value) {
  if (value)
    tables.setFloat(field, *value);
  else
    tables.setNull(field);
}

// Moves to the record of that name (case and blanks as typed); false when there is none.
bool locateName(Table& tables, const QString& name) {
  // A pending edit is posted first, so the count and the values read below include it.
  if (tables.isEditing())
    tables.post();
  // The field position is looked up once, outside the loop.
  const int field = tables.fieldIndex(SeatTableField::Name);
  // The walk is by position, and the first record whose name matches wins when several share it;
  // the sought name is cut to NameLength, the width of the Name field, so a 300-character name
  // matches the record holding its first 256.
  const int count = tables.recordCount();
  for (int position = 0; position < count; ++position)
    if (tables.recordAt(position).value(field).toString() == name.left(NameLength)) {
      // The table is left on the found record, so the caller's edit or delete acts on it.
      tables.moveTo(position);
      return true;
    }
  return false;
}

} // namespace

// Round is handled after the switch, so every value, one outside the enum included, gets a text.
QString tableShapeText(TableShape shape) {
  switch (shape) {
  case TableShape::Rectangle:
    return QStringLiteral("Rectangle");
  case TableShape::Head:
    return QStringLiteral("Head");
  case TableShape::Round:
    break;
  }
  return QStringLiteral("Round");
}

// Only Rectangle and Head are tried, on trimmed text and ignoring case: " head " gives Head, and
// anything else gives Round.
TableShape tableShapeFromText(const QString& text) {
  for (TableShape shape : {TableShape::Rectangle, TableShape::Head})
    if (text.trimmed().compare(tableShapeText(shape), Qt::CaseInsensitive) == 0)
      return shape;
  return TableShape::Round;
}

// Name is NameLength wide and Shape 16, room for the longest shape text, "Rectangle"; the other
// fields have width 0.
FieldDefs seatTableFieldDefs() {
  using namespace SeatTableField;
  return {{RecordId, FieldType::AutoInc, 0}, {Name, FieldType::Text, NameLength},
          {Seats, FieldType::Integer, 0},    {Shape, FieldType::Text, 16},
          {X, FieldType::Float, 0},          {Y, FieldType::Float, 0},
          {Rotation, FieldType::Float, 0},   {Width, FieldType::Float, 0},
          {Depth, FieldType::Float, 0}};
}

// The one index is on RecordId, the field openSeatTables orders the records by.
IndexDefs seatTableIndexDefs() { return {{QString(), SeatTableField::RecordId, true, true}}; }

// The table is closed first, so it can be bound to another folder; the file is created, with
// exclusive set before the creation, only when it does not exist.
void openSeatTables(Table& tables, const QString& directory) {
  tables.close();
  tables.setDatabaseName(directory);
  tables.setTableName(SeatTablesFileName);
  if (!tables.exists()) {
    tables.setExclusive(true);
    tables.createTable(seatTableFieldDefs(), seatTableIndexDefs());
  }
  tables.open();
  // Each defined field must be present after opening; the first one missing throws a StoreError
  // naming the file and that field.
  for (const FieldDef& field : seatTableFieldDefs())
    if (!tables.hasField(field.name))
      throw StoreError(
          QStringLiteral("%1 has no field %2: it is not a file of table sizes. Move it out of "
                         "the data folder and open the seating page again to start a new one.")
              .arg(tables.filePath(), field.name));
  // Ordered by the auto-increment RecordId, records come in the order they were appended, and the
  // table is left on the first one.
  tables.setOrderByFields(SeatTableField::RecordId);
  tables.first();
}

QList<SeatTableEntry> readSeatTables(Table& tables) {
  using namespace SeatTableField;
  // Posts a pending edit so the count and values below include it.
  if (tables.isEditing())
    tables.post();
  // Field positions are looked up once, not for each record.
  const auto index = [&](const QString& field) { return tables.fieldIndex(field); };
  const int name = index(Name), seats = index(Seats), shape = index(Shape), x = index(X),
            y = index(Y), rotation = index(Rotation), width = index(Width), depth = index(Depth);
  QList<SeatTableEntry> entries;
  const int count = tables.recordCount();
  // The count is checked before anything is read, so an oversize file yields no entries at all,
  // not the first SeatTableLimit.
  if (count > SeatTableLimit)
    throw StoreError(QStringLiteral("%1 holds %2 table sizes, more than the %3 a plan may have; "
                                    "it was not read. Restore it from a backup, or move it out "
                                    "of the data folder to size the tables anew.")
                         .arg(QDir::toNativeSeparators(tables.filePath()))
                         .arg(count)
                         .arg(SeatTableLimit));
  for (int position = 0; position < count; ++position) {
    const QVariantList values = tables.recordAt(position);
    SeatTableEntry entry;
    entry.recordId = tables.recordIdAt(position);
    entry.name = values.value(name).toString();
    // A null Seats reads as 0, which seatsOf and the header's SeatTableEntry treat as "Max Per
    // Table".
    entry.seats = values.value(seats).toInt();
    entry.shape = tableShapeFromText(values.value(shape).toString());
    entry.x = optionalNumber(values.value(x));
    entry.y = optionalNumber(values.value(y));
    // Rotation has no optional form: a null reads as 0 degrees.
    entry.rotation = values.value(rotation).toDouble();
    entry.width = optionalNumber(values.value(width));
    entry.depth = optionalNumber(values.value(depth));
    entries.append(entry);
  }
  return entries;
}

// The first entry matching the name cut to NameLength decides; seats below 1, or no entry, fall
// back to maxPerTable, itself raised to at least 1. With maxPerTable 0 and no entry the result is
// 1; an entry of 10 seats gives 10.
int seatsOf(const QList<SeatTableEntry>& entries, const QString& name, int maxPerTable) {
  for (const SeatTableEntry& entry : entries)
    if (entry.name == name.left(NameLength))
      return entry.seats >= 1 ? entry.seats : std::max(1, maxPerTable);
  return std::max(1, maxPerTable);
}

// A new record gets the name and the Round shape; an existing one keeps its shape and place, and
// only its seats change.
void setTableSeats(Table& tables, const QString& name, int seats) {
  if (locateName(tables, name)) {
    tables.edit();
  } else {
    tables.append();
    tables.setString(SeatTableField::Name, name);
    tables.setString(SeatTableField::Shape, tableShapeText(TableShape::Round));
  }
  // Seats below 1 are stored as 1, so a record made here always holds a real size.
  tables.setInteger(SeatTableField::Seats, std::max(1, seats));
  tables.post();
}

// Finds the record by name, making it when missing; every field is overwritten from the entry, and
// RecordId is never set here.
void writeSeatTable(Table& tables, const SeatTableEntry& entry) {
  using namespace SeatTableField;
  if (locateName(tables, entry.name))
    tables.edit();
  else
    tables.append();
  tables.setString(Name, entry.name);
  // Seats below 1 are written as null, which readSeatTables reads back as 0.
  if (entry.seats >= 1)
    tables.setInteger(Seats, entry.seats);
  else
    tables.setNull(Seats);
  tables.setString(Shape, tableShapeText(entry.shape));
  setOptional(tables, X, entry.x);
  setOptional(tables, Y, entry.y);
  tables.setFloat(Rotation, entry.rotation);
  setOptional(tables, Width, entry.width);
  setOptional(tables, Depth, entry.depth);
  tables.post();
}

// Nothing happens when the names are equal or the old name has no record.
void renameSeatTable(Table& tables, const QString& oldName, const QString& newName) {
  if (oldName == newName || !locateName(tables, oldName))
    return;
  tables.edit();
  tables.setString(SeatTableField::Name, newName);
  tables.post();
}

// Returns false and deletes nothing when no record has that name.
bool removeSeatTable(Table& tables, const QString& name) {
  if (!locateName(tables, name))
    return false;
  tables.deleteRecord();
  return true;
}

// Empty when the table has no real size (seats below 1) or everyone fits: 10 people at 8 seats
// give "2 over", 8 at 8 give nothing.
QString overSeatsText(int people, int seats) {
  if (seats < 1 || people <= seats)
    return QString();
  return QStringLiteral("%1 over").arg(people - seats);
}

SeatTableRecordCommand::SeatTableRecordCommand(Table& tables, std::optional<SeatTableEntry> before,
                                               std::optional<SeatTableEntry> after)
    : m_tables(tables), m_before(std::move(before)), m_after(std::move(after)) {}

// The old record is removed only when the target is gone or renamed; with the same name,
// writeSeatTable below overwrites it in place. Redo of a rename removes the old name and writes
// the new one; undo of a deletion writes the record back, as a new record, since writeSeatTable
// appends by name and never sets RecordId.
void SeatTableRecordCommand::move(const std::optional<SeatTableEntry>& from,
                                  const std::optional<SeatTableEntry>& to) {
  if (from && (!to || to->name != from->name))
    removeSeatTable(m_tables, from->name);
  if (to)
    writeSeatTable(m_tables, *to);
}

// An exact match on the full name, unlike seatsOf, which cuts the name to NameLength first.
std::optional<SeatTableEntry> seatTableNamed(const QList<SeatTableEntry>& entries,
                                             const QString& name) {
  for (const SeatTableEntry& entry : entries)
    if (entry.name == name)
      return entry;
  return std::nullopt;
}
