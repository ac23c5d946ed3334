// QorDrawBody.h - what the modeller hands out of a body (triangulated face
// pieces, hidden-line edges) drawn into a stream as shells and lines.
#pragma once
#include <cstdint>

#include "FormixCallbacks.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "KyGiData.h"

class QorStreamColorToPropsMap;
class QorStreamKymo;

/// Face pieces become one-face shells with their edges' visibility, edges
/// become lines; the stream's face and edge colour modes let the modeller's
/// colours choose colour, marker or display component per face and edge.
class QorDrawBody : public Formix::OutputTriangleCallback, public Formix::OutputPolylineCallback {
public:
  /// Faces carrying this attribute bit (made by a cut) are hidden.
  static constexpr std::uintptr_t kHiddenFace = 0x80;

  struct Settings {
    /// Points and normals are moved by the transform when set.
    bool transformed = false;
    KyGeMatrix3d transform;
    const QorStreamColorToPropsMap* colors = nullptr;
    /// Attribute bits of a face that hide its edges next to a hidden face.
    std::uint16_t faceAttributeMask = 0;
    /// Edges between facets of one smooth surface show (as 2) when set.
    bool smoothEdges = false;
    /// Only such smooth edges are drawn as edges.
    bool approximatingOnly = false;
  };

  QorDrawBody(QorStreamKymo& stream, const Settings& settings);
  ~QorDrawBody() override = default;
  QorDrawBody(const QorDrawBody&) = delete;
  QorDrawBody& operator=(const QorDrawBody&) = delete;

  void reset(const Settings& settings);
  /// Edges whose colour lies in [low, high] are not drawn while on.
  void setColorRange(bool on, int low, int high);

  /// A triangle or quadrilateral of a face; larger pieces are not drawn.
  void outputTriangle(Formix::Edge* const* edges, int count) override;
  /// Not asked for by the stream: reported as a stub, nothing drawn.
  void outputTriStrip(Formix::Edge* const* edges, int count) override;
  void outputPolyline(Formix::Edge* const* edges, const Formix::Point3d* points, const double* data,
                      int count, bool closed, bool visible) override;
  /// Not handed out by this modeller: reported as a stub, nothing drawn.
  void outputArc(Formix::Edge* edge, const Formix::Circle3d& circle, const Formix::Point3d& start,
                 const Formix::Point3d& end, bool visible) override;

private:
  /// Pushes what the colour mode asks for; answers what to pop.
  int beginColor(int mode, int color);
  void endColor(int pushed);
  std::uint8_t sideVisibility(const Formix::Edge* edge, const Formix::Edge* following) const;
  bool hidesEdge(const Formix::Edge* edge) const;
  KyGePoint3d placed(const Formix::Point3d& point) const;

  QorStreamKymo& mStream;
  Settings mSettings;
  bool mMirrored = false;
  bool mColorRange = false;
  int mColorLow = 0;
  int mColorHigh = 0;
  KyGePoint3d mVertices[4];
  std::int32_t mFaceList[5] = {};
  std::uint8_t mVisibility[4] = {};
  KyGeVector3d mNormals[4];
  KyGiEdgeData mEdgeData;
  KyGiVertexData mVertexData;
};
