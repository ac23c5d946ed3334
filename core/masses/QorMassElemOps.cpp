// QorMassElemOps.cpp - mass elements changed through the modeller and
// recognised again as the shape that fits the result.
#include "QorMassElemOps.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "FormixErrors.h"
#include "KyDbEntity.h"
#include "KyDbObject.h"
#include "QorAppOvx.h"
#include "QorBodyConversions.h"
#include "QorBodyUtils.h"
#include "QorCoreTexts.h"
#include "QorDbEntity.h"
#include "QorDbMassElem.h"
#include "QorGeTolerance.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"
#include "QorRegistryInfo.h"
#include "QorSpaces.h"

namespace {
/// The element's body in its own coordinates and its coordinate system.
Kymo::ErrorStatus readElement(KyDbObjectId id, Formix::Body& body, KyGeMatrix3d& ecs)
{
  // The read guard lasts only for this function, so the element is no longer held for read when
  // applyAnalyzed opens the same id for write.
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
  if (!element)
    return element.status();
  element->getEcs(ecs);
  // By this point ecs is already filled, so a caller must go by the status and not by the matrix.
  if (!element->body())
    return Kymo::eInvalidInput;
  body = *element->body();
  return Kymo::eOk;
}

/// The element as the analysed shape: eOk only once it has taken it.
Kymo::ErrorStatus applyAnalyzed(KyDbObjectId id, QorBodyAnalyzer& shape,
                                const KyGeMatrix3d& transform)
{
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForWrite);
  if (!element)
    return element.status();
  // Two matrices are in play: placement is where the analyser found the shape within the body's
  // coordinates, while the transform argument is applied last and carries the finished element on
  // from there.
  const KyGeMatrix3d placement = shape.transform();
  const int kind = shape.shapeType();
  Kymo::ErrorStatus es = Kymo::eOk;
  // These two kinds are built from a profile. Without one the status is eInvalidInput and the
  // return below is taken before any size or position is written.
  if (kind == kQorMassElemExtrusion || kind == kQorMassElemRevolution)
    es = shape.profile() ? element->setShapeTypeWithProfile(kind, *shape.profile())
                         : Kymo::eInvalidInput;
  else
    es = element->setShapeType(kind);
  // A free form keeps the body itself, and setEcs below moves the element by placement. The
  // inverse is taken out first, or the move would count twice: with a placement of 10 along x, a
  // corner at x = 12 is stored at 2 and ends at 12 again.
  if (es == Kymo::eOk && kind == kQorMassElemFreeForm) {
    Formix::Body local(shape.body());
    try {
      local.transform(qorToTransf3d(placement.inverse()));
    } catch (Formix::ErrorCode code) {
      qorReportModelerError(code);
      return Kymo::eInvalidInput;
    }
    es = element->setBody(local, false);
  }
  if (es != Kymo::eOk)
    return es;
  // The sizes come after the shape type because qorApplyAnalyzedDimensions chooses its setters by
  // the type the element has now.
  qorApplyAnalyzedDimensions(shape.dimensions(), *element);
  if ((es = element->setEcs(placement)) != Kymo::eOk ||
      (es = element->setLocation(shape.origin())) != Kymo::eOk)
    return es;
  // For cuts and Booleans this is the element's former coordinate system, which brings the locally
  // computed result back to its place in the drawing; for converted solids it is the identity.
  return element->transformBy(transform);
}

/// The body's analysis handed to apply; a defective body is refused.
template <class Apply> Kymo::ErrorStatus analyseAndApply(const Formix::Body& body, Apply apply)
{
  // Defective bodies are turned away before any analyser sees them, so apply never runs and the
  // target element stays untouched.
  if (qorIsBodyDefective(body)) {
    qorReportModelerErrorIn(Formix::eBadBodyGeometry, kQorModelerContextRecognition);
    return Kymo::eInvalidInput;
  }
  try {
    QorBodyAnalyzerPtr analyzer = qorCreateBodyAnalyzer(body, true);
    // The result is dropped on purpose: the call is made for its exception. An int thrown here
    // means the shape can't be placed, and it comes before apply has begun to change an element.
    analyzer->transform();
    return apply(*analyzer);
  } catch (int) {
    // Like the analyser above, this one lives only until apply returns, so apply must not keep a
    // reference to the shape.
    QorFreeFormAnalyzer freeForm(body);
    return apply(freeForm);
  }
}

