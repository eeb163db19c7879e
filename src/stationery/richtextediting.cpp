// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/richtextediting.h"

#include "shell/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QInputDialog>
#include <QMenu>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>
#include <QUuid>
#include <algorithm>

namespace {
constexpr double PixelsPerInch = 96.0;     // the unit of a text document's lengths
constexpr int LargestPicturePixels = 1200; // larger pictures are scaled down before storing
// At 96 pixels per inch, a picture shows at most 384 pixels wide.
constexpr double WidestPictureInches = 4.0;
// A picture file of more pixels is not decoded: it would take hundreds of megabytes only to
// be scaled down to LargestPicturePixels.
constexpr qint64 PictureFilePixelLimit = qint64(64) * 1000 * 1000;
} // namespace

// Resolving against the document's default font fills in what the selection leaves unset, so the
// dialog opens on the font as displayed; the chosen font is merged into the selection and into the
// current format so new typing follows it.
bool RichTextEditing::chooseFontForSelection(QTextEdit& editor, Dialogs& dialogs, QWidget* parent) {
  QTextCursor cursor = editor.textCursor();
  if (!cursor.hasSelection()) {
    dialogs.message(QStringLiteral("First Please Select/Highlight Some Text\n\nHint: Click in the "
                                   "edit window then Ctrl+A to select all text"));
    return false;
  }
  const QFont current = cursor.charFormat().font().resolve(editor.document()->defaultFont());
  const std::optional<QFont> chosen = dialogs.chooseFont(current, parent);
  if (!chosen)
    return false;
  QTextCharFormat format;
  format.setFontFamilies(QStringList{chosen->family()});
  // pointSizeF is -1 for a font sized in pixels, so such a choice falls back to 10 points.
  format.setFontPointSize(chosen->pointSizeF() > 0 ? chosen->pointSizeF() : 10);
  format.setFontWeight(chosen->bold() ? QFont::Bold : QFont::Normal);
  format.setFontItalic(chosen->italic());
  format.setFontUnderline(chosen->underline());
  format.setFontStrikeOut(chosen->strikeOut());
  cursor.mergeCharFormat(format);
  editor.mergeCurrentCharFormat(format);
  return true;
}

void RichTextEditing::setAlignment(QTextEdit& editor, Qt::Alignment alignment) {
  editor.setAlignment(alignment);
}

