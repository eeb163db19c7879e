// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;
struct AppState;

// The small "Printing" window every list printout shows: always on top, without caption
// buttons, not blocking the main window. Its button, or Escape, sets the print-abort flag
// and closes it; printing loops let pending screen work run between records and stop when
// they find the flag set. The program has one, held by its context.
class StopWindow : public QWidget {
  Q_OBJECT

public:
  explicit StopWindow(AppState& state);

  QPushButton* stopButton() const { return m_button; }
  // Shows the window in the middle of the screen and lets it paint.
  void showCentred();

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  void stop();

  AppState& m_state;
  QPushButton* m_button;
};

// Shows the stop window for a scope, hiding it however the scope ends. Meanwhile every other
// window of the program is disabled: a page change or a menu would move the shared tables
// the printout walks. The stop window stays usable.
class StopWindowScope {
public:
  explicit StopWindowScope(StopWindow& window);
  ~StopWindowScope();
  StopWindowScope(const StopWindowScope&) = delete;
  StopWindowScope& operator=(const StopWindowScope&) = delete;

private:
  StopWindow& m_window;
  QList<QPointer<QWidget>> m_disabled;
  QPointer<QWidget> m_focus;
};
