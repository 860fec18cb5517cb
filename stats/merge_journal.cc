#include "stats/merge_journal.h"

#include <cstring>

#include "stats/coding.h"
#include "stats/error.h"

namespace tallyhawk {
namespace {

// "THJ1" journals hold no game; "THJ2" adds the game section (docs/formats.md).
constexpr char kMagicV1[4] = {'T', 'H', 'J', '1'};
constexpr char kMagicV2[4] = {'T', 'H', 'J', '2'};
constexpr const char* kJournalTempName = "Tallyhawk.journal.new";
constexpr const char* kDamaged =
    "The merge journal \"Tallyhawk.journal\" is damaged; move it away to go on";

void Put_Game(std::string& out, const HistoryGame& game) {
  Put_U32(out, game.game_id);
  Put_U64(out, static_cast<std::uint64_t>(game.recorded));
  Put_Text(out, game.game_type);
  Put_Text(out, game.date_text);
  Put_U32(out, static_cast<std::uint32_t>(game.players.size()));
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    out.append(reinterpret_cast<const char*>(game.players[i].bytes().data()), PlayerRecord::kSize);
    Put_Text(out, i < game.statuses.size() ? game.statuses[i] : std::string());
  }
  Put_Text(out, game.log);
}

HistoryGame Take_Game(Decoder& in) {
  HistoryGame game;
  game.game_id = in.U32();
  game.recorded = static_cast<std::int64_t>(in.U64());
  game.game_type = in.Text();
  game.date_text = in.Text();
  const std::uint32_t count = in.U32();
  for (std::uint32_t i = 0; i < count; ++i) {
    PlayerRecord player;
    in.Take(player.bytes().data(), PlayerRecord::kSize);
    game.players.push_back(player);
    game.statuses.push_back(in.Text());
  }
  game.log = in.Text();
  return game;
}

// Writes the records, disposes of the log and ends the journal: removed, or kept as the
// game's history entry.
void Carry_Out(Env& env, const MergeJournal& journal) {
  if (!journal.writes.empty()) Write_Records(env, journal.stats_path, journal.writes);
  const LogDisposal& disposal = journal.disposal;
  if (env.Inspect(disposal.log_path).kind != EntryKind::kMissing) {
    switch (disposal.kind) {
      case LogDisposal::Kind::kNone:
        break;
      case LogDisposal::Kind::kRemove:
      case LogDisposal::Kind::kHistory:
        env.Remove(disposal.log_path);
        break;
      case LogDisposal::Kind::kRename:
        env.Rename(disposal.log_path, disposal.kept_as);
        break;
    }
  }
  if (disposal.kind != LogDisposal::Kind::kHistory) {
    env.Remove(kJournalFileName);
    return;
  }
  try {
    env.MakeDirectory(kHistoryDirName);
    env.Rename(kJournalFileName, History_Path(env, journal.game->game_id));
  } catch (const IoError& error) {
    throw IoError(std::string(error.what()) +
                  ". The game is recorded; it waits in \"Tallyhawk.journal\" to enter the "
                  "history until the folder \"Tallyhawk.history\" can be written");
  }
  Note_Last_Game_Id(env, journal.game->game_id);
}

}  // namespace

std::string Encode_Journal(const MergeJournal& journal) {
  std::string out(kMagicV2, sizeof kMagicV2);
  Put_Text(out, journal.stats_path);
  Put_U32(out, static_cast<std::uint32_t>(journal.disposal.kind));
  Put_Text(out, journal.disposal.log_path);
  Put_Text(out, journal.disposal.kept_as);
  Put_U32(out, static_cast<std::uint32_t>(journal.writes.size()));
  for (const RecordWrite& write : journal.writes) {
    Put_U32(out, write.index);
    out.append(reinterpret_cast<const char*>(write.record.bytes().data()), PlayerRecord::kSize);
  }
  Put_U32(out, journal.game ? 1 : 0);
  if (journal.game) Put_Game(out, *journal.game);
  return out;
}

MergeJournal Decode_Journal(std::string_view bytes) {
  Decoder in(bytes, kDamaged);
  char magic[4];
  in.Take(magic, sizeof magic);
  const bool v1 = std::memcmp(magic, kMagicV1, sizeof magic) == 0;
  if (!v1 && std::memcmp(magic, kMagicV2, sizeof magic) != 0) in.Fail();
  MergeJournal journal;
  journal.stats_path = in.Text();
  const std::uint32_t kind = in.U32();
  if (kind > static_cast<std::uint32_t>(LogDisposal::Kind::kHistory)) in.Fail();
  journal.disposal.kind = static_cast<LogDisposal::Kind>(kind);
  journal.disposal.log_path = in.Text();
  journal.disposal.kept_as = in.Text();
  const std::uint32_t count = in.U32();
  for (std::uint32_t i = 0; i < count; ++i) {
    RecordWrite write;
    write.index = in.U32();
    in.Take(write.record.bytes().data(), PlayerRecord::kSize);
    journal.writes.push_back(write);
  }
  if (!v1) {
    const std::uint32_t games = in.U32();
    if (games > 1) in.Fail();
    if (games == 1) journal.game = Take_Game(in);
  }
  if (!in.Done()) in.Fail();
  if (journal.disposal.kind == LogDisposal::Kind::kHistory && !journal.game) in.Fail();
  return journal;
}

void Commit_Merge(Env& env, const MergeJournal& journal) {
  const std::string bytes = Encode_Journal(journal);
  {
    const auto file = env.Open(kJournalTempName, OpenMode::kCreateTruncate);
    file->WriteAt(0, bytes.data(), bytes.size());
    file->Sync();
  }
  env.Rename(kJournalTempName, kJournalFileName);
  Carry_Out(env, journal);
}

void Complete_Interrupted_Merge(Env& env, const StatsLock&) {
  std::string bytes;
  if (!Read_Whole_File(env, kJournalFileName, bytes)) return;
  Carry_Out(env, Decode_Journal(bytes));
}

}  // namespace tallyhawk
