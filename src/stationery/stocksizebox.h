// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stationery/stocksizes.h"

#include <QWidget>

class Dialogs;
class QComboBox;
class QLabel;
class QLineEdit;

// The chooser of the stock a piece prints on: the printer's paper, a common envelope or card
// size, or a width and height of the couple's own. A choice is kept in the data folder at
// once; the printing screen reads it again whenever it is shown.
class StockSizeBox : public QWidget {
  Q_OBJECT

public:
  // The controls are named "<prefix>SizeComboBox", "<prefix>WidthEdit", "<prefix>HeightEdit".
  StockSizeBox(const char* prefix, StockPiece piece, Dialogs& dialogs, QString dataDirectory,
               QWidget* parent = nullptr);

  // The choice kept in the data folder, shown; a file that cannot be read is told.
  void load();
  const StockSize& stock() const { return m_stock; }

Q_SIGNALS:
  void stockChanged();

private:
  void choose(int index);
  void takeCustomSize();
  void display(const StockSize& stock);
  void keep(const StockSize& stock);

  StockPiece m_piece;
  Dialogs& m_dialogs;
  QString m_dataDirectory;
  StockSize m_stock;
  QComboBox* m_choice = nullptr;
  QLineEdit* m_width = nullptr;
  QLineEdit* m_height = nullptr;
  QList<QWidget*> m_customControls;
};
