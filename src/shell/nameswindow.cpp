#include "shell/nameswindow.h"

#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/settingsrecord.h"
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

NamesWindow::NamesWindow(Table& settings, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_settings(settings) {
  setObjectName(QStringLiteral("NamesWindow"));
  setWindowTitle(tr("Names"));
  setModal(false);
  setFixedSize(332, 156);

  m_bride = new QLineEdit(this);
  m_bride->setObjectName(QStringLiteral("BridesName"));
  m_groom = new QLineEdit(this);
  m_groom->setObjectName(QStringLiteral("GroomsName"));
  for (QLineEdit* edit : {m_bride, m_groom})
    edit->setMaxLength(NameLength);
  FieldBinding::bind(m_bride, settings, QStringLiteral("BridesName"));
  FieldBinding::bind(m_groom, settings, QStringLiteral("GroomsName"));

  auto* brideCaption = new QLabel(tr("Brides Name"), this);
  brideCaption->setBuddy(m_bride);
  auto* groomCaption = new QLabel(tr("Grooms Name"), this);
  groomCaption->setBuddy(m_groom);

  auto* fontButton = new QPushButton(tr("&Font"), this);
  fontButton->setObjectName(QStringLiteral("FontButton"));
  auto* doneButton = new QPushButton(tr("&Done"), this);
  doneButton->setObjectName(QStringLiteral("DoneButton"));
  doneButton->setDefault(true);
  connect(fontButton, &QPushButton::clicked, this, &NamesWindow::chooseFont);
  connect(doneButton, &QPushButton::clicked, this, &NamesWindow::finish);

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
  QFont initial(SettingsRecord::readText(m_settings, QStringLiteral("FontName")));
  const int points = SettingsRecord::readInteger(m_settings, QStringLiteral("FontSize"));
  if (points > 0)
    initial.setPointSize(points);
  const std::optional<QFont> chosen = Dialogs::instance().chooseFont(initial, this);
  if (!chosen)
    return;
  // The cover shows the new font only when the names are laid out again ("&Done").
  try {
    m_settings.edit();
  } catch (const StoreError&) {
  }
  try {
    m_settings.setString(QStringLiteral("FontName"), chosen->family());
    m_settings.setInteger(QStringLiteral("FontSize"), qMax(1, chosen->pointSize()));
  } catch (const StoreError& error) {
    Dialogs::instance().message(error.message(), QString(), Dialogs::Buttons::Ok,
                                Dialogs::Icon::Warning);
    return;
  }
  try {
    m_settings.post();
  } catch (const StoreError&) {
  }
}

void NamesWindow::finish() {
  Q_EMIT done();
  // Posting here keeps the names safe even if the program never closes normally.
  try {
    if (m_settings.isOpen() && m_settings.isEditing())
      m_settings.post();
  } catch (const StoreError&) {
  }
  close();
}
