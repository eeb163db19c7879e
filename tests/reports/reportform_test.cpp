// SPDX-License-Identifier: GPL-3.0-or-later
#include "guestfixture.h"
#include "previewprobe.h"
#include "print/paintercanvas.h"
#include "print/printercanvas.h"
#include "print/stopwindow.h"
#include "recordingcanvas.h"
#include "reports/calligrapherdialog.h"
#include "reports/reportform.h"
#include "reports/reportsmodule.h"
#include "scripteddialogs.h"
#include "shell/appcontext.h"
#include "shell/appstate.h"
#include "shell/installationfiles.h"
#include "shell/mainwindow.h"
#include "shell/pagescreen.h"
#include "shell/settingsrecord.h"
#include "testenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// Drives a ReportForm built on a TestEnvironment with three seeded guests. It checks how choosing
// a report entry, an event and field checks reshapes the tree, the grid, the labels and the guest
// table's filter. It also checks how printing and preview run through the scripted dialogs and
// canvases. SetUp writes the installation files and opens the settings record before adding guests
// and building the form, then calls pageShown once, so every test starts on a filled page with
// entry 0 selected. The helpers find widgets by object name, and TearDown drops the form before
// closing settings and the fixture.
int columnOf(const QString& field) {
  // Linear search of reportColumns() by field name; the first match wins.
  for (int i = 0; i < reportColumns().size(); ++i)
    if (reportColumns()[i].field == field)
      return i;
  // Gives -1 for a field with no report column; callers pass the result straight to the grid, so a
  // misspelt field is not caught here.
  return -1;
}

class ReportFormTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The shared guest table the form reads; the fixture writes its rows into it.
    Table& guests = m_env.data().guests;
    fixture = std::make_unique<GuestFixture>(guests, m_env.state(), m_env.dir());
    InstallationFiles::writeMissing(fixture->dir().path());
    // The settings record has to exist before the form is built, because the event captions the
    // tests expect, such as event 3's name, come from it.
    SettingsRecord::openOrCreate(m_env.data().settings, fixture->dir().path(), m_env.state(),
                                 m_env.context().fonts());
    // Event 3 is "Engagement Party" in a new settings record.
    fixture->add({{"LastN", "Adams"},
                  {"FirstN", "Ann"},
                  {"Guest", "Pat"},
                  {"Event_CkF1", true},
                  {"Event_CkF3", true},
                  {"RSVP_CkF3", true},
                  {"GuestRSVP_CkF3", true},
                  {"Gift3", "Toaster"},
                  {"Acc_ArrAt", "O'Hare"}});
    // Adams, invited to events 1 and 3 with a yes reply and plus-one for event 3, Brown, invited
    // to 1 and 3 without a reply, and Clark, invited nowhere, give three rows unfiltered, one for
    // the event-3 yes report and two for entry 2.
    fixture->add(
        {{"LastN", "Brown"}, {"FirstN", "Bob"}, {"Event_CkF1", true}, {"Event_CkF3", true}});
    fixture->add({{"LastN", "Clark"}, {"FirstN", "Cy"}});
    form = std::make_unique<ReportForm>(m_env.context());
    form->resize(784, 444);
    // Fills the tree, the field checks and the grid, leaving entry 0, Show All Records, selected
    // with no filter.
    form->pageShown();
  }
  void TearDown() override {
    // The form goes first, before the settings and guest tables it was built on are closed and
    // dropped.
    form.reset();
    m_env.data().settings.close();
    fixture.reset();
  }

  // Returns null when no child has that name and type; callers dereference the result directly.
  template <typename T> T* child(const char* name) {
    return form->findChild<T*>(QLatin1String(name));
  }
  QTableView* grid() { return child<QTableView>("ReportGrid"); }
  QListWidget* checks() { return child<QListWidget>("FieldCheckList"); }
  // Flips the check state the way a click would so the form reacts to the change; a refused change
  // shows up as the item back at Unchecked.
  void click(int check) {
    QListWidgetItem* item = checks()->item(check);
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
  // Events are numbered from 1 and the combo box from 0, so chooseEvent(3) selects index 2.
  void chooseEvent(int n) { child<QComboBox>("EventComboBox")->setCurrentIndex(n - 1); }
  Table& guests() { return m_env.data().guests; }
  QPushButton* printButton() { return child<QPushButton>("PrintButton"); }

  TestEnvironment m_env;
  // Records each message box text in order and supplies queued answers for the font, print and
  // named dialogs.
  ScriptedDialogs& dialogs = m_env.dialogs();
  std::unique_ptr<GuestFixture> fixture;
  std::unique_ptr<ReportForm> form;
};

} // namespace

