// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/overviewprinter.h"

#include "overview/weddingoverview.h"
#include "print/printercanvas.h"
#include "store/shortdateformat.h"

#include <QColor>
#include <QFont>
#include <algorithm>
#include <functional>

namespace {

// Draws the whole overview onto one portrait page of a PrinterCanvas. A title and subtitle run
// across the top, then two Column objects sit side by side: the left holds replies per event and
// meals; the right holds the budget, who pays, payments due and the to-do list. Each Column keeps
// its own running y and draws nothing below the page's bottom, so content that overflows is cut
// off rather than continued. Both columns draw through one canvas whose font is shared state: a
// heading switches to 11 point bold and then returns to 9 point. Drawing starts only after
// beginDocument succeeds, and endDocument closes the page.
const QColor YesColor(0x2e, 0x7d, 0x32);
const QColor NoColor(0xc6, 0x28, 0x28);
const QColor AwaitingColor(0xbd, 0xbd, 0xbd);
const QColor PlannedColor(0x90, 0xca, 0xf9);
const QColor PaidColor(0x15, 0x65, 0xc0);

// How many entries of each list of the right-hand column the page has room for.
constexpr int MaxCategories = 6;
constexpr int MaxPayers = 4;
constexpr int MaxPayments = 6;
constexpr int MaxToDo = 6;

// One column of the page, filled from the top; nothing is drawn below its bottom.
class Column {
public:
  Column(PrinterCanvas& canvas, int left, int top, int width, int bottom)
      : m_canvas(canvas), m_left(left), m_y(top), m_width(width), m_bottom(bottom) {}

  // Measured with the canvas's current font, so the height differs under a heading and under body
  // text.
  int lineHeight() const { return m_canvas.textHeight(QStringLiteral("Ag")); }
  // Twelve hundredths of an inch: 72 dots at 600 dots per inch.
  int barHeight() const { return m_canvas.dotsPerInchY() * 12 / 100; }
  bool fits(int height) const { return m_y + height <= m_bottom; }

  void heading(const QString& text) {
    // The half-line gap above is added even when the heading itself no longer fits.
    m_y += lineHeight() / 2;
    m_canvas.setFont(font(11, true));
    if (fits(lineHeight()))
      line(text);
    // Body text after a heading is always 9 point regular.
    m_canvas.setFont(font(9, false));
  }

  // A line of text, broken at words onto further lines where the column is too narrow.
  void line(const QString& text) {
    for (const QString& part : m_canvas.wrapLines(m_width, text)) {
      // The first part that does not fit ends the text; any later parts are dropped.
      if (!fits(lineHeight()))
        return;
      m_canvas.textOut(m_left, m_y, elided(part));
      m_y += lineHeight();
    }
  }

  // A bar of stacked parts, each `count` of `scale` filling its share of the column.
  void bar(const QList<std::pair<int, QColor>>& parts, int scale) {
    const int height = barHeight();
    // A bar that cannot fit, or that has no scale, takes no space at all.
    if (!fits(height) || scale <= 0) {
      return;
    }
    int x = m_left;
    for (const auto& [count, color] : parts) {
      // Computed in 64 bits so the product cannot overflow int. A width of 2000, a count of 3 and
      // a scale of 8 give a part of 750 dots; truncation can leave the parts short of the full
      // width.
      const int width = int(qint64(m_width) * count / scale);
      if (width <= 0)
        continue;
      m_canvas.setBrushColor(color);
      m_canvas.setPen(1, color.darker(130));
      m_canvas.rectangle(x, m_y, x + width, m_y + height);
      x += width;
    }
    // Brush and pen are reset so that later text and shapes are not drawn in the bar's colour.
    m_canvas.setBrushColor(QColor());
    m_canvas.setPen(1);
    m_y += height + lineHeight() / 3;
  }

