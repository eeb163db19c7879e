// SPDX-License-Identifier: GPL-3.0-or-later
#include "guestfixture.h"
#include "guests/groupeditor.h"
#include "guests/guestlistform.h"
#include "guests/guestrules.h"
#include "guests/guestsmodule.h"
#include "scripteddialogs.h"
#include "shell/dialogs.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <memory>

// The real guest screen on a fresh guest list, with scripted message boxes.
class GuestScreenTest : public GuestTablesTest {
protected:
  // The guest page flag is set in the shared state before any screen is built, and refusals from
  // the group table are routed into the scripted dialogs so tests can read them back as shown
  // messages.
  void SetUp() override {
    GuestTablesTest::SetUp();
    // This assignment comes after the base SetUp has already opened the tables, yet it still takes
    // effect. The notifier lambda given to openOrCreateGuestTables reads m_notify each time it
    // fires, not when the tables are opened.
    m_notify = [this](const QString& text) { m_dialogs.inform(text); };
    state().guestPage = true;
  }

  void TearDown() override {
    // The form is destroyed first, while the environment and its tables are still in place for the
    // base teardown.
    m_form.reset();
    GuestTablesTest::TearDown();
  }

  // Builds and shows the screen the way the shell does on arriving at its page.
  GuestListForm& showScreen() {
    // The form is sized, shown and then sent pageShown, in that order, matching the shell's
    // arrival at the page.
    m_form = std::make_unique<GuestListForm>(m_env.context());
    m_form->resize(784, 444);
    m_form->show();
    m_form->pageShown();
    return *m_form;
  }

  template <typename T> T* control(const QString& name) {
    // findChild searches all descendants by object name. A miss records a non-fatal failure naming
    // the control and returns nullptr, so the test keeps running.
    T* found = m_form->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
  }
  QLineEdit* edit(const QString& name) { return control<QLineEdit>(name); }

  void enter(QWidget* widget) {
    // The focus event is delivered synchronously and straight to the widget. This runs the
    // widget's enter handling without moving real keyboard focus and without needing an active
    // window.
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
  }
  void leave(QWidget* widget) {
    // This mirrors enter: only the focus-out handling runs, and the real focus stays where it was.
    QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(widget, &event);
  }
  void typeInto(const QString& name, const QString& text) {
    // Select-all plus Backspace clears the old text first. keyClicks then sends one key per
    // character, so handlers that react to each keystroke see every step; the Guest test relies on
    // this, since its first "J" alone must show the guest columns.
    QLineEdit* line = edit(name);
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    QTest::keyClicks(line, text);
  }
  void click(const QString& buttonName) { control<QAbstractButton>(buttonName)->click(); }
  void chooseEvent(const QString& caption) {
    // findText returns -1 for an unknown caption, and setCurrentIndex(-1) then leaves the box with
    // no selection.
    QComboBox* choice = control<QComboBox>(QStringLiteral("EventComboBox"));
    choice->setCurrentIndex(choice->findText(caption));
  }
  void chooseEventAt(int index) {
    // The index counts the show-all item at 0, so index n is the nth captioned event in list
    // order.
    control<QComboBox>(QStringLiteral("EventComboBox"))->setCurrentIndex(index);
  }
  // This reads from the guest table's current record, not from the edit box, so it shows what the
  // screen has written into the table.
  QString current(const char* field) { return guests().asString(QString::fromLatin1(field)); }

  // This binding is safe to form here because m_env is a base-class member and is therefore
  // constructed before this reference.
  ScriptedDialogs& m_dialogs = m_env.dialogs();
  std::unique_ptr<GuestListForm> m_form;
};

