// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/budgetdefaults.h"
#include "budget/budgetrules.h"
#include "budget/budgettables.h"
#include "budget/money.h"
#include "shell/clock.h"
#include "testenvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Turns a whole currency amount into the fixed-point integer that Money works in. For example,
// units(750) is 750 * Money::Scale, and 0.50 is Scale / 2, which money_test shows as 5000.
constexpr qint64 units(qint64 whole) { return whole * Money::Scale; }

// Each test gets its own data directory holding copies of one freshly written budget. The test
// binds and opens module on that copy, and rules works on module's tables.
class BudgetTablesTest : public ::testing::Test {
protected:
  // Writing a new budget commits some two hundred records; it is done once and copied.
  static void SetUpTestSuite() {
    // The suite's shared directory is held by a raw pointer and freed in TearDownTestSuite. The
    // creator writes the default tables into it with its own Clock and the "$" symbol.
    s_newBudget = new TempDataDir;
    Clock clock;
    BudgetTables creator(clock, ShortDateFormat(), QStringLiteral("$"));
    // bindTo must come before open, because open works on the bound directory. Here that directory
    // is empty, so open writes the defaults.
    creator.bindTo(s_newBudget->path());
    creator.open();
  }
  static void TearDownTestSuite() {
    delete s_newBudget;
    // The pointer is cleared so nothing can reach the freed directory after the suite ends.
    s_newBudget = nullptr;
  }

  void SetUp() override {
    // Today is fixed at 10 June 2026 so the Days counts are stable. For example, a due date of 20
    // June reads "10".
    m_env.setNow(QDateTime(QDate(2026, 6, 10), QTime(9, 30)));
    // QFile::copy refuses to overwrite, so the per-test directory must not yet hold these files.
    // An ASSERT failure here ends SetUp, and gtest then skips the test body.
    for (const QString& file :
         {BudgetTables::CategoryFile, BudgetTables::ItemFile, BudgetTables::PayerFile})
      ASSERT_TRUE(QFile::copy(s_newBudget->file(file), dir.file(file)));
    // Binding to files that already exist makes open keep them, as SecondOpenKeepsWhatIsThere
    // shows, rather than write new defaults.
    module.bindTo(dir.path());
    module.open();
  }

  // This is created once per suite, in SetUpTestSuite, and every test copies from it.
  static inline TempDataDir* s_newBudget = nullptr;

  // The ASSERT inside this void helper only returns from the helper. A caller goes on running with
  // the cursor wherever it was.
  void gotoCategory(const QString& name) {
    ASSERT_TRUE(module.categories.locate("Item", name, false)) << name.toStdString();
  }

  // module.items holds only the current category's items. The isEmpty test ends the walk at once
  // for a category with no items, and the cursor is left at eof.
  QStringList itemNames() {
    QStringList names;
    Table& items = module.items;
    for (items.first(); !items.eof() && !items.isEmpty(); items.next())
      names << items.asString("Item");
    return names;
  }

  // Replaces the current category's items with these (total, deposit, due date).
  void setItems(const QList<std::tuple<qint64, qint64, QDate>>& rows) {
    Table& items = module.items;
    while (!items.isEmpty())
      items.deleteRecord();
    for (const auto& [total, deposit, due] : rows) {
      items.append();
      items.setCurrency("Total", total);
      items.setCurrency("Deposit", deposit);
      items.setDate("DueDate", due);
      rules.updateItemBalance();
      items.post();
    }
  }

  // The value is text and the table converts it by field. Setting Budget to "750" later reads back
  // as units(750).
  void setCategory(const QString& field, const QString& value) {
    module.categories.edit();
    module.categories.setString(field, value);
    module.categories.post();
  }

  // m_env must be declared first, because dir, module and rules are initialised from it in
  // declaration order.
  TestEnvironment m_env;
  const TempDataDir& dir = m_env.dir();
  BudgetTables module{m_env.clock(), m_env.dateFormat(), m_env.currencySymbol()};
  // rules reads and writes module's tables, so it must not outlive module. Member order keeps that
  // true.
  BudgetRules rules{module};
};

