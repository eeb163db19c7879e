// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/guestfilter.h"
#include "shell/guestgridmodel.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class Dialogs;
class EventChooser;
class GuestSortChoice;
class QComboBox;
class QTableView;
class QVBoxLayout;
class Table;

// The guests to choose from, as the guest list and the printing screen show them: the event
// choice ("EventComboBox") that filters the guests to those invited, the group of the current
// guest ("GroupComboBox", when the screen files guests under groups), the grid ("wwDBGrid1")
// that follows the current guest and moves to the row clicked, and the sort order
// ("SortByComboBox"). A screen adds its own rows under the group or the grid.
class GuestChooser : public QWidget {
  Q_OBJECT

public:
  // Two events may carry the same caption: the guest list filters on the lower of them, the
  // printing screen on the row's own event.
  enum class SameCaption { LowerEvent, OwnEvent };

  struct Options {
    SameCaption sameCaption = SameCaption::LowerEvent;
    // The group table: with it the chooser offers the group choice, which files the current
    // guest and asks for the group editor on a double click; without it, no group choice.
    Table* groups = nullptr;
    QString eventLabel; // a caption above the event choice, none when empty
    QString addresseeTitle = QStringLiteral("Formal Address");
    // Design pixels of the grid's columns; all zero: 11, 9 and 21 characters of the font.
    GuestGridModel::ColumnWidths columnWidths{};
    bool selectRows = false; // the current guest's row shows selected
  };

  GuestChooser(Dialogs& dialogs, Table& guests, Options options, QWidget* parent = nullptr);

  EventChooser* eventChoice() const { return m_eventChoice; }
  QComboBox* groupChoice() const { return m_groupChoice; }
  QTableView* grid() const { return m_grid; }
  GuestGridModel* model() const { return m_model; }
  GuestSortChoice* sortChoice() const { return m_sortChoice; }

  // Room for a screen's own rows: under the group, under the grid.
  QVBoxLayout* rowsUnderGroup() const { return m_rowsUnderGroup; }
  QVBoxLayout* rowsUnderGrid() const { return m_rowsUnderGrid; }

  // The event captions 1..9 as the choice lists them; the chosen row stays, nothing filters.
  void refillEvents(const QStringList& captions);
  // "Show All Records" and the first order chosen, without filtering or sorting.
  void resetChoices();
  // The event the chosen row stands for, 0 for all records.
  int chosenEvent() const;

  // A condition every shown guest meets besides the chosen event ("NewAddress = 'true'"),
  // empty for none; applyFilter() puts it in force.
  void setExtraCondition(const QString& condition);
  // Posts the guest being edited, then shows the guests of the chosen event that meet the
  // extra condition, on the first of them. When the event has none, says so and goes back
  // to "Show All Records". Choosing an event does this.
  void applyFilter();

  // Refills the group choice from the group table and shows the current guest's group.
  void reloadGroups();

  // The grid's current cell moves to the current guest, in this column.
  void setCurrentColumn(GuestGridModel::Column column);
  void showCurrentGuest();

Q_SIGNALS:
  // The guests shown changed through the event choice (or applyFilter); `event` is the one
  // in force, 0 for all.
  void filterApplied(int event);
  // The order changed through the sort choice.
  void sortApplied();
  // A double click on the group choice, or its "..." button: the screen opens the editor.
  void groupEditRequested();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void createEventChoice(QVBoxLayout* layout);
  void createGroupChoice(QVBoxLayout* layout);
  void createGrid(QVBoxLayout* layout);
  void onEventChosen();
  void onSortChosen();
  void onGroupChosen(int index);
  void onGridRowChosen(int row);
  void showGroupOfGuest();
  bool isSecondPressOnGroupChoice(QObject* watched, QEvent* event) const;

  Dialogs& m_dialogs;
  Table& m_guests;
  Options m_options;
  EventChooser* m_eventChoice = nullptr;
  QComboBox* m_groupChoice = nullptr;
  QTableView* m_grid = nullptr;
  GuestGridModel* m_model = nullptr;
  GuestSortChoice* m_sortChoice = nullptr;
  QVBoxLayout* m_rowsUnderGroup = nullptr;
  QVBoxLayout* m_rowsUnderGrid = nullptr;
  QString m_extraCondition;
  GuestGridModel::Column m_currentColumn = GuestGridModel::LastName;
  quint64 m_groupPressTime = 0; // the press that opened the group list, for a double click
  bool m_followingTable = false;
};
