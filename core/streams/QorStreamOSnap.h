// QorStreamOSnap.h - the object-snap stream of a drawing.
#pragma once
#include "QorStreamKymo.h"

/// Owned by the drawing's data packet; gathers nothing yet.
class QorStreamOSnap : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamOSnap)
  explicit QorStreamOSnap(KyDbDatabase* database) : QorStreamKymo(database) {}
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
};
