// QorCurtainWallHeightGrips.cpp - the base-height, roof-line and floor-line
// grips of curtain walls, their setters and their drag graphics.
#include "QorCurtainWallHeightGrips.h"

#include <cmath>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyGeCircArc3d.h"
#include "KyGeCurve3d.h"
#include "KyGeLineSeg3d.h"
#include "QorCurtainWallEndGrips.h"
#include "QorDbCurtainWallLayout.h"
#include "QorGeCurveSampling.h"
#include "QorGridAssemblyDisplay.h"
#include "QorGripFactoryCurtainWallLayout.h"
#include "QorOpeningGripSupport.h"
#include "QorStreamKymo.h"

// Changes the heights of a curtain wall: its base height, and the two ends of its roof line and
// floor line. A drag turns the offset into a signed rise along the wall's z axis and adds it to
// the height stored when the grip was made. For the two lines the result is put into a copy of the
// wall's line, which is then handed back whole for the wall to accept or refuse; typed values take
// the same way. The drag graphics collect their points in setUp and draw only if it marked them
// valid. The base-height grip alone passes its change on to them.
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutBaseHeight, QorGrip, 4410)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutFloorLine, QorGrip, 4426)
QOR_NAMED_GRIP_CLASS(QorGripCurtainWallLayoutRoofLine, QorGrip, 4458)

#define QOR_CURTAIN_WALL_GRAPHICS_CLASS(NAME)                                                      \
  KYRX_DEFINE_MEMBERS(NAME, QorGripAdditionalGraphics, 40,                                         \
                      []() -> KyRxObject* { return new NAME; })                                    \
  QOR_CLASS_INFO(NAME, QorGripAdditionalGraphics, gEdifexModule, -1, -1);
QOR_CURTAIN_WALL_GRAPHICS_CLASS(QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight)
QOR_CURTAIN_WALL_GRAPHICS_CLASS(QorGripAdditionalGraphicsCurtainWallLayoutFloorLine)
QOR_CURTAIN_WALL_GRAPHICS_CLASS(QorGripAdditionalGraphicsCurtainWallLayoutRoofLine)
#undef QOR_CURTAIN_WALL_GRAPHICS_CLASS

namespace {
/// The wall's line of the kind; null for the default line.
const QorWallCutLine* curtainWallHeightLine(const QorDbCurtainWallLayout& wall, int kind)
{
  // Whatever is not the floor kind is taken as the roof, here and in the setter below, so the two
  // agree for any value of kind.
  return kind == QorWallCutLine::kFloor ? wall.floorLine() : wall.roofLine();
}

Kymo::ErrorStatus setCurtainWallHeightLine(QorDbCurtainWallLayout& wall, int kind,
                                           std::unique_ptr<QorWallCutLine> line)
{
  return kind == QorWallCutLine::kFloor ? wall.setFloorLine(std::move(line))
                                        : wall.setRoofLine(std::move(line));
}

/// The line a wall without one runs along, as two vertices: the floor line
/// on the baseline, the roof line at the base height.
QorWallCutLine curtainWallDefaultHeightLine(int kind)
{
  // Both vertices get an offset of 0, so the reference alone decides the height: the bottom for
  // the floor line, the top for the roof line.
  const int height = kind == QorWallCutLine::kFloor ? QorWallCutLineVertex::kFromBottom
                                                    : QorWallCutLineVertex::kFromTop;
  QorWallCutLine line(kind);
  // One vertex is tied to the start and one to the end, so no wall length is stored in the line.
  line.addVertex({0.0, QorWallCutLineVertex::kFromStart, 0.0, height});
  line.addVertex({0.0, QorWallCutLineVertex::kFromEnd, 0.0, height});
  return line;
}

/// A copy of the wall's line of the kind, the wall given the default line
/// first when it has none; none when the wall refuses that.
std::optional<QorWallCutLine> curtainWallEditableLine(QorDbCurtainWallLayout& wall, int kind)
{
  // The default line is put on the wall and then read back, so the caller edits what the wall
  // really holds. The wall thus has a line of its own from here on, before the caller's change is
  // tried.
  if (!curtainWallHeightLine(wall, kind) &&
      setCurtainWallHeightLine(
          wall, kind, std::make_unique<QorWallCutLine>(curtainWallDefaultHeightLine(kind))) !=
          Kymo::eOk)
    return std::nullopt;
  const QorWallCutLine* line = curtainWallHeightLine(wall, kind);
  // The caller gets a copy. Its edits reach the wall only when it passes the line to
  // setCurtainWallHeightLine, which gives the wall the chance to refuse them as a whole.
  return line ? std::optional<QorWallCutLine>(*line) : std::nullopt;
}

/// The vertex at the grip's end: the first, else the last.
int curtainWallEndVertex(const QorWallCutLine& line, int end)
{
  // On a line with a single vertex both ends give index 0. An empty line gives -1 for the far end,
  // so callers test the vertex they get before using it.
  return end == 0 ? 0 : line.vertexCount() - 1;
}

/// The end vertex with its height changed; the vertex stays where it is
/// along the wall, measured as before.
QorWallCutLineVertex curtainWallVertexAt(const QorWallCutLineVertex& vertex, double height)
{
  return {0.0, vertex.horizontalReference, height, vertex.verticalReference};
}
} // namespace

