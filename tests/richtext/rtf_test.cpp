// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtprinters.h"
#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"
#include "rtfcheck.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A document as lines a test can compare: one per paragraph (alignment, indents, tabs),
// then one per run with its resolved font and colour.
QStringList describe(const QTextDocument& document) {
  QStringList lines;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat b = block.blockFormat();
    // Only the horizontal bits count, and centre is checked before justify and right. A block with
    // none of those three bits, such as one set to Qt::AlignLeft, reads as "left".
    const Qt::Alignment a = b.alignment() & Qt::AlignHorizontal_Mask;
    QString paragraph = QStringLiteral("paragraph %1")
                            .arg(a & Qt::AlignHCenter   ? "centre"
                                 : a & Qt::AlignJustify ? "justify"
                                 : a & Qt::AlignRight   ? "right"
                                                        : "left");
    // Indents appear only when one of them is nonzero, so an unindented paragraph stays a bare
    // entry like "paragraph centre", which is the form the sample checks expect.
    if (b.leftMargin() || b.textIndent())
      paragraph += QStringLiteral(" indent %1/%2").arg(b.leftMargin()).arg(b.textIndent());
    // Each tab stop adds its position and its QTextOption::TabType as a number. For example, the
    // left, right and centre stops of the tab-stops case give " tab 96:0 tab 192:1 tab 288:2".
    for (const QTextOption::Tab& tab : b.tabPositions())
      paragraph += QStringLiteral(" tab %1:%2").arg(tab.position).arg(int(tab.type));
    lines << paragraph;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat format = f.charFormat();
      // A picture is compared by its display size alone, so the entry does not depend on the
      // resource name it was stored under.
      if (format.isImageFormat()) {
        const QTextImageFormat image = format.toImageFormat();
        lines << QStringLiteral("  picture %1x%2").arg(image.width()).arg(image.height());
        continue;
      }
      // Resolving against the document's default font fills in whatever the run leaves unset. A
      // plain "Hello" built below reads "  'Hello' Liberation Sans 10 auto", and a foreground of
      // QColor(96, 64, 112) prints as "#604070".
      const QFont font = format.font().resolve(document.defaultFont());
      // The placeholders fill in order: text and family first, then size, then the four style
      // flags (each empty or led by a space), then the colour.
      lines << QStringLiteral("  '%1' %2 %3%4%5%6%7 %8")
                   .arg(f.text(), font.families().value(0, font.family()))
                   .arg(font.pointSizeF())
                   .arg(font.bold() ? " bold" : "", font.italic() ? " italic" : "",
                        format.fontUnderline() ? " underline" : "",
                        font.strikeOut() ? " strike" : "")
                   .arg(format.foreground().style() == Qt::NoBrush
                            ? QStringLiteral("auto")
                            : format.foreground().color().name());
    }
  }
  return lines;
}

// One piece of text and the function that sets its character format. The default sets nothing, so
// a bare run takes the document's default font.
struct Run {
  QString text;
  std::function<void(QTextCharFormat&)> style = [](QTextCharFormat&) {};
};
// A block's runs, its alignment, and a block-format function that runs after the alignment is set
// and may change it.
struct Paragraph {
  QList<Run> runs;
  Qt::Alignment alignment = Qt::AlignLeft;
  std::function<void(QTextBlockFormat&)> style = [](QTextBlockFormat&) {};
};

// Fills an empty document paragraph by paragraph. It first sets the default font that describe
// resolves each run of the original against.
void build(QTextDocument& document, const QList<Paragraph>& paragraphs) {
  document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 10));
  QTextCursor cursor(&document);
  for (int i = 0; i < paragraphs.size(); ++i) {
    // The document's first block is reused, so blocks are inserted only between paragraphs. Thus n
    // paragraphs give n blocks, with no extra empty one at the end.
    if (i > 0)
      cursor.insertBlock();
    QTextBlockFormat block;
    block.setAlignment(paragraphs[i].alignment);
    paragraphs[i].style(block);
    cursor.setBlockFormat(block);
    for (const Run& run : paragraphs[i].runs) {
      QTextCharFormat format;
      run.style(format);
      // Each run is inserted with its own format; neighbouring runs of equal format end up in one
      // fragment.
      cursor.insertText(run.text, format);
    }
  }
}

// Writes the original and reads it into copy. If reading stopped early, it records a non-fatal
// failure carrying the reader's message. It returns the RTF so callers can print it or compare a
// rewrite against it.
QString roundTrip(const QTextDocument& original, QTextDocument& copy) {
  QString rtf = Rtf::write(original);
  const Rtf::ReadResult result = Rtf::read(rtf, copy);
  EXPECT_TRUE(result.complete) << result.error.toStdString();
  return rtf;
}

