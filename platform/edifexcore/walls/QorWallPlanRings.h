// QorWallPlanRings.h - the cleaned bands of straight walls as plain corner
// lists: whether two bands overlap, and which pieces of a band's outline
// other bands cover. Most junctions are straight walls meeting at a node,
// whose bands only touch; these tests spare them the general profile
// Booleans, which stay for arcs and for bands that do overlap.
#pragma once
#include <memory>
#include <vector>

#include "KyGeCurve2d.h"
#include "KyGePoint2d.h"
#include "QorEdifexCore.h"

class QorGeProfile;

/// The corners of a straight ring, counter-clockwise, none repeated.
using QorWallRing = std::vector<KyGePoint2d>;

/// How far from an outline a point still lies on it. Corners of bands that
/// meet are found from different walls' frames, and far from the origin
/// their coordinates differ by more than the point tolerance.
constexpr double kQorWallOnOutline = 1e-6;

/// The ring as a profile of one ring of lines.
QOR_EDIFEX_API std::unique_ptr<QorGeProfile> qorWallRingProfile(const QorWallRing& ring);

/// Whether the rings share more than a sliver of area; rings that touch
/// along an edge or at a corner do not overlap.
QOR_EDIFEX_API bool qorWallRingsOverlap(const QorWallRing& a, const QorWallRing& b);

/// Appends the pieces of the ring's edges that none of the others covers
/// (inside it or on its outline), runs of shown pieces joined.
QOR_EDIFEX_API void qorWallRingShownEdges(const QorWallRing& ring,
                                          const std::vector<const QorWallRing*>& others,
                                          std::vector<std::shared_ptr<const KyGeCurve2d>>& edges);
