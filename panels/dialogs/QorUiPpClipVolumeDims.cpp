// QorUiPpClipVolumeDims.cpp - the clip-volume page.
#include "QorUiPpClipVolumeDims.h"

#include <algorithm>

#include "QorDbClipVol.h"
#include "QorDlgItems.h"
#include "QorPanelsApp.h"
#include "QorRmCString.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiDlgDist.h"

// Edits the angles, lengths, extents switch and subdivision heights of one or more clip volumes.
// The first volume loaded sets the values and the others are compared with it. The heights live in
// mHeights, which the list box mirrors entry by entry, with mSelectedHeight as the index into
// both. Adding, editing and removing work on that copy, then refill the list and refresh the
// viewer; the volumes get the heights only in applyToObject, and only if they didn't vary.
IMPLEMENT_DYNAMIC(QorUiPpClipVolumeDims, QorUiPpFloatingViewerBased)

namespace {

enum ClipVolumePageText : unsigned {
  kAngle1Label = 23448,
  kAngle2Label = 23449,
  kLength42Label = 23450,
  kLength43Label = 23451,
  kLength40Label = 23452,
  kLength41Label = 23453,
  kAddCaption = 23573,
  kHeightThere = 23574,
  kAddLabel = 23575,
  kEditCaption = 23576,
  kEditedHeightThere = 23577,
  kEditLabel = 23578,
  kAngleRefused = 23890,
};

std::vector<double> subdivisionsOf(const QorDbClipVol& volume)
{
  std::vector<double> heights;
  for (int i = 0; i < volume.subdivisionCount(); ++i)
    heights.push_back(volume.subdivisionAt(i));
  return heights;
}

/// The same heights in any order, each as often: a list that merely holds
/// every height of the other's may still lack some of its own.
bool sameHeights(std::vector<double> a, std::vector<double> b)
{
  // The arguments are copies, so sorting leaves the callers' lists alone. {1, 2, 1} equals {1, 1,
  // 2}, but {1, 1, 2} and {1, 2, 2} differ. Heights must match exactly, without a tolerance.
  std::ranges::sort(a);
  std::ranges::sort(b);
  return a == b;
}

} // namespace

std::string QorUiPpClipVolumeDims::SideAngleBox::refusal(double value) const
{
  std::string message = QorEditBoxAngle::refusal(value);
  // The volume refuses a side laid along the cut line or turned past it
  // and would keep its old angle without a word. The angle a volume read
  // from its file already has stays acceptable, so OK is never blocked.
  if (message.empty() && value != this->value() && QorImpClipVol().setAngle1(value) != Kymo::eOk) {
    QorRmCString text;
    text.format(qorPanelsText(kAngleRefused), label);
    message = text.str();
  }
  return message;
}

QorUiPpClipVolumeDims::QorUiPpClipVolumeDims()
    : QorUiPpFloatingViewerBased(qorPanelsApp(), kTemplate, 0),
      mAngle1Box(qorPanelsText(kAngle1Label).c_str()),
      mAngle2Box(qorPanelsText(kAngle2Label).c_str()),
      mLength40Box(qorPanelsText(kLength40Label).c_str(), QorEditBoxDist::kPositive),
      mLength41Box(qorPanelsText(kLength41Label).c_str(), QorEditBoxDist::kPositive),
      mLength42Box(qorPanelsText(kLength42Label).c_str(), QorEditBoxDist::kPositive),
      mLength43Box(qorPanelsText(kLength43Label).c_str(), QorEditBoxDist::kNotNegative)
{
  // Every box reports an accepted value with the same message, so WindowProc needs one branch for
  // all six.
  for (QorEditBoxDist* box : boxes())
    box->notifyMessage = kValueAccepted;
}

std::vector<QorEditBoxDist*> QorUiPpClipVolumeDims::boxes()
{
  return {&mAngle1Box, &mAngle2Box, &mLength40Box, &mLength41Box, &mLength42Box, &mLength43Box};
}

void QorUiPpClipVolumeDims::onAddedToSheet()
{
  if (isMultipleObjectEdit())
    for (QorEditBoxDist* box : boxes())
      box->allowVaries = true;
}

bool QorUiPpClipVolumeDims::hasVaryingValues(int)
{
  // The boxes alone are not enough: the extents switch and the heights keep their varying state
  // outside them.
  return mSwitch70 == 2 || mHeightsVary ||
         std::ranges::any_of(boxes(), [](const QorEditBoxDist* box) { return box->varies; });
}

