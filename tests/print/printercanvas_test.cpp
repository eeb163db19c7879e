// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/paintercanvas.h"
#include "print/printpreview.h"
#include "recordingcanvas.h"
#include "scripteddialogs.h"
#include "tempdir.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// Every character 1 unit wide: wrapping is then easy to reason about.
int unitWidth(const QString& text) { return int(text.size()); }

// The text of a PDF, through poppler's pdftotext. Without the tool nothing could be checked,
// so its absence fails the test (the setup installs poppler-utils).
QString pdfText(const QString& path) {
  // Looks the tool up on PATH and fails the test without it, since the printed text could not be
  // checked otherwise.
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) {
    ADD_FAILURE() << "pdftotext is missing: run scripts/setup.sh";
    return QString();
  }
  QProcess process;
  // -layout keeps the page's columns in the extracted text, and "-" sends that text to standard
  // output.
  process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
  // Waits at most 30 seconds; the output read afterwards is whatever the tool produced by then.
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The first page of a PDF as a picture, through poppler's pdftoppm.
QImage pdfPage(const QString& path, int dpi) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
  if (tool.isEmpty()) {
    ADD_FAILURE() << "pdftoppm is missing: run scripts/setup.sh";
    return QImage();
  }
  QProcess process;
  // -singlefile writes only the first page, and the output root is the PDF's own path, so the
  // picture lands next to it with ".png" added.
  process.start(tool, {QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-r"),
                       QString::number(dpi), path, path});
  process.waitForFinished(30000);
  return QImage(path + QStringLiteral(".png"));
}

// Pixels of the rows [top, bottom) that are plainly of one colour.
int inkPixels(const QImage& image, int top, int bottom, Qt::GlobalColor ink) {
  int count = 0;
  // Rows are clamped to the image, so a band reaching past either edge counts only the rows that
  // exist.
  for (int y = qMax(0, top); y < qMin(bottom, image.height()); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // A pixel counts as red or blue only when that channel is above 150 and the other two are
      // below 100, which leaves out black text and anti-aliased edges.
      const bool red = c.red() > 150 && c.green() < 100 && c.blue() < 100;
      const bool blue = c.blue() > 150 && c.red() < 100 && c.green() < 100;
      // A true comparison adds 1 and a false one 0.
      count += (ink == Qt::red && red) || (ink == Qt::blue && blue);
    }
  return count;
}

} // namespace

