// QorDbDispRepMaskBlockRef.h - how mask block references show: the
// definition's outline and its block at the reference's place and scale,
// each under a display component of its own, with one grip at the location.
#pragma once
#include <memory>

#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispRepTData.h"
#include "QorImpArray.h"

class QorDbBlockRef;
class QorDbMaskBlockDef;
class QorDbMaskBlockRef;

/// The boundary component (0) and the block component (1).
class QorDbDispPropsMaskBlock : public QorDbDispProps {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispPropsMaskBlock)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbDispPropsMaskBlock();
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// A record without both components is damaged and refused.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void setObjectDefaults(KyDbDatabase* database) override;
  void getDispComponents(std::vector<std::string>& names,
                         std::vector<QorDispComp*>& components) const override;

  QorDispCompEnt* boundaryComponent() const;
  QorDispCompEnt* blockComponent() const;

private:
  std::unique_ptr<QorImpArray> mComponents;
};

/// What one draw of a mask block reference holds; the definition and the
/// properties stay open for read until the draw ends.
class QorDispRepTDataMaskBlock : public QorDispRepTData {
public:
  KYRX_DECLARE_MEMBERS(QorDispRepTDataMaskBlock)
  /// Forgets what the draw held (the masks' count stays the base's).
  void clear() { *this = QorDispRepTDataMaskBlock(maskClipCount); }
  explicit QorDispRepTDataMaskBlock(std::int32_t masks = 0) { maskClipCount = masks; }

  const QorDbMaskBlockRef* reference = nullptr;
  QorDbMaskBlockDef* definition = nullptr;
  QorStreamKymo* stream = nullptr;
  QorDbDispProps* props = nullptr;
  QorDispCompEnt* boundaryComponent = nullptr;
  QorDispCompEnt* blockComponent = nullptr;
};

class QorDbDispRepMaskBlockRef : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepMaskBlockRef)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* objectClass() const override;
  const KyRxClass* dispPropsClass() const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  const KyRxClass* tDataClass() const override { return QorDispRepTDataMaskBlock::desc(); }
  /// A reference with its definition; a definition alone.
  void collectObject(const KyDbObject* object, KyDbObjectIdArray& ids,
                     std::vector<std::string>& names) const override;
  /// The location.
  Kymo::ErrorStatus getGripPoints(QorDbEntity* entity, std::vector<KyGePoint3d>& points,
                                  std::vector<int>& snapModes,
                                  std::vector<int>& geometryIds) override;
  /// Grip 0 alone moves the location; eZeroLength for no move.
  Kymo::ErrorStatus moveGripPointsAt(QorDbEntity* entity, const std::vector<int>& indices,
                                     const KyGeVector3d& offset) override;
  bool osnapDependsOnGsMark() const override { return false; }
  /// eInvalidInput (placeholder) for another object or a definition that doesn't open.
  Kymo::ErrorStatus beginDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The outline, then the block, under the reference's scaled coordinate system: 1.
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
  void endDraw(QorStreamKymo* stream, QorDispRepTData* data) override;
  /// The reference's local extents as a rectangle, then the marker.
  void drawPlaceholder(QorStreamKymo* stream) override;
};

/// The scaling matrix of the reference's scale factors.
KyGeMatrix3d qorBlockRefScaling(const QorDbBlockRef& reference);
/// The reference's coordinate system with its scale factors applied.
KyGeMatrix3d qorScaledBlockRefEcs(const QorDbBlockRef& reference);
/// The rectangle of the current block reference's local extents under its
/// coordinate system, then the standard placeholder.
void qorDrawBlockRefPlaceholder(QorStreamKymo* stream);
