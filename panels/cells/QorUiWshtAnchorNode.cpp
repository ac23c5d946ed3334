// QorUiWshtAnchorNode.cpp - the node, cell, volume and leader anchor worksheets.
#include "QorUiWshtAnchorNode.h"

#include "QorDbAnchorEntToLayout.h"
#include "QorDbAnchorLeadEntToNode.h"
#include "QorDbGeo.h"
#include "QorPanelsApp.h"
#include "QorDlgItems.h"
#include "QorUiWshtAnchorValues.h"

// Filled by position, so two swapped numbers of the same type would still compile. Groups of three
// run X, Y, Z, matching the axis loops that read them.
const QorUiLayoutAnchorIds QorUiWshtAnchorToNode::kIds = {23828,
                                                          {22808, 22809, 22810},
                                                          22804,
                                                          22822,
                                                          {23480, 23481, 23482},
                                                          {22929, 22930, 22931},
                                                          {23483, 23484, 23485},
                                                          {22933, 22935, 22936},
                                                          {23477, 23478, 23479},
                                                          {22924, 22925, 22926},
                                                          23212,
                                                          23851,
                                                          23848};
// The resize check box and its offset box are not in the table; the constructor receives their ids
// separately.
const QorUiLayoutAnchorIds QorUiWshtCellAnchor::kIds = {23825,
                                                        {22799, 22800, 22801},
                                                        22802,
                                                        22820,
                                                        {23490, 23491, 23492},
                                                        {22890, 22891, 22892},
                                                        {23493, 23494, 23495},
                                                        {22893, 22894, 22895},
                                                        {23487, 23488, 23489},
                                                        {22887, 22888, 22889},
                                                        23214,
                                                        23849,
                                                        23846};
// The volume template has control ids of its own, so the code inherited from the cell worksheet
// must take ids from this table and the constructor arguments, not from the cell's constants.
const QorUiLayoutAnchorIds QorUiWshtVolumeAnchor::kIds = {23837,
                                                          {22825, 22826, 22827},
                                                          22805,
                                                          22823,
                                                          {23503, 23504, 23505},
                                                          {22947, 22948, 22949},
                                                          {23507, 23508, 23509},
                                                          {22950, 22951, 22952},
                                                          {23500, 23501, 23502},
                                                          {22944, 22945, 22946},
                                                          23225,
                                                          23510,
                                                          23499};
// The triples from 23477 to 23485 also stand in the node worksheet's table, while the controls
// have other ids. The angle and the two extensions are exchanged by constants in exchangeOwn.
const QorUiLayoutAnchorIds QorUiWshtLeaderAnchor::kIds = {23827,
                                                          {22815, 22816, 22817},
                                                          22803,
                                                          22821,
                                                          {23480, 23481, 23482},
                                                          {22916, 22917, 22918},
                                                          {23483, 23484, 23485},
                                                          {22919, 22920, 22921},
                                                          {23477, 23478, 23479},
                                                          {22913, 22914, 22915},
                                                          23216,
                                                          23850,
                                                          23847};

namespace {

// Labels of the boxes that the cell, volume and leader worksheets add; the shared offset, rotation
// and normal boxes take theirs from the id tables.
enum LayoutAnchorText : unsigned {
  kCellResizeOffsetLabel = 23486,
  kFirstExtensionLabel = 23496,
  kLeaderAngleLabel = 23497,
  kSecondExtensionLabel = 23498,
  kVolumeResizeOffsetLabel = 23506,
};

/// The entity's anchor as `Anchor`, handed on as a node anchor.
template <class Anchor>
QorDbAnchorEntToLayoutNode* openAs(const QorDbGeo& entity, KyDbOpenMode mode)
{
  // Returning the pointer as the common base compiles just for anchor classes derived from it. The
  // base worksheet can then treat all of them alike, and loadOwn and applyOwn cast back to the
  // special class.
  return qorOpenEntityAnchor<Anchor>(entity, mode);
}

} // namespace

QorUiWshtAnchorToNode::QorUiWshtAnchorToNode(CWnd* parent, KyDbObjectId object)
    : QorUiWshtAnchorToNode(parent, std::vector<KyDbObjectId>{object}, kIds)
{
}

