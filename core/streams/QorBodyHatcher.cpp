// QorBodyHatcher.cpp - the material's surface hatch drawn on the faces of a
// body, one host hatch per face laid in the face's pattern frame.
#include <cmath>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDbDatabase.h"
#include "QorBodyMapper.h"
#include "QorCoordSystems.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepSet.h"
#include "QorDispComp.h"
#include "QorStreamKymo.h"

namespace {

/// Lifts a hatch off its face in perspective views, so that the face doesn't hide it.
constexpr double kPerspectiveLift = 10 * 0.0001;

bool isShown(const QorDispCompEnt* component)
{
  // A null component counts as not shown, so callers can pass the result of a component lookup
  // straight in.
  return component && component->isVisible();
}

} // namespace

// Goes before a setUp for another body: collectOverrides and buildCylinderTable add to their
// tables without emptying them first.
void QorBodyHatcher::reset()
{
  QorBodyMapper::reset();
  mAppliedAngle = 0.0;
  clearLoops();
}

void QorBodyHatcher::clearLoops()
{
  // Loops go from the last index down until the count reaches zero.
  while (mHatch.numLoops() > 0)
    mHatch.removeLoopAt(mHatch.numLoops() - 1);
}

void QorBodyHatcher::setUp(QorStreamKymo& stream, Formix::Body& body, KyDbObjectId objectId,
                           const QorDbDispPropsMaterial& props,
                           std::vector<std::vector<KyGePoint3d>>* outlines)
{
  // The stream, body, props and outlines are kept as pointers, so they must outlive the run.
  setUpBase(stream, body, objectId, &props, outlines);
}

// Puts the UCS origin into the x and y axes that belong to the UCS normal. With axes along world X
// and Y, an origin of (3, 4, 0) gives mUcsX 3 and mUcsY 4. Without a database, or with parallel
// UCS axes, both stay 0.
void QorBodyHatcher::setUcsOrigin()
{
  mUcsX = mUcsY = 0.0;
  const KyDbDatabase* db = mStream->database();
  if (!db)
    return;
  const KyGeVector3d z = db->ucsxdir().crossProduct(db->ucsydir());
  if (z.isZeroLength())
    return;
  const KyGeVector3d x = qorGetXAxisForNormal(z.normal());
  const KyGeVector3d y = z.normal().crossProduct(x);
  const KyGeVector3d origin = db->ucsorg().asVector();
  mUcsX = origin.dotProduct(x);
  mUcsY = origin.dotProduct(y);
}

bool QorBodyHatcher::drawsOn(const QorStreamKymo& stream, const Formix::Body& body,
                             const QorDbDispPropsMaterial& props)
{
  const QorDbDispRepSet* set = stream.currentDisplayRepSet();
  // A display set that turns surface hatches off doesn't touch the cut faces, which are judged
  // separately below.
  const bool faceHatch = isShown(props.hatchComponent(1)) && !(set && set->isSurfaceHatchOff());
  const bool cutFaces = isShown(props.hatchComponent(0)) || isShown(props.entityComponent(4));
  if (!faceHatch && !cutFaces)
    return false;
  const int mask = props.faceMask() & 0x7f;
  const Formix::Face* first = body.faceList();
  // The faces form a ring, so the walk ends on coming back to the first one; a null next ends it
  // too.
  for (const Formix::Face* face = first; face;
       face = face->next() == first ? nullptr : face->next()) {
    const int faceClass = int(face->attrib() & 0x7f);
    if ((faceHatch && (faceClass & mask)) || (cutFaces && (faceClass & kCutClass)))
      return true;
  }
  return false;
}

