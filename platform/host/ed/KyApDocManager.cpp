// KyApDocManager.cpp - documents, their locks and the document manager.
#include "KyApDocManager.h"

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdEditor.h"
#include "KyEdInput.h"
#include "KyEdInputPoint.h"
#include "KyEdStatusBar.h"
#include "KyGsManager.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"
#include "KyRxEvent.h"

// Keeps the open documents with their locks, undo marks and queued text, and tells reactors and
// loaded modules what happens to them. New and opened drawings both pass through adopt, which
// lists the document, activates it, messages the modules and only then starts watching for
// changes. The current document sets the host's working database, while the active one is tracked
// separately, so the two can differ. lockDocument and unlockDocument both go through changeLock,
// where a reactor may veto. Closing sends its notices while the document is still listed, then
// passes its role to a neighbour.
KYRX_DEFINE_MEMBERS(KyApDocument, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyApDocManagerReactor, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyApDocManager, KyRxObject, 0, nullptr)

namespace {

/// The lock-mode change being told to the reactors, and whether one vetoed it.
bool gLockChanging = false;
// Set by veto and read by changeLock after its notices. It is cleared as a change starts, so an
// old veto can't refuse a later change.
bool gVetoed = false;

} // namespace

/// Any object added, changed or erased marks the document changed.
class KyApDocument::ChangeWatch : public KyDbDatabaseReactor {
public:
  // Registers for as long as the watch lives, so its lifetime is the span in which edits count.
  // The database must outlive it, because the destructor unregisters there.
  explicit ChangeWatch(KyApDocument& doc) : mDoc(doc) { mDoc.database()->addReactor(this); }
  ~ChangeWatch() override { mDoc.database()->removeReactor(this); }
  void objectAppended(const KyDbDatabase*, const KyDbObject*) override { mDoc.mModified = true; }
  void objectUnAppended(const KyDbDatabase*, const KyDbObject*) override { mDoc.mModified = true; }
  void objectReAppended(const KyDbDatabase*, const KyDbObject*) override { mDoc.mModified = true; }
  void objectModified(const KyDbDatabase*, const KyDbObject*) override { mDoc.mModified = true; }
  // The flag isn't looked at: either value marks the document changed.
  void objectErased(const KyDbDatabase*, const KyDbObject*, bool) override
  {
    mDoc.mModified = true;
  }

private:
  KyApDocument& mDoc;
};

KyApDocument::KyApDocument(std::unique_ptr<KyDbDatabase> database, std::string fileName,
                           std::string title)
    : mDatabase(std::move(database)), mFileName(std::move(fileName)), mTitle(std::move(title)),
      mInputPoints(std::make_unique<KyEdInputPointManager>(this))
{
}

KyApDocument::~KyApDocument()
{
  // Before the database goes: the watch leaves its reactors.
  mChangeWatch.reset();
  // The body of a destructor runs before the members are destroyed, so the status bar and the
  // graphics manager are let go while the database still exists.
  kyedDropDrawingStatusBar(this);
  kygsReleaseGsManager(this);
}

std::string KyApDocument::fileName() const
{
  // The database's own file name wins, then the name given at creation, then the title. A document
  // from openDocument has the last two empty and relies on the first.
  std::string name;
  if (mDatabase->getFilename(name) == Kymo::eOk && !name.empty())
    return name;
  return mFileName.empty() ? mTitle : mFileName;
}

bool KyApDocument::isUntitled() const
{
  // The title doesn't count as a name, but a name passed to newDocument does, even before anything
  // is saved.
  std::string name;
  return mFileName.empty() && (mDatabase->getFilename(name) != Kymo::eOk || name.empty());
}

KyAp::DocLockMode KyApDocument::lockMode() const
{
  // The latest lock decides, not the strongest: a kRead taken on top of a kWrite reports kRead
  // until it is released.
  return mLocks.empty() ? KyAp::kNotLocked : mLocks.back().mode;
}

