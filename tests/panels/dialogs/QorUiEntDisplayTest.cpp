// QorUiEntDisplayTest.cpp - the entity-display sheet, its override page over
// the override list, the style sheet's override page and the
// external-reference display page, driven as the user drives them: clicks on
// a row's switch, the drawing default's question answered, configurations
// picked; the overrides survive saving and reopening in both formats, Cancel
// leaves the saved drawing as it was; the sheet takes its pages by its rules.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "KyUiPickDialogs.h"
#include "KyWinDriver.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispProps.h"
#include "QorDbDispPropsMass.h"
#include "QorDbDispRep.h"
#include "QorDbDispRepConfig.h"
#include "QorDbDispRepMassElem.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDbMaterialDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorDispComp.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorDriverSteps.h"
#include "QorGenericDbObject.h"
#include "QorListCtrlDispPropsEdit.h"
#include "QorOverride.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorSpaces.h"
#include "QorSymbolTables.h"
#include "QorTestDxf.h"
#include "QorUiPpDispPropsComp.h"
#include "QorUiPpDispPropsKymo.h"
#include "QorUiPpDisplayPropsOverride.h"
#include "QorUiPpMaterialAssignment.h"
#include "QorUiPpXrefDisplay.h"
#include "QorUiPsEntDisplay.h"
#include "QorUiPsFloatingViewerBased.h"
#include "QorVerbixServices.h"

