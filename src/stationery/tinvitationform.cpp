// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/tinvitationform.h"

#include "print/inchentry.h"
#include "print/printercanvas.h"
#include "print/printrun.h"
#include "richtext/rtfwriter.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/installationfiles.h"
#include "shell/settingsrecord.h"
#include "stationery/invitationrules.h"
#include "stationery/richtextbinding.h"
#include "stationery/richtextediting.h"
#include "stationery/richtexteditorwindow.h"
#include "stationery/stationeryforms.h"
#include "store/storeerror.h"
#include "store/table.h"
#include "store/textdecoding.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

// The settings fields of one card, the sample file its text can be taken from, and the title its
// print job carries.
struct TInvitationForm::Fields {
  QString text, top, left, landscape, lock, sampleFile, printTitle;
};

namespace {

const TInvitationForm::Fields& cardFields(TInvitationForm::Card card) {
  static const TInvitationForm::Fields ceremony{
      SettingsField::InvMemo,        SettingsField::InvEd4,    SettingsField::InvEd5,
      SettingsField::InviteLandEnvl, SettingsField::InvCkLock, QStringLiteral("invite.txt"),
      QStringLiteral("Invitation")};
  static const TInvitationForm::Fields reception{
      SettingsField::ReceptMemo,       SettingsField::ReceptEd4,    SettingsField::ReceptEd5,
      SettingsField::ReceptLandEnvl,   SettingsField::ReceptCkLock, QStringLiteral("recept.txt"),
      QStringLiteral("Reception Card")};
  // Any card other than Ceremony gets the reception set.
  return card == TInvitationForm::Card::Ceremony ? ceremony : reception;
}

// Plain text (a sample, an older record) shows centred in Arial 10, as the samples always
// have.
void plainCardStyle(QTextEdit& editor) {
  QTextCursor cursor(editor.document());
  cursor.select(QTextCursor::Document);
  QTextCharFormat font;
  font.setFontFamilies(QStringList{QStringLiteral("Arial")});
  font.setFontPointSize(10);
  cursor.mergeCharFormat(font);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.mergeBlockFormat(centred);
  // The selection-wide merge does not change each block's own character format, which covers empty
  // lines and text typed at a block's start, so every block gets Arial 10 as well.
  for (QTextBlock block = editor.document()->begin(); block.isValid(); block = block.next()) {
    QTextCursor blockCursor(block);
    blockCursor.setBlockCharFormat(font);
  }
  // The cursor goes to the start with Arial 10 current, so typing into the card continues in that
  // font.
  editor.moveCursor(QTextCursor::Start);
  editor.setCurrentCharFormat(font);
}

} // namespace

