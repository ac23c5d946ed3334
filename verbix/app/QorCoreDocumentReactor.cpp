// QorCoreDocumentReactor.cpp - per-document packets follow the documents; a
// command that stops short leaves no reference context; drawings opened,
// saved, copied and recovered are heard for the family.
#include "QorCoreDocumentReactor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "KyApLongTransaction.h"
#include "KyDbIdMapping.h"
#include "KyDbObject.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyGeContext.h"
#include "KyGsManager.h"
#include "KyGsViews.h"
#include "KyRxHost.h"
#include "QorAnchorReactor.h"
#include "QorAppEditorServices.h"
#include "QorCameraSettings.h"
#include "QorClassInfoRecord.h"
#include "QorCommonResources.h"
#include "QorConnectionGraph.h"
#include "QorCoreEventReactor.h"
#include "QorCoreLongTransactionReactor.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDbDeepCloneTracker.h"
#include "QorDbGeo.h"
#include "QorDbRefContext.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepMgr.h"
#include "QorDocumentData.h"
#include "QorEdVars.h"
#include "QorGeTolerance.h"
#include "QorGripManager.h"
#include "QorInplaceEditMessages.h"
#include "QorInplaceEditor.h"
#include "QorNotification.h"
#include "QorObjRelGraph.h"
#include "QorReactorHelpers.h"
#include "QorResourceManager.h"
#include "QorSharedTexts.h"
#include "QorShortcuts.h"
#include "QorSingleFrame.h"
#include "QorTextUtils.h"
#include "QorUiCmdCourtesyMessages.h"
#include "QorVerbixApp.h"
#include "QorVerbixServices.h"

// Keeps per-document state in step with the host's documents and commands, through one reactor on
// the document manager and one on the editor. The document reactor creates and removes packets,
// shows or hides the in-place edit's tool window, and vetoes commands that may not run during an
// edit. The editor reactor raises flags and holds in commandWillStart. commandEnded,
// commandCancelled and commandFailed all pass through endCommandSteps, which lowers them and sends
// on what was held. Reference contexts go once the packet's depth is zero. Drawings being opened,
// recovered, saved and cloned are heard by the same editor reactor, which also follows some system
// variables and the pick-first set.
KYRX_DEFINE_MEMBERS(QorCoreDocumentReactor, KyApDocManagerReactor, 0, nullptr)
QOR_CLASS_INFO(QorCoreDocumentReactor, KyApDocManagerReactor, gQorVerbixModule, -1, -1);

// The registration lasts exactly as long as the object: the manager keeps this pointer, so the
// destructor must take it back before the object goes.
QorCoreDocumentReactor::QorCoreDocumentReactor()
{
  kyDocManagerPtr()->addReactor(this);
}

QorCoreDocumentReactor::~QorCoreDocumentReactor()
{
  kyDocManagerPtr()->removeReactor(this);
}

namespace {
/// The document's packet while an in-place edit runs in its drawing; null otherwise.
QorDocumentDataQorVerbix* editingPacket(const KyApDocument* document)
{
  // Asks for an instance that exists already, so a document event that arrives before the services
  // are made, or after they are gone, yields null instead of making them.
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  QorDocumentDataQorVerbix* packet = services ? services->documentData(document) : nullptr;
  return packet && qorHasInplaceEdits(document->database()) ? packet : nullptr;
}
} // namespace

// Each registered manager is told, not just this module's, because other modules keep their own
// packets per document.
void QorCoreDocumentReactor::documentCreated(KyApDocument* document)
{
  std::vector<QorDocumentDataMgr*> managers;
  qorAllDocumentDataMgrs(managers);
  for (QorDocumentDataMgr* manager : managers)
    manager->documentCreated(document);
}

void QorCoreDocumentReactor::documentToBeDestroyed(KyApDocument* document)
{
  // The editor reactor must hear of the closing while the document is still in the manager's list:
  // documentClosing tells the last document by a count of exactly one.
  if (const QorVerbixServices* services = QorVerbixServices::existingInstance())
    services->editorReactor()->documentClosing(document);
  std::vector<QorDocumentDataMgr*> managers;
  qorAllDocumentDataMgrs(managers);
  for (QorDocumentDataMgr* manager : managers)
    manager->removeData(document);
  if (CComPtr<IQorCommonResourcesService> resources; qorGetCommonResources(resources, false))
    resources->forgetDrawing(document->database());
  if (QorDocumentDataQorVerbix* packet = editingPacket(document))
    packet->hideToolWindow();
}

void QorCoreDocumentReactor::documentBecameCurrent(KyApDocument* document)
{
  if (CComPtr<IQorCommonResourcesService> resources; qorGetCommonResources(resources, false))
    resources->setCurrentDrawing(document->database());
}

void QorCoreDocumentReactor::documentToBeActivated(KyApDocument* document)
{
  if (QorDocumentDataQorVerbix* packet = editingPacket(document))
    packet->showToolWindow();
}

void QorCoreDocumentReactor::documentToBeDeactivated(KyApDocument* document)
{
  if (QorDocumentDataQorVerbix* packet = editingPacket(document))
    packet->hideToolWindow();
}

