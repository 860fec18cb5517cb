/*
 * Forks a child that writes the content piece by piece and tells its result through its exit
 * status alone, which Wait collects. The constructor returns without waiting, so the test runs
 * while the file grows. The destructor goes through Wait too, so a test that never asks for the
 * result still reaps the child.
 */
#include "tests/support/piece_writer.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

namespace tallyhawk::testing {
namespace {

bool Write_All(int fd, const char* data, std::size_t size) {
  // A write may take only part of the bytes; the loop offers the rest.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

// The child's whole life: only calls that are safe after fork.
[[noreturn]] void Write_Pieces(const char* path, const std::string& content,
                               const std::vector<PieceWriter::Piece>& pieces) {
  int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) ::_exit(1);
  std::size_t written = 0;
  for (const PieceWriter::Piece& piece : pieces) {
    if (piece.closed_before && ::close(fd) != 0) ::_exit(1);
    const long ms = static_cast<long>(piece.before.count());
    const timespec pause{ms / 1000, (ms % 1000) * 1000000};
    ::nanosleep(&pause, nullptr);
    // Neither created nor emptied here: the earlier pieces stay, and a file renamed away during
    // the pause ends the child with 1.
    if (piece.closed_before) fd = ::open(path, O_WRONLY | O_APPEND | O_CLOEXEC);
    // Ends count from the start of the content, so they must not descend: ends 10 and 25 write
    // bytes 0-9, then 10-24.
    if (fd < 0 || !Write_All(fd, content.data() + written, piece.end - written)) ::_exit(1);
    written = piece.end;
  }
  if (!Write_All(fd, content.data() + written, content.size() - written)) ::_exit(1);
  ::_exit(::close(fd) == 0 ? 0 : 1);
}

}  // namespace

PieceWriter::PieceWriter(const std::filesystem::path& path, const std::string& content,
                         const std::vector<Piece>& pieces) {
  const pid_t pid = ::fork();
  if (pid == 0) Write_Pieces(path.c_str(), content, pieces);
  writer_ = pid;
}

PieceWriter::~PieceWriter() { Wait(); }

bool PieceWriter::Wait() {
  if (writer_ > 0) {
    int status = 0;
    ::waitpid(static_cast<pid_t>(writer_), &status, 0);
    ok_ = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    writer_ = -1;
  }
  return ok_;
}

}  // namespace tallyhawk::testing