void QorUiPpClipVolumeDims::loadFromObject(KyDbObject* object)
{
  const auto* volume = QorDbClipVol::cast(object);
  if (!volume)
    return;
  const int extents = volume->useModelExtents() ? 1 : 0;
  const std::pair<QorEditBoxDist*, double> values[] = {
      {&mAngle1Box, volume->angle1()},    {&mAngle2Box, volume->angle2()},
      {&mLength40Box, volume->length1()}, {&mLength41Box, volume->length2()},
      {&mLength42Box, volume->height()},  {&mLength43Box, volume->lowerExtension()}};
  // Counts volumes and not objects: one of another kind has returned above and can't take the
  // place of the first.
  if (!mVolumeLoaded) {
    for (const auto& [box, value] : values)
      box->setValue(value, false);
    mSwitch70 = extents;
    mHeights = subdivisionsOf(*volume);
    mVolumeLoaded = true;
    return;
  }
  for (const auto& [box, value] : values) {
    const bool angle = box == &mAngle1Box || box == &mAngle2Box;
    // Angles and lengths have different tolerances, so the kind of box picks the comparison.
    if (!(angle ? qorSameAngle(value, box->value()) : qorSameLength(value, box->value())))
      box->varies = true;
  }
  // A switch already at 2 differs from both 0 and 1, so it stays 2.
  if (extents != mSwitch70)
    mSwitch70 = 2;
  if (!sameHeights(subdivisionsOf(*volume), mHeights))
    mHeightsVary = 1;
}

void QorUiPpClipVolumeDims::applyToObject(KyDbObject* object)
{
  auto* volume = QorDbClipVol::cast(object);
  if (!volume)
    return;
  // The heights are replaced as a whole, even when untouched. If they vary, each volume keeps its
  // own list.
  if (!mHeightsVary) {
    // Removing from the end keeps the remaining indexes valid: with three entries it removes 2, 1
    // and 0.
    for (int i = volume->subdivisionCount(); i-- > 0;)
      volume->removeSubdivisionAt(i);
    for (double height : mHeights)
      volume->addSubdivision(height);
  }
  if (mSwitch70 != 2)
    volume->setUseModelExtents(mSwitch70 == 1);
  if (mLength40Box.isValueChanged())
    volume->setLength1(mLength40Box.value());
  if (mLength41Box.isValueChanged())
    volume->setLength2(mLength41Box.value());
  if (mLength42Box.isValueChanged())
    volume->setHeight(mLength42Box.value());
  if (mLength43Box.isValueChanged())
    volume->setLowerExtension(mLength43Box.value());
  if (mAngle1Box.isValueChanged())
    volume->setAngle1(mAngle1Box.value());
  if (mAngle2Box.isValueChanged())
    volume->setAngle2(mAngle2Box.value());
}

void QorUiPpClipVolumeDims::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  DDX_Control(dx, kHeightList, mHeightList);
  qorDdxEditBox(dx, kAngle1Box, mAngle1Box);
  qorDdxEditBox(dx, kAngle2Box, mAngle2Box);
  qorDdxEditBox(dx, kLength40Box, mLength40Box);
  qorDdxEditBox(dx, kLength41Box, mLength41Box);
  qorDdxEditBox(dx, kLength42Box, mLength42Box);
  qorDdxEditBox(dx, kLength43Box, mLength43Box);
  DDX_Check(dx, kModelExtentsSwitch, mSwitch70);
}

BOOL QorUiPpClipVolumeDims::OnInitDialog()
{
  // The base comes first, because its data exchange attaches mHeightList, which fillHeights uses
  // below.
  const BOOL result = QorUiPpFloatingViewerBased::OnInitDialog();
  if (!mHeights.empty())
    mSelectedHeight = 0;
  if (mSwitch70 == 2) {
    qorSetThreeState(this, kModelExtentsSwitch, true);
    // Set before the box had its third state, the mark must be set again.
    CheckDlgButton(kModelExtentsSwitch, BST_INDETERMINATE);
  }
  if (CWnd* note = GetDlgItem(kHeightsVaryNote))
    note->ShowWindow(mHeightsVary ? SW_SHOW : SW_HIDE);
  fillHeights();
  enableControls();
  return result;
}

// Adds the heights in the order of mHeights, so that a list index is also an index into the
// vector; a list box that sorts its own items would break this.
void QorUiPpClipVolumeDims::fillHeights()
{
  mHeightList.ResetContent();
  std::string text;
  for (double height : mHeights)
    mHeightList.AddString(qorFormatLength(height, text).c_str());
  // An index of -1, as with no heights, clears the selection.
  mHeightList.SetCurSel(mSelectedHeight);
}

