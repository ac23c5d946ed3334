// QorUiMaterialAssignmentTest.cpp - the Materials page driven as the user
// drives it over a mass element and over a mass-element style: a component's
// material overridden on the element, picked in the cell's list and turned
// back to the style's; new materials from the New button; the material
// dictionary and sheet from the Edit button; the column layout kept after OK
// only; both file formats keeping what OK kept, Cancel keeping nothing; and
// what the list tells its page as the selection changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbTransactionManager.h"
#include "KyWinDriver.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDbMassGroup.h"
#include "QorDbMaterialDef.h"
#include "QorGenericDbObject.h"
#include "QorOverrideMaterial.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorRegistryInfo.h"
#include "QorSpaces.h"
#include "QorUiDlgDictEditor.h"
#include "QorUiDlgSymbolName.h"
#include "QorUiPpGeneral.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPsKymo.h"
#include "QorUiPsMaterialDef.h"

namespace {

using Page = QorUiPpMaterialAssignment;
using List = QorListCtrlMaterialsEdit;
// The unqualified caption of the sheet over an entity, used in scripts to return to that sheet
// after a child window closes. The style sheet puts the style's name behind it, so tests there
// write out "Entity Properties - Standard" instead.
constexpr const char* kTitle = "Entity Properties";
constexpr int kCaption = QorUiPsKymo::kCaption;

/// A step the page heard: a grouped-list notification, or its own
/// selectionChanged with whether Edit was then enabled (code 0).
struct Heard {
  UINT code;
  int row;
  // Code and row must both match, which lets std::count look for one notification and EXPECT_EQ
  // compare whole sequences.
  bool operator==(const Heard&) const = default;
};

// Lets a failed comparison print readable steps. The code is in hex; std::dec must come back
// before the row, or a row of -1 would print as ffffffff.
std::ostream& operator<<(std::ostream& out, const Heard& h)
{
  return out << "{" << std::hex << h.code << std::dec << ", " << h.row << "}";
}

/// The page with what the list sends it noted, each notification once as it
/// arrives (not again as the list passes it on to the page's own map).
class ListeningPage : public Page {
public:
  std::vector<Heard> heard;
  void selectionChanged() override
  {
    // The base goes first, so that the Edit state noted below is the one this selection leaves and
    // not the one before it. A missing button counts as disabled: {0, 1} means enabled, {0, 0}
    // disabled or absent.
    Page::selectionChanged();
    const CWnd* edit = GetDlgItem(kEditButton);
    heard.push_back({0, edit && edit->IsWindowEnabled() ? 1 : 0});
  }
  /// Called each time the page is shown, with the number of the visit.
  std::function<void(List&, int)> onActive;
  // Raised before onActive is called, so the first visit is number 1.
  int visits = 0;
  BOOL OnSetActive() override
  {
    // The base activates the page before the callback runs, because the callback measures cells of
    // the list to aim the mouse.
    const BOOL result = Page::OnSetActive();
    ++visits;
    if (onActive)
      onActive(list(), visits);
    return result;
  }
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    const UINT code = record->hdr.code;
    // Only the outermost call is noted. A notification that comes in while another is being
    // handled finds mDepth above 0 and is passed on unrecorded, whereas selectionChanged adds its
    // own entry at any depth. Draw and measure requests are left out because their number depends
    // on painting, which would make the expected sequences unstable.
    if (mDepth == 0 && code != GLN_DRAWCELL && code != GLN_MEASURECELL)
      heard.push_back({code, record->row});
    ++mDepth;
    const BOOL handled = Page::OnNotify(wParam, lParam, result);
    --mDepth;
    return handled;
  }

private:
  // How many OnNotify calls are under way. It is raised after the check and lowered after the base
  // returns, so it is back at 0 between two messages from outside.
  int mDepth = 0;
};

