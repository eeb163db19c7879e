// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetform.h"
#include "budget/budgetmodule.h"
#include "budget/budgettables.h"
#include "budget/money.h"
#include "previewprobe.h"
#include "print/paintercanvas.h"
#include "recordingcanvas.h"
#include "scripteddialogs.h"
#include "shell/appcontext.h"
#include "testenvironment.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Fixture that binds a fresh BudgetTables to the environment's temporary data directory and shows
// a BudgetForm over it, so every test starts from the newly opened default budget.
class BudgetFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The clock is fixed before anything is shown, so due-date day counts and print stamps come
    // out the same on every run.
    m_env.setNow(QDateTime(QDate(2026, 6, 10), QTime(9, 0)));
    module.bindTo(dir.path());
    form.resize(784, 444);
    form.show();
    // Showing the page is what opens the budget; the form is resized and shown first so its grids
    // have a real geometry when the rows load.
    form.pageShown();
    settle();
  }

  // Five passes drain work the form queues for later, such as saving a row after the cursor moves;
  // tests call this before reading any grid or footer.
  void settle() {
    for (int i = 0; i < 5; ++i)
      QCoreApplication::processEvents();
  }
  // A missing child is recorded as a test failure with its object name, and null is returned to
  // the caller.
  template <typename T> T* find(const char* name) {
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  QString footer(const char* name) { return find<QLabel>(name)->text(); }

  // Both grids are read through their models, so the assertions see the text, colours and
  // decorations the views would paint.
  QAbstractItemModel* categories() { return form.categoryGrid()->model(); }
  QAbstractItemModel* items() { return form.itemGrid()->model(); }
  // Matches column 0 text exactly and returns -1 when no category row carries that name.
  int rowOf(const QString& category) {
    for (int r = 0; r < categories()->rowCount(); ++r)
      if (categories()->index(r, 0).data().toString() == category)
        return r;
    return -1;
  }
  // The cell is made current before the edit so the form's cursor sits on that row; setData on the
  // model goes through the same validation as typing, and a refusal aborts the test.
  void typeInto(QTableView* grid, int row, int column, const QString& text) {
    grid->setCurrentIndex(grid->model()->index(row, column));
    ASSERT_TRUE(grid->model()->setData(grid->model()->index(row, column), text, Qt::EditRole));
    settle();
  }

  // Members are built in declaration order: the environment first, then the references into it,
  // then the tables, and last the form, which needs the tables.
  TestEnvironment m_env;
  ScriptedDialogs& dialogs = m_env.dialogs();
  const TempDataDir& dir = m_env.dir();
  BudgetTables module{m_env.clock(), m_env.dateFormat(), m_env.currencySymbol()};
  BudgetForm form{m_env.context(), module};
};

