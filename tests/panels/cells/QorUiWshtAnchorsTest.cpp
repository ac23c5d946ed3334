// QorUiWshtAnchorsTest.cpp - the anchor worksheets over mass elements
// anchored to a line, to a layout curve's nodes, to 2d and 3d layout grids
// and to nothing, driven as a user drives them: mixed flags show a
// three-state box and are kept through OK, a typed offset component moves
// every object and keeps their other components, combo items store the
// axis parts' modes, entities of another anchor kind are passed over, and
// the free anchor reads and writes in a turned UCS; what the worksheets
// wrote is read back after saving and reopening in both formats.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>
#include <unistd.h>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyEdWinMsg.h"
#include "KyRxClass.h"
#include "KyWinDriver.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbAnchorEntToLayout.h"
#include "QorDbAnchorLeadEntToNode.h"
#include "QorDbLayoutCurve.h"
#include "QorDbLayoutGrid.h"
#include "QorDbMassElem.h"
#include "QorGeGridUV.h"
#include "QorPanelsModuleTest.h"
#include "QorSpaces.h"
#include "QorUiPs.h"
#include "QorUiWshtAnchorCurve.h"
#include "QorUiWshtAnchorFree.h"
#include "QorUiWshtAnchorNode.h"

namespace qor_anchor_sheets_test {

// Angles are typed and shown in degrees but stored in radians, so an expected value is written as
// degrees times this factor: a typed "30" is compared with 30 * kDegree, about 0.5236.
constexpr double kDegree = std::numbers::pi / 180.0;

/// A worksheet that lets the test look at it as it opens.
template <class Sheet> class Watched : public Sheet {
public:
  using Sheet::Sheet;
  // The base call comes first, so the hook sees the controls already created and filled from the
  // objects. The base result is passed on unchanged, because it tells the dialog manager whether
  // to set the default focus.
  BOOL OnInitDialog() override
  {
    const BOOL result = Sheet::OnInitDialog();
    if (opened)
      opened(*this);
    return result;
  }
  /// After the worksheet handled a command of one of its controls.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
  {
    // The worksheet reacts before the hook is called, so the hook reads what the command led to,
    // such as controls just enabled or disabled, and not the state before it.
    const BOOL result = Sheet::OnCommand(wParam, lParam);
    // A command sent by a control carries that control's handle in lParam. Commands without one,
    // such as those from menus or accelerator keys, are not passed to the hook.
    if (commanded && lParam)
      commanded(*this, wParam);
    return result;
  }
  // Both hooks are optional and must be set before DoModal. The tests' lambdas capture locals by
  // reference, so those locals have to outlive the modal loop. Control texts are copied out here
  // because the controls exist only while the dialog is open.
  std::function<void(Watched&)> opened;
  std::function<void(Watched&, WPARAM)> commanded;
};

/// What the worksheet hears from its controls: a command's code, the
/// control and, for buttons, the check state after it.
struct Heard {
  // The state is one of the BST_ values after a button click and -1 for a combo notice. The
  // defaulted comparison lets a test match a whole recorded sequence, order included, with a
  // single EXPECT_EQ.
  int code, control, state;
  bool operator==(const Heard&) const = default;
};
// These are globals because the message watcher is registered as a plain function that has no
// object to write to. listenTo empties the list when it starts listening, and TearDown empties it
// again so that nothing leaks into the next test.
std::vector<Heard> gHeard;
HWND gListenedTo = nullptr;

// Records the notices that reach one worksheet. It is called with window messages in general, so
// it first narrows them to WM_COMMAND for the watched window coming from a control, and then to
// the button and combo codes the tests compare.
void listen(const MSG* msg)
{
  // OK and Cancel are left out, so the click that ends a script does not show up in the expected
  // sequences.
  if (msg->message != WM_COMMAND || msg->hwnd != gListenedTo || !msg->lParam ||
      LOWORD(msg->wParam) == IDOK || LOWORD(msg->wParam) == IDCANCEL)
    return;
  const int code = HIWORD(msg->wParam);
  // The check state is asked from the control at the moment of the notice. An automatic check box
  // has already changed by then, so the recorded state is the new one: clicking a clear two-state
  // box gives BST_CHECKED.
  const int state =
      code == BN_CLICKED
          ? static_cast<int>(SendMessage(reinterpret_cast<HWND>(msg->lParam), BM_GETCHECK, 0, 0))
          : -1;
  // Other notices, such as those for focus or edit changes, are dropped. Otherwise the exact
  // comparisons in the tests would depend on how the script moves between controls.
  if (code == BN_CLICKED || code == CBN_SELENDOK || code == CBN_SELCHANGE || code == CBN_DROPDOWN ||
      code == CBN_CLOSEUP)
    gHeard.push_back({code, LOWORD(msg->wParam), state});
}

// GoogleTest finds this operator through the argument's namespace and prints readable triples when
// two sequences differ, instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Heard& heard)
{
  return out << "{" << heard.code << ", " << heard.control << ", " << heard.state << "}";
}

// The common ground of the worksheet tests: a 6000 long line on the world X axis, helpers that
// make anchored boxes and read their anchors back, and a driver that plays a script against the
// real dialogs.
class QorUiWshtAnchorsTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    // The base fixture goes first because the append below needs its open document. The driver is
    // reset before each test so that no earlier script is left in it, and its failures become test
    // failures through the handler. A fatal failure here keeps the test body from running.
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    ASSERT_EQ(qorAppendToCurrentSpace(
                  std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(6000, 0, 0)), line),
              Kymo::eOk);
  }
  void TearDown() override
  {
    // The watcher is removed whether or not the test registered it. It goes before the recorded
    // notices are cleared and before the base class takes the document down, so nothing is
    // recorded during the teardown.
    kyedRemoveWatchWinMsg(listen);
    gHeard.clear();
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  /// A box mass element at `at` with the anchor, placed by it.
  KyDbObjectId anchored(std::unique_ptr<QorDbAnchor> anchor, const KyGePoint3d& at = {})
  {
    // The element joins the current space before it gets its anchor, since the anchor is set on
    // the object opened from the drawing. updateEcs(true) then moves the box to where the anchor
    // puts it, which makes `at` decisive only for a box without an anchor.
    KyDbObjectId id;
    auto element = QorDbMassElem::create(kQorMassElemBox);
    element->setLocation(at);
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(element), id), Kymo::eOk);
    // Without an anchor the box stays at `at`. The free-anchor tests and the entities meant to be
    // passed over rely on this.
    if (!anchor)
      return id;
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    geo->updateEcs(true);
    return id;
  }
  /// Anchored to the line at `along` with the flip, Y reference and offsets.
  KyDbObjectId onLine(double along, bool flipX, int yReference = 0, double y = 0, double z = 0)
  {
    // Only what the parameters name is set; the object justifications keep the anchor's own
    // defaults. The first test reads these back as 1 for X, 0 for Y and 2 for Z, and other tests
    // build on the same starting values.
    auto anchor = std::make_unique<QorDbAnchorEntToCurve>();
    EXPECT_EQ(anchor->setCurve(line), Kymo::eOk);
    anchor->xAnchor().setOffset(along);
    anchor->yAnchor().setOffset(y);
    anchor->yAnchor().setBaseReference(yReference);
    anchor->zAnchor().setOffset(z);
    anchor->setFlipX(flipX);
    return anchored(std::move(anchor));
  }
  /// Runs `read` on the curve anchor of the entity.
  template <class Read> void curveAnchor(KyDbObjectId id, Read read)
  {
    // The value is handed to a callback because the ASSERT macros return from the enclosing
    // function and so need one that returns void. If the entity or a curve anchor cannot be
    // opened, the failure is recorded and `read` is not run, but the calling test goes on.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(geo);
    KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchor);
    read(*anchor);
  }
  KyGePoint3d locationOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    // A point that none of the tests expects stands for an entity that would not open, so the
    // failure shows in the comparison instead of as a crash on an empty guard.
    return geo ? geo->location() : KyGePoint3d(-1, -1, -1);
  }
  /// Saves in the format of the extension and reads the drawing back; the
  /// ids become those of the reread objects.
  void saveAndReopen(const std::string& extension, std::vector<KyDbObjectId*> ids)
  {
    // The drawing is written and read back into the same database, which replaces its objects, so
    // the old ids cannot be used afterwards. The ids come in as pointers for this reason: the
    // caller's own variables are rewritten, and checks that captured them by reference see the
    // reread objects.
    KyDbDatabase& db = *mDocument->database();
    // The process id in the name keeps test processes running side by side from overwriting each
    // other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              (std::to_string(::getpid()) + "-anchors" + extension))
                                 .string();
    // Handles are written to the file with the objects, whereas ids belong to the session. They
    // therefore have to be collected before saving, and are turned back into ids after reading.
    std::vector<KyDbHandle> handles;
    for (const KyDbObjectId* id : ids)
      handles.push_back(id->handle());
    ASSERT_EQ(extension == ".dxf" ? db.dxfOut(path) : db.saveAs(path), Kymo::eOk);
    ASSERT_EQ(db.readDrawingFile(path), Kymo::eOk) << db.lastFileMessage();
    std::filesystem::remove(path);
    for (std::size_t i = 0; i < ids.size(); ++i)
      ASSERT_EQ(db.getKyDbObjectId(*ids[i], handles[i]), Kymo::eOk);
  }
  /// Hears what the opened worksheet's controls tell it from now on.
  static void listenTo(CWnd& sheet)
  {
    // Called from the `opened` hook, when the controls are already filled. Notices raised while
    // the worksheet was filling them are therefore not recorded, and the list starts with the
    // first action of the script.
    gListenedTo = sheet.GetSafeHwnd();
    gHeard.clear();
    kyedRegisterWatchWinMsg(listen);
  }
  KyDbObjectId line;
};

int checkOf(CWnd& sheet, int id)
{
  // Yields BST_UNCHECKED (0), BST_CHECKED (1) or BST_INDETERMINATE (2), the last being how a flag
  // that differs between the objects is shown.
  return static_cast<int>(::SendMessage(sheet.GetDlgItem(id)->GetSafeHwnd(), BM_GETCHECK, 0, 0));
}