  // A list that stops at `limit` entries or the bottom, then says how many are left out.
  template <typename T>
  void list(const QList<T>& entries, int limit, const std::function<QString(const T&)>& text,
            const QString& empty) {
    if (entries.isEmpty()) {
      line(empty);
      return;
    }
    // Counts the whole lines left before the bottom; the max guards against a zero line height.
    const int room = std::max(0, (m_bottom - m_y) / std::max(1, lineHeight()));
    int shown = int(std::min<qsizetype>({entries.size(), qsizetype(limit), qsizetype(room)}));
    // What is left out needs a line of its own.
    if (shown < entries.size() && shown == room)
      shown = std::max(0, room - 1);
    for (int i = 0; i < shown; ++i)
      line(text(entries[i]));
    if (shown < entries.size())
      line(QStringLiteral("and %1 more").arg(entries.size() - shown));
  }

  // What the colours of the bars below mean.
  void legend(const QList<std::pair<QString, QColor>>& keys) {
    if (!fits(lineHeight()))
      return;
    // The key box is two thirds of a line high and sits a quarter of a box down, beside its name.
    const int box = lineHeight() * 2 / 3;
    int x = m_left;
    for (const auto& [name, color] : keys) {
      m_canvas.setBrushColor(color);
      m_canvas.setPen(1, color.darker(130));
      m_canvas.rectangle(x, m_y + box / 4, x + box, m_y + box / 4 + box);
      m_canvas.setBrushColor(QColor());
      m_canvas.setPen(1);
      m_canvas.textOut(x + box * 3 / 2, m_y, name);
      x += box * 3 / 2 + m_canvas.textWidth(name) + box * 2;
    }
    m_y += lineHeight();
  }

  static QFont font(int points, bool bold) {
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return font;
  }

private:
  QString elided(const QString& text) const {
    if (m_canvas.textWidth(text) <= m_width)
      return text;
    QString cut = text;
    while (!cut.isEmpty() && m_canvas.textWidth(cut + QStringLiteral("…")) > m_width)
      cut.chop(1);
    return cut + QStringLiteral("…");
  }

  PrinterCanvas& m_canvas;
  int m_left;
  int m_y;
  int m_width;
  int m_bottom;
};

} // namespace

