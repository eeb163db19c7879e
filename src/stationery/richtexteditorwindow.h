// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/printercanvas.h"

#include <QMainWindow>

class Dialogs;
class QComboBox;
class QFontComboBox;
class QLabel;
class QTextCharFormat;
class QTextEdit;

// The full editor of a card's text ("Edit Rich Text"): a format bar, a status bar with the
// cursor position, page setup (margins and orientation), printing with preview, pictures,
// undo and redo. It edits a copy; "Save and Exit" hands the text back, and closing with
// unsaved changes asks first. Escape closes it.
class RichTextEditorWindow : public QMainWindow {
  Q_OBJECT

public:
  struct PageSetup {
    double top = 1.0; // inches from the printable area's edges
    double left = 1.0;
    double right = 1.0;
    double bottom = 1.0;
  };

  RichTextEditorWindow(const QString& rtf, const PageSetup& page, const QString& printTitle,
                       PrinterCanvas& canvas, Dialogs& dialogs, QWidget* parent = nullptr);

  QTextEdit* editor() const { return m_editor; }
  PageSetup pageSetup() const { return m_page; }
  void setPageSetup(const PageSetup& page, PrinterCanvas::Orientation orientation);
  QString rtf() const;

  void saveAndExit();
  void print(bool preview);
  void showPageSetup();

Q_SIGNALS:
  // The text to keep, when the user saved; emitted before finished().
  void saved(const QString& rtf);
  // The window closed; the page setup is final.
  void finished();

protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  void createActions();
  void updateFormatBar();
  void updateStatus();
  void applyCharFormat(const QTextCharFormat& format);

  PrinterCanvas& m_canvas;
  Dialogs& m_dialogs;
  PageSetup m_page;
  QString m_printTitle;
  bool m_saved = false;
  QTextEdit* m_editor = nullptr;
  QFontComboBox* m_fontBox = nullptr;
  QComboBox* m_sizeBox = nullptr;
  QAction* m_bold = nullptr;
  QAction* m_italic = nullptr;
  QAction* m_underline = nullptr;
  QList<QAction*> m_alignments;
  QLabel* m_position = nullptr;
};
