// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "store/fielddef.h"

#include <QString>
#include <QVariantList>
#include <memory>

class ShortDateFormat;

// The filter language of the store:
//   comparison := Field op 'value'        op is =, <>, <, >, <=, >=
//   term       := comparison | ( expr )
//   and-list   := term { and term }
//   expr       := and-list { or and-list }
// A quoted value holds an apostrophe written twice ('O''Brien'). Values are converted to the
// field's type when the expression is compiled; '' stands for "no value".
class FilterExpression {
public:
  struct Node;

  FilterExpression();
  ~FilterExpression();
  FilterExpression(FilterExpression&&) noexcept;
  FilterExpression& operator=(FilterExpression&&) noexcept;

  // Throws StoreError naming the text and the position where it went wrong.
  static FilterExpression parse(const QString& text);

  bool isEmpty() const;
  const QString& text() const { return m_text; }

  // SQL for a WHERE clause over the table's columns, with its parameters. Unknown fields and
  // values that do not convert throw StoreError. `caseInsensitive` compares text ignoring case;
  // date values are read in `dateFormat` (or ISO).
  struct Sql {
    QString where;
    QVariantList params;
  };
  Sql compile(const FieldDefs& fields, bool caseInsensitive,
              const ShortDateFormat& dateFormat) const;

private:
  QString m_text;
  std::unique_ptr<Node> m_root;
};

// Quotes a name for SQL ("Last""N").
QString sqlIdentifier(const QString& name);

// The collation that compares text ignoring case (registered on every connection).
inline constexpr const char* IgnoreCaseCollation = "VOWNOCASE";

// Converts a text to a field's stored value the way filters and typed writes do; throws
// StoreError (naming the field) when it does not convert. The empty text gives no value;
// a date is read in `dateFormat`, or as ISO.
QVariant convertText(const FieldDef& field, const QString& text, const ShortDateFormat& dateFormat);
