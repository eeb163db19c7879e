// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/overviewform.h"

#include "budget/money.h"
#include "overview/chartsection.h"
#include "overview/duelist.h"
#include "overview/overviewcharts.h"
#include "print/printrun.h"
#include "shell/appcontext.h"
#include "shell/datamodule.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "shell/settingsfields.h"
#include "shell/settingsrecord.h"
#include "store/shortdateformat.h"

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Shows the overview page. Each time the page is shown it reads a fresh WeddingOverview, and
// showFigures fills four chart sections and two due lists laid out in a grid inside a scroll area.
// The grid has one or two columns, chosen from the page width at each resize. Charts take the
// palette's colours when they are built, so a palette change rebuilds them from the stored figures
// without rereading the files. Printing reads the figures again for its job, and saving a picture
// grabs the sections widget as a PNG.
QString statusText(bool overdue) {
  return overdue ? QStringLiteral("overdue") : QStringLiteral("due");
}

} // namespace

// The sections and lists are created as children of the sections widget, whose grid is built in
// the body.
OverviewForm::OverviewForm(AppContext& context, QWidget* parent)
    : PageScreen(parent), m_context(context), m_countdown(new QLabel(this)),
      m_print(new QPushButton(QStringLiteral("&Print"), this)),
      m_savePicture(new QPushButton(QStringLiteral("Save Pi&cture"), this)),
      m_scroll(new QScrollArea(this)), m_sections(new QWidget),
      m_replies(new ChartSection(QStringLiteral("Replies per event"),
                                 QStringLiteral("RepliesSection"), m_sections)),
      m_meals(new ChartSection(QStringLiteral("Meals and children"), QStringLiteral("MealsSection"),
                               m_sections)),
      m_budget(new ChartSection(QStringLiteral("Budget: planned against paid"),
                                QStringLiteral("BudgetSection"), m_sections)),
      m_payers(new ChartSection(QStringLiteral("Who pays"), QStringLiteral("PayersSection"),
                                m_sections)),
      m_payments(new DueList(
          QStringLiteral("Payments due in the next 30 days"), QStringLiteral("PaymentsDue"),
          {QStringLiteral("Due"), QStringLiteral("Category"), QStringLiteral("Item"),
           QStringLiteral("Balance"), QStringLiteral("Status")},
          m_sections)),
      m_toDo(new DueList(QStringLiteral("To-do in the next 14 days"), QStringLiteral("ToDoDue"),
                         {QStringLiteral("By"), QStringLiteral("List"), QStringLiteral("Item"),
                          QStringLiteral("Status")},
                         m_sections)) {
  setObjectName(QStringLiteral("OverviewForm"));
  m_countdown->setObjectName(QStringLiteral("Countdown"));
  QFont large = m_countdown->font();
  large.setPointSizeF(large.pointSizeF() * 1.3);
  large.setBold(true);
  m_countdown->setFont(large);
  m_print->setObjectName(QStringLiteral("PrintButton"));
  m_print->setToolTip(QStringLiteral("Print the overview on one page"));
  m_savePicture->setObjectName(QStringLiteral("SavePictureButton"));
  m_savePicture->setToolTip(QStringLiteral("Save the overview as a PNG picture to share"));
  m_scroll->setObjectName(QStringLiteral("OverviewScroll"));
  m_scroll->setWidgetResizable(true);
  m_scroll->setFrameShape(QFrame::NoFrame);
  m_toDo->setToolTip(QStringLiteral("Double-click an item to open its list on the To-Do page"));

  // The grid must exist before arrangeSections, which fills it.
  m_grid = new QGridLayout(m_sections);
  // m_columns starts at 0, so this first call is not skipped and places the six sections in one
  // column.
  arrangeSections(1);
  m_scroll->setWidget(m_sections);

  auto* top = new QHBoxLayout;
  top->addWidget(m_countdown, 1);
  top->addWidget(m_print);
  top->addWidget(m_savePicture);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_scroll, 1);

  Dialogs& dialogs = m_context.dialogs();
  connectGuarded(dialogs, m_print, &QPushButton::clicked, this,
                 [this] { print(PrintTarget::Printer); });
  connectGuarded(dialogs, m_savePicture, &QPushButton::clicked, this, &OverviewForm::savePicture);
  // The page request carries the to-do row's third field, which showFigures fills with the item's
  // event number.
  connectGuarded(dialogs, m_toDo, &DueList::activated, this,
                 [this](const QVariant& event) { emit pageRequested(Page::ToDo, event); });
}

// Every showing rereads the data files, so edits made on other pages appear.
void OverviewForm::pageShown() { refresh(); }

void OverviewForm::resizeEvent(QResizeEvent* event) {
  PageScreen::resizeEvent(event);
  // Side by side only where both halves still show their charts and text whole.
  arrangeSections(width() >= TwoColumnWidth ? 2 : 1);
}

void OverviewForm::arrangeSections(int columns) {
  // A resize that stays on the same side of the width threshold changes nothing.
  if (columns == m_columns)
    return;
  m_columns = columns;
  // The order sets the cells: section i goes to row i / columns, column i % columns. With two
  // columns the budget (index 2) lands at row 1, column 0, and the to-do list at row 2, column 1.
  const QList<QWidget*> sections = {m_replies, m_meals, m_budget, m_payers, m_payments, m_toDo};
  for (QWidget* section : sections)
    m_grid->removeWidget(section);
  for (int i = 0; i < sections.size(); ++i)
    m_grid->addWidget(sections[i], i / columns, i % columns);
  // Only used columns stretch. With one column the second gets no stretch, so the single column
  // takes the whole width.
  for (int column = 0; column < 2; ++column)
    m_grid->setColumnStretch(column, column < columns ? 1 : 0);
}

