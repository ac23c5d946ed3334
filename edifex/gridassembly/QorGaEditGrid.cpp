// QorGaEditGrid.cpp - entering and leaving edit-grid mode, and where its
// edits go.
#include "QorGaEditGrid.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "KyAfxWnd.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorCurtainWallGridParts.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorGaCommandFrame.h"
#include "QorGaComponentSet.h"
#include "QorGaEditGridRequests.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGeNgOverrides.h"
#include "QorGridAssemblyCells.h"
#include "QorInplaceEditor.h"
#include "QorTextUtils.h"
#include "QorUiCmdGridAssembly.h"
#include "QorUiDlgGaGridDivEditSaveChanges.h"
#include "QorUiDlgGaSaveChanges.h"
#include "QorUiGridAssemblyEdgeProfEditorCmdHandler.h"
#include "QorUiInplaceEditorCommandHandler.h"

namespace {

enum EditGridText : unsigned {
  kEditGridPickEdgePrompt = 7298,
  kEditGridNotRequestedText = 7299,
  kEditGridNotAnEdgeText = 4181,
  kEditGridNoOwnGridAllowedText = 4174,
  kEditGridNoOwnGridText = 4177,
  kEditGridSelectPrompt = 6000,
  kEditGridOverrideReplacedText = 6267,
  kEditGridKeepProfileQuestion = 3905,
};

using Handler = QorUiInplaceEditorCommandHandler;

/// Runs one handler of the mode on the object's edit; what it answered.
bool editGridRun(KyDbObjectId id, int mode, std::unique_ptr<QorDbInplaceEditor> editor = nullptr)
{
  Handler handler;
  handler.editedObject = id;
  handler.mode = mode;
  handler.newEditor = std::move(editor);
  // The assembly itself takes the edit state its edit-grid grips serve, and
  // the current coordinate system stays the user's.
  handler.editStateTarget = 0;
  handler.useComponentUcs = false;
  // A change is the editor's own; only the other modes discard.
  handler.discardOtherModes = mode == Handler::kChange ? 0 : 1;
  return handler.run();
}

/// Drops the object's own grid: it takes its style's again, laid out anew.
void editGridMakeStyleBased(QorDbGridAssembly& assembly)
{
  assembly.setUsesStyleDefinition(true);
  assembly.setNeedsUpdate(true);
}

/// What each object the mode gave its own grid was before, filed. Memory
/// is the place: no drawing is saved while one of its in-place edits runs.
std::map<KyDbObjectId, std::vector<std::uint8_t>>& editGridObjectsBefore()
{
  static std::map<KyDbObjectId, std::vector<std::uint8_t>> before;
  return before;
}

void editGridRemember(QorDbGridAssembly& assembly)
{
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, assembly.database());
  if (assembly.imp()->qdfOutFields(&filer) == Kymo::eOk && filer.filerStatus() == Kymo::eOk)
    editGridObjectsBefore()[assembly.objectId()] = filer.takeBuffer();
}

/// The object as it was before the mode, its cells with their ids: taking
/// the style's grid again would lay it out anew, and cells that came and
/// went in the mode would come back under new ids, losing what is anchored
/// to them. False when nothing was remembered or it can't be read back.
bool editGridRestore(QorDbGridAssembly& assembly)
{
  const auto found = editGridObjectsBefore().find(assembly.objectId());
  if (found == editGridObjectsBefore().end())
    return false;
  const std::vector<std::uint8_t> bytes = std::move(found->second);
  editGridObjectsBefore().erase(found);
  std::unique_ptr<QorImpObj> before(QorImpObj::cast(assembly.imp()->isA()->create()));
  KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, assembly.database(), bytes);
  if (!before || before->qdfInFields(&filer) != Kymo::eOk ||
      assembly.setImp(std::move(before)) != Kymo::eOk)
    return false;
  assembly.recordGraphicsModified(true);
  return true;
}

