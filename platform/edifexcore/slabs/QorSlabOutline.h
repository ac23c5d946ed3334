// QorSlabOutline.h - the outline of a slab or roof slab: rings of lines and
// arcs, the first the outer boundary and the others its holes, and one edge
// record per segment. Plain values; the operations that reshape an outline
// answer a status and leave it as it was when they refuse.
#pragma once
#include <cstdint>
#include <memory>
#include <numbers>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector2d.h"
#include "QorEdifexCore.h"

class KyGeLinearEnt2d;
class QorGeProfile;

/// What a slab knows of one edge besides its segment.
struct QOR_EDIFEX_API QorSlabEdge {
  /// 16 bits, unique within an outline of up to 65536 edges; beyond, ids repeat.
  int id = 0;
  /// Outward beyond the outline, in drawing units; 0 or more.
  double overhang = 0.0;
  /// Of the edge face, turned about the top edge, to the plane its
  /// orientation names, in radians and through the solid: a right angle
  /// stands square to that plane, less leans in at the bottom.
  double angle = std::numbers::pi / 2.0;
  /// 1 (square) for the angle to the slab's face, 0 (plumb) to the horizontal.
  int orientation = 0;
  KyDbObjectId edgeStyleId;
  /// The edge's direction and a point of it as last set, in the slab's plane.
  KyGeVector2d direction{1.0, 0.0};
  KyGePoint2d referencePoint;

  bool isValid() const;
  bool operator==(const QorSlabEdge&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, id);
    f.real(46, overhang);
    f.real(47, angle);
    f.integer(91, orientation);
    f.id(340, edgeStyleId);
    f.real(145, direction.x);
    f.real(146, direction.y);
    f.real(147, referencePoint.x);
    f.real(148, referencePoint.y);
  }
};

/// A ring's vertex and the bulge of the segment that starts there (0 a
/// line, else the tangent of a quarter of the arc's sweep, positive turning
/// counter-clockwise).
struct QOR_EDIFEX_API QorSlabVertex {
  KyGePoint2d point;
  double bulge = 0.0;

  bool operator==(const QorSlabVertex&) const = default;
  template <class F> void fields(F& f)
  {
    f.real(143, point.x);
    f.real(144, point.y);
    f.real(45, bulge);
  }
};

/// A closed ring: segment i runs from vertex i to the next, the last back
/// to the first; edge i is segment i's record.
struct QOR_EDIFEX_API QorSlabRing {
  std::vector<QorSlabVertex> vertices;
  std::vector<QorSlabEdge> edges;

  int count() const { return static_cast<int>(vertices.size()); }
  /// Signed: counter-clockwise positive, arcs exact.
  double area() const;
  /// Repeated points (the closing one too) dropped with their records, a
  /// record made for each vertex without one; eInvalidInput, no change, for
  /// a value that is not finite or fewer than three points left.
  Kymo::ErrorStatus cleanUp();
  /// Runs the other way round: each segment and its record reversed.
  void reverse();
  /// The vertices with the points along each arc between them, so many that
  /// no chord strays more than the deviation from its arc (at or below 0:
  /// the drawing's facet settings), at most `limit` chords a full circle.
  std::vector<KyGePoint2d> sampledPoints(double deviation, int limit) const;
  /// Each edge moved in (towards its left, the solid's side) by its value,
  /// out for a negative one, its neighbours following along their lines and
  /// arcs keeping their centres; the records stay. eInvalidInput for a count
  /// other than one a vertex or a value not finite, eSetterFailed, no
  /// change, when the ring would fall apart or cross itself.
  Kymo::ErrorStatus extendByEdgeValues(const std::vector<double>& values);
  bool operator==(const QorSlabRing&) const = default;
};

class QOR_EDIFEX_API QorSlabOutline {
public:
  /// A ring needs this many vertices.
  static constexpr int kMinVertices = 3;
  /// More than these is no outline but a damaged record.
  static constexpr int kMaxRings = 100000;
  static constexpr int kMaxVertices = 1000000;

  /// Lines through the points, closed back to the first.
  static QorSlabRing ringOf(const std::vector<KyGePoint2d>& points);
  /// Each point moved by `k` times the step from the lower point of its
  /// index to the upper one; with k 1 a point on its lower point lands on
  /// the upper one exactly. eInvalidInput for lists of other lengths or a k
  /// that is not finite.
  static Kymo::ErrorStatus movedBetween(const std::vector<KyGePoint3d>& points,
                                        const std::vector<KyGePoint3d>& lower,
                                        const std::vector<KyGePoint3d>& upper, double k,
                                        std::vector<KyGePoint3d>& moved);
  /// An outline of the profile's rings, the solid first; edge records of the
  /// segments that lie on an edge of `from` are kept, the others are new.
  static QorSlabOutline fromProfile(const QorGeProfile& profile, const QorSlabOutline* from);

  int ringCount() const { return static_cast<int>(mRings.size()); }
  /// Null outside 0 to ringCount() - 1.
  const QorSlabRing* ringAt(int ring) const;
  int edgeCount() const;
  /// Null outside the rings or their edges.
  const QorSlabEdge* edgeAt(int ring, int edge) const;
  bool isEmpty() const { return mRings.empty(); }

