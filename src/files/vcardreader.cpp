// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/vcardreader.h"

#include "files/fileserror.h"
#include "files/progress.h"
#include "files/textdecode.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>
#include <limits>

namespace {

using VCard::Address;
using VCard::Card;
using VCard::Limits;
using VCard::ReadResult;

// Properties of one card kept for decoding; more of a kind than this are stepped over.
constexpr int MaxKeptPerCard = 200;
constexpr int LinesBetweenProgress = 4096;
// Where a line's name and parameters are looked for before its value is gathered or stepped
// over: a line of nothing but semicolons must not become millions of parameters.
constexpr qsizetype MaxHeaderBytes = 1024;
// PREF=1 is the most preferred, 100 the least; no PREF at all comes after any.
constexpr int NotPreferred = 101;

// The properties the reader looks at; everything else is stepped over unread.
enum class Kind {
  None,
  Begin,
  End,
  Version,
  Agent,
  FormattedName,
  Name,
  Organization,
  Address,
  Phone
};

struct Parameter {
  QByteArray name; // upper case; a bare 2.1 type ("HOME", "PREF") is named TYPE
  QByteArray value;
};

struct Header {
  QByteArray name; // upper case, without its group
  QList<Parameter> parameters;
  qsizetype valueStart = -1; // -1: the line has no colon
};

bool isEncodingName(QByteArrayView word) {
  for (const char* encoding : {"QUOTED-PRINTABLE", "BASE64", "8BIT", "7BIT", "B"})
    if (word.compare(encoding, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

// "item1.ADR;TYPE=home,pref;CHARSET=UTF-8:..." in pieces. Quoted parameter values may hold
// ; : and , as themselves.
Header parseHeader(QByteArrayView line) {
  Header header;
  qsizetype i = 0;
  const qsizetype size = line.size();
  while (i < size && line[i] != ';' && line[i] != ':')
    ++i;
  QByteArrayView name = line.first(i);
  if (const qsizetype dot = name.lastIndexOf('.'); dot >= 0)
    name = name.sliced(dot + 1);
  header.name = name.toByteArray().trimmed().toUpper();
  while (i < size && line[i] == ';') {
    ++i;
    QByteArray parameterName;
    QByteArray value;
    bool named = false;
    bool quoted = false;
    while (i < size && (quoted || (line[i] != ';' && line[i] != ':'))) {
      const char c = line[i++];
      if (c == '"') {
        quoted = !quoted;
      } else if (c == '=' && !named && !quoted) {
        named = true;
        parameterName = value.trimmed().toUpper();
        value.clear();
      } else {
        value += c;
      }
    }
    value = value.trimmed();
    if (!named)
      parameterName = isEncodingName(value) ? QByteArray("ENCODING") : QByteArray("TYPE");
    header.parameters.append({parameterName, value});
  }
  if (i < size && line[i] == ':')
    header.valueStart = i + 1;
  return header;
}

QByteArray parameter(const QList<Parameter>& parameters, QByteArrayView name) {
  for (const Parameter& p : parameters)
    if (p.name == name)
      return p.value;
  return {};
}

// Whether a TYPE of the property (TYPE=home,pref or a bare 2.1 PREF) names `type`.
bool hasType(const QList<Parameter>& parameters, QByteArrayView type) {
  for (const Parameter& p : parameters) {
    if (p.name != "TYPE")
      continue;
    for (const QByteArray& each : p.value.split(','))
      if (each.trimmed().compare(type, Qt::CaseInsensitive) == 0)
        return true;
  }
  return false;
}

// 1 (most preferred) to 100 when the property says it is preferred, NotPreferred otherwise.
int preference(const QList<Parameter>& parameters) {
  bool ok = false;
  const int pref = parameter(parameters, "PREF").toInt(&ok);
  if (ok && pref >= 1 && pref <= 100)
    return pref;
  return hasType(parameters, "PREF") ? 1 : NotPreferred;
}

Kind kindOf(const QByteArray& name) {
  static const QList<std::pair<QByteArray, Kind>> kinds = {
      {"BEGIN", Kind::Begin},      {"END", Kind::End},          {"VERSION", Kind::Version},
      {"AGENT", Kind::Agent},      {"FN", Kind::FormattedName}, {"N", Kind::Name},
      {"ORG", Kind::Organization}, {"ADR", Kind::Address},      {"TEL", Kind::Phone}};
  for (const auto& [known, kind] : kinds)
    if (name == known)
      return kind;
  return Kind::None;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}

QByteArray fromQuotedPrintable(const QByteArray& encoded) {
  QByteArray bytes;
  bytes.reserve(encoded.size());
  for (qsizetype i = 0; i < encoded.size(); ++i) {
    const char c = encoded[i];
    if (c == '=' && i + 2 < encoded.size()) {
      const int high = hexValue(encoded[i + 1]);
      const int low = hexValue(encoded[i + 2]);
      if (high >= 0 && low >= 0) {
        bytes += char(high * 16 + low);
        i += 2;
        continue;
      }
    }
    if (c == '=' && i == encoded.size() - 1)
      continue; // a soft line break left at the very end
    bytes += c;
  }
  return bytes;
}

struct RawProperty {
  Kind kind = Kind::None;
  QList<Parameter> parameters;
  QByteArray value;
};

// The property's text: its transfer encoding undone, then its bytes read in the declared
// character set, or as UTF-8 (Windows-1252 when they are not UTF-8).
QString decodedText(const RawProperty& property, bool fileWasUtf16) {
  QByteArray bytes = property.value;
  const QByteArray encoding = parameter(property.parameters, "ENCODING").toUpper();
  const bool transferEncoded =
      encoding == "QUOTED-PRINTABLE" || encoding == "BASE64" || encoding == "B";
  if (encoding == "QUOTED-PRINTABLE")
    bytes = fromQuotedPrintable(bytes);
  else if (encoding == "BASE64" || encoding == "B")
    bytes = QByteArray::fromBase64(bytes);
  // A file saved as UTF-16 was made UTF-8 before reading; its CHARSET no longer applies.
  const QByteArray charset = parameter(property.parameters, "CHARSET");
  if (!charset.isEmpty() && (transferEncoded || !fileWasUtf16)) {
    QStringDecoder decoder(charset.constData(), QStringConverter::Flag::Stateless);
    if (decoder.isValid()) {
      QString text = decoder.decode(bytes);
      if (!decoder.hasError())
        return text;
    }
  }
  return decodeText(bytes);
}

// A structured value split at unescaped semicolons into components and, from vCard 3.0 on,
// at unescaped commas into the items of each component; escapes undone.
QList<QStringList> splitStructured(const QString& value, bool lists) {
  QList<QStringList> components{QStringList{QString()}};
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (c == u'\\' && i + 1 < value.size()) {
      const QChar next = value[++i];
      components.last().last() += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
    } else if (c == u';') {
      components.append(QStringList{QString()});
    } else if (c == u',' && lists) {
      components.last().append(QString());
    } else {
      components.last().last() += c;
    }
  }
  return components;
}

QString unescaped(const QString& value) {
  QString text;
  text.reserve(value.size());
  for (qsizetype i = 0; i < value.size(); ++i) {
    const QChar c = value[i];
    if (c == u'\\' && i + 1 < value.size()) {
      const QChar next = value[++i];
      text += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
    } else {
      text += c;
    }
  }
  return text;
}

QString component(const QList<QStringList>& components, int index, const QString& separator) {
  if (index >= components.size())
    return {};
  QStringList items;
  for (const QString& item : components[index])
    if (!item.trimmed().isEmpty())
      items.append(item.trimmed());
  return items.join(separator);
}

// A phone number as text: a tel: URI (vCard 4.0) loses its scheme, an extension is spelled.
QString phoneText(QString value) {
  value = value.trimmed();
  if (value.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
    value = value.sliced(4);
  value.replace(QLatin1String(";ext="), QLatin1String(" ext. "), Qt::CaseInsensitive);
  return value.trimmed();
}

Card decodedCard(int line, const QList<RawProperty>& properties, bool fileWasUtf16) {
  Card card;
  card.line = line;
  for (const RawProperty& p : properties)
    if (p.kind == Kind::Version)
      card.version = QString::fromLatin1(p.value).trimmed();
  const bool lists = card.version != QLatin1String("2.1");

  int addressRank = std::numeric_limits<int>::max();
  int phoneRank = std::numeric_limits<int>::max();
  bool named = false;
  bool organized = false;
  for (const RawProperty& p : properties) {
    switch (p.kind) {
    case Kind::FormattedName:
      if (card.formattedName.isEmpty())
        card.formattedName = unescaped(decodedText(p, fileWasUtf16)).simplified();
      break;
    case Kind::Name:
      if (!named) {
        named = true;
        const QList<QStringList> parts = splitStructured(decodedText(p, fileWasUtf16), lists);
        card.familyName = component(parts, 0, QStringLiteral(" "));
        card.givenName = component(parts, 1, QStringLiteral(" "));
        card.additionalNames = component(parts, 2, QStringLiteral(" "));
        card.prefix = component(parts, 3, QStringLiteral(" "));
        card.suffix = component(parts, 4, QStringLiteral(" "));
      }
      break;
    case Kind::Organization:
      if (!organized) {
        organized = true;
        card.organization =
            component(splitStructured(decodedText(p, fileWasUtf16), false), 0, QString());
      }
      break;
    case Kind::Address: {
      const int rank = preference(p.parameters);
      if (rank < addressRank) {
        addressRank = rank;
        const QList<QStringList> parts = splitStructured(decodedText(p, fileWasUtf16), lists);
        const QString comma = QStringLiteral(", ");
        card.address = Address{component(parts, 0, comma), component(parts, 1, comma),
                               component(parts, 2, comma), component(parts, 3, comma),
                               component(parts, 4, comma), component(parts, 5, comma),
                               component(parts, 6, comma)};
      }
      break;
    }
    case Kind::Phone: {
      // Among equally preferred numbers, one a person answers comes before a fax or pager.
      const bool machine = hasType(p.parameters, "FAX") || hasType(p.parameters, "PAGER");
      const int rank = preference(p.parameters) * 2 + (machine ? 1 : 0);
      const QString number = phoneText(unescaped(decodedText(p, fileWasUtf16)));
      if (rank < phoneRank && !number.isEmpty()) {
        phoneRank = rank;
        card.phone = number;
      }
      break;
    }
    default:
      break;
    }
  }
  return card;
}

QString tooLargeMessage(const QString& name, qint64 limit) {
  return QStringLiteral("%1 is larger than %2, more than any address book needs. Export the "
                        "contacts without their photos, or in several files.")
      .arg(name,
           QLocale(QLocale::C).formattedDataSize(limit, 0, QLocale::DataSizeTraditionalFormat));
}

class Reader {
public:
  Reader(QByteArrayView bytes, const QString& fileName, Progress* progress, const Limits& limits)
      : m_bytes(bytes), m_fileName(QDir::toNativeSeparators(fileName)), m_progress(progress),
        m_limits(limits) {}

  ReadResult run();

private:
  void physicalLine(QByteArrayView line);
  void startLogical(QByteArrayView line);
  void appendPiece(QByteArrayView piece);
  void endLogical();
  void beginCard();
  void finishCard();
  void stop(const QString& message);
  QString lineText() const { return QLocale(QLocale::C).toString(m_logicalLine); }

  QByteArrayView m_bytes;
  QByteArray m_utf8; // the file made UTF-8 when it was saved as UTF-16
  bool m_fileWasUtf16 = false;
  QString m_fileName;
  Progress* m_progress;
  Limits m_limits;
  ReadResult m_result;
  bool m_stopped = false;
  int m_lineNumber = 0;

  // The logical line being gathered from its folded pieces.
  bool m_inLogical = false;
  int m_logicalLine = 0;
  Kind m_kind = Kind::None; // None: stepped over, not kept
  bool m_quotedPrintable = false;
  bool m_softBreak = false; // the last piece of a quoted-printable value ended with "="
  QByteArray m_logical;

  // The card being read; depth 2 and more are cards inside it, stepped over.
  int m_depth = 0;
  int m_cardLine = 0;
  bool m_afterEmptyAgent = false;
  QList<RawProperty> m_properties;
};

ReadResult Reader::run() {
  if (m_bytes.size() > m_limits.fileBytes) {
    m_result.complete = false;
    m_result.error = tooLargeMessage(m_fileName, m_limits.fileBytes);
    return m_result;
  }
  if (m_bytes.startsWith("\xFF\xFE") || m_bytes.startsWith("\xFE\xFF")) {
    m_utf8 = decodeText(m_bytes.toByteArray()).toUtf8();
    m_bytes = m_utf8;
    m_fileWasUtf16 = true;
  } else if (m_bytes.startsWith("\xEF\xBB\xBF")) {
    m_bytes = m_bytes.sliced(3);
  }

  const qsizetype size = m_bytes.size();
  const char* data = m_bytes.data();
  qsizetype position = 0;
  while (position < size && !m_stopped) {
    qsizetype end = position;
    while (end < size && data[end] != '\r' && data[end] != '\n')
      ++end;
    ++m_lineNumber;
    physicalLine(m_bytes.sliced(position, end - position));
    // CR LF, LF or CR alone end a line.
    position = end;
    if (position < size)
      position +=
          data[position] == '\r' && position + 1 < size && data[position + 1] == '\n' ? 2 : 1;
    if (m_progress && m_lineNumber % LinesBetweenProgress == 0 &&
        !m_progress->advance(position, size)) {
      m_result.cancelled = true;
      m_result.complete = false;
      return m_result;
    }
  }
  if (!m_stopped) {
    endLogical();
    // A card that the file ends inside is kept as far as it goes.
    if (m_depth > 0 && !m_stopped)
      finishCard();
  }
  if (m_progress && !m_stopped)
    m_progress->advance(size, size);
  return m_result;
}

void Reader::physicalLine(QByteArrayView line) {
  if (m_inLogical) {
    // A folded line goes on after a blank or a tab; a quoted-printable value after its "=".
    const bool folded = !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
    if (folded || (m_quotedPrintable && m_softBreak)) {
      if (m_quotedPrintable && m_softBreak && m_kind != Kind::None)
        m_logical.chop(1);
      appendPiece(folded ? line.sliced(1) : line);
      return;
    }
    endLogical();
    if (m_stopped)
      return;
  }
  if (!line.trimmed().isEmpty())
    startLogical(line);
}

void Reader::startLogical(QByteArrayView line) {
  m_inLogical = true;
  m_logicalLine = m_lineNumber;
  m_logical.clear();
  // The name and parameters stand in the first piece; what is not needed is never gathered.
  const Header header = parseHeader(line.first(std::min(line.size(), MaxHeaderBytes)));
  const Kind kind = kindOf(header.name);
  if (m_depth == 0)
    m_kind = kind == Kind::Begin ? kind : Kind::None;
  else if (m_depth > 1)
    m_kind = kind == Kind::Begin || kind == Kind::End ? kind : Kind::None;
  else
    m_kind = kind;
  m_quotedPrintable =
      parameter(header.parameters, "ENCODING").compare("QUOTED-PRINTABLE", Qt::CaseInsensitive) ==
      0;
  m_softBreak = false;
  appendPiece(line);
}

void Reader::appendPiece(QByteArrayView piece) {
  m_softBreak = piece.endsWith('=');
  if (m_kind == Kind::None)
    return;
  if (m_logical.size() + piece.size() > m_limits.valueBytes) {
    // An agent's card written inline (3.0) may be long; all that matters of it is that it
    // is there.
    if (m_kind == Kind::Agent) {
      m_kind = Kind::None;
      return;
    }
    stop(QStringLiteral("Line %1 of %2 is longer than %3 characters, which no name, address "
                        "or phone number is. The file may be damaged; the contacts before it "
                        "are shown.")
             .arg(lineText(), m_fileName, QLocale(QLocale::C).toString(m_limits.valueBytes)));
    return;
  }
  m_logical += piece;
}

void Reader::endLogical() {
  if (!m_inLogical)
    return;
  m_inLogical = false;
  const Kind kind = m_kind;
  m_kind = Kind::None;
  if (kind == Kind::None) {
    m_afterEmptyAgent = false;
    return;
  }
  Header header = parseHeader(m_logical);
  if (header.valueStart < 0)
    return;
  const QByteArrayView value = QByteArrayView(m_logical).sliced(header.valueStart);
  const bool isCard = value.trimmed().compare("VCARD", Qt::CaseInsensitive) == 0;
  const bool afterEmptyAgent = m_afterEmptyAgent;
  m_afterEmptyAgent = false;
  switch (kind) {
  case Kind::Begin:
    if (!isCard)
      break;
    if (m_depth == 0) {
      beginCard();
    } else if (m_depth > 1 || afterEmptyAgent) {
      ++m_depth; // a 2.1 AGENT's card: stepped over
    } else {
      // The card before never ended: it is kept as it is and this one begins.
      finishCard();
      if (!m_stopped)
        beginCard();
    }
    break;
  case Kind::End:
    if (!isCard || m_depth == 0)
      break;
    if (m_depth > 1)
      --m_depth;
    else
      finishCard();
    break;
  case Kind::Agent:
    m_afterEmptyAgent = value.trimmed().isEmpty();
    break;
  default:
    if (m_properties.size() < MaxKeptPerCard)
      m_properties.append({kind, std::move(header.parameters), value.toByteArray()});
    break;
  }
}

void Reader::beginCard() {
  if (m_result.cards.size() >= m_limits.cards) {
    stop(QStringLiteral("%1 holds more than %2 contacts; the first %2 are shown. Export the "
                        "contacts in several files to import the rest.")
             .arg(m_fileName, QLocale(QLocale::C).toString(m_limits.cards)));
    return;
  }
  m_depth = 1;
  m_cardLine = m_logicalLine;
  m_properties.clear();
}

void Reader::finishCard() {
  m_result.cards.append(decodedCard(m_cardLine, m_properties, m_fileWasUtf16));
  m_properties.clear();
  m_depth = 0;
}

void Reader::stop(const QString& message) {
  m_stopped = true;
  m_result.complete = false;
  m_result.error = message;
}

} // namespace

VCard::ReadResult VCard::read(QByteArrayView bytes, const QString& fileName, Progress* progress,
                              const Limits& limits) {
  return Reader(bytes, fileName, progress, limits).run();
}

VCard::ReadResult VCard::readFile(const QString& path, Progress* progress, const Limits& limits) {
  const QString name = QDir::toNativeSeparators(path);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw FilesError(QStringLiteral("%1 could not be read: %2").arg(name, file.errorString()));
  if (file.size() > limits.fileBytes)
    throw FilesError(tooLargeMessage(name, limits.fileBytes));
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError)
    throw FilesError(QStringLiteral("%1 could not be read: %2").arg(name, file.errorString()));
  return read(bytes, path, progress, limits);
}
