// KyFileIO.cpp - replacing files whole and opening plain files.
#include "KyFileIO.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <streambuf>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

bool writeAllAt(int fd, const char* data, std::size_t size, std::size_t at)
{
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, off_t(at));
    if (n < 0 && errno == EINTR)
      continue;
    if (n == 0)
      errno = EIO; // no error of its own: nothing was written
    if (n <= 0)
      return false;
    data += n;
    size -= static_cast<std::size_t>(n);
    at += static_cast<std::size_t>(n);
  }
  return true;
}

/// A stream buffer over a descriptor; a failed write fails the stream. It
/// keeps the place in the file itself and writes each piece where it goes, so
/// that telling the place, or going back into what it still holds to patch a
/// length, costs no call to the system. The disk starts writing what the file
/// has every few megabytes, so that the sync at its end waits for little more
/// than the last of it.
class FdBuffer : public std::streambuf {
public:
  explicit FdBuffer(int fd) : mFd(fd) { restart(0); }
  /// The system's error of the first write that failed; 0 while none has.
  int error() const { return mError; }

protected:
  /// Pieces as large as the buffer go to the file at once, not copied through it.
  std::streamsize xsputn(const char* data, std::streamsize size) override
  {
    if (size < std::streamsize(mBuffer.size()))
      return std::streambuf::xsputn(data, size);
    if (!drain() || !put(data, std::size_t(size)))
      return 0;
    restart(mAt + std::size_t(size));
    return size;
  }
  int_type overflow(int_type c) override
  {
    if (!drain())
      return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  int sync() override { return drain() ? 0 : -1; }
  pos_type seekoff(off_type offset, std::ios_base::seekdir from, std::ios_base::openmode) override
  {
    const off_type base = from == std::ios_base::beg   ? 0
                          : from == std::ios_base::cur ? off_type(here())
                                                       : off_type(std::max(mSize, mAt + held()));
    return offset < -base ? pos_type(off_type(-1)) : moveTo(std::size_t(base + offset));
  }
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override
  {
    return seekoff(off_type(position), std::ios_base::beg, which);
  }

private:
  /// The place in the file the next byte goes.
  std::size_t here() const { return mAt + std::size_t(pptr() - pbase()); }
  /// The bytes the buffer holds: a seek back leaves those after the place.
  std::size_t held() const { return std::max(mHeld, std::size_t(pptr() - pbase())); }
  void restart(std::size_t at)
  {
    mAt = at;
    mHeld = 0;
    setp(mBuffer.data(), mBuffer.data() + mBuffer.size());
  }
  /// A place within what the buffer holds is reached there; any other after
  /// the buffer has gone to the file.
  pos_type moveTo(std::size_t to)
  {
    if (to >= mAt && to <= mAt + held()) {
      mHeld = held();
      setp(mBuffer.data(), mBuffer.data() + mBuffer.size());
      pbump(int(to - mAt));
      return pos_type(off_type(to));
    }
    if (!drain())
      return pos_type(off_type(-1));
    restart(to);
    return pos_type(off_type(to));
  }
  /// Writes what the buffer holds and starts it anew at the place.
  bool drain()
  {
    const std::size_t to = here();
    const bool ok = put(pbase(), held());
    restart(to);
    return ok;
  }
  /// Writes `size` bytes at the buffer's place in the file.
  bool put(const char* data, std::size_t size)
  {
    if (size == 0)
      return true;
    if (!writeAllAt(mFd, data, size, mAt)) {
      mError = mError ? mError : errno;
      return false;
    }
    mSize = std::max(mSize, mAt + size);
    if (mSize - mStarted >= kWriteBehind) {
      // Only starts the writing: the sync at the end still makes the file whole.
      ::sync_file_range(mFd, off64_t(mStarted), off64_t(mSize - mStarted), SYNC_FILE_RANGE_WRITE);
      mStarted = mSize;
    }
    return true;
  }
  static constexpr std::size_t kWriteBehind = std::size_t(4) << 20;
  int mFd;
  int mError = 0;
  std::array<char, 1 << 16> mBuffer;
  /// The place in the file of the buffer's first byte, and the bytes it holds
  /// past those before the place.
  std::size_t mAt = 0, mHeld = 0;
  /// The file's size as written, and the bytes the disk was asked to start writing.
  std::size_t mSize = 0, mStarted = 0;
};

/// The most links followed in a row, as the kernel allows.
constexpr int kMaxLinkHops = 40;

/// The file a path names after following symbolic links (a dangling link names
/// the file it would make); empty when the links loop or run too long.
fs::path followLinks(fs::path path)
{
  std::error_code ec;
  for (int hops = 0;; ++hops) {
    if (!fs::is_symlink(path, ec))
      return path;
    if (hops == kMaxLinkHops)
      return {};
    const fs::path target = fs::read_symlink(path, ec);
    if (ec)
      return {};
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
}

/// ".<12 hex digits>.tmp"
constexpr std::size_t kSuffixSize = 17;

/// What the temporaries of `target` start with: its name, cut so that a
/// suffix still fits in a file name.
fs::path temporaryStem(const fs::path& target)
{
  const std::string name = target.filename().string();
  const std::size_t room = std::size_t(NAME_MAX) - kSuffixSize;
  return target.parent_path() / (name.size() > room ? name.substr(0, room) : name);
}

/// Takes the lock that tells a rival's sweep the temporary's writer still runs;
/// false when a sweep holds it or has already removed the file.
bool lockTemporary(int fd)
{
  struct stat status {};
  return ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &status) == 0 && status.st_nlink > 0;
}

/// A new file of a unique name beside `target`, locked while it stays open
/// (see `kyRemoveStaleTemporaries`), or -1.
int createTemporary(const fs::path& target, fs::path& temporary)
{
  std::random_device seed;
  std::mt19937_64 random(seed());
  const fs::path stem = temporaryStem(target);
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[kSuffixSize + 1];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                  static_cast<unsigned long long>(random() & 0xffffffffffffULL));
    temporary = stem;
    temporary += suffix;
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST)
      return -1;
    // A sweep that came between the creation and the lock takes the file: try another name.
    if (fd >= 0 && lockTemporary(fd))
      return fd;
    if (fd >= 0)
      ::close(fd);
  }
  return -1;
}

