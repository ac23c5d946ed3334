// QorDbDispRepClipVol.cpp - the display of clip volumes (plan and model
// lines, shape grips) and of their results (the stored records, the faces
// between zones hidden).
#include "QorDbDispRepClipVol.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGiData.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorDispComp.h"
#include "QorDispCompArray.h"
#include "QorFilingConvention.h"
#include "QorGraphicsStorage.h"
#include "QorLayers.h"
#include "QorStorageBody.h"
#include "QorStorageCurves.h"
#include "QorStorageShell.h"
#include "QorStreamIntersect.h"
#include "QorStreamKymo.h"
#include "QorStreamOSnap.h"
#include "QorVersionLevelFiling.h"

namespace {
// Ids of the component labels; getDispComponents passes each to qorCoreLabel together with an
// English text.
constexpr unsigned kClipVolOutlineName = 13781;
constexpr unsigned kClipVolLineName = 13782;
constexpr unsigned kClipVolSubdivisionName = 13783;
// Selection markers pushed around the drawn parts. Subdivisions count up from their base, so the
// third one is drawn under 102; nothing else may use numbers from 100 up.
constexpr int kClipVolLineMarker = 1;
constexpr int kClipVolOutlineMarker = 2;
constexpr int kClipVolSubdivisionMarker = 100;
// Returned by both moveGripPointsAt methods for a zero-length offset, before the entity is even
// looked at.
constexpr Kymo::ErrorStatus kClipVolZeroOffset = static_cast<Kymo::ErrorStatus>(157);

/// The volume's plan lines in its own coordinates.
struct ClipVolPlan {
  // The far ends of the two side lines: e1 belongs to the first vertex, e2 to the last. The back
  // line runs between them.
  KyGePoint2d e1, e2;
  std::vector<KyGeLineSeg2d> subdivisions;
};

// Finds a subdivision's point on a side line by measuring back from the side's far end, not
// forward from its vertex. With length1 10 and distance 4 the point lies 6 before the end: 4 along
// side 1, but 8 along a side 2 that is 14 long. Both points therefore keep the same distance to
// their ends.
KyGePoint2d clipVolAlong(const KyGePoint2d& start, const KyGePoint2d& end, double length1,
                         double distance)
{
  KyGeVector2d direction = end - start;
  // A side line without length has no direction to normalize, so the subdivision point falls on
  // its end.
  if (direction.length() <= KyGeContext::gTol.equalPoint())
    return end;
  direction.normalize();
  return end - direction * (length1 - distance);
}

// Needs at least one vertex, because it reads the first and the last; callers check with
// drawableClipVol first. Worked out anew on each call, so it follows any edit of the volume.
ClipVolPlan clipVolPlan(const QorImpClipVol& clipVol)
{
  ClipVolPlan plan{clipVol.sideEnd1(), clipVol.sideEnd2(), {}};
  const std::vector<KyGePoint2d>& v = clipVol.vertices();
  for (double distance : clipVol.subdivisions())
    plan.subdivisions.emplace_back(clipVolAlong(v.front(), plan.e1, clipVol.length1(), distance),
                                   clipVolAlong(v.back(), plan.e2, clipVol.length1(), distance));
  return plan;
}

/// A volume that can be drawn and edited: two vertices at least.
const QorDbClipVol* drawableClipVol(const KyDbObject* object)
{
  // Null for another class of object as well as for too few vertices, so callers need this one
  // test only. Drawing then returns 0, and the grip methods return eOk without doing anything.
  const auto* clipVol = QorDbClipVol::cast(object);
  return clipVol && clipVol->clipImp()->vertices().size() >= 2 ? clipVol : nullptr;
}

/// The clip volume's own fields of the draw data; the base's stay the display system's.
void clearClipVolData(QorDispRepTDataClipVol& data)
{
  data.clipVol = nullptr;
  data.props = nullptr;
  data.lineComponent = nullptr;
  data.subdivisionComponent = nullptr;
  data.outlineComponent = nullptr;
}

// Plan points lie at Z 0 of the volume's own system, so ecs alone places them in the world.
KyGePoint3d toWorld(const KyGeMatrix3d& ecs, const KyGePoint2d& point)
{
  return KyGePoint3d(point.x, point.y, 0.0).transformBy(ecs);
}

/// Under a translation along the volume's Z, or at the plane for a zero one.
template <class Draw> void atLevel(QorStreamKymo* stream, double z, Draw draw)
{
  // The push and the pop hang on the same flag, which keeps the transform stack balanced for the
  // plane level too.
  const bool moved = z != 0.0;
  if (moved)
    stream->pushModelTransform(KyGeMatrix3d::translation(KyGeVector3d(0, 0, z)));
  draw();
  if (moved)
    stream->popModelTransform();
}

/// The angle from the unturned perpendicular to the dragged end, folded into
/// −π..π; nothing when it leaves the open quarter turns either side.
std::optional<double> sideAngle(const KyGeVector2d& perpendicular, const KyGeVector2d& toEnd)
{
  // The difference of two atan2 results can lie almost a full turn either side of zero, so it is
  // first brought into 0 to 2π. With the perpendicular at 90° and the end at 60° it is -30°, then
  // 330°, and the next step makes it -30° again.
  double angle = std::atan2(toEnd.y, toEnd.x) - std::atan2(perpendicular.y, perpendicular.x);
  while (angle < 0)
    angle += 2 * std::numbers::pi;
  while (angle >= 2 * std::numbers::pi)
    angle -= 2 * std::numbers::pi;
  // Only the last quarter turn becomes negative. Angles from a quarter to three quarters of a turn
  // stay as they are and are refused below: an end at 200° against a perpendicular at 90° gives
  // 110° and no result.
  if (angle > 3 * std::numbers::pi / 2)
    angle -= 2 * std::numbers::pi;
  if (angle <= -std::numbers::pi / 2 || angle >= std::numbers::pi / 2)
    return std::nullopt;
  return angle;
}

/// Drags a side line's end: its length and angle follow the end.
Kymo::ErrorStatus dragSideEnd(QorDbClipVol& clipVol, bool first, const KyGeVector2d& offset)
{
  const std::vector<KyGePoint2d>& v = clipVol.clipImp()->vertices();
  const std::size_t last = v.size() - 1;
  // Side 1 hangs on the first vertex and is measured against the first segment, side 2 on the last
  // vertex against the last segment. The angle is therefore relative to the vertex line and not to
  // the volume's axes.
  const KyGePoint2d base = first ? v[0] : v[last];
  const KyGeVector2d along = first ? v[1] - v[0] : v[last] - v[last - 1];
  const KyGePoint2d end =
      (first ? clipVol.clipImp()->sideEnd1() : clipVol.clipImp()->sideEnd2()) + offset;
  // An end dropped exactly on its vertex has neither length nor direction, so the volume is left
  // untouched and the caller stops the drag.
  if (end.x == base.x && end.y == base.y)
    return Kymo::eInvalidInput;
  const KyGeVector2d toEnd = end - base;
  if (toEnd.length() > 0.0)
    first ? clipVol.setLength1(toEnd.length()) : clipVol.setLength2(toEnd.length());
  // The length has been set by now. An end dragged behind the vertex line changes the length but
  // keeps the old angle.
  if (const auto angle = sideAngle(along.perpVector(), toEnd))
    first ? clipVol.setAngle1(*angle) : clipVol.setAngle2(*angle);
  return Kymo::eOk;
}

/// Where a subdivision dragged along side line 1 goes; none for a drag off the line.
std::optional<double> draggedSubdivision(const QorImpClipVol& imp, int index,
                                         const KyGeVector2d& offset)
{
  // The unit direction of side 1, the line on which subdivision distances are measured.
  KyGeVector2d direction = imp.sideEnd1() - imp.vertices().front();
  direction.normalize();
  const KyGePoint2d moved = imp.vertices().front() + direction * imp.subdivisionAt(index) + offset;
  // The projection drops any movement across the side line. With length1 10 and a subdivision at
  // 4, a drag of 3 along the line gives 7.
  const double q = (moved - imp.vertices().front()).dotProduct(direction);
  // Both ends are excluded, as a subdivision there would coincide with the vertex or with the back
  // line's end. A drag of 6 from 4 on a length of 10 reaches 10 and yields nothing, so the
  // subdivision stays where it was.
  if (q <= 0.0 || q >= imp.length1())
    return std::nullopt;
  return q;
}

/// The dragged subdivisions leave and their new distances come in together:
/// each moves from where it was, so dragging several keeps them apart.
void replaceSubdivisions(QorDbClipVol& clipVol, std::vector<std::pair<int, double>> moved)
{
  // Highest index first, so that a removal doesn't shift the indices still to be removed. For 1
  // and 3, taking out 1 first would leave the old 3 at index 2. Each index may occur once only;
  // moveGripPointsAt sees to that.
  std::ranges::sort(moved, std::greater{});
  for (const auto& entry : moved)
    clipVol.removeSubdivisionAt(entry.first);
  for (const auto& entry : moved)
    clipVol.addSubdivision(entry.second);
}

/// Moves the back line away from the vertex line: both lengths grow by the
/// distance. False when the back line has no length (the drag is dropped).
bool dragBack(QorDbClipVol& clipVol, const KyGeVector2d& offset)
{
  // Both ends are read before either length changes, so the direction comes from the undragged
  // back line.
  const KyGePoint2d e1 = clipVol.clipImp()->sideEnd1(), e2 = clipVol.clipImp()->sideEnd2();
  if (e1.isEqualTo(e2))
    return false;
  // The side lines leave on the left of the vertex line, so away from it is
  // the left of E1 to E2 too.
  KyGeVector2d left = (e2 - e1).perpVector();
  left.normalize();
  // Only the part of the drag square to the back line counts, and it may be negative, which
  // shortens both sides. For a back line from (0,10) to (8,10), an offset of (3,4) gives 4, and
  // lengths of 10 become 14.
  const double q = offset.dotProduct(left);
  clipVol.setLength1(clipVol.length1() + q);
  clipVol.setLength2(clipVol.length2() + q);
  return true;
}

/// The vertices after the drags: repeats dropped, the first vertex kept.
std::vector<KyGePoint2d> withoutRepeats(std::vector<KyGePoint2d> vertices)
{
  // Two vertices are passed through even when they coincide, since dropping one would leave no
  // line. The caller tests for that case itself.
  if (vertices.size() == 2)
    return vertices;
  // Runs from the back so that an erase doesn't move the vertices still to be looked at, and stops
  // at index 1 to keep the first. Each vertex is compared with all earlier ones, not just its
  // neighbour: A, B, C, A becomes A, B, C. The list must not be empty, or the start index would
  // wrap.
  for (std::size_t i = vertices.size() - 1; i >= 1; --i) {
    const bool repeated =
        std::any_of(vertices.begin(), vertices.begin() + i,
                    [&](const KyGePoint2d& other) { return other.isEqualTo(vertices[i]); });
    if (repeated)
      vertices.erase(vertices.begin() + static_cast<std::ptrdiff_t>(i));
  }
  return vertices;
}
} // namespace

