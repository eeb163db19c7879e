// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/paintercanvas.h"
#include "qtprinters.h"
#include "recordingcanvas.h"
#include "richtext/rtfreader.h"
#include "scripteddialogs.h"
#include "shell/appstate.h"
#include "shell/closingsave.h"
#include "shell/datamodule.h"
#include "shell/installationfiles.h"
#include "shell/settingsrecord.h"
#include "stationery/invitationform.h"
#include "stationery/invitationmodule.h"
#include "stationery/invitationrules.h"
#include "stationery/richtextediting.h"
#include "stationery/richtexteditorwindow.h"
#include "store/table.h"
#include "store/textdecoding.h"
#include "tempdir.h"
#include "testenvironment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// Types any text, accents included, as key events carrying the characters.
void typeText(QWidget* widget, const QString& text) {
  // Key_unknown carries no key meaning, so only the text of each event decides what the widget
  // inserts.
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
  }
}

class InvitationFormTest : public ::testing::Test {
protected:
  // Sample files are written into the test directory first, then the settings record is opened, so
  // the form finds both when it is built.
  void SetUp() override {
    InstallationFiles::writeMissing(env.path());
    SettingsRecord::openOrCreate(settings, env.path(), env.state(), env.context().fonts());
    makeForm();
  }

  // Builds the form at a fixed size and shows it; pageShown is called as a page host would, and
  // tests that rebuild the form call this again.
  void makeForm() {
    form = std::make_unique<InvitationForm>(settings, canvas, dialogs, state);
    form->resize(784, 444);
    form->show();
    form->pageShown();
  }

