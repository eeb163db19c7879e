// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/backup.h"
#include "files/contactpreviewmodel.h"
#include "files/filesmodule.h"
#include "files/fileutilitiesform.h"
#include "files/textimportpanel.h"
#include "filesfixture.h"
#include "scripteddialogs.h"
#include "shell/appcontext.h"
#include "shell/closingsave.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// Fixture that builds the file utilities screen over the guest fixture's data folder, with the
// backup path pointing at a second temporary folder and with program hooks that record closes and
// restarts instead of carrying them out. Tests drive the form through mouse and key clicks, then
// read back what the scripted dialogs showed and what reached the tables and files.
class FileUtilitiesFormTest : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    // The settings record with the backup path the page edits.
    Table& settings = data().settings;
    settings.close();
    // Recreated with only BackupPath (text, 64 long), so the single record appended below holds
    // the backup folder's path and nothing else.
    settings.createTable({{QStringLiteral("BackupPath"), FieldType::Text, 64}});
    settings.open();
    settings.append();
    settings.setString(QStringLiteral("BackupPath"), m_backup.path());
    settings.post();

    // closingSave runs the real save of all data files, which is how an edit left open reaches a
    // backup. closeTables counts its calls and closes the three tables, so a restore's closing
    // shows in m_tablesClosed. restart only records the folder, plus a snapshot of the texts shown
    // so far, so a test can tell whether the user was told before the restart call.
    ProgramControl program;
    program.closingSave = [this] { saveAllDataFiles(m_env.context()); };
    program.closeTables = [this] {
      ++m_tablesClosed;
      guests().close();
      groups().close();
      data().settings.close();
    };
    program.restart = [this](const QString& folder) {
      m_restarts << folder;
      m_toldBeforeRestart = m_dialogs.shownTexts();
    };
    // Points the program path at a file name inside the data folder.
    program.programPath = m_dir.file("vowcraft");
    m_form =
        std::make_unique<FileUtilitiesForm>(m_dir.path(), settings, guests(), state(), m_dialogs,
                                            m_env.clock(), m_env.currencySymbol(), program);
    // 784x444 is the size EveryPageFitsTheSmallestWindow measures against, so changing it changes
    // that test's premise.
    m_form->resize(784, 444);
    m_form->show();
    // Called after show, as the screen shot tool also does; every test below clicks only after
    // this has run.
    m_form->pageShown();
  }
  void TearDown() override {
    // The form is handed the fixture's settings and guest tables, state and dialogs, so it is
    // destroyed before the base TearDown disposes of them.
    m_form.reset();
    FilesTest::TearDown();
  }

  // A missing child fails the test with its object name printed, but null is still returned, so a
  // caller that dereferences it stops there.
  template <typename T> T* find(const QString& name) {
    T* child = m_form->findChild<T*>(name);
    EXPECT_NE(child, nullptr) << name.toStdString();
    return child;
  }
  // Sends a real mouse click, so a disabled button ignores it as it would a user's; this is why
  // MergeThroughTheSavedArchive enables MergeButton by hand before clicking it.
  void click(const QString& buttonName) {
    auto* b = find<QPushButton>(buttonName);
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void showSubPage(int index) {
    auto* pages = find<QTabWidget>(QStringLiteral("FileUtilityPages"));
    // Clicks the centre of the tab in the tab bar, so the page changes the way a user changes it;
    // the ASSERT stops the test if the click missed the tab.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                      pages->tabBar()->tabRect(index).center());
    ASSERT_EQ(pages->currentIndex(), index);
  }
  // Switches to the backup page first, since the BackupChoice radios live there; `choice` is a
  // BackupChoice cast to int, which forms the object name suffix.
  void choose(int choice) {
    showSubPage(FileUtilitiesForm::BackupPage);
    auto* radio = find<QRadioButton>(QStringLiteral("BackupChoice%1").arg(choice));
    // x=8 at half height aims at the radio's circle.
    QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(8, radio->height() / 2)); // its circle
    ASSERT_TRUE(radio->isChecked());
  }
  // Item texts of the named QListWidget in display order.
  QStringList listed(const char* list) {
    QStringList items;
    auto* widget = find<QListWidget>(QString::fromLatin1(list));
    for (int i = 0; i < widget->count(); ++i)
      items << widget->item(i)->text();
    return items;
  }

  // The same scripted dialogs the form was built with, so answers queued here reach the form.
  ScriptedDialogs& m_dialogs = m_env.dialogs();
  // A second temporary folder used as the backup path; the saved merge archive lands here too.
  TempDataDir m_backup;
  std::unique_ptr<FileUtilitiesForm> m_form;
  QStringList m_restarts;
  QStringList m_toldBeforeRestart;
  int m_tablesClosed = 0;
};

