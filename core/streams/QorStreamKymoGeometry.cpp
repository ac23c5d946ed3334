// QorStreamKymoGeometry.cpp - how geometry enters a stream: host drawables,
// entities and blocks, the host-style geometry calls and the stream's own,
// each moved by the model transform before it reaches a primitive.
#include <cmath>
#include <memory>
#include <numbers>

#include "FormixBody.h"
#include "KyDb3dSolid.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbHatch.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbOleFrame.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbShape.h"
#include "KyDbSolid.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGePolyline3d.h"
#include "KyGiEntityDraw.h"
#include "KyRxHost.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbDispRepConfig.h"
#include "QorDbEntity.h"
#include "QorDispRepMgr.h"
#include "QorDrawShape.h"
#include "QorGeTolerance.h"
#include "QorGiAdapters.h"
#include "QorStreamKymo.h"
#include "QorStreamShell.h"
#include "QorTextStyle.h"
#include "QorTextUtils.h"

namespace {

// Number of the core message that drawBlockEntities prints when a block turns up on its own
// recursion list.
constexpr unsigned kBlockContainsItself = 14071;
/// Blocks nested deeper than this are no real drawing: they are not drawn.
constexpr std::size_t kMaxBlockNesting = 64;
// Largest point count a 32-bit number holds. mesh3d tests its 64-bit product against this before
// narrowing it: 65535 x 65537 is 4294967295 and passes, 65536 x 65536 is one more and is refused.
constexpr std::uint64_t kMaxMeshPoints = 0xFFFFFFFFu;

// Puts a 2d point on the z = 0 plane of the current model coordinates. The model transform is left
// to the 3d call that receives the point.
KyGePoint3d lifted(const KyGePoint2d& point)
{
  return KyGePoint3d(point.x, point.y, 0.0);
}

/// The own thickness of lines, arcs, circles, points, texts, 2d solids,
/// traces and shapes; others have none to extrude by.
double entityThickness(const KyDbEntity* entity)
{
  if (const auto* e = KyDbLine::cast(entity))
    return e->thickness();
  if (const auto* e = KyDbCircle::cast(entity))
    return e->thickness();
  if (const auto* e = KyDbPoint::cast(entity))
    return e->thickness();
  if (const auto* e = KyDbText::cast(entity))
    return e->thickness();
  if (const auto* e = KyDbSolid::cast(entity))
    return e->thickness();
  if (const auto* e = KyDbTrace::cast(entity))
    return e->thickness();
  if (const auto* e = KyDbShape::cast(entity))
    return e->thickness();
  // Zero sends circle, circularArc and polyline down their flat path, since they test mThickness
  // for near zero before extruding.
  return 0.0;
}

} // namespace

// Gives back the caller's own pointer when no transform is active, else mScratch with the moved
// copies. The result holds until the next call that refills mScratch, and the input must not lie
// in mScratch itself, because the resize may move that storage.
const KyGePoint3d* QorStreamKymo::transformed(const KyGePoint3d* points, std::uint32_t count)
{
  if (!isTransformActive())
    return points;
  mScratch.resize(count);
  for (std::uint32_t i = 0; i < count; ++i)
    mScratch[i] = KyGePoint3d(points[i]).transformBy(modelTransform());
  return mScratch.data();
}

// Sorts a drawable by what it really is. Entities, bare or wrapped, go through drawEntity and so
// get the layer test, object stack and properties; everything else draws itself through the
// adapters.
void QorStreamKymo::draw(KyGiDrawable* drawable)
{
  if (!drawable)
    return;
  if (const auto* entity = KyDbEntity::cast(drawable)) {
    drawEntity(entity, true);
    return;
  }
  // The wrapper is opened up so that its entity takes the same path as one passed directly.
  if (const auto* hostEntity = dynamic_cast<const KyGiEntityDrawable*>(drawable)) {
    drawEntity(&hostEntity->entity(), true);
    return;
  }
  qorDrawThroughAdapters(*this, *drawable, true);
}

// A null layer, or a stream with no skipping switch on and no plot running, answers false without
// opening the record. A record that cannot be opened hides nothing either.
bool QorStreamKymo::skipsLayer(KyDbObjectId layer) const
{
  if (layer.isNull() || !(mSkipFrozenLayers || mSkipOffLayers || isPlotGeneration()))
    return false;
  KyDbOpenGuard<KyDbLayerTableRecord> record(layer, KyDbOpenMode::eForRead);
  // Each layer flag counts only together with its own switch: a frozen layer still draws if
  // mSkipFrozenLayers is off, and an unplottable one matters only while plotting.
  return record &&
         ((mSkipFrozenLayers && record->isFrozen()) || (mSkipOffLayers && record->isOff()) ||
          (isPlotGeneration() && !record->isPlottable()));
}

// Must be asked before the entity is pushed: a non-empty mObjects is taken to mean that the entity
// lies inside another object.
bool QorStreamKymo::skipsEntityLayer(const KyDbEntity* entity) const
{
  KyDbObjectId layer = entity->layerId();
  // Inside another object, an entity on layer zero is judged by the layer on top of mLayers. With
  // that stack empty the id is null, and skipsLayer then lets the entity through.
  if (mResolveByBlock && !mObjects.empty() && isLayerZero(layer))
    layer = mLayers.empty() ? KyDbObjectId() : mLayers.top();
  return skipsLayer(layer);
}

