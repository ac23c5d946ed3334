// QorStairComponents.h - what a stair is built of: flights, landings and
// turns laid out along its shape, and the runs they make. The stair owns
// them; each knows its risers by their numbers in the whole stair, and
// finds a riser line or its outline when asked, so that a stair of many
// risers keeps no list of them.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGeVector2d.h"
#include "QorEdifexCore.h"
#include "QorGePolyline2d.h"

class KyGeCurve2d;
class QorStairShape;
class QorStairCalculationRules;

/// A line across the stair: from its left edge to its right.
struct QOR_EDIFEX_API QorStairLine {
  KyGePoint2d left;
  KyGePoint2d right;
  bool operator==(const QorStairLine&) const = default;
};

/// One part of a stair. The sides are 0 (left, looking up the stair) and 1
/// (right); each lies at an offset from the walking line, and a custom edge
/// of lines and arcs replaces the calculated one. A flight's offsets may differ at its start
/// and its end; a landing's or a turn's side has one.
class QOR_EDIFEX_API QorStairComponent {
public:
  enum Kind : std::int32_t { kFlight = 1, kLanding = 2, kTurn = 3 };
  enum Side : std::int32_t { kLeft = 0, kRight = 1 };
  /// The edge an offset addresses: a corner of a flight, or a whole side.
  enum EdgeCode : std::int32_t {
    kLeftStart = 0,
    kRightStart = 1,
    kLeftEnd = 2,
    kRightEnd = 3,
    kLeftSide = 6,
    kRightSide = 7,
  };
  /// What edgeOffset answers for a whole side with no single distance: it
  /// is customized, or its ends lie at different offsets.
  static constexpr Kymo::ErrorStatus kNoSingleOffset = static_cast<Kymo::ErrorStatus>(5);

  virtual ~QorStairComponent() = default;
  Kind kind() const { return static_cast<Kind>(mKind); }
  /// A new component of the kind; null for a kind no component has.
  static std::unique_ptr<QorStairComponent> make(int kind);
  std::unique_ptr<QorStairComponent> clone() const;