// Joins a path relative to the source tree onto the VOWCRAFT_SOURCE_DIR macro set at build time.
QString sourceFile(const QString& path) {
  return QDir(QStringLiteral(VOWCRAFT_SOURCE_DIR)).filePath(path);
}

// A file that cannot be opened fails the current test with its path, but the function still
// returns, giving an empty string.
QString readFile(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  return QString::fromUtf8(file.readAll());
}

// One round-trip case; the name labels its failures through SCOPED_TRACE.
struct RoundTripCase {
  const char* name;
  QList<Paragraph> paragraphs;
};

} // namespace

TEST(RtfRoundTrip, EachFeatureAloneAndMixedComesBackUnchanged) {
  const auto bold = [](QTextCharFormat& f) { f.setFontWeight(QFont::Bold); };
  const auto italic = [](QTextCharFormat& f) { f.setFontItalic(true); };
  const auto plum = [](QTextCharFormat& f) { f.setForeground(QColor(96, 64, 112)); };
  // In each case the outermost braces hold the paragraph list, the next a Paragraph, then its list
  // of runs, then a Run of text with an optional style. An alignment and a block style follow a
  // paragraph's run list.
  const QList<RoundTripCase> cases = {
      {"plain", {{{{"Hello"}}}}},
      {"font face",
       {{{{"Serif",
           [](QTextCharFormat& f) { f.setFontFamilies({QStringLiteral("Liberation Serif")}); }}}}}},
      {"size", {{{{"Large", [](QTextCharFormat& f) { f.setFontPointSize(18); }}}}}},
      {"half point size", {{{{"Odd", [](QTextCharFormat& f) { f.setFontPointSize(10.5); }}}}}},
      {"bold", {{{{"Bold", bold}}}}},
      {"italic", {{{{"Italic", italic}}}}},
      {"underline", {{{{"Under", [](QTextCharFormat& f) { f.setFontUnderline(true); }}}}}},
      {"strike-out", {{{{"Struck", [](QTextCharFormat& f) { f.setFontStrikeOut(true); }}}}}},
      {"colour", {{{{"Plum", plum}}}}},
      {"mixed runs",
       {{{{"Emily ", bold},
          {"Rose", italic},
          {" Carter", plum},
          {" and",
           [=](QTextCharFormat& f) {
             // The last run applies bold, italic and the plum colour and then adds underline, so
             // one fragment carries four features at once.
             bold(f);
             italic(f);
             plum(f);
             f.setFontUnderline(true);
           }}}}}},
      {"alignments",
       {{{{"left"}}, Qt::AlignLeft},
        {{{"centre"}}, Qt::AlignHCenter},
        {{{"right"}}, Qt::AlignRight},
        {{{"justified"}}, Qt::AlignJustify}}},
      {"unicode names",
       {{{{QStringLiteral("Zoë Ångström"), italic}}},
        {{{QStringLiteral("Œuvre – “quoted” € ñ ß 祝你幸福 💍")}}}}},
      {"tab and line break", {{{{QStringLiteral("Dinner\t7 pm\u2028Dancing\t9 pm")}}}}},
      {"characters RTF reserves", {{{{QStringLiteral("a\\b {braces} \\par")}}}}},
      {"empty paragraphs, also last",
       {{{{"one"}}, Qt::AlignHCenter}, {{}, Qt::AlignHCenter}, {{{"two"}}}, {{}}}},
      {"tab stops and indents",
       {{{{"Menu\tPrice"}},
         Qt::AlignLeft,
         [](QTextBlockFormat& b) {
           // A left margin of 48 with a first-line indent of -24 gives a hanging first line. With
           // the three stops, describe gives "paragraph left indent 48/-24 tab 96:0 tab 192:1 tab
           // 288:2".
           b.setLeftMargin(48);
           b.setTextIndent(-24);
           QTextOption::Tab right(192, QTextOption::RightTab);
           QTextOption::Tab centre(288, QTextOption::CenterTab);
           b.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab), right, centre});
         }}}},
  };
  for (const RoundTripCase& c : cases) {
    // Names the case in every failure reported during this pass of the loop.
    SCOPED_TRACE(c.name);
    QTextDocument original;
    build(original, c.paragraphs);
    QTextDocument copy;
    const QString rtf = roundTrip(original, copy);
    // The whole description must match; on a mismatch the RTF itself is printed to show what was
    // written.
    EXPECT_EQ(describe(copy), describe(original)) << rtf.toStdString();
    // What the writer produces is plain ASCII, safe in any text field.
    for (QChar ch : rtf)
      ASSERT_LT(ch.unicode(), 0x80);
    // Writing again gives the same RTF: nothing drifts from save to save.
    EXPECT_EQ(Rtf::write(copy), rtf);
  }
}

