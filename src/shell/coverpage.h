// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFrame>
#include <QString>

class QLabel;
class Table;

// Where the names go: the bride's label keeps its top; "and" and the groom's label move
// down as the names' font grows.
struct NamesLayout {
  int brideHeight = 0;
  int groomHeight = 0;
  int andTop = 0;
  int groomTop = 0;
};

NamesLayout layoutNames(int brideTop, const QFont& nameFont, const QFont& andFont);

// The title page: white panel, picture, title lettering, and the couple's names with a
// one-pixel shadow. Clicking a name asks for the names window.
class CoverPage : public QFrame {
  Q_OBJECT

public:
  explicit CoverPage(QWidget* parent = nullptr);

  // Shows the names and font of the settings record.
  void layoutNames(const Table& settings);

  QLabel* brideLabel() const { return m_bride; }
  QLabel* groomLabel() const { return m_groom; }
  QLabel* andLabel() const { return m_and; }

Q_SIGNALS:
  void namesClicked();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QLabel* makeLabel(const QString& name, const QString& text, const QColor& color);
  void placeShadow(QLabel* shadow, const QLabel* label);

  QLabel* m_picture;
  QLabel* m_title;
  QLabel* m_brideShadow;
  QLabel* m_bride;
  QLabel* m_and;
  QLabel* m_groomShadow;
  QLabel* m_groom;
};
