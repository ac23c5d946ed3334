// QorPanelsDemoDims.cpp - PANELDEMO Dims: an object whose grips each carry
// one kind of live dimension set, taken through the grip manager as the
// grips of any family object are. A typed value goes through the drawing's
// grip-dimension session to the grip's setter, which refuses a value
// outside its dimension's limits.
#include "QorPanelsDemoDims.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyEdSysVar.h"
#include "KyGeMatrix3d.h"
#include "KyGiEntityDraw.h"
#include "KyGiGeometry.h"
#include "QorClassInfoRecord.h"
#include "QorDbAccessUtils.h"
#include "QorFilingConvention.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripDimensionsPosition.h"
#include "QorGripManager.h"
#include "QorPanelsDemoConstrained.h"
#include "QorPanelsDemoGrips.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorSpaces.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"

// Shows live dimensions on an object with one grip for each kind of dimension set. Fixed points
// and starting places are laid out in the object's own coordinates and carried into the drawing by
// fromRows, while the stored grips are already in drawing coordinates. The registered factory uses
// addDimensions to give a grip the set of its index, and drawDims draws lines from the same fixed
// points. A typed value passes through QorDemoDimSetter, which turns it into an offset or refuses
// it. Filing adds the grip points after the base class's data, and the version read decides how
// many are expected.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDemoDims, QorDbGeo, 25, 0, 893, []() -> KyRxObject* { return new QorDbDemoDims; },
    "QOR_DEMO_DIMS", "QorPanelsDemo")
QOR_CLASS_INFO(QorDbDemoDims, QorDbGeo, gQorPanelsDemoModule, -1, -1);

namespace {

enum DimsText : unsigned {
  kDimsLocation = 100,
  kDimsPlaced = 101,
  kDimsNotPlaced = 102,
  kDimsGripLine = 103,
  // Ten words fill 104 to 113, and 114 is already the refusal text, so a further kind needs an id
  // of its own, as the scaled length has.
  kDimsKindWords = 104, // one word a set, in grip order
  kDimsRefused = 114,
  kDimsBelowMinimum = 115,
  kDimsAboveMaximum = 116,
  kDimsNegative = 117,
  kDimsScaledWord = 127, // the scaled length's word, after the others' texts
};

/// The word of the set of the grip's index.
unsigned kindWord(int index)
{
  // Index 3 gives 107. The scaled length, at index 10, would give 114, the refusal text, and so is
  // sent to 127 instead.
  return index == int(QorDemoDimsKind::kScaledLength) ? kDimsScaledWord
                                                      : kDimsKindWords + unsigned(index);
}

constexpr double kRadius = 50;
constexpr double kOffset = 2;

/// A point at the angle (degrees) on the circle of radius 50 about the centre.
KyGePoint3d onCircle(double cx, double cy, double degrees)
{
  // At 60 degrees about (150, 0) the point is (175, 43.3): 150 + 50 * 0.5 and 50 * 0.866.
  const double a = degrees * std::numbers::pi / 180;
  return {cx + kRadius * std::cos(a), cy + kRadius * std::sin(a), 0};
}

// The fixed points each set measures from, in the object's own coordinates.
const KyGePoint3d kAngleCentre(150, 0, 0), kTurnCentre(150, 70, 0);
// Against the starting grips in rowStartPoints, the first gives a length of 100 and a width of 60,
// and the second the same with a height of 30.
const KyGePoint3d kWidthOrigin(0, 100, 0), kHeightOrigin(0, 200, 0);
// The starting grips lie 50 and 40 from these references along x and y, and the second also 30 up.
const KyGePoint3d kPositionReference(150, 150, 0), kSpaceReference(150, 250, 0);

// The grip starts 100 units along x from here, which the factor below shows as 0.1.
const KyGePoint3d kScaledStart(0, 340, 0);
/// The scaled length shows metres in a millimetre drawing, its text drawn half size.
constexpr double kScaledFactor = 0.001, kScaledSize = 0.5;
/// The grips the first version of the object kept; the scaled length's
/// starts at its place when such a record is read.
constexpr std::size_t kDimsFirstVersionGrips = 10;

// The order must follow QorDemoDimsKind, because a grip's index is cast straight to its kind.
// Moving a place here also changes the value its dimension starts with, since the fixed points are
// kept apart from this list.
QorDbDemoDims::Points rowStartPoints()
{
  return {KyGePoint3d(100, 0, 0),    KyGePoint3d(100, 20, 0),  KyGePoint3d(100, 40, 0),
          onCircle(150, 0, 60),      onCircle(150, 70, 45),    KyGePoint3d(100, 160, 0),
          KyGePoint3d(100, 260, 30), KyGePoint3d(200, 190, 0), KyGePoint3d(200, 290, 30),
          KyGePoint3d(250, 0, 0),    KyGePoint3d(100, 340, 0)};
}

/// Where a length set starts: the grip's row at the left.
KyGePoint3d lengthStart(QorDemoDimsKind kind)
{
  // Kind 2 starts at (0, 40, 0), level with its grip at (100, 40, 0). The row spacing of 20 is
  // therefore repeated in rowStartPoints and has to change in both places.
  return {0, 20.0 * int(kind), 0};
}

/// Takes a value its dimension allows and lets the session move the grip by
/// the dimension's offset; refuses, with a message, one outside its limits.
class QorDemoDimSetter : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  // Does not move the entity itself: the offset goes back through moved, which offsetForValue also
  // receives as input. A refused value leaves moved untouched.
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& moved) override
  {
    // Without an edit dimension there is nothing to check against, and the value is accepted.
    const int check =
        editDimension() ? editDimension()->checkValue(value) : QorEditDimension::kNoLimits;
    // Zero means accepted, which works because none of the refusal texts has id 0.
    if (const unsigned why = reason(check)) {
      kyutPrintf(qorDemoText(kDimsRefused).c_str(), value, int(Kymo::eInvalidInput),
                 qorDemoText(why).c_str());
      return Kymo::eInvalidInput;
    }
    moved = offsetForValue(entity, value, moved);
    return Kymo::eOk;
  }

