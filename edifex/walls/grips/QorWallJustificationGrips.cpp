// QorWallJustificationGrips.cpp - justification and graph-line grips of walls.
#include "QorWallJustificationGrips.h"

#include <cmath>
#include <memory>
#include <string>

#include "EdifexApp.h"
#include "KyGeCircArc3d.h"
#include "KyWinUser.h"
#include "QorClassInfoRecord.h"
#include "QorDbWall.h"
#include "QorEditState.h"
#include "QorGripGlyph.h"
#include "QorStreamKymo.h"
#include "QorWallGripGeometry.h"

// Lets clicks on a wall's grips choose its justification or graph-line position, and outlines a
// justification under the cursor. The trigger grip attaches the justification edit state, a click
// on a current grip attaches the plain pick state, and a click on a potential grip writes its
// value into the wall and then detaches the state. Hovering a potential justification hands its
// two offsets to the outline graphics, which draw from geometry that setUp copied out of the wall.
// Values, widths and shift are fixed when a grip is constructed, so they describe the wall as it
// stood then.
KYRX_DEFINE_MEMBERS(QorGripWallTriggerJustification, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallTriggerJustification, QorGrip, gEdifexModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripWallJustification, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallJustification, QorGrip, gEdifexModule, 4432, -1);
KYRX_DEFINE_MEMBERS(QorGripWallPotentialJustification, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallPotentialJustification, QorGrip, gEdifexModule, 4451, -1);
KYRX_DEFINE_MEMBERS(QorGripWallGraphLinePosition, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallGraphLinePosition, QorGrip, gEdifexModule, 4427, -1);
KYRX_DEFINE_MEMBERS(QorGripWallPotentialGraphLinePosition, QorGrip, 0, nullptr)
QOR_CLASS_INFO(QorGripWallPotentialGraphLinePosition, QorGrip, gEdifexModule, 4450, -1);
KYRX_DEFINE_MEMBERS(QorGripAdditionalGraphicsWallJustification, QorGripAdditionalGraphics, 0,
                    nullptr)
QOR_CLASS_INFO(QorGripAdditionalGraphicsWallJustification, QorGripAdditionalGraphics, gEdifexModule,
               -1, -1);

namespace {
constexpr unsigned kJustificationModeTip = 7286;
constexpr unsigned kPotentialJustificationTip = 7285;
constexpr unsigned kGraphLineTip = 4494;
constexpr unsigned kGraphLineOnBaselineTip = 4504;
constexpr unsigned kGraphLineInMiddleTip = 4503;

/// Current grips stand out in the auxiliary colour, offered ones in the object colour.
void giveJustificationGlyph(QorGrip& grip, int shape, int kind, int entry)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, shape);
  glyph->setColorFromSettings(kind, entry);
  grip.setGlyph(std::move(glyph));
}

/// The resource text of the value in the table's order, empty for another value.
std::string justificationText(int value, const unsigned (&texts)[4])
{
  // The range is tested before the table is read, so -1 or 4 gives an empty string rather than an
  // access outside the four ids.
  return value >= 0 && value < 4 ? qorEdifexText(texts[value]) : std::string();
}

std::string graphLineText(int value)
{
  // Only 1 reads as on the baseline; 0 and every other value read as in the middle, so no value
  // gives an empty text here.
  return qorEdifexText(value == 1 ? kGraphLineOnBaselineTip : kGraphLineInMiddleTip);
}

/// Back to plain grip editing: the wall's mode state is replaced.
Kymo::ErrorStatus returnToPlainGrips(QorGrip& grip)
{
  grip.attachEditState(new QorEditStateGripPick);
  return Kymo::eHandledGripClick;
}

/// Moves the wall across itself by the shift, to its left: an arc to the
/// radius about its centre that puts it there, while that stays positive.
void moveAcross(QorDbWall& wall, double shift)
{
  const QorWallBaseline base = wall.baselineGeometry();
  // A straight wall shifts as a whole along its Y axis; only an arc needs a new radius.
  if (!base.isArc()) {
    wall.moveBy(wall.yAxis() * shift);
    return;
  }
  // The left of an arc turning left is towards its centre.
  const double radius = base.radius() - shift * base.turn();
  // A shift that reaches the centre leaves the arc as it was: radius 10, turn 1 and shift 10 give
  // 0. Written as a negation, the test also stops a NaN radius.
  if (!(radius > 0.0))
    return;
  const KyGePoint3d& centre = base.centre();
  // Scaling the three points about the centre keeps the centre and the included angle. With radius
  // 10 and shift 2, an arc turning left gets radius 8 and scale 0.8, one turning right radius 12
  // and scale 1.2.
  const double scale = radius / base.radius();
  const auto moved = [&](const KyGePoint3d& point) { return centre + (point - centre) * scale; };
  // All three arguments are worked out before setArc runs, so they come from the old arc.
  wall.setArc(moved(wall.startPoint()), moved(wall.midPoint()), moved(wall.endPoint()),
              wall.baselineNormal());
}

