// QorWallRecords.cpp - the range checks of a wall's records and the roof
// and floor lines.
#include "QorWallRecords.h"

#include <algorithm>
#include <cmath>

#include "FormixBody.h"
#include "QorBodyStorage.h"

namespace {

// Decides whether a record's codes and numbers are in range, carries solids through the filers,
// and edits and places the points of a roof or floor line. The small tests here are shared by the
// records' isValid methods. QorWallRecordList::add and the vertex setters ask isValid before they
// store anything, but reading through fields() stores values as they come, so a list or line just
// read has to be asked afterwards.
bool isEnd(int end)
{
  return end == kQorWallStart || end == kQorWallEnd;
}

bool isComponentId(int id)
{
  return id >= 0 && id <= 0xFFFF;
}

bool isSwitch(int value)
{
  return value == 0 || value == 1;
}

} // namespace

// Every field is tested whatever the kind, so an endcap override with a negative radius is refused
// too. The style id and priority are not looked at.
bool QorWallComponentOverride::isValid() const
{
  return kind >= kEndcap && kind <= kRadius && isEnd(end) && isComponentId(componentId) &&
         std::isfinite(radius) && radius >= 0.0;
}

bool QorWallMergeRecord::isValid() const
{
  return isComponentId(componentId);
}

bool QorWallInterference::isValid() const
{
  return kind >= kIgnore && kind <= kSubtractive;
}

QorWallSolid::QorWallSolid(const Formix::Body& body)
    : mBody(std::make_shared<const Formix::Body>(body))
{
}

// Copies of a record share one body, so the pointer test spares most undo and clone comparisons
// the cost of saving both bodies. Two solids without a body are equal; one without and one with
// are not, even if that body is empty.
bool QorWallSolid::operator==(const QorWallSolid& other) const
{
  if (mBody == other.mBody)
    return true;
  if (!mBody || !other.mBody)
    return false;
  const auto image = [](const Formix::Body& body) {
    QdfOutFilerCallBackBody saved;
    body.save(saved);
    return saved.bytes();
  };
  return image(*mBody) == image(*other.mBody);
}

// A missing solid goes out as an empty body, and a successful read always gives the solid a body.
// The difference is lost here, which is why QorWallBodyModifier::fields files a presence flag
// first.
Kymo::ErrorStatus qorQdfOutSolid(KyDbQdfFiler* filer, const QorWallSolid& solid)
{
  return qorQdfOutBody(solid.body() ? *solid.body() : Formix::Body(), filer);
}

Kymo::ErrorStatus qorQdfInSolid(KyDbQdfFiler* filer, QorWallSolid& solid)
{
  // Read into a local body, so a failed read leaves the caller's solid as it was.
  Formix::Body body;
  const Kymo::ErrorStatus es = qorQdfInBody(body, filer);
  if (es == Kymo::eOk)
    solid = QorWallSolid(body);
  return es;
}

Kymo::ErrorStatus qorDxfOutSolid(KyDbDxfFiler* filer, const QorWallSolid& solid)
{
  return qorDxfOutBody(solid.body() ? *solid.body() : Formix::Body(), filer);
}

Kymo::ErrorStatus qorDxfInSolid(KyDbDxfFiler* filer, QorWallSolid& solid)
{
  Formix::Body body;
  const Kymo::ErrorStatus es = qorDxfInBody(body, filer);
  if (es == Kymo::eOk)
    solid = QorWallSolid(body);
  return es;
}

bool QorWallBodyModifier::isValid() const
{
  return isComponentId(componentId) && operation >= kAdditive && operation <= kAdditiveWall;
}

bool QorWallModifier::isValid() const
{
  const auto isPosition = [](int reference) {
    return reference >= kFromStart && reference <= kFromMiddle;
  };
  // The justification codes start at 1, so 0 is refused. The depth may be negative, the length may
  // not.
  return isComponentId(componentId) && std::isfinite(startOffset) && std::isfinite(endOffset) &&
         isPosition(startReference) && isPosition(endReference) && bottom.isValid() &&
         top.isValid() && isSwitch(mirrored) && isSwitch(edge) &&
         (justification == kForward || justification == kBackward) && std::isfinite(length) &&
         length >= 0.0 && std::isfinite(depth) && isSwitch(usesStyle);
}