TEST_F(FileUtilitiesFormTest, BackupAllAsksNothingSavesTheEditBeingTypedAndRestarts) {
  // The guest record is left in edit and not posted, so finding "Typed" in the backup copy shows
  // closingSave posted and saved it before the files were copied.
  guests().first();
  guests().edit();
  guests().setString(QStringLiteral("LastN"), QStringLiteral("Typed"));
  click(QStringLiteral("BackupRestoreButton"));
  ASSERT_EQ(m_dialogs.shown().size(), 1) << "nothing asked, only told";
  EXPECT_EQ(m_dialogs.shown()[0].buttons, Dialogs::Buttons::Ok);
  EXPECT_EQ(m_dialogs.shown()[0].text,
            QStringLiteral("The backup is complete: 3 files were copied to %1.\n\nVowcraft starts "
                           "again now.")
                .arg(m_backup.path()));
  EXPECT_EQ(m_toldBeforeRestart.size(), 1) << "told before the restart";
  EXPECT_EQ(m_restarts, QStringList{m_dir.path()});
  // A separate Table opened on the backup folder reads the copied guest file, not the program's
  // own.
  Table copy;
  copy.setDatabaseName(m_backup.path());
  copy.setTableName(GuestFileName);
  copy.open();
  EXPECT_TRUE(copy.locate(QStringLiteral("LastN"), QStringLiteral("Typed")));
}

TEST_F(FileUtilitiesFormTest, ARestoreAsksFirstAndNoStartsNothing) {
  // The first click makes the backup the restore below reads, and then its dialog and restart are
  // cleared so that only the restore's are checked.
  click(QStringLiteral("BackupRestoreButton"));
  m_restarts.clear();
  m_dialogs.clearShown();
  // Added after the backup, so a restore that went through would lose this guest.
  addGuest({{"LastN", "After"}});

  choose(int(BackupChoice::RestoreGuests));
  // Answering No to the overwrite question must leave the tables open and make no restart.
  m_dialogs.answerNext(Dialogs::Answer::No);
  click(QStringLiteral("BackupRestoreButton"));
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown()[0].caption, QStringLiteral("Overwrite Existing File(s)"));
  EXPECT_EQ(m_dialogs.shown()[0].text,
            QStringLiteral("Notice: You are about to overwrite existing data file(s)\n\nDo you "
                           "want to continue?"));
  EXPECT_TRUE(m_restarts.isEmpty());
  EXPECT_EQ(m_tablesClosed, 0);

  // A backup without the group file: named, nothing changed, the program goes on.
  QFile::remove(m_backup.file(GroupFileName));
  click(QStringLiteral("BackupRestoreButton"));
  EXPECT_TRUE(m_dialogs.shownTexts().last().contains(GroupFileName));
  EXPECT_TRUE(m_restarts.isEmpty());
  EXPECT_TRUE(guests().locate(QStringLiteral("LastN"), QStringLiteral("After")));

  // A whole backup: the tables are closed before their files are replaced, then a restart.
  choose(int(BackupChoice::BackupAll));
  click(QStringLiteral("BackupRestoreButton"));
  choose(int(BackupChoice::RestoreGuests));
  click(QStringLiteral("BackupRestoreButton"));
  EXPECT_EQ(m_tablesClosed, 1);
  EXPECT_EQ(m_restarts.size(), 2);
}

TEST_F(FileUtilitiesFormTest, APathThatIsNoFolderOffersAFolderAndWritesNothing) {
  Table& settings = data().settings;
  // Changing the settings record is shown by the form's path edit, as the next line checks.
  settings.edit();
  settings.setString(QStringLiteral("BackupPath"), QStringLiteral("A:"));
  settings.post();
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("BackupPathEdit"))->text(), QStringLiteral("A:"));
  // The folder the user picks once the form has said "A:" is not a folder.
  m_dialogs.fileNameNext(m_backup.path());
  click(QStringLiteral("BackupRestoreButton"));
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_TRUE(m_dialogs.shown()[0].text.startsWith("\"A:\" is not a folder"));
  EXPECT_TRUE(m_restarts.isEmpty());
  // The chosen folder stays empty: nothing is written on that click, but the choice is stored in
  // the settings and also shown as the merge archive's save path.
  EXPECT_TRUE(QDir(m_backup.path()).isEmpty());
  EXPECT_EQ(settings.asString(QStringLiteral("BackupPath")), m_backup.path());
  EXPECT_EQ(find<QLineEdit>(QStringLiteral("MergeSavePathEdit"))->text(), m_backup.path());
}

