// QorGripLocation.h - the grip at the origin of an object placed by a
// coordinate system: dragging it moves the object's location.
#pragma once
#include "QorGrip.h"

/// Stands at the object's origin with its X and Y axes; everything else is
/// the grip framework's default.
class QorGripLocation : public QorGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripLocation)
  QorGripLocation(QorGripFactory* factory, const KyDbEntity* entity);

  /// The location plus the offset; a zero offset (a drag that ends where it
  /// began) leaves the object untouched. Always eOk: the framework keeps the
  /// grip where the drag left it.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  /// The panel module's text, the same buffer on every call.
  const char* toolTip(KyDbGripData* record) override;
  /// Base point and axes from the object's coordinate system; null does nothing.
  virtual void placeAtEntity(const KyDbEntity* entity);
};
