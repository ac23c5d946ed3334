// QorUiFvGridDefinitionEditor.cpp - the grid-definition editor: its rows
// come from the assignments controller, its changes go through the
// document, and its column layout and expanded categories are remembered.
#include "QorUiFvGridDefinitionEditor.h"

#include "EdifexApp.h"
#include "KyAfxMenu.h"
#include "KyWinCommCtrl.h"
#include "KyWinUser.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorRegDefs.h"
#include "QorRmWindows.h"
#include "QorUiDocGaCompBase.h"
#include "QorUiGaCompDropData.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaCompServices.h"

namespace {

// Keeps a category tree of one grid's assignments in step with the document. Tree notices enter
// through OnNotify, are sorted out by onCategoryNotice and become document calls, after which the
// row and the preview are brought up to date. Changes made elsewhere arrive in OnUpdate as hints
// and patch the rows that use the changed component. mGrid, the grid being edited, and
// mAssignments, its rows, are shared by nearly the whole class, so a handler that replaces the
// grid must move mGrid before the rows are rebuilt.
enum : unsigned {
  kGdeNoSpecifierText = 3648,
  kGdeExplicitText = 3649,
  kGdeLocationText = 3650,
  kGdeNameTitle = 3958,
  kGdeElementTitle = 3766,
  kGdeTypeTitle = 3624,
  kGdeIndexTitle = 3625,
  kGdeMenu = 2414,
  kGdeButtonBitmap = 1091,
  kGdeButtonMask = 1092,
  kGdeCopyCommand = 0xE122,
  kGdePasteCommand = 0xE125,
};
constexpr int kGdeBoundaryRow = QorUiGaCompAssignments::kBoundaryRow;
// Positions of the submenus within kGdeMenu: the first serves when a row is selected, the second
// when none is.
constexpr int kGdeRowMenu = 0;
constexpr int kGdeNoRowMenu = 1;
constexpr double kGdeNameShare = 0.25;
/// Button by icon index in the strip: new cell, boundary edge, internal edge, delete.
constexpr int kGdeButtonOrder[] = {QorUiFvGridDefinitionEditor::kNewCellButton,
                                   QorUiFvGridDefinitionEditor::kNewBoundaryEdgeButton,
                                   QorUiFvGridDefinitionEditor::kNewInternalEdgeButton,
                                   QorUiFvGridDefinitionEditor::kDeleteButton};

using Doc = QorUiDocGaCompBase;
using Rows = QorUiGaCompAssignments;

/// Redrawing of a window switched on or off; nothing without a window.
void gdeRedraw(CWnd& window, bool on)
{
  if (window.GetSafeHwnd())
    window.SendMessage(WM_SETREDRAW, on ? TRUE : FALSE, 0);
}

// The cast is unchecked and right only while the notice's item is a row; a null item stays null.
// onHeaderChanged deals with categories and therefore reads notice.item directly.
CCatDisplayItem* gdeRowOf(const NMCATEGORY& notice)
{
  return static_cast<CCatDisplayItem*>(notice.item);
}

} // namespace

IMPLEMENT_DYNCREATE(QorUiFvGridDefinitionEditor, QorUiFvGridAssemblyComponent)

BEGIN_MESSAGE_MAP(QorUiFvGridDefinitionEditor, QorUiFvGridAssemblyComponent)
ON_BN_CLICKED(QorUiFvGridDefinitionEditor::kNewBoundaryEdgeButton, onNewBoundaryEdge)
ON_BN_CLICKED(QorUiFvGridDefinitionEditor::kNewCellButton, onNewCell)
ON_BN_CLICKED(QorUiFvGridDefinitionEditor::kNewInternalEdgeButton, onNewInternalEdge)
ON_BN_CLICKED(QorUiFvGridDefinitionEditor::kDeleteButton, onDelete)
END_MESSAGE_MAP()

QorUiFvGridDefinitionEditor::QorUiFvGridDefinitionEditor() : QorUiFvGridAssemblyComponent(kTemplate)
{
}

QorUiFvGridDefinitionEditor::~QorUiFvGridDefinitionEditor() = default;

// Turns a text shown in the type cell back into a choice by comparing it with the same resource
// strings. The location text has two meanings: kBoundarySides on a row of kind kGdeBoundaryRow,
// kLocation on a row of another kind. A text that matches none of the three gives kUnknownType.
int QorUiFvGridDefinitionEditor::specifierChoice(const std::string& text, int rowKind)
{
  if (text == qorEdifexText(kGdeNoSpecifierText))
    return kNoSpecifier;
  if (text == qorEdifexText(kGdeLocationText))
    return rowKind == kGdeBoundaryRow ? kBoundarySides : kLocation;
  if (text == qorEdifexText(kGdeExplicitText))
    return kExplicit;
  return kUnknownType;
}

QorUniqueNameValidator* QorUiFvGridDefinitionEditor::nameValidator()
{
  QorUiDocGaCompBase* doc = GetDocument();
  return doc ? doc->validatorForKind(kQorGaCompGrid) : nullptr;
}

