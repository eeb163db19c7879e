// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/closingsave.h"

#include "shell/appcontext.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/recoveryfile.h"
#include "store/storeerror.h"
#include "store/table.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

enum EndBoxResult { CancelResult = QDialog::Rejected, TryAgainResult = 2, ExitUnsavedResult = 3 };

// The question of an end that could not save everything. Escape cancels: the run goes on
// and nothing is lost.
int askAtEnd(Dialogs& dialogs, const QList<SaveFailure>& failures, QWidget* parent) {
  QDialog box(parent);
  box.setObjectName(QStringLiteral("ClosingSaveFailed"));
  box.setWindowTitle(QStringLiteral("Vowcraft - Not Saved"));
  auto* layout = new QVBoxLayout(&box);
  auto* row = new QHBoxLayout;
  auto* icon = new QLabel(&box);
  const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
  icon->setPixmap(box.style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(size, size));
  row->addWidget(icon, 0, Qt::AlignTop);
  auto* text = new QLabel(
      QStringLiteral("Vowcraft could not save everything before ending:\n\n%1\n\nTry Again once "
                     "the cause is mended (free some disk space, or make the file writable). "
                     "Exit Without Saving loses what was typed there. Cancel goes back to "
                     "Vowcraft.")
          .arg(describeFailures(failures)),
      &box);
  text->setObjectName(QStringLiteral("FailureText"));
  text->setWordWrap(true);
  text->setTextInteractionFlags(Qt::TextSelectableByMouse);
  text->setMinimumWidth(420);
  row->addWidget(text, 1);
  layout->addLayout(row);

  auto* buttons = new QDialogButtonBox(&box);
  auto* tryAgain = buttons->addButton(QStringLiteral("&Try Again"), QDialogButtonBox::AcceptRole);
  tryAgain->setObjectName(QStringLiteral("TryAgainButton"));
  tryAgain->setDefault(true);
  auto* exitUnsaved =
      buttons->addButton(QStringLiteral("E&xit Without Saving"), QDialogButtonBox::DestructiveRole);
  exitUnsaved->setObjectName(QStringLiteral("ExitWithoutSavingButton"));
  auto* cancel = buttons->addButton(QDialogButtonBox::Cancel);
  cancel->setObjectName(QStringLiteral("CancelButton"));
  QObject::connect(tryAgain, &QPushButton::clicked, &box, [&box] { box.done(TryAgainResult); });
  QObject::connect(exitUnsaved, &QPushButton::clicked, &box,
                   [&box] { box.done(ExitUnsavedResult); });
  QObject::connect(cancel, &QPushButton::clicked, &box, &QDialog::reject);
  layout->addWidget(buttons);
  return dialogs.exec(box);
}

} // namespace

QList<SaveFailure> saveAllDataFiles(AppContext& context) {
  BusyGuard busy(context.state());
  FieldBinding::commitAll(); // text still sitting in a box, e.g. a date being typed

  QList<SaveFailure> failures;
  DataModule& data = context.data();
  QList<Table*> tables = {&data.toDo, &data.settings, &data.guests, &data.groups};
  for (const auto& openTables : context.hooks().openTables) {
    try {
      tables += openTables();
    } catch (const std::exception& error) {
      // What a subsystem cannot even list cannot be saved: say so with the rest.
      failures.append({QStringLiteral("The tables of a page"), QString::fromUtf8(error.what())});
    }
  }
  for (Table* table : tables) {
    // Only a record being edited is posted: starting an edit on an empty table would
    // insert a blank record.
    try {
      if (table && table->isOpen() && table->isEditing())
        table->post();
    } catch (const std::exception& error) {
      // The table keeps what was typed; the others are saved all the same.
      failures.append({table->tableName(), QString::fromUtf8(error.what()), table});
    }
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  for (const ClosingSaveStep& step : context.hooks().closingSave) {
    try {
      if (step.save)
        step.save();
    } catch (const std::exception& error) {
      failures.append({step.name, QString::fromUtf8(error.what())});
    }
  }
  for (const SaveFailure& failure : std::as_const(failures))
    qWarning().noquote() << "Not saved:" << failure.file << "-" << failure.reason;
  return failures;
}

QString describeFailures(const QList<SaveFailure>& failures) {
  QStringList lines;
  for (const SaveFailure& failure : failures)
    lines << (failure.reason.contains(failure.file)
                  ? failure.reason
                  : QStringLiteral("%1: %2").arg(failure.file, failure.reason));
  return lines.join(u'\n');
}

EndChoice saveBeforeEnd(AppContext& context, QWidget* parent) {
  for (;;) {
    const QList<SaveFailure> failures = saveAllDataFiles(context);
    if (failures.isEmpty())
      return EndChoice::Saved;
    switch (askAtEnd(context.dialogs(), failures, parent)) {
    case TryAgainResult:
      continue;
    case ExitUnsavedResult:
      return EndChoice::ExitWithoutSaving;
    default:
      return EndChoice::Cancel;
    }
  }
}

QList<SaveFailure> saveOrKeepForRecovery(AppContext& context, QStringList* recoveryFiles) {
  QList<SaveFailure> failures = saveAllDataFiles(context); // returned, so not const
  for (const SaveFailure& failure : std::as_const(failures)) {
    if (!failure.table || !failure.table->isOpen() || !failure.table->isEditing())
      continue; // a step keeps its own work, or cannot
    try {
      // An earlier end of this run (a logout) kept this table's record already: replace it.
      QString replacing;
      const QString stem = failure.table->filePath() + u'.';
      if (recoveryFiles)
        for (const QString& file : std::as_const(*recoveryFiles))
          if (file.startsWith(stem) && !file.mid(stem.size()).contains(u'/'))
            replacing = file;
      const QString kept = RecoveryFile::keep(*failure.table, context.clock().now(), replacing);
      qWarning().noquote() << "What was typed in" << failure.file << "is kept in" << kept;
      if (recoveryFiles && !recoveryFiles->contains(kept))
        recoveryFiles->append(kept);
    } catch (const std::exception& error) {
      // Nobody can be asked and nowhere is left to write: the log is the last word.
      logIgnoredError(failure.file, "keeping unsaved data for the next start", error);
    }
  }
  return failures;
}
