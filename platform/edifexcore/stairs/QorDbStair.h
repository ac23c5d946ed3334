// QorDbStair.h - the stair: its shape and rule set (both owned), its style,
// winder style and values, and the flights, landings and turns that `update`
// lays out from them. Setters refuse what is invalid with a status and leave
// the stair unchanged.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "QorDbGeo.h"
#include "QorEdifexClass.h"
#include "QorStairCalculation.h"
#include "QorStairComponents.h"
#include "QorStairShape.h"

struct QorStairModelCache;

/// A tread end a user moved: of a tread line (`treadBased`) or of a riser
/// line, on the right (`side` 1) or the left.
struct QOR_EDIFEX_API QorStairTreadEnd {
  std::int32_t tread = 0;
  std::int32_t side = 0;
  std::int32_t treadBased = 0;
  KyGePoint2d point;
  bool isValid() const;
  bool operator==(const QorStairTreadEnd&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(94, tread);
    f.integer(75, side);
    f.integer(76, treadBased);
    f.real(144, point.x);
    f.real(145, point.y);
  }
};

/// What a stair keeps beside its layout, for its tools and palette to carry:
/// the floors at its top and bottom, the depths of its risers and treads,
/// how far its landings reach past the flights, the heights a flight keeps
/// between, the room it leaves and how it is aligned. Lengths in drawing
/// units; the codes are kept as numbers.
struct QOR_EDIFEX_API QorStairDesignValues {
  double riserDepth = 0.0;
  double treadDepth = 0.0;
  double topFloorOffset = 0.0;
  double topFloorDepth = 0.0;
  double bottomFloorOffset = 0.0;
  double bottomFloorDepth = 0.0;
  double topLandingExtension = 0.0;
  double bottomLandingExtension = 0.0;
  /// The kind of each flight-height limit: 0 none, 1 by risers, 2 by height.
  std::int32_t minimumLimitType = 0;
  std::int32_t minimumRisers = 0;
  double minimumHeight = 0.0;
  std::int32_t maximumLimitType = 0;
  std::int32_t maximumRisers = 0;
  double maximumHeight = 0.0;
  double headroomHeight = 0.0;
  double sideClearance = 0.0;
  std::int32_t alignType = 0;
  double alignOffset = 0.0;
  std::int32_t extendAlign = 0;
  std::int32_t unevenTreads = 0;

  /// Lengths finite (depths, heights and clearances not negative), risers
  /// not negative, limit kinds 0 to 2, the switches 0 or 1.
  bool isValid() const;
  bool operator==(const QorStairDesignValues&) const = default;
  template <class F> void fields(F& f)
  {
    for (double* value :
         {&riserDepth, &treadDepth, &topFloorOffset, &topFloorDepth, &bottomFloorOffset,
          &bottomFloorDepth, &topLandingExtension, &bottomLandingExtension})
      f.real(46, *value);
    f.integer(94, minimumLimitType);
    f.integer(95, minimumRisers);
    f.real(47, minimumHeight);
    f.integer(94, maximumLimitType);
    f.integer(95, maximumRisers);
    f.real(47, maximumHeight);
    f.real(48, headroomHeight);
    f.real(49, sideClearance);
    f.integer(96, alignType);
    f.real(146, alignOffset);
    f.integer(97, extendAlign);
    f.integer(98, unevenTreads);
  }
};

/// What a stair holds of its own where its style lets its stairs differ:
/// its component values (a dimension-mode code, two switches and five
/// lengths) and its two landing extensions, each switched on or off with its
/// distance. Lengths in drawing units.
struct QOR_EDIFEX_API QorStairOwnSettings {
  std::int32_t dimensionMode = 0;
  std::int32_t option2 = 1;
  std::int32_t closedRisers = 1;
  double dimension1 = 40.0;
  double dimension2 = 40.0;
  double nosingLength = 25.0;
  double dimension4 = 250.0;
  double dimension5 = 25.0;
  /// Each extension's switch (0 or 1) and distance, in the order the stair keeps them.
  std::array<std::int32_t, 2> extensionSwitches{0, 0};
  std::array<double, 2> extensionDistances{0.0, 0.0};

