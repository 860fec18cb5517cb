#include "platform/qt/gauge.h"

#include <QPalette>
#include <algorithm>

namespace tallyhawk::platform {

Gauge::Gauge(QWidget* parent, const char* name) : Control<QProgressBar>(parent, name) {
  lower();
  setOrientation(Qt::Horizontal);
  setAlignment(Qt::AlignCenter);
  setTextVisible(true);
  setFormat("%p%");
  QPalette colours = palette();
  colours.setColor(QPalette::Highlight, Qt::blue);
  colours.setColor(QPalette::HighlightedText, Qt::white);
  setPalette(colours);
  Show_Progress();
}

void Gauge::SetMaxValue(int max_value) {
  max_value_ = std::max(max_value, 0);
  progress_ = std::min(progress_, max_value_);
  Show_Progress();
}

void Gauge::SetProgress(int progress) {
  progress_ = std::clamp(progress, 0, max_value_);
  Show_Progress();
}

void Gauge::AddProgress(int amount) {
  const long long sum = static_cast<long long>(progress_) + amount;
  SetProgress(static_cast<int>(std::clamp<long long>(sum, 0, max_value_)));
}

void Gauge::Show_Progress() {
  // A range of 0 to 0 would turn the bar into a busy indicator; 0 of 1 shows the same 0%.
  setRange(0, std::max(max_value_, 1));
  setValue(progress_);
}

}  // namespace tallyhawk::platform