// The common entry for entities of both kinds. With pushProperties false the layer test and the
// entity's own properties are left out, so it draws with what is already in force;
// drawEvaluatedHatch relies on this.
void QorStreamKymo::drawEntity(const KyDbEntity* entity, bool pushProperties)
{
  // Once the user broke the draw off, what is left stays undrawn.
  if (!entity || KyDbOleFrame::cast(entity) || regenAbort())
    return;
  // Leaves before anything is pushed, so there is nothing to pop on this path.
  if (pushProperties && skipsEntityLayer(entity))
    return;
  // The object goes on the stack before its properties and comes off after them. drawFamilyEntity
  // reads currentObject(), so it depends on this push.
  pushObject(entity);
  if (pushProperties)
    pushEntityProperties(entity);
  // A sink that collects solids gets a host solid's faces as one body.
  if (collectsSolids()) {
    // While this flag is set, shell() hands faces to collectShell instead of drawing them. It is
    // decided anew for each entity, and the body is initialised before the first face can arrive.
    mCollecting = KyDb3dSolid::cast(entity) != nullptr;
    if (mCollecting && mCollectedBody)
      mCollectedBody->init(true);
  }
  if (QorDbEntity::cast(entity))
    drawFamilyEntity();
  else
    drawHostEntity(entity);
  if (pushProperties)
    popProperties();
  popObject();
}

// A building object draws by the representations its drawing's display
// manager chooses for the object on top of the object stack.
void QorStreamKymo::drawFamilyEntity()
{
  // The stream's own database comes first. Without one, the database of the object drawEntity has
  // just pushed is used.
  KyDbDatabase* db = database() ? database() : currentObject()->database();
  QorCoreServices* services = QorCoreServices::existingInstance();
  // Without core services or a display manager for this database, the building object draws
  // nothing.
  if (QorDispRepMgr* manager = services ? services->dispRepMgr(db) : nullptr)
    manager->draw(this);
}

// Draws an entity that is not one of the family's, with thickness, markers and display
// configuration set up around it. Blocks lead back here through drawEntity, so the state changed
// for one entity is saved in locals and put back at the end.
void QorStreamKymo::drawHostEntity(const KyDbEntity* entity)
{
  const int fill = currentFillType();
  const double thickness = mThickness;
  // circle, circularArc and polyline read this member while the entity draws. A line of thickness
  // 5 inside a block must not pass its 5 on to the next entity, hence the saved value.
  mThickness = entityThickness(entity);
  // Hatches keep their own markers under the switch; other host entities
  // are no family geometry.
  const bool hatchMarkers = qorHatchSelectionMarkers() && KyDbHatch::cast(entity);
  if (hatchMarkers)
    pushSelectionMarker(1);
  else
    setFamilyGeometry(false);
  KyGiEntityDrawable drawable(*entity);
  // Plain references are walked by the stream itself. A KyDbMInsertBlock is kept out of this
  // branch and draws through the adapters.
  if (KyDbBlockReference::cast(entity) && !KyDbMInsertBlock::cast(entity)) {
    // An external reference may name the configuration its drawing draws with.
    KyDbOpenGuard<QorDbDispRepConfig> config(
        QorDispRepMgr::xrefConfigurationForPath({entity->objectId()}), KyDbOpenMode::eForRead);
    // Remembers whether the configuration was really entered, so that leaving is called only to
    // match it. A reference without one draws under the configuration already in force.
    const bool entered = config && enterDisplayConfiguration(config.get()) == Kymo::eOk;
    drawBlockReference(entity);
    if (entered)
      leaveDisplayConfiguration();
  } else {
    qorDrawThroughAdapters(*this, drawable, false);
  }
  if (mCollecting)
    drawCollectedBody();
  if (hatchMarkers)
    popSelectionMarker();
  setFamilyGeometry(true);
  mThickness = thickness;
  // The entity may have changed the fill type on top of the stack while drawing, so the top is
  // replaced by the value saved at entry. An empty stack has no entry to restore.
  if (!mFillTypes.empty()) {
    mFillTypes.pop();
    mFillTypes.push(fill);
  }
}

// A reference draws its block through the stream, so a block met inside
// itself is caught by the stream's own recursion list.
void QorStreamKymo::drawBlockReference(const KyDbEntity* entity)
{
  const auto* reference = KyDbBlockReference::cast(entity);
  KyDbOpenGuard<KyDbBlockTableRecord> block(reference->blockTableRecord(), KyDbOpenMode::eForRead);
  // drawBlockEntities shifts the content by minus the block's origin, and this translation cancels
  // that shift. With origin (10,0,0), a point at x = 12 goes to 2, back to 12, and only then
  // through blockTransform.
  const KyGeVector3d origin = block ? block->origin().asVector() : KyGeVector3d();
  // A refused (singular) transform draws nothing of the block.
  if (pushModelTransform(reference->blockTransform() * KyGeMatrix3d::translation(origin)) ==
          Kymo::eOk &&
      block)
    drawBlockForReference(block.get(), reference);
  popModelTransform();
  // Attributes are drawn after the block's transform is popped, so they stand at their own
  // positions, not moved again by the reference. A user break ends the loop.
  for (KyDbIdIterator it = reference->attributeIterator(); !it.done() && !regenAbort(); it.step()) {
    KyDbOpenGuard<KyDbEntity> attribute(it.objectId(), KyDbOpenMode::eForRead);
    if (attribute && isAttributeVisible(attribute.get()))
      drawEntity(attribute.get(), true);
  }
}

