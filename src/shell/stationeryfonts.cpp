// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/stationeryfonts.h"

#include "shell/settingsfields.h"
#include "shell/settingsrecord.h"
#include "shell/storedfontfields.h"

// All six fonts start from one family, size and colour; only the guest's envelope address then
// gets the larger size, keeping the same family and colour.
StationeryFonts::StationeryFonts() {
  QFont font(QString::fromLatin1(DefaultFamily));
  font.setPointSize(DefaultPointSize);
  for (StationeryFont* f : {&label, &replyCard, &envelopeGuest, &envelopeReturn,
                            &replyEnvelopeAddress, &replyEnvelopeGuest}) {
    f->font = font;
    f->color = colorFromStored(DefaultColor);
  }
  envelopeGuest.font.setPointSize(EnvelopeAddressPointSize);
}

// Red sits in the low byte: 0x0000FF gives (255, 0, 0) and 0xFF0000 gives (0, 0, 255); bits above
// the third byte are dropped.
QColor colorFromStored(int stored) {
  return QColor(stored & 0xff, (stored >> 8) & 0xff, (stored >> 16) & 0xff);
}

// The inverse of colorFromStored, with alpha dropped: QColor(0, 128, 255) gives 0 | 0x8000 |
// 0xFF0000 = 0xFF8000.
int colorToStored(const QColor& color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void applyStoredFont(const Table& settings, const StoredFontFields& fields,
                     StationeryFont& target) {
  using R = SettingsRecord;
  const QString family = R::readText(settings, fields.name);
  if (!family.isEmpty())
    target.font.setFamily(family);
  // The cast truncates toward zero: 10.9 gives 10, while 0.5 gives 0 and -3.2 gives -3, and
  // neither of those passes the check below.
  const int points = int(R::readFloat(settings, fields.size)); // drops .9
  if (points >= 1)
    target.font.setPointSize(points);
  // Unlike family and size, the colour is always replaced: a missing or unreadable field reads 0,
  // which is black.
  target.color = colorFromStored(R::readInteger(settings, fields.color));
  target.font.setItalic(R::readFlag(settings, fields.italic));
  target.font.setBold(R::readFlag(settings, fields.bold));
}

// Each initializer follows the member order of StoredFontFields: family, size, colour, italic,
// bold.
StoredFontFields labelFontFields() {
  return {SettingsField::LabelFont, SettingsField::LabelFontSize, SettingsField::LabelFontColor,
          SettingsField::LabelFontItalic, SettingsField::LabelFontBold};
}
StoredFontFields envelopeGuestFontFields() {
  return {SettingsField::AddEd2, SettingsField::AddEd3, SettingsField::AddFontColorG,
          SettingsField::AddFontItalicG, SettingsField::AddFontBoldG};
}
StoredFontFields envelopeReturnFontFields() {
  return {SettingsField::AddEdR2, SettingsField::AddEdR3, SettingsField::AddFontColorA,
          SettingsField::AddFontItalicA, SettingsField::AddFontBoldA};
}
StoredFontFields replyEnvelopeGuestFontFields() {
  return {SettingsField::ReturnEd2, SettingsField::ReturnEd3, SettingsField::ReturnFontColorG,
          SettingsField::ReturnFontItalicG, SettingsField::ReturnFontBoldG};
}
StoredFontFields replyEnvelopeAddressFontFields() {
  return {SettingsField::ReturnEdR2, SettingsField::ReturnEdR3, SettingsField::ReturnFontColorA,
          SettingsField::ReturnFontItalicA, SettingsField::ReturnFontBoldA};
}
StoredFontFields replyCardFontFields() {
  return {SettingsField::RSVPEd1, SettingsField::RSVPEd2, SettingsField::RSVPFontColor,
          SettingsField::RSVPFontItalic, SettingsField::RSVPFontBold};
}

// Each call writes a different member and reads its own fields, so the order of the six calls does
// not matter.
void applyStoredFonts(const Table& settings, StationeryFonts& fonts) {
  applyStoredFont(settings, labelFontFields(), fonts.label);
  applyStoredFont(settings, replyCardFontFields(), fonts.replyCard);
  applyStoredFont(settings, envelopeGuestFontFields(), fonts.envelopeGuest);
  applyStoredFont(settings, envelopeReturnFontFields(), fonts.envelopeReturn);
  applyStoredFont(settings, replyEnvelopeAddressFontFields(), fonts.replyEnvelopeAddress);
  applyStoredFont(settings, replyEnvelopeGuestFontFields(), fonts.replyEnvelopeGuest);
}
