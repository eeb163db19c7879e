// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/calendarexportpanel.h"

#include "events/todotable.h"
#include "files/fileserror.h"
#include "shell/clock.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/settingsrecord.h"
#include "shell/waitcursor.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Shared by the button's text, its accessible name and the title of every message box the panel
// shows, so each dialog names the action the user pressed.
const QString Caption = QStringLiteral("Export Calendar");

// Every box starts ticked, so each kind of entry goes into the file until the user leaves it out;
// the accessible name drops the mnemonic marker, so "&To-do items" is announced as "To-do items".
QCheckBox* check(const QString& text, const QString& name, QWidget* parent) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(name);
  box->setAccessibleName(QString(text).remove(u'&'));
  box->setChecked(true);
  return box;
}

} // namespace

// The panel keeps references to settings, clock and dialogs, so these must outlive it; the widgets
// are built first, the chooser filled and the signals connected, and showChoice runs last so the
// enabled states match the boxes from the start.
CalendarExportPanel::CalendarExportPanel(const QString& dataDirectory, const Table& settings,
                                         const Clock& clock, QString currencySymbol,
                                         Dialogs& dialogs, QWidget* parent)
    : QGroupBox(QStringLiteral("Export to a Calendar Program"), parent),
      m_dataDirectory(dataDirectory), m_settings(settings), m_clock(clock),
      m_currencySymbol(std::move(currencySymbol)), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("CalendarExportPanel"));

  auto* fileLabel = new QLabel(QStringLiteral("Calendar &file:"), this);
  // The default name has no folder, so calendarPath resolves it inside the data folder.
  m_file = new QLineEdit(DefaultCalendarFileName, this);
  m_file->setObjectName(QStringLiteral("CalendarFileEdit"));
  m_file->setToolTip(QStringLiteral("A name without a folder is put in the data folder"));
  fileLabel->setBuddy(m_file);
  auto* choose = new QToolButton(this);
  choose->setText(QStringLiteral("..."));
  choose->setObjectName(QStringLiteral("CalendarFileButton"));
  choose->setAccessibleName(QStringLiteral("Choose the calendar file"));
  choose->setToolTip(choose->accessibleName());

  m_toDo = check(QStringLiteral("&To-do items"), QStringLiteral("CalendarToDoCheck"), this);
  m_lists = new QComboBox(this);
  m_lists->setObjectName(QStringLiteral("CalendarToDoList"));
  m_lists->setAccessibleName(QStringLiteral("To-do items of"));
  // A long event caption is cut in the closed box rather than widening the column.
  m_lists->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  m_lists->setMinimumContentsLength(16);
  m_payments =
      check(QStringLiteral("Budget &payments due"), QStringLiteral("CalendarPaymentsCheck"), this);
  m_eventDates =
      check(QStringLiteral("E&vent dates"), QStringLiteral("CalendarEventDatesCheck"), this);
  m_export = new QPushButton(Caption, this);
  m_export->setObjectName(QStringLiteral("ExportCalendarButton"));
  m_export->setAccessibleName(Caption);
  m_export->setToolTip(QStringLiteral("Write the calendar file; exporting again updates the "
                                      "entries a calendar already holds"));

  // One narrow column: the panel stands beside the backup on the smallest window.
  auto* about = new QLabel(QStringLiteral("To-do dates, payments due and event dates as an "
                                          "iCalendar file (.ics) for Thunderbird, Evolution, "
                                          "Google, Apple or Outlook calendars."),
                           this);
  about->setWordWrap(true);
  auto* column = new QVBoxLayout(this);
  column->addWidget(about);
  column->addWidget(fileLabel);
  auto* fileRow = new QHBoxLayout;
  fileRow->addWidget(m_file, 1);
  fileRow->addWidget(choose);
  column->addLayout(fileRow);
  column->addWidget(new QLabel(QStringLiteral("Include:"), this));
  column->addWidget(m_toDo);
  auto* listRow = new QHBoxLayout;
  listRow->addSpacing(20); // under the box's text: the list belongs to it
  listRow->addWidget(m_lists, 1);
  column->addLayout(listRow);
  column->addWidget(m_payments);
  column->addWidget(m_eventDates);
  column->addSpacing(4);
  column->addWidget(m_export, 0, Qt::AlignLeft);

  // The box is still empty here, so currentIndex is -1 and refreshLists starts on "of all to-do
  // lists".
  refreshLists();
  connectGuarded(m_dialogs, m_export, &QPushButton::clicked, this,
                 &CalendarExportPanel::ExportCalendarButtonClick);
  connectGuarded(m_dialogs, choose, &QToolButton::clicked, this,
                 &CalendarExportPanel::ChooseCalendarFileClick);
  // Toggling any of the three boxes runs showChoice again, which keeps Export disabled while
  // nothing is ticked.
  for (QCheckBox* box : {m_toDo, m_payments, m_eventDates})
    connectGuarded(m_dialogs, box, &QCheckBox::toggled, this, &CalendarExportPanel::showChoice);
  showChoice();
}