TEST_F(FileUtilitiesFormTest, ExportAsksBeforeOverwritingAndSaysWhenDone) {
  auto* name = find<QLineEdit>(QStringLiteral("ExportFileEdit"));
  // The default export name, written in the data folder.
  EXPECT_EQ(name->text(), QStringLiteral("VOWCRAFT.CSV"));
  writeAll(m_dir.file("VOWCRAFT.CSV"), "keep");
  // No to the overwrite question must leave the old bytes in place; the second click, with no
  // answer queued, goes on to write the file.
  m_dialogs.answerNext(Dialogs::Answer::No);
  click(QStringLiteral("ExportButton"));
  EXPECT_EQ(m_dialogs.shown().last().text, QStringLiteral("Overwrite Existing File?"));
  EXPECT_EQ(m_dialogs.shown().last().caption, QStringLiteral("Export Guest List"));
  EXPECT_EQ(readAll(m_dir.file("VOWCRAFT.CSV")), QByteArray("keep"));
  click(QStringLiteral("ExportButton"));
  EXPECT_EQ(m_dialogs.shownTexts().last(), QStringLiteral("Export Complete"));
  // The export begins with the UTF-8 byte order mark, followed by an empty quoted first field.
  EXPECT_TRUE(readAll(m_dir.file("VOWCRAFT.CSV")).startsWith("\xEF\xBB\xBF\"\","));
}

TEST_F(FileUtilitiesFormTest, MergeThroughTheSavedArchive) {
  addGuest({{"FirstN", "Ann"}, {"LastN", "Smith"}, {"AddLine1", "1 Elm"}});
  showSubPage(FileUtilitiesForm::MergePage);
  // Test Merge stays off until a merge file is chosen.
  EXPECT_FALSE(find<QPushButton>(QStringLiteral("TestMergeButton"))->isEnabled());
  // Enabled by hand: without a file chosen the page keeps the button off, and says so if not.
  find<QPushButton>(QStringLiteral("MergeButton"))->setEnabled(true);
  click(QStringLiteral("MergeButton"));
  EXPECT_EQ(m_dialogs.shownTexts().last(), QStringLiteral("No File Selected"));
  find<QPushButton>(QStringLiteral("MergeButton"))->setEnabled(false);

  // Saves the current list, Ann included, as Merge.zip in the backup folder.
  click(QStringLiteral("SaveMergeButton"));
  const QString zip = m_backup.file("Merge.zip");
  ASSERT_TRUE(QFile::exists(zip));
  addGuest({{"FirstN", "Bob"}, {"LastN", "Young"}});
  guests().first();
  while (guests().asString(QStringLiteral("LastN")) != QLatin1String("Smith"))
    guests().next();
  // After this the archive holds Ann but the list does not, while Bob is in the list only.
  guests().deleteRecord(); // Ann is missing from the master list now

  m_dialogs.fileNameNext(zip);
  click(QStringLiteral("SelectMergeButton"));
  EXPECT_EQ(find<QLabel>(QStringLiteral("MergePathLabel"))->text(), "Merge Path: " + zip);
  ASSERT_TRUE(find<QPushButton>(QStringLiteral("MergeButton"))->isEnabled());
  const QStringList before = guestList();
  // Test Merge only reports: Ann is listed as new ("LastN - AddLine1"), the archive's other guest,
  // whose last name and address are empty, is listed as already present, and the list itself is
  // unchanged.
  click(QStringLiteral("TestMergeButton"));
  EXPECT_EQ(m_dialogs.shownTexts().last(), QStringLiteral("Test Merge Complete"));
  EXPECT_EQ(listed("NewGuestsList"), QStringList{"Smith - 1 Elm"});
  EXPECT_EQ(listed("ListedGuestsList"), QStringList{" - "});
  EXPECT_EQ(guestList(), before);
  // The real merge adds exactly one guest (Ann) and clears the busy flag.
  click(QStringLiteral("MergeButton"));
  EXPECT_EQ(m_dialogs.shownTexts().last(), QStringLiteral("Merge Complete"));
  EXPECT_EQ(guestList().size(), before.size() + 1);
  EXPECT_FALSE(state().busy);

  // Leaving the page and coming back asks for the file again.
  showSubPage(FileUtilitiesForm::ImportPage);
  showSubPage(FileUtilitiesForm::MergePage);
  EXPECT_FALSE(find<QPushButton>(QStringLiteral("MergeButton"))->isEnabled());
}

