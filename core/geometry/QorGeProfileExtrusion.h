// QorGeProfileExtrusion.h - a profile turned into a modeller body: every
// ring swept along a vector, solid rings adding material and holes taking
// it away, plainly or level by level along the containment tree.
#pragma once
#include "KyErrorStatus.h"
#include "KyGeVector3d.h"

namespace Formix {
class Body;
}
class QorGeProfile;
class QorGeProfileInfo;
class QorGeRing;

/// eInvalidInput when the ring gives no polygon; the body is the swept ring.
Kymo::ErrorStatus qorExtrudeRing(const QorGeRing& ring, const KyGeVector3d& vector,
                                 double deviation, int maxFacets, Formix::Body& body);
/// As above; a hole's body is turned inside out. A modeller failure empties the body.
Kymo::ErrorStatus qorExtrudeRingSigned(const QorGeRing& ring, const KyGeVector3d& vector,
                                       double deviation, int maxFacets, Formix::Body& body);
Kymo::ErrorStatus qorExtrudeFirstRing(const QorGeProfile& profile, const KyGeVector3d& vector,
                                      double deviation, int maxFacets, Formix::Body& body);
/// Root by root, each ring before the rings inside it: holes subtracted and
/// islands added to material already there.
Kymo::ErrorStatus qorExtrudeProfileByNesting(const QorGeProfileInfo& tree,
                                             const KyGeVector3d& vector, double deviation,
                                             int maxFacets, Formix::Body& body);
/// The solids united, then every hole subtracted.
Kymo::ErrorStatus qorExtrudeProfilePlain(const QorGeProfile& profile, const KyGeVector3d& vector,
                                         double deviation, int maxFacets, Formix::Body& body);
/// Clears the mark of bridge edges whose partner lies in another face.
void qorClearBridgeEdgeFlags(Formix::Body& body);
