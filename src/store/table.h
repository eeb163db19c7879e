// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/fielddef.h"
#include "store/shortdateformat.h"
#include "store/storeerror.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// A table object: one record table kept in its own file, seen through a cursor with a
// current record, an order, an optional filter and change events. Several table objects
// may share one file; each has its own cursor.
//
// The file is an SQLite database holding the one table, its field list and its indexes, so
// it opens without code knowing its definition. Every post is one committed transaction.
//
// Reads never need edit state. Writes need edit or insert state; moving, reordering,
// refiltering or closing posts a modified record first, and drops a new record that nobody
// changed (defaults written by the new-record handlers are no change). All failures are
// StoreError exceptions.
class Table : public QObject {
  Q_OBJECT

public:
  enum class State { Inactive, Browse, Edit, Insert };

  // A remembered record, valid for this table object while the record exists.
  struct Bookmark {
    qint64 recordId = 0;
    bool isValid() const { return recordId > 0; }
  };

  // The change events. Each runs at the point a caller of the store would see it; an
  // exception thrown by a "before" handler aborts the operation it precedes.
  using Handler = std::function<void(Table&)>;
  struct Events {
    Handler newRecord;    // a new record was started (append or insert); set defaults here
    Handler afterInsert;  // after newRecord, the record is in insert state
    Handler beforeScroll; // before the cursor moves to another record
    Handler afterScroll;  // after it moved (also after open, refilter and reorder)
    Handler afterEdit;    // after edit state began
    Handler beforePost;
    Handler afterPost;
    Handler beforeDelete;
  };

  explicit Table(QObject* parent = nullptr);
  ~Table() override;

  Table(const Table&) = delete;
  Table& operator=(const Table&) = delete;

  // --- Binding and life cycle -------------------------------------------------------------

  void setDatabaseName(const QString& directory);
  void setTableName(const QString& fileName);
  QString databaseName() const;
  QString tableName() const;
  QString filePath() const;

  // Accepted for symmetry with callers that ask for it before creating; this single-user
  // program never shares a file with another process while it runs.
  void setExclusive(bool exclusive);

  bool exists() const;

  // The short date format of dates read or written as text (asString, setString, setDate
  // into a text field) and of the dates in filters: the system's until one is set.
  void setDateFormat(const ShortDateFormat& format);
  const ShortDateFormat& dateFormat() const;

  // Creates the file from the definitions, replacing any file of that name. A RecordID
  // auto-increment field with the primary index is added first when the definitions
  // lack it. Leaves the table closed.
  void createTable(const FieldDefs& fields, const IndexDefs& indexes = {});

  void open();  // fails on a missing, damaged or foreign file or a folder, naming it
  void close(); // posts a pending edit first; drops an unchanged new record
  bool isOpen() const;
  // The file (or the folder it is kept in) cannot be written: the table opens for reading,
  // and edit, append, delete and transactions throw a StoreError naming it.
  bool isReadOnly() const;

  // --- Structure ---------------------------------------------------------------------------

  const FieldDefs& fieldDefs() const;
  const IndexDefs& indexDefs() const;
  int fieldCount() const;
  int fieldIndex(const QString& name) const; // -1 when there is no such field
  bool hasField(const QString& name) const;
  const FieldDef& fieldDef(const QString& name) const; // throws for an unknown field

  // --- Order ------------------------------------------------------------------------------

  // Orders by the index whose fields begin with the list ("LastN", "LastN;FirstN"), all of
  // its fields included, then RecordID. "RecordID" orders by the primary index.
  void setOrderByFields(const QString& fields);
  // Orders by a named index; used with a master link.
  void setIndexName(const QString& indexName);
  QString indexName() const;
  QStringList orderFields() const; // the fields in force, RecordID last

  // Makes this table the detail of `master`: it shows only records whose first field of
  // `detailIndexName` equals the master's current `masterField`, follows the master as it
  // moves, and new records get the master's value. Pass nullptr to unlink.
  void setMasterLink(Table* master, const QString& masterField, const QString& detailIndexName);

  // --- Navigation -------------------------------------------------------------------------

  void first();
  void next();  // at the last record sets eof() and stays there
  void prior(); // at the first record sets bof() and stays there
  void last();
  void moveBy(int distance);
  void moveTo(int position); // 0-based position in the order; clamped

  bool eof() const;
  bool bof() const;
  bool isEmpty() const;
  int recordCount() const;  // records the active filter and master link admit
  int recordNumber() const; // 1-based position of the current record; 0 when there is none
  qint64 recordId() const;  // RecordID of the current record; 0 when there is none or new

