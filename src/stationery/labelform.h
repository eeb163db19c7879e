// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stationery/guestaddress.h"
#include "stationery/labelsheet.h"
#include "stationery/stationeryforms.h"

#include <QWidget>
#include <optional>

class LabelSetupBox;
class PaperPreview;
class LabelSheetView;
class QCheckBox;
class QLabel;
class QPushButton;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
struct PrintNotes;

// The "Labels - Place Cards" page: a sheet of up to 36 editable labels filled from the guest
// list or the seating plan, laid out as on the stock and printed on one page, with a picture
// of the whole sheet at scale as it prints.
class LabelForm : public QWidget {
  Q_OBJECT

public:
  explicit LabelForm(const StationeryServices& services, QWidget* parent = nullptr);

  // The printing screen is shown again: no current label until the next layout.
  void screenShown();
  // Lays out the sheet; `reset` empties the labels first. False when refused (over 36).
  bool layOutSheet(bool reset = false);
  // The guest cursor moved: the current label takes the guest's text.
  void guestMoved();
  // The screen's shared "Use Only Addressee Data": while on, the title is off and greyed.
  void setAddresseeOnly(bool on);
  void resetNameSwitches();

  QTextEdit* label(int k) const;
  PaperPreview* sheetPicture() const { return m_picture; }
  int currentLabel() const;
  int labelCount() const { return m_count; }

Q_SIGNALS:
  // The seating tree shows in place of the guest list, or the guest list again.
  void seatingModeChanged(bool seatingMode);
  void addresseeSwitched(bool on);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* createSwitches();
  QWidget* createButtons();
  QString guestText() const;
  GuestAddress::Choice nameChoice() const;
  void moveToPriorLabel();
  void moveToNextLabel();
  void fillNextLabels();
  void fillFromSeatingTree();
  void switchPlaceCards();
  void switchSeatingTree();
  void fillFromTreeItem(QTreeWidgetItem* item);
  bool loadSeatingTree();
  QList<QTreeWidgetItem*> treeNodes() const;
  void chooseLabelFont();
  std::optional<LabelSheet::Print> readSheet();
  // The font, the switches and the labels typed: what the setup boxes do not hold.
  void takeSheetOptions(LabelSheet::Print& sheet) const;
  void printSheet();
  void previewSheet();
  void printAllGuests();
  void showNotes(const PrintNotes& notes);
  QWidget* createSheetPicture();

  StationeryServices m_s;
  int m_count = 0;
  bool m_filling = false;

  LabelSheetView* m_sheet = nullptr;
  LabelSetupBox* m_setupBox = nullptr;
  QCheckBox* m_placeBox = nullptr;
  QCheckBox* m_seatingBox = nullptr;
  QCheckBox* m_tableBox = nullptr;
  QCheckBox* m_menuBox = nullptr;
  QCheckBox* m_addresseeBox = nullptr;
  QCheckBox* m_titleBox = nullptr;
  QCheckBox* m_barcodeBox = nullptr;
  QCheckBox* m_dpbcBox = nullptr;
  QCheckBox* m_fitBox = nullptr;
  QCheckBox* m_hideSetupBox = nullptr;
  QLabel* m_hint = nullptr;
  QPushButton* m_fillNext = nullptr;
  QTreeWidget* m_tree = nullptr;
  PaperPreview* m_picture = nullptr; // the whole sheet as it prints
};
