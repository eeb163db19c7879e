// SPDX-License-Identifier: GPL-3.0-or-later
#include "reports/reportform.h"

#include "guests/guestrules.h"
#include "guests/guesttables.h"
#include "print/paintercanvas.h"
#include "print/printercanvas.h"
#include "print/printrun.h"
#include "reports/calligrapherdialog.h"
#include "reports/reportprinter.h"
#include "shell/appcontext.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/eventchooser.h"
#include "shell/fieldbinding.h"
#include "shell/frozencontrols.h"
#include "shell/guarded.h"
#include "shell/guestsortchoice.h"
#include "shell/readablecolor.h"
#include "shell/settingsrecord.h"
#include "shell/tablemodel.h"
#include "shell/waitcursor.h"
#include "store/table.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString ShowAllMessage = QStringLiteral(
    "Please Select Item Other Than \"Show All Records\" for Selection to Take Effect");
const QString GiftShowAllMessage =
    QStringLiteral("Please Select an Item Other Than \"Show All Records\" for Gift Information.");
const QString MenuEventMessage =
    QStringLiteral("Menus Only Valid With Ceremony/Reception. Please Select Ceremony/Reception.");

// Sets a flag for a scope, so handlers tell code's changes from the user's.
class Updating {
public:
  explicit Updating(bool& flag) : m_flag(flag), m_previous(flag) { m_flag = true; }
  ~Updating() { m_flag = m_previous; }
  Updating(const Updating&) = delete;
  Updating& operator=(const Updating&) = delete;

private:
  bool& m_flag;
  bool m_previous;
};

int columnOfField(const QString& field) {
  const auto& columns = reportColumns();
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

} // namespace

