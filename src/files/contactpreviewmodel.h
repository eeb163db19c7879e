// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "files/contactimport.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QList>

// The preview's columns, left to right: the tick, why a card is left out (beside the tick, so
// that it shows however narrow the page is), and what the card becomes.
enum class ContactColumn {
  Import,
  Note,
  Title,
  First,
  Last,
  Address,
  City,
  State,
  Zip,
  Country,
  Phone
};
inline constexpr int ContactColumnCount = int(ContactColumn::Phone) + 1;

// "already in the list", "already in this file", or nothing for a new person.
QString contactMatchNote(ContactMatch match);
// The text colour of a card's row: a duplicate is greyed; invalid for the view's own.
QColor contactRowColor(ContactMatch match);

// The cards of a vCard file as guests, each with a tick the user sets: new people start
// ticked, duplicates unticked.
class ContactPreviewModel : public QAbstractTableModel {
  Q_OBJECT

public:
  explicit ContactPreviewModel(QObject* parent = nullptr);

  // Shows these contacts; ticks the new ones.
  void setContacts(const QList<ContactGuest>& contacts, const QList<ContactMatch>& matches);
  // The matches again (after an import): duplicates lose their tick.
  void setMatches(const QList<ContactMatch>& matches);
  void setAllTicked(bool ticked);

  const QList<ContactGuest>& contacts() const { return m_contacts; }
  ContactMatch matchOf(int row) const { return m_matches.value(row, ContactMatch::New); }
  bool isTicked(int row) const { return m_ticked.value(row); }
  QList<ContactGuest> tickedContacts() const;
  int tickedCount() const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;

Q_SIGNALS:
  void ticksChanged();

private:
  QString text(int row, ContactColumn column) const;

  QList<ContactGuest> m_contacts;
  QList<ContactMatch> m_matches;
  QList<bool> m_ticked;
};
