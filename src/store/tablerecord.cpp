// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing the fields of the current record; writes wait in the edit buffer.
#include "store/table.h"

#include "store/tableimpl.h"

using namespace sqlitefile;

// Reads and writes fields of the current record, by field index inside Impl and by field name in
// the public Table accessors. A read takes the edit buffer first while editing or inserting, then
// the prepared reader of the active row, and falls back to a one-row query by RecordID for a
// column that reader was not prepared with. A write needs an editing state, lands in the buffer,
// sets modified and may emit fieldChanged. The typed getters and setters convert between the
// caller's type and the field's stored type; Currency is stored as an integer count of
// ten-thousandths.
QVariant Table::Impl::read(int index) {
  // While editing or inserting, a pending value wins; buffer slots are optionals, so a pending
  // null written by setNull still counts as set and hides the stored value.
  if (state == State::Edit || state == State::Insert) {
    if (buffer[index])
      return *buffer[index];
    // An inserted record has no row on disk yet, so a field not written since the insert reads as
    // an invalid QVariant.
    if (state == State::Insert)
      return QVariant();
  }
  // Without a positioned row the field reads as invalid, which the typed getters turn into an
  // empty string, zero, false or an invalid date.
  if (!ensureRow())
    return QVariant();
  // rowSlot maps a field index to a column of the row reader's statement; -1 means the field was
  // never asked for, and slot 0 is RecordID, the first entry of rowColumns.
  const int slot = rowSlot[index];
  const RowReader& reader = rows[activeRow];
  // The prepared row serves only slots that existed when that reader was prepared; a slot handed
  // out later is at or past reader.columns and takes the single-row query below.
  if (slot > 0 && slot < reader.columns)
    return readColumn(reader.stmt, slot, fields[index].type);
  // First miss for this field: it takes the next slot and its quoted name joins rowColumns, e.g.
  // with rowColumns {RecordID, Name} the field gets slot 2.
  if (slot < 0) {
    rowSlot[index] = int(rowColumns.size());
    rowColumns << sqlIdentifier(fields[index].name);
  }
  // Until a reader holds that column, the value comes from a query for this one column of the row
  // whose RecordID is currentId.
  Statement single(*conn, QStringLiteral("SELECT %1 FROM %2 WHERE RecordID = ?")
                              .arg(sqlIdentifier(fields[index].name), DataTable));
  sqlite3_bind_int64(single.get(), 1, currentId);
  // No row with that id, or a failed step, gives an invalid QVariant.
  if (!single.step(QStringLiteral("read")))
    return QVariant();
  return readColumn(single.get(), 0, fields[index].type);
}

void Table::Impl::resetBuffer() {
  // Slots go back to unset, not to null, so reads fall back to the stored row.
  std::fill(buffer.begin(), buffer.end(), std::nullopt);
  modified = false;
}

void Table::Impl::write(int index, const QVariant& value) {
  // Writes are accepted only while the record is being edited or inserted; otherwise StoreError is
  // thrown and the buffer and modified flag stay as they were.
  if (!isEditingState())
    throw StoreError(
        QStringLiteral("Cannot change the field %1 of %2: the record is not being edited.")
            .arg(fields[index].name, fileLabel(path())));
  // The value is stored as given; the typed setters have already converted it to the field's type.
  buffer[index] = value;
  modified = true;
  // fieldChanged is emitted only while controlsDisabled is zero, so writes made with controls
  // disabled stay silent.
  if (controlsDisabled == 0)
    Q_EMIT self->fieldChanged(fields[index].name);
}

// Gives every field value of the record at a list position, in field order, or an empty list when
// there is no record there or its row cannot be read.
QVariantList Table::recordAt(int position) const {
  QVariantList values;
  const qint64 id = recordIdAt(position);
  if (id == 0)
    return values;
  // The current record under edit shows its pending values.
  if (id == d->currentId && d->state == State::Edit) {
    // read gives the buffered value where one is pending and the stored one otherwise.
    for (int i = 0; i < d->fields.size(); ++i)
      values << d->read(i);
    return values;
  }
  // columnList names every field in field order, so result column i is field i.
  Statement s(*d->conn, QLatin1String("SELECT ") + d->columnList + QLatin1String(" FROM ") +
                            DataTable + QLatin1String(" WHERE RecordID = ?"));
  sqlite3_bind_int64(s.get(), 1, id);
  if (!s.step(QStringLiteral("read")))
    return values;
  for (int i = 0; i < d->fields.size(); ++i)
    values << readColumn(s.get(), i, d->fields[i].type);
  return values;
}

// --- Reading ------------------------------------------------------------------------------

QVariant Table::value(const QString& field) const { return d->read(d->require(field)); }

// An invalid QVariant (an unwritten inserted field, no row) and a null one both count as null.
bool Table::isNull(const QString& field) const {
  const QVariant v = value(field);
  return !v.isValid() || v.isNull();
}

