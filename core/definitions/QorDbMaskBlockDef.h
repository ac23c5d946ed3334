// QorDbMaskBlockDef.h - mask block definitions: records of the drawing's
// "QOR_MASKBLOCK_DEFS" dictionary holding the outline that a mask block
// hides, and the block drawn with it.
#pragma once
#include <memory>

#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorGeProfile.h"
#include "QorImpDictRecord.h"

class QorImpMaskBlockDef : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpMaskBlockDef)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorImpMaskBlockDef();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a mask block definition.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// The unit square for an outline.
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& info) override;
  /// The outline as a sub-object, then the block.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The outline as a sub-object, then 341 the block.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Never null.
  const QorGeProfile* profile() const { return mProfile.get(); }
  QorGeProfile* profile() { return mProfile.get(); }
  KyDbObjectId blockId() const { return mBlockId; }
  void setBlockId(KyDbObjectId id) { mBlockId = id; }

private:
  std::unique_ptr<QorGeProfile> mProfile;
  KyDbObjectId mBlockId;
};

class QorDbMaskBlockDef : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbMaskBlockDef)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbMaskBlockDef();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpMaskBlockDef::desc(); }
  /// A block that is gone or no block is reported and, when fixing, cleared.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The outline the mask hides, in the definition's own coordinates.
  const QorGeProfile* profile() const;
  /// Copies the outline in (the caller keeps it).
  Kymo::ErrorStatus setProfile(const QorGeProfile& profile);
  KyDbObjectId blockId() const;
  /// A null id clears the block.
  Kymo::ErrorStatus setBlockId(KyDbObjectId id);

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbMaskBlockDef*& definition, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  QorImpMaskBlockDef* data() { return static_cast<QorImpMaskBlockDef*>(imp()); }
  const QorImpMaskBlockDef* data() const { return static_cast<const QorImpMaskBlockDef*>(imp()); }
};

/// The drawing's dictionary "QOR_MASKBLOCK_DEFS".
class QorDictMaskBlockDef : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictMaskBlockDef)
  static constexpr const char* kName = "QOR_MASKBLOCK_DEFS";
  /// The working drawing's without one.
  explicit QorDictMaskBlockDef(KyDbDatabase* database = nullptr);
  /// The "Standard" definition (a unit square), made when missing; null
  /// when it can't be stored.
  static KyDbObjectId getStandardDefId(KyDbDatabase* database);
};
