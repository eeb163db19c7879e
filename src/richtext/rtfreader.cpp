// SPDX-License-Identifier: GPL-3.0-or-later
#include "richtext/rtfreader.h"

#include "richtext/codepage.h"

#include <QAtomicInt>
#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextOption>
#include <QUrl>
#include <climits>
#include <optional>

namespace {

// The longest control word kept. Letters past it are still read but dropped, so an overlong word
// matches no known word.
constexpr int MaxWordLength = 32;
// Digits kept of a parameter. Ten digits still fit in qint64 before the clamp to int:
// \fs99999999999 reads as 9999999999, which is then clamped to INT_MAX.
constexpr int MaxDigits = 10;
// Limit on the bytes stored for one picture; it applies to both hex and \bin data.
constexpr qsizetype MaxPictureBytes = 16 * 1024 * 1024;
constexpr int MaxTabs = 64;
constexpr double TwipsPerPixel = 15.0; // 1440 twips an inch, 96 document pixels an inch
constexpr int MaxTwips = 31680;        // 22 inches: more than any page
constexpr int MaxPicturePixels = 4000; // a picture's shown width or height

// Where the plain text of the current group goes: the document, the font table, the color table, a
// picture's data, or nowhere.
enum class Dest { Text, FontTable, ColorTable, Picture, Skip };

// Character formatting of a group. It is compared as a whole to decide when the pending run must
// be inserted before text in a new format.
struct CharState {
  int font = -1; // -1: the document's default font
  // Font size in half points, as RTF gives it; 24 is 12 points.
  int halfPoints = 24;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  bool strike = false;
  int color = 0; // 0: automatic
  bool operator==(const CharState&) const = default;
};

// Paragraph properties are kept per group and applied to a block only when its paragraph ends.
struct ParaState {
  Qt::Alignment alignment = Qt::AlignLeft;
  int left = 0, right = 0, first = 0, before = 0, after = 0; // twips
  QList<QTextOption::Tab> tabs;
  // Set by \tqr, \tqc or \tqdec and used by the next \tx, which then sets it back to left.
  QTextOption::TabType nextTabType = QTextOption::LeftTab;
};

// One entry of the group stack. A new group starts as a copy of its parent, so closing it brings
// back the parent's formatting and destination.
struct Group {
  CharState ch;
  ParaState para;
  Dest dest = Dest::Text;
  int unicodeSkip = 1; // characters that follow \uN as its fallback
  bool inUpr = false;  // inside \upr, whose \*\ud part is the one to read
};

struct Font {
  QString name;
  int codePage = 0; // 0: the document's
};

// A picture being collected. Hex digits come two per byte, and pendingNibble holds the first digit
// until its partner arrives.
struct Picture {
  const char* format = nullptr; // PNG or JPEG; other kinds are skipped
  QByteArray data;
  int pendingNibble = -1;
  int goalWidth = 0, goalHeight = 0; // twips
  int scaleX = 100, scaleY = 100;
};

// Single-pass RTF parser that writes into a QTextDocument through one cursor. run() dispatches
// braces to openGroup and closeGroup, backslashes to controlWord or controlSymbol, and other
// characters to textChar. Text passes through two buffers: m_bytes gathers \'hh bytes so that
// multi-byte code pages decode as a unit, and m_run gathers decoded text of one format. A change
// of format or destination flushes the buffers in that order, and so does the end of a paragraph.
class Reader {
public:
  Reader(QStringView in, QTextDocument& document)
      : m_in(in), m_doc(document), m_cursor(&document) {}

  Rtf::ReadResult run();

private:
  // The stack must not be empty; the handlers check m_stack before calling this.
  Group& group() { return m_stack.last(); }
  void openGroup();
  void closeGroup();
  void controlWord(const QString& word, bool hasParam, int param);
  void controlSymbol(QChar symbol);
  void textChar(QChar c, bool fallbackCounts = true);
  void hexByte(int byte);
  void appendText(const QString& text);
  void flushBytes();
  void flushRun();
  void endParagraph();
  void finish();
  void finishPicture();
  void finishFontEntry();
  void skipBinary(qint64 count);
  bool consumeSkip();
  QTextCharFormat charFormat(const CharState& state) const;
  QTextBlockFormat blockFormat(const ParaState& state) const;
  int codePageInForce() const;

