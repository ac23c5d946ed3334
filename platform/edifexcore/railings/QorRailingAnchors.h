// QorRailingAnchors.h - the anchors a railing follows: a stair's flight (the
// path along the flight's edge, rising with its nosings) or other objects
// (the path's heights from the objects below it). Setters refuse what is
// invalid with a status and leave the anchor unchanged.
#pragma once
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "QorDbAnchorToRef.h"
#include "QorEdifexClass.h"

class QorDbRailing;
class QorDbStair;

/// The base of the railing anchors: what a railing asks of its anchor.
class QOR_EDIFEX_API QorDbAnchorRailingBase : public QorDbAnchorToRef {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbAnchorRailingBase)

public:
  /// The railing's path and the heights of its vertices as the anchor gives
  /// them; `vertices` comes in as the railing's path. eNotApplicable when
  /// the anchor leaves the railing as it is.
  virtual Kymo::ErrorStatus evaluate(std::vector<KyGePoint2d>& vertices,
                                     std::vector<double>& elevations) const;
  /// The yes/no setting of an anchor: for one to objects, whether the
  /// railing keeps to them as they change. An anchor without one answers
  /// false and refuses it (eNotApplicable).
  virtual bool option() const { return false; }
  virtual Kymo::ErrorStatus setOption(bool on);
  /// The extension positions (QorRailingData::ExtensionPosition) the
  /// railing's start and end reach; a floor level at both unless the
  /// anchor says otherwise.
  virtual void extensionPositions(int& start, int& end) const;
};

/// Where a railing on a stair runs: the flight (counted among the stair's
/// flights from 0, or kWholeStair), its side, the offset in from that side's
/// edge (to the left of the middle), how much of the path is left off at its
/// start and at its end, and whether the rails are fitted to the stair when
/// it is made.
struct QOR_EDIFEX_API QorRailingStairAnchorData {
  /// Filed as older records numbered them: left 0, right 1, middle 2.
  enum Side : int { kLeft = 0, kMiddle = 1, kRight = 2 };
  static constexpr int kWholeStair = -1;
  int flightIndex = 0;
  int side = kRight;
  double sideOffset = 50.0;
  double startOffset = 0.0;
  double endOffset = 0.0;
  int automaticPlacement = 1;

  bool isValid() const;
  /// The same both ways; anything but middle and right as it is.
  static int filedSideOf(int side)
  {
    return side == kMiddle || side == kRight ? kMiddle + kRight - side : side;
  }
  bool operator==(const QorRailingStairAnchorData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, flightIndex);
    // Left stays 0; right and middle swap their numbers.
    int filedSide = filedSideOf(side);
    f.integer(70, filedSide);
    if constexpr (!F::kWrites)
      side = filedSideOf(filedSide);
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
  Kymo::ErrorStatus setStairId(KyDbObjectId id) { return setStair(id); }
  int flightIndex() const { return mData.flightIndex; }
  /// Refuses an index below kWholeStair or past the stair's last flight
  /// (eInvalidIndex).
  Kymo::ErrorStatus setFlightIndex(int index);
  int side() const { return mData.side; }
  Kymo::ErrorStatus setSide(int side);
  double sideOffset() const { return mData.sideOffset; }
  double startOffset() const { return mData.startOffset; }
  double endOffset() const { return mData.endOffset; }
  /// Refuses offsets that are not finite and start or end offsets below 0;
  /// the path must keep some length (see evaluate).
  Kymo::ErrorStatus setOffsets(double side, double start, double end);
  // Each offset alone, the others kept.
  double offset() const { return sideOffset(); }
  Kymo::ErrorStatus setOffset(double side) { return setOffsets(side, startOffset(), endOffset()); }
  Kymo::ErrorStatus setStartOffset(double start)
  {
    return setOffsets(sideOffset(), start, endOffset());
  }
  Kymo::ErrorStatus setEndOffset(double end)
  {
    return setOffsets(sideOffset(), startOffset(), end);
  }
  bool automaticPlacement() const { return mData.automaticPlacement != 0; }
  Kymo::ErrorStatus setAutomaticPlacement(bool on);
  bool isAutomatic() const { return automaticPlacement(); }
  Kymo::ErrorStatus setAutomatic(bool on) { return setAutomaticPlacement(on); }
  /// The start (end) offset that puts that end of the railing's path
  /// nearest to `point`, given in the railing's coordinates: the point's
  /// distance along the stair's path from its start (end). Refused with the
  /// offsets kept for a null railing (eNullPtr), a stair the anchor can't
  /// follow, and an offset that leaves no path (eInvalidInput).
  Kymo::ErrorStatus setStartOffsetFromPoint(const KyDbEntity* railing, const KyGePoint2d& point);
  Kymo::ErrorStatus setEndOffsetFromPoint(const KyDbEntity* railing, const KyGePoint2d& point);