void QorUiFvGridDefinitionEditor::DoDataExchange(CDataExchange* dx)
{
  QorUiFvGridAssemblyComponent::DoDataExchange(dx);
  DDX_Control(dx, kTree, mTree);
  DDX_Control(dx, kNewCellButton, mNewCell);
  DDX_Control(dx, kNewBoundaryEdgeButton, mNewBoundaryEdge);
  DDX_Control(dx, kNewInternalEdgeButton, mNewInternalEdge);
  DDX_Control(dx, kDeleteButton, mDelete);
  DDX_Control(dx, kFrame, mFrame);
}

void QorUiFvGridDefinitionEditor::OnInitialUpdate()
{
  QorUiFvGridAssemblyComponent::OnInitialUpdate();
  refresh();
}

void QorUiFvGridDefinitionEditor::layoutControls()
{
  QorUiButtonIcon* buttons[] = {&mNewCell, &mNewBoundaryEdge, &mNewInternalEdge, &mDelete};
  for (QorUiButtonIcon* button : buttons)
    addDynamicControl(button, 0, 0, 100, 100);
  addDynamicControl(&mFrame, 0, 100, 100, 100);
  addDynamicControl(&mTree, 0, 100, 0, 100);
  // The image list is built once and reused if the controls are laid out again. The resource
  // switch lasts for this block alone, while the bitmap and its mask are loaded.
  if (!mButtonImages.GetSafeHandle()) {
    QorRmResourceSwitch resources(qorEdifexAppName());
    QorUiGaCompServices::createImageList(mButtonImages, kGdeButtonBitmap, kGdeButtonMask);
  }
  // The index picks both the button and its icon, so buttons[] must keep the order of the strip
  // given at kGdeButtonOrder: icon 0 goes to mNewCell, icon 3 to mDelete.
  for (int i = 0; i < 4; ++i)
    if (buttons[i]->GetSafeHwnd() && mButtonImages.GetSafeHandle())
      buttons[i]->setIcon(ImageList_GetIcon(mButtonImages.GetSafeHandle(), i, ILD_NORMAL), true);
  // Several rows go at once, and rows keep the model's order.
  mAssignments.modifyStyle(0,
                           CATS_COLLAPSED | CATS_KEEPEMPTYCATEGORIES | CATS_HEADER |
                               CATS_MULTISELECT | CATS_UNSORTEDITEMS,
                           true);
  mAssignments.attachTreeView(&mTree);
  if (QorUiDocGaCompBase* doc = GetDocument())
    mAssignments.setImageList(&doc->images().imageList(), QorUiGaCompImages::kCategoryGlyphs);
  mTree.setSortCategories(false);
  const unsigned titles[] = {kGdeNameTitle, kGdeElementTitle, kGdeTypeTitle, kGdeIndexTitle};
  for (int column = 0; column < 4; ++column)
    mTree.setColumnText(column, qorEdifexText(titles[column]));
  if (mTree.GetSafeHwnd()) {
    RECT client{};
    mTree.GetClientRect(&client);
    mTree.setColumnWidths(client.right - client.left, kGdeNameShare);
  }
  // Passing false skips the search for a deletable row, so the button starts disabled until a
  // later check finds one selected.
  updateDeleteButton(false);
  // Each button's own window text doubles as its tool tip; an id without a control is passed over.
  for (const int id : kGdeButtonOrder)
    if (CWnd* button = GetDlgItem(id))
      toolTip().addTool(button, std::string(button->GetWindowText()).c_str());
}

BOOL QorUiFvGridDefinitionEditor::DestroyWindow()
{
  // Must come before the tree is detached and its window destroyed, because saveSettings does
  // nothing once mTree has no window.
  saveSettings();
  mAssignments.detachTreeView();
  return QorUiFvGridAssemblyComponent::DestroyWindow();
}

void QorUiFvGridDefinitionEditor::loadSettings()
{
  QorUiDocGaCompBase* doc = GetDocument();
  // The settings key names where the layout is kept; with an empty key nothing is loaded here, nor
  // stored by saveSettings.
  if (!doc || doc->settingsKey().empty() || !mTree.GetSafeHwnd())
    return;
  mTree.loadLayout(QorRegDefsUi(doc->database(), qorEdifexApp(), doc->settingsKey()));
}

void QorUiFvGridDefinitionEditor::saveSettings()
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc || doc->settingsKey().empty() || !mTree.GetSafeHwnd())
    return;
  mTree.saveLayout(QorRegDefsUi(doc->database(), qorEdifexApp(), doc->settingsKey()));
}

// Rows are rebuilt only when the document's current grid is another object than mGrid, so a
// repeated call for the same grid keeps rows and selection and merely repaints. Without a current
// grid the rows are emptied and the result is false.
bool QorUiFvGridDefinitionEditor::refresh()
{
  QorUiDocGaCompBase* doc = GetDocument();
  // Both branches below run on to the call that switches redrawing on again; a return in between
  // would leave the view unpainted.
  gdeRedraw(*this, false);
  bool shown = false;
  if (QorGeGridAssemblyDef* current = doc ? doc->currentGrid() : nullptr) {
    shown = true;
    if (current != mGrid) {
      mGrid = current;
      // The document needs no test here, as current can only have come from it.
      doc->validatorForKind(kQorGaCompGrid)->setCurrentName(doc->displayName(mGrid));
      fillRows();
    }
  } else {
    mGrid = nullptr;
    mAssignments.removeAllItems();
  }
  gdeRedraw(*this, true);
  // Switching redrawing on doesn't paint what changed meanwhile, hence the explicit invalidation.
  // The handle is tested because InvalidateRect with a null window repaints every window on the
  // screen.
  if (m_hWnd)
    ::InvalidateRect(m_hWnd, nullptr, TRUE);
  return shown;
}

