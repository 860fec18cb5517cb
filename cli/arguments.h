// Arguments: the words of one command line after the command's name, taken option by option.
// Whatever is left when the command has taken what it knows is a usage error.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/error.h"

namespace tallyhawk::cli {

// A command line that names nothing valid: exit status 2.
class UsageError : public Error {
 public:
  using Error::Error;
};

class Arguments {
 public:
  explicit Arguments(std::vector<std::string> words) : words_(std::move(words)) {}

  // "--name VALUE" or "--name=VALUE"; nullopt when absent. Throws UsageError without a value.
  std::optional<std::string> Option(const std::string& name);
  // "--name" alone.
  bool Flag(const std::string& name);
  // Whether "--name" alone is there, left for the command to take.
  bool Has_Flag(const std::string& name) const;
  // Whether "--name VALUE" or "--name=VALUE" is there, left for the command to take.
  bool Has_Option(const std::string& name) const;
  // The next word that is not an option; throws UsageError naming `what` when there is none.
  std::string Positional(const std::string& what);
  // The next word that is not an option, if there is one.
  std::optional<std::string> Optional_Positional();
  // The next word that is not an option, read as a player's name (cli/output.h Name_Argument);
  // throws UsageError "missing NAME" when there is none.
  std::string Name();
  // The same, if there is such a word.
  std::optional<std::string> Optional_Name();
  // Throws UsageError for any word left over.
  void Finish() const;

 private:
  std::vector<std::string> words_;
};

}  // namespace tallyhawk::cli
