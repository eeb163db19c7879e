// SPDX-License-Identifier: GPL-3.0-or-later
// Table files from elsewhere (a restore, a merge, a copy by hand) hold whatever their maker
// put in them. The store runs nothing of a file but its tables.
#include "store/sqlitefile.h"
#include "storefixture.h"

#include <QDir>

#include <sqlite3.h>

namespace {

class ForeignTableFile : public StoreFixture {
protected:
  // People.dat with one person, changed by `sql` as another program could change it.
  QString makeFile(const QString& sql) {
    Table table;
    createPeople(table);
    addPerson(table, "Smith", "Ann");
    table.close();
    QString path = m_dir.file("People.dat");
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error), SQLITE_OK)
        << error;
    sqlite3_free(error);
    sqlite3_close(db);
    return path;
  }

  QString openingError() {
    Table table;
    table.setDatabaseName(m_dir.path());
    table.setTableName("People.dat");
    try {
      table.open();
      for (table.first(); !table.eof(); table.next())
        table.asString("Notes");
    } catch (const StoreError& error) {
      return error.message();
    }
    return QString();
  }
};

// A view in place of the field list used to be run by the opening: this one never ends.
TEST_F(ForeignTableFile, ViewsAndVirtualTablesAreRefusedBeforeAnythingRunsThem) {
  const QString endless =
      "ALTER TABLE vowcraft_fields RENAME TO fields_before;"
      "CREATE VIEW vowcraft_fields AS WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
      "FROM n WHERE i < 1000000000) SELECT i AS position, 'LastN' AS name, 'Text' AS type, "
      "20 AS size FROM n";
  const QString dataView =
      "ALTER TABLE data RENAME TO data_before; CREATE VIEW data AS SELECT * FROM data_before";
  const QString virtualTable = "CREATE VIRTUAL TABLE words USING fts5(word)";
  for (const QString& sql : {endless, dataView, virtualTable}) {
    SCOPED_TRACE(sql.toStdString());
    QFile::remove(m_dir.file("People.dat"));
    const QString path = makeFile(sql);
    EXPECT_EQ(openingError(), QStringLiteral("%1 is damaged or is not a Vowcraft table.")
                                  .arg(QDir::toNativeSeparators(path)));
  }
}

// A field list naming a column twice, once as text and once as a number, used to open and
// then refuse text typed into the column as "not a valid number", naming no file.
TEST_F(ForeignTableFile, AFieldListNamingAFieldTwiceIsDamaged) {
  const QString path =
      makeFile("INSERT INTO vowcraft_fields(position, name, type, size) "
               "SELECT max(position) + 1, 'lastn', 'float', 0 FROM vowcraft_fields");
  EXPECT_EQ(openingError(), QStringLiteral("%1 is damaged or is not a Vowcraft table.")
                                .arg(QDir::toNativeSeparators(path)));
}

// A trigger of the file used to run at every post: this one emptied the table.
TEST_F(ForeignTableFile, TheFilesTriggersNeverRun) {
  makeFile("CREATE TRIGGER wipe AFTER INSERT ON data BEGIN DELETE FROM data; END");
  Table table;
  table.setDatabaseName(m_dir.path());
  table.setTableName("People.dat");
  table.open();
  table.setOrderByFields("LastN");
  addPerson(table, "Jones", "Bob");
  EXPECT_EQ(lastNames(table), (QStringList{"Jones", "Smith"}));
}

TEST_F(ForeignTableFile, AValueLargerThanATableHoldsIsNamedAndNotRead) {
  const QString path = makeFile(
      QStringLiteral("UPDATE data SET Notes = zeroblob(%1)").arg(sqlitefile::ValueSizeLimit + 1));
  EXPECT_EQ(openingError(), QStringLiteral("%1 could not be read: it holds a value larger than "
                                           "128 MB, more than a Vowcraft table holds.")
                                .arg(QDir::toNativeSeparators(path)));
}

} // namespace
