// QorXrefEditLock.h - editing the objects of external references in place:
// the drawing a reference shows is locked for writing while its objects are
// changed, then saved back into its file or left as the file holds it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyEdXrefFileLock.h"

class KyDbDatabase;
class KyDbTransactionManager;

/// Results of `lock`, `discard`, `save` and `lockXref`.
enum QorXrefLockResult : int {
  kQorXrefDone = 0,
  kQorXrefFailed = 1,       // told to the user
  kQorXrefNothing = 2,      // not locked, no reference, a null id
  kQorXrefHostStatus3 = 3,  // the host's release status 3, passed on
  kQorXrefReloadFailed = 4, // given back, but the reference could not be loaded again
};

/// What a save does with the preview image of the reference's drawing
/// while previews are saved with drawings (RASTERPREVIEW 1).
enum QorXrefPreviewMode : int {
  kQorXrefKeepPreview = 0, // the one the file has
  kQorXrefNewPreview = 1,  // a new picture of the drawing as saved
};

/// What a lock's save (`saving`) or discard answers for the host's release
/// call and status, with the warning that goes with it.
int qorXrefReleaseResult(Kymo::ErrorStatus call, int status, bool saving);

/// The lock of one external reference. While held, the reference's drawing
/// (`xrefDatabase`) may be changed; `save` writes it into its file, `discard`
/// drops the changes; a lock still held when it goes is discarded.
class QorXrefEditLock {
public:
  QorXrefEditLock() = default;
  /// For the block of a reference (nothing for anything else).
  explicit QorXrefEditLock(KyDbObjectId blockId);
  ~QorXrefEditLock();
  QorXrefEditLock(const QorXrefEditLock&) = delete;
  QorXrefEditLock& operator=(const QorXrefEditLock&) = delete;

  /// 1 for a null id or a non-block, 2 while locked, 0 when set.
  int setBlock(KyDbObjectId blockId);
  int lock();
  int discard();
  int save();
  /// Who holds the lock of the drawing, from its lock file (read only when
  /// at most 1023 bytes): true when both lines are there and not blank.
  static bool readLockOwner(const std::string& drawingPath, std::string& user, std::string& time);

  KyDbObjectId blockId() const { return mBlockId; }
  KyDbDatabase* xrefDatabase() const { return mXrefDatabase; }
  bool isLocked() const { return mLocked; }
  bool useTransaction() const { return mUseTransaction; }
  /// Taken only while not locked.
  void setUseTransaction(bool use);
  bool restoreSymbols() const { return mRestoreSymbols; }
  void setRestoreSymbols(bool restore) { mRestoreSymbols = restore; }
  bool symbolsRestored() const { return mSymbolsRestored; }
  int previewMode() const { return mPreviewMode; }
  /// A mode of QorXrefPreviewMode; any other value is ignored.
  void setPreviewMode(int mode);
  /// Gives the held drawing the names its records have in its own file;
  /// true when they have them now.
  bool restoreOwnSymbols();
  /// Ends the symbol names' restoring of the lock (by the set that holds it).
  void restoreForwardingSymbols();

private:
  void giveUp();
  void endTransaction(bool commit);

  KyDbObjectId mBlockId;
  KyDbDatabase* mXrefDatabase = nullptr;
  bool mLocked = false;
  KyEdXrefFileLock mFileLock;
  bool mUseTransaction = true;
  bool mRestoreSymbols = false;
  bool mSymbolsRestored = false;
  int mPreviewMode = kQorXrefKeepPreview;
  KyDbTransactionManager* mTransactions = nullptr; // the one a lock began a transaction in
};

/// Locks of many references, one current at a time; references that could
/// not be locked are not tried again until `clearRefused`.
class QorXrefEditLockSet {
public:
  QorXrefEditLockSet() = default;
  /// Locks kept in the set are discarded (callers end with `saveAll` or
  /// `discardAll`); the current one too.
  ~QorXrefEditLockSet();
  QorXrefEditLockSet(const QorXrefEditLockSet&) = delete;
  QorXrefEditLockSet& operator=(const QorXrefEditLockSet&) = delete;

  int lockXref(KyDbObjectId blockId);
  /// Discards the current lock.
  void releaseCurrent();
  /// Keeps the current lock in the set.
  void takeCurrent();
  void discardAll();
  void saveAll();
  void clearRefused() { mRefused.clear(); }
  bool isActive() const { return mCurrent || mCurrentDatabase; }
  const QorXrefEditLock* current() const { return mCurrent.get(); }
  KyDbDatabase* currentDatabase() const { return mCurrentDatabase; }
  std::size_t kept() const { return mLocks.size(); }

  bool useTransaction() const { return mUseTransaction; }
  void setUseTransaction(bool use) { mUseTransaction = use; }
  bool restoreSymbols() const { return mRestoreSymbols; }
  void setRestoreSymbols(bool restore) { mRestoreSymbols = restore; }
  /// The drawing being edited has its own symbol names.
  bool symbolsRestored() const { return mSymbolsRestored; }
  int previewMode() const { return mPreviewMode; }
  /// For the locks taken from now on; as `QorXrefEditLock::setPreviewMode`.
  void setPreviewMode(int mode);

private:
  void forgetKeptLocks();
  /// Done with a kept lock's drawing: it goes back to the forwarding names.
  void forgetCurrentDatabase();

  std::map<KyDbObjectId, std::unique_ptr<QorXrefEditLock>> mLocks;
  std::vector<KyDbObjectId> mRefused;
  std::unique_ptr<QorXrefEditLock> mCurrent;
  KyDbDatabase* mCurrentDatabase = nullptr;
  bool mUseTransaction = true;
  bool mRestoreSymbols = false;
  bool mSymbolsRestored = false;
  int mPreviewMode = kQorXrefKeepPreview;
};