/// The body sectioned by the plane in the element's coordinates; eInvalidInput when nothing is
/// left.
Kymo::ErrorStatus sectioned(Formix::Body& body, const KyGePlane& plane, const KyGeMatrix3d& ecs)
{
  // The caller's plane is in drawing coordinates and the body in the element's own. For an element
  // moved 10 along x, a plane at x = 12 has to cut the body at x = 2.
  KyGePlane local = plane;
  local.transformBy(ecs.inverse());
  try {
    Formix::Plane cut;
    qorToFormixPlane(local, cut);
    body.section(cut);
  } catch (Formix::ErrorCode code) {
    // Modeller failures get their own status so that a caller can tell them from eInvalidInput,
    // which stands for an empty result.
    qorReportModelerError(code);
    return kQorModelerException;
  }
  return body.isNull() ? Kymo::eInvalidInput : Kymo::eOk;
}

/// A new element cloned from the prototype, in the current space.
Kymo::ErrorStatus appendClone(KyDbObjectId prototype, KyDbObjectId& id)
{
  // The clone and the database pointer are both taken while the source is open; it is then closed
  // before the clone is appended.
  KyDbOpenGuard<QorDbMassElem> source(prototype, KyDbOpenMode::eForRead);
  if (!source)
    return source.status();
  std::unique_ptr<KyDbEntity> clone(static_cast<KyDbEntity*>(source->clone()));
  KyDbDatabase* database = source->database();
  source.close();
  if (!clone)
    return Kymo::eInvalidInput;
  if (auto* element = QorDbMassElem::cast(clone.get())) {
    element->setDatabaseDefaults(database);
    element->setObjectDefaults(database);
  }
  return qorAppendToCurrentSpaceOf(std::move(clone), id, database);
}
/// The value held to the measurable distances, comparing `compared`.
double clamp(double value, double compared)
{
  constexpr double largest = std::numeric_limits<double>::max();
  // The first test catches infinity, which is the only value above the largest double. NaN fails
  // every comparison in this function and comes back unchanged.
  if (value > largest || compared > qorMaximumDistance)
    return qorMaximumDistance;
  if (value < -largest || compared < -qorMaximumDistance)
    return -qorMaximumDistance;
  // The limits near zero look at value itself and not at compared. Zero passes both tests and
  // stays zero.
  if (value < 0 && value > -qorMinimumDistance)
    return -qorMinimumDistance;
  if (value > 0 && value < qorMinimumDistance)
    return qorMinimumDistance;
  return value;
}

/// The part behind the plane applied to the element; unless trimming, the
/// part ahead to a new element like it.
Kymo::ErrorStatus cut(KyDbObjectId element, const KyGePlane& plane, bool testOnly, bool trimOnly)
{
  Formix::Body behind;
  KyGeMatrix3d ecs;
  if (const Kymo::ErrorStatus es = readElement(element, behind, ecs); es != Kymo::eOk)
    return es;
  // Sectioning changes a body in place, so the second half needs its copy before the first cut.
  Formix::Body ahead(behind);
  if (const Kymo::ErrorStatus es = sectioned(behind, plane, ecs); es != Kymo::eOk)
    return es;
  // Turning the normal round makes the same cut leave the other part. A split needs both parts, so
  // a plane that misses ends here or above before anything is written. A trim skips this test:
  // with the whole element behind the plane it goes on and is recognised again.
  if (!trimOnly) {
    KyGePlane reversed(plane.pointOnPlane(), -plane.normal());
    if (const Kymo::ErrorStatus es = sectioned(ahead, reversed, ecs); es != Kymo::eOk)
      return es;
  }
  // The test run does both sections for real and stops just short of the first write.
  if (testOnly)
    return Kymo::eOk;
  // Both halves are still in the element's own coordinates, so ecs goes along as the transform
  // that returns them to the drawing.
  const Kymo::ErrorStatus es = qorApplyBodyToMassElem(element, behind, ecs);
  if (es == Kymo::eOk && !trimOnly)
    analyseAndApply(ahead, [&](QorBodyAnalyzer& shape) {
      return qorCreateMassElemFromAnalyzer(element, shape, ecs).isNull() ? Kymo::eInvalidInput
                                                                         : Kymo::eOk;
    });
  return es;
}

} // namespace

