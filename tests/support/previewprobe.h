// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>
#include <QWidget>

// Looks at the real print preview that the next click opens, as a user would see it, and
// closes it: whether it takes input, whether the page behind it is still enabled and how many
// pages it shows. Arm it just before the click; the preview's own event loop runs the look.
class PreviewProbe {
public:
  bool shown = false;
  bool usable = false;      // the preview window and its page view take input
  bool pageEnabled = false; // the screen page the print started from, while the preview is up
  int pages = 0;
  QSizeF paperInches; // the paper the preview lays its pages on, as it lies

  void arm(QWidget* page) {
    m_page = page;
    QTimer::singleShot(0, &m_timers, [this] { look(); });
  }

private:
  void look() {
    QPrintPreviewDialog* preview = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
      if (auto* found = qobject_cast<QPrintPreviewDialog*>(window); found && found->isVisible())
        preview = found;
    if (!preview) {
      // The preview may not be up yet; a printout that opened none leaves nothing to close.
      if (++m_tries < 50)
        QTimer::singleShot(20, &m_timers, [this] { look(); });
      return;
    }
    shown = true;
    auto* view = preview->findChild<QPrintPreviewWidget*>();
    usable = preview->isEnabled() && view && view->isEnabled();
    pageEnabled = m_page && m_page->isEnabled();
    pages = view ? view->pageCount() : 0;
    paperInches = preview->printer()->pageLayout().fullRect(QPageLayout::Inch).size();
    preview->reject();
  }

  QObject m_timers; // the looks still due end with the probe
  QPointer<QWidget> m_page;
  int m_tries = 0;
};
