// SPDX-License-Identifier: GPL-3.0-or-later
#include "accessiblenames.h"
#include "files/contactimportpanel.h"
#include "files/contactpreviewmodel.h"
#include "filesfixture.h"
#include "scripteddialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// `count` contacts as a phone exports them (vCard 2.1, quoted-printable where a text is not
// ASCII), the first of them the people `known` names.
QByteArray phoneExport(int count, const QList<std::pair<const char*, const char*>>& known = {}) {
  QByteArray file;
  for (int i = 0; i < count; ++i) {
    // Every contact gets a made-up Guest<i>/Family<i> name unless `known` has an entry at its
    // index. That lets a test plant the same person it put on the list at a chosen row, such as
    // row 0 in the 200-contact test.
    QByteArray given = "Guest" + QByteArray::number(i);
    QByteArray family = "Family" + QByteArray::number(i);
    if (i < known.size()) {
      given = known[i].first;
      family = known[i].second;
    }
    file += "BEGIN:VCARD\r\nVERSION:2.1\r\n";
    // Percent-encoding with '%' swapped for '=' gives quoted-printable escapes for the non-ASCII
    // bytes. For example, the UTF-8 "ë" in "Zoë" is written as "=C3=AB", while plain ASCII letters
    // pass through unchanged. The reader must therefore undo the encoding before names can be
    // compared.
    file += "N;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:" +
            family.toPercentEncoding().replace('%', '=') + ";" +
            given.toPercentEncoding().replace('%', '=') + ";;;\r\n";
    // The phone number ends in i padded to two digits, so row 1 reads "+1 555 0101", the value the
    // 200-contact test expects. rightJustified does not truncate, so row 150 simply gets a longer
    // number.
    file += "TEL;CELL:+1 555 01" + QByteArray::number(i).rightJustified(2, '0') + "\r\n";
    // Contact i lives at "<i+1> Main St" with ZIP "627" plus i%100 padded to two digits. Row 2
    // thus gets "3 Main St" and 62702, which is the address of the listed Hans Other, and row 199
    // gets 62799.
    file += "ADR;HOME:;;" + QByteArray::number(i + 1) + " Main St;Springfield;IL;627" +
            QByteArray::number(i % 100).rightJustified(2, '0') + ";USA\r\n";
    // The base64 photo is folded onto a continuation line that starts with a space and is followed
    // by a blank line, as phones write it. The reader has to step over it without losing the card,
    // and these lines also count toward the line number a damage message reports.
    file += "PHOTO;ENCODING=BASE64;JPEG:/9j/4AAQSkZJRgABAQAAAQABAAD\r\n MTAwMA==\r\n\r\n";
    file += "END:VCARD\r\n";
  }
  return file;
}

class ContactImportPanelTest : public FilesTest {
protected:
  void SetUp() override {
    FilesTest::SetUp();
    // The panel works on the fixture's guest table and state and on scripted dialogs. File choices
    // and message boxes are therefore fed and recorded by the test instead of a user.
    m_panel = std::make_unique<ContactImportPanel>(m_dir.path(), guests(), state(), m_dialogs);
    m_panel->resize(900, 500);
    m_panel->show();
    // Widgets are found by object name throughout these tests. A missing preview table fails SetUp
    // before any test body runs.
    m_view = m_panel->findChild<QTableView*>(QStringLiteral("VCardPreview"));
    ASSERT_NE(m_view, nullptr);
  }
  void TearDown() override {
    // The panel is destroyed before the fixture's teardown because it holds the fixture's guest
    // table, state and dialogs.
    m_panel.reset();
    FilesTest::TearDown();
  }

  void click(const char* name) {
    auto* b = m_panel->findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(b, nullptr) << name;
    QTest::mouseClick(b, Qt::LeftButton);
  }
  void openFile(const QByteArray& bytes, const QString& name = QStringLiteral("phone.vcf")) {
    // The file name is queued for the next file dialog and the import button is clicked. The panel
    // then reads the file exactly as if the user had picked it.
    writeAll(m_dir.file(name), bytes);
    m_dialogs.fileNameNext(m_dir.file(name));
    click("ImportVCardButton");
  }
  // Clicks the tick box of a row, where the view draws it.
  void clickTick(int row) {
    // The click targets the check-indicator rectangle that the current style computes for the
    // Import cell, so it lands where a user would click. scrollTo comes first so that visualRect
    // refers to a visible row.
    const QModelIndex index = m_view->model()->index(row, int(ContactColumn::Import));
    m_view->scrollTo(index);
    QStyleOptionViewItem option;
    option.initFrom(m_view);
    option.rect = m_view->visualRect(index);
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    const QRect box =
        m_view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, m_view);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, box.center());
  }
  const ContactPreviewModel& preview() { return m_panel->preview(); }
  QString note() { return m_panel->findChild<QLabel*>(QStringLiteral("VCardNote"))->text(); }
  bool importEnabled() {
    return m_panel->findChild<QPushButton*>(QStringLiteral("ImportSelectedButton"))->isEnabled();
  }

  std::unique_ptr<ContactImportPanel> m_panel;
  QTableView* m_view = nullptr;
  // This is bound to the environment's dialogs, which are the ones handed to the panel in SetUp,
  // so shown() records every message the panel raises.
  ScriptedDialogs& m_dialogs = m_env.dialogs();
};

