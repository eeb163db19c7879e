// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

// Common sheet layouts offered in the label page's stock chooser. They stand in a data file
// shipped with the program, so a new stock is a new line, not new code.
struct LabelStock {
  QString name;
  int columns = 1;
  int rows = 1;
  double widthInches = 0;
  double heightInches = 0;
  double topInches = 0;
  double leftInches = 0;
  bool landscape = false;

  // Reads "name | columns | rows | width | height | top | left | landscape" lines; blank
  // lines and lines starting with # are skipped, and so is a line that does not read.
  static QList<LabelStock> parse(const QString& text);
  // The list shipped with the program.
  static QList<LabelStock> shipped();
};
