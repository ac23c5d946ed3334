// QorUiAnchorPagesTest.cpp - the curve-anchor and node-anchor pages in an
// object sheet, driven as the user drives them: mixed flips stay as they
// were, a typed offset moves every object and keeps its other offsets, the
// reference choices store the values their items name and "*VARIES*" chosen
// again writes nothing; node, cell and leader anchors show their own
// controls, mixed kinds hide them, orientation from the node locks the
// normal until it is cleared; objects without such an anchor are left out;
// what the three-state boxes tell the page pinned as message sequences; the
// edits kept through both formats.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <tuple>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyWinDriver.h"
#include "KyWinMessageHook.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbAnchorLeadEntToNode.h"
#include "QorDbLayoutGrid.h"
#include "QorDbMassElem.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorSpaces.h"
#include "QorUiPpAnchorToCurve.h"
#include "QorUiPpAnchorToNode.h"
#include "QorUiPs.h"

// Named: the suite is built in one unit with the sheet tests.
namespace anchorpages {

// Runs the two anchor pages in a real object sheet over boxes anchored to a line or to a layout
// grid. A test builds its anchors, queues the user's actions, runs the sheet modally and then
// reads the anchors back from the drawing. Because the sheet blocks until it closes, the controls
// are inspected through hooks that the probed page calls from inside the dialog. Mixed values run
// through most tests: a field the user leaves alone must not be written to any anchor. Some tests
// also save and read back the drawing to show that the edits are kept.
constexpr int kCaption = 23348; // "Properties"
constexpr const char* kTitle = "Properties";
using Curve = QorUiPpAnchorToCurve;
using Node = QorUiPpAnchorToNode;

/// A page that lets the test look at its controls when OK reaches it.
template <class Page> class Probed : public Page {
public:
  // Set by a test before DoModal. An empty hook is skipped, so a test supplies just the one it
  // needs.
  std::function<void(Probed&)> atInit, atOk;
  bool enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(this->m_hWnd, id)); }
  bool visible(int id) const { return ::IsWindowVisible(::GetDlgItem(this->m_hWnd, id)); }
  // The result is a button state: 0 unticked, 1 ticked, 2 indeterminate.
  LRESULT check(int id) const
  {
    return ::SendMessage(::GetDlgItem(this->m_hWnd, id), BM_GETCHECK, 0, 0);
  }
  std::string text(int id) const { return this->GetDlgItemText(id); }
  BOOL OnInitDialog() override
  {
    // The page fills its controls first, so atInit sees the values as loaded and before the user's
    // first action.
    const BOOL result = Page::OnInitDialog();
    if (atInit)
      atInit(*this);
    return result;
  }
  void OnOK() override
  {
    // Called before the page's own OnOK, while the controls still hold what the user left in them.
    if (atOk)
      atOk(*this);
    Page::OnOK();
  }
};

/// An object sheet of the one anchor page over the objects.
template <class Page> class AnchorSheet : public QorUiPsObject {
public:
  explicit AnchorSheet(const KyDbObjectIdArray& ids)
      : QorUiPsObject(qorPanelsApp(), kCaption, nullptr, "ANCHORPROPS", ids, 3)
  {
    // The pointer is kept because tests read the page's members after DoModal has returned, when
    // its window is no longer there to ask.
    addObjectPage(page = new Probed<Page>);
    addCustomPages();
  }
  Probed<Page>* page;
};

class QorUiAnchorPagesTest : public QorPanelsDocumentTest {
public:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    // A scripted action that cannot be carried out fails the test with the driver's text.
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    // The line runs along X from the origin, so an offset along the curve is a world x and an
    // offset across it a world y.
    line = append(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10000, 0, 0)));
  }
  void TearDown() override
  {
    // The hook a test installs captures that test's locals by reference, so it is removed before
    // the driver and the drawing are taken down.
    kyWinSetMessageHook(nullptr);
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Hands the entity over to the current space and returns its id. The check is an EXPECT because
  // a fatal assertion cannot be used in a function that returns a value.
  template <class Entity> static KyDbObjectId append(std::unique_ptr<Entity> entity)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(entity), id), Kymo::eOk);
    return id;
  }
  static KyDbObjectId anchored(std::unique_ptr<QorDbAnchor> anchor)
  {
    auto box = QorDbMassElem::create(kQorMassElemBox);
    // A null anchor is allowed and gives a box without one, which the tests for left-out objects
    // need.
    if (anchor) {
      EXPECT_EQ(box->setAnchor(std::move(anchor)), Kymo::eOk);
    }
    const KyDbObjectId id = append(std::move(box));
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    // Brings the box's position up to date with its anchor, so the locations that tests record
    // before an edit are the anchored ones.
    geo->updateEcs(true);
    return id;
  }
  /// A box on the line at `along`, flipped in X or not.
  KyDbObjectId onCurve(double along, bool flipX, int xReference = 0)
  {
    // The z offset is a tenth of the offset along the line, so boxes at 1000 and 3000 also differ
    // in z, with 100 and 300. An edit that copied one anchor's offsets to the other would show.
    auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
    EXPECT_EQ(anchor->setCurve(line), Kymo::eOk);
    anchor->xAnchor().setOffset(along);
    anchor->xAnchor().setBaseReference(xReference);
    anchor->zAnchor().setOffset(along / 10);
    anchor->setFlipX(flipX);
    return anchored(std::move(anchor));
  }
  /// A grid of two 4000 by one 3000 bays at the origin.
  KyDbObjectId grid()
  {
    // One grid serves the whole test: the first call builds it and later calls return its id, so
    // the anchors of a test share their layout tool.
    if (!mGrid.isNull())
      return mGrid;
    auto made = std::make_unique<QorDbLayoutGrid2d>();
    QorGeGridUV& uv = *made->gridUV();
    for (const auto& [axis, bay, count] :
         {std::tuple{QorGeGridUV::kU, 4000.0, 2}, std::tuple{QorGeGridUV::kV, 3000.0, 1}}) {
      uv.setLayoutType(axis, 1);
      uv.setBaySize(axis, bay);
      // The length matches the bays exactly: 4000 times 2 is 8000 along U and 3000 along V. The
      // nodes the tests use are at x = 0 and 4000, and the cell centres at (2000, 1500) and (6000,
      // 1500).
      uv.setLength(axis, bay * count);
    }
    uv.update();
    uv.update();
    return mGrid = append(std::move(made));
  }
  // Makes an anchor of the given kind on the shared grid, aimed at the node or cell nearest to the
  // point, and puts a box on it. The offset defaults to zero.
  template <class Anchor>
  KyDbObjectId onGrid(const KyGePoint3d& at, const KyGeVector3d& offset = {})
  {
    auto anchor = std::make_unique<Anchor>();
    EXPECT_EQ(anchor->setLayoutTool(grid()), Kymo::eOk);
    KyDbOpenGuard<QorDbLayoutGrid2d> tool(grid(), KyDbOpenMode::eForRead);
    // Cell anchors, and kinds derived from them such as the volume anchor, need the id of a cell;
    // the other kinds need that of a node. The cast tells them apart at run time.
    anchor->setTargetId(QorDbAnchorEntToLayoutCell::cast(anchor.get()) ? tool->nearestCell(at)
                                                                       : tool->nearestNode(at));
    // Closed here, so the grid is not held open while the box is appended and updated.
    tool.close();
    anchor->setOffset(offset);
    return anchored(std::move(anchor));
  }
  /// Runs `read` on the object's anchor, open for read.
  template <class Anchor, class Read> static auto read(const KyDbObjectId& id, Read read)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<Anchor> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    return read(*anchor);
  }
  static KyGePoint3d locationOf(const KyDbObjectId& id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo->location();
  }
  static auto curveOffsets(const KyDbObjectId& id)
  {
    return read<QorDbAnchorEntToCurve>(id, [](QorDbAnchorEntToCurve& a) {
      return std::tuple{a.xAnchor().offset(), a.yAnchor().offset(), a.zAnchor().offset()};
    });
  }
  static bool flipXOf(const KyDbObjectId& id)
  {
    return read<QorDbAnchorEntToCurve>(id, [](QorDbAnchorEntToCurve& a) { return a.flipX(); });
  }
  KyDbDatabase& db() const { return *mDocument->database(); }
  /// Saves in the format, reads the file back into the drawing and finds the objects again.
  void roundTrip(const std::string& suffix, KyDbObjectIdArray& ids)
  {
    // Handles are kept in the file, while object ids belong to the database in memory. The handles
    // are therefore noted before saving and looked up again after reading. Just the given ids are
    // renewed, not line or mGrid, so a test should work through ids afterwards.
    std::vector<KyDbHandle> handles;
    for (const KyDbObjectId& id : ids)
      handles.push_back(id.handle());
    // The process id in the name keeps test runs that share a temporary directory from overwriting
    // each other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("p147-anchor-" + std::to_string(::getpid()) + suffix))
                                 .string();
    ASSERT_EQ(suffix == ".dxf" ? db().dxfOut(path) : db().saveAs(path), Kymo::eOk);
    // Reading replaces the content of the same database, so what the tests check afterwards comes
    // from the file and not from the edited objects.
    ASSERT_EQ(db().readDrawingFile(path), Kymo::eOk) << db().lastFileMessage();
    std::filesystem::remove(path);
    for (std::size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(db().getKyDbObjectId(ids[i], handles[i]), Kymo::eOk);
  }
  QorPanelsResourceDir mResources;
  KyDbObjectId line;
  KyDbObjectId mGrid;
};

