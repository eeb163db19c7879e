// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/invitationform.h"

#include "print/inchentry.h"
#include "print/printercanvas.h"
#include "print/printrun.h"
#include "richtext/rtfwriter.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/installationfiles.h"
#include "shell/settingsfields.h"
#include "shell/settingsrecord.h"
#include "stationery/cardmarginbox.h"
#include "stationery/cardsizebox.h"
#include "stationery/invitationrules.h"
#include "stationery/richtextbinding.h"
#include "stationery/richtextediting.h"
#include "stationery/richtexteditorwindow.h"
#include "stationery/stationeryforms.h"
#include "store/postpending.h"
#include "store/table.h"
#include "store/textdecoding.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

// The settings field names of one card's text, margins, landscape flag and lock, plus the sample
// file's name and the title given to the print job.
struct InvitationForm::Fields {
  QString text, top, left, landscape, lock, sampleFile, printTitle;
};

namespace {

const InvitationForm::Fields& cardFields(InvitationForm::Card card) {
  // Built once on first use. Any card other than Ceremony gets the reception fields.
  static const InvitationForm::Fields ceremony{
      SettingsField::InvMemo,        SettingsField::InvEd4,    SettingsField::InvEd5,
      SettingsField::InviteLandEnvl, SettingsField::InvCkLock, QStringLiteral("invite.txt"),
      QStringLiteral("Invitation")};
  static const InvitationForm::Fields reception{
      SettingsField::ReceptMemo,       SettingsField::ReceptEd4,    SettingsField::ReceptEd5,
      SettingsField::ReceptLandEnvl,   SettingsField::ReceptCkLock, QStringLiteral("recept.txt"),
      QStringLiteral("Reception Card")};
  return card == InvitationForm::Card::Ceremony ? ceremony : reception;
}

// Plain text (a sample, an older record) shows centred in Arial 10, as the samples always
// have.
void plainCardStyle(QTextEdit& editor) {
  QTextCursor cursor(editor.document());
  // Merging over a whole-document selection keeps the other character formats while setting the
  // family and size.
  cursor.select(QTextCursor::Document);
  QTextCharFormat font;
  font.setFontFamilies(QStringList{QStringLiteral("Arial")});
  font.setFontPointSize(10);
  cursor.mergeCharFormat(font);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.mergeBlockFormat(centred);
  // Each block's own character format is set as well, so empty paragraphs and text typed at a
  // block's end also come out in Arial 10.
  for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
    QTextCursor blockCursor(block);
    blockCursor.setBlockCharFormat(font);
  }
  // The cursor goes to the start with the same format, so the next typing matches the samples.
  editor.moveCursor(QTextCursor::Start);
  editor.setCurrentCharFormat(font);
}

} // namespace

