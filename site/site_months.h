// The site's standings per month: the games of a type grouped by the local month they were
// recorded in, each month's folded into records as a period's are (stats/period.h) and ranked by
// Skill Points when its pages are made.
#pragma once

#include "site/site_model.h"

namespace tallyhawk::site {

// Fills `site_type.months` and `site_type.month_of_game` from its games' times.
void Add_Months(SiteType& site_type);

// The standings of the month `month` of `site_type`.
std::vector<PlayerRecord> Month_Standings(const SiteType& site_type, std::size_t month);

}  // namespace tallyhawk::site
