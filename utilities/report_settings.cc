/*
 * Lays the entries of a settings file over the built-in defaults and refuses the file at the first
 * entry that does not fit. The table kFields drives it: it finds the key, names the member to
 * write and supplies the key list of the error text. A new setting therefore needs a row there as
 * well as a member.
 */
#include "utilities/report_settings.h"

#include <algorithm>
#include <map>

#include "base/error.h"

namespace tallyhawk {
namespace {

struct SettingField {
  std::string_view key;
  std::string ReportSettings::*field;
};

constexpr SettingField kFields[] = {
    {"HomePageUrl", &ReportSettings::HomePageUrl},
    {"MailAddress", &ReportSettings::MailAddress},
    {"SupportForumUrl", &ReportSettings::SupportForumUrl},
    {"LogoImageUrl", &ReportSettings::LogoImageUrl},
    {"AdvertLinkUrl", &ReportSettings::AdvertLinkUrl},
    {"AdvertImageUrl", &ReportSettings::AdvertImageUrl},
    {"CreditText", &ReportSettings::CreditText},
    {"SiteDirectory", &ReportSettings::SiteDirectory},
};

std::string Known_Keys() {
  std::string keys;
  for (const SettingField& f : kFields) keys += (keys.empty() ? "" : ", ") + std::string(f.key);
  return keys;
}

}  // namespace

const ReportSettings& Default_Report_Settings() {
  static const ReportSettings settings{
      .HomePageUrl = "https://tallyhawk.example/",
      .LogoImageUrl = "",
      .AdvertLinkUrl = "",
      .AdvertImageUrl = "",
      .MailAddress = "stats@tallyhawk.example",
      .CreditText = "Tallyhawk player statistics",
      .SupportForumUrl = "https://tallyhawk.example/forum/",
      .SiteDirectory = "",
  };
  return settings;
}

ReportSettings Read_Report_Settings(SettingsFile& file, const std::string& path) {
  ReportSettings settings = Default_Report_Settings();
  const std::optional<std::vector<SettingEntry>> entries = file.Read(path);
  if (!entries) return settings;
  // Holds views of the keys in kFields, which outlive the map.
  std::map<std::string_view, int> first_line;
  for (const SettingEntry& entry : *entries) {
    const std::string where = path + ", line " + std::to_string(entry.line) + ": ";
    const auto known = std::find_if(std::begin(kFields), std::end(kFields),
                                    [&](const SettingField& f) { return f.key == entry.key; });
    // Tested before the section, so an unknown key under a wrong section is reported as unknown,
    // not as misplaced.
    if (known == std::end(kFields)) {
      throw Error(where + "\"" + Quotable(entry.key) + "\" is not a setting; the settings are " +
                  Known_Keys() + ".");
    }
    if (entry.section != kSettingsSection) {
      throw Error(where + std::string(known->key) + " belongs under [" +
                  std::string(kSettingsSection) + "].");
    }
    if (const auto [at, first] = first_line.emplace(known->key, entry.line); !first) {
      throw Error(where + std::string(known->key) + " is set again (first on line " +
                  std::to_string(at->second) + "; an indented line continues the one above).");
    }
    // An entry with an empty value also replaces the default.
    settings.*(known->field) = entry.value;
  }
  return settings;
}

ReportSettings Read_Report_Settings(Env& env) {
  return Read_Report_Settings(*System_Settings_File(env), std::string(kSettingsFileName));
}

}  // namespace tallyhawk
