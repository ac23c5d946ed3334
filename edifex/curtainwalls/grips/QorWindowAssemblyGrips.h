// QorWindowAssemblyGrips.h - the grips that size a window assembly from
// either side, change the rise of its top and move it along its wall,
// through it or up, and the setters of the values typed into their live
// dimensions. They work as the grips of doors and windows do: in a wall the
// anchor's offsets keep the edge opposite a dragged grip where it was.
#pragma once
#include "QorOpeningLocationGrips.h"
#include "QorOpeningSizeGrips.h"

class QorDbWindowAssembly;

/// A width grip (side 0 the start, moving along -X; 1 the end) or a height
/// grip (side 0 the top; 1 the bottom, moving along -Z). The justification
/// code says what the curve anchor's offset on the grip's axis measures
/// (width: 1 the start edge, 2 the middle, 3 the end edge; height: 1 the top,
/// 2 the middle, 3 the bottom), 0 without a curve anchor; `flip` is the
/// anchor's flip on that axis.
class QorWindowAssemblySizeGrip : public QorOpeningGrip {
public:
  QorWindowAssemblySizeGrip() = default;
  QorWindowAssemblySizeGrip(QorGripFactory* factory, const KyDbEntity* entity, int side,
                            const KyGeVector3d& direction, int justificationCode, bool flip,
                            bool alongHeight);

  int side() const { return mSide; }
  int justificationCode() const { return mCode; }
  double factor() const { return mFactor; }
  /// The size changed by the signed delta, the far edge kept: 3 for an
  /// entity that is no window assembly, else the first refusal, which
  /// changes nothing.
  Kymo::ErrorStatus resize(KyDbEntity* entity, double delta);
  /// By the drag's length along the grip's direction (against it shrinks):
  /// 0 for no offset, 34 without an entity; a refusal is dropped.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  double sizeOf(const QorDbWindowAssembly& assembly) const;

private:
  int mSide = 0;
  int mCode = 0;
  double mFactor = 0.0;
  bool mAlongHeight = false;
};

class QorGripWindowAssemblyWidth : public QorWindowAssemblySizeGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWindowAssemblyWidth)
  QorGripWindowAssemblyWidth() = default;
  QorGripWindowAssemblyWidth(QorGripFactory* factory, const KyDbEntity* entity, int side,
                             const KyGeVector3d& direction, int justificationCode, bool flip);
  const QorGripData* gripData() const override;
};

class QorGripWindowAssemblyHeight : public QorWindowAssemblySizeGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWindowAssemblyHeight)
  QorGripWindowAssemblyHeight() = default;
  QorGripWindowAssemblyHeight(QorGripFactory* factory, const KyDbEntity* entity, int side,
                              const KyGeVector3d& direction, int justificationCode, bool flip);
  const QorGripData* gripData() const override;
};

/// The rise of an arched or peaked top, dragged down from the top along the
/// grip's X axis; a rise at or above the height is not taken.
class QorGripWindowAssemblyRise : public QorOpeningGrip {
public:
  KYRX_DECLARE_MEMBERS(QorGripWindowAssemblyRise)
  QorGripWindowAssemblyRise() = default;
  QorGripWindowAssemblyRise(QorGripFactory* factory, const KyDbEntity* entity);
  /// 0 for no offset or when the assembly refuses the rise, 34 without an entity.
  Kymo::ErrorStatus applyGripMove(KyDbEntity* entity, const KyGeVector3d& offset) override;
  const QorGripData* gripData() const override;
};

/// The location grip of doors and windows, on a window assembly.
class QorGripWindowAssemblyLocation : public QorGripOpeningBaseLocation {
public:
  KYRX_DECLARE_MEMBERS(QorGripWindowAssemblyLocation)
  using QorGripOpeningBaseLocation::QorGripOpeningBaseLocation;
  QorGripWindowAssemblyLocation() = default;
  QorDbGeo* placed(KyDbEntity* entity) const override;
  const QorGripData* gripData() const override;
};