  /// The number of the first riser in the whole stair (0 for the first).
  int firstRiser() const { return mFirstRiser; }
  int riserCount() const { return mRiserCount; }
  /// The heights of a flight's foot and top above the stair's base; false
  /// (both 0) for a component with no risers: a landing, a turn, or a
  /// flight not laid out.
  bool getElevations(double& bottom, double& top) const;
  double width() const { return mWidth; }
  /// The distance from the walking line to the edge `code` names; refuses
  /// an unknown code and a corner of a component that is no flight.
  Kymo::ErrorStatus edgeOffset(int code, double& distance) const;
  /// Refuses what edgeOffset refuses and a distance that is not finite or
  /// not above 0; a whole side takes the distance at both ends.
  Kymo::ErrorStatus setEdgeOffset(double distance, int code);
  /// Moves the edge outwards by `delta` (inwards when negative).
  Kymo::ErrorStatus addEdgeOffset(double delta, int code);
  /// The grips' name for addEdgeOffset.
  Kymo::ErrorStatus offsetSide(double delta, int code) { return addEdgeOffset(delta, code); }
  /// The edge of a side: the custom one (its arcs as chords), or the
  /// calculated one.
  std::vector<KyGePoint2d> getLeftEdge() const { return edge(kLeft); }
  std::vector<KyGePoint2d> getRightEdge() const { return edge(kRight); }
  /// The edge of a side with its arcs, into `edge` (emptied first). An
  /// offset moves a calculated edge outwards; a custom edge is drawn where it
  /// lies, so an offset on it is refused (eNotApplicable).
  Kymo::ErrorStatus getLeftEdge(QorGePolyline2d& edge, double offset) const
  {
    return edgeCurve(kLeft, offset, edge);
  }
  Kymo::ErrorStatus getRightEdge(QorGePolyline2d& edge, double offset) const
  {
    return edgeCurve(kRight, offset, edge);
  }
  Kymo::ErrorStatus edgeCurve(int side, double offset, QorGePolyline2d& edge) const;
  /// A side's vertices and the bulge of each segment (0 for a line).
  void edgeVertices(int side, std::vector<KyGePoint2d>& points, std::vector<double>& bulges) const;
  bool hasCustomLeftEdge() const { return !mCustomEdge[kLeft].empty(); }
  bool hasCustomRightEdge() const { return !mCustomEdge[kRight].empty(); }
  // The edge commands ask by these names.
  bool isLeftEdgeCustom() const { return hasCustomLeftEdge(); }
  bool isRightEdgeCustom() const { return hasCustomRightEdge(); }
  /// At least two finite points; an empty edge brings the calculated one back.
  Kymo::ErrorStatus setLeftCustomEdge(const std::vector<KyGePoint2d>& edge)
  {
    return setCustomEdge(kLeft, edge);
  }
  Kymo::ErrorStatus setRightCustomEdge(const std::vector<KyGePoint2d>& edge)
  {
    return setCustomEdge(kRight, edge);
  }
  Kymo::ErrorStatus setCustomEdge(int side, const std::vector<KyGePoint2d>& edge);
  /// A custom edge of lines and circular arcs, given as vertices and a
  /// bulge per segment (none: all lines); refused as above and for bulges
  /// that are not one a segment or not finite.
  Kymo::ErrorStatus setCustomEdge(int side, const std::vector<KyGePoint2d>& edge,
                                  const std::vector<double>& bulges);
  /// The edge of a curve of lines and circular arcs; null or an empty curve
  /// brings the calculated edge back, another kind of segment is refused.
  Kymo::ErrorStatus setCustomEdge(int side, const QorGePolyline2d* edge);
  /// The component takes the curve as its custom edge of the side.
  Kymo::ErrorStatus setLeftEdge(std::unique_ptr<QorGePolyline2d> edge);
  Kymo::ErrorStatus setRightEdge(std::unique_ptr<QorGePolyline2d> edge);
  Kymo::ErrorStatus setLeftCustomEdge(std::unique_ptr<QorGePolyline2d> edge)
  {
    return setLeftEdge(std::move(edge));
  }
  Kymo::ErrorStatus setRightCustomEdge(std::unique_ptr<QorGePolyline2d> edge)
  {
    return setRightEdge(std::move(edge));
  }
  /// The walking line through the component.
  std::vector<KyGePoint2d> walkLine() const { return centreLine(); }
  /// The walking line's vertices and the bulge of each segment: a spiral
  /// flight's arc a tread a segment, so that its length is walkLength.
  void walkVertices(std::vector<KyGePoint2d>& points, std::vector<double>& bulges) const;
  /// The plan outline: the left edge, then the right one back.
  std::vector<KyGePoint2d> outline() const;
  /// The length of the walking line through the component.
  double walkLength() const;

  bool isValid() const;
  bool isEqualTo(const QorStairComponent& other) const;
  /// Takes what a user changed on `before`, the component of the same kind
  /// this one is laid out in place of: its custom edges, the sides moved off
  /// half its width, a fixed turn centre and a turn's parts.
  void keepEditsOf(const QorStairComponent& before);
  template <class F> void fields(F& f);

protected:
  explicit QorStairComponent(Kind kind) : mKind(kind) {}
  QorStairComponent(const QorStairComponent&) = default;
  static std::size_t sideIndex(int side) { return side == kRight ? 1 : 0; }
  /// The offset slots (left start, right start, left end, right end) that
  /// an edge code addresses; false for a code the component has not.
  bool offsetSlots(int code, std::size_t& first, std::size_t& last) const;
  /// A side's offsets at the start and at the end.
  double startOffset(int side) const { return mEdgeOffset[sideIndex(side)]; }
  double endOffset(int side) const { return mEdgeOffset[sideIndex(side) + 2]; }
  /// The edge of a side: the custom one as chords, or the calculated one at
  /// its offsets from the walking line moved `extra` further out.
  std::vector<KyGePoint2d> edge(int side, double extra = 0.0) const;
  /// The points of the walking line at the centre of the component.
  std::vector<KyGePoint2d> centreLine() const;
  /// A spiral's arc from one radius at its start to another at its end, one
  /// point at each riser.
  std::vector<KyGePoint2d> arcAt(double startRadius, double endRadius) const;

