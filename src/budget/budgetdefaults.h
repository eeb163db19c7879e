// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What a new budget holds: the categories in their order, the named items of most of them
// in the order they are filled in, and the payers with their picture keys.
struct DefaultPayer {
  QString name;
  int key;
};

struct DefaultItems {
  QString category;
  QStringList items;
};

class BudgetDefaults {
public:
  static const QStringList& categories();
  static const QList<DefaultItems>& items();
  static const QList<DefaultPayer>& payers();
};