  // A missing child is recorded as a failure naming the object and then returned as nullptr.
  template <typename T> T* child(const char* name) {
    T* found = form->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QTextEdit* editor() { return form->editor(); }
  QString field(const char* name) { return settings.asString(QLatin1String(name)); }
  void click(const char* name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
  // Types into a box and leaves it, as a user does.
  void typeInto(const char* name, const QString& text) {
    // Select-all then Backspace clears the old text first; Return then commits what was typed.
    QLineEdit* box = child<QLineEdit>(name);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // Reads a sample file through decodeText, so expectations are built from its decoded text rather
  // than its bytes.
  QString sampleFile(const char* name) {
    QFile file(env.dir().file(QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return decodeText(file.readAll());
  }

  TestEnvironment env;
  Table& settings = env.data().settings;
  RecordingCanvas& canvas = env.canvas();
  ScriptedDialogs& dialogs = env.dialogs();
  AppState& state = env.state();
  std::unique_ptr<InvitationForm> form;
};

// The ceremony card comes up first, with its sample wording centred and its margins at 1.5 and 2
// inches.
TEST_F(InvitationFormTest, ShowsTheCeremonyCardWithItsFieldsAndSamples) {
  EXPECT_EQ(form->card(), InvitationForm::Card::Ceremony);
  EXPECT_TRUE(child<QRadioButton>("CeremonyRadioButton")->isChecked());
  const QTextBlock first = editor()->document()->begin();
  EXPECT_EQ(first.text(), QStringLiteral("Together with their families"));
  EXPECT_EQ(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
  EXPECT_EQ(child<QLineEdit>("TopMarginEdit")->text(), QStringLiteral("1.5"));
  EXPECT_EQ(child<QLineEdit>("LeftMarginEdit")->text(), QStringLiteral("2"));
  // Scroller positions run from 0, the first block, up to one per blank line in the file.
  EXPECT_EQ(child<QScrollBar>("SamplesScrollBar")->maximum(),
            InvitationRules::blankLineCount(sampleFile("invite.txt")));
  // A normal start shows no message.
  EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(InvitationFormTest, SwitchingCardsStoresTheTextAsRtfAndBindsTheOtherCard) {
  editor()->moveCursor(QTextCursor::Start);
  // The typed text goes before the first line; the accents check that it survives the round trip
  // through RTF.
  typeText(editor(), QStringLiteral("Zoë Ångström "));
  click("ReceptionRadioButton");

  // The ceremony text went to its field as RTF and the record was posted.
  EXPECT_FALSE(settings.isEditing());
  const QString stored = field("InvMemo");
  ASSERT_TRUE(Rtf::isRtf(stored));
  QTextDocument back;
  ASSERT_TRUE(Rtf::read(stored, back).complete);
  EXPECT_EQ(back.begin().text(), QStringLiteral("Zoë Ångström Together with their families"));

  // The reception card loads its own sample wording.
  EXPECT_EQ(editor()->document()->begin().text(), QStringLiteral("Reception"));
  settings.edit();
  // A change to the reception field shows in the margin box at once while the ceremony field keeps
  // 1.5: the boxes are now bound to the reception fields.
  settings.setString(QStringLiteral("ReceptEd4"), QStringLiteral("3.25"));
  EXPECT_EQ(child<QLineEdit>("TopMarginEdit")->text(), QStringLiteral("3.25"));
  EXPECT_EQ(field("InvEd4"), QStringLiteral("1.5"));

  // Returning to the ceremony card brings back the text stored when it was left.
  click("CeremonyRadioButton");
  EXPECT_EQ(editor()->document()->begin().text(), back.begin().text());
}

TEST_F(InvitationFormTest, TheTextIsStoredWhenThePageIsLeftAndComesBackAfterARestart) {
  // The whole text is recoloured and resized so the check after the restart can look at any
  // character.
  QTextCursor cursor(editor()->document());
  cursor.select(QTextCursor::Document);
  QTextCharFormat plum;
  plum.setForeground(QColor(96, 64, 112));
  plum.setFontPointSize(22);
  cursor.mergeCharFormat(plum);
  // Leaving the page stores the text and posts the record.
  form->pageLeaving();
  EXPECT_FALSE(settings.isEditing());

  // The form is destroyed before the record is closed and reopened, as on a new start.
  form.reset();
  settings.close();
  SettingsRecord::openOrCreate(settings, env.path(), env.state(), env.context().fonts());
  makeForm();
  QTextCursor first(editor()->document());
  // The format read is that of the character before the cursor, here the first one.
  first.movePosition(QTextCursor::NextCharacter);
  EXPECT_EQ(first.charFormat().foreground().color(), QColor(96, 64, 112));
  EXPECT_EQ(first.charFormat().fontPointSize(), 22);
  EXPECT_EQ(editor()->document()->begin().text(), QStringLiteral("Together with their families"));
}

// The form never gets pageLeaving here: only the closing save can store the typed text, and the
// check reads a record reopened from disk.
TEST(InvitationFormClosing, TheClosingSaveKeepsTheLastKeystrokes) {
  TestEnvironment env;
  InstallationFiles::writeMissing(env.path());
  Table& settings = env.data().settings;
  SettingsRecord::openOrCreate(settings, env.path(), env.state(), env.context().fonts());
  {
    InvitationForm form(settings, env.canvas(), env.dialogs(), env.state());
    form.pageShown();
    form.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(form.editor(), QStringLiteral(" at five"));
    saveAllDataFiles(env.context()); // what closing the main window runs
  }
  // The form has already been destroyed at the end of the block, after the save ran.
  settings.close();
  Table reopened;
  SettingsRecord::openOrCreate(reopened, env.path(), env.state(), env.context().fonts());
  QTextDocument back;
  Rtf::read(reopened.asString(QStringLiteral("InvMemo")), back);
  EXPECT_EQ(back.lastBlock().text(), QStringLiteral("Willow Creek, Vermont at five"));
}

// The factory builds the page from the context alone, with no parent, and the result is used as an
// InvitationForm.
TEST(InvitationScreen, TheFactoryWorksOnTheContextsSettingsAndPrinter) {
  TestEnvironment env;
  InstallationFiles::writeMissing(env.path());
  SettingsRecord::openOrCreate(env.data().settings, env.path(), env.state(), env.context().fonts());
  std::unique_ptr<PageScreen> screen(createInvitationScreen(env.context(), nullptr));
  auto* form = dynamic_cast<InvitationForm*>(screen.get());
  ASSERT_NE(form, nullptr);
  form->pageShown();
  form->editor()->moveCursor(QTextCursor::End);
  QTest::keyClicks(form->editor(), QStringLiteral(" at five"));
  form->pageLeaving();

  QTextDocument back;
  Rtf::read(env.data().settings.asString(QStringLiteral("InvMemo")), back);
  EXPECT_EQ(back.lastBlock().text(), QStringLiteral("Willow Creek, Vermont at five"));
  QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("PrintButton")), Qt::LeftButton);
  // Printing gives one rich-text drawing on the context's canvas, under the job title Invitation.
  ASSERT_EQ(env.canvas().calls(RecordingCanvas::Op::RichText).size(), 1);
  EXPECT_EQ(env.canvas().calls(RecordingCanvas::Op::Begin)[0].text, QStringLiteral("Invitation"));
}

TEST_F(InvitationFormTest, SamplesReplaceTheTextUnlessLocked) {
  const QString samples = sampleFile("invite.txt");
  QScrollBar* scroller = child<QScrollBar>("SamplesScrollBar");
  // The arrows at the scroller's ends step it, as a user clicks them.
  const QPoint rightArrow(scroller->width() - 4, scroller->height() / 2);
  const QPoint leftArrow(4, scroller->height() / 2);
  QTest::mouseClick(scroller, Qt::LeftButton, {}, rightArrow); // the block after a blank line
  ASSERT_EQ(scroller->value(), 1);
  // Position 1 is the block after the first blank line.
  const QString block = InvitationRules::sampleBlock(samples, 1);
  EXPECT_EQ(field("InvMemo"), block);
  // The field keeps the block as in the file, CR LF line ends included; the editor shows it
  // without CRs and without the final line break.
  EXPECT_EQ(editor()->toPlainText() + QLatin1Char('\n'), QString(block).remove(QLatin1Char('\r')));
  const QTextCharFormat format = editor()->document()->begin().charFormat();
  // Samples come in Arial and centred, whatever the editor held before.
  EXPECT_EQ(format.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
  EXPECT_EQ(editor()->document()->begin().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);

  QTest::mouseClick(scroller, Qt::LeftButton, {}, leftArrow); // position 0: the first block
  EXPECT_EQ(field("InvMemo"), InvitationRules::sampleBlock(samples, 0));

  click("LockCheckBox");
  EXPECT_TRUE(settings.asBoolean(QStringLiteral("InvCkLock")));
  EXPECT_FALSE(scroller->isEnabled());
  EXPECT_FALSE(child<QLabel>("SamplesLabel")->isEnabled());
  // setValue is used because the disabled scroller takes no clicks; the text must still not
  // change.
  scroller->setValue(2); // moved all the same: the lock keeps the text
  EXPECT_EQ(field("InvMemo"), InvitationRules::sampleBlock(samples, 0));

  // The reception card has its own lock.
  click("ReceptionRadioButton");
  EXPECT_FALSE(child<QCheckBox>("LockCheckBox")->isChecked());
  EXPECT_TRUE(scroller->isEnabled());
  QTest::mouseClick(scroller, Qt::LeftButton, {}, rightArrow);
  EXPECT_EQ(field("ReceptMemo"), InvitationRules::sampleBlock(sampleFile("recept.txt"), 1));
  // Stepping the reception samples leaves the locked ceremony text untouched.
  EXPECT_EQ(field("InvMemo"), InvitationRules::sampleBlock(samples, 0));
}

TEST_F(InvitationFormTest, AMissingOrOversizedSampleFileIsReportedAndTheSamplesStay) {
  // Only the reception samples are removed, so switching to that card is what meets the missing
  // file.
  QFile::remove(env.dir().file(QStringLiteral("recept.txt")));
  const int before = child<QScrollBar>("SamplesScrollBar")->maximum();
  click("ReceptionRadioButton");
  ASSERT_EQ(dialogs.shown().size(), 1);
  EXPECT_TRUE(dialogs.shown()[0].text.contains(QStringLiteral("recept.txt")));
  // The failed read leaves the scroller with the ceremony file's positions.
  EXPECT_EQ(child<QScrollBar>("SamplesScrollBar")->maximum(), before);

  // A sample file replaced by something huge is not read at all.
  QFile invite(env.dir().file(QStringLiteral("invite.txt")));
  ASSERT_TRUE(invite.open(QIODevice::ReadWrite));
  // One byte over InstallationFiles::SizeLimit is enough for the refusal; the file's content does
  // not matter.
  ASSERT_TRUE(invite.resize(InstallationFiles::SizeLimit + 1));
  invite.close();
  // Switching back to the ceremony card reads invite.txt again, which now meets the size check.
  click("CeremonyRadioButton");
  ASSERT_EQ(dialogs.shown().size(), 2);
  EXPECT_EQ(dialogs.shown()[1].text,
            QStringLiteral("%1 is larger than 4 MB, far more than a sample wording or note "
                           "takes, so it was not read. Shorten it, or delete it and Vowcraft "
                           "puts its own back at the next start.")
                .arg(QDir::toNativeSeparators(invite.fileName())));
}

TEST_F(InvitationFormTest, MarginBoxesTakeFractionsAndNudges) {
  // "6-1/2" means six and a half; after it is accepted the box is rewritten in decimals.
  typeInto("TopMarginEdit", QStringLiteral("6-1/2"));
  EXPECT_EQ(field("InvEd4"), QStringLiteral("6.5"));
  EXPECT_EQ(child<QLineEdit>("TopMarginEdit")->text(), QStringLiteral("6.5"));

  // A space in place of the dash is refused; the field keeps 0 and focus stays in the box so the
  // value can be corrected.
  typeInto("LeftMarginEdit", QStringLiteral("6 1/2"));
  EXPECT_EQ(dialogs.shownTexts(),
            QStringList{QStringLiteral("Dash Missing, e.g., 6-1/2 or 0-1/2 when no whole number")});
  EXPECT_EQ(field("InvEd5"), QStringLiteral("0"));
  EXPECT_EQ(form->focusWidget(), child<QLineEdit>("LeftMarginEdit"));

  // Up and Dwn step the top margin by 1/8 inch: 6.5 to 6.625, then two steps down to 6.375.
  // BitBtn2 and BitBtn3 do the same for the left margin, from 0 to 0.125 and on to -0.125, so a
  // left margin may go below zero.
  click("Up");
  EXPECT_EQ(field("InvEd4"), QStringLiteral("6.625"));
  click("Dwn");
  click("Dwn");
  EXPECT_EQ(field("InvEd4"), QStringLiteral("6.375"));
  click("BitBtn2");
  EXPECT_EQ(field("InvEd5"), QStringLiteral("0.125"));
  click("BitBtn3");
  click("BitBtn3");
  EXPECT_EQ(field("InvEd5"), QStringLiteral("-0.125"));
  EXPECT_FALSE(settings.isEditing()) << "a nudge posts";
}

TEST_F(InvitationFormTest, FontButtonNeedsASelection) {
  // With nothing selected the button only shows a hint and opens no font dialog.
  click("FontButton");
  EXPECT_EQ(dialogs.shownTexts(),
            QStringList{QStringLiteral("First Please Select/Highlight Some Text\n\nHint: Click in "
                                       "the edit window then Ctrl+A to select all text")});
  EXPECT_EQ(dialogs.fontDialogs(), 0);

  editor()->setFocus();
  // Ctrl+A selects all the text, so the chosen font applies to all of it.
  QTest::keyClick(editor(), Qt::Key_A, Qt::ControlModifier);
  QFont chosen(QStringLiteral("Liberation Serif"), 18);
  chosen.setBold(true);
  dialogs.chooseFontNext(chosen);
  click("FontButton");
  QTextDocument back;
  Rtf::read(field("InvMemo"), back);
  // The font is read back from the stored RTF, so this checks what was saved and not only what is
  // shown.
  const QFont font = back.begin().begin().fragment().charFormat().font();
  EXPECT_EQ(font.families().value(0), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(font.pointSizeF(), 18);
  EXPECT_TRUE(font.bold());
}

TEST_F(InvitationFormTest, AutoSetMarginsCentresTheTextOnTheCard) {
  // The recording canvas: 600 dpi, a 10-point line 20 pixels high; the sample has 13 lines.
  const int textHeight = 20 * 13;
  typeInto("WidthEdit", QStringLiteral("6"));
  typeInto("HeightEdit", QStringLiteral("9"));
  typeInto("FoldedEdit", QStringLiteral("2"));
  click("AutoSetMarginsButton");
  // The expected value comes from InvitationRules and is also written out on the next line, so
  // both the form's inputs and the rule's arithmetic are checked.
  InvitationRules::AutoMargins expected = InvitationRules::autoSetMargins(6, 9, 2, textHeight, 600);
  EXPECT_EQ(field("InvEd4"), expected.top);
  EXPECT_EQ(field("InvEd4"), QStringLiteral("6.182")); // 4.15 + (2700 - 260) / 1200, cut
  EXPECT_EQ(field("InvEd5"), QStringLiteral("0"));
  EXPECT_FALSE(child<QCheckBox>("LandscapeCheckBox")->isChecked());

  typeInto("WidthEdit", QStringLiteral("9"));
  typeInto("HeightEdit", QStringLiteral("6"));
  typeInto("FoldedEdit", QStringLiteral("1"));
  click("AutoSetMarginsButton");
  EXPECT_EQ(field("InvEd4"), QStringLiteral("2.433")); // -0.35 + (3600 - 260) / 1200
  // A card wider than it is tall, 9 by 6, ticks Landscape and gets a left margin of -1.
  EXPECT_EQ(field("InvEd5"), QStringLiteral("-1"));
  EXPECT_TRUE(child<QCheckBox>("LandscapeCheckBox")->isChecked());

  // "wide" is refused, and the next click meets an empty height; neither refusal changes InvEd4.
  typeInto("WidthEdit", QStringLiteral("wide"));
  click("AutoSetMarginsButton");
  typeInto("WidthEdit", QStringLiteral("5"));
  typeInto("HeightEdit", QStringLiteral(""));
  click("AutoSetMarginsButton");
  EXPECT_EQ(dialogs.shownTexts(),
            (QStringList{QStringLiteral("Invalid Width"), QStringLiteral("Invalid Height")}));
  EXPECT_EQ(field("InvEd4"), QStringLiteral("2.433"));
}

TEST_F(InvitationFormTest, MarginsOffThePageAndCardSizesThatAreNoSizeAreRefused) {
  // The recording canvas's page is 8.5 x 11 in: no margin reaches 11 inches either way.
  for (const char* box : {"TopMarginEdit", "LeftMarginEdit"}) {
    // Any message from typing is cleared; each button must then show exactly one message quoting
    // the value, with nothing printed and no editor window opened.
    for (const char* value : {"nan", "inf", "1e308", "11", "-11.5"}) {
      SCOPED_TRACE(std::string(box) + " = " + value);
      typeInto(box, QLatin1String(value));
      dialogs.clearShown();
      for (const char* button : {"PrintButton", "AdvancedSetupButton"}) {
        click(button);
        ASSERT_EQ(dialogs.shownTexts().size(), 1) << button;
        EXPECT_TRUE(dialogs.shownTexts()[0].startsWith(
            QStringLiteral("'%1' is not a valid number").arg(QLatin1String(value))));
        dialogs.clearShown();
      }
      EXPECT_TRUE(canvas.calls(RecordingCanvas::Op::RichText).isEmpty());
      EXPECT_EQ(form->editorWindow(), nullptr);
    }
    // -1 is a valid margin, so each box holds an acceptable value once its loop ends.
    typeInto(box, QStringLiteral("-1"));
  }
  // With both margins at -1 printing succeeds, so the refusals above came from the bad values
  // alone.
  click("PrintButton");
  EXPECT_EQ(canvas.calls(RecordingCanvas::Op::RichText).size(), 1);

  // "Folded in" counts sections: a fraction or no number is refused, not taken as 1.
  const QString top = field("InvEd4");
  // Each refusal leaves the top margin as it was.
  for (const char* folded : {"2.5", "two", "0", ""}) {
    SCOPED_TRACE(folded);
    typeInto("FoldedEdit", QLatin1String(folded));
    dialogs.clearShown();
    click("AutoSetMarginsButton");
    ASSERT_EQ(dialogs.shownTexts().size(), 1);
    EXPECT_TRUE(dialogs.shownTexts()[0].startsWith("Invalid Number of Sections"));
    EXPECT_EQ(field("InvEd4"), top);
  }
  typeInto("FoldedEdit", QStringLiteral("2"));
  // The folded count is valid again, so only the width can cause these refusals.
  for (const char* width : {"inf", "nan", "-6", "0"}) {
    SCOPED_TRACE(width);
    typeInto("WidthEdit", QLatin1String(width));
    dialogs.clearShown();
    click("AutoSetMarginsButton");
    EXPECT_EQ(dialogs.shownTexts(), QStringList{QStringLiteral("Invalid Width")});
    EXPECT_EQ(field("InvEd4"), top);
  }
}

TEST_F(InvitationFormTest, PrintingTheReceptionCardUsesItsMarginsAndOrientation) {
  click("ReceptionRadioButton");
  typeInto("TopMarginEdit", QStringLiteral("2-1/2"));
  typeInto("LeftMarginEdit", QStringLiteral("0.75"));
  // Landscape is ticked on the reception card only; the ceremony card printed below stays
  // portrait.
  click("LandscapeCheckBox");
  click("PrintButton");

  const QList<RecordingCanvas::Call> cards = canvas.calls(RecordingCanvas::Op::RichText);
  ASSERT_EQ(cards.size(), 1);
  EXPECT_EQ(cards[0].x, 450);                       // 0.75 inch at 600 dpi
  EXPECT_EQ(cards[0].y, 1500);                      // 2.5 inches
  EXPECT_EQ(cards[0].x2, canvas.pageWidth() - 600); // right and bottom stay 1 inch
  EXPECT_EQ(cards[0].y2, canvas.pageHeight() - 600);
  EXPECT_EQ(cards[0].orientation, PrinterCanvas::Orientation::Landscape);
  EXPECT_TRUE(cards[0].text.startsWith(QStringLiteral("Reception")));
  EXPECT_EQ(canvas.calls(RecordingCanvas::Op::Begin)[0].text, QStringLiteral("Reception Card"));

  click("CeremonyRadioButton");
  click("PrintButton");
  const RecordingCanvas::Call ceremony = canvas.calls(RecordingCanvas::Op::RichText).last();
  // The ceremony card's own margins, 2 inches left and 1.5 top, at 600 dpi give 1200 and 900.
  EXPECT_EQ(ceremony.x, 1200);
  EXPECT_EQ(ceremony.y, 900);
  EXPECT_EQ(ceremony.orientation, PrinterCanvas::Orientation::Portrait);
}

TEST_F(InvitationFormTest, AdvancedSetupEditsTheCardAndWritesBackItsPageSetup) {
  // The editor window opens on the current card, taking its margins from the card's fields: 1.5
  // top, 2 left.
  click("AdvancedSetupButton");
  RichTextEditorWindow* window = form->editorWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QStringLiteral("Edit Rich Text"));
  EXPECT_EQ(window->pageSetup().top, 1.5);
  EXPECT_EQ(window->pageSetup().left, 2.0);
  QTextEdit* text = window->editor();
  text->moveCursor(QTextCursor::Start);
  QTest::keyClicks(text, QStringLiteral("With joy, "));
  QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier); // undo takes back the typing
  QTest::keyClicks(text, QStringLiteral("Joyfully, "));
  // The first two values, top 2.25 and left 0.5, and the orientation are what the card's fields
  // and Landscape box get back.
  window->setPageSetup({2.25, 0.5, 1, 1}, PrinterCanvas::Orientation::Landscape);
  window->findChild<QAction*>(QStringLiteral("SaveAndExit"))->trigger();
  // The window goes away through a deferred delete, so those events must run before editorWindow()
  // returns null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  EXPECT_EQ(form->editorWindow(), nullptr);
  EXPECT_EQ(editor()->document()->begin().text(),
            QStringLiteral("Joyfully, Together with their families"));
  EXPECT_TRUE(field("InvMemo").contains(QStringLiteral("Joyfully")));
  EXPECT_EQ(field("InvEd4"), QStringLiteral("2.25"));
  EXPECT_EQ(field("InvEd5"), QStringLiteral("0.5"));
  EXPECT_TRUE(child<QCheckBox>("LandscapeCheckBox")->isChecked());

  // Escape with changes asks; "No" leaves the card as it was.
  click("AdvancedSetupButton");
  window = form->editorWindow();
  QTest::keyClicks(window->editor(), QStringLiteral("scrap"));
  // The scripted answer is queued before Escape, since the question is asked during the key press.
  dialogs.answerNext(Dialogs::Answer::No);
  QTest::keyClick(window->editor(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(form->editorWindow(), nullptr);
  // Answering No drops "scrap"; the card keeps the text saved before.
  EXPECT_FALSE(editor()->toPlainText().contains(QStringLiteral("scrap")));
  EXPECT_EQ(dialogs.shownTexts().last(), QStringLiteral("Keep the changes to the card text?"));
}

TEST_F(InvitationFormTest, TheEditorWindowFormatsAndInsertsPictures) {
  click("AdvancedSetupButton");
  RichTextEditorWindow* window = form->editorWindow();
  ASSERT_NE(window, nullptr);
  // The label counts lines and columns from 1.
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("CursorPosition"))->text(),
            QStringLiteral("Line 1, Column 1"));
  QTest::keyClick(window->editor(), Qt::Key_Down);
  QTest::keyClick(window->editor(), Qt::Key_End);
  EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("CursorPosition"))->text(),
            QStringLiteral("Line 2, Column 18"));

  QTest::keyClick(window->editor(), Qt::Key_A, Qt::ControlModifier);
  // Bold is applied to the whole text before the picture goes in, and checked in the stored RTF at
  // the end.
  window->findChild<QAction*>(QStringLiteral("Bold"))->trigger();

  TempDataDir pictures;
  QImage ring(30, 20, QImage::Format_RGB32);
  ring.fill(Qt::darkYellow);
  ASSERT_TRUE(ring.save(pictures.file(QStringLiteral("ring.png"))));
  // An empty .wmf file is enough for the refusal checked below.
  QFile(pictures.file(QStringLiteral("old.wmf"))).open(QIODevice::WriteOnly);
  window->editor()->moveCursor(QTextCursor::End);
  dialogs.fileNameNext(pictures.file(QStringLiteral("old.wmf")));
  window->findChild<QAction*>(QStringLiteral("InsertPicture"))->trigger();
  EXPECT_TRUE(dialogs.shownTexts().last().startsWith(
      QStringLiteral("old.wmf is a Windows metafile, which cannot be read here.")));
  // A picture of 100 megapixels is refused before it is decoded: only its header is there.
  QFile huge(pictures.file(QStringLiteral("huge.bmp")));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  QByteArray header(54, '\0');
  header.replace(0, 2, "BM");
  qToLittleEndian<quint32>(54, header.data() + 10);
  qToLittleEndian<quint32>(40, header.data() + 14);
  qToLittleEndian<qint32>(10000, header.data() + 18);
  qToLittleEndian<qint32>(10000, header.data() + 22);
  qToLittleEndian<quint16>(1, header.data() + 26);
  qToLittleEndian<quint16>(24, header.data() + 28);
  huge.write(header);
  huge.close();
  dialogs.fileNameNext(huge.fileName());
  window->findChild<QAction*>(QStringLiteral("InsertPicture"))->trigger();
  EXPECT_EQ(dialogs.shownTexts().last(),
            QStringLiteral("The picture %1 is 10000 \u00d7 10000 pixels, more than the 64 "
                           "megapixels a picture may have; it was not inserted.\n\nSave it "
                           "smaller (a card needs no more than 1200 pixels across) and insert "
                           "that.")
                .arg(QDir::toNativeSeparators(huge.fileName())));
  dialogs.fileNameNext(pictures.file(QStringLiteral("ring.png")));
  window->findChild<QAction*>(QStringLiteral("InsertPicture"))->trigger();
  window->findChild<QAction*>(QStringLiteral("SaveAndExit"))->trigger();

  const QString stored = field("InvMemo");
  // The 30×20 PNG is stored in the RTF with its pixel size.
  EXPECT_TRUE(stored.contains(QStringLiteral("\\pict\\pngblip\\picw30\\pich20")));
  QTextDocument back;
  Rtf::read(stored, back);
  EXPECT_TRUE(back.begin().begin().fragment().charFormat().font().bold());
}

TEST_F(InvitationFormTest, PlainTextInTheFieldShowsAsPlainCentredText) {
  // The field gets plain text with braces and a backslash, characters RTF treats specially.
  settings.edit();
  settings.setString(QStringLiteral("InvMemo"), QStringLiteral("Line {one}\r\n\\two\r\n"));
  settings.post();
  // They show literally, CR LF becomes line breaks, the final one is dropped and the lines are
  // centred.
  EXPECT_EQ(editor()->toPlainText(), QStringLiteral("Line {one}\n\\two"));
  EXPECT_EQ(editor()->document()->lastBlock().blockFormat().alignment() & Qt::AlignHorizontal_Mask,
            Qt::AlignHCenter);
}

// The text of a PDF and the box of its first word, through poppler's tools.
struct PdfFacts {
  // The words joined with single spaces, in the order pdftotext lists them.
  QString text;
  QSizeF pageSize; // points
  QRectF firstWord;
};
// Runs pdftotext with -bbox, which writes each page and word with its box; returns nullopt only
// when the tool cannot be found, so a failed run gives empty facts.
std::optional<PdfFacts> readPdf(const QString& path) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty())
    return std::nullopt;
  QProcess process;
  process.start(tool, {QStringLiteral("-bbox"), path, QStringLiteral("-")});
  // Waits up to 30 seconds for the tool to finish.
  process.waitForFinished(30000);
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  PdfFacts facts;
  const QRegularExpression page(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\""));
  const QRegularExpression word(QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" "
                                               "xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)<"));
  if (const auto m = page.match(html); m.hasMatch())
    facts.pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const auto m = it.next();
    // The box is taken from the first word, while the text is still empty.
    if (facts.text.isEmpty())
      facts.firstWord = QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                               QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    facts.text += m.captured(5) + QLatin1Char(' ');
  }
  return facts;
}

