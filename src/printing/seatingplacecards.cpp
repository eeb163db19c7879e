// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/seatingplacecards.h"

#include <QFile>
#include <QStringDecoder>

namespace {

// Text files of older installations are Windows-1252; ours are UTF-8.
QString decodeText(const QByteArray& bytes) {
  // A stateless UTF-8 decoder flags any invalid byte, and only then is Windows-1252 tried. A
  // leading byte-order mark is dropped from the UTF-8 text.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError())
    return text.startsWith(QChar(0xFEFF)) ? text.mid(1) : text;
  QStringDecoder legacy("windows-1252");
  // Without a Windows-1252 codec, the bytes are read as Latin-1.
  return legacy.isValid() ? legacy.decode(bytes) : QString::fromLatin1(bytes);
}

} // namespace

std::optional<QList<SeatingPlaceTable>> parseSeatingPlaceTables(const QByteArray& content) {
  // Carriage returns are removed so that CRLF and LF files split into the same lines.
  QStringList lines = decodeText(content).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
  // Fewer than eight header lines reject the content, while exactly eight give an empty list.
  if (lines.size() < 8)
    return std::nullopt;
  QList<SeatingPlaceTable> tables;
  for (int i = 8; i < lines.size(); ++i) {
    const QString& line = lines[i];
    if (line.isEmpty() || line == QLatin1String("---"))
      continue;
    const QStringList fields = line.split(QLatin1Char(' '));
    bool ok = false;
    // A line whose first field is not a number rejects the whole file.
    const int level = fields.value(0).toInt(&ok);
    if (!ok)
      return std::nullopt;
    // The caption follows the third space: "1 a b Ann - Fish" gives level 1 and caption "Ann -
    // Fish". With fewer than three spaces, start stays at the line's length and the caption is
    // empty.
    int blanks = 0, start = int(line.size());
    for (int c = 0; c < line.size(); ++c) {
      if (line[c] == QLatin1Char(' ') && ++blanks == 3) {
        start = c + 1;
        break;
      }
    }
    const QString caption = line.mid(start).left(256);
    // Level 0 opens a table, and any other level adds a person to the latest table. People listed
    // before the first table are dropped.
    if (level == 0)
      tables.append({caption, {}});
    else if (!tables.isEmpty())
      tables.last().people.append(caption);
  }
  return tables;
}

std::optional<QList<SeatingPlaceTable>> readSeatingPlaceTables(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  return parseSeatingPlaceTables(file.readAll());
}

QString noSeatingTreeMessage() {
  return QStringLiteral("No Seating Tree Data Found\n\nPlease Create a Seating Tree");
}

QString placeCardText(const QString& personCaption, const QString& tableCaption, bool showMenu,
                      bool showTable) {
  // For "Ann - Fish" the name is "Ann" and the menu "Fish". For "Ann -Fish" there is no " - ", so
  // the menu is empty, but with showMenu its line is still added.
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
