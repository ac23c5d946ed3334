// QorDbDispRepCamera.cpp - the camera glyph and its name, its properties,
// and its grips.
#include "QorDbDispRepCamera.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbMText.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeContext.h"
#include "QorAppEditorServices.h"
#include "QorArrayFiling.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorCoreTexts.h"
#include "QorDbCamera.h"
#include "QorDict.h"
#include "QorDispCompArray.h"
#include "QorFilingConvention.h"
#include "QorStreamKyGi.h"
#include "QorStreamKymo.h"
#include "QorVersionLevelFiling.h"

namespace {
// Draws a camera as a small wire glyph plus its name, stores the settings for that, and turns grip
// drags into camera edits. Drawing runs beginDraw, drawGeometry, endDraw over one shared data
// object: the first opens the display properties and fixes the glyph size, the second draws the
// parts and then the name, the last closes the properties. Drawing and grips both take their shape
// from makeGlyphPoints, whose point numbers are used as plain indices by the part painters and the
// grip code. The properties hold a size and an array of four components, filed in the same order
// as they are read.
constexpr int kGlyphSizeGroup = 40;
constexpr double kFallbackGlyph = 10.0;
// Applies to a stored size of 0. It is a share of half the view height, so 0 gives the same result
// as a stored size of -5.
constexpr double kDefaultShare = 0.05;
// The field-of-view rectangle's half height over its half width.
constexpr double kFrameRatio = 0.6628571428571428;
constexpr std::intptr_t kGlyphMarker = 2147483547;
// Lifting a corner grip out of the plan shortens its pull on the field of view.
constexpr double kLiftedCornerShare = 5.0 / 6.0;

// One display component: the label number of its name, the text handed along as the fallback for
// that label, and its initial colour index.
struct CameraSlot {
  unsigned label;
  const char* fallback;
  std::uint16_t colour;
};
// Entry i describes component i, so the order must follow the Index enum. Swapping two entries
// would put the wrong name and colour on a component without any compile error.
constexpr CameraSlot kCameraSlots[QorDbDispPropsCamera::kCount] = {
    {13810, "Body", 5}, {13808, "Field of view", 4}, {13807, "Target", 5}, {13809, "Name", 1}};

// Builds the full set of slots and then colours each one. The cast result is used unchecked
// because the array has just been made with kCount display components.
std::unique_ptr<QorImpArray> makeCameraComponents(KyDbObject* owner)
{
  auto array = qorMakeDispCompArray(owner, QorDbDispPropsCamera::kCount);
  for (int i = 0; i < QorDbDispPropsCamera::kCount; ++i)
    QorDispCompEnt::cast(array->at(i))->setColorIndex(kCameraSlots[i].colour);
  return array;
}

// The acceptance test for an array read from a filer, used by both the qdf and the dxf reader.
// Demanding the exact count keeps componentAt valid for every Index value after a read.
bool fitsCameraSlots(const QorImpArray& array)
{
  return array.count() == QorDbDispPropsCamera::kCount &&
         qorHasDispComps(array, QorDbDispPropsCamera::kCount);
}

// Drops the height in the camera's own coordinates, not in world ones, since the glyph is drawn
// under the camera's frame.
KyGePoint3d flat(const KyGePoint3d& point)
{
  return {point.x, point.y, 0.0};
}

using Glyph = QorDbDispRepCamera::GlyphPoints;
using Edge = std::pair<int, int>;

// Each pair holds two indices into the glyph points and gives one separate line segment. Nothing
// checks the indices, so they must stay below kGlyphPoints.
void drawEdges(QorStreamKymo& stream, const Glyph& points, std::initializer_list<Edge> edges)
{
  for (const auto& [from, to] : edges)
    stream.line3d(points[std::size_t(from)], points[std::size_t(to)]);
}

// Draws the outline as one open run of points. Callers that want it closed repeat the first point
// at the end.
void drawFlat(QorStreamKymo& stream, std::initializer_list<KyGePoint3d> outline)
{
  std::vector<KyGePoint3d> points(outline);
  stream.polyline3d(points.data(), std::uint32_t(points.size()), false, 0, nullptr);
}

// The solid form is a box: points 0 to 3 are the rear face, 4 to 7 the front face at the eye, and
// the last four pairs join them. The plan form is the box's footprint, a rectangle through points
// 0, 3, 7 and 4.
void drawBody(QorStreamKymo& stream, const Glyph& p, bool solid)
{
  if (solid)
    drawEdges(stream, p,
              {{0, 1},
               {1, 2},
               {2, 3},
               {3, 0},
               {4, 5},
               {5, 6},
               {6, 7},
               {7, 4},
               {3, 7},
               {2, 6},
               {0, 4},
               {1, 5}});
  else
    drawFlat(stream, {flat(p[0]), flat(p[3]), flat(p[7]), flat(p[4]), flat(p[0])});
}

// The solid form is a pyramid from the eye, point 17, to the frame corners 8 to 11. In plan the
// upper and lower corners coincide, so one corner per side is enough and the outline is a
// triangle.
void drawFieldOfView(QorStreamKymo& stream, const Glyph& p, bool solid)
{
  if (solid)
    drawEdges(stream, p,
              {{8, 9}, {9, 10}, {10, 11}, {11, 8}, {17, 8}, {17, 9}, {17, 10}, {17, 11}});
  else
    drawFlat(stream, {p[17], flat(p[11]), flat(p[8]), p[17]});
}

// The marker is a small pyramid with its tip on the target, point 18, and its base 12 to 15 on the
// camera's side.
void drawTarget(QorStreamKymo& stream, const Glyph& p, bool solid)
{
  if (solid)
    drawEdges(stream, p,
              {{12, 13}, {13, 14}, {14, 15}, {15, 12}, {18, 12}, {18, 13}, {18, 14}, {18, 15}});
  else
    drawFlat(stream, {flat(p[15]), p[18], flat(p[12]), flat(p[15])});
  // The line of sight from eye to target belongs to the target component and is drawn in both
  // forms, so hiding that component hides the line too.
  drawEdges(stream, p, {{17, 18}});
}

/// The drawing's text style of the host's "Standard" name; null without one.
KyDbObjectId standardTextStyle(const KyDbDatabase& db)
{
  KyDbObjectId id;
  if (KyDbOpenGuard<KyDbSymbolTable> styles(db.textStyleTableId(), KyDbOpenMode::eForRead); styles)
    styles->getAt(QorDict::standardName(), id);
  return id;
}
} // namespace

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispPropsCamera, QorDbDispProps, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispPropsCamera; }, "QOR_DISP_PROPS_CAMERA",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispPropsCamera, QorDbDispProps, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorDispRepTDataCamera, QorDispRepTData, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorDispRepTDataCamera; })
QOR_CLASS_INFO(QorDispRepTDataCamera, QorDispRepTData, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepCamera, QorDbDispRep, 23, 3, 129,
    []() -> KyRxObject* { return new QorDbDispRepCamera; }, "QOR_DISP_REP_CAMERA",
    kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepCamera, QorDbDispRep, gQorCoreModule, -1, -1);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbDispRepCamera, QorDbDispRep)