namespace {

constexpr const char* kEntityDisplay = "Entity Display";
constexpr const char* kStyleCaption = "Properties - Brick";
constexpr const char* kOverrideTab = "Display Properties";
const std::string kListId = std::to_string(QorUiPpDisplayPropsOverride::kListPlaceholder);

/// Hands the user's actions to the window system one by one, each made when
/// it is due, so that a click can aim at a cell of a list that exists only
/// once the sheet is open.
class LiveScript {
public:
  using Step = std::function<KyWinAction()>;
  // The queue is handed over while still empty and filled by then() afterwards, so the feed works
  // on mSteps itself. A copied script would have a queue of its own that nobody reads, hence the
  // deleted copies.
  LiveScript() { qorFeedDriverSteps(mSteps); }
  // Unhooks the source while mSteps still exists, since members are destroyed after this body. A
  // script must therefore live until the DoModal it drives has returned.
  ~LiveScript() { KyWinDriver::instance().setSource(nullptr); }
  LiveScript(const LiveScript&) = delete;
  LiveScript& operator=(const LiveScript&) = delete;
  // For an action known beforehand: it is wrapped in a step that returns it unchanged.
  LiveScript& then(KyWinAction action)
  {
    mSteps.push_back([action] { return action; });
    return *this;
  }
  // The function is called when its turn comes, not when it is chained, so it can read the open
  // window and put what it finds into variables of the test. Those are captured by reference and
  // must outlive the DoModal call.
  LiveScript& then(Step step)
  {
    mSteps.push_back(std::move(step));
    return *this;
  }

private:
  std::deque<Step> mSteps;
};

/// The row of the list whose representation is of the class; -1 for none.
int rowOf(const QorListCtrlDispPropsEdit& list, const KyRxClass* repClass)
{
  // Each row carries its representation as the row item; a row without one is passed over. The
  // class must match exactly, so a representation of a derived class does not count.
  for (int row = 0; row < list.getRowCount(); ++row)
    if (const auto* rep = reinterpret_cast<const QorDbDispRep*>(list.getRowItem(row));
        rep && rep->isA() == repClass)
      return row;
  return -1;
}

/// A click at the middle of a cell of the list, as the user gives it.
KyWinAction clickCell(QorListCtrlDispPropsEdit& list, int key, const KyRxClass* repClass)
{
  RECT cell{};
  // The class must have a row in the list, and the list must exist: called inside a step, not
  // while the script is being put together. A cell from 100 to 140 across and 20 to 36 down is
  // clicked at 120,28.
  list.getCellRect(list.columnOfKey(key), rowOf(list, repClass), cell);
  const int x = (cell.left + cell.right) / 2, y = (cell.top + cell.bottom) / 2;
  return {"mouse", std::to_string(list.GetDlgCtrlID()),
          std::to_string(x) + "," + std::to_string(y)};
}

// What one row shows: the label in effect and the picture of its switch, which tests compare with
// the list's onImage() and offImage(). An image of -1 means that none was read.
struct RowShown {
  std::string label;
  int image = -1;
  bool operator==(const RowShown&) const = default;
  // googletest finds this by the argument's type and uses it in failure messages in place of a
  // dump of bytes.
  friend void PrintTo(const RowShown& shown, std::ostream* out)
  {
    *out << '"' << shown.label << "\" image " << shown.image;
  }
};

/// The heading of the column of switches, which names the level they switch.
std::string switchHeading(const QorListCtrlDispPropsEdit& list)
{
  return list.getColumnTitle(list.columnOfKey(QorListCtrlDispPropsEdit::kSwitchKey));
}

RowShown shownIn(QorListCtrlDispPropsEdit& list, const KyRxClass* repClass)
{
  // The label is read as text, but the switch has no text, so its picture is taken from the cell's
  // value.
  const int row = rowOf(list, repClass);
  RowShown shown;
  list.getItemText(list.columnOfKey(QorListCtrlDispPropsEdit::kLabelKey), row, shown.label);
  CLgcData cell;
  list.getItemValue(list.columnOfKey(QorListCtrlDispPropsEdit::kSwitchKey), row, cell);
  shown.image = cell.image;
  return shown;
}

const KyRxClass* planRep()
{
  return QorDbDispRepMassElemSchem::desc();
}

// Gives each test a drawing with a style "Brick" and two mass elements of that style. Tests edit
// the first box and use the second to see that others are left alone.
class QorUiEntDisplayTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The driver is shared by the whole process, so steps and handlers left by an earlier test are
    // cleared first. The failure handler is set after that, or the reset could take it away again.
    KyWinDriver::instance().reset();
    // Scripted actions run inside the sheet's modal loop, where no assertion of the test can see
    // them fail; this turns such a failure into one of the test.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // The cases drive the override page on its own; those of the editor put it back.
    mVerbix = QorVerbixServices::existingInstance();
    ASSERT_NE(mVerbix, nullptr);
    // The editor is kept in mEditor and taken out of the services. With none installed, switching
    // an override on opens no further sheet, so scripts need no steps for one.
    mEditor = mVerbix->dispPropsEditor();
    mVerbix->setDispPropsEditor(nullptr);
    QorDictMassElemStyle styles(&db());
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Brick", styles.createRecord(), &brick), Kymo::eOk);
    for (int i = 0; i < 2; ++i) {
      auto box = QorDbMassElem::create(kQorMassElemBox);
      box->setStyleId(brick);
      KyDbObjectId id;
      ASSERT_EQ(qorAppendToCurrentSpace(std::move(box), id), Kymo::eOk);
      boxes.push_back(id);
    }
  }
  void TearDown() override
  {
    // SetUp may have stopped before the services were found, hence the check. The editor goes back
    // because the services object outlives this test.
    if (mVerbix)
      mVerbix->setDispPropsEditor(mEditor);
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  KyDbObjectId repId(const KyRxClass* repClass) const
  {
    QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(&db());
    KyDbObjectId id;
    EXPECT_EQ(manager->getDispRepId(repClass, id), Kymo::eOk);
    return id;
  }
  /// The display properties with which the object overrides the plan
  /// representation; null when it has no such override.
  KyDbObjectId planOverride(const KyDbObjectId& objectId) const
  {
    // Null is also the answer when the representation or the object can't be opened, so a test
    // that expects null relies on both being readable. The guards close both on return.
    KyDbOpenGuard<QorDbDispRep> rep(repId(planRep()), KyDbOpenMode::eForRead);
    KyDbOpenGuard<KyDbObject> object(objectId, KyDbOpenMode::eForRead);
    KyDbObjectId props;
    return rep && object && rep->findOverrideDispPropsId(object.get(), props) ? props
                                                                              : KyDbObjectId();
  }
  static QorUiPpDisplayPropsOverride* overridePageOf(const QorUiPsObject& sheet)
  {
    // Finds the first page of the type, whatever its place in the sheet. The sheet owns the page,
    // so the pointer is good as long as the sheet lives.
    for (const auto& page : sheet.pages())
      if (auto* found = dynamic_cast<QorUiPpDisplayPropsOverride*>(page.get()))
        return found;
    return nullptr;
  }
  std::string tempPath(const std::string& suffix) const
  {
    // The process id keeps test programs running side by side apart. Within one process the same
    // suffix gives the same path, so each user removes its file.
    return (std::filesystem::temp_directory_path() /
            ("o146-entdisplay-" + std::to_string(::getpid()) + suffix))
        .string();
  }
  static std::string bytesOf(const std::string& path)
  {
    // Binary mode, so that no line ending is changed on the way and two files compare byte by
    // byte.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  /// Saves in the format of the suffix and reads the file back into the drawing.
  void saveAndReopen(const std::string& suffix)
  {
    // Reading a file replaces the drawing's objects and with them their ids, while handles are
    // stored in the file. The handles are noted first and turned into new ids at the end. Any
    // other id a test took before this call must not be used after it.
    std::vector<KyDbHandle> handles;
    for (const KyDbObjectId& id : boxes)
      handles.push_back(id.handle());
    const KyDbHandle styleHandle = brick.handle();
    const std::string path = tempPath(suffix);
    ASSERT_EQ(suffix.ends_with(".dxf") ? db().dxfOut(path) : db().saveAs(path), Kymo::eOk);
    ASSERT_EQ(db().readDrawingFile(path), Kymo::eOk) << db().lastFileMessage();
    std::filesystem::remove(path);
    // Writes the new ids over the old ones in boxes and brick, so tests can go on using both
    // members.
    for (std::size_t i = 0; i < handles.size(); ++i)
      ASSERT_EQ(db().getKyDbObjectId(boxes[i], handles[i]), Kymo::eOk);
    ASSERT_EQ(db().getKyDbObjectId(brick, styleHandle), Kymo::eOk);
  }
  /// The entity-display sheet on the first box, the plan row's switch
  /// clicked as often as asked, then the button.
  INT_PTR clickPlanSwitch(int clicks, int button)
  {
    QorUiPsEntDisplay sheet(nullptr, KyDbObjectIdArray{boxes[0]});
    QorUiPpDisplayPropsOverride* page = overridePageOf(sheet);
    EXPECT_NE(page, nullptr);
    // Declared after the sheet and so destroyed before it: the steps hold a pointer to a page the
    // sheet owns.
    LiveScript script;
    script.then({"window", kEntityDisplay});
    script.then({"select", std::to_string(AFX_IDC_TAB_CONTROL), kOverrideTab});
    // The cell is looked up afresh for each click, when its turn comes. Two clicks switch on and
    // off again.
    for (int i = 0; i < clicks; ++i)
      script.then([page] {
        return clickCell(page->overrideList(), QorListCtrlDispPropsEdit::kSwitchKey, planRep());
      });
    script.then({"click", std::to_string(button)});
    return sheet.DoModal();
  }
  KyDbDatabase& db() const { return *mDocument->database(); }
  QorPanelsResourceDir mResources;
  KyDbObjectId brick;
  KyDbObjectIdArray boxes;
  QorVerbixServices* mVerbix = nullptr;
  QorDispPropsEditor* mEditor = nullptr;
};

// --- The pages the entity-display sheet takes ------------------------------------------

TEST_F(QorUiEntDisplayTest, OneMassElementGetsMaterialsAndTheOverridePageBeforeTheHostProperties)
{
  QorUiPsEntDisplay sheet(nullptr, KyDbObjectIdArray{boxes[0]});
  // Stops the test on another number of pages, as the lines below index the first three without a
  // check.
  ASSERT_EQ(sheet.pages().size(), 3u);
  EXPECT_NE(dynamic_cast<QorUiPpMaterialAssignment*>(sheet.pages()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiPpDisplayPropsOverride*>(sheet.pages()[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiPpDispPropsKymo*>(sheet.pages()[2].get()), nullptr);
  EXPECT_EQ(sheet.sheetName(), "ENTDISPLAY");
  EXPECT_EQ(sheet.isGenericSheet(), 1);
  EXPECT_EQ(sheet.resizable(), 0);
}

TEST_F(QorUiEntDisplayTest, TwoIdsALineAndAnOpenEntityGetOnlyTheHostProperties)
{
  auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 0, 0));
  KyDbObjectId lineId;
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(line), lineId), Kymo::eOk);
  // Stays open until the end of the test, so the case of the two mass elements also runs with the
  // second of them open for write. The third case passes the open entity itself instead of an id.
  KyDbOpenGuard<KyDbEntity> open(boxes[1], KyDbOpenMode::eForWrite);
  struct Case {
    const char* name;
    // A function rather than a finished sheet, so that each sheet is built inside its own trace
    // and destroyed before the next one is made.
    std::function<std::unique_ptr<QorUiPsEntDisplay>()> make;
  } const cases[] = {
      {"two mass elements", [&] { return std::make_unique<QorUiPsEntDisplay>(nullptr, boxes); }},
      {"a line",
       [&] { return std::make_unique<QorUiPsEntDisplay>(nullptr, KyDbObjectIdArray{lineId}); }},
      {"an open mass element",
       [&] { return std::make_unique<QorUiPsEntDisplay>(nullptr, open.get()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<QorUiPsEntDisplay> sheet = c.make();
    ASSERT_EQ(sheet->pages().size(), 1u);
    EXPECT_NE(dynamic_cast<QorUiPpDispPropsKymo*>(sheet->pages()[0].get()), nullptr);
  }
}

// --- Switching overrides through the override page -------------------------------------

class QorUiEntDisplayRoundTrip : public QorUiEntDisplayTest,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiEntDisplayRoundTrip, AnOverrideSwitchedOnIsKeptInTheSavedDrawing)
{
  // The new box must start without an override, or the single click below would switch one off
  // instead of on.
  ASSERT_TRUE(planOverride(boxes[0]).isNull());
  ASSERT_EQ(clickPlanSwitch(1, IDOK), IDOK);
  const KyDbObjectId made = planOverride(boxes[0]);
  ASSERT_FALSE(made.isNull()) << "the element overrides the plan representation";
  EXPECT_TRUE(planOverride(boxes[1]).isNull()) << "the other element is left alone";
  EXPECT_TRUE(planOverride(brick).isNull()) << "the style is left alone";
  saveAndReopen(GetParam());
  const KyDbObjectId reopened = planOverride(boxes[0]);
  ASSERT_FALSE(reopened.isNull());
  // An id alone could point to nothing after reopening; that it opens as display properties shows
  // that the object was saved too.
  KyDbOpenGuard<QorDbDispProps> props(reopened, KyDbOpenMode::eForRead);
  EXPECT_TRUE(props) << "the override's display properties are there";
}

// Switched on, a new override opens in the display-properties sheet the
// panel module gives the override editors: OK there keeps the override,
// Cancel takes it back.
TEST_F(QorUiEntDisplayTest, ANewOverrideOpensInTheDisplayPropertiesSheet)
{
  ASSERT_NE(mEditor, nullptr) << "the panel module installs its sheet";
  mVerbix->setDispPropsEditor(mEditor);
  // Cancel comes first and leaves the box without an override, so the OK round starts from the
  // same state and its click switches on again.
  for (const int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    QorUiPsEntDisplay sheet(nullptr, KyDbObjectIdArray{boxes[0]});
    QorUiPpDisplayPropsOverride* page = overridePageOf(sheet);
    ASSERT_NE(page, nullptr);
    std::string editorCaption;
    LiveScript script;
    script.then({"window", kEntityDisplay})
        .then({"select", std::to_string(AFX_IDC_TAB_CONTROL), kOverrideTab})
        .then([page] {
          return clickCell(page->overrideList(), QorListCtrlDispPropsEdit::kSwitchKey, planRep());
        })
        .then([&, answer] {
          // At this step the active window is the editor's sheet, opened by the click before. Its
          // caption is noted here because it is gone once DoModal returns.
          char text[256] = "";
          ::GetWindowText(::GetActiveWindow(), text, sizeof text);
          editorCaption = text;
          // Closes the editor with the answer under test; the last step then closes the
          // entity-display sheet with OK in both rounds. What happens to the override is thus
          // decided by the editor's answer alone.
          return KyWinAction{"click", std::to_string(answer)};
        })
        .then({"click", std::to_string(IDOK)});
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(editorCaption.starts_with("Display Properties")) << editorCaption;
    EXPECT_EQ(planOverride(boxes[0]).isNull(), answer == IDCANCEL);
  }
}

// On the element's entity-display sheet the user overrides a component's
// material and turns the override back (the style's material returns),
// then switches the plan override on and sets a component's colour in the
// grid of the display-properties sheet it opens; both stay after reopening.
TEST_P(QorUiEntDisplayRoundTrip, AMaterialTurnedBackAndAColourSetInTheOverridesGridAreKept)
{
  mVerbix->setDispPropsEditor(mEditor);
  KyDbObjectId brickMaterial, oak;
  ASSERT_TRUE(qorCreateMaterialDef(&db(), "Brick", brickMaterial));
  ASSERT_TRUE(qorCreateMaterialDef(&db(), "Oak", oak));
  {
    // The block closes the style again before the sheet is made, so the sheet doesn't meet it open
    // for write.
    KyDbOpenGuard<QorDbMassElemStyle> style(brick, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setMaterialId(brickMaterial), Kymo::eOk);
  }
  // Reads from the drawing each time it is called: the material in effect for component 1 and
  // whether the element itself overrides it.
  const auto material = [&] {
    KyDbOpenGuard<QorDbMassElem> box(boxes[0], KyDbOpenMode::eForRead);
    bool overridden = false;
    const KyDbObjectId id = box->componentMaterial(1, overridden);
    return std::make_pair(id, overridden);
  };
  QorUiPsEntDisplay sheet(nullptr, KyDbObjectIdArray{boxes[0]});
  auto* materials = dynamic_cast<QorUiPpMaterialAssignment*>(sheet.pages()[0].get());
  QorUiPpDisplayPropsOverride* page = overridePageOf(sheet);
  ASSERT_TRUE(materials && page);
  // Clicks a few pixels inside the top left corner of the first row's toggle cell. The cell is
  // measured at each call, since the list has no layout before the sheet is open.
  const auto toggle = [materials] {
    QorListCtrlMaterialsEdit& list = materials->list();
    RECT cell;
    list.getCellRect(list.toggleColumn(), 0, cell);
    return KyWinAction{"mouse", std::to_string(QorUiPpMaterialAssignment::kList),
                       std::to_string(cell.left + 4) + "," + std::to_string(cell.top + 3)};
  };
  std::string overriddenSource;
  LiveScript script;
  // The first toggle sets the material override and the second takes it back, after which the plan
  // switch opens the display-properties sheet. In its grid, two steps right and Space free the
  // colour from the material; four steps right and Space open the colour picker. The three OK
  // clicks at the end close the picker, the display-properties sheet and the entity-display sheet,
  // in that order.
  script.then({"window", kEntityDisplay})
      .then(toggle)
      .then([&] {
        // Runs between the two toggles: it notes the source shown while the override is on, then
        // returns the click that turns it off.
        QorListCtrlMaterialsEdit& list = materials->list();
        list.getItemText(list.sourceColumn(), 0, overriddenSource);
        return toggle();
      })
      .then({"select", std::to_string(AFX_IDC_TAB_CONTROL), kOverrideTab})
      .then([page] {
        return clickCell(page->overrideList(), QorListCtrlDispPropsEdit::kSwitchKey, planRep());
      })
      // The grid of the display-properties sheet: the first row's colour
      // taken off the material, then picked.
      .then({"mouse", std::to_string(QorUiPpDispPropsGrid::kGrid), "10,28"})
      .then({"key", "Right"})
      .then({"key", "Right"})
      .then({"key", "Space"})
      .then({"mouse", std::to_string(QorUiPpDispPropsGrid::kGrid), "10,28"})
      .then({"key", "Right"})
      .then({"key", "Right"})
      .then({"key", "Right"})
      .then({"key", "Right"})
      .then({"key", "Space"})
      .then({"set", std::to_string(KYUI_IDC_PICK_VALUE), "5"})
      .then({"click", std::to_string(IDOK)})
      .then({"click", std::to_string(IDOK)})
      .then({"click", std::to_string(IDOK)});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(overriddenSource.ends_with("Override")) << overriddenSource;
  // Looks the override up anew at each call, because its id is another one after reopening.
  const auto colourOfOverride = [&] {
    KyDbOpenGuard<QorDbDispProps> props(planOverride(boxes[0]), KyDbOpenMode::eForRead);
    std::vector<std::string> names;
    std::vector<QorDispComp*> components;
    // When the override can't be opened the list stays empty and the result is -1, which can't be
    // mistaken for the colour 5.
    if (props)
      props->getListedDispComponents(names, components);
    // The grid's first row: the first entity component listed.
    for (QorDispComp* component : components)
      if (const auto* entity = QorDispCompEnt::cast(component))
        return int(entity->colorIndex());
    return -1;
  };
  EXPECT_EQ(material(), std::make_pair(brickMaterial, false));
  EXPECT_EQ(colourOfOverride(), 5);
  saveAndReopen(GetParam());
  // Just the flag is compared here: brickMaterial was taken before the file was read back and is
  // no id of the reopened drawing.
  EXPECT_EQ(material().second, false) << "the style's material, no override";
  EXPECT_EQ(colourOfOverride(), 5);
}

INSTANTIATE_TEST_SUITE_P(Formats, QorUiEntDisplayRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) {
                           // A test name can't hold a dot, so ".qdf" and ".dxf" appear as "qdf"
                           // and "dxf".
                           return std::string(info.param).ends_with(".dxf") ? "dxf" : "qdf";
                         });

TEST_F(QorUiEntDisplayTest, TheSelectedEntryIsTheOneInEffectOnTheCurrentRow)
{
  QorUiPsEntDisplay sheet(nullptr, KyDbObjectIdArray{boxes[0]});
  QorUiPpDisplayPropsOverride* page = overridePageOf(sheet);
  // The starting value tells a label that was never read from one that came back empty.
  std::string before, after = "untouched";
  LiveScript script;
  script.then({"window", kEntityDisplay})
      .then({"select", std::to_string(AFX_IDC_TAB_CONTROL), kOverrideTab})
      .then([&] {
        // Read before the click, while no override exists and the drawing default is what the
        // current row shows. The page is asked here and the list in the next step, so both ways to
        // the entry in effect are covered.
        before = page->selectedEntry() ? page->selectedEntry()->label : "none";
        return clickCell(page->overrideList(), QorListCtrlDispPropsEdit::kSwitchKey, planRep());
      })
      .then([&] {
        page->overrideList().getCurrentLabel(after);
        return KyWinAction{"click", std::to_string(IDCANCEL)};
      });
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(before, "Drawing Default");
  EXPECT_EQ(after, "Mass Element Override");
}

TEST_F(QorUiEntDisplayTest, ASecondClickSwitchesTheNewOverrideOffAgain)
{
  ASSERT_EQ(clickPlanSwitch(2, IDOK), IDOK);
  EXPECT_TRUE(planOverride(boxes[0]).isNull());
}

TEST_F(QorUiEntDisplayTest, AnOverrideSwitchedOffIsRemovedAndItsPropertiesDropped)
{
  ASSERT_EQ(clickPlanSwitch(1, IDOK), IDOK);
  const KyDbObjectId props = planOverride(boxes[0]);
  ASSERT_FALSE(props.isNull());
  // A second sheet on the same box. The first one's OK has already put the override into the
  // drawing, so this click switches off a stored override and not one made in the same sheet.
  ASSERT_EQ(clickPlanSwitch(1, IDOK), IDOK);
  EXPECT_TRUE(planOverride(boxes[0]).isNull());
  KyDbObject* dropped = nullptr;
  // The last argument lets an erased object be opened; without it the open would fail and the test
  // could not tell erased from missing.
  ASSERT_EQ(kyDbOpenObject(dropped, props, KyDbOpenMode::eForRead, true), Kymo::eOk);
  EXPECT_TRUE(dropped->isErased());
  // Opened without a guard, so it has to be closed by hand.
  dropped->close();
}

// The aborted transaction keeps the handles its new objects took, as the
// host does, so the header's next handle is left out of the comparison.
TEST_F(QorUiEntDisplayTest, CancelLeavesTheSavedDrawingAsItWas)
{
  // As a drawing that was drawn once: its representation records are all made.
  QorCoreServices::existingInstance()->dispRepMgr(&db())->prepareForQuery();
  const std::string before = tempPath("-before.dxf"), after = tempPath("-after.dxf");
  ASSERT_EQ(db().dxfOut(before), Kymo::eOk);
  ASSERT_EQ(clickPlanSwitch(1, IDCANCEL), IDCANCEL);
  EXPECT_TRUE(planOverride(boxes[0]).isNull());
  ASSERT_EQ(db().dxfOut(after), Kymo::eOk);
  // Compared with == inside EXPECT_TRUE, so that a failure doesn't print two whole drawings into
  // the log.
  EXPECT_TRUE(qorDxfWithoutHandleSeed(bytesOf(before)) == qorDxfWithoutHandleSeed(bytesOf(after)))
      << "the saved drawing changed";
  std::filesystem::remove(before);
  std::filesystem::remove(after);
}

// --- The style sheet's override page ---------------------------------------------------

struct StyleSheet : QorUiPsStyleBased {
  explicit StyleSheet(const KyDbObjectIdArray& ids, const KyRxClass* entityClass)
      : QorUiPsStyleBased(qorPanelsApp(), 23348, nullptr, "MASSSTYLE", ids, 0, 3)
  {
    // The pages become tabs in the order they are added, so the general page is tab "#0", which
    // the renaming test selects. The entity class passed on decides which representations the
    // override page lists.
    addGeneralDictPage();
    addCustomPages();
    addDisplayPropsOverridePage(entityClass);
  }
};

TEST_F(QorUiEntDisplayTest, AStyleOverrideIsEditedInTheStyleSheetAndOnlyShownOnTheElement)
{
  {
    // The block ends the style sheet before the element's sheet opens. Within it the page can
    // still be asked after DoModal, because the sheet object owns it.
    StyleSheet sheet({brick}, QorDbMassElem::desc());
    QorUiPpDisplayPropsOverride* page = sheet.overridePage();
    ASSERT_NE(page, nullptr);
    RowShown before, after;
    std::string heading;
    LiveScript script;
    script.then({"window", kStyleCaption})
        .then({"select", std::to_string(AFX_IDC_TAB_CONTROL), kOverrideTab})
        .then([&] {
          before = shownIn(page->overrideList(), planRep());
          heading = switchHeading(page->overrideList());
          return clickCell(page->overrideList(), QorListCtrlDispPropsEdit::kSwitchKey, planRep());
        })
        .then([&] {
          after = shownIn(page->overrideList(), planRep());
          return KyWinAction{"click", std::to_string(IDOK)};
        });
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(page->overrideList().isStyleEdit());
    EXPECT_EQ(heading, "Style Override");
    EXPECT_EQ(before, (RowShown{"Drawing Default", page->overrideList().offImage()}));
    EXPECT_EQ(after,
              (RowShown{"Mass Element Style Override - Brick", page->overrideList().onImage()}));
  }
  // The override now belongs to the style itself, put there by the style sheet's OK. The element's
  // sheet below is opened on the first box, which has the style but no override of its own.
  EXPECT_FALSE(planOverride(brick).isNull());
  QorUiPsEntDisplay sheet(nullptr, KyDbObjectIdArray{boxes[0]});
  QorUiPpDisplayPropsOverride* page = overridePageOf(sheet);
  RowShown onElement;
  std::string heading;
  LiveScript script;
  script.then({"window", kEntityDisplay})
      .then({"select", std::to_string(AFX_IDC_TAB_CONTROL), kOverrideTab})
      .then([&] {
        onElement = shownIn(page->overrideList(), planRep());
        heading = switchHeading(page->overrideList());
        return KyWinAction{"click", std::to_string(IDCANCEL)};
      });
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_FALSE(page->overrideList().isStyleEdit());
  EXPECT_EQ(heading, "Override");
  // The label names what is in effect, here the style's override, while the switch shows whether
  // the element has one of its own. The two can differ, as they do here.
  EXPECT_EQ(onElement,
            (RowShown{"Mass Element Style Override - Brick", page->overrideList().offImage()}))
      << "styles are edited in style sheets";
}

TEST_F(QorUiEntDisplayTest, RenamingTheStyleRenamesItsEntries)
{
  StyleSheet sheet({brick}, QorDbMassElem::desc());
  QorUiPpDisplayPropsOverride* page = sheet.overridePage();
  RowShown renamed;
  LiveScript script;
  // The switch is set first, so there is a style entry to rename. The Tab key moves the focus out
  // of the name box, which makes the sheet take the new name over; setting the text alone isn't
  // enough for that.
  script.then({"window", kStyleCaption})
      .then({"select", std::to_string(AFX_IDC_TAB_CONTROL), kOverrideTab})
      .then([page] {
        return clickCell(page->overrideList(), QorListCtrlDispPropsEdit::kSwitchKey, planRep());
      })
      .then({"select", std::to_string(AFX_IDC_TAB_CONTROL), "#0"})
      .then({"set", "22923", "Stone"})
      .then({"key", "Tab"})
      .then([&] {
        // The label is read while the general tab is in front, so the entries must have been
        // renamed at once and not on the next visit to their page.
        renamed = shownIn(page->overrideList(), planRep());
        return KyWinAction{"click", std::to_string(IDCANCEL)};
      });
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(renamed.label, "Mass Element Style Override - Stone");
}

TEST_F(QorUiEntDisplayTest, TheStyleSheetAddsTheOverridePageOnce)
{
  StyleSheet sheet({brick}, QorDbMassElem::desc());
  const std::size_t pages = sheet.pages().size();
  // Adding the page a second time raises a message box; its answer has to be queued before the
  // call, which doesn't return until the box is closed.
  KyWinScript().answer("ok");
  sheet.addDisplayPropsOverridePage(QorDbMassElem::desc());
  EXPECT_EQ(sheet.pages().size(), pages);
  StyleSheet two({brick, boxes[0]}, QorDbMassElem::desc());
  EXPECT_EQ(two.overridePage(), nullptr) << "a style sheet on two ids has no style";
}

TEST_F(QorUiEntDisplayTest, AClassWithoutRepresentationsEndsTheSheetAfterSayingSo)
{
  StyleSheet sheet({brick}, KyDbLine::desc());
  // The page is added even for a class with nothing to list; the message comes later, when its tab
  // is selected.
  ASSERT_NE(sheet.overridePage(), nullptr);
  KyWinScript().window(kStyleCaption).select(AFX_IDC_TAB_CONTROL, kOverrideTab).answer("ok");
  // The script answers just the message and clicks no Cancel, so IDCANCEL shows that the sheet
  // closed itself.
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(planOverride(brick).isNull());
}

// --- The override list on its own: the drawing default and the notifications ------------

/// A parent that records the list's notifications it hears, in order.
class Recorder : public CWnd {
public:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
  {
    // The base class gets the notification first; what it handles is not recorded.
    if (CWnd::OnNotify(wParam, lParam, result))
      return TRUE;
    const auto* record = reinterpret_cast<const GLNMHDR*>(lParam);
    // Drawing and measuring are asked for whenever the list repaints, as often as it happens to,
    // so they would make the recorded order unpredictable.
    if (record->hdr.code != GLN_DRAWCELL && record->hdr.code != GLN_MEASURECELL)
      heard.push_back({record->hdr.code, record->row});
    // FALSE says that the parent has not dealt with it, so the list goes on with its own
    // behaviour.
    return FALSE;
  }
  struct Step {
    UINT code;
    int row;
    bool operator==(const Step&) const = default;
    // The codes are printed in hexadecimal. The stream is set back to decimal for the row, or row
    // 10 would read as "a".
    friend void PrintTo(const Step& step, std::ostream* out)
    {
      *out << std::hex << "0x" << step.code << std::dec << " row " << step.row;
    }
  };
  std::vector<Step> heard;
};
using Steps = std::vector<Recorder::Step>;

// Puts the list into a plain parent window without a sheet around it. A transaction is started for
// each test and aborted at its end, so what a test changes inside it is undone.
class QorUiOverrideListTest : public QorUiEntDisplayTest {
protected:
  void SetUp() override
  {
    QorUiEntDisplayTest::SetUp();
    QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(&db());
    ASSERT_EQ(manager->getDispRepsByObjectClass(reps), Kymo::eOk);
    planRepId = repId(planRep());
    WNDCLASSEX wc;
    // A window class is registered once per process, while SetUp runs for every test; registering
    // the name again would fail.
    if (!GetClassInfoEx(nullptr, "QorOverrideListParent", &wc)) {
      wc = WNDCLASSEX();
      wc.lpfnWndProc = ::DefWindowProc;
      wc.lpszClassName = "QorOverrideListParent";
      RegisterClassEx(&wc);
    }
    ASSERT_TRUE(parent.CreateEx(0, "QorOverrideListParent", "Overrides", WS_OVERLAPPED | WS_VISIBLE,
                                RECT{0, 0, 600, 300}, nullptr, 0));
    // The list and the helpers below open their objects in the current transaction, so one must be
    // running before open() is called.
    db().transactionManager()->startTransaction();
  }
  void TearDown() override
  {
    // The count is checked because SetUp may have stopped before it started the transaction. The
    // list's window goes next, then its parent's, so that no child is left to a destroyed parent.
    if (db().transactionManager()->numActiveTransactions() > 0)
      db().transactionManager()->abortTransaction();
    if (list)
      list->DestroyWindow();
    parent.DestroyWindow();
    QorUiEntDisplayTest::TearDown();
  }
  /// The list (or the one made) over the mass elements' representations, for
  /// the object (none: only drawing defaults).
  QorListCtrlDispPropsEdit& open(KyDbObject* object,
                                 std::unique_ptr<QorListCtrlDispPropsEdit> made = nullptr)
  {
    // A test may open several lists one after the other; the window of the last one goes before
    // its object is replaced below.
    if (list)
      list->DestroyWindow();
    list = made ? std::move(made)
                : std::make_unique<QorListCtrlDispPropsEdit>(QorDbMassElem::desc(), &reps);
    EXPECT_TRUE(list->create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 580, 280}, &parent, 31));
    // The object must be set before the entries are loaded, since it decides which levels a row
    // gets; initialize() comes last and works on the loaded entries.
    list->setObject(object);
    list->loadEntries();
    list->initialize();
    // Creating and filling the list notifies the parent too. Cleared here, the record holds just
    // what the test does afterwards.
    parent.heard.clear();
    return *list;
  }
  void act(const KyWinAction& action)
  {
    std::string out, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, out, error)) << error;
    // Handles the messages the action left in the queue, so that the list is up to date when the
    // next line of the test looks at it.
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
      ::DispatchMessage(&msg);
  }
  /// The plan representation's default display properties, read in the list's transaction.
  KyDbObjectId planDefaults() const
  {
    // Reads through the running transaction, so it sees changes that are applied but not yet
    // committed.
    QorDbDispRep* rep = nullptr;
    EXPECT_EQ(QorDbDispRep::openInTransaction(rep, planRepId, KyDbOpenMode::eForRead), Kymo::eOk);
    return rep ? rep->dispPropsId() : KyDbObjectId();
  }
  /// Plan display properties opened in the list's transaction; null when they don't open.
  static QorDbDispPropsMassElem* planProps(KyDbObjectId id, KyDbOpenMode mode)
  {
    KyDbObject* props = nullptr;
    // The cast gives null for properties of another class, so callers need just one check for both
    // cases.
    return qorOpenObjectInTransaction(props, id, mode) == Kymo::eOk
               ? QorDbDispPropsMassElem::cast(props)
               : nullptr;
  }
  // The lists keep the address of this array, so it must not change while one is open. Declared
  // before list, it is also destroyed after it.
  QorRxClassToObjectIdArray reps;
  KyDbObjectId planRepId;
  Recorder parent;
  std::unique_ptr<QorListCtrlDispPropsEdit> list;
};

