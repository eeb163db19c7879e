// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/guestimport.h"

#include <QWidget>

#include <array>
#include <memory>

class Dialogs;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class Table;
class TextImportFile;
struct AppState;

// Guests from a text or dBase file, in five steps: the format (`FormatChoice0` ...), the file
// (`SelectImportButton`), a field of the record shown (`PreviewGrid`, moved through with
// `PreviousButton` and `NextButton`), the guest field it goes to (`LinkButton1` ...), and
// "Done - Import New Data" (`DoneButton`).
class TextImportPanel : public QWidget {
  Q_OBJECT

public:
  enum class Format { Text, DBase, FoxPro };

  // The file dialog opens in `dataDirectory`; guests are added to `guests`.
  TextImportPanel(const QString& dataDirectory, Table& guests, AppState& state, Dialogs& dialogs,
                  QWidget* parent = nullptr);
  ~TextImportPanel() override;

  // The record the preview shows, 0-based.
  int importRecord() const { return m_record; }

  // How long a run goes before its progress window with Cancel appears.
  void setProgressDelay(int milliseconds) { m_progressDelay = milliseconds; }

private:
  QLayout* createSourceColumn();
  QLayout* createPreviewColumn();
  QLayout* createLinkColumn();

  void selectImportFile();
  void showNextRecord();
  void showPreviousRecord();
  // A link button: links the guest field to the field chosen in the preview, or undoes it.
  void toggleLink(int link);
  // "Done": every record of the file joins the guest list with the linked fields.
  void importLinkedFields();
  void separatorChosen(int index);

  void showImportRecord();
  // Chooses the file's separator and the note under the preview after a text is split.
  void showTextSplit();
  void forgetImportFile(const QString& note);
  void showLink(int link);

  QString m_dataDirectory;
  Table& m_guests;
  AppState& m_state;
  Dialogs& m_dialogs;

  std::array<QRadioButton*, 3> m_formats{};
  QLabel* m_previewLabel = nullptr;
  QTableWidget* m_preview = nullptr;
  std::array<QPushButton*, ImportLinks::Count> m_links{};
  QPushButton* m_previous = nullptr;
  QPushButton* m_next = nullptr;
  QComboBox* m_separator = nullptr;
  QLabel* m_previewNote = nullptr;
  std::unique_ptr<ImportSource> m_source;
  TextImportFile* m_textFile = nullptr; // m_source when it is a text file
  ImportLinks m_importLinks;
  int m_record = 0;
  int m_progressDelay = 500;
};
