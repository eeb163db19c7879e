// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QTextEdit;
class Table;

// Binds a rich-text editor to a memo field that holds RTF. The editor shows the current
// record's text and follows the cursor; every change of the user's (text or formatting) is
// written to the field as RTF at once, so switching cards, leaving the page and the closing
// save all find it in the record. A field holding plain text (an older record, a sample) is
// shown as plain text in the editor's plain style.
class RichTextBinding : public QObject {
  Q_OBJECT

public:
  using PlainStyle = std::function<void(QTextEdit& editor)>;

  RichTextBinding(QTextEdit* editor, Table& table, const QString& field, PlainStyle plainStyle);

  QString field() const { return m_field; }
  void setField(const QString& field); // writes what is pending, then shows the new field
  void refresh();                      // shows the field again, unless it is what we wrote
  void commit();                       // writes a pending change now
  // Replaces the field with this text (RTF or plain) and shows it.
  void store(const QString& text);

Q_SIGNALS:
  // The field held RTF that could not be read whole; the editor shows what was read.
  void readError(const QString& message);

private:
  void onContentsChanged();
  void show(const QString& text);
  void write();

  QPointer<QTextEdit> m_editor;
  Table& m_table;
  QString m_field;
  PlainStyle m_plainStyle;
  QString m_shown; // the field's text the editor was last in step with
  bool m_updating = false;
  bool m_dirty = false;
};