TEST_F(FileUtilitiesFormTest, ImportPreviewsLinksByClickAndImports) {
  removeAllGuests();
  showSubPage(FileUtilitiesForm::ImportPage);
  // Done with no file read and no links reports "Nothing To Link"; Next stays hidden until a file
  // is read.
  click(QStringLiteral("DoneButton"));
  EXPECT_EQ(m_dialogs.shownTexts().last(), QStringLiteral("Nothing To Link"));
  EXPECT_FALSE(find<QPushButton>(QStringLiteral("NextButton"))->isVisible());

  writeAll(m_dir.file("list.csv"), "\"Smith\",Ann,\"1 Elm\"\r\n\"Young\",Bob,\"2 Oak\"\r\n");
  m_dialogs.fileNameNext(m_dir.file("list.csv"));
  click(QStringLiteral("SelectImportButton"));
  auto* preview = find<QTableWidget>(QStringLiteral("PreviewGrid"));
  // The preview shows one record's fields as rows, with the field number in column 0 and its value
  // in column 1: record 0 has three fields, so (0,0) is "1" and (1,1) is "Ann".
  ASSERT_EQ(preview->rowCount(), 3);
  EXPECT_EQ(preview->item(0, 0)->text(), QStringLiteral("1"));
  EXPECT_EQ(preview->item(1, 1)->text(), QStringLiteral("Ann"));
  EXPECT_TRUE(find<QPushButton>(QStringLiteral("NextButton"))->isVisible());

  // Previous on record 0 stays at 0, and two Nexts over the two records end at 1 (0 to 1, then
  // held at 1), so the first field now shows "Young".
  click(QStringLiteral("PreviousButton"));
  EXPECT_EQ(find<TextImportPanel>(QStringLiteral("TextImportPage"))->importRecord(), 0);
  click(QStringLiteral("NextButton"));
  click(QStringLiteral("NextButton"));
  EXPECT_EQ(find<TextImportPanel>(QStringLiteral("TextImportPage"))->importRecord(), 1);
  EXPECT_EQ(preview->item(0, 1)->text(), QStringLiteral("Young"));

  // Selects a preview row by clicking the centre of its value cell in the viewport, as a user
  // does.
  auto clickRow = [&](int row) {
    QTest::mouseClick(preview->viewport(), Qt::LeftButton, {},
                      preview->visualItemRect(preview->item(row, 1)).center());
  };
  // Field 1 goes to Last and field 2 to First; the Last button then names its field, offers undo
  // and turns yellow.
  clickRow(0);
  click(QStringLiteral("LinkButton2"));
  clickRow(1);
  click(QStringLiteral("LinkButton1"));
  auto* last = find<QPushButton>(QStringLiteral("LinkButton2"));
  EXPECT_EQ(last->text(), QStringLiteral("Last: Field #1  Click - Undo"));
  EXPECT_TRUE(last->styleSheet().contains("yellow"));
  // A second click on the same button undoes its link, so Phone goes back to its unlinked caption.
  click(QStringLiteral("LinkButton8"));
  click(QStringLiteral("LinkButton8")); // linked and undone
  EXPECT_EQ(find<QPushButton>(QStringLiteral("LinkButton8"))->text(),
            QStringLiteral("Phone: Link To Selected Field"));

  // The address field was never linked, so both guests are imported with an empty AddLine1.
  click(QStringLiteral("DoneButton"));
  EXPECT_EQ(m_dialogs.shownTexts().last(), QStringLiteral("Import Complete"));
  EXPECT_EQ(guestList(), (QStringList{"Smith/Ann/", "Young/Bob/"}));
}