bool isThreeState(CWnd& sheet, int id)
{
  // The button type is a number in the low style bits, not a set of flags, so it has to be masked
  // out and compared as a whole. Testing single bits would also match other button types.
  return (GetWindowLong(sheet.GetDlgItem(id)->GetSafeHwnd(), GWL_STYLE) & BS_TYPEMASK) ==
         BS_AUTO3STATE;
}

/// Shown by its own style: the worksheet itself shows only after it opened.
bool isShown(CWnd& sheet, int id)
{
  return (GetWindowLong(sheet.GetDlgItem(id)->GetSafeHwnd(), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool isEnabled(CWnd& sheet, int id)
{
  return sheet.GetDlgItem(id)->IsWindowEnabled() != FALSE;
}

// --- The curve worksheet ----------------------------------------------------

using CurveSheet = Watched<QorUiWshtCurveAnchor>;

// X and Z offsets and the X flip differ between the two anchors, while the Y offset is 0 in both.
// Typing 250 for Y alone must give (1000, 250, 100) and (3000, 250, 300) and leave one anchor
// flipped and the other not.
TEST_F(QorUiWshtAnchorsTest, AMixedFlipIsKeptAndATypedYOffsetMovesBothThroughBothFormats)
{
  KyDbObjectId flipped = onLine(1000, true, 0, 0, 100);
  KyDbObjectId plain = onLine(3000, false, 0, 0, 300);
  // One starting value serves both entities: the line runs along X and both anchors begin with Y
  // offset 0 and the same Y reference, so both boxes start at the same Y.
  const double yBefore = locationOf(flipped).y;
  CurveSheet sheet(nullptr, std::vector<KyDbObjectId>{flipped, plain});
  int shownFlip = -1;
  bool threeState = false, otherFlipsPlain = false;
  std::string xOffset, yOffset, caption;
  // This runs inside DoModal, after the worksheet has loaded both objects and before the script
  // acts, so the values read are those loaded and not yet the typed ones.
  sheet.opened = [&](CurveSheet& open) {
    shownFlip = checkOf(open, QorUiWshtCurveAnchor::kFlip[0]);
    threeState = isThreeState(open, QorUiWshtCurveAnchor::kFlip[0]);
    otherFlipsPlain = !isThreeState(open, QorUiWshtCurveAnchor::kFlip[1]) &&
                      checkOf(open, QorUiWshtCurveAnchor::kFlip[1]) == BST_UNCHECKED;
    xOffset = open.GetDlgItemText(QorUiWshtCurveAnchor::kOffset[0]);
    yOffset = open.GetDlgItemText(QorUiWshtCurveAnchor::kOffset[1]);
    caption = open.GetDlgItemText(QorUiWshtCurveAnchor::kCaption);
  };
  // The script must be in place before DoModal, which does not return until a click closes the
  // worksheet.
  KyWinScript()
      .dialog(QorUiWshtCurveAnchor::kTemplate)
      .set(QorUiWshtCurveAnchor::kOffset[1], "250")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(shownFlip, BST_INDETERMINATE);
  EXPECT_TRUE(threeState);
  EXPECT_TRUE(otherFlipsPlain) << "flags the objects share stay two-state";
  // 1000 and 3000 differ, so the marker word shows; the Y offsets agree on 0 and show as a number
  // with four decimals. Leaving the marker untouched is what keeps each object's own value.
  EXPECT_EQ(xOffset, "*VARIES*");
  EXPECT_EQ(yOffset, "0.0000");
  EXPECT_EQ(caption, "Anchor to a curve");
  // The same checks run directly after OK and again after each reopening. The ids are captured by
  // reference, so later runs read the objects that saveAndReopen put in their place.
  const auto expectKept = [&] {
    curveAnchor(flipped, [](QorDbAnchorEntToCurve& a) {
      EXPECT_TRUE(a.flipX());
      // Modes no one touched are written back as they were, each to its own part.
      EXPECT_EQ(a.xAnchor().objectJustification(), 1);
      EXPECT_EQ(a.yAnchor().objectJustification(), 0);
      EXPECT_EQ(a.zAnchor().objectJustification(), 2);
      EXPECT_DOUBLE_EQ(a.xAnchor().offset(), 1000);
      EXPECT_DOUBLE_EQ(a.yAnchor().offset(), 250);
      EXPECT_DOUBLE_EQ(a.zAnchor().offset(), 100);
    });
    curveAnchor(plain, [](QorDbAnchorEntToCurve& a) {
      EXPECT_FALSE(a.flipX());
      EXPECT_DOUBLE_EQ(a.xAnchor().offset(), 3000);
      EXPECT_DOUBLE_EQ(a.yAnchor().offset(), 250);
      EXPECT_DOUBLE_EQ(a.zAnchor().offset(), 300);
    });
    EXPECT_NEAR(locationOf(flipped).y - yBefore, 250, 1e-6) << "the entity follows its anchor";
    EXPECT_NEAR(locationOf(plain).y - yBefore, 250, 1e-6);
  };
  expectKept();
  // The passes build on each other: the DXF file is written from the drawing just reread from the
  // first format, so a value lost in either one fails from there on.
  for (const char* format : {".qdf", ".dxf"}) {
    SCOPED_TRACE(format);
    saveAndReopen(format, {&flipped, &plain});
    expectKept();
  }
}

// The box starts mixed, and an automatic three-state box steps from mixed to clear, to ticked and
// back to mixed. Four clicks therefore end on clear, which is a real value and is written to both
// anchors. Ending on mixed would have kept each one's own flip.
TEST_F(QorUiWshtAnchorsTest, ClickingAMixedFlipCyclesThroughClearTickedAndMixed)
{
  const KyDbObjectId flipped = onLine(1000, true);
  const KyDbObjectId plain = onLine(3000, false);
  CurveSheet sheet(nullptr, std::vector<KyDbObjectId>{flipped, plain});
  sheet.opened = [](CurveSheet& open) { listenTo(open); };
  const int box = QorUiWshtCurveAnchor::kFlip[0];
  KyWinScript()
      .dialog(QorUiWshtCurveAnchor::kTemplate)
      .click(box)
      .click(box)
      .click(box)
      .click(box)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The user's clicks, as the worksheet hears them: one notice per click,
  // the box already in its next state.
  const std::vector<Heard> clicks = {{BN_CLICKED, box, BST_UNCHECKED},
                                     {BN_CLICKED, box, BST_CHECKED},
                                     {BN_CLICKED, box, BST_INDETERMINATE},
                                     {BN_CLICKED, box, BST_UNCHECKED}};
  EXPECT_EQ(gHeard, clicks);
  curveAnchor(flipped, [](QorDbAnchorEntToCurve& a) { EXPECT_FALSE(a.flipX()); });
  curveAnchor(plain, [](QorDbAnchorEntToCurve& a) { EXPECT_FALSE(a.flipX()); });
}

// Checks the notices one choice raises and their order, and that "Curve end" is kept as mode 1
// although it is the third item in the list. The combo notices carry -1 because only button clicks
// have a check state.
TEST_F(QorUiWshtAnchorsTest, AChoiceIsHeardAsTheListOpensEndsChangesAndCloses)
{
  const KyDbObjectId id = onLine(1000, false);
  CurveSheet sheet(nullptr, id);
  std::vector<std::string> items;
  sheet.opened = [&](CurveSheet& open) {
    listenTo(open);
    // The item texts are copied while the worksheet is open, since the combo is gone once DoModal
    // returns.
    QorUiComboExJustify& box = open.combo(QorUiWshtCurveAnchor::kXReference);
    for (int i = 0; i < box.GetCount(); ++i)
      items.push_back(box.itemText(i));
  };
  const int combo = QorUiWshtCurveAnchor::kComboIds[QorUiWshtCurveAnchor::kXReference];
  KyWinScript().dialog(QorUiWshtCurveAnchor::kTemplate).select(combo, "Curve end").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(items, (std::vector<std::string>{"Curve start", "Curve middle", "Curve end"}));
  const std::vector<Heard> chosen = {{CBN_DROPDOWN, combo, -1},
                                     {CBN_SELCHANGE, combo, -1},
                                     {CBN_SELENDOK, combo, -1},
                                     {CBN_CLOSEUP, combo, -1}};
  EXPECT_EQ(gHeard, chosen);
  curveAnchor(id, [](QorDbAnchorEntToCurve& a) { EXPECT_EQ(a.xAnchor().baseReference(), 1); });
}

/// An item chosen in one combo and the mode its axis part then keeps.
struct ItemCase {
  // The name becomes part of the test's name and so may hold only letters and digits. `item` is
  // the zero-based position in the combo, and `stored` is the mode expected in the axis part that
  // belongs to it.
  const char* name;
  QorUiWshtCurveAnchor::Combo combo;
  int item;
  int stored;
};
// Positions and modes are numbered differently, which is what these cases pin down. In the X
// reference, items 1 and 2 store modes 2 and 1; in the Z justification, item 0 stores 2 and item 2
// stores 0. Reordering the items without changing the mapping would fail here.
const ItemCase kItemCases[] = {
    {"xReferenceItem1IsTheMiddle", QorUiWshtCurveAnchor::kXReference, 1, 2},
    {"xReferenceItem2IsTheEnd", QorUiWshtCurveAnchor::kXReference, 2, 1},
    {"xJustificationItem0IsTheStartSide", QorUiWshtCurveAnchor::kXJustification, 0, 1},
    {"yReferenceItem0IsPlusHalfTheWidth", QorUiWshtCurveAnchor::kYReference, 0, 1},
    {"yJustificationItem2IsTheLargestY", QorUiWshtCurveAnchor::kYJustification, 2, 2},
    {"zReferenceItem1IsHalfTheThickness", QorUiWshtCurveAnchor::kZReference, 1, 2},
    {"zJustificationItem0IsTheBottom", QorUiWshtCurveAnchor::kZJustification, 0, 2},
    {"zJustificationItem2IsTheTop", QorUiWshtCurveAnchor::kZJustification, 2, 0},
};
class QorUiWshtCurveItems : public QorUiWshtAnchorsTest,
                            public ::testing::WithParamInterface<ItemCase> {};

// Leads from a combo to the one mode it edits, so that a single parameterised test covers all the
// cases. The Z justification is handled by the default branch, so a combo value added later would
// be read as that one until it gets its own case.
int modeOf(QorDbAnchorEntToCurve& a, QorUiWshtCurveAnchor::Combo combo)
{
  switch (combo) {
  case QorUiWshtCurveAnchor::kXReference:
    return a.xAnchor().baseReference();
  case QorUiWshtCurveAnchor::kXJustification:
    return a.xAnchor().objectJustification();
  case QorUiWshtCurveAnchor::kYReference:
    return a.yAnchor().baseReference();
  case QorUiWshtCurveAnchor::kYJustification:
    return a.yAnchor().objectJustification();
  case QorUiWshtCurveAnchor::kZReference:
    return a.zAnchor().baseReference();
  default:
    return a.zAnchor().objectJustification();
  }
}

// The mode is checked twice, right after OK and after a round trip through the native format,
// which separates a wrong mapping in the worksheet from a mode lost in the file.
TEST_P(QorUiWshtCurveItems, StoreTheModeOfTheirPosition)
{
  const ItemCase& c = GetParam();
  KyDbObjectId id = onLine(1000, false);
  CurveSheet sheet(nullptr, id);
  KyWinScript()
      .dialog(QorUiWshtCurveAnchor::kTemplate)
      .selectIndex(QorUiWshtCurveAnchor::kComboIds[c.combo], c.item)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  curveAnchor(id, [&](QorDbAnchorEntToCurve& a) { EXPECT_EQ(modeOf(a, c.combo), c.stored); });
  saveAndReopen(".qdf", {&id});
  curveAnchor(id, [&](QorDbAnchorEntToCurve& a) { EXPECT_EQ(modeOf(a, c.combo), c.stored); });
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiWshtCurveItems, ::testing::ValuesIn(kItemCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Three worksheets run in turn on the same two anchors, whose Y references are 1 and 2. The first
// edits another combo, the second picks an item and goes back to the marker, and the third picks
// an item for good. Only the third may change the Y references, to 0 in both.
TEST_F(QorUiWshtAnchorsTest, DifferingYReferencesShowVariesAndAreKeptUntilAnItemIsChosen)
{
  const KyDbObjectId first = onLine(1000, false, 1);
  const KyDbObjectId second = onLine(3000, false, 2);
  const int combo = QorUiWshtCurveAnchor::kComboIds[QorUiWshtCurveAnchor::kYReference];
  std::string shown;
  {
    CurveSheet sheet(nullptr, std::vector<KyDbObjectId>{first, second});
    sheet.opened = [&](CurveSheet& open) { shown = open.GetDlgItemText(combo); };
    // Item 2 of the Z reference stores mode 1, which is the value checked in both anchors below.
    KyWinScript()
        .dialog(QorUiWshtCurveAnchor::kTemplate)
        .selectIndex(QorUiWshtCurveAnchor::kComboIds[QorUiWshtCurveAnchor::kZReference], 2)
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
  }
  EXPECT_EQ(shown, "*VARIES*");
  curveAnchor(first, [](QorDbAnchorEntToCurve& a) {
    EXPECT_EQ(a.yAnchor().baseReference(), 1);
    EXPECT_EQ(a.zAnchor().baseReference(), 1) << "the other choice reaches both";
  });
  curveAnchor(second, [](QorDbAnchorEntToCurve& a) {
    EXPECT_EQ(a.yAnchor().baseReference(), 2);
    EXPECT_EQ(a.zAnchor().baseReference(), 1);
  });
  // Choosing "*VARIES*" again after an item keeps each one's own as well.
  CurveSheet again(nullptr, std::vector<KyDbObjectId>{first, second});
  KyWinScript()
      .dialog(QorUiWshtCurveAnchor::kTemplate)
      .select(combo, "Curve centre line")
      .select(combo, "*VARIES*")
      .click(IDOK);
  ASSERT_EQ(again.DoModal(), IDOK);
  curveAnchor(first, [](QorDbAnchorEntToCurve& a) { EXPECT_EQ(a.yAnchor().baseReference(), 1); });
  // The second worksheet left 1 and 2 in place, so this one starts from differing values again.
  // "Curve centre line" is the item of mode 0.
  CurveSheet chosen(nullptr, std::vector<KyDbObjectId>{first, second});
  KyWinScript()
      .dialog(QorUiWshtCurveAnchor::kTemplate)
      .select(combo, "Curve centre line")
      .click(IDOK);
  ASSERT_EQ(chosen.DoModal(), IDOK);
  for (const KyDbObjectId& id : {first, second})
    curveAnchor(id, [](QorDbAnchorEntToCurve& a) { EXPECT_EQ(a.yAnchor().baseReference(), 0); });
}

/// A curve anchor of a class of its own, as a building-element module derives one.
class QorTestCurveAnchor : public QorDbAnchorEntToCurve {
  // The class needs its own run-time description, because the worksheet's caption depends on
  // whether the loaded anchors are of one class or of several.
  KYRX_DECLARE_MEMBERS(QorTestCurveAnchor)
};
KYRX_DEFINE_MEMBERS(QorTestCurveAnchor, QorDbAnchorEntToCurve, 0, nullptr)

TEST_F(QorUiWshtAnchorsTest, AnchorsOfTwoClassesShowTheCaptionOfSeveralKinds)
{
  // The class has to be registered and the hierarchy rebuilt before an object of it is made.
  // Without that, the derived anchor could not be recognised as a curve anchor by its run-time
  // class.
  QorTestCurveAnchor::rxInit();
  kyrxBuildClassHierarchy();
  auto own = std::make_unique<QorTestCurveAnchor>();
  ASSERT_EQ(own->setCurve(line), Kymo::eOk);
  const KyDbObjectId derived = anchored(std::move(own));
  std::vector<std::string> captions;
  // The first selection pairs a plain curve anchor with a derived one and gets the caption for
  // several kinds. The second lists the derived one twice, so there is one class only and the
  // ordinary caption appears. Cancelling leaves the anchors as they are for the next round.
  for (const std::vector<KyDbObjectId>& ids :
       {std::vector<KyDbObjectId>{onLine(1000, false), derived},
        std::vector<KyDbObjectId>{derived, derived}}) {
    CurveSheet sheet(nullptr, ids);
    sheet.opened = [&](CurveSheet& open) {
      captions.push_back(open.GetDlgItemText(QorUiWshtCurveAnchor::kCaption));
    };
    KyWinScript().dialog(QorUiWshtCurveAnchor::kTemplate).click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Anchors to curves of several kinds", "Anchor to a curve"}));
}

/// Changes the entity's curve anchor and moves the entity after it.
template <class Edit> void editCurveAnchor(KyDbObjectId id, Edit edit)
{
  // The anchor is closed before updateEcs runs, so the edit is complete by the time the entity is
  // placed from it again. The entity guard stays open across both steps, since the entity is what
  // moves.
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
  KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
  edit(*anchor);
  anchor.close();
  geo->updateEcs(true);
}

// Rotations of 10 and 20 degrees differ and a tilt of 5 is shared, so the field about Z shows the
// marker and the one about X shows "5". Typing 30 about X must set both tilts and leave the
// rotations at 10 and 20.
TEST_F(QorUiWshtAnchorsTest, DifferingRotationsVaryAndATypedTiltKeepsEachOnesRotation)
{
  const KyDbObjectId first = onLine(1000, false), second = onLine(3000, false);
  for (const auto& [id, rotation] : {std::pair{first, 10.0}, std::pair{second, 20.0}})
    editCurveAnchor(id, [rotation](QorDbAnchorEntToCurve& a) {
      a.setRotationAngle(rotation * kDegree);
      a.setTiltAngle(5 * kDegree);
    });
  CurveSheet sheet(nullptr, std::vector<KyDbObjectId>{first, second});
  std::string aboutZ, aboutX;
  sheet.opened = [&](CurveSheet& open) {
    aboutZ = open.GetDlgItemText(QorUiWshtCurveAnchor::kRotationAboutZ);
    aboutX = open.GetDlgItemText(QorUiWshtCurveAnchor::kRotationAboutX);
  };
  KyWinScript()
      .dialog(QorUiWshtCurveAnchor::kTemplate)
      .set(QorUiWshtCurveAnchor::kRotationAboutX, "30")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(aboutZ, "*VARIES*");
  EXPECT_EQ(aboutX, "5");
  for (const auto& [id, rotation] : {std::pair{first, 10.0}, std::pair{second, 20.0}})
    curveAnchor(id, [rotation](QorDbAnchorEntToCurve& a) {
      EXPECT_NEAR(a.rotationAngle(), rotation * kDegree, 1e-9) << "rotation about Z kept";
      EXPECT_NEAR(a.tiltAngle(), 30 * kDegree, 1e-9);
    });
}

TEST_F(QorUiWshtAnchorsTest, DifferingJustificationsVaryAloneAndAreKeptWhileAChoiceReachesBoth)
{
  // Y justifications 0 and 2; every reference 0 and the other justifications alike.
  const KyDbObjectId first = onLine(1000, false), second = onLine(3000, false);
  // Only this one mode is changed, so exactly one of the six combos may show the marker. Any other
  // combo showing it would mean that values of different axis parts are mixed up when they are
  // compared.
  editCurveAnchor(second, [](QorDbAnchorEntToCurve& a) { a.yAnchor().setObjectJustification(2); });
  CurveSheet sheet(nullptr, std::vector<KyDbObjectId>{first, second});
  std::vector<std::string> shown;
  sheet.opened = [&](CurveSheet& open) {
    // The texts are gathered in the order of kComboIds, reference before justification for X, Y
    // and Z in turn. The expected list below depends on that order.
    for (int id : QorUiWshtCurveAnchor::kComboIds)
      shown.push_back(open.GetDlgItemText(id));
  };
  KyWinScript()
      .dialog(QorUiWshtCurveAnchor::kTemplate)
      .select(QorUiWshtCurveAnchor::kComboIds[QorUiWshtCurveAnchor::kZJustification], "Object top")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"Curve start", "Object start", "Curve centre line",
                                             "*VARIES*", "Curve base", "Object bottom"}));
  for (const auto& [id, yJustification] : {std::pair{first, 0}, std::pair{second, 2}})
    curveAnchor(id, [yJustification](QorDbAnchorEntToCurve& a) {
      EXPECT_EQ(a.yAnchor().objectJustification(), yJustification);
      EXPECT_EQ(a.yAnchor().baseReference(), 0);
      EXPECT_EQ(a.zAnchor().objectJustification(), 0) << "the chosen item reaches both";
    });
}

// Two of the three entities have no curve anchor: one has no anchor at all and one is tied to a
// grid assembly. They come before the curve-anchored one, so counting either as loaded would make
// the offset or the flip look mixed.
TEST_F(QorUiWshtAnchorsTest, EntitiesWithoutACurveAnchorArePassedOver)
{
  auto cell = std::make_unique<QorDbAnchorEntToGridAssembly>();
  const KyDbObjectId bare = anchored(nullptr, {10, 20, 0});
  const KyDbObjectId inCell = anchored(std::move(cell), {30, 40, 0});
  const KyDbObjectId onCurve = onLine(2000, true);
  // The positions are taken after the anchors have placed their boxes. The passed-over entities
  // are compared exactly, as nothing may touch them, while the edited one is compared with a
  // tolerance because its position is recalculated.
  const KyGePoint3d before[] = {locationOf(bare), locationOf(inCell), locationOf(onCurve)};
  CurveSheet sheet(nullptr, std::vector<KyDbObjectId>{bare, inCell, onCurve});
  std::string xOffset;
  int flip = -1;
  sheet.opened = [&](CurveSheet& open) {
    xOffset = open.GetDlgItemText(QorUiWshtCurveAnchor::kOffset[0]);
    flip = checkOf(open, QorUiWshtCurveAnchor::kFlip[0]);
  };
  KyWinScript()
      .dialog(QorUiWshtCurveAnchor::kTemplate)
      .set(QorUiWshtCurveAnchor::kOffset[1], "50")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The curve anchor is the first one loaded: its values show as they are.
  EXPECT_EQ(xOffset, "2000.0000");
  EXPECT_EQ(flip, BST_CHECKED);
  EXPECT_EQ(locationOf(bare), before[0]);
  EXPECT_EQ(locationOf(inCell), before[1]);
  EXPECT_NEAR(locationOf(onCurve).y - before[2].y, 50, 1e-6);
}

// --- The layout-node worksheets ---------------------------------------------

class QorUiWshtLayoutAnchorsTest : public QorUiWshtAnchorsTest {
protected:
  void SetUp() override
  {
    // The base set-up must run first because it makes the line that the layout curve lies on. If
    // it fails, that curve has nothing to refer to.
    QorUiWshtAnchorsTest::SetUp();
    auto layout = std::make_unique<QorDbLayoutCurve>();
    ASSERT_EQ(layout->setCurve(line), Kymo::eOk);
    // Three nodes at 0, 2000 and 4000 along the line. The tests address them by the indexes 1 to
    // 3.
    for (double at : {0.0, 2000.0, 4000.0})
      layout->addNode(at);
    ASSERT_EQ(qorAppendToCurrentSpace(std::move(layout), nodes), Kymo::eOk);
    auto flat = std::make_unique<QorDbLayoutGrid2d>();
    QorGeGridUV& uv = *flat->gridUV();
    // Each axis is 2000 long with bays of 1000 and no offsets at the ends, which gives two bays
    // each way and four cells. (500, 500) and (1500, 500) are therefore the middles of two
    // different neighbouring cells.
    for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV}) {
      uv.setLayoutType(axis, 1);
      uv.setStartOffset(axis, 0.0);
      uv.setEndOffset(axis, 0.0);
      uv.setBaySize(axis, 1000);
      uv.setLength(axis, 2000);
    }
    uv.update();
    uv.update();
    ASSERT_EQ(qorAppendToCurrentSpace(std::move(flat), cells), Kymo::eOk);
  }
  template <class Anchor> std::unique_ptr<Anchor> nodeAnchor(int node, bool orientation = true)
  {
    // The layout tool is set before the node index, because the index refers to one of that tool's
    // nodes. The template lets the leader anchor be built with the same steps as the plain node
    // anchor.
    auto anchor = std::make_unique<Anchor>();
    EXPECT_EQ(anchor->setLayoutTool(nodes), Kymo::eOk);
    EXPECT_EQ(anchor->setNodeIndex(node), Kymo::eOk);
    anchor->setUseTargetOrientation(orientation);
    return anchor;
  }
  std::unique_ptr<QorDbAnchorEntToLayoutCell> cellAnchor(const KyGePoint3d& at, bool resize,
                                                         double margin = 0)
  {
    // A cell is addressed by the id the grid gives for the one nearest to the point, so tests can
    // name a position and need not know how cells are numbered. The grid is opened for reading
    // only, to look that id up.
    auto anchor = std::make_unique<QorDbAnchorEntToLayoutCell>();
    EXPECT_EQ(anchor->setLayoutTool(cells), Kymo::eOk);
    KyDbOpenGuard<QorDbLayoutGrid2d> grid(cells, KyDbOpenMode::eForRead);
    anchor->setTargetId(grid->nearestCell(at));
    anchor->setResizeToTarget(resize);
    anchor->setMargin(margin);
    return anchor;
  }
  template <class Read> void nodePart(KyDbObjectId id, Read read)
  {
    // The anchor is opened by the layout-node class, from which the cell, volume and leader
    // anchors derive, so this helper reads the shared flags of them all. An entity with another
    // kind of anchor fails the second assertion, and `read` is not called.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(geo);
    KyDbOpenGuard<QorDbAnchorEntToLayoutNode> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchor);
    read(*anchor);
  }
  // `nodes` is the layout curve with the three nodes and `cells` the 2d grid.
  KyDbObjectId nodes, cells;
};