/// The point at the radius on the ray from the centre through the point.
KyGePoint3d atRadius(const KyGePoint3d& centre, const KyGePoint3d& point, double radius)
{
  // The point must not lie on the centre, where there is no direction to normalise; points of a
  // valid arc never do.
  return centre + (point - centre).normal() * radius;
}
} // namespace

// ---- trigger ----

QorGripWallTriggerJustification::QorGripWallTriggerJustification(QorGripFactory* factory,
                                                                 const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  giveJustificationGlyph(*this, 2, 2, 0);
}

Kymo::ErrorStatus QorGripWallTriggerJustification::hotGrip(int)
{
  attachEditState(new QorEditStateGripJustification);
  return Kymo::eHandledGripClick;
}

const char* QorGripWallTriggerJustification::toolTip(KyDbGripData*)
{
  return "Temporary Edit Justification Grip";
}

const QorGripData* QorGripWallTriggerJustification::gripData() const
{
  // Built on the first call and shared by every grip of the class, so nothing in it may depend on
  // one wall.
  static const QorGripData data = qorWallGripData(6, 0, 1, 0x40);
  return &data;
}

// ---- current justification ----

QorGripWallJustification::QorGripWallJustification(QorGripFactory* factory,
                                                   const KyDbEntity* entity, int value)
    : QorGrip(factory, entity), mValue(value)
{
  giveJustificationGlyph(*this, 3, 2, 0);
}

Kymo::ErrorStatus QorGripWallJustification::hotGrip(int)
{
  return returnToPlainGrips(*this);
}

const char* QorGripWallJustification::toolTip(KyDbGripData*)
{
  // Static so that the returned pointer outlives the call; the next tooltip asked of any grip of
  // this class overwrites the text.
  static std::string text;
  // Indexed by justification, which is why the ids are out of numeric order: 1, the middle, takes
  // 7289 and 2, face 2, takes 7288.
  static constexpr unsigned kTexts[4] = {7287, 7289, 7288, 7290};
  text = justificationText(mValue, kTexts) + "\n" + qorEdifexText(kJustificationModeTip);
  return text.c_str();
}

const QorGripData* QorGripWallJustification::gripData() const
{
  static const QorGripData data = qorWallGripData(6, 0, 1, 0x41);
  return &data;
}

// ---- potential justification ----

QorGripWallPotentialJustification::QorGripWallPotentialJustification(QorGripFactory* factory,
                                                                     const KyDbEntity* entity,
                                                                     int value, double width1,
                                                                     double width2, double shift)
    : QorGrip(factory, entity), mValue(value), mWidth1(width1), mWidth2(width2), mShift(shift)
{
  giveJustificationGlyph(*this, 3, 0, 1);
}

Kymo::ErrorStatus QorGripWallPotentialJustification::hover(int)
{
  // The cast succeeds for the class that additionalGraphicsClass names. When it gives null, the
  // hover changes nothing and still reports eOk.
  if (auto* outline = QorGripAdditionalGraphicsWallJustification::cast(additionalGraphics().get()))
    outline->setOffsets(mWidth1, mWidth2);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripWallPotentialJustification::hotGrip(int)
{
  // GetKeyState sets the top bit of its 16-bit result while the key is down, so a pressed key
  // reads as negative.
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  // The guard's scope ends with the if statement, so it is gone before detachEditState runs.
  if (KyDbOpenGuard<QorDbWall> wall(objectId(), KyDbOpenMode::eForWrite); wall) {
    // The shift is an offset from the baseline the grip was made for, so the move comes before the
    // new justification is set. An arc that moveAcross leaves alone still takes the justification.
    if (ctrl && std::abs(mShift) > KyGeContext::gTol.equalPoint())
      moveAcross(*wall, mShift);
    wall->setJustification(mValue);
  }
  // The mode ends even when the wall could not be changed.
  detachEditState();
  return Kymo::eHandledGripClick;
}

const char* QorGripWallPotentialJustification::toolTip(KyDbGripData*)
{
  static std::string text;
  static constexpr unsigned kTexts[4] = {4507, 4506, 4508, 4505};
  text = justificationText(mValue, kTexts) + "\n" + qorEdifexText(kPotentialJustificationTip);
  return text.c_str();
}

const QorGripData* QorGripWallPotentialJustification::gripData() const
{
  static const QorGripData data = qorWallGripData(0, 2, 1, 0x6a);
  return &data;
}

KyRxClass* QorGripWallPotentialJustification::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsWallJustification::desc();
}

// ---- graph line ----

QorGripWallGraphLinePosition::QorGripWallGraphLinePosition(QorGripFactory* factory,
                                                           const KyDbEntity* entity, int value)
    : QorGrip(factory, entity), mValue(value)
{
  giveJustificationGlyph(*this, 3, 2, 0);
}

Kymo::ErrorStatus QorGripWallGraphLinePosition::hotGrip(int)
{
  return returnToPlainGrips(*this);
}