/// A typed width or height (New) or its change (Delta) through the record's
/// size grip, the far edge kept as a drag keeps it: 3 for an entity that is
/// no window assembly or a record of no size grip, else the resize's status.
class QorGripDimSetValueWindowAssemblySize : public QorGripDimSetValueOpeningSize {
public:
  QorGripDimSetValueWindowAssemblySize(QorGrip* grip, bool isDelta)
      : QorGripDimSetValueOpeningSize(grip), mIsDelta(isDelta)
  {
  }
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;

protected:
  double sizeOf(const KyDbEntity* entity) const override;

private:
  bool mIsDelta;
};

/// A typed rise (New) or its change (Delta, only typed into a dimension that
/// takes signed values): 3 unless the rise comes out above 0 and below the
/// height, else what the assembly answers.
class QorGripDimSetValueWindowAssemblyRise : public QorGripDimSetValueOpeningSize {
public:
  QorGripDimSetValueWindowAssemblyRise(QorGrip* grip, bool isDelta)
      : QorGripDimSetValueOpeningSize(grip), mIsDelta(isDelta)
  {
  }
  Kymo::ErrorStatus setValue(KyDbEntity* entity, double value) override;

protected:
  double sizeOf(const KyDbEntity* entity) const override;

private:
  bool mIsDelta;
};

#define QOR_WINDOW_ASSEMBLY_RECORD(NAME, BASE, DELTA)                                              \
  class NAME : public BASE {                                                                       \
  public:                                                                                          \
    explicit NAME(QorGrip* grip = nullptr) : BASE(grip, DELTA) {}                                  \
  };
QOR_WINDOW_ASSEMBLY_RECORD(QorGripDimSetValueWindowAssemblyWidthNew,
                           QorGripDimSetValueWindowAssemblySize, false)
QOR_WINDOW_ASSEMBLY_RECORD(QorGripDimSetValueWindowAssemblyWidthDelta,
                           QorGripDimSetValueWindowAssemblySize, true)
QOR_WINDOW_ASSEMBLY_RECORD(QorGripDimSetValueWindowAssemblyHeightNew,
                           QorGripDimSetValueWindowAssemblySize, false)
QOR_WINDOW_ASSEMBLY_RECORD(QorGripDimSetValueWindowAssemblyHeightDelta,
                           QorGripDimSetValueWindowAssemblySize, true)
QOR_WINDOW_ASSEMBLY_RECORD(QorGripDimSetValueWindowAssemblyRiseNew,
                           QorGripDimSetValueWindowAssemblyRise, false)
QOR_WINDOW_ASSEMBLY_RECORD(QorGripDimSetValueWindowAssemblyRiseDelta,
                           QorGripDimSetValueWindowAssemblyRise, true)
#undef QOR_WINDOW_ASSEMBLY_RECORD

/// The location grip's typed distances: along (a change only), within and
/// vertical, each as a new value or a change.
#define QOR_WINDOW_ASSEMBLY_LOCATION_RECORD(NAME, DIRECTION, DELTA)                                \
  class NAME : public QorGripDimSetValueOpeningBaseLocation {                                      \
  public:                                                                                          \
    explicit NAME(QorGrip* grip = nullptr)                                                         \
        : QorGripDimSetValueOpeningBaseLocation(grip, QorGripOpeningBaseLocation::DIRECTION,       \
                                                DELTA)                                             \
    {                                                                                              \
    }                                                                                              \
  };
QOR_WINDOW_ASSEMBLY_LOCATION_RECORD(QorGripDimSetValueWindowAssemblyLocationAlongDelta, kAlong,
                                    true)
QOR_WINDOW_ASSEMBLY_LOCATION_RECORD(QorGripDimSetValueWindowAssemblyLocationWithinNew, kWithin,
                                    false)
QOR_WINDOW_ASSEMBLY_LOCATION_RECORD(QorGripDimSetValueWindowAssemblyLocationWithinDelta, kWithin,
                                    true)
QOR_WINDOW_ASSEMBLY_LOCATION_RECORD(QorGripDimSetValueWindowAssemblyLocationVerticalNew, kVertical,
                                    false)
QOR_WINDOW_ASSEMBLY_LOCATION_RECORD(QorGripDimSetValueWindowAssemblyLocationVerticalDelta,
                                    kVertical, true)
#undef QOR_WINDOW_ASSEMBLY_LOCATION_RECORD
