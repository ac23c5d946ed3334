// QorUiPpAnchorEntToGridAssembly.cpp - the grid-assembly anchor page.
#include "QorUiPpAnchorEntToGridAssembly.h"

#include <iterator>
#include <utility>

#include "EdifexApp.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbOpenings.h"
#include "QorDlgItems.h"
#include "QorUiPpAnchorShared.h"

// Gathers the anchor values of the edited objects into the page's fields and writes them back.
// loadFromObject lets the first object set each value and marks it mixed when a later one differs,
// OnInitDialog shows the result, and applyToObject runs per object. A check box is mixed at 2,
// while the alignment has a flag of its own. Mixed values are skipped on writing, so each object
// keeps its own. The alignment value is kept by alignmentChosen, not by the data exchange.
IMPLEMENT_DYNAMIC(QorUiPpAnchorEntToGridAssembly, QorUiPpFloatingViewerBased)

namespace {

using Distance = QorDbAnchorEntToGridAssembly::Distance;

/// Combo index 0 to 2 to alignment.
constexpr int kAlignments[] = {1, 0, 2};

/// What the two switches enable.
constexpr int kOverrideControls[] = {6931, 1377, 7016, 2166};
// The same eight ids lead kDoorWindowControls, which adds the switch kUseEdgeOffsets (1274):
// hiding takes the switch away too, while disabling must leave it usable.
constexpr int kEdgeControls[] = {7009, 2017, 7025, 2018, 7063, 2019, 6946, 2016};
/// Shown only for doors and windows.
constexpr int kDoorWindowControls[] = {7009, 2017, 7025, 2018, 7063, 2019, 6946, 2016, 1274, 3355};

/// The anchor's values, in the order of the page's boxes.
constexpr Distance kBoxDistances[] = {Distance::kY1, Distance::kY2, Distance::kX2, Distance::kX1,
                                      Distance::kExtra};

QorDbAnchorEntToGridAssembly* cellAnchor(KyDbObject* object, KyDbOpenMode mode)
{
  return qorOpenPageAnchor<QorDbAnchorEntToGridAssembly>(object, mode);
}

} // namespace

// Trades 0 and 1 and keeps 2: index 0 gives alignment 1, index 1 gives 0, index 2 gives 2. The
// range test comes before the table read, so an index of -1 never reaches the array.
int qorComboCodeToAlignment(int index)
{
  return index >= 0 && index < 3 ? kAlignments[index] : -1;
}

// Searches the same table, so the two conversions stay inverse if its order changes.
int qorAlignmentToComboCode(int alignment)
{
  for (int index = 0; index < 3; ++index)
    if (kAlignments[index] == alignment)
      return index;
  return -1;
}

QorUiPpAnchorEntToGridAssembly::QorUiPpAnchorEntToGridAssembly()
    : QorUiPpFloatingViewerBased(qorEdifexApp(), kTemplate, 0),
      edgeY1Box(qorEdifexText(3909).c_str(), QorEditBoxDist::kAny),
      edgeY2Box(qorEdifexText(3912).c_str(), QorEditBoxDist::kAny),
      edgeX2Box(qorEdifexText(3911).c_str(), QorEditBoxDist::kAny),
      edgeX1Box(qorEdifexText(3910).c_str(), QorEditBoxDist::kAny),
      alignmentOffsetBox(qorEdifexText(3908).c_str(), QorEditBoxDist::kAny),
      alignmentCombo(1, false)
{
}

void QorUiPpAnchorEntToGridAssembly::onAddedToSheet()
{
  if (isMultipleObjectEdit())
    for (QorEditBoxDist* box : boxes())
      box->allowVaries = true;
}

void QorUiPpAnchorEntToGridAssembly::loadFromObject(KyDbObject* object)
{
  if (!QorDbGeo::cast(object))
    return;
  notDoorOrWindow = !QorDbDoor::cast(object) && !QorDbWindow::cast(object);
  QorDbAnchorEntToGridAssembly* anchor = cellAnchor(object, KyDbOpenMode::eForRead);
  if (!anchor)
    return;
  const bool first = isFirstObjectLoad();
  // boxes() and kBoxDistances run in parallel: index 0 is Y1 in both, index 4 the alignment
  // offset. A change to one order needs the same change in the other, or lengths land in the wrong
  // box.
  for (std::size_t i = 0; i < std::size(kBoxDistances); ++i)
    qorNoteLength(*boxes()[i], anchor->distance(kBoxDistances[i]), first);
  bool x = false, y = false, z = false;
  anchor->getAxisFlags(x, y, z);
  qorNoteSwitch(x, first, axis[0]);
  qorNoteSwitch(y, first, axis[1]);
  qorNoteSwitch(z, first, axis[2]);
  qorNoteSwitch(anchor->usesExtraDistance(), first, infillOverride);
  qorNoteSwitch(anchor->usesDistances(), first, useEdgeOffsets);
  // Later modes are compared with the first object's, which stays in alignment: modes 1, 1, 2
  // leave 1 there and set alignmentVaries.
  if (first)
    alignment = anchor->placementMode();
  else if (alignment != anchor->placementMode())
    alignmentVaries = 1;
}

