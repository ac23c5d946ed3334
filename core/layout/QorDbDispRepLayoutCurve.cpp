// QorDbDispRepLayoutCurve.cpp - the display of layout curves: properties
// with the node component and radius, the node circles, node grips of manual
// layouts and node snaps.
#include "QorDbDispRepLayoutCurve.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbLayoutCurve.h"
#include "QorDispComp.h"
#include "QorDispCompArray.h"
#include "QorFilingConvention.h"
#include "QorLayoutPlaces.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

namespace {
// Draws a circle at each node of a layout curve and offers the nodes as grips and snaps. A draw
// runs in three steps that share one data object: beginDraw fills in the curve, its opened
// properties, the component and the radius, drawGeometry reads them, and endDraw closes the
// properties and clears the rest. The properties class stores the one component and the radius,
// and files them. Circles, grips and snaps take their points from the same node list, and a moved
// grip's index is used as a node index, so the order of that list matters.
constexpr unsigned kNodeComponentName = 13787;
// The radius for a draw whose properties can't be opened or are of another class.
constexpr double kDrawnRadius = 1.0;

/// The layout curve open in the entity's place, or null.
QorDbLayoutCurve* layoutCurveOf(QorDbEntity* entity)
{
  return QorDbLayoutCurve::cast(entity);
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsLayoutCurve, QorDbDispProps, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsLayoutCurve; }, "QOR_DISP_PROPS_LAYOUT_CURVE",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepLayoutCurve, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepLayoutCurve; }, "QOR_DISP_REP_LAYOUT_CURVE",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorDispRepTDataLayoutCurve, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataLayoutCurve; })
QOR_CLASS_INFO(QorDbDispPropsLayoutCurve, QorDbDispProps, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepLayoutCurve, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDispRepTDataLayoutCurve, QorDispRepTData, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepLayoutCurve, QorDbDispRep)

// ---- the display properties ----

QorDbDispPropsLayoutCurve::QorDbDispPropsLayoutCurve() : mComponents(qorMakeDispCompArray(this, 1))
{
}

QorDispCompEnt* QorDbDispPropsLayoutCurve::nodeComponent() const
{
  // Null for an empty array and also for a component of another class, so callers must allow for
  // null.
  return mComponents->count() > 0 ? QorDispCompEnt::cast(mComponents->at(0)) : nullptr;
}

Kymo::ErrorStatus QorDbDispPropsLayoutCurve::setNodeRadius(double radius)
{
  return mNodeRadius.set(radius, *this);
}

Kymo::ErrorStatus QorDbDispPropsLayoutCurve::audit(KyDbAuditInfo* info)
{
  // The component is audited even when the base reports an error, but only the base's status is
  // returned.
  const Kymo::ErrorStatus es = QorDbDispProps::audit(info);
  mComponents->audit(info);
  return es;
}

void QorDbDispPropsLayoutCurve::setDatabaseDefaults(KyDbDatabase* database)
{
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsLayoutCurve::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponents->applyObjectDefaults(database);
  mNodeRadius.setDefault(database, "LayoutCurveDispProps", 6.0, 100.0, *this);
}

Kymo::ErrorStatus QorDbDispPropsLayoutCurve::scaleBy(const QorScaleInfo& scale)
{
  // A failure in the base stops here, before the radius is scaled.
  if (auto es = QorDbDispProps::scaleBy(scale); es != Kymo::eOk)
    return es;
  mNodeRadius.scaleBy(scale, *this);
  return Kymo::eOk;
}

void QorDbDispPropsLayoutCurve::getDispComponents(std::vector<std::string>& names,
                                                  std::vector<QorDispComp*>& components) const
{
  // The two lists run in parallel: a name and its component share an index, so both are added even
  // when the component is null.
  names.push_back(qorCoreLabel(kNodeComponentName, "Nodes"));
  components.push_back(nodeComponent());
}

Kymo::ErrorStatus QorDbDispPropsLayoutCurve::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version stands between the base's fields and this class's own. qdfInFields reads version,
  // components and radius in this same order.
  filer->writeInt16(kCurrentVersion);
  mComponents->qdfOutFields(filer);
  filer->writeDouble(mNodeRadius.value());
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsLayoutCurve::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  // The node component is what the circles draw under: a record without one is damaged.
  std::unique_ptr<QorImpArray> read;
  if (auto es =
          qorQdfInDispCompArray(filer, 1, "layout curve display components are damaged", read);
      es != Kymo::eOk)
    return es;
  double radius = 0.0;
  filer->readDouble(&radius);
  // Tested before the radius, so a failed read is reported with the filer's own status and not as
  // a damaged radius.
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  if (!QorNodeRadius::isReadable(radius))
    return qorQdfFail(filer, Kymo::eInvalidInput, "a layout curve node radius is damaged");
  // The component and the radius are replaced only here, after both were read and accepted, so a
  // damaged record leaves the old pair in place. The array just read is handed over and isn't to
  // be used afterwards.
  qorTakeDispComps(read, 1, mComponents, this);
  mNodeRadius.setRead(radius);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsLayoutCurve::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Filers that write a DXF file are turned down before anything is written; other DXF filers go
  // on. dxfInFields refuses the same kind.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsLayoutCurve", kCurrentVersion);
  filer->writeDouble(40, mNodeRadius.value());
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsLayoutCurve::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsLayoutCurve", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // The group handler can only answer true or false, so a failure inside the component array is
  // carried out through this variable.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    // Group 40 is the radius; every other group is offered to the component array, whose answer
    // says whether it was taken.
    if (item.code == 40) {
      setNodeRadius(item.asDouble());
      return true;
    }
    return qorDxfInDispCompArray(filer, item, 1, mComponents, this, arrayStatus);
  });
  // Looked at before the status of the group loop, so that the array's own error is the one
  // reported.
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  return es;
}