  /// Takes the ring, cleaned up: repeated points dropped, turned
  /// counter-clockwise when it is the first ring and clockwise otherwise,
  /// missing edge records made and edge ids made unique. eInvalidInput for
  /// fewer than three distinct points or a non-finite value;
  /// eSetterFailed when the ring crosses itself or the others, or a hole lies
  /// outside the outer ring.
  Kymo::ErrorStatus addRing(QorSlabRing ring);
  /// Every ring closed, simple, of three vertices or more and crossing no
  /// other; holes inside the outer ring; one record per edge, ids unique.
  bool isValid() const;
  /// The solid minus its holes.
  double area() const;
  /// The rings as a profile (counter-clockwise solid, clockwise holes).
  std::unique_ptr<QorGeProfile> profile() const;

  /// The edge nearest to the point; false for an empty outline.
  bool nearestEdge(const KyGePoint2d& point, int& ring, int& edge) const;
  /// The edge within the distance of the point.
  bool edgeAtPoint(const KyGePoint2d& point, double within, int& ring, int& edge) const;
  /// A vertex on the edge at the point, which splits it; both halves keep the
  /// edge's record, the second with a new id.
  Kymo::ErrorStatus addVertex(int ring, int edge, const KyGePoint2d& point);
  /// eInvalidInput when the ring would keep fewer than three vertices, or
  /// the result is no valid outline.
  Kymo::ErrorStatus removeVertex(int ring, int vertex);
  /// A hole of the points; refused like addRing, and a hole must lie inside.
  Kymo::ErrorStatus addHole(const std::vector<KyGePoint2d>& points);
  /// Removes the hole whose inside holds the point; eKeyNotFound for none.
  Kymo::ErrorStatus removeHoleAt(const KyGePoint2d& point);
  /// Moves the edge sideways by the distance (positive outward), its
  /// neighbours kept on their lines; refused when the outline would break.
  Kymo::ErrorStatus moveEdge(int ring, int edge, double distance);
  /// Every vertex and edge point moved by the offset.
  void moveBy(const KyGeVector2d& offset);
  /// One vertex moved by the offset, its two segments with it; eInvalidIndex
  /// for no such vertex. The outline is not checked: a slab takes it only valid.
  Kymo::ErrorStatus moveVertex(int ring, int vertex, const KyGeVector2d& offset);
  /// Replaces one edge record; the id must stay unique.
  Kymo::ErrorStatus setEdge(int ring, int edge, const QorSlabEdge& record);

  /// The part left of the line seen along its direction, the pieces of
  /// edges keeping their records and the cut a new edge; eInvalidInput when
  /// nothing would be left (or the line is no line), and then nothing
  /// changes.
  Kymo::ErrorStatus keepLeftOf(const KyGeLinearEnt2d& line);
  enum class Boolean { kUnion, kSubtract, kIntersect };
  /// The outline combined with the other; eInvalidInput (no change) when
  /// nothing is left, eNotApplicable when the result falls apart: it is
  /// kept then, all its parts together, for `split`.
  Kymo::ErrorStatus combine(const QorSlabOutline& other, Boolean operation);
  /// Into its disjoint parts: the largest stays here, the others come back.
  std::vector<QorSlabOutline> split();

  bool operator==(const QorSlabOutline&) const = default;
  template <class F> void fields(F& f);

private:
  static bool hasNestedHoles(const QorGeProfile& shape);
  /// The combination, whether or not it holds together.
  Kymo::ErrorStatus combineRings(const QorSlabOutline& other, Boolean operation);
  /// Becomes the rings, the largest first; eInvalidInput, no change, when
  /// they hold no area.
  Kymo::ErrorStatus takeRings(std::vector<QorSlabRing> rings);
  /// Gives every edge without an id in use a new one.
  void numberEdges();
  std::vector<QorSlabRing> mRings;
  /// Set by a read whose counts were out of range.
  bool mDamaged = false;
};

/// Files the count of `items` in group `code`, then each item. A count read
/// outside 0 to `most` marks the record damaged and reads no item.
template <class F, class Item>
void qorSlabCountedFields(F& f, int code, std::vector<Item>& items, int most, bool& damaged)
{
  int count = static_cast<int>(items.size());
  f.integer(code, count);
  if (count < 0 || count > most) {
    damaged = true;
    count = 0;
  }
  items.resize(static_cast<std::size_t>(count));
  for (Item& item : items)
    item.fields(f);
}

template <class F> void QorSlabOutline::fields(F& f)
{
  int count = ringCount();
  f.integer(93, count);
  if (count < 0 || count > kMaxRings) {
    mDamaged = true;
    count = 0;
  }
  mRings.resize(static_cast<std::size_t>(count));
  for (QorSlabRing& ring : mRings) {
    qorSlabCountedFields(f, 94, ring.vertices, kMaxVertices, mDamaged);
    qorSlabCountedFields(f, 95, ring.edges, kMaxVertices, mDamaged);
  }
}
