// QorUiDocGaCompCells.cpp - what the component editor's document changes in
// place: a cell's content, the edge of an edge assignment, the kind of a
// grid or a division, and components or assignments dropped on a grid.
#include <algorithm>
#include <string_view>

#include "EdifexApp.h"
#include "KyAfxMenu.h"
#include "KyWinCommCtrl.h"
#include "KyWinUser.h"
#include "QorCurtainWallGridParts.h"
#include "QorGaComponentSet.h"
#include "QorGaContentsQuestions.h"
#include "QorGeCustomGrid.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorRmWindows.h"
#include "QorSharedTexts.h"
#include "QorSplitterWnd.h"
#include "QorUiDocGaCompBase.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompServices.h"
#include "QorUiGaCompViews.h"
#include "QorUiGaUnnamedComponents.h"
#include "QorUiPpGaCompBase.h"

namespace {

// Ids of the texts this code loads through qorEdifexText. The new division and new infill texts
// are also compared with the name of a choice, so the choice lists have to be filled from the same
// two ids.
enum : unsigned {
  kGaCellsGridCellText = 3642,
  kGaCellsEmptyCellText = 3643,
  kGaCellsNewDivisionText = 3755,
  kGaCellsNewInfillText = 3757,
  kGaCellsPlainInfillText = 4534,
  kGaCellsStyleInfillText = 4535,
};
// Image indexes of the tree and list rows. kGaCellsImageNone also serves as the failure result:
// setEdgeOfAssignment returns it when the edge was not set, and applyAssignmentChoice reads it
// that way.
enum : int {
  kGaCellsImageInfill = 12,
  kGaCellsImageStyledInfill = 13,
  kGaCellsImageBoundary = 15,
  kGaCellsImageInternal = 16,
  kGaCellsImageNone = 23,
};

// The cell text is optional. A caller that edits nothing in place passes null and the text is
// dropped.
void gaCellsWrite(std::string* cell, const std::string& text)
{
  if (cell)
    *cell = text;
}

// The caller owns the copy. The cast is unchecked, so it relies on clone() making an object of the
// class it is called on.
template <class T> std::unique_ptr<T> gaCellsClone(const T& object)
{
  return std::unique_ptr<T>(static_cast<T*>(object.clone()));
}

} // namespace

// --- host ---------------------------------------------------------------

bool QorUiDocGaCompBase::isEditorLive() const
{
  return mOwner && IsWindow(mOwner);
}

void QorUiDocGaCompBase::updatePreview(bool zoomExtents)
{
  if (!isEditorLive())
    return;
  // FromHandlePermanent finds just the window objects already attached to a handle in this thread
  // and makes no temporary wrapper, so the cast sees either the real page or null.
  if (auto* page = dynamic_cast<QorUiPpGaCompBase*>(CWnd::FromHandlePermanent(mOwner)))
    page->updateViewer(zoomExtents);
}

// Makes the views in panes 0 to 2 store their controls' values. Returns 2 at the first view whose
// data exchange fails, and 0 when none does. Views before the failing one have stored their values
// by then.
int QorUiDocGaCompBase::commitPanes(CView* exceptView)
{
  for (int pane = 0; mSplitter && pane < 3; ++pane) {
    CView* view = mSplitter->getPaneView(pane);
    // exceptView is left out so that a view can ask for this while it is handling its own data.
    if (view && view != exceptView && !view->UpdateData(TRUE))
      return 2;
  }
  return 0;
}

bool QorUiDocGaCompBase::endLabelEdit(bool cancel)
{
  if (!mLabelEditing || !mSplitter || !IsWindow(mSplitter->m_hWnd))
    return false;
  // The focus is in the label's edit box, a child of the tree.
  const HWND focus = GetFocus();
  // The edit box of a label is found through the focus, so the tree is taken to be its parent. The
  // test below confirms that by window class, because the focus may be in another control of the
  // splitter.
  const HWND tree = focus ? GetParent(focus) : nullptr;
  char className[32] = {};
  if (!tree || !IsChild(mSplitter->m_hWnd, focus) ||
      GetClassName(tree, className, sizeof className) == 0 ||
      std::string_view(className) != WC_TREEVIEW)
    return false;
  // The message is sent and not posted: the tree ends the edit and notifies its parent before this
  // returns. True means that the edit was ended, not that the new label was accepted.
  SendMessage(tree, TVM_ENDEDITLABELNOW, cancel ? TRUE : FALSE, 0);
  return true;
}

QorUiGaCompImages& QorUiDocGaCompBase::images()
{
  // Pictures set from outside take precedence. The document's own set is made at the first request
  // without them and kept, so references handed out earlier stay valid while the document lives.
  if (mImages)
    return *mImages;
  if (!mOwnImages)
    mOwnImages = std::make_unique<QorUiGaCompImages>();
  return *mOwnImages;
}

QorUiGaCompServices& QorUiDocGaCompBase::services()
{
  if (!mServices)
    mServices = std::make_unique<QorUiGaCompServices>();
  return *mServices;
}

void QorUiDocGaCompBase::setSettingsKey(const std::string& baseKey)
{
  // A base key "A\B" gives "A\B\GridAssemblyComponentEditor". The base must come without a closing
  // backslash.
  mSettingsKey = baseKey + "\\GridAssemblyComponentEditor";
}

// --- image types ----------------------------------------------------------

int QorUiDocGaCompBase::infillImage(const QorImpObj* component) const
{
  // A null component fails the cast as well, so it gets the empty image. newInfillForCell depends
  // on this.
  if (!dynamic_cast<const QorGeNestedGridInfillDef*>(component))
    return kGaCellsImageNone;
  // The pictures of the edited kind know the icons of its style groups.
  const int image = mImages ? mImages->infillImage(component) : int(kGaCellsImageInfill);
  // Just the plain picture is exchanged for the styled one. An infill with a style and plain image
  // 12 gets 13, while an icon that mImages picked for it stays as it is.
  return image == kGaCellsImageInfill && infillRefersToStyle(component)
             ? int(kGaCellsImageStyledInfill)
             : image;
}

