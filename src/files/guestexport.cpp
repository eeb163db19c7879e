// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/guestexport.h"

#include "files/fileserror.h"
#include "shell/frozencontrols.h"
#include "shell/guestfields.h"
#include "store/table.h"

#include <QDir>
#include <QSaveFile>

QStringList exportedFields() {
  return {GuestField::FirstN,   GuestField::LastN,   GuestField::AddLine1,
          GuestField::AddLine2, GuestField::City,    GuestField::State,
          GuestField::ZipCode,  GuestField::Country, GuestField::HomePhone};
}

// The field list is built once, on the first call. Each value is quoted with inner quotes doubled,
// so a first name of Ann "Annie" comes out as "Ann ""Annie""". Values are joined by commas and the
// line is ended with CR LF.
QByteArray exportLine(const Table& guests) {
  static const QStringList fields = exportedFields();
  QString line;
  for (const QString& field : fields) {
    if (!line.isEmpty())
      line += u',';
    QString text = guests.asString(field);
    text.replace(u'"', QLatin1String("\"\""));
    line += u'"' + text + u'"';
  }
  return line.toUtf8() + "\r\n";
}

int exportGuests(Table& guests, const QString& path) {
  const QString label = QDir::toNativeSeparators(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw FilesError(QStringLiteral("%1 could not be written: %2").arg(label, file.errorString()));
  // The UTF-8 byte-order mark goes before any guest line.
  file.write("\xEF\xBB\xBF");
  int lines = 0;
  {
    // The controls stay frozen only while the table is scanned. The cursor is moved back to the
    // first guest before they are released.
    FrozenControls frozen(guests);
    // A failed read leaves no half-written file behind: QSaveFile drops it unless committed.
    for (guests.first(); !guests.eof(); guests.next()) {
      file.write(exportLine(guests));
      ++lines;
    }
    guests.first();
  }
  // Only a successful commit replaces the file at `path`. A throw before this point leaves the old
  // file in place.
  if (!file.commit())
    throw FilesError(QStringLiteral("%1 could not be written: %2").arg(label, file.errorString()));
  return lines;
}
