// QorWallModifierShape.h - where a wall's modifiers stand on its components'
// faces: each one's outline in plan and the heights it spans, and the
// selection markers they are drawn with.
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "FormixBody.h"
#include "KyGePoint2d.h"
#include "QorEdifexCore.h"
#include "QorWallGeometry.h"

class QorDbWall;
class QorDbWallStyle;
class QorGeProfile;

/// A modifier drawn on the face: `marker` is (component index + 1) * 1000
/// plus 200 + n on the first face or 300 + n on the second, n - 1 being the
/// modifier's index in the wall; past the 99th, the component's own.
struct QOR_EDIFEX_API QorWallModifierShape {
  int modifier = 0;
  int component = 0;
  int edge = 0;
  int marker = 0;
  /// In plan (world X and Y): from where it leaves the face to where it
  /// comes back, the face itself not included.
  std::vector<KyGePoint2d> outline;
  /// One per segment of the outline: hidden segments are not drawn.
  std::vector<bool> visible;
  double bottom = 0.0;
  double top = 0.0;

  /// The outline closed along the face; null for one of no area.
  std::unique_ptr<QorGeProfile> region() const;
  /// The region standing between its heights above `baseZ`; null for one of
  /// no area or height.
  Formix::Body prism(double baseZ) const;
};

/// Modifiers of a component the style lacks, or of no length, have no shape.
QOR_EDIFEX_API std::vector<QorWallModifierShape> qorWallModifierShapes(const QorDbWall& wall,
                                                                       const QorDbWallStyle* style);

struct QorWallModifier;

/// Where a modifier's profile lies on its face: its own frame (x along from
/// the modifier's start, y away from the face on the profile's side) to plan
/// and back. Along an arc x runs along the face, not the baseline.
struct QOR_EDIFEX_API QorWallModifierPlacement {
  QorWallBaseline base;
  /// The band's index in the style (-1 for a wall without components).
  int component = -1;
  double face = 0.0;
  double scale = 1.0;
  double start = 0.0;
  double side = 1.0;

  KyGePoint2d toPlan(const KyGePoint2d& point) const;
  KyGePoint2d fromPlan(const KyGePoint2d& point) const;
};

/// The shape of one modifier, the wall's at the index, drawn as it says;
/// none as for `qorWallModifierShapes`.
QOR_EDIFEX_API std::optional<QorWallModifierShape>
qorWallModifierShape(const QorDbWall& wall, const QorDbWallStyle* style,
                     const QorWallModifier& modifier, int index);

/// The distance along a face of the length that the modifier's start offset
/// counts from: its start, its end or its middle as the start reference says.
QOR_EDIFEX_API double qorWallModifierAnchorBase(const QorWallModifier& modifier, double faceLength);

/// None for a modifier of a component the style lacks, of no length, or on
/// an arc face that shrinks to nothing.
QOR_EDIFEX_API std::optional<QorWallModifierPlacement>
qorWallModifierPlacement(const QorDbWall& wall, const QorDbWallStyle* style,
                         const QorWallModifier& modifier);

QOR_EDIFEX_API int qorWallModifierMarker(int component, int edge, int modifier);

/// What a picked marker names: the component's index, its face and the
/// modifier's index; none for a marker of no modifier.
struct QorWallModifierPick {
  int component = 0;
  int edge = 0;
  int modifier = 0;
};
QOR_EDIFEX_API std::optional<QorWallModifierPick> qorDecodeWallModifierMarker(int marker);