int QorUiDocGaCompBase::divisionKind(const QorImpObj* component)
{
  // Divisions of the other kind are reported as having none, so callers that pick a template by
  // kind have a single value to rule out.
  const int kind = QorUiGaCompServices::divisionKind(component);
  return kind == kQorGaDivisionOther ? kQorGaDivisionNone : kind;
}

int QorUiDocGaCompBase::divisionImage(const QorImpObj* component)
{
  return QorUiGaCompImages::divisionImage(component);
}

int QorUiDocGaCompBase::edgeAssignmentImage(const QorGeGridAssemblyDef* grid,
                                            const QorImpObj* assignment)
{
  return QorUiGaCompImages::edgeAssignmentImage(grid, assignment);
}

// --- edges of edge assignments ------------------------------------------

bool QorUiDocGaCompBase::setEdgeAssignmentEdge(QorGeNgEdgeAssignment* assignment,
                                               std::uint16_t edgeId,
                                               const QorGeNestedGridEdgeDef* currentEdge,
                                               std::string* cell)
{
  // Id 0 stands for no edge and goes straight to the failure path, which puts the current edge's
  // name back into the cell.
  if (assignment && edgeId != 0) {
    // Choosing the edge that is already set is a success without a write to the assignment.
    if (currentEdge && edgeId == currentEdge->id())
      return true;
    if (assignment->setEdgeDefId(edgeId) == Kymo::eOk)
      return true;
  }
  gaCellsWrite(cell, displayName(currentEdge));
  return false;
}

int QorUiDocGaCompBase::setAssignmentEdge(QorGeNgEdgeAssignment* assignment,
                                          const QorGeGridAssemblyDef* grid, const Pair& choice,
                                          std::string* cell)
{
  // The grid is needed just to tell the two sorts of assignment apart. Whatever does not get the
  // boundary image is handled as an internal edge.
  return setEdgeOfAssignment(
      assignment, edgeAssignmentImage(grid, assignment) == kGaCellsImageBoundary, choice, cell);
}

int QorUiDocGaCompBase::setEdgeOfAssignment(QorGeNgEdgeAssignment* assignment, bool boundary,
                                            const Pair& choice, std::string* cell)
{
  if (!assignment)
    return kGaCellsImageNone;
  // The old edge has to be looked up before the assignment changes, since the usage count released
  // at the end is the old edge's.
  QorGeNestedGridEdgeDef* oldEdge = edgeOf(assignment->edgeDefId(), boundary);
  std::uint16_t newId = 0;
  if (!choice.object) {
    // An entry without an object asks for a copy of the edge it replaces.
    QorGeNestedGridEdgeDef* made = boundary ? newBoundaryEdge(oldEdge) : newInternalEdge(oldEdge);
    if (made) {
      newId = made->id();
      gaCellsWrite(cell, made->name());
    }
  } else if (auto* edge = dynamic_cast<const QorGeNestedGridEdgeDef*>(choice.object);
             edge && edgeOf(edge->id(), boundary) == edge) {
    // Reached just for an edge the document itself holds under that id in the matching group. A
    // boundary edge chosen for an internal assignment leaves newId at 0, and the change is
    // refused.
    newId = edge->id();
  }
  if (!setEdgeAssignmentEdge(assignment, newId, oldEdge, cell))
    return kGaCellsImageNone;
  // The counts move after the assignment has accepted the edge, so a refused choice leaves them
  // alone. For an unchanged edge the release and the add concern the same component and cancel
  // out.
  releaseUsage(oldEdge);
  addUsage(edgeOf(assignment->edgeDefId(), boundary));
  return boundary ? kGaCellsImageBoundary : kGaCellsImageInternal;
}

// Sends a choice made in a row to the code for its sort of assignment. A row that is neither a
// cell nor an edge assignment is accepted without a change and keeps the empty image.
bool QorUiDocGaCompBase::applyAssignmentChoice(CView* sender, QorGeGridAssemblyDef* grid,
                                               QorImpObj* row, std::string* cell,
                                               const Pair& choice, int& image)
{
  image = kGaCellsImageNone;
  if (auto* cellAssignment = dynamic_cast<QorGeNgCellAssignment*>(row))
    return setCellFromChoice(sender, cellAssignment, choice, cell, image);
  if (auto* edge = dynamic_cast<QorGeNgEdgeAssignment*>(row)) {
    image = setAssignmentEdge(edge, grid, choice, cell);
    return image != kGaCellsImageNone;
  }
  return true;
}

// --- cell content --------------------------------------------------------

void QorUiDocGaCompBase::restoreCell(std::string* cell, const QorImpObj* oldInfill,
                                     const QorImpObj* oldDivision)
{
  // An infill goes before a division, the same order in which setCellFromChoice reads the old
  // content. With neither, the cell held nothing and shows the text for none.
  if (oldInfill)
    gaCellsWrite(cell, displayName(oldInfill));
  else if (oldDivision)
    gaCellsWrite(cell, displayName(oldDivision));
  else
    gaCellsWrite(cell, qorStrNone);
}

