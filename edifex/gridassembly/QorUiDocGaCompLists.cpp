// QorUiDocGaCompLists.cpp - components as the rows of list views and the
// choices of combo boxes: one way of adding and selecting for either kind
// of control, whatever the view that fills it.
#include <string_view>

#include "KyWinCommCtrl.h"
#include "KyWinUser.h"
#include "QorGeCustomGrid.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorUiDocGaCompBase.h"
#include "QorUiGaCompImages.h"
#include "QorUiGaUnnamedComponents.h"

namespace {

// Fills list views, extended combo boxes and plain combo boxes through one helper, which asks the
// window for its class name and sends the messages that class understands. The document's add
// methods settle a label, an image and a component, and the helper stores the component's address
// as the item's data. That address is the way back: selecting searches for it, and making a new
// component reads it from a row to find a template. Items do not own what they point to.
enum : int {
  kGaListImageTopGrid = 11,
  kGaListImageInfill = 12,
  kGaListImageBoundary = 15,
  kGaListImageInternal = 16,
};

enum class GaListControl { kListView, kComboBoxEx, kComboBox, kOther };

GaListControl gaListControlOf(HWND control)
{
  // The buffer starts zeroed, so a failed GetClassName leaves an empty name, which ends as kOther.
  // Whole names are compared: "ComboBoxEx32" is not taken for "ComboBox", and a control registered
  // under a class name of its own is kOther.
  char name[32] = {};
  GetClassName(control, name, sizeof name);
  const std::string_view cls(name);
  if (cls == WC_LISTVIEW)
    return GaListControl::kListView;
  if (cls == WC_COMBOBOXEX)
    return GaListControl::kComboBoxEx;
  if (cls == WC_COMBOBOX)
    return GaListControl::kComboBox;
  return GaListControl::kOther;
}

// Adds one item and returns its zero-based index, or a negative number when the control is of
// another kind or refuses the item. A null component gives an item with data 0.
int gaListAdd(CWnd& control, const std::string& label, int image, const QorImpObj* data)
{
  const HWND handle = control.m_hWnd;
  const auto param = reinterpret_cast<LPARAM>(data);
  switch (gaListControlOf(handle)) {
  case GaListControl::kListView: {
    LVITEM item;
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    // The count is the index just past the last row: with three rows the new one asks for index 3.
    // A self-sorting list may place it elsewhere, so callers should use the returned index.
    item.iItem = int(SendMessage(handle, LVM_GETITEMCOUNT, 0, 0));
    item.pszText = const_cast<char*>(label.c_str());
    item.iImage = image;
    item.lParam = param;
    return int(SendMessage(handle, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
  }
  case GaListControl::kComboBoxEx: {
    COMBOBOXEXITEM item;
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
    item.iItem = -1;
    item.pszText = const_cast<char*>(label.c_str());
    // Both images are set alike so that the icon stays the same when the item is selected.
    item.iImage = item.iSelectedImage = image;
    item.lParam = param;
    return int(SendMessage(handle, CBEM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)));
  }
  case GaListControl::kComboBox: {
    const auto index =
        SendMessage(handle, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(label.c_str()));
    // CB_ADDSTRING carries no item data, so a second message attaches it at the returned index,
    // which a sorting combo box chooses itself. An error comes back as a negative index and is
    // passed on with nothing attached. A plain combo box ignores the image.
    if (index >= 0)
      SendMessage(handle, CB_SETITEMDATA, WPARAM(index), param);
    return int(index);
  }
  case GaListControl::kOther:
    break;
  }
  return -1;
}

/// The item count of a list view or combo box; 0 for another control.
int gaListCount(CWnd& control)
{
  const HWND handle = control.m_hWnd;
  switch (gaListControlOf(handle)) {
  case GaListControl::kListView:
    return int(SendMessage(handle, LVM_GETITEMCOUNT, 0, 0));
  // An extended combo box answers the plain messages for count and item data, so both combo kinds
  // share one path here and in gaListData.
  case GaListControl::kComboBoxEx:
  case GaListControl::kComboBox:
    return int(SendMessage(handle, CB_GETCOUNT, 0, 0));
  case GaListControl::kOther:
    break;
  }
  return 0;
}

/// What the item carries as data; 0 for none.
LPARAM gaListData(CWnd& control, int index)
{
  const HWND handle = control.m_hWnd;
  if (gaListControlOf(handle) == GaListControl::kListView) {
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = index;
    // Zeroed beforehand so that a row that cannot be read yields no data.
    item.lParam = 0;
    SendMessage(handle, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    return item.lParam;
  }
  const LRESULT data = SendMessage(handle, CB_GETITEMDATA, WPARAM(index), 0);
  // CB_ERR is -1 and would otherwise reach the caller as a pointer value.
  return data == CB_ERR ? 0 : data;
}

/// The component's own name, else the fallback.
template <class T> std::string gaListChoiceLabel(const T* component, const std::string& fallback)
{
  return component && !component->name().empty() ? component->name() : fallback;
}

const std::string& gaListNoText()
{
  // Static, so the returned reference stays valid after the call.
  static const std::string none;
  return none;
}

} // namespace

// Rows are labelled by displayName, whereas the choices further down use the component's own name
// or a fallback text.
int QorUiDocGaCompBase::addInfillRow(CWnd& control, const QorGeNestedGridInfillDef* infill,
                                     int image) const
{
  return gaListAdd(control, displayName(infill), image, infill);
}

int QorUiDocGaCompBase::addDivisionRow(CWnd& control, const QorGeNestedGridDivision* division) const
{
  return gaListAdd(control, displayName(division), divisionImage(division), division);
}

int QorUiDocGaCompBase::addEdgeRow(CWnd& control, const QorGeNestedGridEdgeDef* edge,
                                   int image) const
{
  return gaListAdd(control, displayName(edge), image, edge);
}

int QorUiDocGaCompBase::addBoundaryEdgeRow(CWnd& control, const QorGeNestedGridEdgeDef* edge) const
{
  return addEdgeRow(control, edge, kGaListImageBoundary);
}

int QorUiDocGaCompBase::addInternalEdgeRow(CWnd& control, const QorGeNestedGridEdgeDef* edge) const
{
  return addEdgeRow(control, edge, kGaListImageInternal);
}

int QorUiDocGaCompBase::addTopGridRow(CWnd& control) const
{
  return gaListAdd(control, mUnnamed ? mUnnamed->topGridText() : gaListNoText(),
                   kGaListImageTopGrid, mTopGrid.get());
}

int QorUiDocGaCompBase::addInfillChoice(CWnd& combo, const QorGeNestedGridInfillDef* infill) const
{
  return addInfillItem(
      combo, infill, gaListChoiceLabel(infill, mUnnamed ? mUnnamed->infillText() : gaListNoText()));
}

int QorUiDocGaCompBase::addDivisionChoice(CWnd& combo,
                                          const QorGeNestedGridDivision* division) const
{
  return addDivisionItem(
      combo, division,
      gaListChoiceLabel(division, mUnnamed ? mUnnamed->divisionText() : gaListNoText()));
}

// The image follows the edge itself, not the method that was called: a boundary edge passed to
// addInternalEdgeChoice still gets image 15, and only its fallback text is the internal one.
int QorUiDocGaCompBase::addEdgeChoice(CWnd& combo, const QorGeNestedGridEdgeDef* edge,
                                      const std::string& fallback) const
{
  const int image = isBoundaryEdge(edge) ? kGaListImageBoundary : kGaListImageInternal;
  return gaListAdd(combo, gaListChoiceLabel(edge, fallback), image, edge);
}

int QorUiDocGaCompBase::addBoundaryEdgeChoice(CWnd& combo, const QorGeNestedGridEdgeDef* edge) const
{
  return addEdgeChoice(combo, edge, mUnnamed ? mUnnamed->boundaryEdgeText() : gaListNoText());
}

int QorUiDocGaCompBase::addInternalEdgeChoice(CWnd& combo, const QorGeNestedGridEdgeDef* edge) const
{
  return addEdgeChoice(combo, edge, mUnnamed ? mUnnamed->internalEdgeText() : gaListNoText());
}

int QorUiDocGaCompBase::addInfillItem(CWnd& control, const QorGeNestedGridInfillDef* infill,
                                      const std::string& label) const
{
  return gaListAdd(control, label, kGaListImageInfill, infill);
}

int QorUiDocGaCompBase::addDivisionItem(CWnd& control, const QorGeNestedGridDivision* division,
                                        const std::string& label) const
{
  return gaListAdd(control, label, divisionImage(division), division);
}

// Compares addresses only and never follows the pointer. The first item with this data is
// selected; null therefore finds the first item added without a component. When nothing matches,
// the selection stays as it was and the result is false.
bool QorUiDocGaCompBase::selectItemWithData(CWnd& control, const QorImpObj* data)
{
  const HWND handle = control.m_hWnd;
  const auto param = reinterpret_cast<LPARAM>(data);
  const GaListControl kind = gaListControlOf(handle);
  if (kind == GaListControl::kListView) {
    LVFINDINFO find;
    find.flags = LVFI_PARAM;
    find.lParam = param;
    const auto index =
        SendMessage(handle, LVM_FINDITEM, WPARAM(-1), reinterpret_cast<LPARAM>(&find));
    if (index < 0)
      return false;
    LVITEM state;
    state.state = state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessage(handle, LVM_SETITEMSTATE, WPARAM(index), reinterpret_cast<LPARAM>(&state));
    return true;
  }
  if (kind == GaListControl::kOther)
    return false;
  const auto count = SendMessage(handle, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessage(handle, CB_GETITEMDATA, WPARAM(i), 0) == param) {
      SendMessage(handle, CB_SETCURSEL, WPARAM(i), 0);
      return true;
    }
  return false;
}

int QorUiDocGaCompBase::newComponentInList(int kind, CWnd& control, int index)
{
  // A row's data is taken for a template only while it is one of this
  // document's components: a row left over from a deleted one is none.
  const QorImpObj* templ = nullptr;
  // The range check comes first, so index -1 (no row) or a control of another kind, whose count is
  // 0, leaves the template null.
  if (index >= 0 && index < gaListCount(control))
    if (const auto* data = reinterpret_cast<const QorImpObj*>(gaListData(control, index));
        mUsage.contains(data))
      templ = data;
  QorImpObj* made = newComponentOfKind(kind, templ);
  // A failed creation is sent to the default case and gives -1. The casts below rely on
  // newComponentOfKind returning the class that belongs to the kind asked for.
  switch (made ? kind : -1) {
  case kQorGaCompInfill:
    return addInfillRow(control, static_cast<QorGeNestedGridInfillDef*>(made), infillImage(made));
  case kQorGaCompDivision:
    return addDivisionRow(control, static_cast<QorGeNestedGridDivision*>(made));
  case kQorGaCompBoundaryEdge:
    return addBoundaryEdgeRow(control, static_cast<QorGeNestedGridEdgeDef*>(made));
  case kQorGaCompInternalEdge:
    return addInternalEdgeRow(control, static_cast<QorGeNestedGridEdgeDef*>(made));
  default:
    return -1;
  }
}

void QorUiDocGaCompBase::fillDivisionKinds(CComboBoxEx& combo, int measuringChoice,
                                           int selectedKind)
{
  images().fillDivisionTypeCombo(combo, measuringChoice, selectedKind);
}

// The id is written to the caller's object and the same reference is returned, so the call can
// stand inside an expression.
KyDbObjectId& QorUiDocGaCompBase::styleIdForChoice(KyDbObjectId& result, const std::string& choice)
{
  result = images().infillStyleId(choice, database());
  return result;
}
