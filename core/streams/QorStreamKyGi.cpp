// QorStreamKyGi.cpp - the stream to the host's graphics: attaching a draw
// context, the trait cache, and the primitives handed to the host whole.
#include "QorStreamKyGi.h"

#include <algorithm>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbPolyline.h"
#include "KyGeCircArc3d.h"
#include "KyRxClass.h"
#include "OrvDrawableTraits.h"
#include "QorAppEditorServices.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorDbEntity.h"
#include "QorDispRepMgr.h"
#include "QorStreamShell.h"

// Passes the stream's primitives to the host's geometry, sending the current traits ahead of them
// when they differ from the last ones sent. attach binds one world or viewport draw, seeds the
// stream from the host's traits and resets the record of what was sent; until then there is no
// geometry and the primitives draw nothing. Each primitive fetches the geometry, runs applyTraits
// and only then calls the host. Questions about regeneration, deviation and view go to the same
// context, with fallbacks for a stream that has none. qorStreamDrawEntity ties this together for
// one host entity, on a pooled or a local stream.
KYRX_DEFINE_MEMBERS(QorStreamKyGi, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamKyGi; })
QOR_CLASS_INFO(QorStreamKyGi, QorStreamKymo, gQorCoreModule, -1, -1);

namespace {

/// Edge and face attributes with by-block entries replaced, refilled in
/// place for every shell so that drawing shells costs no allocation.
struct QorShellAttributeBuffer {
  KyGiEdgeData edges;
  KyGiFaceData faces;
  std::vector<std::int16_t> edgeColors, faceColors;
  std::vector<KyDbObjectId> edgeLayers, edgeLinetypes, faceLayers;

  static QorShellAttributeBuffer& acquire()
  {
    // One instance serves all streams. Pointers into it hold only until the next shell or mesh
    // refills it, so they must not be kept after the host call.
    static QorShellAttributeBuffer buffer;
    return buffer;
  }
};

/// Copies `count` values into `out`, each `from` replaced by `to`; false
/// (and `out` left alone) when none equals `from`.
template <class T>
bool replaced(const T* values, std::uint32_t count, const T& from, const T& to, std::vector<T>& out)
{
  // A null array or a count of 0 also ends here, so callers can pass optional attribute arrays
  // unchecked.
  if (!values || std::find(values, values + count, from) == values + count)
    return false;
  out.assign(values, values + count);
  std::replace(out.begin(), out.end(), from, to);
  return true;
}

/// The same as a new array, or none.
template <class T>
std::optional<std::vector<T>> replacedCopy(const T* values, std::uint32_t count, const T& from,
                                           const T& to)
{
  std::vector<T> out;
  if (!replaced(values, count, from, to, out))
    return std::nullopt;
  return out;
}

} // namespace

std::optional<std::vector<std::int16_t>>
qorReplaceByBlockColors(std::uint32_t count, const std::int16_t* colors, std::int16_t index)
{
  // Colours {0, 1, 0} with index 3 become {3, 1, 3}; {1, 2} gives no array, and the caller goes on
  // with its own.
  return replacedCopy(colors, count, std::int16_t(0), index);
}

std::optional<std::vector<KyDbObjectId>> qorReplaceObjectIds(std::uint32_t count,
                                                             const KyDbObjectId* ids,
                                                             KyDbObjectId from, KyDbObjectId to)
{
  return replacedCopy(ids, count, from, to);
}

QorStreamKyGi::QorStreamKyGi() = default;

QorStreamKyGi::QorStreamKyGi(KyDbDatabase* database) : QorStreamKymo(database)
{
  // No draw context is bound here: the stream draws nothing until setWorldDraw or setViewportDraw
  // gives it one.
  setSkipOffLayers(true);
  setResolveByBlock(true);
  setResolveByLayerColors(false);
}

QorStreamKyGi::QorStreamKyGi(KyDbDatabase* database, KyGiWorldDraw* worldDraw)
    : QorStreamKymo(database)
{
  setSkipOffLayers(false);
  setResolveByBlock(true);
  setResolveByLayerColors(false);
  attach(worldDraw, nullptr);
}

