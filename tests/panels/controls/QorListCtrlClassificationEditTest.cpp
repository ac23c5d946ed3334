// QorListCtrlClassificationEditTest.cpp - the classification list as the
// user edits it, under a parent that records what it hears, and the
// classification page in a sheet over a style: a row for each applicable
// system in name order, a choice written into the style at once (the none
// text takes the row's classification away, a shared name assigns the first
// of its classifications, a multiple selection leaves other systems' choices
// alone), Cancel takes it back and both file formats keep what OK left.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

#include "KyAfxCollections.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyRxClass.h"
#include "KyWinDriver.h"
#include "KyWinUser.h"
#include "QorDbClassificationSystemDef.h"
#include "QorDbDictRecord.h"
#include "QorDbMassElemStyle.h"
#include "QorListCtrlClassificationEdit.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorSpaces.h"
#include "QorUiPpClassificationAssignment.h"
#include "QorUiPs.h"

namespace qor_classification_list_test {

using Names = std::vector<std::string>;
// The list's child identifier, by which the driver's mouse actions address it.
constexpr UINT kListId = 78;
// The driver takes its targets as text, so the identifier is converted once.
const std::string kChoiceBox = std::to_string(QorUiGroupedListCtrl::kChoiceBoxId);

/// Styles with classification systems that apply to them, and one that doesn't.
class ClassificationDrawing : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // Clears what an earlier test may have left in the shared driver before this test's handler is
    // set.
    KyWinDriver::instance().reset();
    // Queued actions run later, inside a window's own message handling, where no return value
    // reaches the test. The handler turns their failures into test failures.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    QorDictMassElemStyle styles(&db());
    ASSERT_TRUE(styles.isValid());
    style = styles.getStandardRecordId();
    ASSERT_FALSE(style.isNull());
    // The name that decides which systems apply to the style; fire and Acoustic list it, Doors
    // does not.
    const std::string styleClass = QorDbMassElemStyle::desc()->name();
    // Added before Acoustic, so a list in order of creation would show the rows the other way
    // round.
    fire = addSystem("fire", {styleClass}, {"30", "60", "90"});
    acoustic = addSystem("Acoustic", {styleClass}, {"A", "B"});
    addSystem("Doors", {"QorDbNoSuchClass"}, {"D1"});
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  KyDbDatabase& db() const { return *mDocument->database(); }
  // Sets the class names on a new record, files it in the dictionary, then opens it again by its
  // id to add the classifications in the order given. That order is the one classification()
  // counts in.
  KyDbObjectId addSystem(const char* name, const Names& classNames, const Names& classifications)
  {
    QorDictClassificationSystemDef systems(&db());
    EXPECT_TRUE(systems.isValid());
    std::unique_ptr<KyDbObject> record = systems.createRecord();
    QorDbClassificationSystemDef::cast(record.get())->setAppliesToClassNames(classNames);
    KyDbObjectId id;
    // The dictionary takes over the record here and record is left empty, so the rest goes through
    // id.
    EXPECT_EQ(systems.setAt(name, std::move(record), &id), Kymo::eOk);
    KyDbOpenGuard<QorDbClassificationSystemDef> system(id, KyDbOpenMode::eForWrite);
    for (const std::string& classification : classifications) {
      KyDbObjectId added;
      EXPECT_EQ(system->addClassification(classification.c_str(), added), Kymo::eOk);
    }
    return id;
  }
  // The index counts from 0 in the order added: for fire, 0 is "30", 1 is "60" and 2 is "90".
  KyDbObjectId classification(KyDbObjectId systemId, int index) const
  {
    KyDbOpenGuard<QorDbClassificationSystemDef> system(systemId, KyDbOpenMode::eForRead);
    return system->classificationIdAt(index);
  }
  // The guard closes the record as the function returns, so the list or the sheet can open it
  // afterwards.
  void assign(KyDbObjectId record, KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbDictRecord> held(record, KyDbOpenMode::eForWrite);
    ASSERT_EQ(held->recordImp()->addClassificationId(id), Kymo::eOk);
  }
  /// The record's classifications as "system: name", in its order.
  Names classificationsOf(KyDbObjectId record) const
  {
    KyDbOpenGuard<QorDbDictRecord> held(record, KyDbOpenMode::eForRead);
    Names out;
    // A record that did not open gives an empty list here, because the loop tests held before
    // using it.
    for (int i = 0; held && i < held->recordImp()->classificationCount(); ++i) {
      const KyDbObjectId id = held->recordImp()->classificationIdAt(i);
      std::string name, systemName;
      KyDbOpenGuard<QorDbDictRecord> classification(id, KyDbOpenMode::eForRead);
      classification->getEntryName(name);
      // A classification's system is found from its id, so a name shared by two systems is still
      // told apart in the result.
      KyDbOpenGuard<QorDbDictRecord> system(qorClassificationSystemId(id), KyDbOpenMode::eForRead);
      system->getEntryName(systemName);
      out.push_back(systemName + ": " + name);
    }
    return out;
  }
  QorPanelsResourceDir mResources;
  KyDbObjectId style, fire, acoustic;
};