/// A sheet holding the page alone, as the entity-display sheet will hold it.
/// `script` queues the user's actions once the list is there: it is handed
/// the list, whose cells the mouse goes to.
template <class Base = QorUiPsFloatingViewerBased> class MaterialsSheet : public Base {
public:
  // Passes its arguments to whichever sheet class is the base, since the entity sheet and the
  // style sheet take different ones. The raw page pointer is kept because tests read the page's
  // list and its heard steps after DoModal has returned.
  template <class... Args>
  explicit MaterialsSheet(Args&&... args) : Base(std::forward<Args>(args)...)
  {
    this->setViewerEnabled(0);
    this->addObjectPage(page = new ListeningPage);
    this->addCustomPages();
  }
  BOOL OnInitDialog() override
  {
    // The order matters here. The base fills the list first; what the page heard while that
    // happened is then dropped, so heard starts with the user's first action. The rows are copied
    // into shown before the script is called, so shown is the opening state whatever the script
    // goes on to do.
    const BOOL result = Base::OnInitDialog();
    page->heard.clear();
    shown = rows();
    if (script)
      script(page->list());
    return result;
  }
  /// Each row as the list shows it: title, source, toggle image, material.
  std::vector<std::string> rows() const
  {
    // Builds one line per row, leaving out columns the list doesn't have. An element's row reads
    // "Material | Standard | [ ] | Brick (grey)". A style's sheet has neither source nor toggle
    // column and gives "Material | Brick". A source column with empty text still adds its
    // separator, hence the two blanks in "Material |  | Standard".
    List& list = page->list();
    std::vector<std::string> out;
    for (int row = 0; row < list.getRowCount(); ++row) {
      std::string line = list.getRowText(row), text;
      if (list.sourceColumn() && list.getItemText(list.sourceColumn(), row, text))
        line += " | " + text;
      if (list.toggleColumn()) {
        CLgcData cell;
        list.getItemValue(list.toggleColumn(), row, cell);
        // A cell with neither of the two known images shows as "-", so an unexpected toggle state
        // can't pass for on or off.
        line += cell.image == list.imageOverridden()  ? " | [x]"
                : cell.image == list.imageFromStyle() ? " | [ ]"
                                                      : " | -";
      }
      list.getItemText(list.materialColumn(), row, text);
      CLgcData material;
      list.getItemValue(list.materialColumn(), row, material);
      // The whole mask has to be set: a cell with only some of its bits is not reported as grey.
      const bool greyed = (material.flags & List::kStyleMaterialState) == List::kStyleMaterialState;
      out.push_back(line + " | " + text + (greyed ? " (grey)" : ""));
    }
    return out;
  }
  ListeningPage* page;
  std::function<void(List&)> script;
  // The rows as the sheet opened. Calling rows() after DoModal gives the rows as the actions left
  // them, so the two can differ for the same sheet.
  std::vector<std::string> shown;
};

// Only queues the action. Scripts run from OnInitDialog, so nothing has happened yet when the next
// line of a script executes, and a script can't read the result of its own clicks.
void act(const KyWinAction& action)
{
  KyWinDriver::instance().queue(action);
}

/// The mouse at a cell of the list (the title column for a null column).
void clickCell(List& list, CListGroup* column, int row, const std::string& button = "left")
{
  // The position is worked out when the click is queued, from the layout at that moment. For the
  // title there is no column to ask, so the material cell supplies the row's top and the title
  // rectangle the left edge. The few pixels added keep the point off the border: a cell at left
  // 100, top 20 is clicked at "104,23".
  RECT cell;
  if (column) {
    list.getCellRect(column, row, cell);
  } else {
    list.getCellRect(list.materialColumn(), row, cell);
    cell.left = list.titleRect().left;
  }
  act({"mouse", std::to_string(Page::kList),
       std::to_string(cell.left + 4) + "," + std::to_string(cell.top + 3), button});
}

/// The material picked in the list of the row's material cell.
void pickMaterial(List& list, int row, const std::string& name)
{
  // The click has to open the choice list before a name can be selected in it, and Enter then
  // takes the name. This needs an editable cell: on an element whose material comes from the
  // style, a script must click the toggle first.
  clickCell(list, list.materialColumn(), row);
  act({"select", std::to_string(QorUiGroupedListCtrl::kChoiceBoxId), name});
  act({"key", "Enter"});
}

