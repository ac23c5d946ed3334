// QorUiPpEndcapsTest.cpp - the endcaps page over openings in a wall: what
// the openings share is shown, what they don't is "*VARIES*" and is left to
// each on apply, and a choice made is written to all.
#include "QorUiPpEndcaps.h"

#include <array>
#include <string>

#include "QorEdifexStyles.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

class QorUiPpEndcapsTest : public QorWallSweepTest {
protected:
  void setJambs(KyDbObjectId opening, KyDbObjectId first, KyDbObjectId second)
  {
    KyDbOpenGuard<QorDbGeo> geo(opening, KyDbOpenMode::eForWrite);
    auto* anchor = QorDbAnchorOpeningBaseToWall::cast(geo->openAnchor());
    ASSERT_TRUE(anchor && (anchor->isWriteEnabled() || anchor->upgradeOpen() == Kymo::eOk));
    EXPECT_EQ(anchor->setEndcapStyleId1(first), Kymo::eOk);
    EXPECT_EQ(anchor->setEndcapStyleId2(second), Kymo::eOk);
    geo->closeAnchor();
  }
  std::array<KyDbObjectId, 2> jambsOf(KyDbObjectId opening)
  {
    KyDbOpenGuard<QorDbGeo> geo(opening, KyDbOpenMode::eForRead);
    const auto* anchor = QorDbAnchorOpeningBaseToWall::cast(geo->openAnchor());
    const std::array<KyDbObjectId, 2> held = {anchor->endcapStyleId1(), anchor->endcapStyleId2()};
    geo->closeAnchor();
    return held;
  }
  /// The page as a sheet hands it its objects: loaded one by one, then applied.
  template <class Step>
  void runPage(QorUiPpEndcaps& page, const std::vector<KyDbObjectId>& ids, Step beforeApply)
  {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      page.setLoadCount(int(i));
      KyDbOpenGuard<KyDbObject> object(ids[i], KyDbOpenMode::eForRead);
      page.loadFromObject(object.get());
    }
    beforeApply();
    for (std::size_t i = 0; i < ids.size(); ++i) {
      page.setApplyCount(int(i));
      KyDbOpenGuard<KyDbObject> object(ids[i], KyDbOpenMode::eForWrite);
      page.applyToObject(object.get());
    }
  }
};

TEST_F(QorUiPpEndcapsTest, AnEndcapTheOpeningsDontShareIsLeftToEachWhileAChosenOneReachesAll)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {8000, 0, 0});
  const KyDbObjectId a = addOpening(wall, 1000), b = addOpening(wall, 5000);
  const KyDbObjectId round = addEndcapStyle("Round"), angled = addEndcapStyle("Angled");
  setJambs(a, round, KyDbObjectId());
  setJambs(b, angled, KyDbObjectId());
  QorUiPpEndcaps page;
  // The lists: none first, then the styles by name: Angled, Round and the drawing's Standard.
  ASSERT_EQ(page.entries(1).count(), 4);
  int at = -1;
  ASSERT_TRUE(page.entries(1).findId(angled, at));
  EXPECT_EQ(at, 1);
  runPage(page, {a, b}, [&] {
    EXPECT_TRUE(page.hasVaryingValues(0)) << "the first endcaps differ";
    page.choose(1, at);
  });
  EXPECT_EQ(jambsOf(a), (std::array{round, angled}));
  EXPECT_EQ(jambsOf(b), (std::array{angled, angled}));
}

TEST_F(QorUiPpEndcapsTest, SharedEndcapsAreShownAndNoneTakesThemOff)
{
  const KyDbObjectId wall = addWall({0, 0, 0}, {8000, 0, 0});
  const KyDbObjectId a = addOpening(wall, 1000), b = addOpening(wall, 5000);
  const KyDbObjectId round = addEndcapStyle("Round");
  setJambs(a, round, round);
  setJambs(b, round, round);
  QorUiPpEndcaps page;
  runPage(page, {a, b}, [&] {
    EXPECT_FALSE(page.hasVaryingValues(0));
    page.choose(0, 0);
  });
  EXPECT_EQ(jambsOf(a), (std::array{KyDbObjectId(), round}));
  EXPECT_EQ(jambsOf(b), (std::array{KyDbObjectId(), round}));
}

} // namespace
