// KyDbMText.h - multi-line text: contents laid out in lines ("\P" breaks a line)
// from a location, along a direction in the plane of a normal.
#pragma once
#include <string>

#include "KyDbEntity.h"

class KyDbMText : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbMText)
  /// Which point of the text's box the location is.
  enum AttachmentPoint : std::uint8_t {
    kTopLeft = 1,
    kTopCenter = 2,
    kTopRight = 3,
    kMiddleLeft = 4,
    kMiddleCenter = 5,
    kMiddleRight = 6,
    kBottomLeft = 7,
    kBottomCenter = 8,
    kBottomRight = 9
  };

  const KyGePoint3d& location() const { return mLocation; }
  Kymo::ErrorStatus setLocation(const KyGePoint3d& point);
  const KyGeVector3d& normal() const { return mNormal; }
  /// A zero normal is refused (eInvalidInput); the direction is laid into the new plane.
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  /// The unit x axis of the text, in its plane.
  const KyGeVector3d& direction() const { return mDirection; }
  /// Refused (eInvalidInput) when zero or along the normal; laid into the plane.
  Kymo::ErrorStatus setDirection(const KyGeVector3d& direction);
  double width() const { return mWidth; }
  /// The wrapping width; 0 for none, negative refused (eInvalidInput).
  Kymo::ErrorStatus setWidth(double width);
  double textHeight() const { return mHeight; }
  /// Positive heights only (eInvalidInput).
  Kymo::ErrorStatus setTextHeight(double height);
  const std::string& contents() const { return mContents; }
  Kymo::ErrorStatus setContents(const std::string& text) { return setField(mContents, text); }
  AttachmentPoint attachment() const { return mAttachment; }
  /// kTopLeft..kBottomRight only (eInvalidInput).
  Kymo::ErrorStatus setAttachment(AttachmentPoint attachment);
  /// The text style; null when none was given or the text is in no drawing yet.
  KyDbObjectId textStyle() const { return mStyle; }
  /// A text style of the text's drawing only (eNullObjectId, eWrongDatabase,
  /// eWrongObjectType otherwise).
  Kymo::ErrorStatus setTextStyle(KyDbObjectId style);

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// eInvalidInput for a transform that would shear the text.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The box of the lines at a mean character width of the height (or the
  /// wrapping width when one is set).
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;
  /// The drawing's current text style.
  void subSetDatabaseDefaults(KyDbDatabase* db) override;

private:
  /// Data read from a file: positive height, non-negative width, a known
  /// attachment and a direction in the plane.
  bool isValid() const;
  KyGePoint3d mLocation;
  KyGeVector3d mNormal{0, 0, 1};
  KyGeVector3d mDirection{1, 0, 0};
  double mWidth = 0.0, mHeight = 1.0;
  std::string mContents;
  AttachmentPoint mAttachment = kTopLeft;
  KyDbObjectId mStyle;
};