// The tolerance is set from the document's database here because it is shared by all drawings;
// without this the values of the drawing left behind would stay in force.
void QorCoreDocumentReactor::documentActivated(KyApDocument* document)
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  if (QorDocumentDataQorVerbix* packet = services ? services->documentData(document) : nullptr)
    packet->refreshLayerKeyMenu();
  qorUpdateToleranceForDatabase(document->database());
}

namespace {
// Ids of the refusal texts in the module's resources. Each text is formatted with one string, the
// command's global name or, for a refused close, the drawing's file name.
constexpr unsigned kNoCloseDuringEdit = 11766, kNoCommandDuringEdit = 11768,
                   kPickedObjectsOfEdit = 11769, kModuleRefusesCommand = 11913,
                   kNoCommandDuringReferenceEdit = 11914;

/// Shows the text of id formatted with the argument and vetoes the lock change.
void refuse(KyApDocManagerReactor& reactor, unsigned id, const std::string& argument)
{
  std::string text;
  QorResourceManager::formatString(text, qorVerbixAppName(), id, argument.c_str());
  qorShowWarning(text.c_str());
  reactor.veto();
}
} // namespace

// Runs before the lock changes and empties the display manager's viewport cache for this drawing,
// so work under the new lock doesn't start from cached viewport data. The modes and the command
// are not looked at.
void QorCoreDocumentReactor::documentLockModeWillChange(KyApDocument* document, KyAp::DocLockMode,
                                                        KyAp::DocLockMode, KyAp::DocLockMode,
                                                        const char*)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorDispRepMgr* manager = services ? services->dispRepMgr(document->database()) : nullptr)
    manager->flushViewportCache(true);
}

// Decides whether a command may take its lock. The modules are asked first, then the in-place edit
// classifies the command, and at most one refusal is shown. A veto made here stops the command
// before it does any work.
void QorCoreDocumentReactor::documentLockModeChanged(KyApDocument* document,
                                                     KyAp::DocLockMode myPreviousMode,
                                                     KyAp::DocLockMode myCurrentMode,
                                                     KyAp::DocLockMode, const char* command)
{
  KyDbDatabase* database = document->database();
  // Done ahead of the return below, so it happens on each lock change, even one that carries no
  // command name.
  qorUpdateToleranceForDatabase(database);
  if (!command || !*command || *command == '#')
    return;
  const std::string global = QorCoreEditorReactor::globalCommandName(command);
  // Two kinds of edit are told apart: the family's own in-place edit, found in the database, and
  // the host's reference edit, found as a long transaction of the document. Modules are asked with
  // either one in progress, but only the first leads to the classification further down.
  const bool editing = qorHasInplaceEdits(database);
  const bool refEditing =
      !kyapLongTransactionManagerPtr()->currentLongTransactionFor(document).isNull();
  // Only the step from no lock to a write lock puts the question to the modules; other lock
  // changes skip it. When both edits run, the in-place text 11768 wins; with a reference edit
  // alone it is 11914, and with neither 11913.
  if (myPreviousMode == KyAp::kNotLocked && myCurrentMode == KyAp::kWrite &&
      qorQueryModuleEditCommand(editing || refEditing, global.c_str())) {
    refuse(*this,
           editing      ? kNoCommandDuringEdit
           : refEditing ? kNoCommandDuringReferenceEdit
                        : kModuleRefusesCommand,
           global);
    return;
  }
  int kind = 0;
  // Kind 0 lets the command through, kind 1 refuses it outright, and any other kind refuses it
  // only if the picked objects belong to the edit.
  if (!editing || !qorClassifyCommandForInplaceEdit(database, global.c_str(), kind))
    return;
  if (kind == 1) {
    if (global == "CLOSE" || global == "QUIT")
      refuse(*this, kNoCloseDuringEdit, document->fileName());
    else
      refuse(*this, kNoCommandDuringEdit, global);
    return;
  }
  std::vector<KyDbObjectId> picked;
  KyDbObjectIdArray involved;
  // The selection is read only for the conditional kinds. If it can't be read, or the filter finds
  // none of the edit's objects in it, the command goes ahead.
  if (kind != 0 && kyedGetCurrentSelectionSet(picked) == kKyEdNormal &&
      qorFilterInplaceEditIds(picked, involved))
    refuse(*this, kPickedObjectsOfEdit, global);
}

KYRX_DEFINE_MEMBERS(QorCoreEditorReactor, KyEditorReactor, 0, nullptr)
QOR_CLASS_INFO(QorCoreEditorReactor, KyEditorReactor, gQorVerbixModule, -1, -1);

