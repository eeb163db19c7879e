// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/helpwindow.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

QList<HelpChapter> HelpWindow::chapters() {
  // Compiled once; the lazy match takes the first title in the file, ignoring case, even across
  // lines.
  static const QRegularExpression titlePattern(QStringLiteral("<title>(.*?)</title>"),
                                               QRegularExpression::CaseInsensitiveOption |
                                                   QRegularExpression::DotMatchesEverythingOption);
  QList<HelpChapter> result;
  const QDir dir(QStringLiteral(":/help"));
  // Chapters come in file-name order, so a numeric prefix such as 10- or 20- decides where each
  // one is listed.
  for (const QString& name : dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
    QFile file(dir.filePath(name));
    // An unreadable file is left out of the list, not reported.
    if (!file.open(QIODevice::ReadOnly))
      continue;
    const QRegularExpressionMatch match = titlePattern.match(QString::fromUtf8(file.readAll()));
    // A chapter with no title is listed under its file name, for example "20-guests.html".
    result.append({dir.filePath(name), match.hasMatch() ? match.captured(1).trimmed() : name});
  }
  return result;
}

QString HelpWindow::contentsHtml() {
  QString html = QStringLiteral("<html><head><title>Contents</title></head><body>"
                                "<h1>Vowcraft User Guide</h1><ul>");
  for (const HelpChapter& chapter : chapters())
    html += QStringLiteral("<li><a href=\"qrc%1\">%2</a></li>")
                .arg(chapter.path, chapter.title.toHtmlEscaped());
  html += QStringLiteral("</ul></body></html>");
  return html;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(tr("Vowcraft Help"));
  resize(640, 520);

  m_browser = new QTextBrowser(this);
  m_browser->setObjectName(QStringLiteral("HelpBrowser"));
  // Links to outside pages open outside the window, not in the browser.
  m_browser->setOpenExternalLinks(true);

  auto* contents = new QPushButton(tr("&Contents"), this);
  auto* back = new QPushButton(tr("&Back"), this);
  auto* forward = new QPushButton(tr("&Forward"), this);
  // Back and Forward start disabled and follow the browser's history signals after that.
  back->setEnabled(false);
  forward->setEnabled(false);
  connect(contents, &QPushButton::clicked, this, &HelpWindow::showContents);
  connect(back, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
  connect(m_browser, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(m_browser, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(contents);
  buttons->addWidget(back);
  buttons->addWidget(forward);
  buttons->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(m_browser);
  // A new window always opens on the contents page.
  showContents();
}

void HelpWindow::showContents() {
  // The history is cleared first, so Back never leads from the contents to pages seen before.
  m_browser->clearHistory();
  m_browser->setHtml(contentsHtml());
}

void HelpWindow::showChapter(const QString& path) {
  // A path that does not exist falls back to the contents instead of showing an empty page.
  if (!QFile::exists(path)) {
    showContents();
    return;
  }
  // Opening a chapter starts a fresh history too, so the chapter is where Back stops.
  m_browser->clearHistory();
  m_browser->setSource(QUrl(QStringLiteral("qrc") + path));
}
