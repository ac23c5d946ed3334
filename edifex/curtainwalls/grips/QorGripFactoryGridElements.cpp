// QorGripFactoryGridElements.cpp - where the grips of a picked curtain-wall
// unit or window assembly stand, how they are constrained and what their
// live dimensions show and take.
#include "QorGripFactoryGridElements.h"

#include <memory>
#include <vector>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "KyGePoint2d.h"
#include "QorCurtainWallPlaceGrips.h"
#include "QorCurtainWallStyles.h"
#include "QorCurtainWallUnitGrips.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEditState.h"
#include "QorGeProfile.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditMode.h"
#include "QorGripFactoryCurtainWallLayout.h"
#include "QorGripTypedConstraints.h"
#include "QorOpeningShape.h"
#include "QorWindowAssemblyGrips.h"
#include "QorWorkingPlaneUCS.h"

namespace {
/// The grip at the point with its axes and the working plane they span.
void placeGridElementGrip(QorGrip& grip, const KyGePoint3d& point, const KyGeVector3d& x,
                          const KyGeVector3d& y)
{
  // Sets the axes that gridElementGripCross and finishGridElementSizeGrip later read back from the
  // grip, so a size grip has to be placed before it is finished.
  grip.setGripPoint(point);
  grip.setXAxis(x);
  grip.setYAxis(y);
  grip.setWorkingPlane(std::make_shared<QorWorkingPlaneUCS>(point, x, y));
}

// Serves as the normal of the grips' constraints. Grips at opposite ends have both axes negated,
// and (-x) × (-y) equals x × y, so the two ends share one normal.
KyGeVector3d gridElementGripCross(const QorGrip& grip)
{
  return grip.xAxis().crossProduct(grip.yAxis());
}

/// The side of the element the dimensions stand on: the one facing the view.
KyGeVector3d gridElementViewSide(const QorGripFactoryGridElementTData& at,
                                 const KyGeVector3d& viewDirection)
{
  // A view square to yAxis, such as one straight along zAxis, gives a product of 0 and falls to
  // -yAxis. A view direction equal to yAxis gives -1 and picks yAxis.
  return viewDirection.dotProduct(-at.yAxis) < 0.0 ? at.yAxis : -at.yAxis;
}

/// The click that starts the in-place editing of the grid, when the drawing can edit it.
template <class Grip>
void addGridElementEditGrid(QorGripFactory* factory, KyDbEntity* entity, const KyGePoint3d& point,
                            const QorGripFactoryGridElementTData& at, QorGripPointArray2& grips)
{
  const QorCurtainWallEditGridMode* mode = qorCurtainWallEditGridMode();
  // The null test has to come first, because the mode is asked about the entity next. Failing any
  // of the three tests adds nothing and reports nothing to the caller.
  if (!mode || !mode->canEditInPlace(entity) || !factory->isGripEnabled(Grip::desc()))
    return;
  auto grip = std::make_shared<Grip>(factory, entity, false, 0);
  grip->setGripPoint(point);
  // The grip lies in the element's upright face, with Y along the element's zAxis, and its
  // direction points down that axis.
  grip->setXAxis(at.xAxis);
  grip->setYAxis(at.zAxis);
  grip->setDirection(-at.zAxis);
  grips.push_back(std::move(grip));
}

/// A size grip pulled along its X axis, measured from the opposite point.
template <class NewSetter, class DeltaSetter>
void finishGridElementSizeGrip(QorGrip& grip, const KyGePoint3d& other, const KyGeVector3d& side,
                               const KyGeVector3d& normal, const KyGeVector3d& viewDirection,
                               double offset, bool deltaFocal)
{
  // The line starts at the opposite point and follows the grip's X axis, which the callers point
  // outward. On an element 3 wide, the end side's grip therefore starts out 3 along it.
  grip.setConstraint(std::make_shared<QorGripConstrainToLineRay>(&grip, other, grip.xAxis(),
                                                                 gridElementGripCross(grip)));
  // One setter takes a whole new length and the other a change to the present one. Both are built
  // for this grip and measured from the same opposite point as the constraint.
  auto length = std::make_unique<QorGripDimensionsLengthDelta>(
      &grip, std::make_shared<NewSetter>(&grip), std::make_shared<DeltaSetter>(&grip), other, side,
      normal, viewDirection, offset, deltaFocal);
  // Growth counts as positive when the grip is pulled outward. This is set before the dimension is
  // moved into the grip, since the local pointer is given up there.
  length->setPositiveDirection(grip.xAxis());
  grip.addDimensions(std::move(length));
}

using UnitData = QorGripFactoryCurtainWallUnitPickTData;

void addUnitLocation(QorGripFactory* factory, KyDbEntity* entity, const UnitData& at,
                     QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallUnitLocation::desc()))
    return;
  auto grip = std::make_shared<QorGripCurtainWallUnitLocation>(factory, entity);
  grip->setGripPoint(at.baseMidPoint);
  grip->setXAxis(at.xAxis);
  grip->setYAxis(at.yAxis);
  // The plane is spanned by the element's own X and Y axes, so dragging moves the unit in plan and
  // leaves its height along zAxis alone.
  grip->setConstraint(std::make_shared<QorGripConstrainToPlane>(grip.get(), at.xAxis, at.yAxis));
  grips.push_back(std::move(grip));
}