namespace {

using Flag = bool QorDocumentDataQorVerbix::*;
using P = QorDocumentDataQorVerbix;

/// Flags a command raises in its document's packet, by global name.
struct CommandFlags {
  // Compared exactly with the result of globalCommandName, so names here must be in upper case and
  // in English.
  const char* name;
  // Pointers to members, so one loop can raise any flag. The list only refers to its elements;
  // they live as long as the table because each row is initialised in place. Copying a row out of
  // a temporary would leave the list dangling.
  std::initializer_list<Flag> flags;
};
// The first row that matches ends the search, so a name needs a single row holding all its flags.
// REDO, for example, raises both undoRunning and redoRunning, and code that tests only undoRunning
// sees it as well. A new flag must also be lowered at the command's end, normally through
// kCommandScoped.
const CommandFlags kCommandFlags[] = {
    {"EXPLODE", {&P::explodeRunning}},
    {"GRIP_STRETCH", {&P::gripEditRunning, &P::gripStretchRunning}},
    {"STRETCH", {&P::stretchRunning}},
    {"OFFSET", {&P::curveEditRunning}},
    {"U", {&P::undoRunning}},
    {"REDO", {&P::undoRunning, &P::redoRunning}},
    {"MREDO", {&P::undoRunning, &P::redoRunning}},
    {"UNDO", {&P::undoRunning}},
    {"BREAK", {&P::breakRunning, &P::curveEditRunning}},
    {"TRIM", {&P::trimRunning, &P::curveEditRunning}},
    {"EXTEND", {&P::trimRunning, &P::curveEditRunning}},
    {"QORFILLET", {&P::trimRunning, &P::curveEditRunning}},
    {"QORCHAMFER", {&P::trimRunning, &P::curveEditRunning}},
    {"QORWALLCLEANUPL", {&P::trimRunning, &P::curveEditRunning}},
    {"QORWALLCLEANUPT", {&P::trimRunning, &P::curveEditRunning}},
    {"QORWALLREVERSE", {&P::trimRunning, &P::curveEditRunning}},
    {"QORINPLACEEDITSAVE", {&P::trimRunning, &P::curveEditRunning}},
    {"QORINPLACEEDITSAVEAS", {&P::trimRunning, &P::curveEditRunning}},
    {"QORINPLACEEDITSAVEALL", {&P::trimRunning, &P::curveEditRunning}},
    {"QORWALLAUTOENDCAP", {&P::trimRunning, &P::curveEditRunning}},
    {"GRIP_MOVE", {&P::gripEditRunning}},
    {"GRIP_MIRROR", {&P::gripEditRunning}},
    {"GRIP_SCALE", {&P::gripEditRunning}},
    {"GRIP_ROTATE", {&P::gripEditRunning}},
    {"REFEDIT", {&P::refEditRunning}},
    {"REFCLOSE", {&P::refEditRunning}},
    {"AUDIT", {&P::auditRunning}},
    {"ERASE", {&P::eraseRunning}},
    {"DIMLINEAR", {&P::dimLinearRunning}},
    {"UCS", {&P::ucsRunning}},
};

/// Cleared by every end of a command; explodeRunning and renderLispRunning live longer.
const Flag kCommandScoped[] = {&P::plotRunning,
                               &P::gripEditRunning,
                               &P::gripStretchRunning,
                               &P::refEditRunning,
                               &P::curveEditRunning,
                               &P::breakRunning,
                               &P::trimRunning,
                               &P::undoRunning,
                               &P::redoRunning,
                               &P::auditRunning,
                               &P::pickfirstRefreshWanted,
                               &P::inplaceEditCommandRunning,
                               &P::dimLinearRunning,
                               &P::ucsRunning,
                               &P::ucsKeywordSeen,
                               &P::eraseRunning};

// Works byte by byte. The parameter is unsigned char because std::toupper is undefined for the
// negative values a plain char can hold.
std::string upper(std::string text)
{
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

/// The library's localised command words with the English command each stands for.
std::vector<std::pair<const char*, const char*>> localisedWords()
{
  // Built anew at each call, so the words are read as they stand at that moment. A word may be
  // null, which the caller tests before comparing.
  return {{qorCmdZoom, "ZOOM"},
          {qorCmdStretch, "STRETCH"},
          {qorCmdExplode, "EXPLODE"},
          {qorCmdBreak, "BREAK"},
          {qorCmdOffset, "OFFSET"},
          {qorCmdTrim, "TRIM"},
          {qorCmdExtend, "EXTEND"},
          {qorCmdGripStretch, "GRIP_STRETCH"},
          {qorCmdGripMove, "GRIP_MOVE"},
          {qorCmdGripRotate, "GRIP_ROTATE"},
          {qorCmdGripScale, "GRIP_SCALE"},
          {qorCmdGripMirror, "GRIP_MIRROR"},
          {qorCmdRefedit, "REFEDIT"},
          {qorCmdRefclose, "REFCLOSE"},
          {qorCmdQselect, "QSELECT"},
          {qorCmdU, "U"},
          {qorCmdUndo, "UNDO"},
          {qorCmdRedo, "REDO"},
          {qorCmdMredo, "MREDO"},
          {qorCmdAudit, "AUDIT"},
          {qorCmdXref, "XREF"},
          {qorCmdShademode, "SHADEMODE"},
          {qorCmdHide, "HIDE"},
          {qorCmd3dorbit, "3DORBIT"},
          {qorKwUcs, "UCS"},
          {qorCmdPlot, "PLOT"}};
}

QorDocumentDataQorVerbix* currentPacket()
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  return services ? services->documentData(kyDocManagerPtr()->curDocument()) : nullptr;
}

// Null when no document is current; callers pass the result on to lookups or test it themselves.
KyDbDatabase* currentDatabase()
{
  const KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? document->database() : nullptr;
}

/// The connection graphs of the current drawing, or null.
QorCgGraphMgr* connectionGraphs()
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDatabaseDataQorCore* drawing = services ? services->databaseData(currentDatabase()) : nullptr;
  return drawing ? drawing->m_cgGraphMgr.get() : nullptr;
}