// The editor fills the left side, and two columns of groups and buttons sit at the right. The
// groups must be built before the bindings at the end, because those bind m_top, m_left,
// m_landscape and m_lock, which only the create functions assign.
TInvitationForm::TInvitationForm(Table& settings, PrinterCanvas& canvas, Dialogs& dialogs,
                                 AppState& state, QWidget* parent)
    : PageScreen(parent), m_settings(settings), m_canvas(canvas), m_dialogs(dialogs),
      m_state(state) {
  setObjectName(QStringLiteral("TInvitationForm"));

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
                   // The menu deletes itself on closing, so a new one is built for each request.
                   // The click point is in viewport coordinates, hence the mapping from the
                   // viewport.
                   menu->setAttribute(Qt::WA_DeleteOnClose);
                   menu->popup(m_editor->viewport()->mapToGlobal(at));
                 });

  auto* right = new QWidget(this);
  auto* columns = new QHBoxLayout(right);
  columns->setContentsMargins(0, 0, 0, 0);
  auto* first = new QVBoxLayout;
  first->addWidget(createCardGroup());
  first->addWidget(button(QStringLiteral("Font (for selected text)"), "FontButton"));
  first->addWidget(button(QStringLiteral("Advanced Setup"), "AdvancedSetupButton"));
  first->addWidget(createMarginGroup());
  first->addStretch();
  auto* second = new QVBoxLayout;
  second->addWidget(createAutoMarginGroup());
  second->addWidget(createSampleGroup());
  m_printerSetup = button(QStringLiteral("Printer Set&up"), "PrinterSetupButton");
  second->addWidget(m_printerSetup);
  second->addWidget(button(QStringLiteral("&Print"), "PrintButton"));
  second->addWidget(button(QStringLiteral("Pre&view"), "PreviewButton"));
  second->addStretch();
  columns->addLayout(first);
  columns->addLayout(second);

  auto* layout = new QHBoxLayout(this);
  layout->addWidget(m_editor, 1);
  layout->addWidget(right);

  // The buttons are found by the object names that button() gave them.
  connectGuarded(m_dialogs, findChild<QPushButton*>(QStringLiteral("FontButton")),
                 &QPushButton::clicked, this, [this] { FontButtonClick(); });
  connectGuarded(m_dialogs, findChild<QPushButton*>(QStringLiteral("AdvancedSetupButton")),
                 &QPushButton::clicked, this, [this] { AdvancedSetupClick(); });
  connectGuarded(m_dialogs, m_printerSetup, &QPushButton::clicked, this,
                 [this] { PrinterSetupClick(); });
  connectGuarded(m_dialogs, findChild<QPushButton*>(QStringLiteral("PrintButton")),
                 &QPushButton::clicked, this, [this] { PrintCard(PrintTarget::Printer); });
  connectGuarded(m_dialogs, findChild<QPushButton*>(QStringLiteral("PreviewButton")),
                 &QPushButton::clicked, this, [this] { PrintCard(PrintTarget::Preview); });

  // Bound to the ceremony card until a page show or a card click binds the selected one.
  const Fields& f = fields();
  // plainCardStyle is handed to the binding for card text that is not rich text, such as a sample.
  m_textBinding = new RichTextBinding(m_editor, m_settings, f.text, plainCardStyle);
  connectGuarded(
      m_dialogs, m_textBinding, &RichTextBinding::readError, this, [this](const QString& error) {
        m_dialogs.message(QStringLiteral("The card text could not be read completely; what could "
                                         "be read is shown.\n\n%1")
                              .arg(error),
                          QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      });
  // The order matters: bindCard() rebinds by index, 0 top, 1 left, 2 landscape, 3 lock.
  m_bindings = {FieldBinding::bind(m_dialogs, m_top, m_settings, f.top),
                FieldBinding::bind(m_dialogs, m_left, m_settings, f.left),
                FieldBinding::bind(m_dialogs, m_landscape, m_settings, f.landscape),
                FieldBinding::bind(m_dialogs, m_lock, m_settings, f.lock)};
  connectGuarded(m_dialogs, m_lock, &QCheckBox::toggled, this, [this] { updateLock(); });
  // Called once here so that the sample controls match the lock box as first loaded.
  updateLock();
}

const TInvitationForm::Fields& TInvitationForm::fields() const { return cardFields(m_card); }

QPushButton* TInvitationForm::button(const QString& caption, const char* name) {
  // The parent owns the button. The object name lets findChild and tests reach it.
  auto* b = new QPushButton(caption, this);
  b->setObjectName(QString::fromLatin1(name));
  return b;
}

QWidget* TInvitationForm::createCardGroup() {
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
  // clicked is used rather than toggled, so only a user's click rebinds. bindCard() sets both
  // buttons under signal blockers.
  connectGuarded(m_dialogs, m_ceremony, &QRadioButton::clicked, this,
                 [this] { CardRadioClick(Card::Ceremony); });
  connectGuarded(m_dialogs, m_reception, &QRadioButton::clicked, this,
                 [this] { CardRadioClick(Card::Reception); });
  return group;
}