// Walks a block's entities with its origin moved to zero. Both early returns come before the push
// on mBlocksBeingDrawn, so the pop at the end matches exactly one push.
void QorStreamKymo::drawBlockEntities(const KyDbBlockTableRecord* block)
{
  // If A holds B and B holds A, the list is A, B when A comes up again. A message and a sign of
  // radius 1 then take the place of the endless descent.
  if (mBlocksBeingDrawn.contains(block->objectId())) {
    kyutPrintf("%s", qorCoreMessage(kBlockContainsItself).c_str());
    QorDrawShapeDefectSign sign;
    sign.radius = 1.0;
    sign.drawShape(this);
    return;
  }
  // With 64 blocks already open, the next one is left out without a message. The recursion list
  // cannot catch a long chain of different blocks, so depth needs its own limit.
  if (mBlocksBeingDrawn.size() >= kMaxBlockNesting)
    return;
  mBlocksBeingDrawn.push(block->objectId());
  const KyGePoint3d origin = block->origin();
  // A block whose origin is already zero needs no extra transform, and the same flag later decides
  // whether one is popped.
  const bool moved = !origin.isEqualTo(KyGePoint3d::kOrigin);
  if (moved)
    pushModelTransform(KyGeMatrix3d::translation(-origin.asVector()));
  // Each entity is open only while it is drawn, and a user break is noticed between two entities,
  // so the pops below still run.
  for (KyDbIdIterator it = block->newIterator(); !it.done() && !regenAbort(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    if (const auto* definition = KyDbAttributeDefinition::cast(entity.get()))
      drawDefinitionInPlace(*definition);
    else if (entity)
      drawEntity(entity.get(), true);
  }
  if (moved)
    popModelTransform();
  mBlocksBeingDrawn.pop();
}

// A block drawn in place shows an attribute definition as the attribute it
// gives would show: a constant one its text, the others nothing (the values
// of the reference's attributes show instead), never the tag the block's own
// drawing shows.
void QorStreamKymo::drawDefinitionInPlace(const KyDbAttributeDefinition& definition)
{
  if (!definition.isConstant() || definition.isInvisible())
    return;
  // A temporary attribute held on the stack, made only to be drawn. The identity matrix leaves it
  // in block coordinates, since the model transform in force moves it like the block's other
  // entities.
  KyDbAttribute shown;
  if (shown.setAttributeFromBlock(definition, KyGeMatrix3d()) == Kymo::eOk)
    drawEntity(&shown, true);
}

// Draws a block on its own, then the extra entities given with it. The extras come after
// drawBlockEntities has popped its shift, so the block's origin does not move them.
void QorStreamKymo::drawBlock(const KyDbBlockTableRecord* block,
                              const std::vector<const KyDbEntity*>& extraEntities)
{
  if (!block)
    return;
  // No reference stands behind this call, so one left from earlier drawing must not be taken for
  // it.
  mBlockReference = nullptr;
  // A block met inside itself gets only the defect sign from drawBlockEntities; its extra entities
  // are then left out as well.
  const bool again = mBlocksBeingDrawn.contains(block->objectId());
  drawBlockEntities(block);
  if (again)
    return;
  for (const KyDbEntity* extra : extraEntities) {
    if (regenAbort())
      break;
    if (isAttributeVisible(extra))
      drawEntity(extra, true);
  }
}

void QorStreamKymo::drawBlockForReference(const KyDbBlockTableRecord* block,
                                          const KyDbBlockReference* reference)
{
  if (!block)
    return;
  // References nest: while an inner block draws, mBlockReference names the inner reference, and
  // afterwards the outer one again for the rest of its block.
  const KyDbBlockReference* outer = mBlockReference;
  mBlockReference = reference;
  drawBlockEntities(block);
  mBlockReference = outer;
}

// Lines, arcs and ellipses go to their exact calls, fit-point polylines become single lines, and
// other curves are sampled. The static casts rely on type() naming the real class.
void QorStreamKymo::curve3d(const KyGeCurve3d* curve)
{
  if (!curve)
    return;
  switch (curve->type()) {
  case KyGe::kLineSeg3d:
    lineSeg3d(static_cast<const KyGeLineSeg3d&>(*curve));
    return;
  case KyGe::kCircArc3d:
    circArc3d(static_cast<const KyGeCircArc3d&>(*curve));
    return;
  case KyGe::kEllipArc3d:
    ellipArc3d(static_cast<const KyGeEllipArc3d&>(*curve));
    return;
  case KyGe::kPolyline3d: {
    const auto& polyline = static_cast<const KyGePolyline3d&>(*curve);
    // Four fit points give three lines. Writing the test as i + 1 < count means that none or one
    // point draws nothing.
    for (int i = 0; i + 1 < polyline.numFitPoints(); ++i)
      line3d(polyline.fitPointAt(i), polyline.fitPointAt(i + 1));
    return;
  }
  default:
    break;
  }
  // The samples follow the deviation the stream allows for curves, measured at the origin. If
  // sampling fails nothing is drawn; the closed flag is passed on so that a closed curve is drawn
  // closed.
  std::vector<KyGePoint3d> points;
  if (curve->getSamplePoints(deviation(kKyGiMaxDevForCurve, KyGePoint3d::kOrigin), points) ==
      Kymo::eOk)
    pointArray(points, curve->isClosed(), kQorPointsPlain);
}

// The flat counterpart of curve3d. Known types have their own 2d calls; the rest are sampled in
// 2d, lifted to z = 0 and sent on as one point list.
void QorStreamKymo::curve2d(const KyGeCurve2d* curve)
{
  if (!curve)
    return;
  switch (curve->type()) {
  case KyGe::kLineSeg2d:
    lineSeg2d(static_cast<const KyGeLineSeg2d&>(*curve));
    return;
  case KyGe::kCircArc2d:
    circArc2d(static_cast<const KyGeCircArc2d&>(*curve));
    return;
  case KyGe::kEllipArc2d:
    ellipArc2d(static_cast<const KyGeEllipArc2d&>(*curve));
    return;
  default:
    break;
  }
  std::vector<KyGePoint2d> points2d;
  if (curve->getSamplePoints(deviation(kKyGiMaxDevForCurve, KyGePoint3d::kOrigin), points2d) !=
      Kymo::eOk)
    return;
  std::vector<KyGePoint3d> points;
  points.reserve(points2d.size());
  for (const KyGePoint2d& p : points2d)
    points.push_back(lifted(p));
  pointArray(points, curve->isClosed(), kQorPointsPlain);
}

void QorStreamKymo::line2d(const KyGePoint2d& from, const KyGePoint2d& to)
{
  line3d(lifted(from), lifted(to));
}

void QorStreamKymo::lineSeg2d(const KyGeLineSeg2d& segment, const std::vector<double>* params)
{
  // A null list means the whole segment, while an empty list draws nothing.
  if (!params) {
    line2d(segment.startPoint(), segment.endPoint());
    return;
  }
  // Parameters are read in pairs, each pair one visible piece: 0, 0.2, 0.5, 1 draws from 0 to 0.2
  // and from 0.5 to 1, leaving a gap. An odd value at the end has no partner and is ignored.
  for (std::size_t i = 0; i + 1 < params->size(); i += 2)
    line2d(segment.evalPoint((*params)[i]), segment.evalPoint((*params)[i + 1]));
}

void QorStreamKymo::lineSeg3d(const KyGeLineSeg3d& segment, const std::vector<double>* params)
{
  if (!params) {
    line3d(segment.startPoint(), segment.endPoint());
    return;
  }
  // Pairs of parameters work as in lineSeg2d, here with points evaluated in space.
  for (std::size_t i = 0; i + 1 < params->size(); i += 2)
    line3d(segment.evalPoint((*params)[i]), segment.evalPoint((*params)[i + 1]));
}

void QorStreamKymo::circArc2d(const KyGeCircArc2d& arc)
{
  // A 3d arc runs counter-clockwise about its normal, so a clockwise one is expressed by turning
  // the normal down. From reference (1,0), a quarter turn about -Z ends at (0,-1), with the angles
  // unchanged.
  const KyGeVector3d normal = arc.isClockWise() ? -KyGeVector3d::kZAxis : KyGeVector3d::kZAxis;
  const KyGeVector2d ref = arc.refVec();
  KyGeCircArc3d arc3d;
  if (arc3d.set(lifted(arc.center()), normal, KyGeVector3d(ref.x, ref.y, 0.0), arc.radius(),
                arc.startAng(), arc.endAng()) == Kymo::eOk)
    circArc3d(arc3d);
}

void QorStreamKymo::ellipArc2d(const KyGeEllipArc2d& arc)
{
  const KyGeVector2d major = arc.majorAxis(), minor = arc.minorAxis();
  KyGeEllipArc3d arc3d;
  // No normal is passed here: the side of the major axis on which the minor axis lies settles the
  // direction. A set that fails draws nothing.
  if (arc3d.set(lifted(arc.center()), KyGeVector3d(major.x, major.y, 0.0),
                KyGeVector3d(minor.x, minor.y, 0.0), arc.majorRadius(), arc.minorRadius(),
                arc.startAng(), arc.endAng()) == Kymo::eOk)
    ellipArc3d(arc3d);
}

// The single gate for straight segments. The ends are copied and moved first, because clipping,
// cutting and the primitive all take them after the model transform; masks are tested before
// cutting bodies.
void QorStreamKymo::line3d(const KyGePoint3d& from, const KyGePoint3d& to)
{
  mScratchPoints[0] = from;
  mScratchPoints[1] = to;
  if (isTransformActive()) {
    mScratchPoints[0].transformBy(modelTransform());
    mScratchPoints[1].transformBy(modelTransform());
  }
  if (isClipping()) {
    clipSegment(mScratchPoints[0], mScratchPoints[1]);
    return;
  }
  if (cutsBodies()) {
    cutSegment(mScratchPoints[0], mScratchPoints[1]);
    return;
  }
  linePrimitive(mScratchPoints[0], mScratchPoints[1]);
}

// Draws a box as its twelve edges. The base point and the three edge vectors are moved instead of
// eight corners, so a rotated or skewed box stays right.
void QorStreamKymo::boundBlock(const KyGeBoundBlock3d& box)
{
  KyGePoint3d p;
  KyGeVector3d x, y, z;
  box.get(p, x, y, z);
  if (isTransformActive()) {
    p.transformBy(modelTransform());
    x.transformBy(modelTransform());
    y.transformBy(modelTransform());
    z.transformBy(modelTransform());
  }
  // The box's centre alone decides for all of it: a unit box at the origin is kept or dropped by
  // (0.5, 0.5, 0.5).
  if (cutsBodies() && !cutKeeps(p + (x + y + z) / 2.0))
    return;
  // Corners 0 to 3 go round the base and 4 to 7 round the top in the opposite sense, so each
  // upright edge joins corner i to corner 7 - i. kEdges depends on this order.
  const KyGePoint3d c[8] = {p + y, p + x + y, p + x, p, p + z, p + x + z, p + x + y + z, p + y + z};
  static constexpr int kEdges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                                        {6, 7}, {7, 4}, {0, 7}, {1, 6}, {2, 5}, {3, 4}};
  // Boxes are neither clipped nor cut: they are drawn whole or not at all.
  for (const auto& edge : kEdges)
    linePrimitive(c[edge[0]], c[edge[1]]);
}

