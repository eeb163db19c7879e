// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the program's main window on a temporary data folder with a few guests and saves a
// picture of every page, of each printing page and of the shell's small windows, for looking
// at the layout under a scale factor and a palette:
//   screens_shot <folder> [--dark] [--laptop] [--guide]
// Run it with QT_SCALE_FACTOR=2 (or 1.5) to see the high-dpi look; --dark uses the Fusion
// style with a dark palette; --laptop gives the window what a maximised one has on a
// 1366 x 768 screen instead of its first size; --guide saves the pages alone, in few colours,
// as the user guide shows them (scripts/guide-pictures.sh puts them in place).
#include "budget/budgettables.h"
#include "shell/datamodule.h"
#include "shell/mainwindow.h"
#include "shell/nameswindow.h"
#include "shell/pagescreen.h"
#include "shell/startup.h"
#include "store/table.h"

#include "everyscreen.h"
#include "testenvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QHash>
#include <QLineEdit>
#include <QMenuBar>
#include <QStackedWidget>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

namespace {

QPalette darkPalette() {
  QPalette p;
  const QColor window(53, 53, 53), base(35, 35, 35), text(230, 230, 230);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::ToolTipBase, window);
  p.setColor(QPalette::ToolTipText, text);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, window);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::BrightText, Qt::red);
  p.setColor(QPalette::Link, QColor(42, 130, 218));
  p.setColor(QPalette::Highlight, QColor(42, 130, 218));
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
  p.setColor(QPalette::Light, QColor(80, 80, 80));
  p.setColor(QPalette::Midlight, QColor(66, 66, 66));
  p.setColor(QPalette::Mid, QColor(44, 44, 44));
  p.setColor(QPalette::Dark, QColor(30, 30, 30));
  p.setColor(QPalette::Shadow, QColor(10, 10, 10));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(127, 127, 127));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(127, 127, 127));
  return p;
}

bool guide = false; // pictures for the user guide: few colours, no small windows

// The picture in at most 256 of its own colours, the commonest: a screen of flat colours
// keeps them exactly, and the file stays small.
QImage inFewColours(const QImage& picture) {
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  QHash<QRgb, int> counts;
  for (int y = 0; y < rgb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
    for (int x = 0; x < rgb.width(); ++x)
      ++counts[line[x]];
  }
  QList<std::pair<int, QRgb>> byCount;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    byCount.append({it.value(), it.key()});
  std::sort(byCount.begin(), byCount.end(), std::greater<>());
  QList<QRgb> table;
  for (const auto& [count, colour] : byCount.mid(0, 256))
    table.append(colour);
  return rgb.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither);
}

void save(QWidget* widget, const QString& folder, const QString& name) {
  QApplication::processEvents();
  const QString file = QDir(folder).filePath(name + QStringLiteral(".png"));
  if (guide)
    inFewColours(widget->grab().toImage()).save(file, "PNG", 0);
  else
    widget->grab().save(file);
}

void addGuests(Table& guests) {
  const char* people[][4] = {{"Mr.", "John", "Smith", "Boston"},
                             {"Mrs.", "Mary", "Adams", "Salem"},
                             {"Dr.", "Peter", "O'Brien", "Portland"},
                             {"", "Lucy", "Chen", "Albany"}};
  guests.first();
  guests.edit();
  for (const auto& p : people) {
    guests.setString(QStringLiteral("Title"), QString::fromLatin1(p[0]));
    guests.setString(QStringLiteral("FirstN"), QString::fromLatin1(p[1]));
    guests.setString(QStringLiteral("LastN"), QString::fromLatin1(p[2]));
    guests.setString(QStringLiteral("City"), QString::fromLatin1(p[3]));
    guests.setBoolean(QStringLiteral("Event_CkF1"), true);
    guests.post();
    guests.append();
  }
  guests.cancel();
}

