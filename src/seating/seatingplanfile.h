// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/file/seatingfile.h"

#include <QString>

// What the seating page keeps of its plan's file from one read or write to the next: the trees'
// font and the kept number go back into the file as they came, and a plan that a read left
// part way is never written over the whole file.
class SeatingPlanFile {
public:
  // Reads `path` into `contents`, whose options stand for what the file does not say.
  SeatingFileRead read(const QString& path, SeatingFileContents& contents);
  // Writes the plan and the two options of `contents` with the font and number kept. Throws
  // SeatingFileError naming the file when it cannot, or when the plan may not be written.
  void write(const QString& path, SeatingFileContents contents) const;
  void requireSavable(const QString& path) const;
  // A plan made anew from the guest list may be written again.
  void setSavable() { m_savable = true; }
  const SeatingFont& font() const { return m_font; }

  // What the user is told of a read that stopped part way (`tablesRead`: some of the plan is
  // shown all the same).
  static QString partlyReadMessage(const SeatingFileRead& read, bool tablesRead);

private:
  SeatingFont m_font;
  int m_keptNumber = 0; // line 8 of the file, written back as read
  // False while the plan on screen is what a read that stopped part way left: saving it
  // would replace the whole file with a part of it.
  bool m_savable = true;
};
