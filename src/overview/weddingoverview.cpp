// SPDX-License-Identifier: GPL-3.0-or-later
#include "overview/weddingoverview.h"

#include "budget/budgettables.h"
#include "budget/money.h"
#include "events/todotable.h"
#include "guests/guesttables.h"
#include "shell/settingsfields.h"
#include "shell/settingsrecord.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The guest fields the figures read, in one scan of the guest list: the six reply fields of
// each event, then the person's guest, child mark and the two menus.
enum ReplyField { Invited, Yes, No, GuestInvited, GuestYes, GuestNo, ReplyFieldCount };
// Gathers the overview's figures from the files in the data folder. read scans the guest table
// once for replies per event and for the main event's menus and children. It sums the budget's
// category and item files into totals, payer shares and payments due, and collects undone to-do
// items from every to-do list. A missing file leaves its part of the figures empty, and the
// budget's exists flag stays false. The guest scan hands back each row as values in the order
// scannedGuestFields builds, which the index constants and replyColumn must match. The remaining
// members turn the figures into lines of text for the screen and the printout.
constexpr int GuestName = GuestEventCount * ReplyFieldCount;
// These three constants and GuestName must follow the order in which scannedGuestFields appends
// its last four fields.
constexpr int IsAKid = GuestName + 1;
constexpr int PersonMenu = GuestName + 2;
constexpr int GuestsMenu = GuestName + 3;

// Events are numbered from 1: event 2's Yes field is at (2 - 1) × 6 + 1 = 7.
int replyColumn(int event, ReplyField field) { return (event - 1) * ReplyFieldCount + field; }

QStringList scannedGuestFields() {
  QStringList fields;
  // For each event the six fields go in ReplyField order, which replyColumn assumes.
  for (int n = 1; n <= GuestEventCount; ++n)
    fields << numberedField(GuestField::EventInvited, n) << numberedField(GuestField::RsvpYes, n)
           << numberedField(GuestField::RsvpNo, n)
           << numberedField(GuestField::GuestEventInvited, n)
           << numberedField(GuestField::GuestRsvpYes, n)
           << numberedField(GuestField::GuestRsvpNo, n);
  fields << GuestField::Guest << GuestField::IsAKid << GuestField::FirstNMenu
         << GuestField::GuestMenu;
  return fields;
}

enum class Reply { Yes, No, Awaiting };

Reply replyOf(bool yes, bool no) {
  // A No wins over a Yes; with neither set, the reply is Awaiting.
  if (no)
    return Reply::No;
  return yes ? Reply::Yes : Reply::Awaiting;
}

void count(EventReplies& replies, Reply reply) {
  // Awaiting has no counter of its own; only invited, yes and no go up.
  ++replies.invited;
  if (reply == Reply::Yes)
    ++replies.yes;
  else if (reply == Reply::No)
    ++replies.no;
}

// The event's caption, or "Event n" for one left without.
QString eventCaption(const Table& settings, int event) {
  const QString caption = SettingsRecord::readText(
                              settings, SettingsField::numbered(SettingsField::EventCaption, event))
                              .trimmed();
  // A blank caption for event 3 gives "Event 3".
  return caption.isEmpty() ? QStringLiteral("Event %1").arg(event) : caption;
}

qint64 currencyOrZero(const Table& table, const QString& field) {
  return table.isNull(field) ? 0 : table.asCurrency(field);
}

QString amountText(qint64 amount, const QString& currencySymbol) {
  return Money::footerText(amount, currencySymbol).trimmed();
}

// A table object of our own on a file of the data folder; false when the file is missing.
bool openOwn(Table& table, const QString& directory, const QString& fileName) {
  // The path is checked first, so a missing file is never opened.
  if (!QFileInfo::exists(directory + u'/' + fileName))
    return false;
  table.setDatabaseName(directory);
  table.setTableName(fileName);
  table.open();
  return true;
}

// The wedding's to-do date is text in the record's date format; WedDay a date of its own.
QDate weddingDayOf(const Table& settings) {
  // The date field of list 1 is parsed with the settings' date format. WedDay is used only when
  // that parse fails and the field exists; otherwise the invalid date makes countdownLine ask for
  // a wedding date.
  const QDate listDate = settings.dateFormat().parse(
      SettingsRecord::readText(settings, ToDoTable::dateField(1)).trimmed());
  if (listDate.isValid() || !settings.hasField(SettingsField::WedDay))
    return listDate;
  return settings.asDate(SettingsField::WedDay);
}

} // namespace

