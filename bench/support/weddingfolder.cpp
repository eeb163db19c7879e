// SPDX-License-Identifier: GPL-3.0-or-later
#include "weddingfolder.h"

#include "budget/budgettables.h"
#include "events/todotable.h"
#include "guests/guesttables.h"
#include "shell/clock.h"
#include "shell/datamodule.h"
#include "shell/installationfiles.h"
#include "shell/settingsfields.h"
#include "shell/settingsrecord.h"
#include "shell/stationeryfonts.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QDir>
#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace {

// Opens an existing table file read-write; without SQLITE_OPEN_CREATE a missing file fails and
// throws, so each writer below first creates its tables through the program's own classes before
// rows are bulk-inserted here.
sqlite3* openFile(const QString& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    throw std::runtime_error("cannot open " + path.toStdString());
  return db;
}

// One prepared insert run `count` times in a transaction, `bind` filling row i.
void insertRows(const QString& path, const QString& sql, int count,
                const std::function<void(sqlite3_stmt*, int)>& bind) {
  // Each call opens its own connection, wraps every row in one BEGIN/COMMIT so the file is synced
  // once rather than per row, and closes the connection afterwards; a count of zero or less
  // inserts nothing but still begins and commits.
  sqlite3* db = openFile(path);
  sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
  sqlite3_stmt* insert = nullptr;
  // The statement is prepared once and reused for every row, so `sql` must hold exactly the
  // parameters that `bind` fills.
  if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &insert, nullptr) != SQLITE_OK)
    throw std::runtime_error(std::string("bad insert: ") + sqlite3_errmsg(db));
  for (int i = 0; i < count; ++i) {
    // `bind` gets the row index from 0 to count - 1 and must use SQLite's 1-based parameter
    // positions.
    bind(insert, i);
    if (sqlite3_step(insert) != SQLITE_DONE)
      throw std::runtime_error(std::string("insert failed: ") + sqlite3_errmsg(db));
    // Reset lets the same statement step again; clearing bindings sets every parameter back to
    // NULL, so a value bound for row i cannot carry into row i + 1 when `bind` skips a parameter.
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes, which is required because `utf8` is destroyed as
// soon as this function returns; the length is given in bytes of the UTF-8 form, not in
// characters.
void bindText(sqlite3_stmt* s, int column, const QString& text) {
  const QByteArray utf8 = text.toUtf8();
  sqlite3_bind_text(s, column, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

} // namespace

// `sql` may hold several statements; on failure the message is copied before sqlite3_free releases
// it, and the connection is closed before the exception leaves.
void execOnFile(const QString& path, const char* sql) {
  sqlite3* db = openFile(path);
  char* error = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    const std::string message = error ? error : "unknown";
    sqlite3_free(error);
    sqlite3_close_v2(db);
    throw std::runtime_error(message);
  }
  sqlite3_close_v2(db);
}

// The four writers run in turn inside the constructor, so a constructed object means a fully
// written folder; an exception from any writer leaves the constructor and no object exists.
WeddingFolder::WeddingFolder(const QString& directory, const WeddingFolderSize& size,
                             const QDate& today)
    : m_directory(directory), m_size(size), m_today(today) {
  writeSettings();
  writeGuests();
  writeToDo();
  writeBudget();
}

// Joins `name` under the folder directory with QDir, so `name` is a bare table file name.
QString WeddingFolder::file(const QString& name) const { return QDir(path()).filePath(name); }

// Settings go through the program's own SettingsRecord so the record has the program's layout;
// edit() and post() bracket the change of the event date fields.
void WeddingFolder::writeSettings() {
  InstallationFiles::writeMissing(path());
  AppState state;
  state.dataDirectory = path();
  StationeryFonts fonts;
  Table settings;
  SettingsRecord::openOrCreate(settings, path(), state, fonts);
  settings.edit();
  // Dates are written in the record's own short date format so the program reads them back as it
  // would its own entries.
  const ShortDateFormat format = settings.dateFormat();
  // Event 0 falls 20 days after today, event 1 120 days, event 2 80 days and event 3 110 days: 30
  // * event + 20 for all but event 1.
  for (int event = 0; event <= 3; ++event)
    settings.setString(ToDoTable::dateField(event),
                       format.format(m_today.addDays(event == 1 ? 120 : 30 * event + 20)));
  settings.post();
  settings.close();
}

void WeddingFolder::writeGuests() {
  // Guest and group tables are first created by the program's own code, then closed before the
  // bulk inserts open their own SQLite connections on the same files.
  AppState state;
  state.dataDirectory = path();
  DataModule data;
  data.bindTo(path());
  openOrCreateGuestTables(data, state, nullptr);
  data.guests.close();
  data.groups.close();

  // Guest rows use group values 0 to 2 for the no-group caption and the two coworker names, and
  // "Group N" from N = 4 on, so only those are inserted here: with 40 groups, 37 rows named "Group
  // 4" to "Group 40". Fewer than three groups inserts none.
  insertRows(file(GroupFileName), QStringLiteral("INSERT INTO data(\"Group\") VALUES (?)"),
             m_size.groups - 3,
             [](sqlite3_stmt* s, int i) { bindText(s, 1, QStringLiteral("Group %1").arg(i + 4)); });

  // Events 1 to 4 invited, replies spread over yes, no and none; every fifth brings a guest.
  QStringList columns = {"FirstN",     "LastN",      "AddLine1",  "City",   "State",
                         "ZipCode",    "Addressee",  "\"Group\"", "IsAKid", "Guest",
                         "newaddress", "FirstNMenu", "GuestMenu", "Gift1",  "ThankYou1"};
  // Fifteen fixed columns plus six per event make 39, and `marks` gets one placeholder each; the
  // bind lambda must fill them in exactly this order, so a new column needs a matching bind at the
  // same position.
  for (int n = 1; n <= 4; ++n)
    columns << QStringLiteral("Event_CkF%1").arg(n) << QStringLiteral("RSVP_CkF%1").arg(n)
            << QStringLiteral("RSVP_CkNoF%1").arg(n) << QStringLiteral("GuestEvent_CkF%1").arg(n)
            << QStringLiteral("GuestRSVP_CkF%1").arg(n)
            << QStringLiteral("GuestRSVP_CkNoF%1").arg(n);
  QStringList marks;
  for (int i = 0; i < columns.size(); ++i)
    marks << QStringLiteral("?");
  const QString sql =
      QStringLiteral("INSERT INTO data(%1) VALUES (%2)").arg(columns.join(u','), marks.join(u','));
  const int groups = m_size.groups;
  // `groups` is captured by value because the lambda runs inside insertRows; `c` walks the columns
  // in the order of `columns`.
  insertRows(file(GuestFileName), sql, m_size.guests, [groups](sqlite3_stmt* s, int i) {
    int c = 1;
    // First names repeat every 97 guests; last names take at most 1013 values, e.g. guest 1 gets
    // Last828, and the Addressee below uses the same expression so it always names the guest's own
    // last name.
    bindText(s, c++, QStringLiteral("First%1").arg(i % 97));
    bindText(s, c++, QStringLiteral("Last%1").arg((i * 7919) % 1013));
    bindText(s, c++, QStringLiteral("%1 Main Street").arg(i));
    bindText(s, c++, QStringLiteral("Springfield"));
    bindText(s, c++, QStringLiteral("IL"));
    // Zip codes stay within 10000 to 99998; guest 2 gets 10062.
    bindText(s, c++, QString::number(10000 + (i * 31) % 89999));
    bindText(s, c++, QStringLiteral("Mr. and Mrs. Last%1").arg((i * 7919) % 1013));
    // i % groups spreads guests evenly over the groups and needs groups > 0; group g at 3 or above
    // maps to "Group g+1", matching the names inserted above.
    const int group = i % groups;
    bindText(s, c++,
             group == 0   ? NoGroupCaption
             : group == 1 ? QStringLiteral("Bride's coworkers")
             : group == 2 ? QStringLiteral("Groom's coworkers")
                          : QStringLiteral("Group %1").arg(group + 1));
    // Every ninth guest, from guest 0, is marked a kid.
    sqlite3_bind_int(s, c++, i % 9 == 0);
    const bool bringsGuest = i % 5 == 0;
    // Every fifth guest brings a plus-one named "Plus One"; the others get an empty Guest value.
    bindText(s, c++, bringsGuest ? QStringLiteral("Plus One") : QString());
    sqlite3_bind_int(s, c++, 1);
    // The guest's menu choice cycles over 1 to 3; a plus-one's menu alternates between 1 and 2,
    // and is 0 when there is no plus-one.
    sqlite3_bind_int(s, c++, 1 + i % 3);
    sqlite3_bind_int(s, c++, bringsGuest ? 1 + i % 2 : 0);
    // Every fourth guest gave a gift and every eighth is thanked, so each thanked guest is also
    // one who gave a gift.
    bindText(s, c++, i % 4 == 0 ? QStringLiteral("Toaster") : QString());
    sqlite3_bind_int(s, c++, i % 8 == 0);
    for (int n = 1; n <= 4; ++n) {
      // (i + n) % n equals i % n, so guests are invited to event n when i is a multiple of n, and
      // to event 1 always; guest 6 is invited to events 1, 2 and 3 but not 4.
      const bool invited = n == 1 || (i + n) % n == 0;
      // For guest 8 at event 2, (8 / 2) % 4 = 0, a yes; for guest 6 at event 2 it is 3, no reply
      // yet.
      const int reply = (i / n) % 4; // 0 yes, 1 no, 2 and 3 not yet
      sqlite3_bind_int(s, c++, invited);
      // Each reply flag requires the invitation, so uninvited guests have all six flags 0, and yes
      // and no are never both set.
      sqlite3_bind_int(s, c++, invited && reply == 0);
      sqlite3_bind_int(s, c++, invited && reply == 1);
      sqlite3_bind_int(s, c++, invited && bringsGuest);
      sqlite3_bind_int(s, c++, invited && bringsGuest && reply == 0);
      sqlite3_bind_int(s, c++, invited && bringsGuest && reply == 1);
    }
  });
}

void WeddingFolder::writeToDo() {
  // Three to-do lists, numbered 1 to 3; each is created with the program's field and index
  // definitions, closed, then filled through a separate SQLite connection.
  const int lists = 3;
  for (int event = 1; event <= lists; ++event) {
    Table list;
    list.setDatabaseName(path());
    list.setTableName(ToDoTable::fileName(event));
    list.createTable(ToDoTable::fieldDefs(), ToDoTable::indexDefs());
    list.close();
    // Integer division splits the items evenly: 300 gives 100 per list, and any remainder (301
    // gives 100 too) is dropped.
    const int count = m_size.toDoItems / lists;
    const QDate today = m_today;
    insertRows(file(ToDoTable::fileName(event)),
               QStringLiteral("INSERT INTO data(BYDATE, BY, DAYS, INIT, ITEM) VALUES (?,?,?,?,?)"),
               count, [today, event](sqlite3_stmt* s, int i) {
                 // Offsets run from -20 to 179 days, so some items fall before today; item 0 of
                 // list 1 is at -19. BYDATE holds the same offset as an ISO date and DAYS as a
                 // number.
                 const int days = (i * 3 + event) % 200 - 20;
                 bindText(s, 1, today.addDays(days).toString(Qt::ISODate));
                 // Every third item, from item 0, carries the done mark.
                 bindText(s, 2, i % 3 == 0 ? ToDoDoneMark : ToDoOpenMark);
                 sqlite3_bind_int(s, 3, days);
                 bindText(s, 4, QStringLiteral("EL"));
                 bindText(s, 5, QStringLiteral("Task %1 of list %2").arg(i).arg(event));
               });
  }
}

void WeddingFolder::writeBudget() {
  // The clock is fixed to noon on the folder's day, so whatever the budget tables compute from the
  // time uses that day and not the wall clock.
  Clock clock;
  clock.setNow(QDateTime(m_today, QTime(12, 0)));
  {
    // The inner block destroys the budget tables once opened, before the raw statements below work
    // on the same files.
    BudgetTables budget(clock, ShortDateFormat(QStringLiteral("m/d/yyyy")), QStringLiteral("$"));
    budget.bindTo(path());
    budget.open();
  }
  // Both budget files are emptied so the generated rows are the only ones there.
  execOnFile(file(BudgetTables::CategoryFile), "DELETE FROM data");
  execOnFile(file(BudgetTables::ItemFile), "DELETE FROM data");
  insertRows(file(BudgetTables::CategoryFile),
             QStringLiteral("INSERT INTO data(RecordID, Item, Image, Pays, Budget, Balance, "
                            "OverUnder, Days) VALUES (?,?,-1,?,?,?,?,'')"),
             m_size.categories, [](sqlite3_stmt* s, int i) {
               // RecordID counts from 1 to `categories`; the item rows below point to these ids
               // through Counter.
               sqlite3_bind_int(s, 1, i + 1);
               bindText(s, 2, QStringLiteral("Category %1").arg(i + 1));
               bindText(s, 3,
                        i % 3 == 0   ? QStringLiteral("Bride's Parents")
                        : i % 3 == 1 ? QStringLiteral("Groom's Parents")
                                     : QStringLiteral("Couple"));
               // Amounts are whole units times 10000: category 0 budgets 1000 units, stored as
               // 10,000,000.
               sqlite3_bind_int64(s, 4, qint64(1000 + 100 * i) * 10000);
               sqlite3_bind_int64(s, 5, qint64(400 + 10 * i) * 10000);
               // OverUnder is 100 - 10i units and turns negative from category 11 on, which gives
               // -10 units.
               sqlite3_bind_int64(s, 6, qint64(100 - 10 * i) * 10000);
             });
  const int categories = m_size.categories;
  const QDate today = m_today;
  insertRows(file(BudgetTables::ItemFile),
             QStringLiteral("INSERT INTO data(Counter, Item, Total, Deposit, Balance, DueDate) "
                            "VALUES (?,?,?,?,?,?)"),
             m_size.items, [categories, today](sqlite3_stmt* s, int i) {
               // Counter cycles over 1 to `categories`, so each item belongs to an existing
               // category id; `categories` must be above 0.
               sqlite3_bind_int(s, 1, 1 + i % categories);
               bindText(s, 2, QStringLiteral("Item %1").arg(i + 1));
               const qint64 total = qint64(100 + 7 * i) * 10000;
               // The deposit is the whole, a half, a third or a quarter of the total; item 1
               // totals 1,070,000 with 535,000 paid and 535,000 left, and item 0 has nothing left.
               const qint64 deposit = total / (1 + i % 4);
               sqlite3_bind_int64(s, 3, total);
               sqlite3_bind_int64(s, 4, deposit);
               sqlite3_bind_int64(s, 5, total - deposit);
               // Due dates run from 15 days before today to 74 days after.
               bindText(s, 6, today.addDays(i % 90 - 15).toString(Qt::ISODate));
             });
}