  QStringView m_in;
  qsizetype m_pos = 0;
  QTextDocument& m_doc;
  QTextCursor m_cursor;
  QList<Group> m_stack;
  // Set when the outermost group closes, or when a '}' arrives with no group open; run() stops
  // reading then.
  bool m_topClosed = false;
  QString m_error;
  bool m_ignorable = false; // "\*" seen: an unknown destination that follows is skipped
  int m_skipFallback = 0;   // fallback characters of \uN still to drop
  char16_t m_highSurrogate = 0;

  int m_codePage = CodePage::Default;
  int m_defaultFont = -1;
  QHash<int, Font> m_fonts;
  // The font table entry being read (number, name and code page), stored by finishFontEntry.
  int m_fontNumber = -1;
  QString m_fontName;
  int m_fontCodePage = 0;
  // The color table, by index; nullopt marks an entry given without components, which stands for
  // automatic.
  QList<std::optional<QColor>> m_colors;
  // Components of the color entry being read; they are reset at each ';'.
  int m_red = 0, m_green = 0, m_blue = 0;
  bool m_colorGiven = false;
  Picture m_picture;
  qint64 m_picturePixels = 0; // of the pictures read so far
  bool m_picturesLeftOut = false;
  // Counted by endParagraph against Rtf::MaxParagraphs.
  int m_paragraphs = 0;

  QByteArray m_bytes; // \'hh bytes waiting to be decoded together
  QString m_run;      // text waiting to be inserted in m_runState
  CharState m_runState;
  // Together with m_blockHasContent, lets finish() tell whether a final \par left an empty block
  // to remove.
  bool m_lastWasParagraphEnd = false;
  bool m_blockHasContent = false;
};

// Control words are made of ASCII letters only; any other character ends the word.
bool isLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }
// Value of a hex digit, or -1 so that callers can reject a malformed \'hh or a non-digit in
// picture data.
int hexValue(QChar c) {
  if (c >= u'0' && c <= u'9')
    return c.unicode() - u'0';
  if (c >= u'a' && c <= u'f')
    return c.unicode() - u'a' + 10;
  if (c >= u'A' && c <= u'F')
    return c.unicode() - u'A' + 10;
  return -1;
}
// Keeps indents within 22 inches either way; negative values stay allowed for hanging indents.
int clampTwips(int value) { return qBound(-MaxTwips, value, MaxTwips); }

Rtf::ReadResult Reader::run() {
  // The caller checked the header; the first group is the document. One edit block: a
  // document shown in an editor is laid out once, not once for every run inserted.
  m_cursor.beginEditBlock();
  // Stops at the end of input, after the outermost group closes, or once the nesting or paragraph
  // limit has set an error.
  while (m_pos < m_in.size() && !m_topClosed && m_error.isEmpty()) {
    const QChar c = m_in[m_pos++];
    if (c == u'{') {
      // The depth is checked before pushing, so at most Rtf::MaxNesting groups are ever open.
      if (m_stack.size() >= Rtf::MaxNesting) {
        m_error = QStringLiteral("The rich text is nested more than %1 groups deep; the text "
                                 "before that point was read.")
                      .arg(Rtf::MaxNesting);
        break;
      }
      openGroup();
    } else if (c == u'}') {
      closeGroup();
    } else if (c == u'\\') {
      // A lone backslash at the very end of the input is dropped.
      if (m_pos >= m_in.size())
        break;
      const QChar next = m_in[m_pos];
      if (isLetter(next)) {
        QString word;
        // All letters are consumed even past MaxWordLength, so the parameter that follows is still
        // read from the right place.
        while (m_pos < m_in.size() && isLetter(m_in[m_pos])) {
          if (word.size() < MaxWordLength)
            word += m_in[m_pos];
          ++m_pos;
        }
        bool hasParam = false;
        bool negative = false;
        qint64 value = 0;
        // A '-' counts as a sign only when a digit follows it: in "\li-x" the word \li gets no
        // parameter, and "-x" is read as text.
        if (m_pos < m_in.size() && m_in[m_pos] == u'-' && m_pos + 1 < m_in.size() &&
            isDigit(m_in[m_pos + 1])) {
          negative = true;
          ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_in.size() && isDigit(m_in[m_pos])) {
          hasParam = true;
          if (digits++ < MaxDigits)
            value = value * 10 + (m_in[m_pos].unicode() - u'0');
          ++m_pos;
        }
        if (m_pos < m_in.size() && m_in[m_pos] == u' ')
          ++m_pos; // the delimiter belongs to the word
        // The sign is applied before the clamp: \li-5000 gives -5000.
        value = qBound<qint64>(qint64(INT_MIN), negative ? -value : value, qint64(INT_MAX));
        // \bin is handled here because its payload is raw bytes that must not pass through the
        // tokenizer. Pending \'hh bytes are decoded first so they do not merge with later text.
        if (word == QLatin1String("bin")) {
          flushBytes();
          // A \bin without a count skips nothing.
          skipBinary(hasParam ? value : 0);
          continue;
        }
        controlWord(word, hasParam, int(value));
      } else {
        ++m_pos;
        controlSymbol(next);
      }
    } else if (c == u'\r' || c == u'\n') {
      // line breaks of the file carry no meaning
    } else {
      textChar(c);
    }
  }
  // Ends the last paragraph when the outermost group never closed. After a normal close the stack
  // is empty and finish() returns at once.
  finish();
  m_cursor.endEditBlock();
  // Text typed where no run says otherwise takes the document's font.
  const auto font = m_fonts.constFind(m_defaultFont);
  if (font != m_fonts.constEnd() && !font->name.isEmpty()) {
    QFont base = m_doc.defaultFont();
    base.setFamilies({font->name});
    m_doc.setDefaultFont(base);
  }
  QStringList errors;
  // Only one reading error is reported, and an explicit error comes before the unclosed-group
  // message. The picture note is added on its own.
  if (!m_error.isEmpty())
    errors << m_error;
  else if (!m_topClosed)
    errors << QStringLiteral("The rich text ends early (a group is not closed); the text before "
                             "that point was read.");
  if (m_picturesLeftOut)
    errors << QStringLiteral("Its pictures are larger than a card needs: together they come to "
                             "more than %1 megapixels, and the pictures past that were left "
                             "out. A picture printed across a whole card at 300 dots per inch "
                             "needs about 4 megapixels; save large pictures smaller before "
                             "inserting them.")
                  .arg(Rtf::MaxPictureMegapixels);
  if (errors.isEmpty())
    return {};
  // The messages are joined with a blank line between them; an empty result means the read
  // succeeded.
  return {false, errors.join(QStringLiteral("\n\n"))};
}

