// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "shell/pagescreen.h"
#include "stationery/richtexteditorwindow.h"

#include <QPointer>
#include <optional>
#include <utility>

class CardMarginBox;
class CardSizeBox;
class Dialogs;
class FieldBinding;
class PrinterCanvas;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QTextEdit;
class RichTextBinding;
class Table;
struct AppState;

// The invitation designer: two formatted cards, the ceremony invitation and the reception
// card, each kept in the settings record as RTF with its own margins, orientation and
// sample lock. Offers sample wordings, computes the top margin that centres the text on
// folded or flat card stock, and prints the card on the program's printer.
class InvitationForm : public PageScreen {
  Q_OBJECT

public:
  enum class Card { Ceremony, Reception };

  InvitationForm(Table& settings, PrinterCanvas& canvas, Dialogs& dialogs, AppState& state,
                 QWidget* parent = nullptr);

  void pageShown() override; // binds the selected card, sets the printer's orientation
  // Ctrl+P: as "Print" clicked.
  void printCurrent() override {
    clickIfUsable(findChild<QWidget*>(QStringLiteral("PrintButton")));
  }
  void pageLeaving() override; // stores the card text and posts the record

  Card card() const { return m_card; }
  QTextEdit* editor() const { return m_editor; }
  RichTextEditorWindow* editorWindow() const { return m_editorWindow; }

  struct Fields; // the settings fields and files of one card

private:
  const Fields& fields() const;
  QWidget* createCardGroup();
  QWidget* createSampleRow();
  QPushButton* button(const QString& caption, const char* name);
  void bindCard(Card card);
  void loadSamples();
  void updateLock();
  void takeSample(int position);
  void commitCard();
  void postSettings();
  void setPrinterOrientation();
  // The selected card's top and left margins, or nothing once a margin that is no number
  // or lies off the page has been refused with the invalid-number message. An empty margin
  // counts as 0.
  std::optional<std::pair<double, double>> readMargins();
  void autoSetMargins();
  void printCard(PrintTarget target);
  void openEditorWindow();
  void editorWindowClosed();

  Table& m_settings;
  PrinterCanvas& m_canvas;
  Dialogs& m_dialogs;
  AppState& m_state;
  Card m_card = Card::Ceremony;
  bool m_shownOnce = false;
  QString m_samples; // the selected card's sample file

  QTextEdit* m_editor = nullptr;
  RichTextBinding* m_textBinding = nullptr;
  QRadioButton* m_ceremony = nullptr;
  QRadioButton* m_reception = nullptr;
  CardMarginBox* m_margins = nullptr;
  CardSizeBox* m_size = nullptr;
  QCheckBox* m_lock = nullptr;
  FieldBinding* m_lockBinding = nullptr;
  QScrollBar* m_sampleScroller = nullptr;
  QLabel* m_samplesLabel = nullptr;
  QPushButton* m_printerSetup = nullptr;
  QPointer<RichTextEditorWindow> m_editorWindow;
};
