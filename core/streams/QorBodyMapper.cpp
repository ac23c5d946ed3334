// QorBodyMapper.cpp - what the hatcher and the renderer share: faces sorted
// by class, the table of cylinders that unroll, the hatch alignments an
// object carries, and the frames faces are mapped in.
#include "QorBodyMapper.h"

#include <cmath>
#include <numbers>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixSurface.h"
#include "FormixTopology.h"
#include "KyGeLine3d.h"
#include "KyGePlane.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbEntity.h"
#include "QorDbMaterialDef.h"
#include "QorDispComp.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"
#include "QorOverrideMaterial.h"
#include "QorStreamKymo.h"

namespace {

KyGePoint3d toKy(const Formix::Point3d& p)
{
  return KyGePoint3d(p.x, p.y, p.z);
}

KyGeVector3d toKy(const Formix::Vector3d& v)
{
  return KyGeVector3d(v.x, v.y, v.z);
}

/// The list a face class goes to; -1 for a value of several bits.
int listOfClass(int faceClass)
{
  // The numbers are positions in mLists, so both must change together. Class 8 comes before class
  // 4 there, and places 7 and 8, for back and unmapped faces, are not given out here.
  switch (faceClass) {
  case QorBodyMapper::kCutClass:
    return 0;
  case 1:
    return 1;
  case 2:
    return 2;
  case 8:
    return 3;
  case 4:
    return 4;
  case 16:
    return 5;
  case 32:
    return 6;
  default:
    return -1;
  }
}

int classOf(const QorOverrideHatchAlignment& alignment)
{
  // The call also hands back a point, which sorting by class has no use for.
  KyGePoint3d ignored;
  return alignment.getFaceKind(ignored);
}

/// Adds an override's offsets and angle; false when it leaves the pattern out.
bool addOverride(const QorOverrideHatchAlignment& alignment, double& x, double& y, double& angle)
{
  // Checked before anything is added, so an excluded override leaves the totals as they were.
  // Otherwise overrides add up: offsets 2 and 3 make 5.
  if (alignment.isExcluded())
    return false;
  x += alignment.offsetX();
  y += alignment.offsetY();
  angle += alignment.rotation();
  return true;
}

/// The body's surfaces in their order.
std::vector<const Formix::Surface*> surfacesOf(const Formix::Body& body)
{
  std::vector<const Formix::Surface*> surfaces;
  const Formix::Surface* first = body.surfaceList();
  // The surfaces form a ring; a body without surfaces gives an empty list.
  for (const Formix::Surface* s = first; s; s = s->next() == first ? nullptr : s->next())
    surfaces.push_back(s);
  return surfaces;
}

void applyToCylinder(const QorOverrideHatchAlignment& alignment, QorBodyMapper::Cylinder& cylinder)
{
  // The mark stays on the cylinder, and facetFrame then refuses its facets.
  if (!addOverride(alignment, cylinder.offsetX, cylinder.offsetY, cylinder.angle))
    cylinder.noPattern = true;
}

} // namespace

void QorBodyMapper::reset()
{
  mCylinders.clear();
  mClassOverrides.clear();
  mCylinderOverrides.clear();
  mPlaneOverrides.clear();
  // The lists are emptied but not the body's faces, which belong to the modeller.
  for (auto& list : mLists)
    list.clear();
  mHasCylinders = mInBodySpace = mMapUnmaskedFaces = false;
  mFaceHatchOriented = mCutHatchOriented = true;
  mClassMask = 0;
  mProps = nullptr;
  mFaceHatch = mCutHatch = mCurrentHatch = nullptr;
  mOutlineComponent = nullptr;
  mOutlines = nullptr;
  mMaterial = nullptr;
  mBody = nullptr;
}

bool QorBodyMapper::cullsBackFaces() const
{
  // The stream is tested because none is set before setUpBase.
  return mStream && mStream->wantsMappedOutput();
}

