// QorDb2dSectionHatchRegionProfEditor.h - the in-place editor of a 2d
// section's masking regions: each region shows as an edit profile in the
// section's coordinate system; a reshaped profile goes back into its region,
// an erased one takes the region away, and a cancel puts the regions back.
#pragma once
#include <cstdint>
#include <memory>

#include "QorDb2dSection.h"
#include "QorInplaceEditor.h"

/// One region of the section, found by its number; keeps a copy of the
/// region as it was when the edit began.
class QorHatchRegionProfileEditorComponent : public QorInplaceEditorComponent {
public:
  KYRX_DECLARE_MEMBERS(QorHatchRegionProfileEditorComponent)
  static constexpr std::int16_t kVersion = 40;

  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// eInvalidInput unless the other is such a component; a source without
  /// a saved region leaves this one without.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// The saved region as a sub-object, then the number.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Saves the region and shows its profile as an edit profile.
  Kymo::ErrorStatus createEditEntity() override;
  /// The edit profile takes the region's profile and the section's coordinate system.
  Kymo::ErrorStatus refreshEditEntity() override;
  /// The edit profile's shape becomes the region's profile; flags and ids stay.
  Kymo::ErrorStatus applyEdit() override;
  /// An erased edit profile takes its region away.
  Kymo::ErrorStatus onEditEntityModified() override;
  /// The region takes its saved data back, or is added again when it was taken away.
  Kymo::ErrorStatus discardResult() override;

  const Qor2dSectionHatchRegion* savedRegion() const { return mSavedRegion.get(); }
  /// Takes the copy.
  Kymo::ErrorStatus setSavedRegion(std::unique_ptr<Qor2dSectionHatchRegion> region);
  std::uint16_t regionNumber() const { return mRegionNumber; }
  void setRegionNumber(std::uint16_t number) { mRegionNumber = number; }

private:
  QorDb2dSection* section() const;
  Qor2dSectionHatchRegion* region() const;

  std::unique_ptr<Qor2dSectionHatchRegion> mSavedRegion;
  std::uint16_t mRegionNumber = 0;
};

class QorImp2dSectionHatchRegionProfEditor : public QorImpInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImp2dSectionHatchRegionProfEditor)
  static constexpr std::int16_t kCurrentVersion = 40;

  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is such an editor.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// One component per region; eInvalidInput without a 2d section.
  Kymo::ErrorStatus createComponents() override;
  /// Each component puts its region back, then the edit profiles go.
  Kymo::ErrorStatus discardEdit() override;
};

class QorDb2dSectionHatchRegionProfEditor : public QorDbInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorDb2dSectionHatchRegionProfEditor)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDb2dSectionHatchRegionProfEditor();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override
  {
    return QorImp2dSectionHatchRegionProfEditor::desc();
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The edit profiles' grips serve the edit.
  const KyRxClass* editStateClass() const override;
  /// An edit profile's erasure reaches its component as a change, so that its region goes.
  Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind, int relationKind) override;
};
