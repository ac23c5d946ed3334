// KyApDocManager.h - the host's documents: each open drawing with its own
// database (and so its own undo), its lock and its queue of command text, and
// the document manager that keeps the current one and tells its reactors.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyRxObject.h"

class KyDbDatabase;
class KyEdInputPointManager;

namespace KyAp {
/// Lock modes of a document.
enum DocLockMode : int {
  kNone = 0, // passed when switching the current document: no lock is taken
  kNotLocked = 2,
  kWrite = 4,
  /// Shared, for reading the drawing (a viewer drawing it): no one writes meanwhile.
  kRead = 32,
};
} // namespace KyAp

/// The selection sets each drawing keeps of its own.
struct KyApSelectionSets {
  /// The last set selected ("Previous").
  std::vector<KyDbObjectId> previous;
  /// The pick-first (implied) selection.
  std::vector<KyDbObjectId> pickFirst;
};

/// An open drawing.
class KyApDocument : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyApDocument)
  KyApDocument(std::unique_ptr<KyDbDatabase> database, std::string fileName, std::string title);
  ~KyApDocument() override;

  KyDbDatabase* database() const { return mDatabase.get(); }
  /// The file the drawing was read from or saved to, else the name it was made
  /// with, else its title ("Drawing1.qdf").
  std::string fileName() const;
  /// True while the drawing has no file to save to.
  bool isUntitled() const;
  /// True once the drawing changed since it was made, read or last saved.
  bool isModified() const { return mModified; }
  /// Marks a change outside the drawing's objects (a setting), or (false) a save.
  void setModified(bool modified) { mModified = modified; }
  /// The mode of the innermost lock (kNotLocked when none is held).
  KyAp::DocLockMode lockMode() const;
  KyEdInputPointManager* inputPointManager() const { return mInputPoints.get(); }
  KyApSelectionSets& selectionSets() { return mSelection; }

  /// The document's automation: an undo mark groups every change until its
  /// end into one UNDO step. Marks nest; the outermost end closes the step.
  Kymo::ErrorStatus startUndoMark();
  /// eNotApplicable when no mark is open.
  Kymo::ErrorStatus endUndoMark();

  /// Command text queued for this document, oldest first; `takeQueuedText` hands it over,
  /// nothing when none waits.
  bool hasQueuedText() const { return !mQueued.empty(); }
  std::string takeQueuedText();

private:
  friend class KyApDocManager;
  std::unique_ptr<KyDbDatabase> mDatabase;
  std::string mFileName;
  std::string mTitle;
  struct Lock {
    KyAp::DocLockMode mode;
    std::string command;
  };
  std::vector<Lock> mLocks;
  std::deque<std::string> mQueued;
  int mUndoMarks = 0;
  std::unique_ptr<KyEdInputPointManager> mInputPoints;
  KyApSelectionSets mSelection;
  bool mQuiescent = false;
  bool mModified = false;
  /// Hears the drawing's objects change once the document is set up.
  class ChangeWatch;
  std::unique_ptr<ChangeWatch> mChangeWatch;
};

/// Watcher of the document manager. Every notification does nothing by
/// default; during a lock-mode change a reactor may `veto` it.
class KyApDocManagerReactor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyApDocManagerReactor)
  virtual void documentCreated(KyApDocument*) {}
  virtual void documentToBeDestroyed(KyApDocument*) {}
  /// The lock of `doc` goes from `myCurrentMode` to `myNewMode` for `globalCmdName`
  /// ("" when no command asked); `currentMode` is the document's mode now.
  virtual void documentLockModeWillChange(KyApDocument*, KyAp::DocLockMode /*myCurrentMode*/,
                                          KyAp::DocLockMode /*myNewMode*/,
                                          KyAp::DocLockMode /*currentMode*/,
                                          const char* /*globalCmdName*/)
  {
  }
  virtual void documentLockModeChanged(KyApDocument*, KyAp::DocLockMode /*myPreviousMode*/,
                                       KyAp::DocLockMode /*myCurrentMode*/,
                                       KyAp::DocLockMode /*currentMode*/,
                                       const char* /*globalCmdName*/)
  {
  }
  /// A reactor vetoed the change: the lock stays as it was.
  virtual void documentLockModeChangeVetoed(KyApDocument*, const char* /*globalCmdName*/) {}
  virtual void documentBecameCurrent(KyApDocument*) {}
  virtual void documentToBeActivated(KyApDocument*) {}
  virtual void documentToBeDeactivated(KyApDocument*) {}
  virtual void documentActivated(KyApDocument*) {}
  /// Refuses the lock-mode change being told; eNotApplicable outside one.
  Kymo::ErrorStatus veto();
};

