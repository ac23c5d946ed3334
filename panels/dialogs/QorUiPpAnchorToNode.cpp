// QorUiPpAnchorToNode.cpp - the node-anchor page, also for cell and leader anchors.
#include "QorUiPpAnchorToNode.h"

#include "KyRxClass.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbAnchorLeadEntToNode.h"
#include "QorDlgItems.h"
#include "QorPanelsApp.h"
#include "QorUiPpAnchorShared.h"

// Edits the node anchors of one or more objects, with extra controls for the cell and leader
// kinds. Each loaded anchor is merged into the page's values, the first one setting them and later
// ones marking differences. OnInitDialog then turns those values into third-state checks, enabled
// boxes and visible groups, so loading has to be finished before the dialog opens. Applying goes
// through the objects again and writes just the switches that don't vary and the boxes that were
// changed, leaving each anchor its own values elsewhere.
IMPLEMENT_DYNAMIC(QorUiPpAnchorToNode, QorUiPpObject)

namespace {

enum AnchorToNodeText : unsigned {
  kCellDistanceLabel = 23432,
  kLeaderDistanceLabel = 23433,
  kLeaderAngleLabel = 23434,
  kOffset2XLabel = 23435,
  kOffset2YLabel = 23436,
  kOffset2ZLabel = 23437,
  kOffsetXLabel = 23438,
  kOffsetYLabel = 23439,
  kOffsetZLabel = 23440,
  kRotation1Label = 23441,
  kRotation2Label = 23442,
  kRotation3Label = 23443,
  kLeaderDistance2Label = 23444,
};

using Node = QorImpAnchorEntToLayoutNode;

std::string label(unsigned id)
{
  return qorPanelsText(id);
}

/// The vector with the components whose boxes were changed replaced.
KyGeVector3d edited(KyGeVector3d vector, const std::array<QorEditBoxDist*, 3>& boxes)
{
  // The vector came by value, so these pointers change a local copy. An anchor at (1, 2, 3) with
  // only the Y box changed to 5 gives (1, 5, 3), which keeps the X and Z of each object apart.
  double* components[] = {&vector.x, &vector.y, &vector.z};
  for (std::size_t i = 0; i < 3; ++i)
    if (boxes[i]->isValueChanged())
      *components[i] = boxes[i]->value();
  return vector;
}

} // namespace

QorUiPpAnchorToNode::QorUiPpAnchorToNode()
    : QorUiPpObject(qorPanelsApp(), kTemplate, 0),
      offsetXBox(label(kOffsetXLabel).c_str(), QorEditBoxDist::kAny),
      offsetYBox(label(kOffsetYLabel).c_str(), QorEditBoxDist::kAny),
      offsetZBox(label(kOffsetZLabel).c_str(), QorEditBoxDist::kAny),
      rotation1Box(label(kRotation1Label).c_str(), QorEditBoxAngle::kAnyAngle),
      rotation2Box(label(kRotation2Label).c_str(), QorEditBoxAngle::kAnyAngle),
      rotation3Box(label(kRotation3Label).c_str(), QorEditBoxAngle::kAnyAngle),
      offset2XBox(label(kOffset2XLabel).c_str(), QorEditBoxDist::kAny),
      offset2YBox(label(kOffset2YLabel).c_str(), QorEditBoxDist::kAny),
      offset2ZBox(label(kOffset2ZLabel).c_str(), QorEditBoxDist::kAny),
      cellDistanceBox(label(kCellDistanceLabel).c_str(), QorEditBoxDist::kAny),
      leaderAngleBox(label(kLeaderAngleLabel).c_str(), QorEditBoxAngle::kAnyAngle),
      leaderDistanceBox(label(kLeaderDistanceLabel).c_str(), QorEditBoxDist::kNotNegative),
      leaderDistance2Box(label(kLeaderDistance2Label).c_str(), QorEditBoxDist::kNotNegative)
{
  // Loading sets this box only from cell anchors, so it gets a plain 0 to start with for the other
  // kinds.
  cellDistanceBox.setValue(0, false);
}

void QorUiPpAnchorToNode::onAddedToSheet()
{
  if (!isMultipleObjectEdit())
    return;
  // The angle boxes are cast so that all elements of the braced list have one type, which the loop
  // needs to compile.
  for (QorEditBoxDist* box :
       {&offsetXBox, &offsetYBox, &offsetZBox, static_cast<QorEditBoxDist*>(&rotation1Box),
        static_cast<QorEditBoxDist*>(&rotation2Box), static_cast<QorEditBoxDist*>(&rotation3Box),
        &offset2XBox, &offset2YBox, &offset2ZBox, &cellDistanceBox,
        static_cast<QorEditBoxDist*>(&leaderAngleBox), &leaderDistanceBox, &leaderDistance2Box})
    box->allowVaries = true;
}

