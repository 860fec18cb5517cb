// tallyhawk alias --type TYPE OLD NEW / alias --type TYPE --remove OLD / aliases --type TYPE:
// other names of players. Names are read as delete-player reads them and written as list
// writes them.
#include "cli/commands.h"
#include "cli/output.h"
#include "cli/utility_options.h"
#include "utilities/name_aliases.h"

namespace tallyhawk::cli {
namespace {

std::string Quoted(std::string_view name) { return "\"" + Name_Text(name) + "\""; }

}  // namespace

int Alias_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  if (args.Flag("--remove")) {
    const std::string old_name = args.Name();
    args.Finish();
    const std::string player = Remove_Alias(env, type.text, old_name);
    io.out << Quoted(old_name) << " is no longer an alias of " << Quoted(player)
           << "; 'tallyhawk rebuild --type " << type.text << "' splits their figures again.\n";
    return 0;
  }
  const std::string old_name = args.Name();
  const std::string player = args.Name();
  args.Finish();
  const AliasAdded added = Add_Alias(env, type.text, old_name, player);
  io.out << Quoted(old_name) << (added.new_alias ? " is now" : " was already") << " an alias of "
         << Quoted(player) << "; ";
  if (added.merged) {
    io.out << "its record was merged into " << Quoted(player) << "'s (a backup was kept).\n";
  } else {
    io.out << "it has no " << type.text << " record to merge.\n";
  }
  return 0;
}

int Aliases_Command(Env& env, Arguments& args, Streams io) {
  const GameTypeInfo& type = Game_Type_Option(args);
  args.Finish();
  const Aliases aliases = List_Aliases(env, type.text);
  for (const auto& [alias, player] : aliases.by_alias())
    io.out << Name_Text(alias) << '\t' << Name_Text(player) << '\n';
  return 0;
}

}  // namespace tallyhawk::cli