bool QorWallSweep::isValid() const
{
  return isComponentId(componentId) && isSwitch(mirrorX) && isSwitch(mirrorY) &&
         operation >= QorWallBodyModifier::kAdditive &&
         operation <= QorWallBodyModifier::kAdditiveWall && isSwitch(appliesCutLines) &&
         std::isfinite(startMiterAngle) && std::isfinite(endMiterAngle) && std::isfinite(xOffset) &&
         std::isfinite(yOffset);
}

// The reference codes have gaps (0, 1, 3 along the wall; 2, 7 upwards), so each is compared by
// name: a range test from 0 to 3 would let 2 through.
bool QorWallCutLineVertex::isValid() const
{
  const bool horizontal = horizontalReference == kFromStart || horizontalReference == kFromEnd ||
                          horizontalReference == kFromMiddle;
  const bool vertical = verticalReference == kFromBottom || verticalReference == kFromTop;
  return horizontal && vertical && std::isfinite(horizontalOffset) && std::isfinite(verticalOffset);
}

const QorWallCutLineVertex* QorWallCutLine::vertexAt(int index) const
{
  return index >= 0 && index < vertexCount() ? &mVertices[std::size_t(index)] : nullptr;
}

Kymo::ErrorStatus QorWallCutLine::addVertex(const QorWallCutLineVertex& vertex)
{
  return insertVertex(vertexCount(), vertex);
}

Kymo::ErrorStatus QorWallCutLine::insertVertex(int index, const QorWallCutLineVertex& vertex)
{
  if (!vertex.isValid())
    return Kymo::eInvalidInput;
  // An index equal to the count is allowed and appends.
  if (index < 0 || index > vertexCount())
    return Kymo::eInvalidIndex;
  mVertices.insert(mVertices.begin() + index, vertex);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWallCutLine::setVertexAt(int index, const QorWallCutLineVertex& vertex)
{
  if (!vertex.isValid())
    return Kymo::eInvalidInput;
  if (!vertexAt(index))
    return Kymo::eInvalidIndex;
  mVertices[std::size_t(index)] = vertex;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWallCutLine::removeVertex(int index)
{
  if (!vertexAt(index))
    return Kymo::eInvalidIndex;
  mVertices.erase(mVertices.begin() + index);
  return Kymo::eOk;
}

// On a wall of length 10 and base height 3, offset 2 from the end lies at 8, offset 1 from the
// middle at 6, and offset -0.5 from the top at height 2.5. Nothing is clamped, so points may fall
// outside the wall.
std::vector<QorWallCutLine::Point> QorWallCutLine::evaluate(double baseHeight, double length) const
{
  std::vector<Point> points;
  points.reserve(mVertices.size());
  for (const QorWallCutLineVertex& vertex : mVertices) {
    double along = vertex.horizontalOffset;
    if (vertex.horizontalReference == QorWallCutLineVertex::kFromEnd)
      along = length - vertex.horizontalOffset;
    else if (vertex.horizontalReference == QorWallCutLineVertex::kFromMiddle)
      along = length / 2.0 + vertex.horizontalOffset;
    const double up = vertex.verticalReference == QorWallCutLineVertex::kFromTop
                          ? baseHeight + vertex.verticalOffset
                          : vertex.verticalOffset;
    points.push_back({along, up});
  }
  return points;
}

// With length 10, a vertex 2 from the start becomes 2 from the end, now at 8; one at middle +1 (6)
// becomes middle -1 (4). Heights stay.
void QorWallCutLine::reverse()
{
  std::reverse(mVertices.begin(), mVertices.end());
  for (QorWallCutLineVertex& vertex : mVertices) {
    if (vertex.horizontalReference == QorWallCutLineVertex::kFromStart)
      vertex.horizontalReference = QorWallCutLineVertex::kFromEnd;
    else if (vertex.horizontalReference == QorWallCutLineVertex::kFromEnd)
      vertex.horizontalReference = QorWallCutLineVertex::kFromStart;
    else
      vertex.horizontalOffset = -vertex.horizontalOffset;
  }
}

bool QorWallCutLine::isValid() const
{
  // A damaged count leaves the list empty, which would pass the loop below, so the flag must be
  // tested. The kind may hold any number after a read.
  if (mDamaged || (mKind != kRoof && mKind != kFloor))
    return false;
  for (const QorWallCutLineVertex& vertex : mVertices)
    if (!vertex.isValid())
      return false;
  return true;
}