// Every test starts with three materials, a mass element in the current space and the element's
// style set to Brick. The element has no override, so Brick reaches it through the style, and the
// tests tell the two sources apart by changing one and checking the other.
class QorUiMaterialAssignmentTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The driver is one instance shared by all tests, so actions left over from an earlier test
    // must go before this one queues its own.
    KyWinDriver::instance().reset();
    // A step the driver can't carry out becomes a non-fatal test failure with the driver's own
    // text; the test runs on from there.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    for (const char* name : {"Brick", "Oak", "Steel"}) {
      KyDbObjectId id;
      ASSERT_TRUE(qorCreateMaterialDef(&db(), name, id));
      materials[name] = id;
    }
    auto box = QorDbMassElem::create(kQorMassElemBox);
    ASSERT_EQ(qorAppendToCurrentSpace(std::move(box), element), Kymo::eOk);
    style = styleOf(element);
    // The style is open for write only until SetUp ends. The guard then closes it, so that the
    // sheet and the helpers below can open it themselves.
    KyDbOpenGuard<QorDbMassElemStyle> standard(style, KyDbOpenMode::eForWrite);
    ASSERT_EQ(standard->setMaterialId(materials["Brick"]), Kymo::eOk);
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  static KyDbObjectId styleOf(const KyDbObjectId& id)
  {
    KyDbOpenGuard<QorDbMassElem> box(id, KyDbOpenMode::eForRead);
    return box->styleId();
  }
  /// The element's material with whether an override gives it.
  std::pair<KyDbObjectId, bool> elementMaterial() const
  {
    // Asks for component 1, the same index the tests pass to setComponentIds. The flag tells an
    // override that happens to equal the style's material from a material really taken from the
    // style: {Brick, true} and {Brick, false} are different outcomes.
    KyDbOpenGuard<QorDbMassElem> box(element, KyDbOpenMode::eForRead);
    bool overridden = false;
    const KyDbObjectId id = box->componentMaterial(1, overridden);
    return {id, overridden};
  }
  int assignmentCount() const
  {
    KyDbOpenGuard<QorDbMassElem> box(element, KyDbOpenMode::eForRead);
    const QorGenericDbObject holder(box.get(), true);
    // Counts the override records on the element, not their effect. Overrides of another kind give
    // a null cast and add 0. A count of 0 therefore shows that turning back removed the record
    // itself, which elementMaterial alone couldn't prove.
    int count = 0;
    for (int i = 0; i < holder.overrideCount(); ++i)
      count += QorOverrideMaterialAssignment::cast(holder.getOverride(i)) != nullptr;
    return count;
  }
  KyDbObjectId styleMaterial() const
  {
    KyDbOpenGuard<QorDbMassElemStyle> standard(style, KyDbOpenMode::eForRead);
    return standard->materialId();
  }
  /// The sheet over the element, run with the user's actions.
  INT_PTR runOnElement(const std::function<void(List&)>& script, bool ok,
                       std::vector<std::string>* shown = nullptr,
                       std::vector<Heard>* heard = nullptr)
  {
    // Runs one complete visit: the caller's actions are queued first and the closing click last,
    // so a script must leave the sheet as the active window. A script that opens a child window
    // ends with a "window" action naming kTitle for this reason. Capturing by reference is fine
    // because DoModal returns before this function does.
    MaterialsSheet<> sheet(qorPanelsApp(), kCaption, nullptr, "ENTDISPLAY",
                           KyDbObjectIdArray{element}, 3);
    sheet.script = [&](List& list) {
      script(list);
      act({"click", std::to_string(ok ? IDOK : IDCANCEL)});
    };
    const INT_PTR result = sheet.DoModal();
    // The sheet and its page are local, so the results are copied out before they go. Either
    // pointer may be null when the caller doesn't need it.
    if (shown)
      *shown = sheet.shown;
    if (heard)
      *heard = sheet.page->heard;
    return result;
  }
  std::string tempPath(const std::string& suffix) const
  {
    // The process id keeps test processes running at the same time from writing each other's
    // files; the suffix separates files within one test and carries the format's extension.
    return (std::filesystem::temp_directory_path() /
            ("m146-materials-" + std::to_string(::getpid()) + suffix))
        .string();
  }
  static std::string bytesOf(const std::string& path)
  {
    // Binary mode, so no newline translation can hide or invent a difference. A file that can't be
    // opened reads as an empty string, which is why callers assert that the save succeeded first.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  Kymo::ErrorStatus materialNamed(const std::string& name, KyDbObjectId& id) const
  {
    QorDictMaterialDef dictionary(&db());
    // eInvalidInput means the dictionary itself could not be used; any other status is the
    // lookup's own.
    return dictionary.isValid(true) ? dictionary.getAt(name.c_str(), id) : Kymo::eInvalidInput;
  }
  static bool layoutKept(const std::string& section)
  {
    return qorPanelsApp()->userRegistryInfo()->keyExists(section);
  }
  KyDbDatabase& db() const { return *mDocument->database(); }
  QorPanelsResourceDir mResources;
  // Filled in SetUp and read with operator[], which adds an entry with a default id for a name it
  // doesn't hold, so a misspelt name here doesn't fail by itself.
  std::map<std::string, KyDbObjectId> materials;
  KyDbObjectId element;
  KyDbObjectId style;
};

// --- What the list shows --------------------------------------------------------

TEST_F(QorUiMaterialAssignmentTest, AMassElementShowsItsStylesMaterialTakenFromTheStyle)
{
  std::vector<std::string> shown;
  ASSERT_EQ(runOnElement([](List&) {}, false, &shown), IDCANCEL);
  EXPECT_EQ(shown, (std::vector<std::string>{"Material | Standard | [ ] | Brick (grey)"}));
}

TEST_F(QorUiMaterialAssignmentTest, AnEntityWithoutMaterialComponentsShowsNoRows)
{
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(line), id), Kymo::eOk);
  MaterialsSheet<> sheet(qorPanelsApp(), kCaption, nullptr, "ENTDISPLAY", KyDbObjectIdArray{id}, 3);
  sheet.script = [](List&) { act({"click", std::to_string(IDOK)}); };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.shown.empty());
}

// --- Overriding and taking back ---------------------------------------------------