QString EventReplies::line() const {
  return QStringLiteral("%1: %2 invited, %3 yes, %4 no, %5 awaiting")
      .arg(caption)
      .arg(invited)
      .arg(yes)
      .arg(no)
      .arg(awaiting());
}

QStringList GuestFigures::mealLines() const {
  QStringList lines;
  for (const MenuCount& menu : menus)
    lines << QStringLiteral("%1: %2 invited, %3 yes")
                 .arg(menu.caption)
                 .arg(menu.invited)
                 .arg(menu.yes);
  // The children line always comes last, even at zero; the printout pairs lines with menus by this
  // order.
  lines << QStringLiteral("Children: %1 invited, %2 yes").arg(childrenInvited).arg(childrenYes);
  return lines;
}

GuestFigures readGuestFigures(const Table& guests, const Table& settings) {
  // Built once and kept for every later call.
  static const QStringList fields = scannedGuestFields();
  // Each array has one slot more than the count, so events and menus are indexed by their 1-based
  // numbers; slot 0 stays unused.
  std::array<EventReplies, GuestEventCount + 1> events{};
  std::array<MenuCount, GuestMenuCount + 1> menus{};
  GuestFigures figures;

  // The main event's menus and children: the person's own menu, the guest's menu.
  const auto countMeal = [&](int menu, Reply reply) {
    // A menu number outside 1 to GuestMenuCount, such as 0, counts toward no menu.
    if (menu < 1 || menu > GuestMenuCount)
      return;
    ++menus[size_t(menu)].invited;
    if (reply == Reply::Yes)
      ++menus[size_t(menu)].yes;
  };

  guests.scan(fields, [&](const QVariantList& v) {
    const auto flag = [&](int event, ReplyField field) {
      return v[replyColumn(event, field)].toBool();
    };
    // A person's guest counts only when the guest's name is not blank.
    const bool hasGuest = !v[GuestName].toString().trimmed().isEmpty();
    for (int n = 1; n <= GuestEventCount; ++n) {
      const bool invited = flag(n, Invited);
      // A person who declines also declines for their guest, so personNo feeds into the guest's
      // reply too.
      const bool personNo = invited && flag(n, No);
      const Reply person = replyOf(flag(n, Yes), personNo);
      if (invited)
        count(events[size_t(n)], person);
      const bool guestInvited = hasGuest && flag(n, GuestInvited);
      const Reply guest = replyOf(flag(n, GuestYes), personNo || flag(n, GuestNo));
      if (guestInvited)
        count(events[size_t(n)], guest);
      // Meals and children are counted only for event 1.
      if (n != 1)
        continue;
      if (invited) {
        countMeal(v[PersonMenu].toInt(), person);
        // The child mark is counted for the person alone, never for the guest.
        if (v[IsAKid].toBool()) {
          ++figures.childrenInvited;
          figures.childrenYes += person == Reply::Yes ? 1 : 0;
        }
      }
      if (guestInvited)
        countMeal(v[GuestsMenu].toInt(), guest);
    }
  });

  for (int n = 1; n <= GuestEventCount; ++n) {
    EventReplies& replies = events[size_t(n)];
    // Events nobody is invited to are left out, so the list holds only events with invitations, in
    // ascending number.
    if (replies.invited == 0)
      continue;
    replies.event = n;
    replies.caption = eventCaption(settings, n);
    figures.events << replies;
  }
  for (int m = 1; m <= GuestMenuCount; ++m) {
    MenuCount& menu = menus[size_t(m)];
    menu.number = m;
    menu.caption =
        SettingsRecord::readText(settings, SettingsField::numbered(SettingsField::MenuCaption, m))
            .trimmed();
    // A menu without a caption shows only when somebody has it.
    if (menu.caption.isEmpty()) {
      if (menu.invited == 0)
        continue;
      // An uncaptioned menu 2 that somebody has is shown as "Menu 2".
      menu.caption = QStringLiteral("Menu %1").arg(m);
    }
    figures.menus << menu;
  }
  return figures;
}

