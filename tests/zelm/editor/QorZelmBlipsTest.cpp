// QorZelmBlipsTest.cpp - the temporary markers' vectors, their copies, and
// the pixel sizes and colour the host gives them.
#include <cmath>
#include <vector>

#include "KyDbSymbolTable.h"
#include "KyEdColors.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyResBuf.h"
#include "QorZelmBlips.h"
#include "QorZelmModuleTest.h"

namespace {

// Holds the two end points alone. Colour and highlight are left out of the comparison, so tests
// that care about them must check them separately.
struct BlipVector {
  KyGePoint3d from, to;
  bool operator==(const BlipVector&) const = default;
};

class QorZelmBlipsTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDrawing = kyDocManagerPtr()->newDocument("plan.qdf")->database();
    kyedUpdateDisplay();
  }
  /// The vectors the marker drew, each rounded to 1e-8.
  static std::vector<BlipVector> drawn(KymoBlip& blip, Kymo::ErrorStatus want = Kymo::eOk)
  {
    // Updating the display first empties the list of screen vectors, so what is read back belongs
    // to this marker alone. Without it a second call in the same test would also return the
    // strokes of the first.
    kyedUpdateDisplay();
    EXPECT_EQ(blip.draw(), want);
    std::vector<BlipVector> vectors;
    for (const KyEdScreenVector& v : kyedScreenVectors())
      vectors.push_back({round(v.from), round(v.to)});
    return vectors;
  }
  // Eight decimals absorb the noise of sines and cosines: 6e-17 becomes 0, and 0.707106781 becomes
  // 0.70710678, the literal the octagon test uses.
  static KyGePoint3d round(const KyGePoint3d& p)
  {
    auto r = [](double v) { return std::round(v * 1e8) / 1e8; };
    return {r(p.x), r(p.y), r(p.z)};
  }
  /// The active view 30 high (pixels of 0.05) and 45 wide.
  void showView()
  {
    // The table is only read to find the active record, and that record alone is opened for write.
    // A height of 30 at 0.05 per pixel corresponds to a view 600 pixels high.
    KyDbOpenGuard<KyDbViewportTable> viewports(mDrawing->viewportTableId(), KyDbOpenMode::eForRead);
    KyDbObjectId active;
    ASSERT_EQ(viewports->getAt("*Active", active), Kymo::eOk);
    KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
    view->setCenterPoint({15, 10});
    view->setHeight(30);
    view->setWidth(45);
  }
  KyDbDatabase* mDrawing = nullptr;
};

TEST_F(QorZelmBlipsTest, EachMarkerDrawsItsVectorsInItsColour)
{
  KymoLineBlip line;
  line.setStartPoint({1, 2, 0});
  line.setEndPoint({4, 6, 0});
  line.setColorIndex(3);
  EXPECT_EQ(drawn(line), (std::vector<BlipVector>{{{1, 2, 0}, {4, 6, 0}}}));
  // The vectors of the last drawn() call are still listed, as nothing has updated the display
  // since, so colour and highlight can be read here.
  ASSERT_EQ(kyedScreenVectors().size(), 1u);
  EXPECT_EQ(kyedScreenVectors().front().colour, 3);
  EXPECT_FALSE(kyedScreenVectors().front().highlight);

  KymoCrossBlip cross;
  // The size is the full extent: 4 about (10, 20) reaches 2 to either side, so x runs from 8 to 12
  // and y from 18 to 22, while z stays at 1.
  cross.setPoint({10, 20, 1});
  cross.setSize(4);
  EXPECT_EQ(drawn(cross),
            (std::vector<BlipVector>{{{8, 18, 1}, {12, 22, 1}}, {{12, 18, 1}, {8, 22, 1}}}));
}