using NodeSheet = Watched<QorUiWshtAnchorToNode>;
using CellSheet = Watched<QorUiWshtCellAnchor>;

// One anchor takes its orientation from the node and the other does not, so the flag shows as
// mixed and the normal fields stay open for the second one. OK without any change must write back
// true and false, not one value for both.
TEST_F(QorUiWshtLayoutAnchorsTest, AMixedOrientationKeepsTheNormalsOpenAndEachFlagThroughOk)
{
  KyDbObjectId oriented = anchored(nodeAnchor<QorDbAnchorEntToLayoutNode>(2, true));
  KyDbObjectId free = anchored(nodeAnchor<QorDbAnchorEntToLayoutNode>(3, false));
  NodeSheet sheet(nullptr, std::vector<KyDbObjectId>{oriented, free});
  int state = -1, centred = -1;
  bool normalsOpen = false;
  std::string caption;
  sheet.opened = [&](NodeSheet& open) {
    state = checkOf(open, QorUiWshtAnchorToNode::kIds.nodeOrientation);
    centred = checkOf(open, QorUiWshtAnchorToNode::kIds.centred);
    normalsOpen = isEnabled(open, QorUiWshtAnchorToNode::kIds.normal[2]);
    caption = open.GetDlgItemText(QorUiWshtAnchorToNode::kIds.caption);
  };
  KyWinScript().dialog(QorUiWshtAnchorToNode::kIds.templateId).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(state, BST_INDETERMINATE);
  EXPECT_EQ(centred, BST_CHECKED) << "a flag both share shows as it is";
  EXPECT_TRUE(normalsOpen);
  EXPECT_EQ(caption, "Anchors of the objects to layout nodes");
  for (const char* format : {"", ".qdf", ".dxf"}) {
    SCOPED_TRACE(format);
    // The empty format stands for a first look without saving, so a failure in the worksheet
    // itself can be told from one in the file.
    if (*format)
      saveAndReopen(format, {&oriented, &free});
    nodePart(oriented,
             [](QorDbAnchorEntToLayoutNode& a) { EXPECT_TRUE(a.useTargetOrientation()); });
    nodePart(free, [](QorDbAnchorEntToLayoutNode& a) {
      EXPECT_FALSE(a.useTargetOrientation());
      EXPECT_TRUE(a.centerOnTarget());
    });
  }
}

