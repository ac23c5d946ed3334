// QorModelerDiagnostics.cpp - modeller error names, gated reports and the
// body description.
#include "QorModelerDiagnostics.h"

#include <algorithm>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixSettings.h"
#include "KyRxHost.h"
#include "QorCoreTexts.h"
#include "QorTextUtils.h"

// Turns the modeller's error codes into names, prints them while diagnostics are on, and prints
// descriptions of solids. The name table is indexed by code, so the order of its entries is part
// of its meaning. A failure caught by qorRunModelling comes back as a code and passes the gate on
// gDiagnostics before its name is printed. qorDumpBody does not ask that gate: it first numbers
// the parts of the body in their tags, then prints totals, surfaces and faces that refer to one
// another by those numbers.
const char* const qorModelerErrorNames[kQorModelerErrorCount] = {
    "eOk",
    "eFail",
    "eViewPointLiesInsideScene",
    "eBadBodyGeometry",
    "eBadSurfaceType",
    "eBadCurveType",
    "eBadInput",
    "eNullVector",
    "eNullNormalVector",
    "eBadPlane",
    "eBadLine",
    "eBadAxis",
    "eBadTransform",
    "ePointLiesInPlane",
    "eInputBodiesMustNotBeNegated",
    "eRadiusMustBePositive",
    "eRadiusMustBeNonNegative",
    "eRadiusMustNotBeZero",
    "eApproximationMustBeAtLeastFour",
    "eScaleFactorMustBePositive",
    "eAngleMustNotBeZero",
    "eBodyPointerIsNull",
    "eFacePointerIsNull",
    "eEdgePointerIsNull",
    "eVertexPointerIsNull",
    "ePolygonPointerIsNull",
    "eProfilePolygonPointerIsNull",
    "ePathPolygonPointerIsNull",
    "eBodyIsNegative",
    "eIntervalIsNull",
    "eFileNameIsNull",
    "eBadFile",
    "eIncorrectFile",
    "eFilePointerIsNull",
    "eFileOpenError",
    "eFileReadError",
    "eFileWriteError",
    "eSaveError",
    "eRestoreError",
    "eBadDataRestored",
    "eFileIsNewerThanCurrentVersionOfModeler",
    "eBoxSizesMustNotBeZero",
    "eMajorRadiusMustBeGreaterThanMinorRadius",
    "eInnerRadiusMustBeSmallerThanOuterRadius",
    "eInnerRadiusCanBeZeroOnlyIfOuterRadiusIsZero",
    "eViewPointCoincidesWithTargetPoint",
    "eEpsilonMustBePositive",
    "eCallbackObjectPointerIsNull",
    "ePickingNotPossible",
    "eAtLeast4NonCoplanarPointsRequired",
    "ePointsDoNotDefineConvexPolyhedron",
    "eApexMustNotLieInPolygon",
    "eExtrusionVectorMustNotBeParallelToPolygon",
    "eAxisOfRevolutionMustLieInPolygonPlane",
    "eAxisOfRevolutionIntersectsPolygon",
    "eBadNormal",
    "eBadPolygon",
    "ePolygonIsSelfIntersectingOrTouching",
    "eBadRelativePolygonPosition",
    "eCannotCreateFillet",
    "eBadArcCenter",
    "eRadiusTooSmall",
    "eFilletRadiusMustBePositive",
    "eCannotFilletVerticesBelongingToArcs",
    "eFirstAndLastVertexInEndpointRevolutionMustNotBeFilleted",
    "eArcBetweenLastAndFirstVertexNotAllowedForEndpointRevolution",
    "eEntitiesSectionNotFoundInDxfFile",
    "ePolylineEntityNotFoundInDxfFile",
    "ePolylineMustBeClosed",
    "e3dPolylineOrMeshNotAllowed",
    "eBadDxfFile",
    "ePointsAreColinearOrCoincident",
    "eSourceArgumentsAreColinearOrCoincident",
    "eDestinationArgumentsAreColinearOrCoincident",
    "ePointsAreCoplanar",
    "eChamferingDistanceMustBePositive",
    "eOnlyManifoldEdgesCanBeFilletedAndChamfered",
    "eOnlyStraightAndCircularEdgesCanBeFilletedAndChamfered",
    "ePlanarEdgesCannotBeFilletedAndChamfered",
    "eAtLeastOneEdgeExpected",
    "eFilletRadiusTooLarge",
    "eChamferDistanceTooLarge",
    "eCannotFilletEdge",
    "eCannotMitreEdgesOfDifferentConvexity",
    "eTooComplexMixedConvexityCap",
    "eNotYetImplemented",
    "eCircleIsNotValid",
    "eBaseNormalPerpendicularToAxisVector",
    "eEndCentersMustHaveEqualDistance",
    "eFaceMustNotBelongToABody",
    "eFaceHasNoEdges",
    "eOneSidedFaceExpected",
    "eProfileFacesMustHaveTheSameNumberOfEdges",
    "eAtLeastTwoProfilesExpected",
    "eBodyProfileMustContainExactlyOneFace",
    "eProfileFaceHasNoEdges",
    "eBadMorphingMap",
    "eEdgesOfFirstProfileCannotBeMarkedApproximating",
    "eBaseSizesMustBePositive",
    "eTopCircleMustLieAboveBaseRectangle",
    "eFilletByRadiusOrArcByBulgeTypeExpected",
    "eArcByRadiusTypeExpected",
    "eArc3dTypeExpected",
    "eCannotCreateTouchingCircle",
    "eNonPlanarPolygon",
    "eNonPlanarProfileFace",
    "eFaceMustHaveAtLeastThreeEdges",
    "ePolygonPointsCoincide",
    "eBadPath",
    "eBadProfileAndPathOrientation",
    "eFirstPathPointMustLieInStartProfilePlane",
    "eLastPathPointMustLieInEndProfilePlane",
    "eWidthTooSmall",
    "eHeightTooSmall",
    "eEndProfileNotAllowedWhenPathIsClosed",
    "eScaleFactorNotAllowedWhenPathIsClosed",
    "eTwistAngleNotAllowedWhenPathIsClosed",
    "eMorphingMustBeIdentityWhenPathIsClosed",
    "eExtrusionBodyLooksSelfIntersecting",
    "eMorphingMapRequiresEndProfile",
    "eNegativeIndexInMorphingMap",
    "eFixedPointMustLieInPolygonPlane",
    "eTriStripsMayBeGeneratedOnlyWhenCachingTriangles",
    "eStartProfileNormalHasOppositeDirectionThanFirstPathSegment",
    "eEndProfileNormalHasOppositeDirectionThanLastPathSegment",
    "eStartProfileIsParallelWithFirstPathSegment",
    "eEndProfileIsParallelWithLastPathSegment",
    "eProfilePolygomNustContainAtLeastOnePoint",
    "eArcByRadiusNotAllowedForPathPolygons_UseArc3d",
    "eArcByBulgeNotAllowedForPathPolygons_UseArc3d",
    "eNumberOfLinearSegmentsMustBeAtLeastOne",
    "eZeroBulgeNotAllowed",
    "eFixedPointMustLieInStartProfilePlane",
    "eBodyCannotBeClosed",
    "ePolygonNormalNotPerpendicularToPolygonPlane",
    "eSizeMustBePositive",
    "ePointerIsNull",
    "eToleranceMustBePositive",
    "eValueMustBePositive",
    "eInternalError",
};

