// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/fieldbinding.h"

#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "store/shortdateformat.h"
#include "store/table.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

FieldBinding::FieldBinding(Dialogs& dialogs, QWidget* editor, Kind kind, Table& table,
                           const QString& field)
    : QObject(editor), m_dialogs(dialogs), m_editor(editor), m_kind(kind), m_table(&table),
      m_field(field) {
  connectGuarded(m_dialogs, &table, &Table::recordChanged, this, &FieldBinding::refresh);
  connectGuarded(m_dialogs, &table, &Table::fieldChanged, this, [this](const QString& name) {
    if (!m_writing && name.compare(m_field, Qt::CaseInsensitive) == 0)
      refresh();
  });

  if (auto* line = qobject_cast<QLineEdit*>(editor)) {
    // textEdited fires for the user's typing only, never for setText.
    connectGuarded(m_dialogs, line, &QLineEdit::textEdited, this, &FieldBinding::onEditorChanged);
    connectGuarded(m_dialogs, line, &QLineEdit::editingFinished, this,
                   &FieldBinding::onEditingFinished);
  } else if (auto* check = qobject_cast<QCheckBox*>(editor)) {
    connectGuarded(m_dialogs, check, &QCheckBox::clicked, this, &FieldBinding::onEditorChanged);
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(editor)) {
    connectGuarded(m_dialogs, memo, &QPlainTextEdit::textChanged, this,
                   &FieldBinding::onEditorChanged);
  }
  refresh();
}

FieldBinding* FieldBinding::bind(Dialogs& dialogs, QLineEdit* editor, Table& table,
                                 const QString& field) {
  return new FieldBinding(dialogs, editor, Kind::Text, table, field);
}

FieldBinding* FieldBinding::bindDate(Dialogs& dialogs, QLineEdit* editor, Table& table,
                                     const QString& field) {
  return new FieldBinding(dialogs, editor, Kind::Date, table, field);
}

FieldBinding* FieldBinding::bind(Dialogs& dialogs, QCheckBox* editor, Table& table,
                                 const QString& field) {
  return new FieldBinding(dialogs, editor, Kind::Check, table, field);
}

FieldBinding* FieldBinding::bind(Dialogs& dialogs, QPlainTextEdit* editor, Table& table,
                                 const QString& field) {
  return new FieldBinding(dialogs, editor, Kind::Memo, table, field);
}

FieldBinding* FieldBinding::of(QWidget* editor) {
  if (!editor)
    return nullptr;
  return editor->findChild<FieldBinding*>(QString(), Qt::FindDirectChildrenOnly);
}

QWidget* FieldBinding::editor() const { return m_editor; }
Table& FieldBinding::table() const { return *m_table; }
QString FieldBinding::field() const { return m_field; }

void FieldBinding::setField(const QString& field) {
  commit();
  m_field = field;
  refresh();
}

void FieldBinding::refresh() {
  if (!m_editor || !m_table || m_writing)
    return;
  m_updating = true;
  m_dirty = false;
  const bool hasValue = m_table->isOpen() && m_table->hasField(m_field) &&
                        (m_table->isEditing() || !m_table->isEmpty());
  // A table that cannot be written keeps its boxes from taking what it could not store.
  if (m_table->isOpen() && m_table->isReadOnly()) {
    if (auto* line = qobject_cast<QLineEdit*>(m_editor.data()))
      line->setReadOnly(true);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(m_editor.data()))
      memo->setReadOnly(true);
    else
      m_editor->setEnabled(false);
  }
  switch (m_kind) {
  case Kind::Text:
  case Kind::Date: {
    auto* line = static_cast<QLineEdit*>(m_editor.data());
    // A text box takes no more than its field keeps, so nothing typed is cut silently.
    if (m_kind == Kind::Text && m_table->isOpen() && m_table->hasField(m_field)) {
      const FieldDef& def = m_table->fieldDef(m_field);
      if (def.type == FieldType::Text && def.size > 0)
        line->setMaxLength(def.size);
    }
    const QString text = hasValue ? m_table->asString(m_field) : QString();
    if (line->text() != text) {
      const int cursor = line->cursorPosition();
      line->setText(text);
      line->setCursorPosition(qMin(cursor, int(text.size())));
    }
    break;
  }
  case Kind::Check:
    // A flag with no value shows unchecked.
    static_cast<QCheckBox*>(m_editor.data())->setChecked(hasValue && m_table->asBoolean(m_field));
    break;
  case Kind::Memo: {
    auto* memo = static_cast<QPlainTextEdit*>(m_editor.data());
    const QString text = hasValue ? m_table->asString(m_field) : QString();
    if (memo->toPlainText() != text)
      memo->setPlainText(text);
    break;
  }
  }
  m_updating = false;
}

QString FieldBinding::editorText() const {
  switch (m_kind) {
  case Kind::Text:
  case Kind::Date:
    return static_cast<QLineEdit*>(m_editor.data())->text();
  case Kind::Memo:
    return static_cast<QPlainTextEdit*>(m_editor.data())->toPlainText();
  case Kind::Check:
    break;
  }
  return QString();
}

void FieldBinding::onEditorChanged() {
  if (m_updating || !m_editor || !m_table)
    return;
  m_dirty = true;
  // A half-typed date cannot be stored yet; it is written once it reads as a date (or
  // when the box is left), so the record never holds a wrong day.
  if (m_kind == Kind::Date) {
    const QString text = editorText().trimmed();
    if (!text.isEmpty() && !m_table->dateFormat().parse(text).isValid())
      return;
  }
  write(false);
}

void FieldBinding::onEditingFinished() {
  if (m_dirty && m_editor && m_table && !write(true))
    refresh(); // the user was told why; show what the record holds
}

bool FieldBinding::commit() { return !m_dirty || !m_editor || !m_table || write(false); }

void FieldBinding::commitAll() {
  // A binding is a child of its editor, and every editor sits under some parentless window
  // (a dialog with a parent is reached through it).
  QList<QPointer<FieldBinding>> bindings;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->parentWidget())
      continue;
    for (FieldBinding* binding : window->findChildren<FieldBinding*>())
      bindings.append(binding);
  }
  // A write may rebuild a screen; a binding gone by its turn is skipped.
  for (const QPointer<FieldBinding>& binding : bindings)
    if (binding)
      binding->commit();
}

bool FieldBinding::write(bool reportErrors) {
  if (!m_table || !m_table->isOpen())
    return false;
  m_writing = true;
  try {
    m_table->edit();
    switch (m_kind) {
    case Kind::Text:
    case Kind::Memo:
      m_table->setString(m_field, editorText());
      break;
    case Kind::Date: {
      const QString text = editorText().trimmed();
      const QDate date = m_table->dateFormat().parse(text);
      if (!text.isEmpty() && !date.isValid())
        throw StoreError(QStringLiteral("'%1' is not a valid date.").arg(text));
      m_table->setDate(m_field, date);
      break;
    }
    case Kind::Check:
      m_table->setBoolean(m_field, static_cast<QCheckBox*>(m_editor.data())->isChecked());
      break;
    }
  } catch (const StoreError& error) {
    m_writing = false;
    if (reportErrors)
      m_dialogs.showError(error.message());
    return false;
  }
  m_writing = false;
  m_dirty = false;
  Q_EMIT userChanged();
  return true;
}
