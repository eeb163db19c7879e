// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/fileutilitiesform.h"

#include "files/backuppanel.h"
#include "files/calendarexportpanel.h"
#include "files/contactimportpanel.h"
#include "files/mergepanel.h"
#include "files/textimportpanel.h"
#include "shell/guarded.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

// The tabs are added in the order of SubPage (backup, merge, import), so that the tab index that
// subPageChanged receives matches BackupPage and MergePage. Every panel is handed the same
// m_dialogs and its own copy of m_program.
FileUtilitiesForm::FileUtilitiesForm(const QString& dataDirectory, Table& settings, Table& guests,
                                     AppState& state, Dialogs& dialogs, const Clock& clock,
                                     const QString& currencySymbol, ProgramControl program,
                                     QWidget* parent)
    : PageScreen(parent), m_dataDirectory(dataDirectory), m_dialogs(dialogs),
      m_program(std::move(program)) {
  setObjectName(QStringLiteral("TFileUtilitiesForm"));
  m_pages = new QTabWidget(this);
  m_pages->setObjectName(QStringLiteral("FileUtilityPages"));
  m_pages->addTab(createBackupPage(settings, guests, clock, currencySymbol),
                  QStringLiteral("Backup/Restore Data Files and Export Data"));
  // The panel is built without a parent. addTab gives it to the tab widget, which then owns it and
  // deletes it with the form.
  m_merge = new MergePanel(m_dataDirectory, settings, guests, state, m_dialogs, m_program);
  m_pages->addTab(m_merge, QStringLiteral("Merge Guest List Data"));
  m_pages->addTab(createImportPage(guests, state), QStringLiteral("Import Guest List"));
  // Connected only after all three tabs exist, so the currentChanged that the first addTab emits
  // never reaches subPageChanged while m_calendar or m_merge could still be null.
  connectGuarded(m_dialogs, m_pages, &QTabWidget::currentChanged, this,
                 &FileUtilitiesForm::subPageChanged);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(m_pages);
}

FileUtilitiesForm::~FileUtilitiesForm() = default;

// Reaches four of the five panels; the calendar export panel is not given a delay. All four
// pointers are set by the constructor, so this must not be called on a form that is still being
// built.
void FileUtilitiesForm::setProgressDelay(int milliseconds) {
  m_backup->setProgressDelay(milliseconds);
  m_merge->setProgressDelay(milliseconds);
  m_textImport->setProgressDelay(milliseconds);
  m_contacts->setProgressDelay(milliseconds);
}

QWidget* FileUtilitiesForm::createBackupPage(Table& settings, Table& guests, const Clock& clock,
                                             const QString& currencySymbol) {
  // m_backup gets no parent here. holderRow->addWidget below makes it a child of holder, and
  // addTab then makes holder part of the form.
  m_backup = new BackupPanel(m_dataDirectory, settings, guests, m_dialogs, m_program);
  // On a wide window the sections keep a readable width instead of spreading out.
  m_backup->setMaximumWidth(900);
  auto* holder = new QWidget;
  auto* holderRow = new QHBoxLayout(holder);
  holderRow->setContentsMargins(0, 0, 0, 0);
  holderRow->addWidget(m_backup);

  // The calendar is the other export: a column beside the backup, so that the page still
  // fits the program's smallest window.
  m_calendar =
      new CalendarExportPanel(m_dataDirectory, settings, clock, currencySymbol, m_dialogs, holder);
  // The closure captures this. The calendar panel is a child of holder, which belongs to the form,
  // so it is deleted with the form and cannot call the closure afterwards. An empty closingSave,
  // as a test's ProgramControl may have, is simply skipped.
  m_calendar->setSaveFirst([this] {
    if (m_program.closingSave)
      m_program.closingSave();
  });
  m_calendar->setMaximumWidth(420);
  auto* calendarColumn = new QVBoxLayout;
  calendarColumn->setContentsMargins(0, 6, 6, 6);
  calendarColumn->addWidget(m_calendar);
  calendarColumn->addStretch();
  // The calendar column gets stretch factor 1 and the trailing stretch takes what is left. Both
  // panels have a maximum width, so on a wide window the extra space goes to the right instead of
  // widening them.
  holderRow->addLayout(calendarColumn, 1);
  holderRow->addStretch();
  return holder;
}

QWidget* FileUtilitiesForm::createImportPage(Table& guests, AppState& state) {
  // Two sources, each needing the whole page: a tab each.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("ImportPage"));
  auto* sources = new QTabWidget(page);
  sources->setObjectName(QStringLiteral("ImportSources"));
  m_textImport = new TextImportPanel(m_dataDirectory, guests, state, m_dialogs);
  sources->addTab(m_textImport, QStringLiteral("From a Text or dBase File"));
  m_contacts = new ContactImportPanel(m_dataDirectory, guests, state, m_dialogs);
  sources->addTab(m_contacts, QStringLiteral("From an Address Book (vCard)"));
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(sources);
  return page;
}

// Returning to this page does not change the inner tab index, so no currentChanged fires.
// Replaying the handler for the current tab makes showing the page act like choosing that tab.
void FileUtilitiesForm::pageShown() { subPageChanged(m_pages->currentIndex()); }

// The import tab needs no refresh. This handler runs on every tab change and also from pageShown.
void FileUtilitiesForm::subPageChanged(int index) {
  if (index == BackupPage)
    m_calendar->refreshLists(); // the events' captions may have changed elsewhere
  if (index == MergePage)
    m_merge->forgetMergeFile();
}