// Remembers the chosen list by its id rather than its row, because rows shift when captions appear
// or vanish; for example, with event 3 chosen and its caption since cleared, findData(3) gives -1
// and std::max falls back to row 0, all lists.
void CalendarExportPanel::refreshLists() {
  const int chosen =
      m_lists->currentIndex() >= 0 ? m_lists->currentData().toInt() : CalendarChoice::AllLists;
  m_lists->clear();
  m_lists->addItem(QStringLiteral("of all to-do lists"), CalendarChoice::AllLists);
  // Events 1 to EventCount-1 get a row only when their caption is non-empty after trimming; list
  // 0, the miscellaneous one, is added last in any case.
  for (int event = 1; event < ToDoTable::EventCount; ++event) {
    const QString caption =
        SettingsRecord::readText(m_settings, ToDoTable::captionField(event)).trimmed();
    if (!caption.isEmpty())
      m_lists->addItem(QStringLiteral("of the list for %1").arg(caption), event);
  }
  m_lists->addItem(QStringLiteral("of the miscellaneous list"), 0);
  m_lists->setCurrentIndex(std::max(0, m_lists->findData(chosen)));
}

void CalendarExportPanel::showChoice() {
  // The list is disabled rather than reset when to-do items are left out, so the same list is
  // chosen again once the box is ticked.
  m_lists->setEnabled(m_toDo->isChecked());
  m_export->setEnabled(m_toDo->isChecked() || m_payments->isChecked() || m_eventDates->isChecked());
}

CalendarChoice CalendarExportPanel::choice() const {
  CalendarChoice choice;
  choice.toDoItems = m_toDo->isChecked();
  // The item data is the id refreshLists stored: -1 for all lists, otherwise an event number or 0.
  choice.toDoList = m_lists->currentData().toInt();
  choice.payments = m_payments->isChecked();
  choice.eventDates = m_eventDates->isChecked();
  return choice;
}

// Empty when the box holds only blanks; a relative name resolves against the data folder and an
// absolute one is kept, with backslashes turned into slashes first, so "Vowcraft.ics" under /data
// becomes /data/Vowcraft.ics.
QString CalendarExportPanel::calendarPath() const {
  const QString name = m_file->text().trimmed();
  if (name.isEmpty())
    return {};
  return QDir(m_dataDirectory).absoluteFilePath(QDir::fromNativeSeparators(name));
}

void CalendarExportPanel::ChooseCalendarFileClick() {
  const QString path = calendarPath();
  const QString chosen = m_dialogs.saveFileName(
      Caption, path.isEmpty() ? QDir(m_dataDirectory).filePath(DefaultCalendarFileName) : path,
      QStringLiteral("iCalendar files (*.ics)"), this);
  // An empty answer means the dialog was cancelled; the box keeps its text.
  if (chosen.isEmpty())
    return;
  // A file in the data folder keeps the short name the box started with.
  const QFileInfo file(chosen);
  // QFileInfo equality compares the folders, so a file in the data folder is shown as its bare
  // name, which calendarPath maps back to the same place; any other file is shown with its full
  // path in native separators.
  m_file->setText(QFileInfo(file.absolutePath()) == QFileInfo(m_dataDirectory)
                      ? file.fileName()
                      : QDir::toNativeSeparators(file.absoluteFilePath()));
}

// The checks run in order: no name, a folder, a file this program did not write; only then are
// pending edits posted and the file written, so a refused question posts nothing.
void CalendarExportPanel::ExportCalendarButtonClick() {
  const QString path = calendarPath();
  if (path.isEmpty()) {
    m_dialogs.message(QStringLiteral("Type the name of the calendar file, for example %1.")
                          .arg(DefaultCalendarFileName),
                      Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    m_file->setFocus();
    return;
  }
  const QString shown = QDir::toNativeSeparators(path);
  if (QFileInfo(path).isDir()) {
    m_dialogs.message(QStringLiteral("%1 is a folder. Type a file name such as %2 after it.")
                          .arg(shown, DefaultCalendarFileName),
                      Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  // Our own earlier export is replaced without asking: that is how a calendar stays in step.
  if (QFileInfo::exists(path) && !isOwnCalendarFile(path) &&
      m_dialogs.message(QStringLiteral("%1 exists and is not a calendar Vowcraft wrote.\n\n"
                                       "Replace it?")
                            .arg(shown),
                        Caption, Dialogs::Buttons::YesNo,
                        Dialogs::Icon::Question) != Dialogs::Answer::Yes)
    return;
  // Optional; it runs before the tables are read so the export includes what is still being typed.
  if (m_saveFirst)
    m_saveFirst();
  CalendarExportOutcome outcome;
  try {
    // The wait cursor lives only inside the try block, so it is restored before any message box
    // opens.
    WaitCursor wait;
    outcome = exportCalendar(path, m_dataDirectory, m_settings, m_currencySymbol, choice(),
                             m_clock.now());
  } catch (const FilesError& error) {
    m_dialogs.message(error.message(), Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  } catch (const StoreError& error) {
    m_dialogs.message(error.message(), Caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  // Reached only when the file was written in full, with the counts of each kind of entry.
  m_dialogs.message(calendarExportMessage(outcome, path), Caption);
}
