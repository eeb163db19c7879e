// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "shell/pagescreen.h"

#include <QDate>
#include <array>
#include <optional>

class AppContext;
struct AppState;
class EventListOpener;
class FieldBinding;
class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class QToolButton;
class TEventDateForm;
class TRBCalendar;
class TToDoShowOnlyForm;
class Table;
class ToDoGrid;
class ToDoModel;

// The "To-Do Lists" page: one event's dated list in a grid, the ten event buttons, the event
// date with its countdown and the three-month calendar that follows the grid.
class TEventForm : public PageScreen {
  Q_OBJECT

public:
  TEventForm(AppContext& context, QWidget* parent = nullptr);
  ~TEventForm() override;

  void pageShown() override;
  void pageLeaving() override;

  void FormShow();
  void FormClose();
  void OpenEventList(bool rebuild);
  void ColorEventButtons();
  void LoadEventCaptions();
  void SizeColumns();

  // Handlers of the controls, callable by tests as the user's actions.
  void RadioButton1Click(int event);
  void CoverWedDayEnter();
  void CoverWedDayExit();
  void wwDBGrid1ColEnter(int column);
  void wwDBGrid1Exit();
  void wwDBGrid1RowChanged();
  void RBCalendar1SelectionChange();
  void ToDoDoubleLinesBtnClick();
  void ShowButtonClick();
  // The list as shown, and the legal changes worksheet: to the printer after the print
  // dialog, or into the preview.
  void ToDoPrintBtnClick(PrintTarget target = PrintTarget::Printer);
  void BitBtn1Click(PrintTarget target = PrintTarget::Printer);

  // The navigator's insert: a new item on the chosen day, ready for typing.
  void insertItem();
  void deleteItem();
  void cancelEdit();

  QDate currentEventDate() const { return m_eventDate; }
  TEventDateForm* dateForm() const { return m_dateForm; }
  TToDoShowOnlyForm* showOnlyForm() const { return m_showOnlyForm; }
  TRBCalendar* calendar() const { return m_calendar; }
  QTableView* grid() const;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  AppContext& m_context;
  Table& toDo();
  Table& settings();
  AppState& state();
  // A field of the settings record, empty when it cannot be read.
  QString settingsText(const QString& field) const;
  QWidget* createDatePanel();
  QWidget* createEventButtons();
  QWidget* createNavigator();
  void bindDateBoxes(int event);
  std::optional<QDate> runDateEntry(int event);
  EventListOpener listOpener();
  void showChosenEvent(int event);
  void showOpenedList();
  void showOpenFailure(const QString& message);
  void updateCountdown();
  void updateShowButton();
  void showGridHint(const QString& text);
  void hideGridHints();
  void onViewCurrentChanged();
  void onTableRecordChanged();
  void dropEmptyNewItem();
  void redateMiscellaneous(int shiftDays);
  QString eventCaption(int event) const;

  std::array<QRadioButton*, 10> m_buttons{};
  QButtonGroup* m_buttonGroup;
  QLabel* m_dateLabel;
  QLineEdit* m_dateBox;
  QLabel* m_dateHint;
  QLabel* m_daysToGo;
  QPushButton* m_doubleLinesButton;
  QPushButton* m_showButton;
  QPushButton* m_printButton;
  QPushButton* m_printPreviewButton;
  QPushButton* m_worksheetButton;
  QPushButton* m_worksheetPreviewButton;
  TRBCalendar* m_calendar;
  ToDoGrid* m_grid;
  ToDoModel* m_model;
  QLabel* m_gridHint;
  TEventDateForm* m_dateForm;
  TToDoShowOnlyForm* m_showOnlyForm;
  FieldBinding* m_dateBinding = nullptr;

  QDate m_eventDate;
  bool m_doubleLines = false;
  bool m_inDateExit = false;
  bool m_syncingView = false;
  qint64 m_lastRecordId = -1;
  qint64 m_newItemId = 0; // an item the navigator added, dropped if left without text
  int m_normalRowHeight = 0;
};
