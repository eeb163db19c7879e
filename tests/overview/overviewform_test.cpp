// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/overviewform.h"

#include "events/eventform.h"
#include "events/eventsmodule.h"
#include "overview/chartsection.h"
#include "overview/duelist.h"
#include "overview/overviewmodule.h"
#include "overviewfixture.h"
#include "print/paintercanvas.h"
#include "shell/mainwindow.h"
#include "shell/startup.h"
#include "tempdir.h"

#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QDialog>
#include <QDir>
#include <QHorizontalStackedBarSeries>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Starts the program's window over the fixture's data folder and drives the overview page through
// it, clicking, double-clicking and switching pages the way a user would.
class OverviewFormTest : public OverviewFixture {
protected:
  // Both modules are registered before any test calls start(), so that Startup::run finds the
  // overview page and the to-do page it hands off to.
  void SetUp() override {
    OverviewFixture::SetUp();
    registerOverview(m_env.context());
    registerEvents(m_env.context());
    // A to-do list asked for without a date is given one, never left waiting.
    m_env.dialogs().onDialog(QStringLiteral("EventDateForm"), [this](QDialog& dialog) {
      // When an event-date form opens, the script types a date sixty days from today into its
      // wedding-day field, presses OK and returns the dialog's result to whoever opened it.
      auto* day = dialog.findChild<QLineEdit*>(QStringLiteral("WeddingDay"));
      // Selecting the whole field first makes the typed date replace any text already there
      // instead of being appended to it.
      day->selectAll();
      QTest::keyClicks(day, m_env.dateFormat().format(today().addDays(60)));
      dialog.findChild<QPushButton*>(QStringLiteral("OKBtn"))->click();
      return dialog.result();
    });
  }
  // The window is destroyed in TearDown, which runs before the test object and the fixture's
  // environment are torn down.
  void TearDown() override { window.reset(); }

  // The program's window on the data written so far, at the overview.
  OverviewForm* start() {
    // Closes the fixture's settings table, which SetUp opened and setSettingsText wrote through,
    // before the program is started on the same folder.
    settings().close();
    // A null window fails the expectation here; callers that go on to use the form check it
    // themselves, as the first test does with ASSERT_TRUE.
    window = Startup::run(m_env.context(), m_env.path());
    EXPECT_TRUE(window);
    window->show();
    window->showPage(Page::Overview);
    return form();
  }
  OverviewForm* form() { return window->findChild<OverviewForm*>(); }
  // Each section shows its text figures in a label named after the section with "Text" appended,
  // e.g. "RepliesSection" gives "RepliesSectionText".
  QString text(const char* section) {
    return form()->findChild<QLabel*>(QString::fromLatin1(section) + "Text")->text();
  }

  std::unique_ptr<MainWindow> window;
};

TEST_F(OverviewFormTest, ArrivingShowsTheFiguresAsChartsAndText) {
  addCountedGuests();
  setWeddingIn(42);
  writeToDo(1, {{"Order the cake", -1}});
  OverviewForm* overview = start();
  ASSERT_TRUE(overview);
  // setWeddingIn(42) writes the date 42 days ahead into event 1's date field, and the countdown is
  // counted from that field.
  EXPECT_EQ(overview->findChild<QLabel*>("Countdown")->text(), "42 days until the wedding");
  const QString replies = text("RepliesSection");
  // From addCountedGuests, nine people are invited to event 1: Ann, Bob, Ben, Tom, Cat, Sue, Dan,
  // Eve and Gil, since Gil's stray guest flag brings nobody. Ann and Bob are yes; Ben, Tom
  // (through Ben's no), Sue and Dan (both boxes ticked) are no; Cat, Eve and Gil are awaiting.
  EXPECT_TRUE(replies.contains("Ceremony/Reception: 9 invited, 2 yes, 4 no, 3 awaiting"))
      << replies.toStdString();
  // Eve is the only child, and she said yes only to event 3, so the main event counts her as
  // invited but not yes.
  EXPECT_TRUE(text("MealsSection").contains("Children: 1 invited, 0 yes"));
  // No budget was written, so the budget section holds only the hint line.
  EXPECT_EQ(text("BudgetSection"), "No budget yet: set it up on the Budget page");

  // The chart holds the same figures, and tells them to a screen reader.
  auto* view = overview->findChild<QChartView*>("RepliesSectionChart");
  ASSERT_TRUE(view && view->chart());
  auto* series = qobject_cast<QHorizontalStackedBarSeries*>(view->chart()->series().value(0));
  ASSERT_TRUE(series);
  // Three bar sets, for yes, no and awaiting in that order, each holding one value per event that
  // has invitations.
  ASSERT_EQ(series->barSets().size(), 3);
  // The main event is drawn at the top, which is the last bar.
  EXPECT_EQ(series->barSets()[0]->at(1), 2); // yes
  EXPECT_EQ(series->barSets()[1]->at(1), 4); // no
  EXPECT_EQ(series->barSets()[2]->at(1), 3); // awaiting
  // The chart's accessible description carries the text figures, including the line for the second
  // event, whose bar values are not checked here.
  EXPECT_TRUE(view->accessibleDescription().contains("Engagement Party: 1 invited"));
}