bool printOverview(PrinterCanvas& canvas, const WeddingOverview& overview,
                   const OverviewPrintHeading& heading, const ShortDateFormat& format) {
  canvas.setOrientation(PrinterCanvas::Orientation::Portrait);
  // Nothing is drawn when the document cannot begin.
  if (!canvas.beginDocument(QStringLiteral("Wedding Overview")))
    return false;
  const int dpiX = canvas.dotsPerInchX();
  const int dpiY = canvas.dotsPerInchY();
  // Side margins are half an inch, the gap between columns a third of an inch, and the top and
  // bottom margins half an inch. At 600 dots per inch that is 300, 200 and 300 dots.
  const int margin = dpiX / 2;
  const int gap = dpiX / 3;
  const int width = canvas.pageWidth() - 2 * margin;
  const int bottom = canvas.pageHeight() - dpiY / 2;

  int y = dpiY / 2;
  canvas.setFont(Column::font(16, true));
  const QString title = heading.couple.isEmpty()
                            ? QStringLiteral("Wedding Overview")
                            : QStringLiteral("Wedding Overview: %1").arg(heading.couple);
  canvas.textOut(margin, y, title);
  y += canvas.textHeight(title);
  canvas.setFont(Column::font(10, false));
  const QString subtitle =
      QStringLiteral("%1    Printed %2").arg(overview.countdownLine(), heading.printedOn);
  canvas.textOut(margin, y, subtitle);
  y += canvas.textHeight(subtitle) * 3 / 2;

  // The two columns split what is left after the gap: a width of 4200 dots gives two columns of
  // 2000.
  const int columnWidth = (width - gap) / 2;
  Column left(canvas, margin, y, columnWidth, bottom);
  Column right(canvas, margin + columnWidth + gap, y, columnWidth, bottom);
  canvas.setFont(Column::font(9, false));

  // Replies per event, bars to one scale.
  const GuestFigures& guests = overview.guests;
  left.heading(QStringLiteral("Replies per event"));
  left.legend({{QStringLiteral("yes"), YesColor},
               {QStringLiteral("no"), NoColor},
               {QStringLiteral("awaiting"), AwaitingColor}});
  if (guests.events.isEmpty())
    left.line(QStringLiteral("Nobody is invited yet"));
  // The largest invited count scales every event's bar alike, so the bars can be compared across
  // events.
  int replyScale = 0;
  for (const EventReplies& replies : guests.events)
    replyScale = std::max(replyScale, replies.invited);
  for (const EventReplies& replies : guests.events) {
    left.line(replies.line());
    left.bar({{replies.yes, YesColor}, {replies.no, NoColor}, {replies.awaiting(), AwaitingColor}},
             replyScale);
  }

  // The main event's meals and children.
  left.heading(QStringLiteral("Meals and children"));
  left.legend({{QStringLiteral("yes"), YesColor}, {QStringLiteral("invited"), AwaitingColor}});
  // At least 1, so the bars keep their space even when nobody is counted.
  int mealScale = std::max(1, guests.childrenInvited);
  for (const MenuCount& menu : guests.menus)
    mealScale = std::max(mealScale, menu.invited);
  const QStringList mealLines = guests.mealLines();
  for (int i = 0; i < mealLines.size(); ++i) {
    left.line(mealLines[i]);
    // mealLines lists the menus in order and the children last, so an index past the menus is the
    // children row: with two menus, index 2.
    const int invited = i < guests.menus.size() ? guests.menus[i].invited : guests.childrenInvited;
    const int yes = i < guests.menus.size() ? guests.menus[i].yes : guests.childrenYes;
    // The grey remainder is everyone invited who has not said yes.
    left.bar({{yes, YesColor}, {invited - yes, AwaitingColor}}, mealScale);
  }

  // The budget.
  const BudgetFigures& budget = overview.budget;
  right.heading(QStringLiteral("Budget"));
  for (const QString& line : overview.budgetLines(heading.currencySymbol))
    right.line(line);
  // Without a budget file, only the budget's one explaining line is printed; the to-do list below
  // is printed either way.
  if (budget.exists) {
    right.heading(QStringLiteral("Planned against paid"));
    right.legend({{QStringLiteral("planned"), PlannedColor}, {QStringLiteral("paid"), PaidColor}});
    QList<CategoryFigures> largest = budget.categories;
    // Sorts largest first by the larger of planned and paid, with ties keeping file order; the
    // page shows at most MaxCategories of them.
    std::stable_sort(largest.begin(), largest.end(),
                     [](const CategoryFigures& a, const CategoryFigures& b) {
                       return std::max(a.planned, a.paid) > std::max(b.planned, b.paid);
                     });
    // Starts at 1 so share never divides by zero.
    qint64 scale = 1;
    for (const CategoryFigures& category : largest)
      scale = std::max({scale, category.planned, category.paid});
    const int shown = int(std::min<qsizetype>(largest.size(), MaxCategories));
    // Amounts become hundredths of the largest for the bars.
    const auto share = [scale](qint64 amount) {
      // Example: an amount of 250 against a scale of 1000 gives 250 of 1000, a bar a quarter of
      // the column wide. Negative amounts clamp to 0.
      return int(std::clamp<qint64>(amount * 1000 / scale, 0, 1000));
    };
    for (int i = 0; i < shown; ++i) {
      right.line(largest[i].name);
      right.bar({{share(largest[i].planned), PlannedColor}}, 1000);
      right.bar({{share(largest[i].paid), PaidColor}}, 1000);
    }
    // This closing line has no space kept for it, unlike the one in list, so it is cut off when
    // the column is full.
    if (shown < largest.size())
      right.line(QStringLiteral("and %1 more").arg(largest.size() - shown));

    right.heading(QStringLiteral("Who pays"));
    const QStringList payers = overview.payerLines(heading.currencySymbol);
    right.list<QString>(
        payers, MaxPayers, [](const QString& line) { return line; },
        QStringLiteral("Nothing planned yet"));

    right.heading(QStringLiteral("Payments due in the next 30 days"));
    right.list<PaymentDue>(
        budget.due, MaxPayments,
        [&](const PaymentDue& payment) {
          return WeddingOverview::paymentLine(payment, format, heading.currencySymbol);
        },
        QStringLiteral("Nothing due"));
  }

  right.heading(QStringLiteral("To-do in the next 14 days"));
  right.list<ToDoDue>(
      overview.toDo, MaxToDo,
      [&](const ToDoDue& item) { return WeddingOverview::toDoLine(item, format); },
      QStringLiteral("Nothing due"));

  canvas.endDocument();
  return true;
}
