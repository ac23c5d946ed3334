// QorDbMvBlockRef.h - multi-view block references: they place a multi-view
// block definition and keep, for each block it uses, a view instance with
// the block's displacement and the reference's own attribute values.
#pragma once
#include <memory>
#include <string>

#include "KyDbMText.h"
#include "KyDbText.h"
#include "QorDbBlockRef.h"
#include "QorImpArray.h"

class QorDbMvBlockDef;

/// One attribute of a view instance: the prompt it was asked with and the
/// attribute itself, held outside the drawing.
class QorMvBlockAttribute : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorMvBlockAttribute)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorMvBlockAttribute();
  QorMvBlockAttribute(const std::string& prompt, std::unique_ptr<KyDbAttribute> attribute);
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is an attribute.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// The prompt, then the attribute's own fields.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// 305 prompt, 2 tag, 1 text, 10 position, 40 height, 50 rotation, 70 flags (1 invisible),
  /// then the colour and the text's layout (thickness, width, slant, mirroring,
  /// alignment, normal, field length).
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  const KyDbAttribute* attribute() const { return mAttribute.get(); }
  /// Marks the attribute modified.
  KyDbAttribute* attributeForWrite();
  const std::string& prompt() const { return mPrompt; }
  /// Letter case counts: a prompt that differs in case alone is stored.
  Kymo::ErrorStatus setPrompt(const std::string& prompt);
  const std::string& tag() const { return mAttribute->tag(); }
  bool isModified() const { return mModified; }

  /// The attribute's text as a multiline text; null when it has none.
  const KyDbMText* mtext() const { return mMText.get(); }
  /// Builds the multiline text from the attribute: its properties, a
  /// paragraph for each line break, placed by the attribute's alignment.
  void updateMText();
  void clearMText() { mMText.reset(); }

private:
  std::string mPrompt;
  std::unique_ptr<KyDbAttribute> mAttribute;
  std::unique_ptr<KyDbMText> mMText;
  bool mModified = true;
};

/// One block of the definition as the reference shows it.
class QorMvBlockViewInstance : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorMvBlockViewInstance)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorMvBlockViewInstance();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a view instance.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// 341 block (its attributes made anew), 15 offset, then the attributes.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  KyDbObjectId blockId() const { return mBlockId; }
  /// Another block gives the instance that block's attributes, made from
  /// its attribute definitions that are not constant.
  Kymo::ErrorStatus setBlockId(KyDbObjectId id);
  const KyGeVector3d& offset() const { return mOffset; }
  Kymo::ErrorStatus setOffset(const KyGeVector3d& offset);
  int attributeCount() const { return mAttributes.count(); }
  QorMvBlockAttribute* attributeAt(int index) const;
  /// The first attribute of the tag, letter case aside.
  bool findAttributeByTag(const std::string& tag, int& index) const;
  /// Whether the attributes' tags are those of the block's attribute
  /// definitions; the block's open status when it doesn't open.
  Kymo::ErrorStatus isInStepByTag(bool& outOfStep) const;
  /// Adds an attribute for each definition's tag it lacks and drops those
  /// of tags the block no longer has; values of kept tags stay.
  Kymo::ErrorStatus syncByTag() { return syncAttributes(false, false); }
  /// As the tag check, and each attribute has the prompt and properties of
  /// its definition (text style, slant, mirroring and width with `textStyle`).
  Kymo::ErrorStatus isInStep(bool& outOfStep, bool textStyle) const;
  /// As `syncByTag`, and kept attributes take their definition's prompt and
  /// properties (text style, slant, mirroring and width with `textStyle`).
  Kymo::ErrorStatus sync(bool textStyle) { return syncAttributes(true, textStyle); }

private:
  Kymo::ErrorStatus syncAttributes(bool properties, bool textStyle);

  KyDbObjectId mBlockId;
  KyGeVector3d mOffset;
  QorImpArray mAttributes;
};