double qorClampDistance(double value)
{
  return clamp(value, value);
}

double qorClampRadius(double value)
{
  // The doubled value takes part in the far limits only; the limits near zero test the radius
  // itself.
  return clamp(value, 2 * value);
}

bool qorMassElemShapeName(int kind, std::string& text)
{
  // An id of 0 marks a kind without a name; text is then left as it was.
  const unsigned id = QorImpMassElem::shapeNameId(kind);
  if (id == 0)
    return false;
  text = qorCoreMessage(id);
  return true;
}

bool qorMassElemShapeFromName(const std::string& text, int& kind)
{
  // The comparison is exact, including case, and the lowest kind wins if two share a name. The
  // loop relies on the kinds from box to free form being consecutive numbers.
  std::string name;
  for (int k = kQorMassElemBox; k <= kQorMassElemFreeForm; ++k)
    if (qorMassElemShapeName(k, name) && name == text) {
      kind = k;
      return true;
    }
  return false;
}

const char* qorMassElemRegistrySection()
{
  return "MassElem";
}

int qorMassElemIfcSupport(const QorAppOvx* application)
{
  QorRegistryInfo* machine = application ? application->machineRegistryInfo() : nullptr;
  return machine ? machine->getDword(qorMassElemRegistrySection(), "IFC_Support", 0, false) : 0;
}

void qorApplyAnalyzedDimensions(const QorShapeDimensions& dimensions, QorDbMassElem& element)
{
  // The lists below hold shape kinds. Kind 2, for example, takes its width from entry 0 and its
  // radius from entry 3 but no depth or height, while kinds 3 and 13 are in no list and take
  // nothing.
  const auto in = [kind = element.shapeType()](std::initializer_list<int> kinds) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
  if (in({0, 1, 2, 7, 8, 9, 10, 14}))
    element.setWidth(dimensions[0]);
  if (in({0, 1, 7, 8, 9, 10, 14}))
    element.setDepth(dimensions[1]);
  if (in({0, 1, 4, 5, 7, 8, 9, 10, 12, 14}))
    element.setHeight(dimensions[2]);
  // Entry 3 serves two meanings: the radius for these kinds and the rise for kind 7. No kind is in
  // both lists.
  if (in({1, 2, 4, 5, 6, 11}))
    element.setRadius(dimensions[3]);
  if (in({7}))
    element.setRise(dimensions[3]);
}

KyDbObjectId qorConvertBodyToMassElem(const Formix::Body& body, KyDbObjectId element,
                                      const KyGeMatrix3d& transform,
                                      const QorApplyAnalyzedShape& apply)
{
  // The id stays null when the body is refused, because apply is then not called; that null is the
  // caller's only sign of it.
  KyDbObjectId id;
  analyseAndApply(body, [&](QorBodyAnalyzer& shape) {
    id = apply(element, shape, transform);
    return Kymo::eOk;
  });
  return id;
}

Kymo::ErrorStatus qorApplyBodyToMassElem(KyDbObjectId element, const Formix::Body& body,
                                         const KyGeMatrix3d& transform)
{
  return analyseAndApply(
      body, [&](QorBodyAnalyzer& shape) { return applyAnalyzed(element, shape, transform); });
}

