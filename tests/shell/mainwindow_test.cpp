// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/appcontext.h"
#include "shell/coverpage.h"
#include "shell/datamodule.h"
#include "shell/helpwindow.h"
#include "shell/mainwindow.h"
#include "shell/nameswindow.h"
#include "shell/pagescreen.h"
#include "shell/recoveryfile.h"
#include "shell/startup.h"
#include "shell/windowplace.h"
#include "store/table.h"

#include "readonlypath.h"
#include "testenvironment.h"

#include "printers.h"
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <unistd.h>
#include <utility>

namespace {

// The first start must show exactly this text, once; the tests compare the shown messages against
// it in full.
const QString Welcome = QStringLiteral(
    "Welcome:\n\nAll your data files are saved automatically when you exit the program.\n\n"
    "Click on \"Brides Name\" to change caption and font.\n\nThis message will not repeat.");

// A page screen that counts what the shell asks of it.
class CountingScreen : public PageScreen {
public:
  using PageScreen::PageScreen;
  // Each override only counts the call; onShown, when set, lets a test act during pageShown.
  void pageShown() override {
    ++shown;
    if (onShown)
      onShown();
  }
  void pageLeaving() override { ++leaving; }
  // std::exchange returns openFailed and clears it in one step, so a failure set once is reported
  // to one caller only.
  bool takeOpenFailure() override { return std::exchange(openFailed, false); }
  void printCurrent() override { ++printed; }
  // Empty unless a test sets it, as the key test does to check which chapter F1 opens.
  QString helpChapter() const override { return chapter; }
  int shown = 0;
  int printed = 0;
  QString chapter;
  int leaving = 0;
  bool openFailed = false;
  std::function<void()> onShown;
};

class MainWindowTest : public ::testing::Test {
protected:
  // The start itself fills in the state, as on a fresh run.
  void SetUp() override { env.state() = AppState(); }
  // The window is destroyed here, before the fixture's destructor, so whatever its end does runs
  // while env, the folder and the dialogs still exist.
  void TearDown() override { window.reset(); }

  // Startup::run returns a null window when the start cannot go on, as the unreadable-folder test
  // expects.
  void start() { window = Startup::run(env.context(), dir.path()); }

  // Closes the program as the user does, then starts it again on the same folder.
  void restart() {
    // Closing first runs the end as a user's close would; closing the settings table makes the
    // next start read it again from its file, and clearing the dialogs lets the new start's
    // messages be counted alone.
    window->close();
    window.reset();
    env.data().settings.close();
    dialogs.clearShown();
    start();
  }

  // A field of the settings record as the file holds it, read through a table of its own.
  QString stored(const QString& field) {
    // A table of its own reads the file as written, not the program's unposted record; right after
    // open() it stands on the first record, the one asString reads.
    Table t;
    t.setDatabaseName(dir.path());
    t.setTableName(QStringLiteral("WedDat2.dat"));
    t.open();
    return t.asString(field);
  }
  QString storedBride() { return stored(QStringLiteral("BridesName")); }

  // The lambda captures created by reference, so the counter must outlive the window; each caller
  // declares it in the test body.
  void registerCountingScreen(Page page, int& created) {
    env.context().hooks().screens[int(page)] = [&created](AppContext&, QWidget* parent) {
      ++created;
      return new CountingScreen(parent);
    };
  }

  // env is declared first; dir and dialogs are references into it, set up after it in declaration
  // order.
  TestEnvironment env;
  const TempDataDir& dir = env.dir();
  ScriptedDialogs& dialogs = env.dialogs();
  std::unique_ptr<MainWindow> window;
};

TEST_F(MainWindowTest, FirstStartWelcomesOnceAndWritesTheInstallationFiles) {
  // The scope guard pops every override cursor at the end, so a failing check cannot leave a busy
  // cursor for the tests that follow.
  QApplication::setOverrideCursor(Qt::BusyCursor); // as the program starts
  const auto noCursorLeft = qScopeGuard([] {
    while (QApplication::overrideCursor())
      QApplication::restoreOverrideCursor();
  });
  start();
  ASSERT_TRUE(window);
  EXPECT_EQ(dialogs.shownTexts(), QStringList{Welcome});
  // The welcome is shown with the arrow cursor although a busy cursor was set before the start.
  EXPECT_EQ(dialogs.shown()[0].cursor, Qt::ArrowCursor) << "the welcome waits with the arrow";
  // The first start writes the settings table, sample.rtf and respond.txt into the data folder.
  EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("WedDat2.dat"))));
  EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("sample.rtf"))));
  EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("respond.txt"))));
  EXPECT_EQ(env.state().dataDirectory, dir.path());
  EXPECT_FALSE(env.state().busy);
  // The folder alone: the desktop adds the program's name, so it is not named twice.
  EXPECT_EQ(window->windowTitle(), dir.path());
  // showAbout builds the labels the test then finds by object name.
  window->showAbout();
  auto* folder = window->findChild<QLabel*>(QStringLiteral("DataFolder"));
  ASSERT_TRUE(folder);
  EXPECT_EQ(folder->text(), QStringLiteral("Data folder: %1").arg(dir.path()));
  auto* licence = window->findChild<QLabel*>(QStringLiteral("Licence"));
  ASSERT_TRUE(licence);
  EXPECT_TRUE(licence->text().contains(QStringLiteral("GPL-3.0-or-later")));
  EXPECT_TRUE(licence->text().contains(QStringLiteral("NO WARRANTY")));
  // A folder under the home directory is titled with "~" in place of the home path.
  EXPECT_EQ(MainWindow::titleFor(QDir::homePath() + QStringLiteral("/Vowcraft")),
            QStringLiteral("~/Vowcraft"));
  EXPECT_EQ(window->cover()->brideLabel()->text(), QStringLiteral("Bride's Name"));
  EXPECT_EQ(window->cover()->groomLabel()->text(), QStringLiteral("Groom's Name"));
  // Before any font is chosen the cover's names use 14 points.
  EXPECT_EQ(window->cover()->brideLabel()->font().pointSize(), 14);

  restart();
  EXPECT_TRUE(dialogs.shownTexts().isEmpty()) << "the welcome does not repeat";
}