TEST_F(QorUiMaterialAssignmentTest, OverriddenThenPickedThenTurnedBackTheStylesMaterialReturns)
{
  std::vector<std::string> shown;
  ASSERT_EQ(runOnElement(
                [](List& list) {
                  clickCell(list, list.toggleColumn(), 0);
                  pickMaterial(list, 0, "Oak");
                },
                true),
            IDOK);
  EXPECT_EQ(elementMaterial(), std::make_pair(materials["Oak"], true));
  EXPECT_EQ(styleMaterial(), materials["Brick"]) << "the style keeps its material";
  // The second sheet starts from what the first one stored. Its opening rows therefore show Oak as
  // overridden, and the single toggle click queued afterwards takes the override away again.
  ASSERT_EQ(runOnElement([](List& list) { clickCell(list, list.toggleColumn(), 0); }, true, &shown),
            IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"Material | Override | [x] | Oak"}));
  EXPECT_EQ(elementMaterial(), std::make_pair(materials["Brick"], false));
  EXPECT_EQ(assignmentCount(), 0) << "the override is gone again";
}

TEST_F(QorUiMaterialAssignmentTest, AnOverriddenRowEditsItsMaterialAndATurnedBackOneIsGreyAgain)
{
  MaterialsSheet<> overridden(qorPanelsApp(), kCaption, nullptr, "ENTDISPLAY",
                              KyDbObjectIdArray{element}, 3);
  overridden.script = [](List& list) {
    clickCell(list, list.toggleColumn(), 0);
    pickMaterial(list, 0, "Steel");
    act({"click", std::to_string(IDOK)});
  };
  ASSERT_EQ(overridden.DoModal(), IDOK);
  // Reads the list after the actions, unlike shown, so this checks that the row itself was
  // refreshed and not only the element.
  EXPECT_EQ(overridden.rows(), (std::vector<std::string>{"Material | Override | [x] | Steel"}));
  MaterialsSheet<> back(qorPanelsApp(), kCaption, nullptr, "ENTDISPLAY", KyDbObjectIdArray{element},
                        3);
  back.script = [](List& list) {
    clickCell(list, list.toggleColumn(), 0);
    act({"click", std::to_string(IDOK)});
  };
  ASSERT_EQ(back.DoModal(), IDOK);
  EXPECT_EQ(back.rows(), (std::vector<std::string>{"Material | Standard | [ ] | Brick (grey)"}));
  EXPECT_EQ(assignmentCount(), 0);
}

TEST_F(QorUiMaterialAssignmentTest, AStyleTakenMaterialCellDoesNotEdit)
{
  // Its cell is read-only: a click on the current row's cell opens no list.
  MaterialsSheet<> sheet(qorPanelsApp(), kCaption, nullptr, "ENTDISPLAY",
                         KyDbObjectIdArray{element}, 3);
  sheet.script = [&](List& list) {
    clickCell(list, list.materialColumn(), 0);
    act({"click", std::to_string(IDOK)});
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  const std::vector<Heard>& heard = sheet.page->heard;
  EXPECT_EQ(std::count(heard.begin(), heard.end(), Heard{GLN_BEGINEDIT, 0}), 0);
  EXPECT_EQ(std::count(heard.begin(), heard.end(), Heard{GLN_LBUTTONUP, 0}), 1)
      << "the click did reach the list";
  EXPECT_EQ(styleMaterial(), materials["Brick"]);
  EXPECT_EQ(assignmentCount(), 0);
}

TEST_F(QorUiMaterialAssignmentTest, AnObjectWithoutStyleRecordsEditsItsOwnMaterial)
{
  // A mass group has a source column but no toggle, so its material cell can be edited directly.
  // It also keeps its column layout under a section of its own, apart from the one for elements
  // with a toggle and the one for styles.
  auto group = std::make_unique<QorDbMassGroup>();
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(group), id), Kymo::eOk);
  MaterialsSheet<> sheet(qorPanelsApp(), kCaption, nullptr, "ENTDISPLAY", KyDbObjectIdArray{id}, 3);
  sheet.script = [](List& list) {
    pickMaterial(list, 0, "Oak");
    act({"click", std::to_string(IDOK)});
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.shown, (std::vector<std::string>{"Material |  | Standard"}))
      << "a source and a material column, no toggle";
  EXPECT_EQ(sheet.page->list().materialColumnIndex(), 1);
  KyDbOpenGuard<QorDbMassGroup> kept(id, KyDbOpenMode::eForRead);
  std::vector<int> indices;
  std::vector<std::string> names;
  KyDbObjectIdArray ids;
  ASSERT_EQ(QorGenericDbObject(kept.get(), true).getComponentIds(indices, names, ids), Kymo::eOk);
  EXPECT_EQ(ids, (KyDbObjectIdArray{materials["Oak"]}));
  EXPECT_TRUE(layoutKept("Dialogs\\QorUiPpMaterialAssignmentObject_List"));
}

