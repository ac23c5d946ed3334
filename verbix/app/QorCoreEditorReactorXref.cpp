// QorCoreEditorReactorXref.cpp - the editor reactor's part in external
// references: the sub-command followed in each drawing's packet, reference
// contexts pushed and popped around binds, reloads and path changes, what
// refers into a reloaded reference re-pointed, and the family modules told.
#include <algorithm>
#include <cmath>
#include <memory>

#include "KyApDocManager.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "QorAppOvx.h"
#include "QorCoreDocumentReactor.h"
#include "QorCoreServices.h"
#include "QorDatabaseData.h"
#include "QorDatabaseSetUp.h"
#include "QorDbAccessUtils.h"
#include "QorDbRefXrefContext.h"
#include "QorDbVarsQdfSetup.h"
#include "QorObjRelGraph.h"
#include "QorReactorHelpers.h"
#include "QorVerbixApp.h"

namespace {
// The sub-command a drawing's packet follows.
constexpr int kBinding = 1;
// Shares the reload's start and end steps with kReloading, so isReloading accepts both: items
// reported as reloads during a path change still count.
constexpr int kChangingPath = 2;
constexpr int kDetaching = 3;
constexpr int kReloading = 5;
constexpr int kUnloading = 6;
// Written on a normal end. An aborted sub-command keeps its own kind; binds, reloads, path changes
// and unloads record the abort in m_refOpStage instead.
constexpr int kFinished = 7;

constexpr unsigned kUnitsDiffer = 11900;
constexpr unsigned kCheckScales = 11901;

// Null as long as the core services don't exist. Code that has got a packet from trackedData may
// dereference the result without a test of its own; popOwnContext makes the test itself.
QorDbRefContextStack* contexts()
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  return services ? services->refContexts() : nullptr;
}

/// The packet whose sub-command the stack follows; null without packet or stack.
QorDatabaseDataQorCore* trackedData(const KyDbDatabase* database)
{
  // The stack is tested first, so a non-null packet also vouches for contexts() in the calling
  // method.
  return contexts() ? qorLibraryData(database) : nullptr;
}

// Leaves `unit` untouched on failure, so a caller must look at the answer before the value. A null
// database is a plain false, which lets a block without a drawing behind it be passed straight in.
bool linearUnitOf(KyDbDatabase* database, int& unit)
{
  if (!database)
    return false;
  KyDbOpenGuard<QorDbVarsQdfSetup> setUp(QorDbVarsQdfSetup::idForDatabase(database),
                                         KyDbOpenMode::eForRead);
  if (!setUp)
    return false;
  unit = setUp->linearUnit();
  return true;
}

// Each axis is compared by its distance from 1, so a mirrored reference counts as scaled: sx = -1
// gives |-1 - 1| = 2, far above 1e-8. A factor of 1.000000001 is off by 1e-9 and passes as
// unscaled.
bool isScaled(const KyGeScale3d& scale)
{
  constexpr double kTolerance = 1e-8;
  return std::abs(scale.sx - 1.0) > kTolerance || std::abs(scale.sy - 1.0) > kTolerance ||
         std::abs(scale.sz - 1.0) > kTolerance;
}

/// A bound drawing of other units comes in unscaled: a reference that scaled
/// it to fit will show it at the wrong size, so the user hears of it once.
void warnOfScaledReferences(KyDbObjectId blockId)
{
  KyDbDatabase* xref = nullptr;
  // The guard lives for this statement only, so the block is closed again before its references
  // are collected and opened below.
  if (KyDbOpenGuard<KyDbBlockTableRecord> block(blockId, KyDbOpenMode::eForRead); block)
    xref = block->xrefDatabase();
  int there = 0, here = 0;
  // Both units must have been read before they are compared; the starting zeros never decide
  // anything, because a failed read returns first.
  if (!linearUnitOf(xref, there) || !linearUnitOf(qorWorkingDatabase(), here) || there == here)
    return;
  for (KyDbObjectId id : qorBlockReferencesOf(blockId)) {
    KyDbOpenGuard<KyDbBlockReference> reference(id, KyDbOpenMode::eForRead);
    if (reference && isScaled(reference->scaleFactors())) {
      kyutPrintf("\n%s%s\n", qorVerbixText(kUnitsDiffer).c_str(),
                 qorVerbixText(kCheckScales).c_str());
      // One scaled reference is enough: leaving here keeps a block with many of them from
      // repeating the message.
      return;
    }
  }
}