void QorUiFvGridDefinitionEditor::fillRows()
{
  QorUiDocGaCompBase* doc = GetDocument();
  gdeRedraw(mTree, false);
  mAssignments.setGrid(doc, mGrid);
  // The first row starts out selected and becomes the document's current object. A grid that
  // yields no rows skips this and leaves the document's selection as it was.
  if (mAssignments.getItemCount() > 0) {
    mAssignments.selectByIndex(0, true);
    mAssignments.ensureVisible(*mAssignments.getItemPtr(0));
    updateDeleteButton(true);
    makeCurrent(*mAssignments.getItemPtr(0));
  }
  // Comes after setGrid, so that the remembered expansion meets the categories just built.
  loadSettings();
  gdeRedraw(mTree, true);
  markForRedraw(&mTree);
  redrawMarked();
}

void QorUiFvGridDefinitionEditor::makeCurrent(const CCategoryData& row)
{
  if (QorUiDocGaCompBase* doc = GetDocument())
    doc->selectTreeNode(this, Rows::rowObject(row));
}

QorImpObj* QorUiFvGridDefinitionEditor::rowObjectAt(int index) const
{
  const CCatDisplayItem* row = mAssignments.getItemPtr(index);
  return row ? Rows::rowObject(*row) : nullptr;
}

// Completes the creation of a row for newAssignment: the tree's selection, the document's current
// object, the preview and the delete button are brought into line together. An index without a row
// changes nothing.
void QorUiFvGridDefinitionEditor::selectRow(int index)
{
  QorUiDocGaCompBase* doc = GetDocument();
  CCatDisplayItem* row = mAssignments.getItemPtr(index);
  if (!doc || !row)
    return;
  // A row of a collapsed category has no line to show it on.
  mAssignments.expandCategory(row->getCategory().c_str(), true);
  mAssignments.selectByIndex(index, true);
  mAssignments.ensureVisible(*row);
  makeCurrent(*row);
  doc->updatePreview(false);
  updateDeleteButton(true);
}

// The rows the delete button must not count are the grid itself and its three default assignments.
// Without a grid everything is fixed, and that test has to stand first because the others go
// through mGrid.
bool QorUiFvGridDefinitionEditor::isFixed(const QorImpObj* object) const
{
  return !mGrid || object == mGrid || object == mGrid->defaultCellAssignment() ||
         object == mGrid->defaultBoundaryEdgeAssignment() ||
         object == mGrid->defaultInternalEdgeAssignment();
}

// With check true the button is enabled as soon as one selected row is not fixed, so a selection
// mixing a default assignment with an ordinary one enables it. With check false it is disabled
// without looking at the rows.
void QorUiFvGridDefinitionEditor::updateDeleteButton(bool check)
{
  if (!mDelete.GetSafeHwnd())
    return;
  // The search starts at -1, before the first row, and each call continues after the row found
  // last; a negative result ends it.
  if (check)
    for (int i = -1; (i = mAssignments.getNextItem(i, kCatNextSelected)) >= 0;)
      if (QorImpObj* object = rowObjectAt(i); object && !isFixed(object)) {
        if (!mDelete.IsWindowEnabled())
          mDelete.EnableWindow(TRUE);
        return;
      }
  if (!mDelete.IsWindowEnabled())
    return;
  // A disabled window that keeps the focus swallows the keyboard input, so the focus moves to a
  // neighbouring button before the delete button is disabled. Having no focus window at all is
  // treated the same way.
  const HWND focus = ::GetFocus();
  if (!focus || focus == mDelete.m_hWnd)
    mNewInternalEdge.SetFocus();
  mDelete.EnableWindow(FALSE);
}

// The three creation buttons share this path and differ only in the document's member function
// passed as add.
void QorUiFvGridDefinitionEditor::newAssignment(AddRow add)
{
  if (QorUiDocGaCompBase* doc = GetDocument()) {
    // The selected row's assignment is copied where it fits.
    const int selected = mAssignments.getNextItem(-1, kCatNextSelected);
    // With no row selected both arguments are -1. A negative result means there is no new row to
    // show, and the selection stays where it was.
    if (const int index = (doc->*add)(this, selected, selected); index >= 0)
      selectRow(index);
  }
}

void QorUiFvGridDefinitionEditor::onNewBoundaryEdge()
{
  newAssignment(&QorUiDocGaCompBase::addBoundaryEdgeAssignmentRow);
}

void QorUiFvGridDefinitionEditor::onNewCell()
{
  newAssignment(&QorUiDocGaCompBase::addCellAssignmentRow);
}

void QorUiFvGridDefinitionEditor::onNewInternalEdge()
{
  newAssignment(&QorUiDocGaCompBase::addInternalEdgeAssignmentRow);
}