TEST_F(BudgetFormTest, FirstShowingOpensANewBudget) {
  // The new budget has 23 default categories, the first one's six items, and a payer selector of
  // nine entries from Everyone to Other; both money footers show zero as "$.00 ".
  EXPECT_EQ(categories()->rowCount(), 23);
  EXPECT_EQ(find<QLabel>("CategoryNameLabel")->text(), "Ceremony");
  EXPECT_EQ(items()->rowCount(), 6);
  auto* selector = find<QComboBox>("PayerSelector");
  ASSERT_EQ(selector->count(), 9);
  EXPECT_EQ(selector->itemText(0), "Everyone");
  EXPECT_EQ(selector->itemText(8), "Other");
  EXPECT_EQ(find<QLineEdit>("DateFormatEdit")->text(), "m/d/yyyy");
  EXPECT_EQ(footer("BudgetFooter"), "$.00 ");
  EXPECT_EQ(footer("TotalFooter"), "$.00 ");
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Worked numbers: a total of 1,200 less a deposit of 200 leaves a balance of 1,000; a category
// budget of 1,000 against those 1,200 gives an over/under of (200.00).
TEST_F(BudgetFormTest, ItemEditsBalanceAndReachTheFooters) {
  QTableView* grid = form.itemGrid();
  typeInto(grid, 0, 1, "1,200.00");
  typeInto(grid, 0, 2, "200");
  grid->setCurrentIndex(items()->index(0, 4)); // leaving the column balances the item
  settle();
  EXPECT_EQ(items()->index(0, 3).data().toString(), "1,000.00  ");
  EXPECT_EQ(footer("TotalFooter"), "$1,200.00 ");
  EXPECT_EQ(footer("PaymentFooter"), "$200.00 ");
  EXPECT_EQ(footer("ItemBalanceFooter"), "$1,000.00 ");

  typeInto(form.categoryGrid(), 0, 3, "1000");
  // Moving the category cursor posts the typed budget, and only then do the over/under cell and
  // footers reflect it.
  form.categoryGrid()->setCurrentIndex(categories()->index(0, 0));
  settle();
  EXPECT_EQ(categories()->index(0, 5).data().toString(), "(200.00) ");
  EXPECT_EQ(footer("OverUnderFooter"), "$(200.00)");
  EXPECT_EQ(footer("BalanceFwdFooter"), "$1,000.00 ");

  // An amount the store cannot take is refused with a message and changes nothing.
  dialogs.clearShown();
  // The refused text leaves the cell empty and raises exactly one message naming the rejected
  // input.
  EXPECT_FALSE(items()->setData(items()->index(1, 1), "twelve", Qt::EditRole));
  EXPECT_EQ(dialogs.shownTexts(), QStringList{"'twelve' is not a valid amount."});
  EXPECT_EQ(items()->index(1, 1).data().toString(), "");
}

TEST_F(BudgetFormTest, DueDatesColourTheCellsAndTheDaysFooter) {
  QTableView* grid = form.itemGrid();
  typeInto(grid, 0, 1, "300");
  // The due date is seven days after the fixed clock's day, which gives the Days column and footer
  // the value 7 and the yellow colour.
  typeInto(grid, 0, 4, "6/17/2026");
  grid->setCurrentIndex(items()->index(1, 0)); // balances and saves the item
  settle();
  EXPECT_EQ(items()->index(0, 4).data(Qt::BackgroundRole).value<QColor>(), BudgetColors::Yellow);
  // The item is already saved; this move posts the category row so its Days cell is recomputed.
  form.categoryGrid()->setCurrentIndex(categories()->index(1, 0)); // saves the category
  settle();
  EXPECT_EQ(categories()->index(0, 6).data().toString(), "7");
  EXPECT_EQ(categories()->index(0, 6).data(Qt::BackgroundRole).value<QColor>(),
            BudgetColors::Yellow);
  EXPECT_EQ(footer("DaysFooter"), "7");
  EXPECT_EQ(find<QLabel>("DaysFooter")->palette().color(QPalette::Window), BudgetColors::Yellow);
}

TEST_F(BudgetFormTest, ItemSavedByMovingTheCategoryStillCountsItsDays) {
  typeInto(form.itemGrid(), 0, 1, "300");
  typeInto(form.itemGrid(), 0, 4, "6/12/2026");
  // Straight to another category: the item is saved on the way and Days still follows.
  form.categoryGrid()->setCurrentIndex(categories()->index(3, 0));
  settle();
  EXPECT_EQ(categories()->index(0, 6).data().toString(), "2");
  EXPECT_EQ(footer("DaysFooter"), "2");
}

TEST_F(BudgetFormTest, PayerSelectorNarrowsTotalsAndGreysOthers) {
  typeInto(form.categoryGrid(), 0, 2, "Bride");
  typeInto(form.categoryGrid(), 0, 3, "100");
  typeInto(form.categoryGrid(), 1, 2, "Groom");
  typeInto(form.categoryGrid(), 1, 3, "50");
  // Leaving row 1 posts its budget; the footer then sums both rows, 100 + 50 = 150.
  form.categoryGrid()->setCurrentIndex(categories()->index(2, 0));
  settle();
  EXPECT_EQ(footer("BudgetFooter"), "$150.00 ");

  // With Bride selected only her row counts, so the budget footer drops to 100, and Groom's row is
  // drawn in silver.
  find<QComboBox>("PayerSelector")->setCurrentText("Bride");
  settle();
  EXPECT_TRUE(form.payerFilter().active());
  EXPECT_EQ(footer("BudgetFooter"), "$100.00 ");
  EXPECT_EQ(categories()->index(1, 0).data(Qt::ForegroundRole).value<QColor>(),
            BudgetColors::Silver);
  EXPECT_NE(categories()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(),
            BudgetColors::Silver);

  // A fresh showing resets the filter, so the footers go back to everyone's totals.
  form.pageShown(); // showing the page again shows everyone's totals
  EXPECT_FALSE(form.payerFilter().active());
  EXPECT_EQ(find<QComboBox>("PayerSelector")->currentText(), "Everyone");
}

TEST_F(BudgetFormTest, TypedPayerJoinsTheListAndSetsThePicture) {
  QTableView* grid = form.categoryGrid();
  const QModelIndex pays = categories()->index(0, 2);
  grid->setCurrentIndex(pays);
  grid->edit(pays);
  auto* editor = grid->findChild<QComboBox*>("PaysEditor");
  ASSERT_NE(editor, nullptr);
  // Case is ignored when matching an existing payer, so "groom" takes Groom's picture index 3 and
  // adds nothing to the selector.
  editor->setCurrentText("groom"); // an existing payer, other capitals: its picture
  QTest::keyClick(editor, Qt::Key_Return);
  settle();
  EXPECT_EQ(module.categories.asInteger("Image"), 3);
  EXPECT_FALSE(categories()->index(0, 1).data(Qt::DecorationRole).isNull());
  EXPECT_EQ(find<QComboBox>("PayerSelector")->count(), 9);

  grid->edit(pays);
  editor = grid->findChild<QComboBox*>("PaysEditor");
  ASSERT_NE(editor, nullptr);
  // An unknown payer is stored in full, gets no picture (-1) and is added to the selector, whose
  // entry keeps only the first 16 characters.
  editor->setCurrentText("Cousin Bartholomew's Trust Fund");
  QTest::keyClick(editor, Qt::Key_Return);
  settle();
  auto* selector = find<QComboBox>("PayerSelector");
  EXPECT_EQ(selector->count(), 10);
  EXPECT_EQ(selector->itemText(9), "Cousin Bartholom");
  EXPECT_EQ(module.categories.asString("Pays"), "Cousin Bartholomew's Trust Fund");
  EXPECT_EQ(module.categories.asInteger("Image"), -1);
}

TEST_F(BudgetFormTest, APayerIsStoredAsTypedAndTheListStillOffersThePayers) {
  QTableView* grid = form.categoryGrid();
  const struct {
    const char* typed;
    int picture;
  } cases[] = {{"Bride", 2}, {"Groom", 3}, {"Brid", -1}};
  for (const auto& c : cases) {
    grid->setFocus();
    grid->setCurrentIndex(categories()->index(0, 2));
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = grid->findChild<QComboBox*>("PaysEditor");
    ASSERT_NE(editor, nullptr);
    // The editor lists eight payers, one fewer than the selector, whose first entry is Everyone.
    EXPECT_EQ(editor->count(), 8);
    QLineEdit* line = editor->lineEdit();
    line->selectAll();
    QTest::keyClicks(line, QString::fromLatin1(c.typed));
    QTest::keyClick(line, Qt::Key_Return);
    settle();
    EXPECT_EQ(module.categories.asString("Pays"), c.typed);
    EXPECT_EQ(module.categories.asInteger("Image"), c.picture) << c.typed;
  }
}

TEST_F(BudgetFormTest, CursorSkipsComputedColumns) {
  QTableView* categoryGrid = form.categoryGrid();
  const struct {
    int entered;
    int landed;
  } categoryCases[] = {{1, 2}, {4, 0}, {5, 0}, {6, 0}, {3, 3}};
  for (const auto& c : categoryCases) {
    categoryGrid->setCurrentIndex(categories()->index(2, c.entered));
    EXPECT_EQ(categoryGrid->currentIndex().column(), c.landed) << c.entered;
  }
  form.itemGrid()->setCurrentIndex(items()->index(0, 3));
  EXPECT_EQ(form.itemGrid()->currentIndex().column(), 4);
  // Grid row 2 is record number 3 because the table counts records from 1.
  EXPECT_EQ(module.categories.recordNumber(), 3); // the cursor followed the grid

  // Moving down from the last category never starts a new one.
  categoryGrid->setCurrentIndex(categories()->index(22, 0));
  // Down on row 22, the last of 23, leaves the count unchanged and the table out of insert state.
  QTest::keyClick(categoryGrid, Qt::Key_Down);
  settle();
  EXPECT_EQ(categories()->rowCount(), 23);
  EXPECT_NE(module.categories.state(), Table::State::Insert);
}

TEST_F(BudgetFormTest, NavigatorDeleteAsksFirstAndInsertStartsACategory) {
  auto* navigator = find<QWidget>("CategoryNavigator");
  auto* remove = navigator->findChild<QToolButton*>("NavDelete");
  // Only the next question is answered Cancel; the second click gets the default answer, which
  // deletes.
  dialogs.answerNext(Dialogs::Answer::Cancel);
  remove->click();
  settle();
  EXPECT_EQ(categories()->rowCount(), 23);
  EXPECT_EQ(dialogs.shownTexts(), QStringList{"Delete record?"});

  remove->click(); // Ok
  settle();
  EXPECT_EQ(categories()->rowCount(), 22);
  // After the first category is deleted, the cursor rests on what was the second one.
  EXPECT_EQ(find<QLabel>("CategoryNameLabel")->text(), "Reception");

  // Insert starts a category, the name is set directly on the table, and Post saves it; it has no
  // picture and shows a single item row.
  navigator->findChild<QToolButton*>("NavInsert")->click();
  module.categories.setString("Item", "Fireworks");
  navigator->findChild<QToolButton*>("NavPost")->click();
  settle();
  EXPECT_EQ(module.categories.asInteger("Image"), -1);
  EXPECT_EQ(items()->rowCount(), 1);
}

TEST_F(BudgetFormTest, ResizeGridsMovesTheBorderInSteps) {
  auto* bar = find<QScrollBar>("ResizeGridsBar");
  QWidget* itemArea = form.itemGrid()->parentWidget();
  const int start = itemArea->height();
  // One step up grows the item area by 17 pixels; forty steps down are more than the range allows,
  // so the height stops between 85 and 102.
  bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
  settle();
  EXPECT_EQ(itemArea->height(), start + 17);
  for (int i = 0; i < 40; ++i)
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  settle();
  EXPECT_GT(itemArea->height(), 85);
  EXPECT_LE(itemArea->height(), 85 + 17);
}

TEST(BudgetModule, RegistersThePageAndTheClosingSaveTables) {
  TestEnvironment env;
  AppContext& context = env.context();
  BudgetTables module(env.clock(), env.dateFormat(), env.currencySymbol());
  ShellHooks& hooks = context.hooks();
  // Registration adds a screen factory for the budget page and exactly one hook listing the tables
  // to save when the program closes.
  registerBudget(context, module);
  ASSERT_TRUE(hooks.screens[int(Page::Budget)]);
  ASSERT_EQ(hooks.openTables.size(), 1u);
  EXPECT_TRUE(hooks.openTables[0]().isEmpty()); // nothing open before the page is shown
  // The factory is given no parent, so the unique_ptr owns and deletes the screen.
  std::unique_ptr<PageScreen> screen(hooks.screens[int(Page::Budget)](context, nullptr));
  screen->pageShown();
  // Two tables are reported once the page has opened the budget.
  EXPECT_EQ(hooks.openTables[0]().size(), 2);
}
} // namespace

