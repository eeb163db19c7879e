// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/readablecolor.h"

#include <cmath>

namespace {

// Relative luminance and contrast ratio as the web's accessibility guidelines define them.
double luminance(const QColor& color) {
  // Linearises one channel given in 0..1. Values up to 0.03928 are scaled straight down; larger
  // ones follow the 2.4 power curve. For example, 0.5 gives about 0.214.
  const auto channel = [](double c) {
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
         0.0722 * channel(color.blueF());
}

double contrast(const QColor& a, const QColor& b) {
  const double la = luminance(a), lb = luminance(b);
  // The ratio runs from 1, for equal luminance, to 21 for black on white ((1 + 0.05) / (0 +
  // 0.05)). Swapping the arguments gives the same result.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

constexpr double Readable = 4.5;
constexpr double DarkBelow = 0.18; // luminance of a mid grey, about (118, 118, 118)

} // namespace

QColor readableOn(const QColor& wanted, const QColor& background) {
  // `wanted` comes back untouched in three cases: either colour is invalid, the background is at
  // least as bright as DarkBelow, or the pair already reaches 4.5.
  if (!wanted.isValid() || !background.isValid() || luminance(background) >= DarkBelow ||
      contrast(wanted, background) >= Readable)
    return wanted;
  // Raise the lightness, keeping hue and saturation.
  float hue = 0, saturation = 0, lightness = 0, alpha = 1;
  wanted.getHslF(&hue, &saturation, &lightness, &alpha);
  QColor best = wanted;
  for (int step = 1; step <= 20; ++step) {
    // Twenty even steps from the colour's own lightness up to 1. For lightness 0.3 the tries are
    // 0.335, 0.37 and so on, and step 20 is full lightness.
    const float l = lightness + (1.0f - lightness) * step / 20.0f;
    best = QColor::fromHslF(hue, saturation, l, alpha);
    if (contrast(best, background) >= Readable)
      return best;
  }
  // If even full lightness misses 4.5, the last colour tried is returned anyway.
  return best;
}

QColor contrastingText(const QColor& background) {
  return contrast(Qt::black, background) >= contrast(Qt::white, background) ? QColor(Qt::black)
                                                                            : QColor(Qt::white);
}
