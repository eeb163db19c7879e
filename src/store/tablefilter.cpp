// SPDX-License-Identifier: GPL-3.0-or-later
// The filter, the searches within it and locate.
#include "store/table.h"

#include "store/tableimpl.h"

#include <algorithm>

using namespace sqlitefile;

// Joins with AND, in this order: the table's filter (only while filtered), the extra expression,
// and the master link. Parameters are appended in the same order as their placeholders. With
// nothing to add it returns an empty string, so callers can append it directly. Example: filtered
// with a master gives " WHERE <filter> AND <detail field> = ?" and the master's value last.
QString Table::Impl::whereClause(QVariantList& params, const FilterExpression* extra) const {
  QStringList parts;
  if (filtered && !filterExpression.isEmpty()) {
    const auto sql = filterExpression.compile(fields, caseInsensitive, dateFormat);
    parts << sql.where;
    params << sql.params;
  }
  if (extra && !extra->isEmpty()) {
    const auto sql = extra->compile(fields, caseInsensitive, dateFormat);
    parts << sql.where;
    params << sql.params;
  }
  if (master) {
    parts << sqlIdentifier(detailField) + QLatin1String(" = ?");
    params << masterValue();
  }
  return parts.isEmpty() ? QString()
                         : QLatin1String(" WHERE ") + parts.join(QLatin1String(" AND "));
}

// Returns an unordered set. Callers walk ids for the order and use this set only to test
// membership.
QSet<qint64> Table::Impl::matchingIds(const FilterExpression& expression) {
  QVariantList params;
  const QString sql =
      QLatin1String("SELECT RecordID FROM ") + DataTable + whereClause(params, &expression);
  Statement s(*conn, sql);
  s.bindAll(params);
  QSet<qint64> found;
  while (s.step(QStringLiteral("read")))
    found.insert(sqlite3_column_int64(s.get(), 0));
  return found;
}

// --- Filter -------------------------------------------------------------------------------

void Table::setFilter(const QString& text) {
  // Compiling only checks the filter while the table is open and throws before anything is stored.
  // A closed table accepts any text that parses.
  FilterExpression parsed = FilterExpression::parse(text);
  if (isOpen() && !parsed.isEmpty())
    parsed.compile(d->fields, d->caseInsensitive,
                   d->dateFormat); // unknown fields and bad values fail here
  if (isOpen())
    d->checkBrowse();
  d->filterText = text;
  d->filterExpression = std::move(parsed);
  // The text is stored even when filtering is off, and the set changes only while it is on.
  if (isOpen() && d->filtered) {
    d->idsValid = false;
    d->pos = -1;
    d->moveFirst();
  }
}

QString Table::filter() const { return d->filterText; }

void Table::setFiltered(bool filtered) {
  // Setting the current value returns without moving the cursor.
  if (d->filtered == filtered)
    return;
  if (isOpen())
    d->checkBrowse();
  d->filtered = filtered;
  if (isOpen()) {
    d->idsValid = false;
    d->pos = -1;
    d->moveFirst();
  }
}

bool Table::filtered() const { return d->filtered; }

void Table::setCaseInsensitive(bool caseInsensitive) {
  if (d->caseInsensitive == caseInsensitive)
    return;
  d->caseInsensitive = caseInsensitive;
  // The case setting changes the visible set only while the filter is applied.
  if (isOpen() && d->filtered) {
    d->checkBrowse();
    d->idsValid = false;
    d->moveFirst();
  }
}

bool Table::caseInsensitive() const { return d->caseInsensitive; }

// Searches with the table's own filter expression even when filtering is off. The records must
// still be in the visible set, and the first match in the set's order wins. An empty expression
// adds no condition, so the first record of the set matches.
bool Table::findFirst() {
  d->requireOpen();
  d->checkBrowse();
  d->ensureIds();
  const QSet<qint64> found = d->matchingIds(d->filterExpression);
  for (int i = 0; i < int(d->ids.size()); ++i) {
    if (found.contains(d->ids[i])) {
      d->moveToPosition(i);
      d->bof = d->eof = false;
      return true;
    }
  }
  return false;
}

bool Table::findNext() {
  d->requireOpen();
  d->checkBrowse();
  d->ensureIds();
  const QSet<qint64> found = d->matchingIds(d->filterExpression);
  // Starts just after the current position and does not wrap. When nothing matches, the cursor
  // stays.
  for (int i = d->pos + 1; i < int(d->ids.size()); ++i) {
    if (found.contains(d->ids[i])) {
      d->moveToPosition(i);
      d->bof = d->eof = false;
      return true;
    }
  }
  return false;
}