// Pictures every modal window that opens (a first visit may ask for something) and closes it.
void watchModals(const QString& folder) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [folder] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
      return;
    static int count = 0;
    save(modal, folder, QStringLiteral("modal-%1-%2").arg(++count).arg(modal->objectName()));
    // The to-do page asks for the wedding day first: give it one so the page opens.
    static bool dayGiven = false;
    auto* day = modal->findChild<QLineEdit*>(QStringLiteral("WeddingDay"));
    if (day && !dayGiven) {
      dayGiven = true;
      QTest::keyClicks(day, QStringLiteral("6/12/2027"));
      if (auto* ok = modal->findChild<QAbstractButton*>(QStringLiteral("OKBtn"))) {
        ok->click();
        return;
      }
    }
    if (auto* dialog = qobject_cast<QDialog*>(modal))
      dialog->reject();
    else
      modal->close();
  });
  timer->start(400);
}

// Clicks a button that opens a modal window; the watch pictures and closes it.
void clickModal(QWidget* page, const char* button) {
  if (auto* clicked = page->findChild<QAbstractButton*>(QString::fromLatin1(button)))
    clicked->click();
  else
    qWarning("no button %s", button);
  QTest::qWait(100);
}

} // namespace

int main(int argc, char** argv) {
  QTemporaryDir config; // the window opens at its design size, whatever the user left
  qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  const QString folder = args.size() > 1 ? args[1] : QDir::tempPath();
  guide = args.contains(QStringLiteral("--guide"));
  const bool laptop = args.contains(QStringLiteral("--laptop"));
  if (args.contains(QStringLiteral("--dark"))) {
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(darkPalette());
  }
  QDir().mkpath(folder);

  TestEnvironment env; // the first start's welcome answers itself
  AppContext& context = env.context();
  BudgetTables budget(context.clock(), context.dateFormat(), context.currencySymbol());
  watchModals(folder);
  registerEveryScreen(env, budget);
  std::unique_ptr<MainWindow> window = Startup::run(context, env.path());
  if (!window)
    return 1;
  // What a maximised window has under a panel and a title bar, or the first size, whatever
  // the screen here (the offscreen one is smaller and would maximise the window).
  window->showNormal();
  if (laptop)
    window->resize(1366, 768 - 32 - 30);
  else
    window->resize(MainWindow::FirstClientSize.width(),
                   MainWindow::FirstClientSize.height() + window->menuBar()->height());
  QTest::qWait(200);
  const QString suffix = laptop ? QStringLiteral("-max") : QString();
  save(window.get(), folder, QStringLiteral("0-Cover") + suffix);
  window->showPage(Page::Guest);
  addGuests(context.data().guests);
  window->showPage(Page::Cover);
  QTabWidget* pages = window->pageControl();
  for (int page = 1; page < pages->count(); ++page) {
    window->showPage(Page(page));
    QTest::qWait(100);
    const QString name = QStringLiteral("%1-%2").arg(page).arg(pages->widget(page)->objectName());
    save(window.get(), folder, name + suffix);
    if (Page(page) != Page::Printing)
      continue;
    auto* printing =
        pages->widget(page)->findChild<QStackedWidget*>(QStringLiteral("PageControl1"));
    for (int sub = 1; printing && sub < printing->count(); ++sub) {
      printing->setCurrentIndex(sub);
      QTest::qWait(100);
      save(window.get(), folder,
           QStringLiteral("%1-%2").arg(name, printing->widget(sub)->objectName()) + suffix);
    }
    if (printing)
      printing->setCurrentIndex(0);
  }
  if (guide) {
    window->close();
    return 0;
  }
  window->showPage(Page::Budget);
  clickModal(pages->widget(int(Page::Budget)), "SetupSuggestionsButton");
  window->showPage(Page::ToDo);
  clickModal(pages->widget(int(Page::ToDo)), "ShowButton");
  window->showPage(Page::Cover);
  window->showAbout();
  save(window->findChild<QDialog*>(QStringLiteral("AboutBox")), folder, QStringLiteral("about"));
  window->showNamesWindow();
  save(window->namesWindow(), folder, QStringLiteral("names"));
  window->showHelp();
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->isVisible() && top->objectName().contains(QStringLiteral("Help")))
      save(top, folder, QStringLiteral("help"));
  window->close();
  for (const QString& text : env.dialogs().shownTexts())
    qInfo("message: %s", qPrintable(text));
  return 0;
}
