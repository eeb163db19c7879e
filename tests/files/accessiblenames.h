// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

// The object names of the controls under `root` that a screen reader could not name: the
// name they were given, or the text of their label (buddy), button or box.
inline QStringList controlsWithoutAccessibleName(const QWidget& root) {
  QStringList unnamed;
  for (QWidget* widget : root.findChildren<QWidget*>()) {
    if (widget->objectName().isEmpty()) // Qt's own parts (a combo box's popup)
      continue;
    if (!qobject_cast<QAbstractButton*>(widget) && !qobject_cast<QLineEdit*>(widget) &&
        !qobject_cast<QComboBox*>(widget) && !qobject_cast<QAbstractItemView*>(widget))
      continue;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
      unnamed << widget->objectName();
  }
  return unnamed;
}
