// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class ShortDateFormat;

// What the "Set To-Do List Filter" dialog asks for, turned into the to-do table's filter.
struct ToDoSelection {
  enum class Show { All, Unchecked, Checked };
  Show show = Show::All;
  bool assigned = false;
  QString name; // compared with the whole Assign To text, case-sensitively
  bool dated = false;
  QString startText; // as typed, in the short date format
  QString endText;
};

struct ToDoFilter {
  QString text;  // empty: filtering off
  QString error; // "Not Valid Start Date" or "Not Valid End Date"; the filter is not applied
};

// Builds the filter text. Values go through filterQuote(), so a name with an apostrophe
// filters as typed; the dates are read and written back in `dateFormat`, the to-do table's.
ToDoFilter buildToDoFilter(const ToDoSelection& selection, const ShortDateFormat& dateFormat);

// The caption of the assign box: it reads as a further condition when a done/not-done
// option is chosen with it.
QString assignCaption(const ToDoSelection& selection);