const std::vector<Formix::Face*>& QorBodyMapper::facesOfClass(int faceClass) const
{
  const int list = listOfClass(faceClass);
  // A value of several bits, such as 3, has no list of its own and gets the unmapped faces.
  return mLists[list < 0 ? kUnmapped : std::size_t(list)];
}

const QorBodyMapper::Cylinder* QorBodyMapper::cylinderOf(const Formix::Surface* surface) const
{
  const auto found = mCylinders.find(surface);
  // The pointer leads into the table, so it must not be kept across reset or
  // switchSpaceForCutFaces, which throw the entries away.
  return found == mCylinders.end() ? nullptr : &found->second;
}

bool QorBodyMapper::isOriented(const QorDispCompHatch* hatch)
{
  // A missing hatch counts as not oriented.
  return hatch && hatch->orientation() != 0;
}

void QorBodyMapper::setUpBase(QorStreamKymo& stream, Formix::Body& body, KyDbObjectId objectId,
                              const QorDbDispPropsMaterial* props,
                              std::vector<std::vector<KyGePoint3d>>* outlines)
{
  mStream = &stream;
  mBody = &body;
  mObjectId = objectId;
  mProps = props;
  mOutlines = outlines;
  mMaterial = stream.currentMaterial();
  // Component 1 is the surface hatch, 0 the cut-face hatch and 4 the cut outline. Without props
  // all three are null and the class mask is 0, so classifyFaces fills no list for the surface
  // classes.
  mFaceHatch = props ? props->hatchComponent(1) : nullptr;
  mCutHatch = props ? props->hatchComponent(0) : nullptr;
  mOutlineComponent = props ? props->entityComponent(4) : nullptr;
  mFaceHatchOriented = isOriented(mFaceHatch);
  mCutHatchOriented = isOriented(mCutHatch);
  mClassMask = props ? props->faceMask() & 0x7f : 0;
}

bool QorBodyMapper::moveBody(const KyGeMatrix3d& matrix)
{
  // The modeller reports failure by throwing an error code; it is turned into a result here so
  // that callers can stop.
  try {
    mBody->transform(qorToTransf3d(matrix));
    return true;
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return false;
  }
}

// Sorts the matching overrides into three lists, each used at another stage: cylinder ones by
// buildCylinderTable, class ones by classifyFaces and mapFaces, plane ones by applyPlaneOverrides.
void QorBodyMapper::collectOverrides()
{
  const auto* object = QorDbEntity::cast(mStream->currentObject());
  if (!object || !mMaterial)
    return;
  for (int i = 0; i < object->overrideCount(); ++i) {
    const auto* alignment = QorOverrideHatchAlignment::cast(object->getOverride(i));
    // An override counts when both its display representation and its material are those of this
    // run.
    if (!alignment || alignment->dispRepId() != mObjectId ||
        alignment->materialDefId() != mMaterial->objectId())
      continue;
    if (alignment->isByFaceKind())
      mClassOverrides.push_back(alignment);
    else if (alignment->isCylindrical())
      mCylinderOverrides.push_back(alignment);
    else
      mPlaneOverrides.push_back(alignment);
  }
}

