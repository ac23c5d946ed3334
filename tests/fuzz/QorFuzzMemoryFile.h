// QorFuzzMemoryFile.h - a fuzz input as a file in memory, for readers that take
// a path: nothing reaches the disk, and the file goes with the object.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

class QorFuzzMemoryFile {
public:
  QorFuzzMemoryFile(const std::uint8_t* data, std::size_t size)
      : mFd(::memfd_create("fuzz-input", MFD_CLOEXEC))
  {
    for (std::size_t done = 0; mFd >= 0 && done < size;) {
      const ssize_t n = ::write(mFd, data + done, size - done);
      if (n <= 0)
        break;
      done += static_cast<std::size_t>(n);
    }
  }
  QorFuzzMemoryFile(const QorFuzzMemoryFile&) = delete;
  QorFuzzMemoryFile& operator=(const QorFuzzMemoryFile&) = delete;
  ~QorFuzzMemoryFile()
  {
    if (mFd >= 0)
      ::close(mFd);
  }
  /// An absolute path that opens the file.
  std::string path() const { return "/proc/self/fd/" + std::to_string(mFd); }

private:
  int mFd;
};
