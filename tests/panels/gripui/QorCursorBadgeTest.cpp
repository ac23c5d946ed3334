// QorCursorBadgeTest.cpp - what the host's cursor shows while badge scopes
// and badge rings come and go.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyEdUi.h"
#include "QorCursorBadge.h"

namespace {

// Turns a small number into a handle value with no bitmap behind it. The tests that use these
// handles only compare them for equality, so distinct non-zero numbers are enough; zero would be
// the null handle, which stands for no badge.
HBITMAP badgeHandle(std::uintptr_t n)
{
  return reinterpret_cast<HBITMAP>(n);
}

// Must differ from the three badges below, or a restored cursor could not be told from one still
// showing a badge.
const HBITMAP kEarlier = badgeHandle(0x100);
const HBITMAP kFirst = badgeHandle(0x1), kSecond = badgeHandle(0x2), kThird = badgeHandle(0x3);

/// The host shows kEarlier before each test and nothing after it.
class QorCursorBadgeTest : public ::testing::Test {
protected:
  void SetUp() override { kyedSetSupplementalCursorBitmap(kEarlier); }
  // The supplemental bitmap outlives the fixture object, so it is cleared to keep a made-up handle
  // from reaching later tests.
  void TearDown() override { kyedSetSupplementalCursorBitmap(nullptr); }
};

TEST_F(QorCursorBadgeTest, AScopeShowsItsBadgeAndPutsBackWhatWasShown)
{
  {
    QorCursorBadgeScope scope(kFirst);
    EXPECT_TRUE(scope.isShown());
    EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kFirst);
  }
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kEarlier);
}

TEST_F(QorCursorBadgeTest, ANullScopeShowsNothingAndChangesNothing)
{
  {
    QorCursorBadgeScope scope(nullptr);
    EXPECT_FALSE(scope.isShown());
    EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kEarlier);
  }
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kEarlier);
}

TEST_F(QorCursorBadgeTest, ScopesEndingInReverseOrderRestoreTheFirstOnesBitmap)
{
  // Held by pointer so that each scope can be ended on its own and the cursor read in between:
  // kSecond, then kFirst, then kEarlier.
  auto outer = std::make_unique<QorCursorBadgeScope>(kFirst);
  auto inner = std::make_unique<QorCursorBadgeScope>(kSecond);
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kSecond);
  inner.reset();
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kFirst);
  outer.reset();
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kEarlier);
}

TEST_F(QorCursorBadgeTest, AScopeOnAnEmptyCursorLeavesItEmpty)
{
  // Replaces the bitmap from SetUp, so the value to put back is null and must still be put back.
  kyedSetSupplementalCursorBitmap(nullptr);
  {
    QorCursorBadgeScope scope(kFirst);
  }
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), nullptr);
}

/// One step on a ring of three badges and what the cursor shows after it.
struct QorBadgeStep {
  const char* name;
  // Applied in order, and each move is expected to return true, so a refused select cannot be a
  // row here.
  std::vector<char> moves; // n next, p previous, or a digit for select
  // Zero-based; -1 means no badge has been chosen yet.
  int index;
  HBITMAP shown;
};

// Each row starts with a new ring. Four 'n' moves visit 0, 1, 2 and then 0 again, while 'n', 'p'
// goes to 0 and wraps back to 2.
const QorBadgeStep kBadgeSteps[] = {
    {"nothingShownUntilChosen", {}, -1, kEarlier},
    {"nextFromNoneShowsTheFirst", {'n'}, 0, kFirst},
    {"nextTwiceShowsTheSecond", {'n', 'n'}, 1, kSecond},
    {"nextThriceShowsTheThird", {'n', 'n', 'n'}, 2, kThird},
    {"nextFromTheLastWrapsToTheFirst", {'n', 'n', 'n', 'n'}, 0, kFirst},
    {"previousFromNoneShowsTheLast", {'p'}, 2, kThird},
    {"previousFromTheFirstShowsTheLast", {'n', 'p'}, 2, kThird},
    {"selectShowsTheIndex", {'1'}, 1, kSecond},
    {"selectOfTheCurrentChangesNothing", {'1', '1'}, 1, kSecond},
};

class QorCursorBadgeRing : public QorCursorBadgeTest,
                           public ::testing::WithParamInterface<QorBadgeStep> {};

TEST_P(QorCursorBadgeRing, StepsShowTheirBadge)
{
  const QorBadgeStep& c = GetParam();
  auto ring = QorCursorBadgeCycle::over({kFirst, kSecond, kThird});
  ASSERT_TRUE(ring);
  // Anything but 'n' or 'p' is read as a digit: '1' - '0' selects index 1. One character per move
  // limits select to 0 through 9.
  for (char move : c.moves)
    EXPECT_TRUE(move == 'n'   ? ring->next()
                : move == 'p' ? ring->previous()
                              : ring->select(move - '0'));
  EXPECT_EQ(ring->currentIndex(), c.index);
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), c.shown);
  // Ends the ring while the fixture is still alive, so kEarlier can only come from the ring
  // putting it back, or never having replaced it.
  ring.reset();
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kEarlier) << "the ring's badge goes with it";
}

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Steps, QorCursorBadgeRing, ::testing::ValuesIn(kBadgeSteps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorCursorBadgeTest, SelectPastTheLastIsRefusedAndKeepsTheBadge)
{
  auto ring = QorCursorBadgeCycle::over({kFirst, kSecond, kThird});
  // Starts on the last valid index, so 3 is the first one past the end. -1 is refused too,
  // although currentIndex() reports it before a choice.
  ASSERT_TRUE(ring->select(2));
  EXPECT_FALSE(ring->select(3));
  EXPECT_FALSE(ring->select(-1));
  EXPECT_EQ(ring->currentIndex(), 2);
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kThird);
}

TEST_F(QorCursorBadgeTest, ARingOfOneKeepsItsBadge)
{
  auto ring = QorCursorBadgeCycle::over({kFirst});
  // The first step moves from none to index 0; later steps wrap onto the same badge and still
  // return true.
  EXPECT_TRUE(ring->next());
  EXPECT_TRUE(ring->next());
  EXPECT_TRUE(ring->previous());
  EXPECT_EQ(ring->currentIndex(), 0);
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kFirst);
}

TEST_F(QorCursorBadgeTest, AnEmptyRingIsRefused)
{
  EXPECT_EQ(QorCursorBadgeCycle::over({}), nullptr);
  // One null handle refuses the whole list, even beside a usable badge, whereas fromResources
  // passes over ids that do not load.
  EXPECT_EQ(QorCursorBadgeCycle::over({kFirst, nullptr}), nullptr);
  EXPECT_EQ(QorCursorBadgeCycle::fromResources({99991, 99992}, "QorPanels40"), nullptr);
}

TEST_F(QorCursorBadgeTest, ARingFromResourcesCyclesOverTheBitmapsThatLoad)
{
  // Only 22721 is expected to load, so three ids give a count of 1. The test depends on that
  // bitmap being available from QorPanels40.
  auto ring = QorCursorBadgeCycle::fromResources({99991, 22721, 99992}, "QorPanels40");
  ASSERT_TRUE(ring);
  EXPECT_EQ(ring->count(), 1);
  ASSERT_TRUE(ring->next());
  // The loaded handle's value is not known beforehand, so it is checked by what it must not be:
  // null or the earlier bitmap.
  const HBITMAP shown = kyedGetSupplementalCursorBitmap();
  EXPECT_NE(shown, nullptr);
  EXPECT_NE(shown, kEarlier);
  ring.reset();
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), kEarlier);
}

} // namespace
