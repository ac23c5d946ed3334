// QorOpeningEndcapStylePreviewTest.cpp - the preview of an opening endcap
// style in a wall style: two pieces of the style either side of a gap,
// capped at the gap with the jambs' endcap styles, made again as the ids change.
#include "QorOpeningEndcapStylePreview.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorWallEndcaps.h"

namespace {

// Fixture that files three endcap styles and a wall style whose own endcap style is Own, then asks
// the two pieces of a preview which style each of their ends resolves to. SetUp fills the four ids
// below before a test body runs, and the helpers read them, so they hold only inside a test.
class QorOpeningEndcapStylePreviewTest : public QorEdifexTestDrawing {
protected:
  template <class Dict> KyDbObjectId record(const char* name)
  {
    // Dict picks the dictionary in mDb, and createRecord makes a record of that dictionary's kind.
    // Failures are reported with EXPECT because ASSERT can't be used in a function that returns a
    // value.
    Dict styles(&mDb);
    EXPECT_TRUE(styles.isValid(false));
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, styles.createRecord(), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId openingStyle(const char* name, KyDbObjectId first, KyDbObjectId second)
  {
    // The record is filed first and then opened by its id to be written. A null id given for a
    // position leaves that jamb unnamed.
    const KyDbObjectId id = record<QorDictOpeningEndcapStyle>(name);
    KyDbOpenGuard<QorDbOpeningEndcapStyle> style(id, KyDbOpenMode::eForWrite);
    style->setEndcapStyleId1(first);
    style->setEndcapStyleId2(second);
    return id;
  }
  void SetUp() override
  {
    // The base fixture is set up first, since the records below go into its drawing.
    QorEdifexTestDrawing::SetUp();
    own = record<QorDictEndcapStyle>("Own");
    brick = record<QorDictEndcapStyle>("Brick");
    stud = record<QorDictEndcapStyle>("Stud");
    wallStyle = record<QorDictWallStyle>("Cavity");
    KyDbOpenGuard<QorDbWallStyle> style(wallStyle, KyDbOpenMode::eForWrite);
    style->setEndcapStyleId(own);
  }
  /// The endcap styles at the gap's ends, then at the outer ends.
  std::array<KyDbObjectId, 4> caps(const QorOpeningEndcapStylePreview& preview) const
  {
    KyDbOpenGuard<QorDbWallStyle> style(wallStyle, KyDbOpenMode::eForRead);
    const QorDbWall& before = *preview.pieces().at(0);
    const QorDbWall& after = *preview.pieces().at(1);
    // The first piece ends at the gap and the second starts there, so those two ends come first;
    // the tests list their expected ids in this same order.
    return {qorWallEndcapStyleAt(before, style.get(), kQorWallEnd),
            qorWallEndcapStyleAt(after, style.get(), kQorWallStart),
            qorWallEndcapStyleAt(before, style.get(), kQorWallStart),
            qorWallEndcapStyleAt(after, style.get(), kQorWallEnd)};
  }
  KyDbObjectId own, brick, stud, wallStyle;
};

TEST_F(QorOpeningEndcapStylePreviewTest, TheGapsJambsCarryTheStylesPositionsAndTheOuterEndsTheWalls)
{
  const struct {
    const char* name;
    bool first, second; // the positions named
    std::array<const char*, 2> atGap;
  } cases[] = {
      {"both jambs named", true, true, {"Brick", "Stud"}},
      {"a jamb unnamed keeps the wall's own", false, true, {"Own", "Stud"}},
      {"no jamb named", false, false, {"Own", "Own"}},
  };
  // The ids exist only once SetUp has run, so the case table gives names and this map turns them
  // into ids.
  const std::map<std::string, KyDbObjectId> byName = {
      {"Own", own}, {"Brick", brick}, {"Stud", stud}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one drawing, so each opening style gets a key of its own: Jambs1, Jambs2,
    // Jambs3.
    const std::string name = "Jambs" + std::to_string(++n);
    const KyDbObjectId jambs = openingStyle(name.c_str(), c.first ? brick : KyDbObjectId(),
                                            c.second ? stud : KyDbObjectId());
    QorOpeningEndcapStylePreview preview(jambs, wallStyle, &mDb);
    preview.build();
    // Fatal, since caps and the length check below index both pieces.
    ASSERT_EQ(preview.pieces().size(), 2u);
    // In the second case the ids are null and Stud, which gives Own, Stud at the gap and Own, Own
    // at the outer ends.
    EXPECT_EQ(caps(preview), (std::array{byName.at(c.atGap[0]), byName.at(c.atGap[1]), own, own}));
    for (const auto& piece : preview.pieces())
      EXPECT_EQ(piece->styleId(), wallStyle);
    // A gap between the pieces, which stay in the sample wall's length.
    EXPECT_LT(preview.pieces()[0]->length() + preview.pieces()[1]->length(),
              qorWallStyleSampleWall(wallStyle, &mDb)->length());
  }
}

TEST_F(QorOpeningEndcapStylePreviewTest,
       NothingIsMadeBeforeBuildAndEachChangeAfterItMakesThePiecesAgain)
{
  QorOpeningEndcapStylePreview preview(openingStyle("Jambs", brick, stud), wallStyle, &mDb);
  // Changing the id before build makes no pieces; the later build uses the last id set, so the gap
  // shows Stud, Brick and not Brick, Stud.
  preview.setOpeningEndcapStyleId(openingStyle("Frames", stud, brick));
  EXPECT_TRUE(preview.pieces().empty());
  preview.build();
  EXPECT_EQ(caps(preview), (std::array{stud, brick, own, own}));
  // No second build is called here: after the first one, setting an id is enough to remake the
  // pieces. A null opening style leaves all four ends with the wall style's own.
  preview.setOpeningEndcapStyleId({});
  EXPECT_EQ(caps(preview), (std::array{own, own, own, own}));
}

} // namespace
