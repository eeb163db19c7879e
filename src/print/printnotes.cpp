// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/printnotes.h"

namespace {

// A job of many sheets can leave out hundreds; the box lists this many and counts the rest.
constexpr int MaxListed = 20;

QString listed(const QStringList& items) {
  // Twenty-five items list the first twenty and end with "... and 5 more".
  QString text = items.mid(0, MaxListed).join(QLatin1Char('\n'));
  if (items.size() > MaxListed)
    text += QStringLiteral("\n... and %1 more").arg(items.size() - MaxListed);
  return text;
}

QString reason(BarcodeProblem problem) {
  switch (problem) {
  case BarcodeProblem::WrongDigits:
    return QStringLiteral("Wrong Number of Digits (a ZIP code has 5 or 9)");
  case BarcodeProblem::OutsideLabel:
    return QStringLiteral("the barcode does not fit inside the label");
  case BarcodeProblem::OutsidePage:
    return QStringLiteral("the barcode does not fit on the page");
  }
  // Reached only by a value outside the three cases.
  return QString();
}

} // namespace

QString leftOutBarcodesMessage(const QList<LeftOutBarcode>& leftOut) {
  QStringList lines;
  for (const LeftOutBarcode& b : leftOut) {
    // An address with only blank space as its name is shown as "(no name)" rather than as an empty
    // name.
    const QString name =
        b.name.trimmed().isEmpty() ? QStringLiteral("(no name)") : b.name.trimmed();
    const QString zip = b.zipCode.isEmpty() ? QStringLiteral("no ZIP code")
                                            : QStringLiteral("ZIP %1").arg(b.zipCode);
    lines << QStringLiteral("%1, %2: %3").arg(name, zip, reason(b.problem));
  }
  // Only lines that come out identical merge. The same name with another ZIP code or reason stays
  // listed twice.
  lines.removeDuplicates(); // one guest on several labels is named once
  // The count is taken after merging, so one guest on several labels reads "this address".
  return QStringLiteral("Problem With Zip Code.\nNo barcode was printed for %1:\n\n%2\n\n"
                        "Everything else was printed.")
      .arg(lines.size() == 1 ? QStringLiteral("this address")
                             : QStringLiteral("these %1 addresses").arg(lines.size()),
           listed(lines));
}

QString cutPlaceCardsMessage(const QStringList& cards) {
  QStringList names = cards;
  // Names are merged before listing, so one card printed several times is named once.
  names.removeDuplicates();
  return QStringLiteral("Not every line fits on these place cards; the lines that would run "
                        "off the card were left out:\n\n%1\n\nChoose a smaller Label Font, a "
                        "shorter text or larger cards.")
      .arg(listed(names));
}

QString overfullLabelsMessage(const QStringList& labels) {
  QStringList names = labels;
  // Names are merged before listing, so the twenty listed before the count are twenty different
  // labels.
  names.removeDuplicates();
  return QStringLiteral("The text of these labels runs past the bottom of the label, onto the "
                        "one below:\n\n%1\n\nChoose a smaller Label Font or shorten the "
                        "text, and print the sheet again.")
      .arg(listed(names));
}

QStringList PrintNotes::messages() const {
  QStringList messages;
  // Messages come in a fixed order: barcodes, then place cards, then labels, one for each list
  // that is not empty.
  if (!barcodes.isEmpty())
    messages << leftOutBarcodesMessage(barcodes);
  if (!cutPlaceCards.isEmpty())
    messages << cutPlaceCardsMessage(cutPlaceCards);
  if (!overfullLabels.isEmpty())
    messages << overfullLabelsMessage(overfullLabels);
  return messages;
}
