// QorSlabEdgeProfileOfferTest.cpp - when a selected slab offers the in-place
// edit of its edge profiles: a soffit counts as a fascia does, an edge of a
// hole as one of the outer ring, and only a slab is asked.
#include "KyGeContext.h"
#include "QorDbProfileDef.h"
#include "QorDbSlabBase.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSlabEdgeProfiles.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"

namespace {

struct OfferCase {
  const char* name;
  bool fasciaUsed, fasciaNamed; // the fascia is used, it names a profile
  bool soffitUsed, soffitNamed;
  int ring; // the ring whose first edge takes the style: 0 outer, 1 the hole
  bool offered;
};

class QorSlabEdgeProfileOffer : public QorEdifexDocumentTest,
                                public ::testing::WithParamInterface<OfferCase> {
protected:
  /// 1000 square with a hole 200 square in its middle.
  KyDbObjectId addSlabWithHole()
  {
    std::unique_ptr<QorDbSlabBase> slab;
    EXPECT_EQ(qorCreateSlabObject(0, slab), Kymo::eOk);
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}})),
              Kymo::eOk);
    EXPECT_EQ(outline.addHole({{400, 400}, {600, 400}, {600, 600}, {400, 600}}), Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    return add(std::move(slab));
  }
  QorSlabEdgeProfile profile(bool used, bool named) const
  {
    QorSlabEdgeProfile p;
    p.use = used ? 1 : 0;
    if (named)
      p.profileId = QorDictProfileDef::standardProfileDefId(drawing());
    return p;
  }
  KyDbObjectId addEdgeStyle(const OfferCase& c)
  {
    QorDictSlabEdgeStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    auto* style = QorDbSlabEdgeStyle::cast(record.get());
    EXPECT_EQ(style->setProfile(0, profile(c.fasciaUsed, c.fasciaNamed)), Kymo::eOk);
    EXPECT_EQ(style->setProfile(1, profile(c.soffitUsed, c.soffitNamed)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("Edge", std::move(record), &id), Kymo::eOk);
    return id;
  }
};

TEST_P(QorSlabEdgeProfileOffer, AnEdgeStyleWithAProfileInUseOffersTheEdit)
{
  const OfferCase& c = GetParam();
  const KyDbObjectId slabId = addSlabWithHole();
  {
    KyDbOpenGuard<QorDbSlabBase> slab(slabId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(slab);
    QorSlabEdge edge = *slab->outline().edgeAt(c.ring, 0);
    edge.edgeStyleId = addEdgeStyle(c);
    ASSERT_EQ(slab->setEdgeRecord(c.ring, 0, edge), Kymo::eOk);
  }
  EXPECT_EQ(qorSlabHasEditableEdgeProfile({slabId}), c.offered);
}

INSTANTIATE_TEST_SUITE_P(
    EdgeStyles, QorSlabEdgeProfileOffer,
    ::testing::Values(OfferCase{"SoffitOnly", false, false, true, true, 0, true},
                      OfferCase{"SoffitWithoutAProfile", false, false, true, false, 0, false},
                      OfferCase{"SoffitNamedButNotUsed", false, false, false, true, 0, false},
                      OfferCase{"FasciaUnusedSoffitUsed", false, true, true, true, 0, true},
                      OfferCase{"FasciaOnTheHole", true, true, false, false, 1, true},
                      OfferCase{"SoffitOnTheHole", false, false, true, true, 1, true},
                      OfferCase{"NothingOnTheHole", false, true, false, true, 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A wall is no slab, whatever else it carries.
TEST_F(QorSlabEdgeProfileOffer, AWallOffersNothing)
{
  auto wall = std::make_unique<QorDbWall>();
  wall->setDatabaseDefaults(drawing());
  ASSERT_EQ(wall->setLine({0, 0, 0}, {1000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  EXPECT_FALSE(qorSlabHasEditableEdgeProfile({add(std::move(wall))}));
}

// A size within the drawing's point tolerance of zero is zero.
TEST_F(QorSlabEdgeProfileOffer, ASizeAlmostZeroMakesNoProfile)
{
  const double almostZero = KyGeContext::gTol.equalPoint() / 2.0;
  KyDbObjectId id;
  mOutput.take();
  EXPECT_FALSE(qorAddFirstEdgeProfileDef(drawing(), almostZero, "Fascia", id));
  EXPECT_FALSE(qorAddSecondEdgeProfileDef(drawing(), -almostZero, "Soffit", id));
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("A fascia of size 0"), std::string::npos) << said;
  EXPECT_NE(said.find("A soffit of size 0"), std::string::npos) << said;
  EXPECT_TRUE(id.isNull());
}

} // namespace