// The plan and model representations derive from QorDbDispRepClipVol and share its draw setup,
// line drawing and grips. The result representation derives straight from QorDbDispRep and has
// none of these.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsClipVol, QorDbDispProps, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispPropsClipVol; }, "QOR_DISP_PROPS_CLIP_VOLUME",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorDispRepTDataClipVol, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataClipVol; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepClipVol, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepClipVol; }, "QOR_DISP_REP_CLIP_VOLUME",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepClipVolPlan, QorDbDispRepClipVol, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepClipVolPlan; }, "QOR_DISP_REP_CLIP_VOLUME_PLAN",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepClipVolModel, QorDbDispRepClipVol, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepClipVolModel; }, "QOR_DISP_REP_CLIP_VOLUME_MODEL",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepClipVolResult, QorDbDispRep, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepClipVolResult; },
    "QOR_DISP_REP_CLIP_VOLUME_RESULT", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsClipVol, QorDbDispProps, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDispRepTDataClipVol, QorDispRepTData, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepClipVol, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepClipVolPlan, QorDbDispRepClipVol, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepClipVolModel, QorDbDispRepClipVol, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorDbDispRepClipVolResult, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepClipVol, QorDbDispRep)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepClipVolPlan, QorDbDispRepClipVol)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepClipVolModel, QorDbDispRepClipVol)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepClipVolResult, QorDbDispRep)

