#include "shell/recordnavigator.h"

#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "store/table.h"

#include <QHBoxLayout>
#include <QToolButton>

RecordNavigator::RecordNavigator(Table& table, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_table(table), m_dialogs(dialogs) {
  struct Face {
    const char* glyph;
    const char* tip;
    const char* name;
  };
  static const Face faces[ButtonCount] = {
      {"|\u25C0", "First record", "First"}, {"\u25C0", "Prior record", "Prior"},
      {"\u25B6", "Next record", "Next"},    {"\u25B6|", "Last record", "Last"},
      {"+", "Insert record", "Insert"},     {"\u2212", "Delete record", "Delete"},
      {"\u2713", "Post edit", "Post"},      {"\u2717", "Cancel edit", "Cancel"}};
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (int i = 0; i < ButtonCount; ++i) {
    auto* button = new QToolButton(this);
    button->setText(QString::fromUtf8(faces[i].glyph));
    button->setToolTip(QString::fromUtf8(faces[i].tip));
    button->setObjectName(QStringLiteral("Nav") + QString::fromUtf8(faces[i].name));
    button->setAutoRaise(false);
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedWidth(17);
    connectGuarded(m_dialogs, button, &QToolButton::clicked, this, [this, i] { run(Button(i)); });
    row->addWidget(button);
    m_buttons[i] = button;
  }
}

void RecordNavigator::setButtonHeight(int height) {
  for (QToolButton* button : m_buttons)
    button->setFixedHeight(height);
}

void RecordNavigator::run(Button which) {
  if (!m_table.isOpen())
    return;
  try {
    switch (which) {
    case First:
      m_table.first();
      break;
    case Prior:
      m_table.prior();
      break;
    case Next:
      m_table.next();
      break;
    case Last:
      m_table.last();
      break;
    case Insert:
      m_table.insert();
      break;
    case Delete:
      if (m_table.isEditing()) {
        try {
          m_table.post();
        } catch (const StoreError& error) {
          // A record that cannot be saved can still be deleted.
          logIgnoredError(m_table.tableName(), "post before delete", error);
        }
      }
      if (m_table.isEmpty() || (confirmDelete && !confirmDelete()))
        return;
      m_table.deleteRecord();
      break;
    case Post:
      if (m_table.isEditing())
        m_table.post();
      break;
    case Cancel:
      m_table.cancel();
      break;
    case ButtonCount:
      break;
    }
  } catch (const StoreError& error) {
    m_dialogs.showError(error.message());
  }
  Q_EMIT clicked(which);
}