void QorUiFvGridDefinitionEditor::onDelete()
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc)
    return;
  bool removed = false;
  // Runs backwards because removing a row shifts those after it. With rows 2 and 3 selected, 3
  // goes first and 2 keeps its index; running forwards, old row 3 would move to 2 and be skipped.
  for (int i = mAssignments.getItemCount() - 1; i >= 0; --i) {
    CCatDisplayItem* row = mAssignments.getItemPtr(i);
    QorImpObj* object = Rows::rowObject(*row);
    // The order of the tests matters: deleteAssignment changes the model, so it is reached only
    // for selected rows with an object. The row goes once the document has agreed; a refused one
    // stays in the tree.
    if (object && mAssignments.isSelected(i) && doc->deleteAssignment(this, mGrid, object)) {
      mAssignments.removeItem(*row);
      removed = true;
    }
  }
  if (!removed)
    return;
  // The line holding the focus after the removals is selected, which gives updateDeleteButton
  // below a selection to judge. If no row has the focus, this step is left out.
  if (mTree.GetSafeHwnd())
    if (CCatDisplayItem* focused = mTree.itemAt(mTree.GetNextItem(-1, LVNI_FOCUSED))) {
      mAssignments.selectItem(*focused, false);
      mAssignments.ensureVisible(*focused);
    }
  doc->updatePreview(false);
  updateDeleteButton(true);
}

// A node without a row in this tree is ignored, since getItemPtr then gives null. The row's
// present image is handed back in, as only the specifier is to change.
void QorUiFvGridDefinitionEditor::refreshSpecifierRow(const QorImpObj* node,
                                                      const QorIndexSpecifier* specifier)
{
  const int index = mAssignments.rowOf(node);
  if (CCatDisplayItem* row = mAssignments.getItemPtr(index))
    mAssignments.showSpecifier(*row, specifier, row->image, mAssignments.measuringOf(mGrid));
}

// The cell count is tested first because a row may end before the type cell; such a row gives an
// empty text, as does a node without a row.
std::string QorUiFvGridDefinitionEditor::typeText(const QorImpObj* node) const
{
  const CCatDisplayItem* row = mAssignments.getItemPtr(mAssignments.rowOf(node));
  return row && row->getSubItemCount() > Rows::kTypeCell
             ? row->getSubItem(Rows::kTypeCell).getText()
             : std::string();
}

// Carries out commands from both the keyboard and the context menu. The creation and delete
// commands reuse the button ids, so a menu entry and a button end in the same handler. The row may
// be null when the menu was opened away from a row, and insert and rename then do nothing.
void QorUiFvGridDefinitionEditor::runCommand(CCatDisplayItem* row, int command)
{
  switch (command) {
  case kNewBoundaryEdgeButton:
    onNewBoundaryEdge();
    return;
  case kNewCellButton:
    onNewCell();
    return;
  case kNewInternalEdgeButton:
    onNewInternalEdge();
    return;
  case kDeleteButton:
    onDelete();
    return;
  case kInsertCommand:
    if (!row)
      return;
    // The category of the row decides what is created: insert on a cell row makes a cell
    // assignment, on a boundary edge row a boundary edge assignment. A row in none of the three
    // categories creates nothing.
    if (row->getCategory() == mAssignments.cellCategory())
      onNewCell();
    else if (row->getCategory() == mAssignments.boundaryEdgeCategory())
      onNewBoundaryEdge();
    else if (row->getCategory() == mAssignments.internalEdgeCategory())
      onNewInternalEdge();
    return;
  case kRenameCommand:
    if (row)
      mAssignments.renameItem(*row, &mTree);
    return;
  default:
    return;
  }
}

// --- notifications ---------------------------------------------------------

BOOL QorUiFvGridDefinitionEditor::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // Id and window must both match before lParam is read as one of the tree's own structures below.
  if (header && header->idFrom == UINT_PTR(kTree) && header->hwndFrom == mTree.GetSafeHwnd()) {
    if (header->code == LVN_BEGINDRAG) {
      *result = onBeginDrag();
      return TRUE;
    }
    // The test relies on the category codes being consecutive. A code inside the range without a
    // case in onCategoryNotice is answered with 0 and does not reach the base class.
    if (header->code >= CATN_SELECTITEM && header->code <= CATN_GETBUTTONIMAGE) {
      *result = onCategoryNotice(*reinterpret_cast<NMCATEGORY*>(lParam));
      return TRUE;
    }
  }
  return QorUiFvGridAssemblyComponent::OnNotify(wParam, lParam, result);
}

LRESULT QorUiFvGridDefinitionEditor::onCategoryNotice(NMCATEGORY& notice)
{
  switch (notice.hdr.code) {
  case CATN_SELECTITEM:
    return onRowChanged(notice);
  case CATN_SELECTCATEGORY:
    return onHeaderChanged(notice);
  case CATN_BEGINLABELEDIT:
    return onBeginLabelEdit(notice);
  case CATN_ENDLABELEDIT:
    return onEndLabelEdit(notice);
  case CATN_GETLIST:
    return onGetChoices(notice);
  // The position onGetChoices returns for an element counts entries in the order they were added;
  // a sorting list box would make it point at another entry.
  case CATN_GETLISTSTYLE:
    // The element and index lists keep their order.
    if (cellIndexOf(notice) != Rows::kTypeCell && notice.data)
      *reinterpret_cast<DWORD*>(notice.data) &= ~DWORD(CBS_SORT);
    return 0;
  case CATN_VALUECHANGED:
    return onCellChanged(notice);
  case CATN_BUTTONCLICK:
    return onCellButton(notice);
  case CATN_KEYDOWN:
    return onRowKey(notice);
  case CATN_CONTEXTMENU:
    return onRowContextMenu(notice);
  default:
    return 0;
  }
}

