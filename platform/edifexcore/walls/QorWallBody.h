// QorWallBody.h - a wall in three dimensions: each component's cleaned band
// extruded between its bottom and top, cut to the wall's elevation outline
// between its floor and roof lines, with the objects its interference records
// add or cut. Made from the wall's values whenever they or a cleanup or an
// interfering object change; kept with the drawing, never filed.
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "FormixBody.h"
#include "QorEdifexCore.h"
#include "QorWallRecords.h"

class QorDbWall;
class QorDbWallStyle;
class QorGeProfile;
class QorWallModifierElevation;
struct QorWallPlanCell;

/// One solid of a wall: a component's (by its index in the style, -1 for
/// the one band of a wall without components), or what additive objects add.
struct QorWallBodyPiece {
  static constexpr int kAdded = -2;
  int component = -1;
  Formix::Body body;
};

/// A wall's solids, shared between whoever reads them: never changed once made.
struct QOR_EDIFEX_API QorWallBodies {
  /// Stands for every piece where a component is asked for.
  static constexpr int kAllPieces = -3;
  std::vector<QorWallBodyPiece> pieces;
  double volume() const;
};

/// The wall's heights a component's elevation refers to, from its baseline.
struct QOR_EDIFEX_API QorWallLevels {
  double baseHeight = 0.0;
  /// The highest point of the roof line; the base height without one.
  double top = 0.0;
  /// The lowest point of the floor line; 0 without one.
  double bottom = 0.0;
  static QorWallLevels of(const QorDbWall& wall);
  /// The height the elevation gives: its offset above the level it refers to.
  double at(const QorWallModifierElevation& elevation) const;
};

/// The bottom and top of a component's band (by its index in the style; the
/// wall's own without one), within the wall's lowest and highest points.
QOR_EDIFEX_API std::pair<double, double>
qorWallBandHeights(const QorDbWallStyle* style, int component, const QorWallLevels& levels);
/// Whether a plain band is cut at the height: from its bottom up to, not
/// including, its top.
QOR_EDIFEX_API bool qorWallBandReaches(const QorDbWallStyle* style, int component,
                                       const QorWallLevels& levels, double height);

/// The wall's outline in its own elevation (distance along, height): the
/// floor line from start to end, then the roof line back; either line held
/// level beyond its first and last points, out to `reach` past both ends.
/// Empty with both lines the default ones.
QOR_EDIFEX_API std::vector<QorWallCutLine::Point> qorWallElevationOutline(const QorDbWall& wall,
                                                                          double reach);

/// An object's body as a wall's interference record reads it: the family's
/// own body, else what it draws gathered into one solid; null when it has none.
QOR_EDIFEX_API Formix::Body qorInterferenceBody(KyDbObjectId objectId);

/// The bodies of the objects a wall's records add and cut.
struct QOR_EDIFEX_API QorWallInterferenceBodies {
  std::vector<Formix::Body> added;
  std::vector<Formix::Body> cut;
  static QorWallInterferenceBodies of(const QorDbWall& wall);
};

/// Builds the wall's solids from its cleaned bands (the drawing's cleanups)
/// and its style (null: the one band of its width). A straight wall with
/// default lines gets plain prisms; lines and objects go through the modeller.
QOR_EDIFEX_API std::shared_ptr<const QorWallBodies>
qorMakeWallBodies(const QorDbWall& wall, const QorDbWallStyle* style,
                  const std::vector<QorWallPlanCell>& cells);
/// The same with the objects given rather than read from the records; each
/// kind is united pairwise, so n objects of f faces in all cost O(f log f).
QOR_EDIFEX_API std::shared_ptr<const QorWallBodies>
qorMakeWallBodies(const QorDbWall& wall, const QorDbWallStyle* style,
                  const std::vector<QorWallPlanCell>& cells,
                  const QorWallInterferenceBodies& objects);

/// Whether the wall's solids are anything but its cleaned bands between
/// fixed heights: a roof or floor line, or an object that adds or cuts.
QOR_EDIFEX_API bool qorWallBodyIsShaped(const QorDbWall& wall);

/// The section of the solids at the height above the baseline as rings in
/// plan (world X and Y): null when the cut misses the wall (above its top).
QOR_EDIFEX_API std::unique_ptr<QorGeProfile>
qorWallSection(const QorWallBodies& bodies, const QorDbWall& wall, double height,
               int component = QorWallBodies::kAllPieces);