/// The drawings the blocks show now, once each.
std::vector<KyDbDatabase*> shownDatabases(const KyDbObjectIdArray& blockIds)
{
  // Blocks that can't be opened or have no drawing are passed over, and the order of first
  // appearance is kept. Two blocks showing the same drawing give one entry, so it isn't set up
  // twice.
  std::vector<KyDbDatabase*> shown;
  for (KyDbObjectId id : blockIds) {
    KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
    KyDbDatabase* database = block ? block->xrefDatabase() : nullptr;
    if (database && std::ranges::find(shown, database) == shown.end())
      shown.push_back(database);
  }
  return shown;
}

bool isReloading(const QorDatabaseDataQorCore& packet)
{
  return packet.m_refOpKind == kReloading || packet.m_refOpKind == kChangingPath;
}
} // namespace

void QorCoreEditorReactor::pushContext(std::unique_ptr<QorDbRefRestoreContext> context)
{
  // The address is noted before the move, since the pointer is empty afterwards. The caller must
  // have made sure that the stack exists.
  mPushedContexts.push_back(context.get());
  contexts()->push(std::move(context));
}

bool QorCoreEditorReactor::popOwnContext()
{
  QorDbRefContextStack* stack = contexts();
  // Contexts come off in reverse order of pushing. If somebody else's context lies on top, nothing
  // is popped and the note of ours stays, so a bind that found a merge context in place and pushed
  // none doesn't take a foreign one away.
  if (!stack || mPushedContexts.empty() || stack->top() != mPushedContexts.back())
    return false;
  // The note goes first, so that the list never holds the address of a context the stack has
  // already let go.
  mPushedContexts.pop_back();
  stack->pop(true);
  return true;
}

// ---- attach ----