private:
  static unsigned reason(int check)
  {
    switch (check) {
    case QorEditDimension::kBelowMinimum:
      return kDimsBelowMinimum;
    case QorEditDimension::kAboveMaximum:
      return kDimsAboveMaximum;
    case QorEditDimension::kNegative:
      return kDimsNegative;
    // Results other than the three refusals, kNoLimits among them, let the value through.
    default:
      return 0;
    }
  }
};

QorRefPtr<QorGripDimSetValue> setterFor(QorGrip* grip)
{
  // A new setter is made on each call, so a set with two or three values gets a separate one for
  // each.
  return std::make_shared<QorDemoDimSetter>(grip);
}

std::unique_ptr<QorGripDimensions> lengthSet(const QorDbDemoDims& demo, QorDemoDimsKind kind,
                                             QorGrip* grip)
{
  const KyGePoint3d start = demo.fromRows(lengthStart(kind).x, lengthStart(kind).y);
  // Subtracting the transformed origin cancels the object's location and leaves a pure direction.
  // With the location at (10, 5) and unturned axes, (10, 6) less (10, 5) gives (0, 1, 0).
  const KyGeVector3d up = demo.fromRows(0, 1) - demo.fromRows(0, 0);
  const KyGeVector3d z = demo.fromRows(0, 0, 1) - demo.fromRows(0, 0);
  // The plain length has one value and so one setter; the two delta kinds take two, and the last
  // argument tells them apart.
  if (kind == QorDemoDimsKind::kLength)
    return std::make_unique<QorGripDimensionsLength>(
        grip, setterFor(grip), start, up, z, z, kOffset, 0,
        QorGripDimensionsLength::kEditable | QorGripDimensionsLength::kFocal);
  auto delta = std::make_unique<QorGripDimensionsLengthDelta>(
      grip, setterFor(grip), setterFor(grip), start, up, z, z, kOffset,
      kind == QorDemoDimsKind::kChangeOfLength);
  // Taken from the start towards where the grip stands now, so it follows a grip that has been
  // moved or an object that has been turned.
  delta->setPositiveDirection(grip->gripPoint() - start);
  return delta;
}