/// The box of every laid-out cell of the outer grid, or of the one cell
/// whose path the edited grid has.
Kymo::ErrorStatus editGridExtents(const QorDbGridAssembly& assembly, QorGeNgPath gridPath,
                                  QorImpGridAssemblyGridEditor::Extents& extents)
{
  if (gridPath.size() > 1) {
    const QorGridAssemblyCell* cell = assembly.assemblyImp()->cellWithPath(gridPath);
    if (!cell)
      return Kymo::eInvalidInput;
    extents = {cell->minX(), cell->minY(), cell->maxX(), cell->maxY()};
    return Kymo::eOk;
  }
  bool any = false;
  const QorImpGridAssembly& imp = *assembly.assemblyImp();
  for (int i = 0; i < imp.cellCount(); ++i) {
    const QorGridAssemblyCell* cell = imp.cellAt(i);
    if (!cell || cell->indexPath().size() != 2)
      continue;
    const QorImpGridAssemblyGridEditor::Extents box = {cell->minX(), cell->minY(), cell->maxX(),
                                                       cell->maxY()};
    extents = any ? QorImpGridAssemblyGridEditor::Extents{std::min(extents[0], box[0]),
                                                          std::min(extents[1], box[1]),
                                                          std::max(extents[2], box[2]),
                                                          std::max(extents[3], box[3])}
                  : box;
    any = true;
  }
  if (!any)
    extents = {0.0, 0.0, 0.0, 0.0};
  return Kymo::eOk;
}

/// The division the node uses: the object's last division override of the
/// node, else the grid's own division.
std::uint16_t editGridDivisionOfNode(const QorDbGridAssembly& assembly, std::uint16_t nodeIndex,
                                     std::uint16_t gridDivision)
{
  const QorImpGridAssembly& imp = *assembly.assemblyImp();
  for (int i = imp.divisionOverrideCount() - 1; i >= 0; --i)
    if (const QorGeNgDivisionOverride* found = imp.divisionOverrideAt(i);
        found && found->cellAssignmentId() == nodeIndex)
      return found->divisionId();
  return gridDivision;
}

/// Whether the object has a division override of the node.
bool editGridHasNodeOverride(const QorDbGridAssembly& assembly, std::uint16_t nodeIndex)
{
  const QorImpGridAssembly& imp = *assembly.assemblyImp();
  for (int i = 0; i < imp.divisionOverrideCount(); ++i)
    if (const QorGeNgDivisionOverride* found = imp.divisionOverrideAt(i);
        found && found->cellAssignmentId() == nodeIndex)
      return true;
  return false;
}

/// Removes every division override of the node, from the last; whether one went.
bool editGridRemoveNodeOverrides(QorDbGridAssembly& assembly, std::uint16_t nodeIndex)
{
  QorImpGridAssembly& imp = *assembly.assemblyImp();
  bool removed = false;
  for (int i = imp.divisionOverrideCount() - 1; i >= 0; --i)
    if (const QorGeNgDivisionOverride* found = imp.divisionOverrideAt(i);
        found && found->cellAssignmentId() == nodeIndex)
      removed = imp.removeDivisionOverrideAt(i) == Kymo::eOk || removed;
  return removed;
}

/// A copy of a division of one of the three kinds an edit-grid saves; none for another kind.
std::unique_ptr<QorGeNestedGridDivision> editGridCopyDivision(const QorGeNestedGridDivision& from)
{
  if (!QorGeNestedGridDivisionRepeat::cast(&from) &&
      !QorGeNestedGridDivisionDivideBy::cast(&from) && !QorGeNestedGridDivisionManual::cast(&from))
    return nullptr;
  return std::unique_ptr<QorGeNestedGridDivision>(QorGeNestedGridDivision::cast(from.clone()));
}

/// The save-changes step of leaving the mode on a converted object: the
/// dialog over its own component set, the chosen outcome after it closes.
void editGridAskWhereTo(KyDbObjectId id, std::uint16_t divisionId, std::uint16_t nodeIndex)
{
  int choice = 0;
  std::string name;
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    if (!assembly) {
      qorGaFinishGridEditor(id, true);
      return;
    }
    if (!assembly->componentSet()) {
      editGridMakeStyleBased(*assembly);
      assembly.close();
      qorGaFinishGridEditor(id, true);
      return;
    }
    QorUiDlgGaGridDivEditSaveChanges dialog(nullptr, assembly->componentSet(), divisionId, "");
    if (dialog.DoModal() != IDOK)
      return; // the mode stays on
    choice = dialog.choice();
    name = dialog.newName();
  }
  Kymo::ErrorStatus es = Kymo::eOk;
  if (choice == QorUiDlgGaGridDivEditSaveChanges::kKeep)
    es = qorGaSaveEditedGridToStyle(id);
  else if (choice == QorUiDlgGaGridDivEditSaveChanges::kSaveAsNew)
    es = qorGaSaveDivisionAsNew(id, divisionId, nodeIndex, name);
  else
    qorGaRevertToStyleGrid(id);
  if (es != Kymo::eOk)
    qorReportErrorStatus(es, QorDbGridAssemblyStyle::desc());
  qorGaFinishGridEditor(id, true);
}

