// QorUiTreeGridAssemblyComponentsTest.cpp - the component editor's tree:
// the grids and the element groups it shows, the panes a choice shows, a
// grid renamed in place, the hints it follows and the components dragged
// onto its grids and edge groups.
#include <gtest/gtest.h>

#include "QorUiGaCompDropTarget.h"
#include "QorUiGaCompShownFixture.h"

namespace {

using Doc = QorUiDocGaCompBase;
using Tree = QorUiTreeGridAssemblyComponents;

/// Group codes of the element-definition items.
constexpr DWORD_PTR kTopGroup = 0, kInfillGroup = 12, kDivisionGroup = 14, kBoundaryGroup = 15,
                    kInternalGroup = 16;

/// The editor with its tree in the left pane, shown.
class QorUiTreeGaCompTest : public QorUiTreeGaCompFixture {
protected:
  // Returns the data of the direct children in display order, without going deeper. Comparing it
  // with a whole vector checks order, missing items and duplicates at once.
  std::vector<DWORD_PTR> children(HTREEITEM item) const
  {
    std::vector<DWORD_PTR> out;
    for (HTREEITEM c = control().GetChildItem(item); c; c = control().GetNextSiblingItem(c))
      out.push_back(control().GetItemData(c));
    return out;
  }
};

TEST_F(QorUiTreeGaCompTest, ShowsTheGridsDepthFirstAndThenTheElementGroups)
{
  // The nested grid is added before makeTree(), so it is the filling of the tree that has to find
  // it and no hint is involved.
  QorGeNestedGridDef* nested = addNestedGrid();
  ASSERT_NE(nested, nullptr);
  makeTree();
  ASSERT_TRUE(tree->populated());
  HTREEITEM root = tree->rootItem();
  EXPECT_EQ(control().GetRootItem(), root);
  EXPECT_EQ(control().GetItemData(root), DWORD_PTR(&grid()));
  EXPECT_EQ(label(root), doc.displayName(&grid()));
  EXPECT_EQ(children(root),
            (std::vector<DWORD_PTR>{DWORD_PTR(defaultCell().nestedGrid()), DWORD_PTR(nested)}))
      << "the default cell's grid first, then the cells' in their order";
  EXPECT_TRUE(control().GetItemState(root, TVIS_EXPANDED));
  // The elements item is a sibling of the top grid, not a child, so the control has two items at
  // its top level.
  HTREEITEM top = control().GetNextSiblingItem(root);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(control().GetItemData(top), kTopGroup);
  EXPECT_EQ(children(top),
            (std::vector<DWORD_PTR>{kDivisionGroup, kInfillGroup, kBoundaryGroup, kInternalGroup}));
  EXPECT_EQ(tree->findItemByData(kBoundaryGroup, root), nullptr)
      << "a search from the top grid never reaches the groups";
  EXPECT_EQ(control().GetSelectedItem(), root) << "no group asked for: the top grid";
  EXPECT_TRUE(dynamic_cast<QorUiFvGridDefinitionEditor*>(pane(1)));
}

TEST_F(QorUiTreeGaCompTest, WithoutADocumentTheTreeStaysEmpty)
{
  // The pane is created directly instead of through makeTree(), so that the view can be taken from
  // its document before populate() is called.
  splitter.createPaneView(0, RUNTIME_CLASS(QorUiTreeGridAssemblyComponents), 200, 0, nullptr);
  tree = dynamic_cast<Tree*>(pane(0));
  ASSERT_NE(tree, nullptr);
  doc.RemoveView(tree);
  EXPECT_FALSE(tree->populate());
  EXPECT_EQ(control().GetCount(), 0u);
  // A drop must also be refused without a document: applyDrop() has to return false before it
  // needs anything from one.
  EXPECT_EQ(tree->applyDrop(QorUiGaCompDropDataArray(),
                            QorUiGaCompDropData(&grid(), 0, QorUiGaCompDropData::kGrid), {}),
            false);
}

struct ChoiceCase {
  const char* name;
  /// The group's code, or none for the top grid.
  int group;
  const CRuntimeClass* upperPane;
  // The list kind the document must report after the choice. A value of -1 means that the item
  // shows a grid, and the current grid is checked instead.
  int listKind;
};

class QorUiTreeGaCompChoiceTest : public QorUiTreeGaCompTest,
                                  public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(QorUiTreeGaCompChoiceTest, AChosenItemShowsItsPane)
{
  const ChoiceCase& c = GetParam();
  addNestedGrid();
  makeTree();
  // Away from the top grid first, so that every case is a change.
  control().SelectItem(itemOf(kDivisionGroup));
  // The test is >= 0 because 0 is the code of the elements item; only -1 selects the top grid.
  HTREEITEM item = c.group >= 0 ? itemOf(DWORD_PTR(c.group)) : tree->rootItem();
  ASSERT_TRUE(act({"window", "Editor"}));
  // The selection goes through the driver by label, as a user's choice would, whereas the
  // SelectItem() call above only prepares the starting point.
  ASSERT_TRUE(act({"select", "Component Tree", label(item)}));
  EXPECT_EQ(control().GetSelectedItem(), item);
  ASSERT_NE(pane(1), nullptr);
  EXPECT_TRUE(pane(1)->IsKindOf(c.upperPane)) << pane(1)->GetRuntimeClass()->m_lpszClassName;
  if (c.listKind >= 0)
    EXPECT_EQ(doc.currentListKind(), c.listKind);
  else
    EXPECT_EQ(doc.currentGrid(), &grid());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiTreeGaCompChoiceTest,
    ::testing::Values(
        ChoiceCase{"TheTopGrid", -1, RUNTIME_CLASS(QorUiFvGridDefinitionEditor), -1},
        // The groups open on the divisions, whose list they show below.
        ChoiceCase{"TheElementGroups", 0, RUNTIME_CLASS(QorUiLvElementGroups), kQorGaCompDivision},
        ChoiceCase{"TheInfills", 12, RUNTIME_CLASS(QorUiFvElementList), kQorGaCompInfill},
        ChoiceCase{"TheDivisions", 14, RUNTIME_CLASS(QorUiFvElementList), kQorGaCompDivision},
        ChoiceCase{"TheBoundaryEdges", 15, RUNTIME_CLASS(QorUiFvElementList),
                   kQorGaCompBoundaryEdge},
        ChoiceCase{"TheInternalEdges", 16, RUNTIME_CLASS(QorUiFvElementList),
                   kQorGaCompInternalEdge}),
    [](const auto& info) { return std::string(info.param.name); });

// One text typed over the label and whether the grid must take it. The refused case needs the
// first grid's name, which is known only at run time, hence the null.
struct RenameCase {
  const char* name;
  /// What is typed over the second nested grid's label; null for the first one's name.
  const char* typed;
  bool renamed;
};

class QorUiTreeGaCompRenameTest : public QorUiTreeGaCompTest,
                                  public ::testing::WithParamInterface<RenameCase> {};

TEST_P(QorUiTreeGaCompRenameTest, AGridIsRenamedInPlace)
{
  const RenameCase& c = GetParam();
  QorGeNestedGridDef* first = addNestedGrid();
  QorGeNestedGridDef* nested = addNestedGrid();
  ASSERT_TRUE(first && nested);
  makeTree();
  HTREEITEM item = itemOf(DWORD_PTR(nested));
  // This is a copy, because the old name is still needed after the rename to check that it was
  // kept or set free.
  const std::string before = nested->name();
  // Hints heard while the fixture was being set up are dropped here, so what is found later comes
  // from the edit.
  view.heard_.clear();
  ASSERT_TRUE(act({"window", "Editor"}));
  // A refused name brings up a message, and its answer must be queued before the edit starts. An
  // accepted name gets no answer queued.
  if (!c.renamed)
    KyWinDriver::instance().queue({"answer", "ok"});
  ASSERT_TRUE(act({"edit", "Component Tree", label(item), c.typed ? c.typed : first->name()}));
  EXPECT_FALSE(doc.labelEditing()) << "the edit is over";
  if (!c.renamed) {
    EXPECT_EQ(nested->name(), before);
    EXPECT_EQ(label(item), before) << "the old label stays";
    // The whole record is searched, not just its last entry, since a rename hint anywhere in it
    // would tell the other views of a change that did not happen.
    EXPECT_TRUE(std::none_of(view.heard_.begin(), view.heard_.end(),
                             [](const HeardHint& h) { return h.hint == Doc::kHintGridRenamed; }));
    return;
  }
  // None of the accepted names has a blank inside, so finding no blank at all proves the trimming:
  // "  Mullions  " must be stored as "Mullions".
  EXPECT_EQ(nested->name().find(' '), std::string::npos)
      << "stored without the blanks around it: " << nested->name();
  EXPECT_EQ(label(item), nested->name()) << "the label shows the name as stored";
  EXPECT_TRUE(doc.isGridNameUsed(nested->name()));
  EXPECT_FALSE(doc.isGridNameUsed(before)) << "the old name is free again";
  ASSERT_FALSE(view.heard_.empty());
  EXPECT_EQ(view.heard_.back().hint, Doc::kHintGridRenamed) << "the other views hear it";
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiTreeGaCompRenameTest,
                         ::testing::Values(RenameCase{"ANewName", "Mullions", true},
                                           RenameCase{"BlanksAroundIt", "  Mullions  ", true},
                                           RenameCase{"ANameAnotherGridBears", nullptr, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiTreeGaCompTest, GroupsKeepTheirLabelsAndF2NeedsNoOtherKey)
{
  makeTree();
  ASSERT_TRUE(act({"window", "Editor"}));
  std::string output;
  // A group's label is fixed, so the edit has to be refused at its start and the document must not
  // be left in the label-editing state.
  EXPECT_FALSE(KyWinDriver::instance().perform(
      {"edit", "Component Tree", label(itemOf(kInfillGroup)), "Panels"}, output, last))
      << "a group refuses the edit";
  EXPECT_FALSE(doc.labelEditing());
  // The keys go to the focused window and the edit applies to the selected item, so both are set
  // before the first key is sent.
  control().SelectItem(tree->rootItem());
  ::SetFocus(tree->m_hWnd);
  // Ctrl+F2 comes before plain F2: once F2 has opened the edit control, it could no longer be
  // shown that Ctrl+F2 opens none.
  ASSERT_TRUE(act({"key", "Ctrl+F2"}));
  EXPECT_EQ(::SendMessage(tree->m_hWnd, TVM_GETEDITCONTROL, 0, 0), 0) << "Ctrl+F2 does nothing";
  ASSERT_TRUE(act({"key", "F2"}));
  EXPECT_NE(::SendMessage(tree->m_hWnd, TVM_GETEDITCONTROL, 0, 0), 0);
  EXPECT_TRUE(doc.labelEditing());
  // Ending the edit through the document must also clear the labelEditing() state, which otherwise
  // would still report an edit in progress.
  EXPECT_TRUE(doc.endLabelEdit(true)) << "the host can end it";
  EXPECT_FALSE(doc.labelEditing());
}

// The steps build on each other and cannot be reordered: the item added first is renamed, then
// made to stand for the replacement, and finally found and removed by the replacement's address.
TEST_F(QorUiTreeGaCompTest, FollowsTheHintsOfEveryItemOfAGrid)
{
  makeTree();
  // A nested grid added by another view comes in under its grid.
  QorGeNestedGridDef* nested = addNestedGrid();
  ASSERT_NE(nested, nullptr);
  // addNestedGrid() changes only the grid, not the tree already filled; this notification is what
  // brings the item in. The sender is another view, so the tree is among those told.
  doc.notifyGridStatusChange(&sender, nested, &grid(), Doc::CGridStatusChange::kAdded);
  HTREEITEM item = itemOf(DWORD_PTR(nested));
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(control().GetParentItem(item), tree->rootItem());
  // Renamed elsewhere: the grid's own name, even an empty one.
  ASSERT_EQ(doc.renameGrid(&sender, nested, "Transoms"), Kymo::eOk);
  EXPECT_EQ(label(item), nested->name());
  Doc::CNameChange empty;
  // The change holds pointers to these strings, so both must live until UpdateAllViews() has
  // returned.
  const std::string none, old = nested->name();
  empty.oldName = &old;
  empty.newName = &none;
  empty.component = nested;
  // The grid itself gets the empty name before the hint goes out, so the label and the grid's own
  // name agree whichever of them the tree reads.
  ASSERT_EQ(nested->setName(""), Kymo::eOk);
  doc.UpdateAllViews(&sender, Doc::kHintGridRenamed, &empty);
  EXPECT_EQ(label(item), "");
  // Replaced: the new grid's label and, for a change of kind, its data.
  QorGeNestedGridDef replacement;
  replacement.setName("Replacement");
  Doc::CGridTypeChange replaced;
  replaced.firstGrid = nested;
  replaced.secondGrid = &replacement;
  // With change code 1 the item takes over the new grid's address as well as its label, so from
  // here on a search for the nested grid's address no longer finds it.
  replaced.changeCode = 1;
  doc.notifyGridChanged(&sender, replaced);
  EXPECT_EQ(label(item), "Replacement");
  EXPECT_EQ(control().GetItemData(item), DWORD_PTR(&replacement));
  // Removed: its item goes.
  Doc::CGridStatusChange removed;
  removed.firstGrid = &grid();
  // The removal names the replacement, because that is the address the item now holds.
  removed.secondGrid = &replacement;
  removed.status = Doc::CGridStatusChange::kRemoved;
  doc.UpdateAllViews(&sender, Doc::kHintGridStatus, &removed);
  EXPECT_EQ(itemOf(DWORD_PTR(&replacement)), nullptr);
  // Only the default cell's grid is left, which shows that the removal took one item and spared
  // its sibling.
  EXPECT_EQ(children(tree->rootItem()),
            (std::vector<DWORD_PTR>{DWORD_PTR(defaultCell().nestedGrid())}));
}

// --- drops -------------------------------------------------------------------

struct TreeDropCase {
  const char* name;
  /// Dragged: 'i' infill, 'd' division, 'b' boundary edge, 'n' internal edge, 'g' the top grid.
  const char* dragged;
  /// The item under the cursor: a group's code, -1 the top grid, -2 the
  /// nested grid, -3 no item.
  int over;
  // Chooses the window recorded as the source: the host's for a drag from this editor, the tree's
  // own to stand for another editor.
  bool fromThisEditor;
  DROPEFFECT effect;
  /// A grid is lit even when the rule refuses there: the effect shows the refusal.
  bool lit;
};

class QorUiTreeGaCompDropTest : public QorUiTreeGaCompTest,
                                public ::testing::WithParamInterface<TreeDropCase> {
protected:
  // Builds one record per letter in the order given, so "bn" yields a boundary edge followed by an
  // internal edge. Each component is the first of its kind, so the set must hold at least one of
  // each kind used. The source window is stored in 32 bits, which is enough because window handles
  // have no more significant bits on 64-bit Windows either.
  QorUiGaCompDropDataArray records(const char* dragged, HWND source)
  {
    QorUiGaCompDropDataArray out{std::uint32_t(std::uintptr_t(source))};
    for (const char* k = dragged; *k; ++k) {
      switch (*k) {
      case 'i':
        out.add({set().infillAt(0), set().infillAt(0)->id(), QorUiGaCompDropData::kInfill});
        break;
      case 'd':
        out.add({set().divisionAt(0), set().divisionAt(0)->id(), QorUiGaCompDropData::kDivision});
        break;
      case 'b':
        out.add({set().boundaryEdgeAt(0), set().boundaryEdgeAt(0)->id(),
                 QorUiGaCompDropData::kBoundaryEdge});
        break;
      case 'n':
        out.add({set().internalEdgeAt(0), set().internalEdgeAt(0)->id(),
                 QorUiGaCompDropData::kInternalEdge});
        break;
      // Any letter not listed above, 'g' among them, gives the top grid, with id 0.
      default:
        out.add({&grid(), 0, QorUiGaCompDropData::kGrid});
      }
    }
    return out;
  }
  // Packs the records as bytes under the editor's own clipboard format, the form in which the drop
  // target receives them from a real drag.
  CComPtr<CComObject<KyWinDataObject>> dragData(const QorUiGaCompDropDataArray& array)
  {
    auto data = CComObject<KyWinDataObject>::create();
    data->set(CLIPFORMAT(qorGaCompClipboardFormat()), array.bytes());
    return data;
  }
  // Gives a point in the tree's client coordinates. For -3 it is a fixed spot near the left edge,
  // below the last item; this holds only while the filled tree ends above y = 390.
  POINT pointOver(int over)
  {
    if (over == -3)
      return {5, 390};
    return middleOf(over == -1   ? tree->rootItem()
                    : over == -2 ? itemOf(DWORD_PTR(nested))
                                 : itemOf(DWORD_PTR(over)));
  }
  QorGeNestedGridDef* nested = nullptr;
};

TEST_P(QorUiTreeGaCompDropTest, TheDropRuleDecidesOverEachItem)
{
  const TreeDropCase& c = GetParam();
  // The nested grid must exist before the tree is filled and before pointOver() runs, as the cases
  // with -2 look up its item.
  nested = addNestedGrid();
  ASSERT_NE(nested, nullptr);
  makeTree();
  qorSetGaCompDragSourceWindow(tree->m_hWnd);
  QorUiGaCompDropTarget target;
  COleDataObject data;
  // The source window travels inside the data, so the same edge over the same group can be
  // accepted or refused: "n" over group 15 copies when the host is the source and gives no effect
  // when the tree's window is.
  data.Attach(dragData(records(c.dragged, c.fromThisEditor ? host.m_hWnd : tree->m_hWnd)));
  const POINT at = pointOver(c.over);
  EXPECT_EQ(target.OnDragOver(tree, &data, 0, at), c.effect);
  HTREEITEM lit = control().GetNextItem(nullptr, TVGN_DROPHILITE);
  // Effect and highlight are compared separately, as one does not follow from the other: the top
  // grid over its own child has no effect, yet that child is lit.
  EXPECT_EQ(lit != nullptr, c.lit);
  target.OnDragLeave(tree);
  EXPECT_EQ(control().GetNextItem(nullptr, TVGN_DROPHILITE), nullptr) << "leaving the tree";
  // The refusal must hold for the drop too, not just for the cursor shown on the way. Accepted
  // cases are not dropped here, so this test leaves the grid and the set unchanged.
  if (c.effect == DROPEFFECT_NONE) {
    EXPECT_FALSE(target.OnDrop(tree, &data, DROPEFFECT_COPY, at));
  }
}

// One forbidden record spoils the whole drag: "d" over the top grid copies, but "dg" over the same
// item is refused because of the grid it also carries.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiTreeGaCompDropTest,
    ::testing::Values(
        TreeDropCase{"InternalEdgesOntoTheBoundaryEdges", "n", 15, true, DROPEFFECT_COPY, true},
        TreeDropCase{"InternalEdgesNotOntoTheInternalEdges", "n", 16, true, DROPEFFECT_NONE, false},
        TreeDropCase{"BoundaryEdgesOntoTheInternalEdges", "b", 16, true, DROPEFFECT_COPY, true},
        TreeDropCase{"EdgesOfAnotherEditor", "n", 15, false, DROPEFFECT_NONE, false},
        TreeDropCase{"InfillsNotOntoTheDivisions", "i", 14, true, DROPEFFECT_NONE, false},
        TreeDropCase{"NothingOntoTheElementsItem", "n", 0, true, DROPEFFECT_NONE, false},
        TreeDropCase{"ADivisionOntoAGrid", "d", -1, true, DROPEFFECT_COPY, true},
        TreeDropCase{"EdgesOntoTheNestedGrid", "bn", -2, true, DROPEFFECT_COPY, true},
        TreeDropCase{"AGridOntoItsOwnChild", "g", -2, true, DROPEFFECT_NONE, true},
        TreeDropCase{"ADivisionWithAGridOntoAGrid", "dg", -1, true, DROPEFFECT_NONE, true},
        TreeDropCase{"BelowEveryItem", "d", -3, true, DROPEFFECT_NONE, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The tree already shows one nested grid when the drop adds another, so filling in all nested
// grids again would show up as a duplicate item.
TEST_F(QorUiTreeGaCompDropTest, ADivisionDroppedOnAGridAddsOnlyTheNewNestedGrid)
{
  nested = addNestedGrid();
  ASSERT_NE(nested, nullptr);
  makeTree();
  qorSetGaCompDragSourceWindow(tree->m_hWnd);
  // The count before the drop is also the index of the assignment the drop appends: with 3
  // assignments before, there are 4 afterwards and the new one is at index 3.
  const int cells = grid().cellAssignmentCount();
  QorUiGaCompDropTarget target;
  COleDataObject data;
  data.Attach(dragData(records("d", host.m_hWnd)));
  ASSERT_TRUE(target.OnDrop(tree, &data, DROPEFFECT_COPY, middleOf(tree->rootItem())));
  ASSERT_EQ(grid().cellAssignmentCount(), cells + 1);
  QorGeNestedGridDef* made = grid().cellAssignmentAt(cells)->nestedGrid();
  ASSERT_NE(made, nullptr);
  // The full list is compared, so the new grid must come last and the two earlier items must each
  // appear exactly once.
  EXPECT_EQ(children(tree->rootItem()),
            (std::vector<DWORD_PTR>{DWORD_PTR(defaultCell().nestedGrid()), DWORD_PTR(nested),
                                    DWORD_PTR(made)}))
      << "the grid shown before is not added twice";
  EXPECT_EQ(control().GetNextItem(nullptr, TVGN_DROPHILITE), nullptr) << "the drop ends the light";
}

/// The user drags an edge from the internal-edge list below onto a group of the tree.
class QorUiTreeGaCompUserDragTest : public QorUiTreeGaCompTest {
protected:
  void SetUp() override
  {
    QorUiTreeGaCompTest::SetUp();
    makeTree();
    // The view has to be shown in pane 2 before it can be fetched and filled, and the list must
    // have rows before the first one is selected.
    ASSERT_TRUE(doc.showView(kQorGaCompInternalEdge, 2));
    internal = dynamic_cast<QorUiFvElementList*>(pane(2));
    ASSERT_NE(internal, nullptr);
    internal->kind = kQorGaCompInternalEdge;
    ASSERT_TRUE(doc.fillElementList(kQorGaCompInternalEdge, *internal));
    // The drag carries the selected rows, here the first internal edge alone.
    internal->selection = {0};
  }
  /// From the middle of the list to the middle of the group's label.
  void dragOnto(DWORD_PTR group)
  {
    // The driver takes both ends of the drag relative to the list's window, so the target goes
    // from the tree's client area to the screen and then has the list's corner subtracted. With
    // the list at (300, 200) to (500, 300) the drag starts at (100, 50), and a label at screen
    // (60, 40) becomes (-240, -160). Negative values are expected for a target left of or above
    // the list.
    RECT from{};
    internal->GetWindowRect(&from);
    POINT to = middleOf(itemOf(group));
    ::ClientToScreen(tree->m_hWnd, &to);
    const POINT start{(from.right - from.left) / 2, (from.bottom - from.top) / 2};
    ASSERT_TRUE(act({"window", "Editor"}));
    ASSERT_TRUE(act({"drag", std::to_string(internal->GetDlgCtrlID()),
                     std::to_string(start.x) + "," + std::to_string(start.y),
                     std::to_string(to.x - from.left) + "," + std::to_string(to.y - from.top)}));
  }
  QorUiFvElementList* internal = nullptr;
};

TEST_F(QorUiTreeGaCompUserDragTest, AnInternalEdgeOnTheBoundaryEdgeGroupBecomesABoundaryEdge)
{
  const int boundaryCount = set().boundaryEdgeCount();
  const int internalCount = set().internalEdgeCount();
  // Showing and filling the views may have sent hints already; clearing them leaves those of the
  // drag.
  view.heard_.clear();
  dragOnto(kBoundaryGroup);
  ASSERT_EQ(set().boundaryEdgeCount(), boundaryCount + 1);
  EXPECT_EQ(set().internalEdgeCount(), internalCount) << "the dragged edge stays";
  ASSERT_FALSE(view.heard_.empty());
  EXPECT_EQ(view.heard_.back().hint, Doc::kHintBoundaryFromInternal);
  // The old count is the index of the appended edge, so this ties the hint to the very edge that
  // the drop created.
  EXPECT_EQ(view.heard_.back().first, set().boundaryEdgeAt(boundaryCount));
}

// A group does not accept its own kind: the edge must neither be duplicated among the internal
// edges nor turn up among the boundary edges.
TEST_F(QorUiTreeGaCompUserDragTest, AnInternalEdgeOnTheInternalEdgeGroupCopiesNothing)
{
  const int boundaryCount = set().boundaryEdgeCount();
  const int internalCount = set().internalEdgeCount();
  dragOnto(kInternalGroup);
  EXPECT_EQ(set().boundaryEdgeCount(), boundaryCount);
  EXPECT_EQ(set().internalEdgeCount(), internalCount);
}

// Dragging the group's item stands for all its edges. With 2 boundary and 3 internal edges, the
// drop leaves 5 boundary edges and still 3 internal ones, since the edges are copied and not
// moved.
TEST_F(QorUiTreeGaCompUserDragTest, TheInternalEdgeGroupDraggedOntoTheBoundaryEdgesCarriesAll)
{
  const int boundaryCount = set().boundaryEdgeCount();
  const int internalCount = set().internalEdgeCount();
  ASSERT_TRUE(act({"window", "Editor"}));
  // Both ends lie in the tree itself, so its client coordinates serve directly and no conversion
  // through the screen is needed.
  const POINT from = middleOf(itemOf(kInternalGroup));
  const POINT to = middleOf(itemOf(kBoundaryGroup));
  ASSERT_TRUE(act({"drag", "Component Tree", std::to_string(from.x) + "," + std::to_string(from.y),
                   std::to_string(to.x) + "," + std::to_string(to.y)}));
  // The tree must have recorded itself as the window the drag came from; the other drop tests set
  // this by hand, but here the drag itself has to do it.
  EXPECT_EQ(qorGaCompDragSourceWindow(), tree->m_hWnd);
  EXPECT_EQ(set().boundaryEdgeCount(), boundaryCount + internalCount);
  EXPECT_EQ(set().internalEdgeCount(), internalCount);
}

} // namespace