void QorUiPpAnchorToNode::loadFromObject(KyDbObject* object)
{
  auto* anchor = qorOpenPageAnchor<QorDbAnchorEntToLayoutNode>(object, KyDbOpenMode::eForRead);
  if (!anchor)
    return;
  // The first anchor loaded, not the first object: an object left out sets nothing.
  const bool first = mAnchorsLoaded++ == 0;
  qorNoteAnchorClass(anchor->isA(), first, anchorClass, anchorClassVaries);
  // The switches are flag bits of the anchor's inner node object, so they are read and written
  // there and not through the anchor itself.
  const Node& node = *anchor->nodeImp();
  qorNoteSwitch(node.hasFlag(Node::kFlipX), first, flipX);
  qorNoteSwitch(node.hasFlag(Node::kFlipY), first, flipY);
  qorNoteSwitch(node.hasFlag(Node::kFlipZ), first, flipZ);
  qorNoteSwitch(node.hasFlag(Node::kCenterOnTarget), first, flag4);
  qorNoteSwitch(node.hasFlag(Node::kUseTargetOrientation), first, flag3);
  // An anchor is handled as a cell or as a leader, not both; a plain node anchor takes neither
  // branch. These values are on show only when the loaded anchors share one class, which
  // OnInitDialog checks.
  if (const auto* cell = QorDbAnchorEntToLayoutCell::cast(anchor)) {
    qorNoteSwitch(cell->resizeToTarget(), first, cellOption);
    qorNoteLength(cellDistanceBox, cell->margin(), first);
  } else if (const auto* leader = QorDbAnchorLeadEntToNode::cast(anchor)) {
    qorNoteAngle(leaderAngleBox, leader->leaderAngle(), first);
    qorNoteLength(leaderDistanceBox, leader->firstExtension(), first);
    qorNoteLength(leaderDistance2Box, leader->secondExtension(), first);
  }
  // Both vectors are filled through out parameters and then laid out as arrays, so that one loop
  // can pair X, Y and Z with their boxes.
  KyGeVector3d offset, normal;
  anchor->offset(offset);
  anchor->anchorNormal(normal);
  const double offsets[] = {offset.x, offset.y, offset.z};
  const double normals[] = {normal.x, normal.y, normal.z};
  const double rotations[] = {anchor->rotationX(), anchor->rotationY(), anchor->rotationZ()};
  for (std::size_t i = 0; i < 3; ++i) {
    qorNoteLength(*offsetBoxes()[i], offsets[i], first);
    // The components of the normal are compared with the fine angle tolerance of 1e-8, not with
    // the one for lengths, although their boxes are distance boxes.
    qorNoteAngle(*offset2Boxes()[i], normals[i], first);
    qorNoteAngle(*rotationBoxes()[i], rotations[i], first);
  }
}

void QorUiPpAnchorToNode::applyToObject(KyDbObject* object)
{
  auto* anchor = qorOpenPageAnchor<QorDbAnchorEntToLayoutNode>(object, KyDbOpenMode::eForWrite);
  if (!anchor)
    return;
  Node& node = *anchor->nodeImp();
  // Pairs each page value with its flag bit. The order is free, but flag4 must stay with
  // kCenterOnTarget and flag3 with kUseTargetOrientation, as in loadFromObject.
  const std::pair<int, std::uint16_t> switches[] = {{flipX, Node::kFlipX},
                                                    {flipY, Node::kFlipY},
                                                    {flipZ, Node::kFlipZ},
                                                    {flag4, Node::kCenterOnTarget},
                                                    {flag3, Node::kUseTargetOrientation}};
  for (const auto& [value, bit] : switches)
    if (value != 2)
      node.setFlag(bit, value == 1);
  // The kind is asked of each anchor again, so in a mixed selection a cell's values never go to a
  // leader.
  if (auto* cell = QorDbAnchorEntToLayoutCell::cast(anchor)) {
    if (cellOption != 2)
      cell->setResizeToTarget(cellOption == 1);
    if (cellDistanceBox.isValueChanged())
      cell->setMargin(cellDistanceBox.value());
  } else if (auto* leader = QorDbAnchorLeadEntToNode::cast(anchor)) {
    if (leaderAngleBox.isValueChanged())
      leader->setLeaderAngle(leaderAngleBox.value());
    if (leaderDistanceBox.isValueChanged())
      leader->setFirstExtension(leaderDistanceBox.value());
    if (leaderDistance2Box.isValueChanged())
      leader->setSecondExtension(leaderDistance2Box.value());
  }
  if (rotation1Box.isValueChanged())
    anchor->setRotationX(rotation1Box.value());
  if (rotation2Box.isValueChanged())
    anchor->setRotationY(rotation2Box.value());
  if (rotation3Box.isValueChanged())
    anchor->setRotationZ(rotation3Box.value());
  KyGeVector3d offset, normal;
  // The current vector is read from this very anchor before it is changed, so components the user
  // left alone are written back unchanged.
  anchor->setOffset(edited(anchor->offset(offset), offsetBoxes()));
  anchor->setAnchorNormal(edited(anchor->anchorNormal(normal), offset2Boxes()));
  // Runs last, when the anchor has all its new values. The object is known to be a QorDbGeo here,
  // or its anchor would not have opened.
  QorDbGeo::cast(object)->updateEcs(true);
}

