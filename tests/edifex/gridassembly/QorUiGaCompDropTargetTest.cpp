// QorUiGaCompDropTargetTest.cpp - dragged components: the drop rule, the drop
// target's answer over an element list, and a drag the user makes from one
// list of the editor onto another or onto a group.
#include <gtest/gtest.h>

#include "KyWinCommCtrl.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompDropTarget.h"

namespace {

// Tests dragged components from the bare rule up to whole drags made through the UI driver. The
// rule is first asked about plain kinds without a window; then the drop target is called directly
// over lists, groups and a logging pane; the driver's drags are judged by the edges the model
// gains and the hint the recording view hears. Dragged components travel as records turned into
// the bytes of a data object. They name their editor by the host's handle, while the window that
// began the drag is remembered separately and must still exist at the drop.
struct DropRuleCase {
  const char* name;
  // Kind bits: 2 infill, 4 division, 8 boundary edge, 0x10 internal edge, 0x20 grid. The lowest
  // bit marks a default assignment and does not change the kind.
  std::vector<int> recordKinds;
  int targetKind;
  // Whether the target carries a grid object. A target of kind 0x20 is refused without one.
  bool targetNamesAGrid;
  bool accepted;
};

class QorUiGaCompDropRuleTest : public ::testing::TestWithParam<DropRuleCase> {};

TEST_P(QorUiGaCompDropRuleTest, TheTargetsKindDecides)
{
  QorUiGaCompDropDataArray records;
  for (const int kind : GetParam().recordKinds)
    records.add(QorUiGaCompDropData(nullptr, 0, kind));
  QorGeNestedGridDef grid;
  const QorUiGaCompDropData target(GetParam().targetNamesAGrid ? &grid : nullptr, 0,
                                   GetParam().targetKind);
  EXPECT_EQ(records.accepts(target), GetParam().accepted);
}

// One fitting record is enough: {4, 2} goes onto infills because of the 2. A grid target is
// stricter, as {2, 0x20} is refused whole for its one grid. Edges cross over, 0x10 onto 8 and 8
// onto 0x10, but 8 is not taken by 8. The mark is ignored on both sides: 0x11 counts as 0x10, and
// a target of 5 as 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompDropRuleTest,
    ::testing::Values(DropRuleCase{"ATargetWithoutKind", {2}, 0, false, false},
                      DropRuleCase{"NothingDragged", {}, 2, false, false},
                      DropRuleCase{"InfillsOntoInfills", {4, 2}, 2, false, true},
                      DropRuleCase{"DivisionsNotOntoInfills", {4}, 2, false, false},
                      DropRuleCase{"DivisionsOntoDivisions", {4}, 4, false, true},
                      DropRuleCase{"InternalEdgesOntoBoundaryEdges", {0x10}, 8, false, true},
                      DropRuleCase{"BoundaryEdgesNotOntoBoundaryEdges", {8}, 8, false, false},
                      DropRuleCase{"BoundaryEdgesOntoInternalEdges", {8}, 0x10, false, true},
                      DropRuleCase{"ADefaultAssignmentCountsAsItsKind", {0x11}, 8, false, true},
                      DropRuleCase{"AMarkedTargetCountsAsItsKind", {4}, 5, false, true},
                      DropRuleCase{"ComponentsOntoAGridTheTargetNames", {2, 8}, 0x20, true, true},
                      DropRuleCase{"NothingOntoAGridKindAlone", {2}, 0x20, false, false},
                      DropRuleCase{"NoGridOntoAGrid", {2, 0x20}, 0x20, true, false},
                      DropRuleCase{"AnUnknownTargetKind", {2}, 0x40, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

/// The editor shown with the boundary edges in pane 1 and the internal
/// edges, the first one selected, in pane 2.
class QorUiGaCompDragTest : public QorUiDocGaPanesTest {
protected:
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    host.ShowWindow(SW_SHOW);
    // The host gives the splitter its client area as a frame would.
    splitter.MoveWindow(0, 0, 600, 400);
    ASSERT_TRUE(doc.showView(kQorGaCompBoundaryEdge, 1));
    ASSERT_TRUE(doc.showView(kQorGaCompInternalEdge, 2));
    // Cast after showView, which decides the views that the panes hold.
    boundary = dynamic_cast<QorUiFvElementList*>(pane(1));
    internal = dynamic_cast<QorUiFvElementList*>(pane(2));
    ASSERT_TRUE(boundary && internal);
    // showView is used here and not the choice of a group, so the test sets the kind and fills the
    // list itself.
    boundary->kind = kQorGaCompBoundaryEdge;
    ASSERT_TRUE(doc.fillElementList(kQorGaCompBoundaryEdge, *boundary));
    internal->kind = kQorGaCompInternalEdge;
    ASSERT_TRUE(doc.fillElementList(kQorGaCompInternalEdge, *internal));
    // A position in the list's rows: the first internal edge is what a drag from here carries.
    internal->selection = {0};
    qorSetGaCompDragSourceWindow(internal->m_hWnd);
  }
  /// A drag's data holding the record of the array, cut to `size` bytes when given.
  CComPtr<CComObject<KyWinDataObject>> dragData(const QorUiGaCompDropDataArray& records,
                                                std::size_t size = std::size_t(-1))
  {
    std::vector<BYTE> bytes = records.bytes();
    // The smaller of the two sizes wins, so the default, the largest size_t, keeps the record
    // whole, while a smaller size cuts it as if the data had arrived incomplete.
    bytes.resize(std::min(size, bytes.size()));
    auto data = CComObject<KyWinDataObject>::create();
    data->set(CLIPFORMAT(qorGaCompClipboardFormat()), bytes);
    return data;
  }
  // The source handle is stored in 32 bits. Passing the host's handle marks the records as this
  // editor's; another window's handle makes them foreign.
  QorUiGaCompDropDataArray edgesOf(HWND source, int kind, QorGeNestedGridEdgeDef* edge)
  {
    QorUiGaCompDropDataArray records{std::uint32_t(std::uintptr_t(source))};
    records.add(QorUiGaCompDropData(edge, edge->id(), kind));
    return records;
  }
  // Returns the result without judging it; callers assert on it and print `last`, which the driver
  // fills.
  bool act(const KyWinAction& action)
  {
    std::string output;
    return KyWinDriver::instance().perform(action, output, last);
  }
  QorUiFvElementList* boundary = nullptr;
  QorUiFvElementList* internal = nullptr;
  std::string last;
};

struct DragOverCase {
  const char* name;
  /// The kind of the dragged edge: 0x10 the first internal edge, 8 the first boundary edge.
  int kind;
  bool fromThisEditor;
  /// The bytes the drag's data keep of the record; all of them when larger.
  std::size_t size;
  bool sourcePaneGone;
  bool withFormat;
  POINT point;
  DROPEFFECT effect;
};

class QorUiGaCompDragOverTest : public QorUiGaCompDragTest,
                                public ::testing::WithParamInterface<DragOverCase> {
protected:
  // Builds the data for one row of the table, starting from the state SetUp left: the internal
  // list is remembered as the drag's source.
  CComPtr<CComObject<KyWinDataObject>> caseData()
  {
    const DragOverCase& c = GetParam();
    // An object that holds no data at all, so the drop target does not find the editor's format in
    // it.
    if (!c.withFormat)
      return CComObject<KyWinDataObject>::create();
    QorGeNestedGridEdgeDef* edge = c.kind == 8 ? set().boundaryEdgeAt(0) : set().internalEdgeAt(0);
    // The boundary list's window is alive but is not the host, so its handle can play the part of
    // another editor.
    auto data =
        dragData(edgesOf(c.fromThisEditor ? host.m_hWnd : boundary->m_hWnd, c.kind, edge), c.size);
    if (c.sourcePaneGone) {
      // Made and destroyed at once to obtain a handle that no longer names a window. It replaces
      // the remembered source, while the records still name this editor, so the dead source is the
      // one thing wrong.
      HWND gone = CreateWindowEx(0, WC_STATIC, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                                 nullptr);
      DestroyWindow(gone);
      qorSetGaCompDragSourceWindow(gone);
    }
    return data;
  }
};

// Enter and over must give the same answer for the same data and point. The second call also holds
// Ctrl, which in many programs changes the effect of a drag.
TEST_P(QorUiGaCompDragOverTest, TheBoundaryEdgeListTakesOnlyThisEditorsInternalEdges)
{
  QorUiGaCompDropTarget target;
  COleDataObject data;
  data.Attach(caseData());
  EXPECT_EQ(target.OnDragEnter(boundary, &data, 0, GetParam().point), GetParam().effect);
  EXPECT_EQ(target.OnDragOver(boundary, &data, MK_CONTROL, GetParam().point), GetParam().effect)
      << "the keys change nothing";
}

// The largest size_t, which dragData cuts down to the record's real length.
constexpr std::size_t kWhole = std::size_t(-1);

// The first row is the good drag: an internal edge of this editor, whole, from a live pane, at a
// point inside the list. The other rows change one of these things at a time, so a wrong answer
// points to the check concerned.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompDragOverTest,
    ::testing::Values(
        DragOverCase{
            "InternalEdgesOfThisEditor", 0x10, true, kWhole, false, true, {5, 5}, DROPEFFECT_COPY},
        DragOverCase{"InternalEdgesOfAnotherEditor",
                     0x10,
                     false,
                     kWhole,
                     false,
                     true,
                     {5, 5},
                     DROPEFFECT_NONE},
        DragOverCase{
            "BoundaryEdgesOntoTheirOwnList", 8, true, kWhole, false, true, {5, 5}, DROPEFFECT_NONE},
        DragOverCase{"OutsideTheList", 0x10, true, kWhole, false, true, {-5, 5}, DROPEFFECT_NONE},
        DragOverCase{"ARecordCutShort", 0x10, true, 17, false, true, {5, 5}, DROPEFFECT_NONE},
        DragOverCase{"AfterThePaneThatBeganTheDragWent",
                     0x10,
                     true,
                     kWhole,
                     true,
                     true,
                     {5, 5},
                     DROPEFFECT_NONE},
        DragOverCase{
            "DataWithoutTheFormat", 0x10, true, kWhole, false, false, {5, 5}, DROPEFFECT_NONE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiGaCompDragTest, AnInternalEdgeDraggedOntoTheBoundaryEdgesBecomesOne)
{
  const int boundaryCount = set().boundaryEdgeCount();
  const int internalCount = set().internalEdgeCount();
  // From the middle of the internal edges to the middle of the boundary edges.
  RECT from{}, to{};
  internal->GetWindowRect(&from);
  boundary->GetWindowRect(&to);
  const POINT start{(from.right - from.left) / 2, (from.bottom - from.top) / 2};
  // The driver takes both points relative to the list where the drag starts, so that list's screen
  // origin is subtracted. With the source at (0,200)-(600,400) and the target at (0,0)-(600,200),
  // the start is (300,100) and the end (300,100-200) = (300,-100); a negative value is normal for
  // a target above the source.
  const POINT end{(to.left + to.right) / 2 - from.left, (to.top + to.bottom) / 2 - from.top};
  ASSERT_TRUE(act({"window", "Editor"})) << last;
  ASSERT_TRUE(act({"drag", std::to_string(internal->GetDlgCtrlID()),
                   std::to_string(start.x) + "," + std::to_string(start.y),
                   std::to_string(end.x) + "," + std::to_string(end.y)}))
      << last;
  // Asserted, not just expected, because the new edge is read at index boundaryCount below, which
  // is valid only if the count has grown.
  ASSERT_EQ(set().boundaryEdgeCount(), boundaryCount + 1);
  EXPECT_EQ(set().internalEdgeCount(), internalCount) << "the dragged edge stays";
  QorGeNestedGridEdgeDef* made = set().boundaryEdgeAt(boundaryCount);
  // The drop makes a new edge object and leaves the dragged one alone, so the list must hold the
  // new pointer.
  EXPECT_EQ(boundary->rows.back(), made) << "the list shows the new edge itself";
  EXPECT_EQ(qorGaCompDragSourceWindow(), internal->m_hWnd);
  ASSERT_FALSE(view.heard_.empty());
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintBoundaryFromInternal);
  EXPECT_EQ(view.heard_.back().first, made);
}

TEST_F(QorUiGaCompDragTest, AnEdgeDroppedBackOnItsOwnListChangesNothing)
{
  const int internalCount = set().internalEdgeCount();
  ASSERT_TRUE(act({"window", "Editor"})) << last;
  // Press and release are one pixel apart on the same list, whose own kind is not accepted there.
  ASSERT_TRUE(act({"drag", std::to_string(internal->GetDlgCtrlID()), "5,5", "6,6"})) << last;
  EXPECT_EQ(set().internalEdgeCount(), internalCount);
  // With the selection empty there is nothing to carry, and beginDrag answers 1.
  internal->selection.clear();
  EXPECT_EQ(internal->beginDrag(), 1) << "no document can start it without a selection";
}

} // namespace

namespace {

/// Transfers of a live editor's rows and groups.
class QorUiGaCompTransferTest : public QorUiDocGaPanesTest {};

TEST_F(QorUiGaCompTransferTest, TheEditorsRowsTravelAsAssignmentsMarkedWhenTheyAreDefaults)
{
  doc.selectGrid(&sender, &grid());
  QorUiFvGridDefinitionEditor editor;
  QorGeNgCellAssignment* inner = defaultCell().nestedGrid()->defaultCellAssignment();
  QorGeNgEdgeAssignment* edge = grid().defaultInternalEdgeAssignment();
  // Five entries but four records: the null row is left out, while the grid's own row still takes
  // a place as a record without object or kind.
  editor.selectedRows = {&defaultCell(), inner, edge, &grid(), nullptr};
  ASSERT_TRUE(doc.transferTreeSelection(&editor, 1));
  const QorUiGaCompDropDataArray records = clipboardRecords();
  // 4 | 1 is a division marked as a default, 0x10 | 1 an internal edge marked the same way. The
  // inner cell is the default of the nested grid, not of the grid selected in the document, and
  // goes as a plain 2.
  EXPECT_EQ(seen(records),
            (std::vector<RecordSeen>{
                {&defaultCell(), 4 | 1}, {inner, 2}, {edge, 0x10 | 1}, {nullptr, 0}}))
      << "a cell with a nested grid goes as a division; the grid's row as nothing";
  EXPECT_EQ(records.at(0).id(), defaultCell().id());
  EXPECT_EQ(records.sourceWindow(), std::uint32_t(std::uintptr_t(host.m_hWnd)));
}

TEST_F(QorUiGaCompTransferTest, TheSelectedGroupsTravelKindByKind)
{
  QorUiLvElementGroups groups;
  groups.kinds = {kQorGaCompInfill, kQorGaCompInternalEdge, kQorGaCompBoundaryEdge};
  // Positions in `kinds`: internal edges first, then infills. 7 lies beyond the three groups and
  // must add nothing.
  groups.selection = {1, 0, 7};
  ASSERT_TRUE(doc.transferGroupSelection(&groups, 1));
  const QorUiGaCompDropDataArray records = clipboardRecords();
  // The sum of the two kinds and no more, which shows that position 7 was passed over. The records
  // keep the order of the selection, so the infills start at index internalEdgeCount().
  ASSERT_EQ(records.count(), set().internalEdgeCount() + set().infillCount());
  EXPECT_EQ(records.at(0).object(), set().internalEdgeAt(0));
  EXPECT_EQ(records.at(set().internalEdgeCount()).object(), set().infillAt(0));
  // The answer is the kind the records would be turned into, 8 for the boundary-edge group, or 0
  // for none.
  EXPECT_EQ(doc.dropConversionOnGroup(&groups, 2, records), 8)
      << "this editor's internal edges onto its boundary-edge group";
  // The answer is 0 although the records hold infills and this is the infill group.
  EXPECT_EQ(doc.dropConversionOnGroup(&groups, 0, records), 0);
  EXPECT_EQ(doc.dropConversionOnGroup(&groups, 9, records), 0) << "no group item";
}

} // namespace

namespace {

/// The element groups in pane 1 and an edge list of the kind in pane 2.
class QorUiGaCompGroupsDragTest : public QorUiDocGaPanesTest {
protected:
  // Positions of the groups in the list, used as item numbers in the messages below. They have to
  // match the order of groups->kinds, which the first test checks.
  enum Group { kDivisions, kInfills, kBoundaryEdges, kInternalEdges };
  void SetUp() override
  {
    QorUiDocGaPanesTest::SetUp();
    host.ShowWindow(SW_SHOW);
    splitter.MoveWindow(0, 0, 600, 400);
    ASSERT_TRUE(doc.showView(1, 1));
    groups = dynamic_cast<QorUiLvElementGroups*>(pane(1));
    ASSERT_TRUE(groups && groups->m_hWnd);
  }
  /// The list of the kind below, as choosing its group shows it.
  QorUiFvElementList* showList(int kind)
  {
    // selectElementGroup takes a position, so the kind is first looked up in the list of groups.
    const auto group = std::find(groups->kinds.begin(), groups->kinds.end(), kind);
    EXPECT_EQ(doc.selectElementGroup(groups, int(group - groups->kinds.begin())), 0);
    // Read after the choice, because choosing a group is what puts the list into pane 2.
    auto* list = dynamic_cast<QorUiFvElementList*>(pane(2));
    EXPECT_TRUE(list && list->kind == kind);
    return list;
  }
  /// The middle of a group's label in the window's client coordinates.
  POINT groupAt(Group group, HWND in) const
  {
    RECT r{};
    // LVM_GETITEMRECT reads the wanted part of the item from `left` before it overwrites the
    // rectangle, so this must be set ahead of the message.
    r.left = LVIR_LABEL;
    SendMessage(groups->m_hWnd, LVM_GETITEMRECT, WPARAM(group), reinterpret_cast<LPARAM>(&r));
    POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // The driver wants both ends of a drag relative to the control where it starts, which need not
    // be the group list; hence the mapping into the window `in`.
    MapWindowPoints(groups->m_hWnd, in, &p, 1);
    return p;
  }
  // Gives the first group drawn as a drop target, or -1 when none is. If two were lit, the lower
  // position would be returned.
  int highlighted() const
  {
    for (int i = 0; i < 4; ++i)
      if (SendMessage(groups->m_hWnd, LVM_GETITEMSTATE, WPARAM(i), LVIS_DROPHILITED))
        return i;
    return -1;
  }
  static std::string at(POINT p) { return std::to_string(p.x) + "," + std::to_string(p.y); }
  bool act(const KyWinAction& action)
  {
    std::string output;
    return KyWinDriver::instance().perform(action, output, last);
  }
  QorUiLvElementGroups* groups = nullptr;
  std::string last;
};

TEST_F(QorUiGaCompGroupsDragTest, TheGroupsListTheFourKinds)
{
  EXPECT_EQ(groups->kinds, (std::vector<int>{kQorGaCompDivision, kQorGaCompInfill,
                                             kQorGaCompBoundaryEdge, kQorGaCompInternalEdge}));
  // The control copies the label into this buffer, and cchTextMax keeps it within the 64
  // characters.
  char text[64] = {};
  LVITEM item;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendMessage(groups->m_hWnd, LVM_GETITEMTEXT, kBoundaryEdges, reinterpret_cast<LPARAM>(&item));
  EXPECT_EQ(std::string(text), qorEdifexText(3753));
}

TEST_F(QorUiGaCompGroupsDragTest, AnInternalEdgeDroppedOnTheBoundaryEdgeGroupBecomesOne)
{
  QorUiFvElementList* internal = showList(kQorGaCompInternalEdge);
  internal->selection = {0};
  const int boundaryCount = set().boundaryEdgeCount();
  ASSERT_TRUE(act({"window", "Editor"})) << last;
  // "5,5" is a point in the internal-edge list, so the group's position is mapped into that same
  // window.
  ASSERT_TRUE(act({"drag", std::to_string(internal->GetDlgCtrlID()), "5,5",
                   at(groupAt(kBoundaryEdges, internal->m_hWnd))}))
      << last;
  ASSERT_EQ(set().boundaryEdgeCount(), boundaryCount + 1);
  ASSERT_FALSE(view.heard_.empty());
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintBoundaryFromInternal);
  EXPECT_EQ(highlighted(), -1) << "the drop takes the highlight away";
}

TEST_F(QorUiGaCompGroupsDragTest, ABoundaryEdgeDraggedFromItsListOntoTheInternalEdgesBecomesOne)
{
  // The boundary-edge group chosen: its list below, the first edge selected.
  ASSERT_TRUE(act({"window", "Editor"})) << last;
  // The group is chosen through the control as the user would do it, here as "#2", and not through
  // the document as showList does.
  ASSERT_TRUE(act(
      {"select", std::string(QorUiLvElementGroups::kName), "#" + std::to_string(kBoundaryEdges)}))
      << last;
  auto* boundary = dynamic_cast<QorUiFvElementList*>(pane(2));
  ASSERT_NE(boundary, nullptr);
  // The list is a child control of the view. The drag starts on the child, yet the view's window
  // is the one remembered as its source.
  const HWND list = ::GetDlgItem(boundary->m_hWnd, QorUiFvElementList::kList);
  ASSERT_TRUE(list);
  QorGeNestedGridEdgeDef* dragged = set().boundaryEdgeAt(0);
  ASSERT_EQ(boundary->itemData(0), dragged);
  const int internalCount = set().internalEdgeCount();
  RECT item{};
  item.left = LVIR_LABEL;
  SendMessage(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
  ASSERT_TRUE(
      act({"drag", std::to_string(QorUiFvElementList::kList),
           at({item.left + 4, (item.top + item.bottom) / 2}), at(groupAt(kInternalEdges, list))}))
      << last;
  EXPECT_EQ(qorGaCompDragSourceWindow(), boundary->m_hWnd) << "the list began the drag";
  // The new edge is expected at the end, at the old count, so the count is asserted before it is
  // read.
  ASSERT_EQ(set().internalEdgeCount(), internalCount + 1);
  QorGeNestedGridEdgeDef* made = set().internalEdgeAt(internalCount);
  EXPECT_EQ(set().boundaryEdgeAt(0), dragged) << "the dragged edge stays";
  ASSERT_FALSE(view.heard_.empty());
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintInternalFromBoundary);
  EXPECT_EQ(view.heard_.back().first, made);
}

TEST_F(QorUiGaCompGroupsDragTest, TheGroupUnderTheCursorIsHighlightedWhetherItTakesTheDropOrNot)
{
  // A live window has to be remembered as the source, since a drag from a closed pane is refused
  // before the pane is asked and nothing would be highlighted.
  qorSetGaCompDragSourceWindow(groups->m_hWnd);
  QorUiGaCompDropDataArray records{std::uint32_t(std::uintptr_t(host.m_hWnd))};
  records.add(QorUiGaCompDropData(set().internalEdgeAt(0), set().internalEdgeAt(0)->id(), 0x10));
  auto bytes = CComObject<KyWinDataObject>::create();
  bytes->set(CLIPFORMAT(qorGaCompClipboardFormat()), records.bytes());
  COleDataObject data;
  data.Attach(bytes);
  QorUiGaCompDropTarget target;
  // Both the points and the calls use the group list's own client coordinates here, as no driver
  // is involved.
  const HWND view = groups->m_hWnd;
  EXPECT_EQ(target.OnDragOver(groups, &data, 0, groupAt(kBoundaryEdges, view)), DROPEFFECT_COPY);
  EXPECT_EQ(highlighted(), kBoundaryEdges);
  EXPECT_EQ(target.OnDragOver(groups, &data, 0, groupAt(kInfills, view)), DROPEFFECT_NONE);
  EXPECT_EQ(highlighted(), kInfills) << "the effect shows the refusal";
  RECT client{};
  groups->GetClientRect(&client);
  // Two pixels above the lower edge of the client area, where no group lies. The drop is refused,
  // but the last highlight is not taken away.
  EXPECT_EQ(target.OnDragOver(groups, &data, 0, POINT{5, client.bottom - 2}), DROPEFFECT_NONE);
  EXPECT_EQ(highlighted(), kInfills) << "below the groups the highlight stays";
  target.OnDragLeave(groups);
  EXPECT_EQ(highlighted(), kInfills) << "and when the drag leaves the list";
  // An internal edge does not fit the division group. The drop still moves the highlight there
  // first, then ends without clearing it, unlike an accepted drop.
  EXPECT_FALSE(target.OnDrop(groups, &data, DROPEFFECT_COPY, groupAt(kDivisions, view)));
  EXPECT_EQ(highlighted(), kDivisions) << "a refused drop keeps it";
}

TEST_F(QorUiGaCompGroupsDragTest, TheInternalEdgeGroupDraggedOntoTheBoundaryEdgesCopiesEveryEdge)
{
  // Chosen first, so that the press that starts the drag changes no choice
  // and the boundary edges stay below.
  LVITEM chosen;
  // The mask tells the control which state bits to take from `state`, so both get the same bits.
  chosen.state = chosen.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessage(groups->m_hWnd, LVM_SETITEMSTATE, WPARAM(kInternalEdges),
              reinterpret_cast<LPARAM>(&chosen));
  // Comes after the item was selected in the control, so that this call has the last word on the
  // list shown in pane 2.
  QorUiFvElementList* boundary = showList(kQorGaCompBoundaryEdge);
  const int boundaryCount = set().boundaryEdgeCount();
  const int internalCount = set().internalEdgeCount();
  const HWND list = groups->m_hWnd;
  RECT target{};
  boundary->GetWindowRect(&target);
  POINT to{(target.left + target.right) / 2, (target.top + target.bottom) / 2};
  // The drag starts in the group list, so the target's screen point is turned into that window's
  // coordinates.
  ScreenToClient(list, &to);
  ASSERT_TRUE(act({"window", "Editor"})) << last;
  ASSERT_TRUE(act({"drag", QorUiLvElementGroups::kName, at(groupAt(kInternalEdges, list)), at(to)}))
      << last;
  EXPECT_EQ(qorGaCompDragSourceWindow(), groups->m_hWnd);
  EXPECT_EQ(groups->selection, (std::vector<int>{kInternalEdges}));
  // Dragging a group carries every edge of its kind: with 2 boundary and 3 internal edges the set
  // ends with 5 boundary edges.
  EXPECT_EQ(set().boundaryEdgeCount(), boundaryCount + internalCount);
  EXPECT_EQ(boundary->rows.size(), std::size_t(boundaryCount + internalCount));
}

} // namespace

