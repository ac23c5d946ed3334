// QorUiGaCompServices.cpp - the component editor's shared texts, item
// lookups by item data and component classifications.
#include "QorUiGaCompServices.h"

#include <algorithm>
#include <cstring>

#include "EdifexApp.h"
#include "KyAfxModule.h"
#include "KyWinDialog.h"
#include "KyWinPaint.h"
#include "QorCurtainWallGridParts.h"
#include "QorEditBoxNames.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorStrList.h"
#include "QorUiControlHelpers.h"
#include "QorUiDlgCheckList.h"
#include "QorUiDlgGaCompPurge.h"

namespace {

/// Tree and list codes; the same numbers are the pictures.
enum : int {
  // Codes 2 to 11 and 13 have no name here; viewKindOfCode takes 2 to 11 as grid definitions and
  // refuses 13.
  kServicesTopCode = 0,
  // Has two uses in addElementGroupsToTree: the top item's picture while selected, and the
  // `select` value that asks for the top item.
  kServicesTopSelected = 1,
  kServicesInfillCode = 12,
  kServicesDivisionCode = 14,
  kServicesBoundaryCode = 15,
  kServicesInternalCode = 16,
};

// Text ids that the constructor resolves once through qorEdifexText; later calls read the stored
// strings.
enum : unsigned {
  kServicesNameTitle = 3958,
  kServicesElementTitle = 3766,
  kServicesElementsText = 3767,
  kServicesInfillsText = 3770,
  kServicesDivisionsText = 3765,
  kServicesBoundaryEdgesText = 3753,
  kServicesInternalEdgesText = 3772,
  kServicesInfillExtra = 3757,
  kServicesGridExtra = 3755,
  kServicesEdgeExtra = 3756,
};

/// The place words: start, middle, end measuring chords, then along the curve.
constexpr unsigned kServicesPlaceWords[] = {3785, 3773, 3768, 3751, 3773, 3786};

// CompareNoCase answers 0 for equal texts, so "Mullion" and "MULLION" match.
bool servicesSameText(const CString& a, const std::string& b)
{
  return a.CompareNoCase(b.c_str()) == 0;
}

} // namespace

QorUiGaCompServices::QorUiGaCompServices()
    : nameTitle(qorEdifexText(kServicesNameTitle)),
      elementTitle(qorEdifexText(kServicesElementTitle)),
      elementsText(qorEdifexText(kServicesElementsText)),
      infillsText(qorEdifexText(kServicesInfillsText)),
      divisionsText(qorEdifexText(kServicesDivisionsText)),
      boundaryEdgesText(qorEdifexText(kServicesBoundaryEdgesText)),
      internalEdgesText(qorEdifexText(kServicesInternalEdgesText)),
      infillExtraChoice(qorEdifexText(kServicesInfillExtra)),
      gridExtraChoice(qorEdifexText(kServicesGridExtra)),
      edgeExtraChoice(qorEdifexText(kServicesEdgeExtra))
{
  {
    // The bitmaps are looked up in the current resource module, so the scope must be open before
    // createImageList runs. The inner braces end it before the place words are loaded.
    const KyAfxResourceScope resources(kyWinResourceModule(qorEdifexAppName().c_str()));
    createImageList(mPlaceIcons, kPlaceIconsBitmap, kPlaceIconsMask);
  }
  // The order of the ids is what placeWordIndices relies on: 0 to 2 for chords, 3 to 5 along the
  // curve. The middle word is stored twice so that both runs have the same layout.
  for (const unsigned id : kServicesPlaceWords)
    mPlaceWords.push_back(qorEdifexText(id));
}

bool QorUiGaCompServices::createImageList(CImageList& list, UINT bitmapId, UINT maskId)
{
  return qorCreateImageList(list, bitmapId, maskId, 16);
}

int QorUiGaCompServices::viewKindOfCode(int code)
{
  switch (code) {
  case kServicesTopCode:
    return 1;
  case kServicesInfillCode:
    return 2;
  case kServicesDivisionCode:
    return 3;
  case kServicesBoundaryCode:
    return 4;
  case kServicesInternalCode:
    return 5;
  default:
    // Code 7 gives 0, while 1, 13 and 17 give -1. Code 1 is a picture and a `select` value, but no
    // item carries it as data.
    return code >= 2 && code <= 11 ? 0 : -1;
  }
}

int QorUiGaCompServices::viewKindOfListItem(const CListCtrl& list, int index)
{
  const auto data = static_cast<INT_PTR>(list.GetItemData(index));
  // The whole pointer-sized value is compared with -1 before it is narrowed to int. The list must
  // hold group codes as item data, not component pointers.
  return data == -1 ? -1 : viewKindOfCode(int(data));
}

