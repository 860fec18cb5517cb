/*
 * Turns an AliasBook into text and back. Each alias is one line of type, alias and player, with
 * tabs between them; Append_Field escapes the bytes that would upset this layout and Field undoes
 * it after the line was split. Parsing adds every pair through Aliases::Add, so a file edited by
 * hand must meet the same rules as an alias made in the program.
 */
#include "stats/alias_file.h"

#include <cstdio>
#include <vector>

#include "base/error.h"

namespace tallyhawk {
namespace {

constexpr std::string_view kHeader = "Tallyhawk aliases ";
constexpr int kVersion = 1;

// A byte the syntax needs (the tab between fields, the line end) or that an editor could lose:
// every control byte, DEL, and the backslash that starts an escape.
bool Escaped(unsigned char byte) { return byte < 0x20 || byte == 0x7F || byte == '\\'; }

// A tab in a name becomes \x09 and a backslash \x5C, while bytes from 0x80 up are written as they
// are. The buffer holds the four characters and the closing zero.
void Append_Field(std::string& text, std::string_view field) {
  for (const char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (!Escaped(byte)) {
      text += c;
      continue;
    }
    char escape[5];
    std::snprintf(escape, sizeof escape, "\\x%02X", byte);
    text += escape;
  }
}

int Hex_Digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

class Damaged {
 public:
  explicit Damaged(std::size_t line) : line_(line) {}
  Error operator()(std::string why) const {
    // A reason taken from another Error may end in a period; it is dropped because more text
    // follows it.
    if (why.ends_with('.')) why.pop_back();
    return Error("The aliases file \"" + std::string(kAliasFileName) + "\" is damaged: line " +
                 std::to_string(line_) + " " + why + ". Mend or remove it.");
  }

 private:
  std::size_t line_;
};

std::string Field(std::string_view raw, const Damaged& damaged) {
  std::string field;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] != '\\') {
      field += raw[i];
      continue;
    }
    // Two digits must still follow the x, so a backslash too near the end counts as damage instead
    // of being read past. In "a\x09b" the digits 0 and 9 give a tab, and the index skips the three
    // characters after the backslash.
    const int high = i + 3 < raw.size() && raw[i + 1] == 'x' ? Hex_Digit(raw[i + 2]) : -1;
    const int low = high < 0 ? -1 : Hex_Digit(raw[i + 3]);
    if (low < 0) throw damaged("has a backslash that is not \\xHH");
    field += static_cast<char>(high * 16 + low);
    i += 3;
  }
  return field;
}

// Gives at least one part, even for empty text, and keeps empty parts, so two tabs in a row still
// count as separators of three fields. The parts are views into the caller's text.
std::vector<std::string_view> Split(std::string_view line, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = line.find(separator);
    parts.push_back(line.substr(0, at));
    if (at == std::string_view::npos) return parts;
    line.remove_prefix(at + 1);
  }
}

void Check_Header(std::string_view line) {
  const Damaged damaged(1);
  if (!line.starts_with(kHeader)) throw damaged("is not \"Tallyhawk aliases 1\"");
  const std::string_view version = line.substr(kHeader.size());
  if (version == std::to_string(kVersion)) return;
  // Another number, such as 2, means a newer format and not damage, so the user is not told to
  // mend or remove a good file.
  if (!version.empty() && version.find_first_not_of("0123456789") == std::string_view::npos) {
    throw NewerFormatError("The aliases file \"" + std::string(kAliasFileName) +
                           "\" was written by a later version of Tallyhawk (format " +
                           std::string(version) + "); it was left as it is.");
  }
  throw damaged("is not \"Tallyhawk aliases 1\"");
}

}  // namespace

std::string Alias_File_Text(const AliasBook& book) {
  std::string text(kHeader);
  text += std::to_string(kVersion);
  text += '\n';
  // Both maps are sorted, so equal books give equal bytes; a type without aliases leaves no line.
  for (const auto& [type, aliases] : book) {
    for (const auto& [alias, player] : aliases.by_alias()) {
      Append_Field(text, type);
      text += '\t';
      Append_Field(text, alias);
      text += '\t';
      Append_Field(text, player);
      text += '\n';
    }
  }
  return text;
}

AliasBook Parse_Alias_File(std::string_view text) {
  std::vector<std::string_view> lines = Split(text, '\n');
  // Empty text leaves no lines at all here, and Check_Header then refuses it as damaged.
  if (lines.back().empty()) lines.pop_back();  // the end of the last line
  for (std::string_view& line : lines) {
    // No name can lose a byte to this, since a carriage return within a field is written as \x0D.
    if (line.ends_with('\r')) line.remove_suffix(1);  // edited where lines end in CR LF
  }
  Check_Header(lines.empty() ? std::string_view() : lines.front());
  AliasBook book;
  for (std::size_t n = 1; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    const Damaged damaged(n + 1);
    const std::vector<std::string_view> fields = Split(lines[n], '\t');
    if (fields.size() != 3) throw damaged("does not hold three fields apart by tabs");
    const std::string type = Field(fields[0], damaged);
    const std::string alias = Field(fields[1], damaged);
    const std::string player = Field(fields[2], damaged);
    bool added = false;
    try {
      // Add gives false for a pair it already holds and throws for a name tied to another player;
      // either way the error names the line.
      added = book[type].Add(alias, player);
    } catch (const Error& error) {
      throw damaged(std::string("is wrong: ") + error.what());
    }
    if (!added) throw damaged("names an alias twice");
  }
  return book;
}

AliasBook Read_Alias_File(Env& env) {
  std::string text;
  if (!Read_Whole_File(env, kAliasFileName, text)) return {};
  return Parse_Alias_File(text);
}

Aliases Read_Aliases(Env& env, std::string_view game_type) {
  AliasBook book = Read_Alias_File(env);
  const auto it = book.find(game_type);
  return it == book.end() ? Aliases{} : std::move(it->second);
}

void Write_Alias_File(Env& env, const AliasBook& book) {
  Write_File_Atomically(env, kAliasFileName, Alias_File_Text(book));
}

}  // namespace tallyhawk