TEST_F(BudgetFormTest, PrintAndPreviewNeedNoSystemPrinter) {
  // The program's own printer: its print dialog writes PDF files on any machine.
  PainterCanvas printer(dialogs);
  m_env.context().setPrinter(printer);
  // The guard puts the environment's recording canvas back even when an assertion leaves the test
  // early.
  const auto restore = qScopeGuard([&] { m_env.context().setPrinter(m_env.canvas()); });
  for (const char* button : {"PrintBudgetButton", "PreviewBudgetButton"}) {
    // Cancelling the font dialog ends both print and preview with no message, so two font dialogs
    // and nothing else are counted.
    dialogs.chooseFontNext(std::nullopt);
    find<QPushButton>(button)->click();
  }
  EXPECT_EQ(dialogs.shownTexts(), QStringList());
  EXPECT_EQ(dialogs.fontDialogs(), 2);
}

TEST_F(BudgetFormTest, PrintWritesThePdfOfTheBudgetAndLeavesThePageEnabled) {
  // The program's own printer writing a print folder, as a scripted run's does.
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  // The test reads the PDF back as text, so it needs the pdftotext tool on the path.
  ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing: run scripts/setup.sh";
  TempDataDir out;
  PainterCanvas printer(dialogs, out.path());
  m_env.context().setPrinter(printer);
  const auto restore = qScopeGuard([&] { m_env.context().setPrinter(m_env.canvas()); });
  typeInto(form.categoryGrid(), 0, 3, "5000");
  dialogs.chooseFontNext(QFont("Arial", 10));
  QTest::mouseClick(find<QPushButton>("PrintBudgetButton"), Qt::LeftButton);

  const QStringList pdfs = QDir(out.path()).entryList({"*.pdf"});
  ASSERT_EQ(pdfs, QStringList{"Vowcraft Budget 1.pdf"});
  QProcess process;
  process.start(pdftotext, {"-layout", out.file(pdfs[0]), "-"});
  // Waits up to 30 seconds for the text dump before reading its output.
  process.waitForFinished(30000);
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  EXPECT_TRUE(text.contains("Ceremony")) << text.toStdString();
  EXPECT_TRUE(text.contains("5,000.00")) << text.toStdString();
  EXPECT_EQ(dialogs.printDialogs(), 0) << "nobody is asked at a print folder's printer";
  EXPECT_EQ(dialogs.shownTexts(), QStringList());
  EXPECT_TRUE(form.isEnabled());
  EXPECT_TRUE(m_env.stopWindow().isHidden());

  // A preview of it has nobody to look at it either: it goes to the folder as well.
  dialogs.chooseFontNext(QFont("Arial", 10));
  QTest::mouseClick(find<QPushButton>("PreviewBudgetButton"), Qt::LeftButton);
  // The preview adds a second PDF to the same folder rather than opening a window.
  EXPECT_EQ(QDir(out.path()).entryList({"*.pdf"}).size(), 2);
  EXPECT_TRUE(form.isEnabled());
}

