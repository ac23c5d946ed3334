// QorGiAdapters.cpp - the host's graphics interfaces served by a stream.
#include "QorGiAdapters.h"

#include "KyDbHatch.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorStreamKyGi.h"

// Lets a drawable written for the host's drawing interfaces draw into a stream. A draw adapter
// hands out its traits, context and geometry, which all hold a reference to the same stream, so a
// trait set through one is in force for what the next geometry call draws. The adapters keep no
// drawing state of their own: setters and geometry calls change the stream, and getters read it
// back. Only the viewport side may also reach a host viewport draw, taken from the stream when the
// adapter is built, and it falls back to fixed answers without one. The stream must outlive the
// adapters.
KYRX_DEFINE_MEMBERS(QorGiSubEntityTraits, KyGiDrawableTraits, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorGiContext, KyGiContext, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorGiViewport, KyGiViewport, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorGiWorldGeometry, KyGiWorldGeometry, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorGiViewportGeometry, KyGiViewportGeometry, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorGiWorldDraw, KyGiWorldDraw, 0, nullptr)
KYRX_DEFINE_MEMBERS(QorGiViewportDraw, KyGiViewportDraw, 0, nullptr)
QOR_CLASS_INFO(QorGiSubEntityTraits, KyGiDrawableTraits, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorGiContext, KyGiContext, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorGiViewport, KyGiViewport, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorGiWorldGeometry, KyGiWorldGeometry, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorGiViewportGeometry, KyGiViewportGeometry, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorGiWorldDraw, KyGiWorldDraw, gQorCoreModule, -1, -1);
QOR_CLASS_INFO(QorGiViewportDraw, KyGiViewportDraw, gQorCoreModule, -1, -1);

void qorDrawThroughAdapters(QorStreamKymo& stream, KyGiDrawable& drawable, bool setAttributes)
{
  // Stays false unless the world draw reports that it finished, and false is what leads to the
  // viewport draw below.
  bool done = false;
  {
    QorGiWorldDraw worldDraw(stream);
    // Must come before the world draw, so that the geometry is drawn with these traits. They are
    // set on the stream, not in the adapter, so they outlast this block, and the viewport pass
    // needs no second call.
    if (setAttributes)
      drawable.setAttributes(static_cast<KyGiDrawableTraits*>(&worldDraw.subEntityTraits()));
    done = drawable.worldDraw(&worldDraw);
  }
  if (!done) {
    QorGiViewportDraw viewportDraw(stream);
    drawable.viewportDraw(&viewportDraw);
  }
}

// Traits: a setter replaces the top of its stack through the stream's push,
// so the stream's resolution applies.

void QorGiSubEntityTraits::setColor(std::uint16_t colorIndex)
{
  // Pop before push keeps the stack at the same depth, so a drawable may set a colour any number
  // of times without unbalancing whoever pushed the entry. The other popping setters rely on the
  // same pairing.
  mStream.popColor();
  mStream.pushColorIndex(colorIndex);
}

void QorGiSubEntityTraits::setTrueColor(const KyCmEntityColor& color)
{
  KyCmColor value;
  // The conversion is tried before the stack is touched: a colour that can't be converted leaves
  // the current one in force.
  if (value.setEntityColor(color) != Kymo::eOk)
    return;
  mStream.popColor();
  mStream.pushColor(value);
}

void QorGiSubEntityTraits::setLayer(KyDbObjectId layer)
{
  mStream.popLayer();
  mStream.pushLayer(layer);
}

void QorGiSubEntityTraits::setLineType(KyDbObjectId linetype)
{
  mStream.popLinetype();
  mStream.pushLinetype(linetype);
}

// A drawable's markers are taken only from a host hatch under the module's switch.
void QorGiSubEntityTraits::setSelectionMarker(std::intptr_t marker)
{
  // Both conditions must hold, the switch and a hatch as the stream's current object. Otherwise
  // the call is dropped and the marker on top of the stack stays.
  if (!qorHatchSelectionMarkers() || !KyDbHatch::cast(mStream.currentObject()))
    return;
  mStream.popSelectionMarker();
  mStream.pushSelectionMarker(marker);
}

