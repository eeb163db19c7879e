// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/labelstock.h"

#include <QFile>

QList<LabelStock> LabelStock::parse(const QString& text) {
  QList<LabelStock> stocks;
  // Trimming also removes a carriage return, so files with CRLF line ends read the same.
  for (const QString& raw : text.split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
      continue;
    const QStringList parts = line.split(QLatin1Char('|'));
    // A line needs exactly eight fields.
    if (parts.size() != 8)
      continue;
    LabelStock stock;
    stock.name = parts[0].trimmed();
    bool ok[6] = {};
    stock.columns = parts[1].trimmed().toInt(&ok[0]);
    stock.rows = parts[2].trimmed().toInt(&ok[1]);
    stock.widthInches = parts[3].trimmed().toDouble(&ok[2]);
    stock.heightInches = parts[4].trimmed().toDouble(&ok[3]);
    stock.topInches = parts[5].trimmed().toDouble(&ok[4]);
    stock.leftInches = parts[6].trimmed().toDouble(&ok[5]);
    // "true" in any case means landscape; anything else means portrait.
    stock.landscape = parts[7].trimmed().compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    // A stock is kept only when all six numbers read, the name is not empty and columns times rows
    // is at most 36. Example: "Address | 3 | 10 | 2.625 | 1 | 0.5 | 0.1875 | false" gives 30
    // labels and is kept.
    if (std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) &&
        !stock.name.isEmpty() && stock.columns * stock.rows <= 36)
      stocks.append(stock);
  }
  return stocks;
}

QList<LabelStock> LabelStock::shipped() {
  QFile file(QStringLiteral(":/printing/labelstock.txt"));
  // A resource that cannot be opened gives an empty list.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return parse(QString::fromUtf8(file.readAll()));
}