// The address book's tab of the import page, through the screen as the user meets it.
TEST_F(FileUtilitiesFormTest, AVCardFileIsPreviewedWithTheListedGuestUntickedAndImported) {
  removeAllGuests();
  addGuest({{"FirstN", "Zoë"}, {"LastN", "Müller"}, {"AddLine1", "1 Elm"}});
  // Three cards: a 3.0 card with a home address, a 2.1 card whose name is quoted-printable UTF-8
  // with a cell phone, and a 4.0 card that has FN as well as N.
  writeAll(m_dir.file("phone.vcf"),
           "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Sousa;Ana;;;\r\nADR;TYPE=HOME:;;Rua das Flores "
           "7;Porto;;4050-262;Portugal\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nVERSION:2.1\r\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:M=C3=9CLLER;"
           "ZO=C3=8B\r\nTEL;CELL:555-0100\r\nEND:VCARD\r\n"
           "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Bob Young\r\nN:Young;Bob;;;\r\nEND:VCARD\r\n");

  showSubPage(FileUtilitiesForm::ImportPage);
  auto* sources = find<QTabWidget>(QStringLiteral("ImportSources"));
  // The vCard tab is chosen by clicking its tab, as a user does.
  QTest::mouseClick(sources->tabBar(), Qt::LeftButton, {},
                    sources->tabBar()->tabRect(FileUtilitiesForm::VCardImportTab).center());
  ASSERT_EQ(sources->currentIndex(), FileUtilitiesForm::VCardImportTab);
  m_dialogs.fileNameNext(m_dir.file("phone.vcf"));
  click(QStringLiteral("ImportVCardButton"));

  // What the user reads in the list: each card as a guest, the listed one marked and unticked.
  auto* view = find<QTableView>(QStringLiteral("VCardPreview"));
  ASSERT_TRUE(view->isVisible());
  const QAbstractItemModel& rows = *view->model();
  ASSERT_EQ(rows.rowCount(), 3);
  const auto cell = [&](int row, ContactColumn column, int role = Qt::DisplayRole) {
    return rows.data(rows.index(row, int(column)), role);
  };
  EXPECT_EQ(cell(0, ContactColumn::Last).toString(), QStringLiteral("Sousa"));
  EXPECT_EQ(cell(0, ContactColumn::City).toString(), QStringLiteral("Porto"));
  // The 2.1 card's name is shown in upper case as stored, yet it is matched with the listed
  // Müller/Zoë, so it is noted and left unticked while the other two rows stay ticked.
  EXPECT_EQ(cell(1, ContactColumn::First).toString(), QStringLiteral("ZOË"));
  EXPECT_EQ(cell(1, ContactColumn::Note).toString(), QStringLiteral("already in the list"));
  EXPECT_EQ(cell(1, ContactColumn::Import, Qt::CheckStateRole).toInt(), Qt::Unchecked);
  for (int row : {0, 2}) {
    EXPECT_EQ(cell(row, ContactColumn::Note).toString(), QString()) << row;
    EXPECT_EQ(cell(row, ContactColumn::Import, Qt::CheckStateRole).toInt(), Qt::Checked) << row;
  }
  EXPECT_EQ(find<QLabel>(QStringLiteral("VCardNote"))->text(),
            QStringLiteral("phone.vcf: 3 contacts, 1 already in the list (left unticked)."));

  // Only the two ticked rows are imported; Zoë's record keeps its own address, Sousa takes the
  // street part of the ADR, and the button is then turned off.
  click(QStringLiteral("ImportSelectedButton"));
  EXPECT_EQ(m_dialogs.shownTexts().last(), QStringLiteral("Import Complete: 2 guests added."));
  EXPECT_EQ(guestList(),
            (QStringList{"Müller/Zoë/1 Elm", "Sousa/Ana/Rua das Flores 7", "Young/Bob/"}));
  EXPECT_FALSE(find<QPushButton>(QStringLiteral("ImportSelectedButton"))->isEnabled());
}

// The calendar's export sits beside the backup; what is being typed is saved before it reads.
TEST_F(FileUtilitiesFormTest, ExportCalendarOnTheBackupPageSavesFirstAndWritesTheFile) {
  guests().first();
  guests().edit();
  guests().setString(QStringLiteral("LastN"), QStringLiteral("Typed"));
  click(QStringLiteral("ExportCalendarButton"));
  // Export Calendar posts the open edit before it reads the guests.
  EXPECT_FALSE(guests().isEditing()) << "the edit was posted first";
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown()[0].caption, QStringLiteral("Export Calendar"));
  EXPECT_NE(m_dialogs.shown()[0].icon, Dialogs::Icon::Warning)
      << m_dialogs.shown()[0].text.toStdString();
  // The calendar file is written in the data folder and begins with a CRLF-ended BEGIN:VCALENDAR
  // line.
  EXPECT_TRUE(readAll(m_dir.file("Vowcraft.ics")).startsWith("BEGIN:VCALENDAR\r\n"));
}

