// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QWidget>

class ContactPreviewModel;
class Dialogs;
class QLabel;
class QPushButton;
class QTableView;
class Table;
struct AppState;

// Guests from an address book: "Import vCard File" reads a .vcf file into a list of its cards,
// each shown as the guest it becomes with a tick; cards the guest list already holds are
// marked and unticked. "Import Selected" adds the ticked ones in one go, with progress and
// Cancel.
class ContactImportPanel : public QWidget {
  Q_OBJECT

public:
  // The file dialog opens in `dataDirectory`; guests are added to `guests`.
  ContactImportPanel(const QString& dataDirectory, Table& guests, AppState& state, Dialogs& dialogs,
                     QWidget* parent = nullptr);
  ~ContactImportPanel() override;

  const ContactPreviewModel& preview() const { return *m_model; }

  // How long a run goes before its progress window with Cancel appears.
  void setProgressDelay(int milliseconds) { m_progressDelay = milliseconds; }

Q_SIGNALS:
  // Guests were added (the guest page shows them at once; other screens may want to know).
  void guestsImported(int count);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  // "Import vCard File": the cards of the file chosen, ticked unless the list holds them.
  void readVCardFile();
  // "Import Selected": the ticked cards join the guest list.
  void importTicked();
  void showTicks();
  void showNote(const QString& text);

  QString m_dataDirectory;
  Table& m_guests;
  AppState& m_state;
  Dialogs& m_dialogs;

  ContactPreviewModel* m_model = nullptr;
  QTableView* m_view = nullptr;
  QLabel* m_note = nullptr;
  QLabel* m_ticks = nullptr;
  QPushButton* m_tickAll = nullptr;
  QPushButton* m_untickAll = nullptr;
  QPushButton* m_import = nullptr;
  QString m_fileName; // of the file shown, for the notes
  int m_progressDelay = 500;
};