TEST_F(MainWindowTest, ARunTakesTheSystemsDatesAndKeepsTheWindowsPlaceInTheContextsSettings) {
  start();
  // Four-digit years for the run, in the shared tables too; the system's own pattern at the end.
  EXPECT_EQ(env.dateFormat(), ShortDateFormat::system());
  EXPECT_EQ(env.data().guests.dateFormat(), ShortDateFormat::system());
  // The place lies 30 and 40 pixels inside the available area, small enough to fit, so the window
  // can come back to exactly this rectangle.
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect place(screen.topLeft() + QPoint(30, 40), QSize(700, 500));
  window->showNormal(); // the test screen is smaller than the first size, which maximises
  window->setGeometry(place);
  restart();
  // The place is read back from env.userSettings(), so the test checks the settings the context
  // holds, not the data folder.
  const std::optional<WindowPlace> stored = WindowPlace::load(env.userSettings());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->geometry, place);
  EXPECT_EQ(window->geometry(), place);
  window.reset();
  EXPECT_EQ(env.dateFormat().pattern(), systemShortDatePattern());
  EXPECT_EQ(env.data().toDo.dateFormat().pattern(), systemShortDatePattern());
}

// Tab order must match the Page enum, since other tests compare pageControl()->currentIndex() with
// int(Page::Cover).
TEST_F(MainWindowTest, NinePagesInOrderAndTheMenu) {
  start();
  QTabWidget* pages = window->pageControl();
  ASSERT_EQ(pages->count(), 9);
  const QStringList captions = {"Cover",    "Overview",     "Guest List - Events",
                                "Reports",  "Budget",       "To-Do Lists",
                                "Printing", "Seating Tree", "File Utilities"};
  const QStringList names = {"Cover", "Overview", "Guest",   "Reports",      "Budget",
                             "ToDo",  "Printing", "Seating", "FileUtilities"};
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(pages->tabText(i), captions[i]);
    EXPECT_EQ(pages->widget(i)->objectName(), names[i]);
  }
  // Each action is looked up by object name.
  for (const char* action :
       {"PrintThisPage", "SaveAllDataFiles", "Exit", "PreviousPage", "NextPage", "ShowCover",
        "ShowFileUtilities", "PageHelp", "VowcraftHelp", "AboutVowcraft"})
    EXPECT_TRUE(window->findChild<QAction*>(QString::fromLatin1(action))) << action;
}

// The typed name stays in the open settings record until Save All Data Files posts it; a later
// edit is posted by closing alone.
TEST_F(MainWindowTest, ClosingSavePostsAPendingEditOfABoundField) {
  start();
  window->showNamesWindow();
  QLineEdit* bride = window->namesWindow()->brideEdit();
  bride->selectAll();
  QTest::keyClicks(bride, QStringLiteral("Emily"));
  // storedBride() reads through a table of its own, so the default name here shows the edit has
  // not reached the file.
  EXPECT_EQ(storedBride(), QStringLiteral("Bride's Name")) << "not posted yet";

  window->findChild<QAction*>(QStringLiteral("SaveAllDataFiles"))->trigger();
  EXPECT_EQ(storedBride(), QStringLiteral("Emily"));
  EXPECT_TRUE(dialogs.shownTexts().last().startsWith(QStringLiteral("Data Files Saved.")));

  bride->selectAll();
  QTest::keyClicks(bride, QStringLiteral("Emily Rose"));
  // No save action this time: the close itself must write "Emily Rose".
  window->close();
  EXPECT_EQ(storedBride(), QStringLiteral("Emily Rose"));
  // After the restart the cover is filled from the file, which now holds the second edit.
  restart();
  EXPECT_EQ(window->cover()->brideLabel()->text(), QStringLiteral("Emily Rose"));
}

TEST_F(MainWindowTest, ClosingSaveGoesOnPastAFailingTableAndAddsNoBlankRecords) {
  // A hook that throws when asked for its tables makes listing the tables fail at the closing
  // save; the start must still succeed.
  env.context().hooks().openTables.push_back(
      []() -> QList<Table*> { throw StoreError(QStringLiteral("budget unavailable")); });
  start();
  // An empty open guest table: saving must not invent a guest.
  Table& guests = env.data().guests;
  // The guest table is created empty, so any record found after the close was added by the save.
  guests.createTable({{QStringLiteral("LastN"), FieldType::Text, 30}});
  guests.open();
  window->showNamesWindow();
  QLineEdit* groom = window->namesWindow()->groomEdit();
  // end(false) moves the cursor to the end without selecting, so " Jr." is added to "Groom's Name"
  // rather than replacing it.
  groom->end(false);
  QTest::keyClicks(groom, QStringLiteral(" Jr."));
  window->close();
  EXPECT_EQ(guests.recordCount(), 0);
  EXPECT_EQ(stored(QStringLiteral("GroomsName")), QStringLiteral("Groom's Name Jr."));
  // The closing save keeps going: the settings file gets the groom's name, and the user is asked
  // once about the failure.
  EXPECT_EQ(dialogs.dialogsRun(QStringLiteral("ClosingSaveFailed")), 1)
      << "tables that cannot even be listed are not saved, and the user is asked";
}