void Reader::openGroup() {
  flushBytes();
  m_skipFallback = 0;
  m_ignorable = false;
  // The first group starts from defaults; each later group inherits every property of its parent,
  // including the destination.
  m_stack.append(m_stack.isEmpty() ? Group() : m_stack.last());
}

void Reader::closeGroup() {
  flushBytes();
  m_skipFallback = 0;
  m_ignorable = false;
  // A '}' with no group open also ends reading.
  if (m_stack.isEmpty()) {
    m_topClosed = true;
    return;
  }
  // The group is copied before it is removed. The parent's destination decides whether a picture
  // ends here, so a subgroup inside \pict does not finish the picture early.
  const Group closing = m_stack.last();
  const Dest parent = m_stack.size() > 1 ? m_stack[m_stack.size() - 2].dest : Dest::Text;
  if (closing.dest == Dest::Picture && parent != Dest::Picture)
    finishPicture();
  if (closing.dest == Dest::FontTable && !m_fontName.trimmed().isEmpty())
    finishFontEntry(); // an entry written without its closing semicolon
  // Closing the outermost group ends the document; finish() runs while that group's paragraph
  // state is still on the stack.
  if (m_stack.size() == 1) {
    finish(); // paragraph properties of the last paragraph are those still in force
    m_stack.removeLast();
    m_topClosed = true;
    return;
  }
  m_stack.removeLast();
}

void Reader::skipBinary(qint64 count) {
  // Raw bytes are data of a picture or object; they may hold braces and backslashes.
  const qint64 n = qBound<qint64>(0, count, qint64(m_in.size() - m_pos));
  // Bytes are kept only for a PNG or JPEG picture that stays within MaxPictureBytes; otherwise
  // they are skipped all the same. Each character supplies its low 8 bits as one byte.
  if (group().dest == Dest::Picture && m_picture.format &&
      m_picture.data.size() + n <= MaxPictureBytes)
    for (qint64 i = 0; i < n; ++i)
      m_picture.data += char(m_in[m_pos + i].unicode() & 0xFF);
  m_pos += n;
}

bool Reader::consumeSkip() {
  if (m_skipFallback <= 0)
    return false;
  --m_skipFallback;
  return true;
}

