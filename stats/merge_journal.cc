#include "stats/merge_journal.h"

#include <cstring>

#include "stats/error.h"

namespace tallyhawk {
namespace {

constexpr char kMagic[4] = {'T', 'H', 'J', '1'};
constexpr const char* kJournalTempName = "Tallyhawk.journal.new";
constexpr const char* kDamaged =
    "The merge journal \"Tallyhawk.journal\" is damaged; move it away to go on";

void Put_U32(std::string& out, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(value >> (8 * i)));
}

void Put_Text(std::string& out, const std::string& text) {
  Put_U32(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

class Reader {
 public:
  explicit Reader(const std::string& bytes) : bytes_(bytes) {}

  void Take(void* data, std::size_t size) {
    if (bytes_.size() - position_ < size) throw Error(kDamaged);
    std::memcpy(data, bytes_.data() + position_, size);
    position_ += size;
  }
  std::uint32_t U32() {
    unsigned char b[4];
    Take(b, 4);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
  }
  std::string Text() {
    const std::uint32_t size = U32();
    std::string text(size <= bytes_.size() - position_ ? size : 0, '\0');
    Take(text.data(), size);
    return text;
  }
  bool Done() const { return position_ == bytes_.size(); }

 private:
  const std::string& bytes_;
  std::size_t position_ = 0;
};

void Carry_Out(FileSystem& fs, const MergeJournal& journal) {
  if (!journal.writes.empty()) Write_Records(fs, journal.stats_path, journal.writes);
  const LogDisposal& disposal = journal.disposal;
  if (fs.Inspect(disposal.log_path).kind == EntryKind::kMissing) return;
  switch (disposal.kind) {
    case LogDisposal::Kind::kNone:
      break;
    case LogDisposal::Kind::kRemove:
      fs.Remove(disposal.log_path);
      break;
    case LogDisposal::Kind::kRename:
      fs.Rename(disposal.log_path, disposal.kept_as);
      break;
  }
}

}  // namespace

std::string Encode_Journal(const MergeJournal& journal) {
  std::string out(kMagic, sizeof kMagic);
  Put_Text(out, journal.stats_path);
  Put_U32(out, static_cast<std::uint32_t>(journal.disposal.kind));
  Put_Text(out, journal.disposal.log_path);
  Put_Text(out, journal.disposal.kept_as);
  Put_U32(out, static_cast<std::uint32_t>(journal.writes.size()));
  for (const RecordWrite& write : journal.writes) {
    Put_U32(out, write.index);
    out.append(reinterpret_cast<const char*>(write.record.bytes().data()), PlayerRecord::kSize);
  }
  return out;
}

MergeJournal Decode_Journal(const std::string& bytes) {
  Reader in(bytes);
  char magic[4];
  in.Take(magic, sizeof magic);
  if (std::memcmp(magic, kMagic, sizeof kMagic) != 0) throw Error(kDamaged);
  MergeJournal journal;
  journal.stats_path = in.Text();
  const std::uint32_t kind = in.U32();
  if (kind > static_cast<std::uint32_t>(LogDisposal::Kind::kRename)) throw Error(kDamaged);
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
  if (!in.Done()) throw Error(kDamaged);
  return journal;
}

void Commit_Merge(FileSystem& fs, const MergeJournal& journal) {
  const std::string bytes = Encode_Journal(journal);
  {
    const auto file = fs.Open(kJournalTempName, OpenMode::kCreateTruncate);
    file->WriteAt(0, bytes.data(), bytes.size());
    file->Sync();
  }
  fs.Rename(kJournalTempName, kJournalFileName);
  Carry_Out(fs, journal);
  fs.Remove(kJournalFileName);
}

void Complete_Interrupted_Merge(FileSystem& fs) {
  std::string bytes;
  if (!Read_Whole_File(fs, kJournalFileName, bytes)) return;
  Carry_Out(fs, Decode_Journal(bytes));
  fs.Remove(kJournalFileName);
}

}  // namespace tallyhawk