TEST_F(QorZelmBlipsTest, ARemovedPointIsACrossedOctagonAcrossItsSize)
{
  KymoRemovedPointBlip removed;
  removed.setPoint({0, 0, 5});
  removed.setSize(2);
  // The size of 2 is the diameter, so the corners lie at radius 1, 45 degrees apart and
  // counterclockwise from +X. This is the cosine of 45 degrees to eight decimals. Eight edges come
  // first, then the two diagonals.
  const double d = 0.70710678;
  const KyGePoint3d p0(1, 0, 5), p1(d, d, 5), p2(0, 1, 5), p3(-d, d, 5), p4(-1, 0, 5),
      p5(-d, -d, 5), p6(0, -1, 5), p7(d, -d, 5);
  EXPECT_EQ(drawn(removed), (std::vector<BlipVector>{{p0, p1},
                                                     {p1, p2},
                                                     {p2, p3},
                                                     {p3, p4},
                                                     {p4, p5},
                                                     {p5, p6},
                                                     {p6, p7},
                                                     {p7, p0},
                                                     {p1, p5},
                                                     {p3, p7}}));
}

TEST_F(QorZelmBlipsTest, AMarkerOfNoSizeStillDrawsEveryVector)
{
  // No size is set, so both strokes shrink to the point itself but are still drawn with an eOk
  // status. The removed point likewise keeps its 8 edges and 2 diagonals.
  KymoCrossBlip cross;
  cross.setPoint({3, 4, 0});
  const std::vector<BlipVector> strokes = drawn(cross);
  EXPECT_EQ(strokes, (std::vector<BlipVector>(2, {{3, 4, 0}, {3, 4, 0}})));
  KymoRemovedPointBlip removed;
  removed.setPoint({3, 4, 0});
  EXPECT_EQ(drawn(removed).size(), 10u);
}

TEST_F(QorZelmBlipsTest, ACopyDrawsTheSameVectorsInTheSameColour)
{
  KymoCrossBlip cross;
  cross.setPoint({1, 1, 0});
  cross.setSize(2);
  cross.setColorIndex(5);
  KymoCrossBlip copy = cross;
  EXPECT_EQ(copy.color(), cross.color());
  // Either drawn() call starts from an updated display, so the order in which the two arguments
  // are evaluated does not matter.
  EXPECT_EQ(drawn(copy), drawn(cross));
  KymoCrossBlip assigned;
  assigned = cross;
  EXPECT_DOUBLE_EQ(assigned.size(), 2);
  EXPECT_EQ(drawn(assigned), drawn(cross));
}

TEST_F(QorZelmBlipsTest, PixelsAreMeasuredInTheCurrentView)
{
  showView();
  // The count includes both end pixels, so n pixels span n - 1 steps of 0.05: 1 gives 0, 11 gives
  // 0.5, and 0 gives -0.05 because the result is not clamped.
  EXPECT_DOUBLE_EQ(qorPixelsToWorld(1), 0.0);
  EXPECT_NEAR(qorPixelsToWorld(0), -0.05, 1e-12);
  EXPECT_NEAR(qorPixelsToWorld(11), 0.5, 1e-12);
  resbuf saved{};
  kyedGetVar("PICKBOX", &saved);
  resbuf pickBox{};
  pickBox.restype = RTSHORT;
  pickBox.resval.rint = 3;
  ASSERT_EQ(kyedSetVar("PICKBOX", &pickBox), kKyEdNormal);
  // The size is taken while PICKBOX is 3 and checked only after the old value is back, so a failed
  // check cannot leave the setting changed for later tests.
  const double size = qorPickBoxWorldSize();
  kyedSetVar("PICKBOX", &saved);
  EXPECT_NEAR(size, 4 * 0.05, 1e-12) << "PICKBOX + 1 pixels";
}

TEST_F(QorZelmBlipsTest, TheHostsMarkColourBecomesATrueColour)
{
  KyEdColorSettings saved;
  ASSERT_TRUE(kyedGetCurrentColors(&saved));
  KyEdColorSettings colors = saved;
  // Three different bytes make a swapped channel show: 0x33 is blue, 0x22 green and 0x11 red. The
  // rest of the settings are a copy of the saved ones, which are put back before the checks.
  colors.temporaryMarks = 0x00332211; // red 0x11 in the lowest byte
  ASSERT_TRUE(kyedSetCurrentColors(&colors));
  KyCmColor color;
  qorSetFromHostDisplayColor(color);
  kyedSetCurrentColors(&saved);
  EXPECT_TRUE(color.isByColor());
  EXPECT_EQ(color.red(), 0x11);
  EXPECT_EQ(color.green(), 0x22);
  EXPECT_EQ(color.blue(), 0x33);
}

} // namespace
