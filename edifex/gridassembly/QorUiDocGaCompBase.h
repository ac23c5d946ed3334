// QorUiDocGaCompBase.h - the component editor's document: the components
// and grid definition of one grid assembly or style being edited, how often
// the grid uses each component, the names taken in each naming scope, and
// the edits that keep both in step, each announced to the views by a hint.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "KyAfxControls.h"
#include "KyAfxFrame.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyWinTypes.h"
#include "QorNamePair.h"
#include "QorUiGaCompDropData.h"
#include "QorUniqueNameValidator.h"

class KyDbDatabase;
class QorGaComponentSet;
class QorGeCustomAssemblyDef;
class QorGeGridAssemblyDef;
class QorGeNestedGridDef;
class QorGeNestedGridDivision;
class QorGeNestedGridEdgeDef;
class QorGeNestedGridInfillDef;
class QorGeNgCellAssignment;
class QorGeNgEdgeAssignment;
class QorImpObj;
class QorIndexSpecifier;
class QorIndexSpecifierBoundaryEdge;
class QorIndexSpecifierExplicit;
class QorIndexSpecifierLocation;
class QorSplitterWnd;
class QorUiFvElementList;
class QorUiFvGridDefinitionEditor;
class QorUiGaCompImages;
class QorUiGaCompServices;
class QorUiGaUnnamedComponents;
class QorUiLvElementGroups;

/// What a list, a validator or a transfer is about.
enum QorGaCompKind : int {
  kQorGaCompGrid = 0,
  kQorGaCompAll = 1,
  kQorGaCompInfill = 2,
  kQorGaCompDivision = 3,
  kQorGaCompBoundaryEdge = 4,
  kQorGaCompInternalEdge = 5,
};

class QorUiDocGaCompBase : public CDocument {
  DECLARE_DYNAMIC(QorUiDocGaCompBase)
public:
  /// What each change tells the views; the hint object's kind follows it.
  enum Hint : int {
    kHintViewKept = 1,
    kHintInfillRenamed = 2,
    kHintInfillStyle = 3,
    kHintInfillDeleted = 4,
    kHintDivisionRenamed = 5,
    kHintDivisionType = 6,
    kHintDivisionDeleted = 7,
    kHintGridRenamed = 8,
    kHintGridReplaced = 9,
    kHintGridStatus = 10,
    kHintEdgeRenamed = 11,
    kHintEdgeDeleted = 12,
    kHintBoundaryFromInternal = 13,
    kHintInternalFromBoundary = 14,
    kHintAssignmentAdded = 15,
    kHintMessage = 16,
  };
  /// Change records: built on the caller's stack for one notification and
  /// owning nothing, so views copy what they need and never keep them.
  struct CNameChange : CObject {
    const std::string* oldName = nullptr;
    const std::string* newName = nullptr;
    const QorImpObj* component = nullptr;
  };
  struct CInfillStyleChange : CObject {
    QorGeNestedGridInfillDef* infill = nullptr;
    KyDbObjectId newStyle;
  };
  struct CDivTypeChange : CObject {
    QorGeNestedGridDivision* division = nullptr;
    /// The object it replaced when the kind changed; null for new values only.
    QorGeNestedGridDivision* previous = nullptr;
  };
  struct CGridChange : CObject {
    QorGeGridAssemblyDef* firstGrid = nullptr;
    QorGeGridAssemblyDef* secondGrid = nullptr;
  };
  /// First the nested grid before, second the one after; code 0 when a
  /// cell's content was replaced.
  struct CGridTypeChange : CGridChange {
    int changeCode = 0;
  };
  /// First the grid holding the cell, second the nested grid.
  struct CGridStatusChange : CGridChange {
    enum : int { kAdded = 1, kRemoved = 2 };
    int status = 0;
  };
  /// A deleted, added or converted component or assignment.
  struct CComponentNotice : CObject {
    QorImpObj* component = nullptr;
  };
  /// A message for the message view.
  struct CMessageNotice : CObject {
    const std::string* text = nullptr;
  };
  using Pair = QorNamePair<QorImpObj>;

  QorUiDocGaCompBase();
  ~QorUiDocGaCompBase() override;