TEST_F(QorUiOverrideListTest, AnsweringNoKeepsTheDrawingDefaultAndYesDropsItOnApply)
{
  const KyDbObjectId defaults = planDefaults();
  ASSERT_FALSE(defaults.isNull());
  QorListCtrlDispPropsEdit& overrides = open(nullptr);
  const RowShown drawingDefault{"Drawing Default", overrides.offImage()};
  ASSERT_EQ(shownIn(overrides, planRep()), drawingDefault) << "not to be edited here";
  // The first click takes the drawing default, which is on already; the second switches it off.
  act(clickCell(overrides, QorListCtrlDispPropsEdit::kSwitchKey, planRep()));
  ASSERT_EQ(shownIn(overrides, planRep()), (RowShown{"Drawing Default", overrides.onImage()}));
  // The answer is queued before the click, because the question comes up during the click and
  // holds it until it is answered.
  KyWinScript().answer("no");
  act(clickCell(overrides, QorListCtrlDispPropsEdit::kSwitchKey, planRep()));
  EXPECT_EQ(shownIn(overrides, planRep()), (RowShown{"Drawing Default", overrides.onImage()}));
  // The drawing default is the last entry of a row, behind those of the element and its style.
  EXPECT_TRUE(overrides.entriesOfRow(rowOf(overrides, planRep())).back()->overrideOn);
  overrides.apply();
  EXPECT_EQ(planDefaults(), defaults) << "No changes nothing";
  KyWinScript().answer("yes");
  act(clickCell(overrides, QorListCtrlDispPropsEdit::kSwitchKey, planRep()));
  EXPECT_FALSE(overrides.entriesOfRow(rowOf(overrides, planRep())).back()->overrideOn);
  overrides.apply();
  // The switch alone changed just the list's entry; it is apply() that takes the defaults from the
  // representation.
  EXPECT_TRUE(planDefaults().isNull());
}