// --- The curve-anchor page -----------------------------------------------------

TEST_F(QorUiAnchorPagesTest, MixedXFlipsShowIndeterminateAndOkLeavesBoth)
{
  // One box flipped and one not, so the box on the page has no single state to show.
  const KyDbObjectIdArray ids = {onCurve(1000, true), onCurve(3000, false)};
  AnchorSheet<Curve> sheet(ids);
  LRESULT shown = -1;
  sheet.page->atOk = [&](auto& page) { shown = page.check(Curve::kFlipX); };
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(shown, BST_INDETERMINATE);
  // The page's member uses the same 2 as BST_INDETERMINATE; OK with that value leaves both flips
  // alone.
  EXPECT_EQ(sheet.page->flipX, 2);
  EXPECT_TRUE(flipXOf(ids[0]));
  EXPECT_FALSE(flipXOf(ids[1]));
}

TEST_F(QorUiAnchorPagesTest, FlipsTickedGoToEveryObject)
{
  // The X flips differ at the start, which is why X needs two clicks where Y and Z are set to
  // ticked directly.
  const KyDbObjectIdArray ids = {onCurve(1000, true), onCurve(3000, false)};
  AnchorSheet<Curve> sheet(ids);
  // X: indeterminate, then unticked, then ticked: the user's two clicks.
  KyWinScript()
      .window(kTitle)
      .click(Curve::kFlipX)
      .click(Curve::kFlipX)
      .check(Curve::kFlipY)
      .check(Curve::kFlipZ)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const KyDbObjectId& id : ids)
    EXPECT_EQ(read<QorDbAnchorEntToCurve>(id,
                                          [](QorDbAnchorEntToCurve& a) {
                                            return std::tuple(a.flipX(), a.flipY(), a.flipZ());
                                          }),
              std::tuple(true, true, true));
}

TEST_F(QorUiAnchorPagesTest, TheTypedRotationAndTiltTurnEveryObject)
{
  const KyDbObjectIdArray ids = {onCurve(1000, false), onCurve(3000, false)};
  AnchorSheet<Curve> sheet(ids);
  // Typed in degrees and stored in radians: 90 becomes pi/2 and 15 becomes pi/12.
  KyWinScript().window(kTitle).set(Curve::kRotation, "90").set(Curve::kRotation2, "15").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const KyDbObjectId& id : ids) {
    const auto [rotation, tilt] = read<QorDbAnchorEntToCurve>(
        id, [](QorDbAnchorEntToCurve& a) { return std::tuple(a.rotationAngle(), a.tiltAngle()); });
    EXPECT_NEAR(rotation, std::numbers::pi / 2, 1e-9);
    EXPECT_NEAR(tilt, std::numbers::pi / 12, 1e-9);
  }
}