  // Where the edited data lives.
  virtual QorGaComponentSet* componentSet() const = 0;
  virtual KyDbDatabase* database() const = 0;
  virtual QorGeGridAssemblyDef* gridDefinition() const = 0;
  /// Each draws the next id from the edited object's or style's counter.
  virtual std::uint16_t nextCellAssignmentId() = 0;
  virtual std::uint16_t nextEdgeAssignmentId() = 0;
  /// Takes the grid on success (0); the caller keeps it otherwise.
  virtual Kymo::ErrorStatus setGridDefinition(std::unique_ptr<QorGeGridAssemblyDef>& grid) = 0;
  /// Whether infills may refer to a style.
  virtual bool offersStyleInfills() const { return true; }

  /// Prepares the bookkeeping for the attached data: defaults, templates,
  /// every validator and the usage counts; false without data to edit.
  bool initialize();
  /// The editor host's window; the editor is live while it exists.
  void setOwner(HWND owner) { mOwner = owner; }
  HWND owner() const { return mOwner; }
  bool isEditorLive() const;
  /// A host page's floating viewer shows the edit (zoomed to its extents
  /// when asked); other hosts have no viewer to refresh.
  virtual void updatePreview(bool zoomExtents);
  /// The splitter whose panes hold the editor's views: pane 0 the host's
  /// component tree, panes 1 and 2 what the document shows.
  void setSplitter(QorSplitterWnd* splitter) { mSplitter = splitter; }
  QorSplitterWnd* splitter() const { return mSplitter; }
  /// The view the pane shows already is kept (the views hear hint 1);
  /// otherwise a new view of the class replaces it.
  bool showViewInPane(int pane, const CRuntimeClass* viewClass);
  enum ViewKind : int {
    kViewGridDefinition = 0,
    kViewElementGroups = 1,
    kViewInfill = 6,
    kViewDivision = 7,
    kViewEdge = 8,
    kViewMessage = 9,
  };
  /// Each pane's view but `exceptView` saves and checks its controls: 2 at
  /// the first that refuses (its control keeps the focus), else 0.
  int commitPanes(CView* exceptView);
  /// Set by the component tree while one of its labels is edited.
  void setLabelEditing(bool editing) { mLabelEditing = editing; }
  bool labelEditing() const { return mLabelEditing; }
  /// Ends the label edit under way in a tree of the editor's panes, keeping
  /// or dropping the text; false when none is edited there.
  bool endLabelEdit(bool cancel);
  bool isEditedGrid(const QorGeGridAssemblyDef* grid) const
  {
    return grid && grid == gridDefinition();
  }
  /// View kinds: 0 grid definition, 1 element groups, 2 to 5 element list,
  /// 6 infill, 7 division, 8 edge, 9 message; false while not live.
  bool showView(int viewKind, int pane);
  // Selection: 0 done (or nothing to do), 1 for a kind not known.
  int selectGrid(CView* sender, QorGeGridAssemblyDef* grid);
  int selectListKind(CView* sender, int kind);
  int selectElementGroup(QorUiLvElementGroups* groups, int item);
  int selectListItem(QorUiFvElementList* list, int index);
  int showComponent(CView* sender, int viewKind, QorImpObj* component);
  /// A row of the grid-definition editor, which shows `currentGrid`.
  int selectTreeNode(CView* sender, QorImpObj* node);
  QorGeGridAssemblyDef* currentGrid() const { return mCurrentGrid; }
  QorGeNestedGridEdgeDef* currentEdge() const { return mCurrentEdge; }
  int currentEdgeImage() const { return mCurrentEdgeImage; }
  QorGeNestedGridInfillDef* currentInfill() const { return mCurrentInfill; }
  int currentListKind() const { return mCurrentListKind; }
  /// The key the editor's views keep their layout under.
  void setSettingsKey(const std::string& baseKey);
  const std::string& settingsKey() const { return mSettingsKey; }
  /// Whether the edited definition is a freely drawn grid.
  bool isCustomGrid() const { return mIsCustomGrid; }

  // Usage counts: only registered components are counted.
  void registerComponent(const QorImpObj* component);
  void forgetComponent(const QorImpObj* component);
  void replaceComponentKey(const QorImpObj* from, const QorImpObj* to);
  void addUsage(const QorImpObj* component) { countUsage(component, 1); }
  void releaseUsage(const QorImpObj* component) { countUsage(component, -1); }
  bool isUsed(const QorImpObj* component) const { return usageCount(component) != 0; }
  int usageCount(const QorImpObj* component) const;
  void addCellUsages(const QorGeNgCellAssignment* cell) { countCell(cell, 1); }
  void releaseCellUsages(const QorGeNgCellAssignment* cell) { countCell(cell, -1); }
  void addGridUsages(const QorGeGridAssemblyDef* grid) { countGrid(grid, 1); }
  void releaseGridUsages(const QorGeGridAssemblyDef* grid) { countGrid(grid, -1); }
  /// Whether a component of the kinds (2 to 5, others skipped) is unused.
  bool hasUnusedComponents(const std::vector<int>& kinds) const;