TEST_F(BudgetTablesTest, NewBudgetHoldsTheDefaults) {
  // The walk over every category uses categoryCursor, so module.categories keeps its own position.
  Table& categories = module.categoryCursor;
  QStringList names;
  for (categories.first(); !categories.eof(); categories.next()) {
    names << categories.asString("Item");
    // Every default category starts with no picture (-1), a null Budget and empty Days.
    EXPECT_EQ(categories.asInteger("Image"), -1);
    EXPECT_TRUE(categories.isNull("Budget"));
    EXPECT_TRUE(categories.asString("Days").isEmpty());
  }
  EXPECT_EQ(names, BudgetDefaults::categories());

  Table& items = module.itemCursor;
  // All categories together hold 164 items, and 3 of them have a blank name.
  EXPECT_EQ(items.recordCount(), 164);
  int blank = 0;
  for (items.first(); !items.eof(); items.next())
    blank += items.asString("Item").isEmpty() ? 1 : 0;
  EXPECT_EQ(blank, 3);

  // Reception and Rehearsal catering are both built from the same six-name list, which starts with
  // "Food".
  gotoCategory("Catering Reception");
  const QStringList reception = itemNames();
  gotoCategory("Catering Rehearsal");
  EXPECT_EQ(itemNames(), reception);
  EXPECT_EQ(reception.size(), 6);
  EXPECT_EQ(reception.first(), "Food");

  // The category's blank item took the first name, so it keeps the lowest RecordID.
  gotoCategory("Photography");
  module.items.first();
  EXPECT_EQ(module.items.asString("Item"), "Casual Engagement Session");
  const qint64 firstId = module.items.recordId();
  module.items.last();
  EXPECT_EQ(module.items.asString("Item"), "Albums");
  EXPECT_GT(module.items.recordId(), firstId);
  // A category with no default names still holds one blank item.
  gotoCategory("Wedding Software");
  EXPECT_EQ(itemNames(), QStringList{QString()});

  QStringList payers;
  QList<int> keys;
  for (const QString& name : rules.payerNames()) {
    payers << name;
    keys << rules.payerKey(name);
  }
  EXPECT_EQ(payers, (QStringList{"Bride's Family", "Groom's Family", "Bride", "Groom",
                                 "Bride and Groom", "Bridesmaid", "Groomsman", "Other"}));
  // Each of the first seven payers has a picture key 0 to 6, and "Other" has none (-1).
  EXPECT_EQ(keys, (QList<int>{0, 1, 2, 3, 4, 5, 6, -1}));
}

TEST_F(BudgetTablesTest, SecondOpenKeepsWhatIsThere) {
  gotoCategory("Flowers");
  // The budget is posted before the second open, so the new module must read it from the files.
  setCategory("Budget", "750");
  BudgetTables again(m_env.clock(), m_env.dateFormat(), m_env.currencySymbol());
  again.bindTo(dir.path());
  again.open();
  // A second open keeps the counts, 23 categories and 164 items, and the stored budget. Nothing is
  // rewritten with defaults.
  EXPECT_EQ(again.categories.recordCount(), 23);
  EXPECT_EQ(again.itemCursor.recordCount(), 164);
  ASSERT_TRUE(again.categories.locate("Item", "Flowers", false));
  EXPECT_EQ(again.categories.asCurrency("Budget"), units(750));
}

