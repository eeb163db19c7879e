// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QSizeF>
#include <QString>
#include <optional>

// The stock an envelope or card prints on: a common envelope or card size that the printer
// feeds itself, a size of the couple's own, or the printer's paper (a sheet of Letter, as the
// label sheets and the carrier sheet use).
struct StockSize {
  QString name;      // as the chooser lists it: "Letter", "#10", "A7", ..., "Custom"
  double width = 0;  // inches, as the stock lies when it is addressed
  double height = 0; // (the printer's paper has none of its own: it is what the printer has)

  bool isPrinterPaper() const;
  bool operator==(const StockSize&) const = default;
};

namespace StockSizes {

inline const QString PrinterPaper = QStringLiteral("Letter");
inline const QString Custom = QStringLiteral("Custom");

// The smallest and largest side a stock of the couple's own may have, in inches.
constexpr double SmallestSide = 1.0;
constexpr double LargestSide = 17.0;

// The printer's paper first, then the common envelope and card sizes, then "Custom".
const QList<StockSize>& choices();
// The common one of that name, or the printer's paper for a name it does not know.
StockSize named(const QString& name);
// A size of the couple's own, or nothing when a side is no number or out of range.
std::optional<StockSize> custom(double width, double height);
QString customSizeMessage();

// "A7 (7.25 x 5.25 in)"; "Letter (printer's paper)".
QString caption(const StockSize& stock);

// The paper as a printer takes it, the shorter side across, in inches; none for the printer's
// own paper.
std::optional<QSizeF> portraitPaper(const StockSize& stock);

} // namespace StockSizes

// Which piece a stock is chosen for.
enum class StockPiece { Envelope, ReplyEnvelope, ReplyCard };

// The stocks chosen are kept in Envelopes.dat of the data folder, one record with a name and
// a custom width and height for each piece. A folder without it prints on the printer's paper.
inline const QString EnvelopesFileName = QStringLiteral("Envelopes.dat");

// The stock chosen for a piece; the printer's paper when there is no file yet or its record
// names no stock this program knows. A file that is not ours is refused with a StoreError
// naming it.
StockSize readStock(const QString& directory, StockPiece piece);
// Keeps the stock chosen for a piece, making the file when there is none.
void writeStock(const QString& directory, StockPiece piece, const StockSize& stock);
