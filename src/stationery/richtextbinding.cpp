// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/richtextbinding.h"

#include "richtext/rtfreader.h"
#include "richtext/rtfwriter.h"
#include "store/table.h"

#include <QTextEdit>

// Parented to the editor, the binding is deleted along with it; a record move always refreshes, a
// field change only when its name matches m_field in any letter case.
RichTextBinding::RichTextBinding(QTextEdit* editor, Table& table, const QString& field,
                                 PlainStyle plainStyle)
    : QObject(editor), m_editor(editor), m_table(table), m_field(field),
      m_plainStyle(std::move(plainStyle)) {
  connect(&table, &Table::recordChanged, this, &RichTextBinding::refresh);
  connect(&table, &Table::fieldChanged, this, [this](const QString& name) {
    if (name.compare(m_field, Qt::CaseInsensitive) == 0)
      refresh();
  });
  connect(editor, &QTextEdit::textChanged, this, &RichTextBinding::onContentsChanged);
  refresh();
}

void RichTextBinding::setField(const QString& field) {
  // Pending edits are written to the old field before m_field changes.
  commit();
  m_field = field;
  m_shown.clear();
  show(QString()); // forget the old card's text even if the new field cannot be read
  refresh();
}

void RichTextBinding::refresh() {
  if (!m_editor || m_updating)
    return;
  // A closed table, an unknown field or an empty table not being edited all show as empty text.
  const bool hasValue =
      m_table.isOpen() && m_table.hasField(m_field) && (m_table.isEditing() || !m_table.isEmpty());
  const QString text = hasValue ? m_table.asString(m_field) : QString();
  // Reloading what the editor already holds would lose its cursor and undo history.
  if (text == m_shown && !m_dirty)
    return;
  show(text);
}

void RichTextBinding::show(const QString& text) {
  // m_updating keeps onContentsChanged from taking the load for a user edit and writing it
  // straight back.
  m_updating = true;
  m_dirty = false;
  m_shown = text;
  QTextDocument* document = m_editor->document();
  QString error;
  if (Rtf::isRtf(text)) {
    const Rtf::ReadResult result = Rtf::read(text, *document);
    if (!result.complete)
      error = result.error;
  } else {
    // With undo off, loading the plain text and applying the plain style are not recorded as
    // undoable steps.
    document->setUndoRedoEnabled(false);
    QString plain = QString(text).remove(QLatin1Char('\r'));
    if (plain.endsWith(QLatin1Char('\n')))
      plain.chop(1); // the last line's break opens no empty paragraph
    m_editor->setPlainText(plain);
    if (m_plainStyle)
      m_plainStyle(*m_editor);
    document->setUndoRedoEnabled(true);
  }
  document->setModified(false);
  m_updating = false;
  if (!error.isEmpty())
    Q_EMIT readError(error);
}

void RichTextBinding::onContentsChanged() {
  if (m_updating || !m_editor)
    return;
  m_dirty = true;
  write();
}

void RichTextBinding::commit() {
  if (m_dirty && m_editor)
    write();
}

void RichTextBinding::store(const QString& text) {
  m_updating = true;
  m_table.edit();
  m_table.setString(m_field, text);
  m_updating = false;
  // Clearing m_shown forces the refresh to reload the stored text, so plain text also gets the
  // plain style.
  m_shown.clear();
  m_dirty = false;
  refresh();
}

void RichTextBinding::write() {
  if (!m_table.isOpen())
    return;
  const QString rtf = Rtf::write(*m_editor->document());
  m_updating = true; // the field's change signal must not reload the editor
  try {
    m_table.edit();
    m_table.setString(m_field, rtf);
  } catch (...) {
    // m_updating is reset before rethrowing; left set, it would make the binding ignore every
    // later change.
    m_updating = false;
    throw;
  }
  m_updating = false;
  // m_shown now equals the field, so a later refresh finds its own text and keeps the cursor and
  // undo history.
  m_shown = rtf;
  m_dirty = false;
}