// --- The list under a parent of the test's own --------------------------------

/// Hears what the list leaves to it, noting the open editor's selection as
/// the typed choice is checked.
class ListParent : public CWnd {
public:
  // One notification: its code and the row it names, compared as a pair with the expected
  // sequences.
  struct Step {
    UINT code;
    int row;
    bool operator==(const Step&) const = default;
  };
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    // What the base class handles itself ends here and is not recorded.
    if (CWnd::OnNotify(wParam, lParam, result))
      return TRUE;
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    // Drawing and measuring requests depend on how often the list paints, so they are kept out of
    // the recorded sequence.
    if (record->hdr.code == GLN_DRAWCELL || record->hdr.code == GLN_MEASURECELL)
      return FALSE;
    heard.push_back({record->hdr.code, record->row});
    // While the typed choice is checked the box still exists as a child of the list, so this is
    // where its selection and entries can be read.
    if (record->hdr.code == GLN_VALIDATE) {
      HWND box = ::GetDlgItem(record->hdr.hwndFrom, QorUiGroupedListCtrl::kChoiceBoxId);
      choiceSelected = static_cast<int>(::SendMessage(box, CB_GETCURSEL, 0, 0));
      // Each check replaces the entries, so choices describes the latest edit only.
      choices.clear();
      const auto count = static_cast<int>(::SendMessage(box, CB_GETCOUNT, 0, 0));
      for (int i = 0; i < count; ++i) {
        char text[64] = {};
        ::SendMessage(box, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        choices.emplace_back(text);
      }
    }
    // Says the notification was not handled, so the list goes on with its own behaviour.
    return FALSE;
  }
  std::vector<Step> heard;
  // The start value -2 differs from the -1 a box gives for no selection, so it means that no
  // choice has been checked yet.
  int choiceSelected = -2;
  Names choices;
};
using Steps = std::vector<ListParent::Step>;