// The shared end of point lists, open or closed, plain or area. Masks are looked at first, then
// cutting bodies, and only an untouched list reaches the primitive with its kind and normal.
void QorStreamKymo::polyline3d(const KyGePoint3d* points, std::uint32_t count, bool closed,
                               int kind, const KyGeVector3d* normal)
{
  if (!points || count == 0)
    return;
  const bool clipping = isClipping();
  // A shaded area under masks is a face: it loses what they take away.
  if (clipping && shadeMode() != kQorDrawWireframe && kind == kQorPointsArea) {
    // The face gets the points as the caller gave them, before transformed() has run.
    oneFaceShell(points, count, nullptr);
    return;
  }
  KyGeVector3d movedNormal;
  // The caller's normal is const, so a local copy is moved. It is brought back to unit length
  // because a scaling transform changes its length.
  if (normal && isTransformActive()) {
    movedNormal = KyGeVector3d(*normal).transformBy(modelTransform());
    movedNormal.normalize();
    normal = &movedNormal;
  }
  const KyGePoint3d* moved = transformed(points, count);
  if (clipping) {
    clipPointList(moved, count, closed);
    return;
  }
  // Under cutting bodies only a shaded area is cut as a polygon. Plain lists, and areas in
  // wireframe, are cut along their line.
  if (!cutsBodies())
    polylinePrimitive(moved, count, closed, kind, normal);
  else if (kind != kQorPointsArea || shadeMode() == kQorDrawWireframe)
    cutPolyline(moved, count, closed, normal);
  else
    cutPolygon(moved, count, nullptr);
}