TEST_F(GuestScreenTest, EventChoiceListsTheNamedEventsAndFiltersOnTheChosenOne) {
  // Together with the blank guest every fresh list holds, the table has three records.
  addGuest({{"LastN", "Adams"}, {"Event_CkF7", "true"}});
  addGuest({{"LastN", "Baker"}, {"Event_CkF1", "true"}});
  showScreen();

  auto* choice = control<QComboBox>(QStringLiteral("EventComboBox"));
  ASSERT_EQ(choice->count(), 8); // events 8 and 9 have no caption
  EXPECT_EQ(choice->itemText(0), ShowAllRecordsItem);
  // The show-all item takes slot 0, and the seven captioned events take slots 1 to 7.
  EXPECT_EQ(choice->itemText(7), QStringLiteral("Bridesmaids' Luncheon"));

  // Slot 7 is "Bridesmaids' Luncheon", so the filter is on event 7. Only Adams has that flag,
  // giving one record.
  chooseEventAt(7);
  EXPECT_TRUE(guests().filtered());
  EXPECT_EQ(guests().filter(), QStringLiteral("Event_CkF7 = 'true'"));
  EXPECT_EQ(guests().recordCount(), 1);
  EXPECT_EQ(current("LastN"), QStringLiteral("Adams"));

  chooseEventAt(0);
  EXPECT_FALSE(guests().filtered());
  // Clearing the filter brings back all three records: the blank guest, Adams and Baker.
  EXPECT_EQ(guests().recordCount(), 3);
  EXPECT_TRUE(m_dialogs.shown().isEmpty());
}

TEST_F(GuestScreenTest, EqualCaptionsFilterOnTheLowerEventAndNoMatchShowsAllAgain) {
  // With events 4 and 6 both captioned "Shower", the combo box holds the show-all item, then
  // Ceremony, Rehearsal, Engagement, Shower, Bachelorette, Shower and Luncheon.
  setEventCaption(4, QStringLiteral("Shower"));
  setEventCaption(6, QStringLiteral("Shower"));
  addGuest({{"LastN", "Adams"}, {"Event_CkF4", "true"}});
  showScreen();

  chooseEventAt(6); // the second "Shower": event 6's entry
  // Slot 6 belongs to event 6, but the filter names Event_CkF4, the lower-numbered event with the
  // same caption.
  EXPECT_EQ(guests().filter(), QStringLiteral("Event_CkF4 = 'true'"));
  EXPECT_EQ(guests().recordCount(), 1);

  chooseEvent(QStringLiteral("Rehearsal")); // nobody is invited
  // Rehearsal is event 2, and no guest has Event_CkF2 set. The screen reports this and falls back
  // to showing every record, with the box reset to slot 0.
  EXPECT_EQ(m_dialogs.shownTexts(),
            QStringList{"No Matching Records Found - Will Now \"Show All Records\""});
  EXPECT_FALSE(guests().filtered());
  EXPECT_EQ(guests().filter(), QString());
  // Two records remain visible: the blank guest and Adams.
  EXPECT_EQ(guests().recordCount(), 2);
  EXPECT_EQ(control<QComboBox>(QStringLiteral("EventComboBox"))->currentIndex(), 0);
}

TEST_F(GuestScreenTest, AddingWhileFilteredShowsAllFirstAndKeepsTheEditedGuest) {
  addGuest({{"LastN", "Adams"}, {"Event_CkF1", "true"}});
  showScreen();
  chooseEvent(QStringLiteral("Ceremony/Reception"));
  ASSERT_EQ(guests().recordCount(), 1);
  // This City text is typed into Adams's record but not yet posted when the new-guest button is
  // pressed.
  typeInto(QStringLiteral("City"), QStringLiteral("Boston")); // not yet posted

  click(QStringLiteral("NewGuestNewBitBtn"));
  EXPECT_EQ(m_dialogs.shownTexts(),
            QStringList{"Need \"Show All Records\" To Add Record - Will Now \"Show All Records\""});
  EXPECT_FALSE(guests().filtered());
  EXPECT_EQ(control<QComboBox>(QStringLiteral("EventComboBox"))->currentIndex(), 0);
  // After the message, the filter is off and a new record is being inserted, marked as having its
  // own address.
  ASSERT_EQ(guests().state(), Table::State::Insert);
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("newaddress")));
  typeInto(QStringLiteral("LastN"), QStringLiteral("Zed"));
  guests().post();
  EXPECT_EQ(guests().recordCount(), 3);
  ASSERT_TRUE(guests().locate(QStringLiteral("LastN"), QStringLiteral("Adams")));
  // Boston survives on Adams, so the pending edit was kept and not discarded when the screen
  // switched to show all and inserted. The count of 3 is the blank guest, Adams and Zed.
  EXPECT_EQ(current("City"), QStringLiteral("Boston"));
}