// The flag starts cleared, so the normal fields begin open. Each tick closes them and each
// clearing opens them, which gives open, closed, open, closed. The last state is ticked and is
// what OK stores.
TEST_F(QorUiWshtLayoutAnchorsTest, TickingOrientationFromTheNodeClosesTheNormalsAndClearingOpens)
{
  KyDbObjectId id = anchored(nodeAnchor<QorDbAnchorEntToLayoutNode>(2, false));
  NodeSheet sheet(nullptr, id);
  const int box = QorUiWshtAnchorToNode::kIds.nodeOrientation;
  std::vector<bool> normalsOpen;
  sheet.opened = [&](NodeSheet& open) {
    listenTo(open);
    normalsOpen.push_back(isEnabled(open, QorUiWshtAnchorToNode::kIds.normal[0]));
  };
  // The hook runs after the worksheet handled the click, so the enabled state recorded is already
  // the new one. Commands of other controls are skipped, as they would add entries to the
  // sequence.
  sheet.commanded = [&](NodeSheet& open, WPARAM wParam) {
    if (LOWORD(wParam) == box)
      normalsOpen.push_back(isEnabled(open, QorUiWshtAnchorToNode::kIds.normal[0]));
  };
  KyWinScript()
      .dialog(QorUiWshtAnchorToNode::kIds.templateId)
      .check(box, true)
      .check(box, false)
      .check(box, true)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // A two-state box: one notice per click, the box already in its new state.
  const std::vector<Heard> clicks = {{BN_CLICKED, box, BST_CHECKED},
                                     {BN_CLICKED, box, BST_UNCHECKED},
                                     {BN_CLICKED, box, BST_CHECKED}};
  EXPECT_EQ(gHeard, clicks);
  EXPECT_EQ(normalsOpen, (std::vector<bool>{true, false, true, false}));
  for (const char* format : {"", ".dxf"}) {
    SCOPED_TRACE(format);
    if (*format)
      saveAndReopen(format, {&id});
    nodePart(id, [](QorDbAnchorEntToLayoutNode& a) { EXPECT_TRUE(a.useTargetOrientation()); });
  }
}