  // Names.
  QorUniqueNameValidator* validatorForKind(int kind);
  /// Tree and row image types: 1 grid, 2-11 division, 12-13 infill, 15 and 16 edges.
  QorUniqueNameValidator* validatorForImageType(int type);
  bool isAssignmentNameUsed(const std::string& name) const
  {
    return mAssignmentNames.contains(name);
  }
  bool isGridNameUsed(const std::string& name) const { return mGridNames.contains(name); }
  /// The names of the assignments of the grid the editor shows, which its
  /// rows fill.
  QorUniqueNameValidator& assignmentNames() { return mAssignmentNames; }
  /// The component of the kind (2 to 5) with the id, through the hashed index.
  QorImpObj* componentById(int kind, std::uint16_t id) const;
  /// The edge of an assignment looked up among the boundary or internal edges.
  QorGeNestedGridEdgeDef* edgeOf(std::uint16_t id, bool boundary) const;
  /// The freely drawn grid a nested top grid may turn into.
  QorGeGridAssemblyDef* customGrid() const;
  /// The first component of the kind whose name is exactly the text; 0 if none.
  std::uint16_t componentIdByName(int kind, const std::string& name) const;
  /// The first of the numbered names on the text that `isTaken` refuses.
  bool makeUniqueName(std::string& result, unsigned textId,
                      const std::function<bool(const std::string&)>& isTaken) const;
  /// Adds the names of the grid and of every grid nested in it.
  void collectGridNames(QorUniqueNameValidator& names, const QorGeGridAssemblyDef* grid) const;
  /// Empties the validator and fills it with the names of the kind (and
  /// registers the components of that kind).
  void fillNameValidator(QorUniqueNameValidator& names, int kind);

  // Edits; each notifies every view but the sender.
  Kymo::ErrorStatus renameInfill(CView* sender, QorGeNestedGridInfillDef* infill,
                                 const std::string& name);
  Kymo::ErrorStatus renameDivision(CView* sender, QorGeNestedGridDivision* division,
                                   const std::string& name);
  Kymo::ErrorStatus renameEdge(CView* sender, QorGeNestedGridEdgeDef* edge,
                               const std::string& name);
  Kymo::ErrorStatus renameGrid(CView* sender, QorGeGridAssemblyDef* grid, const std::string& name);
  /// Kinds 2 to 5; false for another kind, a component of the wrong class
  /// or one the component set refuses to remove.
  bool deleteComponent(CView* sender, QorImpObj* component, int kind);
  // Rows of an element list, by the list's kind.
  /// 3 for a row without a component or a list of another kind.
  Kymo::ErrorStatus renameListItem(QorUiFvElementList* list, int index, const std::string& name);
  /// Deletes the rows' components, last first; `indices` keeps exactly the
  /// rows whose component went.
  void deleteListSelection(QorUiFvElementList* list, std::vector<int>& indices);
  /// Drops the rows whose component is used; whether any row is left.
  bool keepUnusedSelection(const QorUiFvElementList* list, std::vector<int>& indices) const;
  /// An infill of the library's class that names a style.
  static bool infillRefersToStyle(const QorImpObj* infill);
  /// The grid's name and image type (1); empty and 23 for none.
  void gridLabelAndImage(const QorGeGridAssemblyDef* grid, std::string& label, int& image) const;
  /// The cell takes the source cell's infill or nested grid.
  bool setCellContent(CView* sender, QorGeNgCellAssignment* cell, const QorImpObj* source);
  /// Removes a cell or edge assignment of the grid with its names and uses.
  bool deleteAssignment(CView* sender, QorGeGridAssemblyDef* grid, QorImpObj* assignment);