TEST_F(GuestScreenTest, ANewGuestLeftUntouchedIsNotSaved) {
  addGuest({{"LastN", "Adams"}, {"AddLine1", "1 Elm St"}});
  showScreen();
  // before is 2: the blank guest plus Adams.
  const int before = guests().recordCount();
  auto* first = control<QAbstractButton>(QStringLiteral("FirstGuestButton"));
  // Each new-guest button, followed by a move to the first guest without typing, leaves the count
  // unchanged. This holds even for the same-address button, whose copied address alone names
  // nobody.
  for (const char* button : {"NewGuestNewBitBtn", "NewGuestSameBitBtn"}) {
    QTest::mouseClick(control<QAbstractButton>(QString::fromLatin1(button)), Qt::LeftButton);
    ASSERT_EQ(guests().state(), Table::State::Insert) << button;
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_EQ(guests().recordCount(), before) << button;
  }
  // Once a first name is typed, the same move keeps the new guest, so the count rises by one.
  QTest::mouseClick(control<QAbstractButton>(QStringLiteral("NewGuestSameBitBtn")), Qt::LeftButton);
  typeInto(QStringLiteral("FirstN"), QStringLiteral("Mary"));
  QTest::mouseClick(first, Qt::LeftButton);
  EXPECT_EQ(guests().recordCount(), before + 1);
}

TEST_F(GuestScreenTest, SameAddressGuestCopiesTheHouseholdAndIsNeverReaddressed) {
  // Emptying the list first makes O'Brien the only guest, and so the household the new guest
  // copies from.
  removeAllGuests();
  addGuest({{"Title", "Mr."},
            {"FirstN", "John"},
            {"LastN", "O'Brien"},
            {"AddLine1", "1 Elm St"},
            {"AddLine2", "Apt 2"},
            {"City", "Salem"},
            {"State", "MA"},
            {"ZipCode", "01970"},
            {"Country", "USA"},
            {"Home_Phone", "555-0101"},
            {"Addressee", "The O'Briens"}});
  showScreen();

  click(QStringLiteral("NewGuestSameBitBtn"));
  EXPECT_TRUE(m_form->sameAddressMode());
  // In same-address mode the Addressee box is hidden. The new record is marked as sharing an
  // address, takes the last name, gets "n/a" as its addressee and starts with a blank first name.
  EXPECT_FALSE(edit(QStringLiteral("Addressee"))->isVisible());
  EXPECT_FALSE(guests().asBoolean(QStringLiteral("newaddress")));
  EXPECT_EQ(current("LastN"), QStringLiteral("O'Brien"));
  EXPECT_EQ(current("Addressee"), QStringLiteral("n/a"));
  EXPECT_EQ(current("FirstN"), QString());
  // Every shared address field arrives filled from O'Brien, and the home phone is copied with
  // them.
  for (const QString& field : sharedAddressFields())
    EXPECT_FALSE(guests().asString(field).isEmpty()) << field.toStdString();
  EXPECT_EQ(current("Home_Phone"), QStringLiteral("555-0101"));
  EXPECT_EQ(current("Group"), NoGroupCaption); // the new-guest defaults came first

  typeInto(QStringLiteral("FirstN"), QStringLiteral("Mary"));
  // In same-address mode, entering the Addressee box leaves "n/a" in place instead of composing a
  // name.
  enter(edit(QStringLiteral("Addressee")));
  EXPECT_EQ(current("Addressee"), QStringLiteral("n/a"));

  // Back on the first guest the addressee box returns, and entering it recomposes.
  guests().first();
  // Moving the table directly, without any screen button, is enough to end same-address mode. The
  // screen follows the table's current record.
  EXPECT_FALSE(m_form->sameAddressMode());
  EXPECT_TRUE(edit(QStringLiteral("Addressee"))->isVisible());
}

TEST_F(GuestScreenTest, EnteringTheAddresseeComposesItOverWhatWasTyped) {
  removeAllGuests();
  addGuest({{"Title", "Mr."},
            {"FirstN", "John"},
            {"LastN", "Smith"},
            {"Guest", "Jane Roe"},
            {"Addressee", "Hand typed"}});
  showScreen();
  // Entering the box replaces the hand-typed text. The guest's own name is not used; any non-blank
  // guest becomes "and Guest" after title, first and last name.
  enter(edit(QStringLiteral("Addressee")));
  EXPECT_EQ(current("Addressee"), QStringLiteral("Mr. John Smith and Guest"));
  EXPECT_EQ(edit(QStringLiteral("Addressee"))->text(), QStringLiteral("Mr. John Smith and Guest"));
}