TEST_F(QorUiMaterialAssignmentTest, EditWithoutAMaterialWarnsAndOpensNothing)
{
  auto group = std::make_unique<QorDbMassGroup>();
  KyDbObjectId id;
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(group), id), Kymo::eOk);
  {
    // The inner block closes the group again before the sheet opens it. Component 1 gets a null
    // id, which the list shows as *NONE*.
    KyDbOpenGuard<QorDbMassGroup> open(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(QorGenericDbObject(open.get(), true).setComponentIds({1}, {KyDbObjectId()}),
              Kymo::eOk);
  }
  MaterialsSheet<> sheet(qorPanelsApp(), kCaption, nullptr, "ENTDISPLAY", KyDbObjectIdArray{id}, 3);
  sheet.script = [](List& list) {
    // A selection that shares no material at all still enables Edit, which says so.
    act({"click", std::to_string(Page::kEditButton)});
    act({"answer", "ok"});
    // A double click on the title asks for Edit as the button does, so the warning comes up a
    // second time and needs its own answer.
    clickCell(list, nullptr, 0, "double");
    act({"answer", "ok"});
    act({"click", std::to_string(IDCANCEL)});
  };
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.shown, (std::vector<std::string>{"Material |  | *NONE*"}));
}

// The list of a material cell opens at the row's material, so that Enter
// keeps it; a row without one opens at the last name.
TEST_F(QorUiMaterialAssignmentTest, TheMaterialListOpensAtTheRowsMaterialOrAtTheLastName)
{
  struct Case {
    const char* name;
    const char* material; // none for a null material
    const char* kept;
  };
  // Neither case moves the choice before pressing Enter, so what is kept shows where the list
  // opened. With Oak set, Oak stays; with a null material the row ends up with Steel, the last of
  // the names.
  for (const Case& c : {Case{"none", nullptr, "Steel"}, Case{"oak", "Oak", "Oak"}}) {
    SCOPED_TRACE(c.name);
    KyDbObjectId id;
    ASSERT_EQ(qorAppendToCurrentSpace(std::make_unique<QorDbMassGroup>(), id), Kymo::eOk);
    {
      KyDbOpenGuard<QorDbMassGroup> open(id, KyDbOpenMode::eForWrite);
      // The null case must not reach the map: its key is a std::string, which can't be built from
      // a null pointer.
      const KyDbObjectId material = c.material ? materials[c.material] : KyDbObjectId();
      ASSERT_EQ(QorGenericDbObject(open.get(), true).setComponentIds({1}, {material}), Kymo::eOk);
    }
    MaterialsSheet<> sheet(qorPanelsApp(), kCaption, nullptr, "ENTDISPLAY", KyDbObjectIdArray{id},
                           3);
    sheet.script = [](List& list) {
      clickCell(list, list.materialColumn(), 0);
      act({"key", "Enter"});
      act({"click", std::to_string(IDOK)});
    };
    ASSERT_EQ(sheet.DoModal(), IDOK);
    KyDbOpenGuard<QorDbMassGroup> kept(id, KyDbOpenMode::eForRead);
    std::vector<int> indices;
    std::vector<std::string> names;
    KyDbObjectIdArray ids;
    ASSERT_EQ(QorGenericDbObject(kept.get(), true).getComponentIds(indices, names, ids), Kymo::eOk);
    EXPECT_EQ(ids, (KyDbObjectIdArray{materials[c.kept]}));
  }
}

// --- New and Edit ----------------------------------------------------------------

TEST_F(QorUiMaterialAssignmentTest, NewMakesAMaterialForAnOverriddenRowOnly)
{
  struct Case {
    const char* name;
    bool overrideFirst;
    bool elementTakesIt;
  };
  // Taken from the style first: the overridden case leaves its override behind.
  for (const Case& c : {Case{"fromStyle", false, false}, Case{"overridden", true, true}}) {
    SCOPED_TRACE(c.name);
    // Both cases run in one drawing and the first material stays in it, so each needs its own
    // name: "Granite fromStyle", then "Granite overridden". A repeated name would be refused as in
    // use.
    const std::string name = std::string("Granite ") + c.name;
    ASSERT_EQ(runOnElement(
                  [&](List& list) {
                    if (c.overrideFirst)
                      clickCell(list, list.toggleColumn(), 0);
                    act({"click", std::to_string(Page::kNewButton)});
                    act({"dialog", std::to_string(QorUiDlgSymbolName::kTemplate)});
                    act({"set", std::to_string(QorUiDlgSymbolName::kNameBox), name});
                    act({"click", std::to_string(IDOK)});
                    act({"window", kTitle});
                  },
                  true),
              IDOK);
    KyDbObjectId made;
    ASSERT_EQ(materialNamed(name, made), Kymo::eOk) << "the material is made either way";
    // One comparison covers both cases. Taken from the style, the element still has Brick, so
    // false must equal false; overridden, it has the new material, so true must equal true.
    EXPECT_EQ(elementMaterial().first == made, c.elementTakesIt);
    EXPECT_EQ(styleMaterial(), materials["Brick"]);
  }
}