void QorUiGaCompServices::viewKindsOfListSelection(const CListCtrl& list, std::vector<int>& kinds)
{
  // The caller's vector is overwritten, not extended. With the divisions and boundary edges rows
  // selected it ends as {3, 4}.
  kinds.clear();
  // Starting from -1 makes the search include item 0; each later call continues after the item
  // just found.
  for (int i = list.GetNextItem(-1, LVNI_SELECTED); i >= 0; i = list.GetNextItem(i, LVNI_SELECTED))
    kinds.push_back(viewKindOfListItem(list, i));
  // An empty selection stands for all four groups, in numeric order rather than in the order the
  // list shows them.
  if (kinds.empty())
    kinds = {2, 3, 4, 5};
}

void QorUiGaCompServices::placeWordIndices(int measuringChoice, int& start, int& middle, int& end)
{
  // Along the curve gives 3, 4, 5. Any other choice, kQorGaMeasureNotApplicable included, gives 0,
  // 1, 2, so the results are valid for placeWord whatever is passed.
  const int first = measuringChoice == kQorGaMeasureAlongCurve ? 3 : 0;
  start = first;
  middle = first + 1;
  end = first + 2;
}

int QorUiGaCompServices::measuringChoiceOfDivision(const QorImpObj* component)
{
  // A null component fails the cast as well, so the callers below can pass on a lookup result
  // without testing it first.
  const auto* division = dynamic_cast<const QorGeNestedGridDivision*>(component);
  if (!division)
    return kQorGaMeasureNotApplicable;
  return division->measuresAlongCurve() ? kQorGaMeasureAlongCurve : kQorGaMeasureChords;
}

int QorUiGaCompServices::measuringChoiceOfGrid(const QorImpObj* grid, const QorGaComponentSet* set)
{
  const auto* nested = dynamic_cast<const QorGeNestedGridDef*>(grid);
  if (!nested || !set)
    return kQorGaMeasureNotApplicable;
  // The grid stores its division by id, and the set turns the id into the object. An id for which
  // the set answers null ends as not applicable in measuringChoiceOfDivision.
  return measuringChoiceOfDivision(set->divisionById(nested->divisionId()));
}

int QorUiGaCompServices::measuringChoiceOfAssignment(const QorImpObj* assignment,
                                                     const QorGaComponentSet* set)
{
  // An assignment has no measuring of its own here: the path goes from the cell or edge assignment
  // to its owner grid, and from there to that grid's division. Null or another class falls through
  // to not applicable.
  if (const auto* cell = dynamic_cast<const QorGeNgCellAssignment*>(assignment))
    return measuringChoiceOfGrid(cell->ownerGridDef(), set);
  if (const auto* edge = dynamic_cast<const QorGeNgEdgeAssignment*>(assignment))
    return measuringChoiceOfGrid(edge->ownerGridDef(), set);
  return kQorGaMeasureNotApplicable;
}

int QorUiGaCompServices::divisionKind(const QorImpObj* component)
{
  // Null is kept apart from an unknown class: it gives kQorGaDivisionNone, while an object that
  // matches none of the six classes gives kQorGaDivisionOther. The casts are tried in turn and the
  // first match decides, so a class derived from one of these must be tested before its base.
  if (!component)
    return kQorGaDivisionNone;
  if (dynamic_cast<const QorGeNestedGridDivisionDivideBy*>(component))
    return kQorGaDivisionDivideBy;
  if (dynamic_cast<const QorGeNestedGridDivisionRepeat*>(component))
    return kQorGaDivisionRepeat;
  if (dynamic_cast<const QorGeNestedGridDivisionManual*>(component))
    return kQorGaDivisionManual;
  if (dynamic_cast<const QorGeNestedGridDivisionFixed*>(component))
    return kQorGaDivisionFixed;
  if (dynamic_cast<const QorGeNestedGridDivisionSingleOffset*>(component))
    return kQorGaDivisionSingleOffset;
  if (dynamic_cast<const QorGeNestedGridDivisionTwoOffsets*>(component))
    return kQorGaDivisionTwoOffsets;
  return kQorGaDivisionOther;
}

void QorUiGaCompServices::limitNameLength(CEdit& edit)
{
  // The limit applies to what the user types or pastes. Text set by the program is not shortened
  // by it.
  edit.SetLimitText(qorLongSymbolNamesOn() ? 255 : 31);
}

void QorUiGaCompServices::limitNameLengthIfAny(CEdit* edit)
{
  if (edit)
    limitNameLength(*edit);
}

