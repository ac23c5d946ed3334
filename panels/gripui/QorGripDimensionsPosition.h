// QorGripDimensionsPosition.h - live dimensions of grips that move a point:
// length and width (and height) of a corner, the position from a reference
// point along an L or a stepped path, and a set that shows nothing.
#pragma once
#include <memory>

#include "KyDbObjectId.h"
#include "KyGePlane.h"
#include "QorEditDimensions.h"
#include "QorGrip.h"
#include "QorGripDimensions.h"

/// A rectangle's corner grip: its length and width from the fixed corner.
class QorGripDimensionsLengthWidth : public QorGripDimensions {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsLengthWidth)
  QorGripDimensionsLengthWidth(QorGrip* grip, QorRefPtr<QorGripDimSetValue> lengthSetter,
                               QorRefPtr<QorGripDimSetValue> widthSetter, const KyGePoint3d& origin,
                               const KyGeVector3d& lengthDirection,
                               const KyGeVector3d& widthDirection,
                               const KyGeVector3d& referenceVector, double offset, bool widthFocal);
  ~QorGripDimensionsLengthWidth() override;

  QorEditDimensionLengthRotated* lengthDimension() const { return mLength.get(); }
  QorEditDimensionLengthRotated* widthDimension() const { return mWidth.get(); }
  const KyGeVector3d& lengthDirection() const { return mL; }
  const KyGeVector3d& widthDirection() const { return mW; }
  const KyGeVector3d& setNormal() const { return mNormal; }

  void dimDataDeleted() override;
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;

protected:
  struct Feet {
    KyGePoint3d origin, grip, widthFoot, lengthFoot;
  };
  /// The origin and the grip's base point dropped onto the plane, and their feet.
  Feet feet() const;
  std::unique_ptr<QorEditDimensionLengthRotated>
  makeDimension(const KyGePoint3d& start, const KyGePoint3d& end, const KyGeVector3d& extension,
                const KyGeVector3d& normal, const KyGeVector3d& positive,
                QorGripDimSetValue* setter) const;
  /// Builds the length and the width dimensions; kept ones when `keep`.
  void build(KyDbDimDataPtrArray& dimensions, bool keep);
  KyGePoint3d projected(const KyGePoint3d& point) const { return point.orthoProject(mPlane); }
  KyDbObjectId ownerId() const { return grip() ? grip()->objectId() : KyDbObjectId(); }
  double size() const { return requestedTextSize(); }
  const KyGePoint3d& origin() const { return mOrigin; }
  double offset() const { return mOffset; }
  void setPlane(const KyGePlane& plane) { mPlane = plane; }
  const KyGePlane& plane() const { return mPlane; }
  static void drop(std::unique_ptr<QorEditDimensionLengthRotated>& dimension,
                   QorGripDimSetValue* setter);

  std::unique_ptr<QorEditDimensionLengthRotated> mLength;
  std::unique_ptr<QorEditDimensionLengthRotated> mWidth;
  QorRefPtr<QorGripDimSetValue> mLengthSetter;
  QorRefPtr<QorGripDimSetValue> mWidthSetter;

private:
  KyGePoint3d mOrigin;
  KyGeVector3d mL;
  KyGeVector3d mW;
  KyGePlane mPlane;
  KyGeVector3d mNormal;
  double mOffset;
  bool mWidthFocal;
};

/// A box's corner grip: length, width and the height above the origin.
class QorGripDimensionsLengthWidthHeight : public QorGripDimensionsLengthWidth {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsLengthWidthHeight)
  QorGripDimensionsLengthWidthHeight(QorGrip* grip, QorRefPtr<QorGripDimSetValue> lengthSetter,
                                     QorRefPtr<QorGripDimSetValue> widthSetter,
                                     QorRefPtr<QorGripDimSetValue> heightSetter,
                                     const KyGePoint3d& origin, const KyGeVector3d& lengthDirection,
                                     const KyGeVector3d& widthDirection,
                                     const KyGeVector3d& heightDirection,
                                     const KyGeVector3d& facingVector, double offset);
  ~QorGripDimensionsLengthWidthHeight() override;

  /// 0 to 3: the corner the height stands on, chosen by the hot-grip call.
  int heightCorner() const { return mCorner; }
  QorEditDimensionLengthRotated* heightDimension() const { return mHeight.get(); }

  void dimDataDeleted() override;
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;

private:
  struct Corner {
    int number;
    KyGePoint3d point;
    KyGeVector3d extension, normal;
  };
  Corner chooseCorner() const;
  std::unique_ptr<QorEditDimensionLengthRotated> makeHeight(const Corner& corner,
                                                            QorGripDimSetValue* setter) const;
  void planeAt(const KyGePoint3d& point);
  /// The plane's height above the origin along the height direction.
  double planeHeight() const;

  KyGeVector3d mH;
  KyGeVector3d mFacing;
  QorRefPtr<QorGripDimSetValue> mHeightSetter;
  std::unique_ptr<QorEditDimensionLengthRotated> mHeight;
  int mCorner = 0;
};

