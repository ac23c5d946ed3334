// QorBodyHiddenEdges.cpp - hidden-line polylines kept and flagged.
#include "QorBodyHiddenEdges.h"

#include "FormixTopology.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"

namespace {
// Half of pi: the angles compared with it are in radians.
constexpr double kRightAngle = 1.5707963267948966;

bool marked(const Formix::Edge* edge)
{
  return edge && edge->hasFlag(kQorProfileEdgeFlag);
}
} // namespace

QorBodyHiddenEdgeDataCallBack::QorBodyHiddenEdgeDataCallBack(const Formix::Vector3d& reference,
                                                             double foldLimit, bool bothSides)
    : mReference(reference), mBothSides(bothSides), mFoldLimit(foldLimit)
{
}

void QorBodyHiddenEdgeDataCallBack::outputPolyline(Formix::Edge* const* edges,
                                                   const Formix::Point3d* points,
                                                   const double* data, int count, bool closed,
                                                   bool visible)
{
  auto record = std::make_unique<QorBodyHiddenEdgeData>();
  // The arrays are copied, so the record doesn't depend on the caller's buffers; the edges in it
  // remain pointers into the body.
  record->edges.assign(edges, edges + count);
  record->points.assign(points, points + count);
  record->pointData.assign(data, data + count);
  // This replaces the record's default, which is visible: a closed hidden polyline gets 0x8, a
  // closed visible one 0x9.
  record->flags.value = static_cast<std::uint8_t>((closed ? QorBodyHiddenEdgeData::kClosed : 0) |
                                                  (visible ? QorBodyHiddenEdgeData::kVisible : 0));
  // An empty polyline, or a first edge without a partner, skips the fold test but is still kept as
  // a record.
  const Formix::Edge* e = count > 0 ? edges[0] : nullptr;
  const Formix::Edge* p = e ? e->partner() : nullptr;
  if (e && p) {
    const Formix::Vector3d nE = e->plane().normal.unit();
    const Formix::Vector3d nP = p->plane().normal.unit();
    const bool isMarked = mBothSides ? marked(e) && marked(p) : marked(e) || marked(p);
    if (nE.angle(nP) < mFoldLimit && isMarked) {
      record->flags.value |= QorBodyHiddenEdgeData::kFeature;
      // Both comparisons are strict, so a face exactly side-on to the reference makes no turning
      // edge. The order matters too: angles of 1.2 for the edge and 1.9 for its partner qualify,
      // the reverse doesn't.
      if (mReference.angle(nE) < kRightAngle && mReference.angle(nP) > kRightAngle)
        record->flags.value |= QorBodyHiddenEdgeData::kTurning;
    }
  }
  mRecords.push_back(std::move(record));
}

void QorBodyHiddenEdgeDataCallBack::outputArc(Formix::Edge*, const Formix::Circle3d&,
                                              const Formix::Point3d&, const Formix::Point3d&, bool)
{
  // Without editor services the arc is dropped silently.
  if (QorAppEditorServices* editor = QorCoreServices::editorServices())
    editor->showStubMessage("QorDrawBody::outputArc()");
}
