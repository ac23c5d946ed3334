// QorDimHostDimensionAdapter.h - gives a host dimension the look of the
// dimension groups of a style: their host dimension style and the scale
// their display properties draw host dimensions at.
#pragma once
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "QorZelmCore.h"

class KyDbDatabase;
class KyDbDimension;

class QOR_ZELM_API QorDimHostDimensionAdapter {
public:
  /// The dimension must stay open for write while the adapter applies.
  QorDimHostDimensionAdapter(KyDbDimension& dimension, double scale, KyDbObjectId hostStyle);
  /// The scale as the dimension's own; eInvalidInput (nothing changed) for
  /// one not above 0.
  Kymo::ErrorStatus apply();
  /// The style in the drawing: a null host style stands for the drawing's
  /// current dimension style, which the dimension then takes.
  Kymo::ErrorStatus apply(KyDbDatabase* database);

private:
  KyDbDimension& mDimension;
  double mScale;
  KyDbObjectId mHostStyle;
};