QorStreamKyGi::QorStreamKyGi(KyDbDatabase* database, KyGiViewportDraw* viewportDraw)
    : QorStreamKymo(database)
{
  setSkipOffLayers(false);
  setResolveByBlock(true);
  setResolveByLayerColors(false);
  attach(nullptr, viewportDraw);
}

void QorStreamKyGi::setWorldDraw(KyGiWorldDraw* worldDraw)
{
  // The reset has to come before attach, which seeds the stream with the new host's traits.
  reset();
  attach(worldDraw, nullptr);
}

void QorStreamKyGi::setViewportDraw(KyGiViewportDraw* viewportDraw)
{
  reset();
  attach(nullptr, viewportDraw);
  // This must follow attach, because the plot question is answered by the newly bound context.
  // While layer resolving is on, applyTraits leaves the host's layer alone.
  setResolveByLayerColors(isPlotGeneration());
}

void QorStreamKyGi::attach(KyGiWorldDraw* worldDraw, KyGiViewportDraw* viewportDraw)
{
  mWorldDraw = worldDraw;
  // At most one of the two pointers is set, and a world draw wins over a viewport draw.
  mViewportDraw = worldDraw ? nullptr : viewportDraw;
  const KyGiCommonDraw* draw = context();
  // The traits belong to the draw context and are only borrowed, so the stream must be attached
  // anew before it draws in another host call.
  mTraits = draw ? &draw->subEntityTraits() : nullptr;
  // Defaults go in first, since the viewport's answer below replaces them only in some cases.
  mShaded = false;
  mBodyDisplayMode = 1;
  if (mViewportDraw)
    takeViewportBodyDisplayMode();
  // The visualisation host renders: bodies go to it with their materials.
  mRenderTraits = mTraits && mTraits->isKindOf(OrvDrawableTraits::desc())
                      ? static_cast<OrvDrawableTraits*>(mTraits)
                      : nullptr;
  // This comes after the viewport's mode and overrides it: with render traits the mode is 10
  // whatever the editor answered.
  if (mRenderTraits) {
    mShaded = true;
    mBodyDisplayMode = 10;
  }
  // The record starts with a colour method of none and a linetype scale of -1.0, which ordinary
  // traits do not match, so the first primitive sends the set instead of relying on what the host
  // happens to hold.
  mLast = Traits{};
  mLast.color.setColorMethod(KyCm::kNone);
  mLast.lineWeight = 0;
  mLast.linetypeScale = -1.0;
  mLast.plotStyleType = KyDb::kPlotStyleNameById;
  if (!mTraits)
    return;
  // The stream starts from what the host has set, so an entity that sets no traits of its own is
  // drawn with the host's.
  Seed values;
  values.layer = mTraits->layerId();
  values.color.setColorIndex(mTraits->color());
  values.linetype = mTraits->lineTypeId();
  values.fill = mTraits->fillType();
  values.lineWeight = mTraits->lineWeight();
  values.linetypeScale = mTraits->lineTypeScale();
  values.plotStyleType = mTraits->getPlotStyleNameId(values.plotStyle);
  seed(values);
  // Fill is compared on its own in applyTraits. Recording the host's value as already sent means
  // it goes out only once the stream's fill becomes different.
  mLast.fill = mTraits->fillType();
}

// The editor knows how each window shows bodies; without it a shaded
// regeneration shades them.
void QorStreamKyGi::takeViewportBodyDisplayMode()
{
  // Needs a viewport draw; attach calls it only when there is one.
  const int regen = mViewportDraw->regenType();
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const std::int16_t window = mViewportDraw->viewport().windowId();
  if (editor && window != 0) {
    mBodyDisplayMode = editor->displayModeFor(window, regen);
    // Modes 4 to 7 and 9 count as shaded; 3 and 8, for example, do not.
    mShaded = (mBodyDisplayMode >= 4 && mBodyDisplayMode <= 7) || mBodyDisplayMode == 9;
  } else if (regen == kKyGiShadedDisplay) {
    mShaded = true;
    mBodyDisplayMode = 9;
  }
  // Applies to a mode from the editor as well as to the default: mode 1 under a hide or shade
  // command becomes 8, while a mode of 5 stays. The shaded flag is not touched.
  if (mBodyDisplayMode == 1 && regen == kKyGiHideOrShadeCommand)
    mBodyDisplayMode = 8;
}

