// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/replysamples.h"

namespace {
// Lines of only whitespace count as blank too, so they also separate samples.
bool isBlank(const QString& line) { return line.trimmed().isEmpty(); }
} // namespace

ReplySamples::ReplySamples(const QString& fileText) {
  // Removing CR first lets files with CR LF endings split the same as LF ones.
  m_lines = QString(fileText).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
  // A final line break ends the last line; it does not open an empty one.
  if (!m_lines.isEmpty() && m_lines.last().isEmpty())
    m_lines.removeLast();
}

int ReplySamples::blankLineCount() const {
  return int(std::count_if(m_lines.cbegin(), m_lines.cend(), isBlank));
}

// With lines A, B, blank, C, blank, D: position 0 gives "A\r\nB\r\n", 2 gives "D\r\n", and 3 gives
// an empty string, as there are only two blank lines.
QString ReplySamples::sampleAt(int position) const {
  int start = 0;
  if (position > 0) {
    int blanks = 0;
    start = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
      if (isBlank(m_lines[i]) && ++blanks == position) {
        start = i + 1;
        break;
      }
    }
    if (start < 0)
      return QString();
  }
  QString sample;
  for (int i = start; i < m_lines.size() && !isBlank(m_lines[i]); ++i)
    sample += m_lines[i] + QStringLiteral("\r\n");
  return sample;
}
