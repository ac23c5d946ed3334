// QorDbMvBlockDef.h - multi-view block definitions: records of the drawing's
// "QOR_MVBLOCK_DEFS" dictionary saying, for each display representation of
// their references, which blocks show in which of seven view directions.
#pragma once
#include <cstdint>
#include <memory>

#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorImpArray.h"
#include "QorImpDictRecord.h"

/// The seven view directions, as the viewer looks in the reference's coordinates.
enum QorMvBlockView : int {
  kQorMvViewTop = 0,
  kQorMvViewBottom = 1,
  kQorMvViewFront = 2,
  kQorMvViewBack = 3,
  kQorMvViewLeft = 4,
  kQorMvViewRight = 5,
  kQorMvViewOther = 6
};

/// One block and the views it shows in.
class QorMvBlockViewDefinition : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorMvBlockViewDefinition)
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr std::uint32_t kAllViews = 0x7F;
  static constexpr std::uint32_t kNoAttributeGrips = 0x80;

  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a view definition.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// 341 block, 90 view flags.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A block that is gone is reported and, when fixing, cleared.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  /// Asks to be removed without a block (or, with an argument, without a valid one).
  int purgeReferences(int& count, void* arg) override;
  void describe(QorDesc& list) const override;

  KyDbObjectId blockId() const { return mBlockId; }
  /// The block's open status when it doesn't open; eWrongDatabase for a
  /// block of an external reference.
  Kymo::ErrorStatus setBlockId(KyDbObjectId id);
  std::uint32_t flags() const { return mFlags; }
  /// False for a code outside 0 to 6.
  bool isViewOn(int view) const;
  /// eInvalidInput for a code outside 0 to 6.
  Kymo::ErrorStatus setViewOn(int view, bool on);
  /// Every view on, or none (the attribute-grip bit stays).
  Kymo::ErrorStatus setAllViews(bool on);
  bool noAttributeGrips() const { return mFlags & kNoAttributeGrips; }
  Kymo::ErrorStatus setNoAttributeGrips(bool off);

private:
  KyDbObjectId mBlockId;
  std::uint32_t mFlags = 0;
};

/// The views of one display representation of the references.
class QorMvBlockDispRepDef : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorMvBlockDispRepDef)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorMvBlockDispRepDef();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a display-representation definition.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// Read from a file, view definitions without a block are dropped.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// 340 the representation, then the view definitions; those without a block are dropped.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// Those of the view definitions.
  void getReferences(QorObjReferenceMap& map) const override;
  int purgeReferences(int& count, void* arg) override;
  void describe(QorDesc& list) const override;

  KyDbObjectId dispRepId() const { return mDispRepId; }
  /// eNullObjectId for a null id.
  Kymo::ErrorStatus setDispRepId(KyDbObjectId id);
  int viewDefinitionCount() const { return mViews.count(); }
  QorMvBlockViewDefinition* viewDefinitionAt(int index) const;
  Kymo::ErrorStatus appendViewDefinition(std::unique_ptr<QorMvBlockViewDefinition> view);
  Kymo::ErrorStatus removeViewDefinitionAt(int index) { return mViews.removeAt(index); }
  /// The first view definition of the block.
  bool findViewDefinition(KyDbObjectId blockId, int& index) const;
  void setNoAttributeGrips(bool off);

private:
  KyDbObjectId mDispRepId;
  QorImpArray mViews;
};

class QorImpMvBlockDef : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpMvBlockDef)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorImpMvBlockDef();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// Also the display-representation definitions, the flag and the body block.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// Read from a file, parts without a representation are dropped.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The parts only: flag and body block stay out of DXF.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The parts' audits; fixing drops the entries whose ids were cleared.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  int purgeReferences(int& count, void* arg) override;
  void describe(QorDesc& list) const override;

  int dispRepDefCount() const { return mDispRepDefs.count(); }
  QorMvBlockDispRepDef* dispRepDefAt(int index) const;
  Kymo::ErrorStatus appendDispRepDef(std::unique_ptr<QorMvBlockDispRepDef> part);
  /// eInvalidInput outside 0 to the count.
  Kymo::ErrorStatus insertDispRepDefAt(int index, std::unique_ptr<QorMvBlockDispRepDef> part);
  Kymo::ErrorStatus removeDispRepDefAt(int index) { return mDispRepDefs.removeAt(index); }
  /// The first part of the representation; null when none.
  QorMvBlockDispRepDef* findDispRepDef(KyDbObjectId dispRepId) const;
  /// Appends each block the parts name once, in the order first named.
  void getBlockIds(KyDbObjectIdArray& ids) const;
  void setNoAttributeGrips(bool off);
  KyDbObjectId bodyBlockId() const { return mBodyBlockId; }
  Kymo::ErrorStatus setBodyBlockId(KyDbObjectId id);

private:
  /// Drops the parts and views that name nothing.
  void purgeEmpty();

  QorImpArray mDispRepDefs;
  bool mFlag = false;
  KyDbObjectId mBodyBlockId;
};

class QorDbMvBlockDef : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbMvBlockDef)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbMvBlockDef();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpMvBlockDef::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  QorImpMvBlockDef* data() { return static_cast<QorImpMvBlockDef*>(imp()); }
  const QorImpMvBlockDef* data() const { return static_cast<const QorImpMvBlockDef*>(imp()); }
  QorMvBlockDispRepDef* findDispRepDef(KyDbObjectId dispRepId) const
  {
    return data()->findDispRepDef(dispRepId);
  }
  void getBlockIds(KyDbObjectIdArray& ids) const { data()->getBlockIds(ids); }
  KyDbObjectId bodyBlockId() const { return data()->bodyBlockId(); }
  /// The block whose solid is the body of every reference; null for none.
  Kymo::ErrorStatus setBodyBlockId(KyDbObjectId id) { return data()->setBodyBlockId(id); }
  /// Every view of every representation offers its attributes' grips, or none does.
  void setNoAttributeGrips(bool off) { data()->setNoAttributeGrips(off); }
  /// After the block changed, the references' view instances of it follow
  /// its attribute definitions by tag; nothing without a relation graph.
  Kymo::ErrorStatus updateReferences(KyDbObjectId blockId);

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbMvBlockDef*& definition, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
};

/// The drawing's dictionary "QOR_MVBLOCK_DEFS".
class QorDictMvBlockDef : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictMvBlockDef)
  static constexpr const char* kName = "QOR_MVBLOCK_DEFS";
  static constexpr const char* kUnitSquareName = "QOR_UNIT_SQUARE";
  explicit QorDictMvBlockDef(KyDbDatabase* database = nullptr);
  /// The "Standard" definition, a unit square in every view of both
  /// representations, made when missing; null when it can't be stored.
  static KyDbObjectId getStandardDefId(KyDbDatabase* database);
};

/// Files a new definition under `name` that shows `block` in every view of
/// both reference representations (none for a null block): the dictionary's
/// status, eNoStyleDictionary when the drawing has none.
Kymo::ErrorStatus qorAddEveryViewMvBlockDef(KyDbDatabase* database, const char* name,
                                            KyDbObjectId block, KyDbObjectId& id);