// The offset is stored as one vector but edited as three fields. Typing 75 for Y must turn (10,
// 20, 30) into (10, 75, 30) and (40, 50, 60) into (40, 75, 60); writing the whole vector from the
// fields would lose the X and Z that differ.
TEST_F(QorUiWshtLayoutAnchorsTest, OffsetYAloneKeepsEachOnesXAndZ)
{
  auto first = nodeAnchor<QorDbAnchorEntToLayoutNode>(1);
  first->setOffset(KyGeVector3d(10, 20, 30));
  auto second = nodeAnchor<QorDbAnchorEntToLayoutNode>(2);
  second->setOffset(KyGeVector3d(40, 50, 60));
  KyDbObjectId a = anchored(std::move(first)), b = anchored(std::move(second));
  NodeSheet sheet(nullptr, std::vector<KyDbObjectId>{a, b});
  KyWinScript()
      .dialog(QorUiWshtAnchorToNode::kIds.templateId)
      .set(QorUiWshtAnchorToNode::kIds.offset[1], "75")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const char* format : {"", ".qdf"}) {
    SCOPED_TRACE(format);
    if (*format)
      saveAndReopen(format, {&a, &b});
    KyGeVector3d offset;
    nodePart(a, [&](QorDbAnchorEntToLayoutNode& n) {
      EXPECT_EQ(n.offset(offset), KyGeVector3d(10, 75, 30));
    });
    nodePart(b, [&](QorDbAnchorEntToLayoutNode& n) {
      EXPECT_EQ(n.offset(offset), KyGeVector3d(40, 75, 60));
    });
  }
}

/// The worksheets a selection of every anchor kind opens in, and whose
/// anchors each one edits.
struct AcceptCase {
  // `make` hides the worksheet type behind the common base class, so that one test body can run
  // them all. `edited` follows the order in which the test lists its entities, and the two must be
  // changed together.
  const char* name;
  std::function<std::unique_ptr<QorUiDlgWorksheetObject>(const std::vector<KyDbObjectId>&)> make;
  UINT templateId;
  int centredBox;
  std::vector<bool> edited; // curve, node, cell, volume, leader
};

template <class Sheet> auto maker()
{
  return [](const std::vector<KyDbObjectId>& ids) -> std::unique_ptr<QorUiDlgWorksheetObject> {
    return std::make_unique<Sheet>(nullptr, ids);
  };
}

// The results follow the class derivation: the node worksheet accepts every layout anchor, the
// cell worksheet also accepts the volume anchors derived from cells, and the volume and leader
// worksheets accept only their own kind here.
const AcceptCase kAcceptCases[] = {
    {"nodeTakesEveryLayoutAnchor",
     maker<QorUiWshtAnchorToNode>(),
     QorUiWshtAnchorToNode::kIds.templateId,
     QorUiWshtAnchorToNode::kIds.centred,
     {false, true, true, true, true}},
    {"cellTakesCellsAndVolumes",
     maker<QorUiWshtCellAnchor>(),
     QorUiWshtCellAnchor::kIds.templateId,
     QorUiWshtCellAnchor::kIds.centred,
     {false, false, true, true, false}},
    {"volumeTakesVolumes",
     maker<QorUiWshtVolumeAnchor>(),
     QorUiWshtVolumeAnchor::kIds.templateId,
     QorUiWshtVolumeAnchor::kIds.centred,
     {false, false, false, true, false}},
    {"leaderTakesLeaders",
     maker<QorUiWshtLeaderAnchor>(),
     QorUiWshtLeaderAnchor::kIds.templateId,
     QorUiWshtLeaderAnchor::kIds.centred,
     {false, false, false, false, true}},
};
class QorUiWshtLayoutAccepts : public QorUiWshtLayoutAnchorsTest,
                               public ::testing::WithParamInterface<AcceptCase> {};

// Clearing the "centred" box serves as the mark of an edit. Each layout anchor starts centred, so
// after OK an anchor with the flag off was edited and one with it still on was passed over.
TEST_P(QorUiWshtLayoutAccepts, TheirOwnAnchorsAndDerivedOnesAndPassOverTheRest)
{
  const AcceptCase& c = GetParam();
  auto volume = std::make_unique<QorDbAnchorEntToLayoutVolume>();
  auto grid3d = std::make_unique<QorDbLayoutGrid3d>();
  QorGeGridUVW& uvw = *grid3d->grid();
  // All three axes are 1000 long with a single bay of 1000, so the grid has one volume and (500,
  // 500, 500) is its middle.
  for (const int axis : {QorGeGridUV::kU, QorGeGridUV::kV, QorGeGridUV::kW}) {
    uvw.setLayoutType(axis, 1);
    uvw.setStartOffset(axis, 0.0);
    uvw.setEndOffset(axis, 0.0);
    uvw.setBaySize(axis, 1000);
    uvw.setLength(axis, 1000);
  }
  uvw.update();
  uvw.update();
  KyDbObjectId space;
  ASSERT_EQ(qorAppendToCurrentSpace(std::move(grid3d), space), Kymo::eOk);
  ASSERT_EQ(volume->setLayoutTool(space), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbLayoutGrid3d> grid(space, KyDbOpenMode::eForRead);
    volume->setTargetId(grid->nearestVolume(KyGePoint3d(500, 500, 500)));
  }
  // The curve-anchored entity comes first: the next one must still count as the first loaded.
  const std::vector<KyDbObjectId> ids = {
      onLine(1000, false), anchored(nodeAnchor<QorDbAnchorEntToLayoutNode>(2)),
      anchored(cellAnchor(KyGePoint3d(500, 500, 0), false)), anchored(std::move(volume)),
      anchored(nodeAnchor<QorDbAnchorLeadEntToNode>(3))};
  // The mark works only if every flag is on beforehand; one that was already off would count as
  // edited without having been touched.
  for (std::size_t i = 1; i < ids.size(); ++i)
    nodePart(ids[i], [](QorDbAnchorEntToLayoutNode& a) { ASSERT_TRUE(a.centerOnTarget()); });
  const std::unique_ptr<QorUiDlgWorksheetObject> sheet = c.make(ids);
  KyWinScript().dialog(static_cast<int>(c.templateId)).check(c.centredBox, false).click(IDOK);
  ASSERT_EQ(sheet->DoModal(), IDOK);
  std::vector<bool> edited;
  {
    KyDbOpenGuard<QorDbGeo> geo(ids[0], KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToCurve> curve(geo->anchorId(), KyDbOpenMode::eForRead);
    // A curve anchor has no "centred" flag to look at. It counts as untouched as long as the
    // entity's anchor still opens as a curve anchor.
    edited.push_back(!curve);
  }
  for (std::size_t i = 1; i < ids.size(); ++i)
    nodePart(ids[i], [&](QorDbAnchorEntToLayoutNode& a) { edited.push_back(!a.centerOnTarget()); });
  EXPECT_EQ(edited, c.edited);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiWshtLayoutAccepts, ::testing::ValuesIn(kAcceptCases),
                         [](const auto& info) { return std::string(info.param.name); });

// First the worksheet is only looked at and cancelled, once with a mixed resize flag and once with
// a cleared one, then a third run edits both anchors. The offset field must be open whenever at
// least one of the anchors resizes, since its value then has an effect.
TEST_F(QorUiWshtLayoutAnchorsTest, TheResizeOffsetFollowsTheResizeBoxAndAMixedOneKeepsItOpen)
{
  {
    // With no objects to load, the offset box must still hold a defined value.
    QorUiWshtCellAnchor fresh(nullptr, std::vector<KyDbObjectId>{});
    EXPECT_EQ(fresh.resizeOffsetBox().value(), 0.0);
  }
  const KyDbObjectId sized = anchored(cellAnchor(KyGePoint3d(500, 500, 0), true, 50));
  const KyDbObjectId kept = anchored(cellAnchor(KyGePoint3d(1500, 500, 0), false, 50));
  struct Seen {
    int state;
    bool open;
    std::string offset;
  };
  std::vector<Seen> seen;
  const auto look = [&](CellSheet& open) {
    seen.push_back({checkOf(open, QorUiWshtCellAnchor::kResize),
                    isEnabled(open, QorUiWshtCellAnchor::kResizeOffset),
                    open.GetDlgItemText(QorUiWshtCellAnchor::kResizeOffset)});
  };
  for (const std::vector<KyDbObjectId>& ids :
       {std::vector<KyDbObjectId>{sized, kept}, std::vector<KyDbObjectId>{kept}}) {
    CellSheet sheet(nullptr, ids);
    sheet.opened = look;
    KyWinScript().dialog(QorUiWshtCellAnchor::kIds.templateId).click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  }
  ASSERT_EQ(seen.size(), 2u);
  // The flags differ but both margins are 50, so the box is mixed while the offset shows as a
  // plain number.
  EXPECT_EQ(seen[0].state, BST_INDETERMINATE);
  EXPECT_TRUE(seen[0].open);
  EXPECT_EQ(seen[0].offset, "50.0000");
  EXPECT_EQ(seen[1].state, BST_UNCHECKED);
  EXPECT_FALSE(seen[1].open);
  // Ticking resizes the one that kept its size, with a new offset for both.
  CellSheet sheet(nullptr, std::vector<KyDbObjectId>{sized, kept});
  // The box starts mixed, so the first click clears it and the second ticks it. Both must come
  // before the offset is typed, because a cleared box closes the offset field.
  KyWinScript()
      .dialog(QorUiWshtCellAnchor::kIds.templateId)
      .click(QorUiWshtCellAnchor::kResize)
      .click(QorUiWshtCellAnchor::kResize)
      .set(QorUiWshtCellAnchor::kResizeOffset, "25")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  for (const KyDbObjectId& id : {sized, kept}) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToLayoutCell> cell(geo->anchorId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->resizeToTarget());
    EXPECT_DOUBLE_EQ(cell->margin(), 25);
  }
}

