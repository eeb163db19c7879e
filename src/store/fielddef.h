// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// What a table is made of: its fields and its indexes, in the order they were defined.

enum class FieldType {
  Text,     // up to `size` characters; longer text is cut when written
  Integer,  // 32-bit signed
  Boolean,  // true, false or no value
  Float,    // double precision
  Currency, // exact, counted in ten-thousandths (see Money in the budget rules)
  Date,     // a calendar day or no value
  Memo,     // text of any length (rich text is kept as RTF)
  AutoInc,  // assigned by the store when the record is first posted
};

struct FieldDef {
  QString name;
  FieldType type = FieldType::Text;
  int size = 0; // characters, for Text only
};

struct IndexDef {
  QString name;   // empty for the primary index
  QString fields; // field names joined by ';'
  bool primary = false;
  bool unique = false;
};

using FieldDefs = QList<FieldDef>;
using IndexDefs = QList<IndexDef>;

QString fieldTypeName(FieldType type);