class QorImpMvBlockRef : public QorImpBlockRef {
public:
  KYRX_DECLARE_MEMBERS(QorImpMvBlockRef)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorImpMvBlockRef();
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a multi-view reference's data.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A new definition brings the view instances in step with it.
  Kymo::ErrorStatus setDefinitionId(KyDbObjectId id) override;
  /// A coordinate system that turns mirrored, or back, turns the attributes
  /// so that their texts don't read mirrored.
  void ecsChanged(const KyGeMatrix3d& previous) override;
  /// The solid of the definition's body block where the reference places
  /// it; without a body block the default, what the reference draws.
  Kymo::ErrorStatus getBody(Formix::Body& body) const override;
  /// After the base, a change of drawing units takes the attributes along
  /// with the blocks they sit in.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;
  /// Whether any view instance has an attribute.
  bool hasAttributes() const;

  int viewInstanceCount() const { return mInstances.count(); }
  QorMvBlockViewInstance* viewInstanceAt(int index) const;
  /// The first view instance of the block; null when none.
  QorMvBlockViewInstance* findViewInstance(KyDbObjectId blockId) const;
  /// Whether a block of the definition has no instance, an instance's block
  /// left the definition or an instance's attribute tags are not its block's.
  bool isOutOfStepByTag(const QorDbMvBlockDef& definition) const
  {
    return isOutOfStep(definition, false, false);
  }
  /// As the tag check, with the instances' full check.
  bool isOutOfStep(const QorDbMvBlockDef& definition, bool textStyle) const
  {
    return isOutOfStep(definition, true, textStyle);
  }
  /// One instance per block of the definition, in its order: kept ones
  /// synced by tag, new ones made, those of blocks gone dropped.
  Kymo::ErrorStatus updateByTag(const QorDbMvBlockDef& definition)
  {
    return update(definition, false, false);
  }
  /// As `updateByTag`, the kept instances synced in full.
  Kymo::ErrorStatus update(const QorDbMvBlockDef& definition, bool textStyle)
  {
    return update(definition, true, textStyle);
  }
  /// While set, the next draw builds the attributes' multiline texts anew.
  bool mtextRefreshFlag() const { return mMTextRefresh; }
  void setMTextRefreshFlag(bool on) const { mMTextRefresh = on; }

private:
  bool isOutOfStep(const QorDbMvBlockDef& definition, bool full, bool textStyle) const;
  Kymo::ErrorStatus update(const QorDbMvBlockDef& definition, bool full, bool textStyle);
  /// Mirrors one attribute's text back, in the frame `mirror` describes.
  struct Unmirror;
  static void unmirror(KyDbAttribute& attribute, const Unmirror& frame);

  QorImpArray mInstances;
  /// Not filed: a draw clears it, the close of a modified reference sets it.
  mutable bool mMTextRefresh = true;
};

/// Owned by its drawing; the data lives in QorImpMvBlockRef.
class QorDbMvBlockRef : public QorDbBlockRef {
public:
  KYRX_DECLARE_MEMBERS(QorDbMvBlockRef)

  QorDbMvBlockRef();
  const KyRxClass* impBaseClass() const override { return QorImpMvBlockRef::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// A change of the definition brings the view instances in step by tag.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;
  /// A modified reference has its multiline texts built anew at the next draw.
  Kymo::ErrorStatus subClose() override;
  /// A definition that is gone or no multi-view block definition is
  /// reported and, when fixing, replaced by the drawing's standard one.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;

  QorImpMvBlockRef* data() { return static_cast<QorImpMvBlockRef*>(imp()); }
  const QorImpMvBlockRef* data() const { return static_cast<const QorImpMvBlockRef*>(imp()); }
  int viewInstanceCount() const { return data()->viewInstanceCount(); }
  QorMvBlockViewInstance* viewInstanceAt(int index) const { return data()->viewInstanceAt(index); }
  QorMvBlockViewInstance* findViewInstance(KyDbObjectId blockId) const
  {
    return data()->findViewInstance(blockId);
  }
  /// The definition's open status; eNotApplicable when already in step.
  Kymo::ErrorStatus updateFromDefinitionByTag() { return updateFromDefinition(false, false); }
  /// As by tag, with the full check and sync (text style and the like with `textStyle`).
  Kymo::ErrorStatus updateFromDefinition(bool textStyle)
  {
    return updateFromDefinition(true, textStyle);
  }
  bool hasAttributes() const { return data()->hasAttributes(); }

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbMvBlockRef*& reference, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

private:
  Kymo::ErrorStatus updateFromDefinition(bool full, bool textStyle);
};
