// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/stationeryforms.h"

#include "print/printercanvas.h"
#include "shell/dialogs.h"
#include "shell/fieldbinding.h"
#include "shell/guarded.h"
#include "store/table.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

QCheckBox* namedCheckBox(const QString& name, const QString& caption, QWidget* parent) {
  auto* box = new QCheckBox(caption, parent);
  box->setObjectName(name);
  return box;
}

QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// Wrapping is off, so each line seen in the box is a line of the text itself, not a wrapped piece
// of a longer one.
QPlainTextEdit* namedMemo(const char* name, const QString& accessibleName, QWidget* parent) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setObjectName(QLatin1String(name));
  edit->setAccessibleName(accessibleName);
  edit->setLineWrapMode(QPlainTextEdit::NoWrap);
  return edit;
}

QLabel* captionFor(const QString& text, QWidget* buddy, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setBuddy(buddy);
  // When the buddy shares the label's parent, the label alone names it and the buddy's accessible
  // name is left as it was.
  if (buddy->parentWidget() != parent)
    buddy->setAccessibleName(text);
  return label;
}

// The edit is bound to the settings field through FieldBinding. On editingFinished, fraction
// conversion runs and may rewrite both the box and the field.
MarginBox::MarginBox(const char* editName, const QString& field, const char* upName,
                     const char* downName, Table& settings, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_field(field), m_settings(settings) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(1);
  m_edit->setObjectName(QLatin1String(editName));
  m_edit->setMaximumWidth(80);
  FieldBinding::bind(dialogs, m_edit, settings, field);
  connectGuarded(dialogs, m_edit, &QLineEdit::editingFinished, this,
                 [this, &dialogs] { convertFractionIn(*m_edit, m_settings, dialogs); });
  row->addWidget(m_edit);

  auto* buttons = new QVBoxLayout;
  buttons->setSpacing(0);
  // Each arrow button is 18 by 12 pixels. The buttons are stacked in a zero-spacing column beside
  // the edit, up above down in the order they are added.
  const auto nudgeButton = [this, buttons, &dialogs](const char* name, Qt::ArrowType arrow, bool up,
                                                     const QString& accessible) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(name));
    button->setArrowType(arrow);
    button->setToolTip(QStringLiteral("Change Value"));
    button->setAccessibleName(accessible);
    button->setFixedSize(18, 12);
    connectGuarded(dialogs, button, &QToolButton::clicked, this, [this, up] { nudge(up); });
    buttons->addWidget(button);
  };
  nudgeButton(upName, Qt::UpArrow, true, QStringLiteral("Increase by 1/8 inch"));
  nudgeButton(downName, Qt::DownArrow, false, QStringLiteral("Decrease by 1/8 inch"));
  row->addLayout(buttons);
}

// The stepped value is written to the settings field, not to the edit, which is not set here. If
// the table is closed, writeSettings does nothing and the nudge is lost.
void MarginBox::nudge(bool up) {
  writeSettings(m_settings, {{m_field, InchEntry::nudge(m_edit->text(), up)}});
}

// A closed table makes the whole call do nothing. Otherwise every value goes into one edit and one
// post, so the fields are stored together.
void writeSettings(Table& settings, const QList<QPair<QString, QVariant>>& values) {
  if (!settings.isOpen())
    return;
  settings.edit();
  for (const auto& [field, value] : values)
    settings.setValue(field, value);
  settings.post();
}

// Unlike writeSettings, this neither checks that the table is open nor posts, so the caller must
// post. Bool variants go through setBoolean; every other type is stored as its string form, so a
// double 0.5 is stored as "0.5".
void editSetting(Table& settings, const QString& field, const QVariant& value) {
  settings.edit();
  if (value.typeId() == QMetaType::Bool)
    settings.setBoolean(field, value.toBool());
  else
    settings.setString(field, value.toString());
}

// Unchanged and Invalid return before the box is touched; Invalid shows a message and leaves the
// text for the user to correct. DashMissing shows its message, puts focus back in the box, and
// still writes the converted text as Converted does. The field is stored only when the box has a
// binding, under the binding's field name.
void convertFractionIn(QLineEdit& edit, Table& settings, Dialogs& dialogs) {
  const InchEntry::Fraction result = InchEntry::convertFraction(edit.text());
  const FieldBinding* binding = FieldBinding::of(&edit);
  switch (result.outcome) {
  case InchEntry::Fraction::Outcome::Unchanged:
    return;
  case InchEntry::Fraction::Outcome::Invalid:
    dialogs.message(InchEntry::invalidEntryMessage(edit.text()));
    return;
  case InchEntry::Fraction::Outcome::DashMissing:
    dialogs.message(InchEntry::dashMissingMessage());
    edit.setFocus();
    break;
  case InchEntry::Fraction::Outcome::Converted:
    break;
  }
  edit.setText(result.text);
  if (binding)
    writeSettings(settings, {{binding->field(), result.text}});
}

// On cancel this returns false with the target and the settings untouched. The colour field is
// rewritten from the target's existing colour. The size is stored as a double of pointSize(),
// which Qt reports as -1 for a pixel-sized font.
bool chooseStationeryFont(Dialogs& dialogs, Table& settings, const StoredFontFields& f,
                          StationeryFont& target, QWidget* parent) {
  const std::optional<QFont> chosen = dialogs.chooseFont(target.font, parent);
  if (!chosen)
    return false;
  target.font = *chosen;
  writeSettings(settings, {{f.name, chosen->family()},
                           {f.size, double(chosen->pointSize())},
                           {f.color, colorToStored(target.color)},
                           {f.italic, chosen->italic()},
                           {f.bold, chosen->bold()}});
  return true;
}

// Both dots-per-inch divisors are held at 1 or more, so a canvas reporting 0 cannot divide by
// zero. Worked example: 5100 by 6600 dots at 600 dpi gives max(8.5, 11) = 11 inches.
double longerPageSideInches(const PrinterCanvas& canvas) {
  return qMax(double(canvas.pageWidth()) / qMax(1, canvas.dotsPerInchX()),
              double(canvas.pageHeight()) / qMax(1, canvas.dotsPerInchY()));
}

std::optional<QList<double>> readInches(Dialogs& dialogs, const PrinterCanvas& canvas,
                                        const QList<QLineEdit*>& boxes,
                                        InchEntry::Measure measure) {
  return readInches(dialogs, longerPageSideInches(canvas), boxes, measure);
}

// Stops at the first bad box: it shows the warning, focuses that box and returns nothing, dropping
// values already read. An empty list of boxes gives an empty list.
std::optional<QList<double>> readInches(Dialogs& dialogs, double page,
                                        const QList<QLineEdit*>& boxes,
                                        InchEntry::Measure measure) {
  QList<double> values;
  for (QLineEdit* box : boxes) {
    const std::optional<double> value = InchEntry::readMeasure(box->text(), measure, page);
    if (!value) {
      dialogs.message(InchEntry::invalidNumberMessage(box->text(), measure, page),
                      QStringLiteral("Vowcraft"), Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
      box->setFocus();
      return std::nullopt;
    }
    values << *value;
  }
  return values;
}
