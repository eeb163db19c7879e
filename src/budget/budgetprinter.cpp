// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetprinter.h"

#include "budget/budgetrules.h"
#include "budget/budgettables.h"
#include "budget/money.h"
#include "print/listpager.h"
#include "print/printercanvas.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QHash>
#include <QScopeGuard>
#include <optional>

namespace {

// headerBox writes the titles left to right, one at each boundary, so their order must match the
// widths given to columns().
const QStringList kCategoryTitles{QStringLiteral("Description"),  QStringLiteral("Who Pays"),
                                  QStringLiteral("Budget"),       QStringLiteral("Balance Fwd"),
                                  QStringLiteral("(Over)/Under"), QStringLiteral("Days")};
const QStringList kItemTitles{QStringLiteral("Item"), QStringLiteral("Total"),
                              QStringLiteral("Payment"), QStringLiteral("Balance"),
                              QStringLiteral("Due Date")};

// An empty amount adds nothing to a running sum.
qint64 moneyOrZero(const QVariant& value) {
  return value.isValid() && !value.isNull() ? value.toLongLong() : 0;
}

void postPending(Table& table) {
  // Posts only an edit in progress, so reading a table that is not being edited changes nothing.
  if (table.isOpen() && table.isEditing())
    table.post();
}

QString textOf(const QVariant& value) {
  return value.isValid() && !value.isNull() ? value.toString() : QString();
}

// A record's values by field name, as read by position.
class RecordValues {
public:
  // Keeps references to both the table and the value list, so it must not outlive the list it
  // reads. An index outside the list gives an invalid QVariant, which text() turns into an empty
  // string.
  RecordValues(const Table& table, const QVariantList& values) : m_table(table), m_values(values) {}
  QVariant operator()(const QString& field) const {
    return m_values.value(m_table.fieldIndex(field));
  }
  QString text(const QString& field) const { return textOf((*this)(field)); }

private:
  const Table& m_table;
  const QVariantList& m_values;
};

BudgetPrintCategory readCategory(const Table& categories, const QVariantList& values) {
  const RecordValues v(categories, values);
  BudgetPrintCategory category;
  category.item = v.text(CategoryField::Item);
  category.pays = v.text(CategoryField::Pays);
  // Amounts stay QVariants so that an empty cell remains distinct from zero until it is printed.
  category.budget = v(CategoryField::Budget);
  category.balance = v(CategoryField::Balance);
  category.overUnder = v(CategoryField::OverUnder);
  category.days = v.text(CategoryField::Days);
  category.notes = v.text(CategoryField::Notes);
  return category;
}

// Every item by its category, in the item file's order: one pass over the second cursor.
QHash<qint64, QList<BudgetPrintItem>> readItemsByCategory(Table& work) {
  postPending(work);
  QHash<qint64, QList<BudgetPrintItem>> items;
  if (!work.isOpen())
    return items;
  const int count = work.recordCount();
  for (int position = 0; position < count; ++position) {
    const QVariantList values = work.recordAt(position);
    const RecordValues v(work, values);
    // Items are keyed by their Counter field. Appending in position order keeps each list in the
    // item file's order, and each due date is formatted with the item cursor's own date format.
    items[v(ItemField::Counter).toLongLong()].append(
        {v.text(ItemField::Item), v(ItemField::Total), v(ItemField::Deposit), v(ItemField::Balance),
         work.dateFormat().format(v(ItemField::DueDate).toDate()), v.text(ItemField::Notes)});
  }
  return items;
}

} // namespace

BudgetPrintData readBudget(BudgetTables& tables, const BudgetPrintOptions& options) {
  Table& categories = tables.categories;
  // What the user typed last belongs on paper.
  postPending(tables.items);
  postPending(categories);

  BudgetPrintData data;
  data.currencySymbol = tables.currencySymbol();
  // Filled in step with data.categories, so ids.at(i) is the record id of category i. Items are
  // matched to categories through these ids.
  QList<qint64> ids;
  if (options.allRows) {
    const int count = categories.recordCount();
    for (int position = 0; position < count; ++position) {
      const QVariantList values = categories.recordAt(position);
      BudgetPrintCategory category = readCategory(categories, values);
      if (!options.filter.admits(category.pays))
        continue;
      data.categories.append(category);
      ids.append(categories.recordIdAt(position));
    }
    // The totals come from BudgetRules with the same payer filter, not from adding up the rows
    // read above.
    data.totals = BudgetRules(tables).categoryTotals(options.filter);
  } else if (!categories.isEmpty()) {
    data.categories.append(
        readCategory(categories, categories.recordAt(categories.recordNumber() - 1)));
    ids.append(categories.recordId());
  }
  if (options.items) {
    const QHash<qint64, QList<BudgetPrintItem>> items = readItemsByCategory(tables.itemCursor);
    for (int i = 0; i < data.categories.size(); ++i)
      data.categories[i].items = items.value(ids.at(i));
  }
  return data;
}

