// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/stationeryfonts.h"

#include "shell/settingsrecord.h"

StationeryFonts::StationeryFonts() {
  QFont font(QString::fromLatin1(DefaultFamily));
  font.setPointSize(DefaultPointSize);
  for (StationeryFont* f : {&label, &replyCard, &envelopeGuest, &envelopeReturn,
                            &replyEnvelopeAddress, &replyEnvelopeGuest}) {
    f->font = font;
    f->color = colorFromStored(DefaultColor);
  }
}

QColor colorFromStored(int stored) {
  return QColor(stored & 0xff, (stored >> 8) & 0xff, (stored >> 16) & 0xff);
}

int colorToStored(const QColor& color) {
  return color.red() | (color.green() << 8) | (color.blue() << 16);
}

void applyStoredFont(const Table& settings, const StoredFontFields& fields,
                     StationeryFont& target) {
  using R = SettingsRecord;
  const QString family = R::readText(settings, QString::fromLatin1(fields.name));
  if (!family.isEmpty())
    target.font.setFamily(family);
  const int points = int(R::readFloat(settings, QString::fromLatin1(fields.size))); // drops .9
  if (points >= 1)
    target.font.setPointSize(points);
  target.color = colorFromStored(R::readInteger(settings, QString::fromLatin1(fields.color)));
  target.font.setItalic(R::readFlag(settings, QString::fromLatin1(fields.italic)));
  target.font.setBold(R::readFlag(settings, QString::fromLatin1(fields.bold)));
}

void applyStoredFonts(const Table& settings, StationeryFonts& fonts) {
  applyStoredFont(
      settings,
      {"LabelFont", "LabelFontSize", "LabelFontColor", "LabelFontItalic", "LabelFontBold"},
      fonts.label);
  applyStoredFont(settings,
                  {"RSVPEd1", "RSVPEd2", "RSVPFontColor", "RSVPFontItalic", "RSVPFontBold"},
                  fonts.replyCard);
  applyStoredFont(settings, {"AddEd2", "AddEd3", "AddFontColorG", "AddFontItalicG", "AddFontBoldG"},
                  fonts.envelopeGuest);
  applyStoredFont(settings,
                  {"AddEdR2", "AddEdR3", "AddFontColorA", "AddFontItalicA", "AddFontBoldA"},
                  fonts.envelopeReturn);
  applyStoredFont(
      settings,
      {"ReturnEdR2", "ReturnEdR3", "ReturnFontColorA", "ReturnFontItalicA", "ReturnFontBoldA"},
      fonts.replyEnvelopeAddress);
  applyStoredFont(
      settings,
      {"ReturnEd2", "ReturnEd3", "ReturnFontColorG", "ReturnFontItalicG", "ReturnFontBoldG"},
      fonts.replyEnvelopeGuest);
}
