// KyRxEvent.h - the host's process-wide event source ("KyRxEvent" of the
// system registry) and the reactors that follow the life of every drawing.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "KyErrorStatus.h"
#include "KyRxObject.h"

class KyDbDatabase;
class KyDbIdMapping;
class KyDbObjectId;
class KyGeMatrix3d;
class KyGePoint3d;

namespace KyRx {
/// Where an external-reference sub-command is, as its item events tell.
enum XrefActivity : int {
  kXrefStart = 0,     // the sub-command starts (no item yet)
  kXrefItemStart = 2, // one reference starts
  kXrefItemEnd = 3,   // that reference is done
  kXrefEnd = 4,       // the sub-command ends
  kXrefAbort = 6,     // the sub-command was aborted (after a failed item)
};
} // namespace KyRx

/// Watcher of process-wide events. Every notification does nothing by default.
class KyRxEventReactor : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyRxEventReactor)
  /// Refuses what the notification being told announces, where the host
  /// lets it be refused (a save's begin), saying why; elsewhere it changes nothing.
  void veto(const std::string& reason = {});
  /// A drawing opened as a document is read and ready (after its file was opened).
  virtual void initialDwgOpenComplete(KyDbDatabase*) {}
  /// The database is fully built (also one about to read a file).
  virtual void databaseConstructed(KyDbDatabase*) {}
  /// The database is about to be destroyed; its objects are still there.
  virtual void databaseToBeDestroyed(KyDbDatabase*) {}
  // Saving: begin, then complete (with the name written) or abort. A DXF save
  // sends the DXF-out events inside the save's. A reactor that vetoes the
  // begin stops the save: it fails with eNotApplicable after the abort.
  virtual void beginSave(KyDbDatabase*, const char* /*intendedName*/) {}
  virtual void saveComplete(KyDbDatabase*, const char* /*actualName*/) {}
  virtual void abortSave(KyDbDatabase*) {}
  // Reading a DXF file: begin, then complete or abort.
  virtual void beginDxfIn(KyDbDatabase*) {}
  virtual void abortDxfIn(KyDbDatabase*) {}
  virtual void dxfInComplete(KyDbDatabase*) {}
  // Writing a DXF file: begin, then complete or abort.
  virtual void beginDxfOut(KyDbDatabase*) {}
  virtual void abortDxfOut(KyDbDatabase*) {}
  virtual void dxfOutComplete(KyDbDatabase*) {}
  /// The host is about to open the drawing partially; `disablePartialOpen` on
  /// the database makes it read the drawing whole.
  virtual void partialOpenNotice(KyDbDatabase*) {}

  // Cloning between drawings. An insert wraps a deep clone: its begin comes
  // before the clone's begin, its end after the clone's end. A write-block's
  // begin comes right after the clone's begin (the clone's mapping is known
  // then), its end after the clone's end. The "other" events come after every
  // object is copied, before translation (an insert's before the named
  // dictionaries are merged, so that applications merge theirs first); an
  // abort follows the clone's abort.
  virtual void beginDeepClone(KyDbDatabase* /*to*/, KyDbIdMapping&) {}
  /// `status` may be set to stop the clone (it is aborted then).
  virtual void beginDeepCloneXlation(KyDbIdMapping&, Kymo::ErrorStatus* /*status*/) {}
  virtual void abortDeepClone(KyDbIdMapping&) {}
  virtual void endDeepClone(KyDbIdMapping&) {}
  virtual void beginInsert(KyDbDatabase* /*to*/, const char* /*blockName*/, KyDbDatabase* /*from*/)
  {
  }
  virtual void beginInsert(KyDbDatabase* /*to*/, const KyGeMatrix3d&, KyDbDatabase* /*from*/) {}
  virtual void otherInsert(KyDbDatabase* /*to*/, KyDbIdMapping&, KyDbDatabase* /*from*/) {}
  virtual void abortInsert(KyDbDatabase* /*to*/) {}
  virtual void endInsert(KyDbDatabase* /*to*/) {}
  /// A drawing file was read into the database (native or DXF).
  virtual void dwgFileOpened(KyDbDatabase*, const char* /*fileName*/) {}
  // Reading a drawing file whole into fresh contents (native or DXF, inside a
  // DXF read's events): begin, then complete before the file counts as opened,
  // or abort before the objects read are let go (they get no other word).
  virtual void beginFileRead(KyDbDatabase*) {}
  virtual void fileReadComplete(KyDbDatabase*) {}
  virtual void abortFileRead(KyDbDatabase*) {}
  /// A drawing is about to be written out (before any other write-block event).
  virtual void wblockNotice(KyDbDatabase* /*from*/) {}
  virtual void beginWblock(KyDbDatabase* /*to*/, KyDbDatabase* /*from*/,
                           const KyGePoint3d& /*insertionPoint*/)
  {
  }
  virtual void beginWblock(KyDbDatabase* /*to*/, KyDbDatabase* /*from*/,
                           const KyDbObjectId& /*blockId*/)
  {
  }
  virtual void beginWblock(KyDbDatabase* /*to*/, KyDbDatabase* /*from*/) {}
  /// Objects of `from` are about to be copied one by one (a write-block of
  /// selected objects, or a write-block clone of objects into a drawing).
  virtual void beginWblockObjects(KyDbDatabase* /*from*/, KyDbIdMapping&) {}
  virtual void otherWblock(KyDbDatabase* /*to*/, KyDbIdMapping&, KyDbDatabase* /*from*/) {}
  virtual void abortWblock(KyDbDatabase* /*to*/) {}
  virtual void endWblock(KyDbDatabase* /*to*/) {}

  // External references. `from` is the referenced drawing, read aside; it lives
  // until the sub-command that read it has ended or was aborted. Loading runs a
  // symbol-table merge clone (KyDb::kDcSymTableMerge) between begin and end.
  virtual void beginAttach(KyDbDatabase* /*to*/, const char* /*path*/, KyDbDatabase* /*from*/) {}
  virtual void otherAttach(KyDbDatabase* /*to*/, KyDbDatabase* /*from*/) {}
  virtual void abortAttach(KyDbDatabase* /*from*/) {}
  virtual void endAttach(KyDbDatabase* /*to*/) {}
  // Sub-command items, with the activities of KyRx::XrefActivity. A path change
  // sends reload items for the reference it loads again between its own start
  // and end; the path items carry no host drawing (it is the working one).
  virtual void xrefSubcommandBindItem(KyDbDatabase* /*host*/, int /*activity*/,
                                      const KyDbObjectId& /*blockId*/)
  {
  }
  virtual void xrefSubcommandAttachItem(KyDbDatabase* /*host*/, int /*activity*/,
                                        const char* /*path*/)
  {
  }
  virtual void xrefSubcommandOverlayItem(KyDbDatabase* /*host*/, int /*activity*/,
                                         const char* /*path*/)
  {
  }
  virtual void xrefSubcommandDetachItem(KyDbDatabase* /*host*/, int /*activity*/,
                                        const KyDbObjectId& /*blockId*/)
  {
  }
  virtual void xrefSubcommandPathItem(int /*activity*/, const KyDbObjectId& /*blockId*/,
                                      const char* /*newPath*/)
  {
  }
  virtual void xrefSubcommandReloadItem(KyDbDatabase* /*host*/, int /*activity*/,
                                        const KyDbObjectId& /*blockId*/)
  {
  }
  virtual void xrefSubcommandUnloadItem(KyDbDatabase* /*host*/, int /*activity*/,
                                        const KyDbObjectId& /*blockId*/)
  {
  }
};

/// The event source. Reactors are told in the order they were added; a
/// reactor may remove itself (or another) while being told.
class KyRxEvent : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyRxEvent)
  /// Adding a reactor twice keeps one entry.
  void addReactor(KyRxEventReactor* reactor);
  void removeReactor(KyRxEventReactor* reactor);

  void fireDatabaseConstructed(KyDbDatabase* database);
  void fireDatabaseToBeDestroyed(KyDbDatabase* database);
  /// Tells every reactor through `notify` (the drawing library's events).
  void fireEvent(const std::function<void(KyRxEventReactor&)>& notify);
  /// As fireEvent; true when a reactor vetoed it while being told, with the
  /// first reason given. Every reactor is told all the same.
  bool fireVetoable(const std::function<void(KyRxEventReactor&)>& notify, std::string& reason);
  void veto(const std::string& reason);

private:
  template <class Notify> void fire(Notify notify);
  std::vector<KyRxEventReactor*> mReactors;
  bool mVetoed = false;
  std::string mVetoReason;
};

/// "KyRxEvent" of the system registry.
KyRxEvent* kyrxEvent();