void QorStreamKymo::pointArray(const std::vector<KyGePoint3d>& points, bool closed, int kind)
{
  // An empty vector passes a count of zero, and polyline3d returns on that before it uses the
  // pointer.
  polyline3d(points.data(), std::uint32_t(points.size()), closed, kind, nullptr);
}

// A closed face whose edges can be hidden one by one. The flags reach the shaded face, the cutter
// and the primitive, so they must follow the order of the points.
void QorStreamKymo::polygonWithEdges(const KyGePoint3d* points, const std::uint8_t* visibility,
                                     std::uint32_t count)
{
  if (!points || count == 0)
    return;
  const bool clipping = isClipping();
  if (clipping && shadeMode() != kQorDrawWireframe) {
    oneFaceShell(points, count, visibility);
    return;
  }
  const KyGePoint3d* moved = transformed(points, count);
  if (clipping) {
    // Under masks every edge is split and judged; visibility flags don't apply.
    clipPointList(moved, count, true);
    return;
  }
  if (cutsBodies())
    cutPolygon(moved, count, visibility);
  else
    polygonPrimitive(moved, visibility, count);
}

void QorStreamKymo::circArc3d(const KyGeCircArc3d& arc)
{
  // A stretched arc is no arc: its samples are moved instead.
  if ((isTransformActive() && isTransformScaled() && !isTransformUniformlyScaled()) ||
      cutsBodies()) {
    sampleCurve(arc);
    return;
  }
  // Uniform scaling, rotation and translation leave a circle a circle, so a copy is moved and
  // keeps its exact form.
  KyGeCircArc3d moved(arc);
  if (isTransformActive())
    moved.transformBy(modelTransform());
  if (!isClipping()) {
    circArcPrimitive(moved);
    return;
  }
  if (!moved.isClosed()) {
    clipCircularArc(moved);
    return;
  }
  // A full circle is clipped as its two halves.
  KyGeCircArc3d half(moved);
  // The angles are measured in the moved circle's own frame, so 0 to pi and pi to 2 pi meet
  // without gap or overlap.
  half.setAngles(0.0, std::numbers::pi);
  clipCircularArc(half);
  half.setAngles(std::numbers::pi, 2 * std::numbers::pi);
  clipCircularArc(half);
}

// Ellipses are sampled under masks and cutting bodies alike, closed or not, and also when the
// transform stretches unevenly. Otherwise the exact ellipse goes to the primitive.
void QorStreamKymo::ellipArc3d(const KyGeEllipArc3d& arc)
{
  if (isClipping() || cutsBodies()) {
    sampleCurve(arc);
    return;
  }
  if (!isTransformActive()) {
    ellipArcPrimitive(arc);
    return;
  }
  if (isTransformScaled() && !isTransformUniformlyScaled()) {
    sampleCurve(arc);
    return;
  }
  KyGeEllipArc3d moved(arc);
  moved.transformBy(modelTransform());
  ellipArcPrimitive(moved);
}

// The calls of the host's world geometry. Degenerate shapes draw nothing;
// a thickness extrudes unless the sink applies it itself.