BudgetFigures readBudgetFigures(const QString& directory, const QDate& today) {
  BudgetFigures figures;
  Table categories;
  // Without a category file the figures stay at zero and exists stays false, even when an item
  // file is present.
  if (!openOwn(categories, directory, BudgetTables::CategoryFile))
    return figures;
  figures.exists = true;

  // Each category's items, summed once: the item file is read in one pass.
  struct ItemSums {
    qint64 cost = 0;
    qint64 paid = 0;
  };
  QHash<qint64, ItemSums> sums;
  // Payments wait here with their category id until the category names are read below.
  QList<std::pair<qint64, PaymentDue>> due; // by category id
  Table items;
  if (openOwn(items, directory, BudgetTables::ItemFile)) {
    const QDate horizon = today.addDays(BudgetFigures::DueWithinDays);
    for (items.first(); !items.eof(); items.next()) {
      // The item's Counter field holds the category's record id, which is matched against recordId
      // when the categories are read.
      const qint64 category = items.asInteger(ItemField::Counter);
      const qint64 total = currencyOrZero(items, ItemField::Total);
      const qint64 deposit = currencyOrZero(items, ItemField::Deposit);
      ItemSums& sum = sums[category];
      sum.cost += total;
      sum.paid += deposit;
      // A null Balance is worked out as total less deposit: a total of 500 with 200 paid leaves
      // 300.
      const qint64 balance =
          items.isNull(ItemField::Balance) ? total - deposit : items.asCurrency(ItemField::Balance);
      const QDate date = items.asDate(ItemField::DueDate);
      // Past due dates are included and marked overdue. An item is skipped when its balance is
      // zero or negative, its date is invalid, or its date is past the horizon.
      if (balance > 0 && date.isValid() && date <= horizon)
        due.append(
            {category,
             {QString(), items.asString(ItemField::Item).trimmed(), date, balance, date < today}});
    }
  }

  QHash<qint64, QString> names;
  QHash<QString, qint64> byPayer;
  QStringList payerOrder;
  for (categories.first(); !categories.eof(); categories.next()) {
    CategoryFigures category;
    category.name = categories.asString(CategoryField::Item).trimmed();
    category.payer = categories.asString(CategoryField::Pays).trimmed();
    category.planned = currencyOrZero(categories, CategoryField::Budget);
    // A category with no items gets zero cost and zero paid.
    const ItemSums sum = sums.value(categories.recordId());
    category.cost = sum.cost;
    category.paid = sum.paid;
    figures.planned += category.planned;
    // The Balance and Over/Under totals come from the category file's own fields, not from the
    // item sums.
    figures.balance += currencyOrZero(categories, CategoryField::Balance);
    figures.overUnder += currencyOrZero(categories, CategoryField::OverUnder);
    figures.paid += category.paid;
    names.insert(categories.recordId(), category.name);
    const QString payer = category.payer.isEmpty() ? QStringLiteral("No payer") : category.payer;
    // payerOrder keeps the order of first appearance, so payers with equal totals stay in file
    // order after the stable sort.
    if (!byPayer.contains(payer))
      payerOrder << payer;
    byPayer[payer] += category.planned;
    figures.categories << category;
  }
  for (const QString& payer : std::as_const(payerOrder))
    if (byPayer.value(payer) != 0)
      figures.payers << PayerShare{payer, byPayer.value(payer)};
  std::stable_sort(figures.payers.begin(), figures.payers.end(),
                   [](const PayerShare& a, const PayerShare& b) { return a.planned > b.planned; });

  // Items of a category that is gone are no longer in the budget.
  for (auto& [category, payment] : due) {
    if (!names.contains(category))
      continue;
    payment.category = names.value(category);
    figures.due << payment;
  }
  // Earliest due date first; equal dates keep file order.
  std::stable_sort(figures.due.begin(), figures.due.end(),
                   [](const PaymentDue& a, const PaymentDue& b) { return a.due < b.due; });
  return figures;
}