// The parameter is the file suffix, which roundTrip also uses to choose between DXF and the
// drawing format.
class QorUiAnchorPagesRoundTrip : public QorUiAnchorPagesTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiAnchorPagesRoundTrip, ATypedYOffsetMovesBothKeepsTheirXAndZAndIsKept)
{
  KyDbObjectIdArray ids = {onCurve(1000, true), onCurve(3000, false)};
  // Taken before the edit, so the test can compare how far each box moved and need not know where
  // the anchor puts it.
  const KyGePoint3d before[] = {locationOf(ids[0]), locationOf(ids[1])};
  {
    AnchorSheet<Curve> sheet(ids);
    std::string shownY;
    // Reads the X offset box, where 1000 and 3000 differ, while the script types into the Y
    // offset.
    sheet.page->atOk = [&](auto& page) { shownY = page.text(Curve::kXOffset); };
    KyWinScript().window(kTitle).set(Curve::kYOffset, "250").click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(shownY, "*VARIES*") << "the X offsets differ";
  }
  // The sheet has gone with its block by now, so none is left over the objects when the drawing is
  // read again.
  roundTrip(GetParam(), ids);
  // The typed 250 is in both, and each keeps its own x and z: 1000 and 100 here, 3000 and 300 in
  // the next.
  EXPECT_EQ(curveOffsets(ids[0]), std::tuple(1000.0, 250.0, 100.0));
  EXPECT_EQ(curveOffsets(ids[1]), std::tuple(3000.0, 250.0, 300.0));
  for (std::size_t i = 0; i < 2; ++i) {
    const KyGePoint3d after = locationOf(ids[i]);
    EXPECT_NEAR(after.x, before[i].x, 1e-6);
    EXPECT_NEAR(after.y - before[i].y, 250.0, 1e-6) << "moved across the line by the offset";
    EXPECT_NEAR(after.z, before[i].z, 1e-6);
  }
}

// The names drop the leading dot, which googletest does not accept: ".qdf" becomes "qdf".
INSTANTIATE_TEST_SUITE_P(Formats, QorUiAnchorPagesRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) { return std::string(info.param + 1); });

/// Each item of each reference and justification combo, and the value it stores.
struct ComboCase {
  int combo, index, value;
  const char* text;
};
// The position in the list is not the stored value. In combo 0 the items Start, Middle and End
// store 0, 2 and 1, so choosing index 1 must store 2; combo 5 runs backwards from 2 to 0.
const ComboCase kComboCases[] = {
    {0, 0, 0, "Start"},      {0, 1, 2, "Middle"},      {0, 2, 1, "End"},
    {1, 0, 1, "Start side"}, {1, 1, 0, "Middle"},      {1, 2, 2, "End side"},
    {2, 0, 1, "Left edge"},  {2, 1, 0, "Centre line"}, {2, 2, 2, "Right edge"},
    {3, 0, 1, "Right side"}, {3, 1, 0, "Middle"},      {3, 2, 2, "Left side"},
    {4, 0, 0, "Bottom"},     {4, 1, 2, "Middle"},      {4, 2, 1, "Top"},
    {5, 0, 2, "Bottom"},     {5, 1, 1, "Middle"},      {5, 2, 0, "Top"},
};

/// The anchor value a combo edits.
int comboValueOf(QorDbAnchorEntToCurve& a, int combo)
{
  const QorAnchorToCurveX& x = a.xAnchor();
  const QorAnchorToCurveY& y = a.yAnchor();
  const QorAnchorToCurveZ& z = a.zAnchor();
  // The order follows the combo numbers: base reference and then object justification, for X, Y
  // and Z in turn. Combo 3 therefore gives the Y justification.
  const int values[] = {x.baseReference(),       x.objectJustification(), y.baseReference(),
                        y.objectJustification(), z.baseReference(),       z.objectJustification()};
  return values[combo];
}

TEST_F(QorUiAnchorPagesTest, EachComboItemStoresTheValueItNamesInEveryAnchor)
{
  const KyDbObjectIdArray ids = {onCurve(1000, false), onCurve(3000, false)};
  // The cases run one after another on the same two objects, each starting from what the last one
  // stored. The three values of a combo differ, so its second and third cases cannot pass on a
  // left-over value.
  for (const ComboCase& c : kComboCases) {
    SCOPED_TRACE(std::to_string(c.combo) + "/" + c.text);
    // A fresh sheet for each case, so the page loads the anchors as the previous case left them.
    AnchorSheet<Curve> sheet(ids);
    KyWinScript().window(kTitle).selectIndex(Curve::kFirstCombo + c.combo, c.index).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // The page keeps the index of the item, while the anchors below hold the value it stands for.
    EXPECT_EQ(sheet.page->choices[static_cast<std::size_t>(c.combo)].selection, c.index);
    for (const KyDbObjectId& id : ids)
      EXPECT_EQ(read<QorDbAnchorEntToCurve>(
                    id, [&](QorDbAnchorEntToCurve& a) { return comboValueOf(a, c.combo); }),
                c.value);
  }
}

TEST_F(QorUiAnchorPagesTest, TheComboItemsAreListedInTheirOrderWithVariesLastOnlyWhenMixed)
{
  // The base references 0 and 1 differ, so combo 0 alone is mixed and the other five agree.
  const KyDbObjectIdArray ids = {onCurve(1000, false, 0), onCurve(3000, false, 1)};
  AnchorSheet<Curve> sheet(ids);
  std::vector<std::vector<std::string>> items(Curve::kComboCount);
  // Collected inside the dialog, because the lists are read from the combo windows, which exist
  // while the sheet is up.
  sheet.page->atOk = [&](auto& page) {
    for (int combo = 0; combo < Curve::kComboCount; ++combo)
      for (int i = 0; i < page.combos[static_cast<std::size_t>(combo)].GetCount(); ++i) {
        CString text;
        page.combos[static_cast<std::size_t>(combo)].GetLBText(i, text);
        items[static_cast<std::size_t>(combo)].push_back(std::string(text));
      }
  };
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const ComboCase& c : kComboCases)
    EXPECT_EQ(items[static_cast<std::size_t>(c.combo)][static_cast<std::size_t>(c.index)], c.text);
  // Three fixed items and "*VARIES*" after them. The combos whose anchors agree are checked below
  // to have just the three.
  EXPECT_EQ(items[0].size(), 4u);
  EXPECT_EQ(items[0][3], "*VARIES*");
  EXPECT_EQ(sheet.page->choices[0].selection, Curve::kVariesIndex);
  for (int combo = 1; combo < Curve::kComboCount; ++combo)
    EXPECT_EQ(items[static_cast<std::size_t>(combo)].size(), 3u) << combo;
}

TEST_F(QorUiAnchorPagesTest, VariesChosenAgainAfterAFixedItemLeavesEachAnchorsValue)
{
  const KyDbObjectIdArray ids = {onCurve(1000, false, 0), onCurve(3000, false, 1)};
  AnchorSheet<Curve> sheet(ids);
  // "Middle" on its own would store 2 in both anchors. Going back to "*VARIES*" withdraws that
  // choice, so the 0 and the 1 must still be there after OK.
  KyWinScript()
      .window(kTitle)
      .select(Curve::kFirstCombo, "Middle")
      .select(Curve::kFirstCombo, "*VARIES*")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  const auto reference = [](QorDbAnchorEntToCurve& a) { return a.xAnchor().baseReference(); };
  EXPECT_EQ(read<QorDbAnchorEntToCurve>(ids[0], reference), 0);
  EXPECT_EQ(read<QorDbAnchorEntToCurve>(ids[1], reference), 1);
}