// ---- the display properties ----

QorDbDispPropsClipVol::QorDbDispPropsClipVol()
    : mComponents(qorMakeDispCompArray(this, kComponentCount))
{
}

QorDispCompEnt* QorDbDispPropsClipVol::component(int index) const
{
  // Null when the array is too short or the entry is of another class, so the named component
  // getters may hand out null as well.
  return mComponents->count() > index ? QorDispCompEnt::cast(mComponents->at(index)) : nullptr;
}

Kymo::ErrorStatus QorDbDispPropsClipVol::audit(KyDbAuditInfo* info)
{
  QorDbDispProps::audit(info);
  mComponents->audit(info);
  return Kymo::eOk;
}

void QorDbDispPropsClipVol::setDatabaseDefaults(KyDbDatabase* database)
{
  // Unless the object is open for write, neither the base's settings nor the components are
  // touched, and the caller isn't told.
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsClipVol::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponents->applyObjectDefaults(database);
}

void QorDbDispPropsClipVol::getDispComponents(std::vector<std::string>& names,
                                              std::vector<QorDispComp*>& components) const
{
  // Names and components are appended in pairs, so the same position in both lists must mean the
  // same component. Add to both or to neither.
  names.push_back(qorCoreLabel(kClipVolLineName, "Defining line"));
  components.push_back(lineComponent());
  names.push_back(qorCoreLabel(kClipVolSubdivisionName, "Subdivisions"));
  components.push_back(subdivisionComponent());
  names.push_back(qorCoreLabel(kClipVolOutlineName, "Outline"));
  components.push_back(outlineComponent());
}

Kymo::ErrorStatus QorDbDispPropsClipVol::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version stands between the base's fields and the components, and qdfInFields reads in this
  // same order. A change here needs the matching change there and a new version number.
  filer->writeInt16(kCurrentVersion);
  mComponents->qdfOutFields(filer);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorDbDispPropsClipVol::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The components are read into an array of their own. If that fails, the method returns with
  // mComponents still holding the present ones; only a complete read reaches qorTakeDispComps.
  std::unique_ptr<QorImpArray> read;
  if (auto es = qorQdfInDispCompArray(filer, kComponentCount,
                                      "clip volume display components are damaged", read);
      es != Kymo::eOk)
    return es;
  return qorTakeDispComps(read, kComponentCount, mComponents, this);
}

