// QorDbAnchorOpeningBaseToWall.h - the anchor of a door, window, opening or
// window assembly in its wall: an anchor to a curve that follows a wall and
// may name endcap styles of its own for the opening.
#pragma once
#include <array>

#include "QorDbAnchorEntToCurve.h"
#include "QorEdifexClass.h"

/// The opening's own opening endcap style (null: the wall style's default
/// for its kind) and an endcap style per jamb (null: none of its own).
struct QOR_EDIFEX_API QorOpeningAnchorData {
  KyDbObjectId openingEndcapStyleId;
  std::array<KyDbObjectId, 2> endcapStyleIds;

  bool isValid() const { return true; }
  template <class F> void fields(F& f)
  {
    f.id(340, openingEndcapStyleId);
    f.id(341, endcapStyleIds[0]);
    f.id(342, endcapStyleIds[1]);
  }
};

class QOR_EDIFEX_API QorDbAnchorOpeningBaseToWall : public QorDbAnchorEntToCurve {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbAnchorOpeningBaseToWall, 41)

public:
  KyDbObjectId openingEndcapStyleId() const { return mData.openingEndcapStyleId; }
  /// An opening endcap style, or null for the wall style's default
  /// (eNotThatKindOfClass otherwise).
  Kymo::ErrorStatus setOpeningEndcapStyleId(KyDbObjectId id);
  KyDbObjectId endcapStyleId1() const { return mData.endcapStyleIds[0]; }
  KyDbObjectId endcapStyleId2() const { return mData.endcapStyleIds[1]; }
  /// An endcap style, or null (eNotThatKindOfClass otherwise).
  Kymo::ErrorStatus setEndcapStyleId1(KyDbObjectId id) { return setEndcapStyleId(0, id); }
  Kymo::ErrorStatus setEndcapStyleId2(KyDbObjectId id) { return setEndcapStyleId(1, id); }
  /// Follows a wall; anything else is refused (eNotThatKindOfClass) and the
  /// anchor keeps the wall it had.
  Kymo::ErrorStatus setCurve(KyDbObjectId id) override;
  /// Takes over another curve anchor's wall and place in it (and another
  /// wall anchor's endcap styles), as an opening's anchor when a window
  /// assembly replaces the opening. An anchor that follows no wall is
  /// refused (eNotThatKindOfClass), nothing taken.
  Kymo::ErrorStatus copyImpFrom(const QorDbObject* other) override;

private:
  Kymo::ErrorStatus setEndcapStyleId(int jamb, KyDbObjectId id);

  QorOpeningAnchorData mData;
};

QOR_EDIFEX_API Kymo::ErrorStatus
qorOpenAnchorOpeningBaseToWall(QorDbAnchorOpeningBaseToWall*& anchor, KyDbObjectId id,
                               KyDbOpenMode mode, bool openErased = false);
