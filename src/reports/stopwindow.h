#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class QPushButton;

// The small "Printing" window every list printout shows: always on top, without caption
// buttons, not blocking the main window. Its button, or Escape, sets the print-abort flag
// and closes it; printing loops let pending screen work run between records and stop when
// they find the flag set.
class StopWindow : public QWidget {
  Q_OBJECT

public:
  static StopWindow& instance();

  QPushButton* stopButton() const { return m_button; }

protected:
  void keyPressEvent(QKeyEvent* event) override;

private:
  StopWindow();
  void stop();

  QPushButton* m_button;
};

void ShowStopWindow();
void HideStopWindow();

// Shows the stop window for a scope, hiding it however the scope ends. Meanwhile every other
// window of the program is disabled: a page change or a menu would move the shared tables
// the printout walks. The stop window stays usable.
class StopWindowScope {
public:
  StopWindowScope();
  ~StopWindowScope();
  StopWindowScope(const StopWindowScope&) = delete;
  StopWindowScope& operator=(const StopWindowScope&) = delete;

private:
  QList<QPointer<QWidget>> m_disabled;
  QPointer<QWidget> m_focus;
};
