// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/textimportpanel.h"

#include "files/dbasetable.h"
#include "files/fileserror.h"
#include "files/fileutilitieskit.h"
#include "files/guestimportrun.h"
#include "files/progresswindow.h"
#include "files/textimport.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/waitcursor.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using namespace fileutilities;

namespace {

// Title of every message box this panel shows; it is also the caption handed to runGuestImport.
const QString Caption = QStringLiteral("Import Guest List");
// Style sheet for a link button whose guest field is linked. showLink clears it with an empty
// style sheet when the link is undone.
const char* const LinkedColours = "background-color: yellow; color: black;";

// A field as the preview shows it: its start is enough to know it by, and laying out a field
// that a quote left open runs to the end of the file would hold the window for minutes.
QString previewText(const QString& field) {
  // A field longer than 300 characters is cut to its first 300 characters plus an ellipsis. A
  // 1000-character field, for example, shows as 301 characters. A field of 300 characters or fewer
  // is shown unchanged.
  constexpr qsizetype Shown = 300;
  return field.size() <= Shown ? field : field.left(Shown) + QStringLiteral("\u2026");
}

} // namespace

// Lays out three columns from left to right: source, preview and links. Only the preview column
// gets a stretch factor (1), so a wider panel widens only the preview.
TextImportPanel::TextImportPanel(const QString& dataDirectory, Table& guests, AppState& state,
                                 Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dataDirectory(dataDirectory), m_guests(guests), m_state(state),
      m_dialogs(dialogs) {
  setObjectName(QStringLiteral("TextImportPage"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 6, 6, 6);
  row->addLayout(createSourceColumn());
  row->addLayout(createPreviewColumn(), 1);
  row->addLayout(createLinkColumn());
}

TextImportPanel::~TextImportPanel() = default;

// Builds the format choice, the file button and Previous/Next. selectImportFile turns the index of
// the checked radio button into Format(i), so the captions must keep the order of Format: Text,
// DBase, FoxPro.
QLayout* TextImportPanel::createSourceColumn() {
  auto* left = new QVBoxLayout;
  auto* formats = new QGroupBox(QStringLiteral("1. Select Database File Format"), this);
  formats->setObjectName(QStringLiteral("FormatGroup"));
  auto* formatColumn = new QVBoxLayout(formats);
  const QString formatCaptions[] = {QStringLiteral("ASCII/CSV comma/quote"),
                                    QStringLiteral("DBase"), QStringLiteral("FoxPro")};
  // Three buttons, one for each value of Format and each slot of m_formats. They share the group
  // box as parent, so Qt keeps exactly one of them checked.
  for (int i = 0; i < 3; ++i) {
    m_formats[i] = new QRadioButton(formatCaptions[i], formats);
    m_formats[i]->setObjectName(QStringLiteral("FormatChoice%1").arg(i));
    formatColumn->addWidget(m_formats[i]);
  }
  m_formats[0]->setToolTip(QStringLiteral("Comma, Quote \" delimited, e.g., \"Smith\",\"Bob\""));
  // Text is checked at the start, so a format is always chosen before the first file.
  m_formats[0]->setChecked(true);
  left->addWidget(formats);
  QPushButton* select = button(QStringLiteral("2. &Select Import Database File"),
                               QStringLiteral("SelectImportButton"), this);
  connectGuarded(m_dialogs, select, &QPushButton::clicked, this,
                 &TextImportPanel::selectImportFile);
  left->addWidget(select);
  auto* moves = new QHBoxLayout;
  m_previous = button(QStringLiteral("&Previous"), QStringLiteral("PreviousButton"), this);
  m_previous->setToolTip(QStringLiteral("Move To Previous Record"));
  m_next = button(QStringLiteral("&Next"), QStringLiteral("NextButton"), this);
  m_next->setToolTip(QStringLiteral("Move To Next Record"));
  connectGuarded(m_dialogs, m_previous, &QPushButton::clicked, this,
                 &TextImportPanel::showPreviousRecord);
  connectGuarded(m_dialogs, m_next, &QPushButton::clicked, this, &TextImportPanel::showNextRecord);
  // Hidden until a file is read. selectImportFile shows them and forgetImportFile hides them
  // again.
  m_previous->hide();
  m_next->hide();
  moves->addWidget(m_previous);
  moves->addWidget(m_next);
  left->addLayout(moves);
  left->addStretch();
  return left;
}

// Builds the separator choice, the preview grid and the note shown under the preview.
QLayout* TextImportPanel::createPreviewColumn() {
  auto* middle = new QVBoxLayout;
  m_previewLabel =
      new QLabel(QStringLiteral("3. Click-on a Row to Select a Field (repeat 3 and 4)"), this);
  m_previewLabel->setWordWrap(true);
  // A text file's separator, found from its first lines; the user may choose another.
  auto* separatorRow = new QHBoxLayout;
  auto* separatorLabel = new QLabel(QStringLiteral("Fields separated by:"), this);
  m_separator = new QComboBox(this);
  m_separator->setObjectName(QStringLiteral("SeparatorChoice"));
  // Each item carries its separator as item data. showTextSplit finds an item's index with
  // findData, and separatorChosen reads the separator back with toChar.
  m_separator->addItem(QStringLiteral("Comma ( , )"), QChar(FieldSeparator::Comma));
  m_separator->addItem(QStringLiteral("Semicolon ( ; )"), QChar(FieldSeparator::Semicolon));
  m_separator->addItem(QStringLiteral("Tab"), QChar(FieldSeparator::Tab));
  m_separator->setAccessibleName(QStringLiteral("Fields separated by"));
  // Stays disabled until showTextSplit finds a text file, so for a dBase or FoxPro file it never
  // becomes enabled.
  m_separator->setEnabled(false);
  separatorLabel->setBuddy(m_separator);
  // activated fires only when the user picks an item, not when showTextSplit calls
  // setCurrentIndex, so showing a file's separator never starts another split.
  connectGuarded(m_dialogs, m_separator, &QComboBox::activated, this,
                 &TextImportPanel::separatorChosen);
  separatorRow->addWidget(separatorLabel);
  separatorRow->addWidget(m_separator);
  separatorRow->addStretch();
  m_previewNote = new QLabel(this);
  m_previewNote->setObjectName(QStringLiteral("PreviewNote"));
  m_previewNote->setWordWrap(true);
  m_previewNote->setStyleSheet(QString::fromLatin1(Maroon));
  m_previewNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
  m_previewNote->hide();
  // Column 0 holds the field number counted from 1; column 1 holds the field text, cut down by
  // previewText.
  m_preview = new QTableWidget(0, 2, this);
  m_preview->setObjectName(QStringLiteral("PreviewGrid"));
  m_preview->setAccessibleName(QStringLiteral("Import preview"));
  m_preview->horizontalHeader()->hide();
  m_preview->verticalHeader()->hide();
  m_preview->setColumnWidth(0, 30);
  m_preview->horizontalHeader()->setStretchLastSection(true);
  // The user selects one whole row at a time. toggleLink takes that row's index as the 0-based
  // number of the field to link.
  m_preview->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_preview->setSelectionMode(QAbstractItemView::SingleSelection);
  m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Each row is the font's height plus 6 pixels.
  m_preview->verticalHeader()->setDefaultSectionSize(m_preview->fontMetrics().height() + 6);
  m_previewLabel->setBuddy(m_preview);
  m_previewLabel->setEnabled(false);
  middle->addLayout(separatorRow);
  middle->addWidget(m_previewLabel);
  middle->addWidget(m_preview, 1);
  middle->addWidget(m_previewNote);
  return middle;
}

// Builds one button per ImportLinks::Count. The lambda captures `link` by value, so each button
// toggles its own guest field.
QLayout* TextImportPanel::createLinkColumn() {
  auto* right = new QVBoxLayout;
  right->setSpacing(3);
  right->addWidget(new QLabel(QStringLiteral("4. Click a Button to Make a Link"), this));
  for (int link = 0; link < ImportLinks::Count; ++link) {
    m_links[link] = button(QString(), QStringLiteral("LinkButton%1").arg(link + 1), this);
    // Disabled until a file is read, because a link needs a selected preview row.
    m_links[link]->setEnabled(false);
    connectGuarded(m_dialogs, m_links[link], &QPushButton::clicked, this,
                   [this, link] { toggleLink(link); });
    // Sets the caption before any file is chosen, so the button has text from the start.
    showLink(link);
    right->addWidget(m_links[link]);
  }
  right->addSpacing(8);
  QPushButton* done =
      button(QStringLiteral("5. &Done - Import New Data"), QStringLiteral("DoneButton"), this);
  connectGuarded(m_dialogs, done, &QPushButton::clicked, this,
                 &TextImportPanel::importLinkedFields);
  right->addWidget(done);
  right->addStretch();
  return right;
}

// Takes the button's caption and linked state from m_importLinks. The accessible name follows the
// caption, so a screen reader hears the same text the button shows.
void TextImportPanel::showLink(int link) {
  QPushButton* b = m_links[link];
  b->setText(m_importLinks.caption(link));
  b->setAccessibleName(b->text());
  b->setStyleSheet(m_importLinks.isLinked(link) ? QString::fromLatin1(LinkedColours) : QString());
}

// Links and the record position are reset before the dialog opens. This holds even when the user
// then cancels the dialog.
void TextImportPanel::selectImportFile() {
  m_importLinks.clear();
  for (int link = 0; link < ImportLinks::Count; ++link)
    showLink(link);
  m_record = 0;
  // The loop leaves `format` set to the index of the checked button; Text remains only if no
  // button is checked.
  Format format = Format::Text;
  for (int i = 0; i < 3; ++i)
    if (m_formats[i]->isChecked())
      format = Format(i);
  // A text file may have any extension, so the Text filter lists all files first and CSV files
  // second. DBase and FoxPro both filter *.dbf.
  const QString filter =
      format == Format::Text
          ? QStringLiteral("ASCII Quote-Comma Delimited (*.* *);;CSV files (*.csv *.CSV)")
      : format == Format::DBase ? QStringLiteral("DBase (*.dbf *.DBF)")
                                : QStringLiteral("FoxPro (*.dbf *.DBF)");
  const QString file = m_dialogs.openFileName(QStringLiteral("2. Select Import Database File"),
                                              m_dataDirectory, filter, this);
  // The dialog returns an empty name when the user cancels it.
  if (file.isEmpty())
    return;
  // The file name in native form, used only in the cancellation note.
  const QString name = QDir::toNativeSeparators(file);
  try {
    if (format == Format::Text) {
      // A long file is read with the progress window, so it can be stopped.
      WaitCursor wait;
      ProgressWindow progress(QStringLiteral("Reading %1...").arg(QFileInfo(file).fileName()),
                              m_progressDelay, this);
      // Returns null when the user stops the reading. It throws FilesError when the file cannot be
      // read, is too large, or goes past a record limit.
      std::unique_ptr<TextImportFile> text = TextImportFile::read(file, progress);
      if (!text) {
        forgetImportFile(QStringLiteral("Reading %1 was cancelled.").arg(name));
        return;
      }
      // The raw pointer is taken before the move. Moving a unique_ptr keeps the object where it
      // is, so m_textFile stays equal to m_source.get() for a text file and null otherwise.
      m_textFile = text.get();
      m_source = std::move(text);
    } else {
      // dBase and FoxPro files are both read as a DbaseTable; no separator applies to them.
      m_source = std::make_unique<DbaseTable>(file);
      m_textFile = nullptr;
    }
  } catch (const FilesError& error) {
    // Any error drops the file shown before as well. The note stays empty because the message box
    // reports the error.
    forgetImportFile(QString());
    m_dialogs.message(error.message(), Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  // Loads the preview and then enables the link buttons, the preview label and Previous/Next,
  // which forgetImportFile disables and hides again.
  showTextSplit();
  showImportRecord();
  for (QPushButton* link : m_links)
    link->setEnabled(true);
  m_previewLabel->setEnabled(true);
  m_previous->show();
  m_next->show();
}

// Puts the panel back to how it was before a file was read. A non-empty `note` is shown under the
// preview and an empty one hides the note.
void TextImportPanel::forgetImportFile(const QString& note) {
  m_source.reset();
  m_textFile = nullptr;
  m_preview->setRowCount(0);
  m_separator->setEnabled(false);
  for (QPushButton* link : m_links)
    link->setEnabled(false);
  m_previewLabel->setEnabled(false);
  m_previous->hide();
  m_next->hide();
  m_previewNote->setText(note);
  m_previewNote->setVisible(!note.isEmpty());
}

void TextImportPanel::showTextSplit() {
  m_separator->setEnabled(m_textFile != nullptr);
  QString note;
  if (m_textFile) {
    m_separator->setCurrentIndex(m_separator->findData(m_textFile->separator()));
    if (const qsizetype line = m_textFile->unclosedQuoteLine(); line > 0)
      note = QStringLiteral("A quote opened in line %1 is never closed, so everything from there "
                            "to the end of the file is read as one field. Correct the file in a "
                            "text editor and select it again.")
                 .arg(line);
  }
  m_previewNote->setText(note);
  m_previewNote->setVisible(!note.isEmpty());
}

// Splits the text file again with the separator the user picked, then redraws the links and the
// preview.
void TextImportPanel::separatorChosen(int index) {
  if (!m_textFile)
    return;
  const QChar separator = m_separator->itemData(index).toChar();
  // Picking the separator already in use needs no new split.
  if (separator == m_textFile->separator())
    return;
  bool split = false;
  QString refusal;
  {
    WaitCursor wait;
    ProgressWindow progress(QStringLiteral("Reading the fields again..."), m_progressDelay, this);
    try {
      // Returns false when the user stops it. It throws FilesError when a limit is passed. In both
      // cases `split` stays false and the old records remain.
      split = m_textFile->setSeparator(separator, progress);
    } catch (const FilesError& error) {
      refusal = error.message();
    }
  }
  if (!refusal.isEmpty())
    m_dialogs.message(refusal, Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  // Also reached after a refusal, because `split` is still false. showTextSplit puts the combo box
  // back on the separator still in use.
  if (!split) {
    showTextSplit(); // stopped or refused: the fields stay as they were
    return;
  }
  // The field numbers mean other fields now.
  m_importLinks.clear();
  for (int link = 0; link < ImportLinks::Count; ++link)
    showLink(link);
  // The new split may have fewer records. For example, record 40 with 10 records left becomes
  // record 9, and with no records the std::max(0, ...) keeps it at 0.
  m_record = std::clamp(m_record, 0, std::max(0, m_source->recordCount() - 1));
  showTextSplit();
  showImportRecord();
}

// The row selected before is read first, because setRowCount can change it. It is selected again
// when the new record has that many fields, so stepping through records keeps the same field
// number in view.
void TextImportPanel::showImportRecord() {
  const QStringList fields = m_source ? m_source->fields(m_record) : QStringList();
  const int selected = m_preview->currentRow();
  // The grid takes the new record's field count; with no source the list is empty and the grid has
  // no rows.
  m_preview->setRowCount(int(fields.size()));
  for (int row = 0; row < fields.size(); ++row) {
    m_preview->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
    m_preview->setItem(row, 1, new QTableWidgetItem(previewText(fields[row])));
  }
  if (selected >= 0 && selected < fields.size())
    m_preview->selectRow(selected);
}

// Moves forward only while another record exists. Only a text file beeps at the last record; a
// dBase table stays on its last record silently.
void TextImportPanel::showNextRecord() {
  if (!m_source)
    return;
  if (m_record + 1 < m_source->recordCount()) {
    ++m_record;
  } else if (m_textFile) {
    QApplication::beep(); // past the last line: stay on it
  }
  showImportRecord();
}

// Stops at record 0 without a beep.
void TextImportPanel::showPreviousRecord() {
  if (m_record > 0)
    --m_record;
  showImportRecord();
}

// Undoing a link needs no selection. Making a link does, and without one the button only beeps.
// `row` is the 0-based field number that toggle receives.
void TextImportPanel::toggleLink(int link) {
  const QList<QTableWidgetItem*> selected = m_preview->selectedItems();
  const int row = selected.isEmpty() ? -1 : selected.first()->row();
  if (!m_importLinks.isLinked(link) && row < 0) {
    QApplication::beep(); // no field chosen in the preview
    return;
  }
  m_importLinks.toggle(link, row);
  showLink(link);
}

// Imports only when a file is open and at least one guest field is linked. The completion message
// appears only when runGuestImport returns an outcome that was not cancelled.
void TextImportPanel::importLinkedFields() {
  if (!m_importLinks.anyLinked() || !m_source) {
    m_dialogs.message(NothingToLinkMessage);
    return;
  }
  const std::optional<ImportOutcome> outcome =
      runGuestImport(m_state, m_dialogs, Caption, m_progressDelay, this, [&](Progress& progress) {
        return importGuests(m_guests, m_state, *m_source, m_importLinks, progress);
      });
  if (outcome && !outcome->cancelled)
    m_dialogs.message(ImportCompleteMessage);
}