TEST_F(QorUiMaterialAssignmentTest, ANewNameInUseIsRefusedAndCancelMakesNothing)
{
  // Answering the message leaves the name dialog open, so it has to be cancelled before the sheet
  // can be used again. Toggling alone has already created an override by then, holding the style's
  // Brick, and it survives the refused name.
  ASSERT_EQ(runOnElement(
                [](List& list) {
                  clickCell(list, list.toggleColumn(), 0);
                  act({"click", std::to_string(Page::kNewButton)});
                  act({"dialog", std::to_string(QorUiDlgSymbolName::kTemplate)});
                  act({"set", std::to_string(QorUiDlgSymbolName::kNameBox), "Oak"});
                  act({"click", std::to_string(IDOK)});
                  act({"answer", "ok"}); // the name is in use
                  act({"click", std::to_string(IDCANCEL)});
                  act({"window", kTitle});
                },
                true),
            IDOK);
  EXPECT_EQ(elementMaterial(), std::make_pair(materials["Brick"], true))
      << "the override keeps the style's material";
}

TEST_F(QorUiMaterialAssignmentTest, EditOpensTheMaterialsSheetAndARenameShowsInTheRow)
{
  MaterialsSheet<> sheet(qorPanelsApp(), kCaption, nullptr, "ENTDISPLAY",
                         KyDbObjectIdArray{element}, 3);
  sheet.script = [&](List&) {
    // The dictionary opens on the row's material and edits it at once.
    act({"click", std::to_string(Page::kEditButton)});
    act({"window", "Material Definition Properties - Brick"});
    act({"set", std::to_string(QorUiPpGeneralDictRec::kName), "Clinker"});
    // Tab moves the focus out of the name box after the text is set, before OK is clicked. Two OK
    // clicks follow because the material's sheet and the sheet beneath it close separately, with
    // the window switch between them.
    act({"key", "Tab"});
    act({"click", std::to_string(IDOK)});
    act({"window", kTitle});
    act({"click", std::to_string(IDOK)});
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.rows(), (std::vector<std::string>{"Material | Standard | [ ] | Clinker (grey)"}));
  KyDbObjectId renamed;
  EXPECT_EQ(materialNamed("Clinker", renamed), Kymo::eOk);
  // The new name leads to the same id, so Edit renamed the record in place and the style's
  // reference to it still holds.
  EXPECT_EQ(renamed, materials["Brick"]);
}

TEST_F(QorUiMaterialAssignmentTest, TheMaterialSheetPreviewsASampleBoxOfItsMaterialOnly)
{
  struct Case {
    const char* name;
    KyDbObjectId id;
    bool preview;
  };
  // The previews are made inside a transaction that is aborted at the end, so nothing done to the
  // drawing meanwhile is kept.
  db().transactionManager()->startTransaction();
  for (const Case& c : {Case{"aMaterial", materials["Oak"], true}, Case{"aStyle", style, false}}) {
    SCOPED_TRACE(c.name);
    QorUiPsMaterialDef sheet(nullptr, {c.id}, 0);
    // The caller owns the returned object, and the unique_ptr deletes it on each pass. An id that
    // isn't a material, here the style's, gives null and ends the pass after the first check.
    std::unique_ptr<KyDbEntity> preview(sheet.createPreviewObject());
    ASSERT_EQ(preview != nullptr, c.preview);
    if (!preview)
      continue;
    bool overridden = false;
    EXPECT_EQ(QorDbMassElem::cast(preview.get())->componentMaterial(1, overridden), c.id);
    EXPECT_TRUE(overridden);
  }
  db().transactionManager()->abortTransaction();
}

TEST_F(QorUiMaterialAssignmentTest, TheMaterialDictionaryOfAnotherDrawingIsItsMaterials)
{
  QorDictMaterialDef here(&db());
  ASSERT_TRUE(here.isValid(true));
  QorUiDlgMaterialDefDict editor(nullptr, &here);
  // Declared before the accessor made for it, so that the accessor is destroyed first and never
  // outlives its database.
  KyDbDatabase other;
  const std::unique_ptr<QorDict> there = editor.createDictionaryAccessor(&other);
  ASSERT_NE(dynamic_cast<QorDictMaterialDef*>(there.get()), nullptr);
  EXPECT_EQ(there->recordClass(), QorDbMaterialDef::desc());
}

// --- The style's own sheet --------------------------------------------------------

TEST_F(QorUiMaterialAssignmentTest, OnAStyleSheetAPickedMaterialGoesIntoTheStyle)
{
  MaterialsSheet<QorUiPsStyleBased> sheet(qorPanelsApp(), kCaption, nullptr, "MASSELEMSTYLE",
                                          KyDbObjectIdArray{style}, 0, 3);
  sheet.script = [](List& list) {
    pickMaterial(list, 0, "Steel");
    act({"click", std::to_string(IDOK)});
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.shown, (std::vector<std::string>{"Material | Brick"}));
  EXPECT_EQ(styleMaterial(), materials["Steel"]);
  // The element was not touched: it reports Steel without an override because it still follows its
  // style.
  EXPECT_EQ(elementMaterial(), std::make_pair(materials["Steel"], false));
  EXPECT_TRUE(layoutKept("Dialogs\\QorUiPpMaterialAssignmentStyle_List"));
}