// Runs after the body is moved and the overrides are collected, since it compares the two.
void QorBodyMapper::buildCylinderTable()
{
  for (const Formix::Surface* s : surfacesOf(*mBody)) {
    const auto* surface = dynamic_cast<const Formix::CylinderSurface*>(s);
    if (!surface)
      continue;
    mHasCylinders = true;
    Cylinder cylinder;
    const KyGeVector3d axis = toKy(surface->axis().vector).normal();
    const KyGePoint3d centre = toKy(surface->axis().point);
    cylinder.circle = KyGeCircArc3d(centre, axis, toKy(surface->startDir()).normal(),
                                    surface->radius(), 0.0, 2.0 * std::numbers::pi);
    // Taking off the part along the axis leaves the point where the axis meets the plane through
    // the origin: centre (1, 2, 5) on a Z axis gives (1, 2, 0).
    cylinder.axisAtOrigin = centre - axis * centre.asVector().dotProduct(axis);
    const int n = surface->approx();
    // The perimeter of the n-sided section, not of the circle, so that the pattern fits the flat
    // facets. Six sides at radius 10 give 6 * 20 * 0.5 = 60, where the circle has about 62.8.
    cylinder.unrolled = n * 2.0 * surface->radius() * std::sin(std::numbers::pi / n);
    // Overrides name cylinders where the object has them, outside body space.
    KyGeVector3d seenAxis = axis;
    KyGePoint3d seenCentre = centre;
    if (mInBodySpace) {
      seenAxis.transformBy(mInverseBodyTransform);
      seenCentre.transformBy(mInverseBodyTransform);
    }
    // A cylinder lying level, as the object sees it, gets its pattern turned by a quarter.
    if (std::fabs(seenAxis.z) <= 1e-8)
      cylinder.angle += std::numbers::pi / 2;
    // Searched from the end, so of several overrides for the same cylinder the last one added
    // wins.
    for (auto it = mCylinderOverrides.rbegin(); it != mCylinderOverrides.rend(); ++it) {
      KyGePoint3d origin, axisPoint;
      KyGeVector3d direction;
      double radius = 0.0;
      (*it)->getCylindrical(origin, axisPoint, direction, radius);
      // Radius, axis direction and axis point must all agree; an axis given the opposite way round
      // doesn't match.
      if (std::fabs(radius - surface->radius()) > KyGeContext::gTol.equalPoint() ||
          !direction.isEqualTo(seenAxis) || !axisPoint.isEqualTo(seenCentre))
        continue;
      applyToCylinder(**it, cylinder);
      // A used override is taken out, so another cylinder can't match it again. The base of the
      // next reverse iterator points at the element itself; the erase invalidates the iterators,
      // hence the break right after.
      mCylinderOverrides.erase(std::next(it).base());
      break;
    }
    mCylinders.emplace(s, cylinder);
  }
  if (mHasCylinders)
    mMirror.setToMirroring(KyGeLine3d(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis));
}

// Puts each face on exactly one list, and adds class overrides to the cylinders the faces lie on.
void QorBodyMapper::classifyFaces()
{
  for (auto& list : mLists)
    list.clear();
  const bool culls = cullsBackFaces();
  KyGeVector3d view;
  mStream->viewDirection(view);
  // A face seen edge-on has a product of 0: it falls below 1e-4 and counts as turned away in a
  // parallel view, but stays above -1e-4 in perspective, where it may still be seen.
  const double threshold = mStream->isPerspective() ? -1e-4 : 1e-4;
  std::vector<const Formix::Surface*> overridden;
  const Formix::Face* first = mBody->faceList();
  for (Formix::Face* face = mBody->faceList(); face;
       face = face->next() == first ? nullptr : face->next()) {
    const int c = int(face->attrib() & 0x7f);
    int list = kUnmapped;
    bool culled = true;
    // With mask 3, a face of class 1 goes to list 1, while class 3 matches the mask but has no
    // list and goes to the unmapped faces, never culled.
    if (c & mClassMask) {
      list = listOfClass(c);
      culled = list >= 0;
      list = list < 0 ? kUnmapped : list;
    } else if (c & kCutClass) {
      // Reached when the mask doesn't name the class; cut faces need no place in the mask.
      list = 0;
    } else {
      culled = mMapUnmaskedFaces;
    }
    KyGeVector3d normal = toKy(face->plane().normal);
    // Outside body space the normal is first brought there, where it is compared with the view
    // direction.
    if (!mInBodySpace)
      normal.transformBy(mMappingSpace);
    if (culled && culls && normal.dotProduct(view) < threshold)
      list = kBack;
    mLists[std::size_t(list)].push_back(face);
    // A surface is handled once, at its first face, whose class decides for the whole cylinder.
    // Adding the overrides per facet would turn an offset of 2 into 24 on twelve facets.
    if (mClassOverrides.empty() || !face->surface() || !mCylinders.count(face->surface()) ||
        std::find(overridden.begin(), overridden.end(), face->surface()) != overridden.end())
      continue;
    overridden.push_back(face->surface());
    for (const auto* alignment : mClassOverrides)
      if (classOf(*alignment) == c)
        applyToCylinder(*alignment, mCylinders[face->surface()]);
  }
}

