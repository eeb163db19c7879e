// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stationery/labelsheet.h"
#include "stationery/stationeryforms.h"

#include <QGroupBox>
#include <optional>

class QComboBox;
class QGridLayout;
class QLineEdit;

// The label page's "Setup" box: the label stock, the sheet's columns and rows, the label's
// size and the sheet's margins, all kept in the settings record.
class LabelSetupBox : public QGroupBox {
  Q_OBJECT

public:
  explicit LabelSetupBox(const StationeryServices& services, QWidget* parent = nullptr);

  // The counts as typed, made usable (none is one).
  int columns() const;
  int rows() const;
  // The label's size as typed, for the sheet at its true size.
  double widthInches() const;
  double heightInches() const;

  // The sheet as it prints, without its labels, font and switches: counts, size, margins, a
  // known stock's pitch and the orientation. Nothing once the count, a size or a margin has
  // been refused (and told), so a print stops before its document begins.
  std::optional<LabelSheet::Print> readSheet();
  // The same without a word: nothing while a box holds what is no measure on the page.
  std::optional<LabelSheet::Print> shownSheet() const;

Q_SIGNALS:
  // "Reset", or a stock chosen: the sheet is laid out again and emptied.
  void resetRequested();
  // A box or the orientation changed: the picture of the sheet follows.
  void sheetChanged();

private:
  QLineEdit* addMarginBox(const char* name, const QString& field, const char* upName,
                          const char* downName, QGridLayout* grid, int row, const QString& caption);
  void chooseStock(int index);
  // The stock chooser names the shipped stock whose labels have the size in the boxes.
  void showStockInUse();
  // A known stock's pitch and the orientation, for a sheet whose boxes were read.
  void completeSheet(LabelSheet::Print& sheet) const;

  StationeryServices m_s;
  QComboBox* m_stockBox = nullptr;
  QLineEdit* m_columns = nullptr;
  QLineEdit* m_rows = nullptr;
  QLineEdit* m_width = nullptr;
  QLineEdit* m_height = nullptr;
  QLineEdit* m_top = nullptr;
  QLineEdit* m_left = nullptr;
};
