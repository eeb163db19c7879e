// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/rtfwriter.h"

#include "richtext/codepage.h"
#include "store/textdecoding.h"

#include <QBuffer>
#include <QCache>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <cmath>

namespace {

constexpr double TwipsPerPixel = 15.0; // 1440 twips an inch, 96 document pixels an inch

// Rounds to the nearest twip, so 12.5 document pixels give 187.5 and become 188. Negative values
// stay negative, so a hanging first-line indent keeps its sign.
int twips(double pixels) { return int(std::lround(pixels * TwipsPerPixel)); }

// A picture's PNG data in hex lines. The card is written on every keystroke, so a picture
// is encoded once and kept, by the image's identity, while it stays in use.
QString pictureData(const QImage& image) {
  // The cache is shared by every Writer and is limited to 64 Mi characters of hex in total. QCache
  // does not keep an entry whose cost alone exceeds that limit, so such a picture is encoded again
  // on each write.
  static QCache<qint64, QString> cache(64 * 1024 * 1024); // cost: characters
  // QImage::cacheKey changes whenever the image's pixels change, so an edited picture is never
  // served stale hex.
  if (const QString* known = cache.object(image.cacheKey()))
    return *known;
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  // The hex is cut into 128-character lines, each ending in a newline. A 100-byte PNG gives 200
  // hex characters, which become lines of 128 and 72.
  const QByteArray hex = png.toHex();
  QString lines;
  for (qsizetype i = 0; i < hex.size(); i += 128)
    lines += QString::fromLatin1(hex.mid(i, 128)) + QLatin1Char('\n');
  // The cost is the string's length, floored at 1, so an empty result still counts against the
  // cache.
  cache.insert(image.cacheKey(), new QString(lines), qMax<qsizetype>(1, lines.size()));
  return lines;
}

// One Writer serves one call to Rtf::write. The font and colour tables grow while the body is
// produced, so run writes the body before the tables.
class Writer {
public:
  explicit Writer(const QTextDocument& document) : m_doc(document) {}
  QString run();

private:
  struct Resolved {
    QString family;
    double points = 12;
    bool bold = false, italic = false, underline = false, strike = false;
    QColor color; // invalid: automatic
  };
  Resolved resolve(const QTextCharFormat& format) const;
  int fontIndex(const QString& family);
  int colorIndex(const QColor& color);
  QString characterControls(const QTextCharFormat& format);
  QString paragraphControls(const QTextBlockFormat& format) const;
  QString picture(const QTextImageFormat& format) const;
  static QString escaped(const QString& text);