namespace {

class BudgetPrintout {
public:
  BudgetPrintout(PrinterCanvas& canvas, PrintControl control, const BudgetPrintOptions& options,
                 const QString& currencySymbol)
      : m_canvas(canvas), m_control(control), m_options(options), m_currencySymbol(currencySymbol) {
  }

  void begin() {
    m_canvas.setPen(1, Qt::black);
    m_canvas.setBrushColor(Qt::white);
    m_canvas.setFont(m_options.font);
    // The top margin is half an inch and the left margin half of that. At 600 dpi that gives 300
    // and 150 dots.
    m_top = m_canvas.dotsPerInchY() / 2;
    m_left = m_top / 2;
    m_limit = m_canvas.pageHeight();
    // The pitch is 1.2 times the height of letters that both rise and descend. The gap of 0.9
    // pitch places the ruled lines around each baseline.
    m_pitch = int(1.2 * m_canvas.textHeight(QStringLiteral("IjJ")));
    m_gap = int(0.9 * m_pitch);
    m_o = m_canvas.textWidth(QStringLiteral(")"));
    // Converts screen pixels to printer dots and enlarges them by 1.2. At 96 screen dpi and 600
    // printer dpi the scale is 7.5, so a 120-pixel Budget column becomes 900 dots.
    const double scale = 1.2 * m_canvas.dotsPerInchX() / qMax(1, m_options.screenDpi);
    const auto scaled = [&](auto column) { return int(m_options.width(column) * scale); };
    using C = CategoryColumn;
    // The last category column is two margins wide for Days; the last item column is four margins
    // wide for the due date.
    m_c = columns({scaled(C::Item), scaled(C::Pays), scaled(C::Budget), scaled(C::Balance),
                   scaled(C::OverUnder), 2 * m_left});
    using I = ItemColumn;
    m_d = columns(
        {scaled(I::Item), scaled(I::Total), scaled(I::Deposit), scaled(I::Balance), 4 * m_left});
    // The pager is created last because it needs the measured pitch and margins.
    m_pager.emplace(m_canvas, m_control.clock, m_control.dateFormat, m_top, m_pitch, m_limit,
                    m_left);
  }

  // The first row sits three pitches below the top margin.
  int firstLine() const { return m_top + 3 * m_pitch; }
  int nextLine(int y) { return m_pager->NextLine(y); }

  void categoryHeader(int y) { headerBox(m_c, kCategoryTitles, y); }

  // One category row; then its notes and its items as the options ask. Returns the line
  // the next row would take.
  int category(const BudgetPrintCategory& category, int y) {
    text(m_c[0] + m_o, y, category.item);
    text(m_c[1] + m_o, y, category.pays);
    // Amounts end at the right boundary of their columns: m_c[3] is the right edge of Budget and
    // m_c[5] the right edge of (Over)/Under. Days starts half a margin into the last column.
    amount(category.budget, m_c[3], y);
    amount(category.balance, m_c[4], y);
    amount(category.overUnder, m_c[5], y);
    text(m_c[5] + m_left / 2, y, category.days);
    rowRules(m_c, y);
    y = nextLine(y);

    // With notes on, every category is followed by a blank line, even when it has no notes.
    if (m_options.notes) {
      if (!category.notes.trimmed().isEmpty())
        y = notesBlock(category.notes, y);
      y = nextLine(y);
    }
    if (!m_options.items)
      return y;

    y = nextLine(y);
    headerBox(m_d, kItemTitles, y);
    y = nextLine(y);
    const QList<BudgetPrintItem>& items = category.items;
    // Empty amounts count as zero in these sums.
    qint64 total = 0, deposit = 0, balance = 0;
    for (const BudgetPrintItem& item : items) {
      text(m_d[0] + m_o, y, item.item);
      amount(item.total, m_d[2], y);
      amount(item.deposit, m_d[3], y);
      amount(item.balance, m_d[4], y);
      text(m_d[4] + m_o + m_left / 2, y, item.dueDate);
      rowRules(m_d, y);
      y = nextLine(y);
      total += moneyOrZero(item.total);
      deposit += moneyOrZero(item.deposit);
      balance += moneyOrZero(item.balance);
    }
    // The item totals go on the line just below the last item, without rules. The items' notes
    // follow after them.
    footer(Money::footerText(total, m_currencySymbol), m_d[2], y);
    footer(Money::footerText(deposit, m_currencySymbol), m_d[3], y);
    footer(Money::footerText(balance, m_currencySymbol), m_d[4], y);
    if (m_options.notes)
      for (const BudgetPrintItem& item : items)
        if (!item.notes.trimmed().isEmpty())
          y = notesBlock(item.notes, y);
    return y;
  }