// What the end's question said, and the button the script pressed.
struct EndQuestion {
  // The text of the FailureText label when the question opened.
  QString text;
  // The object name of the button clicked.
  QString pressed;
};

// Answers the end's question with the buttons given, one per question, and records each.
void answerEndQuestions(ScriptedDialogs& dialogs, QList<EndQuestion>& asked, QStringList buttons,
                        const std::function<void(int)>& before = {}) {
  // buttons and before are captured by value so the handler outlives this call; asked is captured
  // by reference and must outlive the window. Question n gets buttons[n], or CancelButton past the
  // end of the list, and before(n) runs first; the handler returns the box's result after the
  // click.
  dialogs.onDialog(QStringLiteral("ClosingSaveFailed"), [&asked, buttons, before](QDialog& box) {
    const int number = int(asked.size());
    if (before)
      before(number);
    const QString button = buttons.value(number, QStringLiteral("CancelButton"));
    asked.append({box.findChild<QLabel*>(QStringLiteral("FailureText"))->text(), button});
    box.findChild<QPushButton*>(button)->click();
    return box.result();
  });
}

// Typing into the names window leaves the settings record being edited; then its file (or,
// where the permission bits cannot reach an open file, its folder) turns read-only.
TEST_F(MainWindowTest, AnExitThatCannotSaveNamesTheTableAndWhyAndTryAgainSavesOnceMended) {
  start();
  window->showNamesWindow();
  QLineEdit* bride = window->namesWindow()->brideEdit();
  bride->selectAll();
  QTest::keyClicks(bride, QStringLiteral("Emily"));
  const QString settingsFile = dir.file(QStringLiteral("WedDat2.dat"));
  // A file held open cannot always be made read-only through its permission bits, hence the choice
  // between the file and its folder.
  ReadOnlyPath readOnly(ReadOnlyPath::holdsOpenFiles() ? settingsFile : dir.path());
  ASSERT_TRUE(readOnly.inForce());

  QList<EndQuestion> asked;
  // Trace: Exit asks question 0, answered Cancel; the close asks question 1, Try Again, which
  // fails while the file is still read-only; before question 2 the lock is released, so its Try
  // Again saves and the window closes, three questions in all.
  answerEndQuestions(dialogs, asked, {"CancelButton", "TryAgainButton", "TryAgainButton"},
                     [&](int number) {
                       if (number == 2)
                         readOnly.release(); // the user mends it before the second try
                     });
  window->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
  ASSERT_EQ(asked.size(), 1);
  // The message names the file with native separators, followed by " could not be written: " and a
  // reason that mentions read-only.
  EXPECT_TRUE(asked[0].text.contains(QDir::toNativeSeparators(settingsFile) +
                                     QStringLiteral(" could not be written: ")))
      << asked[0].text.toStdString();
  EXPECT_TRUE(asked[0].text.contains(QStringLiteral("read-only"))) << asked[0].text.toStdString();
  EXPECT_TRUE(window->isVisible()) << "Cancel goes back to the program";
  EXPECT_EQ(bride->text(), QStringLiteral("Emily")) << "nothing typed is lost";
  // Cancel leaves the settings record still being edited, the typed name kept.
  EXPECT_TRUE(env.data().settings.isEditing());

  window->close(); // the window's own close button asks the same
  EXPECT_EQ(asked.size(), 3) << "Try Again asks again while the file still refuses";
  EXPECT_FALSE(window->isVisible());
  // The save succeeded in the end, so the exit code is 0.
  EXPECT_EQ(window->exitCode(), 0);
  EXPECT_EQ(storedBride(), QStringLiteral("Emily"));
}

TEST_F(MainWindowTest, AClosingSaveStepThatFailsIsToldLikeATableAndExitWithoutSavingEndsWithOne) {
  int stepRuns = 0;
  // A closing-save step is a name with a function; this one counts its runs and throws.
  env.context().hooks().closingSave.push_back(
      {QStringLiteral("Seating plan"), [&stepRuns] {
         ++stepRuns;
         throw std::runtime_error("/data/Seating.dat could not be written: the disk is full.");
       }});
  start();
  window->findChild<QAction*>(QStringLiteral("SaveAllDataFiles"))->trigger();
  ASSERT_EQ(dialogs.shown().size(), 2); // the welcome, then the answer
  // The warning joins the step's name and its error message, then says how to go on.
  EXPECT_EQ(dialogs.shown()[1].text,
            QStringLiteral(
                "Not everything could be saved:\n\nSeating plan: /data/Seating.dat "
                "could not be written: the disk is full.\n\nWhat was typed is still on screen. "
                "Mend the cause (free some disk space, or make the file writable), "
                "then use Save All Data Files again."));
  EXPECT_EQ(dialogs.shown()[1].icon, Dialogs::Icon::Warning);

  QList<EndQuestion> asked;
  answerEndQuestions(dialogs, asked, {"ExitWithoutSavingButton"});
  // The count is reset so it covers only the end: Exit without saving ends the program with exit
  // code 1, and the later close and endWithoutAsking must not run the step again.
  stepRuns = 0;
  window->findChild<QAction*>(QStringLiteral("Exit"))->trigger();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].text.contains(QStringLiteral("Seating.dat could not be written")));
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(window->exitCode(), 1) << "data left unsaved";
  EXPECT_TRUE(window->hasEnded());
  window->close();
  window->endWithoutAsking(); // as a quit after the close would
  EXPECT_EQ(stepRuns, 1) << "the closing save runs once";
}