QWidget* TInvitationForm::createMarginGroup() {
  auto* group = new QGroupBox(QStringLiteral("Margins in Inches"), this);
  group->setObjectName(QStringLiteral("MarginGroup"));
  auto* grid = new QGridLayout(group);
  const struct {
    const char* caption;
    const char* box;
    const char* up;
    const char* down;
  } rows[] = {{"Top", "TopMarginEdit", "Up", "Dwn"},
              {"Left", "LeftMarginEdit", "BitBtn2", "BitBtn3"}};
  for (int row = 0; row < 2; ++row) {
    auto* label = new QLabel(QString::fromLatin1(rows[row].caption), group);
    auto* box = new QLineEdit(group);
    box->setObjectName(QString::fromLatin1(rows[row].box));
    box->setMaximumWidth(90);
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    box->setToolTip(QStringLiteral("Inches; fractions like 6-1/2 are welcome"));
    (row == 0 ? m_top : m_left) = box;
    // Finishing an edit turns fractions such as 6-1/2 into decimals through MarginEditExit().
    connectGuarded(m_dialogs, box, &QLineEdit::editingFinished, this,
                   [this, box] { MarginEditExit(box); });
    auto* nudges = new QVBoxLayout;
    nudges->setSpacing(0);
    // Two arrow buttons are stacked beside each box, up first. Each one passes its box and
    // direction to NudgeClick().
    for (bool up : {true, false}) {
      auto* nudge = new QToolButton(group);
      nudge->setObjectName(QString::fromLatin1(up ? rows[row].up : rows[row].down));
      nudge->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
      nudge->setToolTip(QStringLiteral("Change Value"));
      nudge->setAccessibleName(QStringLiteral("%1 %2").arg(
          label->text(), up ? QStringLiteral("up 1/8 inch") : QStringLiteral("down 1/8 inch")));
      nudge->setFixedSize(22, 13);
      nudges->addWidget(nudge);
      connectGuarded(m_dialogs, nudge, &QToolButton::clicked, this,
                     [this, box, up] { NudgeClick(box, up); });
    }
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addLayout(nudges, row, 2);
  }
  m_landscape = new QCheckBox(QStringLiteral("Landscape"), group);
  m_landscape->setObjectName(QStringLiteral("LandscapeCheckBox"));
  grid->addWidget(m_landscape, 2, 0, 1, 3);
  return group;
}

QWidget* TInvitationForm::createAutoMarginGroup() {
  auto* group = new QGroupBox(QStringLiteral("Card Size"), this);
  group->setObjectName(QStringLiteral("AutoMarginGroup"));
  auto* grid = new QGridLayout(group);
  const struct {
    const char* caption;
    const char* name;
    const char* start;
    const char* after;
  } rows[] = {{"Width", "WidthEdit", "6", "inches"},
              {"Height", "HeightEdit", "9", "inches"},
              {"Folded in", "FoldedEdit", "2", "Section(s)"}};
  for (int row = 0; row < 3; ++row) {
    auto* label = new QLabel(QString::fromLatin1(rows[row].caption), group);
    auto* box = new QLineEdit(QString::fromLatin1(rows[row].start), group);
    box->setObjectName(QString::fromLatin1(rows[row].name));
    box->setMaximumWidth(60);
    label->setBuddy(box);
    box->setAccessibleName(label->text());
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    grid->addWidget(new QLabel(QString::fromLatin1(rows[row].after), group), row, 2);
    (row == 0 ? m_width : row == 1 ? m_height : m_folded) = box;
  }
  grid->addWidget(new QLabel(QStringLiteral("(1 = not folded)"), group), 3, 0, 1, 3);
  QPushButton* autoSet = button(QStringLiteral("Auto Set Margins"), "AutoSetMarginsButton");
  autoSet->setToolTip(QStringLiteral("Centre the text on the card (or on its printed section)"));
  grid->addWidget(autoSet, 4, 0, 1, 3);
  connectGuarded(m_dialogs, autoSet, &QPushButton::clicked, this,
                 [this] { AutoSetMarginsClick(); });
  return group;
}