// Identifies the cell by address: the notice's sub item is compared with the row's own value, type
// and index cells. The cell count is checked before a cell is fetched, as rows may have fewer. No
// row, no sub item or no match gives -2, which the callers' switches leave to their default.
int QorUiFvGridDefinitionEditor::cellIndexOf(const NMCATEGORY& notice)
{
  CCatDisplayItem* row = gdeRowOf(notice);
  if (!row || !notice.subItem)
    return -2;
  for (const int cell : {kCatValueCell, int(Rows::kTypeCell), int(Rows::kIndexCell)})
    if ((cell < row->getSubItemCount()) && &row->getSubItem(cell) == notice.subItem)
      return cell;
  return -2;
}

LRESULT QorUiFvGridDefinitionEditor::onRowChanged(const NMCATEGORY& notice)
{
  // The notice's value holds state bits. In a multiple selection the document follows the row that
  // has the focus, while the delete button is judged anew at every change.
  if ((notice.value & LVIS_FOCUSED) && gdeRowOf(notice) && Rows::rowObject(*gdeRowOf(notice)))
    makeCurrent(*gdeRowOf(notice));
  updateDeleteButton(true);
  return 0;
}

LRESULT QorUiFvGridDefinitionEditor::onHeaderChanged(const NMCATEGORY& notice)
{
  QorUiDocGaCompBase* doc = GetDocument();
  // A category has no object to make current, so the document is given a caption to show instead.
  if (doc && notice.item && (notice.value & LVIS_FOCUSED)) {
    std::string caption;
    mAssignments.categoryCaption(notice.item->getLabel(), mGrid, caption);
    doc->showMessage(this, caption);
  }
  updateDeleteButton(true);
  return 0;
}

LRESULT QorUiFvGridDefinitionEditor::onBeginLabelEdit(const NMCATEGORY& notice)
{
  QorUiDocGaCompBase* doc = GetDocument();
  CCatDisplayItem* row = gdeRowOf(notice);
  if (!row || !doc)
    return 1;
  // The tree hands over its edit box, limited here to the names the drawing allows.
  QorUiGaCompServices::limitNameLengthIfAny(reinterpret_cast<CEdit*>(notice.data));
  const auto* cell = dynamic_cast<const QorGeNgCellAssignment*>(Rows::rowObject(*row));
  // A grid and a cell holding a nested grid take their names from the grid names; the remaining
  // assignments are checked among the assignment names. Telling the validator the label being
  // edited keeps the row's own name from counting as taken.
  const bool gridName = Rows::rowObject(*row) == mGrid || (cell && cell->nestedGrid());
  QorUniqueNameValidator& names =
      gridName ? *doc->validatorForKind(kQorGaCompGrid) : doc->assignmentNames();
  names.setCurrentName(row->getLabel());
  return 0;
}

// Answers 1 when the rename fails, and the document's current object is then left alone. After a
// rename that succeeded the row is made current again.
LRESULT QorUiFvGridDefinitionEditor::onEndLabelEdit(const NMCATEGORY& notice)
{
  CCatDisplayItem* row = gdeRowOf(notice);
  if (!row || !GetDocument())
    return 1;
  const Kymo::ErrorStatus status = mAssignments.renameFromLabel(this, *row);
  if (status != Kymo::eOk)
    return 1;
  makeCurrent(*row);
  return 0;
}

LRESULT QorUiFvGridDefinitionEditor::onGetChoices(const NMCATEGORY& notice)
{
  CCatDisplayItem* row = gdeRowOf(notice);
  auto* entries = reinterpret_cast<std::vector<std::string>*>(notice.data);
  if (!row || !entries)
    return -1;
  switch (cellIndexOf(notice)) {
  case kCatValueCell: {
    // The choices are kept in the member because onCellChanged later finds the picked one there by
    // its text. Refilling starts from empty, so choices of another row can't linger.
    mElementChoices.clear();
    const QorImpObj* current = mAssignments.elementChoices(mGrid, *row, mElementChoices);
    int chosen = -1;
    for (const auto& choice : mElementChoices) {
      // The size is read before the entry is added and so is its position: if the list came in
      // empty and the third choice is the current element, the result is 2. Testing chosen for a
      // negative value keeps the first match when an object occurs twice.
      if (current && choice.object == current && chosen < 0)
        chosen = int(entries->size());
      entries->push_back(choice.name);
    }
    return chosen;
  }
  case Rows::kTypeCell:
    return mAssignments.typeChoices(*row, *notice.subItem, *entries);
  case Rows::kIndexCell: {
    // Here the entries are not filled but searched as they came in, ignoring case. The first one
    // equal to the cell's text is chosen, -1 when none is.
    const std::string text = notice.subItem->getText();
    for (std::size_t i = 0; i < entries->size(); ++i)
      if (CString((*entries)[i].c_str()).CompareNoCase(text.c_str()) == 0)
        return LRESULT(i);
    return -1;
  }
  default:
    return -1;
  }
}