TEST_F(QorUiAnchorPagesTest, ObjectsWithoutACurveAnchorAreLeftOutSilently)
{
  // The first object has no anchor of the page's kind: the curve anchor's values still show.
  const KyDbObjectIdArray ids = {anchored(nullptr), onGrid<QorDbAnchorEntToLayoutNode>({0, 0, 0}),
                                 line, onCurve(2000, true)};
  // The first two boxes have no curve anchor, and their locations show whether the typed offset
  // moved them.
  const KyGePoint3d before[] = {locationOf(ids[0]), locationOf(ids[1])};
  AnchorSheet<Curve> sheet(ids);
  std::string shownX, kind;
  LRESULT flip = -1;
  sheet.page->atOk = [&](auto& page) {
    shownX = page.text(Curve::kXOffset);
    kind = page.text(Curve::kAnchorKind);
    flip = page.check(Curve::kFlipX);
  };
  KyWinScript().window(kTitle).set(Curve::kYOffset, "50").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(kind, "QorDbAnchorEntToCurve");
  // Ticked and not indeterminate: the one curve anchor is flipped, and the three other objects do
  // not count as unflipped ones.
  EXPECT_EQ(flip, BST_CHECKED);
  // Looks for the digits within the text, so the test does not depend on how many decimals the
  // page shows.
  EXPECT_NE(shownX.find("2000"), std::string::npos) << shownX;
  // The curve anchor is last in the selection, so the page has to pass over the others to reach
  // it.
  EXPECT_EQ(std::get<1>(curveOffsets(ids[3])), 50.0);
  EXPECT_EQ(locationOf(ids[0]), before[0]);
  EXPECT_EQ(locationOf(ids[1]), before[1]);
}

TEST_F(QorUiAnchorPagesTest, DifferingRotationsVaryASharedTiltShowsAndOkKeepsEachAnchors)
{
  const KyDbObjectIdArray ids = {onCurve(1000, false), onCurve(3000, false)};
  for (const auto& [id, rotation] : {std::pair{ids[0], 0.5}, std::pair{ids[1], 0.25}}) {
    // The box is opened just to learn its anchor's id, so reading is enough; the anchor itself is
    // what gets written.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    anchor->setRotationAngle(rotation);
    // The tilt is the same in both, so the page can show it as 15 degrees while the rotations
    // vary.
    anchor->setTiltAngle(std::numbers::pi / 12);
  }
  AnchorSheet<Curve> sheet(ids);
  std::string rotation, tilt;
  sheet.page->atOk = [&](auto& page) {
    rotation = page.text(Curve::kRotation);
    tilt = page.text(Curve::kRotation2);
  };
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(rotation, "*VARIES*");
  EXPECT_EQ(tilt, "15");
  // Compared exactly: a shared value that was displayed but not typed must not be written back
  // through its text in degrees, which could change its last digits.
  for (const auto& [id, kept] : {std::pair{ids[0], 0.5}, std::pair{ids[1], 0.25}})
    EXPECT_EQ(read<QorDbAnchorEntToCurve>(id,
                                          [](QorDbAnchorEntToCurve& a) {
                                            return std::pair(a.rotationAngle(), a.tiltAngle());
                                          }),
              std::pair(kept, std::numbers::pi / 12));
}

// --- The node-anchor page ------------------------------------------------------

struct KindCase {
  const char* name;
  // A function and not a list of ids, because the case table is built without a drawing; the test
  // calls it once its fixture has one.
  std::function<KyDbObjectIdArray(QorUiAnchorPagesTest&)> place;
  const char* kind;
  bool cellShown, leaderShown;
};

// The parameter is an index into cases(), which keeps the table of functions out of googletest's
// parameter type.
class QorUiAnchorPagesKinds : public QorUiAnchorPagesTest,
                              public ::testing::WithParamInterface<int> {
public:
  static const std::vector<KindCase>& cases();
};

TEST_P(QorUiAnchorPagesKinds, EachKindShowsItsOwnControlsAndMixedKindsNone)
{
  const KindCase& c = cases()[static_cast<std::size_t>(GetParam())];
  // The objects are placed here, inside the running test, so the grid and anchors belong to this
  // test's drawing.
  AnchorSheet<Node> sheet(c.place(*this));
  std::string kind;
  std::vector<bool> cell, leader;
  sheet.page->atOk = [&](auto& page) {
    kind = page.text(Node::kAnchorKind);
    for (int id : Node::kCellControls)
      cell.push_back(page.visible(id));
    for (int id : Node::kLeaderControls)
      leader.push_back(page.visible(id));
  };
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(kind, c.kind);
  // The whole group must agree: one cell control visible out of turn would make the vectors
  // differ. The same holds for the leader group.
  EXPECT_EQ(cell, std::vector<bool>(std::size(Node::kCellControls), c.cellShown));
  EXPECT_EQ(leader, std::vector<bool>(std::size(Node::kLeaderControls), c.leaderShown));
}

const std::vector<KindCase>& QorUiAnchorPagesKinds::cases()
{
  using T = QorUiAnchorPagesTest;
  // A static inside the function is built on first use. The instantiation below already asks for
  // its size while tests are being registered, so the table must not depend on the order of static
  // initialisation.
  static const std::vector<KindCase> kCases = {
      {"node",
       [](T& t) {
         return KyDbObjectIdArray{t.onGrid<QorDbAnchorEntToLayoutNode>({0, 0, 0})};
       },
       "QorDbAnchorEntToLayoutNode", false, false},
      {"cell",
       [](T& t) {
         return KyDbObjectIdArray{t.onGrid<QorDbAnchorEntToLayoutCell>({2000, 1500, 0})};
       },
       "QorDbAnchorEntToLayoutCell", true, false},
      {"volumeIsACell",
       [](T& t) {
         // A volume anchor keeps its own name in the kind field but shows the controls of a cell.
         return KyDbObjectIdArray{t.onGrid<QorDbAnchorEntToLayoutVolume>({2000, 1500, 0})};
       },
       "QorDbAnchorEntToLayoutVolume", true, false},
      {"leader",
       [](T& t) {
         return KyDbObjectIdArray{t.onGrid<QorDbAnchorLeadEntToNode>({0, 0, 0})};
       },
       "QorDbAnchorLeadEntToNode", false, true},
      {"nodeAndLeader",
       [](T& t) {
         // A node and a leader have no kind in common, so the field says "*VARIES*" and even the
         // leader's controls stay hidden.
         return KyDbObjectIdArray{t.onGrid<QorDbAnchorEntToLayoutNode>({0, 0, 0}),
                                  t.onGrid<QorDbAnchorLeadEntToNode>({4000, 0, 0})};
       },
       "*VARIES*", false, false},
      {"twoCells",
       [](T& t) {
         // Two anchors of one kind do not count as mixed, although they aim at different cells.
         return KyDbObjectIdArray{t.onGrid<QorDbAnchorEntToLayoutCell>({2000, 1500, 0}),
                                  t.onGrid<QorDbAnchorEntToLayoutCell>({6000, 1500, 0})};
       },
       "QorDbAnchorEntToLayoutCell", true, false},
  };
  return kCases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, QorUiAnchorPagesKinds,
                         ::testing::Range(0,
                                          static_cast<int>(QorUiAnchorPagesKinds::cases().size())),
                         [](const auto& info) {
                           return std::string(QorUiAnchorPagesKinds::cases()[info.param].name);
                         });