// Finds the first record of the visible set, in its order, whose field equals the value. The
// cursor moves by id, so its position is found later.
bool Table::locate(const QString& field, const QVariant& value, bool ignoreCase) {
  d->requireOpen();
  const int index = d->require(field);
  d->checkBrowse();
  d->noticeOtherWriters();
  const FieldDef& f = d->fields[index];
  const bool isText = f.type == FieldType::Text || f.type == FieldType::Memo;

  QVariantList params;
  QString where = d->whereClause(params);
  where += where.isEmpty() ? QLatin1String(" WHERE ") : QLatin1String(" AND ");
  if (isText) {
    where += QStringLiteral("IFNULL(%1,'') = ?").arg(sqlIdentifier(f.name));
    if (ignoreCase)
      where += QLatin1String(" COLLATE ") + QLatin1String(IgnoreCaseCollation);
    params << value.toString();
  } else {
    // A string is converted by the field's type and the date format. A value that cannot be
    // converted, or a null value, searches for IS NULL.
    QVariant stored = value.typeId() == QMetaType::QString
                          ? convertText(f, value.toString(), d->dateFormat)
                          : value;
    if (!stored.isValid()) {
      where += sqlIdentifier(f.name) + QLatin1String(" IS NULL");
    } else {
      // Dates and booleans are converted the way masterValue converts them: dates as ISO text,
      // booleans as 0 or 1.
      if (stored.typeId() == QMetaType::QDate)
        stored = stored.toDate().toString(Qt::ISODate);
      else if (stored.typeId() == QMetaType::Bool)
        stored = qint64(stored.toBool() ? 1 : 0);
      where += sqlIdentifier(f.name) + QLatin1String(" = ?");
      params << stored;
    }
  }
  Statement s(*d->conn, QLatin1String("SELECT RecordID FROM ") + DataTable + where +
                            d->orderClause() + QLatin1String(" LIMIT 1"));
  s.bindAll(params);
  if (!s.step(QStringLiteral("read")))
    return false;
  const qint64 id = sqlite3_column_int64(s.get(), 0);
  d->moveToId(id);
  return true;
}

// Doubles every single quote and wraps the text in quotes. Example: O'Hara becomes 'O''Hara'.
QString filterQuote(const QString& text) {
  QString quoted = text;
  quoted.replace(u'\'', QLatin1String("''"));
  return u'\'' + quoted + u'\'';
}

// Queries the whole data table, then keeps only the matches that are in ids, so the filter and
// master link still apply. The search wraps around from fromPosition. Example: with 5 records,
// starting at 3 visits 3, 4, 0, 1, 2. Returns a 0-based position, or -1 when nothing matches.
int Table::findPrefix(const QString& field, const QString& prefix, int fromPosition) const {
  d->requireOpen();
  const int index = d->require(field);
  d->ensureIds();
  const int count = int(d->ids.size());
  if (count == 0)
    return -1;
  // LIKE with its wildcards escaped: the typed text is matched as it is.
  QString pattern;
  for (const QChar c : prefix) {
    // A backslash is escaped too, because it is the ESCAPE character.
    if (c == u'%' || c == u'_' || c == u'\\')
      pattern += u'\\';
    pattern += c;
  }
  pattern += u'%';
  Statement s(*d->conn, QLatin1String("SELECT RecordID FROM ") + DataTable +
                            QLatin1String(" WHERE ") + sqlIdentifier(d->fields[index].name) +
                            QLatin1String(" LIKE ? ESCAPE '\\'"));
  s.bindAll({pattern});
  QSet<qint64> found;
  while (s.step(QStringLiteral("read")))
    found.insert(sqlite3_column_int64(s.get(), 0));
  if (found.isEmpty())
    return -1;
  const int start = std::clamp(fromPosition, 0, count - 1);
  for (int i = 0; i < count; ++i) {
    const int position = (start + i) % count;
    if (found.contains(d->ids[size_t(position)]))
      return position;
  }
  return -1;
}

// Reads only the named fields over the visible set, in the set's order, without moving the cursor.
// The list passed to visit is cleared and reused for the next row, so a caller that keeps values
// must copy them. An empty field list reads nothing.
void Table::scan(const QStringList& fields,
                 const std::function<void(const QVariantList& values)>& visit) const {
  d->requireOpen();
  QList<int> indexes;
  QStringList columns;
  for (const QString& field : fields) {
    indexes << d->require(field);
    columns << sqlIdentifier(d->fields[indexes.last()].name);
  }
  if (columns.isEmpty())
    return;
  QVariantList params;
  const QString sql = QLatin1String("SELECT ") + columns.join(u',') + QLatin1String(" FROM ") +
                      DataTable + d->whereClause(params) + d->orderClause();
  Statement s(*d->conn, sql);
  s.bindAll(params);
  QVariantList values;
  values.reserve(indexes.size());
  while (s.step(QStringLiteral("read"))) {
    values.clear();
    for (int column = 0; column < indexes.size(); ++column)
      values << readColumn(s.get(), column, d->fields[indexes[column]].type);
    visit(values);
  }
}