TEST_F(ReportFormTest, FirstShowingFillsTreeChecksAndGrid) {
  const auto* tree = child<QTreeWidget>("ReportTree");
  // Eight top-level branches, with the Guest Of branch at index 6.
  ASSERT_EQ(tree->topLevelItemCount(), 8);
  const QTreeWidgetItem* guestOf = tree->topLevelItem(6);
  EXPECT_EQ(guestOf->text(0), "All Guest Of");
  EXPECT_EQ(guestOf->childCount(), 5); // bride, groom and the three named groups
  // The three named groups push the menu entry down to 22, as in the rules tests.
  EXPECT_EQ(form->entries()[22].text, "Menus + Yes RSVP");
  EXPECT_EQ(form->selectedEntry(), 0);
  EXPECT_FALSE(guests().filtered());
  EXPECT_EQ(grid()->model()->rowCount(), 3);

  // By default Addressee is hidden, ZipCode is shown and check 1 is ticked.
  EXPECT_TRUE(grid()->isColumnHidden(columnOf("Addressee")));
  EXPECT_FALSE(grid()->isColumnHidden(columnOf("ZipCode")));
  EXPECT_EQ(checks()->item(1)->checkState(), Qt::Checked);
  // One slot per field check, holding the guest field index of a hidden column or -1; slot 1 is -1
  // because its check is on, and the gift slot is -1 as well.
  const auto& hidden = form->hiddenFields().fieldPositions();
  EXPECT_EQ(hidden[0], guests().fieldIndex("Addressee"));
  EXPECT_EQ(hidden[1], -1);
  EXPECT_EQ(hidden[GiftCheck], -1);

  // Showing again does not add the named groups a second time.
  form->pageShown();
  EXPECT_EQ(guestOf->childCount(), 5);
}

TEST_F(ReportFormTest, ReplyReportCountsAndAGroupKeepsIt) {
  // Entry 2 comes first so that the event choice is not refused, as it would be under Show All
  // Records.
  form->selectEntry(2);
  chooseEvent(3);
  // Under event 3 the yes-reply filter leaves only Adams.
  form->selectEntry(5); // "RSVP'ed  Yes"
  EXPECT_EQ(guests().filter(), "(Event_CkF3 = 'true' and RSVP_CkF3 = 'true')");
  EXPECT_EQ(grid()->model()->rowCount(), 1);
  auto* hint = child<QLabel>("PersonsHintLabel");
  auto* summary = child<QLabel>("PersonsSummaryLabel");
  EXPECT_EQ(hint->text(), "RSVP'ed Yes Engagement Party");
  // Two adults, Adams and the plus-one Pat, whose event-3 guest reply is ticked; no children.
  EXPECT_EQ(summary->text(), "2 Adults and Guests  0 Children");
  EXPECT_FALSE(summary->isHidden());
  EXPECT_FALSE(child<QComboBox>("AgesComboBox")->isHidden());

  form->selectEntry(1); // a group: the invited guests stay, the counts go
  EXPECT_EQ(grid()->model()->rowCount(), 1);
  EXPECT_TRUE(guests().filtered());
  EXPECT_TRUE(hint->isHidden());
  EXPECT_TRUE(summary->isHidden());

  // Entry 0 clears the filter and all three guests come back.
  form->selectEntry(0);
  EXPECT_FALSE(guests().filtered());
  EXPECT_EQ(grid()->model()->rowCount(), 3);
}

TEST_F(ReportFormTest, EventSelectorOnlyWhereEventsApply) {
  auto* selector = child<QComboBox>("EventComboBox");
  auto* none = child<QLabel>("NoEventsLabel");
  // Entry 13 depends on the event, so the selector shows. Entry 14, the lodging list, does not, so
  // the NoEvents label replaces the selector and the summary counts individuals: only Adams has an
  // arrival airport.
  form->selectEntry(13);
  EXPECT_FALSE(selector->isHidden());
  EXPECT_TRUE(none->isHidden());
  form->selectEntry(14);
  EXPECT_TRUE(selector->isHidden());
  EXPECT_FALSE(none->isHidden());
  EXPECT_EQ(child<QLabel>("PersonsSummaryLabel")->text(), "1 Individuals");
}

