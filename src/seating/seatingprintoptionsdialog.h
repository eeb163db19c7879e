// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "seating/seatingprinter.h"

#include <QDialog>

#include <optional>

class Dialogs;
class PrinterCanvas;
class QCheckBox;

// What the seating printout's options dialog was answered with.
struct SeatingPrintChoice {
  PrintTarget target = PrintTarget::Printer;
  SeatingPrintOptions options;
};

// The seating printout's options, asked before each print. "&Print" opens the printer setup
// first, whose cancel counts as "&Cancel"; "Pre&view" shows the printout on screen instead.
class SeatingPrintOptionsDialog : public QDialog {
  Q_OBJECT

public:
  // Asks with the boxes as `remembered` has them, and leaves them there as the user left
  // them, whatever the answer, for the next print. Nothing when the user cancels.
  static std::optional<SeatingPrintChoice> ask(Dialogs& dialogs, PrinterCanvas& canvas,
                                               SeatingPrintOptions& remembered,
                                               QWidget* parent = nullptr);

private:
  enum Choice { Cancelled = 0, Print = 1, Preview = 2 };

  SeatingPrintOptionsDialog(PrinterCanvas& canvas, const SeatingPrintOptions& options,
                            QWidget* parent);
  SeatingPrintOptions options() const;
  void setUpPrinter();

  PrinterCanvas& m_canvas;
  QCheckBox* m_icons;
  QCheckBox* m_onePage;
};