TEST_F(QorUiOverrideListTest, ARepresentationWithoutDefaultsGetsNewOnesFiled)
{
  QorDbDispRep* rep = nullptr;
  ASSERT_EQ(QorDbDispRep::openInTransaction(rep, planRepId, KyDbOpenMode::eForWrite), Kymo::eOk);
  const KyDbObjectId old = rep->dispPropsId();
  // Takes the defaults away inside the transaction, before the list exists. Opening the list is
  // then what makes new ones, without any click or apply().
  ASSERT_EQ(rep->setDispPropsId(KyDbObjectId()), Kymo::eOk);
  QorListCtrlDispPropsEdit& overrides = open(nullptr);
  const KyDbObjectId made = planDefaults();
  EXPECT_FALSE(made.isNull());
  EXPECT_NE(made, old);
  EXPECT_TRUE(overrides.entriesOfRow(rowOf(overrides, planRep())).back()->overrideOn);
  KyDbDictionary* defaults = qorOpenNamedDictionary("QOR_DISPLAY_PROPS_DEFAULTS", &db());
  ASSERT_NE(defaults, nullptr);
  std::string key;
  EXPECT_EQ(defaults->nameAt(made, key), Kymo::eOk) << "filed among the drawing's defaults";
  // This dictionary was opened outside the transaction's keeping, so it is closed by hand.
  defaults->close();
}

