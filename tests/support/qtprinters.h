// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <ostream>

// Readable Qt values in GoogleTest failure messages.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}
// The list prints as its items joined by a comma and a space inside brackets, so an empty list
// shows as [].
inline void PrintTo(const QStringList& list, std::ostream* os) {
  *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}
inline void PrintTo(const QDate& date, std::ostream* os) {
  *os << date.toString(Qt::ISODate).toStdString();
}
// The type name stands beside the text form, so QVariant(int, 5) and QVariant(QString, 5) differ
// in a failure message.
inline void PrintTo(const QVariant& value, std::ostream* os) {
  *os << "QVariant(" << value.typeName() << ", " << value.toString().toStdString() << ')';
}