void Reader::controlSymbol(QChar symbol) {
  if (m_stack.isEmpty())
    return;
  if (symbol == u'\'') {
    int value = -1;
    if (m_pos + 1 < m_in.size()) {
      const int high = hexValue(m_in[m_pos]);
      const int low = hexValue(m_in[m_pos + 1]);
      if (high >= 0 && low >= 0) {
        value = high * 16 + low;
        m_pos += 2;
      }
    }
    if (value >= 0 && !consumeSkip())
      hexByte(value);
    return;
  }
  // '\*' only marks the next control word; it is not counted against a pending fallback.
  if (symbol == u'*') {
    m_ignorable = true;
    return;
  }
  if (consumeSkip())
    return;
  switch (symbol.unicode()) {
  case u'\\':
  case u'{':
  case u'}':
    // Escaped braces and backslashes are literal text. They are passed with fallbackCounts false
    // because the fallback count was already applied above.
    textChar(symbol, false);
    break;
  case u'~':
    flushBytes();
    appendText(QString(QChar(0x00A0)));
    break;
  case u'_':
    flushBytes();
    appendText(QString(QChar(0x2011)));
    break;
  // A backslash before a line break of the file acts as \par, but only in body text.
  case u'\r':
  case u'\n':
    flushBytes();
    if (group().dest == Dest::Text)
      endParagraph();
    break;
  default:
    flushBytes(); // \- (optional hyphen), \: and the rest show nothing
    break;
  }
}

void Reader::textChar(QChar c, bool fallbackCounts) {
  if (m_stack.isEmpty())
    return;
  if (fallbackCounts && consumeSkip())
    return;
  flushBytes();
  Group& g = group();
  switch (g.dest) {
  case Dest::Text:
    // Control characters are dropped, except the tab.
    if (c.unicode() < 0x20 && c != u'\t')
      return;
    appendText(QString(c));
    break;
  case Dest::FontTable:
    // A ';' ends a font entry. Every other character, spaces included, goes into the name, which
    // is trimmed when it is stored.
    if (c == u';')
      finishFontEntry();
    else
      m_fontName += c;
    break;
  case Dest::ColorTable:
    // Each ';' closes one color entry. "\red255\green0\blue0;" appends red, and a bare ';' appends
    // nullopt (automatic).
    if (c == u';') {
      m_colors.append(m_colorGiven ? std::optional<QColor>(QColor(m_red, m_green, m_blue))
                                   : std::nullopt);
      m_red = m_green = m_blue = 0;
      m_colorGiven = false;
    }
    break;
  case Dest::Picture: {
    // Non-hex characters such as spaces in the data are ignored. Without a known format the data
    // is not kept.
    const int nibble = hexValue(c);
    if (nibble < 0 || !m_picture.format)
      break;
    if (m_picture.pendingNibble < 0) {
      m_picture.pendingNibble = nibble;
    } else {
      // Reaching the limit clears the format, so the remaining digits are ignored and
      // finishPicture inserts nothing.
      if (m_picture.data.size() < MaxPictureBytes)
        m_picture.data += char(m_picture.pendingNibble * 16 + nibble);
      else
        m_picture.format = nullptr; // too large to be a card's picture: skipped
      m_picture.pendingNibble = -1;
    }
    break;
  }
  case Dest::Skip:
    break;
  }
}

// Bytes are held only where decoded text is used: in body text and in font names.
void Reader::hexByte(int byte) {
  const Dest dest = group().dest;
  if (dest == Dest::Text || dest == Dest::FontTable)
    m_bytes += char(byte);
}

// Picks the code page for pending bytes. Inside the font table it is the charset of the entry
// being read; elsewhere it is the charset of the group's font, or of the default font; failing
// both, it is the document's \ansicpg page.
int Reader::codePageInForce() const {
  if (m_stack.last().dest == Dest::FontTable && m_fontCodePage > 0)
    return m_fontCodePage;
  const int font = m_stack.last().ch.font >= 0 ? m_stack.last().ch.font : m_defaultFont;
  const auto found = m_fonts.constFind(font);
  if (found != m_fonts.constEnd() && found->codePage > 0)
    return found->codePage;
  return m_codePage;
}

// Decodes every byte collected since the last flush as one sequence, so a two-byte character split
// across two \'hh escapes comes out whole.
void Reader::flushBytes() {
  if (m_bytes.isEmpty() || m_stack.isEmpty())
    return;
  const QString text = CodePage::decode(m_bytes, codePageInForce());
  m_bytes.clear();
  if (group().dest == Dest::FontTable)
    m_fontName += text;
  else
    appendText(text);
}

// Adds text to the pending run. If the group's character format differs from the run's, the run so
// far is inserted first.
void Reader::appendText(const QString& text) {
  if (group().dest != Dest::Text || text.isEmpty())
    return;
  if (!(group().ch == m_runState))
    flushRun();
  m_runState = group().ch;
  m_run += text;
}

