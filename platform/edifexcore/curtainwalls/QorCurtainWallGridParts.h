// QorCurtainWallGridParts.h - what the element library adds to core's grid
// parts: three division kinds, the infill that fills its cells with elements
// of a style (or with a simple panel), and the in-place edge-profile editor.
#pragma once
#include <cstdint>

#include "KyDbObjectId.h"
#include "QorDbProfileDefEditor.h"
#include "QorEdifexClass.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorInplaceEditor.h"

/// Offsets of the two-offset division, and which of them give an edge.
struct QOR_EDIFEX_API QorTwoOffsetData {
  enum Mode { kNeither = -1, kFirst = 0, kSecond = 1, kBoth = 2 };
  double firstOffset = 100.0;
  double secondOffset = 100.0;
  int mode = kBoth;

  bool isValid() const;
  template <class F> void fields(F& f)
  {
    f.real(40, firstOffset);
    f.real(41, secondOffset);
    f.integer(90, mode);
  }
};

/// An edge the first offset from the start, one the second offset from the
/// end, both or neither, as the mode says; an edge that would fall outside
/// the range is left out.
class QOR_EDIFEX_API QorGeNestedGridDivisionTwoOffsets : public QorGeNestedGridDivision {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridDivisionTwoOffsets)
  static constexpr std::int16_t kLevelVersion = 40;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus computeEdgePositions(double start, double end, std::vector<double>& positions,
                                         double radius, const void* context) const override;

  double firstOffset() const { return mData.firstOffset; }
  double secondOffset() const { return mData.secondOffset; }
  int mode() const { return mData.mode; }
  /// Each refuses a value that is not finite or below 0, or a mode outside -1 to 2.
  Kymo::ErrorStatus setFirstOffset(double offset);
  Kymo::ErrorStatus setSecondOffset(double offset);
  Kymo::ErrorStatus setMode(int mode);

private:
  Kymo::ErrorStatus change(const QorTwoOffsetData& data);
  QorTwoOffsetData mData;
};

struct QOR_EDIFEX_API QorSingleOffsetData {
  double offset = 100.0;
  bool isValid() const;
  template <class F> void fields(F& f) { f.real(40, offset); }
};

/// One edge the offset from the start of the range.
class QOR_EDIFEX_API QorGeNestedGridDivisionSingleOffset : public QorGeNestedGridDivision {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridDivisionSingleOffset)
  static constexpr std::int16_t kLevelVersion = 40;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus computeEdgePositions(double start, double end, std::vector<double>& positions,
                                         double radius, const void* context) const override;

  double offset() const { return mData.offset; }
  /// Refuses a value that is not finite or below 0.
  Kymo::ErrorStatus setOffset(double offset);

private:
  QorSingleOffsetData mData;
};

/// The range stays whole: one cell, no edge.
class QOR_EDIFEX_API QorGeNestedGridDivisionFixed : public QorGeNestedGridDivision {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridDivisionFixed)
  Kymo::ErrorStatus computeEdgePositions(double start, double end, std::vector<double>& positions,
                                         double radius, const void* context) const override;
};

struct QOR_EDIFEX_API QorStyledInfillData {
  KyDbObjectId styleId;
  double panelThickness = 25.0;
  bool isValid() const;
  template <class F> void fields(F& f)
  {
    f.id(340, styleId);
    f.real(40, panelThickness);
  }
};

/// Without a style a simple panel of its thickness, which the assembly
/// draws; with a curtain-wall, unit or window-assembly style an element of
/// that style in each cell, sized to the cell and kept in the assembly's block.
class QOR_EDIFEX_API QorGeNestedGridInfillStyled : public QorGeNestedGridInfillDef {
public:
  KYRX_DECLARE_MEMBERS(QorGeNestedGridInfillStyled)
  static constexpr std::int16_t kLevelVersion = 40;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;

  bool isPanel() const override { return mData.styleId.isNull(); }
  double frontOffset() const override;
  double backOffset() const override;
  /// Makes or refits the cell's element; without a style answers 3, so the
  /// assembly erases an element the cell still has.
  Kymo::ErrorStatus updateCellObject(KyDbObjectId& object, const void* cell, bool hasObject,
                                     std::intptr_t context) override;