  // Rows of the grid-definition editor, which shows `currentGrid`.
  /// The label typed for a row: an assignment takes it as its name when the
  /// assignment names allow it, the grid the editor shows is renamed; 3
  /// when refused (the validator says why) or for any other row. `text`
  /// ends as the name was accepted (trimmed, in the drawing's case).
  Kymo::ErrorStatus commitNodeText(CView* editor, QorImpObj* node, std::string& text);
  /// The specifier type chosen in the row of a cell or internal-edge
  /// assignment: the assignment gets a location or explicit specifier made
  /// from its old one; false for any other choice or row, or when refused.
  bool applyIndexSpecifierChoice(CView* sender, QorUiFvGridDefinitionEditor* gridView,
                                 QorImpObj* node, const std::string& value);
  /// Keeps a location, explicit or boundary-edge specifier in the template
  /// of its class, so that a change of type starts from its values.
  void copyIntoSpecifierTemplate(const QorIndexSpecifier* specifier);

  void notifyInfillStyleChange(CView* sender, QorGeNestedGridInfillDef* infill, KyDbObjectId style);
  void notifyDivisionTypeChange(CView* sender, QorGeNestedGridDivision* division,
                                QorGeNestedGridDivision* previous);
  void notifyGridStatusChange(CView* sender, QorGeNestedGridDef* nestedGrid,
                              QorGeGridAssemblyDef* holder, int status);
  void notifyGridChanged(CView* sender, CGridTypeChange& change);

  // Creation: a named clone of the template, or a default component; null
  // when no free name is left or the set refuses it.
  QorGeNestedGridInfillDef* newInfill(const QorGeNestedGridInfillDef* templ);
  QorGeNestedGridDivision* newDivision(const QorGeNestedGridDivision* templ);
  QorGeNestedGridEdgeDef* newBoundaryEdge(const QorGeNestedGridEdgeDef* templ);
  QorGeNestedGridEdgeDef* newInternalEdge(const QorGeNestedGridEdgeDef* templ);
  /// A copy of the edge under the name, or a new edge with the object
  /// defaults when there is none to copy (null or the all-ones marker);
  /// not yet in the component set.
  std::unique_ptr<QorGeNestedGridEdgeDef> makeEdgeComponent(const QorGeNestedGridEdgeDef* source,
                                                            const std::string& name) const;
  /// The new component of a list's kind (2 to 5), else null.
  QorImpObj* newComponentOfKind(int kind, const QorImpObj* templ);
  /// A new component of the element list's kind (2 to 5) appended as a row
  /// of its list or combo control, copied from the component of row
  /// `index` when there is one; the new row's index, -1 when none was made.
  int newComponentInList(int kind, CWnd& control, int index);
  /// A new assignment appended to the grid; null when refused.
  QorGeNgCellAssignment* addCellAssignment(QorGeGridAssemblyDef* grid, const QorImpObj* source);
  QorGeNgEdgeAssignment* addBoundaryEdgeAssignment(QorGeGridAssemblyDef* grid,
                                                   const QorImpObj* source);
  QorGeNgEdgeAssignment* addInternalEdgeAssignment(QorGeGridAssemblyDef* grid,
                                                   const QorImpObj* source);
  /// The grid-definition editor's add commands: an assignment made from
  /// the object of the editor's row `row` (any other row: none) gets its
  /// row there; the row's index, -1 when none was made.
  int addCellAssignmentRow(QorUiFvGridDefinitionEditor* editor, int selected, int row);
  int addBoundaryEdgeAssignmentRow(QorUiFvGridDefinitionEditor* editor, int selected, int row);
  int addInternalEdgeAssignmentRow(QorUiFvGridDefinitionEditor* editor, int selected, int row);

  // Purge.
  /// The unused components of the kinds, each with its image type as index.
  void collectUnused(const std::vector<int>& kinds, std::vector<Pair>& entries) const;
  /// `choose` lets the user untick entries and answers false on Cancel.
  using PurgeChoice =
      std::function<bool(std::vector<Pair>& entries, unsigned caption, unsigned prompt)>;
  /// Deletes the unused components of the kinds the user confirms; their number.
  int purgeUnused(CView* sender, const std::vector<int>& kinds, const PurgeChoice& choose);