std::unique_ptr<QorGripDimensions> dimensionsFor(const QorDbDemoDims& demo, int index,
                                                 QorGrip* grip)
{
  // Use at for points and along for directions: along takes the location out again, and mixing
  // them up would shift a direction by the object's place.
  auto at = [&](const KyGePoint3d& p) { return demo.fromRows(p.x, p.y, p.z); };
  auto along = [&](double x, double y, double z) {
    return demo.fromRows(x, y, z) - demo.fromRows(0, 0, 0);
  };
  const KyGeVector3d x = along(1, 0, 0), y = along(0, 1, 0), z = along(0, 0, 1);
  const auto kind = QorDemoDimsKind(index);
  switch (kind) {
  case QorDemoDimsKind::kLength:
  case QorDemoDimsKind::kLengthDelta:
  case QorDemoDimsKind::kChangeOfLength:
    return lengthSet(demo, kind, grip);
  case QorDemoDimsKind::kAngle:
    // The arc runs from the leg at 0 degrees; the point at 30 is halfway to the grip's starting
    // 60. Both stay fixed on the object when the grip moves.
    return std::make_unique<QorGripDimensionsAngle>(
        grip, setterFor(grip), at(onCircle(150, 0, 0)), at(onCircle(150, 0, 30)), at(kAngleCentre),
        z, z, kOffset, 0, QorGripDimensionsAngle::kEditable | QorGripDimensionsAngle::kFocal);
  case QorDemoDimsKind::kTurn:
    // As for the angle, 22.5 is half of the starting 45 degrees.
    return std::make_unique<QorGripDimensionsAngleDelta>(
        grip, setterFor(grip), setterFor(grip), at(onCircle(150, 70, 0)),
        at(onCircle(150, 70, 22.5)), at(kTurnCentre), z, z, kOffset, false);
  case QorDemoDimsKind::kLengthWidth:
    return std::make_unique<QorGripDimensionsLengthWidth>(
        grip, setterFor(grip), setterFor(grip), at(kWidthOrigin), x, y, z, kOffset, false);
  case QorDemoDimsKind::kLengthWidthHeight:
    return std::make_unique<QorGripDimensionsLengthWidthHeight>(
        grip, setterFor(grip), setterFor(grip), setterFor(grip), at(kHeightOrigin), x, y, z,
        along(0, -1, 1), kOffset);
  case QorDemoDimsKind::kPosition:
    return std::make_unique<QorGripDimensionsPosition>(
        grip, setterFor(grip), setterFor(grip), at(kPositionReference), x, y, z, kOffset, false);
  case QorDemoDimsKind::kPosition3d:
    return std::make_unique<QorGripDimensionsPosition>(grip, setterFor(grip), setterFor(grip),
                                                       setterFor(grip), at(kSpaceReference), x, y,
                                                       z, along(0, -1, 1), kOffset, 0);
  case QorDemoDimsKind::kVertex:
    // Takes no setter and no fixed point, so QorDemoDimSetter plays no part for this grip.
    return std::make_unique<QorGripDimensionsVertex>(grip);
  case QorDemoDimsKind::kScaledLength:
    return std::make_unique<QorGripDimensionsLengthScale>(
        grip, setterFor(grip), at(kScaledStart), y, z, z, kOffset, kScaledFactor, kScaledSize, 0,
        QorGripDimensionsLength::kEditable | QorGripDimensionsLength::kFocal);
  }
  // Reached only when the index names none of the kinds.
  return nullptr;
}

int squareGlyph(int)
{
  // The same glyph whatever the grip's index.
  return 0;
}

/// The set of the grip's index.
void addDimensions(const QorDbDemoDims& demo, int index, QorGrip& grip)
{
  grip.addDimensions(dimensionsFor(demo, index, &grip));
}