const QorGripData* qorCurtainWallHeightGripData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepCurtainWallModel::desc()});
}

namespace {
void giveCurtainWallHeightGlyph(QorGrip& grip)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, 12);
  glyph->setColorFromSettings(0, 0);
  grip.setGlyph(std::move(glyph));
}

/// The point raised to the vertex's height, kept on the baseline when the
/// vertex lies below it.
KyGePoint3d curtainWallTopAt(const KyGePoint3d& base, const KyGeVector3d& normal,
                             const QorWallCutLineVertex* vertex, double baseHeight)
{
  if (!vertex)
    return base;
  // With a base height of 3000, a vertex 500 below the top rises 2500. One 3500 below the top
  // would rise -500, against the normal, and yields the base point instead. A rise of 0 has no
  // direction to test, hence the length check first.
  const KyGeVector3d rise = normal * qorCurtainWallVertexRise(*vertex, baseHeight);
  return rise.length() > 0.0 && !rise.isCodirectionalTo(normal) ? base : base + rise;
}
} // namespace

// Turns a vertex's offset into a height above the baseline, whichever way it was measured: with a
// base height of 3000, -500 from the top is 2500, while 2500 from the bottom is 2500 as it stands.
// Other references count as 0.
double qorCurtainWallVertexRise(const QorWallCutLineVertex& vertex, double baseHeight)
{
  if (vertex.verticalReference == QorWallCutLineVertex::kFromBottom)
    return vertex.verticalOffset;
  if (vertex.verticalReference == QorWallCutLineVertex::kFromTop)
    return baseHeight + vertex.verticalOffset;
  return 0.0;
}

double qorCurtainWallRise(const KyGeVector3d& offset, const KyGeVector3d& normal)
{
  // The full length gets a sign and is not projected on the normal, so the offset is expected to
  // run along it: (0,0,-200) against an upward normal gives -200. Both drag methods turn a zero
  // offset away before calling, as it has no direction.
  const double length = offset.length();
  return offset.isCodirectionalTo(normal) ? length : -length;
}

// ---- the base-height grip ----

QorGripCurtainWallLayoutBaseHeight::QorGripCurtainWallLayoutBaseHeight(QorGripFactory* factory,
                                                                       const KyDbEntity* entity)
    : QorGrip(factory, entity)
{
  // The height at the start of the drag. As steps are added to this value and not to the wall's
  // current height, offsets of 200 and then 500 on 3000 give 3200 and then 3500.
  if (const auto* wall = QorDbCurtainWallLayout::cast(entity))
    mHeight = wall->baseHeight();
  giveCurtainWallHeightGlyph(*this);
}

Kymo::ErrorStatus QorGripCurtainWallLayoutBaseHeight::applyGripMove(KyDbEntity* entity,
                                                                    const KyGeVector3d& offset)
{
  // This comes before the entity is looked at, so a zero offset succeeds for whatever entity is
  // passed.
  if (offset.isZeroLength())
    return Kymo::eOk;
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  const double d = qorCurtainWallRise(offset, wall->zAxis());
  // A top at or below the baseline leaves no wall.
  if (!(mHeight + d > 0.0) || wall->setBaseHeight(mHeight + d) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // Reached only once the wall has taken the new height, so the graphics keep their last accepted
  // top when a step is refused.
  if (auto* top =
          QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight::cast(additionalGraphics().get()))
    top->setDelta(d);
  return Kymo::eOk;
}

const QorGripData* QorGripCurtainWallLayoutBaseHeight::gripData() const
{
  static QorGripData data(4, 3, 1, 0x51);
  return qorCurtainWallHeightGripData(data);
}

KyRxClass* QorGripCurtainWallLayoutBaseHeight::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight::desc();
}