bool editGridIsGridAssemblyClass(const KyRxClass* objectClass)
{
  return objectClass && objectClass->isDerivedFrom(QorDbGridAssembly::desc()) &&
         (objectClass == QorDbCurtainWallLayout::desc() ||
          objectClass == QorDbCurtainWallUnit::desc() ||
          objectClass == QorDbWindowAssembly::desc());
}

} // namespace

Kymo::ErrorStatus qorGaLocateEditedGrid(KyDbObjectId id, int edgeIndex, QorGaEditedGrid& found)
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  if (!assembly)
    return assembly.status();
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForRead);
  if (!style)
    return style.status();
  const QorGridAssemblyEdge* edge = assembly->findEdgeByMarker(edgeIndex);
  if (!edge)
    return Kymo::eInvalidInput;
  const bool own = assembly->gridDefinition() != nullptr;
  const QorGeGridAssemblyDef* definition =
      own ? assembly->gridDefinition() : style->gridDefinition();
  const QorGaComponentSet* set = own ? assembly->componentSet() : style->componentSet();
  if (!definition)
    return Kymo::eInvalidInput;
  const auto assignmentId = static_cast<std::uint16_t>(edge->assignmentId());
  const QorGeNgEdgeAssignment* assignment =
      edge->isInternal() ? definition->findInternalEdgeAssignment(assignmentId)
                         : definition->findBoundaryEdgeAssignment(assignmentId);
  const QorGeNestedGridDef* grid =
      assignment ? QorGeNestedGridDef::cast(assignment->ownerGridDef()) : nullptr;
  if (!grid)
    return Kymo::eInvalidInput;
  const auto* holder = QorGeNgCellAssignment::cast(grid->parentImp());
  const std::uint16_t nodeIndex = holder ? holder->id() : 0;
  if (!set || !set->divisionById(grid->divisionId()))
    return Kymo::eInvalidInput;
  QorGeNgPath gridPath = edge->indexPath();
  if (!gridPath.empty())
    gridPath.pop_back();
  QorGaEditedGrid result;
  if (auto es = editGridExtents(*assembly, gridPath, result.extents); es != Kymo::eOk)
    return es;
  result.nodeIndex = nodeIndex;
  result.divisionId = editGridDivisionOfNode(*assembly, nodeIndex, grid->divisionId());
  found = result;
  return Kymo::eOk;
}

KyDbObjectId qorGaEditedObject()
{
  return qorFirstEditedObject(qorWorkingDatabase());
}

void qorGaEditGridCommand()
{
  KyDbDatabase* drawing = qorWorkingDatabase();
  const KyDbObjectId requested = qorGetEditGridRequest(drawing);
  qorClearEditGridRequest(drawing);
  const std::optional<QorGaPick> pick = qorGaPickPart(kEditGridPickEdgePrompt);
  if (!pick)
    return;
  if (!qorGaIsEdgeMarker(pick->marker)) {
    qorGaPrint(kEditGridNotAnEdgeText);
    return;
  }
  if (pick->id != requested) {
    kyutPrintf("\n");
    qorGaPrint(kEditGridNotRequestedText);
    return;
  }
  qorGaEnterEditGrid(pick->id, pick->marker - kQorGaEdgeMarkerBase);
}