void QorUiPpClipVolumeDims::enableControls()
{
  const auto enable = [this](int id, bool on) {
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(on ? TRUE : FALSE);
  };
  // Varying heights have no common list to edit, so the list and its buttons are closed, matching
  // applyToObject, which won't write them.
  const bool editable = !mHeightsVary;
  enable(kAddButton, editable);
  enable(kHeightList, editable);
  enable(kEditButton, editable && !mHeights.empty());
  enable(kRemoveButton, editable && !mHeights.empty());
  // The height and the lower extension are closed only when model extents are on for all volumes;
  // a varying switch leaves them open.
  enable(kLength42Box, mSwitch70 != 1);
  enable(kLength43Box, mSwitch70 != 1);
}

// Compares exactly, so two heights that look alike in the list may still count as different.
bool QorUiPpClipVolumeDims::hasHeight(double value) const
{
  return std::ranges::find(mHeights, value) != mHeights.end();
}

bool QorUiPpClipVolumeDims::hasSelection() const
{
  // Covers both no selection, -1, and an empty list, so callers may index mHeights after it.
  return mSelectedHeight >= 0 && mSelectedHeight < static_cast<int>(mHeights.size());
}

// The value goes both ways: it is what the dialog starts with, and it is overwritten only on OK.
bool QorUiPpClipVolumeDims::askHeight(unsigned caption, unsigned label, double& value)
{
  QorUiDlgDist dialog(this, qorPanelsText(caption).c_str(), qorPanelsText(label).c_str());
  dialog.distance.setValue(value, false);
  if (dialog.DoModal() != IDOK)
    return false;
  value = dialog.distance.value();
  return true;
}

void QorUiPpClipVolumeDims::sortHeights()
{
  // Sorting moves entries, so the selection is remembered by value and looked up again. With {1,
  // 3, 2} and index 2 selected, the value 2 ends up at index 1.
  const bool selected = hasSelection();
  const double value = selected ? mHeights[static_cast<size_t>(mSelectedHeight)] : 0.0;
  std::ranges::sort(mHeights);
  if (selected)
    mSelectedHeight = static_cast<int>(std::ranges::find(mHeights, value) - mHeights.begin());
}

void QorUiPpClipVolumeDims::showChangedHeights()
{
  fillHeights();
  enableControls();
  refreshViewer(true);
}

void QorUiPpClipVolumeDims::addHeight()
{
  double value = kNewHeight;
  if (!askHeight(kAddCaption, kAddLabel, value))
    return;
  if (hasHeight(value)) {
    qorShowWarning(qorPanelsText(kHeightThere).c_str());
    return;
  }
  mHeights.push_back(value);
  // The new height is selected before sorting, so that sortHeights carries the selection to its
  // final place.
  mSelectedHeight = static_cast<int>(mHeights.size()) - 1;
  sortHeights();
  showChangedHeights();
}

void QorUiPpClipVolumeDims::editHeight()
{
  if (!hasSelection())
    return;
  // The reference stays valid up to the assignment below, as nothing adds to or removes from
  // mHeights in between.
  double& selected = mHeights[static_cast<size_t>(mSelectedHeight)];
  double value = selected;
  // An unchanged value has to leave here, or hasHeight would find the entry being edited and warn
  // of a duplicate.
  if (!askHeight(kEditCaption, kEditLabel, value) || value == selected)
    return;
  if (hasHeight(value)) {
    qorShowWarning(qorPanelsText(kEditedHeightThere).c_str());
    return;
  }
  selected = value;
  sortHeights();
  showChangedHeights();
}

void QorUiPpClipVolumeDims::removeHeight()
{
  if (!hasSelection())
    return;
  mHeights.erase(mHeights.begin() + mSelectedHeight);
  // Keeps the same index, which is now the next height, or steps back from the end: removing index
  // 2 of three gives 1. Removing the only height gives -1, which is no selection.
  mSelectedHeight = std::min(mSelectedHeight, static_cast<int>(mHeights.size()) - 1);
  showChangedHeights();
}

LRESULT QorUiPpClipVolumeDims::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == kValueAccepted) {
    refreshViewer(true);
    return 1;
  }
  if (message != WM_COMMAND)
    return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (code == LBN_SELCHANGE && id == kHeightList) {
    // Keeps the index in step with the list, since the edit and remove steps read the member and
    // not the control.
    mSelectedHeight = mHeightList.GetCurSel();
    return 0;
  }
  if (code != BN_CLICKED)
    return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
  switch (id) {
  case kAddButton:
    addHeight();
    return 0;
  case kEditButton:
    editHeight();
    return 0;
  case kRemoveButton:
    removeHeight();
    return 0;
  case kModelExtentsSwitch:
    // Fetches the new check state first, since enableControls decides by mSwitch70.
    UpdateData(TRUE);
    enableControls();
    return 0;
  default:
    return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
  }
}