QWidget* TInvitationForm::createSampleGroup() {
  auto* group = new QWidget(this);
  auto* layout = new QHBoxLayout(group);
  layout->setContentsMargins(0, 0, 0, 0);
  m_sampleScroller = new QScrollBar(Qt::Horizontal, group);
  m_sampleScroller->setObjectName(QStringLiteral("SamplesScrollBar"));
  m_sampleScroller->setMinimumWidth(60);
  // A page step of 1 makes each click in the trough move to the next sample, not skip several.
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
                 [this](int position) { SamplesScroll(position); });
  return group;
}

void TInvitationForm::pageShown() {
  // The first show always binds the ceremony card. Later shows keep the card chosen last. The
  // canvas then takes the bound card's orientation.
  bindCard(m_shownOnce ? m_card : Card::Ceremony);
  m_shownOnce = true;
  m_canvas.setOrientation(m_landscape->isChecked() ? PrinterCanvas::Orientation::Landscape
                                                   : PrinterCanvas::Orientation::Portrait);
  m_printerSetup->setFocus();
}

void TInvitationForm::pageLeaving() {
  // Edits still in the editor or boxes are written to the settings record before it is posted.
  m_textBinding->commit();
  for (FieldBinding* binding : m_bindings)
    binding->commit();
  try {
    postSettings();
  } catch (const std::exception& error) {
    // the closing save tries again; leaving the page is not held up
    logIgnoredError(m_settings.tableName(), "post on leaving the page", error);
  }
}

void TInvitationForm::postSettings() {
  // Posting happens only with a record open and in edit, so this can be called whether or not
  // anything changed.
  if (m_settings.isOpen() && m_settings.isEditing())
    m_settings.post();
}

void TInvitationForm::CardRadioClick(Card card) { bindCard(card); }

void TInvitationForm::bindCard(Card card) {
  // The card being left is committed and posted before m_card changes. Otherwise its text would be
  // written into the field of the card now bound.
  m_textBinding->commit();
  postSettings();
  m_card = card;
  {
    // The blockers keep the checks set here from reaching CardRadioClick again.
    const QSignalBlocker ceremony(m_ceremony), reception(m_reception);
    m_ceremony->setChecked(card == Card::Ceremony);
    m_reception->setChecked(card == Card::Reception);
  }
  const Fields& f = fields();
  m_textBinding->setField(f.text);
  m_bindings[0]->setField(f.top);
  m_bindings[1]->setField(f.left);
  m_bindings[2]->setField(f.landscape);
  m_bindings[3]->setField(f.lock);
  updateLock();
  // The sample list and the scroller follow the card now bound.
  loadSamples();
}