void Reader::flushRun() {
  if (m_run.isEmpty())
    return;
  // What the writer cannot give back is not let in: control characters other than the tab
  // (a code-page byte such as \'12 decodes to one), the marks Qt keeps for pictures and
  // paragraph ends (\u-4 and \u8233 as text), and half of a surrogate pair (its other
  // half eaten as a control symbol or a skipped fallback), which reads as the replacement
  // character.
  QString kept;
  kept.reserve(m_run.size());
  for (qsizetype i = 0; i < m_run.size(); ++i) {
    const QChar c = m_run[i];
    if (c.isHighSurrogate() && i + 1 < m_run.size() && m_run[i + 1].isLowSurrogate()) {
      kept += c;
      kept += m_run[++i];
    } else if (c.isSurrogate()) {
      kept += QChar(QChar::ReplacementCharacter);
    } else if ((c.unicode() >= 0x20 || c == u'\t') && c != QChar::ObjectReplacementCharacter &&
               c != QChar::ParagraphSeparator) {
      kept += c;
    }
  }
  m_run.clear();
  if (kept.isEmpty())
    return;
  // The whole run goes in with one insert and one format.
  m_cursor.insertText(kept, charFormat(m_runState));
  m_lastWasParagraphEnd = false;
  m_blockHasContent = true;
}

QTextCharFormat Reader::charFormat(const CharState& state) const {
  QTextCharFormat format;
  // A font number missing from the table leaves the family unset, so the document's default font
  // applies.
  const int fontNumber = state.font >= 0 ? state.font : m_defaultFont;
  const auto font = m_fonts.constFind(fontNumber);
  if (font != m_fonts.constEnd() && !font->name.isEmpty())
    format.setFontFamilies(QStringList{font->name});
  // For example, \fs21 gives 10.5 points.
  format.setFontPointSize(state.halfPoints / 2.0);
  format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
  format.setFontItalic(state.italic);
  format.setFontUnderline(state.underline);
  format.setFontStrikeOut(state.strike);
  // Index 0, an index out of range and an automatic entry all leave the foreground unset.
  if (state.color > 0 && state.color < m_colors.size() && m_colors[state.color])
    format.setForeground(*m_colors[state.color]);
  return format;
}

QTextBlockFormat Reader::blockFormat(const ParaState& state) const {
  QTextBlockFormat format;
  format.setAlignment(state.alignment);
  // Twips become document pixels here: \li720 gives a 48-pixel margin.
  format.setLeftMargin(state.left / TwipsPerPixel);
  format.setRightMargin(state.right / TwipsPerPixel);
  format.setTextIndent(state.first / TwipsPerPixel);
  format.setTopMargin(state.before / TwipsPerPixel);
  format.setBottomMargin(state.after / TwipsPerPixel);
  // Tab stops are set only when some were given; otherwise the document's default tab spacing
  // stays.
  if (!state.tabs.isEmpty())
    format.setTabPositions(state.tabs);
  return format;
}

// The pending text is inserted before the block format is set, so the properties in force at \par
// apply to the paragraph it ends.
void Reader::endParagraph() {
  flushBytes();
  flushRun();
  m_cursor.setBlockFormat(blockFormat(group().para));
  m_cursor.setBlockCharFormat(charFormat(group().ch)); // the height of an empty line
  m_cursor.insertBlock();
  m_lastWasParagraphEnd = true;
  m_blockHasContent = false;
  // Reaching the limit sets the error, which stops run()'s loop; only the first error set is kept.
  if (++m_paragraphs >= Rtf::MaxParagraphs && m_error.isEmpty())
    m_error = QStringLiteral("The text has more than %1 paragraphs, far more than a card holds; "
                             "the first %1 were read.")
                  .arg(Rtf::MaxParagraphs);
}

void Reader::finish() {
  if (m_stack.isEmpty())
    return;
  flushBytes();
  flushRun();
  // Removes the empty block that the final \par opened, so "text\par}" leaves one block, not two.
  if (m_lastWasParagraphEnd && !m_blockHasContent && m_doc.blockCount() > 1) {
    // The last \par closes the last paragraph; it does not open an empty one.
    m_cursor.deletePreviousChar();
  } else {
    // Otherwise the last paragraph, which has no \par, takes the properties in force now.
    m_cursor.setBlockFormat(blockFormat(group().para));
  }
  m_lastWasParagraphEnd = false;
}

