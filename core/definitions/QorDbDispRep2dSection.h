// QorDbDispRep2dSection.h - how 2d sections show: eighteen fixed display
// components (one per built-in kind of line work), a hatch for the section's
// area and custom components matched by name to the style's line-work
// components; line work is clipped by the masking regions, one marker per segment.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispComp.h"
#include "QorDispRepTData.h"
#include "QorImpArray.h"

class QorDb2dSection;
class QorDb2dSectionStyle;

/// A display component named like a style's custom line-work component.
class QorDispComp2dSection : public QorDispCompEnt {
public:
  KYRX_DECLARE_MEMBERS(QorDispComp2dSection)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDispComp2dSection();
  std::int16_t firstVersion() const override { return 30; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput for another class.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  const std::string& name() const { return mName; }
  /// eInvalidInput for null, eStringTooLong for 256 characters or more.
  Kymo::ErrorStatus setName(const char* name);

private:
  std::string mName;
};

class QorDbDispProps2dSection : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispProps2dSection)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr int kFixedComponents = 18;
  static constexpr int kOldFixedComponents = 14;
  /// Older DXF records hold two more: all but the surface and section line work's.
  static constexpr int kOldDxfFixedComponents = 16;
  static constexpr std::uint16_t kSurfaceByComponent = 1;
  static constexpr std::uint16_t kAlternateMaterial = 2;

  QorDbDispProps2dSection();
  std::int16_t firstVersion() const override { return 30; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// Older records hold 14 fixed components and no hatch: the rest gets its defaults.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void setObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  /// Index 0 to 17; null outside.
  QorDispCompEnt* component(int index) const;
  /// Subdivision 0 to 9: index 4 + n.
  QorDispCompEnt* subdivisionComponent(int n) const { return component(4 + n); }
  QorDispCompHatch* hatchComponent() const;
  int customComponentCount() const;
  QorDispComp2dSection* customComponentAt(int index) const;
  /// The properties take the component.
  Kymo::ErrorStatus addCustomComponent(std::unique_ptr<QorDispComp2dSection> component);
  Kymo::ErrorStatus removeCustomComponentAt(int index);
  /// The first custom component of exactly that name, or null.
  QorDispComp2dSection* customComponentNamed(const std::string& name) const;
  bool surfaceLineworkByComponent() const;
  Kymo::ErrorStatus setSurfaceLineworkByComponent(bool on);
  bool alternateMaterialLinework() const;
  Kymo::ErrorStatus setAlternateMaterialLinework(bool on);

private:
  Kymo::ErrorStatus setFlag(std::uint16_t bit, bool on);
  /// Gives the components an older record lacked, and the built-in defaults.
  void completeOldComponents(KyDbDatabase* database);
  /// Appends the fixed components up to the last, each with its defaults.
  void appendMissingComponents(KyDbDatabase* database);

  QorImpArray mComponents;
  QorImpArray mCustom;
  QorImpArray mHatch;
  std::uint16_t mFlags = 0;
};

/// What one draw of a 2d section holds; style and properties stay open for read.
class QorDispRepTData2dSection : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTData2dSection)
  void clear() { *this = QorDispRepTData2dSection(maskClipCount); }
  explicit QorDispRepTData2dSection(std::int32_t masks = 0) { maskClipCount = masks; }

  QorStreamKymo* stream = nullptr;
  const QorDb2dSection* section = nullptr;
  QorDb2dSectionStyle* style = nullptr;
  QorDbDispProps* props = nullptr;
};

class QorDbDispRep2dSection : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRep2dSection)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTData2dSection::desc(); }
  /// A section with its style; a style alone.
  void collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                     std::vector<std::string>& names) const override;
  /// The location of a section that is no line-work edit.
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// eZeroLength for no move; edit objects and other objects stay.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
  /// eInvalidInput for another object or a style that doesn't open.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The hatch, then the line work list by list: 1.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The edited segment of a line-work edit object with its component.
  void drawLineworkEdit(QorStreamKymo* stream, QorDispRepTData2dSection& data) const;
};