/// A cell anchor that resizes less a margin, turned and offset, with its normal set.
KyDbObjectId turnedCell(QorUiAnchorPagesTest& t, const KyGePoint3d& at, double rotationY)
{
  // The three offset components differ from each other, so a field showing the wrong one would be
  // noticed.
  const KyDbObjectId id = t.onGrid<QorDbAnchorEntToLayoutCell>(at, {100, 200, 30});
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorEntToLayoutCell> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
  anchor->setResizeToTarget(true);
  anchor->setMargin(250);
  // The rotations about X and Z are left as they are; a test that needs them sets them itself.
  anchor->setRotationY(rotationY);
  anchor->setAnchorNormal({0, 0, 1});
  return id;
}

TEST_F(QorUiAnchorPagesTest, TheFirstAnchorsValuesShowAndDifferingOnesVary)
{
  // The first two agree in the values shown, and the third differs from them in its rotation about
  // Y alone.
  const KyDbObjectIdArray ids = {turnedCell(*this, {2000, 1500, 0}, std::numbers::pi / 2),
                                 turnedCell(*this, {6000, 1500, 0}, std::numbers::pi / 2),
                                 turnedCell(*this, {6000, 1500, 0}, 0)};
  // The first pass takes two objects that agree, the second adds the one that differs, so just the
  // rotation about Y should change, from "90" to "*VARIES*".
  for (std::size_t objects : {2, 3}) {
    SCOPED_TRACE(objects);
    AnchorSheet<Node> sheet(KyDbObjectIdArray(ids.begin(), ids.begin() + objects));
    std::vector<std::string> shown;
    LRESULT resize = -1;
    sheet.page->atOk = [&](auto& page) {
      // This order is the order of the expected texts below: the offset, the normal's z, the
      // rotations about X and Y, and the margin.
      for (int id : {Node::kOffsetX, Node::kOffsetY, Node::kOffsetZ, Node::kOffset2Z,
                     Node::kRotation1, Node::kRotation2, Node::kCellDistance})
        shown.push_back(page.text(id));
      resize = page.check(Node::kCellOption);
    };
    KyWinScript().window(kTitle).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    const std::string rotationY = objects == 2 ? "90" : "*VARIES*";
    // Lengths are shown with four decimals, while the angles appear in degrees without any here.
    EXPECT_EQ(shown, (std::vector<std::string>{"100.0000", "200.0000", "30.0000", "1.0000", "0",
                                               rotationY, "250.0000"}));
    EXPECT_EQ(resize, BST_CHECKED);
  }
  // OK without a change keeps each anchor's own resize and rotation.
  for (const KyDbObjectId& id : ids)
    EXPECT_TRUE(read<QorDbAnchorEntToLayoutCell>(
        id, [](QorDbAnchorEntToLayoutCell& a) { return a.resizeToTarget(); }));
  // The third anchor showed "*VARIES*" beside the others, so its own 0 must not have become pi/2.
  EXPECT_EQ(read<QorDbAnchorEntToLayoutCell>(
                ids[2], [](QorDbAnchorEntToLayoutCell& a) { return a.rotationY(); }),
            0.0);
}

/// Sets flag bit 3 (orientation from the node) on the object's anchor.
void setOrientationFromNode(const KyDbObjectId& id, bool on)
{
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
  // Opened as a node anchor, so the helper suits the tests that place that kind; the box itself is
  // not changed.
  KyDbOpenGuard<QorDbAnchorEntToLayoutNode> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
  anchor->setUseTargetOrientation(on);
}

TEST_F(QorUiAnchorPagesTest, OrientationFromTheNodeLocksTheNormalUntilItIsCleared)
{
  const KyDbObjectIdArray ids = {onGrid<QorDbAnchorEntToLayoutNode>({0, 0, 0})};
  setOrientationFromNode(ids[0], true);
  AnchorSheet<Node> sheet(ids);
  std::vector<bool> unlocked;
  // Looked at on OK, after the script has unticked the box, so this is the unlocked state and not
  // the one the page opened with.
  sheet.page->atOk = [&](auto& page) {
    for (int id : {Node::kOffset2X, Node::kOffset2Y, Node::kOffset2Z})
      unlocked.push_back(page.enabled(id));
  };
  // The order matters: the normal's fields are locked while the box is ticked, so it has to be
  // unticked before a value can be typed.
  KyWinScript().window(kTitle).check(Node::kFlag3, false).set(Node::kOffset2Z, "1").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(unlocked, std::vector<bool>(3, true));
  EXPECT_EQ(read<QorDbAnchorEntToLayoutNode>(ids[0],
                                             [](QorDbAnchorEntToLayoutNode& a) {
                                               KyGeVector3d normal;
                                               // The normal comes back through the reference
                                               // argument, and its z is copied into the tuple
                                               // before that local goes.
                                               return std::tuple(a.useTargetOrientation(),
                                                                 a.anchorNormal(normal).z);
                                             }),
            std::tuple(false, 1.0));
}

TEST_F(QorUiAnchorPagesTest, WhileOrientationFromTheNodeIsSetTheNormalCannotBeTyped)
{
  const KyDbObjectIdArray ids = {onGrid<QorDbAnchorEntToLayoutNode>({0, 0, 0})};
  setOrientationFromNode(ids[0], true);
  AnchorSheet<Node> sheet(ids);
  std::vector<bool> enabled;
  // No action touches the box here, so the fields are seen in the state the page gave them at the
  // start.
  sheet.page->atOk = [&](auto& page) {
    for (int id : {Node::kOffset2X, Node::kOffset2Y, Node::kOffset2Z})
      enabled.push_back(page.enabled(id));
  };
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(enabled, std::vector<bool>(3, false));
}