// Works in three steps: read what the cell holds, turn the choice into an infill, a nested grid or
// a clearing, then take the path that fits the old content. On failure the text of the old content
// is put back and the image is set to none.
bool QorUiDocGaCompBase::setCellFromChoice(CView* sender, QorGeNgCellAssignment* cellAssignment,
                                           const Pair& choice, std::string* cell, int& image)
{
  image = kGaCellsImageNone;
  if (!cellAssignment)
    return false;
  QorGeNestedGridInfillDef* oldInfill = nullptr;
  QorGeNestedGridDef* oldGrid = nullptr;
  const QorGeNestedGridDivision* oldDivision = nullptr;
  // A cell holds an infill or a nested grid, and a nonzero infill id decides for the infill. At
  // most one of oldInfill and oldGrid is therefore set below.
  if (cellAssignment->infillId() != 0) {
    oldInfill = static_cast<QorGeNestedGridInfillDef*>(
        componentById(kQorGaCompInfill, cellAssignment->infillId()));
  } else if ((oldGrid = cellAssignment->nestedGrid())) {
    oldDivision = static_cast<const QorGeNestedGridDivision*>(
        componentById(kQorGaCompDivision, oldGrid->divisionId()));
  }
  const QorGeNestedGridInfillDef* chosen = nullptr;
  bool makeGrid = false;
  bool result = true;
  if (choice.object) {
    chosen = dynamic_cast<const QorGeNestedGridInfillDef*>(choice.object);
    if (chosen)
      image = infillImage(chosen);
  } else if (choice.name == qorEdifexText(kGaCellsNewInfillText)) {
    QorGeNestedGridInfillDef* made = nullptr;
    // The infill being replaced is the template of the new one, so the new infill starts from the
    // values the cell already showed. An empty cell passes null.
    result = newInfillForCell(oldInfill, made, image, cell);
    chosen = made;
  } else if (choice.name == mNestedGridLabel) {
    makeGrid = true;
    image = QorUiGaCompImages::gridImage(mDefaultNestedGrid.get(), componentSet());
  } else if (choice.name == qorStrNone) {
    gaCellsWrite(cell, qorStrNone);
  } else {
    // A name that matches no known entry is an error: the typed text is replaced by the old one.
    result = false;
  }
  // Only the empty entry clears a cell; an object of another kind changes nothing.
  const bool clears = !choice.object && choice.name == qorStrNone;
  const bool changes = chosen || makeGrid || clears;
  if (result && changes) {
    // Choosing the infill the cell already has matches none of the three branches, so nothing is
    // written and no count moves.
    if (oldInfill && oldInfill != chosen) {
      result = changeCellContent(cellAssignment, chosen, makeGrid);
      if (result) {
        // Released after the change, because a failed change leaves the old infill in the cell and
        // its count must still include that cell.
        releaseUsage(oldInfill);
        notifyGridStatusChange(sender, cellAssignment->nestedGrid(), cellAssignment->ownerGridDef(),
                               CGridStatusChange::kAdded);
      }
    } else if (oldGrid) {
      // Choosing a nested grid for a cell that holds one keeps it.
      result = removeNestedGrid(sender, cellAssignment, oldGrid, oldDivision, makeGrid, chosen);
    } else if (!oldInfill) {
      // The cell was empty. Clearing it again passes neither an infill nor a grid, and the callee
      // treats that as done.
      result = changeCellContentNotify(sender, cellAssignment, chosen, makeGrid);
    }
  }
  if (!result) {
    restoreCell(cell, oldInfill, oldDivision);
    image = kGaCellsImageNone;
  }
  return result;
}

// Puts one content into the cell: an infill first, else a new nested grid, else nothing. It counts
// the new content but does not release the old one; callers that replace something must do that
// themselves.
bool QorUiDocGaCompBase::changeCellContent(QorGeNgCellAssignment* cellAssignment,
                                           const QorGeNestedGridInfillDef* infill, bool makeGrid)
{
  if (!cellAssignment)
    return false;
  if (infill) {
    if (cellAssignment->setInfillId(infill->id()) != Kymo::eOk)
      return false;
    // Counted just after the id was accepted, so a failure needs no undoing.
    addUsage(infill);
    return true;
  }
  if (makeGrid) {
    if (!putNestedGridInCell(cellAssignment))
      return false;
    // The grid is read back from the cell because the cell holds a copy of the default grid, and
    // the usages to count are those of the copy.
    addGridUsages(cellAssignment->nestedGrid());
    return true;
  }
  return cellAssignment->clear() == Kymo::eOk;
}

bool QorUiDocGaCompBase::changeCellContentNotify(CView* sender,
                                                 QorGeNgCellAssignment* cellAssignment,
                                                 const QorGeNestedGridInfillDef* infill,
                                                 bool makeGrid)
{
  // Meant for a cell without content, so a request for no content has nothing to do and succeeds.
  if (!infill && !makeGrid)
    return true;
  if (!changeCellContent(cellAssignment, infill, makeGrid))
    return false;
  if (makeGrid)
    notifyGridStatusChange(sender, cellAssignment->nestedGrid(), cellAssignment->ownerGridDef(),
                           CGridStatusChange::kAdded);
  return true;
}

bool QorUiDocGaCompBase::removeNestedGrid(CView* sender, QorGeNgCellAssignment* cellAssignment,
                                          QorGeNestedGridDef* nestedGrid,
                                          const QorGeNestedGridDivision*, bool keep,
                                          const QorGeNestedGridInfillDef* infill)
{
  // The user chose a nested grid for a cell that already has one. The grid stays with its
  // contents, and views are not notified.
  if (keep)
    return true;
  if (!cellAssignment || !nestedGrid)
    return false;
  // The usages are collected from the grid itself, so they must be released while it still exists.
  // Setting the infill or clearing the cell destroys it.
  releaseGridUsages(nestedGrid);
  const bool done =
      infill ? setCellInfill(cellAssignment, infill->id()) : cellAssignment->clear() == Kymo::eOk;
  if (!done) {
    // The cell still holds the grid, so the usages released above are counted again.
    addGridUsages(nestedGrid);
    return false;
  }
  // The grids inside are gone: their names are free again. Views only
  // match the removed grid's address.
  addUsage(infill);
  fillNameValidator(mGridNames, kQorGaCompGrid);
  notifyGridStatusChange(sender, nestedGrid, cellAssignment->ownerGridDef(),
                         CGridStatusChange::kRemoved);
  return true;
}

bool QorUiDocGaCompBase::putNestedGridInCell(QorGeNgCellAssignment* cellAssignment)
{
  if (!cellAssignment)
    return false;
  // The defaults are taken for this cell before anything is tested or copied, as both the default
  // grid and the infill id used for undoing below are read afterwards.
  takeCellDefaults(cellAssignment);
  if (!mDefaultNestedGrid)
    return false;
  // The cell gets its own copy, and mDefaultNestedGrid stays available for the next cell.
  if (cellAssignment->setNestedGrid(gaCellsClone(*mDefaultNestedGrid)) != Kymo::eOk) {
    // The failed call may have disturbed the cell's infill, so the default id is written back if
    // it differs.
    if (cellAssignment->infillId() != mDefaultInfillId)
      cellAssignment->setInfillId(mDefaultInfillId);
    return false;
  }
  QorGeNestedGridDef* nested = cellAssignment->nestedGrid();
  // The copy brings along the assignment ids of the default grid. Without new ids, two cells
  // filled from the same default would hold assignments with equal ids.
  if (QorGeNgCellAssignment* inner = nested->defaultCellAssignment())
    inner->setId(nextCellAssignmentId());
  for (QorGeNgEdgeAssignment* edge :
       {nested->defaultBoundaryEdgeAssignment(), nested->defaultInternalEdgeAssignment()})
    if (edge)
      edge->setId(nextEdgeAssignmentId());
  // Collects the names given to the new grid and the grids inside it. If naming fails part of the
  // way, these are taken out of mGridNames so that they can be used again.
  std::vector<std::string> names;
  if (nameGridTree(nested, names))
    return true;
  for (const std::string& name : names)
    mGridNames.remove(name);
  return false;
}