// What the parent hears of a click on a row: the header focus, the row click
// and the current cell; the button's release on a label, not on a switch,
// which the list answers alone; the current row never, which is the list's.
TEST_F(QorUiOverrideListTest, TheParentHearsNeitherTheCurrentRowNorASwitchClick)
{
  QorListCtrlDispPropsEdit& overrides = open(nullptr);
  const int row = rowOf(overrides, planRep());
  struct Case {
    const char* name;
    int key;
    Steps heard;
  } const cases[] = {
      {"label",
       QorListCtrlDispPropsEdit::kLabelKey,
       {{GLN_HEADERFOCUS, -1}, {GLN_ROWCLICK, row}, {GLN_CURCELL, row}, {GLN_LBUTTONUP, row}}},
      {"switch",
       QorListCtrlDispPropsEdit::kSwitchKey,
       {{GLN_HEADERFOCUS, -1}, {GLN_ROWCLICK, row}, {GLN_CURCELL, row}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    parent.heard.clear();
    act(clickCell(overrides, c.key, planRep()));
    EXPECT_EQ(parent.heard, c.heard);
    // The row did become current; the parent just wasn't told, which the comparison above shows.
    EXPECT_EQ(overrides.getCurSel(), row);
  }
}

TEST_F(QorUiOverrideListTest, TheActiveRepresentationsAreBoldAndTheFirstIsSelected)
{
  KyDbObjectIdArray active;
  QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(&db());
  ASSERT_EQ(manager->getActiveDispReps(QorDbMassElem::desc(), nullptr, active), Kymo::eOk);
  QorListCtrlDispPropsEdit& overrides = open(nullptr);
  ASSERT_GT(overrides.getRowCount(), 1);
  int firstActive = -1;
  for (int row = 0; row < overrides.getRowCount(); ++row) {
    const auto* rep = reinterpret_cast<const QorDbDispRep*>(overrides.getRowItem(row));
    // Matched by object id, since the manager returns ids and the rows hold open representations.
    const bool isActive = std::find(active.begin(), active.end(), rep->objectId()) != active.end();
    if (isActive && firstActive < 0)
      firstActive = row;
    CLgcData label;
    overrides.getItemValue(overrides.columnOfKey(QorListCtrlDispPropsEdit::kLabelKey), row, label);
    SCOPED_TRACE(overrides.getRowText(row));
    EXPECT_EQ((label.flags & CLgcData::kBold) != 0, isActive);
  }
  ASSERT_GE(firstActive, 0) << "the mass elements show in some representation";
  // First in the order of the rows, which need not be the order in which the manager lists the
  // active ones.
  EXPECT_EQ(overrides.getCurSel(), firstActive);
}

/// The list with a display-properties editor the user confirms or cancels.
class EditedList : public QorListCtrlDispPropsEdit {
public:
  // Whether the pretended user presses OK or Cancel is fixed for the life of the list, so each
  // answer needs a list of its own.
  EditedList(const QorRxClassToObjectIdArray* reps, bool confirm)
      : QorListCtrlDispPropsEdit(QorDbMassElem::desc(), reps), mConfirm(confirm)
  {
  }
  std::vector<KyDbObjectId> edited;

protected:
  // Takes the place of the display-properties sheet: it notes which properties were to be edited
  // and answers at once. True confirms the edit and false cancels it.
  std::optional<bool> runEditor(const KyRxClass*, KyDbObjectId propsId, bool& modified) override
  {
    edited.push_back(propsId);
    modified = mConfirm;
    return mConfirm;
  }

private:
  bool mConfirm;
};

TEST_F(QorUiOverrideListTest, ANewOverrideOpensTheEditorAndACancelledEditTakesItBack)
{
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
    // Opened anew in each round, because the abort at the end of the round closes what the
    // transaction had opened.
    KyDbObject* box = nullptr;
    ASSERT_EQ(qorOpenObjectInTransaction(box, boxes[0], KyDbOpenMode::eForWrite), Kymo::eOk);
    auto made = std::make_unique<EditedList>(&reps, confirm);
    // Taken before the pointer is moved into open(). The move hands over ownership but leaves the
    // object where it is, so the reference stays good until the next list replaces it.
    EditedList& edited = *made;
    QorListCtrlDispPropsEdit& overrides = open(box, std::move(made));
    act(clickCell(overrides, QorListCtrlDispPropsEdit::kSwitchKey, planRep()));
    // The element's own entry comes first in its row and the drawing default last, which is why
    // front() is used here and back() further down.
    const QorUiDispPropsTmpInfo* element =
        overrides.entriesOfRow(rowOf(overrides, planRep())).front();
    ASSERT_EQ(edited.edited.size(), 1u);
    EXPECT_EQ(edited.edited[0], element->dispPropsId()) << "the new override's properties";
    EXPECT_EQ(element->overrideOn, confirm);
    EXPECT_EQ(shownIn(overrides, planRep()).image,
              confirm ? overrides.onImage() : overrides.offImage());
    // A double click on the row's title edits what is in effect: the new
    // override, or again the drawing default.
    act({"mouse", "31", "10,40", "double"});
    ASSERT_EQ(edited.edited.size(), 2u);
    const QorUiDispPropsTmpInfo* inEffect =
        overrides.entriesOfRow(rowOf(overrides, planRep())).back();
    // After a confirmed edit the double click opens the same new properties again; after a
    // cancelled one it falls back to the last entry, the drawing default.
    EXPECT_EQ(edited.edited[1], confirm ? element->dispPropsId() : inEffect->dispPropsId());
    // Takes back this round's override and the change to the box, so the next round starts from an
    // element without one.
    db().transactionManager()->abortTransaction();
    db().transactionManager()->startTransaction();
  }
}

// The user switches the override on to change one thing: everything else
// goes on being drawn as the display properties that were in effect say.
TEST_F(QorUiOverrideListTest, ANewOverrideStartsAsACopyOfThePropertiesInEffect)
{
  QorDbDispPropsMassElem* defaults = planProps(planDefaults(), KyDbOpenMode::eForWrite);
  ASSERT_NE(defaults, nullptr);
  // Makes sure that the change to 30 really is one. Otherwise properties made afresh with their
  // usual colour could pass for a copy.
  ASSERT_NE(defaults->shapeComponent()->colorIndex(), 30);
  ASSERT_EQ(defaults->shapeComponent()->setColorIndex(30), Kymo::eOk);
  KyDbObject* box = nullptr;
  ASSERT_EQ(qorOpenObjectInTransaction(box, boxes[0], KyDbOpenMode::eForWrite), Kymo::eOk);
  QorListCtrlDispPropsEdit& overrides = open(box, std::make_unique<EditedList>(&reps, true));
  act(clickCell(overrides, QorListCtrlDispPropsEdit::kSwitchKey, planRep()));
  const QorUiDispPropsTmpInfo* element =
      overrides.entriesOfRow(rowOf(overrides, planRep())).front();
  ASSERT_TRUE(element->overrideOn);
  // A copy and not the defaults themselves, or a later edit of the override would change every
  // element drawn by the default.
  ASSERT_NE(element->dispPropsId(), planDefaults());
  const QorDbDispPropsMassElem* made = planProps(element->dispPropsId(), KyDbOpenMode::eForRead);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->shapeComponent()->colorIndex(), 30);
}