/// The two sides: a shaped unit's only turn about the other side.
void addUnitStartAndEnd(QorGripFactory* factory, KyDbEntity* entity, const UnitData& at,
                        const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallUnitStartAndEnd::desc()))
    return;
  // Taken from the element's axes and not from the grip's, which are flipped at the start, so both
  // ends show their dimensions on the same side.
  const KyGeVector3d side = gridElementViewSide(at, viewDirection);
  // End 0 is the start side and end 1 the far side. The same index goes to the grip, which has no
  // other word here of the side it stands on.
  for (int end = 0; end < 2; ++end) {
    const KyGePoint3d& own = end == 0 ? at.startPoint : at.endPoint;
    const KyGePoint3d& other = end == 0 ? at.endPoint : at.startPoint;
    auto grip = std::make_shared<QorGripCurtainWallUnitStartAndEnd>(factory, entity, end);
    // X points away from the unit at both ends. Y is flipped along with it, so that the normal
    // from gridElementGripCross stays the same.
    placeGridElementGrip(*grip, own, end == 0 ? -at.xAxis : at.xAxis,
                         end == 0 ? -at.yAxis : at.yAxis);
    // Created ahead of the shape test because both kinds of unit get an angle dimension. For a
    // plain unit the same object is also registered with the constraint switch below.
    auto turn = std::make_shared<QorGripDimSetValueCurtainWallUnitStartAndEndAngle>(grip.get());
    // Captures by reference, including this pass's grip, points and setter, so it may be called
    // only within the same pass and before the grip is moved into the list.
    const auto turning = [&](const KyGePoint3d& centre, unsigned editFlags) {
      auto angle = std::make_unique<QorGripDimensionsAngle>(
          grip.get(), turn, own, own, own, centre, at.zAxis, viewDirection, 0.0, 0u, editFlags);
      angle->setAngleOption(1);
      return angle;
    };
    if (at.hasProfile) {
      grip->setConstraint(std::make_shared<QorGripConstrainToCircle>(grip.get(), other, at.zAxis));
      grip->addDimensions(turning(at.baseMidPoint, 3u));
      grips.push_back(std::move(grip));
      // A shaped unit's grip is complete here. It gets no length dimension and no constraint
      // switch, since its width is not to be changed.
      continue;
    }
    // Both width setters are kept in shared pointers because the length dimension and the switch
    // must refer to the same objects. Separate copies for the switch would not be the ones the
    // dimension works with.
    auto newWidth = std::make_shared<QorGripDimSetValueCurtainWallUnitStartAndEndNew>(grip.get());
    auto change = std::make_shared<QorGripDimSetValueCurtainWallUnitStartAndEndDelta>(grip.get());
    // The offset is half the frame width: a frame 0.2 wide puts the dimension 0.1 to the side.
    auto length = std::make_unique<QorGripDimensionsLengthDelta>(
        grip.get(), newWidth, change, other, side, at.zAxis, viewDirection, 0.5 * at.frameWidth,
        true);
    length->setUpdateMode(1);
    length->setPositiveDirection(grip->xAxis());
    grip->addDimensions(std::move(length));
    // Turns about the opposite end, the same point that the length is measured from and the
    // constraint is built around. Width and angle are thus the distance and the direction from one
    // centre.
    grip->addDimensions(turning(other, QorGripDimensionsAngle::kEditable));
    auto constraint = std::make_shared<QorGripConstrainToPlaneLineCircle>(
        grip.get(), other, gridElementGripCross(*grip));
    // Takes the bare pointer while the local variable still holds the constraint. Built after the
    // move into setConstraint below, it would be handed null.
    auto sw = std::make_shared<QorGripDynamicConstraintSwitch>(grip.get(), constraint.get());
    // Either width setter is tied to the radius, as the width is the distance from the opposite
    // end, while the angle setter is tied to the direction.
    sw->addSetter(QorGripConstrainToPlaneLineCircle::kRadius, newWidth.get());
    sw->addSetter(QorGripConstrainToPlaneLineCircle::kRadius, change.get());
    sw->addSetter(QorGripConstrainToPlaneLineCircle::kDirection, turn.get());
    grip->setConstraint(std::move(constraint));
    grip->setDynamicConstraintSwitch(std::move(sw));
    grips.push_back(std::move(grip));
  }
}