class QorListCtrlClassificationEditTest : public ClassificationDrawing {
protected:
  void SetUp() override
  {
    ClassificationDrawing::SetUp();
    WNDCLASSEX wc;
    if (!GetClassInfoEx(nullptr, "QorClassificationListParent", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorClassificationListParent";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(parent.CreateEx(0, "QorClassificationListParent", "Classifications",
                                WS_OVERLAPPED | WS_VISIBLE, RECT{0, 0, 500, 300}, nullptr, 0));
    // The same style the page gives its list, so both halves of these tests exercise one
    // behaviour.
    ASSERT_TRUE(list.create(WS_CHILD | WS_VISIBLE | QorUiPpClassificationAssignment::kListStyle,
                            RECT{0, 0, 480, 280}, &parent, kListId));
  }
  void TearDown() override
  {
    // The simulated key state outlives a test, so Shift is let go here even if a test stopped
    // early.
    kyWinSetKeyDown(VK_SHIFT, false);
    // The list's window goes before the guard is released, since the list was given the object
    // that the guard keeps open.
    list.DestroyWindow();
    parent.DestroyWindow();
    record.reset();
    ClassificationDrawing::TearDown();
  }
  /// The style open for write in the list, as the page hands it over.
  void show(KyDbObjectId id)
  {
    // The new guard is built before the old one is released, so a test that shows the same style
    // twice resets record in between.
    record = std::make_unique<KyDbOpenGuard<QorDbDictRecord>>(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(*record);
    list.setObject(record->get());
  }
  /// The style's classifications once the list let it go.
  Names closedClassifications(KyDbObjectId id)
  {
    // The guard has to close first, as classificationsOf opens the record again. The tests read
    // the list's cells before this call, while its object is still open.
    record.reset();
    return classificationsOf(id);
  }
  void act(const KyWinAction& action)
  {
    std::string out, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, out, error)) << error;
  }
  void clickCell(int row)
  {
    RECT cell;
    list.getCellRect(list.columnOfKey(0), row, cell);
    // Three pixels in and two down from the cell's corner, as "x,y" in the list's own coordinates.
    act({"mouse", std::to_string(kListId),
         std::to_string(cell.left + 3) + "," + std::to_string(cell.top + 2)});
  }
  /// A click selects the row, a second opens the choice box, which the actions then use.
  void choose(int row, const std::vector<KyWinAction>& inBox)
  {
    // The first click is left out for a selected row, because there it would already open the box.
    if (!list.isRowSelected(row))
      clickCell(row);
    // Queued before the click, because the box is opened and finished while that click is being
    // handled.
    for (const KyWinAction& action : inBox)
      KyWinDriver::instance().queue(action);
    // Drops what the selecting click caused, so heard covers the edit alone.
    parent.heard.clear();
    clickCell(row);
  }
  /// Row 1 added to the selection of row 0, which the list selects as it fills.
  void selectBothRows()
  {
    // Held only for this one click, which extends the selection from row 0 to row 1; the clicks
    // that follow are plain.
    kyWinSetKeyDown(VK_SHIFT, true);
    clickCell(1);
    kyWinSetKeyDown(VK_SHIFT, false);
    ASSERT_EQ(list.getSelectedCount(), 2);
  }
  // Each row as "title=text", from the column with key 0.
  Names cells() const
  {
    Names out;
    for (int row = 0; row < list.getRowCount(); ++row) {
      std::string text;
      list.getItemText(list.columnOfKey(0), row, text);
      out.push_back(list.getRowText(row) + "=" + text);
    }
    return out;
  }
  ListParent parent;
  QorListCtrlClassificationEdit list;
  // Keeps the shown record open for as long as the list works on it.
  std::unique_ptr<KyDbOpenGuard<QorDbDictRecord>> record;
};

TEST_F(QorListCtrlClassificationEditTest, ARecordNoSystemAppliesToGivesAnEmptyListAndNoSelection)
{
  // A classification system is a record no system applies to.
  show(fire);
  EXPECT_EQ(list.getRowCount(), 0);
  // With no row there is nothing to select, so the current row is -1 and not the usual 0.
  EXPECT_EQ(list.getCurSel(), -1);
  EXPECT_EQ(list.getName(), qorPanelsText(23337));
}