QList<ToDoDue> readToDoFigures(const QString& directory, const Table& settings,
                               const QDate& today) {
  QList<ToDoDue> due;
  const QDate horizon = today.addDays(ToDoDueWithinDays);
  // List 0 takes its caption from its own settings field and falls back to "Miscellaneous"; the
  // other lists use the event caption.
  for (int event = 0; event < ToDoTable::EventCount; ++event) {
    Table list;
    // A list whose file is missing is skipped.
    if (!openOwn(list, directory, ToDoTable::fileName(event)))
      continue;
    const QString caption =
        event == 0 ? SettingsRecord::readText(settings, ToDoTable::captionField(0)).trimmed()
                   : eventCaption(settings, event);
    for (list.first(); !list.eof(); list.next()) {
      // Items whose By field holds the done mark are skipped.
      if (list.asString(ToDoField::By) == ToDoDoneMark)
        continue;
      const QDate date = list.asDate(ToDoField::ByDate);
      // Undated items and items past the horizon are skipped; earlier items stay and are marked
      // overdue.
      if (!date.isValid() || date > horizon)
        continue;
      due << ToDoDue{event, caption.isEmpty() ? QStringLiteral("Miscellaneous") : caption, date,
                     list.asString(ToDoField::Item).trimmed(), date < today};
    }
  }
  std::stable_sort(due.begin(), due.end(),
                   [](const ToDoDue& a, const ToDoDue& b) { return a.date < b.date; });
  return due;
}

WeddingOverview WeddingOverview::read(const QString& directory, const Table& settings,
                                      const QDate& today) {
  WeddingOverview overview;
  overview.today = today;
  overview.weddingDay = weddingDayOf(settings);
  Table guests;
  // Without a guest file, the guest figures stay at their defaults.
  if (openOwn(guests, directory, GuestFileName))
    overview.guests = readGuestFigures(guests, settings);
  overview.budget = readBudgetFigures(directory, today);
  overview.toDo = readToDoFigures(directory, settings, today);
  return overview;
}

QString WeddingOverview::countdownLine() const {
  if (!weddingDay.isValid())
    return QStringLiteral("No wedding date yet: enter it on the To-Do Lists page");
  // Example: a wedding 10 days ahead gives "10 days until the wedding", and one a day back gives
  // "The wedding was yesterday".
  const qint64 days = today.daysTo(weddingDay);
  if (days == 0)
    return QStringLiteral("The wedding is today");
  if (days < 0)
    return days == -1 ? QStringLiteral("The wedding was yesterday")
                      : QStringLiteral("The wedding was %1 days ago").arg(-days);
  return days == 1 ? QStringLiteral("1 day until the wedding")
                   : QStringLiteral("%1 days until the wedding").arg(days);
}

QStringList WeddingOverview::budgetLines(const QString& currencySymbol) const {
  if (!budget.exists)
    return {QStringLiteral("No budget yet: set it up on the Budget page")};
  return {QStringLiteral("Planned: %1").arg(amountText(budget.planned, currencySymbol)),
          QStringLiteral("Paid: %1").arg(amountText(budget.paid, currencySymbol)),
          QStringLiteral("Still to pay: %1").arg(amountText(budget.balance, currencySymbol)),
          QStringLiteral("Over/Under: %1").arg(amountText(budget.overUnder, currencySymbol))};
}

QStringList WeddingOverview::payerLines(const QString& currencySymbol) const {
  QStringList lines;
  qint64 whole = 0;
  for (const PayerShare& share : budget.payers)
    whole += share.planned;
  for (const PayerShare& share : budget.payers) {
    // Rounded to the nearest whole percent, so the parts need not sum to 100: three equal shares
    // give 33 % each.
    const int percent =
        whole > 0 ? int(std::llround(100.0 * double(share.planned) / double(whole))) : 0;
    lines << QStringLiteral("%1: %2 (%3 %)")
                 .arg(share.payer, amountText(share.planned, currencySymbol))
                 .arg(percent);
  }
  return lines;
}

QString WeddingOverview::paymentLine(const PaymentDue& payment, const ShortDateFormat& format,
                                     const QString& currencySymbol) {
  // Two spaces separate the date from the rest, and two more separate the item from its amount.
  QString line = QStringLiteral("%1  %2: %3  %4")
                     .arg(format.format(payment.due), payment.category, payment.item,
                          amountText(payment.balance, currencySymbol));
  if (payment.overdue)
    line += QStringLiteral(", overdue");
  return line;
}

QString WeddingOverview::toDoLine(const ToDoDue& item, const ShortDateFormat& format) {
  // Uses the same layout as paymentLine, without an amount.
  QString line =
      QStringLiteral("%1  %2: %3").arg(format.format(item.date), item.eventCaption, item.item);
  if (item.overdue)
    line += QStringLiteral(", overdue");
  return line;
}