// Sums the overrides of the class first and passes the totals on for each face. One excluding
// override refuses the whole list. The list passed in must not be the unmapped one, which grows
// during the loop.
void QorBodyMapper::mapFaces(const std::vector<Formix::Face*>& faces, int faceClass)
{
  double x = 0.0, y = 0.0, angle = 0.0;
  bool refused = false;
  for (const auto* alignment : mClassOverrides)
    if (classOf(*alignment) == faceClass && !refused)
      refused = !addOverride(*alignment, x, y, angle);
  auto& unmapped = mLists[kUnmapped];
  for (Formix::Face* face : faces)
    if (refused || !mapsFace(*face, x, y, angle))
      unmapped.push_back(face);
}

bool QorBodyMapper::mapsFace(Formix::Face& face, double x, double y, double angle)
{
  // Catching here, per face, lets the remaining faces of the list still be mapped.
  try {
    return mapFace(face, x, y, angle);
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return false;
  }
}

// May already have added some offsets when it returns false, so the caller must drop the values
// then.
bool QorBodyMapper::applyPlaneOverrides(const Formix::Face& face, double& x, double& y,
                                        double& angle) const
{
  if (mPlaneOverrides.empty())
    return true;
  KyGeVector3d normal = toKy(face.plane().normal);
  KyGePoint3d vertex = toKy(face.edgeLoop()->point());
  // The face is compared where the overrides were recorded, so it is led back out of the space the
  // body was moved to.
  const KyGeMatrix3d& toOverrides =
      mInBodySpace ? mInverseBodyTransform : mStream->mappingTransform();
  normal.transformBy(toOverrides);
  vertex.transformBy(toOverrides);
  for (const auto* alignment : mPlaneOverrides) {
    KyGePoint3d origin;
    KyGeVector3d direction;
    alignment->getPlanar(origin, direction);
    // A match needs the same plane: parallel normals, in either sense, and a corner of the face on
    // the plane within tolerance.
    if (!direction.isParallelTo(normal) ||
        std::fabs(KyGePlane(origin, direction).signedDistanceTo(vertex)) >
            KyGeContext::gTol.equalPoint())
      continue;
    if (!addOverride(*alignment, x, y, angle))
      return false;
  }
  return true;
}

// Reads the facet's place on the unrolled cylinder from one edge that crosses the axis direction.
bool QorBodyMapper::facetFrame(const Formix::Face& face, FacetFrame& frame) const
{
  frame.cylinder = cylinderOf(face.surface());
  const Formix::Edge* start = face.edgeLoop();
  if (!frame.cylinder || frame.cylinder->noPattern || !start)
    return false;
  const KyGeCircArc3d& circle = frame.cylinder->circle;
  frame.y = circle.normal();
  const Formix::Edge* edge = start;
  // Edges along the axis are passed over, as their middles lie on the border between two facets.
  // Coming round to the start means that no edge crosses, and the facet is refused.
  while (toKy(edge->vector()).isParallelTo(frame.y)) {
    edge = edge->next();
    if (!edge || edge == start)
      return false;
  }
  frame.middle = toKy(edge->point()) + toKy(edge->vector()) / 2.0;
  KyGeVector3d radial = frame.middle - circle.center();
  // Without its part along the axis the vector lies in the circle's plane, so the angle depends on
  // the turn alone.
  radial -= frame.y * radial.dotProduct(frame.y);
  // The share of a full turn, scaled to the unrolled length: a quarter turn on a length of 60
  // gives 15.
  frame.along = circle.refVec().angleTo(radial, frame.y) / (2.0 * std::numbers::pi) *
                frame.cylinder->unrolled;
  frame.normal = toKy(face.plane().normal).normal();
  frame.x = frame.y.crossProduct(frame.normal);
  // One radius along the normal brings an inward facet nearer to the centre and takes an outward
  // one away. At radius 10 and a middle 8.66 from the centre, the distances are 1.34 and 18.66.
  frame.inward = (frame.middle + frame.normal * circle.radius()).distanceTo(circle.center()) <
                 frame.middle.distanceTo(circle.center());
  // Measured from the plane through the origin, not from the cylinder's own centre, so cylinders
  // on the same axis share one pattern height.
  frame.height = KyGePlane(frame.cylinder->axisAtOrigin, frame.y).signedDistanceTo(frame.middle);
  return true;
}

