// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printpreview.h"
#include "shell/pagescreen.h"
#include "stationery/richtexteditorwindow.h"

#include <QPointer>
#include <array>
#include <optional>
#include <utility>

class Dialogs;
class FieldBinding;
class PrinterCanvas;
class QCheckBox;
class QLabel;
class QLineEdit;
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
class TInvitationForm : public PageScreen {
  Q_OBJECT

public:
  enum class Card { Ceremony, Reception };

  TInvitationForm(Table& settings, PrinterCanvas& canvas, Dialogs& dialogs, AppState& state,
                  QWidget* parent = nullptr);

  void pageShown() override;   // binds the selected card, sets the printer's orientation
  void pageLeaving() override; // stores the card text and posts the record

  Card card() const { return m_card; }
  QTextEdit* editor() const { return m_editor; }
  RichTextEditorWindow* editorWindow() const { return m_editorWindow; }

  // The handlers of the page, as the controls call them.
  void CardRadioClick(Card card);
  void FontButtonClick();
  void AdvancedSetupClick();
  void AutoSetMarginsClick();
  void MarginEditExit(QLineEdit* box);
  void NudgeClick(QLineEdit* box, bool up);
  void SamplesScroll(int position);
  void PrinterSetupClick();
  void PrintCard(PrintTarget target = PrintTarget::Printer);

  struct Fields; // the settings fields and files of one card

private:
  const Fields& fields() const;
  QWidget* createCardGroup();
  QWidget* createMarginGroup();
  QWidget* createAutoMarginGroup();
  QWidget* createSampleGroup();
  QPushButton* button(const QString& caption, const char* name);
  void bindCard(Card card);
  void loadSamples();
  void updateLock();
  void writeField(const QString& field, const QVariant& value);
  void postSettings();
  // The selected card's top and left margins, or nothing once a margin that is no number
  // or lies off the page has been refused with the invalid-number message. An empty margin
  // counts as 0.
  std::optional<std::pair<double, double>> readMargins();
  void editorWindowClosed();

  Table& m_settings;
  PrinterCanvas& m_canvas;
  Dialogs& m_dialogs;
  AppState& m_state;
  Card m_card = Card::Ceremony;
  bool m_shownOnce = false;
  bool m_updating = false; // set while code moves the sample scroller
  QString m_samples;       // the selected card's sample file

  QTextEdit* m_editor = nullptr;
  RichTextBinding* m_textBinding = nullptr;
  QRadioButton* m_ceremony = nullptr;
  QRadioButton* m_reception = nullptr;
  QLineEdit* m_top = nullptr;
  QLineEdit* m_left = nullptr;
  QCheckBox* m_landscape = nullptr;
  QCheckBox* m_lock = nullptr;
  std::array<FieldBinding*, 4> m_bindings{}; // top, left, landscape, lock
  QLineEdit* m_width = nullptr;
  QLineEdit* m_height = nullptr;
  QLineEdit* m_folded = nullptr;
  QScrollBar* m_sampleScroller = nullptr;
  QLabel* m_samplesLabel = nullptr;
  QPushButton* m_printerSetup = nullptr;
  QPointer<RichTextEditorWindow> m_editorWindow;
};
