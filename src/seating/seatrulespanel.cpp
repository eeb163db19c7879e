// SPDX-License-Identifier: GPL-3.0-or-later
#include "seating/seatrulespanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

SeatRulesPanel::SeatRulesPanel(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("SeatRulesPanel"));
  auto* hint = new QLabel(QStringLiteral("Ctrl+click two people, then Together or Apart."), this);
  hint->setObjectName(QStringLiteral("SeatRulesHint"));
  hint->setToolTip(QStringLiteral("Click a person, Ctrl+click another (in the plan or in the "
                                  "\"Not Seated\" list), then press Together or Apart."));
  m_together = new QPushButton(QStringLiteral("T&ogether"), this);
  m_together->setObjectName(QStringLiteral("SitTogetherButton"));
  m_together->setToolTip(QStringLiteral("The two people chosen sit at the same table"));
  m_apart = new QPushButton(QStringLiteral("&Apart"), this);
  m_apart->setObjectName(QStringLiteral("SitApartButton"));
  m_apart->setToolTip(QStringLiteral("The two people chosen sit at different tables"));
  m_list = new QListWidget(this);
  m_list->setObjectName(QStringLiteral("SeatRulesList"));
  m_list->setAccessibleName(QStringLiteral("Seating rules"));
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setWordWrap(true);
  m_remove = new QPushButton(QStringLiteral("Re&move Rule"), this);
  m_remove->setObjectName(QStringLiteral("RemoveRuleButton"));
  // No button becomes the default on Enter; accessible names drop the mnemonic marker, so
  // "T&ogether" reads "Together".
  for (QPushButton* button : {m_together, m_apart, m_remove}) {
    button->setAutoDefault(false);
    button->setAccessibleName(button->text().remove(QLatin1Char('&')));
  }

  // The hint and the list take the width; the buttons stand beside them.
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  grid->addWidget(hint, 0, 0);
  grid->addWidget(m_list, 1, 0, 3, 1);
  grid->addWidget(m_together, 0, 1);
  grid->addWidget(m_apart, 1, 1);
  grid->addWidget(m_remove, 2, 1);
  grid->setColumnStretch(0, 1);
  grid->setRowStretch(3, 1);

  // The panel only emits requests; whoever handles them decides and calls setRules with the
  // result.
  connect(m_together, &QPushButton::clicked, this,
          [this] { Q_EMIT ruleRequested(SeatRuleKind::Together); });
  connect(m_apart, &QPushButton::clicked, this,
          [this] { Q_EMIT ruleRequested(SeatRuleKind::Apart); });
  connect(m_remove, &QPushButton::clicked, this, [this] {
    // A current item can exist with nothing selected, so the item must also be selected; the
    // rule's RecordID is taken from the item's user data.
    if (QListWidgetItem* item = m_list->currentItem(); item && item->isSelected())
      Q_EMIT removeRequested(item->data(Qt::UserRole).toLongLong());
  });
  connect(m_list, &QListWidget::itemSelectionChanged, this, [this] { updateRemove(); });
  updateRemove();
}

// Remembers the current rule's id, rebuilds the list and makes the item with that id current again
// when the rule is still there.
void SeatRulesPanel::setRules(const QList<SeatRule>& rules, const SeatPersonNamer& name) {
  QListWidgetItem* current = m_list->currentItem();
  const qint64 chosen = current ? current->data(Qt::UserRole).toLongLong() : 0;
  m_list->clear();
  for (const SeatRule& rule : rules) {
    auto* item = new QListWidgetItem(seatRuleText(rule, name), m_list);
    item->setData(Qt::UserRole, rule.id);
    if (rule.id == chosen)
      m_list->setCurrentItem(item);
  }
  // Clearing and rebuilding can change the selection, so the Remove button is updated again.
  updateRemove();
}

// Remove is enabled only while a rule is selected.
void SeatRulesPanel::updateRemove() { m_remove->setEnabled(!m_list->selectedItems().isEmpty()); }