  friend class QorStairLayout;
  std::int32_t mKind;
  std::int32_t mFirstRiser = 0;
  std::int32_t mRiserCount = 0;
  double mRiserHeight = 0.0;
  double mWidth = 0.0;
  /// The path the component follows: a flight's walking line, a landing's
  /// turn points, a turn's corner points.
  std::vector<KyGePoint2d> mPoints;
  /// Left start, right start, left end, right end; half the width when laid out.
  std::array<double, 4> mEdgeOffset{0.0, 0.0, 0.0, 0.0};
  std::array<std::vector<KyGePoint2d>, 2> mCustomEdge;
  /// The bulge of each segment of a custom edge; empty when all are lines.
  std::array<std::vector<double>, 2> mCustomBulges;
  /// A landing's or a turn's calculated edges; a flight's follow its line.
  std::array<std::vector<KyGePoint2d>, 2> mEdge;
  // A spiral flight's arc: its centre, walking radius, start angle and the
  // signed angle it sweeps; a sweep of 0 means the flight is straight.
  KyGePoint2d mCenter{0.0, 0.0};
  double mRadius = 0.0;
  double mStartAngle = 0.0;
  double mSweep = 0.0;
  std::int32_t mFixedCenter = 0;
  /// Set by a read that met a count of points no component has; not filed.
  bool mDamaged = false;
  /// More points than any edge or walking line of a stair has.
  static constexpr int kMaximumPoints = 100000;
};

class QorStairFlightOutline;

/// A flight: risers along its walking line, climbing from start to end.
class QOR_EDIFEX_API QorStairFlight : public QorStairComponent {
public:
  QorStairFlight() : QorStairComponent(kFlight) {}
  static QorStairFlight* cast(QorStairComponent* component);
  static const QorStairFlight* cast(const QorStairComponent* component);

  KyGePoint2d getStartPoint() const;
  KyGePoint2d getEndPoint() const;
  /// The middle of the first riser: the start of the walking line, moved
  /// sideways when the start's side offsets differ.
  KyGePoint2d getBasePoint() const;
  /// The unit direction the flight climbs at its start.
  KyGeVector2d getDirection() const;
  /// The unit direction the flight climbs at `distance` along its walking
  /// line from its start (`fromStart`) or from its end; eNotApplicable for a
  /// flight not laid out, eInvalidInput for a distance off the line.
  Kymo::ErrorStatus getDirection(KyGeVector2d& direction, double distance, bool fromStart) const;
  /// The grips' names for the edge offsets, by the same codes.
  Kymo::ErrorStatus getSideOffset(int kind, double& offset) const
  {
    return edgeOffset(kind, offset);
  }
  Kymo::ErrorStatus setSideOffset(double offset, int kind) { return setEdgeOffset(offset, kind); }
  int getRiserCount() const { return mRiserCount; }
  double getRiserHeight() const { return mRiserHeight; }
  /// Riser `index` of the flight (0 at its foot); false outside it.
  bool riserLine(int index, QorStairLine& line) const;
  /// The point of riser `index` at `offset` to the left of the walking line
  /// (right when negative): at 0 where the walking line crosses it.
  /// eInvalidIndex outside the flight's risers.
  Kymo::ErrorStatus getRiser(int index, KyGePoint2d& point, double offset) const;
  /// The walking line into `path` (emptied first), a spiral's one arc a
  /// tread; eNotApplicable for a flight not laid out.
  Kymo::ErrorStatus getPath(QorGePolyline2d& path) const;
  /// The walking line as one new curve, the caller's: a line, or a spiral's
  /// arc; null for a flight not laid out or one that bends at a vertex.
  std::unique_ptr<KyGeCurve2d> newWalkCurve() const;
  bool isSpiral() const { return mSweep != 0.0; }
  double sweep() const { return mSweep; }
  /// The centre a spiral flight turns about.
  KyGePoint2d spiralCenter() const { return mCenter; }
  /// The flight's closed plan outline, the caller's; null for a flight not
  /// laid out.
  std::unique_ptr<QorStairFlightOutline> createOutline() const;

private:
  /// Where riser `index` crosses the walking line, the direction the flight
  /// climbs there and the share of the flight below it; false outside it.
  bool riserAt(int index, KyGePoint2d& at, KyGeVector2d& direction, double& share) const;
};

