// QorStream2dSection.h - the hidden-line stream for 2d sections and
// elevations: everything drawn is brought into the frame of the view (x to
// the right, y up, z along the view) and into the window box, and the result
// lines stay in that frame.
#pragma once
#include "Lumo8.h"
#include "QorStreamLumoHlr.h"

class QorStream2dSection : public QorStreamLumoHlr {
public:
  KYRX_DECLARE_MEMBERS(QorStream2dSection)
  QorStream2dSection() : QorStream2dSection(nullptr) {}
  explicit QorStream2dSection(KyDbDatabase* database);

  /// The view and the window it is seen in; the extents, in world
  /// coordinates, fill the window box. The up vector need not be square to
  /// the view: x comes from their cross product.
  void setView(const KyGePoint3d& eye, const KyGePoint3d& target, const KyGeVector3d& up,
               double width, double height, bool perspective, const QorGeExtents3d& extents);
  /// World to the view's frame: eye at the origin, the view along z.
  const KyGeMatrix3d& viewAlign() const { return mViewAlign; }
  /// Window units per unit of depth along the view.
  double windowDepthScale() const { return windowTransform()(2, 2); }

  void polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override;
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  bool mapsResultsToDrawing() const override { return false; }

private:
  LM_Point3f toWindow(const KyGePoint3d& point) const;
  void sendPolygon(const KyGePoint3d* points, std::uint32_t count);
  void sendLine(const LM_Point3f& from, const LM_Point3f& to);

  KyGeMatrix3d mViewAlign;
  std::vector<LM_Point3f> mWindowPoints;
};
