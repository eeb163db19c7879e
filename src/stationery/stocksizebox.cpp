// SPDX-License-Identifier: GPL-3.0-or-later
#include "stationery/stocksizebox.h"

#include "print/inchentry.h"
#include "shell/dialogs.h"
#include "shell/guarded.h"
#include "store/storeerror.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalBlocker>

// The box starts on the printer's paper, the first choice, until load() reads the kept one. Each
// combo item carries the stock's name as its data, which choose() and display() look up. The
// closing display() hides the width and height controls, because that first choice is not Custom,
// and it emits nothing because the stock equals m_stock.
StockSizeBox::StockSizeBox(const char* prefix, StockPiece piece, Dialogs& dialogs,
                           QString dataDirectory, QWidget* parent)
    : QWidget(parent), m_piece(piece), m_dialogs(dialogs),
      m_dataDirectory(std::move(dataDirectory)), m_stock(StockSizes::choices().first()) {
  const QString p = QLatin1String(prefix);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(0, 0, 0, 0);
  m_choice = new QComboBox(this);
  m_choice->setObjectName(p + QStringLiteral("SizeComboBox"));
  for (const StockSize& stock : StockSizes::choices())
    m_choice->addItem(StockSizes::caption(stock), stock.name);
  auto* sizeLabel = new QLabel(QStringLiteral("Si&ze"), this);
  sizeLabel->setBuddy(m_choice);
  grid->addWidget(sizeLabel, 0, 0);
  grid->addWidget(m_choice, 0, 1, 1, 3);

  // Both the label and the edit go into m_customControls, so display() shows them only while
  // Custom is chosen. Width takes columns 0 and 1 and Height takes columns 2 and 3. Finishing an
  // edit in either box runs takeCustomSize().
  const auto inchBox = [this, &p, grid](const char* name, const QString& caption, int column) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(p + QLatin1String(name));
    edit->setMaximumWidth(70);
    auto* label = new QLabel(caption, this);
    label->setBuddy(edit);
    grid->addWidget(label, 1, column);
    grid->addWidget(edit, 1, column + 1);
    m_customControls << label << edit;
    connectGuarded(m_dialogs, edit, &QLineEdit::editingFinished, this,
                   &StockSizeBox::takeCustomSize);
    return edit;
  };
  m_width = inchBox("WidthEdit", QStringLiteral("Width"), 0);
  m_height = inchBox("HeightEdit", QStringLiteral("Height"), 2);
  // The empty fifth column takes the spare width, so the inch boxes stay small and at the left.
  grid->setColumnStretch(4, 1);
  // activated fires only on a user's choice, not on the setCurrentIndex() calls inside display().
  connectGuarded(m_dialogs, m_choice, &QComboBox::activated, this, &StockSizeBox::choose);
  display(m_stock);
}

// When the file cannot be read, the error is shown and the box falls back to the printer's paper.
void StockSizeBox::load() {
  StockSize stock = StockSizes::choices().first();
  try {
    stock = readStock(m_dataDirectory, m_piece);
  } catch (const StoreError& error) {
    m_dialogs.showError(error.message());
  }
  display(stock);
}

void StockSizeBox::display(const StockSize& stock) {
  // The comparison is made before m_stock is replaced, so stockChanged is emitted only when the
  // stock really differs.
  const bool changed = !(stock == m_stock);
  m_stock = stock;
  const QSignalBlocker quiet(m_choice);
  // findData gives -1 for a name the list lacks, and qMax turns that into index 0, the printer's
  // paper.
  m_choice->setCurrentIndex(qMax(0, m_choice->findData(stock.name)));
  const bool custom = stock.name == StockSizes::Custom;
  for (QWidget* w : m_customControls)
    w->setVisible(custom);
  // The boxes are refilled only for Custom. Hidden boxes keep whatever text they had.
  if (custom) {
    m_width->setText(InchEntry::shortestDecimal(stock.width));
    m_height->setText(InchEntry::shortestDecimal(stock.height));
  }
  if (changed)
    Q_EMIT stockChanged();
}

void StockSizeBox::keep(const StockSize& stock) {
  // A folder that may not be written keeps the stock it has, and the box shows that one.
  auto showKept = qScopeGuard([this] { display(m_stock); });
  // If writeStock throws, the guard redisplays the old m_stock as the exception leaves. On success
  // the guard is dismissed and the new stock is shown.
  writeStock(m_dataDirectory, m_piece, stock);
  showKept.dismiss();
  display(stock);
}

void StockSizeBox::choose(int index) {
  const QString name = m_choice->itemData(index).toString();
  if (name != StockSizes::Custom) {
    keep(StockSizes::named(name));
    return;
  }
  // A size of one's own starts from the one chosen before, so only what differs is typed.
  const StockSize from =
      m_stock.isPrinterPaper() ? StockSizes::named(QStringLiteral("A7")) : m_stock;
  keep(*StockSizes::custom(from.width, from.height));
  // The width text is selected, so typing replaces it at once.
  m_width->setFocus();
  m_width->selectAll();
}

void StockSizeBox::takeCustomSize() {
  // Only a Custom stock takes the typed sides.
  if (m_stock.name != StockSizes::Custom)
    return;
  // Fractions as the margin boxes take them: 5-1/4.
  const auto inches = [](const QString& text) {
    const InchEntry::Fraction fraction = InchEntry::convertFraction(text.trimmed());
    const QString decimal = fraction.outcome == InchEntry::Fraction::Outcome::Converted
                                ? fraction.text
                                : text.trimmed();
    bool ok = false;
    const double value = decimal.toDouble(&ok);
    return ok ? value : -1.0;
  };
  const std::optional<StockSize> stock =
      StockSizes::custom(inches(m_width->text()), inches(m_height->text()));
  if (!stock) {
    // After the warning, display(m_stock) puts the kept sides back into both boxes. It emits
    // nothing because the stock is unchanged.
    m_dialogs.message(StockSizes::customSizeMessage(), QStringLiteral("Vowcraft"),
                      Dialogs::Buttons::Ok, Dialogs::Icon::Warning);
    display(m_stock); // the boxes show the size kept
    return;
  }
  // Leaving a box without a change writes nothing to the file.
  if (!(*stock == m_stock))
    keep(*stock);
}
