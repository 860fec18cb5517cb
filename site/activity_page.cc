/*
 * Counts the history's games by local calendar day and type, and turns the counts into
 * "activity.html": a chart of games per week above a table of games per day. One ordered map feeds
 * both parts, its two ends giving the range of the chart and its reverse order giving the table.
 * Weeks without a game stay in the chart as zeros, while days without one have no row. An empty
 * history gets a page with a single sentence and no chart.
 */
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>

#include "site/page_frame.h"
#include "site/site_pages.h"
#include "site/svg_chart.h"

namespace tallyhawk::site {
namespace {

using Days = std::chrono::sys_days;

// The day on the local clock, not in UTC, so a game shortly after midnight counts for the day the
// players saw. The sys_days result serves as a plain day number for sorting and subtracting.
Days Local_Day(Env& env, std::int64_t when) {
  const LocalTime local = env.Local_Time(static_cast<std::time_t>(when));
  return Days(std::chrono::year(local.year) / local.month / local.day);
}

std::string Day_Text(Days day) {
  const std::chrono::year_month_day date(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

// The Monday that starts the week of `day`.
Days Week_Start(Days day) { return day - (std::chrono::weekday(day) - std::chrono::Monday); }

}  // namespace

void Write_Activity_Page(SiteWriter& writer, Env& env, const SiteModel& model) {
  const std::size_t types = model.types.size();
  std::map<Days, std::vector<std::int64_t>> per_day;  // games of each type
  for (std::size_t t = 0; t < types; ++t) {
    for (const HistoryGame& game : model.types[t].games) {
      auto& counts = per_day[Local_Day(env, game.recorded)];
      // A new day starts with a zero for each type, and a later game of that day leaves the size
      // as it is. The table relies on this for a cell under every type heading.
      counts.resize(types);
      ++counts[t];
    }
  }

  std::string page;
  Begin_Page(page, "", "Activity");
  // Must return before the code below, which reads the first and last entries of the map.
  if (per_day.empty()) {
    page += "<p>The history holds no game.</p>\n";
    End_Page(page);
    writer.Put("", "activity.html", page);
    return;
  }

  // Games per week, every week from the first to the last, empty ones too.
  const Days first_week = Week_Start(per_day.begin()->first);
  const Days last_week = Week_Start(per_day.rbegin()->first);
  Chart weekly;
  weekly.id = "weekly";
  weekly.title = "Games per week";
  weekly.x_label = "Weeks, each from its Monday";
  weekly.first_x = Day_Text(first_week);
  weekly.last_x = Day_Text(last_week);
  // Both ends are Mondays, so the difference divides by 7 exactly, and the 1 counts the first week
  // itself. From Monday 2024-01-01 to Monday 2024-01-15 is 14 days, which gives 14 / 7 + 1 = 3
  // values; a game on 2024-01-10 belongs to the week of 2024-01-08 and goes to index 1.
  weekly.values.resize((last_week - first_week).count() / 7 + 1);
  std::int64_t total = 0;
  for (const auto& [day, counts] : per_day) {
    for (const std::int64_t count : counts) {
      weekly.values[(Week_Start(day) - first_week).count() / 7] += count;
      total += count;
    }
  }
  // Of equally busy weeks the earliest is named. There is at least one value here, so the iterator
  // can be dereferenced, and its offset times 7 days leads back to the Monday.
  const auto busiest = std::max_element(weekly.values.begin(), weekly.values.end());
  weekly.description =
      std::to_string(total) + " games in " + std::to_string(weekly.values.size()) +
      " weeks from the week of " + weekly.first_x + " to the week of " + weekly.last_x +
      "; the busiest week, of " +
      Day_Text(first_week + std::chrono::days(7 * (busiest - weekly.values.begin()))) + ", had " +
      std::to_string(*busiest) + ".";
  Append_Chart(page, weekly);

  page += "<h2>Games per day, newest first</h2>\n<table>\n<tr><th>Day</th>";
  for (const SiteType& site_type : model.types)
    page += "<th class=\"n\">" + std::string(site_type.type->text) + "</th>";
  page += "<th class=\"n\">All</th></tr>\n";
  for (auto it = per_day.rbegin(); it != per_day.rend(); ++it) {
    page += "<tr><td>" + Day_Text(it->first) + "</td>";
    std::int64_t day_total = 0;
    for (const std::int64_t count : it->second) {
      page += "<td class=\"n\">" + std::to_string(count) + "</td>";
      day_total += count;
    }
    page += "<td class=\"n\">" + std::to_string(day_total) + "</td></tr>\n";
  }
  page += "</table>\n";
  End_Page(page);
  writer.Put("", "activity.html", page);
}

}  // namespace tallyhawk::site