// The main window's first size leaves this screen 784x444 (as the fixture sizes it): each page
// fits that whole, without scrolling, and shows its controls.
TEST_F(FileUtilitiesFormTest, EveryPageFitsTheSmallestWindow) {
  // Lets the layouts settle before the size hint is measured.
  QApplication::processEvents(); // the layouts settled
  // The form's minimum size hint must fit inside 784x444, and the form must not have grown beyond
  // that size.
  const QSize least = m_form->minimumSizeHint();
  EXPECT_LE(least.width(), 784) << least.width();
  EXPECT_LE(least.height(), 444) << least.height();
  EXPECT_EQ(m_form->width(), 784);
  EXPECT_EQ(m_form->height(), 444);
  const struct {
    int page;
    int importTab;
    const char* control;
  } cases[] = {
      {FileUtilitiesForm::BackupPage, 0, "BackupProgramButton"},
      {FileUtilitiesForm::BackupPage, 0, "ExportButton"},
      {FileUtilitiesForm::BackupPage, 0, "ExportCalendarButton"},
      {FileUtilitiesForm::BackupPage, 0, "CalendarFileButton"},
      {FileUtilitiesForm::MergePage, 0, "MergeButton"},
      {FileUtilitiesForm::ImportPage, FileUtilitiesForm::TextImportTab, "DoneButton"},
      {FileUtilitiesForm::ImportPage, FileUtilitiesForm::VCardImportTab, "ImportSelectedButton"},
      {FileUtilitiesForm::ImportPage, FileUtilitiesForm::VCardImportTab, "ImportVCardButton"},
  };
  for (const auto& c : cases) {
    showSubPage(c.page);
    // The import source tab is set on every case; only the import page rows depend on it.
    find<QTabWidget>(QStringLiteral("ImportSources"))->setCurrentIndex(c.importTab);
    QApplication::processEvents();
    auto* control = find<QWidget>(QString::fromLatin1(c.control));
    EXPECT_TRUE(control->isVisible()) << c.control;
    // The control's rectangle, mapped into form coordinates, must lie wholly inside the form, so a
    // control pushed past the edge fails even if it counts as visible.
    EXPECT_TRUE(
        m_form->rect().contains(QRect(control->mapTo(m_form.get(), QPoint(0, 0)), control->size())))
        << c.control;
  }
}

TEST_F(FileUtilitiesFormTest, TheNotesSpeakOfFoldersNotOfBatchFilesOrDiskettes) {
  QStringList notes;
  // Every label on the backup page, at any depth.
  for (QLabel* label : find<QWidget>(QStringLiteral("BackupPage"))->findChildren<QLabel*>())
    notes << label->text();
  EXPECT_TRUE(notes.contains(QStringLiteral("After the backup/restore Vowcraft will restart")));
  for (const QString& note : notes) {
    EXPECT_FALSE(note.contains(QStringLiteral("batch"), Qt::CaseInsensitive)) << note.toStdString();
    EXPECT_FALSE(note.contains(QStringLiteral("diskette"), Qt::CaseInsensitive))
        << note.toStdString();
  }
}