void QorGiSubEntityTraits::setFillType(KyGiFillType fill)
{
  mStream.popFillType();
  mStream.pushFillType(fill);
}

void QorGiSubEntityTraits::setLineWeight(KyDb::LineWeight weight)
{
  mStream.popLineWeight();
  mStream.pushLineWeight(weight);
}

void QorGiSubEntityTraits::setLineTypeScale(double scale)
{
  mStream.popLinetypeScale();
  mStream.pushLinetypeScale(scale);
}

void QorGiSubEntityTraits::setThickness(double thickness)
{
  // Thickness is a plain value on the stream, not a stack, so there is nothing to pop and the
  // former value is overwritten.
  mStream.setThickness(thickness);
}

void QorGiSubEntityTraits::setPlotStyleName(KyDb::PlotStyleNameType type, KyDbObjectId id)
{
  mStream.popPlotStyle();
  mStream.pushPlotStyle(type, id);
}

std::uint16_t QorGiSubEntityTraits::color() const
{
  // Reads the same current colour as trueColor(), here reduced to its index.
  return mStream.currentColor().colorIndex();
}

KyCmEntityColor QorGiSubEntityTraits::trueColor() const
{
  return mStream.currentColor().entityColor();
}

KyDbObjectId QorGiSubEntityTraits::layerId() const
{
  return mStream.currentLayer();
}

KyDbObjectId QorGiSubEntityTraits::lineTypeId() const
{
  return mStream.currentLinetype();
}

KyGiFillType QorGiSubEntityTraits::fillType() const
{
  return KyGiFillType(mStream.currentFillType());
}

KyDb::LineWeight QorGiSubEntityTraits::lineWeight() const
{
  return KyDb::LineWeight(mStream.currentLineWeight());
}

double QorGiSubEntityTraits::lineTypeScale() const
{
  return mStream.currentLinetypeScale();
}

double QorGiSubEntityTraits::thickness() const
{
  return mStream.thickness();
}

KyDb::PlotStyleNameType QorGiSubEntityTraits::getPlotStyleNameId(KyDbObjectId& id) const
{
  // The answer has two parts: the stream fills in the id through the reference, and the returned
  // number is cast to the host's type.
  return KyDb::PlotStyleNameType(mStream.currentPlotStyle(id));
}

const KyGiMapper* QorGiSubEntityTraits::mapper() const
{
  // One mapper is shared by all traits objects and built on the first call, so the returned
  // pointer stays valid after the traits object is gone.
  static const QorGiMapper processMapper;
  return &processMapper;
}

KyDbDatabase* QorGiContext::database() const
{
  return mStream.database();
}

// Geometry: the host's calls become the stream's host-style calls. Every
// drawing call answers false: the drawable goes on.

template <class Base>
void QorGiGeometryOf<Base>::getModelToWorldTransform(KyGeMatrix3d& matrix) const
{
  matrix = mStream.modelTransform();
}

template <class Base>
void QorGiGeometryOf<Base>::getWorldToModelTransform(KyGeMatrix3d& matrix) const
{
  // The stream supplies the inverse itself; nothing is inverted here.
  matrix = mStream.inverseModelTransform();
}

template <class Base> bool QorGiGeometryOf<Base>::pushModelTransform(const KyGeMatrix3d& matrix)
{
  mStream.pushModelTransform(matrix);
  return false;
}

template <class Base> bool QorGiGeometryOf<Base>::pushModelTransform(const KyGeVector3d& normal)
{
  // A zero normal has no direction to normalise, so the Z axis takes its place.
  const KyGeVector3d z = normal.isZeroLength() ? KyGeVector3d::kZAxis : normal.normal();
  const KyGeVector3d x = z.perpVector().normal();
  KyGeMatrix3d plane;
  // Builds a right-handed frame at the origin with the normal as Z: for (0, 0, 5), z is (0, 0, 1),
  // and with x at (1, 0, 0), y comes out as (0, 1, 0). The length of the normal therefore never
  // scales the drawing.
  plane.setCoordSystem(KyGePoint3d::kOrigin, x, z.crossProduct(x).normal(), z);
  // Goes through the matrix overload, so either kind of push is undone by one popModelTransform().
  return pushModelTransform(plane);
}

