// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <optional>

class Dialogs;
class QMenu;
class QTextEdit;
class QWidget;

// Editing commands shared by the designer's editor and the full editor window.
namespace RichTextEditing {

// The font dialog for the selection; false (nothing changed) when there is no selection
// or the user cancels.
bool chooseFontForSelection(QTextEdit& editor, Dialogs& dialogs, QWidget* parent);
void setAlignment(QTextEdit& editor, Qt::Alignment alignment);
// Asks for a picture file and puts the picture at the cursor, no wider than the card text.
void insertPicture(QTextEdit& editor, Dialogs& dialogs, QWidget* parent);
// Asks for the tab stops of the paragraphs at the cursor, in inches.
void editTabStops(QTextEdit& editor, Dialogs& dialogs, QWidget* parent);

// "2.5 1 4" -> {1, 2.5, 4}: inches from the text's left edge, sorted; empty text clears
// them. nullopt when a part is not a number or lies outside 0 to 22 inches.
std::optional<QList<double>> parseTabStops(const QString& text);

// The editor's context menu: the standard editing entries, then font, alignment, tab stops
// and picture.
QMenu* contextMenu(QTextEdit& editor, Dialogs& dialogs, QWidget* parent);

} // namespace RichTextEditing
