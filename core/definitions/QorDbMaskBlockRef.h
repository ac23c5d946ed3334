// QorDbMaskBlockRef.h - a mask block reference: placed like every building
// object, it hides what lies under its outline in the objects attached to it.
#pragma once
#include "QorDbGeo.h"

class QorGeProfile;

/// Files nothing beyond its placement until mask block definitions, which
/// hold the outline, can be kept in a drawing.
class QorDbMaskBlockRef : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbMaskBlockRef)

  /// The outline of the mask block in the reference's own coordinate
  /// system; null while the reference has none.
  virtual const QorGeProfile* profile() const { return nullptr; }

  /// 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus open(QorDbMaskBlockRef*& ref, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
};