// What the issue asks for: 200 contacts from a phone, those already on the list left out.
TEST_F(ContactImportPanelTest, TwoHundredContactsFromAPhoneWithTheListedOnesLeftOut) {
  // The test starts from an empty list, so the final count of 200 is exactly the two guests added
  // here plus the 198 imported.
  removeAllGuests();
  addGuest({{"FirstN", "Zoë"}, {"LastN", "Müller"}});
  addGuest(
      {{"FirstN", "Hans"}, {"LastN", "Other"}, {"AddLine1", "3 Main St"}, {"ZipCode", "62702"}});
  // Every control must carry an accessible name. On failure, the message lists the ones that lack
  // it.
  EXPECT_TRUE(controlsWithoutAccessibleName(*m_panel).isEmpty())
      << controlsWithoutAccessibleName(*m_panel).join(u' ').toStdString();
  // Nothing is loaded yet, so there is nothing to import.
  EXPECT_FALSE(importEnabled());

  // Row 0 matches Zoë Müller by name. Row 2 (Bob Lee) gets "3 Main St" and 62702 from phoneExport
  // and so matches Hans Other by address. Ann Lee at row 1 matches nobody, which makes 2 of the
  // 200 already listed.
  openFile(phoneExport(200, {{"ZOE", "MULLER"}, {"Ann", "Lee"}, {"Bob", "Lee"}}));
  ASSERT_EQ(preview().rowCount(), 200);
  EXPECT_EQ(note(),
            QStringLiteral("phone.vcf: 200 contacts, 2 already in the list (left unticked)."));
  EXPECT_EQ(preview().matchOf(0), ContactMatch::InList); // the names, without case and accents
  EXPECT_EQ(preview().matchOf(2), ContactMatch::InList); // 3 Main St, 62702
  EXPECT_EQ(preview().data(preview().index(0, int(ContactColumn::Note))).toString(),
            QStringLiteral("already in the list"));
  EXPECT_FALSE(preview().isTicked(0));
  EXPECT_TRUE(preview().isTicked(1));
  EXPECT_EQ(preview().contacts()[1].first, QStringLiteral("Ann"));
  EXPECT_EQ(preview().contacts()[1].addLine1, QStringLiteral("2 Main St"));
  EXPECT_EQ(preview().contacts()[1].phone, QStringLiteral("+1 555 0101"));

  // The user changes two ticks with the mouse: one new person out, one listed one in.
  clickTick(1);
  // There were 198 ticks after matching (200 - 2). Unticking row 1 gives 197, and ticking row 2
  // brings it back to 198.
  clickTick(2);
  EXPECT_FALSE(preview().isTicked(1));
  EXPECT_TRUE(preview().isTicked(2));
  EXPECT_EQ(m_panel->findChild<QLabel*>(QStringLiteral("VCardTickCount"))->text(),
            QStringLiteral("198 of 200 ticked"));

  // The 198 ticked rows are added to the 2 listed guests, which is why the list then holds 200.
  click("ImportSelectedButton");
  ASSERT_FALSE(m_dialogs.shown().isEmpty());
  EXPECT_EQ(m_dialogs.shown().last().text, QStringLiteral("Import Complete: 198 guests added."));
  EXPECT_EQ(guests().recordCount(), 200);                                   // 2 before, 198 added
  EXPECT_FALSE(guests().locate(GuestField::FirstN, QStringLiteral("Ann"))); // unticked
  EXPECT_TRUE(guests().locate(GuestField::FirstN, QStringLiteral("Bob")));  // ticked again
  ASSERT_TRUE(guests().locate(GuestField::FirstN, QStringLiteral("Guest199")));
  EXPECT_EQ(guests().asString(GuestField::City), QStringLiteral("Springfield"));
  EXPECT_EQ(guests().asString(GuestField::ZipCode), QStringLiteral("62799"));

  // Everything imported is on the list now; pressing again has nothing to add.
  EXPECT_EQ(preview().tickedCount(), 0);
  EXPECT_EQ(preview().matchOf(199), ContactMatch::InList);
  EXPECT_EQ(preview().matchOf(1), ContactMatch::New); // Ann Lee was left out
  EXPECT_FALSE(importEnabled());
}