void TInvitationForm::loadSamples() {
  QString error;
  const QByteArray bytes =
      InstallationFiles::read(QDir(m_state.dataDirectory).filePath(fields().sampleFile), error);
  // On a read error only the warning is shown. m_samples and the scroller keep the previous card's
  // samples.
  if (!error.isEmpty()) {
    m_dialogs.message(error, QString(), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  m_samples = decodeText(bytes);
  // m_updating keeps setValue(0) from replacing the card text through SamplesScroll().
  m_updating = true;
  // The scroller's largest position is the count InvitationRules::blankLineCount gives for the
  // samples, and each position is passed to sampleBlock().
  m_sampleScroller->setRange(0, InvitationRules::blankLineCount(m_samples));
  m_sampleScroller->setValue(0);
  m_updating = false;
}

void TInvitationForm::updateLock() {
  // A locked card disables the scroller and its label. SamplesScroll() also checks the lock
  // itself.
  const bool unlocked = !m_lock->isChecked();
  m_sampleScroller->setEnabled(unlocked);
  m_samplesLabel->setEnabled(unlocked);
}

void TInvitationForm::SamplesScroll(int position) {
  // Nothing is stored while the samples are loading, while the card is locked, or while the
  // application is busy.
  if (m_updating || m_lock->isChecked() || m_state.busy)
    return;
  m_textBinding->store(InvitationRules::sampleBlock(m_samples, position));
}

void TInvitationForm::FontButtonClick() {
  RichTextEditing::chooseFontForSelection(*m_editor, m_dialogs, this);
}

void TInvitationForm::writeField(const QString& field, const QVariant& value) {
  // The record is put in edit and left unposted. A later postSettings() or leaving the page posts
  // it. Booleans go to boolean fields, and any other value is written as its string form.
  m_settings.edit();
  if (value.typeId() == QMetaType::Bool)
    m_settings.setBoolean(field, value.toBool());
  else
    m_settings.setString(field, value.toString());
}

void TInvitationForm::MarginEditExit(QLineEdit* box) {
  FieldBinding* binding = FieldBinding::of(box);
  if (!binding)
    return;
  // Unchanged text writes nothing. A converted fraction is written as its decimal text. A missing
  // dash shows a message, writes the converted text anyway, and returns focus to the box. An
  // invalid entry warns, writes nothing and returns focus.
  const InchEntry::Fraction fraction = InchEntry::convertFraction(box->text());
  switch (fraction.outcome) {
  case InchEntry::Fraction::Outcome::Unchanged:
    return;
  case InchEntry::Fraction::Outcome::Converted:
    writeField(binding->field(), fraction.text);
    return;
  case InchEntry::Fraction::Outcome::DashMissing:
    m_dialogs.message(InchEntry::dashMissingMessage());
    writeField(binding->field(), fraction.text);
    box->setFocus();
    return;
  case InchEntry::Fraction::Outcome::Invalid:
    m_dialogs.message(InchEntry::invalidEntryMessage(box->text()), QString(), Dialogs::Buttons::Ok,
                      Dialogs::Icon::Warning);
    box->setFocus();
    return;
  }
}

void TInvitationForm::NudgeClick(QLineEdit* box, bool up) {
  FieldBinding* binding = FieldBinding::of(box);
  if (!binding)
    return;
  // Committing first makes the nudge start from what the box shows. The nudged value is then
  // posted at once, unlike the other writes.
  binding->commit();
  writeField(binding->field(), InchEntry::nudge(box->text(), up));
  postSettings();
}

// Margins are read from the settings record rather than from the boxes, so callers commit the
// bindings first. An empty margin counts as 0. The longer page side is what readMeasure checks a
// margin against. The first bad margin warns, takes the focus and stops, so a bad top margin is
// reported before the left one is read.
std::optional<std::pair<double, double>> TInvitationForm::readMargins() {
  const Fields& f = fields();
  const double page = longerPageSideInches(m_canvas);
  double values[2] = {};
  const std::pair<const QString*, QLineEdit*> margins[2] = {{&f.top, m_top}, {&f.left, m_left}};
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

void TInvitationForm::AutoSetMarginsClick() {
  // A card's side is a size on the paper: "nan", "inf" or 0 would be written back as a
  // margin no print can use.
  const auto cardSide = [](const QLineEdit* box) -> std::optional<float> {
    bool ok = false;
    const float value = box->text().trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(value) || value <= 0 || value > 100)
      return std::nullopt;
    return value;
  };
  const std::optional<float> width = cardSide(m_width);
  if (!width) {
    m_dialogs.message(QStringLiteral("Invalid Width"));
    m_width->setFocus();
    return;
  }
  const std::optional<float> height = cardSide(m_height);
  if (!height) {
    m_dialogs.message(QStringLiteral("Invalid Height"));
    m_height->setFocus();
    return;
  }
  bool ok = false;
  // "Folded in" must be a whole number of at least 1. For example, "2.5" fails toInt and is
  // refused.
  const int sections = m_folded->text().trimmed().toInt(&ok);
  if (!ok || sections < 1) {
    m_dialogs.message(QStringLiteral("Invalid Number of Sections\n\n\"Folded in\" takes a whole "
                                     "number: 1 for a card that is not folded, 2 or more for "
                                     "a card folded in that many sections."));
    m_folded->setFocus();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The guard restores the cursor on every way out of the rest of the function, including an
  // exception.
  const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

  // The height is measured in the printer's units with the editor's default font. "YyJj" spans
  // both ascenders and descenders. For example, 50 dots per line times 8 lines gives 400 dots of
  // text, which is passed on with the printer's vertical dots per inch.
  m_canvas.setFont(m_editor->document()->defaultFont());
  const int lineHeight = m_canvas.textHeight(QStringLiteral("YyJj"));
  const int lines = InvitationRules::lineCount(m_editor->document()->toPlainText());
  const InvitationRules::AutoMargins margins = InvitationRules::autoSetMargins(
      *width, *height, sections, lineHeight * lines, m_canvas.dotsPerInchY());
  const Fields& f = fields();
  // The new top, left and orientation are left unposted, like every writeField().
  writeField(f.top, margins.top);
  writeField(f.left, margins.left);
  writeField(f.landscape, margins.landscape);
}

void TInvitationForm::PrinterSetupClick() { m_canvas.printDialog(this); }

void TInvitationForm::PrintCard(PrintTarget target) {
  m_textBinding->commit();
  for (FieldBinding* binding : m_bindings)
    binding->commit();
  const Fields& f = fields();
  // The job prints in the orientation the Landscape box shows, whatever the canvas had before.
  m_canvas.setOrientation(m_landscape->isChecked() ? PrinterCanvas::Orientation::Landscape
                                                   : PrinterCanvas::Orientation::Portrait);
  // A margin that cannot be read stops the print, and focus is already on the bad box.
  const auto margins = readMargins();
  if (!margins)
    return;
  const double top = margins->first, left = margins->second;
  // The card goes straight to the printer chosen with "Printer Setup".
  runPrintJob({m_canvas, m_dialogs}, target, this,
              {.askPrinter = false, .draw = [&](PrinterCanvas& canvas) {
                 return canvas.printRichText(*m_editor->document(), f.printTitle, top, left, 1.0,
                                             1.0);
               }});
}

void TInvitationForm::AdvancedSetupClick() {
  // Only one editor window is open at a time: a second click brings it to the front.
  if (m_editorWindow) {
    m_editorWindow->raise();
    m_editorWindow->activateWindow();
    return;
  }
  m_textBinding->commit();
  for (FieldBinding* binding : m_bindings)
    binding->commit();
  const Fields& f = fields();
  m_canvas.setOrientation(m_landscape->isChecked() ? PrinterCanvas::Orientation::Landscape
                                                   : PrinterCanvas::Orientation::Portrait);
  const auto margins = readMargins();
  if (!margins)
    return;
  const RichTextEditorWindow::PageSetup page{margins->first, margins->second, 1.0, 1.0};
  // The window starts from the card as RTF, with the margins read from the settings. Each save
  // stores the new RTF back into the card through the binding, and closing the window runs
  // editorWindowClosed().
  m_editorWindow = new RichTextEditorWindow(Rtf::write(*m_editor->document()), page, f.printTitle,
                                            m_canvas, m_dialogs, this);
  connectGuarded(m_dialogs, m_editorWindow.data(), &RichTextEditorWindow::saved, this,
                 [this](const QString& rtf) { m_textBinding->store(rtf); });
  connectGuarded(m_dialogs, m_editorWindow.data(), &RichTextEditorWindow::finished, this,
                 &TInvitationForm::editorWindowClosed);
  m_editorWindow->show();
}

void TInvitationForm::editorWindowClosed() {
  if (!m_editorWindow)
    return;
  // The margins and orientation the window ended with replace the card's settings. The margins are
  // written as their shortest decimals, and the orientation is taken from the canvas.
  const RichTextEditorWindow::PageSetup page = m_editorWindow->pageSetup();
  const Fields& f = fields();
  writeField(f.top, InchEntry::shortestDecimal(page.top));
  writeField(f.left, InchEntry::shortestDecimal(page.left));
  writeField(f.landscape, m_canvas.orientation() == PrinterCanvas::Orientation::Landscape);
}
