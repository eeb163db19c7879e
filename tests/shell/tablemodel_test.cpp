// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/recordnavigator.h"
#include "shell/tablemodel.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include "readonlypath.h"
#include "scripteddialogs.h"
#include "tempdir.h"

#include "printers.h"
#include <QAbstractItemModelTester>
#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Column positions in the list columns() returns, so index(row, Due) and the like address grid
// columns rather than table fields.
enum Column { Name, Due, Paid, Id };

class TableModelTest : public ::testing::Test {
protected:
  // Builds a fresh three-field table in a temporary directory before each test, ordered by Name,
  // so the rows read Band, Cake, Dress whatever order they were added in; the cursor is left on
  // the first row.
  void SetUp() override {
    // The Due expectations below depend on this format: 2 May 2027 shows as 5/2/2027.
    table.setDateFormat(ShortDateFormat(QStringLiteral("m/d/yyyy")));
    table.setDatabaseName(dir.path());
    table.setTableName(QStringLiteral("Items.dat"));
    table.createTable({{QStringLiteral("Name"), FieldType::Text, 20},
                       {QStringLiteral("Due"), FieldType::Date, 0},
                       {QStringLiteral("Paid"), FieldType::Boolean, 0}},
                      {{QStringLiteral("ByName"), QStringLiteral("Name"), false, false}});
    table.open();
    table.setOrderByFields(QStringLiteral("Name"));
    add(QStringLiteral("Cake"), QDate(2027, 6, 1), false);
    add(QStringLiteral("Band"), QDate(2027, 5, 2), true);
    // Dress gets a null date so that one row has an empty Due cell.
    add(QStringLiteral("Dress"), QDate(), false);
    table.first();
  }

  // Appends one record and posts it at once, so each added row is written before the next begins.
  void add(const QString& name, const QDate& due, bool paid) {
    table.append();
    table.setString(QStringLiteral("Name"), name);
    table.setDate(QStringLiteral("Due"), due);
    table.setBoolean(QStringLiteral("Paid"), paid);
    table.post();
  }

  // Describes the four grid columns: Name titled Item, Due, Paid drawn as a check box, and
  // RecordID, which createTable does not declare, shown read-only through a display function.
  QList<GridColumn> columns() {
    const auto column = [](const char* field, const char* title) {
      GridColumn c;
      c.field = QString::fromLatin1(field);
      c.title = QString::fromLatin1(title);
      return c;
    };
    GridColumn name = column("Name", "Item");
    GridColumn due = column("Due", "Due");
    GridColumn paid = column("Paid", "Paid");
    paid.checkBox = true;
    GridColumn id = column("RecordID", "#");
    id.readOnly = true;
    // The display function gets the raw value and ignores the record; a RecordID of 1 shows as
    // "#1".
    id.display = [](const QVariant& v, const QVariantList&) {
      return QStringLiteral("#") + v.toString();
    };
    return {name, due, paid, id};
  }

  TempDataDir dir;
  Table table;
  ScriptedDialogs dialogs;
};

// Checks row order, header titles, date formatting, check states and the display function against
// the data from SetUp.
TEST_F(TableModelTest, RowsFollowTheTableOrderWithDatesChecksAndDisplayFunctions) {
  TableModel model(dialogs, table, columns());
  // QAbstractItemModelTester checks the model's consistency on every later call and signal for as
  // long as it lives.
  QAbstractItemModelTester tester(&model);
  ASSERT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.columnCount(), 4);
  EXPECT_EQ(model.headerData(Name, Qt::Horizontal, Qt::DisplayRole), QStringLiteral("Item"));
  EXPECT_EQ(model.index(0, Name).data(), QStringLiteral("Band"));
  EXPECT_EQ(model.index(0, Due).data(), QStringLiteral("5/2/2027"));
  EXPECT_EQ(model.index(0, Paid).data(Qt::CheckStateRole), Qt::Checked);
  EXPECT_EQ(model.index(0, Paid).data(), QVariant()) << "a check column shows no text";
  EXPECT_EQ(model.index(1, Paid).data(Qt::CheckStateRole), Qt::Unchecked);
  // Dress has no due date and sorts last; its cell is an empty string, not a formatted null date.
  EXPECT_EQ(model.index(2, Due).data(), QString());
  // The model takes the format from the table at each call, so changing it after the model was
  // built changes what the next data() returns.
  table.setDateFormat(ShortDateFormat(QStringLiteral("dd.mm.yyyy")));
  EXPECT_EQ(model.index(0, Due).data(), QStringLiteral("02.05.2027")) << "the table's own format";
  EXPECT_EQ(model.index(1, Id).data(), QStringLiteral("#1")); // Cake was first written
  // RecordID is marked readOnly in columns(), so no flag allows editing it; the Paid check column
  // is user-checkable instead.
  EXPECT_FALSE(model.flags(model.index(0, Id)) & Qt::ItemIsEditable);
  EXPECT_TRUE(model.flags(model.index(0, Paid)) & Qt::ItemIsUserCheckable);
}