QString Table::asString(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return QString();
  switch (d->fields[index].type) {
  case FieldType::Date:
    // Dates are formatted with the table's dateFormat, the same one convertText parses text with.
    return d->dateFormat.format(v.toDate());
  case FieldType::Boolean:
    // These are the same words setBoolean writes into text fields.
    return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  // The amount is ten-thousandths: trailing zeros of the fraction are dropped and a zero fraction
  // prints no point, e.g. 150000 gives "15" and 15000 gives whole 1, digits "5000" chopped to "5",
  // so "1.5".
  case FieldType::Currency: {
    const qint64 amount = v.toLongLong();
    const qint64 whole = amount / 10000;
    const qint64 fraction = std::abs(amount % 10000);
    QString text = QString::number(std::abs(whole));
    if (fraction != 0) {
      QString digits = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
      while (digits.endsWith(u'0'))
        digits.chop(1);
      text += u'.' + digits;
    }
    // The sign comes from amount, not whole, because whole is 0 for amounts from -9999 to -1: -50
    // gives whole 0, fraction 50, digits "005", so "-0.005".
    return amount < 0 ? u'-' + text : text;
  }
  case FieldType::Float:
    // Up to 15 significant digits in 'g' form, which switches to exponent notation for very large
    // or small values.
    return QString::number(v.toDouble(), 'g', 15);
  default:
    return v.toString();
  }
}

int Table::asInteger(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return 0;
  switch (d->fields[index].type) {
  // Text is trimmed and parsed: blank text gives 0, while text that is not an integer, such as
  // "3.5", throws.
  case FieldType::Text:
  case FieldType::Memo: {
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    if (!ok && !v.toString().trimmed().isEmpty())
      throw StoreError(QStringLiteral("'%1' is not a valid integer for the field %2.")
                           .arg(v.toString(), d->fields[index].name));
    return n;
  }
  case FieldType::Float:
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
    return int(v.toDouble());
  case FieldType::Currency:
    // Whole units only, truncated: 25000 gives 2.
    return int(v.toLongLong() / 10000);
  case FieldType::Boolean:
    return v.toBool() ? 1 : 0;
  case FieldType::Date:
    // A date has no integer form here, so Date fields always give 0.
    return 0;
  default:
    return int(v.toLongLong());
  }
}

double Table::asFloat(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return 0.0;
  switch (d->fields[index].type) {
  case FieldType::Currency:
    // Ten-thousandths to units: 25000 gives 2.5.
    return double(v.toLongLong()) / 10000.0;
  case FieldType::Text:
  case FieldType::Memo: {
    // Text is parsed as if the field were a Float field of the same name, so any error names this
    // field.
    const QVariant converted =
        convertText({d->fields[index].name, FieldType::Float, 0}, v.toString(), d->dateFormat);
    return converted.toDouble();
  }
  case FieldType::Date:
    return 0.0;
  default:
    return v.toDouble();
  }
}

bool Table::asBoolean(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return false;
  // Text and Memo are parsed by convertText's Boolean rule; every other type uses QVariant's own
  // conversion.
  if (d->fields[index].type == FieldType::Text || d->fields[index].type == FieldType::Memo)
    return convertText({d->fields[index].name, FieldType::Boolean, 0}, v.toString(), d->dateFormat)
        .toBool();
  return v.toBool();
}

QDate Table::asDate(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return QDate();
  // Only Date fields and Text fields give a date; Memo and all other types give an invalid QDate.
  if (d->fields[index].type == FieldType::Date)
    return v.toDate();
  if (d->fields[index].type == FieldType::Text)
    return convertText({d->fields[index].name, FieldType::Date, 0}, v.toString(), d->dateFormat)
        .toDate();
  return QDate();
}

qint64 Table::asCurrency(const QString& field) const {
  const int index = d->require(field);
  const QVariant v = d->read(index);
  if (!v.isValid())
    return 0;
  switch (d->fields[index].type) {
  case FieldType::Currency:
    return v.toLongLong();
  case FieldType::Float:
    // Scaled and rounded: 1.23456 gives 12345.6, rounded to 12346.
    return qRound64(v.toDouble() * 10000.0);
  case FieldType::Integer:
  case FieldType::AutoInc:
    // Whole units scaled: 3 gives 30000.
    return v.toLongLong() * 10000;
  case FieldType::Text:
  case FieldType::Memo:
    return convertText({d->fields[index].name, FieldType::Currency, 0}, v.toString(), d->dateFormat)
        .toLongLong();
  // Boolean and Date fields have no currency value and give 0.
  default:
    return 0;
  }
}

// --- Writing ------------------------------------------------------------------------------

void Table::setString(const QString& field, const QString& text) {
  const int index = d->require(field);
  // convertText turns the text into the field's own type, so the buffer always holds the stored
  // type.
  d->write(index, convertText(d->fields[index], text, d->dateFormat));
}