  /// The flight's edge (every flight's, in turn, for the whole stair) moved
  /// in by the side offset, one vertex at each nosing at the nosing's height,
  /// in the stair's coordinates, less the start and end offsets along it;
  /// eInvalidIndex when the stair has no such flight, eNotThatKindOfClass
  /// without a stair, eInvalidInput when the offsets leave no path.
  Kymo::ErrorStatus evaluate(std::vector<KyGePoint2d>& vertices,
                             std::vector<double>& elevations) const override;
  /// The same path given to the railing from the stair already open, while
  /// the anchor is open; refused with the railing kept for a null one
  /// (eNullPtr), another stair than the anchor's (eInvalidInput) and as
  /// above.
  Kymo::ErrorStatus evaluate(QorDbRailing* railing, const QorDbStair* stair) const;
  /// The railing takes the stair's coordinate system, the one its path lies
  /// in, so a stair moved or turned takes its railing along.
  void updateEcs(QorEcsData& ecs) override;
  /// A flight after the first starts at a landing, one before the last
  /// ends at one; the whole stair reaches a floor level at both ends.
  void extensionPositions(int& start, int& end) const override;
  void describe(QorDesc& list) const override;
  const QorRailingStairAnchorData& data() const { return mData; }

private:
  Kymo::ErrorStatus setOffsetFromPoint(const KyDbEntity* railing, const KyGePoint2d& point,
                                       bool atStart);
  QorRailingStairAnchorData mData;
};

/// A railing that stands on other objects: each path vertex over one of
/// them rises to the highest top below it, plus the offset.
struct QOR_EDIFEX_API QorRailingObjectsAnchorData {
  /// The level whose record added the two switches.
  static constexpr std::int16_t kGrownVersion = 42;
  double elevationOffset = 0.0;
  /// 1: the railing keeps to the objects as they change. Records from
  /// before it was kept did.
  int option = 1;
  /// 1: the path takes the objects' heights at its posts only and runs
  /// straight between them; 0: each vertex its own.
  int atPostLocationsOnly = 0;

  bool isValid() const;
  bool operator==(const QorRailingObjectsAnchorData&) const = default;
  template <class F> void fields(F& f)
  {
    olderFields(f);
    f.integer(70, option);
    f.integer(71, atPostLocationsOnly);
  }
  template <class F> void olderFields(F& f) { f.real(40, elevationOffset); }
};

class QOR_EDIFEX_API QorDbAnchorRailingToObjects : public QorDbAnchorRailingBase {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbAnchorRailingToObjects, 42)

public:
  /// An entity of the drawing to follow (eNotThatKindOfClass otherwise),
  /// under the relation given.
  Kymo::ErrorStatus addObject(KyDbObjectId id, int relation = 5);
  double elevationOffset() const { return mData.elevationOffset; }
  Kymo::ErrorStatus setElevationOffset(double offset);
  bool option() const override { return mData.option != 0; }
  Kymo::ErrorStatus setOption(bool on) override;
  bool atPostLocationsOnly() const { return mData.atPostLocationsOnly != 0; }
  Kymo::ErrorStatus setAtPostLocationsOnly(bool on);
  /// The highest top of the objects below each point (world coordinates
  /// through `toWorld`) as a height above the railing's plane there, plus
  /// the offset; the offset alone over none.
  std::vector<double> heightsAt(const std::vector<KyGePoint2d>& points,
                                const KyGeMatrix3d& toWorld) const;
  /// The heights at the vertices as `heightsAt` gives them, while the
  /// railing keeps to the objects; eNotApplicable otherwise.
  Kymo::ErrorStatus evaluate(std::vector<KyGePoint2d>& vertices,
                             std::vector<double>& elevations) const override;
  /// Fits the railing, whose coordinate system `ecs` is, to the objects
  /// now, whether or not it keeps to them later (QorDbRailing::objectElevations).
  Kymo::ErrorStatus attach(QorDbRailing* railing, const KyGeMatrix3d& ecs) const;
  const QorRailingObjectsAnchorData& data() const { return mData; }

private:
  QorRailingObjectsAnchorData mData;
};

/// Tells the railing that its stair anchor changed: the railing follows it
/// anew, its path, heights and posts (QorDbRailing::recompute). eNullPtr
/// for a null railing or anchor.
QOR_EDIFEX_API Kymo::ErrorStatus qorRailingAnchorUpdated(QorDbRailing* railing,
                                                         const QorDbAnchorRailingToStair* anchor);

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenAnchorRailingToStair(QorDbAnchorRailingToStair*& anchor,
                                                             KyDbObjectId id, KyDbOpenMode mode,
                                                             bool openErased = false);