// A table opened read-only shows its rows and offers no changes: no editable or tickable
// cell, no insert, delete, post or cancel in its navigator.
TEST_F(TableModelTest, ARecordTableOpenedReadOnlyOffersNoChanges) {
  // The table is closed before the file is made read-only and reopened only after the model and
  // navigator exist, so both meet the reopening rather than a table already open.
  table.close();
  ReadOnlyPath readOnly(dir.file(QStringLiteral("Items.dat")));
  // ReadOnlyPath may fail to take hold; the assertion stops the test instead of checking a
  // writable file.
  ASSERT_TRUE(readOnly.inForce());
  TableModel model(dialogs, table, columns());
  RecordNavigator navigator(table, dialogs);
  table.open();
  ASSERT_EQ(model.rowCount(), 3);
  // Id is left out because it is read-only in every case.
  for (int column : {Name, Due, Paid})
    EXPECT_FALSE(model.flags(model.index(0, column)) &
                 (Qt::ItemIsEditable | Qt::ItemIsUserCheckable))
        << column;
  for (auto button : {RecordNavigator::Insert, RecordNavigator::Delete, RecordNavigator::Post,
                      RecordNavigator::Cancel})
    EXPECT_FALSE(navigator.button(button)->isEnabled()) << button;
  // Moving through records stays possible: Next takes the cursor from record 1 to record 2.
  EXPECT_TRUE(navigator.button(RecordNavigator::Next)->isEnabled());
  navigator.button(RecordNavigator::Next)->click();
  EXPECT_EQ(table.recordNumber(), 2);
  // An edit tried anyway is refused with a message naming the file rather than an exception.
  EXPECT_FALSE(model.setData(model.index(0, Name), QStringLiteral("Veil"), Qt::EditRole));
  EXPECT_TRUE(dialogs.shownTexts().value(0).endsWith(
      QStringLiteral("Items.dat is read-only, so it cannot be changed.")))
      << dialogs.shownTexts().join(u'|').toStdString();
}

// A write that failed on a file turned read-only leaves it unreadable until it is mended; a
// view painting the grid then must get empty cells, not an exception inside Qt.
TEST_F(TableModelTest, AGridKeepsPaintingWhenItsFileFailsInTheMiddleOfAWrite) {
  // Without a file that can turn read-only while open, the post below would not fail and the test
  // would have nothing to check.
  if (!ReadOnlyPath::holdsOpenFiles())
    GTEST_SKIP() << "needs a file that turns read-only while open (the superuser's attribute)";
  TableModel model(dialogs, table, columns());
  // A colour rule is set so that the BackgroundRole queries below also involve a rule while the
  // file is failing.
  model.setCellColorRule([](int, const QVariantList&, bool) { return CellColors{}; });
  // The edit starts while the file is still writable; only the post meets the read-only file.
  table.edit();
  table.setString(QStringLiteral("Name"), QStringLiteral("Bouquet"));
  ReadOnlyPath readOnly(dir.file(QStringLiteral("Items.dat")));
  ASSERT_TRUE(readOnly.inForce());
  EXPECT_THROW(table.post(), StoreError);
  // Every row, column and role is queried, since a view painting the grid asks for all of them.
  for (int row = 0; row < model.rowCount(); ++row)
    for (int column = 0; column < model.columnCount(); ++column)
      for (int role : {Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole, Qt::BackgroundRole})
        EXPECT_NO_THROW(model.index(row, column).data(role)) << row << "," << column;
  // Band was the current record when edit() began, so row 0 now shows the unposted name.
  EXPECT_EQ(model.index(0, Name).data(), QStringLiteral("Bouquet")) << "what was typed shows";
  // Once the file is writable again the same pending edit posts without being typed again.
  readOnly.release();
  table.post();
  EXPECT_EQ(model.index(0, Name).data(), QStringLiteral("Bouquet"));
}

