// QorUiPpDispPropsDimContentsShownTest.cpp - what the contents page shows:
// the child of the shown kind follows the chain picked (its boxes, its pair
// and the pair's picture of the chosen key) and a click then writes into that
// chain; the opening kinds and the other objects carry their own icons; with
// a custom class's kind enables only the boxes of the slots its class has;
// with several display properties in the sheet the chains are the first one's,
// while a child loaded with anything else edits nothing until the page's
// object is applied.
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "KyWinDriver.h"
#include "KyWinImage.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorRmWindows.h"
#include "QorSheetSteps.h"
#include "QorTazmirApp.h"
#include "QorTextUtils.h"
#include "QorUiBitmaps.h"
#include "QorUiDlgChildDispPropsDimContents.h"
#include "QorUiPpDispPropsDimContents.h"
#include "QorUiPsDispProps.h"
#include "QorZelmModuleTest.h"
#include "QorZelmServices.h"

namespace {

using ContentsPage = QorUiPpDispPropsDimContents;

/// The wall kind's width pair (width or components), its picture, and the
/// intersections box.
constexpr int kWidthPair = 28634, kWidthList = 28767, kWidthPicture = 28572;
constexpr int kIntersections = 28633;
// Resource ids as getBitmapId reports them. WallShown::picture falls back to 0 when the picture
// control is not found, so a missing picture matches neither.
constexpr unsigned kWidthBitmap = 28452, kComponentsBitmap = 28460;

/// What the wall child shows of its width pair and intersections box.
struct WallShown {
  bool widthTicked = false;
  std::string widthItem;
  unsigned picture = 0;
  bool intersectionsTicked = false;
  bool operator==(const WallShown&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and prints it when two vectors of WallShown
// differ; without it a failure would show raw bytes.
std::ostream& operator<<(std::ostream& out, const WallShown& s)
{
  return out << "{pair " << (s.widthTicked ? "on " : "off ") << s.widthItem << ", picture "
             << s.picture << ", intersections " << (s.intersectionsTicked ? "on" : "off") << "}";
}

/// The picture of an image list's entry as drawn, pixel by pixel.
std::vector<COLORREF> drawn(HIMAGELIST images, int index)
{
  // Has to agree with the 16 by 16 image list made in drawnIcon, since the results of both are
  // compared element by element.
  constexpr int kSize = 16;
  HDC dc = ::CreateCompatibleDC(nullptr);
  HBITMAP canvas = ::CreateCompatibleBitmap(dc, kSize, kSize);
  // The bitmap selected before is kept so that it can be put back before the canvas is deleted:
  // GDI does not delete a bitmap that is still selected into a device context.
  HGDIOBJ before = ::SelectObject(dc, canvas);
  ImageList_Draw(images, index, dc, 0, 0, ILD_NORMAL);
  std::vector<COLORREF> pixels;
  // Row by row, so pixel (x, y) lands at index y * 16 + x; x = 3, y = 2 is entry 35 of 256.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      pixels.push_back(::GetPixel(dc, x, y));
  ::SelectObject(dc, before);
  ::DeleteObject(canvas);
  ::DeleteDC(dc);
  return pixels;
}

/// An icon of the module's resources as a kind row draws it.
std::vector<COLORREF> drawnIcon(int id)
{
  // Declared ahead of the AfxGetResourceHandle call and in force until the function returns.
  const QorRmResourceSwitch resources(qorTazmirAppName());
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 0, 1);
  HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
  // EXPECT and not ASSERT, because GoogleTest's ASSERT macros need a function returning void;
  // addProps is under the same limit.
  EXPECT_NE(icon, nullptr) << "icon " << id;
  // Index -1 appends, and as the list starts empty the icon becomes entry 0, the one drawn below.
  // The image list keeps its own copy of the image.
  ImageList_ReplaceIcon(images, -1, icon);
  ::DestroyIcon(icon);
  std::vector<COLORREF> pixels = drawn(images, 0);
  ImageList_Destroy(images);
  return pixels;
}

// A test stores display properties with addProps, then hands drive a list of steps. The steps run
// while the sheet is open and reach its contents page through mPage; what they note in the test's
// locals is checked after the sheet has closed.
class QorUiPpDispPropsDimContentsShownTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("shown-chain.qdf")->database();
    // Reset after the document is made, so the driver starts the test fresh; drive later expects
    // its failure count to be 0.
    KyWinDriver::instance().reset();
    mOutput.take();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  /// Display properties in the drawing's named objects, one chain a list of keys.
  KyDbObjectId addProps(const char* name, const std::vector<std::vector<std::string>>& chains)
  {
    auto props = std::make_unique<QorDbDispPropsDimGroup>();
    // The count comes before the keys because addContentsKey addresses a chain by its index. An
    // argument of {{}} makes one chain without keys; {{}, {}, {}} makes three.
    EXPECT_EQ(props->setChainCount(int(chains.size())), Kymo::eOk);
    for (std::size_t chain = 0; chain < chains.size(); ++chain)
      for (const std::string& key : chains[chain])
        EXPECT_EQ(props->addContentsKey(int(chain), key), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    // Ownership moves into the dictionary here and props is null afterwards, so the object is
    // reached through the id from now on.
    EXPECT_EQ(named->setAt(name, std::move(props), id), Kymo::eOk);
    return id;
  }
  static std::vector<std::string> keysOf(KyDbObjectId props, int chain)
  {
    KyDbOpenGuard<QorDbDispPropsDimGroup> open(props, KyDbOpenMode::eForRead);
    // A failed open yields a marker entry, which cannot be mistaken for a chain without keys.
    // Chains count from 0 here, while the page's list names them from \"Chain 1\".
    return open ? open->contentsKeys(chain) : std::vector<std::string>{"(not open)"};
  }
  /// The sheet of the objects on its Contents tab, the steps made as they
  /// come due, then OK.
  void drive(const KyDbObjectIdArray& objects, std::vector<QorSheetStep> steps)
  {
    QorUiPsDispProps sheet(nullptr, objects);
    // The contents page is found by its type, so its place among the sheet's pages does not
    // matter. mPage borrows it from the sheet, a local of this method, and is therefore cleared at
    // the end.
    for (const auto& page : sheet.pages())
      if (auto* contents = dynamic_cast<ContentsPage*>(page.get()))
        mPage = contents;
    // A failure here leaves drive but not the calling test, which goes on to its own expectations
    // with nothing noted.
    ASSERT_NE(mPage, nullptr) << "no contents page";
    // All the steps run inside this call, so lambdas may hold references to the test's locals and
    // to mPage.
    EXPECT_EQ(qorRunSheetSteps(sheet, "Contents", std::move(steps), IDOK), IDOK);
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
    mPage = nullptr;
  }
  static QorSheetStep select(int control, const std::string& item)
  {
    return qorSheetAct({"select", std::to_string(control), item});
  }
  /// Notes what the wall child shows now; the user meanwhile does nothing.
  QorSheetStep lookAtWall(std::vector<WallShown>& seen)
  {
    // The body runs when the step comes due, not when the list of steps is built. The child is
    // therefore looked up inside it, after the selections that precede it.
    return qorSheetLook([this, &seen] {
      CWnd* child = mPage->currentChild();
      const auto* picture = dynamic_cast<QorUiCtrlBitmap*>(child->GetDlgItem(kWidthPicture));
      seen.push_back({child->IsDlgButtonChecked(kWidthPair) == BST_CHECKED,
                      child->GetDlgItemText(kWidthList), picture ? picture->getBitmapId() : 0,
                      child->IsDlgButtonChecked(kIntersections) == BST_CHECKED});
    });
  }

  KyDbDatabase* mDrawing = nullptr;
  ContentsPage* mPage = nullptr;
};

TEST_F(QorUiPpDispPropsDimContentsShownTest, TheShownKindFollowsEachChainPicked)
{
  const KyDbObjectId props = addProps(
      "Shown", {{"QOR_WALL_WIDTH"}, {"QOR_WALL_COMPONENTS", "QOR_WALL_INTERSECTIONS"}, {}});
  std::vector<WallShown> seen;
  // The kind is picked once and the chain alone changes after that, so the later looks depend on
  // the child being refreshed by the chain list. Returning to Chain 1 shows that nothing of chains
  // 2 and 3 stays behind.
  drive({props}, {select(ContentsPage::kKindList, "Walls"), lookAtWall(seen),
                  select(ContentsPage::kChainList, "Chain 2"), lookAtWall(seen),
                  select(ContentsPage::kChainList, "Chain 3"), lookAtWall(seen),
                  select(ContentsPage::kChainList, "Chain 1"), lookAtWall(seen)});
  // The third row is the chain without keys: the pair is off, yet its list shows \"Width\" with
  // the width picture. The second row has both of its keys showing, Components in the pair and the
  // intersections box ticked.
  const std::vector<WallShown> expected = {
      {true, "Width", kWidthBitmap, false},
      {true, "Components", kComponentsBitmap, true},
      {false, "Width", kWidthBitmap, false},
      {true, "Width", kWidthBitmap, false},
  };
  EXPECT_EQ(seen, expected);
}

TEST_F(QorUiPpDispPropsDimContentsShownTest, ThePairsPictureIsTheChosenKeys)
{
  const KyDbObjectId props = addProps("Picture", {{"QOR_WALL_WIDTH"}});
  std::vector<WallShown> seen;
  drive({props}, {select(ContentsPage::kKindList, "Walls"), select(kWidthList, "Components"),
                  lookAtWall(seen), select(kWidthList, "Width"), lookAtWall(seen)});
  const std::vector<WallShown> expected = {
      {true, "Components", kComponentsBitmap, false},
      {true, "Width", kWidthBitmap, false},
  };
  EXPECT_EQ(seen, expected);
  // Choosing the other item swaps the key instead of adding one: after Components and back to
  // Width the chain holds a single key.
  EXPECT_EQ(keysOf(props, 0), std::vector<std::string>{"QOR_WALL_WIDTH"});
}

TEST_F(QorUiPpDispPropsDimContentsShownTest, AClickAfterAChainSwitchWritesIntoThatChain)
{
  const KyDbObjectId props = addProps("Written", {{"QOR_WALL_INTERSECTIONS"}, {}});
  // \"Chain 2\" is index 1, which starts empty. Were the child still tied to the chain shown
  // before, the key would not arrive there and the second expectation below would fail.
  drive({props},
        {select(ContentsPage::kKindList, "Walls"), select(ContentsPage::kChainList, "Chain 2"),
         qorSheetAct({"check", std::to_string(kIntersections), "on"})});
  EXPECT_EQ(keysOf(props, 0), std::vector<std::string>{"QOR_WALL_INTERSECTIONS"});
  EXPECT_EQ(keysOf(props, 1), std::vector<std::string>{"QOR_WALL_INTERSECTIONS"});
}

// Each chain's box says whether any kind measures something in it, from
// the first chain on, and follows a key ticked or cleared in a child at once.
TEST_F(QorUiPpDispPropsDimContentsShownTest, TheChainBoxesFollowTheKeysAtOnce)
{
  const KyDbObjectId props = addProps("Boxes", {{"QOR_WALL_INTERSECTIONS"}, {}, {}});
  std::vector<std::vector<int>> seen;
  const auto lookAtChains = [&] {
    return qorSheetLook([this, &seen] {
      std::vector<int> checks;
      for (int chain = 0; chain < mPage->chainList().GetCount(); ++chain)
        checks.push_back(mPage->chainList().GetCheck(chain));
      seen.push_back(checks);
    });
  };
  // Traced: the start gives {1, 0, 0}, ticking the box in Chain 2 gives {1, 1, 0}, and clearing
  // the only key of Chain 1 gives {0, 1, 0}. Each look comes straight after a click, with no
  // change of page or OK between.
  drive({props}, {lookAtChains(), select(ContentsPage::kKindList, "Walls"),
                  select(ContentsPage::kChainList, "Chain 2"),
                  qorSheetAct({"check", std::to_string(kIntersections), "on"}), lookAtChains(),
                  select(ContentsPage::kChainList, "Chain 1"),
                  qorSheetAct({"check", std::to_string(kIntersections), "off"}), lookAtChains()});
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}}));
}

