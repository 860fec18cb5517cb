// Gauge: a horizontal progress bar with a blue fill that shows how much is done as a
// percentage ("42%"). It holds a maximum and a progress; the progress is kept within 0 and the
// maximum. Every change is shown; a long action moves it at a pace of its own
// (utilities/window/progress_pace.h).
#pragma once

#include <QProgressBar>

#include "platform/gauge_values.h"
#include "platform/qt/controls.h"

namespace tallyhawk::platform {

class Gauge : public Control<QProgressBar> {
 public:
  explicit Gauge(QWidget* parent = nullptr, const char* name = "Gauge");

  void SetMaxValue(int max_value);  // below 0 counts as 0
  void SetProgress(int progress);
  void AddProgress(int amount);

  int MaxValue() const { return values_.Max(); }
  int Progress() const { return values_.Progress(); }

 private:
  void Show_Progress();

  GaugeValues values_;
};

}  // namespace tallyhawk::platform
