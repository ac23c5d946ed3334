// QorUiWshtWallAnchorTest.cpp - the wall anchors of doors and windows edited
// together in their worksheet as the user drives it: what varies is shown so
// and kept, what is set reaches every object.
#include "QorUiWshtWallAnchor.h"
#include "KyWinDriver.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"

namespace {

using AnchorSheet = QorUiWshtWallAnchor;

/// The worksheet, looked at as it opens.
class WatchedWallAnchor : public AnchorSheet {
public:
  using AnchorSheet::AnchorSheet;
  // The controls are read after the base has filled them and copied into members, because the
  // window no longer exists once DoModal returns.
  BOOL OnInitDialog() override
  {
    const BOOL result = AnchorSheet::OnInitDialog();
    kind = GetDlgItemText(kKindText);
    // Only the first entry is kept, as its wording is what changes with the object that comes
    // first.
    zBottom = combo(kZJustification).itemText(0);
    yFlip = IsDlgButtonChecked(kWallFlip[1]);
    xOffset = GetDlgItemText(kWallOffset[0]);
    rotation = GetDlgItemText(kRotation);
    return result;
  }
  std::string kind, zBottom, xOffset, rotation;
  // Holds the raw button state and not a bool, since a check box over differing objects has a
  // third state, BST_INDETERMINATE.
  UINT yFlip = 0;
};

// The tests share one pattern: openings are anchored to a wall, the script is queued, DoModal
// plays it, and the anchors are opened again to see what was written.
class QorUiWshtWallAnchorTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addWall()
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    // The wall runs 10000 along X, so the offsets the tests use, 1000 to 6000, fall within its
    // length.
    EXPECT_EQ(wall->setLine({0, 0, 0}, {10000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    return add(std::move(wall));
  }
  // Adds an opening of the given type and anchors it to the wall at the given distance along it.
  // The opening joins the drawing first and is then opened for write to receive the anchor, which
  // it takes over by move.
  template <class Opening> KyDbObjectId addIn(KyDbObjectId wall, double along, bool flipY)
  {
    const KyDbObjectId id = add(std::make_unique<Opening>());
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    anchor->setCurve(wall);
    anchor->xAnchor().setOffset(along);
    anchor->setFlipY(flipY);
    KyDbOpenGuard<Opening> opened(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(opened->setAnchor(std::move(anchor)), Kymo::eOk);
    return id;
  }
  // Changes an anchor through its object. Both are opened for write, and the anchor is closed
  // before updateEcs runs, so the object is brought up to date from a finished edit.
  template <class Edit> static void editAnchor(KyDbObjectId id, Edit edit)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    // A failed ASSERT leaves only this helper, not the calling test, and it needs a function
    // returning void; that is why the work is passed in as a callback.
    ASSERT_TRUE(geo);
    KyDbOpenGuard<QorDbAnchorEntToCurve> anchor(geo->anchorId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(anchor);
    edit(*anchor);
    anchor.close();
    geo->updateEcs(true);
  }
  // Hands the anchor to the check between openAnchor and closeAnchor, so expectations on it belong
  // inside the callback and not after it.
  template <class Check> static void anchorOf(KyDbObjectId id, Check check)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(geo);
    auto* curve = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    ASSERT_NE(curve, nullptr);
    check(*curve);
    geo->closeAnchor();
  }
};

TEST_F(QorUiWshtWallAnchorTest, ADoorAndAWindowShowTheirKindsMixedAndKeepAMixedFlip)
{
  const KyDbObjectId wall = addWall();
  // Only the order of the two ids changes between the cases. The first object decides the wording
  // of the bottom entry; the other expectations are the same both ways.
  const struct {
    const char* name;
    bool doorFirst;
    const char* bottom;
  } cases[] = {{"the door first", true, "Threshold"}, {"the window first", false, "Object bottom"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The pair differs in flip and in X offset, which gives one undecided check box and one
    // varying text to look at.
    const KyDbObjectId door = addIn<QorDbDoor>(wall, 1000, true);
    const KyDbObjectId window = addIn<QorDbWindow>(wall, 4000, false);
    const std::vector<KyDbObjectId> ids =
        c.doorFirst ? std::vector{door, window} : std::vector{window, door};
    WatchedWallAnchor sheet(nullptr, ids);
    // The script is queued before DoModal, which doesn't return until the worksheet closes. Only
    // the Y offset is typed, so it is the one value that may reach the anchors.
    KyWinScript().dialog(AnchorSheet::kTemplate).set(AnchorSheet::kWallOffset[1], "50").click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    // A mixed pair has a text of its own, 4355, different from the three used for a single kind in
    // the next test.
    EXPECT_EQ(sheet.kind, qorEdifexText(4355));
    EXPECT_EQ(sheet.zBottom, c.bottom);
    EXPECT_EQ(sheet.yFlip, UINT(BST_INDETERMINATE));
    EXPECT_EQ(sheet.xOffset, "*VARIES*");
    anchorOf(door, [](QorDbAnchorEntToCurve& a) {
      EXPECT_TRUE(a.flipY()) << "the mixed flip is kept";
      EXPECT_DOUBLE_EQ(a.xAnchor().offset(), 1000) << "the varying offset is kept";
      EXPECT_DOUBLE_EQ(a.yAnchor().offset(), 50);
    });
    // The window was made unflipped at 4000 and must still be so. Had the door's values been
    // spread to it, it would read flipped at 1000.
    anchorOf(window, [](QorDbAnchorEntToCurve& a) {
      EXPECT_FALSE(a.flipY());
      EXPECT_DOUBLE_EQ(a.xAnchor().offset(), 4000);
      EXPECT_DOUBLE_EQ(a.yAnchor().offset(), 50);
    });
  }
}

TEST_F(QorUiWshtWallAnchorTest, OneKindOfObjectIsNamedByItsKind)
{
  const KyDbObjectId wall = addWall();
  // The three objects are made once, while the table is filled, and stand on one wall; as every
  // run is cancelled, none affects the next.
  const struct {
    const char* name;
    KyDbObjectId id;
    unsigned text;
  } cases[] = {{"door", addIn<QorDbDoor>(wall, 1000, false), 4337},
               {"window", addIn<QorDbWindow>(wall, 3000, false), 4357},
               {"opening", addIn<QorDbOpening>(wall, 6000, false), 4344}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A single id is passed here, where the other tests pass a vector.
    WatchedWallAnchor sheet(nullptr, c.id);
    KyWinScript().dialog(AnchorSheet::kTemplate).click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(sheet.kind, qorEdifexText(c.text));
  }
}

TEST_F(QorUiWshtWallAnchorTest, CheckingAMixedFlipWritesItToBoth)
{
  const KyDbObjectId wall = addWall();
  // With the door flipped and the window not, the box opens undecided. A single click would leave
  // it clear and write false, hence the second one.
  const KyDbObjectId door = addIn<QorDbDoor>(wall, 1000, true);
  const KyDbObjectId window = addIn<QorDbWindow>(wall, 4000, false);
  AnchorSheet sheet(nullptr, std::vector<KyDbObjectId>{door, window});
  // Mixed, then clear, then ticked.
  KyWinScript()
      .dialog(AnchorSheet::kTemplate)
      .click(AnchorSheet::kWallFlip[1])
      .click(AnchorSheet::kWallFlip[1])
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // The door was flipped from the start, so it is the window that shows the tick was written.
  for (KyDbObjectId id : {door, window})
    anchorOf(id, [](QorDbAnchorEntToCurve& a) { EXPECT_TRUE(a.flipY()); });
}

TEST_F(QorUiWshtWallAnchorTest, RotationsCloserThanTheAngleToleranceShowAsOne)
{
  const KyDbObjectId wall = addWall();
  // The differences are added to a rotation of 0.5. The first three must read as one value and the
  // last as varying; doubles near 0.5 are about 1e-16 apart, so even 5e-9 survives the addition.
  const struct {
    const char* name;
    double difference;
    bool varies;
  } cases[] = {{"equal", 0.0, false},
               {"a hair apart", 5e-9, false},
               {"just inside the tolerance", 9.9e-9, false},
               {"a visible step apart", 1e-3, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId door = addIn<QorDbDoor>(wall, 1000, false);
    const KyDbObjectId window = addIn<QorDbWindow>(wall, 4000, false);
    editAnchor(door, [](QorDbAnchorEntToCurve& a) { a.setRotationAngle(0.5); });
    editAnchor(window, [&c](QorDbAnchorEntToCurve& a) { a.setRotationAngle(0.5 + c.difference); });
    WatchedWallAnchor sheet(nullptr, std::vector<KyDbObjectId>{door, window});
    KyWinScript().dialog(AnchorSheet::kTemplate).click(IDCANCEL);
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Compares whether the text varies and not the number itself; the text is printed if the check
    // fails.
    EXPECT_EQ(sheet.rotation == "*VARIES*", c.varies) << sheet.rotation;
  }
}

TEST_F(QorUiWshtWallAnchorTest, DifferingJustificationsAreKeptWhenAnotherValueIsTyped)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId door = addIn<QorDbDoor>(wall, 1000, false);
  const KyDbObjectId window = addIn<QorDbWindow>(wall, 4000, false);
  // The objects differ in X justification, 0 against 2, and in Z base reference, 1 against 2. None
  // of these is touched in the worksheet.
  editAnchor(door, [](QorDbAnchorEntToCurve& a) {
    a.xAnchor().setObjectJustification(0);
    a.zAnchor().setBaseReference(1);
  });
  editAnchor(window, [](QorDbAnchorEntToCurve& a) {
    a.xAnchor().setObjectJustification(2);
    a.zAnchor().setBaseReference(2);
  });
  AnchorSheet sheet(nullptr, std::vector<KyDbObjectId>{door, window});
  // The Z offset sits in the same zAnchor as the differing base reference, so writing 75 must
  // change one member of it and leave its neighbour alone.
  KyWinScript().dialog(AnchorSheet::kTemplate).set(AnchorSheet::kWallOffset[2], "75").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  anchorOf(door, [](QorDbAnchorEntToCurve& a) {
    EXPECT_EQ(a.xAnchor().objectJustification(), 0);
    EXPECT_EQ(a.zAnchor().baseReference(), 1);
    EXPECT_DOUBLE_EQ(a.zAnchor().offset(), 75);
  });
  anchorOf(window, [](QorDbAnchorEntToCurve& a) {
    EXPECT_EQ(a.xAnchor().objectJustification(), 2);
    EXPECT_EQ(a.zAnchor().baseReference(), 2);
    EXPECT_DOUBLE_EQ(a.zAnchor().offset(), 75);
  });
}

} // namespace