namespace {

// One less than the last index of the table: 139, eInternalError, has a name but is not reported.
constexpr int kLastReportedCode = 138;
// Both report functions print this message; the one without a context passes an empty text in its
// place.
constexpr unsigned kReportMessage = 13748;
// Indexed by QorModelerErrorContext, so the order follows the enum and not the message numbers:
// context 1, extrusion, takes 13616.
constexpr unsigned kContextTexts[] = {13613, 13616, 13615, 13614};
// Off until qorSetGeometryDiagnostics turns it on.
bool gDiagnostics = false;

// Code 0 passes the range test, so a caller that does not want eOk printed has to test for it
// first, as qorRunModelling does.
bool reportable(int code)
{
  return gDiagnostics && code >= 0 && code <= kLastReportedCode;
}

/// Calls `visit` on each item of a circular list, first included.
template <class T, class Visit> void forEachInList(T* first, Visit visit)
{
  // An empty list has a null first item and is not visited at all.
  for (T* item = first; item;) {
    visit(item);
    // The link is read after the visit, so a visitor must leave the item alive and in its list.
    item = item->next();
    // The last item links back to the first; without this test the loop would not end.
    if (item == first)
      break;
  }
}

// Overwrites the tags of the body's parts, each kind counted separately. It must run before
// printing, since a face line names a surface, and an edge line names a partner that may belong to
// a later face.
void numberEntities(Formix::Body& body)
{
  int number = 0;
  // Counting up before the tag is set makes the first number 1, which leaves 0 free to mean "none"
  // in the edge lines.
  forEachInList(body.faceList(), [&](Formix::Face* face) { face->setTag(++number); });
  number = 0;
  // Edges are reached through the loops of their faces, and the count runs on from face to face:
  // on a box with six four-sided faces, the first face has edges 1 to 4, the second 5 to 8 and the
  // last 21 to 24.
  forEachInList(body.faceList(), [&](Formix::Face* face) {
    forEachInList(face->edgeLoop(), [&](Formix::Edge* edge) { edge->setTag(++number); });
  });
  number = 0;
  forEachInList(body.vertexList(), [&](Formix::Vertex* vertex) { vertex->setTag(++number); });
  number = 0;
  forEachInList(body.surfaceList(), [&](Formix::Surface* surface) { surface->setTag(++number); });
}

// Finds the kind of surface by trying casts, and prints its number with the measures of that kind.
void printSurface(const Formix::Surface& surface)
{
  constexpr const char* kPad = "                    ";
  const int number = surface.tag();
  // The axis belongs to the revolution surface, so this cast comes before those to the single
  // kinds; a surface that fails it gets only a heading.
  const auto* revolution = dynamic_cast<const Formix::RevolutionSurface*>(&surface);
  if (!revolution) {
    kyutPrintf("UnspecifiedSurface[%2d]:\n", number);
    return;
  }
  const Formix::Line3d& axis = revolution->axis();
  if (const auto* cylinder = dynamic_cast<const Formix::CylinderSurface*>(&surface)) {
    kyutPrintf("CylinderSurface[%2d]:\n", number);
    kyutPrintf("%sPoint  = %8.3f %8.3f %8.3f\n", kPad, axis.point.x, axis.point.y, axis.point.z);
    kyutPrintf("%sVector = %8.3f %8.3f %8.3f\n", kPad, axis.vector.x, axis.vector.y, axis.vector.z);
    kyutPrintf("%sRadius = %8.3f\n", kPad, cylinder->radius());
    kyutPrintf("%sApprox = %d\n", kPad, cylinder->approx());
  } else if (const auto* cone = dynamic_cast<const Formix::ConeSurface*>(&surface)) {
    kyutPrintf("ConeSurface[%2d]:\n", number);
    kyutPrintf("%sOrigin = %8.3f %8.3f %8.3f\n", kPad, axis.point.x, axis.point.y, axis.point.z);
    kyutPrintf("%sVector = %8.3f %8.3f %8.3f\n", kPad, axis.vector.x, axis.vector.y, axis.vector.z);
    kyutPrintf("%sRadius = %8.3f\n", kPad, cone->radius());
    kyutPrintf("%sTanAng = %8.3f\n", kPad, cone->tanAngle());
    kyutPrintf("%sApprox = %d\n", kPad, cone->approx());
  } else if (const auto* sphere = dynamic_cast<const Formix::SphereSurface*>(&surface)) {
    // A sphere is described by centre and radius alone; the axis fetched above is not printed for
    // it.
    const Formix::Point3d& c = sphere->centre();
    kyutPrintf("SphereSurface[%2d]:\n", number);
    kyutPrintf("%sCenter= %8.3f %8.3f %8.3f\n", kPad, c.x, c.y, c.z);
    kyutPrintf("%sRadius= %8.3f\n", kPad, sphere->radius());
    kyutPrintf("%sApprox= %d\n", kPad, sphere->approx());
  } else if (const auto* torus = dynamic_cast<const Formix::TorusSurface*>(&surface)) {
    const Formix::Point3d& c = torus->centre();
    kyutPrintf("TorusSurface[%2d]:\n", number);
    kyutPrintf("%sCenter = %8.3f %8.3f %8.3f\n", kPad, c.x, c.y, c.z);
    kyutPrintf("%sVector = %8.3f %8.3f %8.3f\n", kPad, axis.vector.x, axis.vector.y, axis.vector.z);
    kyutPrintf("%sMajRad = %8.3f\n", kPad, torus->majorRadius());
    kyutPrintf("%sMinRad = %8.3f\n", kPad, torus->minorRadius());
    // A torus has two approximation counts, one for each of its radii.
    kyutPrintf("%sMajAppr= %d\n", kPad, torus->approx());
    kyutPrintf("%sMinAppr= %d\n", kPad, torus->minorApprox());
  }
}

// Prints one line for the face and, on request, one for each edge of its loop. The numbers are
// tags, so they mean something only after numberEntities has run on the body.
void printFace(const Formix::Face& face, bool withEdges)
{
  kyutPrintf("Face[%d]: %p", face.tag(), static_cast<const void*>(&face));
  if (const Formix::Surface* surface = face.surface())
    kyutPrintf("  surface=%d", surface->tag());
  // Flatness is judged within the modeller's absolute tolerance, not exactly.
  if (!face.isPlanar(Formix::gEpsAbs))
    kyutPrintf("  not planar!");
  kyutPrintf("\n");
  if (!withEdges)
    return;
  forEachInList(face.edgeLoop(), [](Formix::Edge* edge) {
    const Formix::Edge* partner = edge->partner();
    // A missing vertex, partner or face prints as 0, a number that no numbered part has.
    kyutPrintf("    Edge[%2d]: Vertex=%2d  Partner=%2d  Face=%2d\n", edge->tag(),
               edge->vertex() ? edge->vertex()->tag() : 0, partner ? partner->tag() : 0,
               edge->face() ? edge->face()->tag() : 0);
  });
}

} // namespace