TEST_F(QorUiAnchorPagesTest, AnOffsetComponentTypedAloneKeepsEachAnchorsOthers)
{
  KyDbObjectIdArray ids = {onGrid<QorDbAnchorEntToLayoutNode>({0, 0, 0}, {100, 200, 10}),
                           onGrid<QorDbAnchorEntToLayoutNode>({4000, 0, 0}, {300, 400, 20})};
  // Recorded with the first offsets applied, so the movement below is the difference between the
  // old and new y offset.
  const KyGePoint3d before[] = {locationOf(ids[0]), locationOf(ids[1])};
  {
    AnchorSheet<Node> sheet(ids);
    KyWinScript().window(kTitle).set(Node::kOffsetY, "50").click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
  }
  const auto offset = [](QorDbAnchorEntToLayoutNode& a) {
    KyGeVector3d v;
    // The lambda returns by value, so the vector is copied out before v goes out of scope.
    return a.offset(v);
  };
  // The typed 50 replaces y in both, while x and z, which differ between the anchors, stay as they
  // were.
  EXPECT_EQ(read<QorDbAnchorEntToLayoutNode>(ids[0], offset), KyGeVector3d(100, 50, 10));
  EXPECT_EQ(read<QorDbAnchorEntToLayoutNode>(ids[1], offset), KyGeVector3d(300, 50, 20));
  // From 200 to 50 is a move of -150; the other box goes from 400 to 50, which is -350.
  EXPECT_NEAR(locationOf(ids[0]).y - before[0].y, -150, 1e-6);
  EXPECT_NEAR(locationOf(ids[1]).y - before[1].y, -350, 1e-6);
}

TEST_F(QorUiAnchorPagesTest, TypedRotationsTurnEachNodeAnchorAboutTheirAxesAlone)
{
  // The rotations about Y differ and are not typed, so the page holds a varying field between the
  // two that the script fills in.
  const KyDbObjectIdArray ids = {turnedCell(*this, {2000, 1500, 0}, 0.5),
                                 turnedCell(*this, {6000, 1500, 0}, 0.25)};
  AnchorSheet<Node> sheet(ids);
  KyWinScript().window(kTitle).set(Node::kRotation1, "10").set(Node::kRotation3, "30").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  const double degree = std::numbers::pi / 180;
  for (const auto& [id, rotationY] : {std::pair{ids[0], 0.5}, std::pair{ids[1], 0.25}}) {
    const auto [x, y, z] = read<QorDbAnchorEntToLayoutCell>(id, [](QorDbAnchorEntToLayoutCell& a) {
      return std::tuple(a.rotationX(), a.rotationY(), a.rotationZ());
    });
    EXPECT_NEAR(x, 10 * degree, 1e-9);
    // Exact, unlike its neighbours: this angle was not typed and must not have passed through
    // degrees and back.
    EXPECT_EQ(y, rotationY);
    EXPECT_NEAR(z, 30 * degree, 1e-9);
  }
}

TEST_F(QorUiAnchorPagesTest, ATypedRotationYAloneTurnsEachNodeAnchorAndKeepsTheirXAndZ)
{
  const KyDbObjectIdArray ids = {turnedCell(*this, {2000, 1500, 0}, 0.5),
                                 turnedCell(*this, {6000, 1500, 0}, 0.25)};
  // X differs between the anchors and Z is shared, so the fields left alone cover both a varying
  // and a displayed value.
  for (const auto& [id, rotationX] : {std::pair{ids[0], 0.1}, std::pair{ids[1], 0.2}}) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToLayoutCell> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    anchor->setRotationX(rotationX);
    anchor->setRotationZ(0.3);
  }
  AnchorSheet<Node> sheet(ids);
  KyWinScript().window(kTitle).set(Node::kRotation2, "45").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const auto& [id, rotationX] : {std::pair{ids[0], 0.1}, std::pair{ids[1], 0.2}}) {
    const auto [x, y, z] = read<QorDbAnchorEntToLayoutCell>(id, [](QorDbAnchorEntToLayoutCell& a) {
      return std::tuple(a.rotationX(), a.rotationY(), a.rotationZ());
    });
    EXPECT_EQ(x, rotationX);
    EXPECT_NEAR(y, std::numbers::pi / 4, 1e-9);
    // The page could show this shared angle as a number, yet OK must leave it exactly as stored.
    EXPECT_EQ(z, 0.3);
  }
}