TEST_F(QorUiMaterialAssignmentTest, OnAStyleSheetANewMaterialGoesIntoTheStyle)
{
  MaterialsSheet<QorUiPsStyleBased> sheet(qorPanelsApp(), kCaption, nullptr, "MASSELEMSTYLE",
                                          KyDbObjectIdArray{style}, 0, 3);
  sheet.script = [](List&) {
    act({"click", std::to_string(Page::kNewButton)});
    act({"dialog", std::to_string(QorUiDlgSymbolName::kTemplate)});
    act({"set", std::to_string(QorUiDlgSymbolName::kNameBox), "Granite"});
    act({"click", std::to_string(IDOK)});
    act({"window", "Entity Properties - Standard"});
    act({"click", std::to_string(IDOK)});
  };
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.rows(), (std::vector<std::string>{"Material | Granite"}));
  KyDbObjectId made;
  ASSERT_EQ(materialNamed("Granite", made), Kymo::eOk);
  EXPECT_EQ(styleMaterial(), made);
}

/// The style sheet with its General page first and the Materials page after it.
class StyleSheetWithGeneral : public QorUiPsStyleBased {
public:
  // With General added first, the Materials page is not the one shown when the sheet opens, so
  // each of its activations comes from a tab change the test asks for.
  explicit StyleSheetWithGeneral(const KyDbObjectId& style)
      : QorUiPsStyleBased(qorPanelsApp(), kCaption, nullptr, "MASSELEMSTYLE", {style}, 0, 3)
  {
    setViewerEnabled(0);
    addGeneralDictPage();
    addObjectPage(page = new ListeningPage);
    addCustomPages();
  }
  ListeningPage* page;
};

TEST_F(QorUiMaterialAssignmentTest, ComingBackToTheMaterialsPageReadsTheStyleAgainAndStillEdits)
{
  StyleSheetWithGeneral sheet(style);
  // The first visit only leaves for General and comes back. The pick is queued on the second
  // visit, so its cell position comes from the list as it stands after the return.
  sheet.page->onActive = [](List& list, int visit) {
    if (visit == 1) {
      act({"select", std::to_string(AFX_IDC_TAB_CONTROL), "General"});
      act({"select", std::to_string(AFX_IDC_TAB_CONTROL), "Materials"});
      return;
    }
    pickMaterial(list, 0, "Oak");
    act({"click", std::to_string(IDOK)});
  };
  // Queued before DoModal, this brings up the Materials page for the first time and so sets off
  // the callback above. Together with the return from General that makes two visits.
  KyWinScript().window("Entity Properties - Standard").select(AFX_IDC_TAB_CONTROL, "Materials");
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.page->visits, 2);
  EXPECT_EQ(styleMaterial(), materials["Oak"]);
}

// --- Layout, files and Cancel ---------------------------------------------------

TEST_F(QorUiMaterialAssignmentTest, TheColumnLayoutIsKeptAfterOkOnly)
{
  const std::string section = "Dialogs\\QorUiPpMaterialAssignmentObject2_List";
  // Cancel has to come first. Nothing removes the section in between, so after an OK it would
  // still be there and the check for its absence would fail.
  ASSERT_EQ(runOnElement([](List&) {}, false), IDCANCEL);
  EXPECT_FALSE(layoutKept(section));
  ASSERT_EQ(runOnElement([](List&) {}, true), IDOK);
  EXPECT_TRUE(layoutKept(section));
}

class QorUiMaterialAssignmentRoundTrip : public QorUiMaterialAssignmentTest,
                                         public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiMaterialAssignmentRoundTrip, AnOverriddenMaterialOutlivesReopening)
{
  ASSERT_EQ(runOnElement(
                [](List& list) {
                  clickCell(list, list.toggleColumn(), 0);
                  pickMaterial(list, 0, "Oak");
                },
                true),
            IDOK);
  // Reading a file replaces the drawing's contents, so ids taken before it can't be relied on.
  // Handles are stored with the objects in the file, and they are used below to find the same four
  // objects again.
  const KyDbHandle elementHandle = element.handle(), oakHandle = materials["Oak"].handle(),
                   styleHandle = style.handle(), brickHandle = materials["Brick"].handle();
  const std::string path = tempPath(GetParam());
  ASSERT_EQ(std::string(GetParam()).ends_with(".dxf") ? db().dxfOut(path) : db().saveAs(path),
            Kymo::eOk);
  ASSERT_EQ(db().readDrawingFile(path), Kymo::eOk) << db().lastFileMessage();
  std::filesystem::remove(path);
  // Writes the new ids over the fixture's own members, because elementMaterial and styleMaterial
  // open whatever those hold.
  ASSERT_EQ(db().getKyDbObjectId(element, elementHandle), Kymo::eOk);
  ASSERT_EQ(db().getKyDbObjectId(materials["Oak"], oakHandle), Kymo::eOk);
  ASSERT_EQ(db().getKyDbObjectId(style, styleHandle), Kymo::eOk);
  ASSERT_EQ(db().getKyDbObjectId(materials["Brick"], brickHandle), Kymo::eOk);
  EXPECT_EQ(elementMaterial(), std::make_pair(materials["Oak"], true));
  EXPECT_EQ(styleMaterial(), materials["Brick"]);
}