namespace {

/// The new component goes out with its image, and its name into the cell.
template <class T>
bool gaCellsShowNew(T* made, T*& out, int& image, int madeImage, std::string* cell)
{
  // Written before the test, so the caller finds null and no stale pointer after a failure. The
  // image and the cell text are left untouched in that case.
  out = made;
  if (!made)
    return false;
  image = madeImage;
  gaCellsWrite(cell, made->name());
  return true;
}

} // namespace

bool QorUiDocGaCompBase::newInfillForCell(const QorGeNestedGridInfillDef* templ,
                                          QorGeNestedGridInfillDef*& infill, int& image,
                                          std::string* cell)
{
  QorGeNestedGridInfillDef* made = newInfill(templ);
  // The image is worked out before the callee tests the pointer. That works because infillImage
  // answers null with the empty image.
  return gaCellsShowNew(made, infill, image, infillImage(made), cell);
}

bool QorUiDocGaCompBase::newDivisionForCell(const QorGeNestedGridDivision* templ,
                                            QorGeNestedGridDivision*& division, int& image,
                                            std::string* cell)
{
  QorGeNestedGridDivision* made = newDivision(templ);
  return gaCellsShowNew(made, division, image, divisionImage(made), cell);
}

QorGeNgCellAssignment* QorUiDocGaCompBase::addCellWithNestedGrid(CView* sender,
                                                                 QorGeGridAssemblyDef* grid,
                                                                 std::uint16_t divisionId)
{
  if (!grid)
    return nullptr;
  // The grid gets the defaults of the document's database first and its division second, so that
  // the defaults cannot overwrite the requested division.
  std::unique_ptr<QorGeNestedGridDef> nested = qorCreateNestedGridDef(*componentSet());
  nested->applyObjectDefaults(database());
  const QorGeNestedGridDivision* first = componentSet()->divisionAt(0);
  // Id 0 asks for the first division of the set. With divisions 7 and 9 in the set, 0 gives 7 and
  // 9 gives 9; in a set without divisions the id stays 0.
  nested->setDivisionId(divisionId != 0 ? divisionId : first ? first->id() : 0);
  // A local assignment that carries the grid into addCellAssignment as the pattern for the new
  // one. The views are told about the assignment that call returns, not about this one.
  QorGeNgCellAssignment holder;
  holder.setNestedGrid(std::move(nested));
  QorGeNgCellAssignment* made = addCellAssignment(grid, &holder);
  if (made) {
    CComponentNotice notice;
    notice.component = made;
    // MFC skips the sender, which has to show the new row itself. The notice lives on the stack,
    // so views may use it during the call but must not keep its address.
    UpdateAllViews(sender, kHintAssignmentAdded, &notice);
  }
  return made;
}

// --- kinds -------------------------------------------------------------

void QorUiDocGaCompBase::copyIntoDivisionTemplate(const QorGeNestedGridDivision* division)
{
  // Kinds count from 1 and the templates from 0: a division of kind 3 goes into
  // mDivisionTemplates[2]. A division without a kind of its own is not stored.
  if (const int kind = divisionKind(division))
    mDivisionTemplates[kind - 1]->copyFrom(division);
}

// A nested grid is stored in the template, and the status of that copy is returned. For a freely
// drawn grid nothing is copied and the result is 1; for others, null included, it is 0.
int QorUiDocGaCompBase::copyIntoGridTemplate(const QorGeGridAssemblyDef* grid)
{
  if (const auto* nested = dynamic_cast<const QorGeNestedGridDef*>(grid))
    return int(mNestedGridTemplate->copyFrom(nested));
  return dynamic_cast<const QorGeCustomAssemblyDef*>(grid) ? 1 : 0;
}

// Makes a division of the template's type from the given one and puts it in the old one's place,
// or adds it if the set does not hold the old one. Callers must go on with the returned pointer:
// after a replacement the old one is deleted, and after a failure it is the old one that is
// returned.
QorGeNestedGridDivision* QorUiDocGaCompBase::changeDivisionType(QorGeNestedGridDivision* division,
                                                                QorGeNestedGridDivision& templ)
{
  if (!division)
    return nullptr;
  std::unique_ptr<QorGeNestedGridDivision> made = cloneThroughTemplate(division, templ);
  QorGeNestedGridDivision* result = made.get();
  QorGaComponentSet& set = *componentSet();
  // The address is compared, not just the id, as a division outside the set may carry the id of
  // one inside it.
  const bool inSet = componentById(kQorGaCompDivision, division->id()) == division;
  // Read now because the old division no longer exists when the answer is needed.
  const bool unnamed = division->name().empty();
  if (inSet) {
    int index = 0;
    // The search has no end test. It relies on the id index and the set holding the same
    // divisions, which is what inSet stands for.
    while (set.divisionAt(index) != division)
      ++index;
    if (set.replaceDivisionAt(index, std::move(made)) != Kymo::eOk)
      return division;
    // The set deleted the old division: only its address is used below.
    replaceComponentKey(division, result);
    // Generated names of unnamed components are kept by address. Without the move, the division
    // would lose the name the user sees.
    if (unnamed && mUnnamed)
      mUnnamed->moveComponentName(division, result);
    // The id index still points to the deleted division until this entry is overwritten. Its first
    // position belongs to the infills, hence the difference of the kinds.
    mIds[kQorGaCompDivision - kQorGaCompInfill][result->id()] = result;
    return result;
  }
  if (set.addDivision(std::move(made)) != Kymo::eOk)
    return division;
  // An added division is new to the document and needs the full registration, whereas a
  // replacement takes over the entries of the old one.
  registerComponent(result);
  indexComponent(kQorGaCompDivision, result);
  return result;
}

