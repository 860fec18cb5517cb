// The settings of the utilities: the link targets and the credit that the HTML page and the
// main window show. They are read from the settings file "Tallyhawk.ini" in the working
// directory, under its [Tallyhawk] section; a setting the file does not give keeps its default.
#pragma once

#include <string>
#include <string_view>

#include "env/env.h"
#include "utilities/settings_file.h"

namespace tallyhawk {

inline constexpr std::string_view kSettingsFileName = "Tallyhawk.ini";
inline constexpr std::string_view kSettingsSection = "Tallyhawk";

// Link targets and credit of the program, written into the page; the main window's links use
// HomePageUrl, MailAddress and SupportForumUrl too. An empty LogoImageUrl stands for the
// program's own banner, written beside the page; an empty AdvertImageUrl leaves the advert out.
struct ReportSettings {
  std::string HomePageUrl;
  std::string LogoImageUrl;    // banner logo, 468 x 134 pixels
  std::string AdvertLinkUrl;   // opened in a new browser window
  std::string AdvertImageUrl;  // image inside the advert link
  std::string MailAddress;
  std::string CreditText;  // who made the program, after the version
  std::string SupportForumUrl;
  // Where `tallyhawk record` and hawkrec keep the league site up to date; empty: nowhere.
  std::string SiteDirectory;
};

// The values used where the settings file gives none.
const ReportSettings& Default_Report_Settings();

// The settings that `file` reads from `path` over the defaults; the defaults alone when there
// is no such file. Throws Error "<path>, line N: ..." for a malformed line, a key that names no
// setting, a setting outside [Tallyhawk] or one set twice.
ReportSettings Read_Report_Settings(SettingsFile& file, const std::string& path);

// The settings of the working directory's settings file, read by the system's reader.
ReportSettings Read_Report_Settings(Env& env);

}  // namespace tallyhawk