/// A flight's plan outline as a railing measures its distance to it: path
/// 0 is the closed outline, left edge first.
class QOR_EDIFEX_API QorStairFlightOutline {
public:
  explicit QorStairFlightOutline(std::unique_ptr<QorGePolyline2d> outline)
      : mOutline(std::move(outline))
  {
  }
  /// Null for any other index.
  const QorGePolyline2d* path(int index) const { return index == 0 ? mOutline.get() : nullptr; }

private:
  std::unique_ptr<QorGePolyline2d> mOutline;
};

/// The stair's three plan paths in its own coordinates: its first side
/// (left), its second side (right) and the walking line along its whole
/// length.
struct QOR_EDIFEX_API QorStairPaths {
  QorGePolyline2d left;
  QorGePolyline2d right;
  QorGePolyline2d path;
};

/// Curves of one component of a stair, in the stair's coordinates, that the
/// stair hands out one set after the other (QorDbStair::firstEdgeSet). Of
/// kind kEnds they are the edges across the stair where components meet,
/// each from the component's left edge to its right: the first component
/// gives the line across its start and the one across its end, each later
/// one the line across its end, so that a line two components share comes
/// once. A railing along the stair crosses them at the foot and the head of
/// each flight.
class QOR_EDIFEX_API QorStairEdgeSet {
public:
  static constexpr int kEnds = 1;

  QorStairEdgeSet(int kind, int component) : mKind(kind), mComponent(component) {}
  int kind() const { return mKind; }
  /// The component the curves are of.
  int componentIndex() const { return mComponent; }
  int curveCount() const { return static_cast<int>(mCurves.size()); }
  /// Null outside 0 to count - 1.
  const QorGeCompCurve2d* curveAt(int index) const
  {
    return index >= 0 && index < curveCount() ? mCurves[std::size_t(index)].get() : nullptr;
  }
  /// Null is passed over.
  void addCurve(std::unique_ptr<QorGePolyline2d> curve)
  {
    if (curve)
      mCurves.push_back(std::move(curve));
  }

private:
  int mKind;
  int mComponent;
  std::vector<std::unique_ptr<QorGePolyline2d>> mCurves;
};

/// A turn of the path with winders kept as data: its corner points and how
/// many parts the winder style divides it into.
class QOR_EDIFEX_API QorStairTurn : public QorStairComponent {
public:
  QorStairTurn() : QorStairComponent(kTurn) {}
  static QorStairTurn* cast(QorStairComponent* component);
  static const QorStairTurn* cast(const QorStairComponent* component);
  std::vector<KyGePoint2d> getCornerPoints() const { return mPoints; }
  int partCount() const { return mPartCount; }
  Kymo::ErrorStatus setPartCount(int count);
  /// 1 for a half turn, 2 for a quarter turn.
  int turnFlag() const { return mTurnFlag; }

private:
  friend class QorStairComponent;
  friend class QorStairLayout;
  std::int32_t mPartCount = 0;
  std::int32_t mTurnFlag = 1;
};