  // Cell content, edge choice and kind changes. `cell` is the text of the
  // edited category cell (may be null); a refused choice writes the
  // previous value back into it.
  /// Image types: 12 plain infill, 23 none; one that refers to a style
  /// the icon of its style's group in the host's pictures, else 13.
  virtual int infillImage(const QorImpObj* component) const;
  /// The component images' picture of the division; 23 for anything else.
  static int divisionImage(const QorImpObj* component);
  /// 1 divide-by, 2 repeat, 3 manual, 4 two offsets, 5 single offset,
  /// 6 fixed; 0 for anything else.
  static int divisionKind(const QorImpObj* component);
  /// 15 when the assignment is one of the grid's boundary-edge assignments,
  /// 16 for its other edge assignments, 23 otherwise.
  static int edgeAssignmentImage(const QorGeGridAssemblyDef* grid, const QorImpObj* assignment);
  bool applyAssignmentChoice(CView* sender, QorGeGridAssemblyDef* grid, QorImpObj* row,
                             std::string* cell, const Pair& choice, int& image);
  int setAssignmentEdge(QorGeNgEdgeAssignment* assignment, const QorGeGridAssemblyDef* grid,
                        const Pair& choice, std::string* cell);
  int setBoundaryEdgeOfAssignment(QorGeNgEdgeAssignment* assignment, const Pair& choice,
                                  std::string* cell)
  {
    return setEdgeOfAssignment(assignment, true, choice, cell);
  }
  int setInternalEdgeOfAssignment(QorGeNgEdgeAssignment* assignment, const Pair& choice,
                                  std::string* cell)
  {
    return setEdgeOfAssignment(assignment, false, choice, cell);
  }
  /// False (the cell showing the current edge again) for id 0 or a refusal.
  bool setEdgeAssignmentEdge(QorGeNgEdgeAssignment* assignment, std::uint16_t edgeId,
                             const QorGeNestedGridEdgeDef* currentEdge, std::string* cell);
  bool setCellFromChoice(CView* sender, QorGeNgCellAssignment* cellAssignment, const Pair& choice,
                         std::string* cell, int& image);
  bool changeCellContent(QorGeNgCellAssignment* cellAssignment,
                         const QorGeNestedGridInfillDef* infill, bool makeGrid);
  bool changeCellContentNotify(CView* sender, QorGeNgCellAssignment* cellAssignment,
                               const QorGeNestedGridInfillDef* infill, bool makeGrid);
  bool removeNestedGrid(CView* sender, QorGeNgCellAssignment* cellAssignment,
                        QorGeNestedGridDef* nestedGrid, const QorGeNestedGridDivision* division,
                        bool keep, const QorGeNestedGridInfillDef* infill);
  /// A copy of the default nested grid goes into the cell, named and with
  /// new ids for its default assignments.
  bool putNestedGridInCell(QorGeNgCellAssignment* cellAssignment);
  /// Unique names for the grid and every grid nested in it, appended to `names`.
  bool nameGridTree(QorGeGridAssemblyDef* grid, std::vector<std::string>& names);
  /// Change codes: 1 freely drawn became nested, 2 nested became freely
  /// drawn, 3 the division changed, 0 nothing; true unless 0.
  bool changeGridKind(CGridTypeChange& change, std::string* cell, const Pair& choice);
  /// The division as a division of the kind; the same one when it is of
  /// that kind already or the kind is unknown.
  QorGeNestedGridDivision* changeDivisionKind(QorGeNestedGridDivision* division, int kind);
  /// Copied into the template of the kind and cloned; replaces the division
  /// in the set (or joins it); the old one is returned when refused.
  QorGeNestedGridDivision* changeDivisionType(QorGeNestedGridDivision* division,
                                              QorGeNestedGridDivision& templ);
  void copyIntoDivisionTemplate(const QorGeNestedGridDivision* division);
  /// A nested grid is kept in the nested-grid template: the copy's status.
  /// Any other grid is only told apart: 1 when freely drawn, else 0.
  int copyIntoGridTemplate(const QorGeGridAssemblyDef* grid);
  /// The source's values go into the template, whose class keeps what the
  /// two share, and a copy of the template is the result.
  template <class T>
  static std::unique_ptr<T> cloneThroughTemplate(const QorImpObj* source, T& templ)
  {
    templ.copyFrom(source);
    return std::unique_ptr<T>(static_cast<T*>(templ.clone()));
  }
  QorGeNestedGridDivision* currentDivision() const { return mCurrentDivision; }
  void setCurrentDivision(QorGeNestedGridDivision* division) { mCurrentDivision = division; }
  bool newInfillForCell(const QorGeNestedGridInfillDef* templ, QorGeNestedGridInfillDef*& infill,
                        int& image, std::string* cell);
  bool newDivisionForCell(const QorGeNestedGridDivision* templ, QorGeNestedGridDivision*& division,
                          int& image, std::string* cell);
  /// A cell holding a new nested grid of the division (0: the first one).
  QorGeNgCellAssignment* addCellWithNestedGrid(CView* sender, QorGeGridAssemblyDef* grid,
                                               std::uint16_t divisionId);
  /// The text of the grid-definition editor's nested-grid choice.
  void setNestedGridChoiceLabel(std::string label) { mNestedGridLabel = std::move(label); }

