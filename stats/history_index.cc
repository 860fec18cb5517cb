#include "stats/history_index.h"

#include <algorithm>
#include <deque>
#include <vector>

#include "base/coding.h"
#include "base/error.h"

namespace tallyhawk {
namespace {

// "THX3": a magic and the layout's version. "THX3" adds the seen block after the magic; "THX2"
// added to a record the origin of an imported game. An index of either older layout is read
// (a "THX1" one as one whose games have none) and written anew. Any other start is an index to
// build anew.
constexpr std::string_view kMagic = "THX3";
constexpr std::string_view kMagicBeforeSeen = "THX2";
constexpr std::string_view kMagicBeforeOrigins = "THX1";
// The seen block: the index's size in bytes, the history folder's stamp, and a check of both.
constexpr std::size_t kSeenSize = 48;
constexpr const char* kIndexName = "index";
constexpr const char* kIndexTempName = "index.new";

// How a block's figures are kept: as the figures the recorder's reader puts into a fresh record
// (name, date, kills, deaths, hit percentage, rounds fired and taken, one game), or as the
// record's 96 bytes when they are anything else.
enum class BlockForm : std::uint8_t { kFigures = 0, kRecord = 1 };

std::string Encode_Body(const HistoryGame& game, std::uint64_t entry_size) {
  std::string body;
  Put_U32(body, game.game_id);
  Put_Varint(body, entry_size);
  Put_U64(body, static_cast<std::uint64_t>(game.recorded));
  Put_Short_Text(body, game.game_type);
  Put_Short_Text(body, game.date_text);
  Put_Short_Text(body, game.failure);
  Put_Varint(body, game.players.size());
  for (std::size_t i = 0; i < game.players.size(); ++i) {
    const PlayerRecord& player = game.players[i];
    const std::string_view status =
        i < game.statuses.size() ? std::string_view(game.statuses[i]) : std::string_view();
    const PlayerRecord figures = Game_Record(player.name_view(), game.date_text,
                                             {.kills = player.kills(),
                                              .deaths = player.deaths(),
                                              .hitsum = player.hitsum(),
                                              .fired = player.fired(),
                                              .taken = player.taken()});
    if (figures == player) {
      body += static_cast<char>(BlockForm::kFigures);
      Put_Short_Text(body, player.name_view());
      for (const std::int32_t value :
           {player.kills(), player.deaths(), player.hitsum(), player.fired(), player.taken()})
        Put_Signed(body, value);
    } else {
      body += static_cast<char>(BlockForm::kRecord);
      body.append(reinterpret_cast<const char*>(player.bytes().data()), PlayerRecord::kSize);
    }
    Put_Short_Text(body, status);
  }
  if (game.origin) {
    body.append(reinterpret_cast<const char*>(game.origin->recorder.bytes.data()),
                game.origin->recorder.bytes.size());
    Put_U32(body, game.origin->game_id);
  }
  return body;
}

// A record's body framed: its length, the body and its checksum.
std::string Framed(std::string_view body) {
  std::string framed;
  Put_U32(framed, static_cast<std::uint32_t>(body.size()));
  framed += body;
  Put_U64(framed, Checksum(body));
  return framed;
}

// The start of a record's body: which entry it stands for and the game's own fields.
struct BodyHead {
  std::uint32_t game_id = 0;
  std::uint64_t entry_size = 0;
  std::int64_t recorded = 0;
  std::string_view game_type;
  std::string_view date_text;
  std::string_view failure;
};

BodyHead Take_Head(Decoder& in) {
  BodyHead head;
  head.game_id = in.U32();
  head.entry_size = in.Varint();
  head.recorded = static_cast<std::int64_t>(in.U64());
  head.game_type = in.Short_Text();
  head.date_text = in.Short_Text();
  head.failure = in.Short_Text();
  return head;
}

HistoryGame Decode_Body(std::string_view body) {
  Decoder in(body, "The history index is damaged");
  const BodyHead head = Take_Head(in);
  HistoryGame game{.game_id = head.game_id,
                   .recorded = head.recorded,
                   .game_type = std::string(head.game_type),
                   .date_text = std::string(head.date_text),
                   .players = {},
                   .statuses = {},
                   .log = {},
                   .failure = std::string(head.failure)};
  const std::uint64_t count = in.Varint();
  // Each block takes a few bytes at least, so a damaged count reserves no more than the body.
  game.players.reserve(std::min<std::uint64_t>(count, body.size()));
  game.statuses.reserve(std::min<std::uint64_t>(count, body.size()));
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint8_t form = 0;
    in.Take(&form, 1);
    if (form == static_cast<std::uint8_t>(BlockForm::kFigures)) {
      const std::string_view name = in.Short_Text();
      GameFigures figures;
      for (std::int32_t* value :
           {&figures.kills, &figures.deaths, &figures.hitsum, &figures.fired, &figures.taken})
        *value = in.Signed();
      game.players.push_back(Game_Record(name, head.date_text, figures));
    } else if (form == static_cast<std::uint8_t>(BlockForm::kRecord)) {
      PlayerRecord record;
      in.Take(record.bytes().data(), PlayerRecord::kSize);
      game.players.push_back(record);
    } else {
      in.Fail();
    }
    game.statuses.emplace_back(in.Short_Text());
  }
  if (!in.Done()) {
    GameOrigin& origin = game.origin.emplace();
    in.Take(origin.recorder.bytes.data(), origin.recorder.bytes.size());
    origin.game_id = in.U32();
  }
  if (!in.Done()) in.Fail();
  return game;
}

// One record of the index as read: a view of its body in the index's bytes.
struct IndexRecord {
  std::uint32_t game_id = 0;
  std::uint64_t entry_size = 0;
  std::int64_t recorded = 0;
  std::string_view game_type;
  std::string_view body;
};

// The history folder as it was when the index, at `index_size` bytes, held a record for every
// entry there, of the entry's size. While the folder keeps that stamp and the index that size,
// its records stand for the entries without a look at them: entries are written beside their
// place and renamed there, never rewritten in place.
struct Seen {
  std::uint64_t index_size = 0;
  DirectoryStamp folder;
};

std::string Encode_Seen(const Seen& seen) {
  std::string block;
  Put_U64(block, seen.index_size);
  Put_U64(block, seen.folder.device);
  Put_U64(block, seen.folder.node);
  Put_U64(block, seen.folder.modified);
  Put_U64(block, seen.folder.changed);
  Put_U64(block, Checksum(block));
  return block;
}

// None when the block does not check (one never written is all zero bytes).
std::optional<Seen> Decode_Seen(std::string_view block) {
  Decoder in(block, "");
  Seen seen;
  seen.index_size = in.U64();
  seen.folder.device = in.U64();
  seen.folder.node = in.U64();
  seen.folder.modified = in.U64();
  seen.folder.changed = in.U64();
  if (in.U64() != Checksum(block.substr(0, kSeenSize - 8))) return std::nullopt;
  return seen;
}

struct IndexFile {
  std::vector<IndexRecord> records;  // the whole records from the start, in file order
  bool intact = false;               // the file is of this layout and holds nothing else
  std::optional<Seen> seen;
};

// The records of the index's bytes, up to the first that is not whole.
IndexFile Parse_Index(std::string_view bytes) {
  IndexFile index;
  const bool this_layout = bytes.starts_with(kMagic) && bytes.size() >= kMagic.size() + kSeenSize;
  if (!this_layout && !bytes.starts_with(kMagicBeforeSeen) &&
      !bytes.starts_with(kMagicBeforeOrigins))
    return index;
  std::size_t position = kMagic.size();
  if (this_layout) {
    index.seen = Decode_Seen(bytes.substr(position, kSeenSize));
    position += kSeenSize;
  }
  // The records framed first, so that their table is made once.
  std::size_t framed = 0;
  for (std::uint64_t at = position; at + 12 <= bytes.size(); ++framed)
    at += 12 + std::uint64_t{Load_U32(reinterpret_cast<const std::uint8_t*>(bytes.data() + at))};
  index.records.reserve(framed);
  while (bytes.size() - position >= 4) {
    const auto* start = reinterpret_cast<const std::uint8_t*>(bytes.data() + position);
    const std::uint32_t size = Load_U32(start);
    if (bytes.size() - position - 4 < std::uint64_t{size} + 8) break;
    const std::string_view body = bytes.substr(position + 4, size);
    const std::uint64_t check =
        Load_U32(start + 4 + size) | std::uint64_t{Load_U32(start + 8 + size)} << 32;
    if (check != Checksum(body)) break;
    try {
      Decoder in(body, "");
      const BodyHead head = Take_Head(in);
      index.records.push_back({head.game_id, head.entry_size, head.recorded, head.game_type, body});
    } catch (const Error&) {
      break;
    }
    position += 12 + size;
  }
  index.intact = this_layout && position == bytes.size();
  return index;
}

// Whether `game` has a block named `name`.
bool Has_Player(const HistoryGame& game, std::string_view name) {
  return std::any_of(game.players.begin(), game.players.end(),
                     [&](const PlayerRecord& player) { return player.name_view() == name; });
}

void Write_Index(Env& env, const std::vector<std::string_view>& bodies) {
  std::string bytes(kMagic);
  bytes.append(kSeenSize, '\0');  // nothing seen yet: the rename moves the folder's stamp
  for (const std::string_view body : bodies) bytes += Framed(body);
  // Derived from the entries, so not synced: one lost to a power cut is built again.
  Write_File_Atomically(
      env, History_Index_Path(env), bytes,
      {.temporary = env.Join_Path(kHistoryDirName, kIndexTempName), .durable = false});
}

void Append_To_Index(Env& env, const std::vector<std::string_view>& bodies) {
  std::string bytes;
  for (const std::string_view body : bodies) bytes += Framed(body);
  const auto file = env.Open(History_Index_Path(env), OpenMode::kReadWrite);
  if (file) file->Write_At(file->Size(), bytes.data(), bytes.size());
}

// Writes the seen block in place, which leaves the folder's names as they are.
void Mark_Seen(Env& env, const DirectoryStamp& folder) {
  const auto file = env.Open(History_Index_Path(env), OpenMode::kReadWrite);
  if (!file) return;
  const std::string block = Encode_Seen({file->Size(), folder});
  file->Write_At(kMagic.size(), block.data(), block.size());
}

// The entries as the records of an index in step name them.
std::vector<ListedHistoryEntry> Entries_Of(const IndexFile& index) {
  std::vector<ListedHistoryEntry> entries;
  entries.reserve(index.records.size());
  for (const IndexRecord& record : index.records)
    entries.push_back({record.game_id, record.entry_size});
  return entries;
}

}  // namespace