/// A landing between two flights: the turn points its walking line passes
/// and a turn centre, which is calculated unless fixed.
class QOR_EDIFEX_API QorStairLanding : public QorStairComponent {
public:
  QorStairLanding() : QorStairComponent(kLanding) {}
  static QorStairLanding* cast(QorStairComponent* component);
  static const QorStairLanding* cast(const QorStairComponent* component);
  int turnPointCount() const { return static_cast<int>(mPoints.size()); }
  /// False outside 0 to count - 1.
  bool turnPoint(int index, KyGePoint2d& point) const;
  KyGePoint2d turnCenter() const { return mCenter; }
  bool isTurnCenterFixed() const { return mFixedCenter != 0; }
  /// Fixes the centre; refuses a point that is not finite.
  Kymo::ErrorStatus setTurnCenter(const KyGePoint2d& center);
  std::vector<KyGePoint2d> getOutlinePoints() const { return outline(); }
};

using QorStairComponents = std::vector<std::unique_ptr<QorStairComponent>>;
class QorDbStair;

/// One run of a stair: its walking path and the components along it, with
/// the landings placed by the riser they start on. The stair keeps its run
/// and the run reads the stair's components as they are, so that what it
/// answers follows each update and a change made through it reaches the stair.
class QOR_EDIFEX_API QorStairRun {
public:
  QorStairRun(QorDbStair& stair, const QorStairComponents& components)
      : mStair(&stair), mParts(&components)
  {
  }
  /// The walking lines of the components joined, from the run's foot, a
  /// spiral's as arcs: a new curve, the caller's, as long as the distances
  /// the run answers; null for a run with no length.
  std::unique_ptr<QorGePolyline2d> path() const;
  /// The indices of the run's components in the stair.
  std::vector<int> components() const;
  int flightCount() const;
  /// The component index of the run's flight `index`, or -1.
  int flight(int index) const;
  /// The run's first flight, from whose foot its risers are counted; null
  /// without one.
  const QorStairFlight* flight() const;
  /// The landings and turns between the flights.
  int landingCount() const;
  /// The riser on whose top a landing starts, and its walking length; -1
  /// and 0 outside the landings.
  int landingStartRiser(int landing) const;
  double landingLength(int landing) const;
  /// The walking length of the run's first landing, 0 without one; landings
  /// of other lengths answer by their index.
  double landingLength() const { return landingLength(0); }
  /// Starts an in-line landing on top of `riser`, the flights before and
  /// after it taking or giving the treads it moves by, for each update
  /// from now on; `fixed` false gives the landing back to the layout, which
  /// places it by the flights' lengths. Refused, the stair unchanged:
  /// eInvalidIndex for a landing or riser outside the run, eNotApplicable for
  /// a landing that turns the stair or is not between two flights, and
  /// eInvalidInput for a riser that would leave a flight without a tread.
  Kymo::ErrorStatus setLandingStartRiser(int landing, int riser, bool fixed);
  /// The distance along the walking path from the run's start to a riser.
  double distanceAtRiser(int riser) const;
  /// The risers of the run's flights, counted from its foot.
  int riserCount() const;
  /// A riser's distance along the walking path and the index of the
  /// component holding it; eInvalidIndex outside 0 to count - 1.
  Kymo::ErrorStatus riserDistance(int riser, double& distance, int& component) const;
  /// Where a riser lies; eInvalidIndex outside 0 to count - 1.
  Kymo::ErrorStatus getRiserLine(int riser, QorStairLine& line) const;
  /// Runs of equal components.
  bool operator==(const QorStairRun& other) const;

private:
  /// The component and its distance from the run's start.
  struct Step {
    int component;
    double startDistance;
  };
  std::vector<Step> steps(bool flights) const;
  /// The flight step holding a riser; false when none does.
  bool stepOfRiser(int riser, Step& found) const;

  QorDbStair* mStair;
  const QorStairComponents* mParts;
};