LRESULT QorUiFvGridDefinitionEditor::onCellChanged(const NMCATEGORY& notice)
{
  QorUiDocGaCompBase* doc = GetDocument();
  CCatDisplayItem* row = gdeRowOf(notice);
  QorImpObj* object = row ? Rows::rowObject(*row) : nullptr;
  if (!doc || !object)
    return 1;
  const std::string text = notice.subItem->getText();
  switch (cellIndexOf(notice)) {
  case kCatValueCell: {
    // Only names offered by the last onGetChoices are accepted; another text is answered with 1.
    // Where two choices share a name, the first one is taken.
    const auto chosen = std::find_if(mElementChoices.begin(), mElementChoices.end(),
                                     [&](const auto& choice) { return choice.name == text; });
    if (chosen == mElementChoices.end())
      return 1;
    // A copy, so that the choice stays valid even if mElementChoices is refilled while the
    // document works.
    const Rows::Pair choice = *chosen;
    // The grid's own row changes the kind of the grid, which may put another object in place of
    // mGrid, so it takes a separate path.
    if (object == mGrid)
      return changeGridType(*row, choice);
    std::string cell = text;
    int image = Rows::kNoRow;
    // The document may alter both the text and the image through these arguments, which is why the
    // row below shows cell and not the text that was picked. Until then image holds the value for
    // none.
    if (!doc->applyAssignmentChoice(this, mGrid, object, &cell, choice, image))
      return 1;
    row->setValue(qorCatTextValue(cell));
    // The image is applied to cell assignments alone; an edge row keeps the one it has.
    if (dynamic_cast<QorGeNgCellAssignment*>(object))
      mAssignments.refreshCellRow(*row, image, isFixed(object));
    makeCurrent(*row);
    doc->updatePreview(false);
    return 0;
  }
  case Rows::kTypeCell:
    if (!doc->applyIndexSpecifierChoice(this, this, object, text))
      return 1;
    doc->updatePreview(false);
    return 0;
  case Rows::kIndexCell:
    if (!mAssignments.commitSpecifierText(mGrid, *row))
      return 1;
    doc->updatePreview(false);
    return 0;
  default:
    return 0;
  }
}

LRESULT QorUiFvGridDefinitionEditor::onCellButton(const NMCATEGORY& notice)
{
  CCatDisplayItem* row = gdeRowOf(notice);
  auto* text = reinterpret_cast<std::string*>(notice.data);
  if (!row || !text || cellIndexOf(notice) != Rows::kIndexCell)
    return 1;
  // The string belongs to the tree and is written in place, so it is emptied before the edit puts
  // the new specifier into it.
  text->clear();
  if (!mAssignments.editSpecifierByButton(this, mGrid, *row, *text))
    return 1;
  if (QorUiDocGaCompBase* doc = GetDocument())
    doc->updatePreview(false);
  return 0;
}

LRESULT QorUiFvGridDefinitionEditor::changeGridType(CCatDisplayItem& row,
                                                    const QorUiGaCompAssignments::Pair& choice)
{
  QorUiDocGaCompBase* doc = GetDocument();
  Doc::CGridTypeChange change;
  change.firstGrid = mGrid;
  std::string cell = row.getValueText();
  if (!doc->changeGridKind(change, &cell, choice))
    return 1;
  // In this case another grid object takes over, and mGrid moves to it before the rows are built
  // from it. The layout is saved while the old rows still stand and loaded after the rebuild, so
  // the expansion carries over. Since row is used again further down, rebuildForGrid has to keep
  // it alive. Otherwise the grid object stays and its row merely gets a new image and division
  // text.
  if ((change.changeCode == 1 || change.changeCode == 2) && change.secondGrid) {
    mGrid = change.secondGrid;
    gdeRedraw(mTree, false);
    saveSettings();
    mAssignments.rebuildForGrid(mGrid, row);
    loadSettings();
    gdeRedraw(mTree, true);
  } else {
    std::string division;
    row.image = mAssignments.gridDivisionText(mGrid, division);
    row.setValue(qorCatTextValue(division));
  }
  // Sent once mGrid is settled, so that whatever this notice sets off in this view already meets
  // the new grid.
  doc->notifyGridChanged(this, change);
  makeCurrent(row);
  doc->updatePreview(false);
  return 0;
}

LRESULT QorUiFvGridDefinitionEditor::onRowKey(const NMCATEGORY& notice)
{
  CCatDisplayItem* row = gdeRowOf(notice);
  if (!row || !GetDocument())
    return 1;
  // The key sits in the low word, and anything in the high word makes the key ignored: 0x2E alone
  // is the delete key and goes on, 0x1002E stops here.
  if (notice.data >> 16)
    return 0;
  switch (UINT(notice.data & 0xFFFF)) {
  case VK_INSERT:
    runCommand(row, kInsertCommand);
    break;
  case VK_DELETE:
    // The state of the button stands for the question whether something can be deleted, so
    // updateDeleteButton has to run after each change of selection.
    if (mDelete.GetSafeHwnd() && mDelete.IsWindowEnabled())
      runCommand(row, kDeleteButton);
    break;
  case VK_F2:
    runCommand(row, kRenameCommand);
    break;
  default:
    break;
  }
  return 0;
}

