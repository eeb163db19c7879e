// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/fielddef.h"

// Gives the lower-case name of a field type, such as "currency" for Currency or "autoinc" for
// AutoInc. Only a value outside the listed enumerators gets past the switch, and it yields an
// empty string.
QString fieldTypeName(FieldType type) {
  switch (type) {
  case FieldType::Text:
    return QStringLiteral("text");
  case FieldType::Integer:
    return QStringLiteral("integer");
  case FieldType::Boolean:
    return QStringLiteral("boolean");
  case FieldType::Float:
    return QStringLiteral("float");
  case FieldType::Currency:
    return QStringLiteral("currency");
  case FieldType::Date:
    return QStringLiteral("date");
  case FieldType::Memo:
    return QStringLiteral("memo");
  case FieldType::AutoInc:
    return QStringLiteral("autoinc");
  }
  return QString();
}
