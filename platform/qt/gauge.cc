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
  if (values_.Set_Max(max_value)) Show_Progress();
}

void Gauge::SetProgress(int progress) {
  if (values_.Set_Progress(progress)) Show_Progress();
}

void Gauge::AddProgress(int amount) {
  if (values_.Add_Progress(amount)) Show_Progress();
}

void Gauge::Show_Progress() {
  // A range of 0 to 0 would turn the bar into a busy indicator; 0 of 1 shows the same 0%.
  setRange(0, std::max(values_.Max(), 1));
  setValue(values_.Progress());
}

}  // namespace tallyhawk::platform
