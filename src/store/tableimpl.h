// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The inside of a table object, shared by the files that implement `Table` by concern:
// table.cpp (life and events), tableschema.cpp (creating, opening, the field definitions),
// tablecursor.cpp (order, the record set and the current row), tablerecord.cpp (reading and
// writing field values through the edit buffer), tableposting.cpp (edit, post, delete,
// transactions) and tablefilter.cpp (filters and searches). Nothing outside the store
// includes it.

#include "store/filter.h"
#include "store/shortdateformat.h"
#include "store/sqlitefile.h"
#include "store/table.h"

#include <QDir>
#include <QHash>
#include <QPointer>
#include <QSet>

#include <memory>
#include <optional>
#include <vector>

struct Table::Impl {
  // A statement that reads the current row.
  struct RowReader {
    sqlite3_stmt* stmt = nullptr;
    int columns = 0; // columns selected, RecordID first
  };

  Table* self = nullptr;

  // Binding and structure.
  QString directory;
  QString fileName;
  std::shared_ptr<sqlitefile::Connection> conn;
  FieldDefs fields;
  IndexDefs indexes;
  QHash<QString, int> fieldLookup; // exact spellings seen so far, and lower case
  QString columnList;              // "RecordID","LastN",...
  // Each field as an SQL identifier, and the texts of inserts by the fields they write.
  QStringList quotedNames;
  QHash<QByteArray, QString> insertStatements;
  int recordIdIndex = -1;

  // Order, filter, master link.
  QString orderRequest; // as the caller gave it ("LastN" or an index name)
  bool orderIsIndexName = false;
  QStringList orderFields; // resolved, RecordID last
  QString filterText;
  FilterExpression filterExpression;
  bool filtered = false;
  bool caseInsensitive = false;
  ShortDateFormat dateFormat = ShortDateFormat::system();
  QPointer<Table> master;
  QString masterField;
  QString detailField;
  std::vector<QPointer<Table>> details;

  // Cursor.
  State state = State::Inactive;
  std::vector<qint64> ids; // the records in order, when known
  bool idsValid = false;
  int pos = -1;         // index into ids; -1 when unknown or none
  qint64 currentId = 0; // 0 when there is no current record
  bool eof = true;
  bool bof = true;
  quint64 seenGeneration = 0;

  // The current row, read lazily from a statement kept on it.
  RowReader rows[2];
  int activeRow = 0;
  std::vector<int> rowSlot; // by field: column in the row statements, or -1
  QStringList rowColumns;   // what the row statements select, in the order fields were asked
  bool rowReady = false;
  bool releaseScheduled = false;
  bool rowFound = false;
  quint64 rowGeneration = 0;

  // Edit buffer: pending values by field index.
  std::vector<std::optional<QVariant>> buffer;
  bool modified = false;

  int controlsDisabled = 0;
  bool pendingNotify = false;
  Events events;

  // --- table.cpp: state and change signals ------------------------------------------------

  QString path() const { return QDir(directory).filePath(fileName); }

  void requireOpen() const {
    if (state == State::Inactive)
      throw StoreError(
          QStringLiteral("The table %1 is not open.").arg(sqlitefile::fileLabel(path())));
  }

  bool isEditingState() const { return state == State::Edit || state == State::Insert; }
  void setState(State s);
  void notify();

  // Another table object on the same file wrote to it: the set and the row are read again.
  void noticeOtherWriters() {
    if (conn && conn->generation != seenGeneration) {
      seenGeneration = conn->generation;
      idsValid = false;
      rowReady = false;
    }
  }

  void bumpGeneration() {
    ++conn->generation;
    seenGeneration = conn->generation;
  }

  // --- tableschema.cpp: the field definitions --------------------------------------------

  int lookup(const QString& name) const;  // -1 when there is no such field
  int require(const QString& name) const; // throws for an unknown field or a closed table
  void loadStructure();

  // --- tablecursor.cpp: order, the record set and the current row ------------------------

  void resolveOrder();
  QString orderClause() const;
  QVariant masterValue() const;
  void ensureIds();
  // After the set was rebuilt: the current record's position, or the nearest one.
  void locateCurrentInIds();

  // The current row is read through one of two statements that take turns: the next record
  // is stepped before the previous statement is reset, so a walk over many records stays
  // in one read transaction instead of taking the file's lock again for every record.
  // The statements select only the fields this cursor has been asked for, so a walk for a
  // few fields does not decode every column of every row. A field read for the first time
  // is read alone and joins the statements from the next record on.
  void finalizeRows();
  void prepareRow(RowReader& reader);
  // Positions a row statement on the current record, re-reading after any write.
  bool ensureRow();
  // A row statement on a record keeps the file's read lock. Once the program is back in its
  // event loop the lock goes, so other programs (and restoring a backup) can write the file.
  void releaseWhenIdle();
  void releaseRow();

  void notifyDetails();
  void followMaster();
  // The current record stays; its new position is found when someone asks for it.
  void reorder();
  // Moves to the record at `position` of the (rebuilt) set; fires the scroll events.
  void moveToPosition(int position, bool force = false);
  void finishMove(bool changed);
  // Sets the current record found by a query, without necessarily knowing its position.
  void moveToId(qint64 id);
  // First record of the set, by a query that needs no full list of the set.
  void moveFirst();

  // --- tablerecord.cpp: the edit buffer --------------------------------------------------

  QVariant read(int index);
  void write(int index, const QVariant& value);
  void resetBuffer();

  // --- tableposting.cpp ------------------------------------------------------------------

  // A read-only file refuses a change when it begins, not when it is posted, so nothing
  // typed waits for a save that cannot happen.
  void requireWritable() const;
  // Leaving a record posts what was changed; a new record nobody changed is dropped
  // rather than written as a blank one.
  void checkBrowse();
  void postOrCancelQuietly() { checkBrowse(); }

  // --- tablefilter.cpp -------------------------------------------------------------------

  // The WHERE clause of the visible record set, with its parameters.
  QString whereClause(QVariantList& params, const FilterExpression* extra = nullptr) const;
  // Records of the visible set that `expression` admits, as a lookup.
  QSet<qint64> matchingIds(const FilterExpression& expression);
};