TEST(RtfRoundTrip, PicturesKeepTheirSizeAndPixels) {
  QTextDocument original;
  // An 8 by 4 image in one colour, registered under the name the picture format refers to below.
  QImage image(8, 4, QImage::Format_RGB32);
  image.fill(QColor(200, 30, 40));
  original.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("ring.png")), image);
  QTextCursor cursor(&original);
  cursor.insertText(QStringLiteral("Ring "));
  QTextImageFormat picture;
  picture.setName(QStringLiteral("ring.png"));
  // The shown size of 96 by 48 differs from the 8 by 4 pixels, so the check covers both the
  // display size and the image data.
  picture.setWidth(96);
  picture.setHeight(48);
  cursor.insertImage(picture);

  QTextDocument copy;
  roundTrip(original, copy);
  // Three entries: the paragraph, the 'Ring ' run and the picture.
  ASSERT_EQ(describe(copy).size(), 3);
  EXPECT_EQ(describe(copy)[2], QStringLiteral("  picture 96x48"));
  // The first fragment of the first block is "Ring "; one step forward is the picture.
  QTextBlock::iterator it = copy.begin().begin();
  ++it;
  // The image is looked up under the name the copy's picture format carries, so the check holds
  // whatever name the reader stored it under.
  const QVariant resource = copy.resource(QTextDocument::ImageResource,
                                          QUrl(it.fragment().charFormat().toImageFormat().name()));
  const QImage back = resource.value<QImage>();
  ASSERT_EQ(back.size(), QSize(8, 4));
  // One pixel suffices because the source was filled with a single colour.
  EXPECT_EQ(back.pixelColor(3, 2), QColor(200, 30, 40));
}

TEST(RtfReader, ReadsTheShippedSamples) {
  QTextDocument invitation;
  // ASSERT stops the test before the block and entry indexing below if reading fails.
  ASSERT_TRUE(Rtf::read(readFile(sourceFile("src/shell/install/sample.rtf")), invitation).complete);
  QTextBlock first = invitation.begin();
  EXPECT_EQ(first.text(), QStringLiteral("Together with their families"));
  EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  const QStringList lines = describe(invitation);
  // Entry 0 describes the first paragraph and entry 1 its run. That run's text is the whole first
  // block, so it is the only run, and index 3 is therefore the second paragraph's first run.
  EXPECT_EQ(lines[1], QStringLiteral("  'Together with their families' Times New Roman 12 auto"));
  EXPECT_EQ(lines[3], QStringLiteral("  'Emily Rose Carter' Times New Roman 20 italic #604070"));
  EXPECT_EQ(invitation.blockCount(), 13) << "no empty paragraph after the last \\par";
  EXPECT_EQ(invitation.lastBlock().text(), QStringLiteral("Willow Creek, Vermont"));

  QTextDocument reception;
  ASSERT_TRUE(Rtf::read(readFile(sourceFile("src/shell/install/sample2.rtf")), reception).complete);
  // The first two entries are the first paragraph's own entry and its first run.
  EXPECT_EQ(describe(reception).mid(0, 2),
            (QStringList{QStringLiteral("paragraph centre"),
                         QStringLiteral("  'Reception' Times New Roman 14 italic #604070")}));
}

TEST(RtfReader, ReadsWhatOtherWordProcessorsWrite) {
  // Code-page bytes, \uN with its fallback, \uc0, surrogate pairs, skipped destinations
  // (\*, stylesheet, info, field instructions), the field's result, a nested font table.
  const QString rtf = QStringLiteral(
      "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}"
      "{\\f1\\fswiss\\fcharset238{\\*\\panose 020b0604020202020204}Arial CE;}}"
      "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}{\\info{\\title Secret}}"
      "{\\*\\generator Writer}\\pard\\plain Caf\\'e9 \\'80\\u8364?\\'80 {\\uc0\\u246}x"
      "{\\f1 \\'b9}\\u-10179?\\u-9063?{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Link}}"
      "\\cf1 red\\par\n\\pard\\qr\\b\\ul right\\ulnone\\i0  \\lquote q\\rquote\\~\\emdash\\par}");
  QTextDocument document;
  const Rtf::ReadResult result = Rtf::read(rtf, document);
  EXPECT_TRUE(result.complete);
  EXPECT_EQ(document.begin().text(), QStringLiteral("Café €€€ öxą💙Linkred"));
  // In the second paragraph, the first space after \i0 ends the control word and the second is
  // text, giving "right ". The quote, non-breaking space and dash symbols follow.
  EXPECT_EQ(document.lastBlock().text(), QStringLiteral("right \u2018q\u2019\u00a0\u2014"));
  EXPECT_EQ(document.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignRight);
}

