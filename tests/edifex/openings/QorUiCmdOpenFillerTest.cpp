// QorUiCmdOpenFillerTest.cpp - the style queries of doors and windows: names
// by element class, rise and leaf of a style, and standard sizes made to fit
// the style.
#include "QorUiCmdOpenFiller.h"
#include "QorDbOpenings.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorOpeningStyles.h"
#include "QorStdSizes.h"
#include "QorStrObjIdList.h"

namespace {

// Adds door and window styles to a test drawing, asks the static queries of QorUiCmdOpenFiller
// about them, and compares what the queries leave in the caller's lists and flags. The fixture
// stores a style under a name and hands back its id, and the queries for flags and sizes work from
// that id alone. Output variables are filled with contrary values beforehand, so an output that
// was not written shows up. The last two tests run the QorDoor command with its Hardwire keyword
// instead and read the stored styles back.
class QorUiCmdOpenFillerTest : public QorEdifexDocumentTest {
protected:
  /// A door style of the shape and type with the sizes (width, height, rise, leaf).
  KyDbObjectId addDoorStyle(const char* name, int shape, int type,
                            std::vector<std::array<double, 4>> sizes)
  {
    QorDictDoorStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDoorStyle>();
    EXPECT_EQ(style->setTypeAndShape(type, shape), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    // A style without sizes returns here with no collection attached at all, which is a different
    // state from an attached collection that is empty. The last test relies on it when it expects
    // eNullObjectId.
    if (sizes.empty())
      return id;
    KyDbObjectId sizesId;
    {
      // The sizes can only be attached once the style is in the dictionary and has an id. The
      // block closes the style again before the new collection is opened for write.
      KyDbOpenGuard<QorDbDoorStyle> added(id, KyDbOpenMode::eForWrite);
      EXPECT_EQ(added->attachNewStandardSizes(sizesId), Kymo::eOk);
    }
    KyDbOpenGuard<QorStdSizeCollection> held(sizesId, KyDbOpenMode::eForWrite);
    for (const auto& size : sizes) {
      auto record = std::make_unique<QorStdSizeRecord>(size[0], size[1], size[2], size[3]);
      EXPECT_EQ(held->append(record), Kymo::eOk);
    }
    return id;
  }
  /// The style's own sizes, open for read; a guard of nothing when it has none.
  static KyDbOpenGuard<QorStdSizeCollection> sizesOf(const QorDbOpenFillerStyle& style)
  {
    KyDbObjectId sizesId;
    // The status is not checked, since a style without sizes is a normal case: the id then stays
    // null and the guard holds nothing. Callers have to test the guard before using it.
    style.standardSizesId(sizesId);
    return KyDbOpenGuard<QorStdSizeCollection>(sizesId, KyDbOpenMode::eForRead);
  }
  /// The first door type that has a leaf (or none) in rectangular doors.
  static int doorTypeWithLeaf(bool leaf)
  {
    // Types count from 1, so the 0 returned after the loop means that no type matched. Searching
    // by property keeps the tests free of fixed type numbers.
    for (int type = 1; type <= qorLastType(QorOpenFillerKind::kDoor); ++type)
      if (qorIsTypeValidForShape(QorOpenFillerKind::kDoor, type, QorOpeningShape::kRectangle) &&
          qorTypeHasLeaf(QorOpenFillerKind::kDoor, type) == leaf)
        return type;
    return 0;
  }
};

TEST_F(QorUiCmdOpenFillerTest, NamesComeByElementClassAndNoneForPlainOpenings)
{
  addDoorStyle("Panel", QorOpeningShape::kRectangle, doorTypeWithLeaf(false), {});
  QorDictWindowStyle windowStyles(drawing());
  ASSERT_TRUE(windowStyles.isValid());
  ASSERT_EQ(windowStyles.setAt("Casement", std::make_unique<QorDbWindowStyle>()), Kymo::eOk);
  // Each dictionary holds one style the other lacks, so every name is looked for in both lists,
  // once to be found and once to be missed.
  QorStrObjIdList doors, windows, openings;
  QorUiCmdOpenFiller::getStyleNames(QorDbDoor::desc(), doors);
  QorUiCmdOpenFiller::getStyleNames(QorDbWindow::desc(), windows);
  QorUiCmdOpenFiller::getStyleNames(QorDbOpening::desc(), openings);
  int index = -1;
  EXPECT_TRUE(doors.findName(QorRmCString("Panel"), index));
  EXPECT_FALSE(windows.findName(QorRmCString("Panel"), index));
  EXPECT_TRUE(windows.findName(QorRmCString("Casement"), index));
  EXPECT_FALSE(doors.findName(QorRmCString("Casement"), index));
  EXPECT_EQ(openings.count(), 0);
}

TEST_F(QorUiCmdOpenFillerTest, RiseAndLeafFollowTheStylesShapeAndType)
{
  const KyDbObjectId arched =
      addDoorStyle("Arched", QorOpeningShape::kArch, doorTypeWithLeaf(false), {});
  const KyDbObjectId uneven =
      addDoorStyle("Uneven", QorOpeningShape::kRectangle, doorTypeWithLeaf(true), {});
  // Both flags start true and are reused, so the calls have to write them: the arch turns leaf
  // off, the uneven door flips both, and the null id turns leaf off again while rise stays false.
  bool rise = true, leaf = true;
  QorUiCmdOpenFiller::getStyleShapeFlags(arched, rise, leaf);
  EXPECT_TRUE(rise);
  EXPECT_FALSE(leaf);
  QorUiCmdOpenFiller::getStyleShapeFlags(uneven, rise, leaf);
  EXPECT_FALSE(rise);
  EXPECT_TRUE(leaf);
  QorUiCmdOpenFiller::getStyleShapeFlags(KyDbObjectId(), rise, leaf);
  EXPECT_FALSE(rise || leaf) << "no style: neither";
}

TEST_F(QorUiCmdOpenFillerTest, SizesTakeAThirdForARiseOrLeafTheStyleHasNot)
{
  const KyDbObjectId plain = addDoorStyle("Plain", QorOpeningShape::kRectangle,
                                          doorTypeWithLeaf(false), {{900, 2100, 0, 300}});
  QorStdSizeCollection sizes;
  // A record put in beforehand makes a missing clear visible: the count would be 2 instead of 1.
  auto stale = std::make_unique<QorStdSizeRecord>(1, 2, 0, 0);
  ASSERT_EQ(sizes.append(stale), Kymo::eOk);
  QorUiCmdOpenFiller::getStandardSizes(plain, sizes);
  ASSERT_EQ(sizes.count(), 1) << "what the list held went first";
  // 700 is a third of the height 2100 and replaces the recorded rise of 0. 100 is a third of the
  // recorded leaf 300; a third of the width 900 would have given 300.
  EXPECT_DOUBLE_EQ(sizes.at(0)->rise(), 700.0);
  EXPECT_DOUBLE_EQ(sizes.at(0)->leaf(), 100.0);
  const KyDbObjectId uneven = addDoorStyle("Uneven", QorOpeningShape::kRectangle,
                                           doorTypeWithLeaf(true), {{1200, 2100, 0, 400}});
  // The list still holds the size of the plain style here, so the count of 1 shows again that each
  // call starts from an empty list.
  QorUiCmdOpenFiller::getStandardSizes(uneven, sizes);
  ASSERT_EQ(sizes.count(), 1);
  EXPECT_DOUBLE_EQ(sizes.at(0)->leaf(), 400.0) << "the style has a leaf: kept";
  const KyDbObjectId none =
      addDoorStyle("None", QorOpeningShape::kRectangle, doorTypeWithLeaf(false), {});
  // A style with no size collection still empties the list, which held one size from the call
  // before.
  QorUiCmdOpenFiller::getStandardSizes(none, sizes);
  EXPECT_EQ(sizes.count(), 0);
}

// In a drawing of a newer release each query says it is refused and leaves
// what it was handed as it was: the names, both flags and the sizes.
TEST_F(QorUiCmdOpenFillerTest, ANewerDrawingIsRefusedAndTheOutputsKept)
{
  const KyDbObjectId plain = addDoorStyle("Plain", QorOpeningShape::kRectangle,
                                          doorTypeWithLeaf(false), {{900, 2100, 0, 300}});
  // The style is made before the drawing is marked, while changes are still accepted as usual.
  markNewer();
  // Taking the output drops what the setup printed. Each later take does the same for the next
  // query, so every refusal found belongs to the query just called.
  mOutput.take();
  const std::string refused = qorEdifexText(3739).substr(1);
  QorStrObjIdList names;
  names.append(QorRmCString("Kept"), KyDbObjectId());
  QorUiCmdOpenFiller::getStyleNames(QorDbDoor::desc(), names);
  EXPECT_EQ(names.count(), 1);
  EXPECT_NE(mOutput.take().find(refused), std::string::npos) << "names";
  // The plain style has neither rise nor leaf, so a query that answered would have turned both
  // flags off.
  bool rise = true, leaf = true;
  QorUiCmdOpenFiller::getStyleShapeFlags(plain, rise, leaf);
  EXPECT_TRUE(rise && leaf);
  EXPECT_NE(mOutput.take().find(refused), std::string::npos) << "flags";
  QorStdSizeCollection sizes;
  // Four different small values stand apart from the style's 900 by 2100, so both a replaced and a
  // recalculated record would be noticed.
  auto kept = std::make_unique<QorStdSizeRecord>(1, 2, 3, 4);
  ASSERT_EQ(sizes.append(kept), Kymo::eOk);
  QorUiCmdOpenFiller::getStandardSizes(plain, sizes);
  ASSERT_EQ(sizes.count(), 1);
  EXPECT_EQ(sizes.at(0)->width(), 1);
  EXPECT_EQ(sizes.at(0)->rise(), 3);
  EXPECT_EQ(sizes.at(0)->leaf(), 4);
  EXPECT_NE(mOutput.take().find(refused), std::string::npos) << "sizes";
}

/// The door style of the name, open for read through the guard.
KyDbOpenGuard<QorDbDoorStyle> openDoorStyle(KyDbDatabase* drawing, const char* name)
{
  QorDictDoorStyle styles(drawing);
  KyDbObjectId id;
  // An ASSERT cannot be used in a function that returns a value, so the failure is only recorded
  // and the guard is made from whatever id there is. Callers therefore assert the guard before
  // they read through it.
  if (!styles.isValid(true) || styles.getAt(name, id) != Kymo::eOk)
    ADD_FAILURE() << "no door style " << name;
  return KyDbOpenGuard<QorDbDoorStyle>(id, KyDbOpenMode::eForRead);
}

TEST_F(QorUiCmdOpenFillerTest, HardwireMakesTheTwoDoorStylesWithTheirValuesAndSizes)
{
  // The empty answer after the keyword is the Enter that ends the command's prompt.
  const std::string said = runCommand("QorDoor", {"Hardwire", ""});
  EXPECT_NE(said.find("Hardwired Door style \"InteriorDouble\"."), std::string::npos) << said;
  EXPECT_NE(said.find("Hardwired Door style \"ClosetBifold\"."), std::string::npos) << said;
  {
    const KyDbOpenGuard<QorDbDoorStyle> style = openDoorStyle(drawing(), "InteriorDouble");
    ASSERT_TRUE(style);
    EXPECT_EQ(style->description(), "Interior double door, 2\" thick, wood");
    EXPECT_EQ(style->stopWidth(), 2.0);
    EXPECT_EQ(style->stopDepth(), 2.5);
    EXPECT_EQ(style->frameWidth(), 2.0);
    EXPECT_EQ(style->frameDepth(), 7.0);
    EXPECT_EQ(style->doorThickness(), 2.0);
    EXPECT_EQ(style->type(), 2);
    EXPECT_EQ(style->shapeCode(), 0);
    const KyDbOpenGuard<QorStdSizeCollection> held = sizesOf(*style);
    ASSERT_TRUE(held);
    // The collection has to belong to this style; one shared with or owned by another object would
    // pass the size checks below but fail here.
    EXPECT_EQ(held->ownerId(), style->objectId());
    const QorStdSizeCollection& sizes = *held;
    ASSERT_EQ(sizes.count(), 11);
    EXPECT_EQ(sizes.at(0)->width(), 32.0);
    EXPECT_EQ(sizes.at(0)->height(), 80.0);
    // The first and the last of the eleven sizes are compared, which also pins their order. Rise
    // and leaf are stored as 0.
    EXPECT_EQ(sizes.at(10)->width(), 50.0);
    EXPECT_EQ(sizes.at(10)->height(), 88.0);
    EXPECT_EQ(sizes.at(10)->rise(), 0.0);
    EXPECT_EQ(sizes.at(10)->leaf(), 0.0);
  }
  const KyDbOpenGuard<QorDbDoorStyle> bifold = openDoorStyle(drawing(), "ClosetBifold");
  ASSERT_TRUE(bifold);
  // A freshly constructed style supplies the expected stop values, so the check follows the
  // library's defaults if they change.
  const QorDbDoorStyle plain;
  EXPECT_EQ(bifold->description(), "Closet Bifold door, 2\" thick, masonite");
  EXPECT_EQ(bifold->stopWidth(), plain.stopWidth()) << "its stop is the library's";
  EXPECT_EQ(bifold->stopDepth(), plain.stopDepth());
  EXPECT_EQ(bifold->frameWidth(), 3.0);
  EXPECT_EQ(bifold->type(), 9);
  const KyDbOpenGuard<QorStdSizeCollection> sizes = sizesOf(*bifold);
  ASSERT_TRUE(sizes);
  ASSERT_EQ(sizes->count(), 4);
  EXPECT_EQ(sizes->at(3)->width(), 48.0);
  EXPECT_EQ(sizes->at(3)->height(), 84.0);
}

TEST_F(QorUiCmdOpenFillerTest, HardwireLeavesAStyleOfTheNameAsItIsAndSaysSo)
{
  // This style has no sizes, whereas a hardwired one of the same name gets four. Overwriting it
  // would therefore be seen at the end of the test.
  addDoorStyle("ClosetBifold", QorOpeningShape::kRectangle, doorTypeWithLeaf(false), {});
  // The first run makes the style that is still absent, InteriorDouble. Only in the second run do
  // both names exist already.
  runCommand("QorDoor", {"Hardwire", ""});
  const std::string again = runCommand("QorDoor", {"Hardwire", ""});
  EXPECT_NE(again.find("Door style \"InteriorDouble\" already there."), std::string::npos) << again;
  EXPECT_NE(again.find("Door style \"ClosetBifold\" already there."), std::string::npos) << again;
  EXPECT_EQ(again.find("Hardwired"), std::string::npos) << again;
  const KyDbOpenGuard<QorDbDoorStyle> bifold = openDoorStyle(drawing(), "ClosetBifold");
  ASSERT_TRUE(bifold);
  EXPECT_EQ(bifold->type(), doorTypeWithLeaf(false));
  KyDbObjectId sizesId;
  EXPECT_EQ(bifold->standardSizesId(sizesId), Kymo::eNullObjectId) << "it keeps having none";
}

} // namespace
