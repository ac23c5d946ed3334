// QorCutPlane.h - where an object's heights lie against the cut plane and
// display range of a plan view: inside the range or not, cut, above or below.
#pragma once
#include <cstdint>

#include "KyDbObjectId.h"

class KyGeMatrix3d;
class QorDbEntity;
class QorDbGeo;
class QorDispCompEnt;
class QorStreamKymo;
namespace Formix {
class Body;
}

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

// The same for an entity drawn into a stream, by the display configuration
// and model-to-eye transform on the stream.

/// True when not enabled; false without a configuration on the stream.
bool qorIsInDisplayRange(const QorDbEntity& entity, const QorStreamKymo& stream, bool enabled);
/// The configuration's cut elevation above the entity's location as the
/// view sees it (0 without a configuration), or the fallback when the
/// configuration is not to be used.
void qorGetCutPlaneHeight(const QorDbGeo& entity, const QorStreamKymo& stream, double fallback,
                          bool useConfiguration, double& height);
/// Against the configuration's cut plane and range, or against the
/// entity's location raised by the offset.
QorCutPlaneClass qorClassifyAgainstCutPlane(const QorDbGeo& entity, const QorStreamKymo& stream,
                                            bool useConfiguration, double offset);
/// The body placed by the matrix, cut by the level plane at the entity's
/// location raised by the offset, as seen from above (or from below when
/// looking up): its visible hard edges and outlines laid into the level of
/// the location, drawn as lines in the component's properties. Nothing for
/// an invisible component or without a representation on the stream.
void qorDrawBodyCutView(const QorDbGeo& entity, Formix::Body& body, const KyGeMatrix3d& matrix,
                        QorStreamKymo& stream, const QorDispCompEnt* component, double offset,
                        bool lookUp, KyDbObjectId materialId, int materialKind);
