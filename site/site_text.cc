/*
 * Prepares text for the site's pages and scripts. Names in Latin-1 become UTF-8 with their control
 * bytes spelled out, and Html_Text then escapes the result for HTML; Json_String takes text that
 * is UTF-8 already and quotes it.
 */
#include "site/site_text.h"

#include "base/latin1.h"
#include "utilities/html_page.h"

namespace tallyhawk::site {
namespace {

constexpr char kHex[] = "0123456789abcdef";

bool Is_Control(unsigned char byte) { return byte < 0x20 || (byte >= 0x7f && byte < 0xa0); }

}  // namespace

// Copies the runs between control bytes through Latin1_To_Utf8 and writes each control byte as a
// backslash, "x" and two digits: byte 0x9f has the halves 9 and 15 and shows as "\x9f".
std::string Display_Text(std::string_view latin1) {
  std::string shown;
  shown.reserve(latin1.size() + 8);
  std::size_t plain = 0;  // start of the bytes not yet copied
  for (std::size_t i = 0; i < latin1.size(); ++i) {
    const auto byte = static_cast<unsigned char>(latin1[i]);
    if (!Is_Control(byte)) continue;
    shown += Latin1_To_Utf8(latin1.substr(plain, i - plain));
    shown += "\\x";
    shown += kHex[byte >> 4];
    shown += kHex[byte & 15];
    plain = i + 1;
  }
  shown += Latin1_To_Utf8(latin1.substr(plain));
  return shown;
}

std::string Html_Text(std::string_view latin1) { return Html_Escape(Display_Text(latin1)); }

std::string Json_String(std::string_view utf8) {
  std::string json = "\"";
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      // JSON allows these three as they are; escaped, they cannot end a script element or start
      // markup when the string stands inside HTML.
      case '<':
        json += "\\u003c";
        break;
      case '>':
        json += "\\u003e";
        break;
      case '&':
        json += "\\u0026";
        break;
      default:
        if (byte < 0x20) {
          json += "\\u00";
          json += kHex[byte >> 4];
          json += kHex[byte & 15];
        } else {
          json += c;
        }
    }
  }
  json += '"';
  return json;
}

}  // namespace tallyhawk::site