void QorBodyMapper::planeFrame(const Formix::Face& face, KyGePoint3d& origin, KyGeVector3d& x,
                               KyGeVector3d& y, KyGeVector3d& normal) const
{
  normal = toKy(face.plane().normal).normal();
  // The axes come from the normal alone, so faces with the same normal line up with each other
  // wherever they lie.
  const KyGePlane plane(KyGePoint3d::kOrigin, normal);
  plane.getCoordSystem(origin, x, y);
  // Moves the origin along the normal into the face: for a Z normal and a corner at z 5 it rises
  // by 5.
  origin += normal * plane.signedDistanceTo(toKy(face.edgeLoop()->point()));
}

void QorBodyMapper::switchSpaceForCutFaces()
{
  // Both hatches want the same space, so the body is already in the right one.
  if (mFaceHatchOriented == mCutHatchOriented)
    return;
  const KyGeMatrix3d move = mCutHatchOriented ? mMappingSpace.inverse() : mMappingSpace;
  // Taken before the move, because the table's keys are these old surfaces.
  const std::vector<const Formix::Surface*> before = surfacesOf(*mBody);
  if (!moveBody(move))
    return;
  // The modeller moves a body's surfaces as new ones, in their order: the
  // cylinders are found again under the moved surfaces.
  const std::vector<const Formix::Surface*> after = surfacesOf(*mBody);
  std::map<const Formix::Surface*, Cylinder> moved;
  // Old and new surfaces are paired by position. The entry is copied with its unrolled length and
  // override values; just its geometry is moved.
  for (std::size_t i = 0; i < before.size() && i < after.size(); ++i) {
    const auto found = mCylinders.find(before[i]);
    if (found == mCylinders.end())
      continue;
    Cylinder& cylinder = moved.emplace(after[i], found->second).first->second;
    cylinder.circle.transformBy(move);
    const KyGeVector3d axis = cylinder.circle.normal();
    const KyGePoint3d centre = cylinder.circle.center();
    // The axis has moved, so its meeting point with the plane through the origin is worked out
    // anew rather than transformed.
    cylinder.axisAtOrigin = centre - axis * centre.asVector().dotProduct(axis);
  }
  mCylinders = std::move(moved);
  // Records where the body is now; the run's outlines and its final move back depend on it.
  mInBodySpace = !mCutHatchOriented;
}

void QorBodyMapper::collectCutFaceOutlines(const KyGeMatrix3d& toOutline)
{
  // Outlines are optional: without a place to put them, or with their component not drawable,
  // nothing is gathered.
  if (!mOutlines || !mStream->isComponentDrawable(mOutlineComponent))
    return;
  for (const Formix::Face* face : mLists[0]) {
    std::vector<KyGePoint3d> outline;
    const Formix::Edge* start = face->edgeLoop();
    for (const Formix::Edge* e = start; e; e = e->next() == start ? nullptr : e->next())
      outline.push_back(toKy(e->point()).transformBy(toOutline));
    if (outline.empty())
      continue;
    // Repeats the first point to close the outline, so a face with four edges gives five points.
    outline.push_back(outline.front());
    mOutlines->push_back(std::move(outline));
  }
}