LRESULT QorUiFvGridDefinitionEditor::onRowContextMenu(const NMCATEGORY& notice)
{
  const auto* at = reinterpret_cast<const POINT*>(notice.data);
  if (!at)
    return 0;
  CMenu menu;
  {
    // The resource switch ends with this block, before the menu is shown and a command runs.
    QorRmResourceSwitch resources(qorEdifexAppName());
    if (!menu.LoadMenu(kGdeMenu))
      return 0;
  }
  CCatDisplayItem* row = gdeRowOf(notice);
  const bool selected = mAssignments.getNextItem(-1, kCatNextSelected) >= 0;
  CMenu* popup = menu.GetSubMenu(selected ? kGdeRowMenu : kGdeNoRowMenu);
  if (!popup)
    return 0;
  if (selected)
    popup->EnableMenuItem(kGdeCopyCommand, MF_BYCOMMAND | MF_GRAYED);
  popup->EnableMenuItem(kGdePasteCommand, MF_BYCOMMAND | MF_GRAYED);
  if (row) {
    if (!(row->itemFlags & CATF_RENAME))
      popup->EnableMenuItem(kRenameCommand, MF_BYCOMMAND | MF_GRAYED);
    if (Rows::rowObject(*row) == mGrid)
      popup->EnableMenuItem(kInsertCommand, MF_BYCOMMAND | MF_GRAYED);
  }
  if (!mDelete.GetSafeHwnd() || !mDelete.IsWindowEnabled())
    popup->EnableMenuItem(kDeleteButton, MF_BYCOMMAND | MF_GRAYED);
  // TPM_RETURNCMD makes the call return the chosen id instead of sending a command message, and 0
  // means the menu was dismissed. The point is in screen coordinates. The popup belongs to menu,
  // which must therefore live until the call returns.
  const int command =
      popup->TrackPopupMenu(TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, at->x, at->y, &mTree);
  if (command)
    runCommand(row, command);
  return 0;
}

LRESULT QorUiFvGridDefinitionEditor::onBeginDrag()
{
  QorUiDocGaCompBase* doc = GetDocument();
  if (!doc)
    return 1;
  // The drag carries the objects of the selected rows, not their indexes. The list and the source
  // window are both set before transferTreeSelection, so they are in place when the drag begins.
  selectedRows.clear();
  for (int i = -1; (i = mAssignments.getNextItem(i, kCatNextSelected)) >= 0;)
    selectedRows.push_back(rowObjectAt(i));
  qorSetGaCompDragSourceWindow(m_hWnd);
  return doc->transferTreeSelection(this, 0) ? 0 : 1;
}

// --- hints -------------------------------------------------------------------

template <class Uses, class Apply>
void QorUiFvGridDefinitionEditor::updateRows(Uses uses, Apply apply)
{
  // uses picks the rows by their object and apply alters each before it is refreshed. apply must
  // not add or remove rows, because the loop walks by index.
  for (int i = 0; i < mAssignments.getItemCount(); ++i) {
    CCatDisplayItem& row = *mAssignments.getItemPtr(i);
    if (const QorImpObj* object = Rows::rowObject(row); object && uses(object)) {
      apply(row);
      mAssignments.refreshItem(row);
    }
  }
}

namespace {

/// The division the cell's nested grid, or the grid itself, uses.
std::uint16_t gdeDivisionIdOf(const QorImpObj* object, const QorGeGridAssemblyDef* editedGrid)
{
  const QorGeNestedGridDef* nested = nullptr;
  if (auto* cell = dynamic_cast<const QorGeNgCellAssignment*>(object))
    nested = cell->nestedGrid();
  else if (object == editedGrid)
    nested = dynamic_cast<const QorGeNestedGridDef*>(editedGrid);
  // 0 stands for no division: an edge assignment, a cell without a nested grid or an edited grid
  // that is not a nested one. usesDivision rejects 0, so such rows are never matched.
  return nested ? nested->divisionId() : 0;
}

// A null component or one of another class gives 0, and the matchers below refuse that id, so a
// hint about the wrong kind of component updates no row.
template <class T> std::uint16_t gdeIdOf(const QorImpObj* component)
{
  auto* typed = dynamic_cast<const T*>(component);
  return typed ? typed->id() : 0;
}

} // namespace

