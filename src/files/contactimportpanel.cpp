// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/contactimportpanel.h"

#include "files/contactimport.h"
#include "files/contactpreviewmodel.h"
#include "files/fileserror.h"
#include "files/guestimportrun.h"
#include "files/progresswindow.h"
#include "files/vcardreader.h"
#include "shell/appstate.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/waitcursor.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Used both as the open button's text and as the title of every message and import run this panel
// starts, so the button and the boxes it leads to read alike.
const QString Caption = QStringLiteral("Import vCard File");

// Makes a push button owned by `parent`. Its accessible name is its visible text. Its object name
// lets the button be found by that name.
QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setAccessibleName(text);
  return b;
}

} // namespace

// The model is created with this panel as its Qt parent, so it lives exactly as long as the panel.
// Every button and the model's tick signal are connected through connectGuarded with `m_dialogs`,
// so each handler runs under the same Dialogs object the panel uses for its messages.
ContactImportPanel::ContactImportPanel(const QString& dataDirectory, Table& guests, AppState& state,
                                       Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_dataDirectory(dataDirectory), m_guests(guests), m_state(state),
      m_dialogs(dialogs), m_model(new ContactPreviewModel(this)) {
  setObjectName(QStringLiteral("ContactImportPanel"));

  auto* open = button(Caption, QStringLiteral("ImportVCardButton"), this);
  open->setToolTip(QStringLiteral("Read the contacts of an address book saved as a vCard "
                                  "file (.vcf)"));
  m_note = new QLabel(QStringLiteral("Save the contacts of your phone or address book as a "
                                     "vCard file (.vcf), then choose it here."),
                      this);
  m_note->setObjectName(QStringLiteral("VCardNote"));
  m_note->setWordWrap(true);

  auto* listLabel = new QLabel(QStringLiteral("&Contacts in the file (tick those to add):"), this);
  m_view = new QTableView(this);
  m_view->setObjectName(QStringLiteral("VCardPreview"));
  m_view->setAccessibleName(QStringLiteral("Contacts in the file"));
  m_view->setModel(m_model);
  m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_view->setSelectionMode(QAbstractItemView::SingleSelection);
  m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_view->setAlternatingRowColors(true);
  // Rows are a little taller than the text: for example, a font 16 pixels high gives rows of 22
  // pixels.
  m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
  m_view->horizontalHeader()->setStretchLastSection(true);
  // The buddy lets the label's "&C" mnemonic (Alt+C) move the focus to the table.
  listLabel->setBuddy(m_view);
  // Without this filter, eventFilter would never see the view's key presses, and the space bar
  // would tick only from the tick column.
  m_view->installEventFilter(this);

  m_ticks = new QLabel(this);
  m_ticks->setObjectName(QStringLiteral("VCardTickCount"));
  m_tickAll = button(QStringLiteral("Tick All"), QStringLiteral("TickAllButton"), this);
  m_untickAll = button(QStringLiteral("Untick All"), QStringLiteral("UntickAllButton"), this);
  m_import =
      button(QStringLiteral("Import Selected"), QStringLiteral("ImportSelectedButton"), this);
  m_import->setToolTip(QStringLiteral("Add the ticked contacts to the guest list"));

  auto* top = new QHBoxLayout;
  top->addWidget(open);
  top->addWidget(m_note, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(m_tickAll);
  bottom->addWidget(m_untickAll);
  bottom->addWidget(m_ticks, 1);
  bottom->addWidget(m_import);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(listLabel);
  layout->addWidget(m_view, 1);
  layout->addLayout(bottom);

  connectGuarded(m_dialogs, open, &QPushButton::clicked, this, &ContactImportPanel::readVCardFile);
  connectGuarded(m_dialogs, m_import, &QPushButton::clicked, this,
                 &ContactImportPanel::importTicked);
  // Tick All and Untick All only change the model. The count label and the button states follow
  // through ticksChanged, which calls showTicks.
  connectGuarded(m_dialogs, m_tickAll, &QPushButton::clicked, this,
                 [this] { m_model->setAllTicked(true); });
  connectGuarded(m_dialogs, m_untickAll, &QPushButton::clicked, this,
                 [this] { m_model->setAllTicked(false); });
  connectGuarded(m_dialogs, m_model, &ContactPreviewModel::ticksChanged, this,
                 &ContactImportPanel::showTicks);
  // With the model still empty, this leaves the count blank and all three lower buttons disabled
  // until a file has been read.
  showTicks();
}

ContactImportPanel::~ContactImportPanel() = default;

bool ContactImportPanel::eventFilter(QObject* watched, QEvent* event) {
  // The space bar ticks the chosen row from whichever cell it was chosen by; the view alone
  // would tick only from the tick's own column.
  if (watched != m_view || event->type() != QEvent::KeyPress ||
      static_cast<QKeyEvent*>(event)->key() != Qt::Key_Space ||
      static_cast<QKeyEvent*>(event)->modifiers() != Qt::NoModifier)
    return QWidget::eventFilter(watched, event);
  // A row below zero means the view has no current cell. Returning false then lets the view handle
  // the space itself.
  const int row = m_view->currentIndex().row();
  if (row < 0)
    return false;
  runGuarded(m_dialogs, [&] {
    const QModelIndex tick = m_model->index(row, int(ContactColumn::Import));
    // The row's tick is flipped through setData rather than directly. That way the model emits
    // dataChanged and ticksChanged, and both the check box and the count update.
    m_model->setData(tick, int(m_model->isTicked(row) ? Qt::Unchecked : Qt::Checked),
                     Qt::CheckStateRole);
  });
  // Returning true consumes the key, so the view cannot toggle the same tick a second time when
  // the current cell is the tick column itself.
  return true;
}

void ContactImportPanel::showNote(const QString& text) { m_note->setText(text); }

// For example, 12 cards with 9 ticked read "9 of 12 ticked". With no cards the label is empty.
// Import stays disabled until at least one card is ticked.
void ContactImportPanel::showTicks() {
  const int cards = m_model->rowCount();
  const int ticked = m_model->tickedCount();
  m_ticks->setText(cards == 0 ? QString()
                              : QStringLiteral("%1 of %2 ticked").arg(ticked).arg(cards));
  m_tickAll->setEnabled(cards > 0);
  m_untickAll->setEnabled(cards > 0);
  m_import->setEnabled(ticked > 0);
}

void ContactImportPanel::readVCardFile() {
  const QString file = m_dialogs.openFileName(
      QStringLiteral("Select vCard File"), m_dataDirectory,
      QStringLiteral("vCard files (*.vcf *.VCF *.vcard);;All files (*)"), this);
  // An empty name returns at once, and the preview and note already shown stay as they were.
  if (file.isEmpty())
    return;
  const QString name = QFileInfo(file).fileName();
  VCard::ReadResult read;
  // The wait cursor and the progress window belong to the try block, so both are gone before any
  // warning appears. On a FilesError the earlier preview is left untouched.
  try {
    WaitCursor wait;
    ProgressWindow progress(QStringLiteral("Reading %1...").arg(name), m_progressDelay, this);
    read = VCard::readFile(file, &progress);
  } catch (const FilesError& error) {
    m_dialogs.message(error.message(), Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  // A cancelled read empties the preview, so no part of a half-read file can be imported.
  // `m_fileName` keeps the name of the last file read in full.
  if (read.cancelled) {
    showNote(QStringLiteral("Reading %1 was cancelled.").arg(name));
    m_model->setContacts({}, {});
    return;
  }

  QList<ContactGuest> contacts;
  contacts.reserve(read.cards.size());
  // Each card becomes a guest fitted to the guest table. matchContacts then marks every guest as
  // new, already in the table or earlier in this file, and setContacts ticks only the new ones.
  for (const VCard::Card& card : std::as_const(read.cards))
    contacts.append(fittedToGuestList(contactGuest(card), m_guests));
  m_model->setContacts(contacts, matchContacts(m_guests, contacts));
  // Set only after a full read. importTicked uses it in its note.
  m_fileName = name;
  m_view->resizeColumnsToContents();

  // Example: with 10 cards, 2 already listed and 1 repeated, the note reads "family.vcf: 10
  // contacts, 2 already in the list, 1 twice in the file (left unticked)."
  int listed = 0;
  int twice = 0;
  for (int row = 0; row < m_model->rowCount(); ++row) {
    listed += m_model->matchOf(row) == ContactMatch::InList ? 1 : 0;
    twice += m_model->matchOf(row) == ContactMatch::EarlierInFile ? 1 : 0;
  }
  QString note =
      QStringLiteral("%1: %2 %3")
          .arg(name)
          .arg(contacts.size())
          .arg(contacts.size() == 1 ? QStringLiteral("contact") : QStringLiteral("contacts"));
  if (listed > 0)
    note += QStringLiteral(", %1 already in the list").arg(listed);
  if (twice > 0)
    note += QStringLiteral(", %1 twice in the file").arg(twice);
  if (listed + twice > 0)
    note += QStringLiteral(" (left unticked)");
  showNote(note + u'.');

  // An incomplete read still shows the cards read so far, followed by the reader's own error text.
  // A complete file with no cards gets a warning giving its full native path instead.
  if (!read.complete)
    m_dialogs.message(read.error, Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
  else if (contacts.isEmpty())
    m_dialogs.message(QStringLiteral("%1 holds no contacts. Choose a vCard file (.vcf), as a "
                                     "phone or an address book saves its contacts.")
                          .arg(QDir::toNativeSeparators(file)),
                      Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}

// An empty tick list does nothing. An empty optional from runGuestImport returns without changing
// the note. A cancelled run leaves the preview and its ticks as they were.
void ContactImportPanel::importTicked() {
  const QList<ContactGuest> ticked = m_model->tickedContacts();
  if (ticked.isEmpty())
    return;
  const std::optional<ImportOutcome> run =
      runGuestImport(m_state, m_dialogs, Caption, m_progressDelay, this, [&](Progress& progress) {
        return importContacts(m_guests, m_state, ticked, progress);
      });
  if (!run)
    return;
  const ImportOutcome& outcome = *run;
  if (outcome.cancelled) {
    showNote(QStringLiteral("The import was cancelled; the guest list is as it was."));
    return;
  }
  // The imported cards are in the list now: pressing again adds nobody twice.
  m_model->setMatches(matchContacts(m_guests, m_model->contacts()));
  // The note names the file from the last full read, not the file dialog's current choice.
  showNote(QStringLiteral("%1: %2 %3 added to the guest list.")
               .arg(m_fileName)
               .arg(outcome.imported)
               .arg(outcome.imported == 1 ? QStringLiteral("guest") : QStringLiteral("guests")));
  // Listeners hear of the new guests before the closing message is shown.
  Q_EMIT guestsImported(outcome.imported);
  m_dialogs.message(
      QStringLiteral("%1: %2 %3 added.")
          .arg(ImportCompleteMessage)
          .arg(outcome.imported)
          .arg(outcome.imported == 1 ? QStringLiteral("guest") : QStringLiteral("guests")),
      Caption);
}