void addUnitLengthen(QorGripFactory* factory, KyDbEntity* entity, const UnitData& at,
                     const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallUnitLengthen::desc()))
    return;
  for (int end = 0; end < 2; ++end) {
    const bool atStart = end == 0;
    auto grip = std::make_shared<QorGripCurtainWallUnitLengthen>(factory, entity, end);
    // These points are equal to the start and end points that init works out, so on a free unit
    // the lengthen grips stand where the start and end grips do.
    placeGridElementGrip(*grip, atStart ? at.lengthenStartPoint : at.lengthenEndPoint,
                         atStart ? -at.xAxis : at.xAxis, atStart ? -at.yAxis : at.yAxis);
    // Read back from the grip, so it has to follow the placing. It gives each arrow its own
    // outward direction.
    grip->setDirection(grip->xAxis());
    finishGridElementSizeGrip<QorGripDimSetValueCurtainWallUnitLengthenNew,
                              QorGripDimSetValueCurtainWallUnitLengthenDelta>(
        *grip, atStart ? at.endPoint : at.startPoint, gridElementViewSide(at, viewDirection),
        at.zAxis, viewDirection, 0.5 * at.frameWidth, true);
    grips.push_back(std::move(grip));
  }
}

void addUnitHeight(QorGripFactory* factory, KyDbEntity* entity, const UnitData& at,
                   const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripCurtainWallUnitHeight::desc()))
    return;
  auto grip = std::make_shared<QorGripCurtainWallUnitHeight>(factory, entity);
  // Only the top has a height grip. Its X axis is the unit's zAxis, so pulling it up lengthens the
  // distance from the middle of the base, which is where the dimension starts.
  placeGridElementGrip(*grip, at.topMidPoint, at.zAxis, -at.xAxis);
  finishGridElementSizeGrip<QorGripDimSetValueCurtainWallUnitHeightNew,
                            QorGripDimSetValueCurtainWallUnitHeightDelta>(
      *grip, at.baseMidPoint, -at.xAxis, -at.yAxis, viewDirection, 0.0, false);
  grips.push_back(std::move(grip));
}
} // namespace

// ---- working data ----

