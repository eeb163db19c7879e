// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatingprinter.h"

#include <QDialog>

class PrinterCanvas;
class QCheckBox;
class QPushButton;

// The seating printout's options, asked before each print; the boxes keep their state
// between uses. "&Print" opens the printer setup first, whose cancel counts as "&Cancel";
// "Pre&view" shows the printout on screen instead.
class TForm3 : public QDialog {
  Q_OBJECT

public:
  enum Choice { Cancelled = 0, Print = 1, Preview = 2 };

  explicit TForm3(PrinterCanvas& canvas, QWidget* parent = nullptr);

  SeatingPrintOptions options() const;

  QCheckBox* printIcons() const { return m_icons; }
  QCheckBox* onePagePerTable() const { return m_onePage; }
  QPushButton* printButton() const { return m_print; }
  QPushButton* previewButton() const { return m_preview; }

private:
  void Button1Click();

  PrinterCanvas& m_canvas;
  QCheckBox* m_icons;
  QCheckBox* m_onePage;
  QPushButton* m_print;
  QPushButton* m_preview;
};