template <class Base> bool QorGiGeometryOf<Base>::popModelTransform()
{
  mStream.popModelTransform();
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::circle(const KyGePoint3d& center, double radius,
                                   const KyGeVector3d& normal)
{
  mStream.circle(center, radius, normal);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::circle(const KyGePoint3d& first, const KyGePoint3d& second,
                                   const KyGePoint3d& third)
{
  mStream.circleThrough3Points(first, second, third);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::circularArc(const KyGePoint3d& center, double radius,
                                        const KyGeVector3d& normal, const KyGeVector3d& startVector,
                                        double sweepAngle, KyGiArcType arcType)
{
  mStream.circularArc(center, radius, normal, startVector, sweepAngle, arcType);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::circularArc(const KyGePoint3d& start, const KyGePoint3d& point,
                                        const KyGePoint3d& end, KyGiArcType arcType)
{
  mStream.circularArcThrough3Points(start, point, end, arcType);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::polyline(std::uint32_t count, const KyGePoint3d* points,
                                     const KyGeVector3d* normal, std::intptr_t marker)
{
  // passedMarker() is virtual and decides by geometry: a marker of 7 reaches the stream as 7 from
  // the world geometry and as -1 from the viewport geometry.
  mStream.polyline(count, points, normal, passedMarker(marker));
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::polygon(std::uint32_t count, const KyGePoint3d* points)
{
  mStream.polygon(count, points);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::mesh(std::uint32_t rows, std::uint32_t columns,
                                 const KyGePoint3d* points, const KyGiEdgeData* edgeData,
                                 const KyGiFaceData* faceData, const KyGiVertexData* vertexData)
{
  mStream.mesh(rows, columns, points, edgeData, faceData, vertexData);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::shell(std::uint32_t vertexCount, const KyGePoint3d* points,
                                  std::uint32_t faceListSize, const std::int32_t* faceList,
                                  const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                                  const KyGiVertexData* vertexData, const resbuf*)
{
  // The trailing resbuf is accepted to match the host's signature but isn't handed on.
  mStream.shell(vertexCount, points, faceListSize, faceList, edgeData, faceData, vertexData);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::text(const KyGePoint3d& position, const KyGeVector3d& normal,
                                 const KyGeVector3d& direction, const char* message,
                                 std::int32_t length, bool raw, const KyGiTextStyle& style)
{
  mStream.text(position, normal, direction, message, length, raw, style);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::text(const KyGePoint3d& position, const KyGeVector3d& normal,
                                 const KyGeVector3d& direction, double height, double width,
                                 double oblique, const char* message)
{
  mStream.textWithHeight(position, normal, direction, height, width, oblique, message);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::xline(const KyGePoint3d& first, const KyGePoint3d& second)
{
  mStream.xline(first, second);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::ray(const KyGePoint3d& base, const KyGePoint3d& through)
{
  mStream.ray(base, through);
  return false;
}

template <class Base>
bool QorGiGeometryOf<Base>::pline(const KyDbPolyline& polyline, std::uint32_t fromIndex,
                                  std::uint32_t segmentCount)
{
  mStream.pline(polyline, fromIndex, segmentCount);
  return false;
}

template <class Base> bool QorGiGeometryOf<Base>::draw(KyGiDrawable* drawable) const
{
  // A nested drawable goes back to the stream's own draw() and not straight to the adapters. The
  // method can be const because it changes the stream, not this object.
  mStream.draw(drawable);
  return false;
}

template <class Base> bool QorGiGeometryOf<Base>::pushClipBoundary(const KyGiClipBoundary* boundary)
{
  mStream.pushClipBoundary(boundary);
  // Unlike the other calls of this template, this one answers true.
  return true;
}

template <class Base> void QorGiGeometryOf<Base>::popClipBoundary()
{
  mStream.popClipBoundary();
}

// The template bodies are in this file, not in the header, so other sources can link only against
// these two instantiations. They have to follow the member definitions, and a new `Base` needs its
// own line here.
template class QorGiGeometryOf<KyGiWorldGeometry>;
template class QorGiGeometryOf<KyGiViewportGeometry>;

bool QorGiViewportGeometry::polylineEye(std::uint32_t count, const KyGePoint3d* points) const
{
  // Bypasses the stream: the points go to the host exactly as given. Without a host the answer is
  // false and nothing is drawn, as in the four calls below.
  return mHost && mHost->polylineEye(count, points);
}

bool QorGiViewportGeometry::polygonEye(std::uint32_t count, const KyGePoint3d* points) const
{
  return mHost && mHost->polygonEye(count, points);
}

bool QorGiViewportGeometry::polylineDc(std::uint32_t count, const KyGePoint3d* points) const
{
  return mHost && mHost->polylineDc(count, points);
}

bool QorGiViewportGeometry::polygonDc(std::uint32_t count, const KyGePoint3d* points) const
{
  return mHost && mHost->polygonDc(count, points);
}

bool QorGiViewportGeometry::rasterImageDc(const KyGePoint3d& origin, const KyGeVector3d& u,
                                          const KyGeVector3d& v, std::uint32_t width,
                                          std::uint32_t height, const std::uint32_t* pixels) const
{
  return mHost && mHost->rasterImageDc(origin, u, v, width, height, pixels);
}

// The draw adapters' queries go to the stream.

template <class Base> KyGiRegenType QorGiCommonDrawOf<Base>::regenType() const
{
  return KyGiRegenType(mStream.regenType());
}

template <class Base> bool QorGiCommonDrawOf<Base>::regenAbort() const
{
  return mStream.regenAbort();
}

template <class Base> bool QorGiCommonDrawOf<Base>::isDragging() const
{
  return mStream.isDragging();
}

template <class Base>
double QorGiCommonDrawOf<Base>::deviation(KyGiDeviationType type, const KyGePoint3d& point) const
{
  const double value = mStream.deviation(type, point);
  // A deviation must be positive to be of use as a tolerance, so zero or a negative answer becomes
  // 0.5: 0.02 stays 0.02, while 0 and -1 both give 0.5.
  return value > 0.0 ? value : 0.5;
}

template <class Base> std::uint32_t QorGiCommonDrawOf<Base>::numberOfIsolines() const
{
  return mStream.numberOfIsolines();
}

template class QorGiCommonDrawOf<KyGiWorldDraw>;
template class QorGiCommonDrawOf<KyGiViewportDraw>;

namespace {
KyGiViewportDraw* hostViewportDraw(QorStreamKymo& stream)
{
  // The cast gives null for a stream of another class, which then counts as having no host
  // viewport.
  const auto* host = QorStreamKyGi::cast(&stream);
  return host ? host->viewportDraw() : nullptr;
}
} // namespace

// mHost has to be declared before mGeometry in the class, because members are initialised in
// declaration order and mGeometry's initialiser reads it.
QorGiViewportDraw::QorGiViewportDraw(QorStreamKymo& stream)
    : QorGiCommonDrawOf(stream), mHost(hostViewportDraw(stream)),
      mGeometry(stream, mHost ? &mHost->geometry() : nullptr)
{
}

KyGiViewport& QorGiViewportDraw::viewport() const
{
  // The default viewport is a member of this adapter, so a reference to it must not be kept after
  // the adapter is gone.
  return mHost ? mHost->viewport() : mDefaultViewport;
}

std::uint32_t QorGiViewportDraw::sequenceNumber() const
{
  return mHost ? mHost->sequenceNumber() : 0;
}

bool QorGiViewportDraw::isValidId(std::uint32_t id) const
{
  // Without a host no id is valid.
  return mHost && mHost->isValidId(id);
}

KyDbObjectId QorGiViewportDraw::viewportObjectId() const
{
  return mHost ? mHost->viewportObjectId() : KyDbObjectId();
}