  void grandTotals(const CategoryTotals& totals, int y) {
    footer(Money::footerText(totals.budget, m_currencySymbol), m_c[3], y);
    footer(Money::footerText(totals.balance, m_currencySymbol), m_c[4], y);
    footer(Money::footerText(totals.overUnder, m_currencySymbol), m_c[5], y);
  }

private:
  // Boundaries from the left margin. The description column gives way when the screen's
  // columns would run off the paper, so every amount stays on the page.
  QList<int> columns(QList<int> widths) const {
    // For example, at 600 dpi on a 5100-dot page with left = 150, right is 4950. With the other
    // columns at 4000 and the description at 1650, 5800 is more than 4950, so the description
    // shrinks to max(800, 600) = 800. The one-inch floor is the smallest width it can take.
    const int right = m_canvas.pageWidth() - m_left;
    int others = 0;
    for (int i = 1; i < widths.size(); ++i)
      others += widths[i];
    if (m_left + widths[0] + others > right)
      widths[0] = qMax(right - m_left - others, m_canvas.dotsPerInchX());
    // Returns one more boundary than there are widths, each one the running sum from the left
    // margin.
    QList<int> bounds{m_left};
    for (int width : widths)
      bounds << bounds.last() + width;
    return bounds;
  }

  void text(int x, int y, const QString& s) {
    if (!s.isEmpty())
      m_canvas.textOut(x, y, s);
  }

  void line(int x1, int y1, int x2, int y2) {
    m_canvas.moveTo(x1, y1);
    m_canvas.lineTo(x2, y2);
  }

  void headerBox(const QList<int>& bounds, const QStringList& titles, int y) {
    // Marks the page as ruled, so the first row under this box draws no extra top line.
    m_ruledPage = m_pager->pageNumber();
    line(bounds.first(), y - m_gap / 2, bounds.last(), y - m_gap / 2);
    for (int i = 0; i < titles.size(); ++i)
      m_canvas.textOut(bounds[i] + m_o, y - m_gap / 4, titles[i]);
    for (int x : bounds)
      line(x, y - m_gap / 2, x, y + m_gap);
    line(bounds.first(), y + m_gap, bounds.last(), y + m_gap);
  }

  void rowRules(const QList<int>& bounds, int y) {
    // An ordinary row draws its sides upward from one gap above its baseline, reaching the line
    // below the row or header above.
    int top = y - m_gap;
    // A table running on to a new page gets a closing line over its first row there, where
    // the row above would have drawn its own.
    if (m_pager->pageNumber() != m_ruledPage) {
      // For example, with pitch 100 and gap 90, the new top is 10 dots above the baseline.
      top = y - m_pitch + m_gap;
      line(bounds.first(), top, bounds.last(), top);
    }
    m_ruledPage = m_pager->pageNumber();
    line(bounds.first(), y + m_gap, bounds.last(), y + m_gap);
    for (int x : bounds)
      line(x, top, x, y + m_gap);
  }

  // Figures line up on their last digit: a positive amount stops the width of ")" short of
  // the boundary (its trailing blank runs on), a negative one closes its parenthesis there.
  void placeRight(const QString& s, int boundary, int y) {
    // The width is measured on the trimmed text, but the text is drawn untrimmed, so a trailing
    // blank falls past the computed end.
    const QString visible = s.trimmed();
    const int end = s.contains(QLatin1Char(')')) ? boundary : boundary - m_o;
    m_canvas.textOut(end - m_canvas.textWidth(visible), y, s);
  }