// An end nobody can answer keeps what a table could not take beside it; the next start
// offers it back, and Yes, No and Cancel each do what they say.
TEST_F(MainWindowTest, WhatAnUnansweredEndCouldNotSaveIsOfferedBackAtTheNextStart) {
  // Needs a file that can turn read-only while it is held open.
  if (!ReadOnlyPath::holdsOpenFiles())
    GTEST_SKIP() << "needs a file that turns read-only while open (the superuser's attribute)";
  const QString settingsFile = dir.file(QStringLiteral("WedDat2.dat"));
  // The path of the kept file comes from RecoveryFile::pathFor; a second one beside it is named
  // with ".2.recovery", as checked further down.
  const QString keptFile = RecoveryFile::pathFor(settingsFile);
  struct Case {
    Dialogs::Answer answer;
    bool putBack;
    bool keptAfter;
  };
  // Cancel keeps the file and changes nothing, No deletes it, and Yes writes the kept values back
  // and deletes it.
  for (const Case& c :
       {Case{Dialogs::Answer::Cancel, false, true}, Case{Dialogs::Answer::No, false, false},
        Case{Dialogs::Answer::Yes, true, false}}) {
    SCOPED_TRACE(int(c.answer));
    start();
    // The text carries the answer's number, so each round types something the file never held.
    const QString typed = QStringLiteral("Emily %1").arg(int(c.answer));
    window->showNamesWindow();
    window->namesWindow()->brideEdit()->selectAll();
    QTest::keyClicks(window->namesWindow()->brideEdit(), typed);
    {
      // The file is read-only only while endWithoutAsking runs; the guard's destructor at the
      // brace restores it.
      ReadOnlyPath readOnly(settingsFile);
      ASSERT_TRUE(readOnly.inForce());
      window->endWithoutAsking();
    }
    // Nobody is asked, the exit code is 1, the kept file exists and the settings file lacks the
    // typed name.
    EXPECT_EQ(dialogs.dialogsRun(QStringLiteral("ClosingSaveFailed")), 0) << "nobody is asked";
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->exitCode(), 1);
    ASSERT_TRUE(QFile::exists(keptFile));
    EXPECT_NE(storedBride(), typed);

    // The next start, as after the program ended: nothing of the old run stays open.
    env.data().settings.cancel();
    window.reset();
    env.data().settings.close();
    dialogs.clearShown();
    // The queued answer is the reply to the offer the next start shows.
    dialogs.answerNext(c.answer);
    start();
    ASSERT_EQ(dialogs.shown().size(), 1);
    const QString offer = dialogs.shown()[0].text;
    EXPECT_TRUE(offer.contains(QStringLiteral("could not save what was typed into WedDat2.dat")))
        << offer.toStdString();
    EXPECT_TRUE(offer.contains(QStringLiteral("BridesName: ") + typed)) << offer.toStdString();
    EXPECT_TRUE(offer.contains(QDir::toNativeSeparators(keptFile)));
    // The offer names the table, each field with its typed value and the kept file's path, and
    // offers Yes, No and Cancel.
    EXPECT_EQ(dialogs.shown()[0].buttons, Dialogs::Buttons::YesNoCancel);
    EXPECT_EQ(QFile::exists(keptFile), c.keptAfter);
    EXPECT_EQ(storedBride() == typed, c.putBack);
    EXPECT_EQ(window->cover()->brideLabel()->text() == typed, c.putBack);
    // Only the Cancel case still has a kept file at this point.
    if (c.keptAfter) {
      // A second unanswered end leaves a file of its own beside the one still kept.
      window->showNamesWindow();
      window->namesWindow()->brideEdit()->selectAll();
      QTest::keyClicks(window->namesWindow()->brideEdit(), QStringLiteral("Emma"));
      {
        ReadOnlyPath readOnly(settingsFile);
        ASSERT_TRUE(readOnly.inForce());
        window->endWithoutAsking();
      }
      env.data().settings.cancel();
      EXPECT_TRUE(QFile::exists(keptFile));
      EXPECT_TRUE(QFile::exists(settingsFile + QStringLiteral(".2.recovery")));
      window.reset();
      env.data().settings.close();
      dialogs.clearShown();
      // One No per kept file: both are offered, the older one first, and No removes keptFile.
      dialogs.answerNext(Dialogs::Answer::No);
      dialogs.answerNext(Dialogs::Answer::No);
      start();
      ASSERT_EQ(dialogs.shown().size(), 2) << "each is offered; Cancel asked again";
      EXPECT_TRUE(dialogs.shown()[0].text.contains(typed));
      EXPECT_TRUE(dialogs.shown()[1].text.contains(QStringLiteral("BridesName: Emma")));
      EXPECT_FALSE(QFile::exists(keptFile));
    }
    // The window and table are cleared so the next case starts as a fresh run.
    window.reset();
    env.data().settings.close();
    dialogs.clearShown();
  }
}