TEST_F(QorListCtrlClassificationEditTest, ARowForEachApplicableSystemInNameOrder)
{
  // Index 1 is "60". Acoustic is given nothing, so its row shows the none text.
  assign(style, classification(fire, 1));
  show(style);
  EXPECT_EQ(cells(), (Names{"Acoustic=" + qorPanelsText(23339), "fire=60"}))
      << "letter case aside, the Doors system applies to another class";
  EXPECT_EQ(list.getCurSel(), 0);
  EXPECT_EQ(list.getHeaderFocus(), list.columnOfKey(0));
  EXPECT_EQ(list.getColumnTitle(list.columnOfKey(0)), qorPanelsText(23338));
  EXPECT_EQ(list.rowClassification(1), classification(fire, 1));
  EXPECT_TRUE(list.rowClassification(0).isNull());
  RECT client;
  list.GetClientRect(&client);
  // The row titles take half of the client width: 240 of 480.
  EXPECT_EQ(list.getTitleWidth(), (client.right - client.left) / 2);
}

TEST_F(QorListCtrlClassificationEditTest, AChoiceReplacesTheSystemsClassificationAtOnce)
{
  assign(style, classification(fire, 1));
  assign(style, classification(acoustic, 0));
  show(style);
  // Enter alone accepts the entry the box opened with, so the style keeps "60".
  choose(1, {{"key", "Enter"}});
  EXPECT_EQ(parent.choices, (Names{qorPanelsText(23339), "30", "60", "90"}));
  // The none text is entry 0, so "30" is 1 and "60" is 2.
  EXPECT_EQ(parent.choiceSelected, 2) << "the row's classification is offered";
  // Row 1 is still selected from the first edit, so one click opens the box again.
  KyWinDriver::instance().queue({"select", kChoiceBox, "90"});
  KyWinDriver::instance().queue({"key", "Enter"});
  clickCell(1);
  EXPECT_EQ(cells(), (Names{"Acoustic=A", "fire=90"}));
  // The style held fire before Acoustic. The replaced classification now stands last, so the old
  // one was removed and the new one added at the end.
  EXPECT_EQ(closedClassifications(style), (Names{"Acoustic: A", "fire: 90"}));
}

TEST_F(QorListCtrlClassificationEditTest, NoClassificationTakesTheRowsAwayAndIsOfferedAfter)
{
  assign(style, classification(fire, 0));
  show(style);
  choose(1, {{"select", kChoiceBox, qorPanelsText(23339)}, {"key", "Enter"}});
  EXPECT_TRUE(list.rowClassification(1).isNull());
  // Enter without a selection of its own shows which entry the reopened box starts on.
  choose(1, {{"key", "Enter"}});
  EXPECT_EQ(parent.choiceSelected, 0) << "reopened, the list offers no classification";
  EXPECT_EQ(cells()[1], "fire=" + qorPanelsText(23339));
  EXPECT_TRUE(closedClassifications(style).empty());
}

TEST_F(QorListCtrlClassificationEditTest, ANameTwoClassificationsShareAssignsTheFirst)
{
  // The second "60" belongs to another system's dictionary, as a merge may leave it.
  const KyDbObjectId other = addSystem("Elsewhere", {"QorDbNoSuchClass"}, {"60"});
  {
    KyDbOpenGuard<QorDbClassificationSystemDef> system(fire, KyDbOpenMode::eForWrite);
    // Put straight into the system's list of ids, which makes it entry 4 of the box. The block
    // closes the system again before the list reads it.
    system->imp()->classificationIds().push_back(classification(other, 0));
  }
  show(style);
  // "#4" selects by position, since the text "60" would fit two entries. The box then hands over
  // only the name, and the first match is taken.
  choose(1, {{"select", kChoiceBox, "#4"}, {"key", "Enter"}});
  EXPECT_EQ(parent.choices, (Names{qorPanelsText(23339), "30", "60", "90", "60"}));
  EXPECT_EQ(list.rowClassification(1), classification(fire, 1));
  EXPECT_EQ(closedClassifications(style), (Names{"fire: 60"}));
}

