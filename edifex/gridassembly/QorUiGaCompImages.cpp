// QorUiGaCompImages.cpp - the icons of grid components.
#include "QorUiGaCompImages.h"

#include "EdifexApp.h"
#include "KyAfxModule.h"
#include "KyWinDialog.h"
#include "KyWinImage.h"
#include "KyWinPaint.h"
#include "QorCommonImages.h"
#include "QorDict.h"
#include "QorGaComponentSet.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorTextUtils.h"
#include "QorUiGaCompServices.h"

namespace {

// Chooses a picture number for each component and puts it into trees, lists and combo boxes. The
// constructor loads the fixed strip into one image list, which the controls then share, so this
// object must outlive them. Most rules are static and depend only on the component's class and on
// its place in a grid or component set. Class icons are the exception: they are appended to the
// list on first request and remembered by class, so the numbers they get depend on the order of
// requests.
enum : unsigned {
  kImagesInfillText = 3769,
  kImagesBoundaryEdgeText = 3752,
  kImagesInternalEdgeText = 3771,
  kImagesDivideByText = 3836,
  kImagesManualText = 3837,
  kImagesRepeatText = 3839,
};

} // namespace

QorUiGaCompImages::QorUiGaCompImages()
{
  // Must be declared before the list is created, so that it is in force while the bitmap and mask
  // are loaded.
  const KyAfxResourceScope resources(kyWinResourceModule(qorEdifexAppName().c_str()));
  QorUiGaCompServices::createImageList(mImageList, kImagesBitmap, kImagesMask);
}

int QorUiGaCompImages::infillImage(const QorImpObj* component)
{
  return dynamic_cast<const QorGeNestedGridInfillDef*>(component) ? kInfill : kNone;
}

void QorUiGaCompImages::attachToTree(CTreeCtrl& tree)
{
  if (tree.GetCount() == 0 && !tree.GetImageList(TVSIL_NORMAL))
    tree.SetImageList(&mImageList, TVSIL_NORMAL);
}

void QorUiGaCompImages::attachToCombo(CComboBoxEx& combo)
{
  if (combo.GetCount() == 0 && !combo.GetImageList())
    combo.SetImageList(&mImageList);
}

void QorUiGaCompImages::fillKindCombo(CComboBoxEx& combo)
{
  attachToCombo(combo);
  combo.SetCurSel(-1);
  combo.ResetContent();
  // Each item carries its picture number as data as well, so a selected item reads back as 12, 15
  // or 16.
  addComboItem(combo, kImagesInfillText, kInfill, kInfill);
  addComboItem(combo, kImagesBoundaryEdgeText, kBoundaryEdge, kBoundaryEdge);
  addComboItem(combo, kImagesInternalEdgeText, kInternalEdge, kInternalEdge);
}

void QorUiGaCompImages::fillDivisionTypeCombo(CComboBoxEx& combo, int measuringChoice, int select)
{
  attachToCombo(combo);
  combo.SetCurSel(-1);
  combo.ResetContent();
  addDivisionTypes(combo, measuringChoice);
  // Selection comes last because it searches the items just added; the basic kinds carry 1 for
  // divide-by, 2 for repeat and 3 for manual.
  selectComboData(combo, select);
}

void QorUiGaCompImages::selectComboData(CComboBoxEx& combo, int data)
{
  // Zero, or data that no item carries, leaves the current selection alone.
  if (data != 0)
    if (const int index = QorUiGaCompServices::findComboItem(combo, DWORD_PTR(data)); index >= 0)
      combo.SetCurSel(index);
}

KyDbObjectId QorUiGaCompImages::infillStyleId(const std::string&, KyDbDatabase*)
{
  return {};
}

int QorUiGaCompImages::divisionImage(const QorImpObj* division)
{
  const auto* nested = dynamic_cast<const QorGeNestedGridDivision*>(division);
  // Moves from the chord pictures to the curve pictures: divide-by 2 becomes 5, repeat 3 becomes 6
  // and manual 4 becomes 7. The offset and fixed divisions have one picture each and ignore it.
  const int alongCurve = nested && nested->measuresAlongCurve() ? kAlongCurveStep : 0;
  switch (QorUiGaCompServices::divisionKind(division)) {
  case kQorGaDivisionDivideBy:
    return kDivideByChords + alongCurve;
  case kQorGaDivisionRepeat:
    return kRepeatChords + alongCurve;
  case kQorGaDivisionManual:
    return kManualChords + alongCurve;
  case kQorGaDivisionTwoOffsets:
    return kTwoOffsetDivision;
  case kQorGaDivisionSingleOffset:
    return kSingleOffsetDivision;
  case kQorGaDivisionFixed:
    return kFixedDivision;
  default:
    return kNone;
  }
}

int QorUiGaCompImages::gridImage(const QorImpObj* grid, const QorGaComponentSet* set)
{
  if (!grid)
    return kNone;
  const auto* nested = dynamic_cast<const QorGeNestedGridDef*>(grid);
  // Tested before the set, so a grid that is not nested gets its picture even when no set is
  // given.
  if (!nested)
    return kCustomGrid;
  if (!set)
    return kNone;
  return divisionImage(set->divisionById(nested->divisionId()));
}