void QorStreamKyGi::setRenderTraitsOwnerName(const char* name, const char* value)
{
  if (mRenderTraits && objectDepth() < 2)
    mRenderTraits->setOwnerName(name, value);
}

void QorStreamKyGi::setRenderTraitsBlockName(const char* name, const char* value)
{
  // Unlike the owner name, the block name is passed on at any object depth.
  if (mRenderTraits)
    mRenderTraits->setBlockName(name, value);
}

void QorStreamKyGi::setDrawingMaterialBody(bool on)
{
  if (mRenderTraits)
    mRenderTraits->setDrawingMaterialBody(on);
}

const KyGiCommonDraw* QorStreamKyGi::context() const
{
  if (mWorldDraw)
    return mWorldDraw;
  return mViewportDraw;
}

KyGiGeometry* QorStreamKyGi::geometry() const
{
  if (mWorldDraw)
    return &mWorldDraw->geometry();
  return mViewportDraw ? &mViewportDraw->geometry() : nullptr;
}

KyGeVector3d QorStreamKyGi::upVector() const
{
  KyGeVector3d up = KyGeVector3d::kYAxis;
  if (mViewportDraw && !mWorldDraw)
    mViewportDraw->viewport().getCameraUpVector(up);
  return up;
}

QorStreamKyGi::Traits QorStreamKyGi::currentTraits() const
{
  Traits now;
  now.marker = currentSelectionMarker();
  now.layer = currentLayer();
  now.color = currentColor();
  now.linetype = currentLinetype();
  now.fill = currentFillType();
  now.lineWeight = currentLineWeight();
  now.linetypeScale = currentLinetypeScale();
  now.plotStyleType = currentPlotStyle(now.plotStyle);
  return now;
}

int QorStreamKyGi::applyTraits()
{
  // Having no traits to set is not a reason to stop, so this answers 0 as well.
  if (!mTraits)
    return 0;
  // One difference sends the whole set except the fill, which is sent only if it changed itself. A
  // new colour alone therefore repeats layer, linetype and weight too.
  const Traits now = currentTraits();
  if (!(now == mLast)) {
    // Drawing for a plot, the host keeps the layer of the entity it draws.
    if (!resolveByLayer()) {
      // The plot style is put to by-block before the layer is set, and the stream's own style
      // follows further down; keep the final plot style call after this block or it would be
      // overwritten.
      mTraits->setPlotStyleName(KyDb::kPlotStyleNameByBlock, KyDbObjectId());
      mTraits->setLayer(now.layer);
    }
    // A colour that is still by block here has nothing left to resolve against and is sent as
    // index 7.
    if (now.color.isByBlock() || (now.color.isByACI() && now.color.colorIndex() == 0))
      mTraits->setColor(7);
    else
      mTraits->setTrueColor(now.color.entityColor());
    mTraits->setLineType(now.linetype);
    if (now.fill != mLast.fill)
      mTraits->setFillType(KyGiFillType(now.fill));
    mTraits->setLineWeight(KyDb::LineWeight(now.lineWeight));
    mTraits->setLineTypeScale(now.linetypeScale);
    mTraits->setPlotStyleName(KyDb::PlotStyleNameType(now.plotStyleType), now.plotStyle);
    mTraits->setSelectionMarker(now.marker);
    // Recorded only after sending, because the fill test above still needs the previous values.
    mLast = now;
  }
  // Thickness is not part of the compared traits, so it is sent for every primitive, even when
  // nothing else changed.
  mTraits->setThickness(thickness());
  return 0;
}

void QorStreamKyGi::circArcPrimitive(const KyGeCircArc3d& arc)
{
  KyGiGeometry* g = geometry();
  // Geometry is tested first, so no traits go out when nothing can be drawn. A non-zero answer
  // from applyTraits, which derived streams may override, suppresses the primitive.
  if (!g || applyTraits() != 0)
    return;
  if (arc.isClosed()) {
    g->circle(arc.center(), arc.radius(), arc.normal());
    return;
  }
  // The host takes a start vector and a sweep instead of two angles. With radius 2, the reference
  // along x, the normal along z and angles from 90 to 180 degrees, the start is (0, 2, 0) and the
  // sweep 90 degrees.
  const KyGeVector3d start = arc.refVec().rotateBy(arc.startAng(), arc.normal()) * arc.radius();
  g->circularArc(arc.center(), arc.radius(), arc.normal(), start, arc.endAng() - arc.startAng(),
                 kKyGiArcSimple);
}