INSTANTIATE_TEST_SUITE_P(Formats, QorUiMaterialAssignmentRoundTrip,
                         ::testing::Values(".qdf", ".dxf"), [](const auto& info) {
                           // Names may contain only letters, digits and underscores, so the
                           // extension can't be used with its dot.
                           return std::string(info.param).ends_with(".dxf") ? "dxf" : "qdf";
                         });

TEST_F(QorUiMaterialAssignmentTest, CancelLeavesTheSavedDrawingByteIdentical)
{
  const std::string before = tempPath("-before.qdf"), after = tempPath("-after.qdf");
  ASSERT_EQ(db().saveAs(before), Kymo::eOk);
  ASSERT_EQ(runOnElement(
                [](List& list) {
                  // Both changes are made before Cancel, an override and a picked material, so
                  // there is something to take back. Comparing whole files also catches leftovers
                  // that elementMaterial wouldn't show, such as an empty record.
                  clickCell(list, list.toggleColumn(), 0);
                  pickMaterial(list, 0, "Oak");
                },
                false),
            IDCANCEL);
  ASSERT_EQ(db().saveAs(after), Kymo::eOk);
  EXPECT_EQ(bytesOf(before), bytesOf(after));
  std::filesystem::remove(before);
  std::filesystem::remove(after);
}

// --- What the page hears as the selection changes ------------------------------

// What the page hears, in order, as the user changes the selection: the
// list answers the row's change itself and tells the page (code 0, with
// whether Edit is then enabled), which hears the rest.
struct SelectionCase {
  const char* name;
  std::function<void(List&)> actions;
  std::vector<Heard> heard;
};

// The same spot clickCell uses for a null column, returned as a point for actions that take more
// than one position.
POINT titlePoint(List& list, int row)
{
  RECT cell;
  list.getCellRect(list.materialColumn(), row, cell);
  return {list.titleRect().left + 4, cell.top + 3};
}

std::string at(POINT p)
{
  return std::to_string(p.x) + "," + std::to_string(p.y);
}

// The lambdas run only when a sheet calls them, so no list is needed while this table is set up. A
// row of -1 marks a step that belongs to no row, such as the header's focus.
const SelectionCase kSelectionCases[] = {
    {"aClickOnTheSelectedRowSelectsItAgain",
     [](List& list) { clickCell(list, nullptr, 0); },
     {{GLN_HEADERFOCUS, -1},
      {GLN_ROWCLICK, 0},
      {GLN_CURROW, 0},
      {0, 1},
      {GLN_CANEDIT, 0},
      {GLN_LBUTTONUP, 0}}},
    {"controlTakesTheRowOutAndEditIsDisabled",
     [](List& list) {
       // A drag that ends where it began acts as a click, and this action takes the held key as an
       // argument. Pressing Control is itself heard as a key message ahead of the mouse.
       const std::string p = at(titlePoint(list, 0));
       act({"drag", std::to_string(Page::kList), p, p, "control"});
     },
     {{GLN_KEYDOWN, 0},
      {GLN_HEADERFOCUS, -1},
      {GLN_ROWCLICK, 0},
      {GLN_CURROW, 0},
      {0, 0},
      {GLN_LBUTTONUP, 0}}},
    // The row stays selected (a value of a selected row keeps the selection);
    // the toggle tells the page once it has switched.
    {"theToggleKeepsTheRowAndTellsThePageOnce",
     [](List& list) { clickCell(list, list.toggleColumn(), 0); },
     {{GLN_HEADERFOCUS, -1}, {GLN_ROWCLICK, 0}, {GLN_CURCELL, 0}, {GLN_LBUTTONUP, 0}, {0, 1}}},
};

class QorUiMaterialAssignmentSelection : public QorUiMaterialAssignmentTest,
                                         public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(QorUiMaterialAssignmentSelection, TheMessagesInOrder)
{
  std::vector<Heard> heard;
  ASSERT_EQ(runOnElement(GetParam().actions, false, nullptr, &heard), IDCANCEL);
  // The whole sequence must match, so an extra, missing or reordered message fails the case even
  // if the final selection is right.
  EXPECT_EQ(heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiMaterialAssignmentSelection,
                         ::testing::ValuesIn(kSelectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
