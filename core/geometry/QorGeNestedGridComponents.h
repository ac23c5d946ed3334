// QorGeNestedGridComponents.h - the members drawn along grid lines (edge
// definitions, with their section from a profile definition) and what
// fills a cell (infill definitions, with hooks for derived infill kinds).
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "KyDbObjectId.h"
#include "KyGePoint2d.h"
#include "QorGeGridSupport.h"

class QorDbAnchorEntToGridAssembly;
class QorDbGeo;
class QorEcsData;
class QorGeProfile;
class QorGridAssemblyCell;

class QorGeNestedGridEdgeDef : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridEdgeDef)

  static constexpr std::uint16_t kFitDepth = 1, kFitWidth = 2, kOption2 = 4, kMirrorX = 8,
                                 kMirrorY = 16;

  QorGeNestedGridEdgeDef();

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// 3 unless the other is an edge definition; the cached extents stay.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The profile definition must be one or null, the material one: reported,
  /// and with fixing the profile cleared and the material made standard.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// With fixing: a bad profile becomes null and a bad material standard.
  int purgeReferences(int& count, void* fix) override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// A null material becomes the drawing's standard material.
  void setDatabaseDefaults(KyDbDatabase* database) override;
  /// Width and depth of the "NestedGridEdgeDef" object defaults.
  void applyObjectDefaults(KyDbDatabase* database) override;
  /// Depth and X offset by |X|, width and Y offset by |Y|, extensions by |Z|.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  std::uint16_t id() const { return mId; }
  Kymo::ErrorStatus setId(std::uint16_t id) { return qorSetGridValue(*this, mId, id); }
  const std::string& name() const { return mName; }
  Kymo::ErrorStatus setName(const char* name) { return qorSetGridName(*this, mName, name); }
  double depth() const { return mDepth; }
  Kymo::ErrorStatus setDepth(double value) { return qorSetGridValue(*this, mDepth, value); }
  double width() const { return mWidth; }
  Kymo::ErrorStatus setWidth(double value) { return qorSetGridValue(*this, mWidth, value); }
  double offsetX() const { return mOffsetX; }
  Kymo::ErrorStatus setOffsetX(double value) { return qorSetGridValue(*this, mOffsetX, value); }
  double offsetY() const { return mOffsetY; }
  Kymo::ErrorStatus setOffsetY(double value) { return qorSetGridValue(*this, mOffsetY, value); }
  double startExtension() const { return mStartExtension; }
  Kymo::ErrorStatus setStartExtension(double value)
  {
    return qorSetGridValue(*this, mStartExtension, value);
  }
  double endExtension() const { return mEndExtension; }
  Kymo::ErrorStatus setEndExtension(double value)
  {
    return qorSetGridValue(*this, mEndExtension, value);
  }
  double rotation() const { return mRotation; }
  Kymo::ErrorStatus setRotation(double value) { return qorSetGridValue(*this, mRotation, value); }
  bool fitsProfileToDepth() const { return mFlags & kFitDepth; }
  Kymo::ErrorStatus setFitsProfileToDepth(bool on) { return setFlag(kFitDepth, on); }
  bool fitsProfileToWidth() const { return mFlags & kFitWidth; }
  Kymo::ErrorStatus setFitsProfileToWidth(bool on) { return setFlag(kFitWidth, on); }
  bool option2() const { return mFlags & kOption2; }
  Kymo::ErrorStatus setOption2(bool on) { return setFlag(kOption2, on); }
  bool mirrorsProfileX() const { return mFlags & kMirrorX; }
  Kymo::ErrorStatus setMirrorsProfileX(bool on) { return setFlag(kMirrorX, on); }
  bool mirrorsProfileY() const { return mFlags & kMirrorY; }
  Kymo::ErrorStatus setMirrorsProfileY(bool on) { return setFlag(kMirrorY, on); }
  std::uint16_t flags() const { return mFlags; }
  KyDbObjectId profileDefId() const { return mProfileDefId; }
  /// Null for a plain depth by width section.
  Kymo::ErrorStatus setProfileDefId(KyDbObjectId id);
  KyDbObjectId materialDefId() const { return mMaterialDefId; }
  /// A null id other than the one held is refused with 3.
  Kymo::ErrorStatus setMaterialDefId(KyDbObjectId id);

  // How far the section reaches from its insertion point, as last computed.
  double extentMinusX() const { return mExtents[0]; }
  double extentPlusX() const { return mExtents[1]; }
  double extentPlusY() const { return mExtents[2]; }
  double extentMinusY() const { return mExtents[3]; }
  /// From the profile definition as fitted, mirrored and turned; the plain
  /// rectangle without one, when it can't be opened, or when a fit to a
  /// size below the coarse tolerance or to a degenerate profile is asked.
  void updateProfileExtents();
  /// The section as the extents above measure it, about its insertion
  /// point: null where they fall back to the plain rectangle.
  std::unique_ptr<QorGeProfile> profileSection() const;