TEST_F(QorListCtrlClassificationEditTest, AChoiceOverBothRowsLeavesTheOtherSystemsClassification)
{
  assign(style, classification(acoustic, 1));
  show(style);
  selectBothRows();
  // Only fire has a "30", so for the Acoustic row the name finds nothing and "B" stays.
  KyWinDriver::instance().queue({"select", kChoiceBox, "30"});
  KyWinDriver::instance().queue({"key", "Enter"});
  // Row 1 belongs to the selection already, so a single click opens its box, which offers fire's
  // names.
  clickCell(1);
  EXPECT_EQ(cells(), (Names{"Acoustic=B", "fire=30"}));
  EXPECT_EQ(closedClassifications(style), (Names{"Acoustic: B", "fire: 30"}));
}

TEST_F(QorListCtrlClassificationEditTest, NoClassificationOverBothRowsTakesBothAway)
{
  assign(style, classification(acoustic, 1));
  assign(style, classification(fire, 2));
  show(style);
  selectBothRows();
  // The none text holds for each system, so unlike a name it applies to both selected rows.
  KyWinDriver::instance().queue({"select", kChoiceBox, qorPanelsText(23339)});
  KyWinDriver::instance().queue({"key", "Enter"});
  clickCell(0);
  EXPECT_TRUE(closedClassifications(style).empty());
}

TEST_F(QorListCtrlClassificationEditTest, ARecordNotOpenForWriteRefusesTheChoiceAndKeepsTheCell)
{
  assign(style, classification(fire, 0));
  // Opened for read, which show() would not do, so the list can display the record but not change
  // it.
  record = std::make_unique<KyDbOpenGuard<QorDbDictRecord>>(style, KyDbOpenMode::eForRead);
  list.setObject(record->get());
  choose(1, {{"select", kChoiceBox, "90"}, {"key", "Enter"}});
  EXPECT_EQ(cells()[1], "fire=30") << "the cell shows what the record keeps";
  EXPECT_EQ(closedClassifications(style), (Names{"fire: 30"}));
}

TEST_F(QorListCtrlClassificationEditTest, ASystemThatDoesNotOpenShowsAndOffersOnlyNoClassification)
{
  assign(style, classification(fire, 0));
  show(style);
  {
    KyDbOpenGuard<KyDbObject> system(fire, KyDbOpenMode::eForWrite);
    // Erased after the list was filled, and closed at the end of the block, so that fillRows meets
    // an id it cannot open.
    ASSERT_EQ(system->erase(), Kymo::eOk);
  }
  list.fillRows();
  // The system keeps its row; only its classifications are gone.
  ASSERT_EQ(list.getRowCount(), 2);
  EXPECT_EQ(cells()[1], "fire=" + qorPanelsText(23339));
  choose(1, {{"key", "Enter"}});
  EXPECT_EQ(parent.choices, (Names{qorPanelsText(23339)}));
}

TEST_F(QorListCtrlClassificationEditTest, ANewObjectEmptiesTheListAndFillsItAgain)
{
  show(style);
  ASSERT_EQ(list.getRowCount(), 2);
  // Releases the style before it is shown a second time, as show() builds the new guard first.
  record.reset();
  list.setObject(nullptr);
  EXPECT_EQ(list.getRowCount(), 0);
  show(style);
  EXPECT_EQ(list.getRowCount(), 2);
  choose(1, {{"select", kChoiceBox, "30"}, {"key", "Enter"}});
  EXPECT_EQ(cells()[1], "fire=30") << "the refilled column edits as the first did";
}

TEST_F(QorListCtrlClassificationEditTest, AChoiceColumnOfAnotherKeyLeavesItsChoicesToTheParent)
{
  show(style);
  // Key 1 is not the key of the list's own column, so the list does not fill these choices itself.
  CListGroup* extra = list.addChoiceColumn("Extra", 80, 1, nullptr);
  // Scrolled into view before the rectangle is read, because the cell's coordinates depend on the
  // scroll position.
  list.ensureVisible(extra, 1); // right of the list's width
  RECT cell;
  list.getCellRect(extra, 1, cell);
  const KyWinAction click = {"mouse", std::to_string(kListId),
                             std::to_string(cell.left + 3) + "," + std::to_string(cell.top + 2)};
  // The first click moves the selection to the cell, and the second one below opens its box.
  act(click);
  KyWinDriver::instance().queue({"key", "Enter"});
  parent.heard.clear();
  act(click);
  // Searched for anywhere in the sequence, as this test is about the request and not about its
  // place among the others.
  EXPECT_NE(std::ranges::find(parent.heard, ListParent::Step{GLN_GETCHOICES, 1}),
            parent.heard.end());
  EXPECT_TRUE(parent.choices.empty()) << "the parent gave none";
}