TReportForm::TReportForm(AppContext& context, QWidget* parent)
    : PageScreen(parent), m_context(context) {
  setObjectName(QStringLiteral("TReportForm"));
  m_fieldPositions.fill(-1);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(createSelectionColumn());

  auto* checkColumn = new QVBoxLayout;
  checkColumn->addWidget(new QLabel(QStringLiteral("Check Fields To Display"), this));
  m_checks = new QListWidget(this);
  m_checks->setObjectName(QStringLiteral("FieldCheckList"));
  m_checks->setAccessibleName(QStringLiteral("Check fields to display"));
  for (const FieldCheck& check : fieldChecks()) {
    auto* item = new QListWidgetItem(check.caption, m_checks);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    item->setCheckState(Qt::Unchecked);
  }
  m_checks->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m_checks->setFixedWidth(m_checks->sizeHintForColumn(0) + 2 * m_checks->frameWidth() +
                          style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
  connectGuarded(m_context.dialogs(), m_checks, &QListWidget::itemChanged, this,
                 &TReportForm::FieldCheckListClick);
  checkColumn->addWidget(m_checks);
  layout->addLayout(checkColumn);

  auto* gridColumn = new QVBoxLayout;
  m_hint = new QLabel(this);
  m_hint->setObjectName(QStringLiteral("PersonsHintLabel"));
  m_hint->setStyleSheet(
      QStringLiteral("color: %1;")
          .arg(readableOn(QColor(Qt::blue), palette().color(QPalette::Window)).name()));
  m_summary = new QLabel(this);
  m_summary->setObjectName(QStringLiteral("PersonsSummaryLabel"));
  m_summary->setStyleSheet(
      QStringLiteral("color: %1; font-weight: bold;")
          .arg(readableOn(QColor(Qt::red), palette().color(QPalette::Window)).name()));
  m_hint->hide();
  m_summary->hide();
  auto* counts = new QHBoxLayout;
  auto* countLines = new QVBoxLayout;
  countLines->addWidget(m_hint);
  countLines->addWidget(m_summary);
  counts->addLayout(countLines, 1);
  auto* agesBox = new QVBoxLayout;
  m_agesLabel = new QLabel(QStringLiteral("Children's Age"), this);
  m_ages = new QComboBox(this);
  m_ages->setObjectName(QStringLiteral("AgesComboBox"));
  m_agesLabel->setBuddy(m_ages);
  m_ages->setMinimumWidth(110);
  m_agesLabel->hide();
  m_ages->hide();
  agesBox->addWidget(m_agesLabel);
  agesBox->addWidget(m_ages);
  counts->addLayout(agesBox);
  gridColumn->addLayout(counts);

  QList<GridColumn> columns;
  const int charWidth = fontMetrics().averageCharWidth();
  for (const ReportColumnDef& def : reportColumns()) {
    GridColumn column;
    column.field = def.field;
    column.title = def.title;
    column.width = def.widthChars * charWidth + 8;
    columns.append(column);
  }
  m_model = new TableModel(m_context.dialogs(), guests(), columns, this);
  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("ReportGrid"));
  m_grid->setAccessibleName(QStringLiteral("Report"));
  m_grid->setModel(m_model);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_grid->setStyleSheet(
      QStringLiteral("QTableView { selection-background-color: white; selection-color: black; }"));
  m_grid->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  m_grid->verticalHeader()->hide();
  // Narrow fields ("Title") still show their whole title, bold when the column is current.
  QFont titleFont = m_grid->horizontalHeader()->font();
  titleFont.setBold(true);
  const QFontMetrics titleMetrics(titleFont);
  for (int i = 0; i < columns.size(); ++i)
    m_grid->setColumnWidth(
        i, std::max(columns[i].width, titleMetrics.horizontalAdvance(columns[i].title) + 16));
  connectGuarded(m_context.dialogs(), m_grid->selectionModel(),
                 &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& current) {
                   if (m_updating || !current.isValid() || !guests().isOpen())
                     return;
                   if (current.row() != guests().recordNumber() - 1)
                     guests().moveTo(current.row());
                 });
  connectGuarded(m_context.dialogs(), &guests(), &Table::recordChanged, this,
                 &TReportForm::followCurrentRecord);
  gridColumn->addWidget(m_grid, 1);

  auto* navigator = new QHBoxLayout;
  const struct {
    const char* name;
    const char* text;
    void (Table::*move)();
  } moves[] = {{"NavFirstButton", "|<", &Table::first},
               {"NavPriorButton", "<", &Table::prior},
               {"NavNextButton", ">", &Table::next},
               {"NavLastButton", ">|", &Table::last}};
  for (const auto& move : moves) {
    auto* button = new QPushButton(QLatin1String(move.text), this);
    button->setObjectName(QLatin1String(move.name));
    button->setFixedWidth(36);
    connectGuarded(m_context.dialogs(), button, &QPushButton::clicked, this, [this, m = move.move] {
      if (guests().isOpen())
        (guests().*m)();
    });
    navigator->addWidget(button);
  }
  navigator->addStretch();
  gridColumn->addLayout(navigator);
  gridColumn->addWidget(createGiftPanel());
  layout->addLayout(gridColumn, 1);
}