// The first OK is answered by a message instead of closing the worksheet, and the script confirms
// it and goes on in the same dialog. The second OK stores 800, and 30 degrees as radians, which
// must also survive the round trip.
TEST_F(QorUiWshtLayoutAnchorsTest, ANegativeExtensionIsRefusedAndTheLeaderKept)
{
  auto anchor = nodeAnchor<QorDbAnchorLeadEntToNode>(2);
  anchor->setFirstExtension(500);
  KyDbObjectId id = anchored(std::move(anchor));
  Watched<QorUiWshtLeaderAnchor> sheet(nullptr, id);
  KyWinScript()
      .dialog(QorUiWshtLeaderAnchor::kIds.templateId)
      .set(QorUiWshtLeaderAnchor::kFirstExtension, "-5")
      .click(IDOK)
      .answer("ok")
      .set(QorUiWshtLeaderAnchor::kFirstExtension, "800")
      .set(QorUiWshtLeaderAnchor::kAngle, "30")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  saveAndReopen(".qdf", {&id});
  KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
  KyDbOpenGuard<QorDbAnchorLeadEntToNode> leader(geo->anchorId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(leader);
  EXPECT_DOUBLE_EQ(leader->firstExtension(), 800);
  EXPECT_NEAR(leader->leaderAngle(), 30 * kDegree, 1e-12);
}

// --- The free anchor ----------------------------------------------------------

using FreeSheet = Watched<QorUiWshtAnchorFree>;

class QorUiWshtFreeAnchorTest : public QorUiWshtAnchorsTest {
protected:
  /// The working drawing's UCS: its x axis turned about world Z by `degrees`
  /// clockwise, then tilted about that x axis by `tilt`.
  void turnUcs(double degrees, double tilt = 0)
  {
    // The angle is negated because the turn is clockwise. With 90 degrees, x becomes (0, -1, 0)
    // and y0 becomes (1, 0, 0). Tilting mixes y0 with world Z, both at right angles to x, so x and
    // y stay perpendicular unit vectors as setUcs needs them.
    const double a = -degrees * kDegree, t = tilt * kDegree;
    const KyGeVector3d x(std::cos(a), std::sin(a), 0);
    const KyGeVector3d y0(-std::sin(a), std::cos(a), 0);
    const KyGeVector3d y = y0 * std::cos(t) + KyGeVector3d::kZAxis * std::sin(t);
    ASSERT_EQ(mDocument->database()->setUcs(KyGePoint3d(100, 200, 0), x, y), Kymo::eOk);
  }
  KyDbObjectId freeBox(const KyGePoint3d& at, double rotation)
  {
    // A box without an anchor keeps the given world position. The rotation is in radians and
    // measured in the world system, independent of the UCS set at the time.
    const KyDbObjectId id = anchored(nullptr, at);
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    geo->setRotation(rotation);
    return id;
  }
  // Converts with the UCS current at the time of the call, so values taken before and after an
  // edit are comparable only if the UCS has not changed in between.
  KyGePoint3d ucsLocationOf(KyDbObjectId id) { return qorWorldToUcsPoint(locationOf(id)); }
  double rotationOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    // The tests expect positive rotations, so -1 cannot be mistaken for a correct value when the
    // entity fails to open.
    return geo ? geo->rotation() : -1;
  }
};

// The UCS is turned 30 degrees clockwise, so a world rotation of 10 shows as 10 + 30 = 40. Typing
// 45 must store 45 - 30 = 15 degrees in the world system. Both directions are checked, because a
// sign error in only one of them would make values drift with every OK.
TEST_F(QorUiWshtFreeAnchorTest, InATurnedUcsTheRotationShowsPlusTheUcsAngleAndStoresMinusIt)
{
  turnUcs(30);
  KyDbObjectId id = freeBox(KyGePoint3d(1000, 0, 0), 10 * kDegree);
  FreeSheet sheet(nullptr, id);
  std::string rotation;
  int radio = -1;
  bool worldOnlyShown = true;
  sheet.opened = [&](FreeSheet& open) {
    rotation = open.GetDlgItemText(QorUiAnchorFreeEditor::kRotation);
    radio = checkOf(open, QorUiAnchorFreeEditor::kUcsRadio);
    worldOnlyShown = isShown(open, QorUiAnchorFreeEditor::kWorldOnly);
  };
  KyWinScript()
      .dialog(QorUiWshtAnchorFree::kTemplate)
      .set(QorUiAnchorFreeEditor::kRotation, "45")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The text is compared as a number, so the test does not depend on how many decimals the field
  // shows.
  EXPECT_EQ(std::stod(rotation), 40.0) << rotation;
  EXPECT_EQ(radio, BST_CHECKED);
  EXPECT_FALSE(worldOnlyShown);
  EXPECT_NEAR(rotationOf(id), 15 * kDegree, 1e-9);
  for (const char* format : {".qdf", ".dxf"}) {
    SCOPED_TRACE(format);
    saveAndReopen(format, {&id});
    EXPECT_NEAR(rotationOf(id), 15 * kDegree, 1e-9);
  }
}

TEST_F(QorUiWshtFreeAnchorTest, ZAloneMovesEachAlongTheUcsZAxisKeepingItsUcsXAndY)
{
  // With the tilt, the UCS Z axis leans away from world Z. Moving a box along it changes its world
  // X and Y as well, so a version that wrote only the world Z would fail the checks on UCS X and
  // Y.
  turnUcs(30, 40);
  const std::vector<KyDbObjectId> ids = {freeBox(KyGePoint3d(1000, 0, 0), 0),
                                         freeBox(KyGePoint3d(-300, 700, 50), 0)};
  // Positions are noted in UCS coordinates before the edit, as the kept components are those of
  // the UCS and not of the world.
  std::vector<KyGePoint3d> before;
  for (const KyDbObjectId& id : ids)
    before.push_back(ucsLocationOf(id));
  FreeSheet sheet(nullptr, ids);
  std::string shownZ;
  sheet.opened = [&](FreeSheet& open) {
    shownZ = open.GetDlgItemText(QorUiAnchorFreeEditor::kLocation[2]);
  };
  KyWinScript()
      .dialog(QorUiWshtAnchorFree::kTemplate)
      .set(QorUiAnchorFreeEditor::kLocation[2], "500")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(shownZ, "*VARIES*");
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const KyGePoint3d after = ucsLocationOf(ids[i]);
    EXPECT_NEAR(after.x, before[i].x, 1e-6);
    EXPECT_NEAR(after.y, before[i].y, 1e-6);
    EXPECT_NEAR(after.z, 500, 1e-6);
  }
}

} // namespace qor_anchor_sheets_test

namespace qor_anchor_sheets_test {

// No UCS is set here, so the drawing's is the world one and choosing between the two systems has
// no meaning. The boxes share their position but not their rotation, so X shows 500 while the
// rotation shows the marker and has to be kept for each.
TEST_F(QorUiWshtFreeAnchorTest, WithWorldUcsOnTheUcsRadioIsOffAndMixedRotationsAreKept)
{
  const std::vector<KyDbObjectId> ids = {freeBox(KyGePoint3d(500, 0, 0), 10 * kDegree),
                                         freeBox(KyGePoint3d(500, 0, 0), 20 * kDegree)};
  FreeSheet sheet(nullptr, ids);
  bool ucsOpen = true, worldOnlyShown = false;
  int world = -1;
  std::string x, rotation;
  sheet.opened = [&](FreeSheet& open) {
    ucsOpen = isEnabled(open, QorUiAnchorFreeEditor::kUcsRadio);
    worldOnlyShown = isShown(open, QorUiAnchorFreeEditor::kWorldOnly);
    world = checkOf(open, QorUiAnchorFreeEditor::kWorldRadio);
    x = open.GetDlgItemText(QorUiAnchorFreeEditor::kLocation[0]);
    rotation = open.GetDlgItemText(QorUiAnchorFreeEditor::kRotation);
  };
  // All three components are typed as zero. Such a vector has no direction, so the entities must
  // keep the normal they had, world Z.
  KyWinScript()
      .dialog(QorUiWshtAnchorFree::kTemplate)
      .set(QorUiAnchorFreeEditor::kNormal[0], "0")
      .set(QorUiAnchorFreeEditor::kNormal[1], "0")
      .set(QorUiAnchorFreeEditor::kNormal[2], "0")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(ucsOpen);
  EXPECT_TRUE(worldOnlyShown);
  EXPECT_EQ(world, BST_CHECKED);
  EXPECT_EQ(x, "500.0000");
  EXPECT_EQ(rotation, "*VARIES*");
  EXPECT_NEAR(rotationOf(ids[0]), 10 * kDegree, 1e-9);
  EXPECT_NEAR(rotationOf(ids[1]), 20 * kDegree, 1e-9);
  {
    KyDbOpenGuard<QorDbGeo> geo(ids[0], KyDbOpenMode::eForRead);
    EXPECT_EQ(geo->normal(), KyGeVector3d::kZAxis) << "a zero normal has no direction to take";
  }
  // Another normal goes to each entity as typed.
  FreeSheet turned(nullptr, ids);
  // Y is not typed and keeps the 0 both entities share, so the fields give (1, 0, 0), the world X
  // axis.
  KyWinScript()
      .dialog(QorUiWshtAnchorFree::kTemplate)
      .set(QorUiAnchorFreeEditor::kNormal[0], "1")
      .set(QorUiAnchorFreeEditor::kNormal[2], "0")
      .click(IDOK);
  ASSERT_EQ(turned.DoModal(), IDOK);
  for (const KyDbObjectId& id : ids) {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(geo->normal().isEqualTo(KyGeVector3d::kXAxis)) << geo->normal().x;
  }
}

// Switching between the world and the UCS set rereads the fields, which would lose typed values.
// Therefore the question appears only after something was typed: the first two switches pass
// without one, the third asks.
TEST_F(QorUiWshtFreeAnchorTest, ASwitchWithTypedValuesAsksAndNoKeepsTheSystemAndTheValues)
{
  turnUcs(30);
  KyDbObjectId id = freeBox(KyGePoint3d(1000, 0, 0), 10 * kDegree);
  FreeSheet sheet(nullptr, id);
  std::vector<std::string> rotations;
  sheet.commanded = [&](FreeSheet& open, WPARAM wParam) {
    // A state is told once, however many notices lead to it.
    if (HIWORD(wParam) != BN_CLICKED)
      return;
    // Rotation and radio state are joined in one text, so a step counts as new if either changes.
    // The box is at 10 degrees in the world and 40 in the UCS, which gives "10 0", "40 1" and,
    // after the refused switch, "45 1".
    const std::string now = open.GetDlgItemText(QorUiAnchorFreeEditor::kRotation) + " " +
                            std::to_string(checkOf(open, QorUiAnchorFreeEditor::kUcsRadio));
    if (rotations.empty() || rotations.back() != now)
      rotations.push_back(now);
  };
  KyWinScript()
      .dialog(QorUiWshtAnchorFree::kTemplate)
      .click(QorUiAnchorFreeEditor::kWorldRadio) // nothing typed: no question
      .click(QorUiAnchorFreeEditor::kUcsRadio)
      .set(QorUiAnchorFreeEditor::kRotation, "45")
      .click(QorUiAnchorFreeEditor::kWorldRadio)
      .answer("no")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(rotations, (std::vector<std::string>{"10 0", "40 1", "45 1"}));
  EXPECT_NEAR(rotationOf(id), 15 * kDegree, 1e-9) << "the typed value, in the UCS, stays";
  // Yes drops the typed value: the world set shows and nothing is written.
  FreeSheet again(nullptr, id);
  // The stored rotation is 15 degrees by now. If the typed 60 survived the confirmed switch, OK
  // would store 60 as a world angle, or 30 when still read in the UCS; 15 shows that it was
  // dropped.
  KyWinScript()
      .dialog(QorUiWshtAnchorFree::kTemplate)
      .set(QorUiAnchorFreeEditor::kRotation, "60")
      .click(QorUiAnchorFreeEditor::kWorldRadio)
      .answer("yes")
      .click(IDOK);
  ASSERT_EQ(again.DoModal(), IDOK);
  EXPECT_NEAR(rotationOf(id), 15 * kDegree, 1e-9);
}

/// The free-anchor page in an object sheet of two boxes.
class AnchorSheet : public QorUiPsObject {
public:
  // Puts the free-anchor page into a property sheet over the given objects, so the page can be
  // tested apart from the worksheet that shares its editor.
  explicit AnchorSheet(const KyDbObjectIdArray& ids)
      : QorUiPsObject(qorPanelsApp(), 23348, nullptr, "KYMOPROPS", ids, 3)
  {
    // Made as the anchor command group makes it: by its run-time class.
    page = static_cast<QorUiPpAnchorFree*>(RUNTIME_CLASS(QorUiPpAnchorFree)->CreateObject());
    addObjectPage(page);
    addCustomPages();
  }
  // The test reads the page's editor after DoModal has returned, which it may do only while the
  // sheet itself still exists.
  QorUiPpAnchorFree* page;
};

TEST_F(QorUiWshtFreeAnchorTest, ThePageShowsTheUcsSetAndMovesEachAlongTheTypedAxisOnly)
{
  // The UCS origin is (100, 200), with UCS X along world -Y and UCS Y along world X. The boxes at
  // (300, 200) and (300, 500) are therefore at (0, 200) and (-300, 200) in the UCS. Typing -50 for
  // X must bring both to (-50, 200).
  turnUcs(90);
  // UCS X runs along world -Y, UCS Y along world X: both boxes 200 along UCS Y.
  KyDbObjectIdArray ids = {freeBox(KyGePoint3d(300, 200, 0), 0),
                           freeBox(KyGePoint3d(300, 500, 0), 0)};
  std::vector<KyGePoint3d> before;
  for (const KyDbObjectId& id : ids)
    before.push_back(ucsLocationOf(id));
  AnchorSheet sheet(ids);
  KyWinScript().window("Properties").set(QorUiAnchorFreeEditor::kLocation[0], "-50").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  QorUiAnchorFreeEditor& editor = sheet.page->editor();
  EXPECT_TRUE(editor.showsUcs());
  EXPECT_NEAR(editor.box(1).value(), 200, 1e-9) << "the UCS Y both share";
  EXPECT_TRUE(editor.box(2).allowVaries) << "a sheet of two objects may show mixed values";
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const KyGePoint3d after = ucsLocationOf(ids[i]);
    EXPECT_NEAR(after.x, -50, 1e-6);
    EXPECT_NEAR(after.y, before[i].y, 1e-6);
  }
}

