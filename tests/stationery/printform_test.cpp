// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesttables.h"
#include "previewprobe.h"
#include "print/paintercanvas.h"
#include "print/paperpreview.h"
#include "print/printnotes.h"
#include "print/stopwindow.h"
#include "qtprinters.h"
#include "recordingcanvas.h"
#include "scripteddialogs.h"
#include "shell/appstate.h"
#include "shell/installationfiles.h"
#include "shell/settingsrecord.h"
#include "shell/stationeryfonts.h"
#include "stationery/labelform.h"
#include "stationery/printform.h"
#include "stationery/stocksizes.h"
#include "store/shortdateformat.h"
#include "store/table.h"
#include "tempdir.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using Op = RecordingCanvas::Op;

// A data folder with the settings record and a few guests, and the printing screen on it.
class PrintFormTest : public ::testing::Test {
protected:
  // Both tables get the m/d/yyyy date format before either is opened. The installation files are
  // written before the settings record is opened, so the record and the sample files (paper.txt,
  // respond.txt) exist in the fresh folder. The three guests are added before the form is built,
  // so it starts with them.
  void SetUp() override {
    for (Table* table : {&settings, &guests})
      table->setDateFormat(ShortDateFormat(QStringLiteral("m/d/yyyy")));
    InstallationFiles::writeMissing(dir.path());
    SettingsRecord::openOrCreate(settings, dir.path(), state, fonts);
    guests.setDatabaseName(dir.path());
    guests.setTableName(GuestFileName);
    guests.createTable(guestFieldDefs(), guestIndexDefs());
    guests.open();
    // Ordering by LastN keeps Adams, Brown, Cole as the record order. The tests depend on it, for
    // example Fill Next putting Ann on label 0 and Cy on label 2.
    guests.setOrderByFields(QStringLiteral("LastN"));
    addGuest("Ann", "Adams", "12 Elm St", "Springfield", "IL", "62704");
    addGuest("Bob", "Brown", "3 Oak Ave", "Peoria", "IL", "61602");
    addGuest("Cy", "Cole", "9 Pine Rd", "Joliet", "IL", "60431");
    // The form is built with the cursor on Ann, so the single-envelope and addressee tests start
    // from her record.
    guests.first();
    makeForm();
  }

  // The form is destroyed first because it was given both tables when it was built.
  void TearDown() override {
    form.reset();
    guests.close();
    settings.close();
  }

  // The overload without an argument uses the recording canvas. The other lets a test build the
  // form on its own PrinterCanvas, such as a PDF canvas or OffsetPrinter. The old form is reset
  // before the new one is made, so two forms never exist at once.
  void makeForm() { makeForm(canvas); }
  void makeForm(PrinterCanvas& printer) {
    form.reset();
    form = std::make_unique<PrintForm>(PrintForm::Services{
        {guests, settings, dialogs, printer, state, fonts, dir.path()}, {}, {}});
    form->resize(1200, 760);
    form->show();
    // pageShown is the step that makes the form read the data folder. Tests call it again after
    // changing files on disk.
    form->pageShown();
  }

  void addGuest(const char* first, const char* last, const char* line1, const char* city,
                const char* st, const char* zip) {
    // applyNewGuestDefaults runs before the fields are set, so each added guest has the defaults a
    // new guest gets. The event test relies on these defaults for which events a guest is invited
    // to.
    guests.append();
    applyNewGuestDefaults(guests, state);
    guests.setString("FirstN", first);
    guests.setString("LastN", last);
    guests.setString("AddLine1", line1);
    guests.setString("City", city);
    guests.setString("State", st);
    guests.setString("ZipCode", zip);
    guests.post();
  }