  // Drops.
  /// Bits 0 to 3 of `added`: cells, nested grids, boundary and internal
  /// edge assignments; false when an item could not be applied.
  bool dropOnGrid(CView* sender, const QorUiGaCompDropDataArray& data, QorGeGridAssemblyDef* grid,
                  int& added);
  /// 8 when internal edges of this editor go onto its boundary-edge list
  /// (kind 4), 16 for boundary edges onto its internal-edge list (kind 5); else 0.
  int dropConversion(int kind, const QorUiGaCompDropDataArray& data) const;

  // Context menus, shown at a point of the screen; the purge asks `choose`.
  enum MenuCommand : int { kMenuNew = 2408, kMenuNestedGridCell = 2409, kMenuPurge = 2412 };
  /// The chosen command, 0 for none; a cell holding a nested grid added by
  /// the menu puts its grid in `newGrids`.
  int gridContextMenu(CView* sender, POINT point, QorGeGridAssemblyDef* grid,
                      std::vector<QorGeNestedGridDef*>& newGrids);
  /// With command 0 the sub-menu is shown first (purge greyed when nothing
  /// of the kinds is unused); the purge command purges.
  void componentContextMenu(CView* sender, POINT point, const std::vector<int>& kinds, int subMenu,
                            int command, const PurgeChoice& choose);
  /// Kind 1 the groups' menu over every kind, 2 to 5 one group's; else none.
  void kindContextMenu(CView* sender, POINT point, int kind, const PurgeChoice& choose);
  /// The kind of the selected rows, or every kind without a selection.
  void selectionContextMenu(QorUiFvElementList* list, const std::vector<int>& selection,
                            POINT point, int command, const PurgeChoice& choose);

  // Clipboard.
  /// The token that stands for a component of a live editor document in
  /// clipboard records; 0 for anything else.
  static std::uint32_t clipToken(const QorImpObj* component);
  /// The component a token stands for, while its document lives and still
  /// holds it; else null.
  static QorImpObj* resolveClipToken(std::uint32_t token);
  /// Mode 1 puts the data on the clipboard; any other mode but 0 (a drag)
  /// only packs it. False when nothing was placed.
  bool putOnClipboard(CView* sender, const QorUiGaCompDropDataArray& data, int mode);
  /// Every component of the kind (1 for all four, in order 2, 3, 4, 5).
  bool transferComponentsOfKind(CView* sender, int kind, int mode);
  /// Every component of the kinds, kind by kind in component-set order.
  bool transferComponents(CView* sender, const std::vector<int>& kinds, int mode);
  /// The components of the selected rows of an element list.
  bool transferListSelection(QorUiFvElementList* list, const std::vector<int>& selection, int mode);
  /// The assignments of the selected rows of the grid-definition editor, in
  /// row order: a cell holding a nested grid as a division, any other cell
  /// as an infill, an edge by its kind, each marked when it is one of the
  /// grid's defaults; the grid's row as an empty record.
  bool transferTreeSelection(QorUiFvGridDefinitionEditor* editor, int mode);
  /// Every component of the kinds of the selected element groups.
  bool transferGroupSelection(QorUiLvElementGroups* groups, int mode);
  /// `dropConversion` over the kind of a group item.
  int dropConversionOnGroup(const QorUiLvElementGroups* groups, int item,
                            const QorUiGaCompDropDataArray& data) const;
  /// The infill kinds of the infill editor, once: a plain infill (12) and,
  /// where offered, one that refers to a style (13).
  void fillInfillKinds(CComboBox& control) const;
  /// The list shows every component of the kind (2 to 5); false for another kind.
  bool fillElementList(int kind, QorUiFvElementList& list) const;
  /// The same as rows of a list view or combo box, each with its image.
  bool fillElementList(int kind, CWnd& control) const;