QorObjRelGraph* currentGraph()
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->relationGraph(currentDatabase()) : nullptr;
}

// The same test guards the push of the graph's delay at the start of a command and its release at
// the end. A name added here takes part in both.
bool holdsUpdates(const std::string& name)
{
  return name == "AUDIT" || name == "REFEDIT" || name == "REFCLOSE";
}

// Narrower than holdsUpdates: an audit delays the relation graph but doesn't raise the services'
// hold on updates.
bool editsReference(const std::string& name)
{
  return name == "REFEDIT" || name == "REFCLOSE";
}

/// Each geo entity that put off its update while the edit held it is placed
/// by its anchor now, once: the close that follows forces no second update.
void updateHeldGeos(QorDatabaseDataQorCore& library)
{
  QorCoreServices* services = QorCoreServices::instance();
  // The ids are taken out of the drawing's store, so a second release finds nothing to repeat. Ids
  // that no longer open for writing are skipped.
  for (KyDbObjectId id : library.takeHeldGeoUpdates()) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    if (!geo)
      continue;
    geo->updateEcs(true);
    // Closing the entity sends its modification notices. With the owner flag raised they count as
    // part of an owner's update, and the former value is put back afterwards so that an enclosing
    // update keeps its own state.
    const bool outer = services->ownerUpdateInProgress();
    services->setOwnerUpdateInProgress(true);
    geo.close();
    services->setOwnerUpdateInProgress(outer);
  }
}

/// Ends the delay of an audit or a reference edit; what the edit held back
/// is then updated and told, each object once.
void releaseHeldUpdates(QorObjRelGraph* graph)
{
  // The order matters: the delay ends and the hold is lifted before the geo entities are updated,
  // and the held messages go out last, so that listeners find the entities already placed.
  if (graph)
    graph->popDelayUpdates();
  if (QorCoreServices* services = QorCoreServices::existingInstance())
    services->setUpdatesHeld(false);
  if (QorDatabaseDataQorCore* library = qorLibraryData(currentDatabase()))
    updateHeldGeos(*library);
  if (graph)
    graph->fireHeldMessages();
}

void clearReferenceContexts()
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  if (QorDbRefContextStack* contexts = services ? services->refContexts() : nullptr)
    contexts->clear();
}

QorDatabaseDataQorVerbix* moduleData(const KyDbDatabase* database)
{
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  return services ? services->databaseData(database) : nullptr;
}

constexpr unsigned kNewerObjectsCloned = 11707;
constexpr unsigned kOlderRelease = 11723;
constexpr unsigned kNewerRelease = 11725;
constexpr unsigned kSaveDuringInplaceEdit = 11770;
constexpr int kScriptRunning = 4;

/// Tells that another release wrote the drawing: on the command line while a
/// script runs, else in a message box.
void showVersionMessage(const KyDbDatabase* database, int generation)
{
  // Silent when the drawing has this release's generation or the user has turned the courtesy
  // message off.
  if (generation == QorDbVarsQdfSetup::kReleaseGeneration ||
      !qorCourtesyMessageOn("ShowNonCurrentVerMsgForOpen"))
    return;
  // The text for a partly open drawing has the id after the one for a whole drawing: an older
  // release gives 11723, or 11723 + 1 = 11724 when partly open.
  const unsigned partial = database->isPartiallyOpen() ? 1 : 0;
  const std::string text = qorVerbixText(
      (generation < QorDbVarsQdfSetup::kReleaseGeneration ? kOlderRelease : kNewerRelease) +
      partial);
  int active = 0;
  // CMDACTIVE is a sum of bits, and 4 stands for a script. A value of 5 gives 5 & 4 = 4, so the
  // text goes to the command line, where it can't stop the script as a message box would. If the
  // variable can't be read, the box is used.
  if (qorGetSysVarInt("CMDACTIVE", &active) == 0 && (active & kScriptRunning))
    kyutPrintf("%s\n", text.c_str());
  else
    qorShowWarning(text.c_str());
}

// The caller names the flag to set, so opening a drawing and reading a DXF file share the message
// but are recorded apart. The flag is set even when no message was due.
void noticeVersion(KyDbDatabase* database, bool QorDatabaseDataQorVerbix::*seen)
{
  if (const QorDatabaseDataQorCore* library = qorLibraryData(database))
    showVersionMessage(database, library->m_releaseGeneration);
  if (QorDatabaseDataQorVerbix* drawing = moduleData(database))
    drawing->*seen = true;
}

/// Ends what the recover hook held, once the recovered drawing is read.
void endRecover(KyDbDatabase* database)
{
  // Called both when a file has been opened and at each command's end. The m_recoverActive test
  // makes only the first call after a recover pop the delay, so the one push in
  // QorRecoverHook::recover is matched once.
  QorDatabaseDataQorCore* library = qorLibraryData(database);
  if (!library || !library->recoverActive())
    return;
  library->m_recoverActive = false;
  if (library->m_relationGraph)
    library->m_relationGraph->popDelayUpdates();
}

void postConfigurationChange()
{
  if (KyDbDatabase* database = currentDatabase())
    if (QorCoreServices* services = QorCoreServices::existingInstance())
      services->notificationDispatcher().notify(database, "QORDISPLAY|CONFIGSETONOBJ", false, true);
}