void QorUiPpAnchorEntToGridAssembly::applyToObject(KyDbObject* object)
{
  QorDbAnchorEntToGridAssembly* anchor = cellAnchor(object, KyDbOpenMode::eForWrite);
  if (!anchor)
    return;
  // In the order the anchor has always been written: Y2, X1, X2, Y1, the alignment offset.
  for (std::size_t i : {1u, 3u, 2u, 0u, 4u})
    if (boxes()[i]->isValueChanged())
      anchor->setDistance(kBoxDistances[i], boxes()[i]->value());
  // Starts from the object's own flags, so a mixed switch changes nothing: with axis {1, 2, 0}, an
  // object holding false, true, true ends with true, true, false.
  bool flags[3] = {};
  anchor->getAxisFlags(flags[0], flags[1], flags[2]);
  for (std::size_t i = 0; i < 3; ++i)
    if (axis[i] != 2)
      flags[i] = axis[i] != 0;
  anchor->setAxisFlags(flags[0], flags[1], flags[2]);
  if (infillOverride != 2)
    anchor->setUsesExtraDistance(infillOverride != 0);
  if (useEdgeOffsets != 2)
    anchor->setUsesDistances(useEdgeOffsets != 0);
  if (!alignmentVaries)
    anchor->setPlacementMode(alignment);
  QorDbGeo::cast(object)->updateEcs(true);
}

void QorUiPpAnchorEntToGridAssembly::DoDataExchange(CDataExchange* dx)
{
  QorUiPpFloatingViewerBased::DoDataExchange(dx);
  qorDdxEditBox(dx, kEdgeY1, edgeY1Box);
  qorDdxEditBox(dx, kEdgeY2, edgeY2Box);
  qorDdxEditBox(dx, kEdgeX2, edgeX2Box);
  qorDdxEditBox(dx, kEdgeX1, edgeX1Box);
  qorDdxEditBox(dx, kAlignmentOffset, alignmentOffsetBox);
  qorDdxComboExJustify(dx, kAlignment, alignmentCombo);
  DDX_Check(dx, kAxis1, axis[0]);
  DDX_Check(dx, kAxis2, axis[1]);
  DDX_Check(dx, kAxis3, axis[2]);
  DDX_Check(dx, kUseEdgeOffsets, useEdgeOffsets);
  DDX_Check(dx, kInfillOverride, infillOverride);
}

BOOL QorUiPpAnchorEntToGridAssembly::OnInitDialog()
{
  // A two-state box can't hold 2, so the style is set before any value is shown. updateEnabling
  // below reads the boxes back into the fields, and a 2 lost there would make applyToObject write
  // one value to every object.
  const std::pair<int, int> checks[] = {{kAxis1, axis[0]},
                                        {kAxis2, axis[1]},
                                        {kAxis3, axis[2]},
                                        {kUseEdgeOffsets, useEdgeOffsets},
                                        {kInfillOverride, infillOverride}};
  for (const auto& [id, value] : checks)
    if (value == 2)
      qorSetThreeState(this, id, true);
  QorUiPpFloatingViewerBased::OnInitDialog();
  if (alignmentVaries) {
    alignmentCombo.showVariesItem(true);
    alignmentCombo.selectVariesItem();
  } else {
    alignmentCombo.selectAlternateJustifyIndex(qorAlignmentToComboCode(alignment));
  }
  updateEnabling();
  if (notDoorOrWindow)
    for (int id : kDoorWindowControls)
      qorHideDlgItem(this, id, true);
  return TRUE;
}

void QorUiPpAnchorEntToGridAssembly::updateEnabling()
{
  // A click has changed only the control, so the fields are read back before they are tested. A
  // mixed 2 counts as on and leaves the dependent controls enabled.
  UpdateData(TRUE);
  for (int id : kOverrideControls)
    qorEnableDlgItem(this, id, infillOverride != 0);
  for (int id : kEdgeControls)
    qorEnableDlgItem(this, id, useEdgeOffsets != 0);
}

void QorUiPpAnchorEntToGridAssembly::alignmentChosen()
{
  const int index = alignmentCombo.GetCurSel();
  if (index < 0)
    return;
  // Picking the varies item withdraws an earlier choice: alignment keeps its value, but
  // applyToObject then skips it.
  if (index == alignmentCombo.findVariesItem()) {
    alignmentVaries = 1;
    return;
  }
  // A row without an alignment gives -1 and leaves the former choice standing.
  if (const int chosen = qorComboCodeToAlignment(alignmentCombo.alternateJustifyIndexAt(index));
      chosen >= 0) {
    alignment = chosen;
    alignmentVaries = 0;
  }
}

LRESULT QorUiPpAnchorEntToGridAssembly::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_COMMAND) {
    const int id = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && (id == kUseEdgeOffsets || id == kInfillOverride)) {
      updateEnabling();
      return 0;
    }
    if (HIWORD(wParam) == CBN_SELCHANGE && id == kAlignment) {
      alignmentChosen();
      return 0;
    }
  }
  return QorUiPpFloatingViewerBased::WindowProc(message, wParam, lParam);
}