Kymo::ErrorStatus QorGripDimSetValueCurtainWallLayoutBaseHeightNew::setValue(KyDbEntity* entity,
                                                                             double value)
{
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  // The negated comparison also turns away a NaN.
  if (!wall || !(value > 0.0))
    return Kymo::eInvalidInput;
  return wall->setBaseHeight(value);
}

Kymo::ErrorStatus QorGripDimSetValueCurtainWallLayoutBaseHeightDelta::setValue(KyDbEntity* entity,
                                                                               double value)
{
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eInvalidInput;
  const double height = wall->baseHeight();
  // A dimension without signed values can only raise the wall: -500 on 3000 gives 3500. With
  // signed values -500 gives 2500, while -3500 would end below the baseline and becomes a change
  // of 0. Exactly -3000 passes this test and leaves the wall to answer for a height of 0.
  double change = std::abs(value);
  if (takesSignedValues())
    change = height + value < 0.0 ? 0.0 : value;
  return wall->setBaseHeight(height + change);
}

// ---- the roof-line and floor-line grips ----

QorCurtainWallLineEndGrip::QorCurtainWallLineEndGrip(QorGripFactory* factory,
                                                     const KyDbEntity* entity, int end, int kind)
    : QorGrip(factory, entity), mEnd(end), mKind(kind)
{
  const auto* wall = QorDbCurtainWallLayout::cast(entity);
  // What is kept is the vertex's raw offset from its own reference, not its height above the
  // baseline. Without a line or a vertex the member keeps its initial value.
  if (const QorWallCutLine* line = wall ? curtainWallHeightLine(*wall, kind) : nullptr)
    if (const QorWallCutLineVertex* vertex = line->vertexAt(curtainWallEndVertex(*line, end)))
      mHeight = vertex->verticalOffset;
  giveCurtainWallHeightGlyph(*this);
}

Kymo::ErrorStatus QorCurtainWallLineEndGrip::applyGripMove(KyDbEntity* entity,
                                                           const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eOk;
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  // Tested before the editable line is fetched, since fetching it may give the wall a default
  // line.
  if (mEnd != 0 && mEnd != 1)
    return Kymo::eInvalidInput;
  const double d = qorCurtainWallRise(offset, wall->zAxis());
  std::optional<QorWallCutLine> line = curtainWallEditableLine(*wall, mKind);
  if (!line)
    return Kymo::eInvalidInput;
  const int index = curtainWallEndVertex(*line, mEnd);
  // The new offset is counted from the stored height, because earlier steps of the same drag have
  // already moved the wall's own vertex. The reference is kept, so a roof end at -500 from the top
  // dragged up by 200 becomes -300 from the top.
  if (const QorWallCutLineVertex* vertex = line->vertexAt(index))
    line->setVertexAt(index, curtainWallVertexAt(*vertex, mHeight + d));
  // A line that would cross the other one is refused, the drag with it.
  return setCurtainWallHeightLine(*wall, mKind, std::make_unique<QorWallCutLine>(*line)) ==
                 Kymo::eOk
             ? Kymo::eOk
             : Kymo::eInvalidInput;
}

QorGripCurtainWallLayoutFloorLine::QorGripCurtainWallLayoutFloorLine(QorGripFactory* factory,
                                                                     const KyDbEntity* entity,
                                                                     int end)
    : QorCurtainWallLineEndGrip(factory, entity, end, QorWallCutLine::kFloor)
{
}

const char* QorGripCurtainWallLayoutFloorLine::toolTip(KyDbGripData*)
{
  // Static so that the returned pointer stays good after the call. The roof-line grip has a string
  // of its own, so the two classes do not overwrite each other's text.
  static std::string text;
  text = qorEdifexText(endIndex() == 0 ? 4493 : 4492);
  return text.c_str();
}