InvitationForm::InvitationForm(Table& settings, PrinterCanvas& canvas, Dialogs& dialogs,
                               AppState& state, QWidget* parent)
    : PageScreen(parent), m_settings(settings), m_canvas(canvas), m_dialogs(dialogs),
      m_state(state) {
  setObjectName(QStringLiteral("TInvitationForm")); // the form's name as the program knows it

  m_editor = new QTextEdit(this);
  m_editor->setObjectName(QStringLiteral("CardEditor"));
  m_editor->setAccessibleName(QStringLiteral("Card text"));
  m_editor->setFont(QFont(QStringLiteral("Arial"), 10));
  m_editor->setAcceptRichText(true);
  m_editor->setAlignment(Qt::AlignHCenter);
  m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
  connectGuarded(m_dialogs, m_editor, &QWidget::customContextMenuRequested, this,
                 [this](const QPoint& at) {
                   QMenu* menu = RichTextEditing::contextMenu(*m_editor, m_dialogs, this);
                   // A fresh menu is built on each request and is deleted when it closes.
                   menu->setAttribute(Qt::WA_DeleteOnClose);
                   menu->popup(m_editor->viewport()->mapToGlobal(at));
                 });

  auto* right = new QWidget(this);
  auto* columns = new QHBoxLayout(right);
  columns->setContentsMargins(0, 0, 0, 0);
  auto* first = new QVBoxLayout;
  first->addWidget(createCardGroup());
  QPushButton* font = button(QStringLiteral("Font (for selected text)"), "FontButton");
  first->addWidget(font);
  QPushButton* advanced = button(QStringLiteral("Advanced Setup"), "AdvancedSetupButton");
  first->addWidget(advanced);
  m_margins = new CardMarginBox(m_settings, m_dialogs, this);
  first->addWidget(m_margins);
  first->addStretch();
  auto* second = new QVBoxLayout;
  m_size = new CardSizeBox(m_dialogs, this);
  second->addWidget(m_size);
  second->addWidget(createSampleRow());
  m_printerSetup = button(QStringLiteral("Printer Set&up"), "PrinterSetupButton");
  second->addWidget(m_printerSetup);
  QPushButton* print = button(QStringLiteral("&Print"), "PrintButton");
  second->addWidget(print);
  QPushButton* preview = button(QStringLiteral("Pre&view"), "PreviewButton");
  second->addWidget(preview);
  second->addStretch();
  columns->addLayout(first);
  columns->addLayout(second);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_editor, 1);
  layout->addWidget(right);

  connectGuarded(m_dialogs, font, &QPushButton::clicked, this,
                 [this] { RichTextEditing::chooseFontForSelection(*m_editor, m_dialogs, this); });
  connectGuarded(m_dialogs, advanced, &QPushButton::clicked, this,
                 &InvitationForm::openEditorWindow);
  connectGuarded(m_dialogs, m_size, &CardSizeBox::autoSetMarginsClicked, this,
                 &InvitationForm::autoSetMargins);
  connectGuarded(m_dialogs, m_printerSetup, &QPushButton::clicked, this,
                 [this] { m_canvas.printDialog(this); });
  connectGuarded(m_dialogs, print, &QPushButton::clicked, this,
                 [this] { printCard(PrintTarget::Printer); });
  connectGuarded(m_dialogs, preview, &QPushButton::clicked, this,
                 [this] { printCard(PrintTarget::Preview); });

  // Bound to the ceremony card until a page show or a card click binds the selected one.
  const Fields& f = fields();
  // Plain text read from the field is shown in the sample style by plainCardStyle.
  m_textBinding = new RichTextBinding(m_editor, m_settings, f.text, plainCardStyle);
  connectGuarded(
      m_dialogs, m_textBinding, &RichTextBinding::readError, this, [this](const QString& error) {
        m_dialogs.message(QStringLiteral("The card text could not be read completely; what could "
                                         "be read is shown.\n\n%1")
                              .arg(error),
                          QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      });
  // The margins bind to the same card's fields as the text.
  m_margins->bindTo(f.top, f.left, f.landscape);
  // m_lock already exists because createSampleRow ran earlier in this constructor; moving that
  // call below this line would bind a null box.
  m_lockBinding = FieldBinding::bind(m_dialogs, m_lock, m_settings, f.lock);
  connectGuarded(m_dialogs, m_lock, &QCheckBox::toggled, this, &InvitationForm::updateLock);
  // Sets the scroller and label to match the lock as just loaded.
  updateLock();
}

// Always follows m_card, so every reader of the fields sees the card bound last.
const InvitationForm::Fields& InvitationForm::fields() const { return cardFields(m_card); }