// Checks run cheapest first: an empty name from a cancelled dialog, the metafile suffix, the size
// in the file's header, then the decode itself; only a decoded picture is scaled, stored under a
// new name and inserted.
void RichTextEditing::insertPicture(QTextEdit& editor, Dialogs& dialogs, QWidget* parent) {
  const QString file = dialogs.openFileName(
      QStringLiteral("Insert Picture"), QString(),
      QStringLiteral("Pictures (*.png *.jpg *.jpeg *.bmp *.gif *.ico);;All Files (*)"), parent);
  if (file.isEmpty())
    return;
  const QString suffix = QFileInfo(file).suffix().toLower();
  // Metafiles are refused by suffix alone, before any reading is tried.
  if (suffix == QLatin1String("emf") || suffix == QLatin1String("wmf")) {
    dialogs.message(QStringLiteral("%1 is a Windows metafile, which cannot be read here.\n\n"
                                   "Please save the picture as PNG or JPEG and insert that.")
                        .arg(QFileInfo(file).fileName()),
                    QStringLiteral("Insert Picture"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  QImageReader reader(file);
  // Auto-transform turns a photo by its stored orientation, so it is inserted upright.
  reader.setAutoTransform(true);
  // The reader gets the size from the file's header without decoding; 10000 × 8000 is 80 million
  // pixels and is refused. An invalid size, when the format does not give one, skips this check.
  if (const QSize size = reader.size();
      size.isValid() && qint64(size.width()) * size.height() > PictureFilePixelLimit) {
    dialogs.message(QStringLiteral("The picture %1 is %2 \u00d7 %3 pixels, more than the %4 "
                                   "megapixels a picture may have; it was not inserted.\n\n"
                                   "Save it smaller (a card needs no more than 1200 pixels "
                                   "across) and insert that.")
                        .arg(QDir::toNativeSeparators(file))
                        .arg(size.width())
                        .arg(size.height())
                        .arg(PictureFilePixelLimit / (1000 * 1000)),
                    QStringLiteral("Insert Picture"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  QImage image = reader.read();
  if (image.isNull()) {
    dialogs.message(QStringLiteral("The picture %1 could not be read: %2")
                        .arg(QFileInfo(file).fileName(), reader.errorString()),
                    QStringLiteral("Insert Picture"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return;
  }
  // Fitting within 1200 by 1200 keeps the proportions: 3000 × 2000 becomes 1200 × 800.
  if (image.width() > LargestPicturePixels || image.height() > LargestPicturePixels)
    image = image.scaled(LargestPicturePixels, LargestPicturePixels, Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
  // A fresh UUID gives each picture its own resource name, so two pictures in one document never
  // replace each other.
  const QString name =
      QStringLiteral("picture-%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
  editor.document()->addResource(QTextDocument::ImageResource, QUrl(name), image);
  double width = image.width();
  double height = image.height();
  const double widest = WidestPictureInches * PixelsPerInch;
  // Continuing the example, 1200 × 800 shows at 384 wide and 800 × 384 / 1200 = 256 high; the
  // stored image keeps all its pixels.
  if (width > widest) {
    height = height * widest / width;
    width = widest;
  }
  QTextImageFormat format;
  format.setName(name);
  format.setWidth(width);
  format.setHeight(height);
  editor.textCursor().insertImage(format);
}

std::optional<QList<double>> RichTextEditing::parseTabStops(const QString& text) {
  QList<double> stops;
  for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    bool ok = false;
    const double inches = part.toDouble(&ok);
    if (!ok || inches < 0 || inches > 22)
      return std::nullopt;
    stops.append(inches);
  }
  // Sorted because the stops may be typed in any order.
  std::sort(stops.begin(), stops.end());
  return stops;
}

// Shows the stops of the paragraph at the cursor, converted from pixels to inches (240 pixels as
// "2.5"), asks for new ones and merges them as left tabs into every paragraph the cursor or
// selection covers.
void RichTextEditing::editTabStops(QTextEdit& editor, Dialogs& dialogs, QWidget* parent) {
  QTextCursor cursor = editor.textCursor();
  QStringList current;
  for (const QTextOption::Tab& tab : cursor.blockFormat().tabPositions())
    current << QString::number(tab.position / PixelsPerInch, 'g', 4);
  bool ok = false;
  const QString text = QInputDialog::getText(
      parent, QStringLiteral("Tab Stops"),
      QStringLiteral("Tab stops in inches from the left edge of the text,\nseparated by "
                     "blanks (e.g. 1 2.5 4); empty for none:"),
      QLineEdit::Normal, current.join(QLatin1Char(' ')), &ok);
  // Cancelling the input box leaves the tabs as they were.
  if (!ok)
    return;
  const std::optional<QList<double>> stops = parseTabStops(text);
  if (!stops) {
    dialogs.message(QStringLiteral("Tab stops are numbers of inches between 0 and 22, "
                                   "separated by blanks."));
    return;
  }
  QList<QTextOption::Tab> tabs;
  for (double inches : *stops)
    tabs.append(QTextOption::Tab(inches * PixelsPerInch, QTextOption::LeftTab));
  QTextBlockFormat format;
  format.setTabPositions(tabs);
  cursor.mergeBlockFormat(format);
}

// The lambdas capture pointers and are owned by the menu, so they go when the menu is deleted;
// each alignment entry is checked when it equals the current alignment with its vertical bits
// masked off.
QMenu* RichTextEditing::contextMenu(QTextEdit& editor, Dialogs& dialogs, QWidget* parent) {
  QMenu* menu = editor.createStandardContextMenu();
  menu->addSeparator();
  QTextEdit* target = &editor;
  Dialogs* service = &dialogs;
  menu->addAction(QStringLiteral("&Font..."), menu,
                  [target, service, parent] { chooseFontForSelection(*target, *service, parent); });
  QMenu* alignment = menu->addMenu(QStringLiteral("&Alignment"));
  const struct {
    const char* caption;
    Qt::Alignment alignment;
  } alignments[] = {{"&Left", Qt::AlignLeft},
                    {"&Centre", Qt::AlignHCenter},
                    {"&Right", Qt::AlignRight},
                    {"&Justify", Qt::AlignJustify}};
  const Qt::Alignment now = editor.alignment() & Qt::AlignHorizontal_Mask;
  for (const auto& entry : alignments) {
    QAction* action =
        alignment->addAction(QString::fromLatin1(entry.caption), menu,
                             [target, a = entry.alignment] { setAlignment(*target, a); });
    action->setCheckable(true);
    action->setChecked(now == entry.alignment);
  }
  menu->addAction(QStringLiteral("&Tab Stops..."), menu,
                  [target, service, parent] { editTabStops(*target, *service, parent); });
  menu->addAction(QStringLiteral("Insert &Picture..."), menu,
                  [target, service, parent] { insertPicture(*target, *service, parent); });
  return menu;
}