  const QTextDocument& m_doc;
  QStringList m_fonts;
  QList<QColor> m_colors;
};

// Properties the format does not set come from the document's default font. A point size is
// preferred. A pixel size is converted at 96 pixels an inch, so 16 px gives 12 pt. With neither,
// the size stays 12.
Writer::Resolved Writer::resolve(const QTextCharFormat& format) const {
  const QFont font = format.font().resolve(m_doc.defaultFont());
  Resolved r;
  r.family = font.families().value(0, font.family());
  if (font.pointSizeF() > 0)
    r.points = font.pointSizeF();
  else if (font.pixelSize() > 0)
    r.points = font.pixelSize() * 72.0 / 96.0;
  // Demi-bold (600) and every heavier weight count as bold.
  r.bold = font.weight() >= QFont::DemiBold;
  r.italic = font.italic();
  r.underline = format.fontUnderline() || font.underline();
  r.strike = font.strikeOut();
  // A colour is recorded only when the format sets a foreground brush that is not NoBrush;
  // otherwise it stays invalid and is written as automatic.
  if (format.hasProperty(QTextFormat::ForegroundBrush) &&
      format.foreground().style() != Qt::NoBrush)
    r.color = format.foreground().color();
  return r;
}

// Linear search; the index is the family's position in the table that run writes out. The first
// family added becomes \f0.
int Writer::fontIndex(const QString& family) {
  const int found = int(m_fonts.indexOf(family));
  if (found >= 0)
    return found;
  m_fonts.append(family);
  return int(m_fonts.size() - 1);
}

// Entry 0 of the colour table is the empty "automatic" entry, so stored colours are numbered from
// 1. The first new colour gets 1. Colours are matched by RGB, ignoring alpha.
int Writer::colorIndex(const QColor& color) {
  if (!color.isValid())
    return 0; // automatic
  const QRgb rgb = color.rgb();
  for (int i = 0; i < m_colors.size(); ++i)
    if (m_colors[i].rgb() == rgb)
      return i + 1;
  m_colors.append(color);
  return int(m_colors.size());
}

QString Writer::characterControls(const QTextCharFormat& format) {
  const Resolved r = resolve(format);
  // \plain resets every character property, so each run starts from nothing. \fs counts
  // half-points, so 10.5 pt gives 21, with 2 as the floor.
  QString out = QStringLiteral("\\plain\\f%1\\fs%2")
                    .arg(fontIndex(r.family))
                    .arg(qMax(2, int(std::lround(r.points * 2))));
  if (r.bold)
    out += QLatin1String("\\b");
  if (r.italic)
    out += QLatin1String("\\i");
  if (r.underline)
    out += QLatin1String("\\ul");
  if (r.strike)
    out += QLatin1String("\\strike");
  const int color = colorIndex(r.color);
  if (color > 0)
    out += QStringLiteral("\\cf%1").arg(color);
  // The trailing space ends the last control word, so the text after it is not read as part of
  // that word.
  return out + QLatin1Char(' ');
}

QString Writer::paragraphControls(const QTextBlockFormat& format) const {
  // \pard resets paragraph properties, so nothing carries over from the previous paragraph.
  QString out = QStringLiteral("\\pard");
  const Qt::Alignment alignment = format.alignment() & Qt::AlignHorizontal_Mask;
  // Centre is tested first, then justify, then right or trailing. Anything else, including
  // leading, is written as left.
  if (alignment & Qt::AlignHCenter)
    out += QLatin1String("\\qc");
  else if (alignment & Qt::AlignJustify)
    out += QLatin1String("\\qj");
  else if (alignment & (Qt::AlignRight | Qt::AlignTrailing))
    out += QLatin1String("\\qr");
  else
    out += QLatin1String("\\ql");
  // A value that rounds to zero twips is left out. A left margin of 20 px gives \li300.
  const auto control = [&out](const char* word, double pixels) {
    if (const int value = twips(pixels))
      out += QStringLiteral("\\%1%2").arg(QLatin1String(word)).arg(value);
  };
  control("li", format.leftMargin());
  control("ri", format.rightMargin());
  control("fi", format.textIndent());
  control("sb", format.topMargin());
  control("sa", format.bottomMargin());
  for (const QTextOption::Tab& tab : format.tabPositions()) {
    // Left tabs get no type word, because left is the default. The type word must come before the
    // \tx it qualifies.
    if (tab.type == QTextOption::RightTab)
      out += QLatin1String("\\tqr");
    else if (tab.type == QTextOption::CenterTab)
      out += QLatin1String("\\tqc");
    else if (tab.type == QTextOption::DelimiterTab)
      out += QLatin1String("\\tqdec");
    out += QStringLiteral("\\tx%1").arg(twips(tab.position));
  }
  return out;
}

// The picture is looked up by its format's name as a QImage, or failing that a QPixmap. If neither
// loads, the result is empty and the picture is dropped. \picw and \pich give the image's own
// pixels; the goals give the shown size in twips. For example, a 200 px image shown 100 px wide
// gives \picw200 and \picwgoal1500.
QString Writer::picture(const QTextImageFormat& format) const {
  const QVariant resource = m_doc.resource(QTextDocument::ImageResource, QUrl(format.name()));
  QImage image;
  if (resource.canConvert<QImage>())
    image = resource.value<QImage>();
  if (image.isNull() && resource.canConvert<QPixmap>())
    image = resource.value<QPixmap>().toImage();
  if (image.isNull())
    return QString();
  const double width = format.width() > 0 ? format.width() : image.width();
  const double height = format.height() > 0 ? format.height() : image.height();
  QString out = QStringLiteral("{\\pict\\pngblip\\picw%1\\pich%2\\picwgoal%3\\pichgoal%4\n")
                    .arg(image.width())
                    .arg(image.height())
                    .arg(twips(width))
                    .arg(twips(height));
  return out + pictureData(image) + QLatin1Char('}');
}

QString Writer::escaped(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += QLatin1Char('\\');
      out += QChar(c);
    } else if (c == u'\t') {
      out += QLatin1String("\\tab ");
    } else if (c == QChar::LineSeparator || c == u'\n' || c == u'\r') {
      out += QLatin1String("\\line ");
    } else if (c == QChar::ObjectReplacementCharacter || c == QChar::ParagraphSeparator ||
               c < 0x20) {
      // Pictures are written from their format and paragraphs end with \par; other control
      // characters have no place in a card.
    } else if (c < 0x80) {
      out += QChar(c);
    } else {
      // \uN takes a signed 16-bit number; the fallback byte serves readers without Unicode.
      out += QStringLiteral("\\u%1").arg(int(qint16(c)));
      const int byte = windows1252Byte(c);
      out += byte >= 0x80 ? QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'))
                          : QStringLiteral("?");
    }
  }
  return out;
}

QString Writer::run() {
  // The body first: it names the fonts and colours that the tables then list.
  fontIndex(resolve(QTextCharFormat()).family); // the document's font is \f0
  QString body;
  for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next()) {
    body += paragraphControls(block.blockFormat());
    bool empty = true;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid())
        continue;
      const QTextCharFormat format = fragment.charFormat();
      // Character controls are written before every fragment, pictures included, so each fragment
      // starts from \plain.
      body += characterControls(format);
      if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        // One image fragment can hold several object-replacement characters that share a format;
        // each one is written as a picture.
        for (qsizetype i = 0; i < fragment.text().size(); ++i)
          body += picture(image);
      } else {
        body += escaped(fragment.text());
      }
      empty = false;
    }
    if (empty)
      body += characterControls(block.charFormat()); // keeps the height of an empty line
    // Every block, the last included, ends with \par.
    body += QLatin1String("\\par\n");
  }

  // \ansicpg1252 matches the Windows-1252 fallback bytes written by escaped.
  QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
  for (int i = 0; i < m_fonts.size(); ++i) {
    QString name = m_fonts[i];
    // A semicolon ends a font-table entry, so one inside a family name would cut the entry short.
    name.remove(QLatin1Char(';'));
    out += QStringLiteral("{\\f%1\\fnil\\fcharset0 %2;}").arg(i).arg(escaped(name));
  }
  // The lone semicolon is the empty entry 0 that colorIndex reserves for automatic colour.
  out += QLatin1String("}\n{\\colortbl;");
  for (const QColor& color : m_colors)
    out += QStringLiteral("\\red%1\\green%2\\blue%3;")
               .arg(color.red())
               .arg(color.green())
               .arg(color.blue());
  out += QLatin1String("}\n");
  return out + body + QLatin1Char('}');
}

} // namespace

QString Rtf::write(const QTextDocument& document) { return Writer(document).run(); }
