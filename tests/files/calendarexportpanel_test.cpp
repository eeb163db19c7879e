// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblenames.h"
#include "calendarfixture.h"
#include "files/calendarexportpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Fixture with two dated events, one to-do list for each and one payment due, and a shown panel
// over the data folder that talks only to the scripted dialogs.
class CalendarExportPanelTest : public CalendarTest {
protected:
  void SetUp() override {
    CalendarTest::SetUp();
    setEvent(1, QStringLiteral("Ceremony/Reception"), QStringLiteral("9/19/2026"));
    setEvent(2, QStringLiteral("Rehearsal"), QStringLiteral("9/18/2026"));
    makeToDoList(1, {{QDate(2026, 7, 1), QStringLiteral("Book the band")}});
    makeToDoList(2, {{QDate(2026, 7, 2), QStringLiteral("Rehearsal dinner")}});
    makeBudget({{QStringLiteral("Flowers"), QStringLiteral("Bouquet"), 500, 0, QDate(2026, 9, 1)}});
    m_panel = std::make_unique<CalendarExportPanel>(m_env.path(), settings(), m_env.clock(),
                                                    m_env.currencySymbol(), m_env.dialogs());
    // Counts how many times the panel calls its save-first hook before an export.
    m_panel->setSaveFirst([this] { ++m_saves; });
    m_panel->resize(600, 220);
    // Shown so that simulated mouse and key input reaches the child widgets.
    m_panel->show();
  }

  // Finds a child by its object name; EXPECT rather than ASSERT because this returns a value, so a
  // missing child fails the test and returns nullptr.
  template <typename T> T* find(const char* name) {
    T* child = m_panel->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  void click(const char* name) { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }
  void toggle(const char* name) {
    auto* box = find<QCheckBox>(name);
    // The point 8 pixels from the left at mid-height lands on the indicator itself, not on the
    // label.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); // its box
  }
  QString path() const { return QDir(m_env.path()).filePath(DefaultCalendarFileName); }
  // Sorted summaries of the file at the default path, so comparisons do not depend on the order
  // the entries were written in.
  QStringList summaries() {
    QFile file(path());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList list;
    for (const Read& read : readBack(file.readAll()))
      list << read.summary;
    list.sort();
    return list;
  }

  std::unique_ptr<CalendarExportPanel> m_panel;
  // The environment's scripted dialogs record every message shown and supply the answers set with
  // answerNext and fileNameNext.
  ScriptedDialogs& m_dialogs = m_env.dialogs();
  int m_saves = 0;
};

TEST_F(CalendarExportPanelTest, ExportCalendarWritesTheFileInTheDataFolderAndSaysWhatItWrote) {
  // A file in the data folder is shown by its bare name; a file elsewhere is shown as a full
  // native path, as tested below.
  EXPECT_EQ(find<QLineEdit>("CalendarFileEdit")->text(), QStringLiteral("Vowcraft.ics"));
  EXPECT_TRUE(controlsWithoutAccessibleName(*m_panel).isEmpty())
      << controlsWithoutAccessibleName(*m_panel).join(u' ').toStdString();

  click("ExportCalendarButton");
  EXPECT_EQ(m_saves, 1); // what is typed elsewhere is saved first
  EXPECT_EQ(summaries(),
            (QStringList{QStringLiteral("Book the band"), QStringLiteral("Ceremony/Reception"),
                         QStringLiteral("Flowers \u2013 Bouquet: $500.00 due"),
                         QStringLiteral("Rehearsal"), QStringLiteral("Rehearsal dinner")}));
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  // The message must state the counts this data gives: two to-do items, one payment and two event
  // dates.
  EXPECT_EQ(m_dialogs.shown()[0].text, calendarExportMessage({2, 1, 2}, path()));
  EXPECT_TRUE(m_dialogs.shown()[0].text.contains(QDir::toNativeSeparators(m_env.path())));

  // Again after a change: our own file is replaced without a question.
  makeToDoList(1, {{QDate(2026, 7, 3), QStringLiteral("Book the band, really")}});
  click("ExportCalendarButton");
  ASSERT_EQ(m_dialogs.shown().size(), 2);
  // Replacing a file the panel recognises as its own brings only an Ok notice, with no Yes/No
  // question.
  EXPECT_EQ(m_dialogs.shown()[1].buttons, Dialogs::Buttons::Ok);
  EXPECT_TRUE(summaries().contains(QStringLiteral("Book the band, really")));
}

TEST_F(CalendarExportPanelTest, TheChooserNarrowsTheCalendar) {
  auto* lists = find<QComboBox>("CalendarToDoList");
  QStringList items;
  for (int i = 0; i < lists->count(); ++i)
    items << lists->itemText(i);
  // One entry for all lists, then one per event by its caption, then the miscellaneous list.
  EXPECT_EQ(items, (QStringList{QStringLiteral("of all to-do lists"),
                                QStringLiteral("of the list for Ceremony/Reception"),
                                QStringLiteral("of the list for Rehearsal"),
                                QStringLiteral("of the miscellaneous list")}));
  lists->setFocus();
  // Two Down presses move from "of all to-do lists" at index 0 to the Rehearsal list at index 2.
  QTest::keyClick(lists, Qt::Key_Down);
  QTest::keyClick(lists, Qt::Key_Down);
  ASSERT_EQ(lists->currentIndex(), 2);
  toggle("CalendarPaymentsCheck");
  toggle("CalendarEventDatesCheck");
  click("ExportCalendarButton");
  EXPECT_EQ(summaries(), QStringList{QStringLiteral("Rehearsal dinner")});

  // Nothing to include: nothing to press.
  toggle("CalendarToDoCheck");
  EXPECT_FALSE(find<QComboBox>("CalendarToDoList")->isEnabled());
  EXPECT_FALSE(find<QPushButton>("ExportCalendarButton")->isEnabled());
  toggle("CalendarEventDatesCheck");
  EXPECT_TRUE(find<QPushButton>("ExportCalendarButton")->isEnabled());
}

TEST_F(CalendarExportPanelTest, AForeignFileIsReplacedOnlyWhenTheUserSaysSo) {
  QFile foreign(path());
  ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
  foreign.write("my own notes");
  foreign.close();

  // Answering No to the Yes/No question that names the file must leave the foreign file's bytes
  // untouched.
  m_dialogs.answerNext(Dialogs::Answer::No);
  click("ExportCalendarButton");
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown()[0].buttons, Dialogs::Buttons::YesNo);
  EXPECT_TRUE(m_dialogs.shown()[0].text.contains(QDir::toNativeSeparators(path())));
  ASSERT_TRUE(foreign.open(QIODevice::ReadOnly));
  EXPECT_EQ(foreign.readAll(), QByteArray("my own notes"));
  foreign.close();

