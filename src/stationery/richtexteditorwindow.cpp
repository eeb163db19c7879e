// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/richtexteditorwindow.h"

#include "print/printrun.h"
#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "stationery/richtextediting.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolBar>

namespace {

// A plain 16 by 16 swatch, used as the icon of each colour entry and of the colour menu.
QIcon colorIcon(const QColor& color) {
  QPixmap pixmap(16, 16);
  pixmap.fill(color);
  return QIcon(pixmap);
}

} // namespace

// The window is application modal and deletes itself on close, so its result reaches the caller
// only through the saved and finished signals.
RichTextEditorWindow::RichTextEditorWindow(const QString& rtf, const PageSetup& page,
                                           const QString& printTitle, PrinterCanvas& canvas,
                                           Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_canvas(canvas), m_dialogs(dialogs), m_page(page),
      m_printTitle(printTitle) {
  setObjectName(QStringLiteral("RichTextEditorWindow"));
  setWindowTitle(QStringLiteral("Edit Rich Text"));
  setWindowModality(Qt::ApplicationModal);
  setAttribute(Qt::WA_DeleteOnClose);
  resize(760, 560);

  m_editor = new QTextEdit(this);
  m_editor->setObjectName(QStringLiteral("RichTextEditor"));
  m_editor->setAccessibleName(QStringLiteral("Card text"));
  // Arial 10 is the editor's base font, the one plain text is shown in.
  m_editor->setFont(QFont(QStringLiteral("Arial"), 10));
  if (Rtf::isRtf(rtf)) {
    Rtf::read(rtf, *m_editor->document());
  } else {
    // Plain text is selected whole and centred, so a card that never held RTF opens centred.
    m_editor->setPlainText(rtf);
    m_editor->selectAll();
    m_editor->setAlignment(Qt::AlignHCenter);
  }
  // Marking the loaded text unmodified keeps closeEvent from asking about changes the user never
  // made.
  m_editor->document()->setModified(false);
  // Moving to the start also drops the selection left by selectAll.
  m_editor->moveCursor(QTextCursor::Start);
  m_editor->setContextMenuPolicy(Qt::CustomContextMenu);
  // A new menu is built for each request and deletes itself once closed; popup does not block.
  connect(m_editor, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
    QMenu* menu = RichTextEditing::contextMenu(*m_editor, m_dialogs, this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(m_editor->viewport()->mapToGlobal(at));
  });
  setCentralWidget(m_editor);

  m_position = new QLabel(this);
  m_position->setObjectName(QStringLiteral("CursorPosition"));
  statusBar()->addPermanentWidget(m_position);
  createActions();

  // Cursor moves refresh both the format bar and the position; a format change at the same place
  // refreshes only the bar.
  connect(m_editor, &QTextEdit::cursorPositionChanged, this, [this] {
    updateFormatBar();
    updateStatus();
  });
  connect(m_editor, &QTextEdit::currentCharFormatChanged, this,
          &RichTextEditorWindow::updateFormatBar);
  updateFormatBar();
  updateStatus();
}

void RichTextEditorWindow::keyPressEvent(QKeyEvent* event) {
  // Escape closes the window, as it closes the program's dialogs; the editor passes it on.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

void RichTextEditorWindow::createActions() {
  // Each menu action gets an object name, a shortcut, the same text as tooltip and status tip, and
  // its handler connected through connectGuarded with the window's dialogs.
  const auto action = [this](QMenu* menu, const QString& caption, const char* name,
                             const QKeySequence& keys, const QString& hint, auto handler) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(keys);
    a->setToolTip(hint);
    a->setStatusTip(hint);
    connectGuarded(m_dialogs, a, &QAction::triggered, this, handler);
    return a;
  };

  QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
  QAction* save =
      action(file, QStringLiteral("&Save and Exit"), "SaveAndExit", QKeySequence::Save,
             QStringLiteral("Keep the text and close the editor"), [this] { saveAndExit(); });
  file->addSeparator();
  action(file, QStringLiteral("Page Set&up..."), "PageSetup", QKeySequence(),
         QStringLiteral("Margins and orientation of the printed card"),
         [this] { showPageSetup(); });
  // Inside this initializer the name print already means the QAction being declared, so the lambda
  // has to call this->print to reach the member function.
  QAction* print = action(file, QStringLiteral("&Print..."), "Print", QKeySequence::Print,
                          QStringLiteral("Print the card"), [this] { this->print(false); });
  action(file, QStringLiteral("Print Pre&view"), "PrintPreview", QKeySequence(),
         QStringLiteral("Show the printed card on screen"), [this] { this->print(true); });
  file->addSeparator();
  action(file, QStringLiteral("&Close"), "Close", QKeySequence(),
         QStringLiteral("Close the editor (Esc)"), [this] { close(); });

  QMenu* edit = menuBar()->addMenu(QStringLiteral("&Edit"));
  QAction* undo = action(edit, QStringLiteral("&Undo"), "Undo", QKeySequence::Undo,
                         QStringLiteral("Undo the last change"), [this] { m_editor->undo(); });
  QAction* redo = action(edit, QStringLiteral("&Redo"), "Redo", QKeySequence::Redo,
                         QStringLiteral("Redo what was undone"), [this] { m_editor->redo(); });
  // Undo and redo start disabled and then follow the editor's own undoAvailable and redoAvailable
  // signals.
  undo->setEnabled(false);
  redo->setEnabled(false);
  connect(m_editor, &QTextEdit::undoAvailable, undo, &QAction::setEnabled);
  connect(m_editor, &QTextEdit::redoAvailable, redo, &QAction::setEnabled);
  edit->addSeparator();
  action(edit, QStringLiteral("Cu&t"), "Cut", QKeySequence::Cut, QStringLiteral("Cut"),
         [this] { m_editor->cut(); });
  action(edit, QStringLiteral("&Copy"), "Copy", QKeySequence::Copy, QStringLiteral("Copy"),
         [this] { m_editor->copy(); });
  action(edit, QStringLiteral("&Paste"), "Paste", QKeySequence::Paste, QStringLiteral("Paste"),
         [this] { m_editor->paste(); });
  action(edit, QStringLiteral("Select &All"), "SelectAll", QKeySequence::SelectAll,
         QStringLiteral("Select all text"), [this] { m_editor->selectAll(); });

  QMenu* insert = menuBar()->addMenu(QStringLiteral("&Insert"));
  QAction* picture = action(insert, QStringLiteral("&Picture..."), "InsertPicture", QKeySequence(),
                            QStringLiteral("Insert a picture at the cursor"),
                            [this] { RichTextEditing::insertPicture(*m_editor, m_dialogs, this); });

  QMenu* format = menuBar()->addMenu(QStringLiteral("F&ormat"));
  action(format, QStringLiteral("&Font..."), "FontDialog", QKeySequence(),
         QStringLiteral("Font of the selected text"),
         [this] { RichTextEditing::chooseFontForSelection(*m_editor, m_dialogs, this); });
  action(format, QStringLiteral("&Tab Stops..."), "TabStops", QKeySequence(),
         QStringLiteral("Tab stops of the paragraph"),
         [this] { RichTextEditing::editTabStops(*m_editor, m_dialogs, this); });

  // The toolbar break puts the format bar on its own row under the command bar.
  QToolBar* commands = addToolBar(QStringLiteral("Commands"));
  commands->setObjectName(QStringLiteral("CommandBar"));
  commands->addAction(save);
  commands->addAction(print);
  commands->addAction(undo);
  commands->addAction(redo);
  commands->addAction(picture);
  addToolBarBreak();
  QToolBar* bar = addToolBar(QStringLiteral("Format"));
  bar->setObjectName(QStringLiteral("FormatBar"));

  m_fontBox = new QFontComboBox(bar);
  m_fontBox->setObjectName(QStringLiteral("FontBox"));
  m_fontBox->setAccessibleName(QStringLiteral("Font"));
  m_fontBox->setToolTip(QStringLiteral("Font"));
  bar->addWidget(m_fontBox);
  // textActivated comes only from the user's choice, so updateFormatBar setting the font does not
  // apply a format.
  connect(m_fontBox, &QFontComboBox::textActivated, this, [this](const QString& family) {
    QTextCharFormat f;
    f.setFontFamilies(QStringList{family});
    applyCharFormat(f);
  });
  m_sizeBox = new QComboBox(bar);
  m_sizeBox->setObjectName(QStringLiteral("SizeBox"));
  m_sizeBox->setAccessibleName(QStringLiteral("Size"));
  m_sizeBox->setToolTip(QStringLiteral("Size in points"));
  m_sizeBox->setEditable(true);
  for (int size : {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 32, 36, 48, 72})
    m_sizeBox->addItem(QString::number(size));
  bar->addWidget(m_sizeBox);
  // The size box is editable; text that is not a number or lies outside 1 to 1638 points is
  // ignored without a message.
  connect(m_sizeBox, &QComboBox::textActivated, this, [this](const QString& text) {
    bool ok = false;
    const double size = text.toDouble(&ok);
    if (ok && size >= 1 && size <= 1638) {
      QTextCharFormat f;
      f.setFontPointSize(size);
      applyCharFormat(f);
    }
  });

  // Makes a checkable Format action that is also placed on the bar; on trigger, apply fills a
  // format from the new checked state and applyCharFormat merges it. The outer lambda captures
  // format and bar by reference and is only called here, while the handler captures apply by
  // value.
  const auto toggle = [&](const QString& caption, const char* name, const QKeySequence& keys,
                          auto apply) {
    QAction* a = format->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    a->setCheckable(true);
    a->setShortcut(keys);
    a->setToolTip(QString(caption).remove(QLatin1Char('&')));
    connect(a, &QAction::triggered, this, [this, apply](bool on) {
      QTextCharFormat f;
      apply(f, on);
      applyCharFormat(f);
    });
    bar->addAction(a);
    return a;
  };
  format->addSeparator();
  m_bold =
      toggle(QStringLiteral("&Bold"), "Bold", QKeySequence::Bold, [](QTextCharFormat& f, bool on) {
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
      });
  m_italic = toggle(QStringLiteral("&Italic"), "Italic", QKeySequence::Italic,
                    [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
  m_underline = toggle(QStringLiteral("&Underline"), "Underline", QKeySequence::Underline,
                       [](QTextCharFormat& f, bool on) { f.setFontUnderline(on); });

  // Each colour's action is named Colour plus the name without blanks, "Forest Green" giving
  // "ColourForestGreen".
  QMenu* colors = format->addMenu(QStringLiteral("&Colour"));
  colors->setObjectName(QStringLiteral("ColourMenu"));
  const struct {
    const char* name;
    QColor color;
  } palette[] = {{"Black", Qt::black},
                 {"Plum", QColor(96, 64, 112)},
                 {"Burgundy", QColor(128, 0, 32)},
                 {"Navy", QColor(0, 0, 128)},
                 {"Forest Green", QColor(34, 85, 34)},
                 {"Gold", QColor(184, 134, 11)},
                 {"Silver Grey", QColor(112, 112, 112)},
                 {"Rose", QColor(200, 80, 120)}};
  for (const auto& entry : palette) {
    QAction* a = colors->addAction(colorIcon(entry.color), QString::fromLatin1(entry.name));
    a->setObjectName(QStringLiteral("Colour") + QString::fromLatin1(entry.name).remove(' '));
    connect(a, &QAction::triggered, this, [this, color = entry.color] {
      QTextCharFormat f;
      f.setForeground(color);
      applyCharFormat(f);
    });
  }
  // The menu's own action goes on the bar with a fixed swatch of the same colour as the Plum
  // entry; it does not change with the colour picked.
  QAction* colorAction = colors->menuAction();
  colorAction->setIcon(colorIcon(QColor(96, 64, 112)));
  colorAction->setToolTip(QStringLiteral("Colour of the selected text"));
  bar->addAction(colorAction);
  bar->addSeparator();

  format->addSeparator();
  // An action group is exclusive by default, so one alignment is checked at a time; each action
  // keeps its alignment in data for updateFormatBar to compare.
  auto* alignGroup = new QActionGroup(this);
  const struct {
    const char* caption;
    const char* name;
    Qt::Alignment alignment;
  } alignments[] = {{"Align &Left", "AlignLeft", Qt::AlignLeft},
                    {"&Centre", "AlignCentre", Qt::AlignHCenter},
                    {"Align &Right", "AlignRight", Qt::AlignRight},
                    {"&Justify", "AlignJustify", Qt::AlignJustify}};
  for (const auto& entry : alignments) {
    QAction* a = format->addAction(QString::fromLatin1(entry.caption));
    a->setObjectName(QString::fromLatin1(entry.name));
    a->setCheckable(true);
    a->setData(int(entry.alignment));
    a->setToolTip(QString::fromLatin1(entry.caption).remove(QLatin1Char('&')));
    alignGroup->addAction(a);
    bar->addAction(a);
    connect(a, &QAction::triggered, this, [this, alignment = entry.alignment] {
      RichTextEditing::setAlignment(*m_editor, alignment);
    });
    m_alignments << a;
  }
}

// With no selection, the format goes to the word under the cursor and also into the current
// format, so further typing keeps it; focus returns to the editor after a toolbar click.
void RichTextEditorWindow::applyCharFormat(const QTextCharFormat& format) {
  QTextCursor cursor = m_editor->textCursor();
  if (!cursor.hasSelection())
    cursor.select(QTextCursor::WordUnderCursor);
  cursor.mergeCharFormat(format);
  m_editor->mergeCurrentCharFormat(format);
  m_editor->setFocus();
}

// Shows the format at the cursor, resolved against the document's default font so unset properties
// read as displayed; setting the checks and the edit text emits no triggered or textActivated, so
// no format is applied back.
void RichTextEditorWindow::updateFormatBar() {
  const QTextCharFormat format = m_editor->currentCharFormat();
  const QFont font = format.font().resolve(m_editor->document()->defaultFont());
  // The blocker silences the font box's currentFontChanged while its font is set.
  const QSignalBlocker fontBlock(m_fontBox);
  m_fontBox->setCurrentFont(font);
  // A font sized in pixels has no point size and shows as 10.
  m_sizeBox->setEditText(QString::number(font.pointSizeF() > 0 ? font.pointSizeF() : 10));
  m_bold->setChecked(font.bold());
  m_italic->setChecked(font.italic());
  m_underline->setChecked(format.fontUnderline());
  // Only the horizontal bits are compared, so a vertical flag cannot leave every alignment
  // unchecked.
  const Qt::Alignment alignment = m_editor->alignment() & Qt::AlignHorizontal_Mask;
  for (QAction* a : m_alignments)
    a->setChecked(Qt::Alignment(a->data().toInt()) == alignment);
}

void RichTextEditorWindow::updateStatus() {
  const QTextCursor cursor = m_editor->textCursor();
  m_position->setText(QStringLiteral("Line %1, Column %2")
                          .arg(cursor.blockNumber() + 1)
                          .arg(cursor.positionInBlock() + 1));
}

// The RTF written from the document as it stands, loaded text and edits together.
QString RichTextEditorWindow::rtf() const { return Rtf::write(*m_editor->document()); }

// The margins stay in m_page for print; the orientation goes to the canvas.
void RichTextEditorWindow::setPageSetup(const PageSetup& page,
                                        PrinterCanvas::Orientation orientation) {
  m_page = page;
  m_canvas.setOrientation(orientation);
}

// m_saved is set first so the closeEvent that close triggers does not ask about keeping the
// changes.
void RichTextEditorWindow::saveAndExit() {
  m_saved = true;
  Q_EMIT saved(rtf());
  close();
}

// Preview and printer get the same drawing: the whole document with the print title, inside
// m_page's top, left, right and bottom margins.
void RichTextEditorWindow::print(bool preview) {
  runPrintJob({m_canvas, m_dialogs}, preview ? PrintTarget::Preview : PrintTarget::Printer, this,
              {.draw = [this](PrinterCanvas& canvas) {
                return canvas.printRichText(*m_editor->document(), m_printTitle, m_page.top,
                                            m_page.left, m_page.right, m_page.bottom);
              }});
}

// Four spin boxes for top, left, right and bottom in inches, from -5 to 20 in steps of 0.125, with
// three decimals so eighths show exactly; Cancel changes nothing.
void RichTextEditorWindow::showPageSetup() {
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("PageSetupDialog"));
  dialog.setWindowTitle(QStringLiteral("Page Setup"));
  auto* layout = new QFormLayout(&dialog);
  QDoubleSpinBox* boxes[4];
  const double values[4] = {m_page.top, m_page.left, m_page.right, m_page.bottom};
  const char* captions[4] = {
      "&Top (inches):", "&Left (inches):", "&Right (inches):", "&Bottom (inches):"};
  for (int i = 0; i < 4; ++i) {
    boxes[i] = new QDoubleSpinBox(&dialog);
    boxes[i]->setRange(-5, 20);
    boxes[i]->setDecimals(3);
    boxes[i]->setSingleStep(0.125);
    boxes[i]->setValue(values[i]);
    layout->addRow(QString::fromLatin1(captions[i]), boxes[i]);
  }
  // The two radio buttons share the dialog as parent, so they exclude each other; the one matching
  // the canvas's orientation starts checked.
  auto* portrait = new QRadioButton(QStringLiteral("&Portrait"), &dialog);
  auto* landscape = new QRadioButton(QStringLiteral("L&andscape"), &dialog);
  (m_canvas.orientation() == PrinterCanvas::Orientation::Landscape ? landscape : portrait)
      ->setChecked(true);
  layout->addRow(QStringLiteral("Orientation:"), portrait);
  layout->addRow(QString(), landscape);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  layout->addRow(buttons);
  if (dialog.exec() != QDialog::Accepted)
    return;
  // The four values go back in the order the boxes were filled: top, left, right, bottom.
  setPageSetup({boxes[0]->value(), boxes[1]->value(), boxes[2]->value(), boxes[3]->value()},
               landscape->isChecked() ? PrinterCanvas::Orientation::Landscape
                                      : PrinterCanvas::Orientation::Portrait);
}

// Asks only when the text changed and was not saved yet: Cancel keeps the window open, Yes emits
// saved with the text, No drops it. Every accepted close emits finished, after saved when both
// come.
void RichTextEditorWindow::closeEvent(QCloseEvent* event) {
  if (!m_saved && m_editor->document()->isModified()) {
    switch (m_dialogs.message(QStringLiteral("Keep the changes to the card text?"),
                              QStringLiteral("Edit Rich Text"), Dialogs::Buttons::YesNoCancel,
                              Dialogs::Icon::Question)) {
    case Dialogs::Answer::Cancel:
      event->ignore();
      return;
    case Dialogs::Answer::Yes:
      m_saved = true;
      Q_EMIT saved(rtf());
      break;
    default:
      break;
    }
  }
  event->accept();
  Q_EMIT finished();
}
