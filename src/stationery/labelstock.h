// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <optional>

// A sheet of label stock as its maker publishes it: the label's size, the margins from the
// paper's edges to the first label, and the pitch from one label to the next across and
// down. The common sheets stand in a data file shipped with the program (a new stock is a
// new line, not new code) and are offered in the label page's stock chooser.
struct LabelStock {
  QString name;
  int columns = 1;
  int rows = 1;
  double widthInches = 0;
  double heightInches = 0;
  double topInches = 0;  // from the paper's top edge to the first row
  double leftInches = 0; // from the paper's left edge to the first column
  double horizontalPitchInches = 0;
  double verticalPitchInches = 0;
  bool landscape = false;

  // Reads "name | columns | rows | width | height | top | left | horizontal pitch |
  // vertical pitch | landscape" lines; blank lines and lines starting with # are skipped,
  // and so is a line that does not describe a sheet of at most 36 labels that do not overlap.
  static QList<LabelStock> parse(const QString& text);
  // The list shipped with the program.
  static QList<LabelStock> shipped();

  // The stock whose labels have this size (to a thousandth of an inch). The label size is
  // what names a sheet: the user may print fewer rows or move the margins for the printer,
  // and it stays the same stock.
  static std::optional<LabelStock> withLabelSize(const QList<LabelStock>& stocks,
                                                 double widthInches, double heightInches);
};
