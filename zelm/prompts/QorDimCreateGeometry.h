// QorDimCreateGeometry.h - what the dimension creation prompt shows while the
// user places a new dimension group: a host aligned dimension (never in a
// drawing) across the extreme points of the picked objects, measuring along
// one of the first object's axes and turned by the side of that object on
// which the cursor lies, its extension lines pointing towards the objects.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "KyDbDimension.h"
#include "KyErrorStatus.h"
#include "KyGeContext.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorDbDimensionGroup.h"

/// A picked object and the block reference it was picked through (null
/// when picked directly).
using QorDimPickedObject = QorDimAttachedObject;

/// The host's tolerance for equal points.
inline double qorDimEqualPoint()
{
  return KyGeContext::gTol.equalPoint();
}
/// |a - b| < tol, strictly.
bool qorVectorsCloserThan(const KyGeVector3d& a, const KyGeVector3d& b, double tol);
bool qorPointsCloserThan(const KyGePoint3d& p, const KyGePoint3d& q, double tol);

/// The coordinate system of a picked object, the block reference's
/// transform applied: lines from end to start, circles at their centre,
/// openings unmirrored, structural members by their type, other elements
/// from start to end; eInvalidInput, `system` unchanged, when the object
/// does not open as a curve.
Kymo::ErrorStatus qorDimObjectCoordSystem(const QorDimPickedObject& picked, KyGeMatrix3d& system);

/// The dimension points of the picked objects, sorted along the first
/// object's two axes, so that the extreme points come first and last.
class QorDimObjectFrame {
public:
  void setCoordSystem(const KyGeMatrix3d& system);
  /// The points the object gives (its bounding-box key, else all its keys).
  void addObject(const QorDimPickedObject& picked);
  /// An empty list clears the has-points flag; earlier points stay unused.
  void addPoints(const std::vector<KyGePoint3d>& points);
  void sortPoints();
  bool hasPoints() const { return mHasPoints; }
  const KyGePoint3d& firstAlongX() const { return mAlongX.front(); }
  const KyGePoint3d& lastAlongX() const { return mAlongX.back(); }
  const KyGePoint3d& firstAlongY() const { return mAlongY.front(); }
  const KyGePoint3d& lastAlongY() const { return mAlongY.back(); }
  /// The origin, and the origin moved 0.1 along both axes.
  void defaultPoints(KyGePoint3d& p1, KyGePoint3d& p2) const;
  /// The corners of the points' box in the frame's system, in world
  /// coordinates; the default points for none or a box of no size.
  Kymo::ErrorStatus extents(KyGePoint3d& p1, KyGePoint3d& p2) const;
  const KyGePoint3d& origin() const { return mOrigin; }
  const KyGeVector3d& xAxis() const { return mXAxis; }
  const KyGeVector3d& yAxis() const { return mYAxis; }

private:
  bool mHasPoints = false;
  KyGeMatrix3d mSystem;
  KyGePoint3d mOrigin;
  KyGeVector3d mXAxis{0, 0, 0}, mYAxis{0, 0, 0};
  KyGeMatrix3d mRotated;
  std::vector<KyGePoint3d> mAlongX, mAlongY;
};

/// On which side of the first object the cursor lies, and the measuring
/// direction of that side. Sides: 0 above, 1 right, 2 below, 3 left, in the
/// object's own system.
class QorDimSideClassifier {
public:
  enum Side { kAbove = 0, kRight = 1, kBelow = 2, kLeft = 3 };
  enum Mode { kBoxTest = 0, kQuadrantTest = 1 };
  static constexpr Kymo::ErrorStatus kUnknownSide = Kymo::eNotAvailable;

