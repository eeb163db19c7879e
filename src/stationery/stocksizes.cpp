// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/stocksizes.h"

#include "store/storeerror.h"
#include "store/table.h"

#include <cmath>

// Only the name is compared, so the Letter entry's 8.5 x 11 is never consulted here.
bool StockSize::isPrinterPaper() const { return name == StockSizes::PrinterPaper; }

namespace StockSizes {

const QList<StockSize>& choices() {
  // Envelopes lie with the longer side across, as they are addressed; the two sizes named
  // short side first are listed so too, with their names as the trade writes them.
  static const QList<StockSize> all = {{PrinterPaper, 8.5, 11},
                                       {QStringLiteral("#10"), 9.5, 4.125},
                                       {QStringLiteral("A2"), 5.75, 4.375},
                                       {QStringLiteral("A6"), 6.5, 4.75},
                                       {QStringLiteral("A7"), 7.25, 5.25},
                                       {QStringLiteral("A9"), 8.75, 5.75},
                                       {QStringLiteral("6 x 9"), 9, 6},
                                       {QStringLiteral("5 x 7"), 7, 5},
                                       {QStringLiteral("4-Bar"), 5.125, 3.625},
                                       {Custom, 0, 0}};
  return all;
}

// Custom is skipped, so a stored "Custom" name can never produce the 0 x 0 list entry. An unknown
// name gives the printer's paper.
StockSize named(const QString& name) {
  for (const StockSize& stock : choices())
    if (stock.name == name && stock.name != Custom)
      return stock;
  return choices().first();
}

std::optional<StockSize> custom(double width, double height) {
  // isfinite refuses NaN and infinity. Both bounds are inclusive, so 1 and 17 are accepted. For
  // example, 5.25 x 0.5 gives nullopt because 0.5 is below 1.
  const auto fits = [](double side) {
    return std::isfinite(side) && side >= SmallestSide && side <= LargestSide;
  };
  if (!fits(width) || !fits(height))
    return std::nullopt;
  return StockSize{Custom, width, height};
}

QString customSizeMessage() {
  return QStringLiteral("The width and height of the envelope or card must each be a number "
                        "of inches from %1 to %2.")
      .arg(SmallestSide)
      .arg(LargestSide);
}

QString caption(const StockSize& stock) {
  if (stock.isPrinterPaper())
    return QStringLiteral("Letter (printer's paper)");
  // Only the list's own Custom entry has a width of 0 or less. A custom size that has been kept
  // gets the full caption with its sides.
  if (stock.name == Custom && stock.width <= 0)
    return QStringLiteral("Custom size");
  return QStringLiteral("%1 (%2 x %3 in)").arg(stock.name).arg(stock.width).arg(stock.height);
}

std::optional<QSizeF> portraitPaper(const StockSize& stock) {
  if (stock.isPrinterPaper() || stock.width <= 0 || stock.height <= 0)
    return std::nullopt;
  // The shorter side comes first: A7, at 7.25 x 5.25, becomes QSizeF(5.25, 7.25).
  return QSizeF(std::min(stock.width, stock.height), std::max(stock.width, stock.height));
}

} // namespace StockSizes

namespace {

// The three field names under which one piece's stock is kept in the single record.
struct PieceFields {
  QString name, width, height;
};

PieceFields fieldsOf(StockPiece piece) {
  switch (piece) {
  case StockPiece::ReplyEnvelope:
    return {QStringLiteral("ReplyEnvelope"), QStringLiteral("ReplyEnvelopeWidth"),
            QStringLiteral("ReplyEnvelopeHeight")};
  case StockPiece::ReplyCard:
    return {QStringLiteral("ReplyCard"), QStringLiteral("ReplyCardWidth"),
            QStringLiteral("ReplyCardHeight")};
  // Envelope leaves the switch, so the return below also serves any value outside the enum.
  case StockPiece::Envelope:
    break;
  }
  return {QStringLiteral("Envelope"), QStringLiteral("EnvelopeWidth"),
          QStringLiteral("EnvelopeHeight")};
}

FieldDefs envelopeFieldDefs() {
  // RecordID plus three fields for each of the three pieces: ten fields in all. The name field is
  // 16 characters wide, and every listed name is shorter than that.
  FieldDefs defs{{QStringLiteral("RecordID"), FieldType::AutoInc, 0}};
  for (StockPiece piece :
       {StockPiece::Envelope, StockPiece::ReplyEnvelope, StockPiece::ReplyCard}) {
    const PieceFields f = fieldsOf(piece);
    defs.append({f.name, FieldType::Text, 16});
    defs.append({f.width, FieldType::Float, 0});
    defs.append({f.height, FieldType::Float, 0});
  }
  return defs;
}

void openEnvelopes(Table& table, const QString& directory, bool create) {
  table.setDatabaseName(directory);
  table.setTableName(EnvelopesFileName);
  // Without create, a missing file leaves the table unopened, and readStock() checks for that.
  // With create, the table is made while held exclusively.
  if (!table.exists()) {
    if (!create)
      return;
    table.setExclusive(true);
    table.createTable(envelopeFieldDefs(), {{QString(), QStringLiteral("RecordID"), true, true}});
    table.setExclusive(false);
  }
  table.open();
  // Every expected field is checked, so a file of that name written for another purpose is refused
  // before any field is read or written.
  for (const FieldDef& field : envelopeFieldDefs())
    if (!table.hasField(field.name))
      throw StoreError(QStringLiteral("%1 has no field %2: it is not a file of envelope sizes. "
                                      "Move it out of the data folder to start a new one.")
                           .arg(table.filePath(), field.name));
  // Ordering by RecordID and moving to the first record makes reading and writing use the same
  // record, the lowest ID.
  table.setOrderByFields(QStringLiteral("RecordID"));
  table.first();
}

} // namespace

StockSize readStock(const QString& directory, StockPiece piece) {
  Table table;
  openEnvelopes(table, directory, false);
  if (!table.isOpen() || table.isEmpty())
    return StockSizes::choices().first();
  const PieceFields f = fieldsOf(piece);
  const QString name = table.asString(f.name);
  // A Custom record whose sides are out of range or unreadable falls back to the printer's paper.
  if (name == StockSizes::Custom)
    return StockSizes::custom(table.asFloat(f.width), table.asFloat(f.height))
        .value_or(StockSizes::choices().first());
  return StockSizes::named(name);
}

void writeStock(const QString& directory, StockPiece piece, const StockSize& stock) {
  Table table;
  openEnvelopes(table, directory, true);
  // The first write appends the single record. Later writes edit it, setting only this piece's
  // three fields, so the other pieces' choices stay as they were.
  if (table.isEmpty())
    table.append();
  else
    table.edit();
  const PieceFields f = fieldsOf(piece);
  table.setString(f.name, stock.name);
  table.setFloat(f.width, stock.width);
  table.setFloat(f.height, stock.height);
  table.post();
  table.close();
}
