// PieceWriter: a process of its own that writes a file the way a game writes its result log:
// it opens the file, writes it in pieces with pauses between them, and closes it; it may close
// the file during a pause and open it again after. On
// Windows a thread of the test does it (piece_writer_windows.cc): a handle it holds counts
// as any process's.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tallyhawk::testing {

class PieceWriter {
 public:
  struct Piece {
    std::size_t end;                   // the piece ends before this byte of the content
    std::chrono::milliseconds before;  // pause before it is written
    bool closed_before = false;        // the file is closed during that pause
  };

  // Starts writing `content` to `path` (created or emptied) in `pieces`; whatever follows the
  // last piece is written after it at once.
  PieceWriter(const std::filesystem::path& path, const std::string& content,
              const std::vector<Piece>& pieces);
  // Waits for the writer to end.
  ~PieceWriter();
  PieceWriter(const PieceWriter&) = delete;
  PieceWriter& operator=(const PieceWriter&) = delete;

  // Waits until the writer has closed the file; true when it wrote everything.
  bool Wait();

 private:
  std::intptr_t writer_ = -1;  // the process id; on Windows the writing thread's handle
  bool ok_ = false;
};

}  // namespace tallyhawk::testing
