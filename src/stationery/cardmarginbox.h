// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <array>

class Dialogs;
class FieldBinding;
class QCheckBox;
class QLineEdit;
class Table;

// The invitation designer's "Margins in Inches": the selected card's top and left margins,
// each with a pair of 1/8-inch nudges, and its orientation, bound to the card's fields of the
// settings record. Fractions like 6-1/2 are converted when a box is left.
class CardMarginBox : public QGroupBox {
  Q_OBJECT

public:
  CardMarginBox(Table& settings, Dialogs& dialogs, QWidget* parent = nullptr);

  // Binds the boxes to a card's fields (binds them again for another card).
  void bindTo(const QString& top, const QString& left, const QString& landscape);
  // Stores what is still typed in the boxes.
  void commit();

  QLineEdit* top() const { return m_top; }
  QLineEdit* left() const { return m_left; }
  bool landscape() const;

private:
  void convertFraction(QLineEdit* box);
  void nudge(QLineEdit* box, bool up);

  Table& m_settings;
  Dialogs& m_dialogs;
  QLineEdit* m_top = nullptr;
  QLineEdit* m_left = nullptr;
  QCheckBox* m_landscape = nullptr;
  std::array<FieldBinding*, 3> m_bindings{}; // top, left, landscape
};
