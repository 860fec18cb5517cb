// The values a gauge shows: a maximum and a progress kept within 0 and the maximum, and the
// percentage done. Each back end's gauge holds them and draws them; a change that leaves them as
// they were asks for no drawing.
#pragma once

namespace tallyhawk::platform {

class GaugeValues {
 public:
  // Each returns whether the values changed. A maximum below 0 counts as 0.
  bool Set_Max(int max_value);
  bool Set_Progress(int progress);
  bool Add_Progress(int amount);

  int Max() const { return max_; }
  int Progress() const { return progress_; }
  // The whole percentage done; 0 of a maximum of 0.
  int Percent() const;

 private:
  int max_ = 100;
  int progress_ = 0;
};

}  // namespace tallyhawk::platform