/// What each set measures: the lengths from their starts, the legs of the
/// angles, the rectangle and the box corner from their origins, and the
/// positions from their reference points.
bool drawDims(const KyDbEntity& entity, KyGiWorldDraw& draw)
{
  // An entity of another class is answered with true and nothing is drawn.
  const auto* demo = QorDbDemoDims::cast(&entity);
  if (!demo)
    return true;
  KyGiWorldGeometry& geometry = draw.geometry();
  const QorDbDemoDims::Points& grips = demo->gripPoints();
  // Stored grips are already in drawing coordinates and are used as they are; the fixed points
  // have to go through rows first. Passing a grip through rows would apply the object's placement
  // twice.
  auto grip = [&](QorDemoDimsKind kind) { return grips[std::size_t(kind)]; };
  auto rows = [&](const KyGePoint3d& p) { return demo->fromRows(p.x, p.y, p.z); };
  for (auto kind :
       {QorDemoDimsKind::kLength, QorDemoDimsKind::kLengthDelta, QorDemoDimsKind::kChangeOfLength})
    qorDemoLine(geometry, rows(lengthStart(kind)), grip(kind));
  qorDemoLine(geometry, rows(kAngleCentre), rows(onCircle(150, 0, 0)));
  qorDemoLine(geometry, rows(kAngleCentre), grip(QorDemoDimsKind::kAngle));
  qorDemoLine(geometry, rows(kTurnCentre), rows(onCircle(150, 70, 0)));
  qorDemoLine(geometry, rows(kTurnCentre), grip(QorDemoDimsKind::kTurn));
  for (auto [origin, kind] : {std::pair{kWidthOrigin, QorDemoDimsKind::kLengthWidth},
                              std::pair{kHeightOrigin, QorDemoDimsKind::kLengthWidthHeight}}) {
    const KyGePoint3d o = rows(origin);
    const KyGePoint3d g = grip(kind);
    // The origin is repeated to close the outline, hence five points. All corners keep the
    // origin's z, so the box set shows its base and not its height.
    const KyGePoint3d corners[] = {o, {g.x, o.y, o.z}, {g.x, g.y, o.z}, {o.x, g.y, o.z}, o};
    geometry.polyline(5, corners);
  }
  // The vertex grip is the one kind without a line, as it is measured from no fixed point.
  qorDemoLine(geometry, rows(kPositionReference), grip(QorDemoDimsKind::kPosition));
  qorDemoLine(geometry, rows(kSpaceReference), grip(QorDemoDimsKind::kPosition3d));
  qorDemoLine(geometry, rows(kScaledStart), grip(QorDemoDimsKind::kScaledLength));
  return true;
}

// Writing and reading must use the same group code, or the points will not be found again.
constexpr int kDimsGripGroup = 10;

} // namespace

// The places are taken without fromRows; placeAt works them out again once there is a location.
QorDbDemoDims::QorDbDemoDims() : mGrips(rowStartPoints()) {}

KyGePoint3d QorDbDemoDims::fromRows(double x, double y, double z) const
{
  // The coordinate system is fetched on each call, so results follow the object's present location
  // and axes and should not be kept across a move.
  KyGeMatrix3d ecs;
  getEcs(ecs);
  return KyGePoint3d(x, y, z).transformBy(ecs);
}

Kymo::ErrorStatus QorDbDemoDims::placeAt(const KyGePoint3d& location)
{
  // The location has to be set before startPoints runs, because startPoints reads it through
  // fromRows.
  if (auto es = setLocation(location); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mGrips = startPoints();
  return Kymo::eOk;
}

QorDbDemoDims::Points QorDbDemoDims::startPoints() const
{
  Points points = rowStartPoints();
  for (KyGePoint3d& point : points)
    point = fromRows(point.x, point.y, point.z);
  return points;
}

Kymo::ErrorStatus QorDbDemoDims::moveGrip(int index, const KyGeVector3d& offset)
{
  // Checked before the object is touched, so a bad index changes nothing.
  if (index < 0 || index >= kQorDemoDimsCount)
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The offset is in drawing coordinates and is added as given; limits are checked earlier, in the
  // setter, and not here.
  mGrips[std::size_t(index)] += offset;
  return recordGraphicsModified(true);
}

Kymo::ErrorStatus QorDbDemoDims::transformBy(const KyGeMatrix3d& matrix)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The base moves the location and axes, which carries the fixed points along. The grips are
  // stored apart in drawing coordinates and need the matrix themselves, or the dimensions would
  // change with a plain move. If the base refuses, the grips stay put.
  if (auto es = QorDbGeo::transformBy(matrix); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& point : mGrips)
    point.transformBy(matrix);
  return Kymo::eOk;
}