TEST_F(QorListCtrlClassificationEditTest, AListWithoutItsWindowYetListsNothing)
{
  // create was never called on it, so setObject has no window to fill and must leave the list
  // without rows or a column.
  QorListCtrlClassificationEdit unmade;
  KyDbOpenGuard<QorDbDictRecord> held(style, KyDbOpenMode::eForRead);
  unmade.setObject(held.get());
  EXPECT_EQ(unmade.getRowCount(), 0);
  EXPECT_EQ(unmade.columnOfKey(0), nullptr);
}

// What the parent hears. A press on another row moves the header focus
// and the selection there; the row was not selected as the button went
// down, so no edit is asked for.
const ListParent::Step kSelectionMoved[] = {{GLN_HEADERFOCUS, -1},
                                            {GLN_ROWCLICK, 1},
                                            {GLN_CURROW, 1},
                                            {GLN_CURCELL, 1},
                                            {GLN_LBUTTONUP, 1}};
// A second press edits: the list keeps the row's selection itself (no
// GLN_ROWCLICK) and fills the choices itself (no GLN_GETCHOICES), then the
// chosen name is checked and taken.
const ListParent::Step kChoiceTaken[] = {
    {GLN_HEADERFOCUS, -1}, {GLN_LBUTTONUP, 1},    {GLN_CANEDIT, 1},     {GLN_VALIDATE, 1},
    {GLN_ENDEDIT, 1},      {GLN_BEFORECHANGE, 1}, {GLN_VALUECHANGED, 1}};

TEST_F(QorListCtrlClassificationEditTest, TheParentHearsTheSelectionAndTheEditButNotTheChoices)
{
  show(style);
  // Filling the list may notify the parent too; only what the click causes is compared.
  parent.heard.clear();
  clickCell(1);
  // The whole sequence has to match, so an extra, missing or reordered notification fails the
  // test.
  EXPECT_EQ(parent.heard, Steps(std::begin(kSelectionMoved), std::end(kSelectionMoved)));
  parent.heard.clear();
  KyWinDriver::instance().queue({"select", kChoiceBox, "60"});
  KyWinDriver::instance().queue({"key", "Enter"});
  clickCell(1);
  EXPECT_EQ(parent.heard, Steps(std::begin(kChoiceTaken), std::end(kChoiceTaken)));
}

// --- The page in a sheet over styles ---------------------------------------------

constexpr int kCaption = 23348; // "Properties"
// The driver's window action finds the sheet by this text, which has to agree with the caption
// resource.
constexpr const char* kTitle = "Properties";