QorGeNestedGridDivision* QorUiDocGaCompBase::changeDivisionKind(QorGeNestedGridDivision* division,
                                                                int kind)
{
  // A kind outside 1 to 6 has no template, so the division comes back unchanged.
  if (kind < 1 || kind > 6 || !division)
    return division;
  // Stores the current values under the current kind first. After a change from kind 1 to kind 4,
  // the template of kind 1 still holds them for a change back.
  copyIntoDivisionTemplate(division);
  if (divisionKind(division) == kind)
    return division;
  QorGeNestedGridDivision* result = changeDivisionType(division, *mDivisionTemplates[kind - 1]);
  // The old division may be deleted by now. The current selection must follow the new one or it
  // would point to freed memory.
  if (result != division && mCurrentDivision == division)
    mCurrentDivision = result;
  return result;
}

// Exchanges the document's top grid and moves what refers to the old one by address: the generated
// name, the current grid and the custom flag.
bool QorUiDocGaCompBase::replaceTopGrid(std::unique_ptr<QorGeGridAssemblyDef> grid,
                                        CGridTypeChange& change)
{
  // The plain pointer is kept because the document takes the grid over on success, and `grid`
  // cannot be relied on to name it after that.
  QorGeGridAssemblyDef* made = grid.get();
  QorGeGridAssemblyDef* old = gridDefinition();
  const bool unnamed = old && old->name().empty();
  if (setGridDefinition(grid) != Kymo::eOk)
    return false; // `grid` still holds it and deletes it
  if (unnamed && mUnnamed)
    mUnnamed->moveComponentName(old, made);
  // The editor shows the grid in its place; the old one is gone.
  if (mCurrentGrid == old)
    mCurrentGrid = made;
  mIsCustomGrid = dynamic_cast<const QorGeCustomAssemblyDef*>(made) != nullptr;
  change.secondGrid = made;
  return true;
}

// The kind of change is reported in changeCode: 1 when a freely drawn grid became a nested grid, 2
// for the reverse, 3 when a nested grid got another division, and 0 when nothing changed, which is
// also the false result.
bool QorUiDocGaCompBase::changeGridKind(CGridTypeChange& change, std::string* cell,
                                        const Pair& choice)
{
  change.changeCode = 0;
  change.secondGrid = nullptr;
  QorGeGridAssemblyDef* grid = change.firstGrid;
  if (!grid)
    return false;
  auto* nested = dynamic_cast<QorGeNestedGridDef*>(grid);
  // The grid's values go into the template before any conversion, as the clone for the new kind is
  // made through a template.
  copyIntoGridTemplate(grid);
  QorGeNestedGridDivision* chosen = nullptr;
  bool toCustom = false;
  if (!choice.object) {
    int image = 0;
    // An entry without an object is valid just if it is the one for a new division. The division
    // is made without a pattern, and its name goes into the cell.
    if (choice.name != qorEdifexText(kGaCellsNewDivisionText) ||
        !newDivisionForCell(nullptr, chosen, image, cell))
      return false;
  } else {
    chosen = dynamic_cast<QorGeNestedGridDivision*>(choice.object);
    toCustom = dynamic_cast<const QorGeCustomAssemblyDef*>(choice.object) != nullptr;
  }
  if (chosen && nested) {
    QorImpObj* old = componentById(kQorGaCompDivision, nested->divisionId());
    // The division the grid already has counts as no change, so the caller gets false and
    // changeCode 0.
    if (old == chosen || nested->setDivisionId(chosen->id()) != Kymo::eOk)
      return false;
    releaseUsage(old);
    addUsage(chosen);
    change.changeCode = 3;
  } else if (chosen) {
    // A freely drawn grid becomes a nested grid of the division.
    std::unique_ptr<QorGeNestedGridDef> made = cloneThroughTemplate(grid, *mNestedGridTemplate);
    made->setDivisionId(chosen->id());
    // Counted before the exchange and taken back if that fails, so the count matches the grid that
    // ends up in the document either way.
    addUsage(chosen);
    if (!replaceTopGrid(std::move(made), change)) {
      releaseUsage(chosen);
      return false;
    }
    change.changeCode = 1;
  } else if (toCustom && nested) {
    std::unique_ptr<QorGeCustomAssemblyDef> made = cloneThroughTemplate(nested, *mTopGrid);
    // Looked up while the nested grid exists; replaceTopGrid gets rid of it, and its division id
    // could not be read any more.
    QorImpObj* division = componentById(kQorGaCompDivision, nested->divisionId());
    releaseUsage(division);
    if (!replaceTopGrid(std::move(made), change)) {
      addUsage(division);
      return false;
    }
    change.changeCode = 2;
  }
  return change.changeCode != 0;
}

// --- drops -------------------------------------------------------------

