// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QScrollArea>

class QTextEdit;
struct StationeryFont;

// The label sheet as it shows on screen: up to 36 editable labels in rows and columns, one of
// them current (white, the others grey as on the stock); a click or the focus makes a label
// current.
class LabelSheetView : public QScrollArea {
  Q_OBJECT

public:
  explicit LabelSheetView(QWidget* parent = nullptr);
  // The labels come after the page's other controls in the focus chain, so the page makes
  // them once its controls are there.
  void createLabels();

  QTextEdit* label(int k) const { return m_labels.value(k); }
  int current() const { return m_current; }
  void setCurrent(int k);

  // Shows the first `count` labels of `columns` at `labelSize`; `reset` empties them first.
  // The first label becomes current.
  void layOut(int columns, int rows, int count, QSize labelSize, bool reset);
  // Puts a text into label k, centred; `detailLines` sets the lines after the first smaller
  // (the menu and table of a place card).
  void fill(int k, const QString& text, bool detailLines);
  void applyFont(const StationeryFont& font);
  // The texts of the first `count` labels.
  QStringList texts(int count) const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* m_sheet = nullptr;
  QList<QTextEdit*> m_labels;
  int m_current = -1;
};