  /// The codes and switches 0 or 1, the lengths finite and not negative.
  bool isValid() const;
  bool operator==(const QorStairOwnSettings&) const = default;
  template <class F> void fields(F& f)
  {
    for (std::int32_t* code :
         {&dimensionMode, &option2, &closedRisers, &extensionSwitches[0], &extensionSwitches[1]})
      f.integer(79, *code);
    for (double* value : {&dimension1, &dimension2, &nosingLength, &dimension4, &dimension5,
                          &extensionDistances[0], &extensionDistances[1]})
      f.real(147, *value);
  }
};

/// Everything a stair files, read aside before it replaces the stair's so a
/// damaged record changes nothing.
struct QOR_EDIFEX_API QorStairData {
  KyDbObjectId styleId;
  KyDbObjectId winderStyleId;
  double width = 1000.0;
  std::int32_t justification = 1;
  std::int32_t terminateWith = 0;
  std::int32_t flags = 0;
  std::int32_t hasPathOffset = 0;
  double pathOffset = 0.0;
  double walkingPathOffset = 0.0;
  std::unique_ptr<QorStairShape> shape;
  QorStairCalculationRules rules;
  QorStairComponents components;
  std::vector<QorStairTreadEnd> treadEnds;
  /// Both ends of more treads than a stair has.
  static constexpr int kMaximumTreadEnds = 400000;
  /// The riser each landing of the run starts on where a user placed it, in
  /// walking order; -1 where the layout places it.
  std::vector<std::int32_t> landingRisers;
  QorStairDesignValues design;
  QorStairOwnSettings own;
  /// Set by a read that met a shape kind or a component kind no stair has.
  bool damaged = false;
  /// The levels whose records added the design values and the stair's own
  /// settings; stairs filed before one read with its defaults.
  static constexpr std::int16_t kDesignVersion = 42;
  static constexpr std::int16_t kOwnSettingsVersion = 43;
  static constexpr std::int16_t kGrownVersion = kOwnSettingsVersion;

  QorStairData();
  QorStairData(QorStairData&&) = default;
  QorStairData& operator=(QorStairData&&) = default;
  /// A deep copy: the shape and the components too.
  QorStairData copy() const;

  bool isValid() const;
  bool operator==(const QorStairData& other) const;
  template <class F> void fields(F& f) { olderFields(f, kGrownVersion); }
  template <class F> void olderFields(F& f, std::int16_t version)
  {
    firstFields(f);
    if (version >= kDesignVersion)
      design.fields(f);
    if (version >= kOwnSettingsVersion)
      own.fields(f);
  }
  template <class F> void firstFields(F& f);
};

class QorDbStair;

/// A stair's rule set under its style's limits: what the grips and the
/// creation prompt ask for a height or a count. The stair hands out its own,
/// which answers what the stair holds; a change made through it is the
/// stair's change, recorded for undo and refused on a stair not open for
/// write.
class QOR_EDIFEX_API QorStairCalculator {
public:
  explicit QorStairCalculator(QorDbStair& stair) : mStair(&stair) {}
  /// The limits flight `flight` is calculated under: a stair's flights share
  /// its style's, so every flight answers the same.
  QorStairLimits limits(int flight) const;
  const QorStairCalculationRules& rules() const;
  double height() const { return rules().height(); }
  double totalHeight() const { return rules().climbedHeight(); }
  /// Refused as the rule set refuses it.
  Kymo::ErrorStatus setHeight(double height);
  /// Recalculates with the rule set's own flags (see QorDbStair::recalculate).
  Kymo::ErrorStatus calculate(std::int32_t* limitBits = nullptr);
  int riserCount() const { return rules().riserCount(); }
  double riserHeight() const { return rules().riserHeight(); }
  double treadDepth() const { return rules().tread(); }

private:
  QorDbStair* mStair;
};

class QOR_EDIFEX_API QorDbStair : public QorDbGeo {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbStair, QorStairData::kGrownVersion)

