// QorMassRecordingStream.h - a stream for the mass tests that keeps what
// reaches its primitives.
#pragma once
#include <vector>

#include "KyDbHatch.h"
#include "KyDbMText.h"
#include "QorStreamKymo.h"

/// Keeps what reaches the primitives.
class QorMassRecordingStream : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lines.push_back({from, to});
  }
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int,
                         const KyGeVector3d*) override
  {
    polylines.push_back({std::vector<KyGePoint3d>(points, points + count), closed});
  }
  void shellPrimitive(std::uint32_t, const KyGePoint3d*, std::uint32_t, const std::int32_t*,
                      const KyGiEdgeData*, const KyGiFaceData*, const KyGiVertexData*) override
  {
    ++shells;
  }
  bool isDragging() const override { return dragging; }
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
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
  std::vector<Polyline> polylines;
  int shells = 0;
  int bodies = 0;
  std::vector<std::pair<std::string, double>> texts;
  bool dragging = false;
  std::vector<double> hatchAngles;
};