std::string History_Index_Path(Env& env) { return env.Join_Path(kHistoryDirName, kIndexName); }

void Index_History_Entries(Env& env, const std::vector<EnteredGame>& games) {
  try {
    std::vector<std::string> bodies;
    bodies.reserve(games.size());
    for (const EnteredGame& entered : games)
      bodies.push_back(Encode_Body(*entered.game, entered.entry_size));
    Append_To_Index(env, {bodies.begin(), bodies.end()});
  } catch (const IoError&) {
  }
}

HistoryRead Read_History_Figures(Env& env, std::string_view game_type, const HistoryQuery& query) {
  // Taken before anything is read: a change of the folder after it moves the stamp past this one.
  const std::optional<DirectoryStamp> folder = env.Directory_Stamp(std::string(kHistoryDirName));
  std::string index_bytes;
  try {
    Read_Whole_File(env, History_Index_Path(env), index_bytes);
  } catch (const IoError&) {  // built anew from the entries
  }
  const IndexFile index = Parse_Index(index_bytes);
  bool in_step = index.intact;
  std::uint32_t newest_indexed = 0;
  for (const IndexRecord& record : index.records) {
    in_step = in_step && record.game_id > newest_indexed;  // ascending, once each
    newest_indexed = std::max(newest_indexed, record.game_id);
  }
  // The records by id, the first of an id in file order first; already so in an index in step.
  std::vector<const IndexRecord*> by_id(index.records.size());
  for (std::size_t i = 0; i < by_id.size(); ++i) by_id[i] = &index.records[i];
  const auto id_less = [](const IndexRecord* a, const IndexRecord* b) {
    return a->game_id < b->game_id;
  };
  if (!in_step) std::stable_sort(by_id.begin(), by_id.end(), id_less);
  const auto record_of = [&](std::uint32_t id) -> const IndexRecord* {
    const auto found = std::lower_bound(
        by_id.begin(), by_id.end(), id,
        [](const IndexRecord* record, std::uint32_t wanted) { return record->game_id < wanted; });
    return found != by_id.end() && (*found)->game_id == id ? *found : nullptr;
  };

  HistoryRead read;
  std::deque<std::string> fresh_bodies;    // of the entries the index lacked
  std::vector<std::string_view> bodies;    // of every readable entry, ascending ids
  std::vector<std::string_view> appended;  // the fresh ones, when they can be appended
  std::size_t records_used = 0;
  bodies.reserve(index.records.size());
  read.ids.reserve(index.records.size());
  // Takes the game of a body when the query asks for it.
  const auto take = [&](std::uint32_t id, std::string_view body, HistoryGame game) {
    bodies.push_back(body);
    if (id <= query.after_id) return;
    read.ids.push_back(id);
    if (!game_type.empty() && game.game_type != game_type) return;
    if (query.player && !Has_Player(game, *query.player)) return;
    if (query.recorded_in && !query.recorded_in(game.recorded)) return;
    game.log.clear();
    if (query.each_game) {
      query.each_game(game);
    } else {
      read.games.push_back(std::move(game));
    }
  };
  const bool seen_as_is = in_step && folder && index.seen &&
                          index.seen->index_size == index_bytes.size() &&
                          index.seen->folder == *folder;
  bool every_entry_indexed = true;
  for (const ListedHistoryEntry& entry :
       seen_as_is ? Entries_Of(index) : List_History_Entries(env)) {
    const std::uint32_t id = entry.game_id;
    const IndexRecord* found = record_of(id);
    if (found != nullptr && found->entry_size == entry.size) {
      const IndexRecord& record = *found;
      const std::string_view body = record.body;
      // A game before the range, of another type, without the player's name in its bytes or
      // recorded at another time is not decoded.
      if (id <= query.after_id || (!game_type.empty() && record.game_type != game_type) ||
          (query.player && body.find(*query.player) == std::string_view::npos) ||
          (query.recorded_in && !query.recorded_in(record.recorded))) {
        ++records_used;
        bodies.push_back(body);
        if (id > query.after_id) read.ids.push_back(id);
        continue;
      }
      try {
        take(id, body, Decode_Body(body));
        ++records_used;
        continue;
      } catch (const Error&) {  // read from its entry below
      }
    }
    EntryRead entry_read = Read_History_Entry(env, id);
    every_entry_indexed = every_entry_indexed && entry_read.game.has_value();
    if (entry_read.unreadable) {
      if (id > query.after_id) {
        read.ids.push_back(id);
        read.unreadable.push_back(std::move(*entry_read.unreadable));
      }
      continue;
    }
    if (!entry_read.game) continue;  // removed since it was listed
    const std::string_view body =
        fresh_bodies.emplace_back(Encode_Body(*entry_read.game, entry.size));
    if (id > newest_indexed) {
      appended.push_back(body);
    } else {
      in_step = false;
    }
    take(id, body, std::move(*entry_read.game));
  }

  in_step = in_step && records_used == index.records.size();
  try {
    if (!in_step) {
      Write_Index(env, bodies);
    } else {
      if (!appended.empty()) Append_To_Index(env, appended);
      if (!seen_as_is && folder && every_entry_indexed) Mark_Seen(env, *folder);
    }
  } catch (const IoError&) {  // the answer stands; the next reader mends the index
  }
  return read;
}

}  // namespace tallyhawk
