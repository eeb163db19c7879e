// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPixmap>
#include <QSize>

// The cover page's drawings, painted by the program itself so they stay crisp at any
// screen scale: a garland with two rings for the right side, and the title lettering.
class CoverArt {
public:
  static QPixmap picture(const QSize& size, qreal devicePixelRatio = 1.0);
  static QPixmap title(const QSize& size, qreal devicePixelRatio = 1.0);
};
