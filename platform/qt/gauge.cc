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
  held_back_.setSingleShot(true);
  connect(&held_back_, &QTimer::timeout, this, &Gauge::Show_Now);
  Show_Now();
}

void Gauge::SetMaxValue(int max_value) {
  max_value_ = std::max(max_value, 0);
  progress_ = std::min(progress_, max_value_);
  Show_Now();
}

void Gauge::SetProgress(int progress) {
  progress_ = std::clamp(progress, 0, max_value_);
  Show_Soon();
}

void Gauge::AddProgress(int amount) {
  const long long sum = static_cast<long long>(progress_) + amount;
  SetProgress(static_cast<int>(std::clamp<long long>(sum, 0, max_value_)));
}

void Gauge::Show_Soon() {
  if (progress_ == value()) return;
  const qint64 since = shown_.elapsed();
  if (since >= kRepaintIntervalMs) {
    Show_Now();
  } else if (!held_back_.isActive()) {
    held_back_.start(static_cast<int>(kRepaintIntervalMs - since));
  }
}

void Gauge::Show_Now() {
  held_back_.stop();
  // A range of 0 to 0 would turn the bar into a busy indicator; 0 of 1 shows the same 0%.
  setRange(0, std::max(max_value_, 1));
  setValue(progress_);
  shown_.start();
}

}  // namespace tallyhawk::platform