QorUiWshtAnchorToNode::QorUiWshtAnchorToNode(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiWshtAnchorToNode(parent, ids, kIds)
{
}

// The constructor the derived worksheets build on: the table picks the template and the labels, so
// the same nine boxes serve four dialogs. The order X, Y, Z within each array is relied on by the
// load and apply code, where index 0 goes to the X getters and setters.
QorUiWshtAnchorToNode::QorUiWshtAnchorToNode(CWnd* parent, const std::vector<KyDbObjectId>& ids,
                                             const QorUiLayoutAnchorIds& table)
    : QorUiDlgWorksheetObject(qorPanelsApp(), table.templateId, parent, ids),
      mIds(table), mOffset{qorAnchorDistanceBox(table.offsetLabels[0]),
                           qorAnchorDistanceBox(table.offsetLabels[1]),
                           qorAnchorDistanceBox(table.offsetLabels[2])},
      mRotation{qorAnchorAngleBox(table.rotationLabels[0]),
                qorAnchorAngleBox(table.rotationLabels[1]),
                qorAnchorAngleBox(table.rotationLabels[2])},
      mNormal{qorAnchorDistanceBox(table.normalLabels[0]),
              qorAnchorDistanceBox(table.normalLabels[1]),
              qorAnchorDistanceBox(table.normalLabels[2])}
{
}

// Runs in both directions, as MFC decides: members to controls on UpdateData(FALSE), controls to
// members on UpdateData(TRUE). exchangeOwn lets a derived worksheet add its controls to the same
// pass, so one UpdateData call covers them all.
void QorUiWshtAnchorToNode::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  for (int axis = 0; axis < 3; ++axis)
    DDX_Check(dx, mIds.flip[axis], mFlip[axis]);
  DDX_Check(dx, mIds.centred, mCentred);
  DDX_Check(dx, mIds.nodeOrientation, mNodeOrientation);
  for (int axis = 0; axis < 3; ++axis) {
    qorDdxEditBox(dx, mIds.offset[axis], mOffset[axis]);
    qorDdxEditBox(dx, mIds.rotation[axis], mRotation[axis]);
    qorDdxEditBox(dx, mIds.normal[axis], mNormal[axis]);
  }
  exchangeOwn(dx);
}

// The base call comes first, since the enabling and the caption need existing controls.
// updateControlStates is virtual, so a cell or volume worksheet also sets its resize offset box
// here.
BOOL QorUiWshtAnchorToNode::OnInitDialog()
{
  QorUiDlgWorksheetObject::OnInitDialog();
  updateControlStates();
  SetDlgItemText(mIds.caption,
                 qorPanelsText(isSingleObject() ? mIds.captionOne : mIds.captionSeveral).c_str());
  return TRUE;
}

// Takes over clicks on check boxes that enable or disable other controls; the flips and the
// centring box go to the base class. A derived worksheet adds its own through isOwnCheckBox,
// without which a click would not refresh the states.
BOOL QorUiWshtAnchorToNode::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  if (HIWORD(wParam) != BN_CLICKED || (id != mIds.nodeOrientation && !isOwnCheckBox(id)))
    return QorUiDlgWorksheetObject::OnCommand(wParam, lParam);
  // updateControlStates reads the members, not the controls, so the new tick has to be fetched
  // before it runs.
  UpdateData(TRUE);
  updateControlStates();
  return TRUE;
}

// The test is against ticked, not for clear: in a mixed selection the box is in neither state, and
// the normal can still be typed.
void QorUiWshtAnchorToNode::updateControlStates()
{
  // A ticked box lets the node's coordinate system decide the orientation.
  for (int id : mIds.normal)
    qorEnableDlgItem(this, id, mNodeOrientation != kCheckTicked);
}

// Settles which anchors a worksheet works on: load and apply both go through here and pass over an
// entity when the result is null. An override has to return the class that its loadOwn and
// applyOwn cast to.
QorDbAnchorEntToLayoutNode* QorUiWshtAnchorToNode::openAnchor(const QorDbGeo& entity,
                                                              KyDbOpenMode mode) const
{
  return openAs<QorDbAnchorEntToLayoutNode>(entity, mode);
}

