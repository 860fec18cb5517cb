/*
 * Writes the content from a thread of the test process, in pieces with pauses, and passes success
 * back as the thread's exit code. The constructor hands the thread a heap copy of everything it
 * needs; Wait, which the destructor calls too, blocks until the thread ends and keeps the result
 * for later calls.
 */
#include <windows.h>

#include "env/windows_calls.h"
#include "tests/support/piece_writer.h"

namespace tallyhawk::testing {
namespace {

struct Job {
  std::wstring path;
  std::string content;
  std::vector<PieceWriter::Piece> pieces;
};

bool Write_All(HANDLE file, const char* data, std::size_t size) {
  DWORD written = 0;
  return size == 0 ||
         (::WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size);
}

// The thread's whole life; exits 0 when everything was written. The file is shared for
// reading and writing, as the C library of a game opens it.
DWORD WINAPI Write_Pieces(void* argument) {
  // The thread owns the job from here, so each return below frees it.
  const std::unique_ptr<Job> job(static_cast<Job*>(argument));
  const auto open = [&](DWORD disposition) {
    return ::CreateFileW(job->path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
  };
  HANDLE file = open(CREATE_ALWAYS);
  if (file == INVALID_HANDLE_VALUE) return 1;
  std::size_t written = 0;
  bool ok = true;
  for (const PieceWriter::Piece& piece : job->pieces) {
    // CloseHandle stands first so that the handle is closed even when an earlier step failed.
    if (piece.closed_before) ok = ::CloseHandle(file) && ok;
    ::Sleep(static_cast<DWORD>(piece.before.count()));
    if (piece.closed_before) {
      // The recorder's look at whether the file is open shares nothing for a moment.
      for (int tries = 0; tries < 100; ++tries) {
        file = open(OPEN_EXISTING);
        // Only a sharing violation is worth another try; any other error, such as a missing file,
        // ends the loop at once.
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_SHARING_VIOLATION) break;
        ::Sleep(1);
      }
      if (file == INVALID_HANDLE_VALUE) return 1;
      // A reopened file starts at offset 0, where the next piece would overwrite the first.
      ok = ::SetFilePointerEx(file, LARGE_INTEGER{}, nullptr, FILE_END) && ok;
    }
    // After a failure nothing more is written, but the remaining pauses and closes still run.
    ok = ok && Write_All(file, job->content.data() + written, piece.end - written);
    written = piece.end;
  }
  ok = ok && Write_All(file, job->content.data() + written, job->content.size() - written);
  return ::CloseHandle(file) && ok ? 0 : 1;
}

}  // namespace

PieceWriter::PieceWriter(const std::filesystem::path& path, const std::string& content,
                         const std::vector<Piece>& pieces) {
  // Copies, because the thread may still run when the constructor's arguments are gone.
  auto* job = new Job{path.wstring(), content, pieces};
  const HANDLE thread = ::CreateThread(nullptr, 0, Write_Pieces, job, 0, nullptr);
  // No thread took the job over, so it is freed here; writer_ stays -1 and Wait returns false.
  if (thread == nullptr) {
    delete job;
    return;
  }
  writer_ = reinterpret_cast<std::intptr_t>(thread);
}

PieceWriter::~PieceWriter() { Wait(); }

bool PieceWriter::Wait() {
  if (writer_ != -1) {
    const HANDLE thread = reinterpret_cast<HANDLE>(writer_);
    ::WaitForSingleObject(thread, INFINITE);
    // Starts as a failure, so an exit code that cannot be read does not pass for success.
    DWORD code = 1;
    ::GetExitCodeThread(thread, &code);
    ::CloseHandle(thread);
    ok_ = code == 0;
    writer_ = -1;
  }
  return ok_;
}

}  // namespace tallyhawk::testing