TEST_F(BudgetTablesTest, ItemBalanceAndCategoryTotals) {
  gotoCategory("Bakery");
  setCategory("Budget", "5000");
  // Balance is Total minus Deposit: 1200 - 200 = 1000, and 4050 - 0 = 4050.
  setItems({{units(1200), units(200), {}}, {units(4050), 0, {}}});
  Table& items = module.items;
  items.first();
  EXPECT_EQ(items.asCurrency("Balance"), units(1000));
  items.next();
  EXPECT_EQ(items.asCurrency("Balance"), units(4050)); // no payment: the whole cost

  // The totals sum the category's items: 1200 + 4050 = 5250 total, 200 deposit, and 1000 + 4050 =
  // 5050 balance. The same call writes the category's fields.
  const ItemTotals totals = rules.refreshItemTotals();
  EXPECT_EQ(totals.total, units(5250));
  EXPECT_EQ(totals.deposit, units(200));
  EXPECT_EQ(totals.balance, units(5050));
  Table& category = module.categories;
  // OverUnder is Budget minus Total, 5000 - 5250 = -250, so a negative value means over budget.
  EXPECT_EQ(category.asCurrency("OverUnder"), -units(250));
  EXPECT_EQ(category.asCurrency("Balance"), units(5050));

  // The category footer sees the category's unsaved values and sums exactly.
  const CategoryTotals sums = rules.categoryTotals(PayerFilter());
  EXPECT_EQ(sums.budget, units(5000));
  EXPECT_EQ(sums.overUnder, -units(250));
  // The footer puts the symbol before the brackets. The cell has no symbol and ends with a space,
  // where a positive amount ends with two.
  EXPECT_EQ(Money::footerText(sums.overUnder, module.currencySymbol()), "$(250.00)");
  EXPECT_EQ(Money::cellText(category.asCurrency("OverUnder")), "(250.00) ");

  // Leaving a column of the category grid after a new budget recomputes over/under.
  category.edit();
  category.setString("Budget", "6000");
  rules.updateCategoryOverUnder();
  // With the new budget, 6000 - 5250 = 750.
  EXPECT_EQ(category.asCurrency("OverUnder"), units(750));
}

TEST_F(BudgetTablesTest, DaysCountToTheEarliestUnpaidDueDate) {
  const QDate today(2026, 6, 10);
  gotoCategory("Music");
  // Today is 10 June. The 11 June item is fully paid, so it is skipped. The earliest unpaid item
  // is due 14 June, so Days is "4". Part payment still counts as unpaid.
  setItems({{units(100), 0, QDate(2026, 6, 20)},
            {units(100), units(50), QDate(2026, 6, 14)},
            {units(100), units(100), QDate(2026, 6, 11)}});
  EXPECT_EQ(module.categories.asString("Days"), "4");

  // The 7 June item is overdue, giving 10 - 7 = -3. The undated item adds nothing.
  setItems({{units(100), 0, QDate(2026, 6, 7)}, {units(100), 0, {}}});
  EXPECT_EQ(module.categories.asString("Days"), "-3");

  // Paying the last unpaid item in full clears Days.
  Table& items = module.items;
  items.first();
  items.edit();
  items.setCurrency("Deposit", units(100));
  rules.updateItemBalance();
  items.post();
  items.next();
  items.edit();
  items.setCurrency("Deposit", units(100));
  rules.updateItemBalance();
  items.post();
  EXPECT_EQ(module.categories.asString("Days"), "");
  // A null due date gives empty text.
  EXPECT_EQ(BudgetRules::daysText({}, today), "");
}

TEST_F(BudgetTablesTest, RefreshAllDaysCountsFromToday) {
  gotoCategory("Music");
  setItems({{units(100), 0, QDate(2026, 6, 20)}});
  module.categories.post();
  // Counting from 10 June to 20 June gives 10 days.
  EXPECT_EQ(module.categories.asString("Days"), "10");
  m_env.setNow(QDateTime(QDate(2026, 6, 18), QTime(8, 0)));
  // Moving the clock does nothing until refreshAllDays recomputes from the new today: 18 June to
  // 20 June is 2 days. Music is the only category with a Days value, so the minimum is also 2.
  rules.refreshAllDays();
  EXPECT_EQ(module.categories.asString("Days"), "2");
  EXPECT_EQ(rules.daysMinimum(), 2);
}