void QorBodyHatcher::run()
{
  // The body goes into the eye's space and back only for a hatch to draw:
  // the trip would leave its points a rounding away from where they were.
  if (!drawsOn(*mStream, *mBody, *mProps))
    return;
  const QorDbDispRepSet* set = mStream->currentDisplayRepSet();
  const bool surfaceOff = set && set->isSurfaceHatchOff();
  setUcsOrigin();
  collectOverrides();
  // The right-hand matrix acts first: model transform, then model to eye.
  mBodyTransform = mStream->modelToEyeTransform() * mStream->modelTransform();
  mInverseBodyTransform = mBodyTransform.inverse();
  mInverseEyeTransform = mStream->inverseModelToEyeTransform();
  // Leads from mapping space to body space; classifyFaces turns normals with it, and
  // switchSpaceForCutFaces moves the body by it or its inverse.
  mMappingSpace = mBodyTransform * mStream->mappingTransform();
  // An oriented face hatch is laid in mapping space, any other in body space, and the body is
  // moved there next.
  mInBodySpace = !mFaceHatchOriented;
  if (!moveBody(mInBodySpace ? mBodyTransform : mStream->inverseMappingTransform()))
    return;
  // The table must exist before the faces are sorted, because classifyFaces adds class overrides
  // to its cylinders. It also needs mInBodySpace and the inverse transform set above.
  buildCylinderTable();
  classifyFaces();
  mHatch.setNormal(KyGeVector3d::kZAxis);
  mHatch.setElevation(0.0);
  mHatch.setAssociative(false);
  // Normal style fills alternate areas from the outside in, so the inner loops of a face stay open
  // as holes.
  mHatch.setHatchStyle(KyDbHatch::kNormal);
  QorDbDispRep* rep = mStream->currentDisplayRep();
  if (!surfaceOff && mFaceHatch && rep && rep->beginDispComp(mStream, mFaceHatch)) {
    if (beginHatch(*mFaceHatch)) {
      mCurrentHatch = mFaceHatch;
      for (int faceClass : kClassOrder)
        if (const auto& faces = facesOfClass(faceClass); !faces.empty())
          mapFaces(faces, faceClass);
    }
    rep->endDispComp(mStream, mFaceHatch);
  }
  if (!mLists[0].empty()) {
    if (mCutHatch && rep && rep->beginDispComp(mStream, mCutHatch)) {
      // Must come before the faces are mapped: drawFace picks its way back to the model by the
      // current hatch's orientation, and the body has to be in the matching space.
      switchSpaceForCutFaces();
      beginHatch(*mCutHatch);
      mCurrentHatch = mCutHatch;
      mapFaces(mLists[0], kCutClass);
      rep->endDispComp(mStream, mCutHatch);
    }
    // Outlines are gathered even when no cut hatch is drawn. The flag is read after a possible
    // switch, so the matrix fits the space the body is in now.
    collectCutFaceOutlines(mInBodySpace ? mInverseEyeTransform
                                        : mStream->modelTransform() * mStream->mappingTransform());
  }
  // Undoes the move from the start, or the one the switch left behind; mInBodySpace tells which.
  moveBody(mInBodySpace ? mInverseBodyTransform : mStream->mappingTransform());
}

bool QorBodyHatcher::beginHatch(const QorDispCompHatch& hatch)
{
  // The component sets the pattern afresh, so no face angle is contained in it yet.
  mAppliedAngle = 0.0;
  return hatch.applyToHatch(mHatch, 0.0, mStream->ucsRotationAngle()) == Kymo::eOk;
}

void QorBodyHatcher::mapFaces(const std::vector<Formix::Face*>& faces, int faceClass)
{
  // The tag marks the output with the face class while the base class calls back into mapFace.
  // Modeller errors are caught per face in mapsFace, so they don't skip the return to 0.
  mStream->setMappedOutputTag(faceClass);
  QorBodyMapper::mapFaces(faces, faceClass);
  mStream->setMappedOutputTag(0);
}

