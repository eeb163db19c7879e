// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/dbasetable.h"

#include "files/fileserror.h"
#include "files/textdecode.h"

#include <QDir>
#include <QtEndian>

#include <algorithm>
#include <climits>

namespace {

constexpr int FileHeaderSize = 32;
constexpr int DescriptorSize = 32;
// Ends the field descriptors within the header.
constexpr char HeaderEnd = 0x0D;

// The first byte of a table says which program wrote it: dBase II to 7, FoxBASE, FoxPro,
// Visual FoxPro, Clipper and the SQL variants of dBase IV.
bool isTableVersion(uchar version) {
  switch (version) {
  case 0x02:
  case 0x03:
  case 0x04:
  case 0x05:
  case 0x07:
  case 0x30:
  case 0x31:
  case 0x32:
  case 0x43:
  case 0x63:
  case 0x7B:
  case 0x83:
  case 0x87:
  case 0x8B:
  case 0x8E:
  case 0xCB:
  case 0xE5:
  case 0xF5:
  case 0xFB:
    return true;
  default:
    return false;
  }
}

// Whether the start of a file reads as text: a CSV or address list chosen in the wrong format.
bool looksLikeText(const QByteArray& start) {
  // An empty start never counts as text. Every byte must be at least 0x20 or a tab, CR or LF, so a
  // single other control byte makes the start binary. Bytes of 0x80 and above pass, so UTF-8 text
  // counts as text.
  if (start.isEmpty())
    return false;
  int printable = 0;
  for (char c : start) {
    const auto byte = static_cast<uchar>(c);
    if (byte >= 0x20 || c == '\t' || c == '\r' || c == '\n')
      ++printable;
  }
  return printable == start.size();
}

} // namespace

DbaseTable::DbaseTable(const QString& path)
    : m_file(path), m_label(QDir::toNativeSeparators(path)) {
  if (!m_file.open(QIODevice::ReadOnly))
    throw FilesError(QStringLiteral("The file %1 could not be read.").arg(m_label));
  const qint64 size = m_file.size();
  const QByteArray header = m_file.read(FileHeaderSize);
  QString notATable = QStringLiteral("%1 is not a dBase or FoxPro table.").arg(m_label);
  // The hint about choosing the text format only joins the message. It is shown only if the header
  // check below fails.
  if (looksLikeText(header.left(16)))
    notATable += QStringLiteral("\n\nIt looks like a text file: choose \"ASCII/CSV "
                                "comma/quote\" under \"1. Select Database File Format\" and "
                                "select the file again.");
  if (header.size() < FileHeaderSize || !isTableVersion(uchar(header[0])))
    throw FilesError(notATable);
  const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
  // The header holds the record count at byte 4, the header length at byte 8 and the record length
  // at byte 10, all little-endian.
  const quint32 declared = qFromLittleEndian<quint32>(bytes + 4);
  m_headerLength = qFromLittleEndian<quint16>(bytes + 8);
  m_recordLength = qFromLittleEndian<quint16>(bytes + 10);

  // The header must hold its 32 fixed bytes plus at least the end mark, and must not run past the
  // file's end.
  if (m_headerLength < FileHeaderSize + 1 || m_headerLength > size)
    throw FilesError(QStringLiteral("%1 is damaged: its header length (%2 bytes) does not fit "
                                    "the file of %3 bytes.")
                         .arg(m_label)
                         .arg(m_headerLength)
                         .arg(size));
  if (m_recordLength < 1)
    throw FilesError(
        QStringLiteral("%1 is damaged: its record length is %2.").arg(m_label).arg(m_recordLength));

  // The descriptors run up to the end mark (FoxPro keeps more bytes after it).
  m_file.seek(FileHeaderSize);
  const QByteArray descriptors = m_file.read(m_headerLength - FileHeaderSize);
  // Example: a 97-byte header gives (97 - 32 - 1) / 32 = 2 descriptors at most. The loop still
  // stops early at the end mark.
  const int count = (m_headerLength - FileHeaderSize - 1) / DescriptorSize;
  // Field offsets start at 1 because the first byte of each record is the deletion mark.
  int offset = 1;
  for (int i = 0; i < count; ++i) {
    const char* d = descriptors.constData() + i * DescriptorSize;
    if (d[0] == HeaderEnd)
      break;
    Field field;
    // The name is at most 11 bytes and ends at the first NUL.
    field.name = QString::fromLatin1(d, int(qstrnlen(d, 11))).trimmed();
    field.type = d[11];
    field.length = static_cast<uchar>(d[16]);
    field.offset = offset;
    offset += field.length;
    // Every field advances the offset, but only character fields are kept for reading.
    if (field.type == 'C')
      m_characterFields << field;
  }
  // Example: fields of 10 and 20 bytes end at offset 31, so a record length below 31 is refused.
  if (offset > m_recordLength)
    throw FilesError(QStringLiteral("%1 is damaged: its fields take %2 bytes but a record has "
                                    "only %3.")
                         .arg(m_label)
                         .arg(offset)
                         .arg(m_recordLength));

  // A header that claims more records than the file holds is cut to what is there.
  m_declaredCount = int(std::min<quint32>(declared, INT_MAX));
  // Example: a 10,000-byte file with a 97-byte header and 31-byte records fits 9903 / 31 = 319
  // records, whatever the header declares.
  const qint64 fit = (size - m_headerLength) / m_recordLength;
  m_recordCount = int(std::min<qint64>(m_declaredCount, fit));
  // An empty table is checked before the damage check, so it gets its own message.
  if (m_declaredCount == 0)
    throw FilesError(
        QStringLiteral("%1 holds no records, so there is nothing to import.").arg(m_label));
  if (m_recordCount == 0)
    throw FilesError(QStringLiteral("%1 is damaged: a record is %2 bytes long, but the file "
                                    "holds only %3 bytes after its header.")
                         .arg(m_label)
                         .arg(m_recordLength)
                         .arg(size - m_headerLength));
  if (m_recordCount > ImportRecordLimit)
    throw FilesError(QStringLiteral("%1 holds %2 records, more than the %3 one import takes. "
                                    "Split it into smaller tables and import each.")
                         .arg(m_label)
                         .arg(m_recordCount)
                         .arg(ImportRecordLimit));
}

// Out-of-range records give an empty array. The one-record cache lets isDeleted and then fields
// read the same record from the file only once.
QByteArray DbaseTable::readRecord(int record) {
  if (record < 0 || record >= m_recordCount)
    return QByteArray();
  if (record == m_cachedIndex)
    return m_cached;
  m_file.seek(qint64(m_headerLength) + qint64(record) * m_recordLength);
  // At the end of the file the read may come back short. fields() then returns no texts.
  m_cached = m_file.read(m_recordLength);
  m_cachedIndex = record;
  return m_cached;
}

bool DbaseTable::isDeleted(int record) {
  const QByteArray data = readRecord(record);
  // A record is deleted when its first byte is '*'.
  return !data.isEmpty() && data[0] == '*';
}

QStringList DbaseTable::fields(int record) {
  const QByteArray data = readRecord(record);
  QStringList texts;
  if (data.size() < m_recordLength)
    return texts;
  for (const Field& field : std::as_const(m_characterFields)) {
    // Each field's bytes stop at the first NUL, then they are decoded and trimmed.
    QByteArray raw = data.mid(field.offset, field.length);
    const qsizetype nul = raw.indexOf('\0');
    if (nul >= 0)
      raw.truncate(nul);
    texts << decodeText(raw).trimmed();
  }
  return texts;
}