/// The page, with what the user does once its list is there.
class WatchedPage : public QorUiPpClassificationAssignment {
public:
  // Run once the base class has set the dialog up, when the list has its rows and can be clicked.
  std::function<void(WatchedPage&)> opened;
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiPpClassificationAssignment::OnInitDialog();
    if (opened)
      opened(*this);
    return result;
  }
  /// Mouse actions on the list's cell of the row, in the list's coordinates.
  KyWinAction click(int row)
  {
    QorListCtrlClassificationEdit& list = classificationList();
    RECT cell;
    list.getCellRect(list.columnOfKey(0), row, cell);
    return {"mouse", std::to_string(kListPlaceholder),
            std::to_string(cell.left + 3) + "," + std::to_string(cell.top + 2)};
  }
  /// The row chosen as the user chooses: select it (unless it is selected
  /// as the actions are queued), open the box, choose, Enter.
  void choose(int row, const std::string& name)
  {
    // Directs the actions that follow to the sheet's window.
    std::vector<KyWinAction> actions = {{"window", kTitle}, click(row)};
    // Decided while queuing, not when the actions run. Row 0 is selected as the list fills and
    // gets one click, row 1 gets two. When both are queued, row 0 has to come first, since it
    // loses its selection once row 1 is clicked.
    if (!classificationList().isRowSelected(row))
      actions.push_back(click(row));
    actions.push_back({"select", kChoiceBox, name});
    actions.push_back({"key", "Enter"});
    for (const KyWinAction& action : actions)
      KyWinDriver::instance().queue(action);
  }
};

class QorUiPpClassificationAssignmentTest : public ClassificationDrawing {
protected:
  /// The page in a sheet over the objects, the user's actions queued as it opens.
  INT_PTR run(const KyDbObjectIdArray& ids, const std::function<void(WatchedPage&)>& user)
  {
    QorUiPsObject sheet(qorPanelsApp(), kCaption, nullptr, "CLASSIFY", ids, 3);
    auto* page = new WatchedPage;
    // Captures by reference, which holds because run() does not return before DoModal does.
    page->opened = [&](WatchedPage& p) {
      // Copies the rows as they stand before the user's actions, as the list is gone when DoModal
      // returns.
      shownRows.clear();
      QorListCtrlClassificationEdit& list = p.classificationList();
      for (int row = 0; row < list.getRowCount(); ++row) {
        std::string text;
        list.getItemText(list.columnOfKey(0), row, text);
        shownRows.push_back(list.getRowText(row) + "=" + text);
      }
      user(p);
    };
    sheet.addObjectPage(page);
    sheet.addCustomPages();
    // Gives the identifier of the button that closed the sheet, which the tests compare with IDOK
    // or IDCANCEL.
    return sheet.DoModal();
  }
  void saveAndReopen(const std::string& extension)
  {
    // The process id in the name keeps test runs at the same time from writing to one file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("k146-classify-" + std::to_string(::getpid()) + extension))
                                 .string();
    // Object ids do not carry over to the drawing read back, but handles do. Only style is looked
    // up again, so after this call the tests go by names and leave fire and acoustic alone.
    const KyDbHandle handle = style.handle();
    ASSERT_EQ(extension == ".dxf" ? db().dxfOut(path) : db().saveAs(path), Kymo::eOk);
    ASSERT_EQ(db().readDrawingFile(path), Kymo::eOk) << db().lastFileMessage();
    std::filesystem::remove(path);
    ASSERT_EQ(db().getKyDbObjectId(style, handle), Kymo::eOk);
  }
  Names shownRows;
};

TEST_F(QorUiPpClassificationAssignmentTest, AChoiceIsKeptByOkAndTakenBackByCancel)
{
  assign(style, classification(fire, 0));
  ASSERT_EQ(run({style},
                [](WatchedPage& p) {
                  p.choose(1, "60");
                  // Queued after the choice, so the style already holds "60" when Cancel takes it
                  // back to "30".
                  KyWinDriver::instance().queue({"click", std::to_string(IDCANCEL)});
                }),
            IDCANCEL);
  EXPECT_EQ(classificationsOf(style), (Names{"fire: 30"}));
  ASSERT_EQ(run({style},
                [](WatchedPage& p) {
                  p.choose(1, "60");
                  KyWinDriver::instance().queue({"click", std::to_string(IDOK)});
                }),
            IDOK);
  EXPECT_EQ(classificationsOf(style), (Names{"fire: 60"}));
}

