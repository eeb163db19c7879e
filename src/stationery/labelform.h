// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stationery/labelsheet.h"
#include "stationery/seatingplacecards.h"

#include <QList>
#include <QWidget>
#include <functional>

class Dialogs;
class PrinterCanvas;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class Table;
struct AppState;
struct PrintNotes;
struct StationeryFonts;

// The "Labels - Place Cards" page: a sheet of up to 36 editable labels filled from the guest
// list or the seating plan, laid out as on the stock and printed on one page.
class TLabelForm : public QWidget {
  Q_OBJECT

public:
  struct Services {
    Table& guests;
    Table& settings;
    Dialogs& dialogs;
    PrinterCanvas& canvas;
    AppState& state;
    StationeryFonts& fonts;
    QString dataDirectory;
  };

  TLabelForm(Services services, QWidget* parent = nullptr);

  // The printing screen's showing step: no current label until the next layout.
  void FormShow();
  // Lays out the sheet; "Reset" empties the labels first. False when refused (over 36).
  bool LayoutSheet(bool reset = false);
  // The guest cursor moved: the current label takes the guest's text.
  void GuestMoved();

  void PriorBitBtnClick();
  void NextBitBtnClick();
  void FillNextLabelsBitBtnClick();
  void LabelPrintBitBtnClick();
  void PreviewLabelsClick();
  void PrintAllLabelsClick();
  void LabelFontClick();
  void SeatingCheckBoxClick();

  QTextEdit* label(int k) const { return m_labels.value(k); }
  int currentLabel() const { return m_current; }
  void setCurrentLabel(int k);
  int labelCount() const { return m_count; }
  QCheckBox* addresseeBox() const { return m_addresseeBox; }
  QCheckBox* titleBox() const { return m_titleBox; }

  // The printing screen shows or hides its guest chooser with the seating tree.
  std::function<void(bool seatingMode)> seatingModeChanged;
  // The shared "Use Only Addressee Data" switch.
  std::function<void(bool on)> addresseeSwitched;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  QWidget* createSetupBox();
  QWidget* createSwitches();
  QWidget* createButtons();
  QLineEdit* marginBox(const char* name, const char* field, const char* upName,
                       const char* downName, QWidget* parent, class QGridLayout* grid, int row,
                       const QString& caption);
  void applyLabelFont();
  QString guestText() const;
  void fillLabel(int k, const QString& text, bool detailLines);
  void placeCardSwitched();
  void fillFromTreeItem(QTreeWidgetItem* item);
  bool loadSeatingTree();
  std::optional<LabelSheet::Print> readSheet();
  QList<QTreeWidgetItem*> treeNodes() const;
  void StockComboBoxChange(int index);
  // The stock chooser names the shipped stock whose labels have the size in the boxes.
  void showStockInUse();
  void showNotes(const PrintNotes& notes);

  Services m_s;
  QList<QTextEdit*> m_labels;
  int m_current = -1;
  int m_count = 0;
  bool m_filling = false;

  QScrollArea* m_sheetArea = nullptr;
  QWidget* m_sheet = nullptr;
  QGroupBox* m_setupBox = nullptr;
  QComboBox* m_stockBox = nullptr;
  QLineEdit* m_columns = nullptr;
  QLineEdit* m_rows = nullptr;
  QLineEdit* m_width = nullptr;
  QLineEdit* m_height = nullptr;
  QLineEdit* m_top = nullptr;
  QLineEdit* m_left = nullptr;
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
};