/// Lays a stair out: the flights, landings and turns of a shape, in climbing
/// order, for its rules and width, with the walking line moved `pathOffset`
/// to the left of the path. Landings and turns are counted in walking order;
/// landing i starts on top of riser `landingRisers`[i] where that is not -1
/// and the landing can be moved there (see qorMoveStairLanding), and where
/// the flights' lengths share the treads otherwise. Refuses (eInvalidInput,
/// `built` untouched) a shape with more flights than risers, a flight with
/// no length, or a U whose end is nearer its start than the width.
QOR_EDIFEX_API Kymo::ErrorStatus
qorLayOutStair(const QorStairShape& shape, const QorStairCalculationRules& rules, double width,
               double pathOffset, QorStairComponents& built,
               const std::vector<std::int32_t>& landingRisers = {});
/// Moves the landing at component `index` of a laid-out stair along its
/// straight stretch by whole treads, to start on top of `riser`: the flights
/// before and after it change their riser counts, their total and the
/// stretch's ends kept, and share the stretch in treads of one depth.
/// Refused, `built` unchanged: eNotApplicable for a component that is no
/// landing between two flights in line with it, eInvalidInput for a
/// riser that leaves either flight without a tread or a landing that would
/// lie across a corner of the path.
QOR_EDIFEX_API Kymo::ErrorStatus qorMoveStairLanding(QorStairComponents& built, int index,
                                                     int riser);

/// The unit direction back along `path` at its start (`atStart`) or its end:
/// away from the path at its start, into it at its end, so that a point
/// before the start or past the end lies at the end's point plus or minus
/// it. The zero vector for a path without segments.
QOR_EDIFEX_API KyGeVector2d qorStairPathDirection(const QorGeCompCurve2d& path, bool atStart);

/// Moves vertex `vertex` (0 to the segment count) of an open edge or path by
/// `offset`, the segments on either side following it. eInvalidIndex for a
/// vertex it hasn't, eInvalidInput for an offset that is not finite; either
/// leaves the curve as it was.
QOR_EDIFEX_API Kymo::ErrorStatus qorStairMovePolylineVertex(QorGePolyline2d& polyline, int vertex,
                                                            const KyGeVector2d& offset);

template <class F> void QorStairComponent::fields(F& f)
{
  f.integer(90, mFirstRiser);
  f.integer(91, mRiserCount);
  f.real(40, mRiserHeight);
  f.real(41, mWidth);
  // A count no component has reads no entry and marks the component damaged.
  const auto sized = [&](auto& list, int code) {
    int count = static_cast<int>(list.size());
    f.integer(code, count);
    const bool fits = count >= 0 && count <= kMaximumPoints;
    mDamaged = mDamaged || !fits;
    list.resize(fits ? std::size_t(count) : 0);
  };
  const auto points = [&](std::vector<KyGePoint2d>& list, int code) {
    sized(list, code);
    for (KyGePoint2d& point : list) {
      f.real(140, point.x);
      f.real(141, point.y);
    }
  };
  points(mPoints, 92);
  f.real(42, mEdgeOffset[0]);
  f.real(43, mEdgeOffset[1]);
  f.real(46, mEdgeOffset[2]);
  f.real(47, mEdgeOffset[3]);
  points(mCustomEdge[0], 93);
  points(mCustomEdge[1], 94);
  for (std::vector<double>& bulges : mCustomBulges) {
    sized(bulges, 440);
    for (double& bulge : bulges)
      f.real(49, bulge);
  }
  points(mEdge[0], 98);
  points(mEdge[1], 99);
  f.real(142, mCenter.x);
  f.real(143, mCenter.y);
  f.real(44, mRadius);
  f.real(50, mStartAngle);
  f.real(51, mSweep);
  f.integer(95, mFixedCenter);
  if (auto* turn = QorStairTurn::cast(this)) {
    f.integer(96, turn->mPartCount);
    f.integer(97, turn->mTurnFlag);
  }
}
