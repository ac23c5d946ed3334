// QorCoreDocumentReactor.h - the command module's listeners on the host's
// documents (every module's per-document packets come and go with them) and
// on its commands.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbRecover.h"
#include "KyEdEditor.h"

class QorDbRefRestoreContext;
class QorDocumentDataQorVerbix;

/// One per process, from the command module's start to its unload; it adds
/// itself to the document manager and takes itself off again.
class QorCoreDocumentReactor : public KyApDocManagerReactor {
public:
  KYRX_DECLARE_MEMBERS(QorCoreDocumentReactor)
  QorCoreDocumentReactor();
  ~QorCoreDocumentReactor() override;
  QorCoreDocumentReactor(const QorCoreDocumentReactor&) = delete;
  QorCoreDocumentReactor& operator=(const QorCoreDocumentReactor&) = delete;

  void documentCreated(KyApDocument* document) override;
  void documentToBeDestroyed(KyApDocument* document) override;
  /// The drawing's viewport-to-set cache is made anew for the command.
  void documentLockModeWillChange(KyApDocument* document, KyAp::DocLockMode myCurrentMode,
                                  KyAp::DocLockMode myNewMode, KyAp::DocLockMode currentMode,
                                  const char* globalCmdName) override;
  /// Takes the drawing's unit tolerance; refuses, with a message, a command
  /// a module refuses while an in-place or reference edit runs, one the
  /// running in-place edit claims as concerning the whole edit, or one whose
  /// pick-first set holds objects of the edit.
  void documentLockModeChanged(KyApDocument* document, KyAp::DocLockMode myPreviousMode,
                               KyAp::DocLockMode myCurrentMode, KyAp::DocLockMode currentMode,
                               const char* globalCmdName) override;
  /// The family's common resources follow the current drawing.
  void documentBecameCurrent(KyApDocument* document) override;
  /// The in-place edit's tool window shows with its document only.
  void documentToBeActivated(KyApDocument* document) override;
  void documentToBeDeactivated(KyApDocument* document) override;
  /// The layer-key menu item and the tolerance follow the drawing brought forward.
  void documentActivated(KyApDocument* document) override;
};

/// Told by the host when it recovers a drawing: the drawing's relation-graph
/// updates are held until the recover is over.
class QorRecoverHook : public KyDbRecover {
public:
  Kymo::ErrorStatus recover(KyDbDatabase* database) override;
};

/// One per process like the document reactor: it raises the current
/// document's command flags while a command runs and clears them when it
/// ends, lets the drawing's anchor reactor finish, holds relation-graph
/// updates over audits, recovers and reference edits, erases what an explode
/// noted, and leaves no reference context behind a command that stops short.
/// It tells the single frames of drawings opened and going, says when a
/// drawing or a copy comes from another release and refuses saves while an
/// in-place edit runs.
class QorCoreEditorReactor : public KyEditorReactor {
public:
  KYRX_DECLARE_MEMBERS(QorCoreEditorReactor)
  QorCoreEditorReactor();
  ~QorCoreEditorReactor() override;
  QorCoreEditorReactor(const QorCoreEditorReactor&) = delete;
  QorCoreEditorReactor& operator=(const QorCoreEditorReactor&) = delete;

  /// The English name of a command as reported: a registered command's
  /// global name upper-cased, a localised word of the library its English
  /// command, anything else unchanged.
  static std::string globalCommandName(const std::string& name);
  /// Says once, when the drawing is a document's, that another release wrote it.
  static void noticeDrawingVersion(KyDbDatabase* database);
  /// Says once that a drawing read from DXF came from another release.
  static void noticeDxfDrawingVersion(KyDbDatabase* database);
  /// The grip manager's hover ("GRIPHOVER") or hot ("GRIPHOT") colour from
  /// the host's variable; unchanged when it can't be read or names no colour index.
  static void takeGripColor(const std::string& variable);

  void dwgFileOpened(KyDbDatabase* database, const char* fileName) override;
  void initialDwgOpenComplete(KyDbDatabase* database) override;
  void databaseToBeDestroyed(KyDbDatabase* database) override;
  void beginSave(KyDbDatabase* database, const char* intendedName) override;
  void dxfInComplete(KyDbDatabase* database) override;
  void endDeepClone(KyDbIdMapping& mapping) override;
  void commandWillStart(const char* command) override;
  void commandEnded(const char* command) override;
  void commandCancelled(const char* command) override;
  void commandFailed(const char* command) override;
  void lispWillStart(const char* firstLine) override;
  void lispEnded() override;
  void lispCancelled() override;
  void beginDwgOpen(const char* fileName) override;
  void endDwgOpen(const char* fileName) override;
  void sysVarChanged(const char* name, bool success) override;
  void pickfirstModified() override;

