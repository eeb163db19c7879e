// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/contactpreviewmodel.h"

#include <algorithm>

// A new person gets an empty note, so the Note column stays blank for the cards that will be
// imported.
QString contactMatchNote(ContactMatch match) {
  switch (match) {
  case ContactMatch::InList:
    return QStringLiteral("already in the list");
  case ContactMatch::EarlierInFile:
    return QStringLiteral("already in this file");
  case ContactMatch::New:
    break;
  }
  return {};
}

// An invalid QColor makes data() return no foreground value, which leaves the view's own text
// colour on new rows.
QColor contactRowColor(ContactMatch match) {
  return match == ContactMatch::New ? QColor() : QColor(0x80, 0x80, 0x80);
}

ContactPreviewModel::ContactPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

// The ticks are rebuilt from scratch, with one per contact, ticked only when the row's match is
// New. matchOf treats a row beyond `matches` as New, so a shorter match list leaves those rows
// ticked. ticksChanged is emitted after the reset so listeners read the new counts.
void ContactPreviewModel::setContacts(const QList<ContactGuest>& contacts,
                                      const QList<ContactMatch>& matches) {
  beginResetModel();
  m_contacts = contacts;
  m_matches = matches;
  m_ticked.clear();
  for (qsizetype row = 0; row < m_contacts.size(); ++row)
    m_ticked.append(matchOf(int(row)) == ContactMatch::New);
  endResetModel();
  Q_EMIT ticksChanged();
}

// Ticks are only ever removed here. A row still New keeps whatever tick the user gave it. Every
// cell is reported changed because the note text and the row colour follow the match. The empty
// check avoids building an index at row -1.
void ContactPreviewModel::setMatches(const QList<ContactMatch>& matches) {
  m_matches = matches;
  for (qsizetype row = 0; row < m_ticked.size(); ++row)
    if (matchOf(int(row)) != ContactMatch::New)
      m_ticked[row] = false;
  if (!m_contacts.isEmpty())
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ContactColumnCount - 1));
  Q_EMIT ticksChanged();
}

// Only column 0, the tick column, is reported changed, and only for the check-state role.
void ContactPreviewModel::setAllTicked(bool ticked) {
  m_ticked.fill(ticked);
  if (!m_contacts.isEmpty())
    Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
  Q_EMIT ticksChanged();
}

// The ticked contacts keep their order in the file.
QList<ContactGuest> ContactPreviewModel::tickedContacts() const {
  QList<ContactGuest> ticked;
  for (qsizetype row = 0; row < m_contacts.size(); ++row)
    if (m_ticked[row])
      ticked.append(m_contacts[row]);
  return ticked;
}

int ContactPreviewModel::tickedCount() const {
  return int(std::count(m_ticked.begin(), m_ticked.end(), true));
}

int ContactPreviewModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(m_contacts.size());
}

int ContactPreviewModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : ContactColumnCount;
}

// The address joins its two lines. For example, "12 High St" and "Flat 3" become "12 High St /
// Flat 3". The tick column has no text, only its check box.
QString ContactPreviewModel::text(int row, ContactColumn column) const {
  const ContactGuest& guest = m_contacts[row];
  switch (column) {
  case ContactColumn::Import:
    return {};
  case ContactColumn::Title:
    return guest.title;
  case ContactColumn::First:
    return guest.first;
  case ContactColumn::Last:
    return guest.last;
  case ContactColumn::Address:
    return guest.addLine2.isEmpty() ? guest.addLine1
                                    : guest.addLine1 + QStringLiteral(" / ") + guest.addLine2;
  case ContactColumn::City:
    return guest.city;
  case ContactColumn::State:
    return guest.state;
  case ContactColumn::Zip:
    return guest.zip;
  case ContactColumn::Country:
    return guest.country;
  case ContactColumn::Phone:
    return guest.phone;
  case ContactColumn::Note:
    return contactMatchNote(matchOf(row));
  }
  return {};
}

QVariant ContactPreviewModel::data(const QModelIndex& index, int role) const {
  // Rows at or beyond the contact count give no data, which keeps `m_ticked` and `m_contacts`
  // indexed in range.
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  const auto column = ContactColumn(index.column());
  switch (role) {
  case Qt::DisplayRole:
    return text(index.row(), column);
  case Qt::CheckStateRole:
    if (column == ContactColumn::Import)
      return m_ticked[index.row()] ? Qt::Checked : Qt::Unchecked;
    return {};
  case Qt::ForegroundRole:
    if (const QColor color = contactRowColor(matchOf(index.row())); color.isValid())
      return color;
    return {};
  case Qt::AccessibleTextRole:
    // Example: first name "Ann" and an empty last name give "Import Ann ", which simplified()
    // trims to "Import Ann".
    if (column == ContactColumn::Import)
      return QStringLiteral("Import %1 %2")
          .arg(m_contacts[index.row()].first, m_contacts[index.row()].last)
          .simplified();
    return {};
  default:
    return {};
  }
}

// Only the tick column's check state can be set. Setting a tick to the state it already has
// returns true without any signal, so ticksChanged fires only on a real change.
bool ContactPreviewModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::CheckStateRole ||
      ContactColumn(index.column()) != ContactColumn::Import)
    return false;
  // Any value other than Qt::Checked unticks, Qt::PartiallyChecked included.
  const bool ticked = value.toInt() == Qt::Checked;
  if (m_ticked[index.row()] == ticked)
    return true;
  m_ticked[index.row()] = ticked;
  Q_EMIT dataChanged(index, index, {Qt::CheckStateRole});
  Q_EMIT ticksChanged();
  return true;
}

Qt::ItemFlags ContactPreviewModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  // Only the tick column is user-checkable, which lets the view toggle it with the mouse.
  if (index.isValid() && ContactColumn(index.column()) == ContactColumn::Import)
    flags |= Qt::ItemIsUserCheckable;
  return flags;
}

QVariant ContactPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole)
    return {};
  // The vertical header numbers rows from 1.
  if (orientation == Qt::Vertical)
    return section + 1;
  // The order of these titles must follow ContactColumn, since `section` indexes them as a column
  // number.
  static const char* const titles[ContactColumnCount] = {"Import", "Note",    "Title", "First",
                                                         "Last",   "Address", "City",  "State",
                                                         "Zip",    "Country", "Phone"};
  return section >= 0 && section < ContactColumnCount ? QString::fromLatin1(titles[section])
                                                      : QVariant();
}
