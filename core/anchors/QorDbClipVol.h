// QorDbClipVol.h - what display sets need of a clip volume: its class, the
// checked open, and the body with which a set cuts what it draws. The clip
// volumes proper (their profile, heights and results) derive from it.
#pragma once
#include "QorDbEntity.h"

namespace Formix {
class Body;
}

/// A solid region that cuts the objects of the display sets listing it.
/// It sends the objects that refer to it message 1 when it changes and 2
/// when it goes away.
class QorDbClipVol : public QorDbEntity {
public:
  KYRX_DECLARE_MEMBERS(QorDbClipVol)

  static constexpr int kChanged = 1;
  static constexpr int kGoingAway = 2;

  /// The body that cuts for the representation (null: any); eNotImplemented
  /// and a null body here.
  virtual Kymo::ErrorStatus getBody(KyDbObjectId dispRepId, Formix::Body& body) const;

  /// 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus open(QorDbClipVol*& clipVol, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
};