// ---- the properties ----

QorDbDispPropsCamera::QorDbDispPropsCamera() : mComponents(makeCameraComponents(this)) {}

// Returns null for an index outside the array. The array keeps ownership, so the pointer is good
// only while these properties stay open and their components are not replaced.
QorDispCompEnt* QorDbDispPropsCamera::componentAt(int index) const
{
  return index >= 0 && index < mComponents->count() ? QorDispCompEnt::cast(mComponents->at(index))
                                                    : nullptr;
}

// Zero and negative sizes are accepted because both have a meaning; only NaN and infinities are
// refused.
Kymo::ErrorStatus QorDbDispPropsCamera::setGlyphSize(double size)
{
  if (!std::isfinite(size))
    return Kymo::eInvalidInput;
  // A change within tolerance succeeds without asking for write access, so setting the same size
  // again works on an object open for read.
  if (std::abs(size - mGlyphSize) <= KyGeContext::gTol.equalPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mGlyphSize = size;
  return Kymo::eOk;
}

// The components are audited as well, but the returned status is that of the base class alone.
Kymo::ErrorStatus QorDbDispPropsCamera::audit(KyDbAuditInfo* info)
{
  const Kymo::ErrorStatus es = QorDbDispProps::audit(info);
  mComponents->audit(info);
  return es;
}

void QorDbDispPropsCamera::setDatabaseDefaults(KyDbDatabase* database)
{
  if (!isWriteEnabled())
    return;
  QorDbDispProps::setDatabaseDefaults(database);
  mComponents->setDatabaseDefaults(database);
}

void QorDbDispPropsCamera::setObjectDefaults(KyDbDatabase* database)
{
  QorDbDispProps::setObjectDefaults(database);
  mComponents->applyObjectDefaults(database);
}

// Appends to both lists in step, so a name and its component share the same position. The
// component pointers stay owned by these properties.
void QorDbDispPropsCamera::getDispComponents(std::vector<std::string>& names,
                                             std::vector<QorDispComp*>& components) const
{
  for (int i = 0; i < kCount; ++i) {
    names.push_back(qorCoreLabel(kCameraSlots[i].label, kCameraSlots[i].fallback));
    components.push_back(componentAt(i));
  }
}

// Writes the version, the size, then the components. qdfInFields reads by position, so the two
// must change together.
Kymo::ErrorStatus QorDbDispPropsCamera::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorDbDispProps::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  filer->writeDouble(mGlyphSize);
  return mComponents->qdfOutFields(filer);
}