TEST(RtfReader, BadInputGivesTheTextSoFarAndAClearMessage) {
  struct Bad {
    const char* name;
    QString rtf;
    bool complete;
    QString text; // the document's plain text afterwards
  };
  const QList<Bad> cases = {
      {"not RTF", QStringLiteral("Dear guests"), false, QString()},
      {"empty", QString(), false, QString()},
      {"truncated", QStringLiteral("{\\rtf1 Hello {\\b wor"), false, QStringLiteral("Hello wor")},
      {"extra closing brace", QStringLiteral("{\\rtf1 One}} Two}"), true, QStringLiteral("One")},
      {"deep nesting",
       QStringLiteral("{\\rtf1 Top") + QString(100000, QLatin1Char('{')) + QStringLiteral("x"),
       false, QStringLiteral("Top")},
      {"huge numbers",
       QStringLiteral("{\\rtf1\\fs99999999999999999999 A \\li-99999999999 B \\tx99999999999999 C"
                      "\\cf2147483648 D\\u-999999999999?E\\uc99999999999 F}"),
       true, QStringLiteral("A B CDEF")},
      {"binary longer than the file", QStringLiteral("{\\rtf1 Keep\\bin999999999 {{{"), false,
       QStringLiteral("Keep")},
      {"hex at the end", QStringLiteral("{\\rtf1 A\\'"), false, QStringLiteral("A")},
      {"broken picture", QStringLiteral("{\\rtf1 A{\\pict\\pngblip 89504e47zz}B}"), true,
       QStringLiteral("AB")},
      {"lone surrogate", QStringLiteral("{\\rtf1 \\u-9000?x\\u-10179?}"), true,
       QStringLiteral("\ufffdx")},
  };
  for (const Bad& c : cases) {
    SCOPED_TRACE(c.name);
    QTextDocument document;
    const Rtf::ReadResult result = Rtf::read(c.rtf, document);
    EXPECT_EQ(result.complete, c.complete);
    // Both directions are checked: an unfinished read must carry a message and a finished one must
    // carry none.
    EXPECT_EQ(result.error.isEmpty(), c.complete);
    EXPECT_EQ(document.toPlainText(), c.text);
  }
}

// What the writer cannot give back is not read in: half of a surrogate pair reads as the
// replacement character, wherever its other half went; a control character is left out.
TEST(RtfReader, WhatCannotBeWrittenBackIsNotReadIn) {
  const QString smile = QStringLiteral("\U0001F600");
  const struct {
    const char* what;
    QString rtf;
    QString text;
  } cases[] = {
      {"whole pair", "{\\rtf1 a" + smile + "b}", "a" + smile + "b"},
      {"high half eaten as a control symbol", "{\\rtf1 a\\" + smile + "b}", "a\uFFFDb"},
      {"high half as a skipped fallback", "{\\rtf1\\uc1 a\\u65 " + smile + "b}", "aA\uFFFDb"},
      {"low half alone", "{\\rtf1 a" + QString(QChar(0xDE00)) + "b}", "a\uFFFDb"},
      {"high half alone before a format", "{\\rtf1 a" + QString(QChar(0xD83D)) + "\\b b}",
       "a\uFFFDb"},
      {"control character as a code-page byte", "{\\rtf1 a\\'12b\\'09c}", "ab\tc"},
      {"marks of pictures and paragraph ends as text", "{\\rtf1 a\\u-4 ?b\\u8233 ?c}", "abc"},
  };
  for (const auto& c : cases) {
    QTextDocument document;
    EXPECT_TRUE(Rtf::read(c.rtf, document).complete) << c.what;
    EXPECT_EQ(document.toPlainText(), c.text) << c.what;
    QTextDocument again;
    // The rewrite is read without checking completeness; only its text must equal the first
    // reading's.
    Rtf::read(Rtf::write(document), again);
    EXPECT_EQ(again.toPlainText(), c.text) << c.what;
  }
}

TEST(RtfReader, KeptFuzzInputsReadWriteAndReadBack) {
  // The corpus folder comes from the VOWCRAFT_CORPUS_DIR macro. The ASSERT keeps an empty folder
  // from passing the replay with nothing checked.
  const QString folder = QStringLiteral(VOWCRAFT_CORPUS_DIR "/richtext/corpus");
  ASSERT_FALSE(fuzzinput::corpusFiles(folder).isEmpty());
  // replay runs checkRtf over each file and an empty report is expected. Comparing as std::string
  // prints any report in the failure.
  EXPECT_EQ(fuzzinput::replay(folder, fuzzinput::checkRtf).toStdString(), "");
}

