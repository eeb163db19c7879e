// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "seating/seatingdocument.h"
#include "seating/seatingrules.h"

#include <QWidget>

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QUndoStack;

// The buttons of the seating page's left panel that a plan's state turns on and off.
enum class SeatingCommand {
  Create,
  FindNewGuests,
  NewTable,
  NewGuest,
  DeleteItem,
  FindFirst,
  Next,
  Save,
  Open,
  Print
};
inline constexpr int SeatingCommandCount = int(SeatingCommand::Print) + 1;

// The seating page's panel of commands, options and picture buttons: making, finding, saving,
// opening and printing the plan, the options Create Tree reads, the count of the selected
// table, the plan's history and the "Edited" marker. What the commands do is the screen's.
class SeatingCommandPanel : public QWidget {
  Q_OBJECT

public:
  explicit SeatingCommandPanel(QWidget* parent = nullptr);

  void setCommandEnabled(SeatingCommand command, bool enabled);
  bool isCommandEnabled(SeatingCommand command) const;

  // The options as the boxes have them; "Max Per Table" is 8 when it is not a maximum.
  SeatingOptions options() const;
  // "Max Per Table" left: what is no maximum goes back to 8 with a beep.
  void correctMaxPerTable();
  // The two options a plan's file keeps.
  bool useIcons() const;
  bool onlyRsvp() const;
  void setFileOptions(bool useIcons, bool onlyRsvp);

  QString findText() const;
  void setCountText(const QString& text);
  QProgressBar* progressBar() const { return m_progress; }
  // Undo and Redo work on `history`; the "Edited" marker shows while it is not clean.
  void followHistory(QUndoStack& history);

Q_SIGNALS:
  void commandRequested(SeatingCommand command);
  // Return in the find box, while "Find First" is on.
  void findAgainRequested();
  void maxPerTableEdited();
  void iconChosen(SetIconCommand::Column column, int index);

private:
  QPushButton* addCommand(SeatingCommand command, const QString& caption, const QString& name);
  QWidget* createOptions();
  QLabel* createEditedLabel();

  std::array<QPushButton*, SeatingCommandCount> m_commands{};
  QPushButton* m_undo = nullptr;
  QPushButton* m_redo = nullptr;
  QCheckBox* m_onlyRsvp = nullptr;
  QCheckBox* m_titles = nullptr;
  QCheckBox* m_showMenus = nullptr;
  QCheckBox* m_useIcons = nullptr;
  QCheckBox* m_groupsTogether = nullptr;
  QLineEdit* m_maxEdit = nullptr;
  QLineEdit* m_findEdit = nullptr;
  QLabel* m_countLabel = nullptr;
  QLabel* m_editedLabel = nullptr;
  QProgressBar* m_progress = nullptr;
};
