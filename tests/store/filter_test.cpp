// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/filter.h"
#include "store/shortdateformat.h"
#include "storefixture.h"

#include <QRegularExpression>

namespace {

class FilterTest : public StoreFixture {
protected:
  void SetUp() override {
    createPeople(m_table);
    m_table.setOrderByFields("LastN");
    // LastN, FirstN, Invited, Count, Since, Amount (ten-thousandths), Notes
    add("Adams", "Ann", true, 2, QDate(2026, 1, 5), 125000, "");
    add("Baker", "Bob", false, 0, QDate(2026, 3, 1), 0, "likes jazz");
    add("O'Brien", "Cat", true, 1, QDate(), 999900, "");
    add("smith", "Dan", false, 3, QDate(2025, 12, 31), -50000, "");
    // Zed is posted with only LastN set. The cases treat its missing values as false for Invited,
    // 0 for Count and an empty string for Notes and Since.
    m_table.append(); // a record with no values at all
    m_table.setString("LastN", "Zed");
    m_table.post();
  }

  // Amount is set in ten-thousandths, so 125000 is 12.5 and -50000 is -5. The cases match those
  // values with 'Amount = 12.5' and 'Amount <= -5'.
  void add(const QString& last, const QString& first, bool invited, int count, QDate since,
           qint64 amount, const QString& notes) {
    m_table.append();
    m_table.setString("LastN", last);
    m_table.setString("FirstN", first);
    m_table.setBoolean("Invited", invited);
    m_table.setInteger("Count", count);
    m_table.setDate("Since", since);
    m_table.setCurrency("Amount", amount);
    m_table.setString("Notes", notes);
    m_table.post();
  }

  // Turning filtering back off before returning lets each call start from the full table. The case
  // option is set on every call, so it never carries over from one call to the next.
  QStringList matching(const QString& filter, bool caseInsensitive = false) {
    m_table.setCaseInsensitive(caseInsensitive);
    m_table.setFilter(filter);
    m_table.setFiltered(true);
    QStringList names = lastNames(m_table);
    m_table.setFiltered(false);
    return names;
  }