const QorGripData* QorGripCurtainWallLayoutFloorLine::gripData() const
{
  static QorGripData data(4, 3, 3, 0x41);
  return qorCurtainWallHeightGripData(data);
}

KyRxClass* QorGripCurtainWallLayoutFloorLine::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsCurtainWallLayoutFloorLine::desc();
}

QorGripCurtainWallLayoutRoofLine::QorGripCurtainWallLayoutRoofLine(QorGripFactory* factory,
                                                                   const KyDbEntity* entity,
                                                                   int end)
    : QorCurtainWallLineEndGrip(factory, entity, end, QorWallCutLine::kRoof)
{
}

const char* QorGripCurtainWallLayoutRoofLine::toolTip(KyDbGripData*)
{
  static std::string text;
  text = qorEdifexText(endIndex() == 0 ? 4515 : 4514);
  return text.c_str();
}

const QorGripData* QorGripCurtainWallLayoutRoofLine::gripData() const
{
  static QorGripData data(4, 3, 2, 0x41);
  return qorCurtainWallHeightGripData(data);
}

KyRxClass* QorGripCurtainWallLayoutRoofLine::additionalGraphicsClass() const
{
  return QorGripAdditionalGraphicsCurtainWallLayoutRoofLine::desc();
}

// The kind here says whether a typed value replaces the height or is added to it. Whether the
// floor or the roof line is meant is asked of the grip when the value is applied.
QorCurtainWallLineEndSetter::QorCurtainWallLineEndSetter(QorGrip* grip, Kind kind,
                                                         bool needsSignedValues)
    : QorGripDimSetValue(grip), mKind(kind), mNeedsSignedValues(needsSignedValues)
{
}

Kymo::ErrorStatus QorCurtainWallLineEndSetter::applyValue(KyDbEntity* entity, double value,
                                                          KyGeVector3d& offset)
{
  const bool signedValues = editDimension() && editDimension()->allowsNegative();
  // The cast goes to the common base of the floor-line and roof-line grips, so one setter serves
  // both. A grip of another class gives null and is refused below.
  auto* grip = dynamic_cast<QorCurtainWallLineEndGrip*>(this->grip());
  auto* wall = QorDbCurtainWallLayout::cast(entity);
  // Only finiteness is asked of the value, not a sign: a height below its reference is a valid
  // offset.
  if ((mNeedsSignedValues && !signedValues) || !grip || !wall || !std::isfinite(value))
    return Kymo::eInvalidInput;
  std::optional<QorWallCutLine> line = curtainWallEditableLine(*wall, grip->lineKind());
  if (!line)
    return Kymo::eInvalidInput;
  const int index = curtainWallEndVertex(*line, grip->endIndex());
  const QorWallCutLineVertex* vertex = line->vertexAt(index);
  if (!vertex)
    return Kymo::eInvalidInput;
  // Read before setVertexAt, since vertex points into the line about to be changed. From -500, a
  // new value of 200 gives after = 200 and a move of 700; the same 200 as a change gives -300 and
  // a move of 200.
  const double before = vertex->verticalOffset;
  const double after = mKind == kNew ? value : before + value;
  line->setVertexAt(index, curtainWallVertexAt(*vertex, after));
  // The wall's own error is passed on, and offset stays untouched because the end has not moved.
  if (auto es = setCurtainWallHeightLine(*wall, grip->lineKind(),
                                         std::make_unique<QorWallCutLine>(*line));
      es != Kymo::eOk)
    return es;
  // The grip follows the end it moved, whichever way its own axis points.
  offset = wall->zAxis().normal() * (after - before);
  return Kymo::eOk;
}

// ---- the drag graphics ----