void QorDbDemoDims::listData() const
{
  const std::string line = qorDemoText(kDimsGripLine);
  for (int index = 0; index < kQorDemoDimsCount; ++index) {
    const KyGePoint3d& at = mGrips[std::size_t(index)];
    // The text is used as a format and must take an integer, a string and three reals, in that
    // order.
    kyutPrintf(line.c_str(), index, qorDemoText(kindWord(index)).c_str(), at.x, at.y, at.z);
  }
}

Kymo::ErrorStatus QorDbDemoDims::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es =
          qorQdfOutVersionLevel(filer, kVersion, [&] { return QorDbGeo::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The points come after everything the base class files, and qdfInFields relies on that order.
  return qorDemoWritePoints(filer, mGrips);
}

Kymo::ErrorStatus QorDbDemoDims::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbDemoDims::desc());
  // Replaced by the version in the record, which decides below how many points are expected.
  std::int16_t version = kVersion;
  if (auto es = qorQdfInVersionLevel(
          filer, kVersion, [&] { return QorDbGeo::qdfInFields(filer); },
          [&](std::int16_t read) {
            version = read;
            setVersion(read);
          });
      es != Kymo::eOk)
    return es;
  // Read whole before any is taken: a record cut short leaves the grips as they were.
  Points read = startPoints();
  // A first-version record holds 10 points, so the scaled length's grip keeps the place
  // startPoints gave it. That place depends on the location, which is why startPoints is called
  // after the base class's fields are in.
  if (auto es = qorDemoReadPoints(
          filer, read,
          qorDemoGripsFiledBy(version, kDimsFirstVersionGrips, std::size_t(kQorDemoDimsCount)));
      es != Kymo::eOk)
    return qorQdfFail(filer, es);
  mGrips = read;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDemoDims::dxfOutFields(KyDbDxfFiler* filer) const
{
  // The class name here must match the one dxfInFields passes.
  if (auto es = qorDxfOutVersionLevel(filer, "QorDbDemoDims", kVersion,
                                      [&] { return QorDbGeo::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return qorDemoWritePoints(filer, kDimsGripGroup, mGrips);
}

Kymo::ErrorStatus QorDbDemoDims::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersionLevel(
          filer, "QorDbDemoDims", kVersion, [&] { return QorDbGeo::dxfInFields(filer); },
          [&](std::int16_t read) {
            version = read;
            setVersion(read);
          });
      es != Kymo::eOk)
    return es;
  // Filled after the base's fields for the same reason as in qdfInFields, and likewise copied to
  // the grips only when the whole read succeeds.
  Points read = startPoints();
  if (auto es = qorDemoReadPoints(
          filer, kDimsGripGroup, read,
          qorDemoGripsFiledBy(version, kDimsFirstVersionGrips, std::size_t(kQorDemoDimsCount)));
      es != Kymo::eOk)
    return es;
  mGrips = read;
  return Kymo::eOk;
}

void qorDemoRegisterDims()
{
  // Without a grip manager the factory is left out, but the drawing is still registered.
  if (QorGripManager* grips = qorGripManager())
    grips->registerGripFactory(
        std::make_unique<QorGripFactoryDemo<QorDbDemoDims>>(&squareGlyph, &addDimensions));
  kygiRegisterEntityDraw(QorDbDemoDims::desc(), &drawDims);
}

void qorDemoUnregisterDims()
{
  // Takes back the drawing function only; the grip factory is not touched here.
  kygiRegisterEntityDraw(QorDbDemoDims::desc(), nullptr);
}

void qorDemoPlaceDims()
{
  const KyDbObjectId id = qorDemoPlace<QorDbDemoDims>(kDimsLocation, kDimsNotPlaced);
  // A null id means nothing was placed, and no success message is printed.
  if (!id.isNull())
    kyutPrintf(qorDemoText(kDimsPlaced).c_str(), id.handle().text().c_str(), kQorDemoDimsCount);
}