void QorStreamKyGi::polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                                     std::uint32_t count)
{
  KyGiGeometry* g = geometry();
  if (!g || !points || count == 0 || applyTraits() != 0)
    return;
  // One face of all the points, its edges shown as the flags say.
  std::vector<std::int32_t>& faces = mPolygonFaces;
  std::vector<std::uint8_t>& flags = mPolygonEdges;
  // The face list is the corner count followed by the corner indices: 4 points give {4, 0, 1, 2,
  // 3}, hence count + 1 entries.
  faces.resize(count + 1);
  faces[0] = std::int32_t(count);
  for (std::uint32_t i = 0; i < count; ++i)
    faces[i + 1] = std::int32_t(i);
  // Every edge starts visible, which is the result when the caller gives no flags.
  flags.assign(count, 1);
  if (visibility)
    for (std::uint32_t i = 0; i < count; ++i)
      flags[i] = std::uint8_t(visibility[i] & 0xFF);
  KyGiEdgeData edges;
  edges.setVisibility(flags.data());
  g->shell(count, points, count + 1, faces.data(), &edges, nullptr, nullptr, nullptr);
}

// Only areas and lists filled always become the host's polygons: a polygon
// is a face in shaded views, and a closed outline (a hatch's boundary on a
// body's face) filled as one would cover what it outlines.
void QorStreamKyGi::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed,
                                      int kind, const KyGeVector3d* normal)
{
  KyGiGeometry* g = geometry();
  if (!g || !points || count == 0 || applyTraits() != 0)
    return;
  const bool face = kind == kQorPointsArea || currentFillType() == kKyGiFillAlways;
  if (closed && count >= 2 && face) {
    g->polygon(count, points);
  } else if (closed && count >= 2) {
    // The host's polyline has no closed flag here, so the first point is repeated at the end: 3
    // corners go out as 4 points. The copy is needed because the caller's array cannot be
    // extended.
    mOutline.assign(points, points + count);
    mOutline.push_back(points[0]);
    g->polyline(count + 1, mOutline.data(), normal, -1);
  } else {
    // Open runs come here, and so does a closed one of a single point, which has no outline to
    // close.
    g->polyline(count, points, normal, -1);
  }
}

void QorStreamKyGi::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  KyGiGeometry* g = geometry();
  if (!g || applyTraits() != 0)
    return;
  const KyGePoint3d points[2] = {from, to};
  // Ends that coincide go out as a polyline of one point, not as a segment of no length.
  g->polyline(from.isEqualTo(to) ? 1 : 2, points, nullptr, -1);
}

