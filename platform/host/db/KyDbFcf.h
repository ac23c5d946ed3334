// KyDbFcf.h - the feature control frame (geometric tolerance): rows of boxes
// drawn around its text. The text holds rows split by "^J" and boxes split by
// "%%v"; the first row's left side is centred on the location.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "KyDbEntity.h"

class KyDbFcf : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbFcf)
  /// One box of the frame: its outline and the text in it.
  struct Box {
    std::array<KyGePoint3d, 4> corners;
    KyGePoint3d textPosition;
    std::string text;
  };
  KyDbFcf() = default;
  KyDbFcf(const std::string& text, const KyGePoint3d& location, const KyGeVector3d& normal,
          const KyGeVector3d& direction);

  const std::string& text() const { return mText; }
  Kymo::ErrorStatus setText(const std::string& text) { return setField(mText, text); }
  const KyGePoint3d& location() const { return mLocation; }
  Kymo::ErrorStatus setLocation(const KyGePoint3d& location);
  const KyGeVector3d& normal() const { return mNormal; }
  /// The frame's x direction; perpendicular to the normal.
  const KyGeVector3d& direction() const { return mDirection; }
  /// eInvalidInput for a zero vector or a direction not perpendicular to the normal.
  Kymo::ErrorStatus setOrientation(const KyGeVector3d& normal, const KyGeVector3d& direction);
  double textHeight() const { return mTextHeight; }
  /// Positive heights only (eInvalidInput).
  Kymo::ErrorStatus setTextHeight(double height);
  KyDbObjectId dimensionStyle() const;
  /// Takes the style's text height too; eNullObjectId or eWrongObjectType for
  /// an id that is not a dimension style.
  Kymo::ErrorStatus setDimensionStyle(KyDbObjectId style);
  /// The boxes row after row, as they are drawn.
  std::vector<Box> boxes() const;

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// Uniform scales with rotation, mirror and move only (eInvalidInput).
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The boxes' outlines; eNotApplicable for an empty text.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The drawing's current dimension style (a height already set stays).
  void subSetDatabaseDefaults(KyDbDatabase* db) override;

protected:
  void listData() const override;

private:
  bool isValid() const;
  std::string mText;
  KyGePoint3d mLocation;
  KyGeVector3d mNormal{0, 0, 1}, mDirection{1, 0, 0};
  double mTextHeight = 0.18;
  std::uint64_t mStyle = 0;
};
