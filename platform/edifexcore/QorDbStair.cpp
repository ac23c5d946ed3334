// QorDbStair.cpp - the stair's values, shape, rules and components, their
// refusals, the layout by `update`, filing and listing.
#include "QorDbStair.h"

#include <algorithm>
#include <cmath>

#include "QorDbStairStyle.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexCoreDatabaseData.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"

// Holds a stair's values and turns them into flights, landings and turns. The setters check their
// input and then write through `change`, which asks for write access first, so a refused call
// leaves the data as it was. They don't lay the stair out again: `update` builds new components
// from the shape, rules, width and walking offset, and a caller has to run it for a change to
// reach them. The counts, lines, outlines and edges are read from the components, so they show the
// last layout and are empty before the first one.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbStair, QorDbGeo, 893, "QOR_STAIR")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbStair, QorDbGeo)

Kymo::ErrorStatus qorOpenStair(QorDbStair*& stair, KyDbObjectId id, KyDbOpenMode mode,
                               bool openErased)
{
  return QorDbStair::open(stair, id, mode, openErased);
}

// Starts with a shape in place, because update refuses a stair without one.
QorStairData::QorStairData() : shape(std::make_unique<QorStairShapeMultiLanding>()) {}

QorStairData QorStairData::copy() const
{
  // Spelled out field by field because shape and components are uniquely owned and must be cloned.
  // A new field has to be added here too, or copies silently fall back to its default.
  QorStairData made;
  made.styleId = styleId;
  made.winderStyleId = winderStyleId;
  made.width = width;
  made.justification = justification;
  made.terminateWith = terminateWith;
  made.flags = flags;
  made.hasPathOffset = hasPathOffset;
  made.pathOffset = pathOffset;
  made.walkingPathOffset = walkingPathOffset;
  made.shape = shape ? shape->clone() : nullptr;
  made.rules = rules;
  for (const auto& component : components)
    made.components.push_back(component ? component->clone() : nullptr);
  // Carried along so that the copy of a damaged stair fails isValid as well.
  made.damaged = damaged;
  return made;
}

bool QorStairData::isValid() const
{
  const bool values = std::isfinite(width) && width > 0.0 && justification >= QorDbStair::kLeft &&
                      justification <= QorDbStair::kRight && terminateWith >= QorDbStair::kRiser &&
                      terminateWith <= QorDbStair::kLanding &&
                      (hasPathOffset == 0 || hasPathOffset == 1) && std::isfinite(pathOffset) &&
                      std::isfinite(walkingPathOffset);
  // An empty list passes, so a stair that hasn't been laid out yet is valid; a null component
  // isn't.
  const bool parts = std::all_of(components.begin(), components.end(),
                                 [](const auto& c) { return c && c->isValid(); });
  return !damaged && values && shape && shape->isValid() && rules.isValid() && parts;
}

bool QorStairData::operator==(const QorStairData& other) const
{
  const bool values = styleId == other.styleId && winderStyleId == other.winderStyleId &&
                      width == other.width && justification == other.justification &&
                      terminateWith == other.terminateWith && flags == other.flags &&
                      hasPathOffset == other.hasPathOffset && pathOffset == other.pathOffset &&
                      walkingPathOffset == other.walkingPathOffset && rules == other.rules;
  // With a shape missing on either side the pointers themselves are compared, which gives equality
  // only when both are null.
  const bool shapes = shape && other.shape ? shape->isEqualTo(*other.shape) : shape == other.shape;
  // Both ends are passed to std::equal, so lists of different length compare unequal instead of
  // being read past the end. A null component equals nothing, not even another null.
  return values && shapes &&
         std::equal(components.begin(), components.end(), other.components.begin(),
                    other.components.end(),
                    [](const auto& a, const auto& b) { return a && b && a->isEqualTo(*b); });
}

QorDbStair::QorDbStair() = default;

