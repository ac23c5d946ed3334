// KyWinTempFiles.cpp - temporary names: exclusive creation makes the name the
// caller's even when another process picks the same number at once.
#include "KyWinTempFiles.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr std::size_t kTempNameMax = 260;

std::string tempFolder()
{
  const char* dir = std::getenv("TMPDIR");
  std::string folder = dir && *dir ? dir : "/tmp";
  if (folder.back() != '/')
    folder += '/';
  return folder;
}

std::string tempName(const char* folder, const char* prefix, unsigned number)
{
  std::string name = folder;
  if (!name.empty() && name.back() != '/')
    name += '/';
  name.append(prefix ? prefix : "", 0, 3);
  char digits[8];
  std::snprintf(digits, sizeof digits, "%04X", number & 0xFFFF);
  return name + digits + ".TMP";
}

// Where the search for a free number starts: differs between processes and
// moves on within one, so names are found in few tries.
unsigned nextTempNumber()
{
  static unsigned next = static_cast<unsigned>(::getpid()) * 7919u;
  return ++next & 0xFFFF;
}

} // namespace

DWORD GetTempPathA(DWORD bufferLength, char* buffer)
{
  const std::string folder = tempFolder();
  if (!buffer || bufferLength < folder.size() + 1)
    return static_cast<DWORD>(folder.size() + 1);
  std::memcpy(buffer, folder.c_str(), folder.size() + 1);
  return static_cast<DWORD>(folder.size());
}

UINT GetTempFileNameA(const char* folder, const char* prefix, UINT unique, char* name)
{
  if (!folder || !name)
    return 0;
  if (unique != 0) {
    // Only the low 16 bits make the name; when they are all zero there is no
    // number to answer, so the call fails and the caller's buffer stays as it was.
    const unsigned number = unique & 0xFFFF;
    const std::string made = tempName(folder, prefix, number);
    if (number == 0 || made.size() >= kTempNameMax)
      return 0;
    std::memcpy(name, made.c_str(), made.size() + 1);
    return number;
  }
  for (int tries = 0; tries < 0x10000; ++tries) {
    unsigned number = nextTempNumber();
    if (number == 0)
      continue;
    const std::string made = tempName(folder, prefix, number);
    if (made.size() >= kTempNameMax)
      return 0;
    const int fd = ::open(made.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::close(fd);
      std::memcpy(name, made.c_str(), made.size() + 1);
      return number;
    }
    if (errno != EEXIST)
      return 0;
  }
  return 0;
}