void Table::setInteger(const QString& field, qint64 number) {
  const int index = d->require(field);
  const FieldDef& f = d->fields[index];
  switch (f.type) {
  case FieldType::Text:
  case FieldType::Memo:
    // Text fields get the decimal digits, passed through convertText like any text written to the
    // field.
    d->write(index, convertText(f, QString::number(number), d->dateFormat));
    break;
  case FieldType::Float:
    d->write(index, double(number));
    break;
  case FieldType::Currency:
    // Units to ten-thousandths: 3 gives 30000.
    d->write(index, number * 10000);
    break;
  case FieldType::Boolean:
    // Any nonzero number is true.
    d->write(index, number != 0);
    break;
  case FieldType::Date:
    throw StoreError(
        QStringLiteral("%1 is not a valid date for the field %2.").arg(number).arg(f.name));
  default:
    // The remaining types, Integer and AutoInc among them, take the number as text through
    // convertText.
    d->write(index, convertText(f, QString::number(number), d->dateFormat));
    break;
  }
}

void Table::setFloat(const QString& field, double number) {
  const int index = d->require(field);
  const FieldDef& f = d->fields[index];
  switch (f.type) {
  case FieldType::Float:
    d->write(index, number);
    break;
  case FieldType::Currency:
    // Units to ten-thousandths, rounded: 1.23456 gives 12346.
    d->write(index, qRound64(number * 10000.0));
    break;
  case FieldType::Integer:
  case FieldType::AutoInc:
    // Truncates toward zero: 2.7 gives 2.
    d->write(index, qint64(number));
    break;
  case FieldType::Boolean:
    d->write(index, number != 0.0);
    break;
  case FieldType::Text:
  case FieldType::Memo:
    // 15 significant digits, the form asString gives Float fields.
    d->write(index, convertText(f, QString::number(number, 'g', 15), d->dateFormat));
    break;
  case FieldType::Date:
    throw StoreError(
        QStringLiteral("%1 is not a valid date for the field %2.").arg(number).arg(f.name));
  }
}

void Table::setBoolean(const QString& field, bool flag) {
  const int index = d->require(field);
  const FieldDef& f = d->fields[index];
  switch (f.type) {
  case FieldType::Text:
  case FieldType::Memo:
    // The words asString gives Boolean fields, so a text field reads back the same.
    d->write(index, convertText(f, flag ? QStringLiteral("True") : QStringLiteral("False"),
                                d->dateFormat));
    break;
  case FieldType::Date:
    throw StoreError(QStringLiteral("A flag is not a valid date for the field %1.").arg(f.name));
  case FieldType::Float:
    d->write(index, flag ? 1.0 : 0.0);
    break;
  case FieldType::Boolean:
    d->write(index, flag);
    break;
  default:
    // Integer-like fields get 1 or 0.
    d->write(index, qint64(flag ? 1 : 0));
    break;
  }
}

void Table::setDate(const QString& field, const QDate& date) {
  const int index = d->require(field);
  const FieldDef& f = d->fields[index];
  // An invalid date becomes a pending null rather than a stored invalid date.
  if (f.type == FieldType::Date)
    d->write(index, date.isValid() ? QVariant(date) : QVariant());
  else if (f.type == FieldType::Text || f.type == FieldType::Memo)
    d->write(index, convertText(f, d->dateFormat.format(date), d->dateFormat));
  else
    throw StoreError(QStringLiteral("The field %1 does not hold a date.").arg(f.name));
}

void Table::setCurrency(const QString& field, qint64 tenThousandths) {
  const int index = d->require(field);
  const FieldDef& f = d->fields[index];
  switch (f.type) {
  case FieldType::Currency:
    d->write(index, tenThousandths);
    break;
  case FieldType::Float:
    d->write(index, double(tenThousandths) / 10000.0);
    break;
  default:
    // Other types go through setFloat with the amount in units, e.g. 25000 becomes 2.5 and an
    // Integer field then gets 2.
    setFloat(field, double(tenThousandths) / 10000.0);
    break;
  }
}

// An invalid QVariant is the pending null; read returns it from the buffer as set.
void Table::setNull(const QString& field) { d->write(d->require(field), QVariant()); }

void Table::setValue(const QString& field, const QVariant& value) {
  // Both an invalid and a null QVariant clear the field.
  if (!value.isValid() || value.isNull()) {
    setNull(field);
    return;
  }
  switch (value.typeId()) {
  case QMetaType::Bool:
    setBoolean(field, value.toBool());
    break;
  case QMetaType::Int:
  case QMetaType::UInt:
  case QMetaType::LongLong:
  case QMetaType::ULongLong:
    setInteger(field, value.toLongLong());
    break;
  case QMetaType::Double:
  case QMetaType::Float:
    setFloat(field, value.toDouble());
    break;
  case QMetaType::QDate:
    setDate(field, value.toDate());
    break;
  case QMetaType::QDateTime:
    // Only the date part of a date-time is kept.
    setDate(field, value.toDateTime().date());
    break;
  default:
    // Strings and every type not listed above go through their text form.
    setString(field, value.toString());
    break;
  }
}
