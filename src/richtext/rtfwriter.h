// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTextDocument;

// Writes a QTextDocument as RTF that word processors (LibreOffice Writer, Word) and our
// reader open with the same look: fonts, sizes, bold, italic, underline, strike-out,
// colours, alignment, indents, tab stops, line breaks, tabs, Unicode and pictures (as PNG).
// The output is plain ASCII; every character beyond it is written as \uN with a
// Windows-1252 fallback.
namespace Rtf {

QString write(const QTextDocument& document);

} // namespace Rtf
