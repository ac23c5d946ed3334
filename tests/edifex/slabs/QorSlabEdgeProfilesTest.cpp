// QorSlabEdgeProfilesTest.cpp - which selections offer the in-place edit of
// a slab's edge profile, and the fascia and soffit rectangles made for new
// edge styles.
#include "QorSlabEdgeProfiles.h"

#include "QorDbProfileDef.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"

namespace {

class QorSlabEdgeProfilesTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addSlab(int kind)
  {
    std::unique_ptr<QorDbSlabBase> slab;
    EXPECT_EQ(qorCreateSlabObject(kind, slab), Kymo::eOk);
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf({{0, 0}, {100, 0}, {100, 100}, {0, 100}})),
              Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    return add(std::move(slab));
  }
  /// A slab edge style whose fascia is used or not, with a profile or none.
  KyDbObjectId addEdgeStyle(const char* name, bool used, bool withProfile)
  {
    QorDictSlabEdgeStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    std::unique_ptr<KyDbObject> record = styles.createRecord();
    QorSlabEdgeProfile fascia;
    fascia.use = used ? 1 : 0;
    if (withProfile)
      fascia.profileId = QorDictProfileDef::standardProfileDefId(drawing());
    EXPECT_EQ(QorDbSlabEdgeStyle::cast(record.get())->setProfile(0, fascia), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }
  static void giveEdgeStyle(KyDbObjectId slabId, int edge, KyDbObjectId style)
  {
    KyDbOpenGuard<QorDbSlabBase> slab(slabId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(slab);
    QorSlabEdge record = *slab->outline().edgeAt(0, edge);
    record.edgeStyleId = style;
    ASSERT_EQ(slab->setEdgeRecord(0, edge, record), Kymo::eOk);
  }
  /// The definition's size and insertion point.
  static void expectProfile(KyDbObjectId id, double width, double height, KyGePoint2d inserted)
  {
    QorDbProfileDef* definition = nullptr;
    ASSERT_EQ(QorDbProfileDef::open(definition, id, KyDbOpenMode::eForRead), Kymo::eOk);
    KyGePoint2d upperLeft, lowerRight;
    definition->profile()->getExtents(upperLeft, lowerRight);
    EXPECT_NEAR(lowerRight.x - upperLeft.x, width, 1e-12);
    EXPECT_NEAR(upperLeft.y - lowerRight.y, height, 1e-12);
    EXPECT_TRUE(definition->insertionPoint().isEqualTo(inserted))
        << definition->insertionPoint().x << "," << definition->insertionPoint().y;
    definition->close();
  }
};

struct EditableCase {
  const char* name;
  int slabs;
  bool used;
  bool withProfile;
  bool offered;
};

class QorSlabEditableEdgeProfile : public QorSlabEdgeProfilesTest,
                                   public ::testing::WithParamInterface<EditableCase> {};

// The third edge of each slab has the style; only one slab selected whose
// style uses a profile it names offers the edit.
TEST_P(QorSlabEditableEdgeProfile, OneSlabWithAUsedProfileOffersTheEdit)
{
  const EditableCase& c = GetParam();
  const KyDbObjectId style = addEdgeStyle("Fascia", c.used, c.withProfile);
  KyDbObjectIdArray selected;
  for (int i = 0; i < c.slabs; ++i) {
    selected.push_back(addSlab(i));
    giveEdgeStyle(selected.back(), 2, style);
  }
  EXPECT_EQ(qorSlabHasEditableEdgeProfile(selected), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Selections, QorSlabEditableEdgeProfile,
                         ::testing::Values(EditableCase{"OneSlab", 1, true, true, true},
                                           EditableCase{"TwoSlabs", 2, true, true, false},
                                           EditableCase{"None", 0, true, true, false},
                                           EditableCase{"NoProfileId", 1, true, false, false},
                                           EditableCase{"ProfileNotUsed", 1, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorSlabEdgeProfilesTest, EdgesWithoutStylesOfferNothing)
{
  EXPECT_FALSE(qorSlabHasEditableEdgeProfile({addSlab(1)}));
  EXPECT_FALSE(qorSlabHasEditableEdgeProfile({KyDbObjectId()}));
}

// A size of 1 gives the fascia 0.5 by 1 at its lower-left corner and the
// soffit 1 by 0.5 at its lower-right one, each stored from the origin.
TEST_F(QorSlabEdgeProfilesTest, TheFasciaAndSoffitRectanglesStandOnTheirCorners)
{
  KyDbObjectId fascia, soffit;
  ASSERT_TRUE(qorAddFirstEdgeProfileDef(drawing(), 1.0, "Fascia", fascia));
  ASSERT_TRUE(qorAddSecondEdgeProfileDef(drawing(), 1.0, "Soffit", soffit));
  expectProfile(fascia, 0.5, 1.0, {0.0, 0.0});
  expectProfile(soffit, 1.0, 0.5, {1.0, 0.0});
}

// A size of 0 is said and makes nothing; a name taken is refused quietly.
TEST_F(QorSlabEdgeProfilesTest, ASizeOfZeroOrANameTakenMakesNoProfile)
{
  QorDictProfileDef definitions(drawing());
  ASSERT_TRUE(definitions.isValid());
  KyDbObjectId id;
  mOutput.take();
  EXPECT_FALSE(qorAddFirstEdgeProfileDef(drawing(), 0.0, "Fascia", id));
  EXPECT_FALSE(qorAddSecondEdgeProfileDef(drawing(), 0.0, "Soffit", id));
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("A fascia of size 0"), std::string::npos) << said;
  EXPECT_NE(said.find("A soffit of size 0"), std::string::npos) << said;
  EXPECT_FALSE(definitions.has("Fascia"));
  EXPECT_FALSE(definitions.has("Soffit"));
  ASSERT_TRUE(qorAddFirstEdgeProfileDef(drawing(), 1.0, "Fascia", id));
  KyDbObjectId again;
  EXPECT_FALSE(qorAddSecondEdgeProfileDef(drawing(), 1.0, "Fascia", again));
  EXPECT_TRUE(again.isNull());
}

} // namespace