  m_dialogs.answerNext(Dialogs::Answer::Yes);
  click("ExportCalendarButton");
  // After Yes, the file holds all five entries: two to-dos, one payment and two events.
  EXPECT_EQ(summaries().size(), 5);
}

TEST_F(CalendarExportPanelTest, AFileThatCannotBeWrittenIsNamedInAWarning) {
  // A name in a folder elsewhere, chosen with the button, is shown in full.
  TempDataDir elsewhere;
  // The scripted file dialog returns this path when the browse button is clicked.
  m_dialogs.fileNameNext(elsewhere.file(QStringLiteral("ours.ics")));
  click("CalendarFileButton");
  EXPECT_EQ(find<QLineEdit>("CalendarFileEdit")->text(),
            QDir::toNativeSeparators(elsewhere.file(QStringLiteral("ours.ics"))));
  click("ExportCalendarButton");
  EXPECT_TRUE(QFile::exists(elsewhere.file(QStringLiteral("ours.ics"))));

  auto* box = find<QLineEdit>("CalendarFileEdit");
  box->clear();
  // A typed relative name is resolved against the data folder; that folder does not exist, so the
  // write fails.
  QTest::keyClicks(box, QStringLiteral("no such folder/Vowcraft.ics"));
  // Earlier messages are cleared so only this export's dialogs are counted.
  m_dialogs.clearShown();
  click("ExportCalendarButton");
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown()[0].icon, Dialogs::Icon::Warning);
  EXPECT_TRUE(m_dialogs.shown()[0].text.contains(QDir::toNativeSeparators(
      QDir(m_env.path()).filePath(QStringLiteral("no such folder/Vowcraft.ics")))))
      << m_dialogs.shown()[0].text.toStdString();
}

} // namespace
