// KymoExchangeCommands.cpp - insert, write-block and external-reference commands.
#include "KymoExchangeCommands.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "KyApDocManager.h"
#include "KyApLongTransaction.h"
#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbIdMapping.h"
#include "KyDbSymbolTable.h"
#include "KyDbXrefGraph.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyErrorStatus.h"
#include "KyErrorStatusWords.h"
#include "KyGeScale3d.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"
#include "KymoPrompts.h"
#include "KymoShell.h"

namespace {

/// A block takes the name of its file ("site" for "plans/site.qdf").
std::string blockNameOf(const std::string& fileName)
{
  // Only the folder and the last extension are dropped, so "plans/site.v2.qdf" gives "site.v2".
  // insertFile and attach both name their block this way.
  return std::filesystem::path(fileName).stem().string();
}

/// The insertion point; Enter takes the origin.
std::optional<KyGePoint3d> askInsertionPoint()
{
  const KymoPointOrWord answer = kymoAskPointOrWord("Specify insertion point <0,0>: ", nullptr);
  if (answer.result == kKyEdNone)
    return KyGePoint3d();
  // A result that is neither a point nor Enter, such as a cancel, becomes nullopt, which the
  // callers take as the end of the command.
  return answer.result == kKyEdNormal ? std::optional(answer.point) : std::nullopt;
}

/// A scale factor or angle; Enter takes the default shown; nothing when cancelled.
std::optional<double> askOptional(int (*get)(const KyGePoint3d*, const char*, double&),
                                  const char* prompt, double fallback, int bits = 0)
{
  double value = fallback;
  // The bits restrict the answer to the get call that follows, so nothing that prompts may come
  // between the two.
  kyedInitGet(bits, nullptr);
  const int result = get(nullptr, prompt, value);
  if (result == kKyEdNone)
    return fallback;
  return result == kKyEdNormal ? std::optional(value) : std::nullopt;
}

/// The answers after a reference's file: "Attach" or "Overlay", then the
/// insertion point; Enter attaches at the origin.
std::optional<KyGePoint3d> askAttachment(bool& overlay)
{
  // Cleared first because a point or Enter returns before the keyword is looked at, and both mean
  // a plain attachment.
  overlay = false;
  const KymoPointOrWord answer = kymoAskPointOrWord(
      "Specify insertion point or [Attach/Overlay] <0,0>: ", "Attach Overlay", nullptr);
  if (answer.result == kKyEdNormal)
    return answer.point;
  if (answer.result == kKyEdNone)
    return KyGePoint3d();
  if (answer.result != kKyEdKeyword)
    return std::nullopt;
  // Either keyword leads to a second prompt for the point alone; "Attach" leaves the flag false,
  // so it gives the same result as typing the point straight away.
  overlay = answer.keyword == "Overlay";
  return askInsertionPoint();
}

/// Where and how a reference is placed.
struct Placement {
  // The scale and rotation defaults are relied on by attach, which fills in the position alone and
  // so places its reference unscaled and unrotated.
  KyGePoint3d position;
  double scale = 1.0;
  double rotation = 0.0;
};

/// The insertion point, scale factor and rotation angle, each with its default.
std::optional<Placement> askPlacement()
{
  // Each question is asked only when the one before it was answered. A cancelled point makes the
  // scale nullopt, which makes the rotation nullopt, so the single test of the rotation below
  // covers all three and the dereferences after it hold.
  const auto position = askInsertionPoint();
  const auto scale = position ? askOptional(kyedGetScaleFactor, "\nSpecify scale factor <1>: ", 1.0,
                                            kKyEdNoZero | kKyEdNoNegative)
                              : std::nullopt;
  const auto rotation =
      scale ? askOptional(kyedGetAngle, "\nSpecify rotation angle <0>: ", 0.0) : std::nullopt;
  if (!rotation)
    return std::nullopt;
  return Placement{*position, *scale, *rotation};
}

// Appends a reference to the block to model space with one factor on all three axes. insertBlock
// and attach both end here, and the result becomes the result of their command.
bool placeReference(KyDbObjectId block, const Placement& placement)
{
  auto reference = std::make_unique<KyDbBlockReference>(placement.position, block);
  Kymo::ErrorStatus es =
      reference->setScaleFactors(KyGeScale3d(placement.scale, placement.scale, placement.scale));
  if (es == Kymo::eOk)
    es = reference->setRotation(placement.rotation);
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  // A failed scale or rotation skips the append, and the unique_ptr then frees the reference on
  // return. Once moved into the append, the reference no longer belongs to this function.
  if (es == Kymo::eOk)
    es = space ? space->appendKyDbEntity(id, std::move(reference)) : space.status();
  return es == Kymo::eOk || kymoFailed("place", "the reference", es);
}

/// The drawing's block of that name; a null id when it has none.
KyDbObjectId blockNamed(const std::string& name)
{
  KyDbObjectId id;
  KyDbOpenGuard<KyDbBlockTable> blocks(kymoCurrentDatabase()->blockTableId(),
                                       KyDbOpenMode::eForRead);
  // The table can yield the id of an erased record; that counts as no block, so insertBlock goes
  // on to look for a file of that name.
  if (blocks && blocks->getAt(name, id) == Kymo::eOk && !id.isErased())
    return id;
  return {};
}

/// Brings a drawing file in as a block named after the file; a null id when it can't.
KyDbObjectId insertFile(const std::string& fileName)
{
  std::error_code error;
  // The error_code overload reports a failed lookup through `error` instead of throwing, which
  // lets the refusal below tell a missing file from a name the system rejects.
  if (!std::filesystem::exists(fileName, error)) {
    // A name the system can't look up (a part too long) says the system's why.
    kymoRefused("insert", fileName, Kymo::eFileNotFound,
                error && error != std::errc::no_such_file_or_directory
                    ? error.message()
                    : "no block or drawing file has that name");
    return {};
  }
  KyDbDatabase source(false);
  if (auto es = source.readDrawingFile(fileName); es != Kymo::eOk) {
    kymoFailed("insert", fileName, es, source.lastFileMessage());
    return {};
  }
  KyDbObjectId block;
  const std::string name = blockNameOf(fileName);
  // The name tried here is the derived one, not the text typed. With a block "site" in the
  // drawing, "plans/site.qdf" isn't found by blockNamed, which looks up the whole text, and the
  // clash over "site" shows up here as eDuplicateKey.
  if (auto es = kymoCurrentDatabase()->insert(block, name, &source); es != Kymo::eOk) {
    kymoFailed("insert", fileName, es,
               es == Kymo::eDuplicateKey ? "a block \"" + name + "\" exists" : "");
    return {};
  }
  kyutPrintf("\nInserted \"%s\" as block \"%s\".", fileName.c_str(), name.c_str());
  return block;
}

/// Places a block of the drawing by name, or else a drawing file as a block.
bool insertBlock()
{
  const auto name = kymoAskFileName("Block or file name");
  if (!name)
    return false;
  KyDbObjectId block = blockNamed(*name);
  // A block already in the drawing wins over a file of the same name. The file is read only when
  // the lookup gave a null id, and insertFile has then already printed why if it returns null too.
  if (block.isNull() && (block = insertFile(*name)).isNull())
    return false;
  const auto placement = askPlacement();
  return placement && placeReference(block, *placement);
}

/// The objects selected, or every entity of model space when Enter selects none.
std::optional<KyDbObjectIdArray> askObjects()
{
  auto ids = kymoAskObjects();
  // Cancel (no array) and a non-empty selection go back as they are; only an empty array, which is
  // Enter, goes on to be filled from model space.
  if (!ids || !ids->empty())
    return ids;
  KyDbOpenGuard<KyDbBlockTableRecord> space(kymoCurrentDatabase()->modelSpaceId(),
                                            KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    ids->push_back(it.objectId());
  return ids;
}

bool wblock()
{
  const auto fileName = kymoAskFileName();
  if (!fileName)
    return false;
  const auto ids = askObjects();
  // The question about writing the file comes after the selection and before any copying, so a
  // refusal ends the command with nothing written.
  if (!ids || !kyedMayWriteFile(*fileName, ""))
    return false;
  std::unique_ptr<KyDbDatabase> written;
  // The objects go first into a separate database, which `written` owns until this function
  // returns, and saveAs then puts that database on disk. A failure here therefore leaves the file
  // untouched.
  if (auto es = kymoCurrentDatabase()->wblock(written, *ids, KyGePoint3d()); es != Kymo::eOk)
    return kymoFailed("write", *fileName, es,
                      es == Kymo::eNotAnEntity ? "only entities are written" : "");
  if (auto es = written->saveAs(*fileName); es != Kymo::eOk)
    return kymoFailed("write", *fileName, es, written->lastFileMessage());
  kyutPrintf("\nWrote %s to \"%s\".",
             kyutCounted(static_cast<long long>(ids->size()), "object").c_str(), fileName->c_str());
  return true;
}

/// Attaches the file; a file that can't be read still attaches, unresolved
/// (`resolved` false), as the reference keeps its path for a later reload.
bool attach(bool& resolved)
{
  const auto fileName = kymoAskFileName();
  if (!fileName)
    return false;
  bool overlay = false;
  const auto position = askAttachment(overlay);
  if (!position)
    return false;
  KyDbObjectId block;
  const std::string name = blockNameOf(*fileName);
  const Kymo::ErrorStatus es = kymoCurrentDatabase()->attachXref(block, *fileName, name, overlay);
  // The id decides, not the status: a null block means nothing was attached, while an error status
  // with a valid block means the reference exists but its file couldn't be read. The second case
  // goes on and is placed like any other.
  if (block.isNull())
    return kymoFailed("attach", *fileName, es);
  resolved = es == Kymo::eOk;
  if (!resolved)
    kyutPrintf("\nReference \"%s\" attached, unresolved: %s.", name.c_str(),
               kymoErrorStatusWords(es));
  else
    kyutPrintf("\nReference \"%s\" %s.", name.c_str(), overlay ? "overlaid" : "attached");
  return placeReference(block, {*position});
}

// Two results are kept apart: attach returns true for an unresolved reference, so
// kymoChangeDrawing sees a successful change, while the command itself still fails because
// `resolved` stayed false.
bool xattach()
{
  bool resolved = false;
  return kymoChangeDrawing([&] { return attach(resolved); }) && resolved;
}

/// The block of the reference name answered, or nothing (and why).
std::optional<KyDbObjectId> askReference()
{
  const auto name = kymoAskText("Reference name: ");
  if (!name || name->empty()) {
    kyutPrintf("\nNo reference name given.");
    return std::nullopt;
  }
  KyDbOpenGuard<KyDbBlockTable> blocks(kymoCurrentDatabase()->blockTableId(),
                                       KyDbOpenMode::eForRead);
  KyDbObjectId block;
  // Any block name passes this lookup, including that of an ordinary block. The operation run on
  // it later answers eNotApplicable, which whyRefused puts into words.
  if (!blocks || blocks->getAt(*name, block) != Kymo::eOk) {
    kymoRefused("No reference is named \"" + *name + "\".");
    return std::nullopt;
  }
  return block;
}

// Gives the extra reason printed after a failed reference operation; an empty string means the
// status has nothing to add. onReference and xpath share it.
const char* whyRefused(Kymo::ErrorStatus es)
{
  switch (es) {
  case Kymo::eNotApplicable:
    return "it is no reference";
  case Kymo::eXrefNotLoaded:
    return "it is not loaded";
  case Kymo::eDuplicateUsage:
    return "another block shows it";
  default:
    return "";
  }
}

/// Asks for a reference's name and runs the operation on its block, as one
/// undo group.
bool onReference(const char* verb, const char* done,
                 const std::function<Kymo::ErrorStatus(KyDbDatabase&, KyDbObjectId)>& operation)
{
  return kymoChangeDrawing([&] {
    const auto block = askReference();
    if (!block)
      return false;
    // The name is copied and the record closed before the operation runs, so this read doesn't
    // hold the record open while the operation changes it, and the closing message doesn't need a
    // record that a detach may have removed.
    KyDbOpenGuard<KyDbBlockTableRecord> record(*block, KyDbOpenMode::eForRead);
    const std::string name = record ? record->getName() : std::string();
    record.close();
    if (auto es = operation(*kymoCurrentDatabase(), *block); es != Kymo::eOk)
      return kymoFailed(verb, name, es, whyRefused(es));
    kyutPrintf("\nReference \"%s\" %s.", name.c_str(), done);
    return true;
  });
}

/// XPATH: the reference reads another file; one that can't be read leaves it
/// unresolved (kept, with the new path).
bool xpath()
{
  bool resolved = false;
  const bool changed = kymoChangeDrawing([&] {
    const auto block = askReference();
    if (!block)
      return false;
    const auto fileName = kymoAskFileName();
    if (!fileName)
      return false;
    const Kymo::ErrorStatus es = kymoCurrentDatabase()->setXrefPath(*block, *fileName);
    // These two statuses mean the path was not changed, so the change fails. Any other error
    // counts as a new path whose file couldn't be read: the lambda returns true, and only the
    // command's own result turns false through `resolved`.
    if (es == Kymo::eNotApplicable || es == Kymo::eInvalidInput)
      return kymoFailed("change the path of", *fileName, es, whyRefused(es));
    resolved = es == Kymo::eOk;
    if (resolved)
      kyutPrintf("\nReference now reads \"%s\".", fileName->c_str());
    else
      kyutPrintf("\nReference now reads \"%s\", unresolved: %s.", fileName->c_str(),
                 kymoErrorStatusWords(es));
    return true;
  });
  return changed && resolved;
}

bool xreload()
{
  // The first word goes into the failure message and the second into the success message. The
  // unload, bind and detach commands follow the same pattern, each passing a list of one block.
  return onReference("reload", "reloaded",
                     [](KyDbDatabase& db, KyDbObjectId block) { return db.reloadXrefs({block}); });
}
bool xunload()
{
  return onReference("unload", "unloaded",
                     [](KyDbDatabase& db, KyDbObjectId block) { return db.unloadXrefs({block}); });
}
bool xbind()
{
  return onReference("bind", "bound",
                     [](KyDbDatabase& db, KyDbObjectId block) { return db.bindXrefs({block}); });
}
bool xdetach()
{
  return onReference("detach", "detached",
                     [](KyDbDatabase& db, KyDbObjectId block) { return db.detachXrefs({block}); });
}

// ---- editing a block in place

/// Where the reference being edited shows its block, per drawing.
std::unordered_map<const KyDbDatabase*, KyGeMatrix3d>& refEditPlacements()
{
  // Created at the first call and kept for the life of the program. refedit stores one matrix
  // under the drawing's database and refclose takes it out again; the keys are plain pointers and
  // own nothing.
  static std::unordered_map<const KyDbDatabase*, KyGeMatrix3d> placements;
  return placements;
}

// A null id means the current document has no edit under way; refedit requires that, and refclose
// requires the opposite.
KyDbObjectId currentRefEdit()
{
  const KyApDocument* document = kyDocManagerPtr()->curDocument();
  return kyapLongTransactionManagerPtr()->currentLongTransactionFor(document);
}

/// The copies of a transaction's objects, each moved by the transform.
void transformCopies(KyDbObjectId transactionId, const KyGeMatrix3d& transform)
{
  KyDbOpenGuard<KyDbLongTransaction> transaction(transactionId, KyDbOpenMode::eForRead);
  if (!transaction)
    return;
  // The work set pairs each original with its copy, and only the copy is moved, so the block's own
  // objects stay where they are. A copy that doesn't open as an entity is passed over.
  for (const auto& [original, copy] : transaction->workSet())
    if (KyDbOpenGuard<KyDbEntity> entity(copy, KyDbOpenMode::eForWrite); entity)
      entity->transformBy(transform);
}

// Accepts whatever object is picked; refedit finds out whether it is a block reference when it
// opens the id as one. The pick point is required by the call but not used.
std::optional<KyDbObjectId> pickBlockReference()
{
  ads_name name{};
  double at[3] = {};
  if (kyedEntSel("\nSelect the block reference to edit: ", name, at) != kKyEdNormal)
    return std::nullopt;
  KyDbObjectId id;
  kydbGetObjectId(id, name);
  return id;
}

/// REFEDIT: the picked reference's block content comes out as copies into
/// model space, where the reference shows it, until REFCLOSE.
bool refedit()
{
  // One edit at a time per drawing, because refEditPlacements holds a single matrix for each
  // database.
  if (!currentRefEdit().isNull()) {
    kyutPrintf("\nA block is being edited already; REFCLOSE ends that edit.");
    return false;
  }
  const auto picked = pickBlockReference();
  if (!picked)
    return false;
  KyDbOpenGuard<KyDbBlockReference> reference(*picked, KyDbOpenMode::eForRead);
  if (!reference) {
    kyutPrintf("\nThat is no block reference.");
    return false;
  }
  // The matrix is copied out while the reference is open, since it is needed after the reference
  // is closed and the objects are checked out.
  const KyGeMatrix3d placement = reference->blockTransform();
  KyDbOpenGuard<KyDbBlockTableRecord> block(reference->blockTableRecord(), KyDbOpenMode::eForRead);
  reference.close();
  if (!block || block->isFromExternalReference())
    return kymoFailed("edit", block ? block->getName() : std::string(), Kymo::eNotApplicable,
                      "only blocks of this drawing are edited in place");
  const std::string name = block->getName();
  // The ids are gathered first so that the block can be closed before checkOut works on its
  // objects.
  KyDbObjectIdArray ids;
  KyDbIdIterator it = block->newIterator();
  for (it.start(); !it.done(); it.step())
    ids.push_back(it.objectId());
  block.close();
  if (ids.empty())
    return kymoFailed("edit", name, Kymo::eInvalidInput, "the block is empty");
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbObjectId transactionId;
  KyDbIdMapping copies(db, KyDb::kDcCopy);
  if (auto es = kyapLongTransactionManagerPtr()->checkOut(transactionId, ids, db->modelSpaceId(),
                                                          copies, *picked);
      es != Kymo::eOk)
    return kymoFailed("edit", name, es);
  // Copies arrive in the block's own coordinates and are moved to where the reference shows them.
  // For a reference at (10,5), unscaled, unrotated and with the block's base at the origin, a line
  // from (0,0) to (1,0) appears from (10,5) to (11,5).
  transformCopies(transactionId, placement);
  // Stored only after a successful checkOut, so a failed one leaves no matrix behind.
  refEditPlacements()[db] = placement;
  kyutPrintf("\nBlock \"%s\": %zu object(s) out for editing; REFCLOSE saves or discards them.",
             name.c_str(), ids.size());
  return true;
}

/// REFCLOSE: the edited copies go back into their block, or are dropped.
bool refclose()
{
  const KyDbObjectId transactionId = currentRefEdit();
  if (transactionId.isNull()) {
    kyutPrintf("\nNo block is being edited.");
    return false;
  }
  const KymoPointOrWord answer =
      kymoAskPointOrWord("Save or discard the changes [Save/Discard] <Save>: ", "Save Discard");
  // Cancel leaves the edit open with its placement still stored, so REFCLOSE can be given again.
  if (answer.result == kKyEdCancel)
    return false;
  KyDbDatabase* db = kymoCurrentDatabase();
  // Enter isn't a keyword result and so counts as Save, the default shown in the prompt.
  const bool save = answer.result != kKyEdKeyword || answer.keyword == "Save";
  KyDbIdMapping errors(db, KyDb::kDcCopy);
  Kymo::ErrorStatus es;
  if (save) {
    // The inverse must be applied before checkIn, or the objects would enter the block displaced
    // by the reference's placement. In the example above, the line at (10,5) to (11,5) returns to
    // (0,0) to (1,0). Discarding needs no such step, as the copies are dropped.
    transformCopies(transactionId, refEditPlacements()[db].inverse());
    es = kyapLongTransactionManagerPtr()->checkIn(transactionId, errors);
  } else {
    es = kyapLongTransactionManagerPtr()->abortLongTransaction(transactionId);
  }
  refEditPlacements().erase(db);
  if (es != Kymo::eOk)
    return kymoFailed(save ? "save the edit of" : "discard the edit of", "the block", es);
  kyutPrintf(save ? "\nThe block's changes are saved." : "\nThe block's changes are discarded.");
  return true;
}

const char* statusText(KyDb::XrefStatus status)
{
  switch (status) {
  case KyDb::kXrfResolved:
    return "Loaded";
  case KyDb::kXrfUnloaded:
    return "Unloaded";
  case KyDb::kXrfUnreferenced:
    return "Unreferenced";
  case KyDb::kXrfFileNotFound:
    return "Not found";
  default:
    return "Unresolved";
  }
}

/// The node's line, then those of the references its drawing holds, one step
/// further in. Each node is listed once, where it is first met.
void listNode(const KyDbXrefGraphNode& node, int depth, std::vector<const KyDbXrefGraphNode*>& seen)
{
  // Nodes are compared by address, which works because the graph owns them throughout the listing.
  // The check also ends the recursion when references form a circle, such as A holding B and B
  // holding A.
  if (std::ranges::find(seen, &node) != seen.end())
    return;
  seen.push_back(&node);
  KyDbOpenGuard<KyDbBlockTableRecord> block(node.btrId(), KyDbOpenMode::eForRead);
  // The width applies to an empty string, so it prints only the indent: two spaces at depth 1,
  // four at depth 2.
  kyutPrintf("\n%*s%s  %s  %s", 2 * depth, "", node.name().c_str(), statusText(node.xrefStatus()),
             block ? block->pathName().c_str() : "");
  // Closed before the recursion, so records don't pile up open along a deep chain of references.
  block.close();
  for (const KyDbXrefGraphNode* referenced : node.out())
    listNode(*referenced, depth + 1, seen);
}

/// -XREF ?: the current drawing's reference tree.
bool listReferences()
{
  KyDbXrefGraph graph;
  if (auto es = kyedGetCurDwgXrefGraph(graph); es != Kymo::eOk)
    return kymoFailed("list the references of", "the drawing", es);
  // The drawing itself is a node, so fewer than two nodes means that it has no references.
  if (graph.numNodes() < 2) {
    kyutPrintf("\nNo external references.");
    return true;
  }
  // Starting with the root marked as seen keeps the drawing itself out of the list, even when a
  // reference points back to it.
  std::vector<const KyDbXrefGraphNode*> seen{graph.rootNode()};
  for (const KyDbXrefGraphNode* referenced : graph.rootNode()->out())
    listNode(*referenced, 1, seen);
  // Picks up nodes that can't be reached from the root and lists them at the first level; those
  // already printed are skipped through `seen`. Index 0 is left out as the root.
  for (std::size_t i = 1; i < graph.numNodes(); ++i)
    listNode(*graph.node(i), 1, seen);
  return true;
}

/// -XREF: the reference operations by option, and the list of references.
bool xref()
{
  using Operation = bool (*)();
  // The names here must match the keywords passed to kyedInitGet letter for letter, since the
  // chosen keyword is looked up in this table by its full text.
  const std::pair<const char*, Operation> options[] = {
      {"?", listReferences}, {"Bind", xbind},     {"Detach", xdetach}, {"Path", xpath},
      {"Unload", xunload},   {"Reload", xreload}, {"Attach", xattach}};
  kyedInitGet(kKyEdNoNull, "? Bind Detach Path Unload Reload Attach");
  std::string option;
  if (kyedGetKword("\nEnter an option [?/Bind/Detach/Path/Unload/Reload/Attach]: ", option) !=
      kKyEdNormal)
    return false;
  const auto chosen = std::ranges::find(options, option, [](const auto& o) { return o.first; });
  return chosen != std::end(options) && chosen->second();
}

} // namespace

void addExchangeCommands(KymoShell& shell)
{
  // INSERT is wrapped in kymoChangeDrawing here because insertBlock doesn't do it itself. The
  // attach, path, reload, unload, bind and detach commands call it inside their own functions and
  // are registered bare.
  shell.addCommand("INSERT", [] { return kymoChangeDrawing(insertBlock); });
  shell.addCommand("WBLOCK", wblock);
  shell.addCommand("XATTACH", xattach);
  shell.addCommand("XPATH", xpath);
  shell.addCommand("XRELOAD", xreload);
  shell.addCommand("XUNLOAD", xunload);
  shell.addCommand("XBIND", xbind);
  shell.addCommand("XDETACH", xdetach);
  shell.addCommand("-XREF", xref);
  shell.addCommand("REFEDIT", refedit);
  shell.addCommand("REFCLOSE", refclose);
}
