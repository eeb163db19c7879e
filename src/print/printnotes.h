// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Why an address printed without its postal barcode.
enum class BarcodeProblem {
  WrongDigits,  // the ZIP code has neither 5 nor 9 digits
  OutsideLabel, // the bars would run out of the address's label
  OutsidePage   // the bars would run off the envelope's page
};

struct LeftOutBarcode {
  QString name;    // the address's first line
  QString zipCode; // as the address writes it; empty when it has none
  BarcodeProblem problem = BarcodeProblem::WrongDigits;
};

// What a print job had to leave out, gathered while it draws and told to the user once
// when it ends, so a sheet of labels with three bad ZIP codes gives one message naming the
// three guests rather than three boxes that name nobody.
struct PrintNotes {
  QList<LeftOutBarcode> barcodes;
  QStringList cutPlaceCards;  // first lines of place cards whose lines did not all fit
  QStringList overfullLabels; // first lines of labels whose text runs past their bottom edge

  // One message for each kind of thing left out, none when nothing was.
  QStringList messages() const;
};

// Lists the addresses whose barcode was left out, each with its ZIP code and why.
QString leftOutBarcodesMessage(const QList<LeftOutBarcode>& leftOut);
// Lists the place cards whose last lines did not fit on the card.
QString cutPlaceCardsMessage(const QStringList& cards);
// Lists the labels whose text runs onto the label below.
QString overfullLabelsMessage(const QStringList& labels);
