// QorDispComp.h - display components: the settings with which one drawable
// part of an object is drawn (layer, colour, linetype, visibility, ...), and
// the hatch pattern of a hatched part.
#pragma once
#include <cstdint>
#include <string>

#include "KyCmColor.h"
#include "QorDbAccessUtils.h"
#include "QorImpObj.h"

class KyDbHatch;

/// The base: whether the component is offered for editing, and a spare switch.
class QorDispComp : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorDispComp)

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return 40; }
  /// eInvalidInput unless the other is of this class or derived from it.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  virtual Kymo::ErrorStatus resetToDefaults();
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// A DXF file filer is refused; other filers carry 70 listed and 71 the spare switch.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  bool isListed() const { return mListed; }
  Kymo::ErrorStatus setListed(bool listed);
  bool extraFlag() const { return mExtraFlag; }
  Kymo::ErrorStatus setExtraFlag(bool on);

protected:
  /// Stores the value when it differs, asserting write access first.
  template <class T> Kymo::ErrorStatus store(T& field, const T& value)
  {
    return qorStoreIfChanged(*this, field, value);
  }

private:
  bool mListed = true;
  bool mExtraFlag = false;
};

/// The entity properties of one drawable part. A new component's colour is
/// "none" until it takes its drawing's defaults.
class QorDispCompEnt : public QorDispComp {
public:
  KYRX_DECLARE_MEMBERS(QorDispCompEnt)
  QorDispCompEnt();

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus resetToDefaults() override;
  /// Layer "0", the by-block linetype and colour for what is not set yet.
  void setDatabaseDefaults(KyDbDatabase* database) override;
  /// Version 1 holds visible, layer, colour index and linetype; 2 to 19 are
  /// refused; 20 to 39 hold the colour as an index and no flag word.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Values come back through the setters, so refused ones are dropped. DXF
  /// carries the colour as an index and neither flag word nor plot style for
  /// old drawings.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Repairs a layer or linetype that is gone, the "none" colour and a
  /// lineweight the host refuses; always eOk.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;

  KyDbObjectId layerId() const { return mLayerId; }
  Kymo::ErrorStatus setLayerId(KyDbObjectId id) { return store(mLayerId, id); }
  const KyCmColor& color() const { return mColor; }
  std::uint16_t colorIndex() const { return mColor.colorIndex(); }
  /// eInvalidInput for the "none" colour, which is never stored.
  Kymo::ErrorStatus setColor(const KyCmColor& color);
  Kymo::ErrorStatus setColorIndex(std::uint16_t index);
  KyDbObjectId linetypeId() const { return mLinetypeId; }
  Kymo::ErrorStatus setLinetypeId(KyDbObjectId id) { return store(mLinetypeId, id); }
  bool isVisible() const { return mVisible; }
  Kymo::ErrorStatus setVisible(bool visible) { return store(mVisible, visible); }
  int lineWeight() const { return mLineWeight; }
  /// eInvalidInput for a value that is no lineweight.
  Kymo::ErrorStatus setLineWeight(int weight);
  double linetypeScale() const { return mLinetypeScale; }
  Kymo::ErrorStatus setLinetypeScale(double scale) { return store(mLinetypeScale, scale); }
  int plotStyleNameType() const { return mPlotStyleNameType; }
  KyDbObjectId plotStyleNameId() const { return mPlotStyleNameId; }
  Kymo::ErrorStatus setPlotStyleName(int type, KyDbObjectId id);
  bool useMaterial() const { return mFlags & kUseMaterial; }
  Kymo::ErrorStatus setUseMaterial(bool on) { return setFlag(kUseMaterial, on); }
  /// The part takes all its properties from its material's matching component.
  bool useMaterialComponent() const { return mFlags & kUseMaterialComponent; }
  Kymo::ErrorStatus setUseMaterialComponent(bool on) { return setFlag(kUseMaterialComponent, on); }

private:
  static constexpr std::uint16_t kUseMaterial = 1;
  static constexpr std::uint16_t kUseMaterialComponent = 2;
  Kymo::ErrorStatus setFlag(std::uint16_t bit, bool on);
  void copyEntityFields(const QorDispCompEnt& from);

