// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QGroupBox>
#include <optional>

class Dialogs;
class QLineEdit;

// The invitation designer's "Card Size": the card's width and height in inches and the
// sections it is folded in, from which "Auto Set Margins" centres the text.
class CardSizeBox : public QGroupBox {
  Q_OBJECT

public:
  struct CardSize {
    float width = 0;
    float height = 0;
    int sections = 1; // 1: not folded
  };

  explicit CardSizeBox(Dialogs& dialogs, QWidget* parent = nullptr);

  // The size as typed; nothing once a box that holds no size has been told and focused.
  std::optional<CardSize> readSize();

Q_SIGNALS:
  void autoSetMarginsClicked();

private:
  Dialogs& m_dialogs;
  QLineEdit* m_width = nullptr;
  QLineEdit* m_height = nullptr;
  QLineEdit* m_folded = nullptr;
};
