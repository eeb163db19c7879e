// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatingplanfile.h"

#include <QDir>

// Seeds `contents` with the remembered font and kept number before the read, then keeps whatever
// the read leaves in them for the next write. m_savable follows whether the read was complete, so
// a file read only in part blocks every later write until setSavable is called.
SeatingFileRead SeatingPlanFile::read(const QString& path, SeatingFileContents& contents) {
  contents.font = m_font;
  contents.keptNumber = m_keptNumber;
  SeatingFileRead read = readSeatingFile(path, contents);
  m_font = contents.font;
  m_keptNumber = contents.keptNumber;
  m_savable = read.isComplete();
  return read;
}

void SeatingPlanFile::write(const QString& path, SeatingFileContents contents) const {
  // This check comes before anything else, so a plan from a partial read is never written.
  requireSavable(path);
  // `contents` is a copy, so the font and number it came with are replaced here without touching
  // the caller's value.
  contents.font = m_font;
  contents.keptNumber = m_keptNumber;
  writeSeatingFile(path, contents);
}

void SeatingPlanFile::requireSavable(const QString& path) const {
  // This throws only while the last read stopped part way and setSavable has not been called
  // since.
  if (!m_savable)
    throw SeatingFileError(
        QStringLiteral("The seating plan was not saved to %1: that file could not be read whole, "
                       "and saving the part that was read would lose the rest of it.\n\nUse "
                       "Create Tree to make the plan again, or restore %2 from a backup on the "
                       "File Utilities page.")
            .arg(QDir::toNativeSeparators(path), SeatingFileName));
}

QString SeatingPlanFile::partlyReadMessage(const SeatingFileRead& read, bool tablesRead) {
  // The read's own error comes first, followed by a blank line; the sentence about shown tables is
  // added only when `tablesRead` is true.
  QString message = read.error + QStringLiteral("\n\n");
  if (tablesRead)
    message += QStringLiteral("The tables read before that line are shown; Save Tree and Find "
                              "New Guests stay off, so that the rest of the file is not lost. ");
  message += QStringLiteral("Use Create Tree to make the plan again from your guest list, or "
                            "restore %1 from a backup on the File Utilities page.")
                 .arg(SeatingFileName);
  return message;
}
