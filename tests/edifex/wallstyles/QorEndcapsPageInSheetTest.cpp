// QorEndcapsPageInSheetTest.cpp - the endcaps page in an object sheet as a
// user drives it: each combo shows its own endcap, or "*VARIES*", a style
// picked in either combo reaches that jamb of every opening, and objects
// without a jamb among the selection are left alone.
#include <array>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "KyDbLine.h"
#include "QorDialogSteps.h"
#include "QorUiPpEndcaps.h"
#include "QorUiPs.h"
#include "walls/modifiers/QorWallSweepTest.h"

namespace {

/// An object sheet of the one endcaps page, made by its class name.
class EndcapsSheet : public QorUiPsObject {
public:
  // The null argument leaves the parent window unset, and the last argument opens the sheet on
  // page 0, the only one added here.
  explicit EndcapsSheet(const KyDbObjectIdArray& ids)
      : QorUiPsObject(qorEdifexApp(), QorUiPpEndcaps::kTemplate, nullptr, "KYMOPROPS", ids, 0)
  {
    page = static_cast<QorUiPpEndcaps*>(RUNTIME_CLASS(QorUiPpEndcaps)->CreateObject());
    addObjectPage(page);
    addCustomPages();
  }
  // Valid only while the sheet lives, and its combos can be read only while the sheet is open, so
  // tests reach it through the callback of runSheet.
  QorUiPpEndcaps* page;
};

using Jambs = std::array<KyDbObjectId, 2>;

class QorEndcapsPageInSheetTest : public QorWallSweepTest {
protected:
  // The base fixture is set up first because the wall and both styles are made with its helpers.
  // Each test gets its own.
  void SetUp() override
  {
    QorWallSweepTest::SetUp();
    mWall = addWall({0, 0, 0}, {8000, 0, 0});
    mRound = addEndcapStyle("Round");
    mAngled = addEndcapStyle("Angled");
  }
  // Adds an opening to the shared wall and writes jambs[0] as endcap style 1 and jambs[1] as style
  // 2. A null id is written like any other and must also return eOk.
  KyDbObjectId opening(double along, const Jambs& jambs)
  {
    const KyDbObjectId id = addOpening(mWall, along);
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    auto* anchor = QorDbAnchorOpeningBaseToWall::cast(geo->openAnchor());
    // Opening the geometry for write does not settle how the anchor is open, so it is upgraded
    // when needed. EXPECT_TRUE does not stop the function, hence the separate null check below.
    EXPECT_TRUE(anchor && (anchor->isWriteEnabled() || anchor->upgradeOpen() == Kymo::eOk));
    if (anchor) {
      EXPECT_EQ(anchor->setEndcapStyleId1(jambs[0]), Kymo::eOk);
      EXPECT_EQ(anchor->setEndcapStyleId2(jambs[1]), Kymo::eOk);
    }
    geo->closeAnchor();
    return id;
  }
  // Reads the styles back in the order opening() wrote them, so the two compare directly. The id
  // must be that of an opening: the cast result is used unchecked, so a line or wall will not do.
  Jambs jambsOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    const auto* anchor = QorDbAnchorOpeningBaseToWall::cast(geo->openAnchor());
    const Jambs held = {anchor->endcapStyleId1(), anchor->endcapStyleId2()};
    geo->closeAnchor();
    return held;
  }
  /// Runs the sheet: `during` looks at the open page, then the user acts and confirms.
  void runSheet(const KyDbObjectIdArray& ids, std::function<void(QorUiPpEndcaps&)> during,
                std::vector<KyWinAction> actions = {})
  {
    EndcapsSheet sheet(ids);
    // Without this flag, a look step that never ran would go unnoticed in tests that compare
    // nothing from the page.
    bool looked = false;
    // Looking comes first, so the callback sees what the page loaded and not the result of the
    // actions. The lambdas may capture locals by reference because DoModal runs inside drive().
    std::deque<QorDialogSteps::Step> steps = {QorDialogSteps::look([&](HWND) {
      looked = true;
      during(*sheet.page);
    })};
    for (KyWinAction& action : actions)
      steps.push_back(QorDialogSteps::act(std::move(action)));
    // OK ends every run, even one without actions, so a look-only test also checks what confirming
    // an untouched page writes.
    steps.push_back(QorDialogSteps::act({"click", std::to_string(IDOK)}));
    EXPECT_EQ(QorDialogSteps::drive(std::move(steps), [&sheet] { return sheet.DoModal(); }), IDOK);
    EXPECT_TRUE(looked);
  }
  static std::string shown(QorUiPpEndcaps& page, int combo)
  {
    HWND box = ::GetDlgItem(page.GetSafeHwnd(), combo);
    const auto at = ::SendMessage(box, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives -1 when no item is selected; the placeholder keeps that apart from an
    // item with empty text.
    if (at < 0)
      return "(nothing)";
    // CB_GETLBTEXT takes no buffer size, so item texts must stay below 256 characters.
    char text[256] = {};
    ::SendMessage(box, CB_GETLBTEXT, WPARAM(at), reinterpret_cast<LPARAM>(text));
    return text;
  }
  KyDbObjectId mWall, mRound, mAngled;
};

TEST_F(QorEndcapsPageInSheetTest, EachComboShowsItsOwnEndcapOrVaries)
{
  // In the second case the first jambs are Round and Angled, giving "*VARIES*", while both second
  // jambs are Angled and show by name. The third sets a style against a null id, which counts as a
  // difference too.
  const struct {
    const char* name;
    Jambs a, b;
    std::string first, second;
  } cases[] = {
      {"both openings alike", {mRound, mAngled}, {mRound, mAngled}, "Round", "Angled"},
      {"the first endcaps differ", {mRound, mAngled}, {mAngled, mAngled}, "*VARIES*", "Angled"},
      {"the second endcaps differ",
       {mAngled, mRound},
       {mAngled, KyDbObjectId()},
       "Angled",
       "*VARIES*"},
  };
  // The pairs stand at 500 and 2000, 3500 and 5000, 6500 and 8000. A fourth case would start at
  // 9500, beyond the 8000 long wall.
  double along = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = opening(along, c.a), b = opening(along + 1500, c.b);
    along += 3000;
    std::string first, second;
    runSheet({a, b}, [&](QorUiPpEndcaps& page) {
      first = shown(page, QorUiPpEndcaps::kFirstCombo);
      second = shown(page, QorUiPpEndcaps::kSecondCombo);
    });
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(jambsOf(a), c.a) << "confirmed untouched: each keeps its own";
    EXPECT_EQ(jambsOf(b), c.b);
  }
}