Kymo::ErrorStatus QorDbDispPropsClipVol::dxfOutFields(KyDbDxfFiler* filer) const
{
  // DXF files are refused in both directions; only other DXF filers carry these properties.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsClipVol", kCurrentVersion);
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsClipVol::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsClipVol", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // The group callback returns only its own result, so a failure inside the component array is
  // carried out through this variable. It is tested before the loop's status and takes precedence
  // over it.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    return qorDxfInDispCompArray(filer, item, kComponentCount, mComponents, this, arrayStatus);
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  return es;
}

// ---- the clip volume's representations ----

const KyRxClass* QorDbDispRepClipVol::objectClass() const
{
  return QorDbClipVol::desc();
}

Kymo::ErrorStatus QorDbDispRepClipVol::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

Kymo::ErrorStatus QorDbDispRepClipVolPlan::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(1, name);
}

Kymo::ErrorStatus QorDbDispRepClipVolModel::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(2, name);
}

Kymo::ErrorStatus QorDbDispRepClipVol::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  // The cast is unchecked: the draw data passed in must be a QorDispRepTDataClipVol, here and in
  // the drawing methods.
  auto& data = static_cast<QorDispRepTDataClipVol&>(*base);
  // Cleared before anything can fail, so pointers from an earlier draw can't survive into this
  // one.
  clearClipVolData(data);
  data.clipVol = QorDbClipVol::cast(stream->currentObject());
  if (!data.clipVol)
    return Kymo::eInvalidInput;
  // The volume's lines are what the cut is made of: nothing cuts them.
  stream->setCutUnderWay(true);
  // Missing properties don't stop the draw; it goes on with the three component pointers null.
  if (openDispPropsFor(data.clipVol, data.props) != Kymo::eOk) {
    data.props = nullptr;
    return Kymo::eOk;
  }
  // Properties of another class give no components, but data.props stays set so that endDraw still
  // closes them.
  if (const auto* props = QorDbDispPropsClipVol::cast(data.props)) {
    data.lineComponent = props->lineComponent();
    data.subdivisionComponent = props->subdivisionComponent();
    data.outlineComponent = props->outlineComponent();
  }
  return Kymo::eOk;
}

void QorDbDispRepClipVol::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataClipVol&>(*base);
  // Closes what beginDraw opened. The component pointers were taken from these properties, so they
  // are cleared right after and must not be used past this point.
  if (data.props)
    data.props->close();
  clearClipVolData(data);
  // Takes back the flag set in beginDraw, so that what the stream draws next can be cut again.
  stream->setCutUnderWay(false);
  QorDbDispRep::endDraw(stream, base);
}

void QorDbDispRepClipVol::drawLine(QorStreamKymo* stream, const QorDispRepTDataClipVol& data) const
{
  // Unlike drawOutline and drawSubdivisions, this method opens and closes its component itself, so
  // callers must not wrap it in another begin and end.
  if (!beginDispComp(stream, data.lineComponent))
    return;
  std::vector<KyGePoint3d> points;
  // A vertex equal to the one before it is left out, which avoids segments of no length. Points
  // are in the volume's own coordinates, so the caller must have pushed its ecs.
  for (const KyGePoint2d& vertex : data.clipVol->clipImp()->vertices())
    if (points.empty() || !points.back().isEqualTo(KyGePoint3d(vertex.x, vertex.y, 0)))
      points.emplace_back(vertex.x, vertex.y, 0.0);
  stream->polyline3d(points.data(), static_cast<std::uint32_t>(points.size()), false, 0, nullptr);
  endDispComp(stream, data.lineComponent);
}

void QorDbDispRepClipVol::drawOutline(QorStreamKymo* stream,
                                      const QorDispRepTDataClipVol& data) const
{
  // Draws the sides and the back only; the vertex line belongs to drawLine. The caller opens the
  // outline component, which lets the model view draw several levels under one begin.
  const QorImpClipVol& imp = *data.clipVol->clipImp();
  const ClipVolPlan plan = clipVolPlan(imp);
  stream->lineSeg2d(KyGeLineSeg2d(imp.vertices().front(), plan.e1));
  // Side ends that meet make a triangle-like outline without a back line.
  if (!plan.e1.isEqualTo(plan.e2))
    stream->lineSeg2d(KyGeLineSeg2d(plan.e1, plan.e2));
  stream->lineSeg2d(KyGeLineSeg2d(imp.vertices().back(), plan.e2));
}

void QorDbDispRepClipVol::drawSubdivisions(QorStreamKymo* stream,
                                           const QorDispRepTDataClipVol& data) const
{
  const ClipVolPlan plan = clipVolPlan(*data.clipVol->clipImp());
  for (std::size_t i = 0; i < plan.subdivisions.size(); ++i) {
    // Each line has a marker of its own, so a picked one can be told from the others. The number
    // follows the subdivision's index and is the same on each level of the model view.
    stream->pushSelectionMarker(kClipVolSubdivisionMarker + static_cast<int>(i));
    stream->lineSeg2d(plan.subdivisions[i]);
    stream->popSelectionMarker();
  }
}

int QorDbDispRepClipVolPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataClipVol&>(*base);
  // Leaves before anything is pushed. Past this point each push needs its pop on the way to the
  // single return.
  if (!data.clipVol || !drawableClipVol(data.clipVol))
    return 0;
  KyGeMatrix3d ecs;
  data.clipVol->getEcs(ecs);
  stream->pushModelTransform(ecs);
  // A component is ended only if its begin succeeded; the line and the subdivisions are still
  // drawn when the outline is not.
  if (beginDispComp(stream, data.outlineComponent)) {
    stream->pushSelectionMarker(kClipVolOutlineMarker);
    drawOutline(stream, data);
    stream->popSelectionMarker();
    endDispComp(stream, data.outlineComponent);
  }
  stream->pushSelectionMarker(kClipVolLineMarker);
  drawLine(stream, data);
  stream->popSelectionMarker();
  if (beginDispComp(stream, data.subdivisionComponent)) {
    drawSubdivisions(stream, data);
    endDispComp(stream, data.subdivisionComponent);
  }
  stream->popModelTransform();
  return 1;
}

int QorDbDispRepClipVolModel::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataClipVol&>(*base);
  if (!data.clipVol || !drawableClipVol(data.clipVol))
    return 0;
  const QorImpClipVol& imp = *data.clipVol->clipImp();
  // With model extents the volume has no heights of its own to show.
  std::vector<double> levels = {0.0};
  // With height 3000 and lower extension 500 the levels are 0, 3000 and -500, and the plan lines
  // are repeated on each. A zero extension adds none, as it would draw the base plane twice.
  if (!imp.useModelExtents()) {
    levels.push_back(imp.height());
    if (imp.lowerExtension() != 0.0)
      levels.push_back(-imp.lowerExtension());
  }
  KyGeMatrix3d ecs;
  data.clipVol->getEcs(ecs);
  stream->pushModelTransform(ecs);
  for (double z : levels)
    atLevel(stream, z, [&] { drawLine(stream, data); });
  if (beginDispComp(stream, data.outlineComponent)) {
    // Here the outline carries the defining line's marker, unlike in plan, where it has its own.
    stream->pushSelectionMarker(kClipVolLineMarker);
    for (double z : levels)
      atLevel(stream, z, [&] { drawOutline(stream, data); });
    if (!imp.useModelExtents()) {
      const ClipVolPlan plan = clipVolPlan(imp);
      // Uprights stand at the four outer corners only, each in one piece from the lower extension
      // to the height. Vertices between the first and the last get none.
      for (const KyGePoint2d& corner :
           {imp.vertices().front(), plan.e1, imp.vertices().back(), plan.e2})
        stream->lineSeg3d(KyGeLineSeg3d(KyGePoint3d(corner.x, corner.y, -imp.lowerExtension()),
                                        KyGePoint3d(corner.x, corner.y, imp.height())));
    }
    stream->popSelectionMarker();
    endDispComp(stream, data.outlineComponent);
  }
  if (beginDispComp(stream, data.subdivisionComponent)) {
    for (double z : levels)
      atLevel(stream, z, [&] { drawSubdivisions(stream, data); });
    endDispComp(stream, data.subdivisionComponent);
  }
  stream->popModelTransform();
  return 1;
}

// ---- grips ----