namespace {

/// A pane that logs what its drop target asks of it and offers one target.
class LoggingPane : public CWnd, public QorUiGaCompDropPane {
public:
  // The three values script the pane: the kind it offers, the result of applyDrop, and whether a
  // leave should clear its highlight.
  LoggingPane(int targetKind, bool applies, bool clearsOnLeave)
      : mTargetKind(targetKind), mApplies(applies), mClearsOnLeave(clearsOnLeave)
  {
  }
  // Logs the number of records and whether highlighting was requested, so one record over a pane
  // gives "target 1 lit". The target offered has no object, just its kind.
  QorUiGaCompDropData dropTargetAt(const QorUiGaCompDropDataArray& records, POINT,
                                   bool highlight) override
  {
    log.push_back("target " + std::to_string(records.count()) + (highlight ? " lit" : ""));
    return QorUiGaCompDropData(nullptr, 0, mTargetKind);
  }
  bool applyDrop(const QorUiGaCompDropDataArray&, const QorUiGaCompDropData&, POINT) override
  {
    log.push_back("apply");
    // Returned to the drop target, which has to pass a failure on as the result of the drop.
    return mApplies;
  }
  void clearDropHighlight() override { log.push_back("clear"); }
  // Not every pane overrides this; InfillPane leaves it to the base class.
  bool clearsHighlightOnLeave() const override { return mClearsOnLeave; }
  std::vector<std::string> log;

private:
  int mTargetKind;
  bool mApplies;
  bool mClearsOnLeave;
};

struct PaneStepsCase {
  const char* name;
  int targetKind;
  bool applies;
  bool clearsOnLeave;
  /// What the drag does: 'o' over, 'd' drop, 'l' leave.
  const char* steps;
  std::vector<std::string> log;
  // Result of the drop, FALSE also where the steps contain none.
  BOOL dropped;
};

class QorUiGaCompDropPaneTest : public QorUiDocGaPanesTest,
                                public ::testing::WithParamInterface<PaneStepsCase> {};

// Replays the steps on one drop target and compares the pane's log as a whole, so an extra,
// missing or misplaced call fails.
TEST_P(QorUiGaCompDropPaneTest, ThePaneIsAskedInOrder)
{
  const PaneStepsCase& c = GetParam();
  LoggingPane pane(c.targetKind, c.applies, c.clearsOnLeave);
  // Any live window will do as the source; the host is at hand and outlives the drag.
  qorSetGaCompDragSourceWindow(host.m_hWnd);
  QorUiGaCompDropDataArray records{std::uint32_t(std::uintptr_t(host.m_hWnd))};
  records.add(QorUiGaCompDropData(set().infillAt(0), set().infillAt(0)->id(), 2));
  auto bytes = CComObject<KyWinDataObject>::create();
  bytes->set(CLIPFORMAT(qorGaCompClipboardFormat()), records.bytes());
  COleDataObject data;
  data.Attach(bytes);
  QorUiGaCompDropTarget target;
  // Keeps this value when the steps hold no 'd', which is what the leave cases expect.
  BOOL dropped = FALSE;
  for (const char* step = c.steps; *step; ++step)
    if (*step == 'o')
      target.OnDragOver(&pane, &data, 0, POINT{1, 1});
    else if (*step == 'd')
      dropped = target.OnDrop(&pane, &data, DROPEFFECT_COPY, POINT{1, 1});
    else
      target.OnDragLeave(&pane);
  EXPECT_EQ(pane.log, c.log);
  EXPECT_EQ(dropped, c.dropped);
}

// For "od" the drop does not reuse the answer given while hovering: it asks again, hence two
// "target 1 lit" before "apply" and "clear". A failed apply is still followed by "clear". With
// target kind 4 the dragged infill, kind 2, does not fit, so the log ends after the question with
// neither "apply" nor "clear".
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiGaCompDropPaneTest,
    ::testing::Values(
        PaneStepsCase{"AnAcceptedDropIsAppliedThenUnlit",
                      2,
                      true,
                      false,
                      "od",
                      {"target 1 lit", "target 1 lit", "apply", "clear"},
                      TRUE},
        PaneStepsCase{"ADropThePaneFailsIsUnlitToo",
                      2,
                      false,
                      false,
                      "d",
                      {"target 1 lit", "apply", "clear"},
                      FALSE},
        PaneStepsCase{
            "ARefusedDropKeepsTheHighlight", 4, true, false, "d", {"target 1 lit"}, FALSE},
        PaneStepsCase{
            "ALeaveKeepsTheHighlightOfMostPanes", 2, true, false, "ol", {"target 1 lit"}, FALSE},
        PaneStepsCase{
            "ALeaveUnlightsAPaneThatAsks", 2, true, true, "ol", {"target 1 lit", "clear"}, FALSE}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