TEST_F(QorEndcapsPageInSheetTest, AStylePickedInEitherComboReachesThatJambOfEveryOpening)
{
  // One applied value serves both openings because the jamb that is not picked is the same in a
  // and b in each case.
  const struct {
    const char* name;
    int combo;
    Jambs a, b;
    Jambs applied;
  } cases[] = {
      {"the first jamb, over *VARIES*",
       QorUiPpEndcaps::kFirstCombo,
       {mRound, KyDbObjectId()},
       {mAngled, KyDbObjectId()},
       {mRound, KyDbObjectId()}},
      {"the second jamb, over *VARIES*",
       QorUiPpEndcaps::kSecondCombo,
       {mAngled, mAngled},
       {mAngled, KyDbObjectId()},
       {mAngled, mRound}},
      {"the second jamb, over a shared one",
       QorUiPpEndcaps::kSecondCombo,
       {KyDbObjectId(), mAngled},
       {KyDbObjectId(), mAngled},
       {KyDbObjectId(), mRound}},
  };
  double along = 500;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId a = opening(along, c.a), b = opening(along + 1500, c.b);
    along += 3000;
    runSheet({a, b}, [](QorUiPpEndcaps&) {}, {{"select", std::to_string(c.combo), "Round"}});
    EXPECT_EQ(jambsOf(a), c.applied);
    EXPECT_EQ(jambsOf(b), c.applied);
  }
}

TEST_F(QorEndcapsPageInSheetTest, ObjectsWithoutAJambAmongTheSelectionAreLeftAlone)
{
  auto made = std::make_unique<KyDbLine>(KyGePoint3d(0, -500, 0), KyGePoint3d(100, -500, 0));
  const KyDbObjectId line = add(std::move(made));
  const KyDbObjectId door = opening(1000, {mRound, mAngled});
  std::string first, second;
  // The line and the wall come before the door, so the page meets two objects without a jamb
  // before the one that has them.
  runSheet({line, mWall, door},
           [&](QorUiPpEndcaps& page) {
             first = shown(page, QorUiPpEndcaps::kFirstCombo);
             second = shown(page, QorUiPpEndcaps::kSecondCombo);
           },
           {{"select", std::to_string(QorUiPpEndcaps::kFirstCombo), "Angled"}});
  EXPECT_EQ(first, "Round") << "the one opening's own, the others have none to differ";
  EXPECT_EQ(second, "Angled");
  // Only the first jamb moves, from Round to Angled; the second was Angled from the start.
  EXPECT_EQ(jambsOf(door), (Jambs{mAngled, mAngled}));
}

TEST_F(QorEndcapsPageInSheetTest, ThePageShowsWhichJambIsFirstAndWhichSecond)
{
  const KyDbObjectId a = opening(500, {mRound, mAngled});
  UINT bitmap = 0;
  runSheet({a}, [&](QorUiPpEndcaps& page) { bitmap = page.picture().getBitmapId(); });
  // The box keeps the id only of a bitmap it found in the module's resources.
  EXPECT_EQ(bitmap, QorUiPpEndcaps::kPictureBitmap);
}

} // namespace