void QorStreamKymo::circle(const KyGePoint3d& center, double radius, const KyGeVector3d& normal)
{
  // Near-zero, infinite and NaN radii end here, as does a normal without direction. A negative
  // radius counts by its size, so -5 draws a circle of radius 5.
  if (qorIsNearZero(radius) || !std::isfinite(radius) || normal.isZeroLength())
    return;
  const KyGeCircArc3d arc(center, normal, std::fabs(radius));
  // The sink is left to apply the thickness only if it can, the transform does not scale and the
  // view is not shaded. In the other cases the stream extrudes the circle itself.
  if (qorIsNearZero(mThickness) ||
      (handlesThickness() && !isTransformScaled() && shadeMode() != kQorDrawShaded))
    circArc3d(arc);
  else
    extrudeCircle(arc);
}

void QorStreamKymo::circleThrough3Points(const KyGePoint3d& a, const KyGePoint3d& b,
                                         const KyGePoint3d& c)
{
  KyGeCircArc3d arc;
  // Coinciding points fix no circle, so they are refused before set is tried. A circle that is
  // found goes through circle(), which deals with its thickness.
  if (a.isEqualTo(b) || b.isEqualTo(c) || a.isEqualTo(c) || arc.set(a, b, c) != Kymo::eOk)
    return;
  circle(arc.center(), arc.radius(), arc.normal());
}

void QorStreamKymo::circularArc(const KyGePoint3d& center, double radius,
                                const KyGeVector3d& normal, const KyGeVector3d& startVector,
                                double sweep, KyGiArcType)
{
  if (qorIsNearZero(radius) || !std::isfinite(radius) || !std::isfinite(sweep) ||
      qorIsNearZero(sweep))
    return;
  // A negative sweep turns clockwise: the same arc about the opposite normal.
  const KyGeVector3d axis = sweep < 0 ? -normal : normal;
  KyGeCircArc3d arc;
  // The start vector is angle zero and the sweep is the end angle, held to one full turn: a sweep
  // of 3 pi draws a single circle.
  if (arc.set(center, axis, startVector, std::fabs(radius), 0.0,
              std::min(std::fabs(sweep), 2 * std::numbers::pi)) != Kymo::eOk)
    return;
  if (qorIsNearZero(mThickness) || (handlesThickness() && !isTransformScaled()))
    circArc3d(arc);
  else
    extrudeArc(arc);
}

void QorStreamKymo::circularArcThrough3Points(const KyGePoint3d& start, const KyGePoint3d& point,
                                              const KyGePoint3d& end, KyGiArcType)
{
  KyGeCircArc3d arc;
  // All three points must differ from one another. Any coincidence, or a set that fails, draws
  // nothing.
  if (start.isEqualTo(point) || point.isEqualTo(end) || start.isEqualTo(end) ||
      arc.set(start, point, end) != Kymo::eOk)
    return;
  if (qorIsNearZero(mThickness) || handlesThickness())
    circArc3d(arc);
  else
    extrudeArc(arc);
}

void QorStreamKymo::polyline(std::uint32_t count, const KyGePoint3d* points,
                             const KyGeVector3d* normal, std::intptr_t)
{
  if (!points || count == 0)
    return;
  if (qorIsNearZero(mThickness) || (handlesThickness() && !isTransformScaled())) {
    // A polyline whose last point repeats its first is sent as closed without the repeat: A, B, C,
    // A becomes three points. Two equal points stay open, since the count must be above 2.
    const bool closed = count > 2 && points[count - 1].isEqualTo(points[0]);
    polyline3d(points, closed ? count - 1 : count, closed, kQorPointsPlain, normal);
    return;
  }
  const KyGeVector3d up = (normal ? *normal : KyGeVector3d::kZAxis) * mThickness;
  // The extrusion is a mesh of two rows: for three points, entries 0 to 2 are the base and 3 to 5
  // the raised copies. mRows is separate from mScratch, which transformed() refills while reading
  // its input.
  mRows.resize(std::size_t(count) * 2);
  for (std::uint32_t i = 0; i < count; ++i) {
    mRows[i] = points[i];
    mRows[count + i] = points[i] + up;
  }
  meshAllEdgesVisible(2, count, mRows.data(), false);
}

void QorStreamKymo::polygon(std::uint32_t count, const KyGePoint3d* points)
{
  // The area kind lets shaded views treat the outline as a face, while wireframe handles it as a
  // closed line.
  polyline3d(points, count, true, kQorPointsArea, nullptr);
}

void QorStreamKymo::mesh(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                         const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                         const KyGiVertexData* vertexData)
{
  mesh3d(rows, columns, points, edgeData, faceData, vertexData);
}

void QorStreamKymo::shell(std::uint32_t vertexCount, const KyGePoint3d* points,
                          std::uint32_t faceListSize, const std::int32_t* faceList,
                          const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                          const KyGiVertexData* vertexData)
{
  // While a solid is being collected, only its vertices and face list are kept; edge, face and
  // vertex data are not passed on.
  if (mCollecting)
    collectShell(vertexCount, points, faceListSize, faceList);
  else
    shell3d(vertexCount, points, faceListSize, faceList, edgeData, faceData, vertexData);
}

void QorStreamKymo::text(const KyGePoint3d& position, const KyGeVector3d& normal,
                         const KyGeVector3d& direction, const char* message, std::int32_t length,
                         bool raw, const KyGiTextStyle& style)
{
  text3d(position, normal, direction, message, length, raw, style);
}

