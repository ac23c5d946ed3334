// QorDrawShape.h - procedural shapes that draw themselves through an output
// stream: into the host through a host stream, or into any stream directly.
#pragma once
#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "KyGiDrawable.h"

class QorStreamKymo;

/// A host drawable drawn by `drawShape`; not persistent.
class QorDrawShape : public KyGiDrawable {
public:
  KYRX_DECLARE_MEMBERS(QorDrawShape)
  std::uint32_t setAttributes(KyGiDrawableTraits*) override { return 0; }
  /// Draws through a host stream around the world draw; always done.
  bool worldDraw(KyGiWorldDraw* worldDraw) override;
  void viewportDraw(KyGiViewportDraw* viewportDraw) override;
  bool isPersistent() const override { return false; }
  KyDbObjectId id() const override { return {}; }
  virtual void drawShape(QorStreamKymo* stream) = 0;
};

/// A line along the direction with a pyramid head.
class QorDrawShapeArrow : public QorDrawShape {
public:
  KYRX_DECLARE_MEMBERS(QorDrawShapeArrow)
  void drawShape(QorStreamKymo* stream) override;
  KyGeVector3d direction{0, 0, 1};
  KyGePoint3d basePoint;
};

/// The three axes of a placement in colours 1, 2, 3; simple lines, or
/// shafts with one, two and three heads.
class QorDrawShapeCoordinate : public QorDrawShape {
public:
  KYRX_DECLARE_MEMBERS(QorDrawShapeCoordinate)
  void drawShape(QorStreamKymo* stream) override;
  KyGeMatrix3d placement;
  bool simple = true;
};

class QorDrawShapeCylinder : public QorDrawShape {
public:
  KYRX_DECLARE_MEMBERS(QorDrawShapeCylinder)
  void drawShape(QorStreamKymo* stream) override;
  KyGePoint3d baseCenter;
  KyGeVector3d axis{0, 0, 0};
  double radius = 0.0;
  int segments = 0;
  bool solid = false;
};

/// The sign standing for what can't be drawn: a ring crossed by a bar, in
/// the XY plane. Nothing below a radius of 0.0001.
class QorDrawShapeDefectSign : public QorDrawShape {
public:
  KYRX_DECLARE_MEMBERS(QorDrawShapeDefectSign)
  void drawShape(QorStreamKymo* stream) override;
  KyGePoint2d center;
  double radius = -1.0;
};

class QorDrawShapePyramid : public QorDrawShape {
public:
  KYRX_DECLARE_MEMBERS(QorDrawShapePyramid)
  void drawShape(QorStreamKymo* stream) override;
  KyGePoint3d baseCenter;
  KyGeVector3d apex{0, 0, 0};
  KyGeVector3d halfAxisU{0, 0, 0};
  KyGeVector3d halfAxisV{0, 0, 0};
  bool solid = false;
};
