// QorScaleInfo.h - how objects are to scale themselves: after a change of
// the drawing's units or by a plain factor.
#pragma once
#include "KyGeMatrix2d.h"
#include "KyGeMatrix3d.h"
#include "KyGeScale2d.h"
#include "KyGeScale3d.h"

class KyDbDatabase;

/// A uniform scaling other than 1, with any turn, mirror or move: what
/// objects take as a change of their sizes rather than of their placement.
bool qorIsRescaling(const KyGeMatrix3d& matrix);

/// Public data that each `scaleBy` reads directly.
class QorScaleInfo {
public:
  /// One `fromUnit` expressed in `toUnit`s, about the drawing's insertion
  /// base point (the origin without a drawing).
  QorScaleInfo(int fromUnit, int toUnit, const KyDbDatabase* database);
  /// A uniform factor about the origin; 0 (within 1e-8) stands for 1.
  explicit QorScaleInfo(double factor);
  /// What a transformation scales (`unitChange` 0): a scaled orthogonal
  /// matrix gives the lengths of its axes, any other its overall scale.
  explicit QorScaleInfo(const KyGeMatrix3d& transform);
  virtual ~QorScaleInfo() = default;

  /// The X and Y factors.
  KyGeScale2d scale2d() const { return KyGeScale2d(scale.sx, scale.sy); }
  /// The matrix's upper-left 2 by 2 part with its X and Y translation.
  KyGeMatrix2d matrix2d() const;

  /// 1 for a unit change or a plain factor, 0 for a transformation.
  int unitChange = 1;
  /// A second reason to scale that only anchors look at; 0 from every constructor.
  int scaleFlag = 0;
  int fromUnit;
  int toUnit;
  KyGeMatrix3d matrix;
  KyGeScale3d scale;
};