  void setUp(const KyGeVector3d& normal, const KyGeVector3d& base, const KyGeMatrix3d& local,
             KyGePoint3d p1, KyGePoint3d p2);
  /// Along the object's axis (either way) the box decides, else the quadrant.
  void setBaseDirection(const KyGeVector3d& base);
  /// True, with the side's direction, when it differs from the last one.
  bool chooseDirection(const KyGePoint3d& point, KyGeVector3d& direction);
  Kymo::ErrorStatus sideOf(const KyGePoint3d& point, int& side) const;
  bool isValid() const { return mValid; }
  int mode() const { return mMode; }

private:
  void buildTable();
  bool mValid = false;
  KyGeVector3d mBase{0, 0, 0};
  KyGeVector3d mNormal = KyGeVector3d::kZAxis;
  KyGeVector3d mCurrent{0, 0, 0};
  std::map<int, KyGeVector3d> mDirections;
  KyGeMatrix3d mLocal;
  KyGePoint3d mP1, mP2, mMid;
  int mMode = kBoxTest;
};

class QorDimCreateGeometry {
public:
  QorDimCreateGeometry();

  void setPlane(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis, const KyGeVector3d& normal);
  void setElevation(double elevation) { mElevation = elevation; }
  /// Nothing for a null id.
  void setDimensionStyle(KyDbObjectId style);
  void setFixedExtensionLines(bool fixed) { mFixedExtensionLines = fixed; }
  void setExtensionLineLength(double length) { mExtensionLineLength = length; }
  /// The minimum length (four pixels of the view at construction).
  void setMinimumLength(double length) { mMinimumLength = length; }

  KyDbAlignedDimension* dimension() const { return mPreview.get(); }
  const KyGePoint3d& dimLinePoint() const { return mDimLinePoint; }
  const KyGeVector3d& xDirection() const { return mXDirection; }
  const KyGeVector3d& yDirection() const { return mYDirection; }
  bool isDirectionLocked() const { return mDirectionLocked; }
  int objectCount() const { return mObjectCount; }
  const QorDimSideClassifier& classifier() const { return mClassifier; }

  /// The cursor: the side it lies on turns the direction unless locked.
  void setDimLinePoint(const KyGePoint3d& point);
  /// y = -(v x normal); the preview is not updated.
  void setXDirection(const KyGeVector3d& v);
  /// Unlocks and updates unless v or the x direction it gives is zero.
  void setYDirection(const KyGeVector3d& v);
  /// A quarter turn about the normal, then locked.
  void rotate90();
  void setBaseDirection(const KyGeVector3d& v);
  void alignToObject(const QorDimPickedObject& picked);
  /// The first object fixes the frame, the local system and the box.
  void addObject(const QorDimPickedObject& picked);
  /// All of them: the points of all but the first sorted in once.
  void addObjects(const std::vector<QorDimPickedObject>& picked);
  /// The same for an object whose system and points are known.
  void addObjectPoints(const KyGeMatrix3d& system, const std::vector<KyGePoint3d>& points);
  /// Points of `count` objects after the first, sorted in once.
  void addMorePoints(const std::vector<KyGePoint3d>& points, int count);
  void updatePreview();

private:
  void setUpFirstObject(const KyGeMatrix3d& system);
  /// The extension-line points from the candidates along the dimension line.
  void previewPoints(KyGePoint3d& p1, KyGePoint3d& p2) const;

  std::unique_ptr<KyDbAlignedDimension> mPreview;
  KyGeVector3d mPlaneX = KyGeVector3d::kXAxis;
  KyGeVector3d mPlaneY = KyGeVector3d::kYAxis;
  KyGeVector3d mPlaneNormal = KyGeVector3d::kZAxis;
  double mElevation = 0.0;
  KyGePoint3d mDimLinePoint;
  KyGeVector3d mXDirection = KyGeVector3d::kXAxis;
  KyGeVector3d mYDirection = KyGeVector3d::kYAxis;
  KyGeMatrix3d mObjectSystem;
  KyGePoint3d mObjectOrigin;
  bool mDirectionLocked = false;
  bool mFixedExtensionLines = true;
  double mExtensionLineLength = 0.7;
  int mObjectCount = 0;
  QorDimObjectFrame mFrame;
  QorDimSideClassifier mClassifier;
  double mMinimumLength = 0.1;
};