void QorUiPpAnchorToNode::DoDataExchange(CDataExchange* dx)
{
  // The order of calls is the same for loading and saving; dx decides the direction. Controls that
  // OnInitDialog hides still take part, since hiding doesn't remove them.
  QorUiPpObject::DoDataExchange(dx);
  DDX_Check(dx, kFlipX, flipX);
  DDX_Check(dx, kFlipY, flipY);
  DDX_Check(dx, kFlipZ, flipZ);
  DDX_Check(dx, kFlag4, flag4);
  DDX_Check(dx, kFlag3, flag3);
  DDX_Check(dx, kCellOption, cellOption);
  qorDdxEditBox(dx, kOffsetX, offsetXBox);
  qorDdxEditBox(dx, kOffsetY, offsetYBox);
  qorDdxEditBox(dx, kOffsetZ, offsetZBox);
  qorDdxEditBox(dx, kRotation1, rotation1Box);
  qorDdxEditBox(dx, kRotation2, rotation2Box);
  qorDdxEditBox(dx, kRotation3, rotation3Box);
  qorDdxEditBox(dx, kOffset2X, offset2XBox);
  qorDdxEditBox(dx, kOffset2Y, offset2YBox);
  qorDdxEditBox(dx, kOffset2Z, offset2ZBox);
  qorDdxEditBox(dx, kCellDistance, cellDistanceBox);
  qorDdxEditBox(dx, kLeaderAngle, leaderAngleBox);
  qorDdxEditBox(dx, kLeaderDistance, leaderDistanceBox);
  qorDdxEditBox(dx, kLeaderDistance2, leaderDistance2Box);
}

// Follows flag3 and cellOption as they stand in the members, so a caller reacting to a click must
// fetch the check boxes first.
void QorUiPpAnchorToNode::updateEnabling()
{
  // A varying flag3 of 2 leaves the normal boxes enabled, because some of the anchors still use
  // their own normal.
  for (int id : {kOffset2X, kOffset2Y, kOffset2Z})
    qorEnableDlgItem(this, id, flag3 != 1);
  // Likewise the margin is open at 1 and at 2, and closed only when no resize is set.
  qorEnableDlgItem(this, kCellDistance, cellOption != 0);
}

BOOL QorUiPpAnchorToNode::OnInitDialog()
{
  // Before the base's data exchange, which would show a varying switch as set.
  const std::pair<int, int> switches[] = {{flipX, kFlipX}, {flipY, kFlipY},
                                          {flipZ, kFlipZ}, {flag4, kFlag4},
                                          {flag3, kFlag3}, {cellOption, kCellOption}};
  for (const auto& [value, id] : switches)
    if (value == 2)
      qorSetThreeState(this, id, true);
  QorUiPpObject::OnInitDialog();
  // Needs the controls to exist and the loaded values in place, and sets the first enabled state
  // before any click.
  updateEnabling();
  SetDlgItemText(kAnchorKind, qorAnchorKindText(anchorClass, anchorClassVaries).c_str());
  // True only for one common class that is the given kind or derived from it. With no anchor
  // loaded the class is null, so both the cell and the leader groups are hidden.
  const auto shows = [&](const KyRxClass* kind) {
    return !anchorClassVaries && anchorClass && anchorClass->isDerivedFrom(kind);
  };
  for (int id : kCellControls)
    qorHideDlgItem(this, id, !shows(QorDbAnchorEntToLayoutCell::desc()));
  for (int id : kLeaderControls)
    qorHideDlgItem(this, id, !shows(QorDbAnchorLeadEntToNode::desc()));
  return TRUE;
}

LRESULT QorUiPpAnchorToNode::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Just these two switches decide whether other controls are enabled; clicks on the remaining
  // ones go to the base and are picked up by the next data exchange.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED &&
      (LOWORD(wParam) == kFlag3 || LOWORD(wParam) == kCellOption)) {
    // Brings the new check state into the members; without it updateEnabling would act on the
    // state before the click.
    UpdateData(TRUE);
    updateEnabling();
    return 0;
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}