TEST_P(QorUiAnchorPagesRoundTrip, TheCellsMarginIsTypedOnceItsResizeIsTickedAndIsKept)
{
  KyDbObjectIdArray ids = {onGrid<QorDbAnchorEntToLayoutCell>({2000, 1500, 0})};
  {
    KyDbOpenGuard<QorDbGeo> geo(ids[0], KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToLayoutCell> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    // Resizing starts switched off, so the tick in the script is what opens the margin field.
    anchor->setResizeToTarget(false);
  }
  AnchorSheet<Node> sheet(ids);
  bool marginEnabled = false;
  sheet.page->atOk = [&](auto& page) { marginEnabled = page.enabled(Node::kCellDistance); };
  // The box is ticked before the margin is typed, because the margin follows the resize option.
  KyWinScript()
      .window(kTitle)
      .check(Node::kCellOption, true)
      .set(Node::kCellDistance, "250")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(marginEnabled);
  roundTrip(GetParam(), ids);
  // Both the tick and the margin must come back from the file, not the margin alone.
  EXPECT_EQ(read<QorDbAnchorEntToLayoutCell>(ids[0],
                                             [](QorDbAnchorEntToLayoutCell& a) {
                                               return std::tuple(a.resizeToTarget(), a.margin());
                                             }),
            std::tuple(true, 250.0));
}

TEST_P(QorUiAnchorPagesRoundTrip, TheLeadersAngleAndExtensionsAreTypedAndKept)
{
  KyDbObjectIdArray ids = {onGrid<QorDbAnchorLeadEntToNode>({4000, 0, 0})};
  {
    AnchorSheet<Node> sheet(ids);
    KyWinScript()
        .window(kTitle)
        .set(Node::kLeaderAngle, "90")
        .set(Node::kLeaderDistance, "2000")
        .set(Node::kLeaderDistance2, "1000")
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
  }
  roundTrip(GetParam(), ids);
  const auto [angle, first, second] =
      read<QorDbAnchorLeadEntToNode>(ids[0], [](QorDbAnchorLeadEntToNode& a) {
        return std::tuple(a.leaderAngle(), a.firstExtension(), a.secondExtension());
      });
  // The angle passes through a conversion, so it gets a tolerance that the lengths do not need.
  EXPECT_NEAR(angle, std::numbers::pi / 2, 1e-9);
  EXPECT_EQ(first, 2000.0);
  EXPECT_EQ(second, 1000.0);
}

TEST_F(QorUiAnchorPagesTest, ANegativeLeaderExtensionIsRefusedAndTheAnchorKept)
{
  const KyDbObjectIdArray ids = {onGrid<QorDbAnchorLeadEntToNode>({4000, 0, 0})};
  AnchorSheet<Node> sheet(ids);
  // The check runs when the field is left, so Tab brings up the message. It has to be answered
  // before Cancel can be clicked.
  KyWinScript()
      .window(kTitle)
      .set(Node::kLeaderDistance, "-5")
      .key("Tab")
      .answer("ok")
      .click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // Zero is the extension the anchor began with, so the -5 did not reach it.
  EXPECT_EQ(read<QorDbAnchorLeadEntToNode>(
                ids[0], [](QorDbAnchorLeadEntToNode& a) { return a.firstExtension(); }),
            0.0);
}

TEST_F(QorUiAnchorPagesTest, ObjectsWithoutANodeAnchorAreLeftOutSilently)
{
  // The curve anchor is flipped in X and the node anchor is not. Were both counted, the flip box
  // would open mixed.
  const KyDbObjectIdArray ids = {onCurve(1000, true), anchored(nullptr),
                                 onGrid<QorDbAnchorEntToLayoutNode>({0, 0, 0})};
  const auto curveBefore = curveOffsets(ids[0]);
  AnchorSheet<Node> sheet(ids);
  std::string kind;
  sheet.page->atOk = [&](auto& page) { kind = page.text(Node::kAnchorKind); };
  // One click is enough to tick the box because the single node anchor shows a plain unticked
  // state; from a mixed state the first click would untick it.
  KyWinScript().window(kTitle).click(Node::kFlipX).set(Node::kOffsetX, "75").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(kind, "QorDbAnchorEntToLayoutNode");
  EXPECT_EQ(curveOffsets(ids[0]), curveBefore);
  // The curve anchor was already flipped, so this shows that it kept its flip, with its offsets
  // checked just above.
  EXPECT_TRUE(flipXOf(ids[0]));
  EXPECT_EQ(read<QorDbAnchorEntToLayoutNode>(ids[2],
                                             [](QorDbAnchorEntToLayoutNode& a) {
                                               KyGeVector3d v;
                                               return std::tuple(a.flipX(), a.offset(v).x);
                                             }),
            std::tuple(true, 75.0));
}

TEST_F(QorUiAnchorPagesTest, TheLeadersSharedValuesShowAndADifferingSecondExtensionVaries)
{
  const KyDbObjectIdArray ids = {onGrid<QorDbAnchorLeadEntToNode>({0, 0, 0}),
                                 onGrid<QorDbAnchorLeadEntToNode>({4000, 0, 0})};
  // Angle and first extension are equal in both anchors, so the second extension is the one field
  // that should vary.
  for (const auto& [id, second] : {std::pair{ids[0], 1000.0}, std::pair{ids[1], 500.0}}) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorLeadEntToNode> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    anchor->setLeaderAngle(std::numbers::pi / 2);
    anchor->setFirstExtension(2000);
    anchor->setSecondExtension(second);
  }
  AnchorSheet<Node> sheet(ids);
  std::vector<std::string> shown;
  sheet.page->atOk = [&](auto& page) {
    for (int id : {Node::kLeaderAngle, Node::kLeaderDistance, Node::kLeaderDistance2})
      shown.push_back(page.text(id));
  };
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // Two shared values and the varying one side by side: a difference in one field does not hide
  // the others.
  EXPECT_EQ(shown, (std::vector<std::string>{"90", "2000.0000", "*VARIES*"}));
  for (const auto& [id, second] : {std::pair{ids[0], 1000.0}, std::pair{ids[1], 500.0}})
    EXPECT_EQ(read<QorDbAnchorLeadEntToNode>(
                  id, [](QorDbAnchorLeadEntToNode& a) { return a.secondExtension(); }),
              second);
}

