// The texts of the site's pages. Names and other texts of the stats files are Latin-1 bytes and
// may hold any byte; the pages are UTF-8. A text is first made displayable (Display_Text), then
// escaped for where it goes: HTML text or a quoted attribute (Html_Escape of
// utilities/html_page.h), or a string of the search index (Json_String).
#pragma once

#include <string>
#include <string_view>

namespace tallyhawk::site {

// `latin1` as UTF-8 with every control byte (0-31, 127-159) written as "\xHH", so that no byte
// of a name can break a page or hide: two names that differ show differently.
std::string Display_Text(std::string_view latin1);

// Display_Text escaped for HTML text and double-quoted attributes.
std::string Html_Text(std::string_view latin1);

// `utf8` as a JSON string literal, quotes included, that is also safe inside a script: < > &
// are written as \u003c \u003e \u0026.
std::string Json_String(std::string_view utf8);

}  // namespace tallyhawk::site
