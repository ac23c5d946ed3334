// QorDispCompTest.cpp - display components: their defaults and refused
// values, copies, and how a representation applies one to a stream.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "KyDbSymbolTable.h"
#include "QorDbDispRep.h"
#include "QorDispComp.h"
#include "QorStreamTestDrawing.h"

namespace {

class QorDispCompTest : public ::testing::Test {
protected:
  void SetUp() override { qorStreamTestSetUp(); }
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
};

TEST_F(QorDispCompTest, NewEntityComponentTakesTheDrawingsDefaults)
{
  QorDispCompEnt component;
  EXPECT_TRUE(component.color().isNone());
  component.setDatabaseDefaults(&db);
  EXPECT_EQ(component.layerId(), db.layerZero());
  EXPECT_EQ(component.linetypeId(), db.byBlockLinetype());
  EXPECT_TRUE(component.color().isByBlock());
  KyCmColor none;
  none.setColorMethod(KyCm::kNone);
  EXPECT_EQ(component.setColor(none), Kymo::eInvalidInput);
  EXPECT_TRUE(component.color().isByBlock());
  EXPECT_EQ(component.setLineWeight(7), Kymo::eInvalidInput);
  EXPECT_EQ(component.lineWeight(), KyDb::kLnWtByBlock);
  EXPECT_EQ(component.setUseMaterialComponent(true), Kymo::eOk);
  EXPECT_TRUE(component.useMaterialComponent());
  EXPECT_FALSE(component.useMaterial());
}

TEST_F(QorDispCompTest, HatchComponentRefusesValuesOutOfRange)
{
  QorDispCompHatch hatch;
  EXPECT_EQ(hatch.patternName(), "ANSI131");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(hatch.setPatternType(4), Kymo::eInvalidInput);
  EXPECT_EQ(hatch.setPatternType(-1), Kymo::eInvalidInput);
  EXPECT_EQ(hatch.setScale(0.0), Kymo::eInvalidInput);
  EXPECT_EQ(hatch.setScale(nan), Kymo::eInvalidInput);
  EXPECT_EQ(hatch.setSpacing(-1.0), Kymo::eInvalidInput);
  EXPECT_EQ(hatch.patternType(), QorDispCompHatch::kUserDefined);
  EXPECT_EQ(hatch.scale(), 1.0);
  EXPECT_EQ(hatch.spacing(), 1.0);
  EXPECT_EQ(hatch.setAngle(5e-9), Kymo::eOk);
  EXPECT_EQ(hatch.angle(), 0.0); // within 1e-8: unchanged
  EXPECT_EQ(hatch.setPatternType(QorDispCompHatch::kSolidFill), Kymo::eOk);
  EXPECT_EQ(hatch.patternType(), QorDispCompHatch::kSolidFill);
}

TEST_F(QorDispCompTest, CopiesTakeEveryFieldOnlyFromTheirOwnKind)
{
  QorDispCompHatch from;
  from.setColorIndex(5);
  from.setVisible(false);
  from.setPatternName("BRICK");
  from.setScale(3.0);
  from.setOffsetY(2.0);
  from.setListed(false);
  QorDispCompHatch to;
  ASSERT_EQ(to.copyFrom(&from), Kymo::eOk);
  EXPECT_EQ(to.colorIndex(), 5);
  EXPECT_FALSE(to.isVisible());
  EXPECT_EQ(to.patternName(), "BRICK");
  EXPECT_EQ(to.scale(), 3.0);
  EXPECT_EQ(to.offsetY(), 2.0);
  EXPECT_FALSE(to.isListed());
  QorDispCompEnt plain;
  EXPECT_EQ(to.copyFrom(&plain), Kymo::eInvalidInput);
  EXPECT_EQ(plain.copyFrom(&from), Kymo::eOk); // a hatch is an entity component too
  EXPECT_EQ(plain.colorIndex(), 5);
}

TEST_F(QorDispCompTest, RepresentationAppliesOnlyComponentsTheStreamDraws)
{
  {
    KyDbOpenGuard<KyDbLayerTableRecord> l2(drawing.l2, KyDbOpenMode::eForWrite);
    l2->setIsFrozen(true);
  }
  QorRecordingStream stream(&db);
  const QorDbDispRep rep;
  QorDispCompEnt shown, invisible, frozen;
  for (QorDispCompEnt* c : {&shown, &invisible, &frozen})
    c->setDatabaseDefaults(&db);
  shown.setColorIndex(3);
  shown.setLayerId(drawing.l1);
  invisible.setVisible(false);
  frozen.setLayerId(drawing.l2);

  EXPECT_TRUE(rep.beginDispComp(&stream, nullptr)); // draws with what is current
  rep.endDispComp(&stream, nullptr);
  EXPECT_FALSE(rep.beginDispComp(&stream, &invisible));
  EXPECT_FALSE(rep.beginDispComp(&stream, &frozen));
  EXPECT_EQ(stream.currentColorIndex(), 7); // nothing pushed by refusals
  ASSERT_TRUE(rep.beginDispComp(&stream, &shown));
  EXPECT_EQ(stream.currentColorIndex(), 3);
  EXPECT_EQ(stream.currentLayer(), drawing.l1);
  rep.endDispComp(&stream, &shown);
  EXPECT_EQ(stream.currentColorIndex(), 7);
  EXPECT_EQ(stream.currentLayer(), db.layerZero());

  stream.setSkipFrozenLayers(false);
  EXPECT_TRUE(stream.isComponentDrawable(&frozen));
}

} // namespace