  Table m_table;
};

struct FilterCase {
  const char* filter;
  const char* expected; // last names in index order, joined by ','
};

// Each expected string lists the admitted last names in index order, joined by commas, so an empty
// string means no record got through. The first case shows that order: with the capitalised names
// first, "smith" sorts after "Zed".
TEST_F(FilterTest, AdmitsTheRecordsTheExpressionDescribes) {
  const FilterCase cases[] = {
      {"", "Adams,Baker,O'Brien,Zed,smith"},
      {"Invited = 'true'", "Adams,O'Brien"},
      {"Invited = 'false'", "Baker,Zed,smith"}, // no value counts as false
      {"Invited <> 'true'", "Baker,Zed,smith"},
      {"Count = '0'", "Baker,Zed"},
      {"Count >= '2'", "Adams,smith"},
      {"Count <= '1'", "Baker,O'Brien,Zed"},
      {"LastN = 'smith'", "smith"},
      {"LastN = 'Smith'", ""}, // text compares case-sensitively by default
      {"LastN >= 'O'", "O'Brien,Zed,smith"},
      {"LastN = 'O''Brien'", "O'Brien"},
      {"Notes <> ''", "Baker"},
      {"Notes = ''", "Adams,O'Brien,Zed,smith"},
      {"Since >= '1/1/2026' and Since <= '1/31/2026'", "Adams"},
      {"Since = ''", "O'Brien,Zed"},
      {"Since <> ''", "Adams,Baker,smith"},
      {"Amount = '12.5'", "Adams"},
      {"Amount <= '-5'", "smith"},
      {"Invited = 'true' or Count = '3'", "Adams,O'Brien,smith"},
      // and binds tighter than or
      {"Count = '3' or Invited = 'true' and Count = '1'", "O'Brien,smith"},
      {"(Count = '3' or Invited = 'true') and Count = '1'", "O'Brien"},
      {"(Invited = 'true' and Count = '2' and Amount = '12.5')", "Adams"},
      {"INVITED = 'TRUE'", "Adams,O'Brien"}, // field names and flag words ignore case
  };
  for (const FilterCase& c : cases) {
    const QString expected = QString::fromUtf8(c.expected);
    EXPECT_EQ(matching(c.filter).join(','), expected) << c.filter;
  }
}

TEST_F(FilterTest, CaseInsensitiveOptionAppliesToText) {
  EXPECT_EQ(matching("LastN = 'SMITH'", true), QStringList{"smith"});
  EXPECT_EQ(matching("LastN = 'o''brien'", true), QStringList{"O'Brien"});
  EXPECT_TRUE(matching("LastN = 'SMITH'", false).isEmpty());
}

// Only Adams and O'Brien are admitted here. The count is therefore 2, last() lands on O'Brien, and
// recordNumber gives 2 because it counts within the admitted records.
TEST_F(FilterTest, CountAndNavigationSeeOnlyAdmittedRecords) {
  m_table.setFilter("Invited = 'true'");
  m_table.setFiltered(true);
  EXPECT_EQ(m_table.recordCount(), 2);
  m_table.last();
  EXPECT_EQ(m_table.asString("LastN"), "O'Brien");
  EXPECT_EQ(m_table.recordNumber(), 2);
  m_table.setFiltered(false);
  EXPECT_EQ(m_table.recordCount(), 5);
}

struct BadFilter {
  const char* filter;
  int position;
};

// Each error must quote the whole filter and a position counted from 1. For example, "= '1'" fails
// at position 1, and "LastN = 'Adams" fails at position 9, where the unclosed quote opens.
TEST_F(FilterTest, MalformedFiltersAreClearErrorsAndChangeNothing) {
  m_table.setFilter("Invited = 'true'");
  m_table.setFiltered(true);
  const BadFilter cases[] = {
      {"LastN = 'O'Brien'", 17}, // an apostrophe not doubled
      {"LastN = 'Adams", 9},     // quote not closed
      {"LastN 'Adams'", 7},      // no operator
      {"LastN = Adams", 9},      // value not quoted
      {"(Count = '1'", 13},      // no closing parenthesis
      {"Count = '1' and", 16},   // nothing after and
      {"Count = '1' Count = '2'", 13},
      {"= '1'", 1},
      {"Count ! '1'", 7},
  };
  for (const BadFilter& c : cases) {
    try {
      m_table.setFilter(c.filter);
      ADD_FAILURE() << "accepted " << c.filter;
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains(c.filter)) << e.message().toStdString();
      EXPECT_TRUE(e.message().contains(QStringLiteral("position %1").arg(c.position)))
          << e.message().toStdString();
    }
  }
  // A rejected filter leaves the earlier valid one in force, so filtering still admits two
  // records.
  EXPECT_EQ(m_table.filter(), "Invited = 'true'");
  EXPECT_EQ(m_table.recordCount(), 2);
}

// Values are checked against each field's type when the filter is set. An unknown field, text that
// is no number, a flag word other than true or false, and a date with month 13 and day 45 are all
// refused.
TEST_F(FilterTest, UnknownFieldsAndUnconvertibleValuesAreErrors) {
  EXPECT_THROW(m_table.setFilter("Nobody = 'x'"), StoreError);
  EXPECT_THROW(m_table.setFilter("Count = 'abc'"), StoreError);
  EXPECT_THROW(m_table.setFilter("Invited = 'maybe'"), StoreError);
  EXPECT_THROW(m_table.setFilter("Since = '13/45/2026'"), StoreError);
}

// filterQuote wraps text in apostrophes and doubles any inside it. Compiling against a one-field
// list puts a placeholder in the where text and moves the value into params.
TEST(FilterQuote, DoublesApostrophesSoAnyTextFilters) {
  EXPECT_EQ(filterQuote("O'Brien"), "'O''Brien'");
  EXPECT_EQ(filterQuote(""), "''");
  const auto parsed = FilterExpression::parse("LastN = " + filterQuote("it's 'quoted'"));
  const auto sql = parsed.compile({{"LastN", FieldType::Text, 40}}, false, ShortDateFormat());
  ASSERT_EQ(sql.params.size(), 1);
  EXPECT_EQ(sql.params[0].toString(), "it's 'quoted'");
  EXPECT_FALSE(sql.where.contains("quoted")); // the value travels as a parameter, never as SQL
}

} // namespace