private:
  Kymo::ErrorStatus setFlag(std::uint16_t mask, bool on)
  {
    return qorSetGridFlag(*this, mFlags, mask, on);
  }
  void setPlainExtents();
  /// A copy of the profile about its insertion point, fitted, mirrored and
  /// turned; null when it can't be made.
  std::unique_ptr<QorGeProfile> fitted(const QorGeProfile& profile, KyGePoint2d insertion) const;

  std::uint16_t mId = 0;
  std::string mName;
  std::uint16_t mFlags = 0;
  double mDepth = 0, mWidth = 0, mOffsetY = 0, mOffsetX = 0;
  double mStartExtension = 0, mEndExtension = 0, mRotation = 0;
  KyDbObjectId mProfileDefId;
  KyDbObjectId mMaterialDefId;
  double mExtents[4] = {};
};

/// The kind and options mean something to the derived infill kinds only.
class QorGeNestedGridInfillDef : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridInfillDef)

  QorGeNestedGridInfillDef();

  std::int16_t firstVersion() const override { return kQorGridFirstVersion; }
  std::int16_t currentVersion() const override { return kQorGridVersion; }
  /// 3 unless the other is an infill definition.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The material must be one: reported, and with fixing made standard.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  int purgeReferences(int& count, void* fix) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  /// The offset by the Y factor, sign included.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  // Hooks of derived infill kinds, in their order.
  /// Whether the infill is a panel the assembly draws itself.
  virtual bool isPanel() const { return false; }
  /// How far the infill reaches in front of and behind the grid plane.
  virtual double frontOffset() const { return 0.0; }
  virtual double backOffset() const { return 0.0; }
  /// Non-zero makes the grid assembly erase the cell's object.
  virtual Kymo::ErrorStatus updateCellObject(KyDbObjectId& object, const void* cell, bool hasObject,
                                             std::intptr_t context);
  virtual Kymo::ErrorStatus refreshCellObject(const void* assembly, const void* style,
                                              const void* layout, const void* cell);
  virtual bool hook6() const { return true; }
  /// Places an object anchored to a cell this infill fills; the base leaves it where it is.
  virtual Kymo::ErrorStatus placeAnchoredObject(QorDbGeo& /*object*/,
                                                QorDbAnchorEntToGridAssembly& /*anchor*/,
                                                QorEcsData& /*context*/,
                                                const QorGridAssemblyCell& /*cell*/)
  {
    return Kymo::eOk;
  }

  std::uint16_t id() const { return mId; }
  Kymo::ErrorStatus setId(std::uint16_t id) { return qorSetGridValue(*this, mId, id); }
  const std::string& name() const { return mName; }
  Kymo::ErrorStatus setName(const char* name) { return qorSetGridName(*this, mName, name); }
  double offset() const { return mOffset; }
  Kymo::ErrorStatus setOffset(double value) { return qorSetGridValue(*this, mOffset, value); }
  /// 0, 1 or 2 (the stored 3 reads as 2).
  int kind() const;
  /// 1 or 2 is stored; anything else leaves kind 0.
  Kymo::ErrorStatus setKind(int kind);
  void getOptions(bool& first, bool& second, bool& third) const;
  void setOptions(bool first, bool second, bool third);
  std::uint16_t flags() const { return mFlags; }
  KyDbObjectId materialDefId() const { return mMaterialDefId; }
  /// A null id other than the one held is refused with 3.
  Kymo::ErrorStatus setMaterialDefId(KyDbObjectId id);

private:
  std::string mName;
  std::uint16_t mId = 0;
  double mOffset = 0;
  std::uint16_t mFlags = 0;
  KyDbObjectId mMaterialDefId;
};