TEST_F(BudgetTablesTest, PayerFilterSumsOnlyThatPayerExactly) {
  const QList<std::tuple<const char*, const char*, const char*>> rows{
      {"Flowers", "Bride", "3"}, {"Music", "bride", "-2"}, {"Rings", "Groom", ""}};
  for (const auto& [category, payer, days] : rows) {
    gotoCategory(category);
    setCategory("Pays", payer);
    setCategory("Budget", "100");
    setCategory("Days", days);
  }
  PayerFilter bride;
  bride.selected = "Bride";
  const CategoryTotals onlyBride = rules.categoryTotals(bride);
  // Only Flowers matches "Bride" exactly, so the filtered budget is 100.
  EXPECT_EQ(onlyBride.budget, units(100));
  EXPECT_EQ(onlyBride.days, -2); // the minimum still covers every category
  // The unfiltered total is 300, from the three budgets of 100. The other categories' null budgets
  // add nothing.
  EXPECT_EQ(rules.categoryTotals(PayerFilter()).budget, units(300));
}

TEST_F(BudgetTablesTest, NewCategoryGetsNoPictureAndOneBlankItem) {
  Table& categories = module.categories;
  categories.last();
  categories.insert();
  categories.setString("Item", "Fireworks");
  // Posting a new category gives it Image -1, stored and not null, plus one blank item.
  categories.post();
  EXPECT_EQ(categories.asInteger("Image"), -1);
  EXPECT_FALSE(categories.isNull("Image"));
  EXPECT_EQ(module.items.recordCount(), 1);
  // An item's Counter holds its category's RecordID. That is how the blank item is tied to
  // Fireworks.
  EXPECT_EQ(module.items.asInteger("Counter"), categories.recordId());
  EXPECT_EQ(module.items.asString("Item"), "");
}

TEST_F(BudgetTablesTest, TheFirstCategoryGetsItsItemBeforeThePageShows) {
  Table& categories = module.categories;
  Table& items = module.items;
  categories.first();
  const qint64 firstId = categories.recordId();
  const int itemCount = items.recordCount();
  ASSERT_GT(itemCount, 0);
  categories.last();
  // The call leaves the cursor on the first category even when it starts on the last. It adds
  // nothing when that category already has items.
  rules.ensureFirstCategoryHasItem();
  EXPECT_EQ(categories.recordId(), firstId);
  EXPECT_EQ(items.recordCount(), itemCount) << "a category with items gets none added";

  // Emptying the first category's items is what makes the second call add one.
  setItems({});
  ASSERT_TRUE(items.isEmpty());
  categories.last();
  rules.ensureFirstCategoryHasItem();
  EXPECT_EQ(categories.recordId(), firstId);
  ASSERT_EQ(items.recordCount(), 1);
  EXPECT_EQ(items.asInteger("Counter"), firstId);
  EXPECT_EQ(items.asString("Item"), "");
}

TEST_F(BudgetTablesTest, TypedPayersArePicturedAddedOnceAndCut) {
  gotoCategory("Flowers");
  // Groom's key is 3 in the default payer list.
  rules.setCategoryPicture("groom");
  EXPECT_EQ(module.categories.asInteger("Image"), 3); // locates ignore case

  // The payer list keeps only the first 16 characters, so this name is stored as "Aunt Margaret
  // an". The category's Pays field keeps all 27.
  const QString longName = "Aunt Margaret and Uncle Bob"; // 27 characters
  ASSERT_EQ(longName.size(), 27);
  setCategory("Pays", longName);
  EXPECT_TRUE(rules.addPayerIfNew(longName));
  EXPECT_FALSE(rules.addPayerIfNew(longName)); // no second copy of the same payer
  // "BRIDE" counts as the existing "Bride", so no payer is added.
  EXPECT_FALSE(rules.addPayerIfNew("BRIDE"));
  EXPECT_EQ(rules.payerNames().last(), "Aunt Margaret an");
  EXPECT_EQ(rules.payerKey("Aunt Margaret an"), -1);
  EXPECT_EQ(module.categories.asString("Pays"), longName);
}