/// The documents open in the host, in the order they were opened.
class KyApDocManager : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyApDocManager)
  KyApDocManager();
  ~KyApDocManager() override;

  /// A new, empty drawing, made current and active; `fileName` (if given) is
  /// where it is saved.
  KyApDocument* newDocument(const std::string& fileName = {});
  /// Reads a drawing file into a new document made current and active; null
  /// (`status` and the reader's `message` say why, nothing else changes) when
  /// the file can't be read. With `partialLayers` the drawing is opened
  /// partially, with those layers (`KyDbDatabase::readDrawingFilePartially`).
  /// Documents are open for editing (`KyDbDatabase::lockForEditing`); one
  /// another session edits opens read-only, and `message` says so.
  KyApDocument* openDocument(const std::string& fileName, Kymo::ErrorStatus* status = nullptr,
                             std::string* message = nullptr,
                             const std::vector<std::string>* partialLayers = nullptr);
  /// Closes the document; the next one (else the one before) becomes current.
  /// eLockRefused while it is locked by a command, eInvalidInput for one not open.
  Kymo::ErrorStatus closeDocument(KyApDocument* doc);
  /// Closes every document (at the host's end).
  void closeAll();

  KyApDocument* curDocument() const { return mCurrent; }
  KyApDocument* mdiActiveDocument() const { return mActive; }
  /// The document that holds the database; null for a database of no document.
  KyApDocument* document(const KyDbDatabase* database) const;
  /// True when the document is open here.
  bool contains(const KyApDocument* doc) const;
  std::vector<KyApDocument*> documents() const;

  /// Takes a lock of `mode` for a command: the reactors hear it will change and
  /// may veto it (eLockRefused), else it is taken and they hear it changed.
  Kymo::ErrorStatus lockDocument(KyApDocument* doc, KyAp::DocLockMode mode = KyAp::kWrite,
                                 const char* globalCmdName = nullptr,
                                 const char* localCmdName = nullptr, bool prompt = true);
  /// Gives back the innermost lock; eNotApplicable when none is held.
  Kymo::ErrorStatus unlockDocument(KyApDocument* doc);
  /// Makes the document current (its database the working one); with a mode
  /// other than kNone it is also locked, with `activate` also made active.
  Kymo::ErrorStatus setCurDocument(KyApDocument* doc, KyAp::DocLockMode mode = KyAp::kNone,
                                   bool activate = false);
  /// Makes the document active (and current); eLockRefused while activation is disabled.
  Kymo::ErrorStatus activateDocument(KyApDocument* doc);
  Kymo::ErrorStatus disableDocumentActivation();
  Kymo::ErrorStatus enableDocumentActivation();
  bool isDocumentActivationEnabled() const { return mActivationDisabled == 0; }

  /// Queues command text (answers separated by blanks or new lines) to run in the
  /// document when it is current and waits for a command; with `activate` it is
  /// made active at once.
  Kymo::ErrorStatus sendStringToExecute(KyApDocument* doc, const std::string& text,
                                        bool activate = true);
  /// True while no command runs in the current document and nothing is queued for it.
  bool isQuiescent() const;
  /// A modeless action changed what the document's running command works on:
  /// its waiting prompt answers kKyEdModeless (`kyedInterruptPrompt`). Commands
  /// run only in the current document, so any other has none to interrupt.
  void sendModelessInterrupt(KyApDocument* doc);
  /// The input-point manager of the current document.
  KyEdInputPointManager* inputPointManager() const;
  /// The current document's command line waits for a command (true) or takes
  /// one (false): its input-context reactors hear the quiescent state begin or end, once.
  void setQuiescent(bool quiescent);

  void addReactor(KyApDocManagerReactor* reactor);
  void removeReactor(KyApDocManagerReactor* reactor);

private:
  KyApDocument* adopt(std::unique_ptr<KyApDocument> doc);
  Kymo::ErrorStatus changeLock(KyApDocument* doc, KyAp::DocLockMode from, KyAp::DocLockMode to,
                               const char* globalCmdName);
  template <typename Notify> void fire(Notify notify);
  /// Makes the document current without telling anyone (null: none).
  void quietlyMakeCurrent(KyApDocument* doc);
  void messageWhileCurrent(KyApDocument* doc, const std::function<void()>& send);
  /// Sends a drawing message (load, unload) about the document to every loaded module.
  void broadcast(KyApDocument* doc, int message);
  std::vector<std::unique_ptr<KyApDocument>> mDocuments;
  KyApDocument* mCurrent = nullptr;
  KyApDocument* mActive = nullptr;
  int mActivationDisabled = 0;
  int mTitles = 0;
  std::vector<KyApDocManagerReactor*> mReactors;
};

/// The host's document manager.
KyApDocManager* kyDocManagerPtr();