// --- The external-reference display page ---------------------------------------------

class QorUiXrefDisplayTest : public QorUiEntDisplayTest {
protected:
  // Writes a small drawing to disk that holds one display configuration, "Fixed". The tests reach
  // it through its file; the database it was built in is gone when SetUp returns.
  void SetUp() override
  {
    QorUiEntDisplayTest::SetUp();
    file = tempPath("-site.qdf");
    KyDbDatabase site;
    QorDictDispRepConfig configs(&site);
    ASSERT_TRUE(configs.isValid());
    ASSERT_EQ(configs.setAt("Fixed", std::make_unique<QorDbDispRepConfig>()), Kymo::eOk);
    ASSERT_EQ(qorSetReferenceDisplayFlag(&site, true), Kymo::eOk);
    ASSERT_EQ(site.saveAs(file), Kymo::eOk);
  }
  void TearDown() override
  {
    std::filesystem::remove(file);
    QorUiEntDisplayTest::TearDown();
  }
  /// A reference to the site drawing, attached or overlaid under the name.
  KyDbObjectId attach(const char* name, bool overlay)
  {
    // Two objects are made: the block that stands for the other drawing, and the reference to it
    // placed in the current space. The sheet works on the reference, so its id is returned.
    KyDbObjectId block, id;
    EXPECT_EQ(db().attachXref(block, file, name, overlay), Kymo::eOk);
    EXPECT_EQ(
        qorAppendToCurrentSpace(std::make_unique<KyDbBlockReference>(KyGePoint3d(), block), id),
        Kymo::eOk);
    return id;
  }
  /// Whether the reference carries a choice, and the configuration's name ("" for none).
  static std::pair<bool, std::string> choiceOf(KyDbObjectId referenceId)
  {
    KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForRead);
    KyDbObjectId config;
    KyDbDatabase* overlay = nullptr;
    // There are three outcomes: no choice stored gives {false, ""}; a stored choice without a
    // configuration gives {true, ""}; a named one gives {true, "Fixed"}.
    const bool stored = QorDispRepMgr::getXrefConfigurationId(reference.get(), config, overlay);
    std::string name;
    // With no configuration the record doesn't open and the name stays empty.
    if (KyDbOpenGuard<QorDbDispRepConfig> record(config, KyDbOpenMode::eForRead); record)
      record->getEntryName(name);
    return {stored, name};
  }
  static QorUiPpXrefDisplay* xrefPageOf(const QorUiPsObject& sheet)
  {
    // Looks at the first page only, since that is where the external-reference page stands when
    // the sheet has one.
    return sheet.pages().empty() ? nullptr
                                 : dynamic_cast<QorUiPpXrefDisplay*>(sheet.pages()[0].get());
  }
  std::string file;
};