void QorStreamKyGi::shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                                   std::uint32_t faceListSize, const std::int32_t* faceList,
                                   const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                                   const KyGiVertexData* vertexData)
{
  KyGiGeometry* g = geometry();
  if (!g || applyTraits() != 0)
    return;
  // Without edge or face data there is nothing by block to replace, so the caller's arrays go
  // straight through.
  if (!edgeData && !faceData) {
    g->shell(vertexCount, points, faceListSize, faceList, nullptr, nullptr, vertexData, nullptr);
    return;
  }
  // By-block entries take the stream's current values. Face data holds one
  // entry per face-list entry, hole loops included, as the edge count does.
  QorShellAttributeBuffer& buffer = QorShellAttributeBuffer::acquire();
  // The attribute arrays carry no lengths of their own; the counts from the face list bound how
  // far they are read.
  std::uint32_t edgeCount = 0, faceCount = 0;
  qorCountShellFaces(faceListSize, faceList, edgeCount, faceCount);
  const auto index = std::int16_t(currentColorIndex());
  const KyDbObjectId layer = currentLayer(), linetype = currentLinetype();
  const KyDbObjectId layerZero = database() ? database()->layerZero() : KyDbObjectId();
  const KyDbObjectId byBlock = database() ? database()->byBlockLinetype() : KyDbObjectId();
  if (edgeData) {
    // The three replacements are separate statements so that each one runs and fills its own
    // buffer; joined by || in one condition, the later ones would be skipped after the first
    // success.
    const bool colors =
        replaced(edgeData->colors(), edgeCount, std::int16_t(0), index, buffer.edgeColors);
    const bool layers =
        replaced(edgeData->layerIds(), edgeCount, layerZero, layer, buffer.edgeLayers);
    const bool linetypes =
        replaced(edgeData->linetypeIds(), edgeCount, byBlock, linetype, buffer.edgeLinetypes);
    if (colors || layers || linetypes) {
      // Starting from an empty object drops pointers left by the previous shell. Arrays without
      // by-block entries still point at the caller's data, so they must outlive the shell call.
      buffer.edges = KyGiEdgeData();
      buffer.edges.setColors(colors ? buffer.edgeColors.data() : edgeData->colors());
      buffer.edges.setLayers(layers ? buffer.edgeLayers.data() : edgeData->layerIds());
      buffer.edges.setLineTypes(linetypes ? buffer.edgeLinetypes.data() : edgeData->linetypeIds());
      buffer.edges.setSelectionMarkers(edgeData->selectionMarkers());
      buffer.edges.setVisibility(edgeData->visibility());
      // Only the local pointer changes; the caller's edge data stays as it was.
      edgeData = &buffer.edges;
    }
  }
  if (faceData) {
    const bool colors =
        replaced(faceData->colors(), faceCount, std::int16_t(0), index, buffer.faceColors);
    const bool layers =
        replaced(faceData->layerIds(), faceCount, layerZero, layer, buffer.faceLayers);
    if (colors || layers) {
      // Every attribute to be kept has to be set again here, because the emptied object carries
      // over nothing from the caller's.
      buffer.faces = KyGiFaceData();
      buffer.faces.setColors(colors ? buffer.faceColors.data() : faceData->colors());
      buffer.faces.setLayers(layers ? buffer.faceLayers.data() : faceData->layerIds());
      buffer.faces.setNormals(faceData->normals());
      buffer.faces.setSelectionMarkers(faceData->selectionMarkers());
      buffer.faces.setVisibility(faceData->visibility());
      faceData = &buffer.faces;
    }
  }
  g->shell(vertexCount, points, faceListSize, faceList, edgeData, faceData, vertexData, nullptr);
}

void QorStreamKyGi::textPrimitive(const KyGePoint3d& position, const KyGeVector3d& normal,
                                  const KyGeVector3d& direction, const char* message,
                                  std::int32_t length, bool raw, const KyGiTextStyle& style)
{
  KyGiGeometry* g = geometry();
  if (!g || applyTraits() != 0)
    return;
  g->text(position, normal, direction, message, length, raw, style);
}

void QorStreamKyGi::meshPrimitive(std::uint32_t rows, std::uint32_t columns,
                                  const KyGePoint3d* points, const KyGiEdgeData* edgeData,
                                  const KyGiFaceData* faceData, const KyGiVertexData* vertexData)
{
  KyGiGeometry* g = geometry();
  if (!g || applyTraits() != 0)
    return;
  QorShellAttributeBuffer& buffer = QorShellAttributeBuffer::acquire();
  const auto index = std::int16_t(currentColorIndex());
  // For 3 rows and 4 columns this gives 4 * 2 + 3 * 3 = 17 edges and 2 * 3 = 6 faces. The test for
  // 0 keeps the unsigned rows - 1 from wrapping round to a huge count.
  const std::uint32_t edges = rows && columns ? columns * (rows - 1) + rows * (columns - 1) : 0;
  const std::uint32_t faces = rows && columns ? (rows - 1) * (columns - 1) : 0;
  // Declared outside the branches because the mesh call at the end may still point at them.
  KyGiEdgeData edgeCopy;
  KyGiFaceData faceCopy;
  if (edgeData && replaced(edgeData->colors(), edges, std::int16_t(0), index, buffer.edgeColors)) {
    // The whole object is copied and only its colours redirected, so the other attributes reach
    // the host as given; layers and linetypes are not replaced for meshes.
    edgeCopy = *edgeData;
    edgeCopy.setColors(buffer.edgeColors.data());
    edgeData = &edgeCopy;
  }
  if (faceData && replaced(faceData->colors(), faces, std::int16_t(0), index, buffer.faceColors)) {
    faceCopy = *faceData;
    faceCopy.setColors(buffer.faceColors.data());
    faceData = &faceCopy;
  }
  g->mesh(rows, columns, points, edgeData, faceData, vertexData);
}

