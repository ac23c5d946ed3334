// QorUiFvGridDefinitionEditor.h - the component editor's middle pane for a
// grid definition: the grid and its cell, boundary-edge and internal-edge
// assignments as rows of a tree with columns (name, element, specifier type,
// index), buttons that add and delete assignments, and the row, cell, key,
// menu and drag notifications turned into the document's edits.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorUiButtons.h"
#include "QorUiFvGridAssemblyComponent.h"
#include "QorUiGaCompAssignments.h"
#include "QorUiTreeCtrlCat.h"

class QorGeGridAssemblyDef;
class QorImpObj;
class QorUiDocGaCompBase;
class QorIndexSpecifier;
struct NMCATEGORY;

class QorUiFvGridDefinitionEditor : public QorUiFvGridAssemblyComponent {
  DECLARE_DYNCREATE(QorUiFvGridDefinitionEditor)
public:
  static constexpr UINT kTemplate = 1969;
  enum Control : int {
    kNewBoundaryEdgeButton = 1204,
    kNewCellButton = 1205,
    kNewInternalEdgeButton = 1206,
    kDeleteButton = 1207,
    kFrame = 6830,
    kTree = 6833,
  };
  enum Command : int { kInsertCommand = 2409, kRenameCommand = 2413 };
  enum SpecifierChoice : int {
    kLocation = 0,
    kExplicit = 1,
    kBoundarySides = 2,
    kNoSpecifier = 3,
    kUnknownType = 4,
  };
  /// What a type text chooses for a row of the kind (12 cells and internal
  /// edges, 15 boundary edges, whose location text chooses sides).
  static int specifierChoice(const std::string& text, int rowKind);

  QorUiFvGridDefinitionEditor();
  ~QorUiFvGridDefinitionEditor() override;

  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  BOOL DestroyWindow() override;
  void loadSettings() override;
  void saveSettings() override;
  void layoutControls() override;
  QorUniqueNameValidator* nameValidator() override;

  /// Shows the document's current grid; false (no rows) when there is none.
  bool refresh();
  /// The row alone selected and made current; nothing for -1.
  void selectRow(int index);
  /// Enabled while a selected row holds an assignment that may go.
  void updateDeleteButton(bool check);
  void runCommand(CCatDisplayItem* row, int command);
  void onNewBoundaryEdge();
  void onNewCell();
  void onNewInternalEdge();
  void onDelete();

  /// The node's row shows its specifier's type and index text.
  void refreshSpecifierRow(const QorImpObj* node, const QorIndexSpecifier* specifier);
  /// The type text of the node's row; empty when none shows it.
  std::string typeText(const QorImpObj* node) const;
  /// The object of the row at the index; null for none.
  QorImpObj* rowObjectAt(int index) const;
  QorGeGridAssemblyDef* grid() const { return mGrid; }
  QorUiGaCompAssignments& assignments() { return mAssignments; }
  QorUiTreeCtrlCat& tree() { return mTree; }
  /// What the selected rows stand for, in row order, as a drag carries them.
  std::vector<QorImpObj*> selectedRows;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  DECLARE_MESSAGE_MAP()

private:
  void fillRows();
  /// Makes the object's row current in the document.
  void makeCurrent(const CCategoryData& row);
  /// The cell's place: -1 the element, 0 the type, 1 the index; -2 none.
  static int cellIndexOf(const NMCATEGORY& notice);
  bool isFixed(const QorImpObj* object) const;
  using AddRow = int (QorUiDocGaCompBase::*)(QorUiFvGridDefinitionEditor*, int, int);
  /// The document's add command makes an assignment; its row is selected.
  void newAssignment(AddRow add);
  LRESULT onCategoryNotice(NMCATEGORY& notice);
  LRESULT onRowChanged(const NMCATEGORY& notice);
  LRESULT onHeaderChanged(const NMCATEGORY& notice);
  LRESULT onBeginLabelEdit(const NMCATEGORY& notice);
  LRESULT onEndLabelEdit(const NMCATEGORY& notice);
  LRESULT onGetChoices(const NMCATEGORY& notice);
  LRESULT onCellChanged(const NMCATEGORY& notice);
  LRESULT onCellButton(const NMCATEGORY& notice);
  LRESULT onRowKey(const NMCATEGORY& notice);
  LRESULT onRowContextMenu(const NMCATEGORY& notice);
  LRESULT onBeginDrag();
  /// The entry chosen for the grid row: its division, freely drawn or not.
  LRESULT changeGridType(CCatDisplayItem& row, const QorUiGaCompAssignments::Pair& choice);
  /// Every row whose object passes `uses` gets `apply`, and is repainted.
  template <class Uses, class Apply> void updateRows(Uses uses, Apply apply);
  void followHint(LPARAM hint, CObject* hintObject);
  void addDroppedRow(QorImpObj* assignment);

  QorUiButtonIcon mNewCell;
  QorUiButtonIcon mNewBoundaryEdge;
  QorUiButtonIcon mNewInternalEdge;
  QorUiButtonIcon mDelete;
  QorGeGridAssemblyDef* mGrid = nullptr;
  QorUiTreeCtrlCat mTree{4};
  QorUiGaCompAssignments mAssignments;
  CStatic mFrame;
  CImageList mButtonImages;
  std::vector<QorUiGaCompAssignments::Pair> mElementChoices;
};