  // Reads a record by its position without moving the cursor (for grids). Values are in
  // field order, typed as value() returns them.
  QVariantList recordAt(int position) const;
  qint64 recordIdAt(int position) const;

  // --- Reading ----------------------------------------------------------------------------

  // A missing value reads as the empty text, 0, 0.0, false or an invalid date.
  QString asString(const QString& field) const; // dates in the short date format
  int asInteger(const QString& field) const;
  double asFloat(const QString& field) const;
  bool asBoolean(const QString& field) const;
  QDate asDate(const QString& field) const;
  qint64 asCurrency(const QString& field) const; // ten-thousandths
  bool isNull(const QString& field) const;
  // The stored value: QString, qint64, bool, double, QDate, or an invalid QVariant.
  // Currency is qint64 ten-thousandths.
  QVariant value(const QString& field) const;

  // --- Writing (edit or insert state) -----------------------------------------------------

  // Converts to the field's type: text to numbers, dates (short date format) and booleans
  // ("true"/"false", any case); the empty text clears non-text fields. A value that does
  // not convert throws.
  void setString(const QString& field, const QString& text);
  void setInteger(const QString& field, qint64 number);
  void setFloat(const QString& field, double number);
  void setBoolean(const QString& field, bool flag);
  void setDate(const QString& field, const QDate& date); // an invalid date clears it
  void setCurrency(const QString& field, qint64 tenThousandths);
  void setNull(const QString& field);
  void setValue(const QString& field, const QVariant& value); // dispatches on the variant

  // --- Editing ----------------------------------------------------------------------------

  State state() const;
  bool isEditing() const; // edit or insert
  bool isModified() const;

  void edit();   // on an empty table starts an insertion; nothing while editing already
  void append(); // a new record, placed by the order when posted
  void insert();
  void post(); // a new record takes its place in the order and stays current
  void cancel();
  void deleteRecord(); // the next record becomes current (the previous one at the end)

  // Groups many posts into one commit, for bulk creation and imports; nested calls join the
  // outer one. Until the commit, those posts are not yet on disk.
  void beginTransaction();
  void commitTransaction();
  void rollbackTransaction(); // drops every post since beginTransaction()

  // --- Bookmarks ---------------------------------------------------------------------------

  Bookmark bookmark() const;
  bool gotoBookmark(const Bookmark& mark); // false when the record is gone or filtered out

  // --- Bound controls ---------------------------------------------------------------------

  // Nested; while disabled, recordChanged() is not emitted. Enabling the last level
  // emits it once.
  void disableControls();
  void enableControls();
  bool controlsDisabled() const;

  // --- Filter -----------------------------------------------------------------------------

  // The filter language: `Field = 'value'` with =, <>, >=, <=, `and` (binding tighter)
  // and `or`, parentheses. A quoted value holds an apostrophe written twice. Parsing
  // happens here; a malformed text throws and leaves the filter as it was.
  void setFilter(const QString& text);
  QString filter() const;
  void setFiltered(bool filtered);
  bool filtered() const;
  void setCaseInsensitive(bool caseInsensitive); // text comparisons of the filter
  bool caseInsensitive() const;

  // Search forward in the order for records the filter text admits, whether or not
  // filtering is on. True (and moved there) when found.
  bool findFirst();
  bool findNext();

  // Moves to the first record (in order, within the filter) whose field equals the value;
  // text compares ignoring case when asked.
  bool locate(const QString& field, const QVariant& value, bool ignoreCase = true);
  // The position of the first record, from `fromPosition` on and wrapping round, whose text
  // field starts with `prefix` (ASCII letters in either case), within the order and filter;
  // -1 when none does. The cursor stays where it is: a grid's type-to-find asks this.
  int findPrefix(const QString& field, const QString& prefix, int fromPosition = 0) const;
  // Reads `fields` of every record the filter and master link admit, in the table's order,
  // in one statement: `visit` gets the values in the order of `fields`. Pending edits are
  // not seen; the cursor stays where it is. For readers that sum or count a whole table.
  void scan(const QStringList& fields,
            const std::function<void(const QVariantList& values)>& visit) const;

  // --- Events -----------------------------------------------------------------------------

  Events& events();

Q_SIGNALS:
  // The current record changed, moved, or the set of records changed: bound controls
  // and grid models refresh. Not emitted while controls are disabled.
  void recordChanged();
  // A field of the current record was written by code or by a bound control.
  void fieldChanged(const QString& field);
  void stateChanged(Table::State state);

private:
  struct Impl;
  std::unique_ptr<Impl> d;
};

// Writes any text as a quoted filter value: 'O''Brien'. Every caller that builds a filter
// from user or record text uses it.
QString filterQuote(const QString& text);