const char* QorGripWallGraphLinePosition::toolTip(KyDbGripData*)
{
  static std::string text;
  text = qorEdifexText(kGraphLineTip) + "\n" + graphLineText(mValue);
  return text.c_str();
}

const QorGripData* QorGripWallGraphLinePosition::gripData() const
{
  static const QorGripData data = qorWallGripData(0, 2, 2, 0x6b);
  return &data;
}

QorGripWallPotentialGraphLinePosition::QorGripWallPotentialGraphLinePosition(
    QorGripFactory* factory, const KyDbEntity* entity, int value)
    : QorGrip(factory, entity), mValue(value)
{
  giveJustificationGlyph(*this, 3, 0, 1);
}

Kymo::ErrorStatus QorGripWallPotentialGraphLinePosition::hotGrip(int)
{
  // Only the write depends on the wall being opened; the mode ends and the click counts as handled
  // either way.
  if (KyDbOpenGuard<QorDbWall> wall(objectId(), KyDbOpenMode::eForWrite); wall)
    wall->setGraphLinePosition(mValue);
  detachEditState();
  return Kymo::eHandledGripClick;
}

const char* QorGripWallPotentialGraphLinePosition::toolTip(KyDbGripData*)
{
  static std::string text;
  text = graphLineText(mValue);
  return text.c_str();
}

const QorGripData* QorGripWallPotentialGraphLinePosition::gripData() const
{
  static const QorGripData data = qorWallGripData(0, 2, 1, 0x6b);
  return &data;
}

// ---- the outline of a justification offered ----

Kymo::ErrorStatus QorGripAdditionalGraphicsWallJustification::setUp(const KyDbEntity* entity)
{
  const QorDbWall* wall = QorDbWall::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  // drawFor knows only these two shapes, so another curve type is refused before any field is
  // written.
  if (wall->curveType() != QorDbWall::kStraight && wall->curveType() != QorDbWall::kArc)
    return Kymo::eInvalidInput;
  mStraight = wall->curveType() == QorDbWall::kStraight;
  // The 1 of a straight wall is a filler: only the arc branch of drawFor reads the turn.
  mTurn = mStraight ? 1 : wall->baselineGeometry().turn();
  // Copies let drawFor work without opening the wall, but they don't follow later changes to it
  // until setUp runs again.
  mStart = wall->startPoint();
  mMid = wall->midPoint();
  mEnd = wall->endPoint();
  mYAxis = wall->yAxis();
  mOffset1 = mOffset2 = 0.0;
  mTraits.initFromSettings();
  return Kymo::eOk;
}

// The nonzero offset must come first, because drawFor tests only that one: 5 and 0 draw an
// outline, 0 and 5 draw nothing.
void QorGripAdditionalGraphicsWallJustification::setOffsets(double first, double second)
{
  mOffset1 = first;
  mOffset2 = second;
  bits &= ~kDrawn;
}

void QorGripAdditionalGraphicsWallJustification::drawFor(KyDbObjectId, QorStreamKymo* stream)
{
  // Nothing until a grip is hovered.
  if (!stream || std::abs(mOffset1) <= KyGeContext::gTol.equalPoint())
    return;
  mTraits.apply(stream, 0);
  if (mStraight) {
    // The corners run along one side and back along the other, so joining each to the next, with
    // the modulo leading from 3 to 0, closes the rectangle.
    const KyGePoint3d corners[4] = {mStart + mYAxis * mOffset1, mEnd + mYAxis * mOffset1,
                                    mEnd + mYAxis * mOffset2, mStart + mYAxis * mOffset2};
    for (int i = 0; i < 4; ++i)
      stream->linePrimitive(corners[i], corners[(i + 1) % 4]);
  } else if (qorWallArcPointsValid(mStart, mMid, mEnd)) {
    const KyGeCircArc3d arc(mStart, mMid, mEnd);
    const KyGePoint3d centre = arc.center();
    // Offsets run to the wall's left, towards the centre of an arc turning left.
    const double r1 = arc.radius() - mOffset1 * mTurn, r2 = arc.radius() - mOffset2 * mTurn;
    // With radius 10 and offsets 4 and 0, an arc turning left gives radii 6 and 10, one turning
    // right 14 and 10. If either side would reach the centre, no part of the outline is drawn.
    if (r1 > 0.0 && r2 > 0.0) {
      const auto ring = [&](double r) {
        return KyGeCircArc3d(atRadius(centre, mStart, r), atRadius(centre, mMid, r),
                             atRadius(centre, mEnd, r));
      };
      stream->linePrimitive(atRadius(centre, mStart, r1), atRadius(centre, mStart, r2));
      stream->circArcPrimitive(ring(r1));
      stream->linePrimitive(atRadius(centre, mEnd, r2), atRadius(centre, mEnd, r1));
      stream->circArcPrimitive(ring(r2));
    }
  }
  // Every path past apply ends here, even one that drew nothing, so the stream doesn't keep the
  // outline's traits.
  qorGripGraphicsRestoreTraits(stream);
}
