// QorWallEndcapOpeningEditTest.cpp - the endcap at an opening's jamb edited
// in place: where it stands, which opening endcap style it comes from, a
// save into its style, and a save as a new style through the save-as
// worksheet onto the wall style's opening endcap style or a new one the
// opening names.
#include "QorDictionaryUtils.h"
#include "QorUiWshtOesInplaceEditSaveAs.h"
#include "QorWallEndcapEditTest.h"
#include "QorWallOpenings.h"

namespace {

using Sheet = QorUiWshtOesInplaceEditSaveAs;

/// The wall of the endcap tests with an opening whose own opening endcap
/// style "Doorway" caps both jambs with "Nib".
class QorWallEndcapOpeningEditTest : public QorWallEndcapEditTest {
protected:
  void SetUp() override
  {
    // The base SetUp has to run first: it makes mWall and the "Nib" style in mStyle, which both
    // jamb slots below refer to.
    QorWallEndcapEditTest::SetUp();
    QorDictOpeningEndcapStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    // The record is filled through the raw pointer oes while record still owns it. setAt then
    // takes the ownership, so every slot must be set before that call. Slots 3 and 4 are left
    // unset, which lets the save-as tests see whether a new style reached them.
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto* oes = QorDbOpeningEndcapStyle::cast(record.get());
    ASSERT_EQ(oes->setEndcapStyleId1(mStyle), Kymo::eOk);
    ASSERT_EQ(oes->setEndcapStyleId2(mStyle), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Doorway", std::move(record), &mOes), Kymo::eOk);
    mOpening = addOpening(mWall, 1000.0);
    // The opening has to exist before it can name a style, since the name is kept on the anchor
    // that ties it to the wall.
    nameOes(mOes);
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
    const std::vector<QorWallOpeningSpan> spans = qorWallOpeningSpans(*wall);
    // With one opening there must be exactly one span; the check also guards the front() below.
    ASSERT_EQ(spans.size(), 1u);
    mSpan = spans.front();
  }
  // The opening is opened only for read, to reach its anchor; the anchor holds the style id and is
  // the object that is written.
  void nameOes(KyDbObjectId oesId)
  {
    KyDbOpenGuard<QorDbGeo> opening(mOpening, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opening->anchorId(),
                                                       KyDbOpenMode::eForWrite);
    ASSERT_TRUE(anchor);
    EXPECT_EQ(anchor->setOpeningEndcapStyleId(oesId), Kymo::eOk);
  }
  // A null id comes back when the anchor can't be opened.
  KyDbObjectId oesOfOpening() const
  {
    KyDbOpenGuard<QorDbGeo> opening(mOpening, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opening->anchorId(), KyDbOpenMode::eForRead);
    return anchor ? anchor->openingEndcapStyleId() : KyDbObjectId();
  }
  // Index i holds slot i + 1, so index 0 is the first jamb's endcap style. If the style can't be
  // opened all four ids are null, and a comparison with a real style then fails in the test
  // instead of crashing.
  static std::array<KyDbObjectId, 4> slotsOf(KyDbObjectId oesId)
  {
    KyDbOpenGuard<QorDbOpeningEndcapStyle> oes(oesId, KyDbOpenMode::eForRead);
    if (!oes)
      return {};
    return {oes->endcapStyleId1(), oes->endcapStyleId2(), oes->endcapStyleId3(),
            oes->endcapStyleId4()};
  }
  /// Begins the edit at the jamb nearer the wall's start.
  KyDbObjectIdArray beginAtFirstJamb() { return beginEdit(at(300, 0), at(mSpan.start - 20, 0)); }
  KyDbObjectId mOes, mOpening;
  // The opening's extent along the wall. The wall starts at the origin and runs along X, so start
  // serves directly as a world X, both for picks and for the expected grip place.
  QorWallOpeningSpan mSpan;
};

TEST_F(QorWallEndcapOpeningEditTest, AJambsEndcapIsEditedWhereTheJambStandsAndSavedIntoItsStyle)
{
  const KyDbObjectIdArray shown = beginAtFirstJamb();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  {
    // The editor is open only within this block, so it is closed again before the drag and the
    // save.
    KyDbOpenGuard<QorDbWallEndcapEditor> editor(editorId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->side(), kQorOpeningFirstEdge);
    EXPECT_EQ(editor->openingId(), mOpening);
    EXPECT_EQ(editor->endcapStyleId(), mStyle);
    EXPECT_EQ(editor->openingEndcapStyleId(), mOes) << "the endcap comes from the opening's style";
  }
  const QorGripPointArray2 grips = gripsOf(shown.front());
  ASSERT_EQ(grips.size(), 1u);
  // The cap of the piece before the opening ends at the jamb, going on along
  // X: a drag along X lengthens it.
  EXPECT_TRUE(grips.front()->gripPoint().isEqualTo({mSpan.start, 0, 0}))
      << grips.front()->gripPoint().x;
  // The tip is at (100, 100) in the outline, and the outline's x runs along world X here, so 200
  // more gives (300, 100), the middle point of kLongNib.
  drag(shown.front(), KyGeVector3d(200, 0, 0));
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  EXPECT_TRUE(samePoints(outlineOf(mStyle), kLongNib));
  // A plain save changes the outline inside "Nib" itself, so the slot keeps the same id.
  EXPECT_EQ(slotsOf(mOes)[0], mStyle);
}

TEST_F(QorWallEndcapOpeningEditTest, EachJambEdgeShowsTheJambDrawnThereFlippedOrNot)
{
  const struct {
    const char* name;
    bool flipped;
    int side, jamb;
  } cases[] = {
      {"the edge nearer the wall's start: the first jamb", false, 2, 0},
      {"the other edge: the second jamb", false, 3, 1},
      {"flipped, the edge nearer the start shows the second jamb", true, 2, 1},
      {"flipped, the other edge shows the first jamb", true, 3, 0},
      {"a sill is no jamb", false, 4, -1},
      {"a wall's end is no jamb", false, 1, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The flip is set on each pass, so no case depends on the one before. The block closes the
      // anchor before the jamb is asked for.
      KyDbOpenGuard<QorDbGeo> opening(mOpening, KyDbOpenMode::eForRead);
      KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(opening->anchorId(),
                                                         KyDbOpenMode::eForWrite);
      ASSERT_EQ(anchor->setFlipX(c.flipped), Kymo::eOk);
    }
    EXPECT_EQ(qorOpeningSideJamb(mOpening, c.side), c.jamb);
  }
  EXPECT_EQ(qorOpeningSideJamb(mWall, 2), -1) << "a wall is no opening";
}

TEST_F(QorWallEndcapOpeningEditTest, ASillOrHeadShowsNoEndcapInPlanToEdit)
{
  KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
  for (const int side : {kQorOpeningFirstEdge + 2, kQorOpeningFirstEdge + 3}) {
    SCOPED_TRACE(side);
    // The handler is filled by hand instead of through picks, so that it can be given a side that
    // has no jamb. Each pass needs its own handler and editor, because the handler owns the
    // editor. A refused begin must also leave no edit on the wall.
    QorUiWallEndcapPlineEditorCmdHandler handler;
    handler.editedObject = mWall;
    handler.endcapStyleId = mStyle;
    handler.side = side;
    handler.openingId = mOpening;
    handler.newEditor = std::make_unique<QorDbWallEndcapEditor>();
    handler.mode = QorUiInplaceEditorCommandHandler::kBegin;
    wall.close();
    EXPECT_FALSE(handler.run());
    EXPECT_FALSE(qorHasInplaceEditsFor(mWall));
  }
}

// One run of the save-as worksheet. checkedItems are list positions to tick besides the side being
// edited: none gives slot 1 alone, {1} adds slot 2, and {0}, the "All sides" item, gives all four.
// slotsNew is in slot order.
struct SaveAsAtJambCase {
  const char* name;
  int target; // the worksheet's item: 0 the wall style, 1 the opening
  std::vector<int> checkedItems;
  bool newOes;
  std::array<bool, 4> slotsNew;
};

// SetUp runs afresh for each case, so "Nib (2)" and "Doorway (2)" are the expected next names
// every time.
class QorWallEndcapOpeningSaveAsTest : public QorWallEndcapOpeningEditTest,
                                       public ::testing::WithParamInterface<SaveAsAtJambCase> {};

TEST_P(QorWallEndcapOpeningSaveAsTest, TheNewStyleGoesToTheChosenSidesOfTheTargetsStyle)
{
  const SaveAsAtJambCase& c = GetParam();
  const KyDbObjectIdArray shown = beginAtFirstJamb();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  drag(shown.front(), KyGeVector3d(200, 0, 0));
  // The answers are lined up before the command runs, because the worksheet opens inside it. OK
  // comes last, after the target and the ticks.
  KyWinScript script;
  // The list: All sides, Side 1 (3), Side 2 (5), Side 3 (4), Side 4 (2).
  script.dialog(Sheet::kTemplate).selectIndex(Sheet::kTarget, c.target);
  for (const int item : c.checkedItems)
    KyWinDriver::instance().queue(
        {"check", std::to_string(Sheet::kSides), "#" + std::to_string(item), "on"});
  script.click(IDOK);
  EXPECT_TRUE(
      qorRunEndcapEditorCommand(editorId(), QorUiWallEndcapPlineEditorCmdHandler::kSaveAsNew));
  EXPECT_FALSE(qorHasInplaceEditsFor(mWall));
  QorDictEndcapStyle endcaps(drawing());
  ASSERT_TRUE(endcaps.isValid(false));
  KyDbObjectId made;
  ASSERT_EQ(endcaps.getAt("Nib (2)", made), Kymo::eOk);
  EXPECT_TRUE(samePoints(outlineOf(made), kLongNib));
  EXPECT_TRUE(samePoints(outlineOf(mStyle), kNib)) << "the edited style stays";
  // Read only after the save, since the opening may name another style by then. With the wall
  // style as target it still names mOes, whose slots were changed in place.
  const KyDbObjectId named = oesOfOpening();
  EXPECT_EQ(named != mOes, c.newOes);
  if (c.newOes) {
    std::string name;
    EXPECT_TRUE(qorGetNameInOwnerDictionary(named, name));
    EXPECT_EQ(name, "Doorway (2)");
    EXPECT_EQ(slotsOf(mOes)[0], mStyle) << "the opening's old style stays";
  }
  const std::array<KyDbObjectId, 4> slots = slotsOf(named);
  // Compared both ways: a slot that was not chosen must not hold the new style either.
  for (std::size_t i = 0; i < slots.size(); ++i)
    EXPECT_EQ(slots[i] == made, c.slotsNew[i]) << "slot " << i + 1;
}

// The case names become test names, so they must be unique and made of letters, digits or
// underscores only.
INSTANTIATE_TEST_SUITE_P(
    Targets, QorWallEndcapOpeningSaveAsTest,
    ::testing::Values(
        SaveAsAtJambCase{
            "TheOpeningGetsANewOpeningEndcapStyle", 1, {}, true, {true, false, false, false}},
        SaveAsAtJambCase{
            "TheOpeningWithTheSecondJambToo", 1, {1}, true, {true, true, false, false}},
        SaveAsAtJambCase{"TheWallStyleChangesTheStyleTheOpeningTakes",
                         0,
                         {},
                         false,
                         {true, false, false, false}},
        SaveAsAtJambCase{"EverySide", 0, {0}, false, {true, true, true, true}}),
    [](const ::testing::TestParamInfo<SaveAsAtJambCase>& info) { return info.param.name; });

} // namespace