Kymo::ErrorStatus KyApDocument::startUndoMark()
{
  mDatabase->undoController()->beginGroup();
  ++mUndoMarks;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyApDocument::endUndoMark()
{
  // Marks nest, and the count keeps an unmatched end from closing an undo group this document
  // didn't begin.
  if (mUndoMarks == 0)
    return Kymo::eNotApplicable;
  --mUndoMarks;
  mDatabase->undoController()->endGroup();
  return Kymo::eOk;
}

std::string KyApDocument::takeQueuedText()
{
  // Texts come out in the order they were queued. An empty result can mean an empty queue or a
  // queued empty text.
  if (mQueued.empty())
    return {};
  std::string text = std::move(mQueued.front());
  mQueued.pop_front();
  return text;
}

Kymo::ErrorStatus KyApDocManagerReactor::veto()
{
  // A veto counts only during the two notices changeLock sends while the flag is up. From
  // documentLockModeChangeVetoed it already returns eNotApplicable.
  if (!gLockChanging)
    return Kymo::eNotApplicable;
  gVetoed = true;
  return Kymo::eOk;
}

KyApDocManager::KyApDocManager()
{
  // Made before any document, so the host's services and the database
  // library's own statics outlive the documents closed at the end.
  hostApplicationServices();
  kyrxEvent();
  KyDbDatabase warmUp(false);
  // A module loaded later hears of each drawing already open.
  kyrxDynamicLinker()->setAppLoadedHandler([this](void* app) {
    for (KyApDocument* doc : documents())
      messageWhileCurrent(doc, [app] { kyrxDynamicLinker()->sendMessage(app, KyRx::kLoadDwgMsg); });
  });
}

KyApDocManager::~KyApDocManager()
{
  // The documents go first, while the manager can still send their closing notices. The handler is
  // then removed because it captures this and the linker may live on.
  closeAll();
  if (KyRxDynamicLinker* linker = kyrxDynamicLinker())
    linker->setAppLoadedHandler(nullptr);
}

// Switches the current document and the working database together without documentBecameCurrent,
// and leaves mActive alone. It serves short switches; setCurDocument is the one that notifies.
void KyApDocManager::quietlyMakeCurrent(KyApDocument* doc)
{
  mCurrent = doc;
  hostApplicationServices()->setWorkingDatabase(doc ? doc->database() : nullptr);
}

void KyApDocManager::messageWhileCurrent(KyApDocument* doc, const std::function<void()>& send)
{
  // The modules see the drawing as the current one while they handle it.
  KyApDocument* current = mCurrent;
  quietlyMakeCurrent(doc);
  send();
  // A module may have closed the earlier document while handling the message. Contains only
  // compares addresses, so it can be asked about a pointer that has gone stale, and nothing is
  // current if it fails.
  quietlyMakeCurrent(contains(current) ? current : nullptr);
}

void KyApDocManager::broadcast(KyApDocument* doc, int message)
{
  messageWhileCurrent(doc, [message] {
    KyRxDynamicLinker* linker = kyrxDynamicLinker();
    for (void* app : linker->loadedAppIds())
      linker->sendMessage(app, static_cast<KyRx::AppMsgCode>(message));
  });
}

template <typename Notify> void KyApDocManager::fire(Notify notify)
{
  // Reactors may add or remove reactors while being told. The copy keeps the loop valid, the check
  // below skips those removed meanwhile, and one added now first hears the next notice.
  const std::vector<KyApDocManagerReactor*> reactors = mReactors;
  for (KyApDocManagerReactor* reactor : reactors)
    if (std::ranges::find(mReactors, reactor) != mReactors.end())
      notify(*reactor);
}

KyApDocument* KyApDocManager::adopt(std::unique_ptr<KyApDocument> doc)
{
  KyApDocument* added = doc.get();
  mDocuments.push_back(std::move(doc));
  fire([added](KyApDocManagerReactor& r) { r.documentCreated(added); });
  // The result is ignored: while activation is disabled this is refused, and the new document
  // stays listed without becoming current or active.
  setCurDocument(added, KyAp::kNone, true);
  broadcast(added, KyRx::kLoadDwgMsg);
  // What the modules set up in a drawing as it opens is no change of the user's.
  added->mChangeWatch = std::make_unique<KyApDocument::ChangeWatch>(*added);
  return added;
}

KyApDocument* KyApDocManager::newDocument(const std::string& fileName)
{
  auto database = std::make_unique<KyDbDatabase>();
  database->lockForEditing();
  // The number goes up for every new document, with or without a file name, and closing one
  // doesn't give it back. After Drawing1 and Drawing2 the next title is Drawing3.qdf, whatever was
  // closed.
  return adopt(std::make_unique<KyApDocument>(std::move(database), fileName,
                                              "Drawing" + std::to_string(++mTitles) + ".qdf"));
}

KyApDocument* KyApDocManager::openDocument(const std::string& fileName, Kymo::ErrorStatus* status,
                                           std::string* message,
                                           const std::vector<std::string>* partialLayers)
{
  kyedEditor()->fire([&](KyEditorReactor& r) { r.beginDwgOpen(fileName.c_str()); });
  auto database = std::make_unique<KyDbDatabase>(false);
  const Kymo::ErrorStatus es = partialLayers
                                   ? database->readDrawingFilePartially(fileName, *partialLayers)
                                   : database->readDrawingFile(fileName);
  // Status and message are optional and are filled after a failed read too.
  if (status)
    *status = es;
  if (message)
    *message = database->lastFileMessage();
  // A drawing another session edits opens all the same, to be read or saved elsewhere.
  if (es == Kymo::eOk && database->lockForEditing() != Kymo::eOk && message)
    *message += (message->empty() ? "" : "; ") + database->lastFileMessage();
  KyApDocument* doc = nullptr;
  if (es == Kymo::eOk) {
    // The pointer is taken before the database moves into the document, since the event below
    // still needs it. That event comes after adopt, so its listeners find the document listed and
    // the modules already messaged.
    KyDbDatabase* db = database.get();
    doc = adopt(std::make_unique<KyApDocument>(std::move(database), std::string(), ""));
    kyrxEvent()->fireEvent([db](KyRxEventReactor& r) { r.initialDwgOpenComplete(db); });
  }
  // Also after a failed read: whoever heard the open begin hears it end.
  kyedEditor()->fire([&](KyEditorReactor& r) { r.endDwgOpen(fileName.c_str()); });
  return doc;
}

Kymo::ErrorStatus KyApDocManager::closeDocument(KyApDocument* doc)
{
  const auto found =
      std::ranges::find_if(mDocuments, [doc](const auto& d) { return d.get() == doc; });
  if (!doc || found == mDocuments.end())
    return Kymo::eInvalidInput;
  // Only a write lock on top of the stack refuses the close; a read lock doesn't.
  if (doc->lockMode() == KyAp::kWrite)
    return Kymo::eLockRefused;
  // Both notices go out before the document leaves the list, so lookups by the listeners still
  // find it.
  broadcast(doc, KyRx::kUnloadDwgMsg);
  fire([doc](KyApDocManagerReactor& r) { r.documentToBeDestroyed(doc); });
  // Held here until the function returns, so the document outlives its removal and the switch to
  // its neighbour.
  std::unique_ptr<KyApDocument> closing = std::move(*found);
  const auto next = mDocuments.erase(found);
  if (mCurrent == doc || mActive == doc) {
    // Cleared first, so setCurDocument sends no deactivation for the closing document and treats
    // the neighbour as a full change.
    mCurrent = mActive = nullptr;
    hostApplicationServices()->setWorkingDatabase(nullptr);
    // The following document takes over, or the last one if none follows: with A, B and C open,
    // closing B picks C and closing C picks B.
    if (!mDocuments.empty())
      setCurDocument(next != mDocuments.end() ? next->get() : mDocuments.back().get(), KyAp::kNone,
                     true);
  }
  return Kymo::eOk;
}

void KyApDocManager::closeAll()
{
  while (!mDocuments.empty()) {
    KyApDocument* doc = mDocuments.back().get();
    // A write lock would make closeDocument refuse and this loop never end, so the locks are
    // dropped, without telling the reactors.
    doc->mLocks.clear();
    closeDocument(doc);
  }
}

KyApDocument* KyApDocManager::document(const KyDbDatabase* database) const
{
  // The null test keeps a null database from matching.
  const auto found = std::ranges::find_if(
      mDocuments, [database](const auto& d) { return database && d->database() == database; });
  return found == mDocuments.end() ? nullptr : found->get();
}

bool KyApDocManager::contains(const KyApDocument* doc) const
{
  return std::ranges::any_of(mDocuments, [doc](const auto& d) { return d.get() == doc; });
}

std::vector<KyApDocument*> KyApDocManager::documents() const
{
  // A copy in opening order, so a caller can loop over it while the list changes; the manager
  // still owns the documents.
  std::vector<KyApDocument*> all;
  for (const auto& doc : mDocuments)
    all.push_back(doc.get());
  return all;
}

// Takes one step on the document's lock stack: kNotLocked as the target pops the top entry,
// another mode pushes one. Reactors are told before and after the step, and a veto in either round
// gives eLockRefused with the stack as it was.
Kymo::ErrorStatus KyApDocManager::changeLock(KyApDocument* doc, KyAp::DocLockMode from,
                                             KyAp::DocLockMode to, const char* globalCmdName)
{
  const char* name = globalCmdName ? globalCmdName : "";
  // The mode before the step, which can differ from `from`: lockDocument passes kNotLocked there
  // even when the document already holds a lock.
  const KyAp::DocLockMode current = doc->lockMode();
  gLockChanging = true;
  gVetoed = false;
  fire([&](KyApDocManagerReactor& r) {
    r.documentLockModeWillChange(doc, from, to, current, name);
  });
  if (!gVetoed) {
    if (to == KyAp::kNotLocked)
      doc->mLocks.pop_back();
    else
      doc->mLocks.push_back({to, name});
    fire([&](KyApDocManagerReactor& r) {
      r.documentLockModeChanged(doc, from, to, doc->lockMode(), name);
    });
    // A veto while hearing of the change takes the change back.
    if (gVetoed) {
      // The popped entry is rebuilt from `from` and the name, which is why unlockDocument passes
      // the held mode and command. A refused lock simply loses its new entry.
      if (to == KyAp::kNotLocked)
        doc->mLocks.push_back({from, name});
      else
        doc->mLocks.pop_back();
    }
  }
  // Lowered before the last notice, which reports a settled refusal and can't be vetoed itself.
  gLockChanging = false;
  if (!gVetoed)
    return Kymo::eOk;
  fire([&](KyApDocManagerReactor& r) { r.documentLockModeChangeVetoed(doc, name); });
  return Kymo::eLockRefused;
}

Kymo::ErrorStatus KyApDocManager::lockDocument(KyApDocument* doc, KyAp::DocLockMode mode,
                                               const char* globalCmdName,
                                               const char* /*localCmdName*/, bool /*prompt*/)
{
  if (!contains(doc) || (mode != KyAp::kWrite && mode != KyAp::kRead && mode != KyAp::kNotLocked))
    return Kymo::eInvalidInput;
  return changeLock(doc, KyAp::kNotLocked, mode, globalCmdName);
}

Kymo::ErrorStatus KyApDocManager::unlockDocument(KyApDocument* doc)
{
  if (!contains(doc))
    return Kymo::eInvalidInput;
  if (doc->mLocks.empty())
    return Kymo::eNotApplicable;
  // A copy, because changeLock pops the entry while the command's text is still in use for the
  // notices.
  const KyApDocument::Lock held = doc->mLocks.back();
  return changeLock(doc, held.mode, KyAp::kNotLocked, held.command.c_str());
}

Kymo::ErrorStatus KyApDocManager::setCurDocument(KyApDocument* doc, KyAp::DocLockMode mode,
                                                 bool activate)
{
  if (!contains(doc))
    return Kymo::eInvalidInput;
  if (activate && mActive != doc) {
    // Refused before a notice is sent or a member changed. Making a document current without
    // activating it remains possible while activation is disabled.
    if (mActivationDisabled > 0)
      return Kymo::eLockRefused;
    if (mActive) {
      KyApDocument* leaving = mActive;
      fire([leaving](KyApDocManagerReactor& r) { r.documentToBeDeactivated(leaving); });
    }
    fire([doc](KyApDocManagerReactor& r) { r.documentToBeActivated(doc); });
  }
  // The order is fixed: about to deactivate, about to activate, became current, activated. The
  // working database is switched before documentBecameCurrent, so its listeners already work on
  // the new drawing.
  if (mCurrent != doc) {
    mCurrent = doc;
    hostApplicationServices()->setWorkingDatabase(doc->database());
    fire([doc](KyApDocManagerReactor& r) { r.documentBecameCurrent(doc); });
  }
  if (activate && mActive != doc) {
    mActive = doc;
    fire([doc](KyApDocManagerReactor& r) { r.documentActivated(doc); });
  }
  // kNone asks for no lock. If the lock is refused, its status is returned but the document stays
  // current.
  return mode == KyAp::kNone ? Kymo::eOk : lockDocument(doc, mode);
}

Kymo::ErrorStatus KyApDocManager::activateDocument(KyApDocument* doc)
{
  return setCurDocument(doc, KyAp::kNone, true);
}

Kymo::ErrorStatus KyApDocManager::disableDocumentActivation()
{
  // Calls nest: after two of these, activation works again only after two calls of
  // enableDocumentActivation.
  ++mActivationDisabled;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyApDocManager::enableDocumentActivation()
{
  if (mActivationDisabled == 0)
    return Kymo::eNotApplicable;
  --mActivationDisabled;
  return Kymo::eOk;
}

Kymo::ErrorStatus KyApDocManager::sendStringToExecute(KyApDocument* doc, const std::string& text,
                                                      bool activate)
{
  if (!contains(doc))
    return Kymo::eInvalidInput;
  // The text is only queued here, for takeQueuedText to hand out later. It stays queued even when
  // the activation below is refused.
  doc->mQueued.push_back(text);
  return activate ? activateDocument(doc) : Kymo::eOk;
}

bool KyApDocManager::isQuiescent() const
{
  // With no current document the answer is yes. A read lock doesn't disturb the quiet; a write
  // lock, queued text or a running command does.
  return !mCurrent || (mCurrent->lockMode() != KyAp::kWrite && !mCurrent->hasQueuedText() &&
                       kyedRegCmds()->activeCommandNames().empty());
}

void KyApDocManager::sendModelessInterrupt(KyApDocument* doc)
{
  // A document that isn't current is passed over silently, because the interrupt call names no
  // document and would hit the current one's prompt.
  if (doc && doc == mCurrent)
    kyedInterruptPrompt();
}

KyEdInputPointManager* KyApDocManager::inputPointManager() const
{
  return mCurrent ? mCurrent->inputPointManager() : nullptr;
}

void KyApDocManager::setQuiescent(bool quiescent)
{
  // Only a real change is announced, so repeated calls send no second begin or end. This stored
  // flag is separate from isQuiescent, which works its answer out afresh.
  if (!mCurrent || mCurrent->mQuiescent == quiescent)
    return;
  mCurrent->mQuiescent = quiescent;
  mCurrent->inputPointManager()->fire([quiescent](KyEdInputContextReactor& r) {
    if (quiescent)
      r.beginQuiescentState();
    else
      r.endQuiescentState();
  });
}

void KyApDocManager::addReactor(KyApDocManagerReactor* reactor)
{
  // Null and repeated reactors are ignored, so each hears a notice once. Only the pointer is kept,
  // and a reactor must be removed before it is destroyed.
  if (reactor && std::ranges::find(mReactors, reactor) == mReactors.end())
    mReactors.push_back(reactor);
}

void KyApDocManager::removeReactor(KyApDocManagerReactor* reactor)
{
  std::erase(mReactors, reactor);
}

KyApDocManager* kyDocManagerPtr()
{
  // Statics end in the reverse order of their making: the drawings' status
  // bars, and the window system their windows live in, are set up first, so
  // that the documents still open at exit drop their bars while both are there.
  [[maybe_unused]] static const bool barsFirst = (kyedDropDrawingStatusBar(nullptr), true);
  static KyApDocManager manager;
  return &manager;
}
