// SPDX-License-Identifier: GPL-3.0-or-later
#include "budget/suggestionsprinter.h"

#include "print/printercanvas.h"

#include <QStringList>

namespace {
// The window's groups in two columns of about the same height, so one page holds them all.
const char* const kColumns[2][6] = {
    {"Planning", "Printing", "Bride's Attire", "Ceremony Location", "Catering", nullptr},
    {"Photography and Videography", "Transportation", "Beauty Services", "Music and Flowers",
     "Wedding Rings", "Favors - Gifts"}};

// Lays out one page in device dots taken from the canvas's resolution. It holds the canvas and the
// page by reference, so it must not outlive either; printSuggestions builds it and calls draw
// once.
class SuggestionsPrintout {
public:
  SuggestionsPrintout(PrinterCanvas& canvas, const SuggestionsPage& page)
      : m_canvas(canvas), m_page(page) {
    // The left and top margins are half an inch and the gap between the two columns is a quarter
    // inch; each column gets half of what remains. For example, at 600 dpi on a 5100-dot-wide
    // page, this gives a margin of 300, a gap of 150 and columns (5100 − 600 − 150) / 2 = 2175
    // dots wide.
    m_left = canvas.dotsPerInchX() / 2;
    m_top = canvas.dotsPerInchY() / 2;
    m_gap = canvas.dotsPerInchX() / 4;
    m_columnWidth = (canvas.pageWidth() - 2 * m_left - m_gap) / 2;
  }

  void draw() {
    QFont title = m_page.font;
    title.setBold(true);
    title.setPointSizeF(m_page.font.pointSizeF() + 4);
    m_canvas.setFont(title);
    m_canvas.textOut(m_left, m_top, QStringLiteral("Wedding Budget Suggestions"));
    // The title font is still set here, so the first line sits two title-text heights below the
    // top.
    int y = m_top + 2 * m_canvas.textHeight(QStringLiteral("Yy"));

    setFont(false);
    // The pitch is measured after the switch to the body font, so rows are spaced by the body text
    // and not by the title.
    m_pitch = int(1.5 * m_canvas.textHeight(QStringLiteral("Yy")));
    // The pen is about 1/150 inch wide but never under one dot, so it stays visible at low
    // resolutions.
    m_canvas.setPen(qMax(1, m_canvas.dotsPerInchX() / 150), Qt::black);
    m_canvas.setBrushColor(QColor()); // check boxes are outlines
    m_canvas.textOut(m_left, y, QStringLiteral("Total amount you can spend:"));
    rightAligned(m_left + m_columnWidth, y, m_page.total);
    y += m_pitch;
    checkRow(m_left, m_left + m_columnWidth, y, m_page.miscChecked, QStringLiteral("Misc.:"),
             m_page.misc);
    y += 2 * m_pitch;

    // Both columns start at the same height; within a column, each group starts where drawGroup
    // says the previous one ended.
    for (int column = 0; column < 2; ++column) {
      const int x = m_left + column * (m_columnWidth + m_gap);
      int groupY = y;
      // The first column's nullptr only pads the array and is skipped.
      for (const char* group : kColumns[column])
        if (group)
          groupY = drawGroup(x, groupY, QString::fromUtf8(group));
    }
  }

private:
  void setFont(bool bold) {
    QFont font = m_page.font;
    font.setBold(bold);
    m_canvas.setFont(font);
  }

  void rightAligned(int right, int y, const QString& text) {
    if (!text.isEmpty())
      m_canvas.textOut(right - m_canvas.textWidth(text), y, text);
  }

  // A check box as the window draws it, its caption, and the amount at the column's end.
  void checkRow(int x, int right, int y, bool checked, const QString& caption,
                const QString& amount) {
    const int textHeight = m_canvas.textHeight(QStringLiteral("Yy"));
    // The box side is 3/5 of the text height and the box is centred on the line. The tick is two
    // strokes placed at fractions of that side, so it scales with the font.
    const int side = textHeight * 3 / 5;
    const int top = y + (textHeight - side) / 2;
    m_canvas.rectangle(x, top, x + side, top + side);
    if (checked) {
      m_canvas.moveTo(x + side / 5, top + side / 2);
      m_canvas.lineTo(x + side * 2 / 5, top + side * 4 / 5);
      m_canvas.lineTo(x + side * 4 / 5, top + side / 5);
    }
    m_canvas.textOut(x + side + side / 2, y, caption);
    rightAligned(right, y, amount);
  }

  // The group's title over a rule, then one row per expense. Returns where the next group
  // begins.
  int drawGroup(int x, int y, const QString& group) {
    setFont(true);
    m_canvas.textOut(x, y, group);
    setFont(false);
    // The rule sits an eighth of a pitch below the group title.
    const int rule = y + m_canvas.textHeight(QStringLiteral("Yy")) + m_pitch / 8;
    m_canvas.moveTo(x, rule);
    m_canvas.lineTo(x + m_columnWidth, rule);
    y += m_pitch;
    const auto& expenses = Suggestions::expenses();
    for (int i = 0; i < Suggestions::Count; ++i) {
      // Expenses come in table order, matched on their group text; a group that matches none
      // prints its title and rule only.
      if (group != QString::fromUtf8(expenses[i].group))
        continue;
      // Rows are indented by a third of the column gap and end at the column's right edge.
      checkRow(x + m_gap / 3, x + m_columnWidth, y, m_page.checked[i],
               QString::fromUtf8(expenses[i].caption), m_page.results[i]);
      y += m_pitch;
    }
    // A half pitch of extra space separates this group from the next.
    return y + m_pitch / 2;
  }

  PrinterCanvas& m_canvas;
  const SuggestionsPage& m_page;
  int m_left = 0, m_top = 0, m_gap = 0, m_columnWidth = 0, m_pitch = 0;
};
} // namespace

bool printSuggestions(PrinterCanvas& canvas, const SuggestionsPage& page) {
  // When the job cannot start, nothing is drawn and endDocument is not called.
  if (!canvas.beginDocument(QStringLiteral("Vowcraft Budget Suggestions")))
    return false;
  SuggestionsPrintout(canvas, page).draw();
  canvas.endDocument();
  return true;
}