int QorUiGaCompImages::edgeDefinitionImage(const QorGaComponentSet* set,
                                           const QorGeNestedGridEdgeDef* edge)
{
  if (!set || !edge)
    return kNone;
  // The id only finds the candidate; the pointers must match as well. An edge that merely shares
  // its id with one in the set, such as a copy, is not taken for it.
  if (set->boundaryEdgeById(edge->id()) == edge)
    return kBoundaryEdge;
  if (set->internalEdgeById(edge->id()) == edge)
    return kInternalEdge;
  return kNone;
}

int QorUiGaCompImages::edgeAssignmentImage(const QorGeGridAssemblyDef* grid,
                                           const QorImpObj* assignment)
{
  if (!grid || !dynamic_cast<const QorGeNgEdgeAssignment*>(assignment))
    return kNone;
  if (assignment == grid->defaultBoundaryEdgeAssignment())
    return kBoundaryEdge;
  for (int i = 0; i < grid->boundaryEdgeAssignmentCount(); ++i)
    if (assignment == grid->boundaryEdgeAssignmentAt(i))
      return kBoundaryEdge;
  // Internal is what remains, not something looked up, so the caller must pass an assignment that
  // belongs to this grid.
  return kInternalEdge;
}

int QorUiGaCompImages::classImage(const KyRxClass* cls)
{
  if (!cls)
    return kNone;
  // Only successes are cached; a class without an icon is asked again on every call.
  if (const auto cached = mClassImages.find(cls); cached != mClassImages.end())
    return cached->second;
  const std::unique_ptr<QorIcon> icon = qorGetClassIcon(cls);
  if (!icon)
    return kNone;
  HICON handle = kyGdiIconFromPixels(icon->width, icon->height, icon->rgba.data());
  if (!handle)
    return kNone;
  const int index = mImageList.Add(handle);
  // The image list keeps its own copy of the icon, so the handle must be released here whether or
  // not the add succeeded.
  DestroyIcon(handle);
  // Appended icons lie beyond the fixed strip, so a valid index is above 23; a failed add gives -1
  // and is not remembered.
  if (index > kNone)
    mClassImages.emplace(cls, index);
  return index;
}

int QorUiGaCompImages::dictionaryImage(QorDict& dictionary, KyDbObjectIdArray& ids)
{
  if (!dictionary.isValid())
    return kNone;
  // Ids the caller already has are kept and not read again; they do not affect the picture.
  if (ids.empty())
    dictionary.getRecordIds(ids);
  return classImage(dictionary.recordClass());
}

int QorUiGaCompImages::addComboItem(CComboBoxEx& combo, unsigned textId, int image, DWORD_PTR data)
{
  return appendComboItem(combo, qorEdifexText(textId), image, data);
}

int QorUiGaCompImages::appendComboItem(CComboBoxEx& combo, const std::string& text, int image,
                                       DWORD_PTR data)
{
  return QorUiGaCompServices::appendComboItem(combo, text, image, data);
}

void QorUiGaCompImages::addDivisionTypes(CComboBoxEx& combo, int measuringChoice)
{
  // Choice 1 measures by chords; any other value selects the curve pictures.
  const int step = measuringChoice == 1 ? 0 : kAlongCurveStep;
  // The last argument is the division kind that the selection is found by, not a picture number.
  addComboItem(combo, kImagesRepeatText, kRepeatChords + step, 2);
  addComboItem(combo, kImagesDivideByText, kDivideByChords + step, 1);
  addComboItem(combo, kImagesManualText, kManualChords + step, 3);
}

int QorUiGaCompImages::setItemImage(CWnd& control, DWORD_PTR data, DWORD_PTR previousData,
                                    int image)
{
  // With previous data 5 and data 9, the item found by 5 takes the picture and carries 9
  // afterwards. Zero means that there is no previous data, so an item whose data is 0 cannot be
  // rekeyed this way.
  const DWORD_PTR key = previousData != 0 ? previousData : data;
  if (auto* list = dynamic_cast<CListCtrl*>(&control)) {
    const int index = QorUiGaCompServices::findListItem(*list, key);
    if (index < 0)
      return -1;
    LVITEM item;
    // The data field is filled in below either way, but the control ignores it unless this mask
    // names it.
    item.mask = LVIF_IMAGE | (previousData != 0 ? LVIF_PARAM : 0);
    item.iItem = index;
    item.iImage = image;
    item.lParam = LPARAM(data);
    list->SetItem(&item);
    return index;
  }
  if (auto* combo = dynamic_cast<CComboBoxEx*>(&control)) {
    const int index = QorUiGaCompServices::findComboItem(*combo, key);
    if (index < 0)
      return -1;
    COMBOBOXEXITEM item;
    // Both pictures are set, because the combo draws a selected item with its own image and would
    // otherwise still show the old one.
    item.mask = CBEIF_IMAGE | CBEIF_SELECTEDIMAGE | (previousData != 0 ? CBEIF_LPARAM : 0);
    item.iItem = index;
    item.iImage = item.iSelectedImage = image;
    item.lParam = LPARAM(data);
    combo->SetItem(&item);
    // The closed box shows the selected item, so it is repainted when that item changes.
    if (index == combo->GetCurSel())
      ::InvalidateRect(combo->GetSafeHwnd(), nullptr, TRUE);
    return index;
  }
  return -1;
}

int QorUiGaCompImages::setItemClassImage(CWnd& control, DWORD_PTR data, const KyRxClass* cls,
                                         int image)
{
  // Passing 0 as previous data leaves the item's data unchanged. When a class is given, `image` is
  // ignored, even if the class has no icon and the result is 23.
  return setItemImage(control, data, 0, cls ? classImage(cls) : image);
}
