// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/newguestdefaults.h"
#include "files/progress.h"
#include "shell/frozencontrols.h"
#include "store/transaction.h"

#include <QString>
#include <QStringList>

#include <array>

struct AppState;
class Table;

// The most records an imported file may hold, and fields a record of a text file: a file of
// more is refused with a message naming it. An address list of ten thousand guests is far
// below; a file of millions of short lines would take gigabytes.
inline constexpr int ImportRecordLimit = 100000;
inline constexpr int ImportFieldLimit = 255;

// Records of a file being imported: a text file or a dBase table.
class ImportSource {
public:
  virtual ~ImportSource() = default;
  virtual int recordCount() const = 0;
  // The fields of record `record` (0-based), as the preview lists them.
  virtual QStringList fields(int record) = 0;
  // A record marked deleted is shown but not imported.
  virtual bool isDeleted(int) { return false; }
};

// The eight links from guest fields to field numbers of the file.
class ImportLinks {
public:
  static constexpr int Count = 8;
  static constexpr int NotLinked = -1;

  // "First:", "Last:", "Address:", "Address:", "City:", "State:", "Zip:", "Phone:".
  static QString baseCaption(int link);
  // FirstN, LastN, AddLine1, AddLine2, City, State, ZipCode, Home_Phone.
  static QString guestField(int link);

  ImportLinks() { m_rows.fill(NotLinked); }

  int row(int link) const { return m_rows[link]; }
  bool isLinked(int link) const { return m_rows[link] != NotLinked; }
  bool anyLinked() const;
  void clear() { m_rows.fill(NotLinked); }

  // The link button's press: links a free slot to `previewRow` (0-based), or frees a linked
  // one. True when the slot is linked afterwards.
  bool toggle(int link, int previewRow);

  // "First: Link To Selected Field", or "First: Field #3  Click - Undo" once linked.
  QString caption(int link) const;

private:
  std::array<int, Count> m_rows;
};

inline const QString NothingToLinkMessage = QStringLiteral("Nothing To Link");
inline const QString ImportCompleteMessage = QStringLiteral("Import Complete");

struct ImportOutcome {
  int imported = 0;
  bool cancelled = false; // the user stopped it; the guest list is as before
};

// True for a guest with no name, address, phone or addressee: the blank record a new guest
// list starts with.
bool isEmptyGuest(const Table& guests);

// One import into the guest list, as one transaction with the grid frozen. A guest being edited
// is posted first (dropped when blank); each new guest starts from the defaults of a new guest;
// at the end the blank guest a new list starts with goes. Rolled back unless finished.
class GuestImportBatch {
public:
  // `state` is the program's (busy while the defaults are worked out).
  GuestImportBatch(Table& guests, AppState& state);

  // Appends a guest holding the defaults; the caller sets its fields and then calls post().
  void append();
  // What every imported guest gets: the invitation to event 1 when `invited`, menu 1, its own
  // address and the addressee "first last". Posts the guest.
  void post(const QString& first, const QString& last, bool invited);
  // Drops the blank guest first in last-name order, commits, and goes to the first guest.
  void finish();

private:
  Table& m_guests;
  Transaction m_batch;
  FrozenControls m_frozen;
  NewGuestDefaults m_defaults;
};

// Adds every record of `source` that is not deleted as a new guest with the linked fields,
// cleaned of control characters (cleanFieldText) and trimmed: a last name ticks the invitation to
// event 1; every guest gets menu 1, its own address and the addressee "first last". An empty guest
// being edited is dropped first, and an empty guest first in last-name order afterwards. All of it
// is one transaction. `state` is the program's (busy while the defaults are worked out).
ImportOutcome importGuests(Table& guests, AppState& state, ImportSource& source,
                           const ImportLinks& links, Progress& progress);
