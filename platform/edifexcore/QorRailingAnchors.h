// QorRailingAnchors.h - the anchors a railing follows: a stair's flight (the
// path along the flight's edge, rising with its nosings) or other objects
// (the path's heights from the objects below it). Setters refuse what is
// invalid with a status and leave the anchor unchanged.
#pragma once
#include <vector>

#include "KyGePoint2d.h"
#include "QorDbAnchorToRef.h"
#include "QorEdifexClass.h"

/// The base of the railing anchors: what a railing asks of its anchor.
class QOR_EDIFEX_API QorDbAnchorRailingBase : public QorDbAnchorToRef {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbAnchorRailingBase)

public:
  /// The railing's path and the heights of its vertices as the anchor gives
  /// them; `vertices` comes in as the railing's path. eNotApplicable when
  /// the anchor leaves the railing as it is.
  virtual Kymo::ErrorStatus evaluate(std::vector<KyGePoint2d>& vertices,
                                     std::vector<double>& elevations) const;
};

/// Where a railing on a stair runs: the flight (counted among the stair's
/// flights from 0), its side, the offset in from that side's edge, how far
/// the path reaches past the first and the last nosing, and whether the
/// rails are fitted to the stair when it is made.
struct QOR_EDIFEX_API QorRailingStairAnchorData {
  enum Side : int { kLeft = 0, kRight = 1 };
  int flightIndex = 0;
  int side = kRight;
  double sideOffset = 50.0;
  double startOffset = 0.0;
  double endOffset = 0.0;
  int automaticPlacement = 1;

  bool isValid() const;
  bool operator==(const QorRailingStairAnchorData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, flightIndex);
    f.integer(70, side);
    f.real(40, sideOffset);
    f.real(41, startOffset);
    f.real(42, endOffset);
    f.integer(71, automaticPlacement);
  }
};

class QOR_EDIFEX_API QorDbAnchorRailingToStair : public QorDbAnchorRailingBase {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbAnchorRailingToStair, 41)

public:
  KyDbObjectId stairId() const { return firstReferenceId(); }
  /// A stair; anything else is refused (eNotThatKindOfClass), as is a stair
  /// without the anchor's flight (eInvalidIndex).
  Kymo::ErrorStatus setStair(KyDbObjectId id);
  int flightIndex() const { return mData.flightIndex; }
  /// Refuses an index below 0 or past the stair's last flight (eInvalidIndex).
  Kymo::ErrorStatus setFlightIndex(int index);
  int side() const { return mData.side; }
  Kymo::ErrorStatus setSide(int side);
  double sideOffset() const { return mData.sideOffset; }
  double startOffset() const { return mData.startOffset; }
  double endOffset() const { return mData.endOffset; }
  /// Refuses offsets that are not finite and end offsets below 0.
  Kymo::ErrorStatus setOffsets(double side, double start, double end);
  bool automaticPlacement() const { return mData.automaticPlacement != 0; }
  Kymo::ErrorStatus setAutomaticPlacement(bool on);

  /// The flight's edge moved in by the side offset, one vertex at each
  /// nosing at the nosing's height, in the stair's coordinates; eInvalidIndex
  /// when the stair has no such flight, eNotThatKindOfClass without a stair.
  Kymo::ErrorStatus evaluate(std::vector<KyGePoint2d>& vertices,
                             std::vector<double>& elevations) const override;
  /// The railing takes the stair's coordinate system, the one its path lies
  /// in, so a stair moved or turned takes its railing along.
  void updateEcs(QorEcsData& ecs) override;
  void describe(QorDesc& list) const override;
  const QorRailingStairAnchorData& data() const { return mData; }

private:
  QorRailingStairAnchorData mData;
};

/// A railing that stands on other objects: each path vertex over one of
/// them rises to the highest top below it, plus the offset.
struct QOR_EDIFEX_API QorRailingObjectsAnchorData {
  double elevationOffset = 0.0;

  bool isValid() const;
  bool operator==(const QorRailingObjectsAnchorData&) const = default;
  template <class F> void fields(F& f) { f.real(40, elevationOffset); }
};

class QOR_EDIFEX_API QorDbAnchorRailingToObjects : public QorDbAnchorRailingBase {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbAnchorRailingToObjects, 41)

public:
  /// An entity of the drawing to follow (eNotThatKindOfClass otherwise).
  Kymo::ErrorStatus addObject(KyDbObjectId id);
  double elevationOffset() const { return mData.elevationOffset; }
  Kymo::ErrorStatus setElevationOffset(double offset);
  /// Vertices over none of the objects stand at the offset.
  Kymo::ErrorStatus evaluate(std::vector<KyGePoint2d>& vertices,
                             std::vector<double>& elevations) const override;
  const QorRailingObjectsAnchorData& data() const { return mData; }

private:
  QorRailingObjectsAnchorData mData;
};

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenAnchorRailingToStair(QorDbAnchorRailingToStair*& anchor,
                                                             KyDbObjectId id, KyDbOpenMode mode,
                                                             bool openErased = false);
