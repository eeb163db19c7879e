// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The sample wordings of a reply card, read from respond.txt: blocks of lines separated by
// blank lines. Position p of the sample scroller takes the block after the p-th blank line.
class ReplySamples {
public:
  ReplySamples() = default;
  explicit ReplySamples(const QString& fileText);

  // The scroller runs from 0 to this number.
  int blankLineCount() const;
  // The block at position p, each line followed by CR LF; empty past the end.
  QString sampleAt(int position) const;

private:
  QStringList m_lines;
};