void QorCoreEditorReactor::beginAttach(KyDbDatabase*, const char*, KyDbDatabase* xref)
{
  QorDatabaseDataQorCore* packet = qorLibraryData(xref);
  if (!packet)
    return;
  // Emptied before the table is opened: if that fails, the packet holds no names instead of those
  // of an earlier attach.
  packet->m_xrefNames.clear();
  KyDbOpenGuard<KyDbBlockTable> table(xref->blockTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return;
  for (KyDbIdIterator it = table->newIterator(); !it.done(); it.step())
    if (KyDbOpenGuard<KyDbBlockTableRecord> block(it.objectId(), KyDbOpenMode::eForRead); block)
      packet->m_xrefNames.emplace(block->getName(), it.objectId());
}

void QorCoreEditorReactor::otherAttach(KyDbDatabase*, KyDbDatabase* xref)
{
  // The flag is raised by attachItem and also by startReload, so drawings read during a reload or
  // path change are gathered here too.
  if (mAttachRunning)
    mXrefDatabases.push_back(xref);
}

void QorCoreEditorReactor::abortAttach(KyDbDatabase*)
{
  mXrefDatabases.clear();
}

void QorCoreEditorReactor::attachItem(KyDbDatabase* host, int activity, const char* path,
                                      bool overlay)
{
  // Raised before the modules are told, so isAttachRunning() already answers true inside their
  // start call; it drops only after they and the set-up have dealt with the end.
  if (activity == KyRx::kXrefStart)
    mAttachRunning = true;
  qorTellApplications([&](QorAppOvx& app) {
    if (overlay)
      app.onXrefOverlayItem(host, activity, path, mXrefDatabases);
    else
      app.onXrefAttachItem(host, activity, path, mXrefDatabases);
  });
  // Set-up needs the finished list, so it comes before the clearing below. A host that isn't open
  // as a document gets none.
  if (activity == KyRx::kXrefEnd && host && kyDocManagerPtr()->document(host))
    setUpXrefDatabases(host, mXrefDatabases, overlay);
  if (activity != KyRx::kXrefEnd && activity != KyRx::kXrefAbort)
    return;
  mAttachRunning = false;
  // An end that names a path leaves the list as it is; a null or empty path empties it. The null
  // test must come first, as the second one reads the string.
  if (activity == KyRx::kXrefEnd && (!path || !*path))
    mXrefDatabases.clear();
}

void QorCoreEditorReactor::xrefSubcommandAttachItem(KyDbDatabase* host, int activity,
                                                    const char* path)
{
  attachItem(host, activity, path, false);
}

void QorCoreEditorReactor::xrefSubcommandOverlayItem(KyDbDatabase* host, int activity,
                                                     const char* path)
{
  attachItem(host, activity, path, true);
}

// ---- bind, detach, unload ----

void QorCoreEditorReactor::xrefSubcommandBindItem(KyDbDatabase* host, int activity,
                                                  const KyDbObjectId& blockId)
{
  // Asked at the start of the item, while the block still leads to the drawing whose units are
  // compared.
  if (activity == KyRx::kXrefItemStart)
    warnOfScaledReferences(blockId);
  qorTellApplications([&](QorAppOvx& app) { app.onXrefBindItem(host, activity, blockId); });
  QorDatabaseDataQorCore* packet = trackedData(host);
  if (!packet)
    return;
  switch (activity) {
  case KyRx::kXrefStart:
    // What the bound drawing's objects refer to is merged as plain ids.
    if (contexts()->top()->kind() != QorDbRefRestoreContext::kMerge)
      pushContext(std::make_unique<QorDbRefMergeContext>());
    // Kind, ids and stage are set afresh together, so that blocks listed by an earlier sub-command
    // can't be taken for bound ones.
    packet->m_refOpKind = kBinding;
    packet->m_refOpIds.clear();
    packet->m_refOpStage = activity;
    break;
  case KyRx::kXrefItemStart:
    packet->m_refOpIds.push_back(blockId);
    break;
  case KyRx::kXrefEnd:
    // Does nothing when the start found a merge context on top and pushed none, provided that
    // context isn't one of ours.
    popOwnContext();
    packet->m_refOpStage = activity;
    packet->m_refOpKind = kFinished;
    break;
  case KyRx::kXrefAbort:
    popOwnContext();
    packet->m_refOpStage = activity;
    break;
  default:
    break;
  }
}

// The relation graphs hear of a detach and an unload from the library, item
// by item, while the reference's block is still there.
void QorCoreEditorReactor::xrefSubcommandDetachItem(KyDbDatabase* host, int activity,
                                                    const KyDbObjectId& blockId)
{
  qorTellApplications([&](QorAppOvx& app) { app.onXrefDetachItem(host, activity, blockId); });
  // Taken without asking for the stack: a detach pushes no context, so it can be followed even
  // where there is none.
  QorDatabaseDataQorCore* packet = qorLibraryData(host);
  if (!packet)
    return;
  if (activity == KyRx::kXrefStart) {
    packet->m_refOpKind = kDetaching;
    packet->m_refOpIds.clear();
  } else if (activity == KyRx::kXrefItemStart) {
    packet->m_refOpIds.push_back(blockId);
  } else if (activity == KyRx::kXrefEnd && packet->m_refOpKind == kDetaching) {
    // Reached only if the kind is still that of a detach; an end arriving after another
    // sub-command has taken over the packet leaves that one's state alone.
    packet->m_refOpKind = kFinished;
  }
}

void QorCoreEditorReactor::xrefSubcommandUnloadItem(KyDbDatabase* host, int activity,
                                                    const KyDbObjectId& blockId)
{
  qorTellApplications([&](QorAppOvx& app) { app.onXrefUnloadItem(host, activity, blockId); });
  QorDatabaseDataQorCore* packet = trackedData(host);
  // After an abort the stage stays at kXrefAbort, and activities from kXrefEnd upwards are ignored
  // until a new start replaces it. This relies on the order of the activity values: an end
  // following an abort doesn't turn the kind into kFinished.
  if (!packet || (packet->m_refOpStage == KyRx::kXrefAbort && activity >= KyRx::kXrefEnd))
    return;
  // Read before the switch, because the start case changes the kind.
  const bool unloading = packet->m_refOpKind == kUnloading;
  switch (activity) {
  case KyRx::kXrefStart:
    packet->m_refOpKind = kUnloading;
    packet->m_refOpIds.clear();
    break;
  case KyRx::kXrefItemStart:
    // Unload items can arrive while the packet follows something else. Returning here, not
    // breaking, also skips the stage assignment at the bottom, so a running reload keeps both its
    // ids and its stage.
    if (!unloading)
      return;
    packet->m_refOpIds.push_back(blockId);
    break;
  case KyRx::kXrefEnd:
    packet->m_refOpKind = kFinished;
    break;
  default:
    break; // an abort leaves the stack alone: the unload pushed nothing
  }
  packet->m_refOpStage = activity;
}

// ---- reload and path change ----

void QorCoreEditorReactor::startReload(KyDbDatabase* host, int kind)
{
  // A path change is reported without a host, so null stands for the working drawing; endReload
  // must choose the same way to find this packet again.
  QorDatabaseDataQorCore* packet = trackedData(host ? host : qorWorkingDatabase());
  if (!packet)
    return;
  // Two layers are needed: the reload context below, reused if it is already on top, and a new
  // xref context above it. finishXrefReload takes them off in the opposite order.
  if (contexts()->top()->kind() != QorDbRefRestoreContext::kXrefReload)
    pushContext(std::make_unique<QorDbRefXrefReloadContext>());
  packet->m_refOpKind = kind;
  packet->m_refOpIds.clear();
  pushContext(std::make_unique<QorDbRefXrefContext>());
  packet->m_refOpStage = KyRx::kXrefStart;
  mAttachRunning = true;
}

// An abort re-points too: the drawing let go is gone once the sub-command
// ends, and what referred into it keeps the reference's block and handle.
void QorCoreEditorReactor::endReload(KyDbDatabase* host, int activity)
{
  QorDatabaseDataQorCore* packet = trackedData(host ? host : qorWorkingDatabase());
  // Keeps the work to one round per sub-command: when an end follows an abort, the contexts are
  // already off and the references re-pointed.
  if (!packet || packet->m_refOpStage == KyRx::kXrefAbort)
    return;
  // Runs before kind and stage change, and needs the block ids gathered by the item starts.
  finishXrefReload(host, packet->m_refOpIds);
  if (activity == KyRx::kXrefEnd)
    packet->m_refOpKind = kFinished;
  packet->m_refOpStage = activity;
  mAttachRunning = false;
}

void QorCoreEditorReactor::finishXrefReload(KyDbDatabase* host, const KyDbObjectIdArray& blockIds)
{
  // Takes off the xref context, which uncovers the reload context that the cast below looks for.
  popOwnContext();
  std::vector<KyDbDatabase*> referring;
  // With any other context on top nothing is scanned, `referring` stays empty and the relation
  // graphs at the end hear nothing; the set-up of the drawings still takes place.
  if (auto* reload = dynamic_cast<QorDbRefXrefReloadContext*>(contexts()->top())) {
    reload->scanReferences(blockIds, referring);
    reload->resolveReferences();
    // Must come after resolving, since the stack owns the context and `reload` may not be used
    // once it is popped. A reload context this reactor didn't push stays.
    popOwnContext();
  }
  // Asked of the blocks only now, so the list holds the drawings they show after the reload, not
  // those let go.
  const std::vector<KyDbDatabase*> xrefs = shownDatabases(blockIds);
  if (!host)
    setUpRestoredXrefDatabases(qorWorkingDatabase(), xrefs);
  else if (kyDocManagerPtr()->document(host))
    setUpRestoredXrefDatabases(host, xrefs);
  // Last, so that the graphs hear of the reload when references already point at their new
  // targets. Each referring drawing is told of every listed block; one without a graph is passed
  // over.
  for (KyDbDatabase* database : referring)
    if (QorObjRelGraph* graph = QorObjRelGraph::ofDatabase(database))
      for (KyDbObjectId id : blockIds)
        graph->xrefReloaded(id);
}

void QorCoreEditorReactor::xrefSubcommandReloadItem(KyDbDatabase* host, int activity,
                                                    const KyDbObjectId& blockId)
{
  qorTellApplications(
      [&](QorAppOvx& app) { app.onXrefReloadItem(host, activity, blockId, mXrefDatabases); });
  QorDatabaseDataQorCore* packet = trackedData(host);
  if (!packet)
    return;
  switch (activity) {
  case KyRx::kXrefStart:
    startReload(host, kReloading);
    break;
  case KyRx::kXrefItemStart:
  case KyRx::kXrefItemEnd:
    // A path change's reloads list their blocks too.
    if (!isReloading(*packet))
      break;
    if (activity == KyRx::kXrefItemStart)
      packet->m_refOpIds.push_back(blockId);
    // Item starts and ends both move the stage, but the id is added at the start alone, so a block
    // is listed once per item.
    packet->m_refOpStage = activity;
    break;
  case KyRx::kXrefEnd:
    // The modules have had the list above, and endReload finds its drawings through the blocks, so
    // it can go first.
    mXrefDatabases.clear();
    endReload(host, activity);
    break;
  case KyRx::kXrefAbort:
    endReload(host, activity);
    break;
  default:
    break;
  }
}

void QorCoreEditorReactor::xrefSubcommandPathItem(int activity, const KyDbObjectId& blockId,
                                                  const char* newPath)
{
  qorTellApplications(
      [&](QorAppOvx& app) { app.onXrefPathItem(activity, blockId, newPath, mXrefDatabases); });
  // Cleared after the modules were handed the list. The items need no case here, as
  // xrefSubcommandReloadItem gathers their blocks.
  if (activity == KyRx::kXrefEnd)
    mXrefDatabases.clear();
  if (activity == KyRx::kXrefStart)
    startReload(nullptr, kChangingPath);
  else if (activity == KyRx::kXrefEnd || activity == KyRx::kXrefAbort)
    endReload(nullptr, activity);
}
