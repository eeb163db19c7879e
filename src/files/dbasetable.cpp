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
constexpr char HeaderEnd = 0x0D;

} // namespace

DbaseTable::DbaseTable(const QString& path)
    : m_file(path), m_label(QDir::toNativeSeparators(path)) {
  if (!m_file.open(QIODevice::ReadOnly))
    throw FilesError(QStringLiteral("The file %1 could not be read.").arg(m_label));
  const qint64 size = m_file.size();
  const QByteArray header = m_file.read(FileHeaderSize);
  const QString notATable = QStringLiteral("%1 is not a dBase or FoxPro table.").arg(m_label);
  if (header.size() < FileHeaderSize)
    throw FilesError(notATable);
  const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
  const quint32 declared = qFromLittleEndian<quint32>(bytes + 4);
  m_headerLength = qFromLittleEndian<quint16>(bytes + 8);
  m_recordLength = qFromLittleEndian<quint16>(bytes + 10);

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
  const int count = (m_headerLength - FileHeaderSize - 1) / DescriptorSize;
  int offset = 1;
  for (int i = 0; i < count; ++i) {
    const char* d = descriptors.constData() + i * DescriptorSize;
    if (d[0] == HeaderEnd)
      break;
    Field field;
    field.name = QString::fromLatin1(d, int(qstrnlen(d, 11))).trimmed();
    field.type = d[11];
    field.length = static_cast<uchar>(d[16]);
    field.offset = offset;
    offset += field.length;
    if (field.type == 'C')
      m_characterFields << field;
  }
  if (offset > m_recordLength)
    throw FilesError(QStringLiteral("%1 is damaged: its fields take %2 bytes but a record has "
                                    "only %3.")
                         .arg(m_label)
                         .arg(offset)
                         .arg(m_recordLength));

  // A header that claims more records than the file holds is cut to what is there.
  m_declaredCount = int(std::min<quint32>(declared, INT_MAX));
  const qint64 fit = (size - m_headerLength) / m_recordLength;
  m_recordCount = int(std::min<qint64>(m_declaredCount, fit));
}

QByteArray DbaseTable::readRecord(int record) {
  if (record < 0 || record >= m_recordCount)
    return QByteArray();
  if (record == m_cachedIndex)
    return m_cached;
  m_file.seek(qint64(m_headerLength) + qint64(record) * m_recordLength);
  m_cached = m_file.read(m_recordLength);
  m_cachedIndex = record;
  return m_cached;
}

bool DbaseTable::isDeleted(int record) {
  const QByteArray data = readRecord(record);
  return !data.isEmpty() && data[0] == '*';
}

QStringList DbaseTable::fields(int record) {
  const QByteArray data = readRecord(record);
  QStringList texts;
  if (data.size() < m_recordLength)
    return texts;
  for (const Field& field : std::as_const(m_characterFields)) {
    QByteArray raw = data.mid(field.offset, field.length);
    const qsizetype nul = raw.indexOf('\0');
    if (nul >= 0)
      raw.truncate(nul);
    texts << decodeText(raw).trimmed();
  }
  return texts;
}