/// The grip's offsets from a reference point along the axes, drawn along
/// an L (2D) or a stepped path of three legs (3D).
class QorGripDimensionsPosition : public QorGripDimensions {
  struct Dimensions {
    std::unique_ptr<QorEditDimensionLength> x, y, z;
  };

public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsPosition)
  QorGripDimensionsPosition(QorGrip* grip, QorRefPtr<QorGripDimSetValue> xSetter,
                            QorRefPtr<QorGripDimSetValue> ySetter,
                            const KyGePoint3d& referencePoint, const KyGeVector3d& xDirection,
                            const KyGeVector3d& yDirection, const KyGeVector3d& referenceVector,
                            double offset, bool yLegFirst);
  /// Leg orders 0 to 5 (others are taken as 0).
  QorGripDimensionsPosition(QorGrip* grip, QorRefPtr<QorGripDimSetValue> xSetter,
                            QorRefPtr<QorGripDimSetValue> ySetter,
                            QorRefPtr<QorGripDimSetValue> zSetter,
                            const KyGePoint3d& referencePoint, const KyGeVector3d& xDirection,
                            const KyGeVector3d& yDirection, const KyGeVector3d& zDirection,
                            const KyGeVector3d& referenceVector, double offset, int legOrder);
  ~QorGripDimensionsPosition() override;

  void setGuidesShown(bool on) { mShowX = mShowY = mShowZ = on; }
  int legOrder() const { return mLegOrder; }
  bool isPlanar() const { return mPlanar; }
  QorEditDimensionLength* xDimension() const { return mKept.x.get(); }
  QorEditDimensionLength* yDimension() const { return mKept.y.get(); }
  QorEditDimensionLength* zDimension() const { return mKept.z.get(); }

  void draw(QorStreamKymo* stream) override;
  void dimDataDeleted() override;
  void hoverDimension(KyDbObjectId entity, double dimScale,
                      KyDbDimDataPtrArray& dimensions) override;
  void hotGripDimension(KyDbObjectId entity, double dimScale,
                        KyDbDimDataPtrArray& dimensions) override;
  void update(KyDbEntity* entity, int flags) override;
  void setSwitchedOff(bool off) override;

protected:
  virtual void draw2d(QorStreamKymo* stream);
  virtual void draw3d(QorStreamKymo* stream);
  virtual void hoverDimension2d(double dimScale, KyDbDimDataPtrArray& dimensions);
  virtual void hoverDimension3d(double dimScale, KyDbDimDataPtrArray& dimensions);
  virtual void hotGripDimension2d(double dimScale, KyDbDimDataPtrArray& dimensions);
  virtual void hotGripDimension3d(double dimScale, KyDbDimDataPtrArray& dimensions);
  virtual void update2d();
  virtual void update3d();

private:
  struct Segment {
    KyGePoint3d from, to;
  };
  /// The X, Y and Z legs of the path to the point (Z empty in the 2D form).
  struct Legs {
    Segment x, y, z;
  };
  Legs legsTo(const KyGePoint3d& point) const;
  double along(const KyGePoint3d& point, const KyGeVector3d& axis) const;
  /// The three dimensions on the legs of the base point, their sides by its signs.
  Dimensions build(bool withSetters) const;
  void appendAll(Dimensions& made, double dimScale, bool editable,
                 KyDbDimDataPtrArray& dimensions) const;
  /// Z takes the Y side for these orders, the X side for the others.
  bool zFollowsY() const { return mLegOrder == 0 || mLegOrder == 4 || mLegOrder == 5; }
  bool reversedSides() const { return mLegOrder == 1 || mLegOrder == 4 || mLegOrder == 5; }
  void drawLeg(QorStreamKymo& stream, const Segment& leg, bool shown) const;
  double size() const { return requestedTextSize(); }
  void moveTo(const KyGePoint3d& point);

  KyGePoint3d mReference;
  KyGePlane mPlane;
  KyGeVector3d mX, mY, mZ;
  KyGeVector3d mNormal;
  KyGeVector3d mReferenceVector;
  double mOffset;
  QorRefPtr<QorGripDimSetValue> mXSetter, mYSetter, mZSetter;
  Dimensions mKept;
  int mLegOrder;
  bool mPlanar;
  bool mShowX = true, mShowY = true, mShowZ;
};

/// A set that shows nothing: every callback is empty.
class QorGripDimensionsVertex : public QorGripDimensions {
public:
  KYRX_DECLARE_MEMBERS(QorGripDimensionsVertex)
  explicit QorGripDimensionsVertex(QorGrip* grip) : QorGripDimensions(grip, 0) {}
  void hoverDimension(KyDbObjectId, double, KyDbDimDataPtrArray&) override {}
  void hotGripDimension(KyDbObjectId, double, KyDbDimDataPtrArray&) override {}
  void update(KyDbEntity*, int) override {}
  void setSwitchedOff(bool off) override { mSwitchedOff = off; }
};