TEST_F(BudgetTablesTest, PayerSetupPicturesAndRemoval) {
  // Godparents joins the eight defaults, making nine payers.
  ASSERT_TRUE(rules.addPayerIfNew("Godparents"));
  gotoCategory("Flowers");
  setCategory("Pays", "Godparents");
  gotoCategory("Music");
  setCategory("Pays", "GODPARENTS");
  gotoCategory("Rings");

  // setPayerPicture stores the key on the payer and copies it to each category whose Pays matches
  // the name exactly. It puts the category cursor back where it found it.
  rules.setPayerPicture("Godparents", 1);
  EXPECT_EQ(rules.payerKey("Godparents"), 1);
  EXPECT_EQ(module.categories.asString("Item"), "Rings"); // back where the user was
  gotoCategory("Flowers");
  EXPECT_EQ(module.categories.asInteger("Image"), 1);
  gotoCategory("Music");
  EXPECT_EQ(module.categories.asInteger("Image"), -1); // other capitals: untouched

  gotoCategory("Flowers");
  rules.setPayerPicture("Godparents", -1);
  EXPECT_EQ(module.categories.asInteger("Image"), -1);

  // Flowers still names Godparents, so removal is refused and the list stays at nine.
  EXPECT_EQ(rules.removePayer("Godparents"), BudgetRules::RemoveResult::InUse);
  EXPECT_EQ(rules.payerNames().size(), 9);
  setCategory("Pays", "");
  // Only exact names hold a payer: "GODPARENTS" on Music does not.
  EXPECT_EQ(rules.removePayer("Godparents"), BudgetRules::RemoveResult::Removed);
  EXPECT_EQ(rules.payerNames().size(), 8);
}

// The category holds the full 27-character name but the payer holds 16 characters. So the picture
// reaches no category and no category blocks removal.
TEST_F(BudgetTablesTest, CutPayerNameReachesNoCategory) {
  const QString longName = "Aunt Margaret and Uncle Bob";
  gotoCategory("Flowers");
  setCategory("Pays", longName);
  rules.addPayerIfNew(longName);
  rules.setPayerPicture("Aunt Margaret an", 4);
  EXPECT_EQ(rules.payerKey("Aunt Margaret an"), 4);
  EXPECT_EQ(module.categories.asInteger("Image"), -1);
  EXPECT_EQ(rules.removePayer("Aunt Margaret an"), BudgetRules::RemoveResult::Removed);
}
} // namespace

namespace {
// No fixture is used here. Each test builds its own directory, so the files on disk are exactly
// what the test writes.
TEST(OpenBudgetTables, DamagedCategoryFileIsReportedAndLeftAlone) {
  TestEnvironment env;
  const TempDataDir& dir = env.dir();
  {
    QFile file(dir.file(BudgetTables::CategoryFile));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Whatever open reads from this text fails and throws StoreError.
    file.write("not a budget");
  }
  BudgetTables module(env.clock(), env.dateFormat(), env.currencySymbol());
  module.bindTo(dir.path());
  EXPECT_THROW(module.open(), StoreError);
  // Controls are re-enabled even though open threw.
  EXPECT_FALSE(module.categories.controlsDisabled()); // the quiet scope ends however it ends
  EXPECT_FALSE(module.items.controlsDisabled());
  QFile file(dir.file(BudgetTables::CategoryFile));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // A failed open neither overwrites the damaged file nor creates the item file.
  EXPECT_EQ(file.readAll(), "not a budget");
  EXPECT_FALSE(QFile::exists(dir.file(BudgetTables::ItemFile)));
}

TEST(OpenBudgetTables, LostPayerFileComesBackWithTheDefaults) {
  TestEnvironment env;
  const TempDataDir& dir = env.dir();
  {
    BudgetTables first(env.clock(), env.dateFormat(), env.currencySymbol());
    first.bindTo(dir.path());
    first.open();
    first.categories.edit();
    first.categories.setString("Pays", "Bride");
    first.categories.post();
  }
  ASSERT_TRUE(QFile::remove(dir.file(BudgetTables::PayerFile)));
  BudgetTables module(env.clock(), env.dateFormat(), env.currencySymbol());
  module.bindTo(dir.path());
  module.open();
  // A missing payer file is rewritten with the eight default payers. The categories, including the
  // posted "Bride", are kept.
  EXPECT_EQ(BudgetRules(module).payerNames().size(), 8);
  EXPECT_EQ(module.categories.asString("Pays"), "Bride"); // the budget itself untouched
}
} // namespace