TEST_F(BudgetFormTest, PreviewIsUsableAndThePageComesBackEnabled) {
  // The program's own printer with a person at it: the real preview window opens.
  PainterCanvas printer(dialogs);
  m_env.context().setPrinter(printer);
  const auto restore = qScopeGuard([&] { m_env.context().setPrinter(m_env.canvas()); });
  PreviewProbe preview;
  dialogs.chooseFontNext(QFont("Arial", 10));
  // The probe is armed before the click so it can inspect the preview window while the click is
  // still running, and records whether it opened, worked, kept the page enabled and how many pages
  // it had.
  preview.arm(&form);
  QTest::mouseClick(find<QPushButton>("PreviewBudgetButton"), Qt::LeftButton);
  ASSERT_TRUE(preview.shown);
  EXPECT_TRUE(preview.usable);
  EXPECT_TRUE(preview.pageEnabled);
  EXPECT_EQ(preview.pages, 1);
  EXPECT_TRUE(form.isEnabled());
  EXPECT_TRUE(m_env.stopWindow().isHidden());
  EXPECT_EQ(dialogs.printDialogs(), 0);
}

TEST_F(BudgetFormTest, PrintBudgetTakesTheOptionsTheFontAndThePayerSelector) {
  RecordingCanvas& canvas = m_env.canvas();
  auto* print = find<QPushButton>("PrintBudgetButton");

  // With no printers installed the click stops at a message before the font dialog opens.
  canvas.setInstalledPrinters({});
  print->click();
  EXPECT_EQ(dialogs.shownTexts(), QStringList{"There are no printers installed"});
  EXPECT_EQ(dialogs.fontDialogs(), 0);
  canvas.setInstalledPrinters({"Office"});

  dialogs.chooseFontNext(std::nullopt);
  print->click();
  dialogs.chooseFontNext(QFont("Arial", 12));
  // The font is accepted but the print dialog is refused, so this second cancellation also yields
  // no document.
  dialogs.printNext(false);
  print->click();
  EXPECT_EQ(canvas.documentCount(), 0) << "cancelling either dialog prints nothing";

  // Defaults: the current category only, with an amount typed but not yet saved.
  typeInto(form.categoryGrid(), 0, 3, "5000");
  dialogs.chooseFontNext(QFont("Arial", 12));
  print->click();
  ASSERT_EQ(canvas.documentCount(), 1);
  ASSERT_NE(canvas.findText("Ceremony"), nullptr);
  EXPECT_EQ(canvas.findText("Ceremony")->font.pointSize(), 12);
  EXPECT_NE(canvas.findText("5,000.00 "), nullptr);
  EXPECT_NE(canvas.findText("Buildings"), nullptr);
  EXPECT_EQ(canvas.findText("Reception"), nullptr);

  // All rows for a payer nobody names: no category, only the (zero) grand totals.
  canvas.clear();
  find<QRadioButton>("PrintAllRowsRadio")->setChecked(true);
  find<QCheckBox>("ItemsBottomCheck")->setChecked(false);
  find<QComboBox>("PayerSelector")->setCurrentText("Groomsman");
  settle();
  // The payer Groomsman matches no category, so only grand totals of zero are drawn; the preview
  // asks no print dialog, leaving the two from the print clicks above.
  find<QPushButton>("PreviewBudgetButton")->click();
  EXPECT_EQ(canvas.documentCount(), 1);
  EXPECT_EQ(canvas.findText("Ceremony"), nullptr);
  EXPECT_EQ(canvas.findText("Buildings"), nullptr);
  EXPECT_NE(canvas.findText("$.00 "), nullptr);
  EXPECT_EQ(dialogs.printDialogs(), 2) << "the preview asks no print dialog";
  // Printing every row still returns the cursor to the first category, where it was before.
  EXPECT_EQ(module.categories.recordNumber(), 1);
}