TEST_F(MainWindowTest, AReadOnlySettingsFileIsToldOnceAtTheStartAndItsBoxesTakeNoTyping) {
  start();
  // The folder needs the settings file already written, and the welcome shown, before it turns
  // read-only.
  restart(); // past the welcome, with the settings file written
  window.reset();
  env.data().settings.close();
  dialogs.clearShown();
  const QString settingsFile = dir.file(QStringLiteral("WedDat2.dat"));
  // The guard is set while the settings table is closed and holds until the end of the test.
  ReadOnlyPath readOnly(settingsFile);
  ASSERT_TRUE(readOnly.inForce());
  start();
  ASSERT_TRUE(window);
  // The start goes on, with one Warning naming the file with native separators.
  EXPECT_EQ(dialogs.shownTexts(),
            QStringList{QDir::toNativeSeparators(settingsFile) +
                        QStringLiteral(" is read-only.\n\nVowcraft shows what it holds, but "
                                       "nothing kept in it can be changed. To make changes, "
                                       "make the file and its folder writable and start "
                                       "Vowcraft again.")});
  EXPECT_EQ(dialogs.shown()[0].icon, Dialogs::Icon::Warning);
  window->showNamesWindow();
  QLineEdit* bride = window->namesWindow()->brideEdit();
  // The box is read-only, so the typed X is ignored and the stored name shows.
  EXPECT_TRUE(bride->isReadOnly());
  QTest::keyClicks(bride, QStringLiteral("X"));
  EXPECT_EQ(bride->text(), QStringLiteral("Bride's Name"));
  // Changing pages and closing adds no message, and the exit code stays 0.
  window->showPage(Page::Reports);
  window->showPage(Page::Cover);
  window->close();
  EXPECT_EQ(dialogs.shown().size(), 1) << "told once; nothing to save at the end";
  EXPECT_EQ(window->exitCode(), 0);
}

TEST_F(MainWindowTest, AFolderWhereTheSettingsFileShouldBeStopsTheStartSayingSo) {
  // A folder where the settings file should be makes the start throw a StoreError instead of
  // returning; ADD_FAILURE marks a start that got through.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("WedDat2.dat")));
  try {
    start();
    ADD_FAILURE() << "started";
  } catch (const StoreError& error) {
    EXPECT_TRUE(error.message().startsWith(QDir::toNativeSeparators(dir.file("WedDat2.dat")) +
                                           QStringLiteral(" is a folder, not a Vowcraft table.")))
        << error.message().toStdString();
  }
}

// 200 is the top of the bride's label, as the check at the end shows; a font twice the size grows
// the name height, and "and" and the groom's label move down by exactly that growth.
TEST_F(MainWindowTest, ALargerFontMovesAndAndTheGroomDownByTheGrowthOfTheNameHeight) {
  QFont andFont;
  andFont.setPixelSize(13);
  andFont.setBold(true);
  QFont small(QStringLiteral("Liberation Sans"));
  small.setPointSize(14);
  QFont large = small;
  large.setPointSize(28);
  const NamesLayout before = layoutNames(200, small, andFont);
  const NamesLayout after = layoutNames(200, large, andFont);
  const int growth = after.brideHeight - before.brideHeight;
  ASSERT_GT(growth, 0);
  EXPECT_EQ(after.andTop - before.andTop, growth);
  EXPECT_EQ(after.groomTop - before.groomTop, growth);
  // The name height is the font's line height plus 2.
  EXPECT_EQ(before.brideHeight, QFontMetrics(small).height() + 2);
  // "and" sits between the names: below the bride's label, above the groom's.
  EXPECT_GE(before.andTop + 4, 200 + before.brideHeight);
  EXPECT_GT(before.groomTop, before.andTop);
  // q * 2 is the whole height of "and", written as two halves; int() truncates the sum, so if that
  // height were 15, a groom's label would sit 15 pixels below the top of "and".
  const double q = QFontMetrics(andFont).height() * 0.5;
  EXPECT_EQ(before.groomTop, int(before.andTop + q * 2)) << "fractions dropped";
}

