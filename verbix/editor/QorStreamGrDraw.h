// QorStreamGrDraw.h - the output stream that draws on the screen with the
// host's temporary vectors instead of into the drawing.
#pragma once
#include "QorStreamKymo.h"

/// Lines reach the screen in the user coordinates of the stream's drawing,
/// in the stream's current colour; the next redraw takes them off.
class QorStreamGrDraw : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamGrDraw)
  QorStreamGrDraw() = default;

  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
};
