// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/maphelptext.h"

namespace {

// Each entry becomes one line of the label, and the empty entries give the blank lines between
// steps. The lines are broken by hand because word wrap is never turned on for this label.
const char* const HelpLines[] = {
    "Connect to the Internet",
    "",
    "Click \"Copy Map From",
    "Internet\"",
    "",
    "OpenStreetMap will appear",
    "",
    "Search for the address",
    "and zoom to the streets",
    "",
    "Click \"Share\" at the right,",
    "choose \"Image\" and",
    "\"Download\"",
    "",
    "Open the picture, right",
    "click on it and \"Copy\"",
    "(or copy a screenshot)",
    "",
    "In this program press",
    "\"Paste\"",
    "",
    "Add the label \"(c) Open-",
    "StreetMap contributors\"",
    "",
    "Prints four to a 8.5 x 11",
    "inch paper in landscape",
    "",
    "You can add and edit labels",
    "and add other graphics.",
    "",
    "Saving saves everything,",
    "including graphics.",
};

} // namespace

MapHelpText::MapHelpText(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("HelpText"));
  setAccessibleName(QStringLiteral("How to make a map"));
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Plain text, so the quotes and parentheses in the steps show as written and nothing is taken as
  // rich-text markup.
  setTextFormat(Qt::PlainText);
  QStringList lines;
  for (const char* line : HelpLines)
    lines << QString::fromLatin1(line);
  // Joining with newlines leaves no blank line after the last step.
  setText(lines.join(QLatin1Char('\n')));
}