bool QorUiDocGaCompBase::applyDropItem(CView* sender, const QorUiGaCompDropData& item,
                                       QorGeGridAssemblyDef* grid, int& added)
{
  QorImpObj* object = item.object();
  // A null assignment means that adding it failed, so this both reports the result and notifies
  // the views of a success.
  const auto announce = [&](QorImpObj* assignment) {
    if (!assignment)
      return false;
    CComponentNotice notice;
    notice.component = assignment;
    UpdateAllViews(sender, kHintAssignmentAdded, &notice);
    return true;
  };
  const auto copyDefaultEdge = [&](QorGeNgEdgeAssignment* target, bool boundary) {
    // Dropping the default assignment on itself is a success without a copy, which also keeps the
    // counts still. A grid without such an assignment is a failure.
    if (!target || target == object)
      return target != nullptr;
    // The default assignment names another edge now: the counts follow it.
    const QorImpObj* before = edgeOf(target->edgeDefId(), boundary);
    if (target->copyFrom(object) != Kymo::eOk)
      return false;
    releaseUsage(before);
    addUsage(edgeOf(target->edgeDefId(), boundary));
    return true;
  };
  switch (item.itemKind()) {
  case QorUiGaCompDropData::kInfill:
  case QorUiGaCompDropData::kDivision:
    // A default item changes the content of the grid's default assignment, while another item adds
    // an assignment of its own.
    if (item.isDefault()) {
      QorGeNgCellAssignment* target = grid->defaultCellAssignment();
      if (target != object && !setCellContent(sender, target, object))
        return false;
    } else if (item.itemKind() == QorUiGaCompDropData::kInfill) {
      if (!announce(addCellAssignment(grid, object)))
        return false;
    } else if (!addCellWithNestedGrid(sender, grid, item.id())) {
      return false;
    }
    added |= item.itemKind() == QorUiGaCompDropData::kInfill ? 1 : 2;
    return true;
  case QorUiGaCompDropData::kBoundaryEdge:
  case QorUiGaCompDropData::kInternalEdge: {
    const bool boundary = item.itemKind() == QorUiGaCompDropData::kBoundaryEdge;
    if (item.isDefault()) {
      if (!copyDefaultEdge(boundary ? grid->defaultBoundaryEdgeAssignment()
                                    : grid->defaultInternalEdgeAssignment(),
                           boundary))
        return false;
    } else if (!announce(boundary ? addBoundaryEdgeAssignment(grid, object)
                                  : addInternalEdgeAssignment(grid, object))) {
      return false;
    }
    added |= boundary ? 4 : 8;
    return true;
  }
  // Other sorts of items are ignored without spoiling the result, and they set no bit.
  default:
    return true;
  }
}

bool QorUiDocGaCompBase::dropOnGrid(CView* sender, const QorUiGaCompDropDataArray& data,
                                    QorGeGridAssemblyDef* grid, int& added)
{
  // Clears the four result bits and keeps the higher ones. From 0x15 this leaves 0x10, and a
  // dropped infill and internal edge then make it 0x19.
  added &= ~0xF;
  if (!grid)
    return false;
  bool appliedAll = true;
  // The call stands on the left of && so that items after a failed one are still applied. The
  // other way round, the first failure would skip the rest.
  for (int i = 0; i < data.count(); ++i)
    appliedAll = applyDropItem(sender, data.at(i), grid, added) && appliedAll;
  return appliedAll;
}

// Tells which kind of edge the dragged edges would become in a list of the given kind, or 0 if no
// conversion applies. Dragged internal edges over the boundary list give kBoundaryEdge.
int QorUiDocGaCompBase::dropConversion(int kind, const QorUiGaCompDropDataArray& data) const
{
  // The drag data keeps its source window in 32 bits, so the owner's handle is cut to the same
  // width. Window handles have no more significant bits, even in a 64-bit process.
  if (!isEditorLive() || data.sourceWindow() != std::uint32_t(std::uintptr_t(mOwner)))
    return 0;
  if (kind == kQorGaCompBoundaryEdge && data.containsKind(QorUiGaCompDropData::kInternalEdge))
    return QorUiGaCompDropData::kBoundaryEdge;
  if (kind == kQorGaCompInternalEdge && data.containsKind(QorUiGaCompDropData::kBoundaryEdge))
    return QorUiGaCompDropData::kInternalEdge;
  return 0;
}

// --- panes and selection -------------------------------------------------

bool QorUiDocGaCompBase::showViewInPane(int pane, const CRuntimeClass* viewClass)
{
  if (!mSplitter)
    return false;
  // A view of the right class is kept and told so with itself as the hint object, which saves
  // rebuilding the pane. With a null sender the hint reaches that view too.
  if (CView* view = mSplitter->getPaneView(pane); view && view->IsKindOf(viewClass)) {
    UpdateAllViews(nullptr, kHintViewKept, view);
    return true;
  }
  return mSplitter->replacePaneView(pane, viewClass, false);
}

// Accepts both the view constants and the four component kinds. The kinds share one list view,
// which is kept when the kind changes, so callers set mCurrentListKind first.
bool QorUiDocGaCompBase::showView(int viewKind, int pane)
{
  if (!isEditorLive())
    return false;
  switch (viewKind) {
  case kViewGridDefinition:
    return showViewInPane(pane, RUNTIME_CLASS(QorUiFvGridDefinitionEditor));
  case kViewElementGroups:
    return showViewInPane(pane, RUNTIME_CLASS(QorUiLvElementGroups));
  case kQorGaCompInfill:
  case kQorGaCompDivision:
  case kQorGaCompBoundaryEdge:
  case kQorGaCompInternalEdge:
    return showViewInPane(pane, RUNTIME_CLASS(QorUiFvElementList));
  case kViewInfill:
    return showViewInPane(pane, RUNTIME_CLASS(QorUiFvInfillParameterEditor));
  case kViewDivision:
    return showViewInPane(pane, RUNTIME_CLASS(QorUiFvDivisionParameterEditor));
  case kViewEdge:
    return showViewInPane(pane, RUNTIME_CLASS(QorUiFvEdgeParameterEditor));
  case kViewMessage:
    return showViewInPane(pane, RUNTIME_CLASS(QorUiFvMessage));
  default:
    // Each view is a CView, so a pane that has one keeps it here and just gets the hint. The
    // result is false because the requested kind is unknown.
    showViewInPane(pane, RUNTIME_CLASS(CView));
    return false;
  }
}

int QorUiDocGaCompBase::selectGrid(CView*, QorGeGridAssemblyDef* grid)
{
  // Set before the pane is shown, so that a view made or refreshed by that call finds the new
  // grid.
  mCurrentGrid = grid;
  showView(kViewGridDefinition, 1);
  return 0;
}

int QorUiDocGaCompBase::selectListKind(CView*, int kind)
{
  // The tree now stands on a component group, so no grid is current.
  mCurrentGrid = nullptr;
  mCurrentListKind = kind;
  showView(kind, 1);
  return 0;
}

// Shows the list for a clicked group in the last pane. 0 also covers the case where the groups are
// not in the middle pane; 1 means that the item stands for no component kind.
int QorUiDocGaCompBase::selectElementGroup(QorUiLvElementGroups* groups, int item)
{
  if (!groups || !mSplitter || !dynamic_cast<QorUiLvElementGroups*>(mSplitter->getPaneView(1)))
    return 0;
  const int kind = groups->kindOfItem(item);
  // The range test relies on the infill, division and the two edge kinds being numbered without a
  // gap.
  if (kind < kQorGaCompInfill || kind > kQorGaCompInternalEdge)
    return 1;
  mCurrentListKind = kind;
  showView(kind, 2);
  return 0;
}