  // An empty amount prints nothing, as its grid cell shows nothing.
  void amount(const QVariant& value, int boundary, int y) {
    if (value.isValid() && !value.isNull())
      placeRight(Money::printText(value.toLongLong()), boundary, y);
  }

  void footer(const QString& s, int boundary, int y) { placeRight(s, boundary, y); }

  // The text wrapped from the left margin to 3w short of the page's edge, at most 20 lines
  // of pitch tall, moved whole to a new page when it does not fit. The next line comes
  // directly under the drawn text.
  int notesBlock(const QString& notes, int y) {
    y = nextLine(y);
    // The usable width is the page minus four margins: one on the left and three on the right.
    const int width = m_canvas.pageWidth() - 3 * m_left - m_left;
    const int lineHeight = m_canvas.textHeight(QStringLiteral("Yy"));
    QStringList lines = m_canvas.wrapLines(width, notes);
    // For example, pitch 100 and line height 80 allow 25 lines; any further lines are dropped.
    const int maxLines = qMax(1, 20 * m_pitch / qMax(1, lineHeight));
    if (lines.size() > maxLines)
      lines = lines.mid(0, maxLines);
    const int height = int(lines.size()) * lineHeight;
    // A block that would reach the bottom margin (m_limit minus m_top) starts on a new page.
    if (y + height >= m_limit - m_top)
      y = nextLine(m_limit); // always a new page, under its header
    for (int i = 0; i < lines.size(); ++i)
      m_canvas.textOut(m_left, y + i * lineHeight, lines[i]);
    // Returns one pitch short of the block's end, so that the caller's next nextLine lands just
    // below the text.
    return y + height - m_pitch;
  }

  PrinterCanvas& m_canvas;
  PrintControl m_control;
  // Options and currency symbol are held by reference; in drawBudget both outlive the printout.
  const BudgetPrintOptions& m_options;
  const QString& m_currencySymbol;
  // begin() must run before any drawing call, because nextLine, headerBox and rowRules all use the
  // pager.
  std::optional<ListPager> m_pager; // once the font is set and measured
  int m_top = 0, m_left = 0, m_limit = 0, m_pitch = 0, m_gap = 0, m_o = 0;
  int m_ruledPage = 0; // the page the last ruled line went on
  QList<int> m_c, m_d;
};

} // namespace

bool drawBudget(PrinterCanvas& canvas, const BudgetPrintData& data,
                const BudgetPrintOptions& options, PrintControl control) {
  // Returns false only when the document cannot begin. After that, the guard ends the document on
  // every return, including a stop.
  if (!canvas.beginDocument(QStringLiteral("Vowcraft Budget")))
    return false;
  const auto endDocument = qScopeGuard([&] { canvas.endDocument(); });
  BudgetPrintout printout(canvas, control, options, data.currencySymbol);
  printout.begin();
  int y = printout.firstLine();
  printout.categoryHeader(y);
  y = printout.nextLine(y);

  // When notes or items follow each category, every later category gets its own header box two
  // lines down. Otherwise all rows stack under the first header.
  const bool boxesBetween = options.notes || options.items;
  bool printedAny = false;
  PrintStopCheck stop(control.stop);
  for (const BudgetPrintCategory& category : data.categories) {
    // A stop still counts as success. The pages drawn so far are kept, and the grand totals are
    // skipped.
    if (stop.stopRequested())
      return true;
    if (printedAny && boxesBetween) {
      y = printout.nextLine(printout.nextLine(y));
      printout.categoryHeader(y);
      y = printout.nextLine(y);
    }
    y = printout.category(category, y);
    printedAny = true;
  }

  // Totals are present only when all rows were read. They get a fresh header when boxes separate
  // the categories.
  if (data.totals) {
    if (printedAny && boxesBetween) {
      y = printout.nextLine(printout.nextLine(y));
      printout.categoryHeader(y);
      y = printout.nextLine(y);
    }
    printout.grandTotals(*data.totals, y);
  }
  return true;
}

bool printBudget(PrinterCanvas& canvas, BudgetTables& tables, const BudgetPrintOptions& options,
                 PrintControl control) {
  // Closed categories give false before anything is read or drawn.
  if (!tables.categories.isOpen())
    return false;
  return drawBudget(canvas, readBudget(tables, options), options, control);
}