TEST_F(QorUiPpDispPropsDimContentsShownTest, TheOpeningKindsAndTheOtherObjectsHaveTheirOwnIcons)
{
  const struct {
    const char* kind;
    int icon;
  } cases[] = {
      {"Openings in walls", 28712},
      {"Opening", 28714},
      {"Other objects", 28713},
  };
  const KyDbObjectId props = addProps("Icons", {{}});
  std::vector<std::vector<COLORREF>> rows;
  drive({props}, {qorSheetLook([&] {
          CListCtrl* list = static_cast<CListCtrl*>(mPage->GetDlgItem(ContentsPage::kKindList));
          for (const auto& c : cases) {
            const auto kind = std::ranges::find(mPage->kinds(), std::string(c.kind),
                                                &ContentsPage::QorUiDlgChildInfo::name);
            LVITEM item{};
            item.mask = LVIF_IMAGE;
            // The rows of the list stand in the order of kinds(), so the position found there
            // serves as the item index.
            item.iItem = int(kind - mPage->kinds().begin());
            list->GetItem(&item);
            // A row without an image gives an empty vector, which differs from any drawn icon. The
            // drawing is done within the step because the list control exists only while the sheet
            // is open.
            rows.push_back(item.iImage < 0 ? std::vector<COLORREF>{}
                                           : drawn(list->GetImageList(LVSIL_SMALL), item.iImage));
          }
        })});
  // Stops the test before rows is indexed below, should the step not have run for all the cases.
  ASSERT_EQ(rows.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].kind);
    // Pixels are compared because an index in the list's image list says nothing about which
    // resource the image came from.
    EXPECT_EQ(rows[i], drawnIcon(cases[i].icon));
  }
}