int QorUiGaCompServices::findListItem(const CListCtrl& list, DWORD_PTR data)
{
  const int count = list.GetItemCount();
  // Items are compared one by one, so with duplicate data the lowest index wins. Index 0 is a real
  // hit, which is why callers test for >= 0 and not for non-zero.
  for (int i = 0; i < count; ++i)
    if (list.GetItemData(i) == data)
      return i;
  return -1;
}

int QorUiGaCompServices::findComboItem(const CComboBox& combo, DWORD_PTR data)
{
  const int count = combo.GetCount();
  // Same contract as findListItem: the first match, or -1 for an empty combo or unknown data.
  for (int i = 0; i < count; ++i)
    if (combo.GetItemData(i) == data)
      return i;
  return -1;
}

int QorUiGaCompServices::findListItemByText(const CListCtrl& list, const std::string& text)
{
  const int count = list.GetItemCount();
  // Compares the label in column 0; other columns play no part. Two labels that differ only in
  // case count as the same, and the upper one is found.
  for (int i = 0; i < count; ++i)
    if (servicesSameText(list.GetItemText(i, 0), text))
      return i;
  return -1;
}

int QorUiGaCompServices::findComboItemByText(const CComboBox& combo, const std::string& text)
{
  const int count = combo.GetCount();
  for (int i = 0; i < count; ++i) {
    CString item;
    // The CString overload sizes the buffer itself, so labels of any length are compared whole.
    combo.GetLBText(i, item);
    if (servicesSameText(item, text))
      return i;
  }
  return -1;
}

DWORD_PTR QorUiGaCompServices::selectedComboData(const CComboBox& combo)
{
  const int selected = combo.GetCurSel();
  // GetCurSel answers -1 without a selection, and that must not reach GetItemData. An item whose
  // data is 0 can't be told from no selection by this result.
  return selected < 0 ? 0 : combo.GetItemData(selected);
}

int QorUiGaCompServices::appendListItem(CListCtrl& list, const std::string& text, int image,
                                        DWORD_PTR data)
{
  // The data is set in a second step, on the index the control returned, because a sorting list
  // may place the item elsewhere than at the end. A failed insert returns -1 and sets nothing.
  const int index = list.InsertItem(list.GetItemCount(), text.c_str(), image);
  if (index >= 0)
    list.SetItemData(index, data);
  return index;
}

int QorUiGaCompServices::appendComboItem(CComboBoxEx& combo, const std::string& text, int image,
                                         DWORD_PTR data)
{
  COMBOBOXEXITEM item;
  // The mask names the members the control reads, so the others need no value. Unlike the list
  // version, the item data goes in with the same call.
  item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | CBEIF_LPARAM;
  item.iItem = combo.GetCount();
  // The structure wants a non-const pointer, but the control copies the text while inserting. The
  // string need only live until InsertItem returns.
  item.pszText = const_cast<char*>(text.c_str());
  // Both pictures are set alike so that the icon stays the same when the item is selected.
  item.iImage = item.iSelectedImage = image;
  item.lParam = LPARAM(data);
  return combo.InsertItem(&item);
}

int QorUiGaCompServices::appendItem(CWnd& control, const std::string& text, int image,
                                    DWORD_PTR data)
{
  // The cast looks at the C++ object, not at the window class. A temporary CWnd wrapped around a
  // list's handle, or a CListView passed itself, matches neither branch and gives -1; a view must
  // pass its GetListCtrl().
  if (auto* list = dynamic_cast<CListCtrl*>(&control))
    return appendListItem(*list, text, image, data);
  if (auto* combo = dynamic_cast<CComboBoxEx*>(&control))
    return appendComboItem(*combo, text, image, data);
  return -1;
}

int QorUiGaCompServices::setListItemText(CListCtrl& list, const std::string& text, DWORD_PTR data)
{
  // The item is found by its data, so a rename works even when several labels are equal. The data
  // and picture stay as they were, and -1 reports that nothing was renamed.
  const int index = findListItem(list, data);
  if (index >= 0)
    list.SetItemText(index, 0, text.c_str());
  return index;
}

int QorUiGaCompServices::setListItemTextByText(CListCtrl& list, const std::string& text,
                                               const std::string& oldText)
{
  // For items known only by their label. If several labels match `oldText`, just the first is
  // renamed.
  const int index = findListItemByText(list, oldText);
  if (index >= 0)
    list.SetItemText(index, 0, text.c_str());
  return index;
}

