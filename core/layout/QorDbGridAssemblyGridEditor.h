// QorDbGridAssemblyGridEditor.h - the in-place editor of a grid assembly's
// grid: it works on a copy of one division of the assembly's own component
// set over a range of its plane, shows the range's frame through a temporary
// edit profile, and writes the copy back under the division's id when the
// edit is saved (nothing when it is discarded). The exported functions let
// grips and commands reach the editor of an assembly.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGePoint3d.h"
#include "QorEditState.h"
#include "QorInplaceEditor.h"

class QorDbGridAssembly;
class QorGeNestedGridDivision;
class QorGridAssemblyEditableGridData;
class QorImpGridAssemblyGridEditor;

/// Stands for the edit in the drawing through a temporary edit profile and
/// draws the frame of the edited range.
class QorGridAssemblyGridEditorComponent : public QorInplaceEditorComponent {
public:
  KYRX_DECLARE_MEMBERS(QorGridAssemblyGridEditorComponent)
  static constexpr std::int16_t kVersion = 40;

  /// 3 unless the other is a grid-editor component.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// A DXF file filer is refused; others carry the base groups, marker and version.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The temporary edit profile, placed by the assembly, drawn by this component.
  Kymo::ErrorStatus createEditEntity() override;
  /// The editor's frame computed again and the edit profile drawn anew.
  Kymo::ErrorStatus onEditedObjectModified() override;
  /// The closed frame of the editor's nine points; false without an editor.
  bool draw(QorStreamKymo& stream, void* drawData) const override;

  /// The editor's division, tag and extents and the assembly into the data,
  /// computed; 3 without assembly or editor, else 0 whatever the computing answered.
  Kymo::ErrorStatus fillGridData(QorDbGridAssembly* assembly,
                                 QorGridAssemblyEditableGridData& data) const;

private:
  QorImpGridAssemblyGridEditor* gridEditor() const;
};

/// The state of an assembly whose grid is edited: its grips edit the grid.
class QorEditStateGripEditGridGridAssembly : public QorEditStateGrip {
public:
  KYRX_DECLARE_MEMBERS(QorEditStateGripEditGridGridAssembly)
  bool isPlainGripMode(KyDbObjectId, int) const override { return false; }
  /// Only while an in-place editor is registered for the assembly.
  bool isValidFor(const KyDbEntity* entity) const override;
};

class QorImpGridAssemblyGridEditor : public QorImpInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImpGridAssemblyGridEditor)
  static constexpr std::int16_t kVersion = 40;
  /// Base points B1, B2, B3, then each shifted by half the span, then by the full span.
  using Frame = std::array<KyGePoint3d, 9>;
  using Extents = std::array<double, 4>;

  QorImpGridAssemblyGridEditor();
  ~QorImpGridAssemblyGridEditor() override;
  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// 3 unless the other is a grid editor; the tag and the five inner frame points stay.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Only the marker and version: the edit's fields never go into DXF.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The component, the frame and (unless there is no division) the working
  /// copy; 3 without an own definition and set or without the division.
  Kymo::ErrorStatus createComponents() override;
  /// The working copy in place of the division of its id; the assembly is laid out again.
  Kymo::ErrorStatus onSave() override;
  /// The grid stays where it is while edited.
  bool givesEcsBack() const override { return false; }

  /// The frame from the assembly open for the edit; 3 when none is.
  Kymo::ErrorStatus computeFrame();

  /// The grips of the edit, in the frame's middle: the start and the end of
  /// the divided range, then one on each of the working division's lines.
  std::vector<KyGePoint3d> gripPoints() const;
  /// Moves grip `index` by `distance` along the division: the start or end
  /// grip moves its offset, a line grip moves a manual line, sets a repeat's
  /// cell size or a divide-by count so that the line comes near there.
  /// eInvalidIndex outside the grips, 3 when the division refuses it.
  Kymo::ErrorStatus moveGrip(int index, double distance);
  /// Where the add-bay grip and, with lines inside the range, the remove-bay
  /// grip of an equal-bay division stand: `gripOffset` before and after its
  /// first line, or before the range's end without one; none for other divisions.
  std::vector<KyGePoint3d> bayGripPoints(double gripOffset) const;
  /// An equal-bay division gets `change` bays more, never fewer than one;
  /// 3 for other divisions or a count the division refuses.
  Kymo::ErrorStatus changeBayCount(int change);
  /// The unit direction in which the division measures.
  KyGeVector3d divisionDirection() const;

  std::uint16_t divisionId() const { return mDivisionId; }
  Kymo::ErrorStatus setDivisionId(std::uint16_t id);
  std::int16_t editorTag() const { return mEditorTag; }
  Kymo::ErrorStatus setEditorTag(std::int16_t tag);
  /// The cell assignment whose grid holds the division; 0 for the outer grid.
  std::uint16_t nodeIndex() const { return mNodeIndex; }
  Kymo::ErrorStatus setNodeIndex(std::uint16_t index);
  const Extents& extents() const { return mExtents; }
  /// Nothing when every value is within the point tolerance of the held one.
  Kymo::ErrorStatus setExtents(const Extents& extents);
  const Frame& frame() const { return mFrame; }
  void getCornerPoints(std::array<KyGePoint3d, 4>& corners) const;
  void setCornerPoints(const std::array<KyGePoint3d, 4>& corners);
  bool baseIsArc() const { return mBaseIsArc; }
  bool dividesXRange() const { return mDividesXRange; }
  bool noDivision() const { return mNoDivision; }
  /// No write check.
  void setNoDivision(bool on) { mNoDivision = on; }
  const QorGeNestedGridDivision* workingDivision() const { return mDivision.get(); }
  QorGeNestedGridDivision* workingDivision() { return mDivision.get(); }