// The first line must equal an entry exactly, with its parentheses and upper case; a call with
// arguments doesn't match.
bool isRenderLisp(const std::string& firstLine)
{
  static const char* const kRenderCommands[] = {"(C:RENDER)", "(C:3DSOUT)", "(C:RMAT)",
                                                "(C:MATLIB)", "(C:LIGHT)",  "(C:FOG)",
                                                "(C:SETUV)",  "(C:DRENDER)"};
  return std::ranges::any_of(kRenderCommands,
                             [&](const char* command) { return firstLine == command; });
}

/// True while an array command runs: the pick-first set it changes is its own.
bool arrayRunning()
{
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  std::string command;
  // A quiescent host runs no command, so the editor is not asked. When the command's name can't be
  // had, the answer is false and the selection is handled as usual.
  if (kyDocManagerPtr()->isQuiescent() || !editor ||
      editor->getCurrentCommand(command) != Kymo::eOk)
    return false;
  command = upper(command);
  return command == "ARRAY" || command == "-ARRAY";
}

/// Erases what the explode noted; one that doesn't open is traced and the rest still go.
void eraseExplodeResults(KyDbObjectIdArray& ids)
{
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForWrite);
    if (!object) {
      qorTraceErrorStatus(object.status());
      continue;
    }
    object->erase();
  }
  ids.clear();
}

/// Flipping PICKFIRST and back makes the host take its pick-first set again.
void refreshPickfirst()
{
  int value = 0;
  if (qorGetSysVarInt("PICKFIRST", &value) != 0)
    return;
  // The variable has to change for the host to react, so it is set to the opposite value first and
  // then to the one read: 1 goes to 0 and back to 1. If it can't be read, nothing is touched, as
  // there would be no value to restore.
  qorSetSysVarInt("PICKFIRST", value == 0 ? 1 : 0);
  qorSetSysVarInt("PICKFIRST", value);
}

// A failed read returns the fallback. The callers pass the last known size, so a failure looks
// like a view that hasn't changed.
double currentViewSize(double fallback)
{
  double size = fallback;
  return qorGetSysVarReal("viewsize", &size) == 0 ? size : fallback;
}

/// The graphics view of the current viewport (CVPORT), or null.
KyGsView* currentGsView()
{
  int viewport = 0;
  return qorGetSysVarInt("CVPORT", &viewport) == 0 ? kygsGetGsView(viewport) : nullptr;
}

int currentRenderMode()
{
  const KyGsView* view = currentGsView();
  // With no graphics view the mode counts as 0, which drawsAsLines treats as line drawing.
  return view ? view->mode() : 0;
}

/// The host's commands that switch the view's render mode, by the name reported.
bool switchesRenderMode(const std::string& reported)
{
  return reported == "SHADEMODE" || reported == "3DORBIT" || reported == "HIDE";
}

/// Family objects draw alike in wireframe, hidden line and flat shading (0,
/// 2, 3), and otherwise in every other mode.
bool drawsAsLines(int renderMode)
{
  return renderMode == 0 || renderMode == 2 || renderMode == 3;
}

} // namespace

// Runs when the host starts a recover. It marks the drawing and delays the relation graph's
// updates while objects may be incomplete; endRecover undoes both. A drawing without library data
// is left alone, and the recover still proceeds.
Kymo::ErrorStatus QorRecoverHook::recover(KyDbDatabase* database)
{
  QorDatabaseDataQorCore* library = qorLibraryData(database);
  if (!library)
    return Kymo::eOk;
  library->clearAuditFlags();
  library->m_recoverActive = true;
  if (library->m_relationGraph)
    library->m_relationGraph->pushDelayUpdates();
  return Kymo::eOk;
}

QorCoreEditorReactor::QorCoreEditorReactor() : mRecoverHook(std::make_unique<QorRecoverHook>())
{
  kyedEditor()->addReactor(this);
  // The callback gets a bare pointer to the hook, so the hook must exist before this and must
  // outlive the registration; the destructor removes the callback before the members go.
  mRecoverCallBack.registerCallBack(mRecoverHook.get());
}

QorCoreEditorReactor::~QorCoreEditorReactor()
{
  mRecoverCallBack.removeCallBack();
  kyedEditor()->removeReactor(this);
}

// Looks the name up on the command stack, first as a global and then as a local name, and after
// that among the localised words. A stack or word match gives an upper-case English name such as
// EXPLODE for "explode"; a name found nowhere comes back unchanged, case included.
std::string QorCoreEditorReactor::globalCommandName(const std::string& name)
{
  if (const KyEdCommandStack* stack = kyedRegCmds()) {
    const KyEdCommand* command = stack->lookupGlobalCmd(name);
    if (!command)
      command = stack->lookupLocalCmd(name);
    if (command)
      return upper(command->globalName);
  }
  const std::string typed = upper(name);
  for (const auto& [word, english] : localisedWords())
    if (word && upper(word) == typed)
      return english;
  return name;
}