public:
  enum Justification : std::int32_t { kLeft = 0, kCentre = 1, kRight = 2 };
  /// What the top of the stair ends with.
  enum TerminateWith : std::int32_t { kRiser = 0, kTread = 1, kLanding = 2 };
  /// A straight stair of the default rules, not yet laid out.
  QorDbStair();

  // Shape and rules, both owned.
  const QorStairShape* shape() const { return mData.shape.get(); }
  /// The stair takes the shape; refused (and deleted) when null or invalid.
  Kymo::ErrorStatus setShape(std::unique_ptr<QorStairShape> shape);
  const QorStairCalculationRules& calculationRules() const { return mData.rules; }
  /// Refuses a rule set that is not valid.
  Kymo::ErrorStatus setCalculationRules(const QorStairCalculationRules& rules);
  /// The limits of the stair's style (the defaults without one), relaxed when
  /// the drawing relaxes them.
  QorStairLimits limits() const;
  /// The stair's calculator, kept by the stair.
  QorStairCalculator& calculator() { return mCalculator; }
  const QorStairCalculator& calculator() const { return mCalculator; }
  /// Recalculates the rule set under the style's limits with `flags`; refused
  /// as the rule set refuses it.
  Kymo::ErrorStatus recalculate(std::int32_t flags, std::int32_t* limitBits = nullptr);

  // Values.
  /// The style as the display sets' classification filters ask it.
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override
  {
    id = mData.styleId;
    return Kymo::eOk;
  }
  KyDbObjectId styleId() const { return mData.styleId; }
  /// A stair style of the stair's drawing (eNotThatKindOfClass otherwise);
  /// null is refused.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);
  KyDbObjectId winderStyleId() const { return mData.winderStyleId; }
  /// A winder style, or null for none.
  Kymo::ErrorStatus setWinderStyleId(KyDbObjectId id);
  double getWidth() const { return mData.width; }
  /// The width, and whether it is the stair's single width: eNotApplicable
  /// when a component has a custom edge or offsets that add up to another.
  Kymo::ErrorStatus getWidth(double& width) const;
  /// Refuses a width that is not finite, not above 0 or, on a spiral, not
  /// below twice its radius.
  Kymo::ErrorStatus setWidthChecked(double width);
  int justification() const { return mData.justification; }
  Kymo::ErrorStatus setJustification(int justification);
  int terminateWith() const { return mData.terminateWith; }
  Kymo::ErrorStatus setTerminateWith(int code);
  std::int32_t flags() const { return mData.flags; }
  Kymo::ErrorStatus setFlags(std::int32_t flags);
  bool hasPathOffset() const { return mData.hasPathOffset != 0; }
  /// False without an offset of its own.
  bool getPathOffset(double& offset) const;
  /// The walking line's offset to the left of the path; refuses one that is
  /// not finite.
  Kymo::ErrorStatus setPathOffset(double offset);
  double walkingPathOffset() const { return mData.walkingPathOffset; }
  Kymo::ErrorStatus setWalkingPathOffset(double offset);
  const QorStairDesignValues& designValues() const { return mData.design; }
  /// Refuses values that are not valid (QorStairDesignValues::isValid).
  Kymo::ErrorStatus setDesignValues(const QorStairDesignValues& values);
  const QorStairOwnSettings& ownSettings() const { return mData.own; }
  /// Refuses settings that are not valid (QorStairOwnSettings::isValid).
  Kymo::ErrorStatus setOwnSettings(const QorStairOwnSettings& settings);
  /// Moves the walking-path offset by `distance` (`relative`), or sets it
  /// to `distance`.
  Kymo::ErrorStatus moveWalkPath(double distance, bool relative)
  {
    return setWalkingPathOffset(relative ? walkingPathOffset() + distance : distance);
  }

  // Components, laid out by `update`; passed components are owned.
  int componentCount() const { return static_cast<int>(mData.components.size()); }
  /// Null outside 0 to count - 1.
  const QorStairComponent* component(int index) const;
  /// Replaces the component at `index` with one of the same kind;
  /// refused (and deleted) otherwise.
  Kymo::ErrorStatus setComponent(int index, std::unique_ptr<QorStairComponent> component);
  /// Replaces the component at `index` with one of any kind.
  Kymo::ErrorStatus replaceComponent(int index, std::unique_ptr<QorStairComponent> component);
  Kymo::ErrorStatus setCustomEdge(int index, int side, const std::vector<KyGePoint2d>& edge);
  /// What setCustomEdge answers for a curve that is no edge: no segment, a
  /// segment neither line nor circular arc, a curve that crosses itself, or
  /// a stair not laid out.
  static constexpr Kymo::ErrorStatus kEdgeNotUsable = static_cast<Kymo::ErrorStatus>(1);
  /// ... and for a curve that does not reach across a component's start or end.
  static constexpr Kymo::ErrorStatus kEdgeMissesComponent = static_cast<Kymo::ErrorStatus>(2);
  /// Makes one curve the custom edge of a whole side (left when `left`): each
  /// component takes the piece between the lines across its start and its
  /// end, in walking order. Refused as a whole, the stair unchanged.
  Kymo::ErrorStatus setCustomEdge(const QorGePolyline2d& curve, bool left);
  int runCount() const { return mData.components.empty() ? 0 : 1; }
  /// The run (all components, in order), kept by the stair; null outside 0
  /// to count - 1.
  QorStairRun* run(int index) { return index >= 0 && index < runCount() ? &mRun : nullptr; }
  const QorStairRun* run(int index) const
  {
    return index >= 0 && index < runCount() ? &mRun : nullptr;
  }
  /// The run a component belongs to, or -1.
  int runOfComponent(int index) const;
  int riserCount() const;
  int treadCount() const;
  /// Riser `index` of the whole stair, counted from the foot, as a new curve
  /// from its left end to its right, the caller's (without a segment when a
  /// user moved both ends onto one point); null outside the risers.
  std::unique_ptr<QorGePolyline2d> riserLine(int index) const { return lineCurve(index, false); }
  /// The tread between riser `index` and the next; its nosing line is the
  /// next riser's. Null for the top riser, which lands on the floor above.
  std::unique_ptr<QorGePolyline2d> treadLine(int index) const { return lineCurve(index, true); }
  /// Both lines end where a user moved their ends to (see setTreadEnd).
  /// The end of tread `tread`'s line (`treadBased`) or of riser `tread`'s:
  /// the right one for `side` true; eInvalidIndex when there is no such line.
  Kymo::ErrorStatus treadEnd(int tread, bool side, bool treadBased, KyGePoint2d& end) const;
  /// Moves that end; refuses a point that is not finite and a line that is not.
  Kymo::ErrorStatus setTreadEnd(int tread, bool side, bool treadBased, const KyGePoint2d& end);
  /// One outline per component.
  std::vector<std::vector<KyGePoint2d>> getOutlines() const;
  /// The walking lines of the flights.
  std::vector<std::vector<KyGePoint2d>> getPlanCurves() const;
  /// The left and the right edges of each component, in that order.
  std::vector<std::vector<KyGePoint2d>> getEdges() const;
  /// The plan lines of the whole stair into the caller's curves (emptied
  /// first): the left edge, the right edge and the walking line, each joined
  /// from the components' in walking order, custom arcs kept. eNotApplicable
  /// for a stair not laid out. The three names are the callers'.
  Kymo::ErrorStatus getOutlines(QorGePolyline2d& left, QorGePolyline2d& right,
                                QorGePolyline2d& centre) const;
  Kymo::ErrorStatus getEdges(QorGePolyline2d& left, QorGePolyline2d& right,
                             QorGePolyline2d& centre) const
  {
    return getOutlines(left, right, centre);
  }
  Kymo::ErrorStatus getPlanCurves(QorGePolyline2d& left, QorGePolyline2d& right,
                                  QorGePolyline2d& path) const
  {
    return getOutlines(left, right, path);
  }
  /// The closed plan outline: the left edge, then the right one back.
  Kymo::ErrorStatus getOutline(QorGePolyline2d& outline) const;
  /// The two sides and the walking line, as `getOutlines` gives them.
  Kymo::ErrorStatus getPaths(QorStairPaths& paths) const
  {
    return getOutlines(paths.left, paths.right, paths.path);
  }
  /// The first set of curves of `kind` (QorStairEdgeSet::kEnds: those of the
  /// first component), the caller's; null when the stair has none, is not
  /// laid out or the kind is another.
  std::unique_ptr<QorStairEdgeSet> firstEdgeSet(int kind) const;
  /// The set after `before`, of its kind; null after the last.
  std::unique_ptr<QorStairEdgeSet> nextEdgeSet(const QorStairEdgeSet& before) const;
  /// The flights among the components, counted from 0 in walking order;
  /// null outside 0 to count - 1.
  int flightCount() const;
  const QorStairFlight* flightAt(int index) const;
  /// The length along the walking line the rules ask for: treads and
  /// landings, as laid out.
  double requiredLength() const;
  /// Lays out the components from the shape, the rules and the width.
  /// While the layout keeps its components' kinds in order, what a user
  /// changed on them is kept (see QorStairComponent::keepEditsOf).
  /// Refused (the stair unchanged) when the shape can't carry the risers.
  Kymo::ErrorStatus update();

  void describe(QorDesc& list) const override;
  /// The stair automation class: a palette tool's settings go to stairs of it.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  const QorStairData& data() const { return mData; }

  /// The model last made for the stair, kept with it for the next draw and
  /// shared read-only; null before the first. Neither filed nor copied: it
  /// says what it was made from, and a changed stair makes a new one.
  const std::shared_ptr<const QorStairModelCache>& modelCache() const { return mModelCache; }
  void keepModelCache(std::shared_ptr<const QorStairModelCache> cache) const
  {
    mModelCache = std::move(cache);
  }

