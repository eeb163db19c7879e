// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/nameswindow.h"

#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "shell/settingsrecord.h"
#include "store/postpending.h"
#include "store/table.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int NameLength = 36; // the size of BridesName and GroomsName
}

NamesWindow::NamesWindow(Table& settings, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_settings(settings), m_dialogs(dialogs) {
  setObjectName(QStringLiteral("NamesWindow"));
  setWindowTitle(tr("Names"));
  setModal(false);
  setFixedSize(332, 156);

  m_bride = new QLineEdit(this);
  m_bride->setObjectName(QStringLiteral("BridesName"));
  m_groom = new QLineEdit(this);
  m_groom->setObjectName(QStringLiteral("GroomsName"));
  // The length limit keeps typed names within the size of the record's fields.
  for (QLineEdit* edit : {m_bride, m_groom})
    edit->setMaxLength(NameLength);
  FieldBinding::bind(dialogs, m_bride, settings, SettingsField::BridesName);
  FieldBinding::bind(dialogs, m_groom, settings, SettingsField::GroomsName);

  auto* brideCaption = new QLabel(tr("Brides Name"), this);
  brideCaption->setBuddy(m_bride);
  auto* groomCaption = new QLabel(tr("Grooms Name"), this);
  groomCaption->setBuddy(m_groom);

  auto* fontButton = new QPushButton(tr("&Font"), this);
  fontButton->setObjectName(QStringLiteral("FontButton"));
  auto* doneButton = new QPushButton(tr("&Done"), this);
  doneButton->setObjectName(QStringLiteral("DoneButton"));
  // Enter in either name field presses Done.
  doneButton->setDefault(true);
  connectGuarded(m_dialogs, fontButton, &QPushButton::clicked, this, &NamesWindow::chooseFont);
  connectGuarded(m_dialogs, doneButton, &QPushButton::clicked, this, &NamesWindow::finish);

  auto* grid = new QGridLayout;
  grid->setVerticalSpacing(10);
  grid->addWidget(brideCaption, 0, 0);
  grid->addWidget(m_bride, 0, 1);
  grid->addWidget(groomCaption, 1, 0);
  grid->addWidget(m_groom, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(fontButton);
  buttons->addWidget(doneButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 12, 18, 12);
  layout->addStretch(1);
  layout->addLayout(grid);
  layout->addStretch(2);
  layout->addLayout(buttons);
}

void NamesWindow::chooseFont() {
  // The dialog starts from the stored family. A stored size of zero or less keeps that font's
  // default size.
  QFont initial(SettingsRecord::readText(m_settings, SettingsField::FontName));
  const int points = SettingsRecord::readInteger(m_settings, SettingsField::FontSize);
  if (points > 0)
    initial.setPointSize(points);
  const std::optional<QFont> chosen = m_dialogs.chooseFont(initial, this);
  if (!chosen)
    return;
  // The cover shows the new font only when the names are laid out again ("&Done").
  try {
    // A failed edit is only logged. If the record really cannot be written, the setString and
    // setInteger calls below fail and report it.
    m_settings.edit();
  } catch (const StoreError& error) {
    // Already editing, or a locked record: the writes below report what matters.
    logIgnoredError(m_settings.tableName(), "edit for the cover font", error);
  }
  try {
    m_settings.setString(SettingsField::FontName, chosen->family());
    // pointSize() is -1 for a font sized in pixels, and it is stored as 1 then.
    m_settings.setInteger(SettingsField::FontSize, qMax(1, chosen->pointSize()));
  } catch (const StoreError& error) {
    m_dialogs.showError(error.message());
    // Returns without posting after a failed write, so nothing half-set is posted.
    return;
  }
  postPending(m_settings, "of the cover font");
}

void NamesWindow::finish() {
  // The signal comes first, so the cover is laid out again (layoutCoverNames in the main window)
  // before the post and the close.
  Q_EMIT namesChosen();
  // Posting here keeps the names safe even if the program never closes normally.
  // The window closes anyway; the closing save posts the names again.
  postPending(m_settings, "of the names");
  close();
}