// An entry read before any \f number is discarded. A repeated number replaces the earlier entry,
// and the name and code page are reset either way.
void Reader::finishFontEntry() {
  if (m_fontNumber >= 0)
    m_fonts.insert(m_fontNumber, {m_fontName.trimmed(), m_fontCodePage});
  m_fontName.clear();
  m_fontCodePage = 0;
}

void Reader::finishPicture() {
  // The picture state is reset at once, so an early return below leaves nothing behind for the
  // next picture.
  Picture picture = std::exchange(m_picture, Picture());
  if (!picture.format || picture.data.isEmpty())
    return;
  // The size stands in the picture's header: a picture that would take the card past its
  // budget is left out before it is decoded.
  QBuffer buffer(&picture.data);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, picture.format);
  // size() reads only the image header, so width times height can be checked against the budget
  // before the full decode.
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty())
    return;
  const qint64 pixels = qint64(size.width()) * size.height();
  // The accepted pictures plus this one must stay within Rtf::MaxPictureMegapixels million pixels.
  // A rejected picture adds nothing to the total, so a smaller picture after it may still fit.
  if (m_picturePixels + pixels > qint64(Rtf::MaxPictureMegapixels) * 1000 * 1000) {
    m_picturesLeftOut = true;
    return;
  }
  const QImage image = reader.read();
  if (image.isNull())
    return;
  m_picturePixels += pixels;
  // A counter shared by every reader in the process gives each picture a distinct resource name.
  static QAtomicInt counter;
  const QString name = QStringLiteral("rtf-picture-%1").arg(counter.fetchAndAddRelaxed(1));
  m_doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
  // The shown size is the goal size in twips when one is given, else the image's pixel size, then
  // scaled by percent. \picwgoal2880 with \picscalex50 gives 2880 / 15 = 192, times 0.5 = 96
  // pixels.
  double width = picture.goalWidth > 0 ? picture.goalWidth / TwipsPerPixel : image.width();
  double height = picture.goalHeight > 0 ? picture.goalHeight / TwipsPerPixel : image.height();
  width = qBound(1.0, width * picture.scaleX / 100.0, double(MaxPicturePixels));
  height = qBound(1.0, height * picture.scaleY / 100.0, double(MaxPicturePixels));
  // Text read before the picture is inserted first, so the image keeps its place.
  flushRun();
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(width);
  format.setHeight(height);
  m_cursor.insertImage(format);
  m_lastWasParagraphEnd = false;
  m_blockHasContent = true;
}