  // External references: each drawing's packet follows the sub-command in
  // progress; a bind is copied under a merge context, a reload or path change
  // under a reload and an xref context, after which what refers into the
  // references is re-pointed by handle; every family module is told each item.
  /// The names and ids of the blocks of a drawing being attached.
  void beginAttach(KyDbDatabase* host, const char* path, KyDbDatabase* xref) override;
  void otherAttach(KyDbDatabase* host, KyDbDatabase* xref) override;
  void abortAttach(KyDbDatabase* xref) override;
  void xrefSubcommandAttachItem(KyDbDatabase* host, int activity, const char* path) override;
  void xrefSubcommandOverlayItem(KyDbDatabase* host, int activity, const char* path) override;
  /// Warns when the reference's drawing units differ and one of its references is scaled.
  void xrefSubcommandBindItem(KyDbDatabase* host, int activity,
                              const KyDbObjectId& blockId) override;
  void xrefSubcommandDetachItem(KyDbDatabase* host, int activity,
                                const KyDbObjectId& blockId) override;
  void xrefSubcommandReloadItem(KyDbDatabase* host, int activity,
                                const KyDbObjectId& blockId) override;
  void xrefSubcommandPathItem(int activity, const KyDbObjectId& blockId,
                              const char* newPath) override;
  void xrefSubcommandUnloadItem(KyDbDatabase* host, int activity,
                                const KyDbObjectId& blockId) override;
  /// The drawings read by the running attach or reload.
  const std::vector<KyDbDatabase*>& xrefDatabases() const { return mXrefDatabases; }
  bool isAttachRunning() const { return mAttachRunning; }

  bool isOpeningDrawing() const { return mOpeningDrawing; }
  /// The host destroys a closed document's drawing once the document is off
  /// its list: the document reactor says beforehand whether it was the last.
  void documentClosing(const KyApDocument* document);

private:
  /// What every end of a command does: flags down, anchors finished, delayed updates sent.
  void endCommandSteps(const std::string& name);
  /// Cancelled or failed: the contexts go once the outermost command has stopped.
  void stopShort(const std::string& name);
  /// A command that ended left no write-block open and, the outermost one, no context.
  void windUpContexts();
  void clearContexts();
  /// Turns a pick-first set that touches an in-place edit into what the edit
  /// selects (`ids` then holds the set read again, `read` whether that
  /// worked); answers whether the edit's coordinate system becomes current.
  bool steerInplaceSelection(std::vector<KyDbObjectId>& ids, bool& read);
  /// Reads the pick-first set into the packet, steered by a running in-place edit.
  void takePickfirst(QorDocumentDataQorVerbix& packet);

  void attachItem(KyDbDatabase* host, int activity, const char* path, bool overlay);
  /// A reload's or path change's start, end and abort (`host` null: the working drawing).
  void startReload(KyDbDatabase* host, int kind);
  void endReload(KyDbDatabase* host, int activity);
  void pushContext(std::unique_ptr<QorDbRefRestoreContext> context);
  /// Pops the top context when this reactor pushed it; false otherwise.
  bool popOwnContext();
  /// Re-points what refers into the listed references, then tells the modules.
  void finishXrefReload(KyDbDatabase* host, const KyDbObjectIdArray& blockIds);

  std::vector<KyDbDatabase*> mXrefDatabases;
  bool mAttachRunning = false;
  /// The contexts pushed here and not yet popped, not owned (the stack owns them).
  std::vector<const QorDbRefRestoreContext*> mPushedContexts;
  bool mOpeningDrawing = false;
  bool mInPickfirstHandler = false; // replacing the pick-first set reports again
  int mRenderModeAtStart = 0;       // the view's when SHADEMODE, 3DORBIT or HIDE started
  double mLastViewSize = 0.0;       // the view's height when the last ZOOM started or ended
  const KyDbDatabase* mLastDocumentDatabase = nullptr;
  KyDbRecoverCallBack mRecoverCallBack;
  std::unique_ptr<QorRecoverHook> mRecoverHook;
};