// The rule gets the grid column, the whole record as a list and whether the row is the table's
// current record.
TEST_F(TableModelTest, ColourRuleSeesTheRecordAndTheCurrentRow) {
  TableModel model(dialogs, table, columns());
  model.setCellColorRule([](int column, const QVariantList& record, bool isCurrent) {
    CellColors colors;
    // Band, the only paid record, is row 0, so only its Name cell turns dark green.
    if (column == Name && record.value(3).toBool()) // fields: RecordID, Name, Due, Paid
      colors.foreground = Qt::darkGreen;
    if (isCurrent)
      colors.background = Qt::yellow;
    return colors;
  });
  EXPECT_EQ(model.index(0, Name).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
  // Where the rule sets no colour the role stays empty rather than holding a default colour.
  EXPECT_EQ(model.index(1, Name).data(Qt::ForegroundRole), QVariant());
  EXPECT_EQ(model.index(0, Due).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
  // Moving the table's cursor moves the highlight: row 0 loses the yellow background and row 1
  // gains it.
  table.next();
  EXPECT_EQ(model.index(0, Due).data(Qt::BackgroundRole), QVariant());
  EXPECT_EQ(model.index(1, Due).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
}

// A foreground chosen for a light grid is adjusted when the palette's base turns dark, while text
// on a cell with its own background ignores the palette.
TEST_F(TableModelTest, ColoursStayReadableUnderADarkPalette) {
  const QPalette light = QGuiApplication::palette();
  QPalette dark = light;
  // Only Base and Text are darkened; the rest of the palette stays as the application had it.
  dark.setColor(QPalette::Base, QColor(35, 35, 35));
  dark.setColor(QPalette::Text, QColor(230, 230, 230));
  TableModel model(dialogs, table, columns());
  model.setCellColorRule([](int column, const QVariantList&, bool) {
    CellColors colors;
    if (column == Name)
      colors.foreground = QColor(0, 0, 255); // blue text on the grid's own background
    else
      colors.background = Qt::yellow; // a coloured cell with the grid's text colour
    return colors;
  });
  EXPECT_EQ(model.index(0, Name).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 255));
  // A rule that gives only a background gets black text under the light palette as well.
  EXPECT_EQ(model.index(0, Due).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));

  // The palette is read when data() runs, so setting it around one call is enough; it is put back
  // before the checks so later tests start from the light palette.
  QGuiApplication::setPalette(dark);
  const QColor blue = model.index(0, Name).data(Qt::ForegroundRole).value<QColor>();
  QGuiApplication::setPalette(light);
  // 128 is the middle of QColor's 0 to 255 lightness range; pure blue lies below it.
  EXPECT_GT(blue.lightness(), 128) << "lightened on the dark grid";
  EXPECT_EQ(blue.hue(), QColor(0, 0, 255).hue()) << "still blue";
  EXPECT_EQ(model.index(0, Due).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black))
      << "black on yellow whatever the palette";
}

// setData on a row other than the current one first moves the table there, then starts an edit on
// that record.
TEST_F(TableModelTest, EditingACellMovesTheCursorAndWritesThroughTheTable) {
  TableModel model(dialogs, table, columns());
  QAbstractItemModelTester tester(&model);
  // Row 1 is Cake, record 2 in table order.
  ASSERT_TRUE(model.setData(model.index(1, Due), QStringLiteral("7/4/2027"), Qt::EditRole));
  EXPECT_EQ(table.recordNumber(), 2);
  EXPECT_EQ(table.state(), Table::State::Edit);
  EXPECT_EQ(model.index(1, Due).data(), QStringLiteral("7/4/2027")) << "the pending edit shows";
  // Ticking Dress moves the cursor again, to record 3.
  ASSERT_TRUE(model.setData(model.index(2, Paid), Qt::Checked, Qt::CheckStateRole));
  EXPECT_EQ(table.recordNumber(), 3);
  EXPECT_TRUE(table.asBoolean(QStringLiteral("Paid")));
  table.first(); // posts
  // Cake's date is read back from the table after the cursor has left both edited records, so the
  // edit was written and not just shown.
  table.locate(QStringLiteral("Name"), QStringLiteral("Cake"));
  EXPECT_EQ(table.asDate(QStringLiteral("Due")), QDate(2027, 7, 4));

  // The read-only Id column refuses without a dialog; the single message counted below comes from
  // the bad date alone.
  EXPECT_FALSE(model.setData(model.index(0, Id), QStringLiteral("9"), Qt::EditRole));
  // A value the field cannot take is refused with a message, not an escaping exception.
  EXPECT_FALSE(model.setData(model.index(0, Due), QStringLiteral("soon"), Qt::EditRole));
  EXPECT_EQ(dialogs.shown().size(), 1);
}

// The model follows changes made on the table directly rather than through the model: appends,
// filtering, deletion and closing.
TEST_F(TableModelTest, FollowsRecordsAddedRemovedAndFiltered) {
  TableModel model(dialogs, table, columns());
  QAbstractItemModelTester tester(&model);
  // Arch sorts before Band, so it becomes row 0.
  add(QStringLiteral("Arch"), QDate(), false);
  ASSERT_EQ(model.rowCount(), 4);
  EXPECT_EQ(model.index(0, Name).data(), QStringLiteral("Arch"))
      << "a posted record takes its place";
  // The filter keeps only records whose Paid is true, which is Band alone.
  table.setFilter(QStringLiteral("Paid = 'true'"));
  table.setFiltered(true);
  ASSERT_EQ(model.rowCount(), 1);
  EXPECT_EQ(model.index(0, Name).data(), QStringLiteral("Band"));
  table.setFiltered(false);
  // Once the filter is lifted, first() is Arch again, so the deletion removes it.
  table.first();
  table.deleteRecord();
  EXPECT_EQ(model.rowCount(), 3);
  // A closed table has no rows to show.
  table.close();
  EXPECT_EQ(model.rowCount(), 0);
}

} // namespace
