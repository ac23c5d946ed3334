// QorBodyShells.cpp - turning a modeller body into a stored shell.
#include "QorBodyShells.h"

#include <unordered_map>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "QorBodyConversions.h"
#include "QorBodyUtils.h"
#include "QorDispComp.h"
#include "QorStorageShell.h"
#include "QorStreamColorToPropsMap.h"

namespace {

bool onLine(const Formix::Point3d& a, const Formix::Point3d& b, const Formix::Point3d& p)
{
  const Formix::Line3d line(a, b);
  // The test is against the endless line through a and b, because in a straight run p lies beyond
  // b. Points that make no valid line count as not in line, which keeps the corner.
  return line.isValid() && line.project(p).isEqual(p);
}

/// The loop's edges less those that add no corner: a start equal to the
/// last kept one, or a straight run on to the next edge's start.
std::vector<const Formix::Edge*> corners(const std::vector<Formix::Edge*>& loop)
{
  std::vector<const Formix::Edge*> kept;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const Formix::Point3d& start = loop[i]->point();
    // The first edge is kept untested, which gives the later ones something to compare with.
    if (!kept.empty()) {
      const Formix::Point3d& last = kept.back()->point();
      // The comparison runs from the last kept corner, so a run of several pieces collapses:
      // starts (0,0), (1,0), (2,0), (2,2), (0,2) lose just (1,0). The modulo lets the last edge
      // look on to the first.
      const Formix::Point3d& following = loop[(i + 1) % loop.size()]->point();
      if (start.isEqual(last) || onLine(last, start, following))
        continue;
    }
    kept.push_back(loop[i]);
  }
  return kept;
}

// Collects the faces one by one and hands them over in one shell. The face list, colours and edge
// data are parallel lists, so whatever appends to one must append to the others in the same order.
// Since finish moves the lists out, a builder serves for one shell.
class ShellBuilder {
public:
  // The colour map is not owned and must outlive the builder; it may be null.
  ShellBuilder(const QorStreamColorToPropsMap* colors, int faceMode, int edgeMode, bool visibility)
      : mColors(colors), mFaceMode(faceMode), mEdgeMode(edgeMode), mVisibility(visibility)
  {
  }

  void addFace(const Formix::Face& face)
  {
    bool outer = true;
    for (const std::vector<Formix::Edge*>& loop : qorFaceLoops(face)) {
      const std::vector<const Formix::Edge*> kept = corners(loop);
      if (kept.size() < 3) {
        // Holes of a face without an outline would read as faces of their own.
        if (outer)
          return;
        // Only this hole is dropped; the face's later ones are still added.
        continue;
      }
      addLoop(face, kept, outer);
      outer = false;
    }
  }

  Kymo::ErrorStatus finish(std::vector<std::unique_ptr<QorStorageShell>>& shells)
  {
    // The points counted are the distinct vertices of the loops kept, not those of the body.
    if (mPoints.size() < 3)
      return Kymo::eInvalidInput;
    auto shell = std::make_unique<QorStorageShell>();
    std::optional<QorShellFaceData> faces;
    // An empty optional tells the shell that there is no such data, as opposed to lists that are
    // present but empty.
    if (!mFaces.colors.empty())
      faces = std::move(mFaces);
    std::optional<QorShellEdgeData> edges;
    if (!mEdges.visibility.empty() || !mEdges.colors.empty())
      edges = std::move(mEdges);
    // On failure the error goes back before anything is appended, so the caller's list stays as it
    // was.
    if (auto es = shell->setShell(std::move(mPoints), std::move(mFaceList), std::move(faces),
                                  std::move(edges));
        es != Kymo::eOk)
      return es;
    shells.push_back(std::move(shell));
    return Kymo::eOk;
  }

private:
  void addLoop(const Formix::Face& face, const std::vector<const Formix::Edge*>& kept, bool outer)
  {
    const auto count = static_cast<std::int32_t>(kept.size());
    // A square with a triangular hole is written as 4 and its four indices, then -3 and three
    // more.
    mFaceList.push_back(outer ? count : -count);
    // A hole is an entry of its own and repeats its face's colour, which keeps the colours in step
    // with the entries.
    if (mFaceMode == 1 || mFaceMode == 2)
      mFaces.colors.push_back(static_cast<std::int16_t>(face.color()));
    for (const Formix::Edge* edge : kept) {
      mFaceList.push_back(indexOf(*edge));
      // The data goes in per kept edge, so a straight run merged by corners carries the data of
      // its first piece.
      addEdgeData(*edge);
    }
  }

  std::int32_t indexOf(const Formix::Edge& edge)
  {
    // The size is read before the point is added, so it is the new point's index: after eight
    // points the ninth vertex gets 8. Sharing goes by vertex, not by position, so two vertices at
    // the same place stay two points.
    const auto [at, added] =
        mIndices.try_emplace(edge.vertex(), static_cast<std::int32_t>(mPoints.size()));
    if (added) {
      const Formix::Point3d& p = edge.point();
      mPoints.emplace_back(p.x, p.y, p.z);
    }
    return at->second;
  }

  void addEdgeData(const Formix::Edge& edge)
  {
    if (mVisibility)
      mEdges.visibility.push_back(edge.isApprox() ? 2 : 1);
    if (mEdgeMode == 1 || mEdgeMode == 2) {
      mEdges.colors.push_back(static_cast<std::int16_t>(edge.color()));
    } else if (mEdgeMode == 3) {
      // All three lists grow by one even without a component; skipping an edge would shift the
      // data of those after it.
      const QorDispCompEnt* component = mColors ? mColors->getProps(edge.color()) : nullptr;
      mEdges.colors.push_back(component ? static_cast<std::int16_t>(component->colorIndex()) : 0);
      mEdges.layers.push_back(component ? component->layerId() : KyDbObjectId());
      mEdges.linetypes.push_back(component ? component->linetypeId() : KyDbObjectId());
    }
  }

  const QorStreamColorToPropsMap* mColors;
  int mFaceMode;
  int mEdgeMode;
  bool mVisibility;
  std::vector<KyGePoint3d> mPoints;
  std::vector<std::int32_t> mFaceList;
  std::unordered_map<const Formix::Vertex*, std::int32_t> mIndices;
  QorShellFaceData mFaces;
  QorShellEdgeData mEdges;
};

bool hasApproximatingEdges(const std::vector<Formix::Face*>& faces)
{
  // One such edge is enough, as visibility is stored for all edges of the shell or for none.
  for (const Formix::Face* face : faces)
    for (const Formix::Edge* edge : qorLoopEdges(*face))
      if (edge->isApprox())
        return true;
  return false;
}

} // namespace

Kymo::ErrorStatus qorBodyToStorageShells(const Formix::Body& body,
                                         std::vector<std::unique_ptr<QorStorageShell>>& shells,
                                         const QorStreamColorToPropsMap* colors, int faceMode,
                                         int edgeMode)
{
  const std::vector<Formix::Face*> faces = qorFaceVector(body);
  // The scan has to come before the first face is added, since the builder can't add visibility
  // for edges already written.
  ShellBuilder builder(colors, faceMode, edgeMode, hasApproximatingEdges(faces));
  for (const Formix::Face* face : faces)
    builder.addFace(*face);
  return builder.finish(shells);
}
