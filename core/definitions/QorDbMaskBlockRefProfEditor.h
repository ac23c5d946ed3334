// QorDbMaskBlockRefProfEditor.h - the in-place editor of a mask block's
// outline: on a reference, the definition's outline shows at the
// reference's scale as an edit profile, and a save writes it back, scaled
// down, into the definition shared by every reference.
#pragma once
#include <memory>

#include "QorGeProfile.h"
#include "QorInplaceEditor.h"

class QorDbMaskBlockRef;

/// The outline of one reference's definition; keeps the outline at the
/// reference's scale as it was when the edit began.
class QorMaskBlockProfileEditorComponent : public QorInplaceEditorComponent {
public:
  KYRX_DECLARE_MEMBERS(QorMaskBlockProfileEditorComponent)
  static constexpr std::int16_t kVersion = 40;

  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// eInvalidInput unless the other is a mask outline component.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// A flag, then the saved outline when there is one.
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Saves the reference's outline in scale and shows it as an edit profile
  /// in the reference's coordinate system; no edit profile without an outline.
  Kymo::ErrorStatus createEditEntity() override;
  /// The edit profile takes the reference's current outline and coordinate system.
  Kymo::ErrorStatus refreshEditEntity() override;
  /// The edit profile, scaled back, becomes the definition's outline;
  /// eInvalidInput (the definition kept) on a reference scaled to 0 in x or y.
  Kymo::ErrorStatus applyEdit() override;
  /// The saved outline, scaled back, becomes the definition's outline
  /// again; the definition is kept without a saved outline or on a
  /// reference scaled to 0.
  Kymo::ErrorStatus discardResult() override;

  const QorGeProfile* savedProfile() const { return mSavedProfile.get(); }
  /// Takes the profile; nothing for null.
  Kymo::ErrorStatus setSavedProfile(std::unique_ptr<QorGeProfile> profile);

private:
  const QorDbMaskBlockRef* reference() const;

  std::unique_ptr<QorGeProfile> mSavedProfile;
};

class QorImpMaskBlockRefProfEditor : public QorImpInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImpMaskBlockRefProfEditor)
  static constexpr std::int16_t kVersion = 40;

  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// eInvalidInput unless the other is a mask outline editor.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// One component; eInvalidInput without an edited object.
  Kymo::ErrorStatus createComponents() override;
  /// Each component puts its saved outline back, then the edit profiles go.
  Kymo::ErrorStatus discardEdit() override;
};

/// The editor record of mask outlines.
class QorDbMaskBlockRefProfEditor : public QorDbInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorDbMaskBlockRefProfEditor)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbMaskBlockRefProfEditor();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpMaskBlockRefProfEditor::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The edit profile's grips serve the edit.
  const KyRxClass* editStateClass() const override;
};