Kymo::ErrorStatus QorDbDispPropsCamera::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  if (auto es = QorDbDispProps::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  double size = 0.0;
  filer->readDouble(&size);
  // The value is checked here because this path assigns the field directly and does not pass
  // through setGlyphSize.
  if (filer->filerStatus() == Kymo::eOk && !std::isfinite(size))
    return qorQdfFail(filer, Kymo::eInvalidInput, "a camera glyph size is damaged");
  if (auto es = qorQdfInCheckedArray(filer, this, mComponents, fitsCameraSlots,
                                     "camera display components are damaged");
      es != Kymo::eOk)
    return es;
  // Assigned only once the components have been accepted, so a failed read leaves the previous
  // size in place.
  mGlyphSize = size;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispPropsCamera::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorDbDispProps::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorDbDispPropsCamera", kCurrentVersion);
  filer->writeDouble(kGlyphSizeGroup, mGlyphSize);
  return mComponents->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorDbDispPropsCamera::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorDbDispProps::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorDbDispPropsCamera", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // The group callback can only say whether it consumed an item, so a failure inside the component
  // array travels out through this variable. It is tested before the general status and wins over
  // it.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kGlyphSizeGroup) {
      setGlyphSize(item.asDouble());
      return true;
    }
    return qorDxfInCheckedArray(filer, item, this, mComponents, fitsCameraSlots, arrayStatus);
  });
  if (arrayStatus != Kymo::eOk)
    return qorDxfFail(filer, arrayStatus);
  return es;
}

// ---- the representation ----

const KyRxClass* QorDbDispRepCamera::objectClass() const
{
  return QorDbCamera::desc();
}

const KyRxClass* QorDbDispRepCamera::dispPropsClass() const
{
  return QorDbDispPropsCamera::desc();
}

Kymo::ErrorStatus QorDbDispRepCamera::getCategoryName(std::string& name) const
{
  return qorDispRepCategoryName(0, name);
}

// Turns the stored setting into drawing units. Null properties, or ones of another class, count as
// size 0. With a view height of 200, half is 100: a stored 0 gives 5, a stored -10 gives 10, and a
// stored 10 is returned as it is without consulting the view.
double QorDbDispRepCamera::glyphSizeFor(const QorDbDispProps* props)
{
  const auto* camera = QorDbDispPropsCamera::cast(props);
  const double size = camera ? camera->glyphSize() : 0.0;
  if (size > 0.0)
    return size;
  QorAppEditorServices* services = QorCoreServices::editorServices();
  if (!services)
    return kFallbackGlyph;
  const double halfHeight = services->viewSize() / 2;
  return size == 0.0 ? kDefaultShare * halfHeight : -size / 100 * halfHeight;
}

// Used by the grip code, which runs outside a draw and so has to open the properties itself. They
// are closed again before returning, once the size has been worked out.
double QorDbDispRepCamera::glyphSize(const QorDbCamera& camera) const
{
  QorDbDispProps* props = nullptr;
  if (openDispPropsFor(&camera, props) != Kymo::eOk || !props)
    return kFallbackGlyph;
  const double size = QorDbDispPropsCamera::cast(props) ? glyphSizeFor(props) : kFallbackGlyph;
  props->close();
  return size;
}

