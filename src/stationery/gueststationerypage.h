// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "stationery/guestaddress.h"
#include "stationery/stationeryforms.h"
#include "stationery/stationeryprint.h"

#include <QWidget>
#include <optional>

class QButtonGroup;
class QCheckBox;
class QLayout;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// A page of the printing screen that prints one piece for the current guest (an envelope, a
// reply envelope, a reply card) or one for every guest listed: a preview of the guest's text,
// the switches that choose the name on it, and the print buttons. The screen fills the
// preview from the guest cursor and answers the page's signals.
class GuestStationeryPage : public QWidget {
  Q_OBJECT

public:
  // The guest's text on this page, as its switches choose it.
  virtual QString guestText(const GuestAddress& address) const = 0;
  // The piece printed with a guest's text; nothing once a margin has been refused (and told).
  virtual std::optional<StationeryPrint::Page> printedPage(const QString& guestText) = 0;
  // The printing screen is shown again: the stored fonts on the texts.
  virtual void screenShown() = 0;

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
};
