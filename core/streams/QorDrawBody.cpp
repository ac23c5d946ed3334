// QorDrawBody.cpp - face pieces and edges of a body into a stream.
#include "QorDrawBody.h"

#include "FormixTopology.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"
#include "QorStreamColorToPropsMap.h"
#include "QorStreamKymo.h"

namespace {

// Turns the modeller's callbacks into shells and lines on the stream. reset() fixes the transform,
// the mirroring and the visibility rules that the callbacks after it follow. A face piece is
// filtered, coloured, placed and sent as a one-face shell; a two-point polyline is treated as an
// edge with its own filters and colour, while longer ones are drawn as bare segments. The vertex,
// normal and visibility buffers belong to the object and are overwritten by each piece, so one
// object serves one piece at a time.
enum ColorMode { kNoColor = 0, kColorIndex = 1, kMarker = 2, kComponent = 3 };

KyGePoint3d toGe(const Formix::Point3d& p)
{
  return KyGePoint3d(p.x, p.y, p.z);
}

// An edge on an open border may have no neighbouring face; a null face counts as not hidden.
bool isHidden(const Formix::Face* face)
{
  return face && (face->attrib() & QorDrawBody::kHiddenFace);
}

void reportStub(const char* name)
{
  if (QorAppEditorServices* editor = QorCoreServices::editorServices())
    editor->showStubMessage(name);
}

} // namespace

QorDrawBody::QorDrawBody(QorStreamKymo& stream, const Settings& settings) : mStream(stream)
{
  reset(settings);
}

// Also switches the colour range off, so setColorRange() has to be called after it and not before.
void QorDrawBody::reset(const Settings& settings)
{
  mSettings = settings;
  if (!mSettings.transformed)
    mSettings.transform.setToIdentity();
  // A mirroring transform turns faces inside out unless their vertices turn too.
  mMirrored = mSettings.transformed && mSettings.transform.det() < 1e-7;
  mColorRange = false;
  mColorLow = mColorHigh = 0;
}

void QorDrawBody::setColorRange(bool on, int low, int high)
{
  mColorRange = on;
  mColorLow = low;
  mColorHigh = high;
}

KyGePoint3d QorDrawBody::placed(const Formix::Point3d& point) const
{
  KyGePoint3d p = toGe(point);
  return mSettings.transformed ? p.transformBy(mSettings.transform) : p;
}

// Answers what was really pushed, not what was asked for. A component mode without a colour map or
// without an entry for the colour pushes nothing and gives kNoColor, so endColor() does not pop
// something that belongs to the caller.
int QorDrawBody::beginColor(int mode, int color)
{
  switch (mode) {
  case kColorIndex:
    mStream.pushColorIndex(std::uint16_t(color));
    return kColorIndex;
  case kMarker:
    mStream.pushSelectionMarker(color);
    return kMarker;
  case kComponent:
    if (const QorDispCompEnt* component =
            mSettings.colors ? mSettings.colors->getProps(std::uint16_t(color)) : nullptr) {
      mStream.pushComponentProperties(component);
      return kComponent;
    }
    return kNoColor;
  default:
    return kNoColor;
  }
}

void QorDrawBody::endColor(int pushed)
{
  if (pushed == kColorIndex)
    mStream.popColor();
  else if (pushed == kMarker)
    mStream.popSelectionMarker();
  else if (pushed == kComponent)
    mStream.popProperties();
}

bool QorDrawBody::hidesEdge(const Formix::Edge* edge) const
{
  // An edge without a partner is never hidden by this rule.
  const Formix::Edge* partner = edge->partner();
  return partner && isHidden(partner->face()) &&
         (edge->face()->attrib() & mSettings.faceAttributeMask);
}

std::uint8_t QorDrawBody::sideVisibility(const Formix::Edge* edge,
                                         const Formix::Edge* following) const
{
  // A side whose two edges do not follow each other in the face's loop is a diagonal made by the
  // triangulation. In a square split into corners 0, 1, 2 and 0, 2, 3, the side from 2 to 0 is
  // one, since edge 2 is followed by edge 3.
  if (edge->next() != following || edge->isBridge() || hidesEdge(edge))
    return kKyGiInvisible;
  if (edge->isApprox())
    return mSettings.smoothEdges ? kKyGiSilhouette : kKyGiInvisible;
  return kKyGiVisible;
}

void QorDrawBody::outputTriangle(Formix::Edge* const* edges, int count)
{
  if (count < 3 || count > 4 || isHidden(edges[0]->face()))
    return;
  const Formix::Face* face = edges[0]->face();
  const int pushed = beginColor(mStream.faceColorMode(), face->color());
  const Formix::Vector3d& n = face->plane().normal;
  KyGeVector3d normal(n.x, n.y, n.z);
  // Normalised again because a scaling transform also changes the normal's length.
  if (mSettings.transformed)
    normal.transformBy(mSettings.transform).normalize();
  mFaceList[0] = count;
  for (int k = 0; k < count; ++k) {
    // Reversing the order undoes the flip of a mirroring transform, so the piece keeps its facing.
    const int at = mMirrored ? count - 1 - k : k;
    mVertices[at] = placed(edges[k]->point());
    mNormals[at] = normal;
    mFaceList[k + 1] = k;
  }
  // Side k runs from vertex k to k + 1; mirrored, from the reversed order.
  for (int k = 0; k < count; ++k) {
    const std::uint8_t visible = sideVisibility(edges[k], edges[(k + 1) % count]);
    // For a mirrored triangle, side 0 joins vertices 0 and 1, which now sit in slots 2 and 1. That
    // is side 1 of the new order, and (6 - 2 - 0) % 3 gives 1.
    mVisibility[mMirrored ? (2 * count - 2 - k) % count : k] = visible;
  }
  mEdgeData.setVisibility(mVisibility);
  mVertexData.setNormals(mNormals);
  mStream.shellPrimitive(std::uint32_t(count), mVertices, std::uint32_t(count + 1), mFaceList,
                         &mEdgeData, nullptr, &mVertexData);
  endColor(pushed);
}

void QorDrawBody::outputTriStrip(Formix::Edge* const*, int)
{
  reportStub("QorDrawBody::outputTriStrip()");
}

void QorDrawBody::outputPolyline(Formix::Edge* const* edges, const Formix::Point3d* points,
                                 const double*, int count, bool closed, bool)
{
  // Two points stand for one edge of the model, so colour range, hidden faces and the smooth-edge
  // setting apply. The checks come before beginColor(), so an early return leaves nothing pushed.
  if (count == 2) {
    const Formix::Edge* edge = edges[0];
    if ((mColorRange && mColorLow <= edge->color() && edge->color() <= mColorHigh) ||
        (mSettings.approximatingOnly && !edge->isApprox()) || isHidden(edge->face()) ||
        hidesEdge(edge))
      return;
    const int pushed = beginColor(mStream.edgeColorMode(), edge->color());
    mStream.linePrimitive(placed(points[0]), placed(points[1]));
    endColor(pushed);
    return;
  }
  // Other counts are drawn segment by segment, without those checks and in the stream's current
  // colour.
  for (int i = 0; i + 1 < count; ++i)
    mStream.linePrimitive(placed(points[i]), placed(points[i + 1]));
  if (closed && count > 0)
    mStream.linePrimitive(placed(points[count - 1]), placed(points[0]));
}

void QorDrawBody::outputArc(Formix::Edge*, const Formix::Circle3d&, const Formix::Point3d&,
                            const Formix::Point3d&, bool)
{
  reportStub("QorDrawBody::outputArc()");
}