TEST_F(QorUiPpClassificationAssignmentTest, ThePageEditsTheLastRecordAndPassesOtherObjectsBy)
{
  KyDbObjectId line;
  ASSERT_EQ(qorAppendToCurrentSpace(
                std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)), line),
            Kymo::eOk);
  assign(style, classification(acoustic, 0));
  KyDbObjectId brick;
  {
    // The dictionary is closed at the end of this block, before the sheet opens the records.
    QorDictMassElemStyle styles(&db());
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Brick", styles.createRecord(), &brick), Kymo::eOk);
  }
  KyDbObjectId edited;
  ASSERT_EQ(run({brick, style, line},
                [&](WatchedPage& p) {
                  // Read while the page is open; the record it edits is not available after the
                  // sheet closes.
                  edited = p.record() ? p.record()->objectId() : KyDbObjectId();
                  KyWinDriver::instance().queue({"click", std::to_string(IDCANCEL)});
                }),
            IDCANCEL);
  EXPECT_EQ(edited, style) << "the last record loaded; a line is none";
  // Only style has an Acoustic classification, so "A" shows that the rows are not those of Brick.
  EXPECT_EQ(shownRows, (Names{"Acoustic=A", "fire=" + qorPanelsText(23339)}));
}

TEST_F(QorUiPpClassificationAssignmentTest, TheListGrowsWithThePageBothWays)
{
  const auto size = [](CWnd& window) {
    RECT r;
    window.GetWindowRect(&r);
    return SIZE{r.right - r.left, r.bottom - r.top};
  };
  SIZE small{}, large{};
  ASSERT_EQ(
      run({style},
          [&](WatchedPage& p) {
            const SIZE page = size(p);
            // Both measurements follow a resize, so the list's first layout does not enter into
            // it. The page grows by 40 x 30 and then to 100 x 80 over its first size, and the list
            // has to gain the difference, 60 x 50.
            p.SetWindowPos(nullptr, 0, 0, page.cx + 40, page.cy + 30, SWP_NOMOVE | SWP_NOZORDER);
            small = size(p.classificationList());
            p.SetWindowPos(nullptr, 0, 0, page.cx + 100, page.cy + 80, SWP_NOMOVE | SWP_NOZORDER);
            large = size(p.classificationList());
            KyWinDriver::instance().queue({"click", std::to_string(IDCANCEL)});
          }),
      IDCANCEL);
  EXPECT_EQ(large.cx - small.cx, 60);
  EXPECT_EQ(large.cy - small.cy, 50);
}

// The parameter is the file extension, which decides the format saveAndReopen writes.
class QorUiPpClassificationRoundTrip : public QorUiPpClassificationAssignmentTest,
                                       public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiPpClassificationRoundTrip, TheChosenAndTheRemovedClassificationsAreKept)
{
  assign(style, classification(fire, 0));
  ASSERT_EQ(run({style},
                [](WatchedPage& p) {
                  // Row 0 gains "B" and row 1 loses "30", so the file has to keep both an addition
                  // and a removal.
                  p.choose(0, "B");
                  p.choose(1, qorPanelsText(23339));
                  KyWinDriver::instance().queue({"click", std::to_string(IDOK)});
                }),
            IDOK);
  saveAndReopen(GetParam());
  EXPECT_EQ(classificationsOf(style), (Names{"Acoustic: B"}));
  ASSERT_EQ(run({style},
                [](WatchedPage& p) {
                  p.choose(1, "90");
                  KyWinDriver::instance().queue({"click", std::to_string(IDOK)});
                }),
            IDOK);
  // These are the rows as the second sheet opened, before "90" was chosen, so they show what the
  // file kept.
  EXPECT_EQ(shownRows, (Names{"Acoustic=B", "fire=" + qorPanelsText(23339)}));
  EXPECT_EQ(classificationsOf(style), (Names{"Acoustic: B", "fire: 90"}))
      << "the reopened systems still offer their classifications";
}

INSTANTIATE_TEST_SUITE_P(Formats, QorUiPpClassificationRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) { return std::string(info.param + 1); });

} // namespace qor_classification_list_test