TEST_F(QorUiPpDispPropsDimContentsShownTest, ACustomKindEnablesTheControlsOfItsClasssSlots)
{
  /// The custom kind's boxes of slots 0, 1 and 4, its pair's box and list.
  constexpr int kControls[] = {28593, 28590, 28591, 28592, 28753};
  const struct {
    const char* name;
    const char* className;
    QorZelmServices::SlotKeys slots;
    std::vector<bool> enabled;
    // Entries in the pair's list, one for each filled slot of 2 and 3: edges and sides give 2, two
    // empty strings give 0.
    int items;
  } cases[] = {
      {"all five slots: all but the list, whose box is clear",
       "QorDbAnchor",
       {"QOR_ANCHOR_OUTLINE", "QOR_ANCHOR_BOX", "QOR_ANCHOR_EDGES", "QOR_ANCHOR_SIDES",
        "QOR_ANCHOR_CENTER"},
       {true, true, true, true, false},
       2},
      {"no edges nor sides: the pair stays off and empty",
       "QorDbEntRef",
       {"QOR_ENTREF_OUTLINE", "QOR_ENTREF_BOX", "", "", ""},
       {true, true, false, false, false},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyRxClass* custom = kyrxFindClass(c.className);
    ASSERT_NE(custom, nullptr);
    // Registered before drive builds the sheet, so that the class has its row among the kinds when
    // the step selects it by display name.
    ASSERT_EQ(qorZelmServices()->addCustomClass(custom, c.slots), Kymo::eOk);
    std::string kind;
    qorGetClassDisplayName(custom, kind);
    std::vector<bool> enabled;
    // Stays -1 if the look never runs, which neither case expects.
    int items = -1;
    drive({addProps(c.className, {{}})},
          {select(ContentsPage::kKindList, kind), qorSheetLook([&] {
             CWnd* child = mPage->currentChild();
             for (int control : kControls)
               enabled.push_back(::IsWindowEnabled(::GetDlgItem(child->m_hWnd, control)));
             items = int(::SendDlgItemMessage(child->m_hWnd, 28753, CB_GETCOUNT, 0, 0));
           })});
    // The flags were pushed in the order of kControls. For QorDbEntRef slots 0 and 1 are filled,
    // giving two true; slot 4, the pair's box and its list follow as false.
    EXPECT_EQ(enabled, c.enabled);
    EXPECT_EQ(items, c.items);
  }
}

TEST_F(QorUiPpDispPropsDimContentsShownTest, WithTwoDisplayPropertiesTheChainsAreTheFirsts)
{
  const KyDbObjectId first = addProps("First", {{}, {}});
  const KyDbObjectId second = addProps("Second", {{}, {}, {}});
  int rows = -1;
  drive({first, second}, {qorSheetLook([&] { rows = mPage->chainList().GetCount(); })});
  // The counts differ on purpose: 2 can come from the first object alone, while the second would
  // give 3 and both together 5.
  EXPECT_EQ(rows, 2);
}

TEST_F(QorUiPpDispPropsDimContentsShownTest, AChildLoadedWithAnotherKindOfObjectEditsNothing)
{
  QorDbDispPropsDimGroup props;
  QorDbDimensionStyle notProps;
  // Declared after the two objects, so it is destroyed before them and its children's pointers do
  // not outlive what they point to. No window is opened in this test.
  ContentsPage page;
  // Loading real display properties first gives the children a pointer to drop; with notProps
  // alone, null could just be their initial state.
  page.loadFromObject(&props);
  page.loadFromObject(&notProps);
  for (const auto& kind : page.kinds()) {
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(kind.child->getDispProps(), nullptr) << "the last object is no display properties";
  }
  // Applying hands the children the object again, so a page last loaded with something else edits
  // the applied one from here on.
  page.applyToObject(&props);
  for (const auto& kind : page.kinds()) {
    SCOPED_TRACE(kind.name);
    EXPECT_EQ(kind.child->getDispProps(), &props) << "the applied object is";
  }
}

} // namespace
