// SPDX-License-Identifier: GPL-3.0-or-later
#include "guests/guesttables.h"
#include "printing/labelform.h"
#include "printing/paintercanvas.h"
#include "printing/printform.h"
#include "qtprinters.h"
#include "recordingcanvas.h"
#include "scripteddialogs.h"
#include "shell/appstate.h"
#include "shell/installationfiles.h"
#include "shell/settingsrecord.h"
#include "shell/stationeryfonts.h"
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
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using Op = RecordingCanvas::Op;

// A data folder with the settings record and a few guests, and the printing screen on it.
class PrintFormTest : public ::testing::Test {
protected:
  // Drives the printing screen on a temporary data folder. Each test gets fresh settings and a
  // guest table of three guests ordered by last name, and a form built on a recording canvas and
  // scripted dialogs. The tests then click or type into widgets found by object name. Results are
  // read back from the settings record, the guest cursor, the dialogs shown and the canvas. One
  // test swaps in a painter canvas and checks the PDFs it writes with poppler tools.
  void SetUp() override {
    for (Table* table : {&settings, &guests})
      table->setDateFormat(ShortDateFormat(QStringLiteral("m/d/yyyy")));
    // Puts the installation files into the new data folder before the settings record and the
    // guest file are opened there.
    InstallationFiles::writeMissing(dir.path());
    SettingsRecord::openOrCreate(settings, dir.path(), state, fonts);
    guests.setDatabaseName(dir.path());
    guests.setTableName(GuestFileName);
    guests.createTable(guestFieldDefs(), guestIndexDefs());
    guests.open();
    guests.setOrderByFields(QStringLiteral("LastN"));
    addGuest("Ann", "Adams", "12 Elm St", "Springfield", "IL", "62704");
    addGuest("Bob", "Brown", "3 Oak Ave", "Peoria", "IL", "61602");
    addGuest("Cy", "Cole", "9 Pine Rd", "Joliet", "IL", "60431");
    // The cursor starts on Ann Adams, first by last name; the tests that count guest positions
    // depend on this.
    guests.first();
    makeForm();
  }

  void TearDown() override {
    // The form goes first, before the tables it was built on are closed.
    form.reset();
    guests.close();
    settings.close();
  }

  void makeForm() {
    form = std::make_unique<TPrintForm>(TPrintForm::Services{
        {guests, settings, dialogs, canvas, state, fonts, dir.path()}, {}, {}});
    form->resize(1200, 760);
    form->show();
    // pageShown after show loads the page as when the user opens it; a test that changes files
    // calls it again.
    form->pageShown();
  }

  void addGuest(const char* first, const char* last, const char* line1, const char* city,
                const char* st, const char* zip) {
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

  template <typename T> T* find(const char* name) {
    T* widget = form->findChild<T*>(QLatin1String(name));
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }

  void click(QWidget* widget) {
    // A real mouse press at the centre, so the widget's own click handling and signals run as they
    // do for a user.
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
  }

  void typeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    // Selecting all first makes the keys replace the old text, and Return commits the entry.
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
  }

  TempDataDir dir;
  ScriptedDialogs dialogs;
  RecordingCanvas canvas{&dialogs};
  AppState state;
  StationeryFonts fonts;
  Table settings;
  Table guests;
  std::unique_ptr<TPrintForm> form;
};