TEST_F(QorUiXrefDisplayTest, OnlyAReferenceToAnotherDrawingGetsTheXrefPage)
{
  const KyDbObjectId xref = attach("Site", false), overlay = attach("SiteOverlay", true);
  KyDbObjectId block, plain;
  {
    // The inner block closes the block table again before the reference to the new block is added
    // to the drawing.
    KyDbOpenGuard<KyDbSymbolTable> blocks =
        qorOpenSymbolTable(KyDbBlockTableRecord::desc(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("Plain");
    ASSERT_EQ(blocks->add(std::move(record), block), Kymo::eOk);
  }
  ASSERT_EQ(
      qorAppendToCurrentSpace(std::make_unique<KyDbBlockReference>(KyGePoint3d(), block), plain),
      Kymo::eOk);
  struct Case {
    const char* name;
    KyDbObjectId id;
    bool xrefPage;
  } const cases[] = {
      {"attached", xref, true}, {"overlaid", overlay, true}, {"plain", plain, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorUiPsEntDisplay sheet(nullptr, KyDbObjectIdArray{c.id});
    // An external reference gets its display page and the host properties, a plain block just the
    // latter, which is the last page in both cases.
    ASSERT_EQ(sheet.pages().size(), c.xrefPage ? 2u : 1u);
    EXPECT_EQ(xrefPageOf(sheet) != nullptr, c.xrefPage);
    EXPECT_NE(dynamic_cast<QorUiPpDispPropsKymo*>(sheet.pages().back().get()), nullptr);
  }
}

TEST_F(QorUiXrefDisplayTest, ATickedConfigurationIsWrittenAndAnUntickedOneCleared)
{
  const KyDbObjectId reference = attach("Site", false);
  ASSERT_FALSE(choiceOf(reference).first);
  {
    QorUiPsEntDisplay sheet(nullptr, KyDbObjectIdArray{reference});
    KyWinScript()
        .window(kEntityDisplay)
        .check(QorUiPpXrefDisplay::kUseConfiguration)
        .select(QorUiPpXrefDisplay::kConfigurationList, "Fixed")
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // False because this reference is attached and not overlaid; the overlay test below expects
    // true.
    EXPECT_FALSE(xrefPageOf(sheet)->overlayConfigured());
  }
  EXPECT_EQ(choiceOf(reference), std::make_pair(true, std::string("Fixed")));
  // A second sheet starts from the stored choice, with the box ticked, so unticking it is a real
  // change.
  QorUiPsEntDisplay sheet(nullptr, KyDbObjectIdArray{reference});
  KyWinScript()
      .window(kEntityDisplay)
      .check(QorUiPpXrefDisplay::kUseConfiguration, false)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(choiceOf(reference).first);
}

TEST_F(QorUiXrefDisplayTest, AnOverlayThatMayChooseStartsTickedAndUntickedTakesTheHosts)
{
  const KyDbObjectId reference = attach("SiteOverlay", true);
  QorUiPsEntDisplay sheet(nullptr, KyDbObjectIdArray{reference});
  bool ticked = false;
  LiveScript script;
  script.then({"window", kEntityDisplay})
      .then([&] {
        // Read from the open page before the same step returns the action that unticks the box.
        ticked = xrefPageOf(sheet)->useConfiguration();
        return KyWinAction{"check", std::to_string(QorUiPpXrefDisplay::kUseConfiguration), "off"};
      })
      .then({"click", std::to_string(IDOK)});
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(ticked);
  EXPECT_TRUE(xrefPageOf(sheet)->overlayConfigured());
  // A choice is stored, but without a configuration. An attached reference that is unticked stores
  // none at all, as the test before this one shows.
  EXPECT_EQ(choiceOf(reference), std::make_pair(true, std::string()))
      << "the host's configuration, marked as the reference's choice";
}

} // namespace