// Each case gives the text, the width in characters under unitWidth and the lines expected.
TEST(WrapWords, BreaksAtWordBoundariesOnly) {
  struct Case {
    QString text;
    int width;
    QStringList lines;
  } cases[] = {
      {"one two three", 7, {"one two", "three"}},
      {"one two three", 13, {"one two three"}},
      {"a verylongword b", 4, {"a", "verylongword", "b"}}, // a long word stays whole
      {"first\nsecond line", 6, {"first", "second", "line"}},
      {"two  blanks", 20, {"two blanks"}},
      {"", 10, {""}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wrapWords(c.text, c.width, unitWidth), c.lines) << c.text.toStdString();
}

TEST(RecordingCanvas, WrappedTextIsMeasuredAndDrawnLineByLine) {
  RecordingCanvas canvas;
  // The recording canvas measures 10 pixels per character and 20 per line at this font, so the
  // ten-pixel-wide rectangle holds ten characters a line.
  canvas.setFont(QFont("Arial", 10));  // 10 px per character, 20 px per line
  const QRect rect(100, 50, 100, 500); // ten characters wide
  const QString text = "alpha beta gamma delta";
  // "alpha beta gamma delta" wraps into three lines, 3 × 20 = 60 pixels; empty text measures 0.
  EXPECT_EQ(canvas.measureWrapped(rect, text), 60);
  EXPECT_EQ(canvas.measureWrapped(rect, QString()), 0);

  ASSERT_TRUE(canvas.beginDocument("wrap"));
  canvas.drawWrapped(rect, text);
  canvas.endDocument();
  const auto texts = canvas.texts();
  ASSERT_EQ(texts.size(), 3);
  EXPECT_EQ(texts[0].text, "alpha beta");
  EXPECT_EQ(texts[1].text, "gamma");
  EXPECT_EQ(texts[2].text, "delta");
  EXPECT_EQ(texts[2].x, 100);
  // Each line starts at the rectangle's left edge, and the third sits two line heights below its
  // top, 50 + 2 × 20 = 90.
  EXPECT_EQ(texts[2].y, 90);
}

TEST(RecordingCanvas, RecordsPagesLinesAndOrientation) {
  RecordingCanvas canvas;
  canvas.setPageSize(1000, 2000);
  // Landscape swaps the page's dimensions, so the 1000 × 2000 page reads as 2000 wide and 1000
  // high.
  canvas.setOrientation(PrinterCanvas::Orientation::Landscape);
  EXPECT_EQ(canvas.pageWidth(), 2000);
  EXPECT_EQ(canvas.pageHeight(), 1000);

  canvas.beginDocument("job");
  canvas.setPen(3, Qt::red);
  canvas.moveTo(1, 2);
  canvas.lineTo(30, 40);
  canvas.newPage();
  canvas.textOut(5, 6, "second");
  canvas.endDocument();

  // The line runs from the moveTo point to the lineTo point and carries the pen width set before
  // it.
  const auto lines = canvas.calls(RecordingCanvas::Op::LineTo);
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(QRect(QPoint(lines[0].x, lines[0].y), QPoint(lines[0].x2, lines[0].y2)),
            QRect(QPoint(1, 2), QPoint(30, 40)));
  EXPECT_EQ(lines[0].width, 3);
  // Pages are counted from 1, and newPage moves later calls to page 2.
  EXPECT_EQ(lines[0].page, 1);
  EXPECT_EQ(canvas.findText("second")->page, 2);
  EXPECT_EQ(canvas.pageCount(), 2);
  // endDocument ends printing.
  EXPECT_FALSE(canvas.printing());
}

// The orientation chosen before the first document still holds when the second begins, and the
// page dimensions are swapped to match it.
TEST(PainterCanvas, OrientationStaysBetweenDocumentsAndSwapsThePage) {
  TempDataDir dir;
  ScriptedDialogs dialogs;
  PainterCanvas canvas(dialogs, dir.path());
  canvas.setOrientation(PrinterCanvas::Orientation::Portrait);
  const int portraitWidth = canvas.pageWidth();
  const int portraitHeight = canvas.pageHeight();
  EXPECT_LT(portraitWidth, portraitHeight);

  canvas.setOrientation(PrinterCanvas::Orientation::Landscape);
  ASSERT_TRUE(canvas.beginDocument("first"));
  canvas.endDocument();
  ASSERT_TRUE(canvas.beginDocument("second"));
  EXPECT_EQ(canvas.orientation(), PrinterCanvas::Orientation::Landscape);
  EXPECT_EQ(canvas.pageWidth(), portraitHeight);
  EXPECT_EQ(canvas.pageHeight(), portraitWidth);
  canvas.endDocument();
}

TEST(PainterCanvas, StartsOnLetterForAnAmericanLocaleOrOneWithoutCountry) {
  // The C locale, which has no country, and any language in the United States start on Letter; the
  // United Kingdom and Germany do not.
  EXPECT_TRUE(PainterCanvas::startsOnLetter(QLocale::c()));
  EXPECT_TRUE(PainterCanvas::startsOnLetter(QLocale(QLocale::English, QLocale::UnitedStates)));
  EXPECT_TRUE(PainterCanvas::startsOnLetter(QLocale(QLocale::Spanish, QLocale::UnitedStates)));
  EXPECT_FALSE(PainterCanvas::startsOnLetter(QLocale(QLocale::English, QLocale::UnitedKingdom)));
  EXPECT_FALSE(PainterCanvas::startsOnLetter(QLocale(QLocale::German, QLocale::Germany)));
}

TEST(PainterCanvas, LetterPaperStaysWhenAJobGoesToAPdfFile) {
  // ctest runs under the C locale; a run by hand under another country's may not start on it.
  if (!PainterCanvas::startsOnLetter(QLocale::system()))
    GTEST_SKIP() << "the system locale's paper is not Letter";
  TempDataDir dir;
  ScriptedDialogs dialogs;
  PainterCanvas canvas(dialogs, dir.path());
  EXPECT_EQ(canvas.printer().pageLayout().pageSize().id(), QPageSize::Letter);
  ASSERT_TRUE(canvas.beginDocument("paper"));
  // Beginning a document that goes to a PDF file keeps the Letter paper the canvas started with.
  EXPECT_EQ(canvas.printer().pageLayout().pageSize().id(), QPageSize::Letter);
  canvas.endDocument();
}

TEST(PainterCanvas, FontsScaleWithThePrinterResolution) {
  ScriptedDialogs dialogs;
  PainterCanvas canvas(dialogs);
  canvas.setFont(QFont("Arial", 10));
  // A 10-point font is 10/72 inch, so at the canvas's vertical resolution its em in pixels is 10 ×
  // dpi / 72; the text height must lie between one and one and a half ems.
  const double emPixels = 10.0 * canvas.dotsPerInchY() / 72.0;
  const int height = canvas.textHeight("Yy");
  EXPECT_GT(height, emPixels);
  EXPECT_LT(height, 1.5 * emPixels);
  EXPECT_LT(canvas.textWidth("i"), canvas.textWidth("iiii"));

  QFont fractional("Arial");
  // setFont keeps only the whole point size, so 10.7 measures the same as 10.
  fractional.setPointSizeF(10.7); // a stored size drops its fraction
  canvas.setFont(fractional);
  EXPECT_EQ(canvas.font().pointSize(), 10);
  EXPECT_EQ(canvas.textHeight("Yy"), height);
}

TEST(PainterCanvas, EveryChangeOfFontOrPrinterResolutionTakesEffect) {
  ScriptedDialogs dialogs;
  PainterCanvas canvas(dialogs);
  canvas.setFont(QFont("Arial", 10));
  const int narrow = canvas.textWidth("Wedding");
  const int height = canvas.textHeight("Yy");
  canvas.setFont(QFont("Courier", 20));
  // Courier at 20 points must be more than nine tenths of twice Arial at 10, showing the new font
  // took effect.
  EXPECT_GT(canvas.textWidth("Wedding"), 2 * narrow * 9 / 10);
  canvas.setFont(QFont("Arial", 10)); // back to the first font
  // Setting the first font again gives back its first width, and its family is reported as the
  // family Arial is installed as on this machine.
  EXPECT_EQ(canvas.textWidth("Wedding"), narrow);
  EXPECT_EQ(canvas.font().family(), "Liberation Sans");

  // Another printer in the print dialog can bring another resolution.
  canvas.printer().setResolution(canvas.printer().resolution() / 4);
  canvas.setFont(QFont("Arial", 10));
  EXPECT_NEAR(canvas.textHeight("Yy"), height / 4.0, 2);
}

TEST(PainterCanvas, TheSameFontSetAgainDrawsInItsNewColour) {
  TempDataDir dir;
  ScriptedDialogs dialogs;
  PainterCanvas canvas(dialogs, dir.path());
  ASSERT_TRUE(canvas.beginDocument("Colours"));
  const int inch = canvas.dotsPerInchY();
  // The same 72-point font is set twice with a different colour each time; the second setting must
  // take effect even though the font itself is unchanged.
  canvas.setFont(QFont("Arial", 72), Qt::red);
  canvas.textOut(inch, inch, "MMMM");
  canvas.setFont(QFont("Arial", 72), Qt::blue);
  canvas.textOut(inch, 4 * inch, "MMMM");
  canvas.endDocument();

  // At 20 dots per inch, the first three inches are rows 0 to 60, holding the inch-high red line
  // drawn one inch down, and inches 3 to 7 are rows 60 to 140, holding the blue line drawn four
  // inches down.
  constexpr int dpi = 20; // the red line lies within the first three inches, the blue below
  const QImage page = pdfPage(canvas.lastOutputFile(), dpi);
  ASSERT_FALSE(page.isNull());
  // At least 50 pixels of each colour in its own band and none of the other colour there.
  EXPECT_GT(inkPixels(page, 0, 3 * dpi, Qt::red), 50);
  EXPECT_EQ(inkPixels(page, 0, 3 * dpi, Qt::blue), 0);
  EXPECT_GT(inkPixels(page, 3 * dpi, 7 * dpi, Qt::blue), 50);
  EXPECT_EQ(inkPixels(page, 3 * dpi, 7 * dpi, Qt::red), 0);
}

// Which family an alias stands for is the machine's font configuration (Liberation Mono for
// Courier here, Nimbus Mono where the URW fonts are installed): the canvas prints with the
// installed family the alias draws with.
TEST(PainterCanvas, AFontAliasPrintsWithTheFamilyItStandsFor) {
  ScriptedDialogs dialogs;
  PainterCanvas canvas(dialogs);
  // The default font is the installed family that Arial stands for.
  EXPECT_EQ(canvas.font().family(), QFontInfo(QFont("Arial")).family());
  for (const char* asked : {"Arial", "Courier", "Liberation Serif"}) {
    const QString drawnWith = QFontInfo(QFont(asked, 11)).family();
    // The family a requested name actually draws with must be installed, and the canvas must
    // report that family at the requested size.
    EXPECT_TRUE(QFontDatabase::hasFamily(drawnWith)) << drawnWith.toStdString();
    canvas.setFont(QFont(asked, 11));
    EXPECT_EQ(canvas.font().family(), drawnWith) << asked;
    EXPECT_EQ(canvas.font().pointSize(), 11);
  }
  canvas.setFont(QFont("Liberation Serif", 11));
  EXPECT_EQ(canvas.font().family(), "Liberation Serif");
}

TEST(PainterCanvas, ThePdfPrinterCountsAsInstalledWithoutASystemPrinter) {
  ScriptedDialogs dialogs;
  PainterCanvas canvas(dialogs);
  const QStringList printers = canvas.installedPrinters();
  // The PDF printer appears in the list even without a system printer, and every printer the
  // system offers appears too.
  EXPECT_TRUE(printers.contains(PainterCanvas::PdfPrinter)) << printers.join(", ").toStdString();
  for (const QString& name : QPrinterInfo::availablePrinterNames())
    EXPECT_TRUE(printers.contains(name));
}

TEST(PainterCanvas, PrintToFolderWritesEachJobAsNumberedPdf) {
  TempDataDir dir;
  ScriptedDialogs dialogs;
  PainterCanvas canvas(dialogs, dir.path());
  for (int i = 0; i < 2; ++i) {
    // The job title contains slashes and colons, and each job is written as a PDF named after it
    // with a running number.
    ASSERT_TRUE(canvas.beginDocument("Vowcraft 12/13/2026 1:05:00 PM"));
    canvas.setFont(QFont("Arial", 12));
    canvas.textOut(100, 100, QString("Job number %1").arg(i + 1));
    canvas.setPen(2);
    canvas.rectangle(100, 300, 900, 500);
    canvas.endDocument();
  }
  // Slashes and colons of the title never reach the file name.
  const QStringList files = QDir(dir.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  EXPECT_EQ(files, QStringList({"Vowcraft 12-13-2026 1-05-00 PM 1.pdf",
                                "Vowcraft 12-13-2026 1-05-00 PM 2.pdf"}));
  // lastOutputFile names the second job's file, and its text shows what was drawn in that job.
  EXPECT_EQ(canvas.lastOutputFile(), dir.file(files.value(1)));
  const QString text = pdfText(dir.file(files.value(1)));
  EXPECT_TRUE(text.contains("Job number 2")) << text.toStdString();

  // Nobody is at a print folder's printer: its dialogs are not shown, nor is a preview.
  dialogs.printNext(false);
  // With a print folder, both dialogs return true without showing anything, even though the script
  // would have answered false.
  EXPECT_TRUE(canvas.printDialog());
  EXPECT_TRUE(canvas.printerSetupDialog());
  EXPECT_EQ(dialogs.printDialogs(), 0);
  // The folder itself heads the installed-printer list.
  EXPECT_EQ(canvas.installedPrinters().value(0), dir.path());
  EXPECT_TRUE(printsToFolder(canvas));
  EXPECT_FALSE(showsPreview(canvas));
  // A canvas made without a folder prints to a real printer and shows a preview.
  PainterCanvas attended(dialogs);
  EXPECT_FALSE(printsToFolder(attended));
  EXPECT_TRUE(showsPreview(attended));
}

TEST(PainterCanvas, RichTextPrintsItsWholeDocument) {
  TempDataDir dir;
  ScriptedDialogs dialogs;
  PainterCanvas canvas(dialogs, dir.path());
  QTextDocument document;
  document.setHtml("<p align=center><b>Together with their families</b></p>"
                   "<p align=center>request the honour of your presence</p>");
  // Printing rich text runs a whole document of its own: it ends with printing finished and a file
  // written.
  ASSERT_TRUE(canvas.printRichText(document, "Invitation", 2.5, 0.5));
  EXPECT_FALSE(canvas.printing());
  ASSERT_TRUE(QFile::exists(canvas.lastOutputFile()));
  const QString text = pdfText(canvas.lastOutputFile());
  EXPECT_TRUE(text.contains("Together with their families"));
  EXPECT_TRUE(text.contains("request the honour of your presence"));
}

TEST(PrintPreview, DrawsThePrintoutOnTheGivenPrinter) {
  // The preview's pages come from the same drawing code, rendered on its own printer.
  TempDataDir dir;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(dir.file("preview.pdf"));
  int runs = 0;
  RecordingCanvas program;
  // renderPrintout runs the drawing function once with the canvas passed into it, and the two
  // pages it draws reach the given PDF printer, so the second page's text must be in the file.
  renderPrintout(&printer, program, [&](PrinterCanvas& canvas) {
    ++runs;
    canvas.beginDocument("preview");
    canvas.textOut(50, 50, "Preview page");
    canvas.newPage();
    canvas.textOut(50, 50, "Second preview page");
    canvas.endDocument();
  });
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(pdfText(dir.file("preview.pdf")).contains("Second preview page"));
}

TEST(PrintPreview, RunsStraightOnATestCanvas) {
  RecordingCanvas canvas;
  // On a recording canvas, showPreview runs the drawing function once on that canvas itself, so
  // exactly one document is recorded.
  showPreview(canvas, [](PrinterCanvas& c) {
    c.beginDocument("p");
    c.textOut(1, 1, "x");
    c.endDocument();
  });
  EXPECT_EQ(canvas.documentCount(), 1);
}