// Raises for the current document what endCommandSteps later lowers. The quick-select flag and the
// render mode are noted before the packet is looked for, since they don't belong to a document.
void QorCoreEditorReactor::commandWillStart(const char* command)
{
  const std::string global = globalCommandName(command);
  if (global == "QSELECT")
    qorSetQuickSelectRunning(true);
  // commandEnded compares this mode with the one in force at the end, so it has to be taken before
  // the command can switch the view.
  if (switchesRenderMode(command))
    mRenderModeAtStart = currentRenderMode();
  QorDocumentDataQorVerbix* packet = currentPacket();
  if (!packet)
    return;
  packet->refreshLayerKeyMenu();
  packet->commandStarted();
  // A command's changes are told to connected objects once, at its end.
  if (QorCgGraphMgr* connections = connectionGraphs())
    connections->suspendAll();
  // A plot from a layout's paper space keeps the view it shows.
  if (global == "PLOT" && !qorIsPaperSpaceActive(currentDatabase(), false)) {
    // The view direction is kept along with the flag, so that drawing code can use the direction
    // the plot started from.
    packet->plotRunning = true;
    packet->savedViewDirection = qorViewDirection();
  }
  // The baseline for the comparison in endCommandSteps. It is taken afresh because other commands
  // may have changed the view since the last zoom.
  if (global == "ZOOM")
    mLastViewSize = currentViewSize(mLastViewSize);
  if (global == "AUDIT")
    if (QorDatabaseDataQorCore* library = qorLibraryData(currentDatabase()))
      library->m_auditPass1Seen = library->m_auditPass2Seen = false;
  // The packet keeps no command name; other code learns what is running from these flags alone. A
  // command missing from the table raises none.
  for (const CommandFlags& row : kCommandFlags) {
    if (global != row.name)
      continue;
    for (Flag flag : row.flags)
      packet->*flag = true;
    break;
  }
  if (holdsUpdates(global))
    if (QorObjRelGraph* graph = currentGraph())
      graph->pushDelayUpdates();
  if (editsReference(global))
    QorCoreServices::instance()->setUpdatesHeld(true);
  // The running in-place edit claims commands by their global name, so a typed
  // "explode" counts as EXPLODE.
  if (int kind = 0; qorHasInplaceEdits(currentDatabase()) &&
                    qorClassifyCommandForInplaceEdit(currentDatabase(), global.c_str(), kind))
    packet->inplaceEditCommandRunning = true;
}

// The clean-up shared by a command that ended, was cancelled or failed. It must run to the end
// whatever the command did, so each service is tested for null on its own and the steps without a
// packet still happen.
void QorCoreEditorReactor::endCommandSteps(const std::string& name)
{
  QorDocumentDataQorVerbix* packet = currentPacket();
  if (packet) {
    packet->refreshLayerKeyMenu();
    packet->stretchRunning = false;
    packet->commandEnded();
  }
  const QorVerbixServices* services = QorVerbixServices::existingInstance();
  if (const QorDatabaseDataQorVerbix* drawing =
          services ? services->databaseData(currentDatabase()) : nullptr;
      drawing && drawing->anchorReactor)
    drawing->anchorReactor->finishCommand();
  if (QorCoreLongTransactionReactor* references =
          services ? services->longTransactionReactor() : nullptr)
    references->clearEditActive();
  mXrefDatabases.clear();
  QorObjRelGraph* graph = currentGraph();
  // Comes before the graph's pending updates are cleared below, so that what an audit or reference
  // edit held back is sent rather than dropped.
  if (holdsUpdates(name))
    releaseHeldUpdates(graph);
  if (graph) {
    graph->clearPendingUpdates();
    graph->clearCommandFlags();
  }
  // With a command still active, as when a transparent one ends inside another, the delayed
  // updates wait for the outer command.
  if (graph && kyedRegCmds()->activeCommandNames().empty())
    graph->fireDelayedUpdates();
  if (QorCgGraphMgr* connections = connectionGraphs()) {
    // Notification has to be resumed before notifyAll, as commandWillStart suspended it; this is
    // where the connected objects hear of the command's changes, once.
    connections->resumeAll();
    connections->notifyAll();
  }
  // This host reads a recovered drawing before its recover hook is told, so
  // the recover ends with the command that ran it.
  endRecover(currentDatabase());
  // Also lowered by the open events. Lowering it here keeps an open that never completes from
  // leaving it raised after its command.
  mOpeningDrawing = false;
  // Cameras keep their glyph's size on the screen: a zoom that changed the
  // view's height redraws them.
  if (name == "ZOOM")
    if (const double size = currentViewSize(mLastViewSize);
        std::abs(size - mLastViewSize) > KyGeContext::gTol.equalPoint()) {
      mLastViewSize = size;
      qorRegenViewSizeDependents();
    }
  if (name == "QSELECT")
    qorSetQuickSelectRunning(false);
  // Everything above concerns the drawing or the application; only what follows needs the packet.
  if (!packet)
    return;
  // An explode that was cancelled leaves its ids here; dropping them keeps a later explode from
  // erasing the wrong objects.
  packet->explodeResultIds.clear();
  for (Flag flag : kCommandScoped)
    packet->*flag = false;
}