  KyDbObjectId mLayerId;
  KyCmColor mColor;
  KyDbObjectId mLinetypeId;
  bool mVisible = true;
  int mLineWeight = KyDb::kLnWtByBlock;
  double mLinetypeScale = 1.0;
  int mPlotStyleNameType = KyDb::kPlotStyleNameByBlock;
  KyDbObjectId mPlotStyleNameId;
  std::uint16_t mFlags = 0;
};

/// An entity component that also carries the hatch pattern of a surface.
class QorDispCompHatch : public QorDispCompEnt {
public:
  KYRX_DECLARE_MEMBERS(QorDispCompHatch)

  enum PatternType : int { kUserDefined = 0, kPredefined = 1, kCustom = 2, kSolidFill = 3 };

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus resetToDefaults() override;
  /// Versions before 40 carry no offsets, and their predefined "SOLID" is a solid fill.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// DXF carries no offsets.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The registry's "DispCompHatch" defaults (45 degrees; 24 and 12 in
  /// imperial drawings, 500 and 250 in others) as user-defined lines.
  void applyObjectDefaults(KyDbDatabase* database) override;
  /// A change of drawing units scales spacing and offsets; the pattern
  /// scale follows only within one system of units, so a change between
  /// imperial and metric keeps the pattern as it looked.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  /// Sets up a host hatch drawn in a plane where the drawn object's x axis
  /// lies at `objectAngle` and the user coordinate system at `ucsAngle`:
  /// layer, colour, linetype and pattern; the host's status of setting the
  /// pattern.
  Kymo::ErrorStatus applyToHatch(KyDbHatch& hatch, double objectAngle, double ucsAngle) const;

  int patternType() const { return mPatternType; }
  /// eInvalidInput outside 0 to 3.
  Kymo::ErrorStatus setPatternType(int type);
  const std::string& patternName() const { return mPatternName; }
  Kymo::ErrorStatus setPatternName(const std::string& name) { return store(mPatternName, name); }
  double scale() const { return mScale; }
  /// eInvalidInput at or below 0.
  Kymo::ErrorStatus setScale(double scale);
  double angle() const { return mAngle; }
  Kymo::ErrorStatus setAngle(double angle);
  /// 0: aligned with the drawn object; 1: with the stream's mapping transform.
  int orientation() const { return mOrientation; }
  Kymo::ErrorStatus setOrientation(int orientation) { return store(mOrientation, orientation); }
  double spacing() const { return mSpacing; }
  /// eInvalidInput at or below 0.
  Kymo::ErrorStatus setSpacing(double spacing);
  double offsetX() const { return mOffsetX; }
  double offsetY() const { return mOffsetY; }
  Kymo::ErrorStatus setOffsetX(double offset) { return storeLength(mOffsetX, offset); }
  Kymo::ErrorStatus setOffsetY(double offset) { return storeLength(mOffsetY, offset); }
  bool isDouble() const { return mDouble; }
  Kymo::ErrorStatus setDouble(bool on) { return store(mDouble, on); }

private:
  /// Stores a length that differs by more than the point tolerance.
  Kymo::ErrorStatus storeLength(double& field, double value);

  int mPatternType = kUserDefined;
  std::string mPatternName = "ANSI131";
  double mScale = 1.0;
  double mAngle = 0.0;
  int mOrientation = 0;
  double mSpacing = 1.0;
  double mOffsetX = 0.0;
  double mOffsetY = 0.0;
  bool mDouble = false;
};

/// Sets up a hatch from the user's current hatch settings (a user-defined
/// pattern when there are none); the host's status of setting the pattern.
Kymo::ErrorStatus qorApplyCurrentHatchSettings(KyDbHatch& hatch);
