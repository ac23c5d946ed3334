// QorMassRecordingStream.h - a stream for the mass tests that keeps what
// reaches its primitives.
#pragma once
#include <string>
#include <vector>

#include "KyDbHatch.h"
#include "KyDbMText.h"
#include "KyGeCircArc3d.h"
#include "QorStreamKymo.h"

/// Keeps what reaches the primitives.
class QorMassRecordingStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  // Lines stop here and do not go on to the base stream. Each one adds to lines and lineColors
  // together, so lineColors[i] is the colour index that was current when lines[i] arrived.
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lines.push_back({from, to});
    lineColors.push_back(currentColorIndex());
  }
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int,
                         const KyGeVector3d*) override
  {
    // The points are copied because the array belongs to the caller. The fourth argument and the
    // normal are not kept.
    polylines.push_back({std::vector<KyGePoint3d>(points, points + count), closed});
  }
  void shellPrimitive(std::uint32_t, const KyGePoint3d*, std::uint32_t, const std::int32_t*,
                      const KyGiEdgeData*, const KyGiFaceData*, const KyGiVertexData*) override
  {
    // Shells are counted without their geometry, so a test can tell how many came but not what
    // they looked like.
    ++shells;
  }
  void circArcPrimitive(const KyGeCircArc3d& arc) override
  {
    arcs.push_back({arc.center(), arc.radius(), arc.normal(), arc.isClosed()});
  }
  // Keeps the outline in transformed coordinates, then lets the base stream handle the same call.
  void hatchOutline(const KyGeMatrix3d& matrix, const QorDispCompHatch* component,
                    std::uint32_t count, const KyGePoint3d* points, const double* bulges) override
  {
    Hatch hatch;
    for (std::uint32_t i = 0; i < count; ++i) {
      hatch.points.push_back(KyGePoint3d(points[i]).transformBy(matrix));
      // A null bulge array means straight edges. Storing 0.0 for each point keeps bulges as long
      // as points, so both can be read with one index.
      hatch.bulges.push_back(bulges ? bulges[i] : 0.0);
    }
    hatches.push_back(hatch);
    // The base gets the untransformed points together with the matrix. Passing it the stored
    // points would apply the matrix twice.
    QorStreamKymo::hatchOutline(matrix, component, count, points, bulges);
  }
  QorDbMaterialDef* pushMaterialId(KyDbObjectId id) override
  {
    ++materialPushes;
    return QorStreamKymo::pushMaterialId(id);
  }
  bool hasRenderTraits() const override { return renderTraits; }
  void setRenderTraitsOwnerName(const char* name, const char*) override { traitsOwner = name; }
  void setRenderTraitsBlockName(const char* name, const char* value) override
  {
    traitsBlock = name;
    traitsOverride = value;
  }
  bool isDragging() const override { return dragging; }
  // Hatches and multiline texts are noted and go no further, so nothing of them reaches the
  // primitives above. Other entities are drawn by the base stream and do arrive there.
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override
  {
    if (const auto* hatch = KyDbHatch::cast(entity))
      hatchAngles.push_back(hatch->patternAngle());
    else if (const auto* text = KyDbMText::cast(entity))
      texts.push_back({text->contents(), text->textHeight()});
    else
      QorStreamKymo::drawEntity(entity, pushProperties);
  }

  void body(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override
  {
    ++bodies;
    QorStreamKymo::body(body, colors);
  }

  struct Polyline {
    std::vector<KyGePoint3d> points;
    bool closed;
  };
  struct Arc {
    KyGePoint3d center;
    double radius;
    KyGeVector3d normal;
    bool closed;
  };
  struct Hatch {
    std::vector<KyGePoint3d> points;
    std::vector<double> bulges;
  };
  std::vector<Arc> arcs;
  std::vector<Hatch> hatches;
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
  // Runs parallel to lines.
  std::vector<std::uint16_t> lineColors;
  std::vector<Polyline> polylines;
  int shells = 0;
  int bodies = 0;
  std::vector<std::pair<std::string, double>> texts;
  int materialPushes = 0;
  bool dragging = false;
  bool renderTraits = false;
  std::string traitsOwner, traitsBlock, traitsOverride;
  std::vector<double> hatchAngles;
};