// The note and the reply samples are files of the data folder that anyone may replace: one of
// gigabytes used to be read whole.
TEST_F(PrintFormTest, AnOversizedNoteOrReplySampleFileIsNamedAndNotRead) {
  const QString expected =
      QStringLiteral("%1 is larger than 4 MB, far more than a sample wording or note takes, so "
                     "it was not read. Shorten it, or delete it and Vowcraft puts its own back "
                     "at the next start.");
  for (const char* name : {"paper.txt", "respond.txt"}) {
    QFile file(dir.file(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(InstallationFiles::SizeLimit + 1));
  }
  form->pageShown();
  EXPECT_EQ(find<QPlainTextEdit>("PaperMemo")->toPlainText(),
            expected.arg(QDir::toNativeSeparators(dir.file(QStringLiteral("paper.txt")))));
  // The reply sample is read when its tab opens, and its refusal comes up as a dialog rather than
  // in a memo.
  form->showTab(TPrintForm::Tab::ReplyCards);
  ASSERT_FALSE(dialogs.shown().isEmpty());
  EXPECT_EQ(dialogs.shown().last().text,
            expected.arg(QDir::toNativeSeparators(dir.file(QStringLiteral("respond.txt")))));
}

TEST_F(PrintFormTest, InnerEnvelopeRemembersDoNotPrintReturnAddress) {
  form->showTab(TPrintForm::Tab::Envelopes);
  auto* inner = find<QCheckBox>("InnerCheckBox");
  auto* noReturn = find<QCheckBox>("NoReturnCheckBox");
  click(inner);
  EXPECT_TRUE(noReturn->isChecked());
  EXPECT_FALSE(find<QWidget>("AddMemo2")->isVisible());
  EXPECT_EQ(find<QPlainTextEdit>("AddMemo")->toPlainText(), "Ann Adams"); // the name alone
  // Unchecking inner puts NoReturn back to its state before inner was checked.
  click(inner);
  EXPECT_FALSE(noReturn->isChecked());
  click(noReturn);
  click(inner);
  click(inner);
  EXPECT_TRUE(noReturn->isChecked()); // on beforehand, it stays on
}

TEST_F(PrintFormTest, MarginBoxesTakeFractionsAndNudges) {
  form->showTab(TPrintForm::Tab::Envelopes);
  // AddEd6 stores the converted decimal, not the typed fraction.
  typeInto(find<QLineEdit>("DBEdit16"), "6-1/2");
  EXPECT_EQ(settings.asString("AddEd6"), "6.5");
  typeInto(find<QLineEdit>("DBEdit16"), "6 1/2");
  EXPECT_EQ(dialogs.shownTexts().value(0),
            "Dash Missing, e.g., 6-1/2 or 0-1/2 when no whole number");
  // A missing dash shows the message and stores 0 in place of the entry.
  EXPECT_EQ(settings.asString("AddEd6"), "0");
  typeInto(find<QLineEdit>("DBEdit12"), "0.1");
  // Each press of BitBtn8 adds 0.125 to AddEdR5 and updates the box, so 0.1 becomes 0.225; two
  // presses of BitBtn9 then give 0.225 - 0.25 = -0.025.
  click(find<QToolButton>("BitBtn8"));
  EXPECT_EQ(settings.asString("AddEdR5"), "0.225");
  EXPECT_EQ(find<QLineEdit>("DBEdit12")->text(), "0.225");
  click(find<QToolButton>("BitBtn9"));
  click(find<QToolButton>("BitBtn9"));
  EXPECT_EQ(settings.asString("AddEdR5"), "-0.025");
}

TEST_F(PrintFormTest, TheSheetHoldsAtMostThirtySixLabels) {
  form->showTab(TPrintForm::Tab::Labels);
  TLabelForm* labels = form->labelForm();
  typeInto(find<QLineEdit>("LabelColsEdit"), "6");
  typeInto(find<QLineEdit>("LabelRowsEdit"), "7");
  // Six columns by seven rows is 42 labels, over the limit of 36, so the reset is refused; six by
  // six is exactly 36 and goes through.
  click(find<QPushButton>("LabelResetBitBtn"));
  EXPECT_EQ(dialogs.shownTexts().value(0),
            "Maximum Label Count of 36 Exceeded.\n\nPlease Change # of Rows and/or # of Columns.");
  dialogs.clearShown();
  typeInto(find<QLineEdit>("LabelRowsEdit"), "6");
  click(find<QPushButton>("LabelResetBitBtn"));
  EXPECT_TRUE(dialogs.shownTexts().isEmpty());
  EXPECT_EQ(labels->labelCount(), 36);
  EXPECT_EQ(find<QPushButton>("FillNextLabelsBitBtn")->text(), "Fill Next 36");
  typeInto(find<QLineEdit>("LabelColsEdit"), "0");
  click(find<QPushButton>("LabelResetBitBtn"));
  // A column count of 0 lays the six rows out as one column, each label straight below the one
  // before.
  EXPECT_EQ(labels->labelCount(), 6); // no columns: one column
  EXPECT_EQ(labels->label(1)->x(), labels->label(0)->x());
  EXPECT_GT(labels->label(1)->y(), labels->label(0)->y());
}

TEST_F(PrintFormTest, FillNextContinuesAfterTheLastGuestPlaced) {
  form->showTab(TPrintForm::Tab::Labels); // 3 x 2 by default, three guests
  TLabelForm* labels = form->labelForm();
  // With the default 6 labels and 3 guests, labels 0 to 2 take the guests in last-name order, the
  // rest stay empty and the current label returns to 0.
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  EXPECT_TRUE(labels->label(0)->toPlainText().startsWith("Ann Adams"));
  EXPECT_TRUE(labels->label(2)->toPlainText().startsWith("Cy Cole"));
  EXPECT_TRUE(labels->label(3)->toPlainText().isEmpty());
  EXPECT_EQ(labels->currentLabel(), 0);
  // Pressed again on the last guest: that guest on label 0, the rest empty.
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  EXPECT_TRUE(labels->label(0)->toPlainText().startsWith("Cy Cole"));
  EXPECT_TRUE(labels->label(1)->toPlainText().isEmpty());
}

TEST_F(PrintFormTest, ClickingALabelMakesItCurrentAndTheGuestGridFillsIt) {
  form->showTab(TPrintForm::Tab::Labels);
  TLabelForm* labels = form->labelForm();
  QTest::mouseClick(labels->label(4)->viewport(), Qt::LeftButton);
  EXPECT_EQ(labels->currentLabel(), 4);
  // Moving the guest cursor to Bob Brown fills the current label with his name, street and city
  // line.
  click(find<QPushButton>("NavNext"));
  EXPECT_EQ(labels->label(4)->toPlainText(), "Bob Brown\n3 Oak Ave\nPeoria, IL  61602");
  click(find<QPushButton>("NextBitBtn"));
  click(find<QPushButton>("NextBitBtn"));
  EXPECT_EQ(labels->currentLabel(), 5); // the last counted label stops it
}

TEST_F(PrintFormTest, AddresseeSwitchIsSharedByFourPages) {
  guests.first();
  guests.edit();
  guests.setBoolean("NewAddress", false);
  guests.post();
  form->showTab(TPrintForm::Tab::Labels);
  // Adams had NewAddress cleared, so with the addressee switch on, the table shows 2 of the 3
  // guests; turning it off brings all 3 back.
  click(find<QCheckBox>("LabelAddresseeCheckBox"));
  for (const char* name : {"EnvAddresseeCheckBox", "RSVPEnvAddresseeCheckBox",
                           "RSVPCardAddresseeCheckBox", "LabelAddresseeCheckBox"})
    EXPECT_TRUE(find<QCheckBox>(name)->isChecked()) << name;
  EXPECT_FALSE(find<QCheckBox>("LabelTitleCheckBox")->isEnabled());
  EXPECT_EQ(guests.recordCount(), 2);
  click(find<QCheckBox>("LabelAddresseeCheckBox"));
  EXPECT_FALSE(find<QCheckBox>("EnvAddresseeCheckBox")->isChecked());
  EXPECT_EQ(guests.recordCount(), 3);
}

TEST_F(PrintFormTest, EventChooserFallsBackToAllGuests) {
  form->showTab(TPrintForm::Tab::Envelopes);
  auto* events = find<QComboBox>("ComboBox1");
  ASSERT_GT(events->count(), 1);
  EXPECT_EQ(events->itemText(0), "Show All Records");
  // New guests are invited to no event but the first; event 2 finds nobody.
  const int second = events->findData(2);
  ASSERT_GE(second, 0);
  // Emitting activated directly runs the same handler as a user's choice, without opening the
  // popup.
  events->activated(second);
  EXPECT_EQ(dialogs.shownTexts().value(0),
            "No Matching Records Found - Will Now \"Show All Records\"");
  EXPECT_EQ(events->currentIndex(), 0);
  EXPECT_EQ(guests.recordCount(), 3);
}

TEST_F(PrintFormTest, PrintingStopsOnAMarginThatIsNoNumber) {
  form->showTab(TPrintForm::Tab::Envelopes);
  // The print reads "two", finds no number, shows one dialog and starts no document.
  find<QLineEdit>("DBEdit15")->setText("two");
  click(find<QPushButton>("EnvPrintBitBtn"));
  EXPECT_EQ(canvas.documentCount(), 0);
  EXPECT_EQ(dialogs.shown().size(), 1);
}

TEST_F(PrintFormTest, PrintAllMakesOneEnvelopePerGuestAndAutoIncrementMoves) {
  form->showTab(TPrintForm::Tab::Envelopes);
  click(find<QPushButton>("EnvPrintAllBitBtn"));
  ASSERT_EQ(canvas.documentCount(), 1);
  EXPECT_EQ(canvas.pageCount(), 3);
  EXPECT_NE(canvas.findText("Cy Cole"), nullptr);
  canvas.clear();
  // With auto-increment on, printing one envelope moves the guest cursor on, here from Adams to
  // Brown.
  click(find<QCheckBox>("EnvAutoIncCheckBox"));
  click(find<QPushButton>("EnvPrintBitBtn"));
  EXPECT_EQ(canvas.documentCount(), 1);
  EXPECT_EQ(guests.asString("LastN"), "Brown");
}

// The text of a PDF through poppler's pdftotext (installed by the setup script).
QString pdfText(const QString& path) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  EXPECT_FALSE(tool.isEmpty()) << "pdftotext is missing";
  QProcess process;
  // -layout keeps the page's columns, and - sends the text to standard output.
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
  for (const QString& line : info.split('\n'))
    if (line.startsWith("Pages:"))
      return line.mid(6).trimmed().toInt();
  // Gives -1 when no Pages line was printed, as when the tool could not run.
  return -1;
}