// Builds the pattern frame for one face and draws in it. Cylinder facets take offsets and angle
// from their table entry, which already holds the class overrides, so x, y and angle serve plane
// faces alone.
bool QorBodyHatcher::mapFace(Formix::Face& face, double x, double y, double angle)
{
  double elevation = mStream->isPerspective() ? kPerspectiveLift : 0.0;
  const double hx = mCurrentHatch->offsetX();
  const double hy = mCurrentHatch->offsetY();
  KyGeMatrix3d frame;
  double faceAngle = angle;
  if (face.surface() && mCylinders.count(face.surface())) {
    FacetFrame f;
    if (!facetFrame(face, f))
      return false;
    // On a facet that looks towards the axis the pattern is mirrored. The mirror turns z over
    // along with x, so the elevation changes sign to keep the lift on the side the face looks to.
    if (f.inward) {
      f.x = -f.x;
      elevation = -elevation;
    }
    const Cylinder& c = *f.cylinder;
    // The origin is set back from the facet's middle by its place on the unrolled pattern. With
    // along 7, hatch offset 2 and the rest 0, the middle lands at pattern x 5, so neighbouring
    // facets continue the same pattern.
    const KyGePoint3d origin = f.middle - f.x * (f.along - hx - c.offsetX + mUcsX) -
                               f.y * (f.height - (hy + c.offsetY - mUcsY));
    frame.setCoordSystem(origin, f.x, f.y, f.normal);
    if (f.inward)
      frame = frame * mMirror;
    faceAngle = c.angle;
  } else {
    if (!applyPlaneOverrides(face, x, y, faceAngle))
      return false;
    KyGePoint3d origin;
    KyGeVector3d xAxis, yAxis, normal;
    planeFrame(face, origin, xAxis, yAxis, normal);
    // Offsets add up and the UCS origin is taken off: hatch 2, override 1 and UCS 4 shift the
    // origin by -1 along x.
    origin += yAxis * (hy + y - mUcsY) + xAxis * (hx + x - mUcsX);
    frame.setCoordSystem(origin, xAxis, yAxis, normal);
  }
  return drawFace(face, frame, faceAngle, elevation);
}

bool QorBodyHatcher::drawFace(const Formix::Face& face, const KyGeMatrix3d& frame, double faceAngle,
                              double elevation)
{
  if (faceAngle != mAppliedAngle) {
    // A named pattern is set again so that its lines take the new angle.
    const std::string name = mHatch.patternName();
    // Only the difference to the last face's angle is added, since the hatch is shared between
    // faces. A pattern at 0.5 goes to 0.7 for a face angle of 0.2, then to 0.8 for 0.3.
    if (mHatch.setPatternAngle(mHatch.patternAngle() + faceAngle - mAppliedAngle) != Kymo::eOk ||
        (!name.empty() && mHatch.setPattern(mHatch.patternType(), name) != Kymo::eOk))
      return false;
    mAppliedAngle = faceAngle;
  }
  // A face the modeller failed on may have left loops behind.
  clearLoops();
  const KyGeMatrix3d toPattern = frame.inverse();
  std::vector<KyGePoint2d> points;
  std::vector<double> bulges;
  for (const auto& loop : face.extractAllLoops()) {
    points.clear();
    for (const Formix::Edge* edge : loop) {
      const Formix::Point3d& p = edge->point();
      const KyGePoint3d q = KyGePoint3d(p.x, p.y, p.z).transformBy(toPattern);
      points.emplace_back(q.x, q.y);
    }
    if (points.empty())
      continue;
    // The first point is repeated to close the loop, and zero bulges make its sides straight: a
    // triangle gives four points and four bulges.
    points.push_back(points.front());
    bulges.assign(points.size(), 0.0);
    mHatch.appendLoop(KyDbHatch::kDefault, points, bulges);
  }
  // The frame was built in the space the body was moved to; this matrix leads from there back to
  // the model.
  const KyGeMatrix3d& space =
      isOriented(mCurrentHatch) ? mStream->mappingTransform() : mInverseBodyTransform;
  if (mStream->pushModelTransform(space * frame) == Kymo::eOk) {
    mHatch.setElevation(elevation);
    if (mHatch.evaluateHatch() == Kymo::eOk)
      mStream->drawEntity(&mHatch, false);
    mStream->popModelTransform();
  }
  return true;
}
