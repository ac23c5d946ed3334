// KyDbImage.h - raster images: the definition object naming an image file and
// its size in pixels, and the image entity placing it by its lower-left corner
// and the vectors of one pixel across (u) and up (v).
#pragma once
#include <array>
#include <string>
#include <vector>

#include "KyDbEntity.h"
#include "KyGePoint2d.h"
#include "KyGeVector2d.h"

class KyDbRasterImageDef : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbRasterImageDef)
  enum Units : std::uint8_t { kNone = 0, kCentimeter = 2, kInch = 5 };
  const std::string& sourceFileName() const { return mFileName; }
  /// Names are not empty (eInvalidInput).
  Kymo::ErrorStatus setSourceFileName(const std::string& name);
  /// Width and height in pixels.
  const KyGeVector2d& size() const { return mSize; }
  /// Positive whole numbers only (eInvalidInput).
  Kymo::ErrorStatus setSize(const KyGeVector2d& pixels);
  /// The size of one pixel in the resolution units.
  const KyGeVector2d& resolution() const { return mResolution; }
  Kymo::ErrorStatus setResolution(const KyGeVector2d& pixelSize, Units units);
  Units resolutionUnits() const { return mUnits; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  bool isValid() const;
  std::string mFileName = "image";
  KyGeVector2d mSize{1, 1}, mResolution{1, 1};
  Units mUnits = kNone;
};

class KyDbImage : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbImage)
  enum DisplayFlags : std::uint8_t { kShow = 1, kShowUnaligned = 2, kClip = 4, kTransparent = 8 };
  KyDbObjectId imageDefId() const { return mDefinition; }
  Kymo::ErrorStatus setImageDefId(KyDbObjectId definition)
  {
    return setField(mDefinition, definition);
  }
  const KyGePoint3d& position() const { return mPosition; }
  const KyGeVector3d& u() const { return mU; }
  const KyGeVector3d& v() const { return mV; }
  /// The lower-left corner and the pixel vectors; eInvalidInput for vectors
  /// that span no plane.
  Kymo::ErrorStatus setOrientation(const KyGePoint3d& position, const KyGeVector3d& u,
                                   const KyGeVector3d& v);
  /// Width and height in pixels.
  const KyGeVector2d& imageSize() const { return mSize; }
  /// Positive sizes only (eInvalidInput).
  Kymo::ErrorStatus setImageSize(const KyGeVector2d& pixels);
  std::uint8_t displayFlags() const { return mFlags; }
  Kymo::ErrorStatus setDisplayFlags(std::uint8_t flags);
  int brightness() const { return mBrightness; }
  int contrast() const { return mContrast; }
  int fade() const { return mFade; }
  /// Each 0..100 (eInvalidInput).
  Kymo::ErrorStatus setAdjustments(int brightness, int contrast, int fade);
  /// The clip boundary in pixel coordinates (the lower-left pixel's centre is
  /// the origin): two opposite corners of a rectangle or three and more of a
  /// polygon; empty for the whole image. It is kept, not drawn: the host
  /// shows no pixels, only the frame.
  const std::vector<KyGePoint2d>& clipBoundary() const { return mClip; }
  /// Empty, two or three and more finite points (eInvalidInput).
  Kymo::ErrorStatus setClipBoundary(const std::vector<KyGePoint2d>& boundary);
  /// The image's outline: lower-left, lower-right, upper-right, upper-left.
  std::array<KyGePoint3d, 4> corners() const;

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// Every non-degenerate transform.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  bool isValid() const;
  KyDbObjectId mDefinition;
  KyGePoint3d mPosition;
  KyGeVector3d mU{1, 0, 0}, mV{0, 1, 0};
  KyGeVector2d mSize{1, 1};
  std::uint8_t mFlags = kShow | kShowUnaligned;
  int mBrightness = 50, mContrast = 50, mFade = 0;
  std::vector<KyGePoint2d> mClip;
  /// The object that tells the definition of this image (other programs' files).
  KyDbObjectId mReactor;
};