void QorStreamKymo::textWithHeight(const KyGePoint3d& position, const KyGeVector3d& normal,
                                   const KyGeVector3d& direction, double height, double width,
                                   double oblique, const char* message)
{
  // Stays null without a database, a readable style table or a style of that name. The text is
  // then drawn with a style that has only the given height, oblique angle and width.
  KyDbObjectId standard;
  if (mDatabase) {
    KyDbOpenGuard<KyDbSymbolTable> styles(mDatabase->textStyleTableId(), KyDbOpenMode::eForRead);
    if (styles)
      styles->getAt("Standard", standard);
  }
  KyGiTextStyle style = qorTextStyleOf(standard, height, oblique);
  // The caller's width factor wins over the style's; one that is not a
  // width (zero, negative, not finite) leaves the style's own.
  if (std::isfinite(width) && width > 0.0)
    style.setXScale(width);
  text3d(position, normal, direction, message, -1, false, style);
}

// Builds a drawing style from a text style record. If the record cannot be opened, the default
// style comes back with just the size and oblique angle set.
KyGiTextStyle qorTextStyleOf(KyDbObjectId id, double height, double oblique)
{
  KyGiTextStyle style;
  if (KyDbOpenGuard<KyDbTextStyleTableRecord> record(id, KyDbOpenMode::eForRead); record) {
    style.setFileName(record->fileName());
    style.setBigFontFileName(record->bigFontFileName());
    style.setXScale(record->xScale());
    style.setVertical(record->isVertical());
    // Both directions are packed into the flags: a value of 6 has bits 2 and 4 set and gives text
    // that is backward and upside down.
    style.setBackward((record->flagBits() & 2) != 0);
    style.setUpsideDown((record->flagBits() & 4) != 0);
    style.loadStyleRec();
  }
  // Set outside the branch, so the caller's height and angle apply with or without a record.
  style.setTextSize(height);
  style.setObliquingAngle(oblique);
  return style;
}

// Construction lines and rays are cut to a model-size segment before masks
// can judge them; a ray keeps its base.
void QorStreamKymo::unboundedLine(const KyGePoint3d& first, const KyGePoint3d& second, bool isRay)
{
  // Both arguments are points on the line, not a point and a direction, so moving each one as a
  // point also turns the line correctly.
  const KyGeMatrix3d& m = modelTransform();
  const KyGePoint3d a = KyGePoint3d(first).transformBy(m), b = KyGePoint3d(second).transformBy(m);
  KyGePoint3d from, to;
  if (!isClipping())
    isRay ? rayPrimitive(a, b) : xlinePrimitive(a, b);
  else if (extendToModelSize(a, b, from, to))
    clipSegment(isRay ? a : from, to);
}

void QorStreamKymo::xline(const KyGePoint3d& first, const KyGePoint3d& second)
{
  unboundedLine(first, second, false);
}

void QorStreamKymo::ray(const KyGePoint3d& base, const KyGePoint3d& through)
{
  unboundedLine(base, through, true);
}

void QorStreamKymo::pline(const KyDbPolyline& polyline, std::uint32_t fromIndex,
                          std::uint32_t segmentCount)
{
  pline3d(polyline, fromIndex, segmentCount);
}

void QorStreamKymo::shell3d(std::uint32_t vertexCount, const KyGePoint3d* points,
                            std::uint32_t faceListSize, const std::int32_t* faceList,
                            const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                            const KyGiVertexData* vertexData)
{
  // The face list is checked against the vertex count before anything walks it. An invalid shell
  // is traced and left out whole.
  if (!points || !qorIsShellValid(vertexCount, faceListSize, faceList)) {
    qorTraceErrorStatus(Kymo::eInvalidInput);
    return;
  }
  if (isClipping()) {
    // Edges are clipped as lines; faces only when they are filled.
    shellEdges(points, faceListSize, faceList, edgeData);
    if (shadeMode() == kQorDrawWireframe && currentFillType() != kKyGiFillAlways)
      return;
    const KyGePoint3d* moved = transformed(points, vertexCount);
    // i is the position of a face in the list, and clipShellFace returns where the next one
    // starts. Vertex data is withheld under a transform, because only the points were moved.
    for (std::uint32_t i = 0; i < faceListSize;)
      i = clipShellFace(i, vertexCount, moved, faceListSize, faceList, faceData,
                        isTransformActive() ? nullptr : vertexData);
    return;
  }
  const bool cutting = cutsBodies();
  // With neither a transform nor cutting bodies, the caller's arrays go to the primitive
  // untouched, vertex data included.
  if (!isTransformActive() && !cutting) {
    shellPrimitive(vertexCount, points, faceListSize, faceList, edgeData, faceData, vertexData);
    return;
  }
  const KyGePoint3d* moved = transformed(points, vertexCount);
  // A negative z scale is how the transform reports a mirror. Without one, the face list can be
  // used in its given order.
  if (!isTransformActive() || transformScale().sz >= 0.0) {
    if (cutting)
      cutShell(moved, faceListSize, faceList, edgeData);
    else
      shellPrimitive(vertexCount, moved, faceListSize, faceList, edgeData, faceData, nullptr);
    return;
  }
  // A mirror turns faces inside out: their vertices are taken backwards.
  QorShellMirror mirror(faceListSize, faceList, edgeData);
  if (cutting)
    cutShell(moved, faceListSize, mirror.faceList(), mirror.edgeData());
  else
    shellPrimitive(vertexCount, moved, faceListSize, mirror.faceList(), mirror.edgeData(), faceData,
                   nullptr);
}