  // Rows and choices in list views and combo boxes (with or without
  // pictures) alike: each item carries its component as item data; the
  // index of the item added, -1 when the control refused it.
  /// A row under the component's display name.
  int addInfillRow(CWnd& control, const QorGeNestedGridInfillDef* infill, int image) const;
  int addDivisionRow(CWnd& control, const QorGeNestedGridDivision* division) const;
  int addEdgeRow(CWnd& control, const QorGeNestedGridEdgeDef* edge, int image) const;
  int addBoundaryEdgeRow(CWnd& control, const QorGeNestedGridEdgeDef* edge) const;
  int addInternalEdgeRow(CWnd& control, const QorGeNestedGridEdgeDef* edge) const;
  /// The row that stands for the freely drawn top-level grid.
  int addTopGridRow(CWnd& control) const;
  /// A choice under the component's own name, else the label of unnamed
  /// components of its kind.
  int addInfillChoice(CWnd& combo, const QorGeNestedGridInfillDef* infill) const;
  int addDivisionChoice(CWnd& combo, const QorGeNestedGridDivision* division) const;
  int addEdgeChoice(CWnd& combo, const QorGeNestedGridEdgeDef* edge,
                    const std::string& fallback) const;
  int addBoundaryEdgeChoice(CWnd& combo, const QorGeNestedGridEdgeDef* edge) const;
  int addInternalEdgeChoice(CWnd& combo, const QorGeNestedGridEdgeDef* edge) const;
  /// An item under the given label.
  int addInfillItem(CWnd& control, const QorGeNestedGridInfillDef* infill,
                    const std::string& label) const;
  int addDivisionItem(CWnd& control, const QorGeNestedGridDivision* division,
                      const std::string& label) const;
  /// The division kinds the host's images offer for the measuring choice,
  /// each with its kind number as item data; the kind's entry is selected.
  void fillDivisionKinds(CComboBoxEx& combo, int measuringChoice, int selectedKind);
  /// The style the infill choice stands for in the edited drawing; the
  /// null id where the host's images know no infill styles.
  KyDbObjectId& styleIdForChoice(KyDbObjectId& result, const std::string& choice);
  /// Selects the item whose data is the object; false when none is.
  static bool selectItemWithData(CWnd& control, const QorImpObj* data);
  /// Copies the clipboard's components of the group's kind (2 to 5) into
  /// this document, edges of the other kind turned into this one; a block
  /// that is short, foreign or stale pastes nothing and says so.
  bool pasteComponents(CView* sender, int kind);
  /// Sends the message to the views.
  void showMessage(CView* sender, const std::string& text);
  /// Dragged edges of one group copied into the other (hints 13 and 14).
  bool copyEdgesByDrop(CView* sender, const QorUiGaCompDropDataArray& data, int targetKind);

  /// The infill or a copy of the nested grid that the cell holds becomes
  /// what new or emptied cells receive.
  void takeCellDefaults(const QorGeNgCellAssignment* cell);
  /// The cell's content is remembered, then the cell takes the infill
  /// (dropping a nested grid); false when it refuses.
  bool setCellInfill(QorGeNgCellAssignment* cell, std::uint16_t infillId);