// The first accepted entity supplies the values; later ones are handed to the same helpers with
// `first` false. Both the entity cast and the anchor may fail, and such an object leaves mLoaded
// untouched.
void QorUiWshtAnchorToNode::loadFromObject(KyDbObject* object)
{
  const QorDbGeo* entity = QorDbGeo::cast(object);
  const QorDbAnchorEntToLayoutNode* anchor =
      entity ? openAnchor(*entity, KyDbOpenMode::eForRead) : nullptr;
  if (!anchor)
    return;
  // Counted here, not by the base: a skipped first entity must not make the
  // next one a later one.
  const bool first = !mLoaded;
  mLoaded = true;
  const double length = qorAnchorLengthTolerance();
  // Handed to both vector getters in turn; the offset is used up before the normal is asked for.
  KyGeVector3d vector;
  QorEditBoxDist* const offsets[3] = {&mOffset[0], &mOffset[1], &mOffset[2]};
  QorEditBoxDist* const normals[3] = {&mNormal[0], &mNormal[1], &mNormal[2]};
  qorLoadBoxVector(offsets, first, anchor->offset(vector), length);
  // A normal's components are compared by the angle tolerance because they describe a direction;
  // the offset above uses the length tolerance.
  qorLoadBoxVector(normals, first, anchor->anchorNormal(vector), kQorAnchorAngleTolerance);
  qorLoadBoxValue(mRotation[0], first, anchor->rotationX(), kQorAnchorAngleTolerance);
  qorLoadBoxValue(mRotation[1], first, anchor->rotationY(), kQorAnchorAngleTolerance);
  qorLoadBoxValue(mRotation[2], first, anchor->rotationZ(), kQorAnchorAngleTolerance);
  // Gets the same `first`, since mLoaded is already true by now and would give the wrong answer.
  loadOwn(*anchor, first);
  qorLoadCheckState(this, mIds.centred, first, anchor->centerOnTarget(), mCentred);
  qorLoadCheckState(this, mIds.nodeOrientation, first, anchor->useTargetOrientation(),
                    mNodeOrientation);
  qorLoadCheckState(this, mIds.flip[0], first, anchor->flipX(), mFlip[0]);
  qorLoadCheckState(this, mIds.flip[1], first, anchor->flipY(), mFlip[1]);
  qorLoadCheckState(this, mIds.flip[2], first, anchor->flipZ(), mFlip[2]);
}

// Repeats the steps for each object it is given, reading that entity's own anchor before changing
// it, so values the user left alone can go on differing between entities. Entities without a
// matching anchor are left as they are.
void QorUiWshtAnchorToNode::applyToObject(KyDbObject* object)
{
  QorDbGeo* entity = QorDbGeo::cast(object);
  QorDbAnchorEntToLayoutNode* anchor =
      entity ? openAnchor(*entity, KyDbOpenMode::eForWrite) : nullptr;
  if (!anchor)
    return;
  using Node = QorDbAnchorEntToLayoutNode;
  qorApplyCheckState(mFlip[0], *anchor, &Node::setFlipX);
  qorApplyCheckState(mFlip[1], *anchor, &Node::setFlipY);
  qorApplyCheckState(mFlip[2], *anchor, &Node::setFlipZ);
  qorApplyCheckState(mCentred, *anchor, &Node::setCenterOnTarget);
  qorApplyCheckState(mNodeOrientation, *anchor, &Node::setUseTargetOrientation);
  applyOwn(*anchor);
  qorApplyBoxValue(mRotation[0], *anchor, &Node::setRotationX);
  qorApplyBoxValue(mRotation[1], *anchor, &Node::setRotationY);
  qorApplyBoxValue(mRotation[2], *anchor, &Node::setRotationZ);
  // Always written: the anchor keeps an equal vector as it is.
  KyGeVector3d vector;
  QorEditBoxDist* const offsets[3] = {&mOffset[0], &mOffset[1], &mOffset[2]};
  QorEditBoxDist* const normals[3] = {&mNormal[0], &mNormal[1], &mNormal[2]};
  // Typed components replace those of this anchor and the rest stay: with 9 typed for Y, offsets
  // (1, 2, 3) and (4, 5, 6) become (1, 9, 3) and (4, 9, 6).
  anchor->setOffset(qorChangedVector(offsets, anchor->offset(vector)));
  anchor->setAnchorNormal(qorChangedVector(normals, anchor->anchorNormal(vector)));
  // Last on purpose: the entity's placement follows from the anchor, so it is updated after the
  // flips, rotations, offset and normal are all in place.
  entity->updateEcs(true);
}