void OverviewForm::refresh() {
  m_overview = WeddingOverview::read(m_context.dataDirectory(), m_context.data().settings,
                                     m_context.clock().today());
  showFigures();
}

void OverviewForm::showFigures() {
  const WeddingOverview& o = m_overview;
  const QPalette& colors = palette();
  const QString& currency = m_context.currencySymbol();
  const ShortDateFormat& format = m_context.dateFormat();
  m_countdown->setText(o.countdownLine());

  QStringList replyLines;
  for (const EventReplies& event : o.guests.events)
    replyLines << event.line();
  if (replyLines.isEmpty())
    replyLines << QStringLiteral("Nobody is invited yet");
  m_replies->show(OverviewCharts::replies(o.guests, colors), replyLines,
                  int(o.guests.events.size()));
  // Nobody invited to the main event: no meals to chart.
  const bool mealsKnown = !o.guests.events.isEmpty() && o.guests.events[0].event == 1;
  m_meals->show(OverviewCharts::meals(o.guests, colors), o.guests.mealLines(),
                mealsKnown ? int(o.guests.menus.size()) + 1 : 0);
  m_budget->show(OverviewCharts::plannedAgainstPaid(o.budget, colors), o.budgetLines(currency),
                 int(o.budget.categories.size()));
  QStringList payerLines = o.payerLines(currency);
  if (payerLines.isEmpty())
    payerLines << QStringLiteral("Nothing planned yet");
  m_payers->show(OverviewCharts::payers(o.budget, colors), payerLines,
                 o.budget.payers.isEmpty() ? 0 : 4);

  QList<DueList::Row> payments;
  for (const PaymentDue& payment : o.budget.due)
    payments << DueList::Row{{format.format(payment.due), payment.category, payment.item,
                              Money::footerText(payment.balance, currency).trimmed(),
                              statusText(payment.overdue)},
                             payment.overdue,
                             {}};
  m_payments->setRows(payments, QStringLiteral("Nothing due"));
  QList<DueList::Row> toDo;
  for (const ToDoDue& item : o.toDo)
    toDo << DueList::Row{
        {format.format(item.date), item.eventCaption, item.item, statusText(item.overdue)},
        item.overdue,
        item.event};
  m_toDo->setRows(toDo, QStringLiteral("Nothing due"));
}

void OverviewForm::changeEvent(QEvent* event) {
  // The charts take their colours from the palette when they are made.
  if (event->type() == QEvent::PaletteChange && m_overview.today.isValid())
    showFigures();
  PageScreen::changeEvent(event);
}

// Grabs the sections widget rather than the scroll area, so the picture holds the whole grid,
// including any part scrolled out of view.
QImage OverviewForm::picture() const { return m_sections->grab().toImage(); }

OverviewPrintHeading OverviewForm::printHeading() const {
  const Table& settings = m_context.data().settings;
  const QString bride = SettingsRecord::readText(settings, SettingsField::BridesName).trimmed();
  const QString groom = SettingsRecord::readText(settings, SettingsField::GroomsName).trimmed();
  // The ampersand joins the names only when both are present; a bride's name with a blank groom's
  // name gives the bride's name alone, and two blanks give an empty string.
  QString couple = bride;
  if (!bride.isEmpty() && !groom.isEmpty())
    couple += QStringLiteral(" & ");
  couple += groom;
  return {couple, m_context.dateFormat().format(m_context.clock().today()),
          m_context.currencySymbol()};
}

void OverviewForm::print(PrintTarget target) {
  // The printout reads its own figures instead of using m_overview. job.read fills printed and
  // job.draw draws it, so read must run first, and both lambdas hold references to locals of this
  // call.
  WeddingOverview printed;
  PrintJob job;
  job.read = [&] {
    printed = WeddingOverview::read(m_context.dataDirectory(), m_context.data().settings,
                                    m_context.clock().today());
  };
  job.draw = [&](PrinterCanvas& canvas) {
    return printOverview(canvas, printed, printHeading(), m_context.dateFormat());
  };
  runPrintJob(PrintServices::of(m_context), target, this, job);
}

void OverviewForm::savePicture() {
  QString path = m_context.dialogs().saveFileName(
      QStringLiteral("Save Picture"),
      QDir(m_context.dataDirectory()).filePath(QStringLiteral("Overview.png")),
      QStringLiteral("PNG pictures (*.png)"), this);
  // An empty path ends without saving.
  if (path.isEmpty())
    return;
  // An existing extension in any case is kept: Overview.PNG stays as it is, while Overview becomes
  // Overview.png.
  if (!path.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive))
    path += QStringLiteral(".png");
  if (!picture().save(path, "PNG"))
    m_context.dialogs().message(
        QStringLiteral("The picture could not be saved as %1.\n\nCheck that the folder exists "
                       "and can be written, and that the disk is not full.")
            .arg(QDir::toNativeSeparators(path)),
        QStringLiteral("Save Picture"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
}
