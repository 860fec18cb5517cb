// Which pages an update must render: those whose content differs between the state the site was
// last built from and the state of the figures read now (site/site_state.h). Every other page
// would come out with the bytes it has, so an update writes what a full build would write.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "site/page_set.h"
#include "site/site_model.h"
#include "site/site_state.h"

namespace tallyhawk::site {

struct TypePlan {
  PageSet players;  // indexes into SiteType::players
  PageSet games;    // indexes into SiteType::games
  PageSet history;  // page numbers, from 1, as are the two below
  PageSet names;
  std::array<PageSet, kRankKeys.size()> rankings;  // in the order of kRankKeys
};

// Every page of `types` types.
std::vector<TypePlan> Full_Plan(std::size_t types);

// The pages of `model` (whose state is `now`) that differ from a site built from `old`; nullopt
// when the change is not one an update follows (a record removed, renamed or moved, a player's
// page renamed, a game gone or put before the newest, another time zone or set of types).
std::optional<std::vector<TypePlan>> Plan_Update(const SiteState& old, const SiteState& now,
                                                 const SiteModel& model);

}  // namespace tallyhawk::site
