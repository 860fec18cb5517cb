/*
 * Hands out a command line by erasing from words_ whatever a call takes, so each call sees only
 * what is left. Options must be taken before positional words, or the value in "--type X" would
 * pass for one; Finish comes last and refuses the rest. A "--" ends the options, and the words
 * after it are positional even when they begin with dashes.
 */
#include "cli/arguments.h"

#include <algorithm>

#include "cli/output.h"

namespace tallyhawk::cli {

std::optional<std::string> Arguments::Option(const std::string& name) {
  for (auto it = words_.begin(); it != words_.end(); ++it) {
    if (*it == "--") break;
    if (*it == name) {
      if (std::next(it) == words_.end()) throw UsageError("option " + name + " needs a value");
      std::string value = *std::next(it);
      // The value is copied before the erase destroys it. A second use of the same option stays
      // behind for Finish to refuse.
      words_.erase(it, std::next(it, 2));
      return value;
    }
    if (it->starts_with(name + "=")) {
      std::string value = it->substr(name.size() + 1);
      words_.erase(it);
      return value;
    }
  }
  return std::nullopt;
}

bool Arguments::Flag(const std::string& name) {
  if (!Has_Flag(name)) return false;
  words_.erase(std::find(words_.begin(), words_.end(), name));
  return true;
}

bool Arguments::Has_Flag(const std::string& name) const {
  const auto it = std::find(words_.begin(), words_.end(), name);
  // The inner search returns `it` itself when no "--" comes before the flag.
  return it != words_.end() && std::find(words_.begin(), it, "--") == it;
}

bool Arguments::Has_Option(const std::string& name) const {
  for (const std::string& word : words_) {
    if (word == "--") break;
    if (word == name || word.starts_with(name + "=")) return true;
  }
  return false;
}

std::string Arguments::Positional(const std::string& what) {
  std::optional<std::string> value = Optional_Positional();
  if (!value) throw UsageError("missing " + what);
  return std::move(*value);
}

std::optional<std::string> Arguments::Optional_Positional() {
  for (auto it = words_.begin(); it != words_.end(); ++it) {
    if (*it == "--") {
      if (std::next(it) == words_.end()) break;
      std::string value = *std::next(it);
      words_.erase(std::next(it));
      // The "--" goes only with its last word: "-- --a --b" yields "--a", then "--b".
      if (std::next(it) == words_.end()) words_.erase(it);
      return value;
    }
    if (!it->starts_with("--") || *it == "-") {
      std::string value = *it;
      words_.erase(it);
      return value;
    }
  }
  return std::nullopt;
}

std::string Arguments::Name() { return Name_Argument(Positional("NAME")); }

std::optional<std::string> Arguments::Optional_Name() {
  std::optional<std::string> word = Optional_Positional();
  if (!word) return std::nullopt;
  return Name_Argument(*word);
}

void Arguments::Finish() const {
  for (const std::string& word : words_) {
    if (word != "--") throw UsageError("unexpected argument '" + word + "'");
  }
}

}  // namespace tallyhawk::cli
