// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/inchentry.h"
#include "shell/stationeryfonts.h"
#include "stationery/guestaddress.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>
#include <optional>

class Dialogs;
class PrinterCanvas;
class QLineEdit;
class QToolButton;
class Table;

// Pieces the stationery pages share: margin boxes with their nudge buttons, font buttons
// that store their five fields, and reading inches before a print begins.

// A margin box bound to a settings field, with its pair of "Change Value" buttons: the upper
// adds 0.125 inch, the lower takes it away. Fractions are converted on leaving the box.
class MarginBox : public QWidget {
  Q_OBJECT

public:
  MarginBox(const char* editName, const QString& field, const char* upName, const char* downName,
            Table& settings, Dialogs& dialogs, QWidget* parent = nullptr);
  QLineEdit* edit() const { return m_edit; }

private:
  void nudge(bool up);

  QLineEdit* m_edit;
  QString m_field;
  Table& m_settings;
};

// Runs fraction entry on a box bound to a settings field and stores the result.
void convertFractionIn(QLineEdit& edit, Table& settings, Dialogs& dialogs);

// Writes and posts fields of the one settings record.
void writeSettings(Table& settings, const QList<QPair<QString, QVariant>>& values);

// The six stored stationery fonts' fields.
StoredFontFields labelFontFields();
StoredFontFields envelopeGuestFontFields();
StoredFontFields envelopeReturnFontFields();
StoredFontFields replyEnvelopeGuestFontFields();
StoredFontFields replyEnvelopeAddressFontFields();
StoredFontFields replyCardFontFields();

// The font dialog from the current font; on OK the font is kept and its fields posted.
bool chooseStationeryFont(Dialogs& dialogs, Table& settings, const StoredFontFields& fields,
                          StationeryFont& target, QWidget* parent);

// The longer side of the canvas's page in inches: no margin or label reaches past it.
double longerPageSideInches(const PrinterCanvas& canvas);

// The boxes read as inches, in order; the first that holds no number, or one off the
// canvas's page, is reported with the invalid-number message and nothing is returned, so a
// print stops before its document begins.
std::optional<QList<double>> readInches(Dialogs& dialogs, const PrinterCanvas& canvas,
                                        const QList<QLineEdit*>& boxes,
                                        InchEntry::Measure measure = InchEntry::Measure::Margin);

// The address of the guest at a position of the table's order, without moving the cursor.
GuestAddress guestAddressAt(const Table& guests, int position);