/// Removes a temporary whose writer no longer runs: a running writer holds its lock.
void removeIfAbandoned(const fs::path& temporary)
{
  const int fd = ::open(temporary.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return;
  struct stat held {
  }, named{};
  // Removed while the lock is held, so a writer that locks after it finds its file gone;
  // and only while the name still shows the file locked, not one renamed over it since.
  if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
      ::lstat(temporary.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
      named.st_ino == held.st_ino)
    ::unlink(temporary.c_str());
  ::close(fd);
}

bool syncFolder(const fs::path& file)
{
  const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

std::string reason(const std::string& fileName, const char* why)
{
  return "can't write \"" + fileName + "\": " + why;
}

/// Holds the lock of a file's folder that rival writers take to look at the
/// file and rename over it as one step; without a readable folder, none.
class FolderLock {
public:
  explicit FolderLock(const fs::path& file)
      : mFd(::open((file.parent_path().empty() ? fs::path(".") : file.parent_path()).c_str(),
                   O_RDONLY | O_DIRECTORY | O_CLOEXEC))
  {
    while (mFd >= 0 && ::flock(mFd, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  ~FolderLock()
  {
    if (mFd >= 0)
      ::close(mFd);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

private:
  int mFd;
};

/// Renames the written temporary over the target unless another writer
/// replaced the target since it was `before`; errno tells a failed rename.
Kymo::ErrorStatus replaceTarget(const fs::path& temporary, const fs::path& target,
                                const KyFileStamp& before, bool& replacedMeanwhile)
{
  const FolderLock lock(target);
  replacedMeanwhile = kyFileStampOf(target.string()) != before;
  if (replacedMeanwhile)
    return Kymo::eLockRefused;
  return ::rename(temporary.c_str(), target.c_str()) == 0 ? Kymo::eOk : Kymo::eCantOpenFile;
}

} // namespace

Kymo::ErrorStatus kyWriteFileWhole(const std::string& fileName,
                                   const std::function<Kymo::ErrorStatus(std::ostream&)>& write,
                                   std::string& message)
{
  const fs::path target = followLinks(fileName);
  if (target.empty()) {
    message = reason(fileName, "its symbolic links loop or chain more than 40");
    return Kymo::eCantOpenFile;
  }
  struct stat existing {};
  const bool exists = ::stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    message =
        reason(fileName, S_ISDIR(existing.st_mode) ? "it is a folder" : "it is not a plain file");
    return Kymo::eCantOpenFile;
  }
  // The rename would replace it whatever its mode: its protection is kept by asking.
  if (exists && (existing.st_mode & 0222) == 0) {
    message = reason(fileName, "it is read-only");
    return Kymo::eCantOpenFile;
  }
  // A rival that renames its own file over the target while this one is written wins.
  const KyFileStamp before = kyFileStampOf(target.string());
  fs::path temporary;
  const int fd = createTemporary(target, temporary);
  if (fd < 0) {
    message = reason(fileName, std::strerror(errno));
    return Kymo::eCantOpenFile;
  }
  Kymo::ErrorStatus es = Kymo::eOk;
  int writeError = 0;
  {
    FdBuffer buffer(fd);
    std::ostream out(&buffer);
    es = write(out);
    out.flush();
    if (es == Kymo::eOk && !out)
      es = Kymo::eCantOpenFile;
    writeError = buffer.error();
  }
  // A write the system failed (a full disk) is told in its words, whatever the writer said.
  if (writeError != 0) {
    message = reason(fileName, std::strerror(writeError));
    es = Kymo::eCantOpenFile;
  }
  // The old file's permissions stay; its owner stays where we may set it.
  if (es == Kymo::eOk && exists &&
      (::fchmod(fd, existing.st_mode & 07777) != 0 ||
       (::fchown(fd, existing.st_uid, existing.st_gid) != 0 && errno != EPERM)))
    es = Kymo::eCantOpenFile;
  if (es == Kymo::eOk && ::fsync(fd) != 0)
    es = Kymo::eCantOpenFile;
  // The duplicate keeps the temporary's lock past the checked close, until the rename.
  const int lockHolder = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (::close(fd) != 0 && es == Kymo::eOk)
    es = Kymo::eCantOpenFile;
  bool replacedMeanwhile = false;
  if (es == Kymo::eOk)
    es = replaceTarget(temporary, target, before, replacedMeanwhile);
  const int error = errno;
  if (lockHolder >= 0)
    ::close(lockHolder);
  if (es != Kymo::eOk) {
    ::unlink(temporary.c_str());
    if (replacedMeanwhile)
      message = reason(fileName, "another session replaced it while this one was writing it");
    else if (message.empty())
      message = reason(fileName, error ? std::strerror(error) : "writing failed");
    return es;
  }
  // The rename is only lasting once the folder is on disk too.
  if (!syncFolder(target)) {
    message = reason(fileName, "its folder could not be synced");
    return Kymo::eCantOpenFile;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus kyOpenPlainFile(const std::string& fileName, int& fd, std::size_t& size,
                                  std::string& message)
{
  // Not blocking: opening a pipe for reading would wait for a writer.
  fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    message = "can't open \"" + fileName + "\": " + std::strerror(error);
    return error == ENOENT ? Kymo::eFileNotFound : Kymo::eCantOpenFile;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    message = "can't open \"" + fileName +
              "\": " + (S_ISDIR(status.st_mode) ? "it is a folder" : "it is not a plain file");
    ::close(fd);
    fd = -1;
    return Kymo::eCantOpenFile;
  }
  size = static_cast<std::size_t>(status.st_size);
  return Kymo::eOk;
}

namespace {

/// Why the bytes are no text within the line limit, or null.
const char* whyNotText(std::string_view bytes, std::size_t maxLine)
{
  if (bytes.find('\0') != std::string_view::npos)
    return "it is not a text file";
  for (std::size_t start = 0; start < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\n', start), bytes.size());
    if (end - start > maxLine)
      return "a line is too long";
    start = end + 1;
  }
  return nullptr;
}

/// Reads up to `room` bytes, holding room for the `expected` size at first and
/// growing only for a file that grew since (the cap can be far above it).
bool readUpTo(int fd, std::size_t room, std::size_t expected, std::string& bytes)
{
  bytes.resize(std::min(room, expected + 1));
  std::size_t got = 0;
  for (;;) {
    if (got == bytes.size() && bytes.size() == room)
      break;
    if (got == bytes.size())
      bytes.resize(std::min(room, 2 * bytes.size()));
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return false;
    if (n == 0)
      break;
    got += static_cast<std::size_t>(n);
  }
  bytes.resize(got);
  return true;
}

} // namespace

Kymo::ErrorStatus kyReadPlainFile(const std::string& fileName, const KyReadLimits& limits,
                                  std::string& bytes, std::string& message)
{
  bytes.clear();
  int fd = -1;
  std::size_t size = 0;
  if (auto es = kyOpenPlainFile(fileName, fd, size, message); es != Kymo::eOk)
    return es;
  const auto refuse = [&](const char* why) {
    bytes.clear();
    message = "can't read \"" + fileName + "\": " + why;
    return Kymo::eCantOpenFile;
  };
  const bool fits = size <= limits.maxSize;
  const bool read = fits && readUpTo(fd, limits.maxSize + 1, size, bytes);
  const int error = errno;
  ::close(fd);
  if (!fits || (read && bytes.size() > limits.maxSize))
    return refuse(("it is larger than " + std::to_string(limits.maxSize) + " bytes").c_str());
  if (!read)
    return refuse(std::strerror(error));
  if (const char* why = limits.maxLine > 0 ? whyNotText(bytes, limits.maxLine) : nullptr)
    return refuse(why);
  return Kymo::eOk;
}

bool KyFileLock::acquire(const std::string& fileName)
{
  release();
  mFd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  if (mFd >= 0 && (::fstat(mFd, &status) != 0 || !S_ISREG(status.st_mode) ||
                   ::flock(mFd, LOCK_EX | LOCK_NB) != 0))
    release();
  return mFd >= 0;
}

void KyFileLock::release()
{
  if (mFd >= 0)
    ::close(mFd); // closing lets the lock go
  mFd = -1;
}

bool KyFileLock::holds(const std::string& fileName) const
{
  struct stat held {
  }, named{};
  return mFd >= 0 && ::fstat(mFd, &held) == 0 && ::stat(fileName.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

bool kyFileLockedElsewhere(const std::string& fileName)
{
  const int fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return false;
  const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return locked;
}

KyFileStamp kyFileStampOf(const std::string& fileName)
{
  struct stat status {};
  if (::stat(fileName.c_str(), &status) != 0)
    return {};
  return {std::uint64_t(status.st_dev), std::uint64_t(status.st_ino), std::uint64_t(status.st_size),
          std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

void kyRemoveStaleTemporaries(const std::string& fileName)
{
  const fs::path target = followLinks(fileName);
  const std::string stem = temporaryStem(target).filename().string();
  std::error_code ec;
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const bool temporary =
        name.size() == stem.size() + kSuffixSize && name.starts_with(stem) &&
        name[stem.size()] == '.' && name.ends_with(".tmp") &&
        std::all_of(name.begin() + std::ptrdiff_t(stem.size()) + 1, name.end() - 4,
                    [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
    if (temporary)
      removeIfAbandoned(it->path());
  }
}