TEST_F(ContactImportPanelTest, CancelInTheProgressWindowLeavesTheListAsItWas) {
  // 3000 contacts keep the import running long enough for the progress window to appear and be
  // cancelled.
  openFile(phoneExport(3000));
  ASSERT_EQ(preview().rowCount(), 3000);
  const int before = guests().recordCount();
  // A delay of 0 makes the progress window show at once instead of after a pause.
  m_panel->setProgressDelay(0);
  int cancelled = 0;
  QTimer watcher;
  watcher.setInterval(0);
  // The zero-interval timer fires whenever events are processed while the import runs. It clicks
  // the Cancel button of a visible progress window, and the counter makes sure that happens only
  // once.
  QObject::connect(&watcher, &QTimer::timeout, [&] {
    for (auto* window : m_panel->findChildren<QProgressDialog*>()) {
      auto* cancel = window->findChild<QPushButton*>();
      if (window->isVisible() && cancel && cancelled == 0) {
        ++cancelled;
        QTest::mouseClick(cancel, Qt::LeftButton);
      }
    }
  });
  watcher.start();
  click("ImportSelectedButton");
  watcher.stop();
  EXPECT_EQ(cancelled, 1);
  // Cancelling leaves the guest count unchanged and keeps all 3000 ticks, so pressing Import again
  // retries the same contacts.
  EXPECT_EQ(guests().recordCount(), before);
  EXPECT_EQ(note(), QStringLiteral("The import was cancelled; the guest list is as it was."));
  EXPECT_EQ(preview().tickedCount(), 3000); // ready to try again
  EXPECT_TRUE(importEnabled());
}

// The keyboard ticks a row wherever in it the user clicked or moved.
TEST_F(ContactImportPanelTest, TheSpaceBarTicksTheChosenRowFromAnyColumn) {
  // All three rows start ticked because none of them matches the list.
  openFile(phoneExport(3));
  const QModelIndex last = m_view->model()->index(1, int(ContactColumn::Last));
  // Clicking the Last cell of row 1 makes that row current, so Space unticks row 1 even though the
  // focus is not in the Import column.
  QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, m_view->visualRect(last).center());
  QTest::keyClick(m_view, Qt::Key_Space);
  EXPECT_FALSE(preview().isTicked(1));
  EXPECT_TRUE(preview().isTicked(0));
  // Down moves to row 2, and two presses of Space untick then retick it. Rows 0 and 2 end up
  // ticked, giving a count of 2.
  QTest::keyClick(m_view, Qt::Key_Down);
  QTest::keyClick(m_view, Qt::Key_Space);
  EXPECT_FALSE(preview().isTicked(2));
  QTest::keyClick(m_view, Qt::Key_Space);
  EXPECT_TRUE(preview().isTicked(2));
  EXPECT_EQ(preview().tickedCount(), 2);
}

TEST_F(ContactImportPanelTest, DamagedAndEmptyFilesAreToldWithTheContactsReadBeforeTheFault) {
  openFile(phoneExport(2) + "BEGIN:VCARD\r\nN:" + QByteArray(20000, 'x') + "\r\nEND:VCARD\r\n",
           QStringLiteral("damaged.vcf"));
  EXPECT_EQ(preview().rowCount(), 2);
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown()[0].icon, Dialogs::Icon::Warning);
  EXPECT_TRUE(m_dialogs.shown()[0].text.startsWith(QStringLiteral("Line 20 of ")))
      << m_dialogs.shown()[0].text.toStdString();
  EXPECT_TRUE(m_dialogs.shown()[0].text.contains(QStringLiteral("damaged.vcf")));

  // A text file with no vCard empties the preview, raises a second message naming the file, and
  // leaves Import disabled.
  openFile("Name;Phone\r\nAnn;555\r\n", QStringLiteral("list.csv"));
  EXPECT_EQ(preview().rowCount(), 0);
  ASSERT_EQ(m_dialogs.shown().size(), 2);
  EXPECT_TRUE(m_dialogs.shown()[1].text.contains(QStringLiteral("list.csv holds no contacts")))
      << m_dialogs.shown()[1].text.toStdString();
  EXPECT_FALSE(importEnabled());

  // Tick All and Untick All work on whatever the list holds.
  openFile(phoneExport(3));
  click("UntickAllButton");
  EXPECT_EQ(preview().tickedCount(), 0);
  EXPECT_FALSE(importEnabled());
  click("TickAllButton");
  EXPECT_EQ(preview().tickedCount(), 3);
}

} // namespace