// A file whose quote never closes used to be read for minutes, before any progress window.
TEST_F(FileUtilitiesFormTest, AFileIsReadWithAProgressWindowWhoseCancelStopsIt) {
  QByteArray text;
  for (int i = 0; i < 30000; ++i)
    text += "Smith" + QByteArray::number(i) + ",Ann,12 Elm St,Springfield\r\n";
  text += "Last,\"Stray,1 Oak\r\nAfter,It\r\n";
  writeAll(m_dir.file("stray.csv"), text);
  showSubPage(FileUtilitiesForm::ImportPage);
  // With no delay the progress window shows as soon as reading starts.
  m_form->setProgressDelay(0);

  // Cancel is pressed in the progress window as soon as it shows.
  int cancelled = 0;
  // A zero-interval timer fires while the read processes events and clicks Cancel once, on the
  // first visible progress window that has a button.
  QTimer watcher;
  watcher.setInterval(0);
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    for (auto* window : m_form->findChildren<QProgressDialog*>()) {
      auto* cancel = window->findChild<QPushButton*>();
      if (window->isVisible() && cancel && cancelled == 0) {
        ++cancelled;
        QTest::mouseClick(cancel, Qt::LeftButton);
      }
    }
  });
  watcher.start();
  m_dialogs.fileNameNext(m_dir.file("stray.csv"));
  click(QStringLiteral("SelectImportButton"));
  watcher.stop();
  EXPECT_EQ(cancelled, 1);
  auto* preview = find<QTableWidget>(QStringLiteral("PreviewGrid"));
  auto* note = find<QLabel>(QStringLiteral("PreviewNote"));
  // A cancelled read leaves no preview, says so in the note, and keeps the link buttons off.
  EXPECT_EQ(preview->rowCount(), 0);
  EXPECT_TRUE(note->text().contains(QStringLiteral("cancelled"))) << note->text().toStdString();
  EXPECT_FALSE(find<QPushButton>(QStringLiteral("LinkButton1"))->isEnabled());

  // Read to its end: the quote left open closes at the end of the file, and the note says
  // where it opened.
  m_dialogs.fileNameNext(m_dir.file("stray.csv"));
  click(QStringLiteral("SelectImportButton"));
  ASSERT_EQ(preview->rowCount(), 4);
  EXPECT_EQ(preview->item(0, 1)->text(), QStringLiteral("Smith0"));
  EXPECT_TRUE(note->isVisible());
  EXPECT_TRUE(note->text().startsWith(QStringLiteral("A quote opened in line 30001 is never "
                                                     "closed")))
      << note->text().toStdString();

  // Opened in the first line, the quote makes the whole file one field: the preview shows
  // its start (laying out all of it held the window for minutes).
  writeAll(m_dir.file("stray.csv"), "\"" + text);
  m_dialogs.fileNameNext(m_dir.file("stray.csv"));
  click(QStringLiteral("SelectImportButton"));
  ASSERT_EQ(preview->rowCount(), 1);
  EXPECT_LT(preview->item(0, 1)->text().size(), 1000);
  EXPECT_TRUE(preview->item(0, 1)->text().startsWith(QStringLiteral("Smith0,Ann,12 Elm St")));
}

// A semicolon file used to preview as one field per line and import whole lines as first
// names.
TEST_F(FileUtilitiesFormTest, TheSeparatorIsFoundAndCanBeChosenInThePreview) {
  removeAllGuests();
  writeAll(m_dir.file("list.csv"), "Smith;Ann;\"1 Elm, Apt 2\"\r\nYoung;Bob;2 Oak\r\n");
  showSubPage(FileUtilitiesForm::ImportPage);
  m_dialogs.fileNameNext(m_dir.file("list.csv"));
  click(QStringLiteral("SelectImportButton"));
  auto* separator = find<QComboBox>(QStringLiteral("SeparatorChoice"));
  auto* preview = find<QTableWidget>(QStringLiteral("PreviewGrid"));
  EXPECT_FALSE(separator->accessibleName().isEmpty());
  EXPECT_TRUE(separator->isEnabled());
  // The separator is detected on reading, so the quoted comma stays inside "1 Elm, Apt 2" as the
  // third of three fields.
  EXPECT_EQ(separator->currentText(), QStringLiteral("Semicolon ( ; )"));
  ASSERT_EQ(preview->rowCount(), 3);
  EXPECT_EQ(preview->item(2, 1)->text(), QStringLiteral("1 Elm, Apt 2"));

  // The user chooses the comma: one field, cut at the comma of the address.
  separator->setFocus();
  QTest::keyClick(separator, Qt::Key_Up);
  EXPECT_EQ(separator->currentText(), QStringLiteral("Comma ( , )"));
  ASSERT_EQ(preview->rowCount(), 2);
  EXPECT_EQ(preview->item(0, 1)->text(), QStringLiteral("Smith;Ann;\"1 Elm"));
  QTest::keyClick(separator, Qt::Key_Down);
  ASSERT_EQ(preview->rowCount(), 3);

  auto clickRow = [&](int row) {
    QTest::mouseClick(preview->viewport(), Qt::LeftButton, {},
                      preview->visualItemRect(preview->item(row, 1)).center());
  };
  // Fields 1, 2 and 3 are linked to Last, First and the address line, so the quoted comma reaches
  // AddLine1 whole.
  clickRow(0);
  click(QStringLiteral("LinkButton2"));
  clickRow(1);
  click(QStringLiteral("LinkButton1"));
  clickRow(2);
  click(QStringLiteral("LinkButton3"));
  click(QStringLiteral("DoneButton"));
  EXPECT_EQ(guestList(), (QStringList{"Smith/Ann/1 Elm, Apt 2", "Young/Bob/2 Oak"}));
}