void Reader::controlWord(const QString& word, bool hasParam, int param) {
  if (m_stack.isEmpty())
    return;
  flushBytes();
  Group& g = group();
  // The '\*' mark applies to this word only; it is cleared whatever the word is.
  const bool ignorable = std::exchange(m_ignorable, false);
  // Toggle words are on with no parameter or a nonzero one, so \b0 turns bold off.
  const bool on = !hasParam || param != 0;

  if (word == QLatin1String("u")) {
    if (consumeSkip())
      return;
    // Set even when the value is out of range, so that its fallback still disappears.
    m_skipFallback = g.unicodeSkip;
    if (param < -32768 || param > 65535)
      return; // no character; its fallback is still dropped
    const char16_t unit = char16_t(param < 0 ? param + 65536 : param);
    if (QChar::isHighSurrogate(unit)) {
      m_highSurrogate = unit;
      return;
    }
    QString text;
    // A low surrogate with no high half held becomes the replacement character.
    if (QChar::isLowSurrogate(unit)) {
      if (m_highSurrogate)
        text = QString(QChar(m_highSurrogate)) + QChar(unit);
      else
        text = QString(QChar(QChar::ReplacementCharacter));
    } else if (unit >= 0x20 || unit == u'\t') {
      text = QString(QChar(unit));
    }
    m_highSurrogate = 0;
    if (g.dest == Dest::FontTable)
      m_fontName += text;
    else
      appendText(text);
    return;
  }
  // Any other control word can also be a fallback, and is dropped then.
  if (consumeSkip())
    return;
  m_highSurrogate = 0;

  // Destinations.
  if (word == QLatin1String("ud") && g.inUpr) {
    g.dest = Dest::Text;
    return;
  }
  if (g.dest == Dest::Skip)
    return;
  // Any word after '\*' sets the group to Skip, except \shppict, whose pictures are read.
  if (ignorable && word != QLatin1String("shppict")) {
    g.dest = Dest::Skip;
    return;
  }
  static const QStringList skipped = {"stylesheet",
                                      "info",
                                      "header",
                                      "headerl",
                                      "headerr",
                                      "headerf",
                                      "footer",
                                      "footerl",
                                      "footerr",
                                      "footerf",
                                      "footnote",
                                      "annotation",
                                      "pn",
                                      "listtable",
                                      "listoverridetable",
                                      "revtbl",
                                      "fldinst",
                                      "nonshppict",
                                      "xe",
                                      "tc",
                                      "txe",
                                      "rxe",
                                      "template",
                                      "filetbl",
                                      "objdata",
                                      "themedata",
                                      "datastore",
                                      "latentstyles",
                                      "colorschememapping",
                                      "generator",
                                      "rsidtbl",
                                      "xmlnstbl",
                                      "mmathPr",
                                      "pgdsctbl"};
  if (word == QLatin1String("upr")) {
    g.dest = Dest::Skip;
    g.inUpr = true;
    return;
  }
  if (skipped.contains(word)) {
    g.dest = Dest::Skip;
    return;
  }
  if (word == QLatin1String("fonttbl")) {
    g.dest = Dest::FontTable;
    return;
  }
  if (word == QLatin1String("colortbl")) {
    g.dest = Dest::ColorTable;
    return;
  }
  // Pending text is inserted before the picture starts, and any unfinished picture state from
  // before is discarded.
  if (word == QLatin1String("pict")) {
    flushRun();
    g.dest = Dest::Picture;
    m_picture = Picture();
    return;
  }

  switch (g.dest) {
  case Dest::FontTable:
    // In the font table, \f starts a new entry; an earlier entry with a name but no ';' is stored
    // first.
    if (word == QLatin1String("f")) {
      if (!m_fontName.trimmed().isEmpty())
        finishFontEntry();
      m_fontNumber = param;
      m_fontName.clear();
      m_fontCodePage = 0;
    } else if (word == QLatin1String("fcharset")) {
      m_fontCodePage = CodePage::ofCharset(param);
    }
    return;
  case Dest::ColorTable:
    if (word == QLatin1String("red"))
      m_red = qBound(0, param, 255);
    else if (word == QLatin1String("green"))
      m_green = qBound(0, param, 255);
    else if (word == QLatin1String("blue"))
      m_blue = qBound(0, param, 255);
    else
      return;
    m_colorGiven = true;
    return;
  case Dest::Picture:
    // Only PNG and JPEG data are kept; for any other picture type the format stays null and the
    // data is skipped.
    if (word == QLatin1String("pngblip"))
      m_picture.format = "PNG";
    else if (word == QLatin1String("jpegblip"))
      m_picture.format = "JPG";
    else if (word == QLatin1String("picwgoal"))
      m_picture.goalWidth = qBound(0, param, MaxTwips);
    else if (word == QLatin1String("pichgoal"))
      m_picture.goalHeight = qBound(0, param, MaxTwips);
    else if (word == QLatin1String("picscalex"))
      m_picture.scaleX = qBound(1, param, 1000);
    else if (word == QLatin1String("picscaley"))
      m_picture.scaleY = qBound(1, param, 1000);
    return;
  case Dest::Skip:
    return;
  case Dest::Text:
    break;
  }

  CharState& ch = g.ch;
  ParaState& para = g.para;
  // Table rows end paragraphs and cells become tabs, so table text reads as lines separated by
  // tabs.
  if (word == QLatin1String("par") || word == QLatin1String("row")) {
    endParagraph();
  } else if (word == QLatin1String("line")) {
    appendText(QString(QChar(QChar::LineSeparator)));
  } else if (word == QLatin1String("tab") || word == QLatin1String("cell")) {
    appendText(QStringLiteral("\t"));
  } else if (word == QLatin1String("ansicpg")) {
    // \ansicpg0, or \ansicpg without a number, falls back to Windows-1252.
    m_codePage = param > 0 ? param : CodePage::Default;
  } else if (word == QLatin1String("mac")) {
    m_codePage = 10000;
  } else if (word == QLatin1String("pc")) {
    m_codePage = 437;
  } else if (word == QLatin1String("pca")) {
    m_codePage = 850;
  } else if (word == QLatin1String("deff")) {
    // \deff without a number sets font 0, since param is 0 then.
    m_defaultFont = param;
  } else if (word == QLatin1String("uc")) {
    g.unicodeSkip = qBound(0, param, 10);
  } else if (word == QLatin1String("pard")) {
    // \pard clears all paragraph properties, tab stops included, and \plain clears all character
    // properties.
    para = ParaState();
  } else if (word == QLatin1String("plain")) {
    ch = CharState();
  } else if (word == QLatin1String("ql")) {
    para.alignment = Qt::AlignLeft;
  } else if (word == QLatin1String("qc")) {
    para.alignment = Qt::AlignHCenter;
  } else if (word == QLatin1String("qr")) {
    para.alignment = Qt::AlignRight;
  } else if (word == QLatin1String("qj")) {
    para.alignment = Qt::AlignJustify;
  } else if (word == QLatin1String("li")) {
    para.left = clampTwips(param);
  } else if (word == QLatin1String("ri")) {
    para.right = clampTwips(param);
  } else if (word == QLatin1String("fi")) {
    para.first = clampTwips(param);
  } else if (word == QLatin1String("sb")) {
    para.before = qBound(0, param, MaxTwips);
  } else if (word == QLatin1String("sa")) {
    para.after = qBound(0, param, MaxTwips);
  } else if (word == QLatin1String("tqr")) {
    para.nextTabType = QTextOption::RightTab;
  } else if (word == QLatin1String("tqc")) {
    para.nextTabType = QTextOption::CenterTab;
  } else if (word == QLatin1String("tqdec")) {
    para.nextTabType = QTextOption::DelimiterTab;
  } else if (word == QLatin1String("tx")) {
    if (para.tabs.size() < MaxTabs) {
      QTextOption::Tab tab;
      // The position is clamped and turned into pixels: \tx1440 gives 96.
      tab.position = qBound(0, param, MaxTwips) / TwipsPerPixel;
      tab.type = para.nextTabType;
      if (tab.type == QTextOption::DelimiterTab)
        tab.delimiter = QLatin1Char('.');
      para.tabs.append(tab);
    }
    // A tab type applies to one stop only.
    para.nextTabType = QTextOption::LeftTab;
  } else if (word == QLatin1String("f")) {
    ch.font = param;
  } else if (word == QLatin1String("fs")) {
    // \fs without a number brings back the default of 24 half points.
    ch.halfPoints = hasParam ? qBound(2, param, 3276) : 24;
  } else if (word == QLatin1String("b")) {
    ch.bold = on;
  } else if (word == QLatin1String("i")) {
    ch.italic = on;
  } else if (word == QLatin1String("strike")) {
    ch.strike = on;
  } else if (word == QLatin1String("ulnone")) {
    ch.underline = false;
  } else if (word.startsWith(QLatin1String("ul")) && word != QLatin1String("ulc")) {
    ch.underline = on; // \ul, \uld, \uldb, \ulw, \ulwave ...: shown as a plain underline
  } else if (word == QLatin1String("cf")) {
    // A negative color index becomes 0, which is automatic.
    ch.color = qMax(0, param);
  } else if (word == QLatin1String("emdash")) {
    appendText(QString(QChar(0x2014)));
  } else if (word == QLatin1String("endash")) {
    appendText(QString(QChar(0x2013)));
  } else if (word == QLatin1String("bullet")) {
    appendText(QString(QChar(0x2022)));
  } else if (word == QLatin1String("lquote")) {
    appendText(QString(QChar(0x2018)));
  } else if (word == QLatin1String("rquote")) {
    appendText(QString(QChar(0x2019)));
  } else if (word == QLatin1String("ldblquote")) {
    appendText(QString(QChar(0x201C)));
  } else if (word == QLatin1String("rdblquote")) {
    appendText(QString(QChar(0x201D)));
  } else if (word == QLatin1String("emspace")) {
    appendText(QString(QChar(0x2003)));
  } else if (word == QLatin1String("enspace")) {
    appendText(QString(QChar(0x2002)));
  }
}

} // namespace

// Whitespace is allowed before the "{\rtf" header.
bool Rtf::isRtf(QStringView text) { return text.trimmed().startsWith(QLatin1String("{\\rtf")); }

Rtf::ReadResult Rtf::read(QStringView rtf, QTextDocument& document) {
  // Undo is off during the read so that the loaded text is not an undoable step; the earlier
  // setting is restored on both paths.
  const bool undo = document.isUndoRedoEnabled();
  document.setUndoRedoEnabled(false);
  // The document is cleared even when the text is not RTF, so a failed read leaves it empty.
  document.clear();
  ReadResult result;
  const QStringView text = rtf.trimmed();
  if (!isRtf(text)) {
    result = {false, QStringLiteral("The text is not rich text (RTF).")};
  } else {
    Reader reader(text, document);
    result = reader.run();
  }
  document.setUndoRedoEnabled(undo);
  return result;
}