// The cell and volume worksheets.

QorUiWshtCellAnchor::QorUiWshtCellAnchor(CWnd* parent, KyDbObjectId object)
    : QorUiWshtCellAnchor(parent, std::vector<KyDbObjectId>{object})
{
}

QorUiWshtCellAnchor::QorUiWshtCellAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiWshtCellAnchor(parent, ids, kIds, kResize, kResizeOffset, kCellResizeOffsetLabel)
{
}

// Shared with the volume worksheet, which passes its own table, control ids and label. The resize
// ids are kept as members because the exchange and the enabling need them later.
QorUiWshtCellAnchor::QorUiWshtCellAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids,
                                         const QorUiLayoutAnchorIds& table, int resizeBox,
                                         int resizeOffsetBox, unsigned resizeOffsetLabel)
    : QorUiWshtAnchorToNode(parent, ids, table), mResizeBox(resizeBox),
      mResizeOffsetBox(resizeOffsetBox), mResizeOffset(qorAnchorDistanceBox(resizeOffsetLabel))
{
  // Starts at 0 and unmarked, so the box has a value before an anchor loads and the 0 does not
  // count as typed.
  mResizeOffset.setValue(0.0, false);
}

// Opens the anchor as a cell anchor, which is what makes the static casts in loadOwn and applyOwn
// valid.
QorDbAnchorEntToLayoutNode* QorUiWshtCellAnchor::openAnchor(const QorDbGeo& entity,
                                                            KyDbOpenMode mode) const
{
  return openAs<QorDbAnchorEntToLayoutCell>(entity, mode);
}

// Adds to the base rule instead of replacing it. The offset box is off just when resizing is
// clear: ticked or mixed leaves it enabled, so an offset can be typed for a selection where some
// entities resize.
void QorUiWshtCellAnchor::updateControlStates()
{
  QorUiWshtAnchorToNode::updateControlStates();
  qorEnableDlgItem(this, mResizeOffsetBox, mResize != kCheckClear);
}

// The cast is unchecked and relies on openAnchor. A worksheet derived from this one has to open an
// anchor that is a QorDbAnchorEntToLayoutCell, or override this method and applyOwn as well.
void QorUiWshtCellAnchor::loadOwn(const QorDbAnchorEntToLayoutNode& anchor, bool first)
{
  const auto& cell = static_cast<const QorDbAnchorEntToLayoutCell&>(anchor);
  qorLoadCheckState(this, mResizeBox, first, cell.resizeToTarget(), mResize);
  // What the dialog calls the resize offset is the margin of the anchor; applyOwn writes it back
  // through setMargin.
  qorLoadBoxValue(mResizeOffset, first, cell.margin(), qorAnchorLengthTolerance());
}

// The check state and the margin go to the anchor separately; nothing here makes the margin depend
// on the resize box.
void QorUiWshtCellAnchor::applyOwn(QorDbAnchorEntToLayoutNode& anchor) const
{
  auto& cell = static_cast<QorDbAnchorEntToLayoutCell&>(anchor);
  qorApplyCheckState(mResize, cell, &QorDbAnchorEntToLayoutCell::setResizeToTarget);
  qorApplyBoxValue(mResizeOffset, cell, &QorDbAnchorEntToLayoutCell::setMargin);
}

// Uses the ids given to the constructor, not kResize and kResizeOffset directly, so that the
// volume worksheet reaches the controls of its own template.
void QorUiWshtCellAnchor::exchangeOwn(CDataExchange* dx)
{
  DDX_Check(dx, mResizeBox, mResize);
  qorDdxEditBox(dx, mResizeOffsetBox, mResizeOffset);
}

