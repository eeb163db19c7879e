// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// The arithmetic and text rules of the invitation designer, free of widgets.
namespace InvitationRules {

// What "Auto Set Margins" writes to the selected card.
struct AutoMargins {
  QString top;  // "##.###": up to three decimals, no trailing zeros
  QString left; // "-1" in landscape, else "0"
  bool landscape = false;
};

// A card `width` x `height` inches folded into `sections` (1 = not folded), whose text is
// `textHeight` printer pixels high at `dotsPerInchY`: the top margin that centres the text
// in the section that is printed, computed in single precision as the program always has.
AutoMargins autoSetMargins(float width, float height, int sections, int textHeight,
                           int dotsPerInchY);

// Up to three decimals, rounded, no trailing zeros: 4.15, 2.5, -0.35, 0.
QString formatTopMargin(float inches);

// Lines of the card text as the editor holds it (paragraphs and line breaks).
int lineCount(const QString& plainText);

// Samples are blocks of lines separated by lines that are blank after trimming. The
// scroller runs from 0 to the number of blank lines.
int blankLineCount(const QString& fileText);
// The block at the first line (position 0) or right after the position-th blank line, up to
// the next blank line or the end, each line followed by CR LF.
QString sampleBlock(const QString& fileText, int position);

} // namespace InvitationRules
