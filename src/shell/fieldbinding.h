// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
class Dialogs;
class Table;

// Binds one editor to one field of a table: the editor shows the current record's value
// and follows the cursor; a user's change starts an edit and writes the field, and the
// table posts it when it moves, reorders, refilters or saves. Updates made by the binding
// itself never look like user edits. The binding is a child of its editor and lives as long
// as it.
class FieldBinding : public QObject {
  Q_OBJECT

public:
  enum class Kind { Text, Date, Check, Memo };

  // A value the field refuses is reported through `dialogs`.
  static FieldBinding* bind(Dialogs& dialogs, QLineEdit* editor, Table& table,
                            const QString& field);
  static FieldBinding* bindDate(Dialogs& dialogs, QLineEdit* editor, Table& table,
                                const QString& field);
  static FieldBinding* bind(Dialogs& dialogs, QCheckBox* editor, Table& table,
                            const QString& field);
  static FieldBinding* bind(Dialogs& dialogs, QPlainTextEdit* editor, Table& table,
                            const QString& field);

  // The binding of an editor, or nullptr.
  static FieldBinding* of(QWidget* editor);

  QWidget* editor() const;
  Table& table() const;
  QString field() const;
  void setField(const QString& field); // rebinding, e.g. the gift boxes follow a chosen row

  // Shows the current record's value again.
  void refresh();
  // Writes a pending change of the editor into the record now. False when the editor
  // holds text the field cannot take (e.g. a half-typed date); the text stays in the box.
  bool commit();
  // Commits the binding of every editor in every window; the closing save runs it first so
  // nothing typed is lost.
  static void commitAll();

Q_SIGNALS:
  // The user changed the field through this editor (after it was written).
  void userChanged();

private:
  FieldBinding(Dialogs& dialogs, QWidget* editor, Kind kind, Table& table, const QString& field);
  void onEditorChanged();
  void onEditingFinished();
  bool write(bool reportErrors);
  QString editorText() const;

  Dialogs& m_dialogs;
  QPointer<QWidget> m_editor;
  Kind m_kind;
  QPointer<Table> m_table; // a binding outliving its table does nothing
  QString m_field;
  bool m_updating = false; // true while the binding writes the editor
  bool m_dirty = false;    // the editor holds a change not yet written
  bool m_writing = false;  // true while the binding writes the field
};