KyDbObjectId qorMassElemFromAnalyzer(KyDbObjectId element, QorBodyAnalyzer& shape,
                                     const KyGeMatrix3d& transform)
{
  applyAnalyzed(element, shape, transform);
  return element;
}

KyDbObjectId qorCreateMassElemFromAnalyzer(KyDbObjectId prototype, QorBodyAnalyzer& shape,
                                           const KyGeMatrix3d& transform)
{
  KyDbObjectId id;
  if (appendClone(prototype, id) != Kymo::eOk)
    return KyDbObjectId();
  applyAnalyzed(id, shape, transform);
  return id;
}

Kymo::ErrorStatus qorTrimMassElem(KyDbObjectId element, const KyGePlane& plane)
{
  return cut(element, plane, false, true);
}

Kymo::ErrorStatus qorSplitMassElem(KyDbObjectId element, const KyGePlane& plane, bool testOnly)
{
  return cut(element, plane, testOnly, false);
}

Kymo::ErrorStatus qorCollectBodies(const std::vector<KyDbObjectId>& objects, Formix::Body& body)
{
  body.init(true);
  try {
    for (KyDbObjectId id : objects) {
      // Objects that can't be opened are passed over, so one of them doesn't spoil the union of
      // the rest.
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
      if (!entity)
        continue;
      // Our own entities hand out their solids (a body holder its body),
      // others are drawn by the model set.
      Formix::Body drawn;
      if (const QorDbEntity* own = QorDbEntity::cast(entity.get()))
        own->getBody(drawn);
      else
        qorDrawnBody(*entity, entity->database(), drawn);
      // The first solid is taken as it is, since there is nothing yet to unite it with.
      if (!drawn.isNull())
        body = body.isNull() ? drawn : body + drawn;
    }
  } catch (Formix::ErrorCode code) {
    // The body may already hold the union of the earlier objects here, so callers must check the
    // status before using it.
    qorReportModelerError(code);
    return Kymo::eNotApplicable;
  }
  return body.isNull() ? Kymo::eNotApplicable : Kymo::eOk;
}

Kymo::ErrorStatus qorMassElemBoolean(int operation, KyDbObjectId element,
                                     const std::vector<KyDbObjectId>& objects, bool eraseSources)
{
  // The element is never its own operand, nor erased with the sources.
  std::vector<KyDbObjectId> sources;
  std::copy_if(objects.begin(), objects.end(), std::back_inserter(sources),
               [element](KyDbObjectId id) { return id != element; });
  Formix::Body collected;
  // If the element was the only object given, sources is empty and this answers eNotApplicable.
  if (const Kymo::ErrorStatus es = qorCollectBodies(sources, collected); es != Kymo::eOk)
    return es;
  Formix::Body body;
  KyGeMatrix3d ecs;
  if (const Kymo::ErrorStatus es = readElement(element, body, ecs); es != Kymo::eOk)
    return es;
  try {
    // The collected solids are in drawing coordinates and must be brought into the element's own
    // before the two bodies can be combined.
    collected.transform(qorToTransf3d(ecs.inverse()));
    body.boolOper(collected, operation);
    // Faces of both operands meeting in one plane (a box on a box) are one side.
    body.mergeCoplanarEntities();
  } catch (Formix::ErrorCode code) {
    qorReportModelerError(code);
    return Kymo::eNotApplicable;
  }
  // Nothing left (an intersection of parts apart) is no element.
  if (body.isNull())
    return Kymo::eInvalidInput;
  const Kymo::ErrorStatus es = qorApplyBodyToMassElem(element, body, ecs);
  if (es == Kymo::eOk && eraseSources)
    std::for_each(sources.begin(), sources.end(), qorEraseEntity);
  return es;
}

void qorEraseEntity(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
  if (entity)
    entity->erase();
}