void QorGripFactoryGridElementTData::read(QorDbSizedGridAssembly& element)
{
  location = element.location();
  xAxis = element.xAxis();
  yAxis = element.yAxis();
  zAxis = element.zAxis();
  const QorImpGridAssembly& imp = *element.assemblyImp();
  hasProfile = imp.hasBoundaryProfile();
  // Cleared first, so that data read again for an element without a profile does not keep the
  // corner of an earlier one.
  profileCorner = KyGeVector3d();
  if (hasProfile) {
    KyGePoint2d upperLeft, lowerRight;
    imp.boundaryProfile()->getExtents(upperLeft, lowerRight);
    // The profile's x runs along the element's X axis and its y along the Z axis. A corner of (-2,
    // 1) gives -2 · xAxis + 1 · zAxis, with nothing along yAxis.
    profileCorner = xAxis * upperLeft.x + zAxis * upperLeft.y;
  }
  // The default is put in place before the style is asked, because the answer of the next call is
  // not checked: a style without a boundary edge has to leave a usable width.
  frameWidth = defaultFrameWidth;
  qorGridAssemblyFrameWidth(element, frameWidth);
  anchor.readAnchor(element, element.vLength());
  // Standing in a cell wins over being anchored to a curve. The anchor has to be read first, as
  // both flags come from it.
  anchorKind = anchor.inCell ? kInGridAssembly : anchor.anchoredToCurve ? kOnCurve : kFree;
}