const char* qorModelerErrorName(int code)
{
  // The clamp keeps the index inside the table: code 200 becomes 139 and gives eInternalError.
  return qorModelerErrorNames[std::clamp(code, 0, kQorModelerErrorCount - 1)];
}

bool qorGeometryDiagnostics()
{
  return gDiagnostics;
}

void qorSetGeometryDiagnostics(bool on)
{
  gDiagnostics = on;
}

void qorReportModelerError(int code)
{
  if (reportable(code))
    qorPrintMessage("QorCore40", kReportMessage, "", qorModelerErrorName(code));
}

void qorReportModelerErrorIn(int code, int context)
{
  // Tested first, so that no context text is looked up while diagnostics are off.
  if (!reportable(code))
    return;
  // The context is a plain int, so it is checked against the table before it is used as an index;
  // 4 is already outside and leaves the text empty.
  const bool known = context >= 0 && context < static_cast<int>(std::size(kContextTexts));
  // Held in a local string so that the pointer passed to the print call below stays valid.
  const std::string where = known ? qorCoreMessage(kContextTexts[context]) : std::string();
  qorPrintMessage("QorCore40", kReportMessage, where.c_str(), qorModelerErrorName(code));
}

void qorPrintDiagnostic(const char* text)
{
  // The text goes through "%s", so percent signs in it are printed and not taken as formats. A
  // null text prints nothing.
  if (gDiagnostics && text)
    kyutPrintf("%s", text);
}