// --- The grid-assembly worksheet ---------------------------------------------

using GridSheet = Watched<QorUiWshtAnchorEntToGridAssembly>;
using Grid = QorUiWshtAnchorEntToGridAssembly;

class QorUiWshtGridAnchorTest : public QorUiWshtAnchorsTest {
protected:
  KyDbObjectId inCell(int alignment, bool flipX, bool useOffsets, double offset40 = 0)
  {
    // The Y flip is always off and the Z flip always on, so a test can tell the three flags apart
    // when they are read back. Use of the alignment is switched on in each anchor; `alignment` is
    // the stored placement mode, not the position in the combo.
    auto anchor = std::make_unique<QorDbAnchorEntToGridAssembly>();
    anchor->setPlacementMode(alignment);
    anchor->setAxisFlags(flipX, false, true);
    anchor->setUsesDistances(useOffsets);
    anchor->setUsesExtraDistance(true);
    // This distance is the one shown in the first offset field; the others keep their defaults.
    anchor->setDistance(QorImpAnchorEntToGridAssembly::kX1, offset40);
    return anchored(std::move(anchor));
  }
  template <class Read> void cellAnchor(KyDbObjectId id, Read read)
  {
    // Works like curveAnchor for the grid-assembly kind: a failed open ends only this helper,
    // without running `read`.
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(geo);
    KyDbOpenGuard<QorDbAnchorEntToGridAssembly> anchor(geo->anchorId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(anchor);
    read(*anchor);
  }
};

// The anchors differ in alignment, X flip and first offset, and only the alignment is chosen anew.
// Both must end in mode 2, with flips true and false and offsets 10 and 20 still their own. The
// last constructor argument makes the worksheet show the offset fields.
TEST_F(QorUiWshtGridAnchorTest, OnlyTheAlignmentChangedKeepsEachOnesFlips)
{
  KyDbObjectId a = inCell(1, true, true, 10), b = inCell(2, false, true, 20);
  GridSheet sheet(nullptr, std::vector<KyDbObjectId>{a, b}, true);
  std::string alignment, offset, caption;
  int flip = -1;
  sheet.opened = [&](GridSheet& open) {
    alignment = open.GetDlgItemText(Grid::kAlignment);
    offset = open.GetDlgItemText(Grid::kOffset[0]);
    caption = open.GetDlgItemText(Grid::kCaption);
    flip = checkOf(open, Grid::kFlip[0]);
  };
  KyWinScript().dialog(Grid::kTemplate).selectIndex(Grid::kAlignment, 2).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(alignment, "*VARIES*");
  EXPECT_EQ(offset, "*VARIES*");
  EXPECT_EQ(caption, "Anchors of the objects to grid-assembly cells");
  EXPECT_EQ(flip, BST_INDETERMINATE);
  for (const char* format : {"", ".qdf"}) {
    SCOPED_TRACE(format);
    if (*format)
      saveAndReopen(format, {&a, &b});
    for (const auto& [id, flipX, offset40] :
         {std::tuple{a, true, 10.0}, std::tuple{b, false, 20.0}})
      cellAnchor(id, [&](QorDbAnchorEntToGridAssembly& anchor) {
        // Y and Z start with the opposite of what is expected, so the checks fail if getAxisFlags
        // leaves them unset.
        bool x = false, y = true, z = false;
        anchor.getAxisFlags(x, y, z);
        EXPECT_EQ(x, flipX);
        EXPECT_FALSE(y);
        EXPECT_TRUE(z);
        EXPECT_EQ(anchor.placementMode(), 2) << "item 2 of the alignment is mode 2";
        EXPECT_DOUBLE_EQ(anchor.distance(QorImpAnchorEntToGridAssembly::kX1), offset40);
      });
  }
}

/// An alignment item and the placement mode it stores; "*VARIES*" keeps each.
struct AlignmentCase {
  // `chosen` is handed to the script's select, where "#n" picks an item by its position and other
  // text picks it by its wording. `first` and `second` are the modes expected afterwards in the
  // anchors that start with 1 and 2.
  const char* name;
  const char* chosen; // an item's index, or the marker word
  int first, second;
};
// The first two items are swapped against their modes: item 0 stores 1 and item 1 stores 0. The
// marker case expects the starting modes 1 and 2 back.
const AlignmentCase kAlignmentCases[] = {
    {"item0IsMode1", "#0", 1, 1},
    {"item1IsMode0", "#1", 0, 0},
    {"item2IsMode2", "#2", 2, 2},
    {"variesKeepsEach", "*VARIES*", 1, 2},
};
class QorUiWshtGridAlignments : public QorUiWshtGridAnchorTest,
                                public ::testing::WithParamInterface<AlignmentCase> {};

// Item 1 is chosen first in each case. For the marker this matters most: had that earlier choice
// been remembered, both anchors would end in mode 0 instead of keeping 1 and 2.
TEST_P(QorUiWshtGridAlignments, StoreTheirModeInEveryAnchor)
{
  const AlignmentCase& c = GetParam();
  const KyDbObjectId a = inCell(1, false, false), b = inCell(2, false, false);
  GridSheet sheet(nullptr, std::vector<KyDbObjectId>{a, b}, true);
  // An item first, then the one of the case, as a user who changes their mind.
  KyWinScript()
      .dialog(Grid::kTemplate)
      .select(Grid::kAlignment, "#1")
      .select(Grid::kAlignment, c.chosen)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  cellAnchor(a, [&](QorDbAnchorEntToGridAssembly& x) { EXPECT_EQ(x.placementMode(), c.first); });
  cellAnchor(b, [&](QorDbAnchorEntToGridAssembly& x) { EXPECT_EQ(x.placementMode(), c.second); });
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiWshtGridAlignments, ::testing::ValuesIn(kAlignmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiWshtGridAnchorTest, AnAlignmentShowsItsOwnItem)
{
  std::vector<std::string> shown;
  // The modes are given in the order of the combo's items, so the texts come out as left, centre,
  // right. Nothing is stored, as each worksheet is cancelled.
  for (int alignment : {1, 0, 2}) {
    GridSheet sheet(nullptr, inCell(alignment, false, false), true);
    sheet.opened = [&](GridSheet& open) { shown.push_back(open.GetDlgItemText(Grid::kAlignment)); };
    KyWinScript().dialog(Grid::kTemplate).click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"Left", "Centre", "Right"}));
}