Kymo::ErrorStatus QorGripFactoryCurtainWallUnitTData::init(KyDbEntity* entity)
{
  auto* unit = QorDbCurtainWallUnit::cast(entity);
  if (!unit)
    return Kymo::eInvalidInput;
  read(*unit);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryCurtainWallUnitPickTData::init(KyDbEntity* entity)
{
  // The base reads the location, the profile corner and the anchor kind that everything below
  // relies on.
  if (auto es = QorGripFactoryCurtainWallUnitTData::init(entity); es != Kymo::eOk)
    return es;
  // Needs no null test, since the base init has already turned away an entity that is no unit.
  const auto* unit = QorDbCurtainWallUnit::cast(entity);
  // Succeeds with the points below left unset. A caller has to look at anchorKind before it uses
  // any of them.
  if (anchorKind == kInGridAssembly)
    return Kymo::eOk;
  // With no profile, the location at the origin, a width of 4 and a height of 3, the start is at 0
  // and the end at 4 along X, the base middle at 2, and the top middle 3 above that.
  startPoint = location + profileCorner;
  endPoint = startPoint + xAxis * unit->width();
  lengthenStartPoint = startPoint;
  lengthenEndPoint = endPoint;
  baseMidPoint = startPoint + xAxis * (0.5 * unit->width());
  topMidPoint = baseMidPoint + zAxis * unit->height();
  editGridPoint = baseMidPoint;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryWindowAssemblyTData::init(KyDbEntity* entity)
{
  auto* assembly = QorDbWindowAssembly::cast(entity);
  if (!assembly)
    return Kymo::eInvalidInput;
  read(*assembly);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryWindowAssemblyPickTData::init(KyDbEntity* entity)
{
  if (auto es = QorGripFactoryWindowAssemblyTData::init(entity); es != Kymo::eOk)
    return es;
  // Cannot be null here, because the base init has already refused any other kind of entity.
  const auto* assembly = QorDbWindowAssembly::cast(entity);
  const double w = assembly->width(), h = assembly->height();
  // Where the height grips stand along the width, where the rise grip does,
  // and how far down from the top the rise may go.
  double riseAt = 0.0, heightAt = w * 0.5, riseRange = h;
  // Stays false when the style cannot be opened. The grip positions then keep the defaults set
  // above.
  hasRise = false;
  if (KyDbOpenGuard<QorDbWindowAssemblyStyle> style(assembly->styleId(), KyDbOpenMode::eForRead);
      style) {
    hasRise = style->shape().hasRise();
    // Only the codes listed move a grip or shorten the rise's range. The others keep the height
    // grips at mid-width, the rise grip at the start side and a range of the full height.
    switch (style->shapeCode()) {
    case 3:
    case 9:
      heightAt = 0.0;
      break;
    case 5:
      // The rise may go down by half the width at most: with a width of 2 and a height of 3 the
      // range is 1, so the low point stands at height 2.
      riseRange = w * 0.5;
      break;
    case 6:
      // The height grips go to the start side and the rise grip to the far side, which keeps them
      // apart.
      heightAt = 0.0;
      riseAt = w;
      break;
    default:
      break;
    }
  }
  // The rise flag is already set at this point but none of the points are, so callers have to test
  // anchorKind first.
  if (anchorKind == kInGridAssembly)
    return Kymo::eOk;
  // Shifts the location itself, which the unit's init leaves alone. A repeated init does not add
  // the shift twice, because read sets the location afresh each time.
  location += profileCorner;
  const KyGePoint3d& o = location;
  startPoint = o;
  endPoint = o + xAxis * w;
  baseMidPoint = o + xAxis * (w * 0.5);
  heightTopPoint = o + xAxis * heightAt + zAxis * h;
  heightBottomPoint = o + xAxis * heightAt;
  editGridPoint = baseMidPoint;
  riseTopPoint = o + xAxis * riseAt + zAxis * h;
  riseLowPoint = o + xAxis * riseAt + zAxis * (h - riseRange);
  // The rise is measured down from the top: a height of 3 and a rise of 0.5 put the grip at 2.5. A
  // rise of 0 puts it on riseTopPoint, which addWindowAssemblyRise tests for.
  risePoint = riseTopPoint - zAxis * assembly->rise();
  return Kymo::eOk;
}

// ---- the unit's factories ----

QorGripFactoryCurtainWallUnit::QorGripFactoryCurtainWallUnit()
    : QorGripFactory(qorEdifexAppName(), QorDbCurtainWallUnit::desc(), false)
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

Kymo::ErrorStatus QorGripFactoryCurtainWallUnit::createGrips(KyDbEntity* entity, double,
                                                             const KyGeVector3d&,
                                                             QorGripPointArray2&)
{
  // Tested ahead of init so that a foreign entity yields eWrongObjectType and not the
  // eInvalidInput that init would return.
  if (!QorDbCurtainWallUnit::cast(entity))
    return Kymo::eWrongObjectType;
  // The data is dropped on return. Only the status of the reading reaches the caller, and the grip
  // list is left as it was.
  QorGripFactoryCurtainWallUnitTData data;
  return data.init(entity);
}

QorGripFactoryCurtainWallUnitPick::QorGripFactoryCurtainWallUnitPick()
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

Kymo::ErrorStatus QorGripFactoryCurtainWallUnitPick::createGrips(KyDbEntity* entity,
                                                                 double gripSize,
                                                                 const KyGeVector3d& viewDirection,
                                                                 QorGripPointArray2& grips)
{
  if (!QorDbCurtainWallUnit::cast(entity))
    return Kymo::eWrongObjectType;
  UnitData at;
  // Has to precede init, which copies it into frameWidth. With a grip size of 0.1 the fallback is
  // 0.2, and the dimensions' offset of half of that comes to one grip size.
  at.defaultFrameWidth = 2.0 * gripSize;
  if (auto es = at.init(entity); es != Kymo::eOk)
    return es;
  // A unit in a cell of another assembly gets no grips, yet this counts as success. The test also
  // guards the points, which init leaves unset in that case.
  if (at.anchorKind == UnitData::kInGridAssembly)
    return Kymo::eOk;
  addUnitLocation(this, entity, at, grips);
  // A unit anchored to a curve gets no end grips. If it is shaped as well, the location grip is
  // the only one it has.
  if (at.anchorKind == UnitData::kFree)
    addUnitStartAndEnd(this, entity, at, viewDirection, grips);
  // A shaped unit keeps its shape's size: it is only placed and turned.
  if (at.hasProfile)
    return Kymo::eOk;
  // By now the unit is known to be plain. A free one gets all five kinds of grip, one on a curve
  // only the location and the height.
  if (at.anchorKind == UnitData::kFree) {
    addUnitLengthen(this, entity, at, viewDirection, grips);
    addGridElementEditGrid<QorGripCurtainWallUnitEditGrid>(this, entity, at.editGridPoint, at,
                                                           grips);
  }
  addUnitHeight(this, entity, at, viewDirection, grips);
  return Kymo::eOk;
}

void QorGripFactoryCurtainWallUnitPick::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  // Keeps what the base lists and appends to it. The five classes below are those that createGrips
  // can add, so a new kind of grip belongs in both places.
  QorGripFactoryCurtainWallUnit::getGripClasses(classes);
  classes.insert(classes.end(),
                 {QorGripCurtainWallUnitEditGrid::desc(), QorGripCurtainWallUnitHeight::desc(),
                  QorGripCurtainWallUnitLengthen::desc(), QorGripCurtainWallUnitLocation::desc(),
                  QorGripCurtainWallUnitStartAndEnd::desc()});
}

// ---- the window assembly's factories ----

namespace {
using AssemblyData = QorGripFactoryWindowAssemblyPickTData;

/// Both sides' grips of one size: the width along X (start side first), the
/// height along Z (top first).
template <class Grip, class NewSetter, class DeltaSetter>
void addWindowAssemblySizes(QorGripFactory* factory, KyDbEntity* entity, const AssemblyData& at,
                            bool alongHeight, const KyGeVector3d& viewDirection,
                            QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(Grip::desc()))
    return;
  // The anchor keeps a kind and a flip for each direction. Both sides' grips receive the same pair
  // and are told apart by the side index and the axis.
  const int code = alongHeight ? at.anchor.heightAnchorKind : at.anchor.widthAnchorKind;
  const bool flip = alongHeight ? at.anchor.flipZ : at.anchor.flipX;
  for (int side = 0; side < 2; ++side) {
    const bool first = side == 0;
    KyGePoint3d own = first ? at.startPoint : at.endPoint;
    KyGePoint3d other = first ? at.endPoint : at.startPoint;
    KyGeVector3d x = first ? -at.xAxis : at.xAxis, y = first ? -at.yAxis : at.yAxis;
    // The width's values above are replaced as a set. For the height, X points up at the top and
    // down at the bottom, so it again leads away from the opposite point.
    if (alongHeight) {
      own = first ? at.heightTopPoint : at.heightBottomPoint;
      other = first ? at.heightBottomPoint : at.heightTopPoint;
      x = first ? at.zAxis : -at.zAxis;
      y = first ? -at.xAxis : at.xAxis;
    }
    // The outward axis is passed to the constructor as well, since the grip's own axes are not set
    // until the next call.
    auto grip = std::make_shared<Grip>(factory, entity, side, x, code, flip);
    placeGridElementGrip(*grip, own, x, y);
    // Height dimensions stand toward -xAxis with no offset. Width dimensions stand on the side
    // facing the view, half a frame width clear.
    if (alongHeight)
      finishGridElementSizeGrip<NewSetter, DeltaSetter>(*grip, other, -at.xAxis, -at.yAxis,
                                                        viewDirection, 0.0, false);
    else
      finishGridElementSizeGrip<NewSetter, DeltaSetter>(
          *grip, other, gridElementViewSide(at, viewDirection), at.zAxis, viewDirection,
          0.5 * at.frameWidth, false);
    grips.push_back(std::move(grip));
  }
}

void addWindowAssemblyRise(QorGripFactory* factory, KyDbEntity* entity, const AssemblyData& at,
                           const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!factory->isGripEnabled(QorGripWindowAssemblyRise::desc()))
    return;
  auto grip = std::make_shared<QorGripWindowAssemblyRise>(factory, entity);
  // X points down, in the sense in which the rise grows, so a larger rise is a move along the
  // grip's positive axis.
  placeGridElementGrip(*grip, at.risePoint, -at.zAxis, at.xAxis);
  // Typed rises move the grip down from the top.
  grip->setDirection(-at.zAxis);
  // Holds the grip between the top and the lowest point init allows. With the default range, that
  // point is on the base line.
  grip->setConstraint(std::make_shared<QorGripConstrainToLineSegment>(
      grip.get(), at.riseTopPoint, at.riseLowPoint, gridElementGripCross(*grip)));
  // Held as the plain length dimension so that either kind built below can be finished by the same
  // lines.
  std::unique_ptr<QorGripDimensionsLength> rise;
  auto newRise = std::make_shared<QorGripDimSetValueWindowAssemblyRiseNew>(grip.get());
  // A top with no rise yet has no rise to change: only a new one is taken.
  if (at.risePoint.isEqualTo(at.riseTopPoint))
    rise = std::make_unique<QorGripDimensionsLength>(
        grip.get(), newRise, at.riseTopPoint, -at.xAxis, -at.yAxis, viewDirection, 0.0, 0u, 3u);
  else
    rise = std::make_unique<QorGripDimensionsLengthDelta>(
        grip.get(), newRise,
        std::make_shared<QorGripDimSetValueWindowAssemblyRiseDelta>(grip.get()), at.riseTopPoint,
        -at.xAxis, -at.yAxis, viewDirection, 0.0, false);
  rise->setPositiveDirection(-at.zAxis);
  grip->addDimensions(std::move(rise));
  grips.push_back(std::move(grip));
}
} // namespace

