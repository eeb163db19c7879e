// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// The seven 16 x 16 payer pictures, by picture key 0 to 6; drawn once, on first use.
class PayerPictures {
public:
  static constexpr int Count = 7;
  static constexpr int Size = 16;

  // A null image for -1 and for keys outside 0 to 6.
  static QImage picture(int key);
  // The resource name each key stands for ("BRIDES", "GROOMS" ...); empty for none.
  static QString resourceName(int key);
};