// X runs along the line of sight with the eye at the origin. For size 30, target distance 100 and
// a field of view of 90 degrees, t is 10, h is 100 and v about 66.3: the body spans x from -10 to
// 0, the frame stands at x = 100, and the marker runs from x = 90 to 100. Reordering the points
// breaks the painters and both grip methods.
void QorDbDispRepCamera::makeGlyphPoints(const QorDbCamera& camera, double s, GlyphPoints& p)
{
  // A glyph-only camera in a database reaches just one glyph size ahead instead of to its real
  // target.
  const double e = camera.isGlyphOnly() && camera.database() ? s : camera.targetDistance();
  double h = e * std::tan(camera.fieldOfView() / 2);
  // A field of view near zero would collapse the frame into the line of sight, so a half width of
  // one unit stands in.
  if (std::abs(h) <= KyGeContext::gTol.equalPoint())
    h = 1.0;
  const double t = s / 3, v = h * kFrameRatio;
  p = {KyGePoint3d(-t, t, -t),
       {-t, t, t},
       {-t, -t, t},
       {-t, -t, -t},
       {0, t, -t},
       {0, t, t},
       {0, -t, t},
       {0, -t, -t},
       {e, h, -v},
       {e, h, v},
       {e, -h, v},
       {e, -h, -v},
       {e - t, t / 2, -t / 2},
       {e - t, t / 2, t / 2},
       {e - t, -t / 2, t / 2},
       {e - t, -t / 2, -t / 2},
       {1.5 * t, 1.5 * t, 1.5 * t},
       {0, 0, 0},
       {e, 0, 0}};
}

// The properties stay open after this returns because the component pointers lead into them;
// endDraw closes them. A camera whose properties cannot be opened still draws, with null
// components and the size for a stored 0.
Kymo::ErrorStatus QorDbDispRepCamera::beginDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  if (auto es = QorDbDispRep::beginDraw(stream, base); es != Kymo::eOk)
    return es;
  auto& data = static_cast<QorDispRepTDataCamera&>(*base);
  data.camera = QorDbCamera::cast(stream->currentObject());
  if (!data.camera)
    return Kymo::eInvalidInput;
  data.stream = stream;
  data.components = {};
  if (openDispPropsFor(data.camera, data.props) != Kymo::eOk)
    data.props = nullptr;
  if (const auto* props = QorDbDispPropsCamera::cast(data.props)) {
    for (int i = 0; i < QorDbDispPropsCamera::kCount; ++i)
      data.components[std::size_t(i)] = props->componentAt(i);
  } else if (data.props) {
    // Properties of another class are of no use here, so they are closed at once and cleared,
    // which keeps endDraw from closing them again.
    data.props->close();
    data.props = nullptr;
  }
  data.glyphSize = glyphSizeFor(data.props);
  return Kymo::eOk;
}

void QorDbDispRepCamera::endDraw(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataCamera&>(*base);
  if (data.props)
    data.props->close();
  data.props = nullptr;
  data.camera = nullptr;
  data.stream = nullptr;
  data.components = {};
  QorDbDispRep::endDraw(stream, base);
}

int QorDbDispRepCamera::drawGeometry(QorStreamKymo* stream, QorDispRepTData* base)
{
  auto& data = static_cast<QorDispRepTDataCamera&>(*base);
  if (!data.camera)
    return 0;
  if (stream->isPerspective() || !stream->drawsAuxiliaryGraphics())
    return 1;
  KyGeMatrix3d frame;
  data.camera->getEcs(frame);
  stream->pushModelTransform(frame);
  stream->pushSelectionMarker(kGlyphMarker);
  GlyphPoints points;
  makeGlyphPoints(*data.camera, data.glyphSize, points);
  KyGeVector3d looking;
  stream->viewDirection(looking);
  // The plan outlines are used only when the view direction points the same way as the camera's
  // normal. From any other direction, the exact opposite included, the 3D edges are drawn.
  const bool solid = !looking.isCodirectionalTo(data.camera->normal());
  using Part = void (*)(QorStreamKymo&, const Glyph&, bool);
  // The order follows the first three Index values, because i selects both the component and its
  // painter. The name has no entry here and is drawn separately.
  static constexpr Part kParts[] = {drawBody, drawFieldOfView, drawTarget};
  for (int i = 0; i < 3; ++i) {
    const QorDispCompEnt* component = data.components[std::size_t(i)];
    if (!beginDispComp(stream, component))
      continue;
    kParts[i](*stream, points, solid);
    endDispComp(stream, component);
  }
  stream->popModelTransform();
  stream->popSelectionMarker();
  // Comes after the pops because the text is placed in world coordinates; under the camera's frame
  // it would be transformed a second time.
  drawName(data);
  return 1;
}

