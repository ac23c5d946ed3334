// KyEdXrefFileLock.h - editing an external reference in place: the drawing
// it shows (the block's `xrefDatabase`) may be changed only while its file
// is locked for writing by a lock file beside it, and the changes are saved
// into that file or dropped when the lock is given back.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"

/// The extension of lock files; one holds, a line each, who locked and when.
inline constexpr const char* kKyEdXrefLockExtension = ".QDL";

/// What `consistencyCheck` says of a reference.
enum KyEdXrefConsistency : int {
  kKyEdXrefConsistent = 0,
  kKyEdXrefFileChanged = 1, // its file is gone or changed since it was loaded
  kKyEdXrefNotLoaded = 2,   // no loaded external reference
};

/// What `lockFile` and `releaseFile` say.
enum KyEdXrefLockStatus : int {
  kKyEdXrefLockDone = 0,
  kKyEdXrefLockFailed = 1,   // the lock can't be taken, or the save failed
  kKyEdXrefLockNotHeld = 2,  // nothing to give back
  kKyEdXrefReloadFailed = 4, // saved, but the reference could not be loaded again
};

/// The lock file of a drawing: its path with the extension replaced by
/// ".QDL"; empty for a path whose file name has no extension.
std::string kyedXrefLockFileName(const std::string& drawingPath);

/// One reference's lock. Given back, without saving, when it goes.
class KyEdXrefFileLock {
public:
  KyEdXrefFileLock() = default;
  ~KyEdXrefFileLock();
  KyEdXrefFileLock(const KyEdXrefFileLock&) = delete;
  KyEdXrefFileLock& operator=(const KyEdXrefFileLock&) = delete;

  /// Whether the reference can be edited in place (`status`, above);
  /// eInvalidInput for an id that is no block of a live drawing.
  Kymo::ErrorStatus consistencyCheck(KyDbObjectId xrefBlockId, int& status) const;
  /// Creates the lock file, never over one there already (another user's or
  /// a damaged one), nor while another session edits the drawing.
  Kymo::ErrorStatus lockFile(int& status, KyDbObjectId xrefBlockId);
  /// The names the drawing's records have in its own file: the edited
  /// drawing keeps its own records, so they are its own while the lock is
  /// held (eNotApplicable without the lock; eXrefSymbolNames when they are
  /// the drawing's own already).
  Kymo::ErrorStatus restoreXrefSymbols();
  /// Back to the names the host drawing gives them (eNotApplicable without the lock).
  Kymo::ErrorStatus restoreForwardingXrefSymbols();
  /// Gives the lock back: with `saveBack` the edited drawing is written into
  /// its file first; a save that fails (kKyEdXrefLockFailed, `lastMessage`
  /// says why) keeps the lock and the edits. Then the reference is loaded
  /// again from the file, so the drawing shows what the file holds.
  Kymo::ErrorStatus releaseFile(int& status, bool saveBack);
  /// Whether saving back brings the drawing's preview up to date first, as
  /// RASTERPREVIEW says (a new picture, or none), unless the drawing retains
  /// its original thumbnail. On for every lock taken.
  bool previewHandling() const { return mPreviewHandling; }
  void setPreviewHandling(bool on) { mPreviewHandling = on; }
  bool isLocked() const { return !mLockFile.empty(); }
  /// The message of the last failing save or load.
  const std::string& lastMessage() const { return mMessage; }

private:
  KyDbObjectId mBlock;
  std::string mDrawing;
  std::string mLockFile;
  std::string mMessage;
  bool mOwnSymbols = false; // the records have their own file's names
  bool mPreviewHandling = true;
};
