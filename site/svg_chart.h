// A chart over time drawn as inline SVG: a title, axes with labels, and the values as bars or
// as a line, oldest left. Its <title> and <desc> make it readable in a screen reader.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallyhawk::site {

struct Chart {
  enum class Style { kBars, kLine };
  std::string id;           // unique in the page: names the title and description
  std::string title;        // UTF-8 texts, escaped on the way out
  std::string description;  // what the chart shows, in words
  std::string x_label;      // under the x axis
  std::string first_x;      // at the left end of the x axis
  std::string last_x;       // at the right end
  std::vector<std::int64_t> values;
  Style style = Style::kBars;
};

void Append_Chart(std::string& page, const Chart& chart);

}  // namespace tallyhawk::site