// ---- the representation ----

const KyRxClass* QorDbDispRepLayoutCurve::objectClass() const
{
  return QorDbLayoutCurve::desc();
}

const KyRxClass* QorDbDispRepLayoutCurve::dispPropsClass() const
{
  return QorDbDispPropsLayoutCurve::desc();
}

Kymo::ErrorStatus QorDbDispRepLayoutCurve::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

Kymo::ErrorStatus QorDbDispRepLayoutCurve::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  // The cast isn't checked: the caller must pass the data object of this representation. The other
  // draw steps rely on the same.
  auto& data = static_cast<QorDispRepTDataLayoutCurve&>(*base);
  data.layoutCurve = QorDbLayoutCurve::cast(stream->currentObject());
  // Reset before the tests below, so that an early return leaves no pointer from an earlier draw
  // for endDraw to close.
  data.props = nullptr;
  data.nodeComponent = nullptr;
  data.nodeRadius = kDrawnRadius;
  if (!data.layoutCurve)
    return Kymo::eInvalidInput;
  // The curve is opened only to learn whether it can be; the temporary is gone when the condition
  // ends. Clearing the layout curve makes drawGeometry draw nothing.
  if (!QorOpenedCurve(data.layoutCurve->curveId())) {
    data.layoutCurve = nullptr;
    return Kymo::eInvalidInput;
  }
  // Missing properties don't stop the draw: it goes on with no component and a radius of 1.0.
  if (openDispPropsFor(data.layoutCurve, data.props) != Kymo::eOk) {
    data.props = nullptr;
    return Kymo::eOk;
  }
  // Properties of another class keep those same defaults, but the pointer stays set so that
  // endDraw still closes them.
  if (const auto* props = QorDbDispPropsLayoutCurve::cast(data.props)) {
    data.nodeComponent = props->nodeComponent();
    data.nodeRadius = props->nodeRadius();
  }
  return Kymo::eOk;
}

int QorDbDispRepLayoutCurve::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataLayoutCurve&>(*base);
  // 0 means there was no curve to draw. A component that declines to begin still answers 1.
  if (!data.layoutCurve)
    return 0;
  // Returns without endDispComp, which is called only after a begin that succeeded.
  if (!beginDispComp(stream, data.nodeComponent))
    return 1;
  std::vector<KyGePoint3d> centres;
  data.layoutCurve->curveImp()->getNodePositions(centres);
  // One circle serves all nodes: the normal and radius stay and only the centre moves, so the
  // origin given here is never drawn unless a node lies there.
  KyGeCircArc3d circle(KyGePoint3d::kOrigin, data.layoutCurve->normal(), data.nodeRadius);
  for (const KyGePoint3d& centre : centres) {
    circle.setCenter(centre);
    stream->circArc3d(circle);
  }
  endDispComp(stream, data.nodeComponent);
  return 1;
}

void QorDbDispRepLayoutCurve::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataLayoutCurve&>(*base);
  // Pairs with the open in beginDraw, so each draw that opened properties has to end here or they
  // stay open.
  if (data.props)
    data.props->close();
  data.layoutCurve = nullptr;
  data.props = nullptr;
  data.nodeComponent = nullptr;
  data.nodeRadius = 0.0;
  QorDbDispRep::endDraw(stream, base);
}

Kymo::ErrorStatus QorDbDispRepLayoutCurve::getGripPoints(QorDbEntity* entity,
                                                         std::vector<KyGePoint3d>& points,
                                                         std::vector<int>&, std::vector<int>&)
{
  const QorDbLayoutCurve* layout = layoutCurveOf(entity);
  // Only manual layouts offer node grips; in the other modes the list stays as it came and the
  // call still succeeds.
  if (!layout || layout->layoutMode() != QorLayoutMode::eManual)
    return Kymo::eOk;
  layout->curveImp()->getNodePositions(points);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepLayoutCurve::moveGripPointsAt(QorDbEntity* entity,
                                                            const std::vector<int>& indices,
                                                            const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  QorDbLayoutCurve* layout = layoutCurveOf(entity);
  if (!layout)
    return Kymo::eOk;
  for (const int index : indices) {
    // The host's indices may be stale: only the nodes there are now move.
    if (index < 0 || index >= layout->nodeCount())
      continue;
    QorLayoutCurveNode* node = layout->nodeAt(index);
    KyGePoint3d position;
    // A node whose position can't be found is skipped, and the rest still move.
    if (layout->getNodePosition(node->id(), position) != Kymo::eOk)
      continue;
    // The offset is added to the node's present position: a node at (10,0,0) moved by (0,5,0) is
    // set from the point (10,5,0).
    layout->setNodeFromPoint(node, position + offset);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepLayoutCurve::getOsnapPoints(QorDbEntity* entity, int, std::intptr_t,
                                                          const KyGePoint3d&, const KyGePoint3d&,
                                                          const KyGeMatrix3d&,
                                                          std::vector<KyGePoint3d>& points,
                                                          std::vector<int>&)
{
  // Snaps are offered in every layout mode, unlike the grips; an entity of another class adds none
  // and still answers eOk.
  if (const QorDbLayoutCurve* layout = layoutCurveOf(entity))
    layout->curveImp()->getNodePositions(points);
  return Kymo::eOk;
}