void QorStreamKymo::mesh3d(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                           const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                           const KyGiVertexData* vertexData)
{
  // A product past 32 bits is no mesh but damaged data.
  const std::uint64_t cells = std::uint64_t(rows) * columns;
  // An empty mesh is passed over silently, while one with too many points is also traced as
  // invalid input.
  if (!points || rows == 0 || columns == 0 || cells > kMaxMeshPoints) {
    if (cells > kMaxMeshPoints)
      qorTraceErrorStatus(Kymo::eInvalidInput);
    return;
  }
  const auto count = std::uint32_t(cells);
  if (isClipping()) {
    clipMesh(rows, columns, points, edgeData);
    return;
  }
  const bool cutting = cutsBodies();
  if (!isTransformActive() && !cutting) {
    meshPrimitive(rows, columns, points, edgeData, faceData, vertexData);
    return;
  }
  // In the mirrored case below the transform is active, so these points lie in mScratch and may be
  // reordered in place.
  const KyGePoint3d* moved = transformed(points, count);
  if (!isTransformActive() || transformScale().sz >= 0.0) {
    if (cutting)
      cutMesh(rows, columns, moved, edgeData);
    else
      meshPrimitive(rows, columns, moved, edgeData, faceData, nullptr);
    return;
  }
  // Rows taken backwards keep the faces' orientation under a mirror.
  for (std::uint32_t r = 0; r < rows; ++r)
    std::reverse(mScratch.begin() + r * columns, mScratch.begin() + (r + 1) * columns);
  if (cutting)
    cutMesh(rows, columns, mScratch.data(), nullptr);
  else
    meshPrimitive(rows, columns, mScratch.data(), nullptr, nullptr, nullptr);
}

void QorStreamKymo::pline3d(const KyDbPolyline& polyline, std::uint32_t fromIndex,
                            std::uint32_t segmentCount)
{
  // Masks, cutting bodies and uneven scaling rule out the polyline primitive, as its arcs would
  // not stay arcs; the polyline is then drawn piece by piece.
  if (isClipping() || cutsBodies() || (isTransformScaled() && !isTransformUniformlyScaled())) {
    drawLightweightPolyline(polyline, fromIndex, segmentCount, false);
    return;
  }
  if (!isTransformActive()) {
    plinePrimitive(polyline, 0, 0);
    return;
  }
  // The polyline is const, so a clone is moved, and it is freed on leaving. If cloning or
  // transforming fails, the piecewise drawing stands in.
  std::unique_ptr<KyDbPolyline> copy(static_cast<KyDbPolyline*>(polyline.clone()));
  if (copy && copy->transformBy(modelTransform()) == Kymo::eOk)
    plinePrimitive(*copy, 0, 0);
  else
    drawLightweightPolyline(polyline, fromIndex, segmentCount, false);
}

// Text under masks is exploded into geometry that can be clipped. Otherwise it stays text, and the
// model transform is turned into changes of its size, width factor, position and directions.
void QorStreamKymo::text3d(const KyGePoint3d& position, const KyGeVector3d& normal,
                           const KyGeVector3d& direction, const char* message, std::int32_t length,
                           bool raw, const KyGiTextStyle& style)
{
  if (!message || normal.isZeroLength() || direction.isZeroLength())
    return;
  if (isClipping()) {
    explodeText(position, normal, direction, message, length, raw, style, false);
    return;
  }
  KyGiTextStyle moved = style;
  KyGePoint3d at = position;
  KyGeVector3d up = normal, along = direction;
  if (isTransformActive()) {
    const KyGeScale3d& s = transformScale();
    if (isTransformUniformlyScaled()) {
      moved.setTextSize(style.textSize() * std::fabs(s.sy));
    } else if (isTransformScaled()) {
      // The height follows the y scale and the width factor takes up the difference. With scales 6
      // and 3, text of size 2 and factor 1 gets size 6 and factor 2: its width grows six times,
      // its height three.
      moved.setXScale(style.xScale() * std::fabs(s.sx / s.sy));
      moved.setTextSize(style.textSize() * std::fabs(s.sy));
    }
    const KyGeMatrix3d& m = modelTransform();
    // The matrix columns are the images of the three axes. If x cross y no longer points along z,
    // the transform mirrors, and the upside-down flag is toggled to make up for it.
    const KyGeVector3d x(m(0, 0), m(1, 0), m(2, 0)), y(m(0, 1), m(1, 1), m(2, 1)),
        z(m(0, 2), m(1, 2), m(2, 2));
    if (!x.crossProduct(y).normal().isEqualTo(z.normal()))
      moved.setUpsideDown(!style.isUpsideDown());
    at.transformBy(m);
    up.transformBy(m);
    along.transformBy(m);
  }
  // Directions are tested again, because the transform may have flattened one to nothing. Cutting
  // bodies keep or drop the text whole, by its position.
  if (up.isZeroLength() || along.isZeroLength() || (cutsBodies() && !cutKeeps(at)))
    return;
  // The transform may have lengthened the directions, so they are handed on at unit length.
  textPrimitive(at, up.normal(), along.normal(), message, length, raw, moved);
}
