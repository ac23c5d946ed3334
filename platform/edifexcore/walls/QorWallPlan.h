// QorWallPlan.h - walls in plan: one band per style component, and the
// cleanups that join the bands of walls meeting at L, T and X junctions at
// any angle. Cleanups are computed from snapshots of the walls, never filed;
// a changed wall has only its own junctions cleaned again.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeCurve2d.h"
#include "QorEdifexCore.h"
#include "QorWallGeometry.h"

class QorDbWall;
class QorDbWallStyle;
class QorGeProfile;

/// One component's band across a wall, by offsets from the baseline along
/// the wall's Y (right <= left), with its cleanup priority at each end
/// (a lower number runs through a higher).
struct QorWallBand {
  /// Index in the style; -1 for the one band of a wall without components.
  int component = -1;
  std::uint16_t id = 0;
  double right = 0.0;
  double left = 0.0;
  std::array<int, 2> priority{0, 0};
};

/// The bands of the wall with the style (null: one band of the wall's
/// width); per-end priority overrides win over the style's priorities.
QOR_EDIFEX_API std::vector<QorWallBand> qorWallBands(const QorDbWall& wall,
                                                     const QorDbWallStyle* style);

/// What cleanups read of one wall.
struct QOR_EDIFEX_API QorWallPlanWall {
  QorWallPlanWall(KyDbObjectId wallId, const QorWallBaseline& baseline,
                  std::vector<QorWallBand> wallBands)
      : id(wallId), base(baseline), bands(std::move(wallBands))
  {
  }
  /// From an open wall; its style is opened for the reading.
  static QorWallPlanWall of(const QorDbWall& wall);
  /// From an open wall with its style open already (null: none).
  static QorWallPlanWall of(const QorDbWall& wall, const QorDbWallStyle* style);

  KyDbObjectId id;
  QorWallBaseline base;
  std::vector<QorWallBand> bands;
  /// Null stands for the drawing's "Standard" group.
  KyDbObjectId group;
  bool cleanups = true;
  /// The reach of each end; component radius overrides win.
  std::array<double, 2> radius{0.0, 0.0};
  /// Walls whose components clean up with this one whatever their group.
  std::vector<KyDbObjectId> merges;

  double leftFace() const;
  double rightFace() const;
};

/// One cleaned band: its region in plan (world X and Y) and the pieces of
/// its outline that show; an edge shared with a band of equal priority of
/// another wall does not.
struct QOR_EDIFEX_API QorWallPlanCell {
  int component = -1;
  int priority = 0;
  std::shared_ptr<const QorGeProfile> region;
  std::vector<std::shared_ptr<const KyGeCurve2d>> edges;
};

/// The junction graph of a drawing's walls and their cleaned bands. Ends
/// within the cleanup radius of one another meet at a node, where the faces
/// of neighbouring arms (sorted by angle) meet; an end within the radius of
/// another wall's baseline makes a T, and its bands run into that wall;
/// crossing bands make an X. Where bands overlap, the lower priority number
/// keeps the overlap; equal numbers join with no line between.
class QOR_EDIFEX_API QorWallCleanup {
public:
  QorWallCleanup();
  ~QorWallCleanup();
  QorWallCleanup(const QorWallCleanup&) = delete;
  QorWallCleanup& operator=(const QorWallCleanup&) = delete;

  /// Adds the wall or replaces what was held of it; the walls near where it
  /// was and where it is are cleaned again when next asked.
  void setWall(const QorWallPlanWall& wall);
  void removeWall(KyDbObjectId id);
  bool contains(KyDbObjectId id) const;
  /// The wall's cleaned bands, in component order; empty for a wall not held.
  const std::vector<QorWallPlanCell>& cells(KyDbObjectId id);
  /// The ids of the walls that meet this one (its junctions' other walls).
  std::vector<KyDbObjectId> neighbours(KyDbObjectId id);
  /// Whether the end (kQorWallStart or kQorWallEnd) meets another wall's end
  /// or baseline; false for a wall not held.
  bool endJoins(KyDbObjectId id, int end);
  /// The walls whose cleaned bands had been asked for and were dropped
  /// since the last call, as walls near them changed: they are to be drawn
  /// again. Each call empties the list.
  std::vector<KyDbObjectId> takeStaleWalls();
  /// How many times a wall's bands were cleaned: a measure of the work an edit causes.
  int cleanCount() const;

private:
  struct Impl;
  std::unique_ptr<Impl> mImpl;
};