void qorDumpBody(Formix::Body* body, int flags)
{
  // Numbering comes before all output, and also happens when the flags ask for neither surfaces
  // nor faces.
  if (body)
    numberEntities(*body);
  kyutPrintf("\nBody %p:", static_cast<const void*>(body));
  if (body && body->isNegated())
    kyutPrintf("  Negative");
  // A missing body and an empty one end alike here, before the mass properties are asked for.
  if (!body || body->isNull()) {
    kyutPrintf("    <The body is null>\n");
    kyutPrintf("\n");
    return;
  }
  kyutPrintf("\n");
  // massProperties fills all five results in one call; they are printed further down, after the
  // counts and the extents.
  double area = 0.0, volume = 0.0;
  Formix::Point3d centroid;
  Formix::Vector3d moments, products;
  body->massProperties(area, volume, centroid, moments, products);
  kyutPrintf("\n");
  kyutPrintf("Face    count = %3d\n", body->faceCount());
  kyutPrintf("Edge    count = %3d\n", body->edgeCount());
  kyutPrintf("Vertex  count = %3d\n", body->vertexCount());
  kyutPrintf("Surface count = %3d\n", body->surfaceCount());
  kyutPrintf("\n");
  const Formix::Interval3d box = body->interval();
  // A null interval has no corners to print, so the word null stands in for them.
  if (box.isNull()) {
    kyutPrintf("Interval.lower  = null\n");
    kyutPrintf("Interval.upper  = null\n");
  } else {
    kyutPrintf("Interval.lower  = %8.3f  %8.3f  %8.3f\n", box.lower.x, box.lower.y, box.lower.z);
    kyutPrintf("Interval.upper  = %8.3f  %8.3f  %8.3f\n", box.upper.x, box.upper.y, box.upper.z);
  }
  kyutPrintf("\n");
  kyutPrintf("Area          = %8.3f\n", area);
  kyutPrintf("Volume        = %8.3f\n", volume);
  kyutPrintf("Centroid      = %8.3f  %8.3f  %8.3f\n", centroid.x, centroid.y, centroid.z);
  kyutPrintf("Moments       = %8.3f  %8.3f  %8.3f\n", moments.x, moments.y, moments.z);
  kyutPrintf("Products      = %8.3f  %8.3f  %8.3f\n", products.x, products.y, products.z);
  kyutPrintf("\n");
  if (flags & kQorDumpSurfaces)
    forEachInList(body->surfaceList(), [](Formix::Surface* surface) {
      printSurface(*surface);
      kyutPrintf("\n");
    });
  // The edge flag counts only together with the face flag: 12 prints faces with their edges, 4 the
  // faces alone, and 8 adds nothing.
  if (flags & kQorDumpFaces)
    forEachInList(body->faceList(),
                  [flags](Formix::Face* face) { printFace(*face, (flags & kQorDumpEdges) != 0); });
  kyutPrintf("\n\n");
}

bool qorRunModelling(const std::function<void()>& work)
{
  // A failure in the work arrives here as a code, which is then reported if the gate lets it
  // through.
  const Formix::ErrorCode code = Formix::attempt(work);
  if (code != Formix::eOk)
    qorReportModelerError(code);
  // The answer depends on the code alone, so callers learn of a failure even while diagnostics are
  // off.
  return code == Formix::eOk;
}
