// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatrules.h"

#include <QWidget>

class QListWidget;
class QPushButton;

// The couple's seating rules beside the plan: a line for each rule ("Ann Lee sits with Bob
// Roe"), buttons that ask for a rule between the two people chosen, and one that removes the
// rule chosen in the list. What the buttons do is the screen's.
class SeatRulesPanel : public QWidget {
  Q_OBJECT

public:
  explicit SeatRulesPanel(QWidget* parent = nullptr);

  // Shows `rules`, named by `name`, keeping the chosen line when it is still there.
  void setRules(const QList<SeatRule>& rules, const SeatPersonNamer& name);

  QListWidget* list() const { return m_list; }
  QPushButton* togetherButton() const { return m_together; }
  QPushButton* apartButton() const { return m_apart; }
  QPushButton* removeButton() const { return m_remove; }

Q_SIGNALS:
  void ruleRequested(SeatRuleKind kind);
  void removeRequested(qint64 ruleId);

private:
  void updateRemove();

  QListWidget* m_list = nullptr;
  QPushButton* m_together = nullptr;
  QPushButton* m_apart = nullptr;
  QPushButton* m_remove = nullptr;
};