// Patches the rows in place instead of refilling the tree. Rows are matched by id: renaming an
// infill with id 7 sets the value of each cell row whose infillId() is 7. A hint object of an
// unexpected class casts to null and its hint is dropped.
void QorUiFvGridDefinitionEditor::followHint(LPARAM hint, CObject* hintObject)
{
  QorUiDocGaCompBase* doc = GetDocument();
  const auto* rename = dynamic_cast<const Doc::CNameChange*>(hintObject);
  const std::string newName = rename && rename->newName ? *rename->newName : std::string();
  const auto setValue = [&](CCatDisplayItem& row) { row.setValue(qorCatTextValue(newName)); };
  // The inner function holds the id by value, because it runs inside updateRows, after the call
  // that made it has returned.
  const auto usesInfill = [](std::uint16_t id) {
    return [id](const QorImpObj* object) {
      auto* cell = dynamic_cast<const QorGeNgCellAssignment*>(object);
      return id != 0 && cell && cell->infillId() == id;
    };
  };
  const auto usesDivision = [this](std::uint16_t id) {
    return [this, id](const QorImpObj* object) {
      return id != 0 && gdeDivisionIdOf(object, mGrid) == id;
    };
  };
  switch (hint) {
  case Doc::kHintInfillRenamed:
    if (rename)
      updateRows(usesInfill(gdeIdOf<QorGeNestedGridInfillDef>(rename->component)), setValue);
    return;
  case Doc::kHintInfillStyle:
    if (const auto* change = dynamic_cast<const Doc::CInfillStyleChange*>(hintObject)) {
      // An infill whose style was taken away gets the general infill image; otherwise the document
      // supplies the one for the infill.
      const int image = change->newStyle.isNull() ? int(QorUiGaCompImages::kInfill)
                                                  : doc->infillImage(change->infill);
      updateRows(usesInfill(gdeIdOf<QorGeNestedGridInfillDef>(change->infill)),
                 [&](CCatDisplayItem& row) { row.image = image; });
    }
    return;
  case Doc::kHintDivisionRenamed:
    if (rename)
      updateRows(usesDivision(gdeIdOf<QorGeNestedGridDivision>(rename->component)), setValue);
    return;
  case Doc::kHintDivisionType:
    if (const auto* change = dynamic_cast<const Doc::CDivTypeChange*>(hintObject)) {
      const int image = QorUiGaCompImages::divisionImage(change->division);
      updateRows(usesDivision(gdeIdOf<QorGeNestedGridDivision>(change->division)),
                 [&](CCatDisplayItem& row) { row.image = image; });
    }
    return;
  case Doc::kHintGridRenamed:
    // Only a rename of the edited grid itself counts here. It changes the row's label, whereas the
    // other renames change the value cell.
    if (rename && rename->component == mGrid)
      if (CCatDisplayItem* row = mAssignments.getItemPtr(mAssignments.rowOf(mGrid)))
        mAssignments.relabelRow(*row, newName);
    return;
  case Doc::kHintEdgeRenamed:
    if (rename) {
      const std::uint16_t id = gdeIdOf<QorGeNestedGridEdgeDef>(rename->component);
      updateRows(
          [id](const QorImpObj* object) {
            auto* edge = dynamic_cast<const QorGeNgEdgeAssignment*>(object);
            return id != 0 && edge && edge->edgeDefId() == id;
          },
          setValue);
    }
    return;
  case Doc::kHintAssignmentAdded:
    if (const auto* added = dynamic_cast<const Doc::CComponentNotice*>(hintObject))
      addDroppedRow(added->component);
    return;
  default:
    return;
  }
}

void QorUiFvGridDefinitionEditor::addDroppedRow(QorImpObj* assignment)
{
  QorUiDocGaCompBase* doc = GetDocument();
  const int measuring = mAssignments.measuringOf(mGrid);
  // Stays -1 when the assignment belongs to another grid or is neither a cell nor an edge.
  // getItemPtr then finds no row, and the method ends without touching selection or preview.
  int index = -1;
  // A drop on a nested grid in the tree adds to that grid, not to this one.
  if (auto* cell = dynamic_cast<QorGeNgCellAssignment*>(assignment)) {
    if (cell->ownerGridDef() == mGrid)
      index = mAssignments.addCellAssignmentRow(cell, measuring, false);
  } else if (auto* edge = dynamic_cast<QorGeNgEdgeAssignment*>(assignment)) {
    if (edge->ownerGridDef() == mGrid)
      index = mAssignments.addEdgeAssignmentRow(edge, Doc::edgeAssignmentImage(mGrid, edge),
                                                measuring, false);
  }
  CCatDisplayItem* row = mAssignments.getItemPtr(index);
  if (!row)
    return;
  mAssignments.selectByIndex(index, true);
  mAssignments.ensureVisible(*row);
  // The document is used untested because OnUpdate passes hints on only while there is one. Unlike
  // selectRow, this path does not make the new row the document's current object.
  doc->updatePreview(false);
  updateDeleteButton(true);
}

void QorUiFvGridDefinitionEditor::OnUpdate(CView* sender, LPARAM hint, CObject* hintObject)
{
  if (hint == Doc::kHintViewKept) {
    if (hintObject == this) {
      // Saved before refresh, which may rebuild the rows and load the layout again; column changes
      // made since the last save would otherwise be lost.
      saveSettings();
      refresh();
      ::InvalidateRect(m_hWnd, nullptr, TRUE);
      ::UpdateWindow(m_hWnd);
    }
    return;
  }
  // The hints from the renamed infill to the added assignment must keep consecutive values for
  // this test. Those in the range end here even without a hint object; the rest go to the base
  // class.
  if (hint >= Doc::kHintInfillRenamed && hint <= Doc::kHintAssignmentAdded) {
    if (hintObject && GetDocument())
      followHint(hint, hintObject);
    return;
  }
  QorUiFvGridAssemblyComponent::OnUpdate(sender, hint, hintObject);
}
