// KyEdXrefFileLock.cpp - the lock file of an external reference edited in place.
#include "KyEdXrefFileLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <utility>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbDrawingPreview.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyFileIO.h"

namespace {

/// The reference's block, opened for read; null for anything else.
KyDbBlockTableRecord* xrefLockBlock(KyDbObjectId id)
{
  return id.isValid() ? KyDbBlockTableRecord::cast(KyDbAccess::object(id)) : nullptr;
}

// LOGNAME is looked at only when USER is unset or empty. With neither set, "unknown" still fills
// the lock file's first line.
std::string xrefLockOwnerName()
{
  for (const char* name : {"USER", "LOGNAME"})
    if (const char* value = std::getenv(name); value && *value)
      return value;
  return "unknown";
}

std::string xrefLockTime()
{
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

/// Creates the lock file, failing when any file of that name is there.
bool createXrefLockFile(const std::string& path)
{
  // O_EXCL makes the test for an existing file and its creation one step, so two sessions locking
  // at once can't both succeed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  const std::string text = xrefLockOwnerName() + "\n" + xrefLockTime() + "\n";
  const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
  ::close(fd);
  // A file left behind here would refuse later locks although nobody holds it.
  if (!written)
    ::unlink(path.c_str());
  return written;
}

/// The preview saved with an edited drawing: a picture of it as it is now
/// while RASTERPREVIEW is 1, else none (the old one no longer shows it).
void updateXrefPreview(KyDbDatabase& drawing)
{
  resbuf setting{};
  // Only a short value of 0 turns previews off. A variable that can't be read, or has another
  // type, counts as on.
  const bool previews = kyedGetVar("RASTERPREVIEW", &setting) != kKyEdNormal ||
                        setting.restype != RTSHORT || setting.resval.rint != 0;
  // A picture that can't be made also clears the thumbnail, so the old one is not saved with
  // changed contents.
  if (!previews || kydbMakeXrefDrawingPreview(&drawing) != Kymo::eOk)
    drawing.setThumbnail({});
}

} // namespace

// For example "/a/plan.qdf" gives "/a/plan.QDL", while "plan" and ".qdf" give an empty name.
// Drawings in one folder that differ only in extension share a lock file.
std::string kyedXrefLockFileName(const std::string& drawingPath)
{
  const std::filesystem::path path(drawingPath);
  if (!path.has_extension() || path.stem().empty())
    return {};
  return std::filesystem::path(path).replace_extension(kKyEdXrefLockExtension).string();
}

// The status is dropped here, so a caller who must know whether the reload worked calls
// `releaseFile` first.
KyEdXrefFileLock::~KyEdXrefFileLock()
{
  int status = 0;
  releaseFile(status, false);
}

Kymo::ErrorStatus KyEdXrefFileLock::consistencyCheck(KyDbObjectId xrefBlockId, int& status) const
{
  status = kKyEdXrefNotLoaded;
  const KyDbBlockTableRecord* block = xrefLockBlock(xrefBlockId);
  if (!block)
    return Kymo::eInvalidInput;
  const KyDbDatabase* shown = block->xrefDatabase();
  if (!block->isFromExternalReference() || !shown)
    return Kymo::eOk;
  const KyFileStamp stamp = kyFileStampOf(block->pathName());
  // An empty stamp is tested on its own, because two empty stamps would compare equal and pass as
  // consistent.
  status = stamp == KyFileStamp{} || stamp != KyDbAccess::contents(*shown).stamp
               ? kKyEdXrefFileChanged
               : kKyEdXrefConsistent;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyEdXrefFileLock::lockFile(int& status, KyDbObjectId xrefBlockId)
{
  // Set first so that each early return reports it. A refused lock still returns eOk, so callers
  // must read `status` too.
  status = kKyEdXrefLockFailed;
  if (isLocked())
    return Kymo::eNotApplicable;
  const KyDbBlockTableRecord* block = xrefLockBlock(xrefBlockId);
  if (!block || !block->isFromExternalReference() || !block->xrefDatabase())
    return Kymo::eInvalidInput;
  const std::string lock = kyedXrefLockFileName(block->pathName());
  if (lock.empty() || kyFileLockedElsewhere(block->pathName()) || !createXrefLockFile(lock))
    return Kymo::eOk;
  mBlock = xrefBlockId;
  // The path is copied, so the later save goes to the file that was locked.
  mDrawing = block->pathName();
  mLockFile = lock;
  // This undoes a `setPreviewHandling(false)` made before locking; call it after the lock is
  // taken.
  mPreviewHandling = true;
  status = kKyEdXrefLockDone;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyEdXrefFileLock::restoreXrefSymbols()
{
  if (!isLocked())
    return Kymo::eNotApplicable;
  // Only the flag changes: the first call gives eOk, a second eXrefSymbolNames, until
  // `restoreForwardingXrefSymbols` clears it.
  return std::exchange(mOwnSymbols, true) ? Kymo::eXrefSymbolNames : Kymo::eOk;
}

Kymo::ErrorStatus KyEdXrefFileLock::restoreForwardingXrefSymbols()
{
  if (!isLocked())
    return Kymo::eNotApplicable;
  mOwnSymbols = false;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyEdXrefFileLock::releaseFile(int& status, bool saveBack)
{
  status = kKyEdXrefLockNotHeld;
  if (!isLocked())
    return Kymo::eOk;
  status = kKyEdXrefLockDone;
  mMessage.clear();
  KyDbBlockTableRecord* block = xrefLockBlock(mBlock);
  KyDbDatabase* edited = block ? block->xrefDatabase() : nullptr;
  // The preview has to be renewed before `saveAs`, which writes it with the drawing.
  if (saveBack && edited && mPreviewHandling && !edited->retainOriginalThumbnail())
    updateXrefPreview(*edited);
  if (saveBack && edited && edited->saveAs(mDrawing, true) != Kymo::eOk) {
    // The edits stay, and the lock with them, for another save or a discard.
    mMessage = edited->lastFileMessage();
    status = kKyEdXrefLockFailed;
    return Kymo::eOk;
  }
  // Loaded again with the lock still held, so no other session writes between.
  if (KyDbDatabase* host = mBlock.database();
      block && host && host->reloadXrefs({mBlock}) != Kymo::eOk) {
    // A failed reload, after a save or a discard, does not keep the lock: the file is still
    // removed.
    mMessage = host->lastFileMessage();
    status = kKyEdXrefReloadFailed;
  }
  ::unlink(mLockFile.c_str());
  // An empty name is what `isLocked` tests, so the destructor then does nothing. The message stays
  // readable.
  mLockFile.clear();
  mBlock = {};
  mOwnSymbols = false;
  return Kymo::eOk;
}