TEST(BudgetFormFiles, AFileOfSomeoneElsesIsNamedOnceAndLeftAlone) {
  // For each name a file with an unrelated SQLite table is put in the data directory; for two of
  // them a real budget is created first and then that one file is replaced.
  for (const QString foreign : {"Budget1.DAT", "Budget2.DAT", "Who.DAT"}) {
    TestEnvironment env;
    ScriptedDialogs& dialogs = env.dialogs();
    const TempDataDir& dir = env.dir();
    if (foreign != "Budget1.DAT") { // a budget of ours beside it
      BudgetTables made(env.clock(), env.dateFormat(), env.currencySymbol());
      made.bindTo(dir.path());
      made.open();
      for (Table* table :
           {&made.items, &made.categories, &made.payers, &made.categoryCursor, &made.itemCursor})
        table->close();
      ASSERT_TRUE(QFile::remove(dir.file(foreign)));
    }
    sqlite3* db = nullptr;
    // The file holds only an unrelated table, which the module must reject.
    sqlite3_open(dir.file(foreign).toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE expenses(what, amount)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    QFile file(dir.file(foreign));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    BudgetTables module(env.clock(), env.dateFormat(), env.currencySymbol());
    module.bindTo(dir.path());
    BudgetForm form(env.context(), module);
    form.resize(784, 444);
    form.show();
    for (int showing = 1; showing <= 2; ++showing) {
      form.pageShown();
      for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
      // QStringList(showing, text) holds `showing` copies, so each showing adds exactly one more
      // damage message.
      EXPECT_EQ(dialogs.shownTexts(),
                QStringList(showing, dir.file(foreign) + " is damaged or is not a Vowcraft table."))
          << foreign.toStdString();
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The rejected file's bytes are compared with the copy read before, showing the module left it
    // unchanged.
    EXPECT_EQ(file.readAll(), before);
  }
}