TEST_F(ReportFormTest, TheThreeRefusals) {
  chooseEvent(2); // while "Show All Records" is selected
  // QList::value gives an empty string when fewer messages were shown, so a missing refusal fails
  // as a mismatch instead of crashing.
  EXPECT_EQ(dialogs.shownTexts().value(0),
            "Please Select Item Other Than \"Show All Records\" for Selection to Take Effect");
  // The refused event choice is undone back to the first index.
  EXPECT_EQ(child<QComboBox>("EventComboBox")->currentIndex(), 0);

  // Gift information is refused under Show All Records; the check reverts and the gift panel stays
  // hidden.
  click(GiftCheck);
  EXPECT_EQ(dialogs.shownTexts().value(1),
            "Please Select an Item Other Than \"Show All Records\" for Gift Information.");
  EXPECT_EQ(checks()->item(GiftCheck)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(child<QWidget>("GiftPanel")->isHidden());

  form->selectEntry(2);
  chooseEvent(2);
  // Under event 2 the guest menu check is refused, and its column stays hidden.
  click(GuestMenuCheck);
  EXPECT_EQ(dialogs.shownTexts().value(2),
            "Menus Only Valid With Ceremony/Reception. Please Select Ceremony/Reception.");
  EXPECT_EQ(checks()->item(GuestMenuCheck)->checkState(), Qt::Unchecked);
  EXPECT_TRUE(grid()->isColumnHidden(columnOf("GuestMenu")));
}

TEST_F(ReportFormTest, FieldChecksHideColumnsUntilThePageIsLeft) {
  click(25); // "Arrive Airport *" on
  EXPECT_FALSE(grid()->isColumnHidden(columnOf("Acc_ArrAt")));
  // A column that is shown has -1 in its slot.
  EXPECT_EQ(form->hiddenFields().fieldPositions()[25], -1);
  // Unticked again, the column hides and the slot takes back the guest field index.
  click(25);
  EXPECT_TRUE(grid()->isColumnHidden(columnOf("Acc_ArrAt")));
  click(26); // "Arrive Time *" on and off again
  click(26);
  EXPECT_TRUE(grid()->isColumnHidden(columnOf("Acc_Arive")));
  EXPECT_EQ(form->hiddenFields().fieldPositions()[25], guests().fieldIndex("Acc_ArrAt"));

  // Leaving the page unhides every grid column and resets every slot to -1.
  form->pageLeaving();
  for (int column = 0; column < reportColumns().size(); ++column)
    EXPECT_FALSE(grid()->isColumnHidden(column)) << column;
  for (int slot : form->hiddenFields().fieldPositions())
    EXPECT_EQ(slot, -1);
}

TEST_F(ReportFormTest, SmartFieldSelectShowsTheReportsFields) {
  // With Smart ticked, choosing an entry ticks the field checks marked for that entry and clears
  // the ones the previous entry had set.
  child<QCheckBox>("SmartCheckBox")->setChecked(true);
  form->selectEntry(14); // lodging
  EXPECT_FALSE(grid()->isColumnHidden(columnOf("Acc_ArrAt")));
  EXPECT_FALSE(grid()->isColumnHidden(columnOf("Acc_DTrans")));
  EXPECT_TRUE(grid()->isColumnHidden(columnOf("FirstAttendant")));
  form->selectEntry(15); // attendants: the lodging checks are reset
  EXPECT_FALSE(grid()->isColumnHidden(columnOf("FirstAttendant")));
  EXPECT_TRUE(grid()->isColumnHidden(columnOf("Acc_ArrAt")));
}

TEST_F(ReportFormTest, GiftPanelFollowsTheChosenEvent) {
  form->selectEntry(2);
  // The gift check is accepted because entry 2 is not Show All Records.
  click(GiftCheck);
  EXPECT_FALSE(child<QWidget>("GiftPanel")->isHidden());
  chooseEvent(3);
  // Moving to the first guest, Adams, fills the gift edit with that guest's event-3 gift.
  guests().first();
  EXPECT_EQ(child<QLineEdit>("GiftEdit")->text(), "Toaster");
}

TEST_F(ReportFormTest, PrintingGoesThroughBothDialogs) {
  RecordingCanvas& canvas = m_env.canvas();
  form->selectEntry(2);

  // Two clicks end early, the first with no font chosen and the second with the print dialog
  // declined; neither one begins a document.
  dialogs.chooseFontNext(std::nullopt);
  printButton()->click();
  dialogs.printNext(false);
  printButton()->click();
  EXPECT_EQ(canvas.documentCount(), 0);

  dialogs.chooseFontNext(QFont("Courier", 12));
  printButton()->click();
  ASSERT_EQ(canvas.documentCount(), 1);
  // The title prints first in the chosen font; Brown, invited, prints and Clark does not.
  EXPECT_EQ(canvas.texts()[0].text, "Invited To Ceremony/Reception");
  EXPECT_EQ(canvas.texts()[0].font.family(), "Courier");
  EXPECT_TRUE(canvas.textStrings().contains("Brown"));
  EXPECT_FALSE(canvas.textStrings().contains("Clark"));
  // The stop window is hidden again once printing ends.
  EXPECT_TRUE(m_env.stopWindow().isHidden());
}

TEST_F(ReportFormTest, CalligrapherAnswerChoosesTheAddressLayout) {
  RecordingCanvas& canvas = m_env.canvas();
  // With the Addressee check on, printing asks the calligrapher question; accepting it picks the
  // address-block layout with its Name lines, in portrait.
  click(AddresseeCheck);
  dialogs.onDialog("CalligrapherDialog", [](QDialog&) { return int(QDialog::Accepted); });
  printButton()->click();
  EXPECT_TRUE(canvas.textStrings().contains("Name: Ann Adams"));
  EXPECT_EQ(canvas.orientation(), PrinterCanvas::Orientation::Portrait);
}

TEST_F(ReportFormTest, PrintsToAPdfInThePrintFolder) {
  const QString tool = QStandardPaths::findExecutable("pdftotext");
  ASSERT_FALSE(tool.isEmpty()) << "pdftotext is missing: run scripts/setup.sh";
  TempDataDir out;
  // A painter canvas that writes real PDF files into a temporary folder takes the recording
  // canvas's place for this one print and is swapped back straight after.
  PainterCanvas printer(dialogs, out.path());
  m_env.context().setPrinter(printer);
  form->selectEntry(2);
  printButton()->click();
  m_env.context().setPrinter(m_env.canvas());

  // Exactly one PDF, its name starting with the same prefix as the document title.
  const QStringList pdfs = QDir(out.path()).entryList({"*.pdf"});
  ASSERT_EQ(pdfs.size(), 1);
  EXPECT_TRUE(pdfs[0].startsWith("Vowcraft "));
  QProcess process;
  // With "-" as the output file, pdftotext writes the extracted text to standard output; the wait
  // is capped at 30 seconds.
  process.start(tool, {out.file(pdfs[0]), "-"});
  process.waitForFinished(30000);
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  EXPECT_TRUE(text.contains("Invited To Ceremony/Reception")) << text.toStdString();
  EXPECT_TRUE(text.contains("Adams"));
  EXPECT_TRUE(text.contains("Brown"));
  EXPECT_FALSE(text.contains("Clark"));
}

TEST_F(ReportFormTest, PreviewIsUsableAndThePageComesBackEnabled) {
  PainterCanvas printer(dialogs);
  m_env.context().setPrinter(printer);
  // The guard puts the recording canvas back even when an ASSERT leaves the test early.
  const auto restore = qScopeGuard([&] { m_env.context().setPrinter(m_env.canvas()); });
  form->show();
  form->selectEntry(2);
  PreviewProbe preview;
  // The probe watches for the preview window the click opens and records whether it showed, took
  // input and kept its page enabled, and how many pages it had.
  preview.arm(form.get());
  QTest::mouseClick(child<QPushButton>("PreviewButton"), Qt::LeftButton);
  ASSERT_TRUE(preview.shown);
  EXPECT_TRUE(preview.usable);
  EXPECT_TRUE(preview.pageEnabled);
  EXPECT_EQ(preview.pages, 1);
  // Once the preview closes, the form is enabled again and the stop window hidden.
  EXPECT_TRUE(form->isEnabled());
  EXPECT_TRUE(m_env.stopWindow().isHidden());
}

TEST_F(ReportFormTest, ShowingThePageDropsABlankNewGuestAndKeepsANamedOne) {
  guests().append();
  // A new guest with defaults and an event tick but no name: showing the page cancels the edit and
  // drops the row, leaving three.
  applyNewGuestDefaults(guests(), m_env.state());
  guests().setBoolean("Event_CkF2", true); // ticked, but nobody named
  form->pageShown();
  EXPECT_FALSE(guests().isEditing());
  EXPECT_EQ(guests().recordCount(), 3);

  guests().append();
  applyNewGuestDefaults(guests(), m_env.state());
  // A surname alone is enough for the row to be kept, making four.
  guests().setString("LastN", "Dunn");
  form->pageShown();
  EXPECT_FALSE(guests().isEditing());
  EXPECT_EQ(guests().recordCount(), 4);
}

// A recording canvas that lets a test act, as a user would, while a given text prints.
class ActingCanvas : public RecordingCanvas {
public:
  // The text whose printing triggers act, compared exactly.
  QString actAt;
  std::function<void()> act;
  // Records first and only then runs act, so the triggering text is already on the canvas when the
  // test acts.
  void textOut(int x, int y, const QString& text) override {
    RecordingCanvas::textOut(x, y, text);
    if (text == actAt && act)
      act();
  }
};

TEST_F(ReportFormTest, WhileAReportPrintsOnlyTheStopWindowAnswers) {
  // Reports are registered before the main window is built, so its Reports page holds the
  // ReportForm that the static_cast below relies on.
  registerReports(m_env.context());
  auto window = std::make_unique<MainWindow>(m_env.context());
  ActingCanvas canvas;
  PrinterCanvas& previous = m_env.context().printer();
  // Closes the window, resets the busy flag and then restores the previous printer, even after a
  // failed ASSERT.
  const auto cleanUp = qScopeGuard([&] {
    window.reset();
    m_env.state().busy = false;
    m_env.context().setPrinter(previous);
  });
  window->show();
  window->showPage(Page::Reports);
  auto* reports = static_cast<ReportForm*>(window->screen(Page::Reports));
  ASSERT_NE(reports, nullptr);
  reports->selectEntry(2); // invited to the ceremony: Adams and Brown

  m_env.context().setPrinter(canvas);
  QPushButton* print = reports->findChild<QPushButton*>("PrintButton");
  bool menusBlocked = false;
  // While Adams prints, act clicks the Budget tab through the window's real input path and records
  // whether the menu bar was disabled at that moment.
  canvas.actAt = "Adams";
  canvas.act = [&] {
    // A click on another page's tab, mid-printout, with the real mouse.
    QTabBar* tabs = window->pageControl()->tabBar();
    const QPoint tab = tabs->mapTo(window.get(), tabs->tabRect(int(Page::Budget)).center());
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, tab);
    menusBlocked = !window->menuBar()->isEnabled();
  };
  QTest::mouseClick(print, Qt::LeftButton);
  // The tab click changed nothing, each name printed once, and the window and its menus are
  // enabled again afterwards.
  EXPECT_EQ(window->currentPage(), Page::Reports);
  EXPECT_TRUE(menusBlocked);
  EXPECT_TRUE(canvas.textStrings().contains("Invited To Ceremony/Reception"));
  EXPECT_EQ(canvas.textStrings().count("Adams"), 1);
  EXPECT_EQ(canvas.textStrings().count("Brown"), 1);
  EXPECT_FALSE(canvas.textStrings().contains("Clark"));
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->menuBar()->isEnabled());

  // The stop window still takes its click.
  canvas.clear();
  // Second run: clicking the stop window's button while Adams prints ends the printout before
  // Brown.
  canvas.act = [&] {
    StopWindow& stop = m_env.stopWindow();
    // An ASSERT inside the lambda only returns from the lambda, but the failure is still recorded.
    ASSERT_TRUE(stop.isVisible());
    QTest::mouseClick(stop.windowHandle(), Qt::LeftButton, {},
                      stop.stopButton()->mapTo(&stop, stop.stopButton()->rect().center()));
  };
  QTest::mouseClick(print, Qt::LeftButton);
  EXPECT_TRUE(canvas.textStrings().contains("Adams"));
  EXPECT_FALSE(canvas.textStrings().contains("Brown"));
}
