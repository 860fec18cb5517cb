/*
 * Draws a chart by appending SVG text to a page. Make_Scale first picks a value range with round
 * steps, then Append_Chart maps values and positions into a fixed 560 by 240 drawing and emits
 * title, grid, data and axes in that order, so that later parts are painted over earlier ones.
 * Without values the grid and axes are still drawn, over the range 0 to 1.
 */
#include "site/svg_chart.h"

#include <algorithm>
#include <cstdio>

#include "utilities/html_page.h"

namespace tallyhawk::site {
namespace {

constexpr double kWidth = 560;
constexpr double kHeight = 240;
constexpr double kLeft = 56;
constexpr double kRight = 16;
constexpr double kTop = 34;
constexpr double kBottom = 44;

// The axis's range: from at most 0 and the least value to the greatest, widened to whole
// steps of 1, 2 or 5 times a power of ten, about four steps in all.
struct Scale {
  std::int64_t low = 0;
  std::int64_t high = 1;
  std::int64_t step = 1;
};

// Tries steps 1, 2, 5, 10, 20 and so on until four of them cover the span. Values 3 and 17 give a
// span of 17: four steps of 2 reach only 8, four of 5 reach 20, so the step is 5 and the axis runs
// from 0 to 20. Starting at 0 and 1 keeps the span at least 1 even when all values are 0, which
// y_of needs for its division.
Scale Make_Scale(const std::vector<std::int64_t>& values) {
  std::int64_t low = 0;
  std::int64_t high = 1;
  for (const std::int64_t v : values) {
    low = std::min(low, v);
    high = std::max(high, v);
  }
  const std::int64_t span = high - low;
  std::int64_t step = 1;
  for (std::int64_t power = 1;; power *= 10) {
    if (power * 4 >= span) {
      step = power;
      break;
    }
    if (power * 2 * 4 >= span) {
      step = power * 2;
      break;
    }
    if (power * 5 * 4 >= span) {
      step = power * 5;
      break;
    }
  }
  Scale scale;
  scale.step = step;
  scale.high = (high + step - 1) / step * step;
  // Integer division cuts toward zero, so the low end is rounded as a positive number and negated:
  // -3 with step 5 becomes -5. Both ends are thus multiples of the step, and the ticks hit 0 and
  // the top exactly.
  scale.low = low < 0 ? -((-low + step - 1) / step * step) : 0;
  return scale;
}

std::string Coordinate(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

void Append_Text(std::string& page, double x, double y, std::string_view anchor,
                 std::string_view css_class, std::string_view text) {
  page += "<text x=\"" + Coordinate(x) + "\" y=\"" + Coordinate(y) + "\"";
  if (!anchor.empty()) page += " text-anchor=\"" + std::string(anchor) + "\"";
  if (!css_class.empty()) page += " class=\"" + std::string(css_class) + "\"";
  page += ">";
  page += Html_Escape(text);
  page += "</text>";
}

}  // namespace

void Append_Chart(std::string& page, const Chart& chart) {
  const double plot_width = kWidth - kLeft - kRight;
  const double plot_height = kHeight - kTop - kBottom;
  const double base = kTop + plot_height;
  const Scale scale = Make_Scale(chart.values);
  // SVG's y grows downward, so larger values are subtracted from the base. With the plot 162 high
  // and its base at 196, the value 10 on an axis from 0 to 20 lands at 115.
  const auto y_of = [&](std::int64_t value) {
    return base - static_cast<double>(value - scale.low) * plot_height /
                      static_cast<double>(scale.high - scale.low);
  };
  const std::string title_id = chart.id + "-title";
  const std::string desc_id = chart.id + "-desc";
  page += "<svg class=\"chart\" role=\"img\" viewBox=\"0 0 " + Coordinate(kWidth) + " " +
          Coordinate(kHeight) + "\" width=\"" + Coordinate(kWidth) + "\" height=\"" +
          Coordinate(kHeight) + "\" aria-labelledby=\"" + title_id + " " + desc_id + "\">";
  page += "<title id=\"" + title_id + "\">" + Html_Escape(chart.title) + "</title>";
  page += "<desc id=\"" + desc_id + "\">" + Html_Escape(chart.description) + "</desc>";
  Append_Text(page, kWidth / 2, 20, "middle", "title", chart.title);

  // Grid lines and labels of the y axis, one per step.
  for (std::int64_t tick = scale.low; tick <= scale.high; tick += scale.step) {
    const std::string y = Coordinate(y_of(tick));
    page += "<line class=\"grid\" x1=\"" + Coordinate(kLeft) + "\" x2=\"" +
            Coordinate(kLeft + plot_width) + "\" y1=\"" + y + "\" y2=\"" + y + "\"/>";
    // Moved 4 down because y places the text's baseline; this roughly centres the label on its
    // grid line.
    Append_Text(page, kLeft - 6, y_of(tick) + 4, "end", "", std::to_string(tick));
  }

  const std::size_t count = chart.values.size();
  const double slot = count > 0 ? plot_width / static_cast<double>(count) : plot_width;
  // Each value sits in the middle of its slot: four values share the width of 488 in slots of 122,
  // the first at x 117.
  const auto x_of = [&](std::size_t i) { return kLeft + slot * (static_cast<double>(i) + 0.5); };
  if (count > 0 && chart.style == Chart::Style::kBars) {
    // All bars are one path of vertical strokes, each running from the zero line to its value, so
    // negative values hang below it. The stroke takes 0.7 of a slot, but at least 1 so that many
    // values stay visible.
    page +=
        "<path class=\"bars\" stroke-width=\"" + Coordinate(std::max(slot * 0.7, 1.0)) + "\" d=\"";
    const std::string zero = Coordinate(y_of(0));
    for (std::size_t i = 0; i < count; ++i) {
      if (chart.values[i] == 0) continue;
      page += 'M';
      page += Coordinate(x_of(i));
      page += ' ';
      page += zero;
      page += 'V';
      page += Coordinate(y_of(chart.values[i]));
    }
    page += "\"/>";
  } else if (count > 0) {
    page += "<polyline class=\"line\" points=\"";
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0) page += ' ';
      page += Coordinate(x_of(i)) + "," + Coordinate(y_of(chart.values[i]));
    }
    page += "\"/>";
  }

  // The axes over the rest, and the x axis's labels.
  page += "<path class=\"axis\" d=\"M" + Coordinate(kLeft) + " " + Coordinate(kTop) + "V" +
          Coordinate(base) + "H" + Coordinate(kLeft + plot_width) + "\"/>";
  Append_Text(page, kLeft, base + 16, "start", "", chart.first_x);
  Append_Text(page, kLeft + plot_width, base + 16, "end", "", chart.last_x);
  Append_Text(page, kLeft + plot_width / 2, base + 34, "middle", "", chart.x_label);
  page += "</svg>\n";
}

}  // namespace tallyhawk::site