QorGripFactoryWindowAssembly::QorGripFactoryWindowAssembly()
    : QorGripFactory(qorEdifexAppName(), QorDbWindowAssembly::desc(), false)
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

Kymo::ErrorStatus QorGripFactoryWindowAssembly::createGrips(KyDbEntity* entity, double,
                                                            const KyGeVector3d&,
                                                            QorGripPointArray2&)
{
  // Comes before init so that the caller gets eWrongObjectType for a foreign entity. Past this
  // test the assembly is only read and no grip is added.
  if (!QorDbWindowAssembly::cast(entity))
    return Kymo::eWrongObjectType;
  QorGripFactoryWindowAssemblyTData data;
  return data.init(entity);
}

QorGripFactoryWindowAssemblyPick::QorGripFactoryWindowAssemblyPick()
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

void QorGripFactoryWindowAssemblyPick::addLocation(KyDbEntity* entity, const AssemblyData& at,
                                                   const KyGeVector3d& viewDirection,
                                                   bool withModes, QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripWindowAssemblyLocation::desc()))
    return;
  // The flips, the reference and the sill offset go to the grip when it is built, whether or not
  // modes are added afterwards.
  const QorGripAnchorReading& a = at.anchor;
  auto grip = std::make_shared<QorGripWindowAssemblyLocation>(
      this, entity, a.flipX, a.flipY, a.flipZ, at.xAxis, at.yAxis, a.anchorRefId, a.sillOffset);
  grip->setGripPoint(at.baseMidPoint);
  grip->setXAxis(at.xAxis);
  grip->setYAxis(at.yAxis);
  // Only an assembly on a curve has offsets along, across and above it to edit. A free one keeps
  // the plain grip even when modes are asked for.
  if (withModes && at.anchorKind == AssemblyData::kOnCurve) {
    // The setters get a bare pointer back to the grip and so take no share in its ownership.
    QorGrip* raw = grip.get();
    // Filled by position. The axes share one type and so do the two offsets, so swapping
    // neighbours would still compile.
    QorLocationGripModes modes{at.baseMidPoint, at.xAxis,       at.yAxis,
                               at.zAxis,        a.withinOffset, a.sillOffset};
    modes.along = std::make_shared<QorGripDimSetValueWindowAssemblyLocationAlongDelta>(raw);
    modes.withinNew = std::make_shared<QorGripDimSetValueWindowAssemblyLocationWithinNew>(raw);
    modes.withinDelta = std::make_shared<QorGripDimSetValueWindowAssemblyLocationWithinDelta>(raw);
    modes.verticalNew = std::make_shared<QorGripDimSetValueWindowAssemblyLocationVerticalNew>(raw);
    modes.verticalDelta =
        std::make_shared<QorGripDimSetValueWindowAssemblyLocationVerticalDelta>(raw);
    modes.dimensionsFollowAxes = false;
    // Has to run before the grip is moved into the list, because the local pointer is empty after
    // that.
    qorAddLocationGripModes(*grip, modes, viewDirection);
  }
  grips.push_back(std::move(grip));
}

