// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QTextBrowser;

// One chapter of the user guide: a resource under :/help named NN-name.html.
struct HelpChapter {
  QString path;  // ":/help/10-starting.html"
  QString title; // the chapter's <title>
};

// The user guide. Every subsystem ships its own chapter; the contents page lists
// them all in file-name order.
class HelpWindow : public QWidget {
  Q_OBJECT

public:
  explicit HelpWindow(QWidget* parent = nullptr);

  static QList<HelpChapter> chapters();
  static QString contentsHtml();

  void showContents();
  // Opens a chapter by its path (":/help/20-guests.html"); the contents when there is none.
  void showChapter(const QString& path);
  QTextBrowser* browser() const { return m_browser; }

private:
  QTextBrowser* m_browser;
};
