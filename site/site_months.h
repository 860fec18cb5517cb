// The site's standings per month: the games of a type grouped by the local month they were
// recorded in, each month's folded into records as a period's are (stats/period.h) and ranked by
// Skill Points.
#pragma once

#include "site/site_model.h"

namespace tallyhawk::site {

// Fills `site_type.months` from its games, and each player's months.
void Add_Months(SiteType& site_type);

}  // namespace tallyhawk::site
