// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>

class QTextDocument;

// Reads RTF into a QTextDocument: fonts and sizes, bold, italic, underline, strike-out,
// colours, paragraph alignment, indents and tab stops, paragraphs, line breaks, tabs,
// Unicode (\uN and \'hh in the document's code page), and PNG or JPEG pictures. Groups it
// does not know are skipped whole.
//
// Input from outside is never trusted: reading is one pass over the text with bounded
// nesting, numbers and picture sizes, and a budget for the whole card (its pictures' pixels
// and its paragraphs), so bad or outsized input ends with a clear message and what was read,
// never with a crash, a hang or all of the memory.
namespace Rtf {

struct ReadResult {
  bool complete = true; // false: the document holds what was read before the fault
  QString error;        // why reading stopped early, in words for the user
};

constexpr int MaxNesting = 200;
// The card's budget: all its pictures together, measured before they are decoded (a
// picture that would pass it is left out, the rest read), and its paragraphs (reading stops
// after this many). A card holds a few dozen paragraphs and a picture or two.
constexpr int MaxPictureMegapixels = 64;
constexpr int MaxParagraphs = 10000;

// True when the text is an RTF document ("{\rtf" after any blanks).
bool isRtf(QStringView text);

// Replaces the document's content (and clears its undo history).
ReadResult read(QStringView rtf, QTextDocument& document);

} // namespace Rtf