// DBCheckBox63 takes its number from its last digit, so it drives ThankYou3 and ThankDate3.
TEST_F(GuestScreenTest, ThankYouNoteTickedDatesItTodayUnlessDated) {
  removeAllGuests();
  addGuest({{"LastN", "Adams"}});
  addGuest({{"LastN", "Baker"}, {"ThankDate3", "5/1/2026"}});
  showScreen();
  guests().first();

  click(QStringLiteral("DBCheckBox63"));
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("ThankYou3")));
  // Adams had no date, so the note is dated with the fixture's fixed clock, 13 June 2026.
  EXPECT_EQ(guests().asDate(QStringLiteral("ThankDate3")), QDate(2026, 6, 13));

  guests().last();
  click(QStringLiteral("DBCheckBox63"));
  // Baker's existing 1 May date is kept when the box is ticked again.
  EXPECT_EQ(guests().asDate(QStringLiteral("ThankDate3")), QDate(2026, 5, 1));
  click(QStringLiteral("DBCheckBox63")); // unticking changes nothing else
  EXPECT_FALSE(guests().asBoolean(QStringLiteral("ThankYou3")));
  EXPECT_EQ(guests().asDate(QStringLiteral("ThankDate3")), QDate(2026, 5, 1));
}

TEST_F(GuestScreenTest, DeleteAsksFirstAndAsksNothingOnAnEmptyList) {
  showScreen();
  // Only the next answer is scripted. Later prompts take OK, as the second click shows.
  m_dialogs.answerNext(Dialogs::Answer::Cancel);
  click(QStringLiteral("DeleteBitBtn"));
  ASSERT_EQ(m_dialogs.shown().size(), 1);
  EXPECT_EQ(m_dialogs.shown().first().text, QStringLiteral("Delete This Record?"));
  EXPECT_EQ(m_dialogs.shown().first().caption, QStringLiteral("Delete"));
  EXPECT_EQ(m_dialogs.shown().first().buttons, Dialogs::Buttons::OkCancel);
  // Cancel leaves the fresh list's single blank guest in place.
  EXPECT_EQ(guests().recordCount(), 1);

  click(QStringLiteral("DeleteBitBtn")); // answered OK
  EXPECT_EQ(guests().recordCount(), 0);

  m_dialogs.clearShown();
  // With no records left, pressing delete shows no prompt at all.
  click(QStringLiteral("DeleteBitBtn"));
  EXPECT_TRUE(m_dialogs.shown().isEmpty());
}

TEST_F(GuestScreenTest, DeletingAGuestTellsThePagesThatKeepSomethingOfIt) {
  addGuest({{"FirstN", "Ann"}});
  addGuest({{"FirstN", "Bob"}});
  QList<qint64> told;
  // The hook receives the record id of the guest being deleted.
  m_env.context().hooks().guestDeleted.push_back([&told](qint64 id) { told.append(id); });
  showScreen();
  guests().last();
  const qint64 bob = guests().recordId();
  const int before = guests().recordCount();
  m_dialogs.answerNext(Dialogs::Answer::Cancel);
  click(QStringLiteral("DeleteBitBtn"));
  // A cancelled delete calls no hooks.
  EXPECT_TRUE(told.isEmpty());
  click(QStringLiteral("DeleteBitBtn"));
  // The OK'd delete reports Bob's id exactly once.
  EXPECT_EQ(told, QList<qint64>{bob});
  EXPECT_EQ(guests().recordCount(), before - 1);
}