int QorUiDocGaCompBase::selectListItem(QorUiFvElementList* list, int index)
{
  if (!list || !mSplitter || !dynamic_cast<QorUiFvElementList*>(mSplitter->getPaneView(1)))
    return 0;
  const int kind = list->kind;
  if (kind < kQorGaCompInfill || kind > kQorGaCompInternalEdge)
    return 1;
  // Infills and divisions have an editor each, while both edge kinds share one. showComponent
  // finds out which edge it got.
  return showComponent(list,
                       kind == kQorGaCompInfill     ? kViewInfill
                       : kind == kQorGaCompDivision ? kViewDivision
                                                    : kViewEdge,
                       list->itemData(index));
}

// Remembers the component as the current one of its kind and shows its editor in the last pane. A
// component of the wrong class makes the current one null, and the pane is still shown. An unknown
// view kind gives 1.
int QorUiDocGaCompBase::showComponent(CView*, int viewKind, QorImpObj* component)
{
  switch (viewKind) {
  case kViewInfill:
    mCurrentInfill = dynamic_cast<QorGeNestedGridInfillDef*>(component);
    break;
  case kViewDivision:
    mCurrentDivision = dynamic_cast<QorGeNestedGridDivision*>(component);
    break;
  case kViewEdge: {
    mCurrentEdge = dynamic_cast<QorGeNestedGridEdgeDef*>(component);
    // Ids alone would not tell the groups apart, so the edge found under the id is compared by
    // address with the given one.
    const bool boundary = mCurrentEdge && edgeOf(mCurrentEdge->id(), true) == mCurrentEdge;
    const bool internal = mCurrentEdge && edgeOf(mCurrentEdge->id(), false) == mCurrentEdge;
    mCurrentEdgeImage = boundary   ? kGaCellsImageBoundary
                        : internal ? kGaCellsImageInternal
                                   : kGaCellsImageNone;
    break;
  }
  case kViewMessage:
    break;
  default:
    return 1;
  }
  showView(viewKind, 2);
  return 0;
}

int QorUiDocGaCompBase::selectTreeNode(CView* sender, QorImpObj* node)
{
  if (auto* cell = dynamic_cast<QorGeNgCellAssignment*>(node)) {
    // An infill has an editor of its own; a cell with a nested grid or without content gets the
    // message view instead.
    if (cell->infillId() != 0)
      return showComponent(sender, kViewInfill, componentById(kQorGaCompInfill, cell->infillId()));
    // A message names what the cell holds instead.
    const QorGeNestedGridDef* nested = cell->nestedGrid();
    // The message view has to be in the pane before the hint is sent, or there would be no view to
    // take the text.
    showComponent(sender, kViewMessage, nullptr);
    const std::string text = nested ? qorEdifexText(kGaCellsGridCellText, displayName(nested))
                                    : qorEdifexText(kGaCellsEmptyCellText);
    CMessageNotice notice;
    // Points to a local string, which lives as long as the UpdateAllViews call. A view must copy
    // the text if it wants to keep it.
    notice.text = &text;
    UpdateAllViews(sender, kHintMessage, &notice);
    return 0;
  }
  if (auto* edge = dynamic_cast<QorGeNgEdgeAssignment*>(node)) {
    const bool boundary = edgeAssignmentImage(mCurrentGrid, edge) == kGaCellsImageBoundary;
    return showComponent(sender, kViewEdge, edgeOf(edge->edgeDefId(), boundary));
  }
  // Tested before the general grid class. A nested grid is a grid assembly definition too and
  // would otherwise be handled as the top grid.
  if (auto* nested = dynamic_cast<QorGeNestedGridDef*>(node))
    return showComponent(sender, kViewDivision,
                         componentById(kQorGaCompDivision, nested->divisionId()));
  if (dynamic_cast<QorGeGridAssemblyDef*>(node))
    return showComponent(sender, kViewDivision, mTopGrid.get());
  return 1;
}

// --- element list rows ---------------------------------------------------

Kymo::ErrorStatus QorUiDocGaCompBase::renameListItem(QorUiFvElementList* list, int index,
                                                     const std::string& name)
{
  QorImpObj* component = list ? list->itemData(index) : nullptr;
  // A null list or component becomes -1 and so ends in eInvalidInput, as does a component whose
  // class does not fit the list's kind.
  switch (component ? list->kind : -1) {
  case kQorGaCompInfill:
    if (auto* infill = dynamic_cast<QorGeNestedGridInfillDef*>(component))
      return renameInfill(list, infill, name);
    break;
  case kQorGaCompDivision:
    if (auto* division = dynamic_cast<QorGeNestedGridDivision*>(component))
      return renameDivision(list, division, name);
    break;
  case kQorGaCompBoundaryEdge:
  case kQorGaCompInternalEdge:
    if (auto* edge = dynamic_cast<QorGeNestedGridEdgeDef*>(component))
      return renameEdge(list, edge, name);
    break;
  default:
    break;
  }
  return Kymo::eInvalidInput;
}

// On return, indices holds the rows whose components were deleted, so the list can remove exactly
// those. Rows without a component and refused deletions are taken out.
void QorUiDocGaCompBase::deleteListSelection(QorUiFvElementList* list, std::vector<int>& indices)
{
  if (!list) {
    indices.clear();
    return;
  }
  // Runs from the back, because erasing an entry shifts those behind it, which have been handled
  // by then. The decrement in the test lets the unsigned counter stop at 0.
  for (std::size_t i = indices.size(); i-- > 0;) {
    QorImpObj* component = list->itemData(indices[i]);
    if (!component || !deleteComponent(list, component, list->kind))
      indices.erase(indices.begin() + std::ptrdiff_t(i));
  }
}