// Work that depends on the packet's flags comes first, because endCommandSteps clears
// pickfirstRefreshWanted, undoRunning and redoRunning.
void QorCoreEditorReactor::commandEnded(const char* command)
{
  const std::string global = globalCommandName(command);
  if (QorDocumentDataQorVerbix* packet = currentPacket()) {
    // Lowered before the results are erased, so that the erasing isn't taken for part of the
    // explode.
    packet->explodeRunning = false;
    if (global == "EXPLODE")
      eraseExplodeResults(packet->explodeResultIds);
    if (packet->pickfirstRefreshWanted)
      refreshPickfirst();
    if (packet->undoRunning || packet->redoRunning)
      qorRefreshInplaceEdit(currentDatabase(), packet);
  }
  // Family objects are drawn anew when the view changes between drawing lines and shading.
  if (switchesRenderMode(command) &&
      drawsAsLines(mRenderModeAtStart) != drawsAsLines(currentRenderMode()))
    if (QorObjRelGraph* graph = currentGraph())
      graph->regenAllObjects(true, false);
  endCommandSteps(command);
  windUpContexts();
}

// After a normal end, winds up a wblock whose clone tracker and context are both still open, by
// sending the event reactor the aborts that the host didn't. The contexts are then cleared only at
// depth zero, as an outer command may still use them.
void QorCoreEditorReactor::windUpContexts()
{
  const QorDocumentDataQorVerbix* packet = currentPacket();
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDbRefContextStack* stack = services ? services->refContexts() : nullptr;
  if (!packet || !stack)
    return;
  const QorDbDeepCloneTracker* tracker = services->cloneTracker();
  if (tracker && tracker->kind() == KyDb::kDcWblock &&
      stack->top()->kind() == QorDbRefRestoreContext::kWblock && services->eventReactor()) {
    KyDbIdMapping none;
    services->eventReactor()->abortDeepClone(none);
    services->eventReactor()->abortWblock(nullptr);
  }
  if (packet->depth() == 0)
    clearContexts();
}

// The stack and the record of what was pushed on it go together; clearing one alone would leave
// later pops out of step.
void QorCoreEditorReactor::clearContexts()
{
  clearReferenceContexts();
  mPushedContexts.clear();
}

// The depth is read after endCommandSteps has told the packet of the command's end. Without a
// packet the contexts are cleared anyway, since no depth is there to keep them for.
void QorCoreEditorReactor::stopShort(const std::string& name)
{
  endCommandSteps(name);
  const QorDocumentDataQorVerbix* packet = currentPacket();
  if (!packet || packet->depth() == 0)
    clearContexts();
}

void QorCoreEditorReactor::commandCancelled(const char* command)
{
  stopShort(command);
}

void QorCoreEditorReactor::commandFailed(const char* command)
{
  stopShort(globalCommandName(command));
}

void QorCoreEditorReactor::beginDwgOpen(const char*)
{
  mOpeningDrawing = true;
}

void QorCoreEditorReactor::endDwgOpen(const char*)
{
  mOpeningDrawing = false;
}

void QorCoreEditorReactor::dwgFileOpened(KyDbDatabase* database, const char*)
{
  mOpeningDrawing = false;
  // The drawing has been read by now, so a recover in progress can end here without waiting for
  // its command.
  endRecover(database);
  qorSingleFrameManager().notifyDatabaseOpened(database);
}

void QorCoreEditorReactor::initialDwgOpenComplete(KyDbDatabase* database)
{
  mOpeningDrawing = false;
  noticeDrawingVersion(database);
}

void QorCoreEditorReactor::dxfInComplete(KyDbDatabase* database)
{
  noticeDxfDrawingVersion(database);
}

void QorCoreEditorReactor::noticeDrawingVersion(KyDbDatabase* database)
{
  const KyApDocument* document = kyDocManagerPtr()->document(database);
  // Databases that aren't the main database of their document, such as side databases, are passed
  // over and bring up no message.
  if (document && document->database() == database)
    noticeVersion(database, &QorDatabaseDataQorVerbix::openCompleteSeen);
}

void QorCoreEditorReactor::noticeDxfDrawingVersion(KyDbDatabase* database)
{
  noticeVersion(database, &QorDatabaseDataQorVerbix::dxfInCompleteSeen);
}

void QorCoreEditorReactor::documentClosing(const KyApDocument* document)
{
  // Remembers the database only when this is the sole document left; otherwise the null wipes out
  // an earlier note. databaseToBeDestroyed compares against it later, when the document itself can
  // no longer be asked.
  mLastDocumentDatabase =
      kyDocManagerPtr()->documents().size() == 1 ? document->database() : nullptr;
}

void QorCoreEditorReactor::databaseToBeDestroyed(KyDbDatabase* database)
{
  // The list holds bare pointers, so the database must leave it before it is destroyed.
  std::erase(mXrefDatabases, database);
  QorSingleFrameManager& frames = qorSingleFrameManager();
  if (database != mLastDocumentDatabase) {
    frames.notifyDatabaseToBeDestroyed(database);
    return;
  }
  // Forgotten at once, because a new database could be given the same address and be mistaken for
  // the last one.
  mLastDocumentDatabase = nullptr;
  frames.notifyLastDatabaseClosing();
}

void QorCoreEditorReactor::beginSave(KyDbDatabase* database, const char*)
{
  // A save during an in-place edit would write the drawing in its half-edited state, so any open
  // editor vetoes it. The same text goes to the user and to the host with the veto.
  const QorInPlaceEditorTable* editors = qorInplaceEditorTable(database);
  if (!editors || editors->size() == 0)
    return;
  const std::string refusal = qorVerbixText(kSaveDuringInplaceEdit);
  qorShowWarning(refusal.c_str());
  veto(refusal);
}

