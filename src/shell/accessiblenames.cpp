// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/accessiblenames.h"

#include <QLineEdit>
#include <QPointer>

void nameAfterCaption(QWidget* control, const QLineEdit* caption, const QString& suffix,
                      const QString& fallback) {
  // The QPointer makes the lambda do nothing once the control is gone, and using the control as
  // the connection's context ends the link when it is destroyed.
  const auto rename = [control = QPointer<QWidget>(control), suffix,
                       fallback](const QString& text) {
    if (!control)
      return;
    const QString shown = text.simplified();
    const QString name = shown.isEmpty() ? fallback : shown;
    control->setAccessibleName(suffix.isEmpty() ? name : name + u' ' + suffix);
  };
  // Run once, so the control is named before the caption first changes.
  rename(caption->text());
  QObject::connect(caption, &QLineEdit::textChanged, control, rename);
}
