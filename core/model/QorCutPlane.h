// QorCutPlane.h - where an object's heights lie against the cut plane and
// display range of a plan view: inside the range or not, cut, above or below.
#pragma once
#include <cstdint>

class KyGeMatrix3d;
class QorDbEntity;

/// The heights a display configuration gives plan views, in drawing units.
struct QorCutPlaneRange {
  double cutElevation = 0;
  double aboveRange = 0;
  double belowRange = 0;
};

/// Answers of the classification.
enum QorCutPlaneClass : std::int32_t {
  kQorNotClassified = 0, ///< outside the display range, or no decision
  kQorCutByPlane = 1,
  kQorAboveCutPlane = 2,
  kQorBelowCutPlane = 3,
};

/// The lowest and highest z of the entity's cached extents placed by its
/// coordinate system and then by the view's model-to-eye transform.
void qorGetEntityVerticalExtent(const QorDbEntity& entity, const KyGeMatrix3d& modelToEye,
                                double& bottom, double& top);
/// Touching either end of the range counts as inside.
bool qorIsExtentInDisplayRange(double bottom, double top, const QorCutPlaneRange& range);
/// Against the configuration's cut plane: outside the range is never cut, and
/// an extent within the equal-point tolerance of the cut height is cut.
QorCutPlaneClass qorClassifyExtentWithRange(double bottom, double top,
                                            const QorCutPlaneRange& range);
/// Against a cut height alone: an extent that clears it, even by less than
/// the tolerance, is above or below.
QorCutPlaneClass qorClassifyExtentAtHeight(double bottom, double top, double cutHeight);