void QorStreamKyGi::plinePrimitive(const KyDbPolyline& polyline, std::uint32_t fromIndex,
                                   std::uint32_t segmentCount)
{
  KyGiGeometry* g = geometry();
  // The traits go out before the choice below, so both ways of drawing start from the same state.
  if (!g || applyTraits() != 0)
    return;
  // Graphics saved for proxies keep no lightweight polylines: they go as pieces.
  if (mWorldDraw && mWorldDraw->regenType() == kKyGiSaveWorldDrawForProxy)
    QorStreamKymo::plinePrimitive(polyline, fromIndex, segmentCount);
  else
    g->pline(polyline, fromIndex, segmentCount);
}

void QorStreamKyGi::xlinePrimitive(const KyGePoint3d& first, const KyGePoint3d& second)
{
  KyGiGeometry* g = geometry();
  if (g && applyTraits() == 0)
    g->xline(first, second);
}

void QorStreamKyGi::rayPrimitive(const KyGePoint3d& base, const KyGePoint3d& through)
{
  KyGiGeometry* g = geometry();
  if (g && applyTraits() == 0)
    g->ray(base, through);
}

// The draw context's regeneration and the viewport's body mode decide, not
// the base's draw mode.
bool QorStreamKyGi::wantsMappedOutput() const
{
  // False for one combination only: a shaded regeneration with body mode 3. Mode 3 under another
  // regeneration still answers true.
  return !(regenType() == kKyGiShadedDisplay && bodyDisplayMode() == 3);
}

bool QorStreamKyGi::viewportCamera(KyGePoint3d& location, KyGePoint3d& target,
                                   KyGeVector3d& up) const
{
  // The three results are left untouched when there is no viewport draw.
  if (!mViewportDraw)
    return false;
  const KyGiViewport& viewport = mViewportDraw->viewport();
  viewport.getCameraLocation(location);
  viewport.getCameraTarget(target);
  viewport.getCameraUpVector(up);
  return true;
}

bool QorStreamKyGi::isPerspective() const
{
  return mViewportDraw && mViewportDraw->viewport().isPerspective();
}

bool QorStreamKyGi::pushSelectionMarker(std::intptr_t marker)
{
  // The base records the marker first. Spoiling the recorded one then makes the next comparison in
  // applyTraits fail, so a host entity that changed the traits behind the stream's back cannot
  // leave the record stale.
  QorStreamKymo::pushSelectionMarker(marker);
  if (!familyGeometry())
    mLast.marker = -1;
  return familyGeometry();
}

void QorStreamKyGi::viewDirection(KyGeVector3d& direction) const
{
  // A pushed direction comes before everything the editor or the viewport could say.
  if (pushedViewDirection(direction))
    return;
  direction = KyGeVector3d::kZAxis;
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  // Without an editor the z axis set above stands, even if a viewport draw is bound.
  if (!editor || editor->getDocumentViewDirection(direction, database()))
    return;
  if (mWorldDraw) {
    editor->currentViewDirection(direction);
  } else if (mViewportDraw) {
    KyGePoint3d camera, target;
    mViewportDraw->viewport().getCameraLocation(camera);
    mViewportDraw->viewport().getCameraTarget(target);
    // A camera on its own target gives no direction, so the base answers. Otherwise the vector
    // runs from target to camera and is not normalised: camera (0, 0, 10) over the origin gives
    // (0, 0, 10).
    if ((camera - target).isZeroLength())
      QorStreamKymo::viewDirection(direction);
    else
      direction = camera - target;
  }
}

int QorStreamKyGi::regenType() const
{
  const KyGiCommonDraw* draw = context();
  return draw ? draw->regenType() : kKyGiStandardDisplay;
}

bool QorStreamKyGi::regenAbort() const
{
  const KyGiCommonDraw* draw = context();
  return draw && draw->regenAbort();
}