private:
  static constexpr int kCorners[4] = {0, 2, 6, 8};
  /// The working division's lines over the range, from its start.
  std::vector<double> linePositions() const;
  double rangeLength() const;

  std::uint16_t mDivisionId = 0;
  std::int16_t mEditorTag = 0;
  std::uint16_t mNodeIndex = 0;
  Extents mExtents = {0.0, 0.0, 0.0, 0.0};
  Frame mFrame;
  bool mBaseIsArc = false;
  bool mDividesXRange = false;
  bool mNoDivision = false;
  std::unique_ptr<QorGeNestedGridDivision> mDivision;
};

class QorDbGridAssemblyGridEditor : public QorDbInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorDbGridAssemblyGridEditor)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbGridAssemblyGridEditor();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpGridAssemblyGridEditor::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The assembly itself, not the edit profile, switches its grips to the edit.
  const KyRxClass* secondEditStateClass() const override
  {
    return QorEditStateGripEditGridGridAssembly::desc();
  }
  bool showsEditDialog() const override { return false; }
  /// Picking the edit selects the assembly, not the edit profile.
  bool isStandardEdit() const override { return false; }
  /// The current coordinate system is not set to the assembly's while its grid is edited.
  bool usesEditEntityEcs() const override { return false; }

  QorImpGridAssemblyGridEditor* gridEditor()
  {
    return static_cast<QorImpGridAssemblyGridEditor*>(imp());
  }
  const QorImpGridAssemblyGridEditor* gridEditor() const
  {
    return static_cast<const QorImpGridAssemblyGridEditor*>(imp());
  }
  std::uint16_t divisionId() const { return gridEditor()->divisionId(); }
  Kymo::ErrorStatus setDivisionId(std::uint16_t id) { return gridEditor()->setDivisionId(id); }
  std::int16_t editorTag() const { return gridEditor()->editorTag(); }
  Kymo::ErrorStatus setEditorTag(std::int16_t tag) { return gridEditor()->setEditorTag(tag); }
  std::uint16_t nodeIndex() const { return gridEditor()->nodeIndex(); }
  Kymo::ErrorStatus setNodeIndex(std::uint16_t index) { return gridEditor()->setNodeIndex(index); }
  const QorImpGridAssemblyGridEditor::Extents& extents() const { return gridEditor()->extents(); }
  Kymo::ErrorStatus setExtents(const QorImpGridAssemblyGridEditor::Extents& extents)
  {
    return gridEditor()->setExtents(extents);
  }
  void getCornerPoints(std::array<KyGePoint3d, 4>& corners) const
  {
    gridEditor()->getCornerPoints(corners);
  }
  void setCornerPoints(const std::array<KyGePoint3d, 4>& corners)
  {
    gridEditor()->setCornerPoints(corners);
  }
  bool noDivision() const { return gridEditor()->noDivision(); }
  void setNoDivision(bool on) { gridEditor()->setNoDivision(on); }

  /// 46 for an object of another class.
  static Kymo::ErrorStatus open(QorDbGridAssemblyGridEditor*& editor, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbGridAssemblyGridEditor*& editor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
};

/// The extents of the assembly's grid editor; 0 with `extents` untouched
/// when it has none, the open status when it won't open.
Kymo::ErrorStatus getGridEditorExtents(KyDbObjectId assembly,
                                       QorImpGridAssemblyGridEditor::Extents& extents);
/// The same with the division id.
Kymo::ErrorStatus getGridEditorDivisionId(KyDbObjectId assembly, std::uint16_t& divisionId);
/// The editor's first component fills the data from the open assembly;
/// 3 without an editor that opens, 34 when that component is no grid-editor component.
Kymo::ErrorStatus fillEditableGridData(KyDbObjectId assemblyId, QorDbGridAssembly* assembly,
                                       QorGridAssemblyEditableGridData& data);
/// The same with the assembly opened for read here.
Kymo::ErrorStatus fillEditableGridDataFromAssembly(KyDbObjectId assemblyId,
                                                   QorGridAssemblyEditableGridData& data);