QWidget* TReportForm::createSelectionColumn() {
  auto* column = new QWidget(this);
  column->setFixedWidth(200);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new QLabel(QStringLiteral("Select Report"), column));
  m_tree = new QTreeWidget(column);
  m_tree->setObjectName(QStringLiteral("ReportTree"));
  m_tree->setAccessibleName(QStringLiteral("Select report"));
  m_tree->setHeaderHidden(true);
  connectGuarded(m_context.dialogs(), m_tree, &QTreeWidget::currentItemChanged, this, [this] {
    if (!m_updating)
      ReportTreeChange();
  });
  connectGuarded(m_context.dialogs(), m_tree, &QTreeWidget::itemExpanded, this,
                 &TReportForm::ReportTreeExpanding);
  v->addWidget(m_tree, 1);
  buildTree(reportEntries());

  m_eventLabel = new QLabel(QStringLiteral("Select Event"), column);
  m_eventBox = new EventChooser(EventChooser::Entries::EveryEvent, column);
  m_eventBox->setObjectName(QStringLiteral("EventComboBox"));
  connectGuarded(m_context.dialogs(), m_eventBox, &QComboBox::currentIndexChanged, this,
                 &TReportForm::EventComboBoxChange);
  m_noEventsLabel = new QLabel(QStringLiteral("Events Do Not Apply"), column);
  m_noEventsLabel->setObjectName(QStringLiteral("NoEventsLabel"));
  m_noEventsLabel->hide();
  v->addWidget(m_eventLabel);
  v->addWidget(m_eventBox);
  v->addWidget(m_noEventsLabel);

  auto* sortRow = new QHBoxLayout;
  sortRow->addWidget(new QLabel(QStringLiteral("Sort By"), column));
  m_sortBox = new GuestSortChoice(GuestSortChoice::Captions::Short, column);
  m_sortBox->setObjectName(QStringLiteral("SortComboBox"));
  connectGuarded(m_context.dialogs(), m_sortBox, &QComboBox::currentIndexChanged, this,
                 &TReportForm::SortComboBoxChange);
  sortRow->addWidget(m_sortBox, 1);
  v->addLayout(sortRow);

  m_smart = new QCheckBox(QStringLiteral("Smart Field Select *"), column);
  m_smart->setObjectName(QStringLiteral("SmartCheckBox"));
  m_landscape = new QCheckBox(QStringLiteral("Landscape"), column);
  m_landscape->setObjectName(QStringLiteral("LandscapeCheckBox"));
  m_landscape->setChecked(true);
  v->addWidget(m_smart);
  v->addWidget(m_landscape);

  auto* buttons = new QHBoxLayout;
  auto* print = new QPushButton(QStringLiteral("Print"), column);
  print->setObjectName(QStringLiteral("PrintButton"));
  connectGuarded(m_context.dialogs(), print, &QPushButton::clicked, this,
                 [this] { PrintReport(PrintTarget::Printer); });
  auto* preview = new QPushButton(QStringLiteral("Preview"), column);
  preview->setObjectName(QStringLiteral("PreviewButton"));
  connectGuarded(m_context.dialogs(), preview, &QPushButton::clicked, this,
                 [this] { PrintReport(PrintTarget::Preview); });
  buttons->addWidget(print);
  buttons->addWidget(preview);
  v->addLayout(buttons);
  return column;
}

QWidget* TReportForm::createGiftPanel() {
  m_giftPanel = new QGroupBox(QStringLiteral("Gift"), this);
  m_giftPanel->setObjectName(QStringLiteral("GiftPanel"));
  auto* g = new QGridLayout(m_giftPanel);
  g->setContentsMargins(6, 4, 6, 4);
  g->setVerticalSpacing(2);
  const struct {
    const char* caption;
    const char* name;
  } edits[] = {{"Gift Description", "GiftEdit"},
               {"Store", "GiftStoreEdit"},
               {"Date Received", "GiftDateEdit"},
               {"Date Thank-you", "ThankDateEdit"}};
  int row = 0;
  for (const auto& e : edits) {
    g->addWidget(new QLabel(QLatin1String(e.caption), m_giftPanel), row, 0);
    auto* edit = new QLineEdit(m_giftPanel);
    edit->setObjectName(QLatin1String(e.name));
    g->addWidget(edit, row++, 1);
  }
  const struct {
    const char* caption;
    const char* name;
  } boxes[] = {{"Thank You Sent", "ThankYouCheckBox"},
               {"Registered", "RegisterCheckBox"},
               {"Return/Exchange", "ReturnCheckBox"}};
  row = 0;
  for (const auto& b : boxes) {
    auto* box = new QCheckBox(QLatin1String(b.caption), m_giftPanel);
    box->setObjectName(QLatin1String(b.name));
    g->addWidget(box, row++, 2);
  }
  auto* notes = new QPushButton(QStringLiteral("Gift Notes"), m_giftPanel);
  notes->setObjectName(QStringLiteral("GiftNotesButton"));
  connectGuarded(m_context.dialogs(), notes, &QPushButton::clicked, this,
                 &TReportForm::GiftNotesButtonClick);
  g->addWidget(notes, row, 2);
  g->setColumnStretch(1, 1);
  m_giftPanel->hide();
  return m_giftPanel;
}

Table& TReportForm::guests() const { return m_context.data().guests; }

void TReportForm::buildTree(const QList<ReportEntry>& entries) {
  Updating updating(m_updating);
  m_entries = entries;
  m_tree->clear();
  m_items.clear();
  for (int k = 0; k < entries.size(); ++k) {
    const ReportEntry& entry = entries[k];
    auto* item =
        entry.parent < 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(m_items[entry.parent]);
    item->setText(0, entry.text);
    item->setData(0, Qt::UserRole, k);
    m_items << item;
  }
}

