#pragma once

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

// Shows the stop window for a scope, hiding it however the scope ends.
class StopWindowScope {
public:
  StopWindowScope() { ShowStopWindow(); }
  ~StopWindowScope() { HideStopWindow(); }
  StopWindowScope(const StopWindowScope&) = delete;
  StopWindowScope& operator=(const StopWindowScope&) = delete;
};
