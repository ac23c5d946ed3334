// KyFileIO.h - whole files in and out: a file is replaced whole or not at all,
// and only plain files are read.
#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "KyErrorStatus.h"

/// Writes `fileName` through `write` into a temporary of a unique name in the
/// target's folder, synced to disk and renamed over the target (a symbolic link
/// is followed, so the link stays and its target is replaced); the folder is
/// synced after. An existing file keeps its mode; a read-only one is refused.
/// The temporary's name is cut to fit beside a long name. A file another writer
/// renamed over the target while this one was written is kept (eLockRefused).
/// On failure the target is as it was, no temporary is left, and `message`
/// says why (unless `write` set it).
Kymo::ErrorStatus kyWriteFileWhole(const std::string& fileName,
                                   const std::function<Kymo::ErrorStatus(std::ostream&)>& write,
                                   std::string& message);

/// Marks a file open for editing with an advisory lock, held while the object
/// lives: another session's attempt on the same file is refused.
class KyFileLock {
public:
  KyFileLock() = default;
  ~KyFileLock() { release(); }
  KyFileLock(const KyFileLock&) = delete;
  KyFileLock& operator=(const KyFileLock&) = delete;
  /// Takes the lock of an existing plain file in place of the one held; false
  /// (holding none) when another holds it or the file can't be opened.
  bool acquire(const std::string& fileName);
  void release();
  /// True when the lock held is on the file the name now shows.
  bool holds(const std::string& fileName) const;

private:
  int mFd = -1;
};

/// True when an existing file is locked by another holder.
bool kyFileLockedElsewhere(const std::string& fileName);

/// What a file was when read or written: another writer's change shows as a
/// different stamp. All zero for a missing file.
struct KyFileStamp {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t modified = 0; // nanoseconds
  bool operator==(const KyFileStamp&) const = default;
};
KyFileStamp kyFileStampOf(const std::string& fileName);

/// Removes the temporaries that writes of `fileName` left behind when killed;
/// one a running writer (of this or another process) still holds stays.
void kyRemoveStaleTemporaries(const std::string& fileName);

/// Opens a plain file for reading and answers its descriptor (closed by the
/// caller) and size: a folder, a pipe or a device is refused at once with a
/// message, never waited on.
Kymo::ErrorStatus kyOpenPlainFile(const std::string& fileName, int& fd, std::size_t& size,
                                  std::string& message);

/// What a reader takes of a file: at most `maxSize` bytes and, for a text
/// format (`maxLine` above 0), no NUL byte and no line longer than `maxLine`.
struct KyReadLimits {
  std::size_t maxSize;
  std::size_t maxLine = 0;
};

/// Reads a whole plain file within the limits into `bytes`; a missing file, a
/// folder, a pipe, a device, a file past the limits or binary bytes where text
/// belongs are refused at once (never waited on, never read to the end of
/// memory) with `message` saying why, and `bytes` left empty.
Kymo::ErrorStatus kyReadPlainFile(const std::string& fileName, const KyReadLimits& limits,
                                  std::string& bytes, std::string& message);