// Removes the rows whose components are in use and tells whether any row is left. From rows 2, 5
// and 7 with the component of 5 in use, 2 and 7 remain. Without a list the rows are not touched.
bool QorUiDocGaCompBase::keepUnusedSelection(const QorUiFvElementList* list,
                                             std::vector<int>& indices) const
{
  for (std::size_t i = indices.size(); list && i-- > 0;) {
    const QorImpObj* component = list->itemData(indices[i]);
    // Rows with index -1 or without a component have nothing that could be in use and stay in the
    // selection.
    if (indices[i] != -1 && component && isUsed(component))
      indices.erase(indices.begin() + std::ptrdiff_t(i));
  }
  return !indices.empty();
}

bool QorUiDocGaCompBase::infillRefersToStyle(const QorImpObj* infill)
{
  auto* styled = dynamic_cast<const QorGeNestedGridInfillStyled*>(infill);
  return styled && !styled->styleId().isNull();
}

void QorUiDocGaCompBase::gridLabelAndImage(const QorGeGridAssemblyDef* grid, std::string& label,
                                           int& image) const
{
  label = grid ? displayName(grid) : std::string();
  // A nested grid shows its division's picture, as the division's own items do.
  image = QorUiGaCompImages::gridImage(grid, componentSet());
}

// --- context menus ---------------------------------------------------------

namespace {

enum : UINT { kGaCellsMenu = 2414, kGaCellsCopyCommand = 0xE122, kGaCellsPasteCommand = 0xE125 };
// Zero-based positions of the popups within the menu resource, as GetSubMenu expects them.
// Reordering that resource means changing these.
constexpr int kGaCellsGridMenu = 5;
constexpr int kGaCellsGroupsMenu = 6;
constexpr int kGaCellsGroupMenu = 7;

} // namespace

// Shows one popup and returns the chosen command. 0 means that the user left the menu, and also
// that the menu or popup could not be had.
int QorUiDocGaCompBase::trackMenu(CView* sender, POINT point, int subMenu, bool purgeable)
{
  CMenu menu;
  {
    // The block keeps the switch to this module's resources as short as the loading, so it is over
    // before the menu runs its own message loop.
    QorRmResourceSwitch resources(qorEdifexAppName());
    if (!menu.LoadMenu(kGaCellsMenu))
      return 0;
  }
  CMenu* popup = menu.GetSubMenu(subMenu);
  if (!popup)
    return 0;
  for (const UINT command : {UINT(kMenuNew), UINT(kGaCellsCopyCommand), UINT(kGaCellsPasteCommand)})
    popup->EnableMenuItem(command, MF_BYCOMMAND | MF_GRAYED);
  if (!purgeable)
    popup->EnableMenuItem(kMenuPurge, MF_BYCOMMAND | MF_GRAYED);
  CWnd* owner = sender ? static_cast<CWnd*>(sender) : CWnd::FromHandle(mOwner);
  // The choice comes back as the result and is not sent to the owner as a command, so the caller
  // has to carry it out.
  return popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, point.x, point.y,
                               owner);
}

int QorUiDocGaCompBase::gridContextMenu(CView* sender, POINT point, QorGeGridAssemblyDef* grid,
                                        std::vector<QorGeNestedGridDef*>& newGrids)
{
  const int command = trackMenu(sender, point, kGaCellsGridMenu, true);
  newGrids.clear();
  // Division id 0 gives the new grid the first division of the set. The grid is handed back in
  // newGrids, which stays empty for any other command.
  if (command == kMenuNestedGridCell)
    if (QorGeNgCellAssignment* cell = addCellWithNestedGrid(sender, grid, 0);
        cell && cell->nestedGrid())
      newGrids.push_back(cell->nestedGrid());
  return command;
}

void QorUiDocGaCompBase::componentContextMenu(CView* sender, POINT point,
                                              const std::vector<int>& kinds, int subMenu,
                                              int command, const PurgeChoice& choose)
{
  // Asked before the menu opens, to grey the purge entry. It is tested again below because a
  // command passed in by the caller skips the menu.
  const bool purgeable = hasUnusedComponents(kinds);
  if (command == 0)
    command = trackMenu(sender, point, subMenu, purgeable);
  if (command == kMenuPurge && purgeable)
    purgeUnused(sender, kinds, choose);
}

// The entry for all kinds gets the menu of the groups and purges the four kinds together; a single
// kind gets the menu of one group. Any other value shows no menu.
void QorUiDocGaCompBase::kindContextMenu(CView* sender, POINT point, int kind,
                                         const PurgeChoice& choose)
{
  if (kind == kQorGaCompAll)
    componentContextMenu(
        sender, point,
        {kQorGaCompDivision, kQorGaCompInfill, kQorGaCompBoundaryEdge, kQorGaCompInternalEdge},
        kGaCellsGroupsMenu, 0, choose);
  else if (kind >= kQorGaCompInfill && kind <= kQorGaCompInternalEdge)
    componentContextMenu(sender, point, {kind}, kGaCellsGroupMenu, 0, choose);
}

void QorUiDocGaCompBase::selectionContextMenu(QorUiFvElementList* list,
                                              const std::vector<int>& selection, POINT point,
                                              int command, const PurgeChoice& choose)
{
  if (!list)
    return;
  const bool selected = !selection.empty();
  // With rows selected, a purge covers the kind the list shows. Without a selection it covers all
  // four kinds, with the menu to match.
  const std::vector<int> kinds =
      selected ? std::vector<int>{list->kind}
               : std::vector<int>{kQorGaCompInfill, kQorGaCompDivision, kQorGaCompBoundaryEdge,
                                  kQorGaCompInternalEdge};
  componentContextMenu(list, point, kinds, selected ? kGaCellsGroupMenu : kGaCellsGroupsMenu,
                       command, choose);
}

void QorUiDocGaCompBase::fillInfillKinds(CComboBox& control) const
{
  // A filled box is left alone, so repeated calls do not double the entries.
  if (control.GetCount() > 0)
    return;
  // AddString returns where the entry landed, which in a sorted box need not be the end. The image
  // index stored with it identifies the choice independently of position and language.
  control.SetItemData(control.AddString(qorEdifexText(kGaCellsPlainInfillText).c_str()),
                      kGaCellsImageInfill);
  if (offersStyleInfills())
    control.SetItemData(control.AddString(qorEdifexText(kGaCellsStyleInfillText).c_str()),
                        kGaCellsImageStyledInfill);
}