void qorGaEnterEditGrid(KyDbObjectId id, int edgeIndex)
{
  QorGaEditedGrid edited;
  if (qorGaLocateEditedGrid(id, edgeIndex, edited) != Kymo::eOk)
    return;
  bool converted = false;
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    if (!assembly)
      return;
    if (assembly->usesStyleDefinition()) {
      if (!assembly->canHaveOwnDefinition()) {
        qorGaPrint(kEditGridNoOwnGridAllowedText);
        return;
      }
      editGridRemember(*assembly);
      if (assembly->setUsesStyleDefinition(false) != Kymo::eOk) {
        editGridObjectsBefore().erase(id);
        return;
      }
      assembly->setNeedsUpdate(true);
      converted = true;
    }
  }
  auto editor = std::make_unique<QorDbGridAssemblyGridEditor>();
  editor->setDivisionId(edited.divisionId);
  editor->setEditorTag(converted ? 1 : 0);
  editor->setNodeIndex(edited.nodeIndex);
  editor->setExtents(edited.extents);
  // The grips and the edited-division operations change the object's own
  // division itself: the editor keeps no working copy to write back over it.
  editor->setNoDivision(true);
  if (editGridRun(id, Handler::kBegin, std::move(editor)))
    return;
  editGridRun(id, Handler::kDiscard);
  // An edit that did not begin leaves the object as it was before.
  if (converted)
    qorGaRevertToStyleGrid(id);
}

void qorGaEditGridDivisionCommand()
{
  const KyDbObjectId id = qorGaSelectAssembly(kEditGridSelectPrompt);
  if (id.isNull())
    return;
  qorSetEditGridRequest(id);
  qorGaEditGridCommand();
}

void qorGaSaveChangesCommand()
{
  const KyDbObjectId id = qorGaSelectAssembly(kEditGridSelectPrompt);
  if (id.isNull())
    return;
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
  if (!assembly)
    return;
  if (!assembly->gridDefinition()) {
    qorGaPrint(kEditGridNoOwnGridText);
    return;
  }
  QorUiDlgGaSaveChanges dialog(nullptr, *assembly);
  if (dialog.DoModal() != IDOK)
    return;
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(dialog.styleId(), KyDbOpenMode::eForWrite);
  if (!style)
    return;
  const auto& takes = dialog.takes();
  // A style that refuses the grid leaves the object holding it.
  if (style->transferFromAssembly(*assembly, takes[0] != 0, takes[1] != 0, takes[2] != 0,
                                  takes[3] != 0, takes[4] != 0) != Kymo::eOk)
    return;
  style.close();
  editGridMakeStyleBased(*assembly);
  assembly->setStyleId(dialog.styleId());
}

void qorGaExitEditGridCommand()
{
  qorGaEndEditGrid(qorGaEditedObject(), true);
}

void qorGaEndEditGrid(KyDbObjectId id, bool keep)
{
  KyDbObjectId editorId;
  if (id.isNull() || !qorGetInplaceEditorForObject(id, editorId)) {
    qorGaFinishGridEditor(id, true);
    return;
  }
  bool converted = false;
  std::uint16_t divisionId = 0, nodeIndex = 0;
  if (KyDbOpenGuard<QorDbGridAssemblyGridEditor> editor(editorId, KyDbOpenMode::eForRead); editor) {
    converted = editor->editorTag() != 0;
    divisionId = editor->divisionId();
    nodeIndex = editor->nodeIndex();
  }
  if (!converted) {
    qorGaFinishGridEditor(id, keep);
    return;
  }
  if (!keep) {
    qorGaRevertToStyleGrid(id);
    qorGaFinishGridEditor(id, true);
    return;
  }
  editGridAskWhereTo(id, divisionId, nodeIndex);
}

Kymo::ErrorStatus qorGaRevertToStyleGrid(KyDbObjectId id)
{
  if (KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
      assembly && !editGridRestore(*assembly))
    editGridMakeStyleBased(*assembly);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorGaSaveEditedGridToStyle(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
  if (!assembly)
    return assembly.status();
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForWrite);
  if (!style)
    return style.status();
  // Merges and overrides stay with the object, but for those that came from the style.
  // A style that refuses the grid leaves the wall its own edited one: nothing is lost.
  if (auto es = style->transferFromAssembly(*assembly, false, false, false, false, false);
      es != Kymo::eOk)
    return es;
  style.close();
  editGridMakeStyleBased(*assembly);
  return Kymo::eOk;
}