TEST_F(InvitationFormTest, PrintsToPdfWithTheCardsTextMarginsAndOrientation) {
  TempDataDir out;
  // PainterCanvas prints to a file in out rather than recording calls.
  PainterCanvas printer(dialogs, out.path());
  // The form from SetUp draws on the recording canvas, so it is replaced by one printing through
  // PainterCanvas.
  form.reset();
  form = std::make_unique<InvitationForm>(settings, printer, dialogs, state);
  form->pageShown();
  // A left-aligned first line shows the left margin.
  settings.edit();
  // The first paragraph is left-aligned so the first word's position shows the left margin; the
  // second is centred.
  settings.setString(
      QStringLiteral("InvMemo"),
      QStringLiteral("{\\rtf1{\\fonttbl{\\f0 Liberation Serif;}}\\pard\\ql\\f0\\fs24 "
                     "Hello Zo\\u235?\\par\\qc guests\\par}"));
  // Top margin 2 inches, left 1.5 inches; setting InviteLandEnvl gives a landscape page.
  settings.setString(QStringLiteral("InvEd4"), QStringLiteral("2"));
  settings.setString(QStringLiteral("InvEd5"), QStringLiteral("1.5"));
  settings.setBoolean(QStringLiteral("InviteLandEnvl"), true);
  click("PrintButton");

  const QString file = printer.lastOutputFile();
  ASSERT_TRUE(QFile::exists(file));
  EXPECT_TRUE(file.endsWith(QStringLiteral("Invitation 1.pdf")));
  const std::optional<PdfFacts> pdf = readPdf(file);
  if (!pdf)
    GTEST_SKIP() << "pdftotext is not installed";
  EXPECT_EQ(pdf->text.simplified(), QStringLiteral("Hello Zoë guests"));
  EXPECT_GT(pdf->pageSize.width(), pdf->pageSize.height()) << "landscape";
  const QRectF area = printer.printer().pageLayout().paintRect(QPageLayout::Point);
  // 72 points to the inch; the allowed error is 3 points across and 6 down.
  EXPECT_NEAR(pdf->firstWord.left(), area.left() + 1.5 * 72, 3);
  EXPECT_NEAR(pdf->firstWord.top(), area.top() + 2 * 72, 6);
}

} // namespace

// Tab stops are inches separated by spaces and come back sorted; an empty string gives an empty
// list, while a word, a negative value or 23 rejects the whole list.
TEST(RichTextEditing, TabStopsAreInchesSortedOrNothing) {
  EXPECT_EQ(RichTextEditing::parseTabStops(QStringLiteral(" 2.5 1  4 ")),
            (QList<double>{1, 2.5, 4}));
  EXPECT_EQ(RichTextEditing::parseTabStops(QString()), QList<double>{});
  EXPECT_EQ(RichTextEditing::parseTabStops(QStringLiteral("1 two")), std::nullopt);
  EXPECT_EQ(RichTextEditing::parseTabStops(QStringLiteral("-1")), std::nullopt);
  EXPECT_EQ(RichTextEditing::parseTabStops(QStringLiteral("23")), std::nullopt);
}
