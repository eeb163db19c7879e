// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "print/listpager.h"

class QPushButton;

// The small "Printing" window every list printout shows: always on top, without caption
// buttons, not blocking the main window. Its button, or Escape, requests the stop of the run
// that shows it and closes it; printing loops let pending screen work run between records and
// end when they find their stop requested. The program has one, held by its context.
class StopWindow : public QWidget {
  Q_OBJECT

public:
  StopWindow();

  QPushButton* stopButton() const { return m_button; }
  // Shows the window in the middle of the screen and lets it paint.
  void showCentred();
  // The stop of the run that shows the window now; one never requested while none does.
  const PrintStop& printStop() const;

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  friend class StopWindowScope;
  void stop();

  PrintStop* m_stop = nullptr; // the showing scope's
  QPushButton* m_button;
};

// The stop of a window that may be missing, for the services built without one.
const PrintStop& printStopOf(const StopWindow* window);

// Shows the stop window for a scope, hiding it however the scope ends, and owns the stop the
// window's button requests meanwhile. Every other window of the program is disabled: a page
// change or a menu would move the shared tables the printout walks. The stop window stays
// usable.
class StopWindowScope {
public:
  explicit StopWindowScope(StopWindow& window);
  ~StopWindowScope();
  StopWindowScope(const StopWindowScope&) = delete;
  StopWindowScope& operator=(const StopWindowScope&) = delete;

  const PrintStop& stop() const { return m_stop; }

private:
  StopWindow& m_window;
  PrintStop m_stop;
  PrintStop* m_outerStop;
  QList<QPointer<QWidget>> m_disabled;
  QPointer<QWidget> m_focus;
};