Kymo::ErrorStatus qorGaSaveDivisionAsNew(KyDbObjectId id, std::uint16_t divisionId,
                                         std::uint16_t nodeIndex, const std::string& name)
{
  std::unique_ptr<QorGeNestedGridDivision> copy;
  bool hadOverride = false;
  {
    KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
    if (!assembly)
      return assembly.status();
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForWrite);
    const QorGaComponentSet* set = assembly->componentSet();
    const QorGeNestedGridDivision* division = set ? set->divisionById(divisionId) : nullptr;
    copy = style && division ? editGridCopyDivision(*division) : nullptr;
    hadOverride = editGridHasNodeOverride(*assembly, nodeIndex);
    const Kymo::ErrorStatus styleOpened = style.status();
    style.close();
    // The object's own edited grid goes here: only the copy carries the edits on.
    editGridMakeStyleBased(*assembly);
    if (styleOpened != Kymo::eOk)
      return styleOpened;
    if (!copy)
      return Kymo::eInvalidInput;
  }
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForWrite);
  if (!assembly)
    return assembly.status();
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForWrite);
  if (!style)
    return style.status();
  QorGaComponentSet* styleSet = style->componentSet();
  if (!styleSet)
    return Kymo::eInvalidInput;
  copy->setName(name.c_str());
  QorGeNestedGridDivision* added = copy.get();
  // A refused addition is reported: the edits would be lost without a word.
  if (auto es = styleSet->addDivision(std::move(copy)); es != Kymo::eOk)
    return es;
  const bool replaced = hadOverride && editGridRemoveNodeOverrides(*assembly, nodeIndex);
  auto use = std::make_unique<QorGeNgDivisionOverride>();
  use->applyObjectDefaults(qorWorkingDatabase());
  use->setCellAssignmentId(nodeIndex);
  use->setDivisionId(added->id());
  if (auto es = assembly->assemblyImp()->addDivisionOverride(std::move(use)); es != Kymo::eOk)
    return es;
  assembly->setNeedsUpdate(true);
  style.close();
  assembly.close();
  if (replaced)
    qorGaPrint(kEditGridOverrideReplacedText);
  return Kymo::eOk;
}

void qorGaFinishGridEditor(KyDbObjectId id, bool keep)
{
  editGridRun(id, keep ? Handler::kSave : Handler::kDiscard);
  editGridObjectsBefore().erase(id);
}

Kymo::ErrorStatus qorGaEndGridEditWith(KyDbObjectId id, bool save)
{
  qorGaEndEditGrid(id, save);
  return qorGaIsInEditGridMode(id) ? Kymo::eInvalidInput : Kymo::eOk;
}

bool qorGaOnGridEditorEvent(const KyRxClass* editorClass, const KyRxClass* objectClass, int event,
                            KyDbObjectId id)
{
  const bool profileEditor = editorClass == QorDbGridAssemblyEdgeProfileEditor::desc();
  const bool gridEditor = editorClass == QorDbGridAssemblyGridEditor::desc();
  if (!editorClass || (!profileEditor && !gridEditor) || !editGridIsGridAssemblyClass(objectClass))
    return false;
  switch (event) {
  case 1:
  case 3:
    if (profileEditor)
      qorGaRunEdgeProfileHandler(id, event == 1 ? Handler::kChange : Handler::kSave);
    else
      qorGaEndEditGrid(id, true);
    return true;
  case 2:
    if (profileEditor)
      qorGaRunEdgeProfileHandler(id, Handler::kDiscard);
    else
      qorGaEndEditGrid(id, false);
    return true;
  case 4: {
    const bool yes =
        AfxMessageBox(qorEdifexText(kEditGridKeepProfileQuestion).c_str(), MB_YESNO) == IDYES;
    // The grips change the wall's own grid as they go: only ending the mode
    // without keeping gives the wall back as it was.
    if (gridEditor && !yes)
      qorGaEndEditGrid(id, false);
    else if (profileEditor)
      qorGaRunEdgeProfileHandler(id, yes ? Handler::kSave : Handler::kDiscard);
    else
      editGridRun(id, yes ? Handler::kSave : Handler::kDiscard);
    return true;
  }
  case 5:
    // Passed on unchanged: the command module has nothing of its own to do
    // with it for grid assemblies.
    return true;
  default:
    return false;
  }
}
