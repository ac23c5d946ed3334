// FormixErrors.h - the modeller's error codes: every failing operation throws
// one of these as a plain int, so callers catch ErrorCode (int), or run the
// operation through attempt and get the code back as a status.
#pragma once
#include <exception>
#include <new>

namespace Formix {

using ErrorCode = int;

// The enumerators carry their own enum type, though its underlying type is int. A handler for int
// does not match a thrown enumerator, so codes go out through throwError, whose parameter turns
// them into plain ints. A code thrown directly would pass the first handler in attempt and come
// back as eInternalError.
enum : ErrorCode {
  // Reserved for success: attempt answers this when the work returns normally, so an operation
  // that threw 0 would look as if it had succeeded.
  eOk = 0,
  // Besides being thrown as a code, this is what attempt answers for std::bad_alloc, so it alone
  // does not tell the two cases apart.
  eFail = 1,
  // Raised while projecting for hidden lines: with a perspective view, each point's w must exceed
  // gEpsAbs. The test is written as a negated comparison, so a NaN w ends here too.
  eViewPointLiesInsideScene = 2,
  // The exact booleans and selfIntersects throw this for operands that are not closed volumes;
  // corefine also throws it when the result is not a manifold.
  eBadBodyGeometry = 3,
  eBadSurfaceType = 4,
  eBadCurveType = 5,
  // Hidden-line calls use this for arguments out of range: a type other than 0 or 1, or a negative
  // improvement count.
  eBadInput = 6,
  eNullVector = 7,
  eNullNormalVector = 8,
  eBadPlane = 9,
  eBadLine = 10,
  eBadAxis = 11,
  eBadTransform = 12,
  ePointLiesInPlane = 13,
  eInputBodiesMustNotBeNegated = 14,
  eRadiusMustBePositive = 15,
  eRadiusMustBeNonNegative = 16,
  eRadiusMustNotBeZero = 17,
  eApproximationMustBeAtLeastFour = 18,
  eScaleFactorMustBePositive = 19,
  eAngleMustNotBeZero = 20,
  eBodyPointerIsNull = 21,
  eFacePointerIsNull = 22,
  eEdgePointerIsNull = 23,
  eVertexPointerIsNull = 24,
  ePolygonPointerIsNull = 25,
  eProfilePolygonPointerIsNull = 26,
  ePathPolygonPointerIsNull = 27,
  eBodyIsNegative = 28,
  eIntervalIsNull = 29,
  eFileNameIsNull = 30,
  eBadFile = 31,
  eIncorrectFile = 32,
  eFilePointerIsNull = 33,
  eFileOpenError = 34,
  eFileReadError = 35,
  eFileWriteError = 36,
  eSaveError = 37,
  eRestoreError = 38,
  eBadDataRestored = 39,
  eFileIsNewerThanCurrentVersionOfModeler = 40,
  eBoxSizesMustNotBeZero = 41,
  eMajorRadiusMustBeGreaterThanMinorRadius = 42,
  eInnerRadiusMustBeSmallerThanOuterRadius = 43,
  eInnerRadiusCanBeZeroOnlyIfOuterRadiusIsZero = 44,
  eViewPointCoincidesWithTargetPoint = 45,
  eEpsilonMustBePositive = 46,
  eCallbackObjectPointerIsNull = 47,
  ePickingNotPossible = 48,
  eAtLeast4NonCoplanarPointsRequired = 49,
  ePointsDoNotDefineConvexPolyhedron = 50,
  eApexMustNotLieInPolygon = 51,
  eExtrusionVectorMustNotBeParallelToPolygon = 52,
  eAxisOfRevolutionMustLieInPolygonPlane = 53,
  eAxisOfRevolutionIntersectsPolygon = 54,
  eBadNormal = 55,
  eBadPolygon = 56,
  ePolygonIsSelfIntersectingOrTouching = 57,
  eBadRelativePolygonPosition = 58,
  eCannotCreateFillet = 59,
  eBadArcCenter = 60,
  eRadiusTooSmall = 61,
  eFilletRadiusMustBePositive = 62,
  eCannotFilletVerticesBelongingToArcs = 63,
  eFirstAndLastVertexInEndpointRevolutionMustNotBeFilleted = 64,
  eArcBetweenLastAndFirstVertexNotAllowedForEndpointRevolution = 65,
  eEntitiesSectionNotFoundInDxfFile = 66,
  ePolylineEntityNotFoundInDxfFile = 67,
  ePolylineMustBeClosed = 68,
  e3dPolylineOrMeshNotAllowed = 69,
  eBadDxfFile = 70,
  ePointsAreColinearOrCoincident = 71,
  eSourceArgumentsAreColinearOrCoincident = 72,
  eDestinationArgumentsAreColinearOrCoincident = 73,
  ePointsAreCoplanar = 74,
  eChamferingDistanceMustBePositive = 75,
  eOnlyManifoldEdgesCanBeFilletedAndChamfered = 76,
  eOnlyStraightAndCircularEdgesCanBeFilletedAndChamfered = 77,
  ePlanarEdgesCannotBeFilletedAndChamfered = 78,
  eAtLeastOneEdgeExpected = 79,
  eFilletRadiusTooLarge = 80,
  eChamferDistanceTooLarge = 81,
  eCannotFilletEdge = 82,
  eCannotMitreEdgesOfDifferentConvexity = 83,
  eTooComplexMixedConvexityCap = 84,
  eNotYetImplemented = 85,
  eCircleIsNotValid = 86,
  eBaseNormalPerpendicularToAxisVector = 87,
  eEndCentersMustHaveEqualDistance = 88,
  eFaceMustNotBelongToABody = 89,
  eFaceHasNoEdges = 90,
  eOneSidedFaceExpected = 91,
  eProfileFacesMustHaveTheSameNumberOfEdges = 92,
  eAtLeastTwoProfilesExpected = 93,
  eBodyProfileMustContainExactlyOneFace = 94,
  eProfileFaceHasNoEdges = 95,
  eBadMorphingMap = 96,
  eEdgesOfFirstProfileCannotBeMarkedApproximating = 97,
  eBaseSizesMustBePositive = 98,
  eTopCircleMustLieAboveBaseRectangle = 99,
  eFilletByRadiusOrArcByBulgeTypeExpected = 100,
  eArcByRadiusTypeExpected = 101,
  eArc3dTypeExpected = 102,
  eCannotCreateTouchingCircle = 103,
  eNonPlanarPolygon = 104,
  eNonPlanarProfileFace = 105,
  eFaceMustHaveAtLeastThreeEdges = 106,
  ePolygonPointsCoincide = 107,
  eBadPath = 108,
  eBadProfileAndPathOrientation = 109,
  eFirstPathPointMustLieInStartProfilePlane = 110,
  eLastPathPointMustLieInEndProfilePlane = 111,
  eWidthTooSmall = 112,
  eHeightTooSmall = 113,
  eEndProfileNotAllowedWhenPathIsClosed = 114,
  eScaleFactorNotAllowedWhenPathIsClosed = 115,
  eTwistAngleNotAllowedWhenPathIsClosed = 116,
  eMorphingMustBeIdentityWhenPathIsClosed = 117,
  eExtrusionBodyLooksSelfIntersecting = 118,
  eMorphingMapRequiresEndProfile = 119,
  eNegativeIndexInMorphingMap = 120,
  eFixedPointMustLieInPolygonPlane = 121,
  eTriStripsMayBeGeneratedOnlyWhenCachingTriangles = 122,
  eStartProfileNormalHasOppositeDirectionThanFirstPathSegment = 123,
  eEndProfileNormalHasOppositeDirectionThanLastPathSegment = 124,
  eStartProfileIsParallelWithFirstPathSegment = 125,
  eEndProfileIsParallelWithLastPathSegment = 126,
  eProfilePolygomNustContainAtLeastOnePoint = 127,
  eArcByRadiusNotAllowedForPathPolygons_UseArc3d = 128,
  eArcByBulgeNotAllowedForPathPolygons_UseArc3d = 129,
  eNumberOfLinearSegmentsMustBeAtLeastOne = 130,
  eZeroBulgeNotAllowed = 131,
  eFixedPointMustLieInStartProfilePlane = 132,
  eBodyCannotBeClosed = 133,
  ePolygonNormalNotPerpendicularToPolygonPlane = 134,
  eSizeMustBePositive = 135,
  ePointerIsNull = 136,
  eToleranceMustBePositive = 137,
  eValueMustBePositive = 138,
  // The codes run from 0 to 139 without gaps, which is what makes kErrorCodeCount, 140, one past
  // the last. A new code goes after this one and raises that count with it; renumbering would
  // change the meaning of codes that callers hold as plain ints.
  eInternalError = 139,
};

/// One past the highest code.
inline constexpr int kErrorCodeCount = 140;

// Being noreturn, a call may end a branch of a function that returns a value without a dummy
// return after it.
[[noreturn]] inline void throwError(ErrorCode code)
{
  // The thrown object is an int, the exact type that catch (ErrorCode) needs, since handlers apply
  // no integer conversions.
  throw code;
}

/// Runs modeller work and answers how it ended, throwing nothing: eOk, the
/// code it failed with, eFail when memory ran out and eInternalError for any
/// other failure (a library below the modeller giving up), so a caller that
/// checks the status can never be left with an exception. The work's bodies
/// are as the failing operation left them: as they were before it.
template <class Work> [[nodiscard]] ErrorCode attempt(Work&& work) noexcept
{
  // Handlers are tried from top to bottom, so the catch-all must stay last. As attempt is
  // noexcept, an exception that got past them would end the program.
  try {
    // Whatever the work returns is dropped. Work that reports failure by a return value instead of
    // throwing would therefore be answered with eOk.
    work();
    return eOk;
  } catch (ErrorCode code) {
    // The int is handed back unchanged and unchecked, so a value outside the enumerators reaches
    // the caller as it was thrown.
    return code;
  } catch (const std::bad_alloc&) {
    // Classes derived from std::bad_alloc, such as std::bad_array_new_length, land here as well.
    return eFail;
  } catch (...) {
    return eInternalError;
  }
}

} // namespace Formix