void QorUiGaCompServices::setComboItemText(CComboBoxEx& combo, int index, const std::string& text)
{
  if (index < 0)
    return;
  COMBOBOXEXITEM item;
  // With only the text in the mask, the item keeps its pictures and data, so findComboItem still
  // finds it after the rename.
  item.mask = CBEIF_TEXT;
  item.iItem = index;
  item.pszText = const_cast<char*>(text.c_str());
  combo.SetItem(&item);
  if (index == combo.GetCurSel()) {
    // The closed combo shows its own copy of the label, which SetItem alone may leave unchanged.
    // The repaint erases the background too, so no part of a longer old label remains.
    combo.SetWindowText(text.c_str());
    ::InvalidateRect(combo.GetSafeHwnd(), nullptr, TRUE);
  }
}

int QorUiGaCompServices::setComboItemTextByData(CComboBoxEx& combo, const std::string& text,
                                                DWORD_PTR data)
{
  const int index = findComboItem(combo, data);
  // A failed lookup passes -1 on, which setComboItemText ignores, and the same -1 goes back to the
  // caller.
  setComboItemText(combo, index, text);
  return index;
}

int QorUiGaCompServices::setComboItemTextByText(CComboBoxEx& combo, const std::string& text,
                                                const std::string& oldText)
{
  const int index = findComboItemByText(combo, oldText);
  setComboItemText(combo, index, text);
  return index;
}

int QorUiGaCompServices::setItemText(CWnd& control, const std::string& text, DWORD_PTR data)
{
  // Chooses by the control's C++ class in the same way as appendItem, with the same -1 for any
  // other control.
  if (auto* list = dynamic_cast<CListCtrl*>(&control))
    return setListItemText(*list, text, data);
  if (auto* combo = dynamic_cast<CComboBoxEx*>(&control))
    return setComboItemTextByData(*combo, text, data);
  return -1;
}

bool QorUiGaCompServices::removeListItem(CListCtrl& list, DWORD_PTR data)
{
  const int index = findListItem(list, data);
  // False means either that no item has this data or that the control refused the deletion. After
  // a success every later item moves up by one, so indices taken earlier no longer fit.
  return index >= 0 && list.DeleteItem(index);
}

void QorUiGaCompServices::removeComboItem(CComboBoxEx& combo, DWORD_PTR data)
{
  if (const int index = findComboItem(combo, data); index >= 0)
    combo.DeleteItem(index);
}

void QorUiGaCompServices::removeItem(CWnd& control, DWORD_PTR data)
{
  // An unknown control or unknown data is passed over silently, as there is no result to report
  // it.
  if (auto* list = dynamic_cast<CListCtrl*>(&control))
    removeListItem(*list, data);
  else if (auto* combo = dynamic_cast<CComboBoxEx*>(&control))
    removeComboItem(*combo, data);
}

void QorUiGaCompServices::addElementGroupItems(CListCtrl& list) const
{
  // Each code is given twice, as picture and as item data, and viewKindOfCode turns the data back
  // into a view kind. This order yields kinds 3, 2, 4, 5. The divisions must stay first for the
  // view that selects item 0 on opening.
  appendListItem(list, divisionsText, kServicesDivisionCode, kServicesDivisionCode);
  appendListItem(list, infillsText, kServicesInfillCode, kServicesInfillCode);
  appendListItem(list, boundaryEdgesText, kServicesBoundaryCode, kServicesBoundaryCode);
  appendListItem(list, internalEdgesText, kServicesInternalCode, kServicesInternalCode);
}

HTREEITEM QorUiGaCompServices::addElementGroupsToTree(CTreeCtrl& tree, int select, HTREEITEM parent,
                                                      bool expand) const
{
  auto insert = [&tree](HTREEITEM under, const std::string& text, int image, int selected,
                        int code) {
    TVINSERTSTRUCT insert;
    // A null parent puts the item at the root of the tree, so the same lambda serves the top item
    // and its groups.
    insert.hParent = under ? under : TVI_ROOT;
    insert.hInsertAfter = TVI_LAST;
    // Only the members named in the mask are read, so the rest of the structure may stay unset.
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = const_cast<char*>(text.c_str());
    insert.item.iImage = image;
    insert.item.iSelectedImage = selected;
    insert.item.lParam = code;
    return tree.InsertItem(&insert);
  };
  HTREEITEM top =
      insert(parent, elementsText, kServicesTopCode, kServicesTopSelected, kServicesTopCode);
  if (!top)
    return nullptr;
  // The top item is chosen by 1, not by its own code 0; a `select` of 0 therefore matches nothing
  // and gives null.
  HTREEITEM chosen = select == kServicesTopSelected ? top : nullptr;
  const std::pair<const std::string*, int> groups[] = {
      {&divisionsText, kServicesDivisionCode},
      {&infillsText, kServicesInfillCode},
      {&boundaryEdgesText, kServicesBoundaryCode},
      {&internalEdgesText, kServicesInternalCode},
  };
  for (const auto& [text, code] : groups)
    if (HTREEITEM item = insert(top, *text, code, code, code); item && code == select)
      chosen = item;
  // Expanding comes after the groups are inserted, because an item without children can't be
  // expanded.
  if (expand)
    tree.Expand(top, TVE_EXPAND);
  return chosen;
}

