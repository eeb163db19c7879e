// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "print/inchentry.h"
#include "shell/stationeryfonts.h"
#include "shell/storedfontfields.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <QWidget>
#include <optional>

class Dialogs;
class PrinterCanvas;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class Table;
struct AppState;

// Pieces the stationery pages share: what they work on, named controls, margin boxes with
// their nudge buttons, font buttons that store their five fields, and reading inches before a
// print begins.

// The tables, services and fonts every page of the printing screen works with.
struct StationeryServices {
  Table& guests;
  Table& settings;
  Dialogs& dialogs;
  PrinterCanvas& canvas;
  AppState& state;
  StationeryFonts& fonts;
  QString dataDirectory;
};

QCheckBox* namedCheckBox(const QString& name, const QString& caption, QWidget* parent);
QPushButton* namedButton(const QString& name, const QString& caption, QWidget* parent);
// A text box of whole lines, as the envelopes and cards print them.
QPlainTextEdit* namedMemo(const char* name, const QString& accessibleName, QWidget* parent);
// A label naming its box; a box in another parent is given the caption as its name, since
// screen readers look for a label's buddy among its siblings only.
QLabel* captionFor(const QString& text, QWidget* buddy, QWidget* parent);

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
// Writes one field of the settings record and leaves it in edit, for the page to post.
void editSetting(Table& settings, const QString& field, const QVariant& value);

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
// The same for a page whose longer side is `pageInches` (an envelope the printer feeds).
std::optional<QList<double>> readInches(Dialogs& dialogs, double pageInches,
                                        const QList<QLineEdit*>& boxes,
                                        InchEntry::Measure measure = InchEntry::Measure::Margin);