  // A missing widget records a failure naming it, but the test goes on and nullptr is returned to
  // the caller.
  template <typename T> T* find(const char* name) {
    T* widget = form->findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  void click(QWidget* widget) {
    // Clicking at the centre sends a real press inside the widget, so check boxes and buttons
    // react as they do to a user.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  // The old text is cleared by selecting all and pressing Backspace, then the new text is typed,
  // then Return is pressed. Tests read the stored setting right after this returns, so the form
  // must act on Return; for example "6-1/2" ends up as "6.5" in AddEd6.
  void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  // Walks from the first record until LastN matches, so the named guest must exist. After posting,
  // the cursor goes back to the first guest so later Fill Next presses start from Ann.
  void setGuest(const char* lastName, const char* field, const char* value) {
    guests.first();
    while (guests.asString("LastN") != QLatin1String(lastName))
      guests.next();
    guests.edit();
    guests.setString(QLatin1String(field), QLatin1String(value));
    guests.post();
    guests.first();
  }

  // Each test gets a fresh temporary data folder. Its path is handed to the form and to every file
  // helper.
  TempDataDir dir;
  ScriptedDialogs dialogs;
  // The recording canvas is given the scripted dialogs, so its own messages are counted with the
  // form's.
  RecordingCanvas canvas{&dialogs};
  AppState state;
  StationeryFonts fonts;
  Table settings;
  Table guests;
  // form is declared last, so it is destroyed before the tables, fonts, state, canvas and dialogs
  // it was built with, even apart from TearDown.
  std::unique_ptr<PrintForm> form;
};

// The note and the reply samples are files of the data folder that anyone may replace: one of
// gigabytes used to be read whole.
TEST_F(PrintFormTest, AnOversizedNoteOrReplySampleFileIsNamedAndNotRead) {
  // %1 takes the file's native path. Both files share this one wording and differ only in the
  // path.
  const QString expected =
      QStringLiteral("%1 is larger than 4 MB, far more than a sample wording or note takes, so "
                     "it was not read. Shorten it, or delete it and Vowcraft puts its own back "
                     "at the next start.");
  for (const char* name : {"paper.txt", "respond.txt"}) {
    QFile file(dir.file(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Resizing to one byte past InstallationFiles::SizeLimit makes the file too big without
    // writing its contents. The added bytes are zeros.
    ASSERT_TRUE(file.resize(InstallationFiles::SizeLimit + 1));
  }
  // pageShown rereads paper.txt. The memo then holds the message in place of the file's text.
  form->pageShown();
  EXPECT_EQ(find<QPlainTextEdit>("PaperMemo")->toPlainText(),
            expected.arg(QDir::toNativeSeparators(dir.file(QStringLiteral("paper.txt")))));
  // respond.txt is read when the reply cards tab opens. Its message comes as a dialog, checked as
  // the last one shown.
  form->showTab(PrintForm::Tab::ReplyCards);
  ASSERT_FALSE(dialogs.shown().isEmpty());
  EXPECT_EQ(dialogs.shown().last().text,
            expected.arg(QDir::toNativeSeparators(dir.file(QStringLiteral("respond.txt")))));
}

TEST_F(PrintFormTest, InnerEnvelopeRemembersDoNotPrintReturnAddress) {
  form->showTab(PrintForm::Tab::Envelopes);
  auto* inner = find<QCheckBox>("InnerCheckBox");
  auto* noReturn = find<QCheckBox>("NoReturnCheckBox");
  // Turning Inner on also turns No Return on. It hides the second address memo and leaves only the
  // guest's name in the address memo.
  click(inner);
  EXPECT_TRUE(noReturn->isChecked());
  EXPECT_FALSE(find<QWidget>("AddMemo2")->isVisible());
  EXPECT_EQ(find<QPlainTextEdit>("AddMemo")->toPlainText(), "Ann Adams"); // the name alone
  click(inner);
  EXPECT_FALSE(noReturn->isChecked());
  // The second round sets No Return by hand before Inner goes on and off. It shows that Inner
  // turns off only what it turned on itself.
  click(noReturn);
  click(inner);
  click(inner);
  EXPECT_TRUE(noReturn->isChecked()); // on beforehand, it stays on
}

TEST_F(PrintFormTest, MarginBoxesTakeFractionsAndNudges) {
  form->showTab(PrintForm::Tab::Envelopes);
  // "6-1/2" is whole-dash-fraction, stored as 6 + 1/2 = 6.5. The space-separated "6 1/2" below is
  // refused, and the setting becomes "0".
  typeInto(find<QLineEdit>("DBEdit16"), "6-1/2");
  EXPECT_EQ(settings.asString("AddEd6"), "6.5");
  typeInto(find<QLineEdit>("DBEdit16"), "6 1/2");
  EXPECT_EQ(dialogs.shownTexts().value(0),
            "Dash Missing, e.g., 6-1/2 or 0-1/2 when no whole number");
  EXPECT_EQ(settings.asString("AddEd6"), "0");
  typeInto(find<QLineEdit>("DBEdit12"), "0.1");
  // BitBtn8 adds 0.125: 0.1 + 0.125 = 0.225, shown both in the setting and in the box.
  click(find<QToolButton>("BitBtn8"));
  EXPECT_EQ(settings.asString("AddEdR5"), "0.225");
  EXPECT_EQ(find<QLineEdit>("DBEdit12")->text(), "0.225");
  // BitBtn9 subtracts 0.125 per press: 0.225 − 0.125 − 0.125 = −0.025. A nudge may take the margin
  // below zero.
  click(find<QToolButton>("BitBtn9"));
  click(find<QToolButton>("BitBtn9"));
  EXPECT_EQ(settings.asString("AddEdR5"), "-0.025");
}

TEST_F(PrintFormTest, TheSheetHoldsAtMostThirtySixLabels) {
  form->showTab(PrintForm::Tab::Labels);
  LabelForm* labels = form->labelForm();
  // 6 columns by 7 rows is 42 labels, over the limit of 36. 6 by 6 below is exactly 36 and is
  // accepted, and the Fill Next button names the count.
  typeInto(find<QLineEdit>("LabelColsEdit"), "6");
  typeInto(find<QLineEdit>("LabelRowsEdit"), "7");
  click(find<QPushButton>("LabelResetBitBtn"));
  EXPECT_EQ(dialogs.shownTexts().value(0),
            "Maximum Label Count of 36 Exceeded.\n\nPlease Change # of Rows and/or # of Columns.");
  dialogs.clearShown();
  typeInto(find<QLineEdit>("LabelRowsEdit"), "6");
  click(find<QPushButton>("LabelResetBitBtn"));
  EXPECT_TRUE(dialogs.shownTexts().isEmpty());
  EXPECT_EQ(labels->labelCount(), 36);
  EXPECT_EQ(find<QPushButton>("FillNextLabelsBitBtn")->text(), "Fill Next 36");
  // Zero columns with six rows falls back to a single column of six. Label 1 then sits straight
  // below label 0, at the same x and a greater y.
  typeInto(find<QLineEdit>("LabelColsEdit"), "0");
  click(find<QPushButton>("LabelResetBitBtn"));
  EXPECT_EQ(labels->labelCount(), 6); // no columns: one column
  EXPECT_EQ(labels->label(1)->x(), labels->label(0)->x());
  EXPECT_GT(labels->label(1)->y(), labels->label(0)->y());
}

TEST_F(PrintFormTest, FillNextContinuesAfterTheLastGuestPlaced) {
  // The default 3 by 2 sheet has six labels and there are three guests. Labels 0 to 2 are filled
  // and label 3 stays empty.
  form->showTab(PrintForm::Tab::Labels); // 3 x 2 by default, three guests
  LabelForm* labels = form->labelForm();
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  EXPECT_TRUE(labels->label(0)->toPlainText().startsWith("Ann Adams"));
  EXPECT_TRUE(labels->label(2)->toPlainText().startsWith("Cy Cole"));
  EXPECT_TRUE(labels->label(3)->toPlainText().isEmpty());
  // After filling, the current label is back at the first one.
  EXPECT_EQ(labels->currentLabel(), 0);
  // Pressed again on the last guest: that guest on label 0, the rest empty.
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  EXPECT_TRUE(labels->label(0)->toPlainText().startsWith("Cy Cole"));
  EXPECT_TRUE(labels->label(1)->toPlainText().isEmpty());
}

TEST_F(PrintFormTest, ClickingALabelMakesItCurrentAndTheGuestGridFillsIt) {
  form->showTab(PrintForm::Tab::Labels);
  LabelForm* labels = form->labelForm();
  // Clicking inside a label's viewport makes that label current. Then NavNext moves the guest grid
  // to Bob, and his address fills label 4.
  QTest::mouseClick(labels->label(4)->viewport(), Qt::LeftButton);
  EXPECT_EQ(labels->currentLabel(), 4);
  click(find<QPushButton>("NavNext"));
  EXPECT_EQ(labels->label(4)->toPlainText(), "Bob Brown\n3 Oak Ave\nPeoria, IL  61602");
  // From label 4, the first NextBitBtn goes to 5. The second stays at 5 because the sheet counts
  // six labels.
  click(find<QPushButton>("NextBitBtn"));
  click(find<QPushButton>("NextBitBtn"));
  EXPECT_EQ(labels->currentLabel(), 5); // the last counted label stops it
}

TEST_F(PrintFormTest, AddresseeSwitchIsSharedByFourPages) {
  // Ann's NewAddress is set false so the addressee filter has someone to drop. The count going
  // from 3 to 2 below shows she is left out.
  guests.first();
  guests.edit();
  guests.setBoolean("NewAddress", false);
  guests.post();
  form->showTab(PrintForm::Tab::Labels);
  // One click on the labels page sets the same switch on all four pages and disables the title
  // box.
  click(find<QCheckBox>("LabelAddresseeCheckBox"));
  for (const char* name : {"EnvAddresseeCheckBox", "RSVPEnvAddresseeCheckBox",
                           "RSVPCardAddresseeCheckBox", "LabelAddresseeCheckBox"})
    EXPECT_TRUE(find<QCheckBox>(name)->isChecked()) << name;
  EXPECT_FALSE(find<QCheckBox>("LabelTitleCheckBox")->isEnabled());
  EXPECT_EQ(guests.recordCount(), 2);
  // Turning the switch off on any page clears it everywhere and brings back all three records.
  click(find<QCheckBox>("LabelAddresseeCheckBox"));
  EXPECT_FALSE(find<QCheckBox>("EnvAddresseeCheckBox")->isChecked());
  EXPECT_EQ(guests.recordCount(), 3);
}

TEST_F(PrintFormTest, EventChooserFallsBackToAllGuests) {
  form->showTab(PrintForm::Tab::Envelopes);
  auto* events = find<QComboBox>("ComboBox1");
  ASSERT_GT(events->count(), 1);
  EXPECT_EQ(events->itemText(0), "Show All Records");
  // New guests are invited to no event but the first; event 2 finds nobody.
  const int second = events->findData(2);
  ASSERT_GE(second, 0);
  // Choosing the event whose item data is 2 finds no guest. The form tells the user, goes back to
  // item 0, and shows all three records again.
  events->setCurrentIndex(second);
  EXPECT_EQ(dialogs.shownTexts().value(0),
            "No Matching Records Found - Will Now \"Show All Records\"");
  EXPECT_EQ(events->currentIndex(), 0);
  EXPECT_EQ(guests.recordCount(), 3);
}

TEST_F(PrintFormTest, PrintingStopsOnAMarginThatIsNoNumber) {
  form->showTab(PrintForm::Tab::Envelopes);
  // setText without Return leaves the bad text in the box, so the print button's own check must
  // catch "two". Nothing is printed and one message is shown.
  find<QLineEdit>("DBEdit15")->setText("two");
  click(find<QPushButton>("EnvPrintBitBtn"));
  EXPECT_EQ(canvas.documentCount(), 0);
  EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(PrintFormTest, PrintAllMakesOneEnvelopePerGuestAndAutoIncrementMoves) {
  form->showTab(PrintForm::Tab::Envelopes);
  // Print All makes one document with a page per guest: three pages for three guests.
  click(find<QPushButton>("EnvPrintAllBitBtn"));
  ASSERT_EQ(canvas.documentCount(), 1);
  EXPECT_EQ(canvas.pageCount(), 3);
  EXPECT_NE(canvas.findText("Cy Cole"), nullptr);
  canvas.clear();
  // With auto increment on, printing Ann's single envelope moves the guest cursor to the next
  // record, Brown.
  click(find<QCheckBox>("EnvAutoIncCheckBox"));
  click(find<QPushButton>("EnvPrintBitBtn"));
  EXPECT_EQ(canvas.documentCount(), 1);
  EXPECT_EQ(guests.asString("LastN"), "Brown");
}

// The text of a PDF through poppler's pdftotext (installed by the setup script).
QString pdfText(const QString& path) {
  // -layout keeps the page's spacing, and "-" sends the text to standard output. A missing tool
  // records a failure and leaves the output empty. The wait is capped at 30 seconds.
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  EXPECT_FALSE(tool.isEmpty()) << "pdftotext is missing";
  QProcess process;
  process.start(tool, {QStringLiteral("-layout"), path, QStringLiteral("-")});
  process.waitForFinished(30000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

int pdfPages(const QString& path) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
  EXPECT_FALSE(tool.isEmpty()) << "pdfinfo is missing";
  QProcess process;
  process.start(tool, {path});
  process.waitForFinished(30000);
  const QString info = QString::fromUtf8(process.readAllStandardOutput());
  // Reads the "Pages:" line of pdfinfo's report; mid(6) skips those six characters. The result is
  // -1 when no such line is found.
  for (const QString& line : info.split('\n'))
    if (line.startsWith("Pages:"))
      return line.mid(6).trimmed().toInt();
  return -1;
}

TEST_F(PrintFormTest, PreviewAllIsUsableAndThePageComesBackEnabled) {
  // A run of envelopes shows the stop window while it draws; the preview must still answer.
  PainterCanvas printer(dialogs);
  // The stop window is the fourth member of Services. The form shows it while a run of envelopes
  // draws.
  StopWindow stopWindow;
  form.reset();
  form = std::make_unique<PrintForm>(PrintForm::Services{
      {guests, settings, dialogs, printer, state, fonts, dir.path()}, {}, {}, &stopWindow});
  form->resize(1200, 760);
  form->show();
  form->pageShown();
  form->showTab(PrintForm::Tab::Envelopes);
  // The probe is armed before the click, so it records what the preview looked like while it was
  // open: shown, usable, page enabled, page count.
  PreviewProbe preview;
  preview.arm(form.get());
  QTest::mouseClick(find<QPushButton>("EnvPreviewAllBitBtn"), Qt::LeftButton);
  ASSERT_TRUE(preview.shown);
  EXPECT_TRUE(preview.usable);
  EXPECT_TRUE(preview.pageEnabled);
  EXPECT_EQ(preview.pages, 3);
  // After the preview, the form is enabled again, the stop window is hidden, and no print dialog
  // was opened.
  EXPECT_TRUE(form->isEnabled());
  EXPECT_TRUE(stopWindow.isHidden());
  EXPECT_EQ(dialogs.printDialogs(), 0);

  // An envelope of its own size shows on that paper, and the printer has its own back after.
  const QPageSize before = printer.paperSize();
  // Writing the #10 stock to disk and calling pageShown makes the form use that envelope. The
  // single preview is then 9.5 by 4.125 inches.
  writeStock(dir.path(), StockPiece::Envelope, StockSizes::named("#10"));
  form->pageShown();
  PreviewProbe envelope;
  envelope.arm(form.get());
  QTest::mouseClick(find<QPushButton>("EnvPreviewBitBtn"), Qt::LeftButton);
  ASSERT_TRUE(envelope.shown);
  EXPECT_EQ(envelope.pages, 1);
  EXPECT_NEAR(envelope.paperInches.width(), 9.5, 0.01);
  EXPECT_NEAR(envelope.paperInches.height(), 4.125, 0.01);
  // The preview borrows the printer's paper size and puts it back afterwards.
  EXPECT_TRUE(printer.paperSize().isEquivalentTo(before));
}

TEST_F(PrintFormTest, LabelSheetAndPrintAllGoToPdf) {
  TempDataDir out;
  // Given a folder, the painter canvas writes each print job there as a PDF.
  PainterCanvas pdf(dialogs, out.path());
  form.reset();
  form = std::make_unique<PrintForm>(
      PrintForm::Services{{guests, settings, dialogs, pdf, state, fonts, dir.path()}, {}, {}});
  form->resize(1200, 760);
  form->show();
  form->pageShown();
  form->showTab(PrintForm::Tab::Labels);
  click(find<QCheckBox>("LabelBarCodeCheckBox"));
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  click(find<QPushButton>("LabelPrintBitBtn"));
  form->showTab(PrintForm::Tab::ReplyEnvelopes);
  click(find<QPushButton>("RSVPEnvPrintAllBitBtn"));

  // Files are sorted by name, and files[0] is taken to be the label sheet, which printed first.
  const QStringList files = QDir(out.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 2) << files.join(", ").toStdString();
  const QString sheet = pdfText(out.file(files[0]));
  // simplified() collapses the layout spaces, including the two before the ZIP, so "Peoria, IL
  // 61602" matches.
  EXPECT_TRUE(sheet.contains("Ann Adams") && sheet.simplified().contains("Peoria, IL 61602"))
      << sheet.toStdString();
  EXPECT_EQ(pdfPages(out.file(files[0])), 1);
  EXPECT_EQ(pdfPages(out.file(files[1])), 3);
  EXPECT_TRUE(pdfText(out.file(files[1])).contains("Cy Cole"));
}

// A printer whose printable area starts 0.25 in inside the paper's left edge and 0.2 in
// below its top, at 100 dpi: with the recording canvas's metrics a 6-point character is
// 0.06 in wide and a line 0.12 in high, about as on paper.
class OffsetPrinter : public RecordingCanvas {
public:
  using RecordingCanvas::RecordingCanvas;
  // In inches. At 100 dpi these are 25 and 20 pixels, which textBox adds to turn printable-area
  // coordinates into paper coordinates.
  static constexpr double Left = 0.25, Top = 0.2;
  QPointF printableAreaOffsetInches(Orientation) const override { return {Left, Top}; }
};

TEST_F(PrintFormTest, EveryLabelStockPrintsInsideItsPublishedLabels) {
  // The makers' published sheets (Avery's US Letter templates), from the paper's edges.
  const struct Published {
    // width and height are one label's size, top and left are the first label's distance from the
    // paper's edges, and across and down are the steps from one label to the next. All are in
    // inches.
    const char* name;
    int columns, rows;
    double width, height, top, left, across, down;
  } sheets[] = {
      {"Address labels 1 x 2 5/8 in, 30 per sheet (3 x 10)", 3, 10, 2.625, 1, 0.5, 0.1875, 2.75, 1},
      {"Address labels 1 x 4 in, 20 per sheet (2 x 10)", 2, 10, 4, 1, 0.5, 0.15625, 4.1875, 1},
      {"Shipping labels 2 x 4 in, 10 per sheet (2 x 5)", 2, 5, 4, 2, 0.5, 0.15625, 4.1875, 2},
      {"Shipping labels 3 1/3 x 4 in, 6 per sheet (2 x 3)", 2, 3, 4, 10.0 / 3, 0.5, 0.15625, 4.1875,
       10.0 / 3},
      {"Return address labels 1/2 x 1 3/4 in, 80 per sheet (4 x 20: first 36)", 4, 9, 1.75, 0.5,
       0.5, 0.28125, 2.0625, 0.5},
  };
  // 33 more guests make 36, so every label of the largest sheet (4 by 9) gets a guest. The
  // two-digit numbers Z01 to Z33 keep LastN order the same as numeric order.
  for (int n = 1; n <= 33; ++n)
    addGuest("Guest", qPrintable(QStringLiteral("Z%1").arg(n, 2, 10, QLatin1Char('0'))),
             qPrintable(QStringLiteral("%1 Elm St").arg(n)), "Springfield", "IL", "62704");
  OffsetPrinter printer(&dialogs);
  printer.setDotsPerInch(100, 100);
  // 800 by 1060 pixels at 100 dpi is 8 by 10.6 inches. That is Letter's 8.5 by 11 less 0.25 in at
  // each side and 0.2 in at top and bottom.
  printer.setPageSize(800, 1060); // the printable area of a Letter page
  fonts.label.font.setPointSize(6);
  makeForm(printer);
  form->showTab(PrintForm::Tab::Labels);
  auto* stock = find<QComboBox>("StockComboBox");

  for (const Published& sheet : sheets) {
    SCOPED_TRACE(sheet.name);
    stock->setFocus();
    // Each Down key selects the next stock. The sheets array must be in the combo box's order,
    // starting from the entry after the one first selected.
    QTest::keyClick(stock, Qt::Key_Down); // the next stock in the list
    ASSERT_EQ(stock->currentText(), QLatin1String(sheet.name));
    // NavFirst returns to Ann, so every sheet fills from the first guest. Clearing the printer
    // after filling keeps only this print's calls.
    click(find<QPushButton>("NavFirst"));
    click(find<QPushButton>("FillNextLabelsBitBtn"));
    printer.clear();
    click(find<QPushButton>("LabelPrintBitBtn"));

    const int count = sheet.columns * sheet.rows;
    ASSERT_EQ(form->labelForm()->labelCount(), count);
    // Label k on the paper, in pixels; text boxes in paper pixels too.
    const auto labelRect = [&](int k) {
      // Label k lies in column k % columns and row k / columns. For example, on the 30-label
      // sheet, k = 4 is column 1, row 1: x = (0.1875 + 2.75) × 100 = 293.75, y = (0.5 + 1) × 100 =
      // 150, and the label is 262.5 by 100 pixels. It is widened one pixel each way for rounding.
      const int column = k % sheet.columns, row = k / sheet.columns;
      return QRectF((sheet.left + column * sheet.across) * 100,
                    (sheet.top + row * sheet.down) * 100, sheet.width * 100, sheet.height * 100)
          .adjusted(-1, -1, 1, 1); // whole pixels
    };
    const auto textBox = [](const RecordingCanvas::Call& call) {
      // The width is estimated as one pixel per point per character, and the height as two pixels
      // per point. At 6 points, "Guest Z01" has 9 characters, so its box is 54 by 12 pixels.
      const int points = call.font.pointSize();
      return QRectF(call.x + OffsetPrinter::Left * 100, call.y + OffsetPrinter::Top * 100,
                    points * call.text.size(), 2 * points);
    };
    // Every line printed lies inside a label...
    for (const auto& call : printer.texts()) {
      // Each recorded line must fit wholly inside some label of the sheet.
      bool inside = false;
      for (int k = 0; k < count && !inside; ++k)
        inside = labelRect(k).contains(textBox(call));
      EXPECT_TRUE(inside) << call.text.toStdString();
    }
    // ... and each guest's name inside the guest's own label.
    for (int k = 0; k < count; ++k) {
      // The first line of label k's text is the guest's name. The printed call carrying that name
      // must fall inside label k itself.
      const QString name = form->labelForm()->label(k)->toPlainText().section('\n', 0, 0);
      const auto* call = printer.findText(name);
      ASSERT_NE(call, nullptr) << name.toStdString();
      EXPECT_TRUE(labelRect(k).contains(textBox(*call))) << name.toStdString();
    }
  }
}

TEST_F(PrintFormTest, BarcodesLeftOutAreNamedInOneMessageAJob) {
  // Ann: ZIP+4 and an apartment, 62 bars (3 inches) under a short city line, wider than
  // what is left of her label; Bob: four digits; Cy: 42 bars that fit.
  setGuest("Adams", "City", "Peoria");
  // Ann gets a ZIP+4 and a second address line, Bob a four-digit ZIP, and Cy keeps his five
  // digits.
  setGuest("Adams", "ZipCode", "62704-1234");
  setGuest("Adams", "AddLine2", "Apt 4");
  setGuest("Brown", "ZipCode", "6160");
  fonts.label.font.setPointSize(54); // 0.09 in a character at 600 dpi, as 12 points on paper
  // The form is rebuilt after the font change and the guest edits, so it prints with the 54-point
  // font.
  makeForm();
  form->showTab(PrintForm::Tab::Labels);
  click(find<QCheckBox>("LabelBarCodeCheckBox"));
  click(find<QCheckBox>("LabelDBPCCheckBox"));
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  // One print job gives one message listing every guest whose barcode was left out. Cy, whose
  // barcode fits, is not named.
  click(find<QPushButton>("LabelPrintBitBtn"));

  ASSERT_EQ(dialogs.shownTexts().size(), 1) << dialogs.shownTexts().join("|").toStdString();
  const QString message = dialogs.shownTexts()[0];
  EXPECT_TRUE(message.contains("Ann Adams, ZIP 62704-1234: the barcode does not fit inside the "
                               "label"))
      << message.toStdString();
  EXPECT_TRUE(message.contains("Bob Brown, ZIP 6160: Wrong Number of Digits"))
      << message.toStdString();
  EXPECT_FALSE(message.contains("Cy Cole"));
  // Only Cy's bars, all inside his label (the third of the first row).
  const auto bars = canvas.calls(Op::LineTo);
  EXPECT_EQ(bars.size(), 42);
  // Labels here are 2175 by 1875 pixels, so the third label of the first row starts at 2 × 2175 =
  // 4350. Both ends of every bar must lie inside it.
  const QRect third(2 * 2175, 0, 2175, 1875);
  for (const auto& bar : bars)
    EXPECT_TRUE(third.contains(bar.x, bar.y) && third.contains(bar.x2, bar.y2));

  // Envelopes for the whole list: one message naming both guests whose ZIP code is wrong.
  setGuest("Cole", "ZipCode", "604");
  // Cy's ZIP becomes three digits. The envelope run for the whole list then has two bad addresses,
  // named together in one message.
  dialogs.clearShown();
  form->showTab(PrintForm::Tab::Envelopes);
  click(find<QCheckBox>("EnvBarCodeCheckBox"));
  click(find<QPushButton>("EnvPrintAllBitBtn"));
  ASSERT_EQ(dialogs.shownTexts().size(), 1) << dialogs.shownTexts().join("|").toStdString();
  EXPECT_TRUE(dialogs.shownTexts()[0].contains("Bob Brown, ZIP 6160"));
  EXPECT_TRUE(dialogs.shownTexts()[0].contains("Cy Cole, ZIP 604"));
  EXPECT_TRUE(dialogs.shownTexts()[0].contains("these 2 addresses"));
}

TEST_F(PrintFormTest, TheSheetSizeIsCheckedOnceBeforeAnythingPrints) {
  form->showTab(PrintForm::Tab::Labels);
  const QString tooMany =
      "Maximum Label Count of 36 Exceeded.\n\nPlease Change # of Rows and/or # of Columns.";
  const struct {
    const char* columns;
    const char* rows;
  } sheets[] = {{"65536", "65536"}, {"7", "6"}, {"2147483647", "2"}, {"1", "37"}};
  // Every pair asks for more than 36 labels. 65536 × 65536 is 2^32, and 2147483647 × 2 overflows a
  // 32-bit int, so the product must not wrap into an accepted count. 7 × 6 is 42 and 1 × 37 is 37.
  for (const auto& sheet : sheets) {
    SCOPED_TRACE(std::string(sheet.columns) + " x " + sheet.rows);
    typeInto(find<QLineEdit>("LabelColsEdit"), sheet.columns);
    typeInto(find<QLineEdit>("LabelRowsEdit"), sheet.rows);
    for (const char* button : {"PrintAllLabelsBitBtn", "LabelPrintBitBtn", "LabelResetBitBtn"}) {
      dialogs.clearShown();
      canvas.clear();
      click(find<QPushButton>(button));
      // Each of the three buttons shows exactly the one limit message and starts no document.
      EXPECT_EQ(dialogs.shownTexts(), QStringList{tooMany}) << button;
      EXPECT_EQ(canvas.documentCount(), 0) << button;
    }
    // The refused sizes never replace the sheet. Fill Next still counts the default 3 by 2 sheet
    // of six.
    EXPECT_EQ(find<QPushButton>("FillNextLabelsBitBtn")->text(), "Fill Next 6");
  }
}

TEST_F(PrintFormTest, MarginsThatAreNoMeasureOnThePageStopThePrint) {
  const struct {
    PrintForm::Tab tab;
    const char* box;
    const char* print;
  } boxes[] = {{PrintForm::Tab::Labels, "LabelTopEdit", "LabelPrintBitBtn"},
               {PrintForm::Tab::Labels, "LabelLeftEdit", "PrintAllLabelsBitBtn"},
               {PrintForm::Tab::Labels, "LabelWidthEdit", "LabelPrintBitBtn"},
               {PrintForm::Tab::Envelopes, "DBEdit15", "EnvPrintBitBtn"},
               {PrintForm::Tab::ReplyEnvelopes, "DBEdit26", "RSVPEnvPrintAllBitBtn"}};
  // The recording canvas's page is 8.5 x 11 in: nothing may reach 11 inches either way.
  const char* values[] = {"nan", "inf", "-inf", "1e308", "11.5", "-12.5"};
  // "nan", "inf" and "-inf" are no number. "1e308", "11.5" and "-12.5" reach 11 inches or more on
  // the 8.5 by 11 page. Each is refused with the same "not a valid number" start and prints
  // nothing.
  for (const auto& b : boxes) {
    form->showTab(b.tab);
    for (const char* value : values) {
      SCOPED_TRACE(std::string(b.box) + " = " + value);
      typeInto(find<QLineEdit>(b.box), value);
      dialogs.clearShown();
      canvas.clear();
      click(find<QPushButton>(b.print));
      EXPECT_EQ(canvas.documentCount(), 0);
      ASSERT_EQ(dialogs.shownTexts().size(), 1);
      EXPECT_TRUE(dialogs.shownTexts()[0].startsWith(
          QStringLiteral("'%1' is not a valid number").arg(QLatin1String(value))))
          << dialogs.shownTexts()[0].toStdString();
    }
    // Each box is set back to 1, so it cannot stop the print tested next.
    typeInto(find<QLineEdit>(b.box), "1");
  }
  // Within the page they print, negative margins too.
  typeInto(find<QLineEdit>("DBEdit26"), "-10.5");
  canvas.clear();
  // −10.5 stays within 11 inches of the page, so even this negative margin prints one document.
  click(find<QPushButton>("RSVPEnvPrintBitBtn"));
  EXPECT_EQ(canvas.documentCount(), 1);
}

TEST_F(PrintFormTest, FillNextFromASelectedTableStartsWithItsPeople) {
  QFile plan(dir.file("Seating.dat"));
  ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
  // The lines use CRLF endings and the plan ends with "---". It holds three tables: Ann and Bob,
  // then Cy and Di, then Ed.
  plan.write("1\r\n1\r\nMS Sans Serif\r\n8\r\n0\r\n0\r\n6\r\n0\r\n"
             "0 -1 0 Table # 1\r\n1 -1 0 Ann Adams - Chicken\r\n1 -1 0 Bob Brown - Fish\r\n"
             "0 -1 0 Table # 2\r\n1 -1 0 Cy Cole - Beef\r\n1 -1 0 Di Dunn - Fish\r\n"
             "0 -1 0 Table # 3\r\n1 -1 0 Ed Eng - Fish\r\n---\r\n");
  plan.close();
  form->showTab(PrintForm::Tab::Labels);
  typeInto(find<QLineEdit>("LabelColsEdit"), "2");
  typeInto(find<QLineEdit>("LabelRowsEdit"), "1");
  click(find<QPushButton>("LabelResetBitBtn"));
  LabelForm* labels = form->labelForm();
  click(find<QCheckBox>("LabelMakePlaceCheckBox"));
  click(find<QCheckBox>("SeatingCheckBox"));
  auto* tree = find<QTreeWidget>("TreeView1");
  // Each table is a top-level node and its people are its children.
  ASSERT_EQ(tree->topLevelItemCount(), 3);
  const auto clickNode = [&](QTreeWidgetItem* item) {
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
  };
  const auto sheet = [&] {
    return QStringList{labels->label(0)->toPlainText(), labels->label(1)->toPlainText()};
  };

  clickNode(tree->topLevelItem(1)); // Table # 2
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  // The labels hold the name alone; the text after " - " in the plan is not printed.
  EXPECT_EQ(sheet(), (QStringList{"Cy Cole", "Di Dunn"}));
  // Pressed again, it goes on past the next table.
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  // A second press goes on from where the last one stopped, past the end of Table 2 into Table 3.
  // Label 1 is left empty.
  EXPECT_EQ(sheet(), (QStringList{"Ed Eng", ""}));
  // After a person: the people after them.
  clickNode(tree->topLevelItem(0)->child(0));
  // After selecting Ann, the fill begins with the person after her, Bob, and runs on into the next
  // table for Cy.
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  EXPECT_EQ(sheet(), (QStringList{"Bob Brown", "Cy Cole"}));
}

} // namespace

namespace {

// A word's box on the first page of a PDF, and the page's size, in points, through poppler's
// pdftotext -bbox.
struct PdfLayout {
  QSizeF page;
  QRectF word;
};
// -bbox writes HTML with a page element and one word element per word. The word is escaped before
// being put into the pattern. Only the first match counts. When nothing matches, the fields stay
// empty, which the callers' isEmpty checks catch.
PdfLayout pdfWordLayout(const QString& path, const QString& word) {
  QProcess process;
  process.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")),
                {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  process.waitForFinished(30000);
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  PdfLayout layout;
  const QRegularExpression page(QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)")re"));
  if (const auto m = page.match(html); m.hasMatch())
    layout.page = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
  const QRegularExpression box(
      QStringLiteral(
          R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">%1</word>)re")
          .arg(QRegularExpression::escape(word)));
  if (const auto m = box.match(html); m.hasMatch())
    layout.word = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
  return layout;
}

// Where the ink lies on the paper of a preview, in inches from the paper's top-left corner.
QRectF inkOnPaper(PaperPreview& preview) {
  const QImage image = preview.grab().toImage();
  const QRectF paper = preview.paperRect();
  // The paper is shrunk by 3 pixels on each side, so its own drawn border is not counted as ink.
  const QRect inside = paper.toAlignedRect().adjusted(3, 3, -3, -3);
  // Every pixel darker than mid-grey is joined into one bounding rectangle.
  QRect ink;
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128)
        ink |= QRect(x, y, 1, 1);
  if (ink.isEmpty())
    return {};
  // The rectangle is converted to inches from the paper's top-left corner using the preview's
  // pixels per inch. An empty rectangle means no ink.
  const double ppi = preview.pixelsPerInch();
  return {(ink.left() - paper.left()) / ppi, (ink.top() - paper.top()) / ppi, ink.width() / ppi,
          ink.height() / ppi};
}

} // namespace

// The couple chooses an A7 envelope, sees the address where it will land, and prints it on an
// A7 page; the label sheet after it still goes on Letter.
TEST_F(PrintFormTest, AnA7EnvelopeShowsWhereTheAddressLandsAndPrintsOnAnA7Page) {
  TempDataDir out;
  PainterCanvas pdf(dialogs, out.path());
  // The printer starts on Letter, so the A7 page and the Letter label sheet afterwards show which
  // paper each job took.
  pdf.printer().setPageSize(QPageSize(QPageSize::Letter));
  makeForm(pdf);
  form->showTab(PrintForm::Tab::Envelopes);
  auto* size = find<QComboBox>("EnvSizeComboBox");
  size->setFocus();
  // Typing "A7" selects the A7 entry, and the choice is written to the stock file at once, without
  // printing.
  QTest::keyClicks(size, "A7");
  EXPECT_EQ(size->currentText(), "A7 (7.25 x 5.25 in)");
  EXPECT_EQ(readStock(dir.path(), StockPiece::Envelope).name, "A7") << "kept at once";

  auto* preview = form->findChild<PaperPreview*>("EnvPaperPreview");
  ASSERT_NE(preview, nullptr);
  const QRectF paper = preview->paperRect();
  // 7.25 / 5.25 ≈ 1.38: the picture is landscape, and in proportion.
  EXPECT_NEAR(paper.width() / paper.height(), 7.25 / 5.25, 0.02) << "landscape A7 at scale";

  click(find<QCheckBox>("NoReturnCheckBox")); // the guest's address alone on the picture
  click(find<QRadioButton>("EnvAlignLeft"));
  typeInto(find<QLineEdit>("DBEdit15"), "2");
  typeInto(find<QLineEdit>("DBEdit16"), "3");
  // The printer's printable-area offset is added to the margins, so the 3-inch left margin puts
  // the ink 3 inches past the offset.
  const QPointF offset = pdf.printableAreaOffsetInches(PrinterCanvas::Orientation::Landscape);
  const QRectF shown = inkOnPaper(*preview);
  // The text's top lies between the 2-inch top margin and half an inch below it.
  EXPECT_NEAR(shown.left(), offset.x() + 3, 0.08);
  EXPECT_GT(shown.top(), offset.y() + 2);
  EXPECT_LT(shown.top(), offset.y() + 2.5);

  // Every change shows at once: the left margin an inch less moves the address an inch.
  typeInto(find<QLineEdit>("DBEdit16"), "2");
  // The picture updates on Return: a left margin one inch smaller moves the ink one inch left.
  EXPECT_NEAR(inkOnPaper(*preview).left(), shown.left() - 1, 0.08);

  click(find<QPushButton>("EnvPrintBitBtn"));
  const QStringList files = QDir(out.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 1);
  const PdfLayout printed = pdfWordLayout(out.file(files[0]), "Ann");
  // A PDF page of 7.25 by 5.25 inches is 522 by 378 points, 72 to the inch.
  EXPECT_NEAR(printed.page.width(), 7.25 * 72, 0.5);
  EXPECT_NEAR(printed.page.height(), 5.25 * 72, 0.5);
  ASSERT_FALSE(printed.word.isEmpty());
  const QRectF onScreen = inkOnPaper(*preview);
  // Dividing the printed word's box by 72 gives inches. They must match the picture's ink within
  // 0.08 in across and 0.1 in down.
  EXPECT_NEAR(printed.word.left() / 72, onScreen.left(), 0.08) << "where the picture said";
  EXPECT_NEAR(printed.word.top() / 72, onScreen.top(), 0.1);

  // Labels keep the printer's Letter paper, in the sheet's own orientation.
  form->showTab(PrintForm::Tab::Labels);
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  click(find<QPushButton>("LabelPrintBitBtn"));
  // Sorted by time this time; the file that is not files[0] is the label sheet.
  const QStringList both = QDir(out.path()).entryList({"*.pdf"}, QDir::Files, QDir::Time);
  ASSERT_EQ(both.size(), 2);
  const PdfLayout sheet = pdfWordLayout(out.file(both[0] == files[0] ? both[1] : both[0]), "Ann");
  // The sheet is 612 by 792 points, Letter, checked in either orientation.
  EXPECT_NEAR(qMin(sheet.page.width(), sheet.page.height()), 8.5 * 72, 0.5);
  EXPECT_NEAR(qMax(sheet.page.width(), sheet.page.height()), 11 * 72, 0.5);
}

// A size of one's own is typed in inches; what no printer takes is refused and told.
TEST_F(PrintFormTest, ACustomEnvelopeSizeIsTypedAndCheckedAndTheCardKeepsItsOwn) {
  form->showTab(PrintForm::Tab::Envelopes);
  auto* size = find<QComboBox>("EnvSizeComboBox");
  size->setFocus();
  // Choosing Custom shows the width and height boxes.
  QTest::keyClicks(size, "Custom");
  auto* width = find<QLineEdit>("EnvWidthEdit");
  ASSERT_TRUE(width->isVisible());
  typeInto(width, "8-1/2");
  typeInto(find<QLineEdit>("EnvHeightEdit"), "4");
  // "8-1/2" is read as 8.5, and with a height of 4 the stock saved is a custom 8.5 by 4.
  EXPECT_EQ(readStock(dir.path(), StockPiece::Envelope), *StockSizes::custom(8.5, 4));
  // A width of 40 is refused with the stock's own message, and the box goes back to the size that
  // was kept.
  typeInto(width, "40");
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown().first().text, StockSizes::customSizeMessage());
  EXPECT_EQ(width->text(), "8.5") << "the size kept shows again";

  click(find<QPushButton>("EnvPrintBitBtn"));
  ASSERT_EQ(canvas.documentCount(), 1);
  // 5100 by 2400 pixels is 8.5 by 4 inches at 600 dpi, the long side across.
  EXPECT_EQ(canvas.calls(Op::Begin).first().pageSize, QSize(5100, 2400)) << "8.5 x 4 across";
  // The custom envelope does not change the reply card's stock, which stays on the printer's
  // paper.
  EXPECT_TRUE(readStock(dir.path(), StockPiece::ReplyCard).isPrinterPaper());
  form->showTab(PrintForm::Tab::ReplyCards);
  EXPECT_EQ(find<QComboBox>("RSVPCardSizeComboBox")->currentText(), "Letter (printer's paper)");
}

// The picture of the label sheet shows the guests Fill Next put on it, in their labels.
TEST_F(PrintFormTest, TheLabelSheetPictureShowsTheNextGuestsInTheirLabels) {
  form->showTab(PrintForm::Tab::Labels);
  PaperPreview* picture = form->labelForm()->sheetPicture();
  ASSERT_FALSE(picture->paperRect().isEmpty());
  // With no guests placed, no pixel inside the paper is dark.
  EXPECT_TRUE(inkOnPaper(*picture).isEmpty()) << "no text on an empty sheet";
  // A 28-point font leaves visible ink on the small picture.
  fonts.label.font.setPointSize(28); // large enough to leave ink on a small picture
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  const QRectF ink = inkOnPaper(*picture);
  ASSERT_FALSE(ink.isEmpty());
  // The recording printer's printable area is its whole paper.
  const double top = settings.asString("LabelTopMargin").toDouble();
  const double left = settings.asString("LabelLeftMargin").toDouble();
  // The ink ends above the bottom of the first row, because three guests fill only the first row.
  // It reaches past two label widths, into the third column where Cy is.
  EXPECT_LT(ink.bottom(), top + settings.asString("InvEnvHeight").toDouble()) << "the first row";
  EXPECT_GT(ink.right(), left + 2 * settings.asString("InvEnvWidth").toDouble())
      << "the third guest in the third column";
}
