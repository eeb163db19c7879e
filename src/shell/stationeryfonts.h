// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class Table;

// One font of the stationery printouts, with the colour it is printed in.
struct StationeryFont {
  QFont font;
  QColor color = Qt::black;
};

// The six fonts that the settings record keeps for the printouts. Filled at start-up from
// the record; the printing screens read and change them here.
struct StationeryFonts {
  // What a new settings record starts with.
  static constexpr auto DefaultFamily = "MS Sans Serif";
  static constexpr int DefaultPointSize = 8;
  // The guest's address on an envelope starts at a size a carrier reads at arm's length.
  static constexpr int EnvelopeAddressPointSize = 12;
  static constexpr int DefaultColor = 0; // black, as a stored colour number

  StationeryFont label;                // LabelFont ...
  StationeryFont replyCard;            // RSVPEd1 ...
  StationeryFont envelopeGuest;        // AddEd2 ...
  StationeryFont envelopeReturn;       // AddEdR2 ...
  StationeryFont replyEnvelopeAddress; // ReturnEdR2 ... (the block bound to ReturnMemo2)
  StationeryFont replyEnvelopeGuest;   // ReturnEd2 ...

  StationeryFonts();
};

// Stored colour numbers hold blue, green and red from the high byte down (0x00BBGGRR).
QColor colorFromStored(int stored);
int colorToStored(const QColor& color);

// The field names of one stored font.
struct StoredFontFields {
  QString name;
  QString size;
  QString color;
  QString italic;
  QString bold;
};

// Applies one stored font: family from the text, size from the float with its fraction
// dropped, colour from the integer, italic and bold set or cleared by their flags (a flag
// with no value clears), other style bits left alone. An empty family or a size below one
// point keeps what the font had, so a damaged record still prints legibly.
void applyStoredFont(const Table& settings, const StoredFontFields& fields, StationeryFont& target);

// Applies all six stored fonts of the settings record.
void applyStoredFonts(const Table& settings, StationeryFonts& fonts);