TEST_F(GuestScreenTest, QuickTotalsCoverEveryGuestAndHideOnEnteringABox) {
  addGuest({{"FirstN", "Ann"}, {"Event_CkF4", "true"}, {"RSVP_CkF4", "true"}});
  addGuest({{"FirstN", "Tim"}, {"IsAKid", "true"}, {"Guest", "Sam"}, {"Event_CkF1", "true"}});
  addGuest({{"LastN", "Zed"}, {"Event_CkF4", "true"}});
  showScreen();
  // Bridal Shower is event 4. Ann and Zed have its flag, so the filtered table shows 2 of the 4
  // records.
  chooseEvent(QStringLiteral("Bridal Shower"));
  guests().last();
  const QString before = current("LastN");

  auto* adults = control<QLabel>(QStringLiteral("AdultsLabel"));
  EXPECT_TRUE(adults->isHidden());
  click(QStringLiteral("QuickTotalsButton"));
  EXPECT_TRUE(m_form->totalsVisible());
  // The totals are counted over all guests even though the filter is on. Here MaxLabel's 4 equals
  // the 3 adults plus the 1 kid, Tim.
  EXPECT_EQ(adults->text(), QStringLiteral("3"));
  EXPECT_EQ(control<QLabel>(QStringLiteral("KidsLabel"))->text(), QStringLiteral("1"));
  EXPECT_EQ(control<QLabel>(QStringLiteral("MaxLabel"))->text(), QStringLiteral("4"));
  // Event 4 has 2 invited, Ann and Zed, and 1 RSVP, Ann. Event 1 has Tim alone.
  EXPECT_EQ(control<QLabel>(QStringLiteral("InviteLabel4"))->text(), QStringLiteral("2"));
  EXPECT_EQ(control<QLabel>(QStringLiteral("RSVPLabel4"))->text(), QStringLiteral("1"));
  EXPECT_EQ(control<QLabel>(QStringLiteral("InviteLabel1"))->text(), QStringLiteral("1"));
  EXPECT_FALSE(adults->isHidden());
  EXPECT_FALSE(control<QLabel>(QStringLiteral("IncludesGuestsLabel"))->isHidden());
  EXPECT_TRUE(guests().filtered());
  EXPECT_EQ(guests().recordCount(), 2);
  // Counting leaves the filter and the current record where they were.
  EXPECT_EQ(current("LastN"), before);

  // Entering any box hides the totals and the note that they include guests.
  enter(edit(QStringLiteral("City")));
  EXPECT_FALSE(m_form->totalsVisible());
  EXPECT_TRUE(adults->isHidden());
  EXPECT_TRUE(control<QLabel>(QStringLiteral("IncludesGuestsLabel"))->isHidden());
}

TEST_F(GuestScreenTest, LeavingTheFirstNameInvitesToEventOne) {
  showScreen();
  // Leaving the first-name box while it is empty invites the guest to nothing.
  leave(edit(QStringLiteral("FirstN"))); // empty: nothing
  EXPECT_FALSE(guests().asBoolean(QStringLiteral("Event_CkF1")));

  click(QStringLiteral("DBCheckBoxMenu2"));
  typeInto(QStringLiteral("FirstN"), QStringLiteral("Ann"));
  leave(edit(QStringLiteral("FirstN")));
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("Event_CkF1")));
  // The menu chosen before naming the guest is kept, not replaced by the default menu 1.
  EXPECT_EQ(guests().asInteger(QStringLiteral("FirstNMenu")), 2); // the chosen menu stays
}

TEST_F(GuestScreenTest, NamingAGuestBringsTheGuestColumnsAndMenu) {
  showScreen();
  EXPECT_FALSE(m_form->guestColumnsShown());
  EXPECT_TRUE(control<QWidget>(QStringLiteral("GuestMenuBox"))->isHidden());

  // The first keystroke alone shows the guest columns and gives the guest menu 1, both as a number
  // and as a ticked box.
  typeInto(QStringLiteral("Guest"), QStringLiteral("J"));
  EXPECT_TRUE(m_form->guestColumnsShown());
  EXPECT_EQ(guests().asInteger(QStringLiteral("GuestMenu")), 1);
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("GuestMenu1")));
  QTest::keyClicks(edit(QStringLiteral("Guest")), QStringLiteral("ane"));
  click(QStringLiteral("GuestDBCheckBoxMenu4"));
  leave(edit(QStringLiteral("Guest")));
  EXPECT_TRUE(guests().asBoolean(QStringLiteral("GuestEvent_CkF1")));
  // Later keystrokes do not reset the menu chosen in between. Leaving the box invites the guest to
  // event 1.
  EXPECT_EQ(guests().asInteger(QStringLiteral("GuestMenu")), 4); // typing more kept the choice

  // A name of only a space counts as no guest, so the columns hide and the guest menu goes back to
  // 0 with its boxes cleared.
  typeInto(QStringLiteral("Guest"), QStringLiteral(" "));
  EXPECT_FALSE(m_form->guestColumnsShown());
  EXPECT_EQ(guests().asInteger(QStringLiteral("GuestMenu")), 0);
  EXPECT_FALSE(guests().asBoolean(QStringLiteral("GuestMenu4")));
}