// The alignment starts in use, so its two controls are open until the click clears the box. The
// typed fourth offset must reach its own distance, and the first, 15, must stay although its field
// was on the same worksheet.
TEST_F(QorUiWshtGridAnchorTest, ClearingUseAlignmentClosesItsControlsAndIsWritten)
{
  const KyDbObjectId id = inCell(1, false, true, 15);
  GridSheet sheet(nullptr, id, true);
  std::vector<bool> open;
  const auto look = [&](GridSheet& s) {
    open.push_back(isEnabled(s, Grid::kAlignment) && isEnabled(s, Grid::kAlignmentOffset));
  };
  sheet.opened = look;
  sheet.commanded = [&](GridSheet& s, WPARAM wParam) {
    if (LOWORD(wParam) == Grid::kUseAlignment)
      look(s);
  };
  KyWinScript()
      .dialog(Grid::kTemplate)
      .set(Grid::kOffset[3], "35")
      .click(Grid::kUseAlignment)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(open, (std::vector<bool>{true, false}));
  cellAnchor(id, [](QorDbAnchorEntToGridAssembly& x) {
    EXPECT_FALSE(x.usesExtraDistance());
    EXPECT_DOUBLE_EQ(x.distance(QorImpAnchorEntToGridAssembly::kY2), 35) << "group 43";
    EXPECT_DOUBLE_EQ(x.distance(QorImpAnchorEntToGridAssembly::kX1), 15) << "group 40 untouched";
  });
}

TEST_F(QorUiWshtGridAnchorTest, UseOffsetsOpensTheOffsetsAndAMixedStateKeepsThemOpen)
{
  // The two runs build on each other. In the first the flags are mixed, and one click clears them
  // for both anchors. In the second, `off` is still cleared, so one click ticks it. In the end
  // `on` is false and `off` is true, each the reverse of its start.
  const KyDbObjectId on = inCell(0, false, true), off = inCell(0, false, false);
  struct Seen {
    int state;
    bool open, labelOpen;
  };
  std::vector<Seen> seen;
  const auto look = [&](GridSheet& open) {
    // The label is checked with its field, because both have to open and close together.
    seen.push_back({checkOf(open, Grid::kUseOffsets), isEnabled(open, Grid::kOffset[3]),
                    isEnabled(open, 23753)});
  };
  for (const std::vector<KyDbObjectId>& ids :
       {std::vector<KyDbObjectId>{on, off}, std::vector<KyDbObjectId>{off}}) {
    GridSheet sheet(nullptr, ids, true);
    sheet.opened = look;
    sheet.commanded = [&](GridSheet& open, WPARAM wParam) {
      if (LOWORD(wParam) == Grid::kUseOffsets)
        look(open);
    };
    KyWinScript().dialog(Grid::kTemplate).click(Grid::kUseOffsets).click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
  }
  ASSERT_EQ(seen.size(), 4u);
  // Mixed, then cleared by the click; clear, then ticked.
  EXPECT_EQ(seen[0].state, BST_INDETERMINATE);
  EXPECT_TRUE(seen[0].open && seen[0].labelOpen);
  EXPECT_EQ(seen[1].state, BST_UNCHECKED);
  EXPECT_FALSE(seen[1].open || seen[1].labelOpen);
  EXPECT_EQ(seen[2].state, BST_UNCHECKED);
  EXPECT_FALSE(seen[2].open);
  EXPECT_EQ(seen[3].state, BST_CHECKED);
  EXPECT_TRUE(seen[3].open);
  cellAnchor(on, [](QorDbAnchorEntToGridAssembly& x) { EXPECT_FALSE(x.usesDistances()); });
  cellAnchor(off, [](QorDbAnchorEntToGridAssembly& x) { EXPECT_TRUE(x.usesDistances()); });
}

// Opens the same object with and without the offset fields and compares the two layouts. Hiding
// them must shorten the worksheet by exactly the height of their frame and move the lower buttons
// up by the same amount, so no gap is left.
TEST_F(QorUiWshtGridAnchorTest, HiddenOffsetsMoveTheButtonsUpAndShortenTheWorksheet)
{
  const KyDbObjectId id = inCell(1, false, true);
  struct Measure {
    int height, okTop, helpTop, frame;
    bool offsetShown;
    std::string caption;
  };
  const auto measure = [](GridSheet& open) {
    RECT window, ok, help, frame;
    open.GetWindowRect(&window);
    open.GetDlgItem(IDOK)->GetWindowRect(&ok);
    open.GetDlgItem(57670)->GetWindowRect(&help);
    open.GetDlgItem(Grid::kOffsetsFrame)->GetWindowRect(&frame);
    // GetWindowRect gives screen coordinates, so the tops are taken relative to the worksheet's
    // own top edge. The comparison then does not depend on where each of the two dialogs appears.
    return Measure{window.bottom - window.top,      ok.top - window.top,
                   help.top - window.top,           frame.bottom - frame.top,
                   isShown(open, Grid::kOffset[0]), open.GetDlgItemText(Grid::kCaption)};
  };
  std::vector<Measure> seen;
  for (bool show : {true, false}) {
    GridSheet sheet(nullptr, id, show);
    sheet.setRestorePosition(false);
    sheet.opened = [&](GridSheet& open) { seen.push_back(measure(open)); };
    KyWinScript().dialog(Grid::kTemplate).click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  }
  ASSERT_EQ(seen.size(), 2u);
  // The frame's height is taken from the worksheet that shows it and serves as the expected shift
  // for all three comparisons. It must be above zero, or they would also hold if nothing moved.
  const int frame = seen[0].frame;
  EXPECT_GT(frame, 0);
  EXPECT_EQ(seen[1].height, seen[0].height - frame);
  EXPECT_EQ(seen[1].okTop, seen[0].okTop - frame);
  EXPECT_EQ(seen[1].helpTop, seen[0].helpTop - frame);
  EXPECT_TRUE(seen[0].offsetShown);
  EXPECT_FALSE(seen[1].offsetShown);
  EXPECT_EQ(seen[0].caption, "Anchor of the object to a grid-assembly cell");
  EXPECT_EQ(seen[1].caption, "Alignment of the object in its grid-assembly cell");
}

TEST_F(QorUiWshtGridAnchorTest, EachOffsetShowsAndStoresItsOwnDistanceAndTheOthersAreKept)
{
  using Distances = QorImpAnchorEntToGridAssembly;
  // Each distance gets a value of its own, so that two fields exchanged by mistake would show at
  // once. The four offset fields belong to kX1, kX2, kY1 and kY2 in this order, and the alignment
  // offset to kExtra.
  KyDbObjectId id = inCell(1, false, true, 15);
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorEntToGridAssembly> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    anchor->setDistance(Distances::kY2, 43);
    anchor->setDistance(Distances::kExtra, 3);
  }
  GridSheet sheet(nullptr, id, true);
  std::vector<std::string> shown;
  sheet.opened = [&](GridSheet& open) {
    for (int box : {Grid::kOffset[0], Grid::kOffset[1], Grid::kOffset[2], Grid::kOffset[3],
                    Grid::kAlignmentOffset})
      shown.push_back(open.GetDlgItemText(box));
  };
  // Only the middle two offsets and the alignment offset are typed. The first and last must come
  // back as 15 and 43, even after the round trip.
  KyWinScript()
      .dialog(Grid::kTemplate)
      .set(Grid::kOffset[1], "41")
      .set(Grid::kOffset[2], "42")
      .set(Grid::kAlignmentOffset, "7")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(shown, (std::vector<std::string>{"15.0000", "0.0000", "0.0000", "43.0000", "3.0000"}));
  saveAndReopen(".qdf", {&id});
  cellAnchor(id, [](QorDbAnchorEntToGridAssembly& x) {
    EXPECT_DOUBLE_EQ(x.distance(Distances::kX1), 15) << "group 40 untouched";
    EXPECT_DOUBLE_EQ(x.distance(Distances::kX2), 41) << "group 41";
    EXPECT_DOUBLE_EQ(x.distance(Distances::kY1), 42) << "group 42";
    EXPECT_DOUBLE_EQ(x.distance(Distances::kY2), 43) << "group 43 untouched";
    EXPECT_DOUBLE_EQ(x.distance(Distances::kExtra), 7) << "the alignment offset";
  });
}

// The curve-anchored entity comes first but is not loaded, so the values shown are the cell
// anchor's alone and the flip box is a plain ticked one. A single click therefore clears it, where
// a mixed box would have needed the same click to leave the mixed state.
TEST_F(QorUiWshtGridAnchorTest, SeveralObjectsWithHiddenOffsetsShowTheirCaptionAndPassOverOthers)
{
  const KyDbObjectId curve = onLine(1000, true), cell = inCell(2, true, false);
  const KyGePoint3d before = locationOf(curve);
  GridSheet sheet(nullptr, std::vector<KyDbObjectId>{curve, cell}, false);
  std::string caption, alignment;
  int flip = -1;
  sheet.opened = [&](GridSheet& open) {
    caption = open.GetDlgItemText(Grid::kCaption);
    alignment = open.GetDlgItemText(Grid::kAlignment);
    flip = checkOf(open, Grid::kFlip[0]);
  };
  KyWinScript().dialog(Grid::kTemplate).click(Grid::kFlip[0]).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(caption, "Alignment of the objects in their grid-assembly cells");
  // Only the cell anchor is loaded: its own values show, nothing varies.
  EXPECT_EQ(alignment, "Right");
  EXPECT_EQ(flip, BST_CHECKED);
  cellAnchor(cell, [](QorDbAnchorEntToGridAssembly& x) {
    // Every flag starts with the opposite of its expected value, so a flag that getAxisFlags did
    // not fill in would fail its check.
    bool flipX = true, flipY = true, flipZ = false;
    x.getAxisFlags(flipX, flipY, flipZ);
    EXPECT_FALSE(flipX) << "the cleared box is written";
    EXPECT_FALSE(flipY);
    EXPECT_TRUE(flipZ);
    EXPECT_EQ(x.placementMode(), 2);
  });
  curveAnchor(curve, [](QorDbAnchorEntToCurve& a) {
    EXPECT_TRUE(a.flipX());
    EXPECT_DOUBLE_EQ(a.xAnchor().offset(), 1000);
  });
  EXPECT_EQ(locationOf(curve), before);
}

} // namespace qor_anchor_sheets_test