// The names window is not modal; the chosen font is written to the settings record at once, while
// the cover keeps its old font until Done.
TEST_F(MainWindowTest, FontAloneLeavesTheCoverAndDoneShowsIt) {
  start();
  CoverPage* cover = window->cover();
  const int andTopBefore = cover->andLabel()->y();
  window->showNamesWindow();
  NamesWindow* names = window->namesWindow();
  EXPECT_FALSE(names->isModal());

  QFont chosen(QStringLiteral("Liberation Serif"));
  chosen.setPointSize(26);
  dialogs.chooseFontNext(chosen);
  names->findChild<QPushButton*>(QStringLiteral("FontButton"))->click();
  EXPECT_EQ(env.data().settings.asString(QStringLiteral("FontName")),
            QStringLiteral("Liberation Serif"));
  EXPECT_EQ(env.data().settings.asInteger(QStringLiteral("FontSize")), 26);
  EXPECT_EQ(cover->brideLabel()->font().pointSize(), 14) << "the cover waits for Done";

  names->brideEdit()->selectAll();
  QTest::keyClicks(names->brideEdit(), QStringLiteral("Emily"));
  // Done hides the window and applies text and font to the cover; "and" moves down, and the shadow
  // label shows the same text one pixel right and one down.
  names->findChild<QPushButton*>(QStringLiteral("DoneButton"))->click();
  EXPECT_FALSE(names->isVisible());
  EXPECT_EQ(cover->brideLabel()->text(), QStringLiteral("Emily"));
  EXPECT_EQ(cover->brideLabel()->font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(cover->brideLabel()->font().pointSize(), 26);
  EXPECT_GT(cover->andLabel()->y(), andTopBefore);
  auto* shadow = cover->findChild<QLabel*>(QStringLiteral("BrideShadowLabel"));
  EXPECT_EQ(shadow->text(), QStringLiteral("Emily"));
  EXPECT_EQ(shadow->pos(), cover->brideLabel()->pos() + QPoint(1, 1));

  // A cancelled font dialog changes nothing.
  dialogs.chooseFontNext(std::nullopt);
  names->findChild<QPushButton*>(QStringLiteral("FontButton"))->click();
  EXPECT_EQ(env.data().settings.asInteger(QStringLiteral("FontSize")), 26);
}

// The printing screen is built with the window, the to-do screen only on its first visit; the
// opening steps wait for the first change of page.
TEST_F(MainWindowTest, PageScreensAreCreatedOnceAndToldOfEveryVisit) {
  int toDoCreated = 0, printingCreated = 0, guestOpened = 0;
  registerCountingScreen(Page::ToDo, toDoCreated);
  registerCountingScreen(Page::Printing, printingCreated);
  env.context().hooks().openingSteps.push_back([&] { ++guestOpened; });
  start();
  EXPECT_EQ(printingCreated, 1) << "the printing screen is built with the window";
  EXPECT_EQ(toDoCreated, 0);

  window->showPage(Page::ToDo);
  EXPECT_EQ(guestOpened, 1) << "the guest tables open at the first change of page";
  auto* toDo = static_cast<CountingScreen*>(window->screen(Page::ToDo));
  ASSERT_TRUE(toDo);
  // The screen is a child of the scroll area's viewport and takes the page size held in the state.
  EXPECT_EQ(toDo->parentWidget(), window->pageArea(Page::ToDo)->viewport());
  EXPECT_EQ(toDo->size(), env.state().pageSize);
  window->showPage(Page::Cover);
  window->showPage(Page::ToDo);
  // Returning reuses the screen: still one creation, shown twice, left once for the cover.
  EXPECT_EQ(toDoCreated, 1);
  EXPECT_EQ(toDo->shown, 2);
  EXPECT_EQ(toDo->leaving, 1);
  // A page with no factory has no screen, and showing it must still work.
  EXPECT_EQ(window->screen(Page::Budget), nullptr) << "no factory, no screen";
  window->showPage(Page::Budget); // an empty page is fine
}

TEST_F(MainWindowTest, TheScreenOnShowFollowsEveryResizeOfTheWindow) {
  int created = 0, printingCreated = 0;
  registerCountingScreen(Page::ToDo, created);
  registerCountingScreen(Page::Printing, printingCreated);
  start();
  // A fitted screen sits at the viewport's origin and matches its size.
  const auto fillsItsPage = [&](Page page) {
    QWidget* room = window->pageArea(page)->viewport();
    EXPECT_EQ(window->screen(page)->geometry(), QRect(QPoint(0, 0), room->size()));
  };
  window->showPage(Page::ToDo);
  // processEvents lets the resize and layout events be handled before anything is measured.
  QApplication::processEvents();
  const QSize before = window->pageArea(Page::ToDo)->viewport()->size();
  fillsItsPage(Page::ToDo);

  // One size larger and one smaller than the first; each changes the viewport, the screen follows
  // it and the state's page size follows too.
  for (const QSize size : {QSize(1400, 900), QSize(700, 430)}) {
    window->resize(size);
    QApplication::processEvents();
    const QSize now = window->pageArea(Page::ToDo)->viewport()->size();
    EXPECT_NE(now, before);
    fillsItsPage(Page::ToDo);
    EXPECT_EQ(env.state().pageSize, now);
  }
  // A page shown after the resize has its screen fitted too.
  window->resize(1200, 800);
  QApplication::processEvents();
  window->showPage(Page::Printing);
  QApplication::processEvents();
  fillsItsPage(Page::Printing);
  // The printing screen, built at the start, is fitted when shown, to the same size as the to-do
  // screen.
  EXPECT_EQ(window->screen(Page::Printing)->size(), window->screen(Page::ToDo)->size());
  window->showPage(Page::Cover);
  QApplication::processEvents();
  EXPECT_EQ(window->cover()->size(), window->pageArea(Page::Cover)->viewport()->size());
}

// A window made smaller than a screen needs keeps the screen whole and lets the page scroll.
TEST_F(MainWindowTest, APageSmallerThanItsScreenScrolls) {
  int created = 0, printingCreated = 0;
  // The label's minimum of 900 by 600 keeps the screen's layout from shrinking it, so a 600 by 400
  // window shows both scroll bars and a 1300 by 900 window hides them.
  env.context().hooks().screens[int(Page::ToDo)] = [&created](AppContext&, QWidget* parent) {
    ++created;
    auto* screen = new CountingScreen(parent);
    auto* layout = new QVBoxLayout(screen);
    auto* wide = new QLabel(QStringLiteral("A caption that must never be cut"), screen);
    wide->setMinimumSize(900, 600);
    layout->addWidget(wide);
    return screen;
  };
  registerCountingScreen(Page::Printing, printingCreated);
  start();
  window->showPage(Page::ToDo);
  window->resize(600, 400);
  QApplication::processEvents();
  QScrollArea* area = window->pageArea(Page::ToDo);
  EXPECT_GE(window->screen(Page::ToDo)->width(), 900);
  EXPECT_GE(window->screen(Page::ToDo)->height(), 600);
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
  EXPECT_TRUE(area->verticalScrollBar()->isVisible());
  window->resize(1300, 900);
  QApplication::processEvents();
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
}

// The window opens at its first size, within the screen, and a place left by the user wins at
// the next start.
TEST_F(MainWindowTest, TheFirstStartOpensAtTheFirstSizeWithinTheScreen) {
  start();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const QSize client = window->pageControl()->size();
  // A screen smaller than the first size opens the window maximised, so then only the width is
  // bounded by the screen.
  if (window->isMaximized()) {
    EXPECT_LE(window->width(), area.width());
  } else {
    EXPECT_EQ(window->width(), MainWindow::FirstClientSize.width());
    EXPECT_TRUE(area.contains(window->geometry()));
  }
  EXPECT_GT(client.height(), 0);
  window->showNormal();
  // After the restart the place left by the user wins over maximising.
  const QRect place(area.topLeft() + QPoint(10, 20), QSize(640, 420));
  window->setGeometry(place);
  restart();
  EXPECT_FALSE(window->isMaximized());
  EXPECT_EQ(window->geometry(), place);
}

// The keys of the main window work from wherever the focus is, as real key presses.
TEST_F(MainWindowTest, TheKeysChangePagesPrintShowHelpAndExit) {
  int toDoCreated = 0, printingCreated = 0;
  registerCountingScreen(Page::ToDo, toDoCreated);
  registerCountingScreen(Page::Printing, printingCreated);
  start();
  // Keys go to the main window, brought back to the front after the help window opened.
  const auto press = [&](int key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    // The help window may have taken the activation, so the main window is made active and waited
    // for; the key goes to the focused child, so the shortcuts must work from any widget.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* focus = window->focusWidget() ? window->focusWidget() : window.get();
    QTest::keyClick(focus, Qt::Key(key), modifiers);
    QApplication::processEvents();
  };
  // Ctrl+1 to Ctrl+9, from the last page to the first; page n opens with Ctrl+(n+1).
  for (int page = PageCount - 1; page >= 0; --page) {
    press(Qt::Key_1 + page);
    EXPECT_EQ(window->currentPage(), Page(page)) << "Ctrl+" << page + 1;
  }
  // PageUp from the cover wraps to the last page, PageDown from the last wraps to the cover.
  press(Qt::Key_PageUp);
  EXPECT_EQ(window->currentPage(), Page::FileUtilities) << "round the start";
  press(Qt::Key_PageDown);
  EXPECT_EQ(window->currentPage(), Page::Cover) << "round the end";
  press(Qt::Key_PageDown);
  EXPECT_EQ(window->currentPage(), Page::Overview);
  press(Qt::Key_P); // a page without a screen prints nothing

  // Ctrl+6 opens To-Do Lists, building its counting screen, and Ctrl+P prints it once.
  press(Qt::Key_6);
  auto* toDo = static_cast<CountingScreen*>(window->screen(Page::ToDo));
  ASSERT_TRUE(toDo);
  press(Qt::Key_P);
  EXPECT_EQ(toDo->printed, 1);

  press(Qt::Key_1);
  // F1 needs no modifier; on the cover it opens the cover's chapter as a qrc URL.
  press(Qt::Key_F1, Qt::NoModifier);
  auto* help = window->findChild<HelpWindow*>();
  ASSERT_TRUE(help);
  EXPECT_TRUE(help->isVisible());
  EXPECT_EQ(help->browser()->source(), QUrl(QStringLiteral("qrc:/help/12-cover.html")));
  // The screen gives its chapter as a resource path, and the browser shows it as the matching qrc
  // URL.
  toDo->chapter = QStringLiteral(":/help/13-saving.html");
  help->close();
  press(Qt::Key_6);
  EXPECT_EQ(window->currentPage(), Page::ToDo);
  press(Qt::Key_F1, Qt::NoModifier);
  EXPECT_EQ(help->browser()->source().toString().toStdString(), "qrc:/help/13-saving.html");
  help->close();

  // Ctrl+Q ends the program and hides the window.
  press(Qt::Key_Q);
  EXPECT_TRUE(window->hasEnded());
  EXPECT_FALSE(window->isVisible());
}

TEST_F(MainWindowTest, ADamagedGuestTableIsToldOnceNotAtEveryChangeOfPage) {
  // 4096 bytes of 'x' are not a valid table; the opening step tries to open it on every change of
  // page.
  QFile damaged(dir.file(QStringLiteral("GuestLst.dat")));
  ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
  damaged.write(QByteArray(4096, 'x'));
  damaged.close();
  int tries = 0;
  env.context().hooks().openingSteps.push_back([this, &tries] {
    ++tries;
    Table& guests = env.data().guests;
    guests.setDatabaseName(dir.path());
    guests.setTableName(QStringLiteral("GuestLst.dat"));
    guests.open();
  });
  start();
  for (Page page : {Page::Reports, Page::Budget, Page::Cover, Page::Reports, Page::Cover})
    window->showPage(page);
  // Five changes give five tries, yet the damage is told only once after the welcome.
  EXPECT_EQ(tries, 5) << "each change tries again: the file may have been mended";
  EXPECT_EQ(dialogs.shownTexts(),
            QStringList({Welcome, QDir::toNativeSeparators(dir.file("GuestLst.dat")) +
                                      QStringLiteral(" is damaged or is not a Vowcraft table.")}));
}

TEST_F(MainWindowTest, AToDoListThatCannotOpenSendsTheUserBackToTheCover) {
  int created = 0;
  registerCountingScreen(Page::ToDo, created);
  start();
  window->showPage(Page::Guest);
  // The screen is made on arrival; make its show step fail to open the list.
  window->showPage(Page::Cover);
  window->showPage(Page::ToDo);
  auto* toDo = static_cast<CountingScreen*>(window->screen(Page::ToDo));
  // From now on showing the to-do screen reports a failure to open; takeOpenFailure returns it
  // once, and the shell sends the user back to the cover, tab included.
  toDo->onShown = [toDo] { toDo->openFailed = true; };
  window->showPage(Page::Cover);
  window->showPage(Page::ToDo);
  EXPECT_EQ(window->currentPage(), Page::Cover);
  EXPECT_EQ(window->pageControl()->currentIndex(), int(Page::Cover));
  // openFailed is false again only if the shell asked takeOpenFailure.
  EXPECT_FALSE(toDo->openFailed) << "the failure is told once";
}

TEST_F(MainWindowTest, EveryPageChangeShowsAllGuestsInLastNameOrder) {
  start();
  // The guests get a ByLast index on LastN, then a filter on Invited, RecordID order and the
  // cursor on the last record.
  Table& guests = env.data().guests; // bound to the data folder by the start
  guests.createTable({{QStringLiteral("LastN"), FieldType::Text, 30},
                      {QStringLiteral("Invited"), FieldType::Boolean, 0}},
                     {{QStringLiteral("ByLast"), QStringLiteral("LastN"), false, false}});
  guests.open();
  for (const auto& [name, invited] : {std::pair{"Young", true}, {"Adams", false}, {"Moss", true}}) {
    guests.append();
    guests.setString(QStringLiteral("LastN"), QString::fromLatin1(name));
    guests.setBoolean(QStringLiteral("Invited"), invited);
    guests.post();
  }
  guests.setFilter(QStringLiteral("Invited = 'true'"));
  guests.setFiltered(true);
  guests.setOrderByFields(QStringLiteral("RecordID"));
  guests.last();

  // Any change of page drops the filter and shows all three guests by last name from the first:
  // Adams, then Moss.
  window->showPage(Page::Reports);
  EXPECT_FALSE(guests.filtered());
  EXPECT_TRUE(guests.filter().isEmpty());
  EXPECT_EQ(guests.recordCount(), 3);
  EXPECT_EQ(guests.recordNumber(), 1);
  EXPECT_EQ(guests.asString(QStringLiteral("LastN")), QStringLiteral("Adams"));
  guests.next();
  EXPECT_EQ(guests.asString(QStringLiteral("LastN")), QStringLiteral("Moss"));
}

TEST_F(MainWindowTest, AnUnreadableWorkingFolderIsReportedAndStopsTheStart) {
  const QString previous = QDir::currentPath();
  {
    // The folder is removed at the brace while it is still the working folder.
    TempDataDir doomed;
    ASSERT_TRUE(QDir::setCurrent(doomed.path()));
  } // removed while it is the working folder
  const QString found = Startup::workingDataDirectory();
  // The working folder is restored before the checks, so a failing check cannot leave later tests
  // in a removed folder.
  ASSERT_TRUE(QDir::setCurrent(previous));
  EXPECT_TRUE(found.isEmpty());
  // An empty folder stops the start: no window, and one message with the caption "Problem".
  window = Startup::run(env.context(), found);
  EXPECT_FALSE(window);
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_EQ(dialogs.shown()[0].text,
            QStringLiteral("Problem Reading Current Directory. Cannot Use Data Files."));
  EXPECT_EQ(dialogs.shown()[0].caption, QStringLiteral("Problem"));
}

// Chapter paths rise strictly, the first being the starting chapter; the browser's contents list
// "Starting" before "Saving".
TEST(HelpWindow, ContentsListEveryChapterInFileNameOrder) {
  const QList<HelpChapter> chapters = HelpWindow::chapters();
  ASSERT_GE(chapters.size(), 4);
  for (int i = 1; i < chapters.size(); ++i)
    EXPECT_LT(chapters[i - 1].path, chapters[i].path);
  EXPECT_EQ(chapters[0].path, QStringLiteral(":/help/10-starting.html"));
  EXPECT_EQ(chapters[0].title, QStringLiteral("Starting Vowcraft"));
  HelpWindow help;
  const QString shown = help.browser()->toPlainText();
  EXPECT_LT(shown.indexOf(QStringLiteral("Starting Vowcraft")),
            shown.indexOf(QStringLiteral("Saving Your Work")));
}

} // namespace
