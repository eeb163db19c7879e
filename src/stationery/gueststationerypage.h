// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/paperpreview.h"
#include "print/printpreview.h"
#include "stationery/guestaddress.h"
#include "stationery/stationeryforms.h"
#include "stationery/stationeryprint.h"
#include "stationery/stocksizes.h"

#include <QWidget>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class StockSizeBox;

// A page of the printing screen that prints one piece for the current guest (an envelope, a
// reply envelope, a reply card) or one for every guest listed: the guest's text as it prints
// (which the user may still edit), the switches that choose the name on it, the stock it
// prints on with a true-to-scale picture of the piece, and the print buttons. The screen
// fills the guest's text from the guest cursor and answers the page's signals.
class GuestStationeryPage : public QWidget {
  Q_OBJECT

public:
  // The guest's text on this page, as its switches choose it.
  virtual QString guestText(const GuestAddress& address) const = 0;
  // The piece printed with a guest's text; nothing once a margin has been refused (and told).
  std::optional<StationeryPrint::Page> printedPage(const QString& guestText);
  // The printing screen is shown again: the stored fonts on the texts, the stock kept.
  virtual void screenShown();
  // The piece as the picture shows it now; nothing while a margin is no measure on the stock.
  std::optional<StationeryPrint::Page> shownPage() const;
  PaperPreview* paperPreview() const { return m_paper; }

  // The piece printed from the preview, as the user may have edited it.
  std::optional<StationeryPrint::Page> previewedPage();
  void showGuest(const GuestAddress& address);

  bool autoIncrement() const;
  // "Use Only Addressee Data" is one switch on every page; while on, the title is off and
  // greyed.
  void setAddresseeOnly(bool on);
  // Leaving the screen: the addressee switch off, the title free again.
  void resetNameSwitches();

Q_SIGNALS:
  void addresseeSwitched(bool on);
  // A switch changed what the guest's text reads.
  void guestTextChanged();
  void printRequested(PrintTarget target);
  void printAllRequested(PrintTarget target);

protected:
  GuestStationeryPage(const StationeryServices& services, QWidget* parent);

  // The switches' boxes are named after the page: "<prefix>TitleCheckBox", ...
  void createNameSwitches(QWidget* box, const char* prefix, bool withBarcode);
  // "Left" and "Center" (checked) of "Align Text", named "<prefix>AlignLeft" and
  // "<prefix>AlignCenter"; a click aligns the previews.
  std::pair<QRadioButton*, QRadioButton*> createAlignButtons(QWidget* box, const char* prefix);
  // Print, Preview, Print All, Preview All and Printer Setup, named "<prefix>PrintBitBtn", ...
  QList<QPushButton*> addPrintButtons(QLayout* layout, const char* prefix);
  // A button that asks for one of the stored fonts and shows it on a text.
  QPushButton* fontButton(const char* name, const QString& caption, QWidget* parent,
                          const StoredFontFields& fields, StationeryFont& font,
                          QPlainTextEdit* shows);

  // The stock chooser and the piece's picture, in one box; `followed` are the controls whose
  // every change the picture follows at once (texts, margins, switches).
  QWidget* createPaperBox(const char* prefix, StockPiece piece, const QString& caption);
  void followInPicture(const QList<QWidget*>& followed);
  // The boxes of the margins in the order pageWith takes them.
  virtual QList<QLineEdit*> marginBoxes() const = 0;
  // The piece with a guest's text and the margins in inches.
  virtual StationeryPrint::Page pageWith(const QString& guestText,
                                         const QList<double>& margins) const = 0;

  GuestAddress::Choice nameChoice() const;
  bool centred() const;
  virtual void alignPreviews() = 0;
  static void alignText(QPlainTextEdit* edit, bool centred);
  static StationeryPrint::Block textBlock(const QString& text, const StationeryFont& font,
                                          bool centred, double top, double left);

  StationeryServices m_s;
  QPlainTextEdit* m_preview = nullptr; // the guest's text as it prints
  QCheckBox* m_title = nullptr;
  QCheckBox* m_addressee = nullptr;
  QCheckBox* m_barcode = nullptr;       // envelopes only
  QCheckBox* m_deliveryPoint = nullptr; // envelopes only
  QCheckBox* m_autoIncrement = nullptr;
  QButtonGroup* m_align = nullptr; // id 0 Left, 1 Center
  StockSizeBox* m_stock = nullptr;
  PaperPreview* m_paper = nullptr;

private:
  std::optional<PaperPreview::Sheet> pictureSheet() const;
  // The longer side of the stock: no margin reaches past it.
  double stockLengthInches() const;
};