QorUiWshtVolumeAnchor::QorUiWshtVolumeAnchor(CWnd* parent, KyDbObjectId object)
    : QorUiWshtVolumeAnchor(parent, std::vector<KyDbObjectId>{object})
{
}

// kIds here is the volume table, which hides the cell's. Loading, applying and enabling the resize
// controls are inherited.
QorUiWshtVolumeAnchor::QorUiWshtVolumeAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiWshtCellAnchor(parent, ids, kIds, kResize, kResizeOffset, kVolumeResizeOffsetLabel)
{
}

// Narrows the worksheet to volume anchors; the inherited loadOwn and applyOwn then treat the
// opened anchor as a cell anchor.
QorDbAnchorEntToLayoutNode* QorUiWshtVolumeAnchor::openAnchor(const QorDbGeo& entity,
                                                              KyDbOpenMode mode) const
{
  return openAs<QorDbAnchorEntToLayoutVolume>(entity, mode);
}

// The leader worksheet.

QorUiWshtLeaderAnchor::QorUiWshtLeaderAnchor(CWnd* parent, KyDbObjectId object)
    : QorUiWshtLeaderAnchor(parent, std::vector<KyDbObjectId>{object})
{
}

// The two extensions are lengths along which a negative number is ruled out by kNotNegative; the
// angle box gets no such limit.
QorUiWshtLeaderAnchor::QorUiWshtLeaderAnchor(CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiWshtAnchorToNode(parent, ids, kIds), mAngle(qorAnchorAngleBox(kLeaderAngleLabel)),
      mFirstExtension(qorAnchorDistanceBox(kFirstExtensionLabel, QorEditBoxDist::kNotNegative)),
      mSecondExtension(qorAnchorDistanceBox(kSecondExtensionLabel, QorEditBoxDist::kNotNegative))
{
}

// With this class opened, the leader casts below hold; an entity anchored in another way yields
// null and is skipped by the base.
QorDbAnchorEntToLayoutNode* QorUiWshtLeaderAnchor::openAnchor(const QorDbGeo& entity,
                                                              KyDbOpenMode mode) const
{
  return openAs<QorDbAnchorLeadEntToNode>(entity, mode);
}

// Called by the base between the rotations and the check boxes. The angle is compared by the angle
// tolerance and the extensions by the length tolerance, so tiny differences in either don't count
// as varying.
void QorUiWshtLeaderAnchor::loadOwn(const QorDbAnchorEntToLayoutNode& anchor, bool first)
{
  const auto& leader = static_cast<const QorDbAnchorLeadEntToNode&>(anchor);
  qorLoadBoxValue(mAngle, first, leader.leaderAngle(), kQorAnchorAngleTolerance);
  qorLoadBoxValue(mFirstExtension, first, leader.firstExtension(), qorAnchorLengthTolerance());
  qorLoadBoxValue(mSecondExtension, first, leader.secondExtension(), qorAnchorLengthTolerance());
}

// Runs before the base writes rotations, offset and normal, and before updateEcs, so the leader's
// values are part of that same update.
void QorUiWshtLeaderAnchor::applyOwn(QorDbAnchorEntToLayoutNode& anchor) const
{
  auto& leader = static_cast<QorDbAnchorLeadEntToNode&>(anchor);
  qorApplyBoxValue(mAngle, leader, &QorDbAnchorLeadEntToNode::setLeaderAngle);
  qorApplyBoxValue(mFirstExtension, leader, &QorDbAnchorLeadEntToNode::setFirstExtension);
  qorApplyBoxValue(mSecondExtension, leader, &QorDbAnchorLeadEntToNode::setSecondExtension);
}

// Called at the end of the base's DoDataExchange. These ids belong to the leader template alone,
// so constants serve where the cell worksheet needs members.
void QorUiWshtLeaderAnchor::exchangeOwn(CDataExchange* dx)
{
  qorDdxEditBox(dx, kAngle, mAngle);
  qorDdxEditBox(dx, kFirstExtension, mFirstExtension);
  qorDdxEditBox(dx, kSecondExtension, mSecondExtension);
}