QPushButton* InvitationForm::button(const QString& caption, const char* name) {
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QWidget* InvitationForm::createCardGroup() {
  auto* group = new QGroupBox(QStringLiteral("Card"), this);
  group->setObjectName(QStringLiteral("CardGroup"));
  auto* layout = new QVBoxLayout(group);
  m_ceremony = new QRadioButton(QStringLiteral("Ceremony"), group);
  m_ceremony->setObjectName(QStringLiteral("CeremonyRadioButton"));
  m_ceremony->setChecked(true);
  m_reception = new QRadioButton(QStringLiteral("Reception"), group);
  m_reception->setObjectName(QStringLiteral("ReceptionRadioButton"));
  layout->addWidget(m_ceremony);
  layout->addWidget(m_reception);
  // Only user clicks rebind the card; bindCard sets the buttons itself without signals.
  connectGuarded(m_dialogs, m_ceremony, &QRadioButton::clicked, this,
                 [this] { bindCard(Card::Ceremony); });
  connectGuarded(m_dialogs, m_reception, &QRadioButton::clicked, this,
                 [this] { bindCard(Card::Reception); });
  return group;
}

QWidget* InvitationForm::createSampleRow() {
  auto* group = new QWidget(this);
  auto* layout = new QHBoxLayout(group);
  layout->setContentsMargins(0, 0, 0, 0);
  m_sampleScroller = new QScrollBar(Qt::Horizontal, group);
  m_sampleScroller->setObjectName(QStringLiteral("SamplesScrollBar"));
  m_sampleScroller->setMinimumWidth(60);
  // One sample per step. The range is set by loadSamples, and a value change takes the sample at
  // that position.
  m_sampleScroller->setPageStep(1);
  m_sampleScroller->setAccessibleName(QStringLiteral("Samples"));
  m_samplesLabel = new QLabel(QStringLiteral("Samples"), group);
  m_samplesLabel->setObjectName(QStringLiteral("SamplesLabel"));
  m_lock = new QCheckBox(QStringLiteral("Lock"), group);
  m_lock->setObjectName(QStringLiteral("LockCheckBox"));
  m_lock->setToolTip(QStringLiteral("Keep the samples from replacing your text"));
  layout->addWidget(m_sampleScroller, 1);
  layout->addWidget(m_samplesLabel);
  layout->addWidget(m_lock);
  connectGuarded(m_dialogs, m_sampleScroller, &QScrollBar::valueChanged, this,
                 &InvitationForm::takeSample);
  return group;
}

void InvitationForm::pageShown() {
  // The first showing always binds the ceremony card. Later showings keep the card bound last,
  // which also reloads its samples.
  bindCard(m_shownOnce ? m_card : Card::Ceremony);
  m_shownOnce = true;
  setPrinterOrientation();
  m_printerSetup->setFocus();
}

void InvitationForm::pageLeaving() {
  // Text, margins and lock are written into the settings record before the post attempt.
  commitCard();
  // the closing save tries again; leaving the page is not held up
  postPending(m_settings, "on leaving the page");
}

// Writes each binding's edits into the current card's fields. The order does not matter, but all
// three must run before printing reads the margins back from the settings.
void InvitationForm::commitCard() {
  m_textBinding->commit();
  m_margins->commit();
  m_lockBinding->commit();
}

void InvitationForm::postSettings() {
  // Posts only a record that is open and in edit; otherwise nothing happens.
  if (m_settings.isOpen() && m_settings.isEditing())
    m_settings.post();
}

void InvitationForm::setPrinterOrientation() {
  m_canvas.setOrientation(m_margins->landscape() ? PrinterCanvas::Orientation::Landscape
                                                 : PrinterCanvas::Orientation::Portrait);
}

void InvitationForm::bindCard(Card card) {
  // The text goes into the old card's field and is posted before the field changes, so switching
  // cards does not carry one card's text into the other.
  m_textBinding->commit();
  postSettings();
  m_card = card;
  {
    // The buttons are set quietly, so this change raises none of their signals.
    const QSignalBlocker ceremony(m_ceremony), reception(m_reception);
    m_ceremony->setChecked(card == Card::Ceremony);
    m_reception->setChecked(card == Card::Reception);
  }
  const Fields& f = fields();
  m_textBinding->setField(f.text);
  m_margins->bindTo(f.top, f.left, f.landscape);
  m_lockBinding->setField(f.lock);
  // The lock field has just changed, so the enabled state follows the new card's lock.
  updateLock();
  loadSamples();
}

void InvitationForm::loadSamples() {
  QString error;
  const QByteArray bytes =
      InstallationFiles::read(QDir(m_state.dataDirectory).filePath(fields().sampleFile), error);
  // On a read error the warning is shown, and the previous samples and scroller range are kept.
  if (!error.isEmpty()) {
    m_dialogs.message(error, QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  m_samples = decodeText(bytes);
  // Moving the scroller here takes no sample.
  const QSignalBlocker quiet(m_sampleScroller);
  // One position more than the blank-line count, for example positions 0 to 3 for three blank
  // lines. The reset to 0 under the blocker takes no sample.
  m_sampleScroller->setRange(0, InvitationRules::blankLineCount(m_samples));
  m_sampleScroller->setValue(0);
}

void InvitationForm::updateLock() {
  const bool unlocked = !m_lock->isChecked();
  // A locked card greys out the scroller and its label.
  m_sampleScroller->setEnabled(unlocked);
  m_samplesLabel->setEnabled(unlocked);
}

void InvitationForm::takeSample(int position) {
  // Checked again here, so a value change while locked still replaces nothing.
  if (m_lock->isChecked())
    return;
  // The sample block replaces the card text through the binding, as if the user had stored it.
  m_textBinding->store(InvitationRules::sampleBlock(m_samples, position));
}

// Reads the stored margins, not the boxes, which is why callers commit first. An empty entry
// counts as 0, for example top "" and left "0.5" give (0, 0.5). The first invalid entry is
// reported, its box takes focus, and the result is nothing.
std::optional<std::pair<double, double>> InvitationForm::readMargins() {
  const Fields& f = fields();
  const double page = longerPageSideInches(m_canvas);
  double values[2] = {};
  const std::pair<const QString*, QLineEdit*> margins[2] = {{&f.top, m_margins->top()},
                                                            {&f.left, m_margins->left()}};
  for (int i = 0; i < 2; ++i) {
    const QString text = SettingsRecord::readText(m_settings, *margins[i].first).trimmed();
    if (text.isEmpty())
      continue;
    const std::optional<double> value =
        InchEntry::readMeasure(text, InchEntry::Measure::Margin, page);
    if (!value) {
      m_dialogs.message(InchEntry::invalidNumberMessage(text, InchEntry::Measure::Margin, page),
                        QStringLiteral("Vowcraft"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      margins[i].second->setFocus();
      return std::nullopt;
    }
    values[i] = *value;
  }
  return std::pair{values[0], values[1]};
}

void InvitationForm::autoSetMargins() {
  const std::optional<CardSizeBox::CardSize> size = m_size->readSize();
  if (!size)
    return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The guard restores the cursor on every exit from here on.
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

  // The canvas measures in the editor's default font. "YyJj" has both ascenders and descenders, so
  // lineHeight spans a full line.
  m_canvas.setFont(m_editor->document()->defaultFont());
  const int lineHeight = m_canvas.textHeight(QStringLiteral("YyJj"));
  const int lines = InvitationRules::lineCount(m_editor->document()->toPlainText());
  // The text height in printer dots is lineHeight × lines. The resolution lets autoSetMargins
  // relate dots to the card's inches.
  const InvitationRules::AutoMargins margins = InvitationRules::autoSetMargins(
      size->width, size->height, size->sections, lineHeight * lines, m_canvas.dotsPerInchY());
  const Fields& f = fields();
  // The computed values are written into the current card's settings fields.
  editSetting(m_settings, f.top, margins.top);
  editSetting(m_settings, f.left, margins.left);
  editSetting(m_settings, f.landscape, margins.landscape);
}

void InvitationForm::printCard(PrintTarget target) {
  // Commits first so that readMargins reads the entries just typed. The orientation is set on the
  // canvas before the job runs.
  commitCard();
  const Fields& f = fields();
  setPrinterOrientation();
  const auto margins = readMargins();
  if (!margins)
    return;
  const double top = margins->first, left = margins->second;
  // The card goes straight to the printer chosen with "Printer Setup".
  runPrintJob({m_canvas, m_dialogs}, target, this,
              {.askPrinter = false, .draw = [&](PrinterCanvas& canvas) {
                 // Prints the editor's document at the read top and left margins, with the card's
                 // print title and scales of 1.0.
                 return canvas.printRichText(*m_editor->document(), f.printTitle, top, left, 1.0,
                                             1.0);
               }});
}

void InvitationForm::openEditorWindow() {
  // Only one editor window exists at a time; a second request brings the open one forward.
  if (m_editorWindow) {
    m_editorWindow->raise();
    m_editorWindow->activateWindow();
    return;
  }
  commitCard();
  const Fields& f = fields();
  setPrinterOrientation();
  const auto margins = readMargins();
  if (!margins)
    return;
  const RichTextEditorWindow::PageSetup page{margins->first, margins->second, 1.0, 1.0};
  // The window works on an RTF copy of the card. Its saves come back through the text binding, and
  // its closing writes its page setup back.
  m_editorWindow = new RichTextEditorWindow(Rtf::write(*m_editor->document()), page, f.printTitle,
                                            m_canvas, m_dialogs, this);
  connectGuarded(m_dialogs, m_editorWindow.data(), &RichTextEditorWindow::saved, this,
                 [this](const QString& rtf) { m_textBinding->store(rtf); });
  connectGuarded(m_dialogs, m_editorWindow.data(), &RichTextEditorWindow::finished, this,
                 &InvitationForm::editorWindowClosed);
  m_editorWindow->show();
}

void InvitationForm::editorWindowClosed() {
  // Nothing is written back once the window is gone.
  if (!m_editorWindow)
    return;
  const RichTextEditorWindow::PageSetup page = m_editorWindow->pageSetup();
  const Fields& f = fields();
  // Margins are stored as their shortest decimal text. The landscape flag follows the canvas
  // orientation, which the window may have changed.
  editSetting(m_settings, f.top, InchEntry::shortestDecimal(page.top));
  editSetting(m_settings, f.left, InchEntry::shortestDecimal(page.left));
  editSetting(m_settings, f.landscape,
              m_canvas.orientation() == PrinterCanvas::Orientation::Landscape);
}
