// QorGripFactoryGridElements.h - the grip factories of a picked curtain-wall
// unit and of a picked window assembly, and what they read of the element
// before they build its grips.
#pragma once
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorGripFactory.h"
#include "QorOpeningGripGeometry.h"

class QorDbSizedGridAssembly;

/// What both factories read of a unit or a window assembly.
struct QorGripFactoryGridElementTData {
  virtual ~QorGripFactoryGridElementTData() = default;
  /// 3 for an entity of another kind.
  virtual Kymo::ErrorStatus init(KyDbEntity* entity) = 0;

  enum AnchorKind : int { kInGridAssembly = 0, kFree = 1, kOnCurve = 2 };

  KyGePoint3d location;
  KyGeVector3d xAxis, yAxis, zAxis;
  /// The element's shape is a profile of its own.
  bool hasProfile = false;
  /// From the location to the upper corner of the start side of the
  /// profile's extents; zero without a profile.
  KyGeVector3d profileCorner;
  /// The width of the style's first boundary edge, else the default.
  double frameWidth = 0.0;
  /// Twice the grip size, set before `init`.
  double defaultFrameWidth = 0.0;
  int anchorKind = kFree;
  QorGripAnchorReading anchor;

protected:
  void read(QorDbSizedGridAssembly& element);
};

struct QorGripFactoryCurtainWallUnitTData : QorGripFactoryGridElementTData {
  Kymo::ErrorStatus init(KyDbEntity* entity) override;
};

/// Where the unit's grips stand: on its bottom edge (its shape's top edge
/// for a shaped unit) and over its middle.
struct QorGripFactoryCurtainWallUnitPickTData : QorGripFactoryCurtainWallUnitTData {
  Kymo::ErrorStatus init(KyDbEntity* entity) override;
  KyGePoint3d editGridPoint, topMidPoint, lengthenStartPoint, lengthenEndPoint, baseMidPoint,
      startPoint, endPoint;
};

struct QorGripFactoryWindowAssemblyTData : QorGripFactoryGridElementTData {
  Kymo::ErrorStatus init(KyDbEntity* entity) override;
};

/// Where the assembly's grips stand, by the shape of its style's top.
struct QorGripFactoryWindowAssemblyPickTData : QorGripFactoryWindowAssemblyTData {
  Kymo::ErrorStatus init(KyDbEntity* entity) override;
  KyGePoint3d baseMidPoint, heightTopPoint, heightBottomPoint, startPoint, endPoint, risePoint,
      riseTopPoint, riseLowPoint, editGridPoint;
  /// The style's shape has a rise.
  bool hasRise = false;
};

/// Registered for curtain-wall units; builds no grip itself.
class QorGripFactoryCurtainWallUnit : public QorGripFactory {
public:
  QorGripFactoryCurtainWallUnit();
  /// 34 for an entity that is no unit.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
};

/// The grips of a picked unit: where it stands, its sides, its height and
/// the start of its grid editing. A unit in a grid assembly's cell has none:
/// the assembly places and sizes it.
class QorGripFactoryCurtainWallUnitPick : public QorGripFactoryCurtainWallUnit {
public:
  QorGripFactoryCurtainWallUnitPick();
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;
};

/// Registered for window assemblies; builds no grip itself.
class QorGripFactoryWindowAssembly : public QorGripFactory {
public:
  QorGripFactoryWindowAssembly();
  /// 34 for an entity that is no window assembly.
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
};

/// The grips of a picked window assembly: its location (with the modes of
/// a door's in a wall), its width and height from either side, the rise of
/// its top and the start of its grid editing. One in a grid assembly's cell
/// has none.
class QorGripFactoryWindowAssemblyPick : public QorGripFactoryWindowAssembly {
public:
  QorGripFactoryWindowAssemblyPick();
  Kymo::ErrorStatus createGrips(KyDbEntity* entity, double gripSize,
                                const KyGeVector3d& viewDirection,
                                QorGripPointArray2& grips) override;
  /// Stretching moves the assembly by its location alone.
  Kymo::ErrorStatus getGripPoints(KyDbEntity* entity, double gripSize,
                                  const KyGeVector3d& viewDirection,
                                  QorGripPointArray2& grips) override;
  void getGripClasses(std::vector<const KyRxClass*>& classes) const override;

private:
  void addLocation(KyDbEntity* entity, const QorGripFactoryWindowAssemblyPickTData& at,
                   const KyGeVector3d& viewDirection, bool withModes, QorGripPointArray2& grips);
};
