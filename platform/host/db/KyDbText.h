// KyDbText.h - single-line text, and the attribute and attribute definition
// built on it.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "KyDbEntity.h"

struct KyDbDxfItem;

class KyDbText : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbText)
  enum HorzMode : std::uint8_t {
    kTextLeft = 0,
    kTextCenter = 1,
    kTextRight = 2,
    kTextAlign = 3,
    kTextMid = 4,
    kTextFit = 5
  };
  enum VertMode : std::uint8_t { kTextBase = 0, kTextBottom = 1, kTextVertMid = 2, kTextTop = 3 };

  const KyGePoint3d& position() const { return mPosition; }
  Kymo::ErrorStatus setPosition(const KyGePoint3d& point) { return setField(mPosition, point); }
  const KyGePoint3d& alignmentPoint() const { return mAlignment; }
  Kymo::ErrorStatus setAlignmentPoint(const KyGePoint3d& point)
  {
    return setField(mAlignment, point);
  }
  const KyGeVector3d& normal() const { return mNormal; }
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  double thickness() const { return mThickness; }
  Kymo::ErrorStatus setThickness(double thickness);
  double oblique() const { return mOblique; }
  /// Within +-85 degrees (eInvalidInput otherwise).
  Kymo::ErrorStatus setOblique(double angle);
  double rotation() const { return mRotation; }
  Kymo::ErrorStatus setRotation(double angle);
  double height() const { return mHeight; }
  /// Positive heights only.
  Kymo::ErrorStatus setHeight(double height);
  double widthFactor() const { return mWidthFactor; }
  Kymo::ErrorStatus setWidthFactor(double factor);
  const std::string& textString() const { return mText; }
  Kymo::ErrorStatus setTextString(const std::string& text) { return setField(mText, text); }
  KyDbObjectId textStyle() const;
  Kymo::ErrorStatus setTextStyle(KyDbObjectId style);
  HorzMode horizontalMode() const { return mHorizontal; }
  Kymo::ErrorStatus setHorizontalMode(HorzMode mode);
  VertMode verticalMode() const { return mVertical; }
  Kymo::ErrorStatus setVerticalMode(VertMode mode);
  bool isMirroredInX() const { return mMirrorX; }
  Kymo::ErrorStatus mirrorInX(bool mirrored) { return setField(mMirrorX, mirrored); }
  bool isMirroredInY() const { return mMirrorY; }
  Kymo::ErrorStatus mirrorInY(bool mirrored) { return setField(mMirrorY, mirrored); }

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The box of the characters at a mean width of the height times the width factor.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  void subSetDatabaseDefaults(KyDbDatabase* db) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;
  /// Takes every text field of the other (write access is the caller's).
  void copyTextFrom(const KyDbText& other);
  /// The entity's groups, the text marker, then thickness, position, height and value.
  Kymo::ErrorStatus dxfOutTextHead(KyDbDxfFiler* filer) const;
  /// Rotation, width, oblique angle, style, mirroring and horizontal mode,
  /// then `vertical` as group 74 where given, alignment point and normal.
  Kymo::ErrorStatus dxfOutTextPlacement(KyDbDxfFiler* filer,
                                        std::optional<std::int16_t> vertical = {}) const;
  /// Reads the text's groups, then those under the subclass marker `own`
  /// (none for a plain text): `takeOwn` has the first say on each, and the
  /// text takes those it leaves, as programs file an attribute's placement
  /// under either marker.
  Kymo::ErrorStatus dxfInText(KyDbDxfFiler* filer, const char* own,
                              const std::function<bool(const KyDbDxfItem&)>& takeOwn);

private:
  /// Takes one text group; the style's name is kept in `style` to be looked up at the end.
  void takeTextItem(const KyDbDxfItem& item, std::string& style);
  /// The unit directions in the world the characters run along and stand up in.
  void glyphAxes(KyGeVector3d& along, KyGeVector3d& up) const;
  KyGePoint3d mPosition, mAlignment;
  KyGeVector3d mNormal{0, 0, 1};
  double mThickness = 0.0, mOblique = 0.0, mRotation = 0.0, mHeight = 1.0, mWidthFactor = 1.0;
  std::string mText;
  std::uint64_t mStyle = 0;
  HorzMode mHorizontal = kTextLeft;
  VertMode mVertical = kTextBase;
  bool mMirrorX = false, mMirrorY = false;
};

/// A text of a block reference, named by its tag.
class KyDbAttribute : public KyDbText {
public:
  KYRX_DECLARE_MEMBERS(KyDbAttribute)
  const std::string& tag() const { return mTag; }
  /// Tags have no spaces and are not empty (eInvalidInput).
  Kymo::ErrorStatus setTag(const std::string& tag);
  bool isInvisible() const { return mInvisible; }
  Kymo::ErrorStatus setInvisible(bool invisible) { return setField(mInvisible, invisible); }
  /// By its drawing's attribute display mode: none, those not invisible, or all.
  bool isShown() const;
  int fieldLength() const { return mFieldLength; }
  Kymo::ErrorStatus setFieldLength(int length);
  /// Takes the definition's text properties, tag and default value, placed by the transform.
  Kymo::ErrorStatus setAttributeFromBlock(const class KyDbAttributeDefinition& definition,
                                          const KyGeMatrix3d& blockTransform);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::string mTag;
  bool mInvisible = false;
  std::uint16_t mFieldLength = 0;
};

/// The definition of an attribute in a block: tag, prompt and default value (the text).
class KyDbAttributeDefinition : public KyDbText {
public:
  KYRX_DECLARE_MEMBERS(KyDbAttributeDefinition)
  const std::string& tag() const { return mTag; }
  Kymo::ErrorStatus setTag(const std::string& tag);
  const std::string& prompt() const { return mPrompt; }
  Kymo::ErrorStatus setPrompt(const std::string& prompt) { return setField(mPrompt, prompt); }
  bool isInvisible() const { return mInvisible; }
  Kymo::ErrorStatus setInvisible(bool invisible) { return setField(mInvisible, invisible); }
  bool isConstant() const { return mConstant; }
  Kymo::ErrorStatus setConstant(bool constant) { return setField(mConstant, constant); }
  int fieldLength() const { return mFieldLength; }
  Kymo::ErrorStatus setFieldLength(int length);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::string mTag, mPrompt;
  bool mInvisible = false, mConstant = false;
  std::uint16_t mFieldLength = 0;
};