Kymo::ErrorStatus
QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight::setUp(const KyDbEntity* entity)
{
  const auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  // State from an earlier setUp is cleared first. mValid turns true only at the very end, so a
  // refusal on the way leaves graphics that draw nothing.
  mPolyline.reset();
  mElevation = 0.0;
  mValid = false;
  if (qorCurtainWallHasProfile(*wall))
    return Kymo::eInvalidInput;
  mKind = wall->baselineKind();
  mNormal = wall->zAxis().normal();
  mHeight = wall->baseHeight();
  mDelta = 0.0;
  if (mKind == QorCurtainWallData::kCurve) {
    std::unique_ptr<KyDbCurve> curve = wall->baseline();
    // A wall on a curve has its ends read from the curve itself, as QorCurtainWallEnds covers only
    // lines and arcs.
    if (!curve || curve->getStartPoint(mStart) != Kymo::eOk ||
        curve->getEndPoint(mEnd) != Kymo::eOk)
      return Kymo::eInvalidInput;
    // The wall's copy of the curve is ours: a polyline is kept to be drawn raised.
    if (const auto* polyline = KyDbPolyline::cast(curve.get())) {
      // The original elevation is remembered because drawing sets the polyline's elevation anew.
      // The release then hands the curve over to mPolyline; a curve of another type is freed when
      // this block ends, leaving mPolyline empty.
      mElevation = polyline->elevation();
      mPolyline.reset(static_cast<KyDbPolyline*>(curve.release()));
    }
  } else {
    QorCurtainWallEnds ends;
    if (!ends.read(wall))
      return Kymo::eInvalidInput;
    mStart = ends.start;
    mMid = ends.mid;
    mEnd = ends.end;
  }
  // The top corners stand at the base height unless a roof line with vertices replaces them below.
  mTopStart = mStart + mNormal * mHeight;
  mTopEnd = mEnd + mNormal * mHeight;
  if (const QorWallCutLine* roof = wall->roofLine()) {
    // The graphics know a roof only by its two ends, so one with a vertex in between is refused.
    if (roof->vertexCount() > 2)
      return Kymo::eInvalidInput;
    if (roof->vertexCount() > 0) {
      // A roof line with a single vertex gives its height to both corners.
      mTopStart = curtainWallTopAt(mStart, mNormal, roof->vertexAt(0), mHeight);
      mTopEnd = curtainWallTopAt(mEnd, mNormal, roof->vertexAt(roof->vertexCount() - 1), mHeight);
    }
  }
  mValid = true;
  mTraits.initFromSettings();
  return Kymo::eOk;
}

void QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight::setDelta(double change)
{
  if (!mValid)
    return;
  // The change is counted from the height read in setUp and replaces the previous one, so repeated
  // steps do not add up.
  mDelta = change;
  bits &= ~kDrawn;
}

void QorGripAdditionalGraphicsCurtainWallLayoutBaseHeight::drawFor(KyDbObjectId,
                                                                   QorStreamKymo* stream)
{
  if (!mValid || !stream)
    return;
  mTraits.apply(stream, 0);
  const double h = mHeight + mDelta;
  const KyGePoint3d top = mStart + mNormal * h, topEnd = mEnd + mNormal * h;
  bool drawn = true;
  if (mKind == QorCurtainWallData::kCurve) {
    std::vector<std::unique_ptr<KyGeCurve3d>> pieces;
    if (mPolyline) {
      // Set from the remembered elevation and not from the current one, or each draw would lift
      // the polyline further. With an elevation of 100, a height of 3000 and a change of 500 it is
      // drawn at 3600.
      mPolyline->setElevation(mElevation + h);
      qorExplodePolyline(*mPolyline, pieces, true);
    }
    for (const auto& piece : pieces) {
      // Arcs and straight segments are drawn; pieces of other types are passed over.
      if (piece->type() == KyGe::kCircArc3d)
        stream->circArcPrimitive(static_cast<const KyGeCircArc3d&>(*piece));
      else if (piece->type() == KyGe::kLineSeg3d)
        stream->linePrimitive(static_cast<const KyGeLineSeg3d&>(*piece).startPoint(),
                              static_cast<const KyGeLineSeg3d&>(*piece).endPoint());
    }
    // With no pieces there is no raised top for the upright lines below to meet, so they are left
    // out too.
    drawn = !pieces.empty();
  } else if (mKind == QorCurtainWallData::kArc) {
    // All three points rise by the same vector, so the arc keeps its radius and its plane stays
    // parallel to the baseline's.
    stream->circArcPrimitive(KyGeCircArc3d(top, mMid + mNormal * h, topEnd));
  } else {
    stream->linePrimitive(top, topEnd);
  }
  // An upright joins the roof's end as it was in setUp to the dragged top: a roof at 3000 and a
  // top at 3500 give a line of 500. Where the two coincide it is skipped, so no line of zero
  // length is drawn.
  if (drawn && (top - mTopStart).length() > 0.0)
    stream->linePrimitive(mTopStart, top);
  if (drawn && (topEnd - mTopEnd).length() > 0.0)
    stream->linePrimitive(topEnd, mTopEnd);
  qorGripGraphicsRestoreTraits(stream);
}