Kymo::ErrorStatus QorGripFactoryWindowAssemblyPick::createGrips(KyDbEntity* entity, double gripSize,
                                                                const KyGeVector3d& viewDirection,
                                                                QorGripPointArray2& grips)
{
  if (!QorDbWindowAssembly::cast(entity))
    return Kymo::eWrongObjectType;
  AssemblyData at;
  at.defaultFrameWidth = 2.0 * gripSize;
  if (auto es = at.init(entity); es != Kymo::eOk)
    return es;
  // Neither grips nor an error for an assembly that fills a cell. Its points were never worked
  // out, so nothing below may run.
  if (at.anchorKind == AssemblyData::kInGridAssembly)
    return Kymo::eOk;
  addLocation(entity, at, viewDirection, true, grips);
  // A shaped assembly keeps its shape's size: it is only placed.
  if (at.hasProfile)
    return Kymo::eOk;
  // Unlike the unit's factory, this one does not hold the size grips or the grid editing back when
  // the assembly is anchored to a curve.
  addWindowAssemblySizes<QorGripWindowAssemblyWidth, QorGripDimSetValueWindowAssemblyWidthNew,
                         QorGripDimSetValueWindowAssemblyWidthDelta>(this, entity, at, false,
                                                                     viewDirection, grips);
  addWindowAssemblySizes<QorGripWindowAssemblyHeight, QorGripDimSetValueWindowAssemblyHeightNew,
                         QorGripDimSetValueWindowAssemblyHeightDelta>(this, entity, at, true,
                                                                      viewDirection, grips);
  // Depends on the style's shape and not on the present rise, so a shape that can have a rise gets
  // the grip even while its rise is 0.
  if (at.hasRise)
    addWindowAssemblyRise(this, entity, at, viewDirection, grips);
  addGridElementEditGrid<QorGripWindowAssemblyEditGrid>(this, entity, at.editGridPoint, at, grips);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryWindowAssemblyPick::getGripPoints(KyDbEntity* entity,
                                                                  double gripSize,
                                                                  const KyGeVector3d& viewDirection,
                                                                  QorGripPointArray2& grips)
{
  if (!QorDbWindowAssembly::cast(entity))
    return Kymo::eWrongObjectType;
  AssemblyData at;
  at.defaultFrameWidth = 2.0 * gripSize;
  if (auto es = at.init(entity); es != Kymo::eOk)
    return es;
  // Offers the location grip alone, without its modes, and does so for shaped assemblies too. For
  // one in a cell the list is left unchanged and the result is still eOk.
  if (at.anchorKind != AssemblyData::kInGridAssembly)
    addLocation(entity, at, viewDirection, false, grips);
  return Kymo::eOk;
}

void QorGripFactoryWindowAssemblyPick::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  // The base's classes come first, followed by the five kinds that createGrips can add here. The
  // two have to be kept in step.
  QorGripFactoryWindowAssembly::getGripClasses(classes);
  classes.insert(classes.end(),
                 {QorGripWindowAssemblyEditGrid::desc(), QorGripWindowAssemblyHeight::desc(),
                  QorGripWindowAssemblyLocation::desc(), QorGripWindowAssemblyRise::desc(),
                  QorGripWindowAssemblyWidth::desc()});
}