Kymo::ErrorStatus QorDbDispRepClipVol::getGripPoints(QorDbEntity* entity,
                                                     std::vector<KyGePoint3d>& points,
                                                     std::vector<int>&, std::vector<int>&)
{
  const QorDbClipVol* clipVol = drawableClipVol(entity);
  if (!clipVol)
    return Kymo::eOk;
  const QorImpClipVol& imp = *clipVol->clipImp();
  const KyGeMatrix3d ecs = imp.ecs();
  const ClipVolPlan plan = clipVolPlan(imp);
  const std::vector<KyGePoint2d>& v = imp.vertices();
  // The order of the points is a contract with moveGripPointsAt: n vertices, k subdivisions, the
  // two side ends, n-1 segment middles, the back line's middle. With 3 vertices and 2 subdivisions
  // these are 0-2, 3-4, 5-6, 7-8 and 9.
  imp.getWorldVertices(points);
  for (const KyGeLineSeg2d& line : plan.subdivisions)
    points.push_back(toWorld(ecs, line.startPoint()));
  points.push_back(toWorld(ecs, plan.e1));
  points.push_back(toWorld(ecs, plan.e2));
  for (std::size_t i = 0; i + 1 < v.size(); ++i)
    points.push_back(toWorld(ecs, v[i] + (v[i + 1] - v[i]) * 0.5));
  // Added even when the side ends meet, so the grip count stays 2n+k+2 and the model's height grip
  // keeps its index.
  points.push_back(toWorld(ecs, plan.e1 + (plan.e2 - plan.e1) * 0.5));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepClipVol::moveGripPointsAt(QorDbEntity* entity,
                                                        const std::vector<int>& indices,
                                                        const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return kClipVolZeroOffset;
  // The lookup returns a const pointer, but the entity came in as non-const, so writing through it
  // is legitimate.
  auto* clipVol = const_cast<QorDbClipVol*>(drawableClipVol(entity));
  if (!clipVol)
    return Kymo::eOk;
  KyGeVector3d local = offset;
  local.transformBy(clipVol->clipImp()->inverseEcs());
  if (local.isZeroLength())
    return Kymo::eOk;
  // The part of the drag along the volume's normal is dropped; all grips here work in the plan.
  const KyGeVector2d d(local.x, local.y);
  const int n = static_cast<int>(clipVol->clipImp()->vertices().size());
  const int k = clipVol->subdivisionCount();
  // Vertex changes gather in a copy and are set once at the end, so the grips handled in the loop
  // still measure against the old vertices.
  std::vector<KyGePoint2d> vertices = clipVol->clipImp()->vertices();
  const auto has = [&](auto test) { return std::ranges::any_of(indices, test); };
  // Once a vertex is dragged, subdivision, side end and segment grips in the same selection are
  // ignored. Otherwise a vertex picked along with its segment's middle would move twice.
  const bool vertexMoved = has([&](int j) { return j >= 0 && j < n; });
  // Dragged side ends already set the lengths, so the back line's grip must not add to them again.
  const bool endMoved = has([&](int j) { return j == n + k || j == n + k + 1; });
  std::vector<std::pair<int, double>> subdivisions; // index, new distance
  for (const int j : indices) {
    if (j < 0 || j > 2 * n + k + 1) // the host's indices may be stale
      continue;
    if (j < n) {
      vertices[static_cast<std::size_t>(j)] += d;
    } else if (j < n + k) {
      // An index listed twice is taken once, as replaceSubdivisions would otherwise remove a
      // second, unrelated subdivision. The new distance is only noted here, which keeps the
      // indices valid for the rest of the loop.
      const bool seen = std::ranges::any_of(
          subdivisions, [&](const std::pair<int, double>& entry) { return entry.first == j - n; });
      if (!vertexMoved && !seen)
        if (const auto q = draggedSubdivision(*clipVol->clipImp(), j - n, d))
          subdivisions.emplace_back(j - n, *q);
    } else if (j <= n + k + 1) {
      // A side end dropped on its vertex ends the whole drag. Subdivisions noted so far are still
      // put in place, but vertex changes in the copy are discarded.
      if (!vertexMoved && dragSideEnd(*clipVol, j == n + k, d) != Kymo::eOk) {
        replaceSubdivisions(*clipVol, std::move(subdivisions));
        return Kymo::eInvalidInput;
      }
    } else if (j <= 2 * n + k) {
      // The segment's number, counted after the vertices, subdivisions and side ends. With 3
      // vertices and 2 subdivisions, index 8 gives segment 1, and vertices 1 and 2 move together.
      const auto m = static_cast<std::size_t>(j - n - k - 2);
      if (!vertexMoved && m + 1 < vertices.size()) {
        vertices[m] += d;
        vertices[m + 1] += d;
      }
    } else if (!endMoved && !dragBack(*clipVol, d)) {
      // Side ends that meet leave no back line to drag: the drag ends here.
      replaceSubdivisions(*clipVol, std::move(subdivisions));
      return Kymo::eOk;
    }
  }
  replaceSubdivisions(*clipVol, std::move(subdivisions));
  vertices = withoutRepeats(std::move(vertices));
  // withoutRepeats leaves a pair alone, so two vertices dragged onto each other are caught here
  // and the old vertices stay.
  if (vertices.size() == 2 && vertices[0].isEqualTo(vertices[1]))
    return Kymo::eOk;
  clipVol->setVertices(vertices);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepClipVolModel::getGripPoints(QorDbEntity* entity,
                                                          std::vector<KyGePoint3d>& points,
                                                          std::vector<int>& snapModes,
                                                          std::vector<int>& geometryIds)
{
  if (auto es = QorDbDispRepClipVol::getGripPoints(entity, points, snapModes, geometryIds);
      es != Kymo::eOk)
    return es;
  const QorDbClipVol* clipVol = drawableClipVol(entity);
  // The height grip comes after all base grips, at index 2n+k+2, and exists only when the volume
  // has a height of its own.
  if (clipVol && !clipVol->useModelExtents())
    points.push_back(clipVol->location() + clipVol->normal().normal() * clipVol->height());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepClipVolModel::moveGripPointsAt(QorDbEntity* entity,
                                                             const std::vector<int>& indices,
                                                             const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return kClipVolZeroOffset;
  auto* clipVol = const_cast<QorDbClipVol*>(drawableClipVol(entity));
  if (!clipVol)
    return Kymo::eOk;
  // Must be worked out before the base drag, which may drop vertices that fall together and so
  // change the count the index rests on.
  const int heightGrip =
      2 * static_cast<int>(clipVol->clipImp()->vertices().size()) + clipVol->subdivisionCount() + 2;
  std::vector<int> base;
  std::ranges::copy_if(indices, std::back_inserter(base),
                       [&](int j) { return j >= 0 && j < heightGrip; });
  // The base's status is not passed on: a side end dropped on its vertex doesn't keep the height
  // grip in the same selection from moving.
  if (!base.empty())
    QorDbDispRepClipVol::moveGripPointsAt(entity, base, offset);
  if (clipVol->useModelExtents() || std::ranges::find(indices, heightGrip) == indices.end())
    return Kymo::eOk;
  const KyGeVector3d up = clipVol->normal().normal();
  // Only movement along the normal counts. From height 3000 a drag of -4000 gives -1000 and is
  // stored as 1000, so dragging through the plane keeps the height positive. A drag of -3000 ends
  // at zero and leaves the old height.
  const double along = (up * clipVol->height() + offset).dotProduct(up);
  if (std::abs(along) > KyGeContext::gTol.equalPoint())
    clipVol->setHeight(std::abs(along));
  return Kymo::eOk;
}

// ---- the result's representation ----

const KyRxClass* QorDbDispRepClipVolResult::objectClass() const
{
  return QorDbClipVolRes::desc();
}

Kymo::ErrorStatus QorDbDispRepClipVolResult::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

namespace {
/// A shell drawn with its faces between zones hidden, from copies of its
/// attribute arrays: the stored record stays as it is.
void drawResultShell(QorStreamKymo* stream, const QorStorageShell& shell)
{
  const QorShellCounts counts = shell.counts();
  const QorShellFaceData* faceData = shell.faceData();
  const QorShellEdgeData* edgeData = shell.edgeData();
  // Everything counts as shown unless the record brings its own visibility, which then replaces
  // the whole array.
  std::vector<std::uint8_t> edgeShown(static_cast<std::size_t>(counts.edges), 1);
  std::vector<std::uint8_t> faceShown(static_cast<std::size_t>(counts.faces), 1);
  if (edgeData && !edgeData->visibility.empty())
    edgeShown = edgeData->visibility;
  if (faceData && !faceData->visibility.empty())
    faceShown = faceData->visibility;
  const std::intptr_t m = shell.selectionMarker();
  const bool edgeMarkers = edgeData && !edgeData->markers.empty();
  const bool faceMarkers = faceData && !faceData->markers.empty();
  // Without edge or face markers there is nothing to decide on. Shells whose own marker is 1000,
  // or 1999 and above, also keep the visibility they were stored with.
  if ((edgeMarkers || faceMarkers) && m != 1000 && m < 1999) {
    const std::vector<std::int32_t>& list = shell.faceList();
    std::size_t edge = 0, face = 0;
    for (std::size_t i = 0; i < list.size(); ++face) {
      // Each entry of the face list is a vertex count followed by that many indices; a negative
      // count marks a hole, hence the absolute value. For 4,a,b,c,d,-3,e,f,g the entries start at
      // 0 and 5, and their edges are 0-3 and 4-6.
      const auto count = static_cast<std::size_t>(std::abs(list[i]));
      std::vector<std::size_t> noted;
      // The edges of this face with markers above 999 are collected first, because whether they
      // disappear depends on how many there are.
      for (std::size_t j = 0; edgeMarkers && j < count; ++j)
        if (edgeData->markers[edge + j] > 999)
          noted.push_back(edge + j);
      const bool faceHidden = faceMarkers && qorIsClipVolBandMarker(faceData->markers[face]);
      if (faceHidden)
        faceShown[face] = 0;
      // On a visible face the noted edges are hidden only if others remain: two of four disappear,
      // but with all four noted the face keeps its whole border. On a hidden face the noted edges
      // go in any case.
      if (faceHidden || noted.size() != count)
        for (std::size_t hidden : noted)
          edgeShown[hidden] = 0;
      edge += count;
      i += count + 1;
    }
  }
  // The visibility arrays are handed over as bare pointers, so edgeShown and faceShown have to
  // live until the shell call below is done.
  KyGiEdgeData edges;
  edges.setVisibility(edgeShown.data());
  KyGiFaceData faces;
  faces.setVisibility(faceShown.data());
  if (faceData && !faceData->normals.empty())
    faces.setNormals(faceData->normals.data());
  stream->shell(static_cast<std::uint32_t>(shell.vertices().size()), shell.vertices().data(),
                static_cast<std::uint32_t>(shell.faceList().size()), shell.faceList().data(),
                &edges, &faces, nullptr);
}

void pushRecordProperties(QorStreamKymo* stream, const QorGraphicsStorage& record)
{
  stream->pushLayer(record.layerId());
  stream->pushLinetype(record.linetypeId());
  stream->pushColor(record.color());
  stream->pushLineWeight(record.lineWeight());
  stream->pushLinetypeScale(record.linetypeScale());
}

void popRecordProperties(QorStreamKymo* stream)
{
  // Pops in the reverse order of pushRecordProperties; a property added to one has to be added to
  // the other at the mirrored place.
  stream->popLinetypeScale();
  stream->popLineWeight();
  stream->popColor();
  stream->popLinetype();
  stream->popLayer();
}
} // namespace

void QorDbDispRepClipVolResult::drawRecord(QorStreamKymo* stream, const QorGraphicsStorage& record)
{
  // Tries the record classes one after another; a record of any other class draws nothing. The
  // caller has already pushed the result's ecs and the record's properties.
  if (const auto* pline = QorStoragePline::cast(&record)) {
    stream->polyline3d(pline->points().data(), static_cast<std::uint32_t>(pline->points().size()),
                       false, 0, nullptr);
  } else if (const auto* arc = QorStorageArc::cast(&record)) {
    if (arc->arc())
      stream->circArc3d(*arc->arc());
  } else if (const auto* body = QorStorageBody::cast(&record)) {
    if (body->body())
      stream->body(*body->body(), nullptr);
  } else if (const auto* hatch = QorStorageHatch::cast(&record)) {
    for (int i = 0; i < hatch->segmentCount(); ++i) {
      KyGePoint3d from, to;
      hatch->getSegment(i, from, to);
      stream->line3d(from, to);
    }
  } else if (const auto* face = QorStorageFace::cast(&record)) {
    // The record keeps edge visibility as ints while the stream takes bytes, so the values are
    // copied into a narrower array.
    std::vector<std::uint8_t> shown;
    for (int value : face->edgeVisibility())
      shown.push_back(static_cast<std::uint8_t>(value));
    stream->polygonWithEdges(face->points().data(), shown.data(),
                             static_cast<std::uint32_t>(face->points().size()));
  } else if (const auto* shell = QorStorageShell::cast(&record)) {
    drawResultShell(stream, *shell);
  }
}

Kymo::ErrorStatus QorDbDispRepClipVolResult::beginDraw(QorStreamKymo* stream, QorDispRepTData* data)
{
  if (auto es = QorDbDispRep::beginDraw(stream, data); es != Kymo::eOk)
    return es;
  // Required by the call below, but not used here; only its answer decides whether this pass is
  // skipped.
  const Formix::Body* body = nullptr;
  bool intersect = false;
  return qorSkipsQuickOsnapPass(stream, body, intersect) ? kSkipQuickOsnap : Kymo::eOk;
}

int QorDbDispRepClipVolResult::drawGeometry(QorStreamKymo* stream, QorDispRepTData* data)
{
  // Intersection streams get nothing from here, yet the object counts as drawn.
  if (QorStreamIntersect::cast(stream))
    return 1;
  // Object snap streams receive points instead of geometry, so the stored records are not drawn
  // for them.
  if (QorStreamOSnap::cast(stream)) {
    collectSnapPoints(stream, data);
    return 1;
  }
  const auto* result = QorDbClipVolRes::cast(stream->currentObject());
  if (!result)
    return 0;
  KyGeMatrix3d ecs;
  result->getEcs(ecs);
  stream->pushModelTransform(ecs);
  std::vector<const QorGraphicsStorage*> records;
  result->getStoredGraphics(records);
  for (const QorGraphicsStorage* record : records) {
    // Records between zones and those on hidden layers are passed over before their properties are
    // pushed, so the skip leaves the stacks balanced.
    if (qorIsClipVolBandMarker(record->selectionMarker()) ||
        qorIsLayerHidden(record->layerId(), true))
      continue;
    pushRecordProperties(stream, *record);
    drawRecord(stream, *record);
    popRecordProperties(stream);
  }
  stream->popModelTransform();
  return 1;
}

void QorDbDispRepClipVolResult::collectSnapPoints(QorStreamKymo* stream, QorDispRepTData*)
{
  auto* snaps = QorStreamOSnap::cast(stream);
  const auto* result = QorDbClipVolRes::cast(stream->currentObject());
  if (!snaps || !result)
    return;
  KyGeMatrix3d ecs;
  result->getEcs(ecs);
  stream->pushModelTransform(ecs);
  const auto add = [&](const std::vector<KyGePoint3d>& found) {
    // The model transform already includes the ecs pushed above, so add must run before the pop at
    // the end. Each point is copied because transformBy changes it in place, and the stored record
    // must stay as it is.
    for (KyGePoint3d point : found)
      snaps->addSnapPoint(point.transformBy(stream->modelTransform()));
  };
  std::vector<const QorGraphicsStorage*> records;
  // Only the endpoint mode fetches records. For other modes the list stays empty, the loop does
  // nothing, and the transform is still popped.
  if (snaps->snapMode() == kQorOsnapEnd)
    result->getStoredGraphics(records);
  for (const QorGraphicsStorage* record : records) {
    // Polylines, shells and faces offer all their points, arcs their two ends if they hold an arc
    // at all. Bodies and hatches add none.
    if (const auto* pline = QorStoragePline::cast(record))
      add(pline->points());
    else if (const auto* shell = QorStorageShell::cast(record))
      add(shell->vertices());
    else if (const auto* face = QorStorageFace::cast(record))
      add(face->points());
    else if (const auto* arc = QorStorageArc::cast(record); arc && arc->arc())
      add({arc->arc()->startPoint(), arc->arc()->endPoint()});
  }
  stream->popModelTransform();
}