void QorUiGaCompServices::dragRecordsOfKinds(const QorGaComponentSet& set,
                                             const std::vector<int>& viewKinds,
                                             QorUiGaCompDropDataArray& records)
{
  // Earlier records are dropped here, unlike in dragRecordsOfListItems. A kind that occurs twice
  // in `viewKinds` adds its components twice, and kinds outside 2 to 5 add nothing.
  records.clear();
  using Data = QorUiGaCompDropData;
  for (const int kind : viewKinds)
    switch (kind) {
    case 2:
      for (int i = 0; i < set.infillCount(); ++i)
        records.add(Data(set.infillAt(i), set.infillAt(i)->id(), Data::kInfill));
      break;
    case 3:
      for (int i = 0; i < set.divisionCount(); ++i)
        records.add(Data(set.divisionAt(i), set.divisionAt(i)->id(), Data::kDivision));
      break;
    case 4:
      for (int i = 0; i < set.boundaryEdgeCount(); ++i)
        records.add(Data(set.boundaryEdgeAt(i), set.boundaryEdgeAt(i)->id(), Data::kBoundaryEdge));
      break;
    case 5:
      for (int i = 0; i < set.internalEdgeCount(); ++i)
        records.add(Data(set.internalEdgeAt(i), set.internalEdgeAt(i)->id(), Data::kInternalEdge));
      break;
    default:
      break;
    }
}

void QorUiGaCompServices::dragRecordsOfListItems(const CListCtrl& list, int viewKind,
                                                 const std::vector<int>& items,
                                                 QorUiGaCompDropDataArray& records)
{
  using Data = QorUiGaCompDropData;
  for (const int index : items) {
    if (index == -1)
      continue;
    // The item data must be a QorImpObj pointer or 0. A list filled by addElementGroupItems holds
    // small codes instead and must not be passed here. A null fails the casts below and adds no
    // record.
    auto* object = reinterpret_cast<QorImpObj*>(list.GetItemData(index));
    if (viewKind == 2)
      if (auto* infill = dynamic_cast<QorGeNestedGridInfillDef*>(object))
        records.add(Data(infill, infill->id(), Data::kInfill));
    if (viewKind == 3)
      if (auto* division = dynamic_cast<QorGeNestedGridDivision*>(object))
        records.add(Data(division, division->id(), Data::kDivision));
    // Boundary and internal edges share one class, so the object alone can't tell them apart; the
    // view kind decides which record is made.
    if (viewKind == 4 || viewKind == 5)
      if (auto* edge = dynamic_cast<QorGeNestedGridEdgeDef*>(object))
        records.add(
            Data(edge, edge->id(), viewKind == 4 ? Data::kBoundaryEdge : Data::kInternalEdge));
  }
}

bool QorUiGaCompServices::chooseComponents(CWnd* parent, std::vector<Pair>& pairs,
                                           unsigned captionId, unsigned promptId)
{
  if (pairs.empty())
    return true;
  QorStrListUnsorted names;
  std::vector<int> all;
  for (const Pair& pair : pairs) {
    // Takes the size before the push, giving 0, 1, 2 and so on: the position of each pair, in step
    // with the names, and at the same time the list of ticked entries.
    all.push_back(int(all.size()));
    names.addTail(pair.name.c_str());
  }
  QorUiDlgCheckListBox dialog(parent, names, all, qorEdifexText(captionId),
                              qorEdifexText(promptId));
  if (dialog.DoModal() != IDOK)
    return false;
  std::vector<Pair> kept;
  // The marked indices refer to the positions built above, so `pairs` must stay unchanged until
  // all are copied. With three pairs and marks 0 and 2, the first and third are kept.
  for (const int index : dialog.getMarked())
    kept.push_back(pairs.at(std::size_t(index)));
  pairs = std::move(kept);
  return true;
}

bool QorUiGaCompServices::choosePurge(CWnd* parent, std::vector<Pair>& pairs, unsigned captionId,
                                      unsigned promptId)
{
  // An empty list counts as agreed and opens no dialog, as in chooseComponents.
  return pairs.empty() || qorGaPurgeDialogChoice(parent)(pairs, captionId, promptId);
}
