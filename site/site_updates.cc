#include "site/site_updates.h"

#include <exception>

#include "base/error.h"
#include "site/site.h"
#include "utilities/report_settings.h"

namespace tallyhawk::site {

SiteUpdates SiteUpdates::From_Settings(Env& env, std::string& error) {
  try {
    return SiteUpdates(Read_Report_Settings(env).SiteDirectory);
  } catch (const Error& failure) {
    error = std::string(failure.what()) + " The site is not updated.";
    return SiteUpdates("");
  }
}

std::vector<std::string> SiteUpdates::After_Pass(Env& env, const PassOutcome& pass) {
  if (directory_.empty() || pass.recorded.empty()) return {};
  std::vector<const GameTypeInfo*> types;
  for (const GameTypeInfo& type : kGameTypes) types.push_back(&type);
  std::vector<std::string> failures;
  try {
    for (const UnreadableEntry& entry : Build_Site(env, directory_, types).unreadable)
      failures.push_back(entry.text + "; its game is left out of the site");
  } catch (const std::exception& failure) {
    failures.push_back("The site \"" + directory_ +
                       "\" could not be brought up to date: " + failure.what());
  }
  return errors_once_.New(failures);
}

}  // namespace tallyhawk::site