TEST_F(QorUiAnchorPagesTest, AMixedResizeShowsIndeterminateKeepsTheMarginOpenAndEachOwnResize)
{
  // The first anchor resizes and the second is set not to, which makes the option mixed.
  const KyDbObjectIdArray ids = {turnedCell(*this, {2000, 1500, 0}, 0),
                                 onGrid<QorDbAnchorEntToLayoutCell>({6000, 1500, 0})};
  {
    KyDbOpenGuard<QorDbGeo> geo(ids[1], KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToLayoutCell> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    anchor->setResizeToTarget(false);
  }
  AnchorSheet<Node> sheet(ids);
  LRESULT resize = -1;
  bool marginOpen = false;
  // Nothing is clicked, so OK finds the option and the margin field as the page set them up.
  sheet.page->atOk = [&](auto& page) {
    resize = page.check(Node::kCellOption);
    marginOpen = page.enabled(Node::kCellDistance);
  };
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(resize, BST_INDETERMINATE);
  EXPECT_TRUE(marginOpen) << "a mixed resize still lets the margin be typed";
  for (const auto& [id, own] : {std::pair{ids[0], true}, std::pair{ids[1], false}})
    EXPECT_EQ(read<QorDbAnchorEntToLayoutCell>(
                  id, [](QorDbAnchorEntToLayoutCell& a) { return a.resizeToTarget(); }),
              own);
}

TEST_F(QorUiAnchorPagesTest, AMixedCentringFlagIsKeptThroughOkAndAClickClearsItInBoth)
{
  // Both anchors are centred as created; clearing the flag on the second gives the mixed state.
  const KyDbObjectIdArray ids = {onGrid<QorDbAnchorEntToLayoutNode>({0, 0, 0}),
                                 onGrid<QorDbAnchorEntToLayoutNode>({4000, 0, 0})};
  {
    KyDbOpenGuard<QorDbGeo> geo(ids[1], KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToLayoutNode> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    anchor->nodeImp()->setFlag(QorImpAnchorEntToLayoutNode::kCenterOnTarget, false);
  }
  const auto centred = [](const KyDbObjectId& id) {
    return read<QorDbAnchorEntToLayoutNode>(id, [](QorDbAnchorEntToLayoutNode& a) {
      return a.nodeImp()->hasFlag(QorImpAnchorEntToLayoutNode::kCenterOnTarget);
    });
  };
  // The pass without a click has to come first. It leaves the flags mixed, so the second pass
  // opens indeterminate too, and its click then clears them for good.
  for (int clicks : {0, 1}) {
    SCOPED_TRACE(clicks);
    AnchorSheet<Node> sheet(ids);
    LRESULT shown = -1;
    // Read at the start, since in the second pass the click has changed the box by the time OK
    // arrives.
    sheet.page->atInit = [&](auto& page) { shown = page.check(Node::kFlag4); };
    KyWinScript script;
    script.window(kTitle);
    for (int i = 0; i < clicks; ++i)
      script.click(Node::kFlag4);
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(shown, BST_INDETERMINATE);
    // Without a click the flags stay true and false. With one, the mixed box goes to unticked and
    // both end up false.
    EXPECT_EQ(std::pair(centred(ids[0]), centred(ids[1])), std::pair(clicks == 0, false));
  }
}

// --- What the three-state boxes tell the page ------------------------------------

/// What a click on a box sends, as "CONTROL MESSAGE" lines: the button's
/// clicks, the page's notification with the state it then shows, and the
/// boxes it enables or disables.
struct ClickCase {
  const char* name;
  // With true a second anchor is added whose flags are the opposite, so the box opens
  // indeterminate; with false the page has one anchor with its orientation set.
  bool flagsVary;
  int box;
  int clicks;
  std::vector<std::string> expected;
};

// A three-state box goes from 2 to 0 to 1 and back to 2, which is why a varying flip needs three
// clicks to return. WM_ENABLE appears when a window's enabled state really changes: a varying
// orientation leaves the normal's fields open, so clearing it sends none, while ticking it locks
// all three.
const ClickCase kClickCases[] = {
    {"aVaryingFlipGoesUnticked",
     true,
     Node::kFlipX,
     1,
     {"22808 WM_LBUTTONDOWN", "22808 WM_LBUTTONUP", "page BN_CLICKED 22808 state 0"}},
    {"aVaryingFlipComesBackAfterThreeClicks",
     true,
     Node::kFlipX,
     3,
     {"22808 WM_LBUTTONDOWN", "22808 WM_LBUTTONUP", "page BN_CLICKED 22808 state 0",
      "22808 WM_LBUTTONDOWN", "22808 WM_LBUTTONUP", "page BN_CLICKED 22808 state 1",
      "22808 WM_LBUTTONDOWN", "22808 WM_LBUTTONUP", "page BN_CLICKED 22808 state 2"}},
    {"aVaryingOrientationClearedUnlocksNothingLocked",
     true,
     Node::kFlag3,
     1,
     {"22822 WM_LBUTTONDOWN", "22822 WM_LBUTTONUP", "page BN_CLICKED 22822 state 0"}},
    {"aVaryingOrientationTickedLocksTheNormal",
     true,
     Node::kFlag3,
     2,
     {"22822 WM_LBUTTONDOWN", "22822 WM_LBUTTONUP", "page BN_CLICKED 22822 state 0",
      "22822 WM_LBUTTONDOWN", "22822 WM_LBUTTONUP", "page BN_CLICKED 22822 state 1",
      "22924 WM_ENABLE 0", "22925 WM_ENABLE 0", "22926 WM_ENABLE 0"}},
    {"aSetOrientationClearedUnlocksTheNormalAtOnce",
     false,
     Node::kFlag3,
     1,
     {"22822 WM_LBUTTONDOWN", "22822 WM_LBUTTONUP", "page BN_CLICKED 22822 state 0",
      "22924 WM_ENABLE 1", "22925 WM_ENABLE 1", "22926 WM_ENABLE 1"}},
};

class QorUiAnchorPagesClicks : public QorUiAnchorPagesTest,
                               public ::testing::WithParamInterface<ClickCase> {};

TEST_P(QorUiAnchorPagesClicks, AClickIsHeardInThisOrder)
{
  const ClickCase& c = GetParam();
  KyDbObjectIdArray ids = {onGrid<QorDbAnchorEntToLayoutNode>({0, 0, 0})};
  setOrientationFromNode(ids[0], true);
  if (c.flagsVary) {
    ids.push_back(onGrid<QorDbAnchorEntToLayoutNode>({4000, 0, 0}));
    // The first anchor has its orientation set and no flip, this one the reverse, so both boxes
    // under test start out mixed.
    setOrientationFromNode(ids[1], false);
    KyDbOpenGuard<QorDbGeo> geo(ids[1], KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToLayoutNode> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    anchor->setFlipX(true);
  }
  AnchorSheet<Node> sheet(ids);
  std::vector<std::string> heard;
  HWND page = nullptr;
  // Only the user's clicks count: the page's own first exchange is no notification.
  sheet.page->atInit = [&](auto& shown) { page = shown.m_hWnd; };
  // A null page switches the recording off, so what happens after the page's OK is not taken for
  // part of the user's clicks.
  sheet.page->atOk = [&](auto&) { page = nullptr; };
  // Returns false for each message, so it listens and lets the dialog handle them as usual.
  kyWinSetMessageHook([&](MSG* msg) {
    if (!page)
      return false;
    const std::string id = std::to_string(::GetDlgCtrlID(msg->hwnd));
    const bool onPage = ::GetParent(msg->hwnd) == page;
    // Button and enable messages go to the controls, which are recognised by their parent;
    // WM_COMMAND goes to the page itself and is matched by its own window. By the time the page
    // hears BN_CLICKED the box has already changed, so the state recorded is the new one.
    if (onPage && msg->message == WM_LBUTTONDOWN)
      heard.push_back(id + " WM_LBUTTONDOWN");
    else if (onPage && msg->message == WM_LBUTTONUP)
      heard.push_back(id + " WM_LBUTTONUP");
    else if (onPage && msg->message == WM_ENABLE)
      heard.push_back(id + " WM_ENABLE " + std::to_string(msg->wParam));
    else if (msg->hwnd == page && msg->message == WM_COMMAND && HIWORD(msg->wParam) == BN_CLICKED)
      heard.push_back(
          "page BN_CLICKED " + std::to_string(LOWORD(msg->wParam)) + " state " +
          std::to_string(::SendMessage(reinterpret_cast<HWND>(msg->lParam), BM_GETCHECK, 0, 0)));
    return false;
  });
  KyWinScript script;
  script.window(kTitle);
  for (int i = 0; i < c.clicks; ++i)
    script.click(c.box);
  script.click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The whole list is compared, so an additional message or a different order fails as well as a
  // missing one.
  EXPECT_EQ(heard, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, QorUiAnchorPagesClicks, ::testing::ValuesIn(kClickCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace anchorpages