TEST_F(GuestScreenTest, MenuBoxesAreExclusiveAndStayTickedWhenPressedAgain) {
  showScreen();
  click(QStringLiteral("DBCheckBoxMenu3"));
  // A second click would normally untick a checkbox, but the menu box stays ticked.
  click(QStringLiteral("DBCheckBoxMenu3"));
  // Exactly one menu is set, box 3, in both the widgets and the Menu fields.
  for (int n = 1; n <= GuestMenuCount; ++n) {
    const QString name = numberedField(QStringLiteral("DBCheckBoxMenu"), n);
    EXPECT_EQ(control<QCheckBox>(name)->isChecked(), n == 3) << n;
    EXPECT_EQ(guests().asBoolean(numberedField(QStringLiteral("Menu"), n)), n == 3) << n;
  }
  EXPECT_EQ(guests().asInteger(QStringLiteral("FirstNMenu")), 3);
}

TEST_F(GuestScreenTest, GiftDetailsFollowTheChosenRow) {
  showScreen();
  EXPECT_EQ(control<QLabel>(QStringLiteral("GiftNotesTitle"))->text(),
            QStringLiteral("for Ceremony/Reception"));
  // The radio button's trailing number picks event 2, so the title shows that event's caption.
  control<QRadioButton>(QStringLiteral("RadioButton2"))->click();
  EXPECT_EQ(control<QLabel>(QStringLiteral("GiftNotesTitle"))->text(),
            QStringLiteral("for Rehearsal"));
  typeInto(QStringLiteral("GiftStore"), QStringLiteral("Macy's"));
  // The date text is read month first, giving 2 June.
  typeInto(QStringLiteral("GiftReceived"), QStringLiteral("6/2/2026"));
  guests().post();
  // The gift boxes write to the fields numbered by the chosen radio button, and row 1's fields
  // stay empty.
  EXPECT_EQ(current("GiftStore2"), QStringLiteral("Macy's"));
  EXPECT_EQ(guests().asDate(QStringLiteral("GiftDate2")), QDate(2026, 6, 2));
  EXPECT_EQ(current("GiftStore1"), QString());
}

TEST_F(GuestScreenTest, EventCaptionsNoticeAndRebuildTheChoices) {
  showScreen();
  enter(edit(QStringLiteral("EventCaption1")));
  // Only event 1's caption box gives this notice on entry.
  EXPECT_EQ(m_dialogs.shownTexts(),
            QStringList{"Notice: Reports needs this to include \"Reception\" in caption"});

  typeInto(QStringLiteral("EventCaption8"), QStringLiteral("Brunch"));
  leave(edit(QStringLiteral("EventCaption8")));
  auto* choice = control<QComboBox>(QStringLiteral("EventComboBox"));
  // Naming event 8 adds a ninth entry, so the show-all item is followed by eight events, and the
  // eighth radio button is relabelled.
  EXPECT_EQ(choice->count(), 9);
  EXPECT_EQ(choice->itemText(8), QStringLiteral("Brunch"));
  EXPECT_EQ(control<QRadioButton>(QStringLiteral("RadioButton8"))->text(),
            QStringLiteral("Brunch"));
  // No further message appeared while editing caption 8.
  EXPECT_EQ(m_dialogs.shown().size(), 1);
}

TEST_F(GuestScreenTest, SortChoiceReordersAndGridShowsTheCurrentGuestWhiteOnBlue) {
  removeAllGuests();
  addGuest({{"LastN", "Adams"}, {"ZipCode", "90210"}});
  addGuest({{"LastN", "Baker"}, {"ZipCode", "10001"}});
  showScreen();
  auto* sort = control<QComboBox>(QStringLiteral("SortByComboBox"));
  // setCurrentIndex emits only currentIndexChanged. The screen acts on activated, so the test
  // emits that signal itself.
  sort->setCurrentIndex(1);
  Q_EMIT sort->activated(1);
  EXPECT_EQ(current("LastN"), QStringLiteral("Baker"));

  QAbstractItemModel* model = control<QTableView>(QStringLiteral("wwDBGrid1"))->model();
  ASSERT_EQ(model->rowCount(), 2);
  EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Baker"));
  // The current guest's row is painted blue with white text, in every column checked.
  EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::blue));
  EXPECT_EQ(model->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
  // Other rows return no background data, leaving the view's default colours.
  EXPECT_FALSE(model->index(1, 0).data(Qt::BackgroundRole).isValid());
}

