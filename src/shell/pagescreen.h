// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <vector>

class AppContext;
class Table;

// The pages of the main window, in tab order.
enum class Page { Cover, Overview, Guest, Reports, Budget, ToDo, Printing, Seating, FileUtilities };
inline constexpr int PageCount = int(Page::FileUtilities) + 1;

// The screen hosted by one page: created the first time its page is shown, sized to the
// page, and kept until the program ends.
class PageScreen : public QWidget {
  Q_OBJECT

public:
  using QWidget::QWidget;

  // Arriving at the page, every time (after the shell's reset of the guest table).
  virtual void pageShown() {}
  // Leaving the page, before the switch.
  virtual void pageLeaving() {}
  // True once after arriving could not open what the page shows: the main window goes back
  // to the cover. Asking clears it.
  virtual bool takeOpenFailure() { return false; }
  // After the main window brought the page up for `subject`: shows that subject (the to-do
  // page takes an event number and opens its list). Nothing by default.
  virtual void showSubject(const QVariant& subject) { Q_UNUSED(subject); }
  // Ctrl+P: what the page's own print button prints, as if it were clicked. A page without
  // one does nothing.
  virtual void printCurrent() {}
  // The chapter of the user guide about what the page shows now (":/help/20-guests.html");
  // empty leaves the main window's choice for the page.
  virtual QString helpChapter() const { return {}; }

protected:
  // Clicks `button` when the user could: shown and enabled.
  static void clickIfUsable(QWidget* button);

signals:
  // Asks the main window to bring up another page and show `subject` there.
  void pageRequested(Page page, const QVariant& subject);
};

// Makes a page's screen with the program's context.
using PageScreenFactory = std::function<PageScreen*(AppContext& context, QWidget* parent)>;

// A subsystem's own pending work beyond its tables (an edited plan, say): the closing save
// runs it. `save` throws an error whose message names the file when it cannot write.
struct ClosingSaveStep {
  QString name; // what it saves, for the log
  std::function<void()> save;
};

// What the shell needs from subsystems built on top of it. Each subsystem's register function
// fills these in from app/main.cpp, so the shell links none of the subsystems.
struct ShellHooks {
  PageScreenFactory screens[PageCount]; // by Page; an empty factory leaves the page empty
  // Run at every change of page: each opens what its subsystem keeps open when it is not
  // open yet, so a table that failed to open is tried again at the next change.
  std::vector<std::function<void()>> openingSteps;
  // Each lists the tables a subsystem holds open beyond the shared ones: the closing save
  // posts them, a restore closes them first.
  std::vector<std::function<QList<Table*>()>> openTables;
  std::vector<ClosingSaveStep> closingSave;
  // Run after the guest list deleted a record (its RecordID), for what other pages keep of it.
  std::vector<std::function<void(qint64 recordId)>> guestDeleted;
};