int TReportForm::selectedEntry() const {
  const QTreeWidgetItem* item = m_tree->currentItem();
  return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

void TReportForm::selectEntry(int k) {
  if (k >= 0 && k < m_items.size())
    m_tree->setCurrentItem(m_items[k]);
}

bool TReportForm::isChecked(int check) const {
  return m_checks->item(check)->checkState() == Qt::Checked;
}

void TReportForm::setChecked(int check, bool checked) {
  Updating updating(m_updating);
  m_checks->item(check)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TReportForm::pageShown() {
  Table& t = guests();
  {
    Updating updating(m_updating);
    m_sortBox->setCurrentIndex(0);
  }
  if (t.isOpen()) {
    dropBlankNewGuest(t);
    if (t.isEditing())
      t.post();
  }

  Table& settings = m_context.data().settings;
  {
    Updating updating(m_updating);
    QStringList captions;
    for (const QString& caption : SettingsRecord::eventCaptions(settings))
      captions << caption.trimmed();
    m_eventBox->refill(captions);
    m_eventBox->setCurrentIndex(0);
  }
  m_event = 1;

  for (int i = 0; i < fieldChecks().size(); ++i)
    m_fieldPositions[i] =
        fieldChecks()[i].field.isEmpty() || !t.isOpen() ? -1 : t.fieldIndex(fieldChecks()[i].field);
  ResetFieldChecks();
  ApplyFieldChecks();

  if (!m_treeFilled) {
    QStringList groups, menus;
    for (int i = 3; i <= 6; ++i)
      groups << SettingsRecord::readText(settings,
                                         SettingsField::numbered(SettingsField::GuestOfCaption, i));
    for (int m = 1; m <= 8; ++m)
      menus << SettingsRecord::readText(settings,
                                        SettingsField::numbered(SettingsField::MenuCaption, m));
    buildTree(reportEntries(groups, menus));
    m_treeFilled = true;
  }
  if (m_giftBindings.isEmpty() && t.isOpen())
    bindGiftPanel();

  {
    Updating updating(m_updating);
    m_tree->collapseAll();
  }
  if (selectedEntry() == 0 && m_tree->currentItem())
    ApplyReportSelection(); // selecting it again would not announce a change
  else
    selectEntry(0);
}

void TReportForm::pageLeaving() {
  Table& t = guests();
  auto& hiddenSlots = m_context.state().hiddenReportFields;
  {
    FrozenControls frozen(t);
    m_grid->hide();
    for (int i = 0; i < int(hiddenSlots.size()); ++i) {
      if (hiddenSlots[i] == -1)
        continue;
      if (i < fieldChecks().size()) {
        const int column = columnOfField(fieldChecks()[i].field);
        if (column >= 0)
          m_grid->setColumnHidden(column, false);
      }
      hiddenSlots[i] = -1;
    }
    m_grid->show();
  }
  Updating updating(m_updating);
  m_sortBox->setCurrentIndex(0);
}

void TReportForm::ResetFieldChecks() {
  for (int i = 0; i < m_checks->count(); ++i)
    setChecked(i, isDefaultFieldCheck(i));
}

void TReportForm::ApplyFieldChecks() {
  Table& t = guests();
  const bool open = t.isOpen();
  if (open)
    t.disableControls();
  for (int i = 0; i < m_checks->count(); ++i)
    if (i != GiftCheck)
      setFieldVisible(i, isChecked(i));
  if (open)
    t.enableControls();
  m_giftPanel->setVisible(isChecked(GiftCheck));
}

void TReportForm::setFieldVisible(int check, bool visible) {
  const int column = columnOfField(fieldChecks()[check].field);
  if (column < 0)
    return;
  m_grid->setColumnHidden(column, !visible);
  m_context.state().hiddenReportFields[check] = visible ? -1 : m_fieldPositions[check];
}

void TReportForm::ApplyReportSelection() {
  WaitCursor wait;
  Table& t = guests();
  m_hint->hide();
  m_summary->hide();
  const bool smart = m_smart->isChecked();
  if (smart)
    ResetFieldChecks();

  const int k = selectedEntry();
  const QString eventCaption = m_eventBox->currentText();
  m_selection = selectReport(m_entries, k, m_event, eventCaption);
  m_eventLabel->setVisible(m_selection.eventSelectorVisible);
  m_eventBox->setVisible(m_selection.eventSelectorVisible);
  m_noEventsLabel->setVisible(!m_selection.eventSelectorVisible);

  m_ages->clear();
  m_ages->hide();
  m_agesLabel->setText(QStringLiteral("Children's Age"));
  m_agesLabel->hide();

  if (!t.isOpen())
    return;
  if (m_selection.showAll) {
    t.setFilter(QString());
    t.setFiltered(false);
    if (smart)
      ApplyFieldChecks();
    return;
  }
  m_hint->setText(m_selection.hint);
  if (m_selection.group)
    return; // the filter in force stays; the new checks wait for a report kind

  if (smart) {
    for (int check : m_selection.smartChecks)
      setChecked(check, true);
    ApplyFieldChecks();
  }
  {
    FrozenControls frozen(t);
    t.setFilter(m_selection.filter);
    t.setFiltered(true);
  }
  QCoreApplication::processEvents();
  m_hint->show();

  if (m_selection.countsHeads()) {
    const HeadCount count = countHeads(t, entries()[k].kind, m_event);
    m_summary->setText(headCountSummary(count));
    m_hint->setText(countedHint(m_selection, eventCaption));
    m_ages->addItems(agesLines(count));
    m_agesLabel->show();
    m_ages->show();
    if (m_ages->count() > 0)
      m_ages->setCurrentIndex(0);
  } else {
    m_summary->setText(countIndividuals(t, m_selection));
  }
  m_summary->show();
}

void TReportForm::ReportTreeChange() {
  ApplyReportSelection();
  if (guests().isOpen() && guests().recordCount() == 0)
    m_giftPanel->hide();
}

void TReportForm::ReportTreeExpanding(QTreeWidgetItem* item) {
  if (m_updating || !m_smart->isChecked())
    return;
  // One group open at a time keeps the short tree readable.
  Updating updating(m_updating);
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    if (m_tree->topLevelItem(i) != item)
      m_tree->topLevelItem(i)->setExpanded(false);
}

void TReportForm::EventComboBoxChange(int index) {
  if (m_updating || index < 0)
    return;
  if (selectedEntry() == 0) {
    m_context.dialogs().inform(ShowAllMessage);
    Updating updating(m_updating);
    m_eventBox->setCurrentIndex(0);
    m_event = 1;
    bindGiftPanel();
    return;
  }
  m_event = index + 1;
  if (m_event != 1 && isChecked(GuestMenuCheck)) {
    setChecked(GuestMenuCheck, false);
    setFieldVisible(GuestMenuCheck, false);
  }
  ApplyReportSelection();
  // The gift panel always shows the chosen event's gift, whether or not it is visible now.
  bindGiftPanel();
  if (isChecked(GiftCheck))
    m_giftPanel->setVisible(guests().isOpen() && guests().recordCount() > 0);
}

void TReportForm::FieldCheckListClick(QListWidgetItem* item) {
  if (m_updating)
    return;
  const int i = m_checks->row(item);
  const bool checked = item->checkState() == Qt::Checked;
  if (i == GiftCheck) {
    if (selectedEntry() == 0) {
      m_context.dialogs().inform(GiftShowAllMessage);
      m_giftPanel->hide();
      setChecked(GiftCheck, false);
      return;
    }
    m_giftPanel->setVisible(checked);
    return;
  }
  if (i == GuestMenuCheck && m_event != 1 && checked) {
    m_context.dialogs().inform(MenuEventMessage);
    setChecked(GuestMenuCheck, false);
    return;
  }
  if (guests().isOpen()) {
    FrozenControls frozen(guests());
    setFieldVisible(i, checked);
  } else {
    setFieldVisible(i, checked);
  }
}

void TReportForm::SortComboBoxChange(int index) {
  if (m_updating || index < 0 || !guests().isOpen())
    return;
  m_sortBox->applyTo(guests());
}

void TReportForm::bindGiftPanel() {
  if (!guests().isOpen())
    return;
  using namespace GuestField;
  const struct {
    const char* name;
    const QString& stem;
    bool date;
  } fields[] = {{"GiftEdit", Gift, false},
                {"GiftStoreEdit", GiftStore, false},
                {"GiftDateEdit", GiftDate, true},
                {"ThankDateEdit", ThankDate, true},
                {"ThankYouCheckBox", ThankYou, false},
                {"RegisterCheckBox", Register, false},
                {"ReturnCheckBox", Return, false}};
  if (m_giftBindings.isEmpty()) {
    for (const auto& f : fields) {
      QWidget* editor = m_giftPanel->findChild<QWidget*>(QLatin1String(f.name));
      const QString field = numberedField(f.stem, m_event);
      if (auto* box = qobject_cast<QCheckBox*>(editor))
        m_giftBindings << FieldBinding::bind(m_context.dialogs(), box, guests(), field);
      else if (f.date)
        m_giftBindings << FieldBinding::bindDate(m_context.dialogs(),
                                                 static_cast<QLineEdit*>(editor), guests(), field);
      else
        m_giftBindings << FieldBinding::bind(m_context.dialogs(), static_cast<QLineEdit*>(editor),
                                             guests(), field);
    }
    return;
  }
  for (int i = 0; i < m_giftBindings.size(); ++i)
    m_giftBindings[i]->setField(numberedField(fields[i].stem, m_event));
}

void TReportForm::GiftNotesButtonClick() {
  if (!guests().isOpen())
    return;
  QDialog dialog(this);
  dialog.setObjectName(QStringLiteral("GiftNotesDialog"));
  dialog.setWindowTitle(QStringLiteral("Gift Notes"));
  dialog.resize(561, 396);
  auto* layout = new QVBoxLayout(&dialog);
  auto* memo = new QPlainTextEdit(&dialog);
  memo->setObjectName(QStringLiteral("GiftNoteMemo"));
  FieldBinding* binding = FieldBinding::bind(m_context.dialogs(), memo, guests(),
                                             numberedField(GuestField::GiftNote, m_event));
  layout->addWidget(memo);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  connectGuarded(m_context.dialogs(), buttons, &QDialogButtonBox::accepted, &dialog,
                 &QDialog::accept);
  layout->addWidget(buttons);
  dialog.exec();
  binding->commit();
}

void TReportForm::followCurrentRecord() {
  const int row = guests().isOpen() ? guests().recordNumber() - 1 : -1;
  if (row < 0 || row >= m_model->rowCount())
    return;
  const QModelIndex current = m_grid->currentIndex();
  if (current.isValid() && current.row() == row)
    return;
  Updating updating(m_updating);
  int column = current.isValid() ? current.column() : 0;
  while (column < m_model->columnCount() - 1 && m_grid->isColumnHidden(column))
    ++column;
  m_grid->setCurrentIndex(m_model->index(row, column));
}

void TReportForm::PrintReport(PrintTarget target) {
  Table& t = guests();
  if (!t.isOpen())
    return;
  ReportPrintOptions options;
  options.giftOption = isChecked(GiftCheck);
  const std::optional<QFont> font =
      m_context.dialogs().chooseFont(QFont(QStringLiteral("Arial"), 10), this);
  if (!font)
    return;
  options.font = *font;
  options.landscape = m_landscape->isChecked();
  const QHeaderView* header = m_grid->horizontalHeader();
  for (int visual = 0; visual < header->count(); ++visual) {
    const int logical = header->logicalIndex(visual);
    if (!header->isSectionHidden(logical))
      options.columns.append({reportColumns()[logical].field, header->sectionSize(logical)});
  }
  options.hint = m_hint->text();
  options.showAll = selectedEntry() == 0;
  options.event = m_event;
  if (const QScreen* s = screen())
    options.screenDpi = qRound(s->logicalDotsPerInchX());

  QList<ReportPrintRow> rows;
  const auto read = [&] {
    // Asked once the print dialog is confirmed; nobody at a print folder's printer answers.
    if (isChecked(AddresseeCheck) && !printsToFolder(m_context.printer()))
      options.calligrapher = CalligrapherDialog::ask(m_context.dialogs(), this);
    rows = readReportRows(t, options);
  };
  runPrintJob(PrintServices::of(m_context), target, this,
              {.stopWindow = true, .read = read, .draw = [&](PrinterCanvas& canvas) {
                 return drawReport(canvas, rows, options, printControl(m_context));
               }});
}
