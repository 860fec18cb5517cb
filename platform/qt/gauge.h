// Gauge: a horizontal progress bar with a blue fill that shows how much is done as a
// percentage ("42%"). It holds a maximum and a progress; the progress is kept within 0 and the
// maximum. Long actions move it once per step, far more often than a screen can show, and a
// repaint costs much more than a step: so the bar takes up a new progress at most about 60
// times a second, and a change held back is shown one interval later, once messages are
// processed. A new maximum is shown at once.
#pragma once

#include <QElapsedTimer>
#include <QProgressBar>
#include <QTimer>

#include "platform/qt/controls.h"

namespace tallyhawk::platform {

class Gauge : public Control<QProgressBar> {
  Q_OBJECT

 public:
  // Shortest time between two repaints for a new progress.
  static constexpr int kRepaintIntervalMs = 17;

  explicit Gauge(QWidget* parent = nullptr, const char* name = "Gauge");

  void SetMaxValue(int max_value);  // below 0 counts as 0
  void SetProgress(int progress);
  void AddProgress(int amount);

  int MaxValue() const { return max_value_; }
  // The progress as last set; value() is what the bar shows.
  int Progress() const { return progress_; }

 private:
  void Show_Soon();
  void Show_Now();

  int max_value_ = 100;
  int progress_ = 0;
  QElapsedTimer shown_;  // since the last repaint for a new progress
  QTimer held_back_;     // shows a held-back progress
};

}  // namespace tallyhawk::platform