private:
  friend class QorStairRun;
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  double walkingOffset() const;
  /// The set of `kind` of component `from` or, when it has no curve, of the
  /// next one that has; null when none has.
  std::unique_ptr<QorStairEdgeSet> edgeSetFrom(int kind, int from) const;
  Kymo::ErrorStatus layOut(const std::vector<std::int32_t>& landingRisers,
                           QorStairComponents& built) const;
  /// What QorStairRun::setLandingStartRiser does.
  Kymo::ErrorStatus placeLanding(int landing, int riser, bool fixed);
  /// The ends of riser `index`'s line or tread `index`'s (`treadBased`);
  /// false when the stair has no such line.
  bool lineEnds(int index, bool treadBased, QorStairLine& line) const;
  std::unique_ptr<QorGePolyline2d> lineCurve(int index, bool treadBased) const;
  /// Moves the line's ends where a user moved them.
  void applyTreadEnds(int index, bool treadBased, QorStairLine& line) const;

  QorStairData mData;
  QorStairRun mRun{*this, mData.components};
  QorStairCalculator mCalculator{*this};
  mutable std::shared_ptr<const QorStairModelCache> mModelCache;
};

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenStair(QorDbStair*& stair, KyDbObjectId id,
                                              KyDbOpenMode mode, bool openErased = false);