  KyDbObjectId styleId() const { return mData.styleId; }
  void getStyleId(KyDbObjectId& id) const { id = mData.styleId; }
  /// Null makes a simple panel.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);
  double panelThickness() const { return mData.panelThickness; }
  /// Refuses a thickness that is not finite or not above 0.
  Kymo::ErrorStatus setPanelThickness(double thickness);

private:
  QorStyledInfillData mData;
};

struct QOR_EDIFEX_API QorStyleInfillData {
  KyDbObjectId styleId;
  bool isValid() const { return true; }
  template <class F> void fields(F& f) { f.id(340, styleId); }
};

/// A cell filled by an object of a style that the object itself brings (a
/// door or window of that style, say): the assembly draws nothing there, and
/// an object of another style in such a cell overrides its infill.
class QOR_EDIFEX_API QorGaStyleInfillDef : public QorGeNestedGridInfillDef {
public:
  KYRX_DECLARE_MEMBERS(QorGaStyleInfillDef)
  static constexpr std::int16_t kLevelVersion = 40;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;

  KyDbObjectId styleId() const { return mData.styleId; }
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);

private:
  QorStyleInfillData mData;
};

struct QOR_EDIFEX_API QorEdgeProfileEditorData {
  int edge = 0;
  KyDbObjectId reportedId;
  bool isValid() const { return true; }
  template <class F> void fields(F& f)
  {
    f.integer(90, edge);
    f.id(340, reportedId);
  }
};

/// Edits the profile of one edge of a grid assembly in place: the edit is
/// the profile-definition editor's, the record adds the edge.
class QOR_EDIFEX_API QorDbGridAssemblyEdgeProfileEditor : public QorDbProfileDefEditor {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbGridAssemblyEdgeProfileEditor, 41)

public:
  std::uint32_t edge() const { return static_cast<std::uint32_t>(mData.edge); }
  Kymo::ErrorStatus setEdge(std::uint32_t edge);
  /// The style the edit reports to: an entry of the style dictionary of the edited object's kind.
  KyDbObjectId reportedId() const { return mData.reportedId; }
  Kymo::ErrorStatus setReportedId(KyDbObjectId id);

private:
  QorEdgeProfileEditorData mData;
};

class KyDbIdMapping;
class KyGeMatrix3d;
class KyDbObject;
class QorDbGridAssembly;

/// Copies the elements in the assembly's cells into `owner` along with a
/// deep clone of the assembly, so that its copy's cells hold elements of
/// their own: left on the original's, the copy's next layout would take them
/// into its own cells. Elements the clone copies already are passed over.
QOR_EDIFEX_API Kymo::ErrorStatus qorDeepCloneCellElements(const QorDbGridAssembly& assembly,
                                                          KyDbObject* owner, KyDbIdMapping& idMap);
/// Whether any cell of the assembly holds an element.
QOR_EDIFEX_API bool qorHasCellElements(const QorDbGridAssembly& assembly);
/// Whether the element sits in a cell of an assembly that the edit under way
/// changes too (one in the editor's current selection), directly or through
/// the containers of its container: that assembly places it when laid out,
/// so a transform of the element's own would move it a second time.
QOR_EDIFEX_API bool qorIsPlacedByChangingContainer(const QorDbGridAssembly& element);

/// The deep clone of an assembly whose cells may hold elements: the
/// assembly's own, then copies of its cells' elements.
QOR_EDIFEX_API Kymo::ErrorStatus qorDeepCloneCellHolder(const QorDbGridAssembly& assembly,
                                                        KyDbObject* owner, KyDbObject*& clone,
                                                        KyDbIdMapping& idMap, bool isPrimary);
/// The transform of an assembly that may sit in a cell and hold elements in
/// its own: nothing while its container places it, else the assembly's own,
/// its cells' elements placed again at the next layout.
QOR_EDIFEX_API Kymo::ErrorStatus qorTransformCellHolder(QorDbGridAssembly& assembly,
                                                        const KyGeMatrix3d& matrix);