TEST_F(GuestScreenTest, GroupChoiceFilesTheGuestAndOpensTheEditorOnTheSecondGroup) {
  showScreen();
  auto* group = control<QComboBox>(QStringLiteral("GroupComboBox"));
  // The box holds the no-group entry plus two groups, with a new guest starting on no group.
  ASSERT_EQ(group->count(), 3);
  EXPECT_EQ(group->currentText(), NoGroupCaption);
  group->setCurrentIndex(2);
  Q_EMIT group->activated(2);
  // Choosing slot 2 stores that group's caption in the guest's Group field.
  EXPECT_EQ(current("Group"), QStringLiteral("Groom's coworkers"));

  // A double click as the window system delivers it: the first click opens the list.
  QTest::mouseDClick(m_form->windowHandle(), Qt::LeftButton, {},
                     group->mapTo(m_form.get(), group->rect().center()));
  // The double click ends with the popup list closed and the group editor open.
  EXPECT_FALSE(group->view()->isVisible());
  GroupEditor* editor = m_form->groupEditor();
  ASSERT_NE(editor, nullptr);
  auto* caption = editor->findChild<QLineEdit*>(QStringLiteral("GroupEdit"));
  // The editor opens on the second group record, not on the group just chosen.
  EXPECT_EQ(caption->text(), QStringLiteral("Bride's coworkers"));
  editor->first();
  QTest::keyClicks(caption, QStringLiteral("x")); // refused, and said so
  // The no-group record's caption refuses the edit. The text reverts and one message is shown.
  EXPECT_EQ(caption->text(), NoGroupCaption);
  EXPECT_EQ(m_dialogs.shown().size(), 1);
  editor->last();
  caption->selectAll();
  QTest::keyClicks(caption, QStringLiteral("Work friends"));
  // The last record's caption was renamed before the editor was rejected.
  editor->reject();
  // Pending events must run before the combo box reflects the renamed group.
  QCoreApplication::processEvents();
  // The rename shows up in the list even though the editor was rejected.
  EXPECT_EQ(group->itemText(2), QStringLiteral("Work friends"));
}

TEST_F(GuestScreenTest, ReturnMovesToTheNextBoxWithoutTypingIt) {
  showScreen();
  // Real keyboard focus needs an active window, unlike the synthesized focus events used
  // elsewhere.
  m_form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
  QLineEdit* title = edit(QStringLiteral("Title"));
  title->setFocus();
  QTest::keyClick(title, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), edit(QStringLiteral("FirstN")));
  // Return moves focus to the first-name box and leaves the title box's text untouched.
  EXPECT_EQ(title->text(), QString());
}

TEST_F(GuestScreenTest, RegisteringGivesTheShellTheGuestPageAndTheTableOpener) {
  // With the fixture's notifier cleared, any message shown at the end must come through the path
  // that registerGuests sets up.
  m_notify = nullptr;
  AppContext& context = m_env.context();
  ShellHooks& hooks = context.hooks();
  registerGuests(context);
  ASSERT_TRUE(hooks.openGuestTables);
  // Both tables are closed so the registered opener has to reopen them.
  guests().close();
  groups().close();
  hooks.openGuestTables();
  EXPECT_TRUE(guests().isOpen());
  EXPECT_TRUE(groups().isOpen());

  ASSERT_TRUE(hooks.screens[static_cast<int>(Page::Guest)]);
  std::unique_ptr<PageScreen> screen(
      hooks.screens[static_cast<int>(Page::Guest)](context, nullptr));
  EXPECT_NE(qobject_cast<GuestListForm*>(screen.get()), nullptr);

  // The user guide's chapter ships inside the program.
  QFile chapter(QStringLiteral(":/help/20-guests.html"));
  // The chapter is read from the program's Qt resources, not from disk.
  ASSERT_TRUE(chapter.open(QIODevice::ReadOnly));
  EXPECT_TRUE(chapter.readAll().contains("<title>"));

  // The group table's refusal now reaches the user as a message box.
  groups().first();
  // Editing the no-group record is refused, and the refusal now appears as a message box.
  groups().edit();
  EXPECT_EQ(m_dialogs.shownTexts(), QStringList{GroupCaptionRefusedMessage});
}