namespace {

// A card of `count` centred paragraphs, "Line 1" to "Line <count>".
QString longCard(int count) {
  QString rtf = QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times New Roman;}}\n");
  // \qc centres each paragraph, \fs24 in half points sets 12 pt, and each \par ends one.
  for (int i = 1; i <= count; ++i)
    rtf += QStringLiteral("\\pard\\qc\\f0\\fs24 Line %1\\par\n").arg(i);
  // One closing brace ends the group the header opened.
  return rtf + QLatin1Char('}');
}

// A PNG picture of the given size, as an RTF picture group. One bit a pixel keeps a picture
// of tens of megapixels small in memory and tiny on disk.
QString pictureGroup(int width, int height) {
  // A one-bit image filled with index 0; only its size matters, not its pixels.
  QImage image(width, height, QImage::Format_Mono);
  image.fill(0);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  // The PNG bytes are written to memory through QBuffer rather than to a file.
  image.save(&buffer, "PNG");
  return QStringLiteral("{\\pict\\pngblip %1}").arg(QString::fromLatin1(png.toHex()));
}

// Counts picture fragments across every block.
int pictureCount(const QTextDocument& document) {
  int pictures = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      pictures += it.fragment().charFormat().isImageFormat() ? 1 : 0;
  return pictures;
}

} // namespace

TEST(RtfReader, AParagraphBudgetEndsReadingWithAMessage) {
  // Reading time grows with the text's length alone: bench_cards measures it (a 20,000-
  // paragraph card, read into an editor, in a fraction of a second).
  QTextDocument within;
  // One below the limit reads through, with every paragraph kept.
  ASSERT_TRUE(Rtf::read(longCard(Rtf::MaxParagraphs - 1), within).complete);
  EXPECT_EQ(within.blockCount(), Rtf::MaxParagraphs - 1);

  QTextDocument past;
  // Twice the limit stops reading with a message. The checks below show exactly MaxParagraphs
  // paragraphs kept, the last one whole with its centring, and the message's 10000 must match
  // Rtf::MaxParagraphs.
  const Rtf::ReadResult result = Rtf::read(longCard(20000), past);
  EXPECT_FALSE(result.complete);
  EXPECT_EQ(result.error, QStringLiteral("The text has more than 10000 paragraphs, far more than "
                                         "a card holds; the first 10000 were read."));
  EXPECT_EQ(past.blockCount(), Rtf::MaxParagraphs);
  EXPECT_EQ(past.lastBlock().text(), QStringLiteral("Line 10000"));
  EXPECT_EQ(past.lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
}

TEST(RtfReader, PicturesPastTheBudgetAreLeftOutBeforeTheyAreDecoded) {
  // 3 x 16 megapixels, then 20 more would pass the budget of 64: that picture is left out,
  // the small one after it and all the text are read.
  const QString big = pictureGroup(4000, 4000);
  // Traced: three 4000 by 4000 pictures make 48 megapixels. The 4000 by 5000 one adds 20 for 68,
  // over 64, so it is left out. The 10 by 10 one adds 100 pixels and fits, giving four pictures.
  const QString rtf = QStringLiteral("{\\rtf1 Before ") + big + big + big +
                      QStringLiteral(" middle ") + pictureGroup(4000, 5000) + pictureGroup(10, 10) +
                      QStringLiteral(" after\\par}");
  QTextDocument document;
  const Rtf::ReadResult result = Rtf::read(rtf, document);
  EXPECT_FALSE(result.complete);
  EXPECT_TRUE(result.error.contains(QStringLiteral("more than 64 megapixels")))
      << result.error.toStdString();
  EXPECT_EQ(pictureCount(document), 4);
  // With the object replacement characters of the pictures removed, the text remains; the double
  // spaces are the spaces on each side of the picture groups.
  EXPECT_EQ(document.toPlainText().remove(QChar::ObjectReplacementCharacter),
            QStringLiteral("Before  middle  after"));

  // Within the budget nothing is said.
  QTextDocument small;
  // Two 16-megapixel pictures make 32, within the budget, so reading finishes with no message.
  EXPECT_TRUE(
      Rtf::read(QStringLiteral("{\\rtf1 A") + big + big + QStringLiteral("B}"), small).complete);
  EXPECT_EQ(pictureCount(small), 2);
}
