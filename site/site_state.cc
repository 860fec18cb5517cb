/*
 * Turns the figures a site was built from into one file and back. Site_State_Of gathers them from
 * the model and the rankings, Encode lays them out as a body, and Write_Site_State puts the magic
 * before it and a checksum after it. Read_Site_State checks both before Decode runs, and answers
 * nullopt for whatever it cannot read. Encode and Decode have to name the same fields in the same
 * order, as the body holds no field tags.
 */
#include "site/site_state.h"

#include "base/coding.h"
#include "base/error.h"
#include "stats/alias_file.h"

namespace tallyhawk::site {
namespace {

// "THS" and the layout's version. The version also stands for the pages' own layout: a Tallyhawk
// whose pages differ in any byte from the last one's raises it, so that its first update builds
// the whole site.
constexpr std::string_view kMagic = "THS1";

// Moments whose local time tells one time zone from another: the epoch, and a day in summer
// for the daylight-saving rules.
constexpr std::time_t kProbeMoments[] = {0, 15'638'400};

void Put_Ids(std::string& out, const std::vector<std::uint32_t>& ids) {
  Put_Varint(out, ids.size());
  for (const std::uint32_t id : ids) Put_U32(out, id);
}

// A count read from the state, no larger than the bytes that could hold its items.
std::size_t Take_Count(Decoder& in, std::size_t remaining) {
  // Checked before the caller sizes a vector by it, so that a damaged count cannot ask for a huge
  // allocation. The limit comes from the whole body, not from what is left of it: a body of 400
  // bytes allows at most 100 ids of 4 bytes, and reading past the end is left to the decoder.
  const std::uint64_t count = in.Varint();
  if (count > remaining) in.Fail();
  return static_cast<std::size_t>(count);
}

std::string Encode(const SiteState& state) {
  std::string body;
  Put_Varint(body, state.time_probes.size());
  for (const std::string& probe : state.time_probes) Put_Short_Text(body, probe);
  Put_Varint(body, state.types.size());
  for (const TypeState& type : state.types) {
    Put_Short_Text(body, type.type);
    Put_Varint(body, type.records.size());
    for (const PlayerRecord& record : type.records)
      body.append(reinterpret_cast<const char*>(record.bytes().data()), PlayerRecord::kSize);
    Put_Varint(body, type.pages.size());
    for (const std::string& page : type.pages) Put_Short_Text(body, page);
    // No count goes before the rankings, since their number is fixed by kRankKeys; another number
    // of keys is another layout and needs a new kMagic.
    for (const std::vector<std::uint32_t>& order : type.rankings) Put_Ids(body, order);
    Put_Ids(body, type.name_order);
    Put_Ids(body, type.game_ids);
    Put_Short_Text(body, type.aliases);
  }
  return body;
}

SiteState Decode(std::string_view body) {
  Decoder in(body, "The site's state is damaged");
  const auto ids = [&] {
    std::vector<std::uint32_t> ids(Take_Count(in, body.size() / 4));
    for (std::uint32_t& id : ids) id = in.U32();
    return ids;
  };
  SiteState state;
  state.time_probes.resize(Take_Count(in, body.size()));
  for (std::string& probe : state.time_probes) probe = in.Short_Text();
  state.types.resize(Take_Count(in, body.size()));
  for (TypeState& type : state.types) {
    type.type = in.Short_Text();
    type.records.resize(Take_Count(in, body.size() / PlayerRecord::kSize));
    for (PlayerRecord& record : type.records) in.Take(record.bytes().data(), PlayerRecord::kSize);
    type.pages.resize(Take_Count(in, body.size()));
    for (std::string& page : type.pages) page = in.Short_Text();
    for (std::vector<std::uint32_t>& order : type.rankings) order = ids();
    type.name_order = ids();
    type.game_ids = ids();
    type.aliases = in.Short_Text();
  }
  // Bytes left over mean that the body does not match this layout, even though every field could
  // be read.
  if (!in.Done()) in.Fail();
  return state;
}

std::string State_Path(Env& env, const std::string& directory) {
  return env.Join_Path(directory, kStateName);
}

}  // namespace

std::vector<std::string> Time_Probes(Env& env) {
  std::vector<std::string> probes;
  for (const std::time_t moment : kProbeMoments) probes.push_back(Local_Time_Text(env, moment));
  return probes;
}

SiteState Site_State_Of(Env& env, const SiteModel& model, const std::vector<RankOrders>& rankings) {
  SiteState state;
  state.time_probes = Time_Probes(env);
  for (std::size_t t = 0; t < model.types.size(); ++t) {
    const SiteType& site_type = model.types[t];
    TypeState& type = state.types.emplace_back();
    type.type = site_type.type->text;
    type.records = site_type.records;
    for (const SitePlayer& player : site_type.players) type.pages.push_back(player.page);
    type.rankings = rankings[t];
    type.name_order = site_type.name_order;
    for (const HistoryGame& game : site_type.games) type.game_ids.push_back(game.game_id);
    // Uses type.type, so the type's text has to be set first. As text, the aliases can be stored
    // and compared as one string.
    type.aliases = Alias_File_Text({{type.type, site_type.aliases}});
  }
  return state;
}

std::optional<SiteState> Read_Site_State(Env& env, const std::string& directory) {
  std::string bytes;
  // A file that cannot be read counts as no state, so the caller gets nullopt instead of an
  // exception.
  try {
    if (!Read_Whole_File(env, State_Path(env, directory), bytes)) return std::nullopt;
  } catch (const IoError&) {
    return std::nullopt;
  }
  // The size test keeps the subtraction below from wrapping round: with 4 bytes of magic and 8 of
  // checksum, a file of 11 bytes is refused and one of 12 has an empty body.
  if (!bytes.starts_with(kMagic) || bytes.size() < kMagic.size() + 8) return std::nullopt;
  const std::string_view body =
      std::string_view(bytes).substr(kMagic.size(), bytes.size() - kMagic.size() - 8);
  const auto* check = reinterpret_cast<const std::uint8_t*>(bytes.data() + bytes.size() - 8);
  // The checksum is stored low half first. The high half is widened to 64 bits before the shift,
  // which would be undefined on a 32-bit value.
  if ((Load_U32(check) | std::uint64_t{Load_U32(check + 4)} << 32) != Checksum(body))
    return std::nullopt;
  try {
    return Decode(body);
  } catch (const Error&) {
    return std::nullopt;
  }
}

void Write_Site_State(Env& env, const std::string& directory, const SiteState& state) {
  std::string bytes(kMagic);
  const std::string body = Encode(state);
  bytes += body;
  // Covers the body only; the magic is compared by itself when the file is read.
  Put_U64(bytes, Checksum(body));
  const std::string path = State_Path(env, directory);
  Write_File_Atomically(env, path, bytes, {.temporary = path + ".tmp", .durable = false});
}

void Remove_Site_State(Env& env, const std::string& directory) {
  env.Remove(State_Path(env, directory));
}

}  // namespace tallyhawk::site
