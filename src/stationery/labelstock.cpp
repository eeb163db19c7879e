// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/labelstock.h"

#include <QFile>
#include <algorithm>
#include <cmath>

namespace {

// This is the same limit as LabelSheet::MaxLabels, kept separately in this file.
constexpr int MaxLabels = 36;
// Two measures closer than this count as equal. Here it is the tolerance for the label size and
// for pitch against size.
constexpr double SameSize = 0.001; // inches

// A measure must be finite and lie from 0 to 100 inches. Columns and rows are each checked against
// 36 before they are multiplied, so the product cannot overflow. A pitch smaller than the label
// (less the tolerance) would make labels overlap, and the stock is refused.
bool sensible(const LabelStock& s) {
  const double measures[] = {s.widthInches, s.heightInches,          s.topInches,
                             s.leftInches,  s.horizontalPitchInches, s.verticalPitchInches};
  for (const double m : measures)
    if (!std::isfinite(m) || m < 0 || m > 100)
      return false;
  return !s.name.isEmpty() && s.columns >= 1 && s.rows >= 1 && s.columns <= MaxLabels &&
         s.rows <= MaxLabels && s.columns * s.rows <= MaxLabels && s.widthInches > 0 &&
         s.heightInches > 0 && s.horizontalPitchInches >= s.widthInches - SameSize &&
         s.verticalPitchInches >= s.heightInches - SameSize;
}

} // namespace

QList<LabelStock> LabelStock::parse(const QString& text) {
  QList<LabelStock> stocks;
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    const QStringList parts = line.split(QLatin1Char('|'));
    // A line with more or fewer than ten fields is dropped without a word.
    if (parts.size() != 10)
      continue;
    const auto number = [&parts](int i, bool& ok) { return parts[i].trimmed().toDouble(&ok); };
    bool ok[9] = {};
    LabelStock stock;
    stock.name = parts[0].trimmed();
    stock.columns = parts[1].trimmed().toInt(&ok[0]);
    stock.rows = parts[2].trimmed().toInt(&ok[1]);
    stock.widthInches = number(3, ok[2]);
    stock.heightInches = number(4, ok[3]);
    stock.topInches = number(5, ok[4]);
    stock.leftInches = number(6, ok[5]);
    stock.horizontalPitchInches = number(7, ok[6]);
    stock.verticalPitchInches = number(8, ok[7]);
    const QString landscape = parts[9].trimmed();
    // Only "true" or "false", in any case, sets ok[8]; any other word drops the line.
    stock.landscape = landscape.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    ok[8] = stock.landscape || landscape.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
    // "S | 3 | 10 | 2.625 | 1 | 0.5 | 0.1875 | 2.75 | 1 | false" is kept: 30 labels, and 2.75 ≥
    // 2.625. With a pitch of 2.5 it would be dropped.
    if (std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) && sensible(stock))
      stocks.append(stock);
  }
  return stocks;
}

QList<LabelStock> LabelStock::shipped() {
  QFile file(QStringLiteral(":/stationery/labelstock.txt"));
  // If the resource cannot be opened, the list is empty and no stock can be chosen.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return parse(QString::fromUtf8(file.readAll()));
}

std::optional<LabelStock> LabelStock::withLabelSize(const QList<LabelStock>& stocks,
                                                    double widthInches, double heightInches) {
  for (const LabelStock& stock : stocks)
    if (std::abs(stock.widthInches - widthInches) < SameSize &&
        std::abs(stock.heightInches - heightInches) < SameSize)
      return stock;
  return std::nullopt;
}
