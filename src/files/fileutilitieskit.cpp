// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/fileutilitieskit.h"

#include "files/backup.h"
#include "files/fileserror.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/settingsfields.h"
#include "store/table.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace fileutilities {

namespace {
const QString BackupPathField = SettingsField::BackupPath;
} // namespace

// `parent` may be null, and the caller then places the label itself. `style` is a Latin-1 style
// sheet such as Red. With null the label keeps its default look.
QLabel* note(const QString& text, QWidget* parent, const char* style) {
  auto* label = new QLabel(text, parent);
  label->setWordWrap(true);
  if (style)
    label->setStyleSheet(QString::fromLatin1(style));
  return label;
}

QPushButton* button(const QString& text, const QString& objectName, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(objectName);
  return b;
}

// The box accepts at most 64 characters. It is bound only when the settings table is open and has
// the backup-path field. Otherwise it is a plain box whose text is never stored.
QLineEdit* createBackupPathBox(Table& settings, Dialogs& dialogs, const QString& objectName,
                               QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(objectName);
  box->setMaxLength(64);
  if (settings.isOpen() && settings.hasField(BackupPathField))
    FieldBinding::bind(dialogs, box, settings, BackupPathField);
  return box;
}

// The open tables are saved first, so that a copy made from disk holds the latest edits. The
// stored path is trimmed, so " C:\Backup " is tested as "C:\Backup".
QString savedBackupFolder(const ProgramControl& program, Table& settings, Dialogs& dialogs,
                          QWidget* parent) {
  if (program.closingSave)
    program.closingSave();
  const QString path = settings.isOpen() ? settings.asString(BackupPathField).trimmed() : QString();
  if (!path.isEmpty() && QFileInfo(path).isDir())
    return QFileInfo(path).absoluteFilePath();
  dialogs.message(notAFolderMessage(path), QStringLiteral("Backup Path"), Dialogs::Buttons::Ok,
                  Dialogs::Icon::Warning);
  const QString chosen = dialogs.existingDirectory(QStringLiteral("Backup to/Restore from Path"),
                                                   QDir::homePath(), parent);
  // A folder the user picks is stored with native separators for the next attempt. The function
  // still returns empty, so the caller stops this run and the user starts again.
  if (!chosen.isEmpty() && settings.isOpen()) {
    settings.edit();
    settings.setString(BackupPathField, QDir::toNativeSeparators(chosen));
    settings.post();
  }
  return QString();
}

// Only FilesError is caught and shown. Any other exception passes through to the caller.
bool succeeds(Dialogs& dialogs, const QString& caption, const std::function<void()>& work) {
  try {
    work();
    return true;
  } catch (const FilesError& error) {
    dialogs.message(error.message(), caption, Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    return false;
  }
}

} // namespace fileutilities