Kymo::ErrorStatus
QorGripAdditionalGraphicsCurtainWallLayoutFloorLine::setUp(const KyDbEntity* entity)
{
  const auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  mValid = false;
  if (qorCurtainWallHasProfile(*wall))
    return Kymo::eInvalidInput;
  QorGripFactoryCurtainWallLayoutPickTData at;
  at.defaultFrameWidth = 20.0;
  // If the points cannot be had, setUp still answers eOk but mValid stays false, and drawFor then
  // draws nothing.
  if (at.init(entity) == Kymo::eOk && !at.hasProfile) {
    mStart = at.startPoint;
    mEnd = at.endPoint;
    mFloorStart = at.floorStartPoint;
    mFloorEnd = at.floorEndPoint;
    mValid = true;
  }
  mTraits.initFromSettings();
  return Kymo::eOk;
}

void QorGripAdditionalGraphicsCurtainWallLayoutFloorLine::drawFor(KyDbObjectId entity,
                                                                  QorStreamKymo* stream)
{
  // The points come from setUp; the wall is opened only to make sure it can still be read, and the
  // guard holds it open until the function returns.
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(entity, KyDbOpenMode::eForRead);
  if (!wall || !mValid || !stream)
    return;
  mTraits.apply(stream, 0);
  // One line at each end, from the wall's end point to the floor line's, shows how far the floor
  // line stands off.
  stream->linePrimitive(mStart, mFloorStart);
  stream->linePrimitive(mEnd, mFloorEnd);
  qorGripGraphicsRestoreTraits(stream);
}

Kymo::ErrorStatus
QorGripAdditionalGraphicsCurtainWallLayoutRoofLine::setUp(const KyDbEntity* entity)
{
  const auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eWrongObjectType;
  mValid = false;
  if (qorCurtainWallHasProfile(*wall))
    return Kymo::eInvalidInput;
  mKind = wall->baselineKind();
  QorCurtainWallEnds ends;
  // A wall on a curve is left out because its middle and ends cannot be read this way.
  if (mKind != QorCurtainWallData::kCurve && ends.read(wall)) {
    mRoofStart = ends.start;
    mRoofMid = ends.mid;
    mRoofEnd = ends.end;
  }
  mNormal = wall->zAxis().normal();
  const double height = wall->baseHeight();
  const QorWallCutLine* roof = wall->roofLine();
  if (roof && roof->vertexCount() > 2)
    return Kymo::eInvalidInput;
  // Without a roof line the top runs level at the base height, so all three points rise alike.
  if (!roof) {
    mRoofStart += mNormal * height;
    mRoofMid += mNormal * height;
    mRoofEnd += mNormal * height;
  } else if (roof->vertexCount() > 0) {
    // Each end rises by its own vertex, so the roof may slope. A line with a single vertex raises
    // both ends by the same amount.
    mRoofStart += mNormal * qorCurtainWallVertexRise(*roof->vertexAt(0), height);
    mRoofEnd +=
        mNormal * qorCurtainWallVertexRise(*roof->vertexAt(roof->vertexCount() - 1), height);
    // The middle has no vertex of its own and takes the mean height of the ends: 3000 and 4000
    // give 3500. This keeps the arc through the three points in line with the slope.
    mRoofMid.z = (mRoofStart.z + mRoofEnd.z) / 2.0;
  }
  mValid = true;
  mTraits.initFromSettings();
  return Kymo::eOk;
}

void QorGripAdditionalGraphicsCurtainWallLayoutRoofLine::drawFor(KyDbObjectId,
                                                                 QorStreamKymo* stream)
{
  if (!mValid || !stream)
    return;
  mTraits.apply(stream, 0);
  // Building the arc from three points lets it tilt when one end of the roof is higher than the
  // other.
  if (mKind == QorCurtainWallData::kArc)
    stream->circArcPrimitive(KyGeCircArc3d(mRoofStart, mRoofMid, mRoofEnd));
  else
    stream->linePrimitive(mRoofStart, mRoofEnd);
  // Paired with the apply above. The early return comes before both, so the stream's traits are
  // never left changed.
  qorGripGraphicsRestoreTraits(stream);
}