TEST_F(PrintFormTest, LabelSheetAndPrintAllGoToPdf) {
  TempDataDir out;
  // The test expects the painter canvas to write its PDFs into out while this variable is set; it
  // is cleared before the files are checked, so it reaches no later test.
  qputenv("VOWCRAFT_PRINT_TO", out.path().toUtf8());
  PainterCanvas pdf(dialogs);
  // The form built in SetUp holds the recording canvas, so it is destroyed and rebuilt on the
  // painter canvas.
  form.reset();
  form = std::make_unique<TPrintForm>(
      TPrintForm::Services{{guests, settings, dialogs, pdf, state, fonts, dir.path()}, {}, {}});
  form->resize(1200, 760);
  form->show();
  form->pageShown();
  form->showTab(TPrintForm::Tab::Labels);
  click(find<QCheckBox>("LabelBarCodeCheckBox"));
  click(find<QPushButton>("FillNextLabelsBitBtn"));
  click(find<QPushButton>("LabelPrintBitBtn"));
  form->showTab(TPrintForm::Tab::ReplyEnvelopes);
  click(find<QPushButton>("RSVPEnvPrintAllBitBtn"));
  qunsetenv("VOWCRAFT_PRINT_TO");

  // Sorted by name, the label sheet comes first and the three reply envelopes second, as the page
  // counts below check.
  const QStringList files = QDir(out.path()).entryList({"*.pdf"}, QDir::Files, QDir::Name);
  ASSERT_EQ(files.size(), 2) << files.join(", ").toStdString();
  const QString sheet = pdfText(out.file(files[0]));
  // simplified() folds the runs of spaces that -layout produces, including the two after the
  // state, into single spaces.
  EXPECT_TRUE(sheet.contains("Ann Adams") && sheet.simplified().contains("Peoria, IL 61602"))
      << sheet.toStdString();
  EXPECT_EQ(pdfPages(out.file(files[0])), 1);
  EXPECT_EQ(pdfPages(out.file(files[1])), 3);
  EXPECT_TRUE(pdfText(out.file(files[1])).contains("Cy Cole"));
}

} // namespace
