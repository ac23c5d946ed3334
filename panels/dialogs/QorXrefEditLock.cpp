// QorXrefEditLock.cpp - the edit locks of external references.
#include "QorXrefEditLock.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "KyApDocManager.h"
#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbDrawingPreview.h"
#include "KyDbSaveVersion.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyFileIO.h"
#include "KyWinUserTypes.h"
#include "QorCoreServices.h"
#include "QorEdUtils.h"
#include "QorEdVars.h"
#include "QorObjRelGraph.h"
#include "QorPanelsApp.h"
#include "QorReferencingDatabases.h"
#include "QorShortcuts.h"

namespace {

enum QorXrefLockText : unsigned {
  kXrefSaveFailedText = 23838,
  kXrefReloadFailedText = 23839,
  kXrefCantEditText = 23840,
  kXrefLockRefusedText = 23841,
  kXrefLockedByOtherText = 23842,
  kXrefFileChangedText = 23843,
  kXrefOlderVersionText = 23870,
};

/// The longest lock file that is read: anything longer is no lock file.
constexpr std::size_t kXrefLockFileMaxBytes = 1023;

/// The module's text with its "%s" places filled, in order.
std::string xrefLockText(QorXrefLockText id, std::initializer_list<std::string> values)
{
  const std::string format = qorPanelsText(id);
  std::string out;
  auto value = values.begin();
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format.compare(i, 2, "%s") == 0 && value != values.end()) {
      out += *value++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

void warnOfXrefLock(QorXrefLockText id, std::initializer_list<std::string> values = {})
{
  qorShowWarning(xrefLockText(id, values).c_str());
}

std::string trimmedLockLine(const std::string& text)
{
  const auto first = text.find_first_not_of(" \t\r\n\v\f");
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n\v\f") - first + 1);
}

bool printableLockLine(const std::string& text)
{
  return std::ranges::none_of(text, [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

const KyDbBlockTableRecord* xrefBlockRecord(KyDbObjectId id)
{
  return id.isValid() ? KyDbBlockTableRecord::cast(KyDbAccess::object(id)) : nullptr;
}

KyDbDatabase* xrefShownDatabase(KyDbObjectId id)
{
  const KyDbBlockTableRecord* block = xrefBlockRecord(id);
  return block ? block->xrefDatabase() : nullptr;
}

std::string xrefReferencePath(KyDbObjectId id)
{
  const KyDbBlockTableRecord* block = xrefBlockRecord(id);
  return block ? block->pathName() : std::string();
}

/// A drawing read from an older drawing version and not saved since would
/// be written in the current version by the lock's save: the user says so first.
bool xrefOlderVersionAccepted(const KyDbDatabase& drawing, KyDbObjectId blockId)
{
  if (kydbReadDrawingVersion(drawing) == kydbDrawingVersion || kydbSaveCount(drawing) > 0)
    return true;
  return qorQuestionBox(xrefLockText(kXrefOlderVersionText, {xrefReferencePath(blockId)}).c_str(),
                        kQorQuestionYesNo) == IDYES;
}

KyDbTransactionManager* xrefLockTransactions()
{
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document && document->database() ? document->database()->transactionManager() : nullptr;
}

/// What refers to objects of the block, in every drawing that shows it,
/// hears that the block changed and was saved.
void relayXrefBlockModified(KyDbObjectId blockId)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (!services)
    return;
  std::vector<KyDbDatabase*> showing;
  qorDatabasesReferencingBlocks({blockId}, showing);
  for (KyDbDatabase* db : showing)
    if (QorObjRelGraph* graph = services->relationGraph(db))
      graph->relayNotificationForBlockModify(blockId, true);
}

/// Whether drawings are saved with a preview image; they are when the
/// setting can't be read.
bool xrefPreviewsSaved()
{
  int setting = 1;
  return qorGetSysVarInt("RASTERPREVIEW", &setting) != 0 || setting == 1;
}

bool xrefPreviewModeKnown(int mode)
{
  return mode == kQorXrefKeepPreview || mode == kQorXrefNewPreview;
}

} // namespace

int qorXrefReleaseResult(Kymo::ErrorStatus call, int status, bool saving)
{
  // A call that failed without saying why is a failure whatever it left in the status.
  if (call != Kymo::eOk && status == kKyEdXrefLockDone)
    status = kKyEdXrefLockFailed;
  switch (status) {
  case kKyEdXrefLockDone:
    return kQorXrefDone;
  case kKyEdXrefLockFailed:
    warnOfXrefLock(kXrefSaveFailedText);
    return kQorXrefFailed;
  case kKyEdXrefLockNotHeld:
    return kQorXrefNothing;
  case kQorXrefHostStatus3:
    return kQorXrefHostStatus3;
  case kKyEdXrefReloadFailed:
    if (saving)
      warnOfXrefLock(kXrefReloadFailedText);
    return kQorXrefReloadFailed;
  default:
    return kQorXrefFailed;
  }
}

QorXrefEditLock::QorXrefEditLock(KyDbObjectId blockId)
{
  setBlock(blockId);
}

QorXrefEditLock::~QorXrefEditLock()
{
  // A lock left held gives its drawing back as its file holds it.
  if (mLocked)
    discard();
}

int QorXrefEditLock::setBlock(KyDbObjectId blockId)
{
  const KyDbBlockTableRecord* block = xrefBlockRecord(blockId);
  if (!block)
    return 1;
  if (mLocked)
    return 2;
  mBlockId = blockId;
  mXrefDatabase = block->xrefDatabase();
  return 0;
}

void QorXrefEditLock::setUseTransaction(bool use)
{
  if (!mLocked)
    mUseTransaction = use;
}

void QorXrefEditLock::setPreviewMode(int mode)
{
  if (xrefPreviewModeKnown(mode))
    mPreviewMode = mode;
}

int QorXrefEditLock::lock()
{
  if (mBlockId.isNull() || mLocked)
    return kQorXrefNothing;
  // Read now: the reference may have been unloaded or reloaded since it was set.
  const KyDbBlockTableRecord* block = xrefBlockRecord(mBlockId);
  if (!block)
    return kQorXrefNothing;
  mXrefDatabase = block->xrefDatabase();
  // An unloaded reference shows no drawing: there is nothing to edit.
  if (!mXrefDatabase)
    return kQorXrefNothing;
  mSymbolsRestored = false;
  if (!xrefOlderVersionAccepted(*mXrefDatabase, mBlockId))
    return kQorXrefFailed;
  mTransactions = mUseTransaction ? xrefLockTransactions() : nullptr;
  if (mTransactions)
    mTransactions->startTransaction();
  // A check that can't be made leaves the status "not loaded".
  int consistency = kKyEdXrefNotLoaded;
  if (mFileLock.consistencyCheck(mBlockId, consistency) != Kymo::eOk &&
      consistency == kKyEdXrefConsistent) {
    // A failed check that says nothing is wrong can't be trusted to lock on.
    giveUp();
    return kQorXrefFailed;
  }
  if (consistency != kKyEdXrefConsistent) {
    if (consistency == kKyEdXrefFileChanged)
      warnOfXrefLock(kXrefFileChangedText, {xrefReferencePath(mBlockId)});
    else
      warnOfXrefLock(kXrefCantEditText);
    giveUp();
    return kQorXrefFailed;
  }
  int status = 0;
  if (mFileLock.lockFile(status, mBlockId) != Kymo::eOk || status != kKyEdXrefLockDone) {
    const std::string path = xrefReferencePath(mBlockId);
    std::string user, time;
    if (readLockOwner(path, user, time))
      warnOfXrefLock(kXrefLockedByOtherText, {path, user, time});
    else
      warnOfXrefLock(kXrefLockRefusedText, {path});
    giveUp();
    return kQorXrefFailed;
  }
  if (mRestoreSymbols)
    restoreOwnSymbols();
  mLocked = true;
  return kQorXrefDone;
}

bool QorXrefEditLock::readLockOwner(const std::string& drawingPath, std::string& user,
                                    std::string& time)
{
  user.clear();
  time.clear();
  const std::string lockFile = kyedXrefLockFileName(drawingPath);
  if (lockFile.empty())
    return false;
  std::string text, message;
  // A text file of lines, no NUL byte and no control character in the names.
  if (kyReadPlainFile(lockFile, {kXrefLockFileMaxBytes, kXrefLockFileMaxBytes}, text, message) !=
      Kymo::eOk)
    return false;
  const std::size_t first = text.find('\n');
  const std::size_t second = first == std::string::npos ? first : text.find('\n', first + 1);
  user = trimmedLockLine(text.substr(0, first));
  if (first != std::string::npos)
    time = trimmedLockLine(
        text.substr(first + 1, second == std::string::npos ? second : second - first - 1));
  if (!printableLockLine(user) || !printableLockLine(time)) {
    user.clear();
    time.clear();
  }
  return !user.empty() && !time.empty();
}

int QorXrefEditLock::discard()
{
  if (!mLocked)
    return kQorXrefNothing;
  mLocked = false;
  // Taken back first: an abort after the reload would link the reference
  // to the drawing with the changes again.
  endTransaction(false);
  restoreForwardingSymbols();
  int status = 0;
  const Kymo::ErrorStatus call = mFileLock.releaseFile(status, false);
  mXrefDatabase = xrefShownDatabase(mBlockId);
  return qorXrefReleaseResult(call, status, false);
}

int QorXrefEditLock::save()
{
  if (!mLocked)
    return kQorXrefNothing;
  KyDbDatabase* edited = mXrefDatabase;
  const bool retained = edited && edited->retainOriginalThumbnail();
  const bool previews = edited && xrefPreviewsSaved();
  const bool keepPreview = previews && mPreviewMode == kQorXrefKeepPreview;
  if (previews && mPreviewMode == kQorXrefNewPreview) {
    // A picture of the reference's drawing, not of what the host lock would
    // draw; when none can be made the host lock's own handling stays.
    if (kydbMakeXrefDrawingPreview(edited) == Kymo::eOk)
      mFileLock.setPreviewHandling(false);
  } else if (keepPreview) {
    edited->setRetainOriginalThumbnail(true);
  }
  int status = 0;
  const Kymo::ErrorStatus call = mFileLock.releaseFile(status, true);
  if (status == kKyEdXrefLockFailed && mFileLock.isLocked()) {
    // Nothing was written: the lock and the changes stay for another try.
    if (keepPreview)
      edited->setRetainOriginalThumbnail(retained);
    warnOfXrefLock(kXrefSaveFailedText);
    return kQorXrefFailed;
  }
  mLocked = false;
  restoreForwardingSymbols();
  endTransaction(true);
  // The reference was loaded again: it shows a drawing read anew.
  mXrefDatabase = xrefShownDatabase(mBlockId);
  const int result = qorXrefReleaseResult(call, status, true);
  if (result == kQorXrefDone)
    relayXrefBlockModified(mBlockId);
  return result;
}

bool QorXrefEditLock::restoreOwnSymbols()
{
  // Names that are the drawing's own already are as good as restored now.
  const Kymo::ErrorStatus es = mFileLock.restoreXrefSymbols();
  mSymbolsRestored = es == Kymo::eOk || es == Kymo::eXrefSymbolNames;
  return mSymbolsRestored;
}

void QorXrefEditLock::restoreForwardingSymbols()
{
  if (mSymbolsRestored)
    mFileLock.restoreForwardingXrefSymbols();
  mSymbolsRestored = false;
}

void QorXrefEditLock::giveUp()
{
  endTransaction(false);
}

void QorXrefEditLock::endTransaction(bool commit)
{
  if (KyDbTransactionManager* transactions = std::exchange(mTransactions, nullptr))
    commit ? transactions->endTransaction() : transactions->abortTransaction();
}

QorXrefEditLockSet::~QorXrefEditLockSet()
{
  // Kept locks are discarded with their set rather than left holding files.
  discardAll();
}

int QorXrefEditLockSet::lockXref(KyDbObjectId blockId)
{
  if (blockId.isNull())
    return kQorXrefNothing;
  if (const auto kept = mLocks.find(blockId); kept != mLocks.end()) {
    if (!kept->second || kept->second->blockId().isNull())
      return kQorXrefFailed;
    mCurrentDatabase = kept->second->xrefDatabase();
    // A kept lock went back to the forwarding names: taken up, it has its own again.
    mSymbolsRestored = mRestoreSymbols && kept->second->restoreOwnSymbols();
    return kQorXrefDone;
  }
  if (mCurrent)
    return mCurrent->blockId() == blockId ? kQorXrefDone : kQorXrefFailed;
  if (std::ranges::find(mRefused, blockId) != mRefused.end())
    return kQorXrefFailed;
  auto lock = std::make_unique<QorXrefEditLock>(blockId);
  lock->setUseTransaction(mUseTransaction);
  lock->setPreviewMode(mPreviewMode);
  lock->setRestoreSymbols(mRestoreSymbols);
  if (const int result = lock->lock(); result != kQorXrefDone) {
    mRefused.push_back(blockId);
    return result;
  }
  mSymbolsRestored = mRestoreSymbols && lock->symbolsRestored();
  mCurrent = std::move(lock);
  return kQorXrefDone;
}

void QorXrefEditLockSet::setPreviewMode(int mode)
{
  if (xrefPreviewModeKnown(mode))
    mPreviewMode = mode;
}

void QorXrefEditLockSet::releaseCurrent()
{
  if (mCurrent) {
    mCurrent->discard();
    mCurrent.reset();
    mSymbolsRestored = false;
  }
  forgetCurrentDatabase();
}

void QorXrefEditLockSet::takeCurrent()
{
  if (mCurrent) {
    // Kept, the drawing shows the names the host drawing gives it, as every
    // reference not being edited does.
    mCurrent->restoreForwardingSymbols();
    const KyDbObjectId id = mCurrent->blockId();
    mLocks[id] = std::move(mCurrent);
    mSymbolsRestored = false;
  }
  forgetCurrentDatabase();
}

void QorXrefEditLockSet::forgetCurrentDatabase()
{
  if (mSymbolsRestored && mCurrentDatabase)
    for (auto& [id, lock] : mLocks)
      if (lock->xrefDatabase() == mCurrentDatabase)
        lock->restoreForwardingSymbols();
  mCurrentDatabase = nullptr;
  mSymbolsRestored = false;
}

void QorXrefEditLockSet::discardAll()
{
  for (auto& [id, lock] : mLocks)
    lock->discard();
  forgetKeptLocks();
}

void QorXrefEditLockSet::saveAll()
{
  for (auto& [id, lock] : mLocks)
    lock->save();
  forgetKeptLocks();
}

void QorXrefEditLockSet::forgetKeptLocks()
{
  mLocks.clear();
  // A kept lock taken up again was the current drawing: its reload freed it.
  if (!mCurrent) {
    mCurrentDatabase = nullptr;
    mSymbolsRestored = false;
  }
}
