// SPDX-License-Identifier: GPL-3.0-or-later
#include "store/filter.h"

#include "store/shortdateformat.h"
#include "store/storeerror.h"

#include <QLocale>
#include <vector>

// One node of a parsed filter. A Comparison uses field, op and value and has no children. An And
// or Or node leaves those empty and holds two or more children, all joined by its one operator.
struct FilterExpression::Node {
  enum class Kind { Comparison, And, Or };
  Kind kind = Kind::Comparison;
  QString field;
  QString op;
  QString value;
  std::vector<std::unique_ptr<Node>> children;
};

namespace {

struct Token {
  enum class Kind { Name, Operator, Value, Open, Close, And, Or, End };
  Kind kind;
  QString text;
  int position; // 1-based, for messages
};

// Every syntax error goes through here, so each message quotes the whole filter and gives the
// 1-based position of the token that went wrong.
[[noreturn]] void malformed(const QString& text, int position, const QString& what) {
  throw StoreError(QStringLiteral("The filter \"%1\" is malformed at position %2: %3.")
                       .arg(text)
                       .arg(position)
                       .arg(what));
}

// Splits the filter into tokens and skips white space. For example, Name <> 'O''Brien' gives Name
// at 1, Operator <> at 6, Value O'Brien at 9 and then End.
std::vector<Token> tokenize(const QString& text) {
  std::vector<Token> tokens;
  int i = 0;
  const int n = text.size();
  while (i < n) {
    const QChar c = text.at(i);
    if (c.isSpace()) {
      ++i;
    } else if (c == u'(') {
      tokens.push_back({Token::Kind::Open, QStringLiteral("("), i + 1});
      ++i;
    } else if (c == u')') {
      tokens.push_back({Token::Kind::Close, QStringLiteral(")"), i + 1});
      ++i;
    } else if (c == u'\'') {
      const int start = i;
      QString value;
      ++i;
      bool closed = false;
      while (i < n) {
        if (text.at(i) == u'\'') {
          if (i + 1 < n && text.at(i + 1) == u'\'') {
            value += u'\'';
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        value += text.at(i++);
      }
      if (!closed)
        malformed(text, start + 1, QStringLiteral("the quoted value is not closed"));
      tokens.push_back({Token::Kind::Value, value, start + 1});
    } else if (c == u'=' || c == u'<' || c == u'>') {
      const int start = i;
      QString op(c);
      ++i;
      // Only <>, <= and >= join two characters. Text such as =< or == becomes two Operator tokens,
      // and the parser then rejects the second one because it expects a quoted value there.
      if (i < n && ((c == u'<' && (text.at(i) == u'>' || text.at(i) == u'=')) ||
                    (c == u'>' && text.at(i) == u'='))) {
        op += text.at(i);
        ++i;
      }
      tokens.push_back({Token::Kind::Operator, op, start + 1});
    } else if (c.isLetterOrNumber() || c == u'_') {
      const int start = i;
      while (i < n && (text.at(i).isLetterOrNumber() || text.at(i) == u'_'))
        ++i;
      const QString word = text.mid(start, i - start);
      Token::Kind kind = Token::Kind::Name;
      if (word.compare(QLatin1String("and"), Qt::CaseInsensitive) == 0)
        kind = Token::Kind::And;
      else if (word.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0)
        kind = Token::Kind::Or;
      tokens.push_back({kind, word, start + 1});
    } else {
      malformed(text, i + 1, QStringLiteral("unexpected character '%1'").arg(c));
    }
  }
  // The End token is placed one past the last character and acts as a sentinel. Every take()
  // follows a check for some kind other than End, so the index never moves past it.
  tokens.push_back({Token::Kind::End, QString(), n + 1});
  return tokens;
}

// A recursive-descent parser in which and binds tighter than or. For example, a='1' or b='2' and
// c='3' yields Or(a, And(b, c)); parentheses override this.
class Parser {
public:
  Parser(const QString& text, std::vector<Token> tokens)
      : m_text(text), m_tokens(std::move(tokens)) {}

  // The whole text has to be used. A stray ) or two comparisons with no and/or between them stop
  // here, with the error placed at that token.
  std::unique_ptr<FilterExpression::Node> parseAll() {
    auto root = parseOr();
    if (peek().kind != Token::Kind::End)
      malformed(m_text, peek().position, QStringLiteral("expected 'and', 'or' or the end"));
    return root;
  }

private:
  using Node = FilterExpression::Node;

  const Token& peek() const { return m_tokens[m_at]; }
  const Token& take() { return m_tokens[m_at++]; }

  // Builds a flat list: a or b or c becomes one Or node with three children, not nested pairs. A
  // single operand is returned without wrapping.
  std::unique_ptr<Node> parseOr() {
    auto first = parseAnd();
    if (peek().kind != Token::Kind::Or)
      return first;
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::Or;
    node->children.push_back(std::move(first));
    while (peek().kind == Token::Kind::Or) {
      take();
      node->children.push_back(parseAnd());
    }
    return node;
  }

  std::unique_ptr<Node> parseAnd() {
    auto first = parseTerm();
    if (peek().kind != Token::Kind::And)
      return first;
    auto node = std::make_unique<Node>();
    node->kind = Node::Kind::And;
    node->children.push_back(std::move(first));
    while (peek().kind == Token::Kind::And) {
      take();
      node->children.push_back(parseTerm());
    }
    return node;
  }

  // A parenthesised group returns its inner node directly. Otherwise only the form name, operator,
  // quoted value is accepted. So Age = 5 fails with "expected a value in single quotes", because 5
  // is a Name token.
  std::unique_ptr<Node> parseTerm() {
    if (peek().kind == Token::Kind::Open) {
      take();
      auto inner = parseOr();
      if (peek().kind != Token::Kind::Close)
        malformed(m_text, peek().position, QStringLiteral("expected ')'"));
      take();
      return inner;
    }
    if (peek().kind != Token::Kind::Name)
      malformed(m_text, peek().position, QStringLiteral("expected a field name"));
    auto node = std::make_unique<Node>();
    node->field = take().text;
    if (peek().kind != Token::Kind::Operator)
      malformed(m_text, peek().position, QStringLiteral("expected =, <>, >= or <="));
    node->op = take().text;
    if (peek().kind != Token::Kind::Value)
      malformed(m_text, peek().position, QStringLiteral("expected a value in single quotes"));
    node->value = take().text;
    return node;
  }

  const QString& m_text;
  std::vector<Token> m_tokens;
  size_t m_at = 0;
};

[[noreturn]] void notConvertible(const FieldDef& field, const QString& text, const char* kind) {
  throw StoreError(QStringLiteral("'%1' is not a valid %2 for the field %3.")
                       .arg(text, QLatin1String(kind), field.name));
}

// Exact decimal text to ten-thousandths: "12.5" -> 125000, "-0.0001" -> -1.
bool parseCurrency(QString text, qint64& out) {
  text = text.trimmed();
  // Thousands separators are dropped wherever they stand, so 1,234.5 reads as 12345000.
  text.remove(u',');
  bool negative = false;
  // An amount in parentheses is negative. A minus sign inside the parentheses flips the sign back,
  // so (-5) reads as 50000.
  if (text.startsWith(u'(') && text.endsWith(u')')) {
    negative = true;
    text = text.mid(1, text.size() - 2);
  }
  if (text.startsWith(u'-')) {
    negative = !negative;
    text.remove(0, 1);
  } else if (text.startsWith(u'+')) {
    text.remove(0, 1);
  }
  const int dot = text.indexOf(u'.');
  const QString whole = dot < 0 ? text : text.left(dot);
  QString fraction = dot < 0 ? QString() : text.mid(dot + 1);
  if (whole.isEmpty() && fraction.isEmpty())
    return false;
  for (const QChar c : whole + fraction)
    if (!c.isDigit())
      return false;
  // At most fourteen whole digits are allowed. The largest such value, times 10000 plus 9999,
  // stays below the qint64 limit of about 9.22e18.
  if (whole.size() > 14)
    return false;
  qint64 value = whole.isEmpty() ? 0 : whole.toLongLong();
  int roundUp = 0;
  // Beyond four decimals, only the fifth digit decides the rounding, which is applied to the
  // magnitude before the sign. So 0.00005 gives 1 and 0.00004999 gives 0.
  if (fraction.size() > 4) {
    roundUp = fraction.at(4) >= u'5' ? 1 : 0;
    fraction.truncate(4);
  }
  fraction = fraction.leftJustified(4, u'0');
  value = value * 10000 + fraction.toLongLong() + roundUp;
  out = negative ? -value : value;
  return true;
}

} // namespace

QVariant convertText(const FieldDef& field, const QString& text,
                     const ShortDateFormat& dateFormat) {
  const QString trimmed = text.trimmed();
  switch (field.type) {
  case FieldType::Text:
    // Text is cut to the field size without trimming, so leading and trailing spaces count toward
    // the limit. A size of 0 means no limit.
    return field.size > 0 ? text.left(field.size) : text;
  case FieldType::Memo:
    return text;
  case FieldType::Integer:
  case FieldType::AutoInc: {
    if (trimmed.isEmpty())
      return QVariant();
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    // An Integer value must fit in 32 bits, while AutoInc accepts any qint64. Both come back as
    // qint64 in the variant.
    if (!ok || (field.type == FieldType::Integer && (value < INT32_MIN || value > INT32_MAX)))
      notConvertible(field, text, "integer");
    return value;
  }
  case FieldType::Float: {
    if (trimmed.isEmpty())
      return QVariant();
    bool ok = false;
    // The C locale, which uses a point as the decimal separator, is tried first. Text it rejects
    // gets a second reading in the default QLocale.
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
      value = QLocale().toDouble(trimmed, &ok);
    if (!ok)
      notConvertible(field, text, "number");
    return value;
  }
  case FieldType::Currency: {
    if (trimmed.isEmpty())
      return QVariant();
    qint64 value = 0;
    if (!parseCurrency(trimmed, value))
      notConvertible(field, text, "amount");
    return value;
  }
  case FieldType::Boolean: {
    if (trimmed.isEmpty())
      return QVariant();
    if (trimmed.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || trimmed == u'1')
      return true;
    if (trimmed.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || trimmed == u'0')
      return false;
    notConvertible(field, text, "boolean");
  }
  case FieldType::Date: {
    if (trimmed.isEmpty())
      return QVariant();
    // The configured short date format is tried first. ISO yyyy-MM-dd is the fallback, so ISO text
    // is accepted whatever the short format is.
    QDate date = dateFormat.parse(trimmed);
    if (!date.isValid())
      date = QDate::fromString(trimmed, Qt::ISODate);
    if (!date.isValid())
      notConvertible(field, text, "date");
    return date;
  }
  }
  return QVariant();
}

QString sqlIdentifier(const QString& name) {
  QString quoted = name;
  quoted.replace(u'"', QLatin1String("\"\""));
  return u'"' + quoted + u'"';
}

namespace {

// Field names match ignoring case, and the first match wins. The SQL then uses the name as
// defined, not as typed.
const FieldDef* findField(const FieldDefs& fields, const QString& name) {
  for (const FieldDef& f : fields)
    if (f.name.compare(name, Qt::CaseInsensitive) == 0)
      return &f;
  return nullptr;
}

// A stored value as SQLite keeps it: dates as ISO text, booleans as 0/1.
QVariant toSqlValue(const QVariant& value) {
  if (value.typeId() == QMetaType::QDate)
    return value.toDate().toString(Qt::ISODate);
  if (value.typeId() == QMetaType::Bool)
    return qint64(value.toBool() ? 1 : 0);
  return value;
}

// What every comparison of one expression is compiled against.
struct CompileTarget {
  const FieldDefs& fields;
  bool caseInsensitive;
  const ShortDateFormat& dateFormat;
  const QString& filterText;
};

// Appends SQL to sql, and each placeholder's value to params, in the same depth-first order so the
// two line up. For a='1' and (b='2' or c='3') over text fields, it writes (IFNULL("a",'') = ? AND
// (IFNULL("b",'') = ? OR IFNULL("c",'') = ?)) with the params 1, 2, 3.
void compileNode(const FilterExpression::Node& node, const CompileTarget& target, QString& sql,
                 QVariantList& params) {
  using Kind = FilterExpression::Node::Kind;
  if (node.kind != Kind::Comparison) {
    sql += u'(';
    for (size_t i = 0; i < node.children.size(); ++i) {
      if (i > 0)
        sql += node.kind == Kind::And ? QLatin1String(" AND ") : QLatin1String(" OR ");
      compileNode(*node.children[i], target, sql, params);
    }
    sql += u')';
    return;
  }

  // An unknown field is refused here, with the filter text in the message.
  const FieldDef* field = findField(target.fields, node.field);
  if (!field)
    throw StoreError(QStringLiteral("The filter \"%1\" names the field %2, which does not exist.")
                         .arg(target.filterText, node.field));
  const QString column = sqlIdentifier(field->name);
  const bool isText = field->type == FieldType::Text || field->type == FieldType::Memo;

  // '' means "no value": text fields compare as empty text, others test for NULL.
  if (node.value.isEmpty() && !isText) {
    if (node.op == QLatin1String("="))
      sql += column + QLatin1String(" IS NULL");
    else if (node.op == QLatin1String("<>"))
      sql += column + QLatin1String(" IS NOT NULL");
    else
      sql += QLatin1String("0");
    return;
  }

  const QString op = node.op == QLatin1String("<>") ? QStringLiteral("<>") : node.op;
  // Conversion both checks and types the value. For example, Age = 'abc' on an Integer field
  // throws here, naming the field.
  const QVariant value = convertText(*field, node.value, target.dateFormat);
  switch (field->type) {
  case FieldType::Text:
  case FieldType::Memo:
    // Text compares with NULL read as empty, so Name = '' also finds records whose Name has no
    // value. The quoted text is bound as written.
    sql += QStringLiteral("IFNULL(%1,'') %2 ?").arg(column, op);
    if (target.caseInsensitive)
      sql += QLatin1String(" COLLATE ") + QLatin1String(IgnoreCaseCollation);
    params << node.value;
    return;
  case FieldType::Date:
    // A record without a date satisfies no comparison with a date.
    sql += QStringLiteral("%1 %2 ?").arg(column, op);
    params << toSqlValue(value);
    return;
  default:
    // Numbers and flags without a value read as 0 and false, and compare that way.
    sql += QStringLiteral("IFNULL(%1,0) %2 ?").arg(column, op);
    params << toSqlValue(value);
    return;
  }
}

} // namespace

// These special members are defaulted here, where Node is a complete type, because destroying or
// replacing a std::unique_ptr<Node> needs the full type.
FilterExpression::FilterExpression() = default;
FilterExpression::~FilterExpression() = default;
FilterExpression::FilterExpression(FilterExpression&&) noexcept = default;
FilterExpression& FilterExpression::operator=(FilterExpression&&) noexcept = default;

// Blank or all-space text gives an expression with no root, though the text is still kept. Any
// other text is parsed at once, so syntax errors surface here rather than in compile().
FilterExpression FilterExpression::parse(const QString& text) {
  FilterExpression expression;
  expression.m_text = text;
  if (text.trimmed().isEmpty())
    return expression;
  Parser parser(text, tokenize(text));
  expression.m_root = parser.parseAll();
  return expression;
}

bool FilterExpression::isEmpty() const { return !m_root; }

// An empty expression compiles to an empty where string and no parameters. Field names and values
// are checked only here, against the given definitions.
FilterExpression::Sql FilterExpression::compile(const FieldDefs& fields, bool caseInsensitive,
                                                const ShortDateFormat& dateFormat) const {
  Sql out;
  if (m_root)
    compileNode(*m_root, {fields, caseInsensitive, dateFormat, m_text}, out.where, out.params);
  return out;
}