template <class F> void QorStairData::firstFields(F& f)
{
  f.id(340, styleId);
  f.id(341, winderStyleId);
  f.real(40, width);
  f.integer(70, justification);
  f.integer(71, terminateWith);
  f.integer(90, flags);
  f.integer(72, hasPathOffset);
  f.real(41, pathOffset);
  f.real(42, walkingPathOffset);
  bool shapeDamaged = false;
  qorStairShapeFields(f, shape, shapeDamaged);
  rules.fields(f);
  int count = static_cast<int>(components.size());
  f.integer(91, count);
  bool listDamaged = count < 0 || count > 2 * QorStairShapeMultiLanding::kMaximumVertices;
  if constexpr (!F::kWrites)
    components.resize(listDamaged ? 0 : std::size_t(count));
  for (auto& component : components) {
    int kind = component ? component->kind() : 0;
    f.integer(92, kind);
    if constexpr (!F::kWrites)
      component = QorStairComponent::make(kind);
    if (!component) {
      listDamaged = true;
      break;
    }
    component->fields(f);
  }
  int ends = static_cast<int>(treadEnds.size());
  f.integer(93, ends);
  const bool endsDamaged = ends < 0 || ends > kMaximumTreadEnds;
  if constexpr (!F::kWrites)
    treadEnds.resize(endsDamaged ? 0 : std::size_t(ends));
  for (QorStairTreadEnd& end : treadEnds)
    end.fields(f);
  int placed = static_cast<int>(landingRisers.size());
  f.integer(77, placed);
  const bool placedDamaged = placed < 0 || placed > 2 * QorStairShapeMultiLanding::kMaximumVertices;
  if constexpr (!F::kWrites)
    landingRisers.resize(placedDamaged ? 0 : std::size_t(placed));
  for (std::int32_t& riser : landingRisers)
    f.integer(78, riser);
  if constexpr (!F::kWrites)
    damaged = shapeDamaged || listDamaged || endsDamaged || placedDamaged;
}