void QorCoreEditorReactor::endDeepClone(KyDbIdMapping& mapping)
{
  // Only binding and inserting can bring in objects from another drawing with a warning; other
  // clone contexts return here without one.
  const int context = mapping.deepCloneContext();
  if (context != KyDb::kDcXrefBind && context != KyDb::kDcInsert &&
      context != KyDb::kDcXrefInsert && context != KyDb::kDcInsertCopy)
    return;
  const QorDatabaseDataQorCore* library = qorLibraryData(mapping.destDb());
  if (library && library->m_cloneAcrossNewerRelease &&
      qorCourtesyMessageOn("ShowNewerObjectCloneMsg"))
    qorShowWarning(qorVerbixText(kNewerObjectsCloned).c_str());
}

void QorCoreEditorReactor::lispWillStart(const char* firstLine)
{
  if (!firstLine || !isRenderLisp(firstLine))
    return;
  if (QorDocumentDataQorVerbix* packet = currentPacket()) {
    packet->renderLispRunning = true;
    // The direction is taken before the render function can change the view; pickfirstModified
    // stays out of the way while the packet reports it.
    packet->savedViewDirection = qorViewDirection();
  }
}

void QorCoreEditorReactor::lispEnded()
{
  if (QorDocumentDataQorVerbix* packet = currentPacket())
    packet->renderLispRunning = false;
}

void QorCoreEditorReactor::lispCancelled()
{
  lispEnded();
}

void QorCoreEditorReactor::takeGripColor(const std::string& variable)
{
  QorGripManager* manager = qorGripManager();
  int index = 0;
  // Only 1 to 255 are accepted: 0 and 256 are both turned away, and the manager keeps the colour
  // it had. The check also makes the narrowing casts below lossless.
  if (!manager || qorGetSysVarInt(variable.c_str(), &index) != 0 || index < 1 || index > 255)
    return;
  if (variable == "GRIPHOVER")
    manager->setHoverColorIndex(static_cast<std::uint16_t>(index));
  else if (variable == "GRIPHOT")
    manager->setHotColorIndex(static_cast<std::uint16_t>(index));
}

// A failed change is ignored, as the old value still holds. Names are compared in upper case, so
// the spelling the host reports doesn't matter.
void QorCoreEditorReactor::sysVarChanged(const char* name, bool success)
{
  if (!success || !name)
    return;
  const std::string variable = upper(name);
  if (variable == "CVPORT")
    postConfigurationChange();
  else if (variable == "VIEWDIR") {
    if (KyGsView* view = currentGsView())
      view->invalidate();
  } else if (variable == "GRIPHOVER" || variable == "GRIPHOT")
    takeGripColor(variable);
}

// May replace the selection with parts of the in-place edit. Both arguments are in and out: after
// a replacement, read tells whether the new selection could be read, and ids is overwritten only
// if it could.
bool QorCoreEditorReactor::steerInplaceSelection(std::vector<KyDbObjectId>& ids, bool& read)
{
  if (ids.empty())
    return false;
  const bool single = ids.size() == 1;
  // The calls below change the pick-first set, which brings the host back into pickfirstModified;
  // the flag makes that inner call return at once instead of recursing.
  mInPickfirstHandler = true;
  const bool replaced = single ? qorSelectFirstInplaceComponent(ids.front()) ||
                                     qorSelectInplaceEditedObject(ids.front())
                               : qorSelectInplaceComponentsFor(ids);
  mInPickfirstHandler = false;
  if (!replaced)
    return single;
  std::vector<KyDbObjectId> again;
  read = kyedGetCurrentSelectionSet(again) == kKyEdNormal;
  const bool oneNow = read && again.size() == 1;
  if (read)
    ids = std::move(again);
  return single != oneNow;
}

void QorCoreEditorReactor::pickfirstModified()
{
  QorDocumentDataQorVerbix* packet = currentPacket();
  KyGeVector3d direction;
  if (mInPickfirstHandler || !packet || packet->renderLispViewDirection(direction) ||
      arrayRunning())
    return;
  // Emptied first, so a selection that can't be read leaves an empty list rather than the previous
  // one. The cameras are synchronised last, once the list is filled.
  packet->lastPickfirstIds.clear();
  takePickfirst(*packet);
  packet->syncPickfirstCameras();
}

void QorCoreEditorReactor::takePickfirst(QorDocumentDataQorVerbix& packet)
{
  std::vector<KyDbObjectId> ids;
  bool read = kyedGetCurrentSelectionSet(ids) == kKyEdNormal;
  if (!read)
    return;
  // Kept before steering, because ids may be replaced. It serves as the entity for the coordinate
  // system when the new selection is empty or can't be read; for an empty selection it is a null
  // id.
  const KyDbObjectId first = ids.empty() ? KyDbObjectId() : ids.front();
  KyGeMatrix3d ucs;
  // The UCS follows the edited entity only if its coordinate system is found; on any other status
  // the user's UCS stays as it was.
  if (steerInplaceSelection(ids, read) &&
      qorGetEditEntityEcs(read && !ids.empty() ? ids.front() : first, ucs) == Kymo::eOk)
    kyedSetCurrentUCS(ucs);
  if (read)
    packet.lastPickfirstIds.assign(ids.begin(), ids.end());
}
