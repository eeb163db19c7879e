// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/labelsheetview.h"

#include "shell/stationeryfonts.h"
#include "stationery/labelsheet.h"

#include <QEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

// The scroll area is told not to resize the sheet to its viewport, so the sheet keeps the size
// layOut gives it, and scroll bars appear when the labels outgrow the view.
LabelSheetView::LabelSheetView(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("LabelSheetArea"));
  setAccessibleName(QStringLiteral("Label sheet"));
  setWidgetResizable(false);
  m_sheet = new QWidget;
  m_sheet->setObjectName(QStringLiteral("LabelSheet"));
  setWidget(m_sheet);
}

// All 36 text edits are made here, hidden, as children of the sheet. layOut only shows or hides
// them, so a change of columns or rows never makes or destroys a label. Each call appends another
// 36 to m_labels.
void LabelSheetView::createLabels() {
  for (int k = 0; k < LabelSheet::MaxLabels; ++k) {
    auto* label = new QTextEdit(m_sheet);
    label->setObjectName(QStringLiteral("Label%1").arg(k + 1));
    label->setAccessibleName(QStringLiteral("Label %1").arg(k + 1));
    label->setFrameShape(QFrame::Box);
    label->setLineWrapMode(QTextEdit::WidgetWidth);
    label->setAcceptRichText(false);
    label->document()->setDocumentMargin(2);
    // The edit and its viewport are both watched: focus arrives at the edit and a click arrives at
    // the viewport, and eventFilter matches either one to its label.
    label->installEventFilter(this);
    label->viewport()->installEventFilter(this);
    label->hide();
    m_labels << label;
  }
}

// A k outside 0..35, such as the starting -1, leaves every label grey.
void LabelSheetView::setCurrent(int k) {
  m_current = k;
  for (int i = 0; i < m_labels.size(); ++i) {
    QPalette palette = m_labels[i]->palette();
    // Labels look like the stock: the current one white, the others a light grey.
    palette.setColor(QPalette::Base, i == k ? QColor(Qt::white) : QColor(0xe3, 0xe3, 0xe3));
    palette.setColor(QPalette::Text, Qt::black);
    m_labels[i]->setPalette(palette);
  }
}

// With count 6 and 3 columns, labels 0 to 5 are placed and shown and 6 to 35 stay hidden. A reset
// clears all 36, including the hidden ones. The sheet becomes columns by rows labels, so 3 by 2
// labels of 200 by 100 pixels make it 600 by 200.
void LabelSheetView::layOut(int columns, int rows, int count, QSize labelSize, bool reset) {
  for (int k = 0; k < m_labels.size(); ++k) {
    QTextEdit* label = m_labels[k];
    label->hide();
    if (reset)
      label->clear();
    if (k < count) {
      label->setGeometry(LabelSheet::labelRect(k, columns, labelSize));
      label->show();
    }
  }
  m_sheet->resize(columns * labelSize.width(), rows * labelSize.height());
  setCurrent(0);
}

// An index outside the list gives a null label, and then nothing happens.
void LabelSheetView::fill(int k, const QString& text, bool detailLines) {
  QTextEdit* label = m_labels.value(k);
  if (!label)
    return;
  label->setPlainText(text);
  QTextCursor cursor(label->document());
  cursor.select(QTextCursor::Document);
  QTextBlockFormat centred;
  centred.setAlignment(Qt::AlignHCenter);
  cursor.mergeBlockFormat(centred);
  if (detailLines) {
    // The menu and table lines of a place card are set smaller.
    QTextCharFormat small;
    small.setFontFamilies({QStringLiteral("Arial")});
    small.setFontPointSize(10);
    // The cursor starts at the second paragraph. For a one-line text that block is invalid, so
    // nothing is made smaller. The merge changes only the family and size.
    QTextCursor rest(label->document()->firstBlock().next());
    if (rest.block().isValid()) {
      rest.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
      rest.mergeCharFormat(small);
    }
  }
}

void LabelSheetView::applyFont(const StationeryFont& font) {
  // Every label gets the font, the hidden ones too, so a label shown later by layOut already
  // matches.
  for (QTextEdit* label : m_labels) {
    label->setFont(font.font);
    label->setTextColor(font.color);
  }
}

// The count is capped at the list's size, and a count of 0 or less gives an empty list.
QStringList LabelSheetView::texts(int count) const {
  QStringList texts;
  for (int k = 0; k < count && k < m_labels.size(); ++k)
    texts << m_labels[k]->toPlainText();
  return texts;
}

bool LabelSheetView::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) {
    for (int k = 0; k < m_labels.size(); ++k) {
      if (watched == m_labels[k] || watched == m_labels[k]->viewport()) {
        setCurrent(k);
        break;
      }
    }
  }
  // The base filter's answer is returned, so making a label current never swallows the click or
  // the focus change.
  return QScrollArea::eventFilter(watched, event);
}