template <class Change> Kymo::ErrorStatus QorDbStair::change(Change&& apply)
{
  // The change is applied only once write access is granted; callers validate beforehand, so after
  // this point nothing can be refused.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbStair::setShape(std::unique_ptr<QorStairShape> shape)
{
  if (!shape || !shape->isValid())
    return Kymo::eInvalidInput;
  // Half the width has to stay below the spiral's radius: with a width of 1000 a radius of 500 is
  // refused and 501 accepted. setWidthChecked keeps the same rule from the other side.
  if (const QorStairShapeSpiral* spiral = QorStairShapeSpiral::cast(shape.get());
      spiral && mData.width / 2.0 >= spiral->radius())
    return Kymo::eInvalidInput;
  return change([&] { mData.shape = std::move(shape); });
}

Kymo::ErrorStatus QorDbStair::setCalculationRules(const QorStairCalculationRules& rules)
{
  if (!rules.isValid())
    return Kymo::eInvalidInput;
  return change([&] { mData.rules = rules; });
}

QorStairLimits QorDbStair::limits() const
{
  QorStairLimits limits;
  // A stair without a style, or with one that can't be opened, goes on with default limits. The
  // limits are copied out, so the style is closed at once.
  if (QorDbStairStyle* style = nullptr;
      !mData.styleId.isNull() &&
      QorDbStairStyle::open(style, mData.styleId, KyDbOpenMode::eForRead) == Kymo::eOk) {
    limits = style->limits();
    style->close();
  }
  // Set after the style's limits, whose assignment would otherwise overwrite it; the drawing
  // decides this value, not the style.
  limits.relaxed = QorEdifexCoreDatabaseData::stairRelaxedLimits(database());
  return limits;
}

Kymo::ErrorStatus QorDbStair::recalculate(std::int32_t flags, std::int32_t* limitBits)
{
  // Worked out on a copy, so rules that can't be met within the limits leave the stair's own rules
  // untouched.
  QorStairCalculationRules rules = mData.rules;
  if (auto es = rules.recalculate(limits(), flags, limitBits); es != Kymo::eOk)
    return es;
  return change([&] { mData.rules = rules; });
}

Kymo::ErrorStatus QorDbStair::setStyleId(KyDbObjectId id)
{
  // A stair can't go without a style, so null is turned away before the class check.
  // setWinderStyleId has no such test and leaves null to qorCheckNullOr.
  if (id.isNull())
    return Kymo::eInvalidInput;
  if (auto es = qorCheckNullOr<QorDbStairStyle>(id); es != Kymo::eOk)
    return es;
  return change([&] { mData.styleId = id; });
}

Kymo::ErrorStatus QorDbStair::setWinderStyleId(KyDbObjectId id)
{
  if (auto es = qorCheckNullOr<QorDbStairWinderStyle>(id); es != Kymo::eOk)
    return es;
  return change([&] { mData.winderStyleId = id; });
}

Kymo::ErrorStatus QorDbStair::setWidthChecked(double width)
{
  if (!std::isfinite(width) || width <= 0.0)
    return Kymo::eInvalidInput;
  auto* spiral = QorStairShapeSpiral::cast(mData.shape.get());
  // Checked against the present shape before anything is written: a spiral of radius 600 takes a
  // width of 1100 but not 1200.
  if (spiral && width / 2.0 >= spiral->radius())
    return Kymo::eInvalidInput;
  return change([&] {
    mData.width = width;
    // The spiral keeps the width its treads are drawn with.
    if (spiral)
      spiral->setWidth(width);
  });
}

Kymo::ErrorStatus QorDbStair::setJustification(int justification)
{
  if (justification < kLeft || justification > kRight)
    return Kymo::eInvalidInput;
  return change([&] { mData.justification = justification; });
}

Kymo::ErrorStatus QorDbStair::setTerminateWith(int code)
{
  if (code < kRiser || code > kLanding)
    return Kymo::eInvalidInput;
  return change([&] { mData.terminateWith = code; });
}

Kymo::ErrorStatus QorDbStair::setFlags(std::int32_t flags)
{
  return change([&] { mData.flags = flags; });
}

bool QorDbStair::getPathOffset(double& offset) const
{
  // The stored number is handed out in either case; only the return value tells whether it
  // applies.
  offset = mData.pathOffset;
  return mData.hasPathOffset != 0;
}

Kymo::ErrorStatus QorDbStair::setPathOffset(double offset)
{
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  // Number and flag change together. An offset of 0 also counts as set, which differs from having
  // none only in what getPathOffset returns.
  return change([&] {
    mData.pathOffset = offset;
    mData.hasPathOffset = 1;
  });
}

Kymo::ErrorStatus QorDbStair::setWalkingPathOffset(double offset)
{
  if (!std::isfinite(offset))
    return Kymo::eInvalidInput;
  return change([&] { mData.walkingPathOffset = offset; });
}

const QorStairComponent* QorDbStair::component(int index) const
{
  // Null for an index out of range; the setters below rely on this as their index check.
  return index >= 0 && index < componentCount() ? mData.components[std::size_t(index)].get()
                                                : nullptr;
}

Kymo::ErrorStatus QorDbStair::setComponent(int index, std::unique_ptr<QorStairComponent> component)
{
  const QorStairComponent* held = this->component(index);
  if (!held)
    return Kymo::eInvalidIndex;
  // A component may only be exchanged for one of its own kind, a flight for a flight;
  // replaceComponent doesn't ask for that.
  if (!component || component->kind() != held->kind())
    return Kymo::eInvalidInput;
  return replaceComponent(index, std::move(component));
}

Kymo::ErrorStatus QorDbStair::replaceComponent(int index,
                                               std::unique_ptr<QorStairComponent> component)
{
  if (!this->component(index))
    return Kymo::eInvalidIndex;
  if (!component || !component->isValid())
    return Kymo::eInvalidInput;
  // Lasts until the next update, which replaces the whole list without looking at the components
  // held.
  return change([&] { mData.components[std::size_t(index)] = std::move(component); });
}

Kymo::ErrorStatus QorDbStair::setCustomEdge(int index, int side,
                                            const std::vector<KyGePoint2d>& edge)
{
  const QorStairComponent* held = component(index);
  if (!held)
    return Kymo::eInvalidIndex;
  // The edge is tried on a clone, so a refused one leaves the stair's component unchanged; the
  // result then passes the usual validity check.
  std::unique_ptr<QorStairComponent> edited = held->clone();
  if (auto es = edited->setCustomEdge(side, edge); es != Kymo::eOk)
    return es;
  return replaceComponent(index, std::move(edited));
}

QorStairRun QorDbStair::run(int index) const
{
  // All components form a single run with index 0; any other index gives an empty run.
  return index == 0 ? QorStairRun::of(mData.components) : QorStairRun();
}

int QorDbStair::runOfComponent(int index) const
{
  return component(index) ? 0 : -1;
}

int QorDbStair::riserCount() const
{
  int count = 0;
  for (const auto& component : mData.components)
    count += component->riserCount();
  return count;
}

int QorDbStair::treadCount() const
{
  int count = 0;
  // A flight has one tread fewer than risers, as its last riser leads onto what follows: two
  // flights of 8 risers give 14 treads, not 15. The floor of 0 keeps a component without risers
  // from subtracting one.
  for (const auto& component : mData.components)
    count += std::max(0, component->riserCount() - 1);
  return count;
}

bool QorDbStair::riserLine(int index, QorStairLine& line) const
{
  for (const auto& component : mData.components) {
    const QorStairFlight* flight = QorStairFlight::cast(component.get());
    // The index counts risers over the whole stair and is made relative to each flight: riser 10
    // is number 2 in a flight whose first riser is 8.
    if (flight && flight->getRiser(index - flight->firstRiser(), line))
      return true;
  }
  return false;
}

bool QorDbStair::treadLine(int index, QorStairLine& line) const
{
  for (const auto& component : mData.components) {
    const QorStairFlight* flight = QorStairFlight::cast(component.get());
    const int within = flight ? index - flight->firstRiser() : -1;
    // Treads share the risers' numbering, and a tread is given by the line of the riser after it.
    // In a flight of 8 risers starting at 8, index 8 gives its riser 1 and index 14 its riser 7,
    // while index 15 has no tread. The indexes therefore have a gap at the end of each flight and
    // don't run up to treadCount().
    if (flight && within >= 0 && within + 1 < flight->riserCount())
      return flight->getRiser(within + 1, line);
  }
  return false;
}

std::vector<std::vector<KyGePoint2d>> QorDbStair::getOutlines() const
{
  std::vector<std::vector<KyGePoint2d>> outlines;
  for (const auto& component : mData.components)
    outlines.push_back(component->outline());
  return outlines;
}

std::vector<std::vector<KyGePoint2d>> QorDbStair::getPlanCurves() const
{
  std::vector<std::vector<KyGePoint2d>> curves;
  for (const auto& component : mData.components) {
    // Only flights give a curve, so positions in the result don't match component indexes.
    if (const QorStairFlight* flight = QorStairFlight::cast(component.get()))
      curves.push_back(flight->getPath());
  }
  return curves;
}

std::vector<std::vector<KyGePoint2d>> QorDbStair::getEdges() const
{
  std::vector<std::vector<KyGePoint2d>> edges;
  for (const auto& component : mData.components) {
    // Left before right, so component i has its edges at 2i and 2i + 1.
    edges.push_back(component->getLeftEdge());
    edges.push_back(component->getRightEdge());
  }
  return edges;
}

double QorDbStair::requiredLength() const
{
  double length = 0.0;
  // Flights count by treads and the current rules, other components by their walking length. A
  // flight of 8 risers with a tread of 280 adds 7 × 280 = 1960; a landing of 1000 brings the total
  // to 2960.
  for (const auto& component : mData.components)
    length += QorStairFlight::cast(component.get())
                  ? std::max(0, component->riserCount() - 1) * mData.rules.tread()
                  : component->walkLength();
  return length;
}

// The walking line lies on the path for a centred stair; a left-justified
// path is the stair's left edge, so the line lies half a width to its right.
double QorDbStair::walkingOffset() const
{
  // Negative values lie to the right of the path. A left-justified stair 1000 wide gives -500, and
  // a path offset of 100 moves that to -400.
  const double half = mData.width / 2.0;
  const double justified = mData.justification == kLeft    ? -half
                           : mData.justification == kRight ? half
                                                           : 0.0;
  return justified + (mData.hasPathOffset != 0 ? mData.pathOffset : 0.0);
}

Kymo::ErrorStatus QorDbStair::update()
{
  if (!mData.shape)
    return Kymo::eInvalidInput;
  // Laid out into a local list, so a failed layout leaves the previous components standing.
  QorStairComponents built;
  if (auto es = qorLayOutStair(*mData.shape, mData.rules, mData.width, walkingOffset(), built);
      es != Kymo::eOk)
    return es;
  // A spiral keeps whichever of its angles is fixed; the other follows the
  // count, and a count it can't follow (more than ten turns, or a tread of a
  // whole turn) is refused.
  std::unique_ptr<QorStairShapeSpiral> followed;
  if (const auto* spiral = QorStairShapeSpiral::cast(mData.shape.get())) {
    // Adjusted on a copy for the same reason: the angle may still be refused after the layout has
    // succeeded.
    followed = std::make_unique<QorStairShapeSpiral>(*spiral);
    // At least 1, because the arc angle is divided by it below.
    const int treads = std::max(1, mData.rules.treadCount());
    // With the tread angle fixed at 0.25, 12 treads set the arc to 3.0; otherwise an arc of 3.0
    // over 12 treads sets the tread angle to 0.25.
    const Kymo::ErrorStatus follows =
        spiral->arcConstraint() == QorStairShapeSpiral::kFixedTreadAngle
            ? followed->setArcAngle(spiral->treadAngle() * treads)
            : followed->setTreadAngle(spiral->arcAngle() / treads);
    if (follows != Kymo::eOk)
      return Kymo::eInvalidInput;
  }
  // Components and spiral are swapped in together, so the shape's angles always belong to the
  // treads just laid out.
  return change([&] {
    mData.components = std::move(built);
    if (followed)
      mData.shape = std::move(followed);
  });
}

namespace {

const char* shapeName(const QorStairShape* shape)
{
  if (QorStairShapeU::cast(shape))
    return "U-shaped";
  if (QorStairShapeSpiral::cast(shape))
    return "spiral";
  // A path of two vertices has no corner and is called straight; whatever is left over is listed
  // as multi-landing.
  const auto* path = QorStairShapeMultiLanding::cast(shape);
  return path && path->vertexCount() == 2 ? "straight" : "multi-landing";
}

} // namespace

void QorDbStair::describe(QorDesc& list) const
{
  QorDbGeo::describe(list);
  const QorStairCalculationRules& rules = mData.rules;
  list.addText("Shape", shapeName(mData.shape.get()));
  list.addDictRecord("Style", mData.styleId, false);
  list.addDictRecord("Winder style", mData.winderStyleId, false);
  list.addLength("Width", mData.width);
  static const char* const kJustifications[] = {"left", "centre", "right"};
  // Indexed by the justification code, so the names must keep the order of the codes from kLeft to
  // kRight.
  list.addText("Justification", kJustifications[mData.justification]);
  list.addLength("Height", rules.height());
  list.addLength("Height climbed", rules.climbedHeight());
  list.addInteger("Risers", rules.riserCount());
  list.addLength("Riser height", rules.riserHeight());
  // A landing takes the place of a flight's top tread.
  list.addInteger("Treads", componentCount() > 0 ? treadCount() : rules.treadCount());
  list.addLength("Tread", rules.tread());
  list.addLength("Run length", rules.runLength());
  // Each kind is numbered on its own, starting at 1: a flight, a landing and a flight are listed
  // as Flight 1, Landing 1 and Flight 2.
  int flights = 0;
  int landings = 0;
  int turns = 0;
  for (int i = 0; i < componentCount(); ++i) {
    const QorStairComponent& part = *mData.components[std::size_t(i)];
    const QorStairComponent::Kind kind = part.kind();
    const std::string name =
        kind == QorStairComponent::kFlight    ? "Flight " + std::to_string(++flights)
        : kind == QorStairComponent::kLanding ? "Landing " + std::to_string(++landings)
                                              : "Turn " + std::to_string(++turns);
    if (kind == QorStairComponent::kFlight)
      list.addInteger(name + " risers", part.riserCount());
    list.addLength(name + " length", part.walkLength());
  }
  // The counters now hold the totals, so these entries have to come after the loop; all three are
  // 0 before the first layout.
  list.addInteger("Flights", flights);
  list.addInteger("Landings", landings);
  list.addInteger("Turns", turns);
}