TEST_F(OverviewFormTest, ComingBackReadsWhatChangedMeanwhile) {
  addCountedGuests();
  start();
  // Ivy is written into the guest table while another page is showing, after the overview was
  // first drawn from the original nine.
  window->showPage(Page::ToDo);
  addGuests({{.first = "Ivy", .invited = {1}, .yes = {1}}});
  window->showPage(Page::Overview);
  // Ivy raises event 1 from 9 invited and 2 yes to 10 and 3, which only shows if the overview
  // reads the guests again when it is shown.
  EXPECT_TRUE(text("RepliesSection").contains("Ceremony/Reception: 10 invited, 3 yes"))
      << text("RepliesSection").toStdString();
}

TEST_F(OverviewFormTest, DoubleClickingAToDoItemOpensItsListOnTheToDoPage) {
  setWeddingIn(42);
  // Event 0 gets its own date, 40 days ahead, so its list can open without the event-date form
  // being needed.
  setSettingsText(ToDoTable::dateField(0), m_env.dateFormat().format(today().addDays(40)));
  writeToDo(1, {{"Order the cake", -1}});
  writeToDo(0, {{"Pick up the suits", 3}});
  OverviewForm* overview = start();
  auto* tree = overview->findChild<QTreeWidget*>("ToDoDueTree");
  ASSERT_TRUE(tree);
  // The cake is one day overdue and the suits are due in three days; the overdue item sits in row
  // 0, so the rows run by date.
  ASSERT_EQ(tree->topLevelItemCount(), 2);
  QTreeWidgetItem* suits = tree->topLevelItem(1);
  ASSERT_EQ(suits->text(2), "Pick up the suits");
  EXPECT_EQ(tree->topLevelItem(0)->text(3), "overdue");

  // A single click first selects the row, then a double-click on the same point in viewport
  // coordinates opens it.
  const QPoint at = tree->visualItemRect(suits).center();
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
  ASSERT_EQ(window->currentPage(), Page::ToDo);
  auto* toDoPage = window->findChild<EventForm*>();
  ASSERT_TRUE(toDoPage);
  // The to-do page has switched to event 0, and the shared to-do table is now bound to that
  // event's list file.
  EXPECT_EQ(toDoPage->currentEvent(), 0);
  EXPECT_EQ(m_env.data().toDo.tableName(), ToDoTable::fileName(0));
  // No message was shown on the way, so no date had to be asked for.
  EXPECT_EQ(m_env.dialogs().shownTexts(), QStringList());
}

TEST_F(OverviewFormTest, PrintWritesOnePageWithTheFigures) {
  // A missing pdftotext fails the test rather than skipping it, since the printed text could not
  // be read otherwise.
  const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
  ASSERT_FALSE(pdftotext.isEmpty()) << "pdftotext is missing: run scripts/setup.sh";
  addCountedGuests();
  // One category with a planned budget of 1000 whole units, which the printout shows as "Planned:
  // $1,000.00".
  writeBudget({{"Flowers", "Bride's Parents", 1000, 500, 100, {{"Bouquet", 600, 100, -2}}}});
  TempDataDir out;
  PainterCanvas printer(m_env.dialogs(), out.path());
  m_env.context().setPrinter(printer);
  // The scope guard puts the environment's canvas back on every exit, a failed ASSERT included, so
  // the context is not left holding this test's printer after it goes out of scope.
  const auto restore = qScopeGuard([&] { m_env.context().setPrinter(m_env.canvas()); });
  OverviewForm* overview = start();
  QTest::mouseClick(overview->findChild<QPushButton*>("PrintButton"), Qt::LeftButton);

  const QStringList pdfs = QDir(out.path()).entryList({"*.pdf"});
  ASSERT_EQ(pdfs.size(), 1);
  QProcess process;
  process.start(pdftotext, {out.file(pdfs[0]), "-"});
  // Waits at most 30 seconds for pdftotext to finish.
  process.waitForFinished(30000);
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  EXPECT_TRUE(text.contains("Ceremony/Reception: 9 invited, 2 yes, 4 no, 3 awaiting"))
      << text.toStdString();
  EXPECT_TRUE(text.contains("Planned: $1,000.00")) << text.toStdString();
  // pdftotext ends each page with a form feed, so exactly one form feed means the overview fit on
  // one page.
  EXPECT_EQ(text.count(u'\f'), 1) << "one page";
  // The form is enabled again once printing has finished.
  EXPECT_TRUE(overview->isEnabled());
}

TEST_F(OverviewFormTest, SavePictureWritesAPngOrSaysWhyNot) {
  addCountedGuests();
  OverviewForm* overview = start();
  auto* save = overview->findChild<QPushButton*>("SavePictureButton");
  TempDataDir out;
  // The scripted file dialog answers "overview" without an extension, and the picture is then
  // expected at overview.png.
  m_env.dialogs().fileNameNext(out.file("overview"));
  QTest::mouseClick(save, Qt::LeftButton);
  const QImage picture(out.file("overview.png"));
  EXPECT_FALSE(picture.isNull());
  EXPECT_GT(picture.width(), 300);
  EXPECT_EQ(m_env.dialogs().shownTexts(), QStringList());

  // A path in a folder that does not exist makes the save fail, and the form shows one message
  // explaining why.
  m_env.dialogs().fileNameNext(out.file("no such folder/overview.png"));
  QTest::mouseClick(save, Qt::LeftButton);
  ASSERT_EQ(m_env.dialogs().shownTexts().size(), 1);
  EXPECT_TRUE(m_env.dialogs().shownTexts()[0].startsWith("The picture could not be saved"));
}

} // namespace
