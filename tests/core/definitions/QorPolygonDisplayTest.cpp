// QorPolygonDisplayTest.cpp - polygon display: the band pieces around holes
// and the model properties' six components and their filing.
#include <gtest/gtest.h>

#include "KyDbQdfFiler.h"
#include "QorClassificationTestEnv.h"
#include "QorDbDispRepPolygon.h"
#include "QorDbPolygon.h"
#include "QorGeRing.h"
#include "QorScaleInfo.h"

namespace {

using Points = std::vector<KyGePoint2d>;
using QorPolygonDisplayTest = QorClassificationTest;

Points square(double from, double to)
{
  // The first point is repeated to close the ring. With `from` below `to` the points run
  // counter-clockwise, and the area is (to - from) squared.
  return {{from, from}, {to, from}, {to, to}, {from, to}, {from, from}};
}

/// The outline 0..30 with the hole 10..20, as a band of 2 centred on it gives it.
void centredBandAroundHole(std::unique_ptr<QorGeProfile>& outer,
                           std::unique_ptr<QorGeProfile>& inner)
{
  // The style's justification is left at its default, centred, so the band reaches 1 to each side
  // of every ring. The outer outline becomes -1..31 with a hole 11..19, the inner one 1..29 with a
  // hole 9..21.
  QorGeProfile outline;
  outline.addRing(std::make_unique<QorGeRing>(square(0, 30)));
  auto hole = std::make_unique<QorGeRing>(square(10, 20));
  // square() lists its points counter-clockwise, so the ring has to be turned to count as a hole.
  hole->setOrientation(1);
  outline.addRing(std::move(hole));
  QorDbPolygonStyle style;
  style.setEdgeWidth(2);
  QorDbDispRepPolygon::computeEdgeOutlines(outline, style, outer, inner);
}

TEST_F(QorPolygonDisplayTest, TheBandAroundAHoleIsASecondPieceWithTheOuterHoleInside)
{
  std::unique_ptr<QorGeProfile> outer, inner;
  centredBandAroundHole(outer, inner);
  ASSERT_TRUE(outer && inner);
  std::vector<std::unique_ptr<QorGeProfile>> pieces;
  // The two outlines are handed over as plain pointers and stay with the caller; the pieces are
  // new profiles. The inner outline is measured again below to show that the split left it as it
  // was.
  qorSplitEdgeBand(outer.get(), inner.get(), pieces);
  ASSERT_EQ(pieces.size(), 2u);
  // 32 by 32 around 28 by 28; then 12 by 12 around 8 by 8.
  EXPECT_NEAR(pieces[0]->area(), 1024.0 - 784.0, 1e-9);
  // The roles change around the hole: the inner outline's hole 9..21 is this piece's outer ring,
  // and the outer outline's hole 11..19 is its hole.
  EXPECT_NEAR(pieces[1]->area(), 144.0 - 64.0, 1e-9);
  for (const auto& piece : pieces) {
    ASSERT_EQ(piece->numRings(), 2);
    EXPECT_FALSE(piece->ringAt(0)->isClockwise()) << "one outer ring first";
    EXPECT_TRUE(piece->ringAt(1)->isClockwise());
  }
  // 28 by 28 less the 12 by 12 hole, 640.
  EXPECT_NEAR(inner->area(), 784.0 - 144.0, 1e-9) << "the area keeps the hole";
}

TEST_F(QorPolygonDisplayTest, RingsInAnyOrderFindTheirPieces)
{
  // The holes come first in both outlines.
  QorGeProfile outer, inner;
  // This hole lies within the inner outline's hole 9..21, and that containment is what assigns it
  // to the second piece.
  auto outerHole = std::make_unique<QorGeRing>(square(11, 19));
  outerHole->setOrientation(1);
  // A hole of area 1 in the strip between the outer ring, which starts at -1, and the inner ring,
  // which starts at 1.
  auto strayHole = std::make_unique<QorGeRing>(square(-0.5, 0.5));
  strayHole->setOrientation(1);
  outer.addRing(std::move(outerHole));
  outer.addRing(std::move(strayHole));
  // The outer ring is added last, so the split can't take ring 0 for it.
  outer.addRing(std::make_unique<QorGeRing>(square(-1, 31)));
  auto innerHole = std::make_unique<QorGeRing>(square(9, 21));
  innerHole->setOrientation(1);
  inner.addRing(std::move(innerHole));
  inner.addRing(std::make_unique<QorGeRing>(square(1, 29)));
  std::vector<std::unique_ptr<QorGeProfile>> pieces;
  qorSplitEdgeBand(&outer, &inner, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  // The stray hole lies in no hole of the inner outline: it stays with the first piece.
  EXPECT_NEAR(pieces[0]->area(), 1024.0 - 784.0 - 1.0, 1e-9);
  EXPECT_NEAR(pieces[1]->area(), 144.0 - 64.0, 1e-9);
}

TEST_F(QorPolygonDisplayTest, ADrawingUnitChangeScalesBothHatches)
{
  QorDbDispPropsPolygonModel props;
  // The scales are read before the change, so the test doesn't depend on what the default values
  // are.
  const double area = props.areaHatchComponent()->scale();
  const double edge = props.edgeHatchComponent()->scale();
  ASSERT_EQ(props.scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(props.areaHatchComponent()->scale(), 2 * area);
  EXPECT_DOUBLE_EQ(props.edgeHatchComponent()->scale(), 2 * edge);
}

TEST_F(QorPolygonDisplayTest, WithoutEitherOutlineThereIsNoBand)
{
  std::unique_ptr<QorGeProfile> outer, inner;
  centredBandAroundHole(outer, inner);
  std::vector<std::unique_ptr<QorGeProfile>> pieces;
  // Both calls append to the same list, so the one check at the end covers a missing inner and a
  // missing outer outline.
  qorSplitEdgeBand(outer.get(), nullptr, pieces);
  qorSplitEdgeBand(nullptr, inner.get(), pieces);
  EXPECT_TRUE(pieces.empty());
}

TEST_F(QorPolygonDisplayTest, AnInnerOutlineThatVanishesIsLeftOut)
{
  QorGeProfile outline;
  outline.addRing(std::make_unique<QorGeRing>(square(0, 4)));
  QorDbPolygonStyle style;
  // A band of 5 laid inside a 4 by 4 square would leave a side of 4 - 2 * 5 = -6, so no inner
  // outline remains. It is returned as null, not as an empty profile, and the outer outline keeps
  // the square's area of 16.
  style.setEdgeWidth(5);
  style.setEdgeWidthJustification(0);
  std::unique_ptr<QorGeProfile> outer, inner;
  QorDbDispRepPolygon::computeEdgeOutlines(outline, style, outer, inner);
  ASSERT_NE(outer, nullptr);
  EXPECT_NEAR(outer->area(), 16.0, 1e-9);
  EXPECT_EQ(inner, nullptr);
}

TEST_F(QorPolygonDisplayTest, TheJustificationPlacesTheBandOnTheOutline)
{
  struct Case {
    const char* name;
    int justification;
    double outer, inner; // areas of the 10 by 10 square's outlines, band 2
  };
  // A band of 2 laid inside takes 2 off each side, 10 - 4 = 6 and 36. Centred, it goes 1 each way:
  // 12 * 12 = 144 and 8 * 8 = 64. Outside, it adds 2 per side: 14 * 14 = 196.
  const Case cases[] = {
      {"Inside", 0, 100.0, 36.0}, {"Centred", 1, 144.0, 64.0}, {"Outside", 2, 196.0, 100.0}};
  QorGeProfile outline;
  outline.addRing(std::make_unique<QorGeRing>(square(0, 10)));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorDbPolygonStyle style;
    style.setEdgeWidth(2);
    style.setEdgeWidthJustification(c.justification);
    std::unique_ptr<QorGeProfile> outer, inner;
    QorDbDispRepPolygon::computeEdgeOutlines(outline, style, outer, inner);
    ASSERT_TRUE(outer && inner);
    EXPECT_NEAR(outer->area(), c.outer, 1e-9);
    EXPECT_NEAR(inner->area(), c.inner, 1e-9);
  }
}

TEST_F(QorPolygonDisplayTest, ModelPropertiesHaveSixComponentsWithHiddenHatches)
{
  QorDbDispPropsPolygonModel props;
  props.setObjectDefaults(&mDb);
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props.getDispComponents(names, components);
  EXPECT_EQ(names, (std::vector<std::string>{"Inner edge", "Outer edge", "Area", "Edge",
                                             "Area hatch", "Edge hatch"}));
  ASSERT_EQ(components.size(), 6u);
  // The places follow the order of the names above: 0 to 3 are shown by default, while the two
  // hatches at 4 and 5 are hidden.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(props.componentAt(i)->isVisible(), i < 4) << names[std::size_t(i)];
  EXPECT_NE(props.areaHatchComponent(), nullptr);
  EXPECT_NE(props.edgeHatchComponent(), nullptr);
  // A place outside 0 to 5 gives null on either side of the range, so callers can test the result.
  EXPECT_EQ(props.componentAt(6), nullptr);
  EXPECT_EQ(props.componentAt(-1), nullptr);
  EXPECT_EQ(QorDbDispRepPolygonModel().similarTo(), "QorDbDispRepEntRef");
}

TEST_F(QorPolygonDisplayTest, ModelPropertiesKeepTheirComponentsThroughNativeFiling)
{
  QorDbDispPropsPolygonModel written;
  // One component is switched off and another on, so filing that gave all of them the same
  // visibility would fail. The outer edge is left alone to show that its neighbours' changes don't
  // reach it.
  written.edgeComponent()->setVisible(false);
  written.areaHatchComponent()->setVisible(true);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(written.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbDispPropsPolygonModel read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_FALSE(read.edgeComponent()->isVisible());
  EXPECT_TRUE(read.areaHatchComponent()->isVisible());
  EXPECT_TRUE(read.outerEdgeComponent()->isVisible());
}

} // namespace