double QorStreamKyGi::deviation(KyGiDeviationType type, const KyGePoint3d& point) const
{
  const KyGiCommonDraw* draw = context();
  const double value = draw ? draw->deviation(type, point) : 0.5;
  // Written as a test for greater than 0, so a value that is not a number also ends up as 0.5, as
  // do 0 and negative answers.
  return value > 0.0 ? value : 0.5;
}

std::uint32_t QorStreamKyGi::numberOfIsolines() const
{
  if (const KyGiCommonDraw* draw = context())
    return draw->numberOfIsolines();
  // Without a draw context the drawing's own setting counts, and 3 when there is no drawing
  // either.
  return database() ? std::uint32_t(database()->isolines()) : 3;
}

bool QorStreamKyGi::isDragging() const
{
  const KyGiCommonDraw* draw = context();
  return draw && draw->isDragging();
}

bool QorStreamKyGi::isPlotGeneration() const
{
  auto* draw = const_cast<KyGiCommonDraw*>(context());
  if (!draw)
    return QorStreamKymo::isPlotGeneration();
  // A draw whose host context is null counts as not plotting; the base is asked only when no draw
  // is bound at all.
  const KyGiContext* host = draw->context();
  return host && host->isPlotGeneration();
}

double QorStreamKyGi::circleDeviation(const KyGePoint3d& point) const
{
  if (const KyGiCommonDraw* draw = context())
    return draw->deviation(kKyGiMaxDevForCircle, point);
  // The drawing's facet resolution stands in for a missing draw context, and 0.5 for a missing
  // drawing.
  return database() ? database()->facetres() : 0.5;
}

double QorStreamKyGi::facetDeviation(const KyGePoint3d& point) const
{
  if (const KyGiCommonDraw* draw = context())
    return draw->deviation(kKyGiMaxDevForFacet, point);
  return database() ? database()->facetres() : 0.5;
}

void QorStreamKyGi::pushClipBoundary(const KyGiClipBoundary* boundary)
{
  KyGiGeometry* g = geometry();
  if (!g || !boundary)
    return;
  if (!isTransformActive()) {
    g->pushClipBoundary(boundary);
    return;
  }
  KyGiClipBoundary moved = *boundary;
  // The host sees points after the model transform M, while the boundary expects them before it.
  // Multiplying by the inverse on the right undoes M first: under a shift of 10 along x, a host
  // point at x = 12 is clipped as x = 2.
  moved.xToClipSpace = boundary->xToClipSpace * inverseModelTransform();
  moved.xInverseBlockRefXForm = boundary->xInverseBlockRefXForm * inverseModelTransform();
  // The adjusted copy lives only until this function returns, so the host gets it for the length
  // of the call.
  g->pushClipBoundary(&moved);
}

void QorStreamKyGi::popClipBoundary()
{
  // Pops whenever there is geometry, so it must be paired with a push that really handed over a
  // boundary; a push of null hands over none.
  if (KyGiGeometry* g = geometry())
    g->popClipBoundary();
}

bool qorStreamDrawEntity(const KyDbEntity& entity, KyGiWorldDraw& worldDraw)
{
  // A family entity chooses its set per viewport.
  if (const QorDbEntity* family = QorDbEntity::cast(&entity))
    return family->worldDraw(&worldDraw);
  KyDbDatabase* database = entity.database();
  const QorCoreServices* services = QorCoreServices::existingInstance();
  const QorDispRepMgr* manager = services ? services->dispRepMgr(database) : nullptr;
  // Both kinds of stream are drawn the same way: the display manager picks the representation if
  // there is one, otherwise the entity is drawn directly with its properties pushed.
  auto draw = [&](QorStreamKyGi& stream) {
    if (manager)
      manager->drawEntity(&stream, entity);
    else
      stream.drawEntity(&entity, true);
  };
  if (QorStreamKyGi* pooled = services ? services->acquireStream(database) : nullptr) {
    // A pooled stream may still hold the state and the draw context of an earlier call, so it is
    // re-targeted before anything is drawn.
    pooled->setWorldDraw(&worldDraw);
    draw(*pooled);
    // The stream goes back to the pool once the drawing is done and must not be touched after
    // this.
    services->releaseStream(pooled);
    return true;
  }
  // With no services or no pooled stream to be had, a stream is built around this one draw call
  // and ends with it.
  QorStreamKyGi stream(database, &worldDraw);
  draw(stream);
  return true;
}
