// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingprinter.h"

#include "print/listpager.h"
#include "print/printercanvas.h"
#include "seating/seatingicons.h"

#include <QFont>

namespace {

// Paper gets the large pictures, so the stretched icons stay sharp.
constexpr int PrintPictureSize = 32;

QImage statePrintPicture(int state) {
  // The screen's happy face is yellow; paper gets the printable one.
  if (state == StateHappy)
    return seatingPicture(imagePictureName(ImagePrintableHappy), PrintPictureSize);
  return seatingPicture(statePictureName(state), PrintPictureSize);
}

QImage imagePrintPicture(int image) {
  if (image == ImageHappy)
    return seatingPicture(imagePictureName(ImagePrintableHappy), PrintPictureSize);
  return seatingPicture(imagePictureName(image), PrintPictureSize);
}

} // namespace

QString tableHeading(const SeatTable& table) {
  return QStringLiteral("%1 (%2 seated)").arg(table.node.text).arg(table.people.size());
}

bool printSeatingPlan(PrinterCanvas& canvas, const Clock& clock, const ShortDateFormat& dateFormat,
                      const SeatingPlan& plan, const SeatingPrintOptions& options,
                      const std::function<bool()>& stopRequested) {
  if (!canvas.beginDocument(QStringLiteral("Vowcraft - Seating-Tree")))
    return false;
  const QFont font(QStringLiteral("MS Sans Serif"), 10);
  canvas.setFont(font);

  const int S = 2 * canvas.textWidth(QStringLiteral("A"));
  const int P = canvas.dotsPerInchY();
  const int characterHeight = font.pointSize() * P / 72;
  const int L = S / 4 + characterHeight;
  const int H = canvas.pageHeight();
  const int M = P / 2;
  ListPager pager(canvas, clock, dateFormat, M, L, H, M);
  pager.setPageNumber(1);

  canvas.textOut(M, M, QStringLiteral("Vowcraft - Seating ") + printStamp(clock, dateFormat));
  int y = M + L;
  bool firstTable = true;
  for (PlanSide side : {PlanSide::Left, PlanSide::Right}) {
    for (const SeatTable& table : plan.tree(side)) {
      int drawnOnPage = 0;
      const auto draw = [&](const SeatNode& node, const QString& text, int x) {
        if (options.icons) {
          if (node.state > 0)
            canvas.stretchPicture(QRect(x - M, y, S, S), statePrintPicture(node.state));
          if (node.image > 0)
            canvas.stretchPicture(QRect(x - M / 2, y, S, S), imagePrintPicture(node.image));
        }
        canvas.textOut(x, y, text);
        drawnOnPage = pager.pageNumber();
        y = pager.NextLine(y);
      };
      if (stopRequested && stopRequested()) {
        canvas.endDocument();
        return true;
      }
      // A blank line before every table, or a fresh page for each table after the first.
      y = options.onePagePerTable && !firstTable ? pager.NextLine(H) : pager.NextLine(y);
      // A heading on a page's last line would be parted from its people.
      if (!table.people.isEmpty() && y + L >= H - M)
        y = pager.NextLine(H);
      firstTable = false;
      draw(table.node, tableHeading(table), 2 * M);
      for (const SeatNode& person : table.people) {
        if (stopRequested && stopRequested()) {
          canvas.endDocument();
          return true;
        }
        // The people a page break carried over are told which table they sit at.
        if (pager.pageNumber() != drawnOnPage)
          draw(SeatNode{}, table.node.text + QStringLiteral(" (continued)"), 2 * M);
        draw(person, person.text, 3 * M);
      }
    }
  }
  canvas.endDocument();
  return true;
}