  std::uint16_t defaultInfillId() const { return mDefaultInfillId; }
  const QorGeNestedGridDef* defaultNestedGrid() const { return mDefaultNestedGrid.get(); }
  /// The name shown for a component, grid or assignment: its own, else the
  /// one the host's unnamed components give it.
  std::string displayName(const QorImpObj* component) const;
  /// The icons of the host's kind of assembly; not owned. Without them the
  /// panes use the plain component images.
  void setImages(QorUiGaCompImages* images) { mImages = images; }
  QorUiGaCompImages& images();
  /// The editor's shared texts and place icons.
  QorUiGaCompServices& services();
  /// The host's names of unnamed components; not owned, may be null.
  void setUnnamedComponents(QorUiGaUnnamedComponents* names) { mUnnamed = names; }
  QorUiGaUnnamedComponents* unnamedComponents() const { return mUnnamed; }

private:
  /// A registered component, or the edited grid, a grid or an assignment in it.
  bool holds(const QorImpObj* object) const;
  void countUsage(const QorImpObj* component, int step);
  void countCell(const QorGeNgCellAssignment* cell, int step);
  void countGrid(const QorGeGridAssemblyDef* grid, int step);
  void indexComponent(int kind, QorImpObj* component);
  /// Takes the deleted component out of its name scope, index and counts.
  void forgetDeleted(CView* sender, QorImpObj* component, int kind, std::uint16_t id,
                     const std::string& name);
  bool isBoundaryEdge(const QorGeNestedGridEdgeDef* edge) const;
  template <class T>
  Kymo::ErrorStatus renameComponent(CView* sender, T* component, const std::string& name,
                                    QorUniqueNameValidator& names, int hint);
  template <class T>
  std::unique_ptr<T> makeComponent(const T* templ, const std::string& name) const;
  template <class T, class Add>
  T* newComponent(const T* templ, unsigned textId, int kind, QorUniqueNameValidator& names,
                  Add add);
  /// A pasted copy of the component of the kind (2 to 5); its own name when free.
  QorImpObj* pasteCopy(int kind, const QorImpObj* source);
  QorGeNgEdgeAssignment* addEdgeAssignment(QorGeGridAssemblyDef* grid, const QorImpObj* source,
                                           bool boundary);
  int addEdgeAssignmentRow(QorUiFvGridDefinitionEditor* editor, int row, bool boundary);
  int setEdgeOfAssignment(QorGeNgEdgeAssignment* assignment, bool boundary, const Pair& choice,
                          std::string* cell);
  /// The cell shows the old infill, else the old division, else "*NONE*".
  void restoreCell(std::string* cell, const QorImpObj* oldInfill, const QorImpObj* oldDivision);
  /// Puts a grid in place of the edited definition; false (grid deleted) when refused.
  bool replaceTopGrid(std::unique_ptr<QorGeGridAssemblyDef> grid, CGridTypeChange& change);
  /// Adds the names of the assignments of the grid and of the grids in it.
  void collectAssignmentNames(const QorGeGridAssemblyDef* grid);
  /// The command chosen in the sub-menu of the editor's menu; 0 for none.
  int trackMenu(CView* sender, POINT point, int subMenu, bool purgeable);
  bool applyDropItem(CView* sender, const QorUiGaCompDropData& item, QorGeGridAssemblyDef* grid,
                     int& added);

  HWND mOwner = nullptr;
  QorSplitterWnd* mSplitter = nullptr;
  QorGeGridAssemblyDef* mCurrentGrid = nullptr;
  QorGeNestedGridEdgeDef* mCurrentEdge = nullptr;
  int mCurrentEdgeImage = 23;
  QorGeNestedGridInfillDef* mCurrentInfill = nullptr;
  int mCurrentListKind = -1;
  QorUiGaUnnamedComponents* mUnnamed = nullptr;
  QorUiGaCompImages* mImages = nullptr;
  std::unique_ptr<QorUiGaCompImages> mOwnImages;
  std::unique_ptr<QorUiGaCompServices> mServices;
  std::string mSettingsKey;
  std::string mNestedGridLabel;
  bool mIsCustomGrid = false;
  bool mLabelEditing = false;
  QorGeNestedGridDivision* mCurrentDivision = nullptr;
  /// One template per division kind (1 to 6 at index kind - 1): a division
  /// changes kind by being copied into the template of the new kind.
  std::unique_ptr<QorGeNestedGridDivision> mDivisionTemplates[6];
  std::unique_ptr<QorGeNestedGridDef> mNestedGridTemplate;
  std::unique_ptr<QorIndexSpecifierLocation> mLocationTemplate;
  std::unique_ptr<QorIndexSpecifierExplicit> mExplicitTemplate;
  std::unique_ptr<QorIndexSpecifierBoundaryEdge> mBoundaryEdgeTemplate;
  /// Stands for the edited grid when it is freely drawn.
  std::unique_ptr<QorGeCustomAssemblyDef> mTopGrid;
  std::uint16_t mDefaultInfillId = 0;
  std::unique_ptr<QorGeNestedGridDef> mDefaultNestedGrid;
  QorUniqueNameValidator mAssignmentNames;
  QorUniqueNameValidator mDivisionNames;
  QorUniqueNameValidator mGridNames;
  QorUniqueNameValidator mInfillNames;
  QorUniqueNameValidator mBoundaryEdgeNames;
  QorUniqueNameValidator mInternalEdgeNames;
  /// Hashed by address: a lookup costs O(1) however large the style.
  std::unordered_map<const QorImpObj*, int> mUsage;
  /// Per kind 2 to 5, the first component with each id: cells and edges
  /// find their component in O(1).
  std::unordered_map<std::uint16_t, QorImpObj*> mIds[4];
};