void QorDbDispRepCamera::drawName(QorDispRepTDataCamera& data) const
{
  QorStreamKymo* stream = data.stream;
  const auto* host = QorStreamKyGi::cast(stream);
  if (!host || !host->viewportDraw() || stream->isDragging() || data.camera->name().empty())
    return;
  const QorDispCompEnt* component = data.components[QorDbDispPropsCamera::kName];
  if (!beginDispComp(stream, component))
    return;
  const KyGiViewport& view = host->viewportDraw()->viewport();
  KyGePoint3d eye, target;
  KyGeVector3d up;
  view.getCameraLocation(eye);
  view.getCameraTarget(target);
  view.getCameraUpVector(up);
  // Facing the viewer: the normal points back at the eye, the text runs to its right.
  const KyGeVector3d normal = eye - target;
  KyDbMText text;
  text.setDatabaseDefaults(stream->database());
  if (KyDbDatabase* db = stream->database()) {
    text.setLayer(db->layerZero());
    text.setLinetype(db->continuousLinetype());
    if (const KyDbObjectId style = standardTextStyle(*db); !style.isNull())
      text.setTextStyle(style);
  }
  text.setColorIndex(0);
  text.setLineWeight(-2);
  text.setWidth(0);
  text.setAttachment(KyDbMText::kBottomLeft);
  text.setTextHeight(data.glyphSize);
  text.setContents(data.camera->name());
  text.setNormal(normal.normal());
  // The negated cross product points to the viewer's right. With the eye on +Z and up along +Y,
  // normal x up is -X, so the text runs along +X.
  text.setDirection(-normal.crossProduct(up).normal());
  // A glyph size of 20 puts the text 15 units from the eye along each world axis, whichever way
  // the camera faces.
  const double lift = 0.75 * data.glyphSize;
  text.setLocation(data.camera->location() + KyGeVector3d(lift, lift, lift));
  stream->drawEntity(&text, true);
  endDispComp(stream, component);
}

// The order of the points is a contract with moveGripPointsAt: 0 is the eye, 1 the target, and 2
// to 5 are glyph points 8 to 11. The corners are moved from camera to world coordinates first.
Kymo::ErrorStatus QorDbDispRepCamera::getGripPoints(QorDbEntity* entity,
                                                    std::vector<KyGePoint3d>& points,
                                                    std::vector<int>&, std::vector<int>&)
{
  const auto* camera = QorDbCamera::cast(entity);
  if (!camera)
    return Kymo::eOk;
  points.push_back(camera->location());
  if (camera->isGlyphOnly())
    return Kymo::eOk;
  GlyphPoints glyph;
  makeGlyphPoints(*camera, glyphSize(*camera), glyph);
  KyGeMatrix3d frame;
  camera->getEcs(frame);
  for (int index : {18, 8, 9, 10, 11})
    points.push_back(glyph[std::size_t(index)].transformBy(frame));
  return Kymo::eOk;
}

// Works from the target, distance and glyph as they were before the drag. Duplicate indices count
// once, because they only set a flag.
Kymo::ErrorStatus QorDbDispRepCamera::moveGripPointsAt(QorDbEntity* entity,
                                                       const std::vector<int>& indices,
                                                       const KyGeVector3d& offset)
{
  if (offset.isZeroLength())
    return Kymo::eZeroLength;
  auto* camera = QorDbCamera::cast(entity);
  if (!camera)
    return Kymo::eOk;
  KyGePoint3d target = camera->target();
  const double distance = camera->targetDistance();
  GlyphPoints glyph;
  makeGlyphPoints(*camera, glyphSize(*camera), glyph);
  KyGeMatrix3d frame;
  camera->getEcs(frame);
  for (KyGePoint3d& point : glyph)
    point.transformBy(frame);
  std::array<bool, 6> moved{};
  for (int index : indices)
    if (index >= 0 && index < 6)
      moved[std::size_t(index)] = true;
  if (moved[0]) {
    camera->setLocation(camera->location() + offset);
    // The target is set again after the move so that dragging the eye leaves it where it was and
    // only the line of sight turns.
    camera->setTarget(target);
  }
  if (moved[1]) {
    target += offset;
    camera->setTarget(target);
  }
  for (int index = 2; index < 6; ++index) {
    if (!moved[std::size_t(index)])
      continue;
    const KyGePoint3d corner = glyph[std::size_t(8 + index - 2)] + offset;
    // Measures in plan only, by giving the target the corner's height. With the target 100 away
    // and a corner dragged to 50 beside it, c is 50 and the angle is 2 * atan(0.5), about 53
    // degrees. If the drag also has a Z part, c becomes about 41.7.
    double c = corner.distanceTo(KyGePoint3d(target.x, target.y, corner.z));
    if (offset.z != 0.0)
      c *= kLiftedCornerShare;
    // A corner dropped onto the target would give an angle of zero, so 1 radian is set instead.
    // When several corners move, each sets the angle in turn and the highest index decides.
    camera->setFieldOfView(c <= KyGeContext::gTol.equalPoint() ? 1.0 : 2 * std::atan(c / distance));
  }
  return Kymo::eOk;
}
