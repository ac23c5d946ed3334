// QorStairLandingAnchor.h - the anchor of an object to a landing of a stair:
// the object stands on the landing's top, along the landing's middle and
// beside it, turned by the anchor's rotation, and moves with the landing
// when the stair changes.
#pragma once
#include <memory>

#include "KyGePoint3d.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorEdifexClass.h"

class QorDbStair;

/// Which landing, counted among the stair's landings from 0, and the
/// switch the anchor's page sets, kept for it.
struct QOR_EDIFEX_API QorStairLandingAnchorData {
  int landingIndex = 0;
  int landingFlag = 0;

  bool isValid() const { return landingIndex >= 0 && (landingFlag == 0 || landingFlag == 1); }
  bool operator==(const QorStairLandingAnchorData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, landingIndex);
    f.integer(70, landingFlag);
  }
};

/// The line an object on a landing is placed along, in the stair's
/// coordinates on its base, and the height of the landing's top above it:
/// through the landing's middle, as long as and parallel to the walking
/// line from its first to its last turn point on the landing, or to the
/// landing's left edge when the walking line goes straight across. False
/// when the stair has no such landing.
QOR_EDIFEX_API bool qorStairLandingLine(const QorDbStair& stair, int landing, KyGePoint3d& start,
                                        KyGePoint3d& end, double& height);

/// Places along the anchored stair's landing instead of along the stair;
/// the landing's height is the stair's thickness there, so the Z part's
/// base reference 1 stands the object on the landing's top.
class QOR_EDIFEX_API QorImpAnchorEntToStairLanding : public QorImpAnchorEntToCurve {
public:
  KYRX_DECLARE_MEMBERS(QorImpAnchorEntToStairLanding)
  QorImpAnchorEntToStairLanding();
  /// The landing's line in the world; null (nothing placed) for a stair
  /// without the landing.
  const KyDbCurve* placementCurve(const KyDbCurve* curve,
                                  std::unique_ptr<KyDbCurve>& made) const override;
  /// The landing's height above the stair's base; 0 without the landing.
  double curveThickness(const KyDbCurve* curve) const override;
  /// The landing's depth across its line, so that the Y part's base
  /// references 1 and 2 stand the object at either side; 0 without it.
  double curveWidth(const KyDbCurve* curve) const override;
};

class QOR_EDIFEX_API QorDbAnchorEntToStairLanding : public QorDbAnchorEntToCurve {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbAnchorEntToStairLanding, 41)

public:
  /// The object's bottom on the landing's top (Z base reference 1, object
  /// justification 2).
  QorDbAnchorEntToStairLanding();
  KyDbObjectId stairId() const { return curveId(); }
  /// A stair; anything else is refused (eNotThatKindOfClass) and the anchor
  /// keeps the stair it had.
  Kymo::ErrorStatus setCurve(KyDbObjectId id) override;
  int landingIndex() const { return mData.landingIndex; }
  /// Refuses an index below 0 or past the stair's last landing (eInvalidIndex).
  Kymo::ErrorStatus setLandingIndex(int index);
  bool landingFlag() const { return mData.landingFlag != 0; }
  Kymo::ErrorStatus setLandingFlag(bool on);
  /// Along the landing's line from its start, and to the left of it.
  Kymo::ErrorStatus setOffsets(double along, double across);
  const QorStairLandingAnchorData& data() const { return mData; }

private:
  QorStairLandingAnchorData mData;
};

QOR_EDIFEX_API Kymo::ErrorStatus
qorOpenAnchorEntToStairLanding(QorDbAnchorEntToStairLanding*& anchor, KyDbObjectId id,
                               KyDbOpenMode mode, bool openErased = false);
