// QorDbHatchOverrideEditor.h - the in-place editor of the hatch alignments
// of an entity: each component edits a working copy of one alignment, shows
// the outline of the body face it lies on as an edit profile in that face's
// plane, and writes the copy back into the entity when the edit is saved.
#pragma once
#include <cstdint>
#include <memory>

#include "QorInplaceEditor.h"
#include "QorOverrideMaterial.h"

class QorDbEditInPlaceProfile;
class QorGeProfile;

/// Edits one hatch alignment of the entity.
class QorHatchOverrideEditorComponent : public QorInplaceEditorComponent {
public:
  KYRX_DECLARE_MEMBERS(QorHatchOverrideEditorComponent)
  static constexpr std::int16_t kVersion = 40;
  /// Segments meeting at more than this angle (29.7 degrees) run past their corner.
  static constexpr double kCornerAngle = 0.5183627878423159;

  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// eInvalidInput unless the other is a hatch-override component.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Makes the edit profile from the outline of the face the alignment lies
  /// on; none when the face or its material is not found.
  Kymo::ErrorStatus createEditEntity() override;
  /// Adds the working copy to the entity, or overwrites the entity's
  /// alignment of its index when that one existed already.
  Kymo::ErrorStatus applyEdit() override;
  /// Takes the entity's first alignment of the working copy's index away.
  Kymo::ErrorStatus discardResult() override;
  /// Draws the edit profile's visible segments (`drawData` is the edit
  /// profile), each run past a sharp corner by 5% of the extents' diagonal.
  bool draw(QorStreamKymo& stream, void* drawData) const override;

  const QorOverrideHatchAlignment* alignment() const { return mAlignment.get(); }
  QorOverrideHatchAlignment* alignment() { return mAlignment.get(); }
  /// Takes the override as the working copy (no copy is made).
  Kymo::ErrorStatus setAlignment(std::unique_ptr<QorOverrideHatchAlignment> alignment);

private:
  std::unique_ptr<QorOverrideHatchAlignment> mAlignment;
};

/// The editor's data: which alignment it edits.
class QorImpHatchOverrideEditor : public QorImpInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImpHatchOverrideEditor)
  static constexpr std::int16_t kVersion = 40;

  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// eInvalidInput unless the other is a hatch-override editor.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// One component per hatch alignment of the entity with the index (every
  /// one for index 0), in override order; eInvalidInput without an entity.
  Kymo::ErrorStatus createComponents() override;

  std::uint16_t alignmentIndex() const { return mAlignmentIndex; }
  Kymo::ErrorStatus setAlignmentIndex(std::uint16_t index);

private:
  std::uint16_t mAlignmentIndex = 0;
};

/// The editor record of hatch alignments.
class QorDbHatchOverrideEditor : public QorDbInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorDbHatchOverrideEditor)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbHatchOverrideEditor();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpHatchOverrideEditor::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  QorImpHatchOverrideEditor* data() { return static_cast<QorImpHatchOverrideEditor*>(imp()); }
  const QorImpHatchOverrideEditor* data() const
  {
    return static_cast<const QorImpHatchOverrideEditor*>(imp());
  }
  std::uint16_t alignmentIndex() const { return data()->alignmentIndex(); }
  Kymo::ErrorStatus setAlignmentIndex(std::uint16_t index)
  {
    return data()->setAlignmentIndex(index);
  }

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbHatchOverrideEditor*& editor, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
};

/// The segments drawn for an edit profile: each visible segment from start to
/// end, run on by `inset` past a corner sharper than the corner angle with
/// the next or the previous visible segment.
struct QorHatchEditLine {
  KyGePoint2d from, to;
};
std::vector<QorHatchEditLine> qorHatchEditLines(const QorGeProfile& profile);