TEST_F(FileUtilitiesFormTest, ASeparatorThatSplitsALineIntoTooManyFieldsIsRefused) {
  writeAll(m_dir.file("list.csv"), "Smith;Ann\r\nYoung;Bob\r\n" + QByteArray(300, ',') + "\r\n");
  showSubPage(FileUtilitiesForm::ImportPage);
  m_dialogs.fileNameNext(m_dir.file("list.csv"));
  click(QStringLiteral("SelectImportButton"));
  auto* separator = find<QComboBox>(QStringLiteral("SeparatorChoice"));
  auto* preview = find<QTableWidget>(QStringLiteral("PreviewGrid"));
  ASSERT_EQ(separator->currentText(), QStringLiteral("Semicolon ( ; )"));
  ASSERT_EQ(preview->rowCount(), 2);

  separator->setFocus();
  QTest::keyClick(separator, Qt::Key_Up);
  ASSERT_FALSE(m_dialogs.shown().isEmpty());
  EXPECT_TRUE(m_dialogs.shownTexts().last().startsWith(
      "Line 3 of the file " + QDir::toNativeSeparators(m_dir.file("list.csv")) +
      " holds more than 255 fields"))
      << m_dialogs.shownTexts().last().toStdString();
  EXPECT_EQ(separator->currentText(), QStringLiteral("Semicolon ( ; )"));
  EXPECT_EQ(preview->rowCount(), 2);
  EXPECT_EQ(preview->item(0, 1)->text(), QStringLiteral("Smith"));
}

TEST_F(FileUtilitiesFormTest, ATextFileChosenAsADbaseTableIsNamedAsSuch) {
  writeAll(m_dir.file("list.csv"), "\"Smith\",\"Ann\",\"1 Elm Street, Springfield\"\r\n");
  showSubPage(FileUtilitiesForm::ImportPage);
  // FormatChoice1 is the dBase format; the text file is refused with a message that names it,
  // suggests the comma/quote format, and leaves the preview empty.
  auto* dbase = find<QRadioButton>(QStringLiteral("FormatChoice1"));
  QTest::mouseClick(dbase, Qt::LeftButton, {}, QPoint(8, dbase->height() / 2));
  ASSERT_TRUE(dbase->isChecked());
  m_dialogs.fileNameNext(m_dir.file("list.csv"));
  click(QStringLiteral("SelectImportButton"));
  ASSERT_FALSE(m_dialogs.shown().isEmpty());
  const QString said = m_dialogs.shownTexts().last();
  EXPECT_TRUE(said.startsWith(m_dir.file("list.csv") + " is not a dBase or FoxPro table."))
      << said.toStdString();
  EXPECT_TRUE(said.contains(QStringLiteral("ASCII/CSV comma/quote"))) << said.toStdString();
  EXPECT_EQ(find<QTableWidget>(QStringLiteral("PreviewGrid"))->rowCount(), 0);
}

} // namespace

namespace {

TEST_F(FileUtilitiesFormTest, TheShellMakesThisScreenForTheFileUtilitiesPage) {
  AppContext& context = m_env.context();
  // Registering the files module puts a screen factory for Page::FileUtilities into the context's
  // hooks.
  registerFiles(context, {});
  const PageScreenFactory& factory = context.hooks().screens[int(Page::FileUtilities)];
  ASSERT_TRUE(factory);
  QWidget host;
  // The factory builds the screen on a host widget; the screen must be a FileUtilitiesForm whose
  // three tabs, in order, are backup, merge and import.
  std::unique_ptr<PageScreen> screen(factory(context, &host));
  EXPECT_NE(qobject_cast<FileUtilitiesForm*>(screen.get()), nullptr);
  auto* pages = screen->findChild<QTabWidget*>(QStringLiteral("FileUtilityPages"));
  ASSERT_NE(pages, nullptr);
  EXPECT_EQ(pages->tabText(0), QStringLiteral("Backup/Restore Data Files and Export Data"));
  EXPECT_EQ(pages->tabText(1), QStringLiteral("Merge Guest List Data"));
  EXPECT_EQ(pages->tabText(2), QStringLiteral("Import Guest List"));
}

} // namespace
