// QorGripInPlaceEditProfileTest.cpp - the grips of an edit profile during an
// in-place edit: vertex, edge and insertion-point grips, their grip data,
// colours and tips, and a refused shape kept apart from the real one.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "QorCoreServices.h"
#include "QorDbDispRepEditInPlaceProfile.h"
#include "QorDbMassElem.h"
#include "QorDbProfileDef.h"
#include "QorDbProfileDefEditor.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGripGlyph.h"
#include "QorGripInPlaceEditProfile.h"
#include "QorGripManager.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorPanelsModuleTest.h"

namespace {

// Each test starts from an edit profile holding a 2 by 2 square with one corner at the origin, so
// area 4 and centre (1, 1) are the values to compare with. The factory makes grips for that entity
// and takes new shapes for it. Grips come in a fixed order that the tests index by: vertices at 0
// to 3, edge middles at 4 to 7, and the insertion point, if there is one, at 8.
class QorGripInPlaceEditProfileTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    mEntity = std::make_unique<QorDbEditInPlaceProfile>();
    mFactory = std::make_unique<QorGripFactoryInPlaceEditProfile>();
    QorGeProfile square;
    square.addRing(
        std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
    ASSERT_EQ(mEntity->setProfile(&square), Kymo::eOk);
  }
  void TearDown() override
  {
    // Both are released before the base class takes the document down.
    mFactory.reset();
    mEntity.reset();
    QorPanelsDocumentTest::TearDown();
  }
  // Returns the grips and leaves the status in mStatus, so a test must look there to tell an empty
  // result from a failure.
  QorGripPointArray2 grips()
  {
    QorGripPointArray2 made;
    mStatus = mFactory->createGrips(mEntity.get(), 1.0, KyGeVector3d::kZAxis, made);
    return made;
  }
  // The first switch shows the insertion point and the second is an option bit. Together they
  // decide whether a ninth grip is made and of which kind.
  void setSwitches(bool first, bool second)
  {
    ASSERT_EQ(mEntity->data()->setShowInsertionPoint(first), Kymo::eOk);
    ASSERT_EQ(mEntity->data()->setOption(QorImpEditInPlaceProfile::kOptionBit3, second), Kymo::eOk);
  }
  static std::uint32_t colourOf(const QorGrip& grip) { return grip.glyph()->color().value(); }
  std::unique_ptr<QorDbEditInPlaceProfile> mEntity;
  std::unique_ptr<QorGripFactoryInPlaceEditProfile> mFactory;
  Kymo::ErrorStatus mStatus = Kymo::eOk;
};

// The edit profile lies turned a quarter about z and moved 10 along x: grips
// sit where the profile's points show, and a drag is taken into its plane.
TEST_F(QorGripInPlaceEditProfileTest, GripsSitOnItsPointsAndMoveThemInItsPlane)
{
  setSwitches(false, false);
  // The right-hand matrix acts first: the corner (2, 0) turns to (0, 2) and then moves to (10, 2),
  // which is where grip 1 is expected. In the other order the shift would be turned as well.
  ASSERT_EQ(mEntity->setEcs(KyGeMatrix3d::translation({10, 0, 0}) *
                            KyGeMatrix3d::rotation(M_PI / 2, KyGeVector3d::kZAxis)),
            Kymo::eOk);
  QorGripPointArray2 made = grips();
  ASSERT_EQ(mStatus, Kymo::eOk);
  ASSERT_EQ(made.size(), 8u) << "a vertex and a middle per side";
  EXPECT_TRUE(made[0]->gripPoint().isEqualTo({10, 0, 0}));
  EXPECT_TRUE(made[1]->gripPoint().isEqualTo({10, 2, 0}));
  // The middle (1, 0) of the side from (0, 0) to (2, 0) turns to (0, 1) and moves to (10, 1).
  EXPECT_TRUE(made[4]->gripPoint().isEqualTo({10, 1, 0})) << "the first side's middle";
  EXPECT_TRUE(made[0]->gripData()->flag(QorGripData::kStretchGrip));

  // The insertion point goes through the object's coordinates as well.
  setSwitches(true, false);
  // Kept in an array of its own, so that made still holds the first grips for the drag below.
  const QorGripPointArray2 withInsertion = grips();
  ASSERT_EQ(withInsertion.size(), 9u);
  // The centre (1, 1) turns to (-1, 1) and moves to (9, 1).
  EXPECT_TRUE(withInsertion[8]->gripPoint().isEqualTo({9, 1, 0}));

  // One to the right in the drawing is one down in the profile's own plane.
  ASSERT_EQ(made[0]->applyGripMove(mEntity.get(), {1, 0, 0}), Kymo::eOk);
  // The offset is turned back by the quarter: (1, 0) in the drawing is (0, -1) in the profile. The
  // shift by 10 plays no part, since an offset has a direction but no place.
  EXPECT_TRUE(mEntity->profile()->ringAt(0)->segmentAt(0)->startPoint().isEqualTo({0, -1}));
  // With the corners (0, -1), (2, 0), (2, 2) and (0, 2) the square has gained a triangle of width
  // 2 and height 1, so the area goes from 4 to 5.
  EXPECT_DOUBLE_EQ(mEntity->profile()->area(), 5.0);

  // Holds a reference of its own, because made is handed to createGrips() again and its content
  // should not be counted on after that.
  const QorRefPtr<QorGrip> first = made[0];
  // Both making grips and moving one check the entity's class and answer with a status, so a wrong
  // entity is refused rather than cast.
  QorDbGeo other;
  EXPECT_EQ(mFactory->createGrips(&other, 1.0, KyGeVector3d::kZAxis, made), Kymo::eWrongObjectType);
  EXPECT_EQ(first->applyGripMove(&other, {1, 0, 0}), Kymo::eWrongObjectType);
}

// The value in want does two jobs: its sign tells whether 8 or 9 grips are expected, and from 0 up
// it is the kind of the ninth.
struct QorInsertionCase {
  const char* name;
  bool first, second;
  int want; ///< the insertion grip's kind; -1 for none
};

class QorGripInPlaceInsertion : public QorGripInPlaceEditProfileTest,
                                public ::testing::WithParamInterface<QorInsertionCase> {};

TEST_P(QorGripInPlaceInsertion, TheSwitchesChooseTheInsertionGrip)
{
  const QorInsertionCase& c = GetParam();
  setSwitches(c.first, c.second);
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(mStatus, Kymo::eOk);
  ASSERT_EQ(made.size(), c.want < 0 ? 8u : 9u);
  // The switches must not disturb the shape's grips: the first four cast to the vertex class and
  // the next four do not, whichever case runs.
  for (std::size_t i = 0; i < 8; ++i)
    EXPECT_EQ(QorGripInPlaceEditProfileVertex::cast(made[i].get()) != nullptr, i < 4) << i;
  // Without an insertion grip there is no element 8 to look at.
  if (c.want < 0)
    return;
  const auto* insertion = QorGripInPlaceEditProfileInsertionPoint::cast(made[8].get());
  ASSERT_NE(insertion, nullptr);
  EXPECT_EQ(insertion->kind(), c.want);
  EXPECT_TRUE(insertion->gripPoint().isEqualTo({1, 1, 0})) << "the centre of the square";
  EXPECT_NE(insertion->workingPlane(), nullptr);
}

// The first switch wins: with both on there is one grip of kind 0, not two. Kind 1 comes up when
// the second is on and the first is off.
const QorInsertionCase kInsertionCases[] = {
    {"bothSwitchesGiveTheFirstKindOnly", true, true, 0},
    {"theFirstSwitch", true, false, 0},
    {"theSecondSwitchAlone", false, true, 1},
    {"neither", false, false, -1},
};
INSTANTIATE_TEST_SUITE_P(Cases, QorGripInPlaceInsertion, ::testing::ValuesIn(kInsertionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorGripInPlaceEditProfileTest, GripEditingOffGivesNoGripsAtAll)
{
  // Both switches are on, so the empty result shows that the grip option outranks them. No grips
  // is a normal answer here, with status eOk.
  setSwitches(true, true);
  ASSERT_EQ(mEntity->data()->setOption(QorImpEditInPlaceProfile::kGripEditable, false), Kymo::eOk);
  EXPECT_TRUE(grips().empty());
  EXPECT_EQ(mStatus, Kymo::eOk);
}

TEST_F(QorGripInPlaceEditProfileTest, TheInsertionGripSwitchedOffInTheGripManagerIsNotMade)
{
  setSwitches(true, false);
  QorGripManager* manager = QorCoreServices::existingInstance()->gripManager();
  ASSERT_NE(manager, nullptr);
  const KyRxClass* insertion = QorGripInPlaceEditProfileInsertionPoint::desc();
  manager->setGripEnabled(insertion, mEntity->isA(), false, false);
  const QorGripPointArray2 made = grips();
  // Turned on again right after the grips are made and before anything is checked, as the manager
  // belongs to the shared services and would carry the setting into other tests.
  manager->setGripEnabled(insertion, mEntity->isA(), true, false);
  EXPECT_EQ(mStatus, Kymo::eOk);
  EXPECT_EQ(made.size(), 8u) << "the vertices and edges only";
  // Nine grips once more: the setting is read when grips are made, and turning it back on took
  // effect.
  EXPECT_EQ(grips().size(), 9u);
}

TEST_F(QorGripInPlaceEditProfileTest, GripDataAndColoursByKind)
{
  setSwitches(true, false);
  const QorGripPointArray2 made = grips();
  ASSERT_EQ(made.size(), 9u);
  const QorGripManager* manager = QorCoreServices::existingInstance()->gripManager();
  ASSERT_NE(manager, nullptr);
  // Expected colours are asked of the manager rather than written as numbers, so the test checks
  // which kind of colour a grip uses and not the colour itself.
  struct Want {
    const char* name;
    std::size_t at;
    unsigned flags;
    std::uint32_t colour;
  };
  // Vertex and edge agree in flags and colour. The insertion grip lacks the value 16 in its flags
  // (83 - 16 = 67) and takes its colour from kind 1.
  const Want wants[] = {
      {"vertex", 0, 83, manager->colorFor(0, 0)},
      {"edge", 4, 83, manager->colorFor(0, 0)},
      {"insertionOfTheFirstKind", 8, 67, manager->colorFor(1, 0)},
  };
  for (const Want& w : wants) {
    SCOPED_TRACE(w.name);
    const QorGripData* data = made[w.at]->gripData();
    EXPECT_EQ(data->flags(), w.flags);
    ASSERT_EQ(data->classList().size(), 1u);
    EXPECT_EQ(data->classList()[0], QorDbDispRepEditInPlaceProfile::desc());
    EXPECT_EQ(made[w.at]->glyph()->kind(), 8);
    EXPECT_EQ(colourOf(*made[w.at]), w.colour);
  }
}

TEST_F(QorGripInPlaceEditProfileTest, InAProfileDefinitionEditTheShapeGripsShowColourKindOne)
{
  // A box's profile-definition edit of a 2 x 2 square, as a command begins one.
  KyDbDatabase* db = hostApplicationServices()->workingDatabase();
  ASSERT_NE(db, nullptr);
  KyDbObjectId boxId, definitionId, copyId;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(boxId, QorDbMassElem::create(kQorMassElemBox)), Kymo::eOk);
  }
  auto definition = std::make_unique<QorDbProfileDef>();
  definition->setDatabaseDefaults(db);
  ASSERT_EQ(definition->setProfile(*mEntity->profile(), false, {0, 0}), Kymo::eOk);
  QorDictProfileDef definitions(db);
  ASSERT_TRUE(definitions.isValid());
  ASSERT_EQ(definitions.setAt("Square", std::move(definition), &definitionId), Kymo::eOk);
  // The edit works on a copy, so the component below needs two ids: the definition it came from
  // and the copy being changed.
  ASSERT_EQ(qorCopyProfileDefAsCopy(definitionId, copyId), Kymo::eOk);
  auto component = std::make_unique<QorProfileDefEditorComponent>();
  component->setProfileDefId(definitionId);
  component->setWorkingCopyId(copyId);
  // The component takes ownership of the profile it shows, so it gets a new one filled from the
  // entity's and not the entity's own.
  auto shown = std::make_unique<QorGeProfile>();
  shown->copyFrom(mEntity->profile());
  component->setShownProfile(std::move(shown));
  auto record = std::make_unique<QorDbProfileDefEditor>();
  record->editor()->setEditedObjectId(boxId);
  record->editor()->addComponent(std::move(component));
  // The record is handed over here; from now on the editor is reached by its id.
  const KyDbObjectId editorId = qorBeginInplaceEdit(boxId, std::move(record));
  ASSERT_FALSE(editorId.isNull());
  KyDbObjectId editProfileId;
  {
    // Opened for reading just long enough to learn the edit profile's id, and closed again before
    // that object is opened for writing.
    KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
    editProfileId = editor->editor()->componentAt(0)->objectId();
  }
  QorGripPointArray2 made;
  {
    // These grips are made for the edit profile that the command created, not for mEntity. That
    // one belongs to a running definition edit, which is what changes the colour.
    KyDbOpenGuard<QorDbEditInPlaceProfile> edit(editProfileId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(edit.status(), Kymo::eOk);
    ASSERT_EQ(mFactory->createGrips(edit.get(), 1.0, KyGeVector3d::kZAxis, made), Kymo::eOk);
  }
  const QorGripManager* manager = QorCoreServices::existingInstance()->gripManager();
  ASSERT_NE(manager, nullptr);
  // At least eight and not exactly eight, because an insertion grip may follow. Places 0 and 4 are
  // a vertex and an edge either way.
  ASSERT_GE(made.size(), 8u);
  struct Shown {
    const char* name;
    std::size_t at;
  };
  for (const Shown& g : {Shown{"vertex", 0}, Shown{"edge", 4}}) {
    SCOPED_TRACE(g.name);
    // The same two grips use colorFor(0, 0) when the profile is not part of such an edit.
    EXPECT_EQ(colourOf(*made[g.at]), manager->colorFor(1, 0));
  }
  // Ends the edit this test began, so none is left open in the database when the document is taken
  // down.
  EXPECT_EQ(qorEndInplaceEdits(db, false), Kymo::eOk);
}

TEST_F(QorGripInPlaceEditProfileTest, InsertionGripTipsTellTheKinds)
{
  // Built directly with the kind as last argument, so the tips are checked without setting the
  // switches.
  QorGripInPlaceEditProfileInsertionPoint first(mFactory.get(), mEntity.get(), 0);
  QorGripInPlaceEditProfileInsertionPoint second(mFactory.get(), mEntity.get(), 1);
  EXPECT_STREQ(first.toolTip(nullptr), "Move the profile");
  EXPECT_STREQ(second.toolTip(nullptr), "Move the profile by its centre");
}

TEST_F(QorGripInPlaceEditProfileTest, InsertionGripMovesTheWholeProfileInItsPlane)
{
  ASSERT_EQ(mEntity->setEcs(KyGeMatrix3d::rotation(M_PI / 2, KyGeVector3d::kZAxis)), Kymo::eOk);
  QorGripInPlaceEditProfileInsertionPoint grip(mFactory.get(), mEntity.get(), 0);
  // A move by nothing is accepted and changes nothing; the centre checked below would be off
  // otherwise.
  EXPECT_EQ(grip.applyGripMove(mEntity.get(), {0, 0, 0}), Kymo::eOk);
  ASSERT_EQ(grip.applyGripMove(mEntity.get(), {0, 3, 0}), Kymo::eOk);
  const KyGePoint2d centre = mEntity->profile()->averageRingCentroid();
  // The offset (0, 3) turned back by a quarter is (3, 0), so the centre goes from (1, 1) to (4,
  // 1). The area of 4 shows that the whole shape moved, not a single corner.
  EXPECT_TRUE(centre.isEqualTo({4, 1})) << centre.x << "," << centre.y;
  EXPECT_DOUBLE_EQ(mEntity->profile()->area(), 4.0);
  QorDbGeo other;
  EXPECT_EQ(grip.applyGripMove(&other, {1, 0, 0}), Kymo::eWrongObjectType);
}

TEST_F(QorGripInPlaceEditProfileTest, AnOpenProfileBecomesTheRejectedOneAndTheShapeStays)
{
  auto open = std::make_unique<QorGeProfile>();
  // Two segments, from (0, 0) over (5, 0) to (5, 5), with nothing leading back to the start, so
  // the ring stays open.
  auto ring = std::make_unique<QorGeRing>();
  ring->addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(5, 0))));
  ring->addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(5, 0), KyGePoint2d(5, 5))));
  open->addRing(std::move(ring));
  ASSERT_FALSE(open->isValid(false));
  // The status is eOk although the shape was not taken: being refused is not an error here. To
  // learn of it a caller has to look at rejectedProfile().
  EXPECT_EQ(mFactory->setProfile(mEntity.get(), std::move(open)), Kymo::eOk);
  ASSERT_NE(mEntity->rejectedProfile(), nullptr);
  EXPECT_DOUBLE_EQ(mEntity->profile()->area(), 4.0) << "the last valid shape is kept";

  // A closed shape after it is taken and clears the rejected one.
  auto closed = std::make_unique<QorGeProfile>();
  closed->addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {3, 0}, {3, 3}, {0, 3}}));
  EXPECT_EQ(mFactory->setProfile(mEntity.get(), std::move(closed)), Kymo::eOk);
  // The rejected shape lasts until a valid one arrives, so a null here means that the profile
  // shown is the last one given.
  EXPECT_EQ(mEntity->rejectedProfile(), nullptr);
  EXPECT_DOUBLE_EQ(mEntity->profile()->area(), 9.0);
}

TEST_F(QorGripInPlaceEditProfileTest, AShapeBreakingTheEditsRuleIsRejectedToo)
{
  // From here on the size has to stay as it is, on top of the shape having to be valid.
  ASSERT_EQ(mEntity->setShapeConstraint(kQorEditProfileKeepSize), Kymo::eOk);
  // A closed 3 by 2 rectangle, valid in itself. Its width breaks the rule, so it takes the same
  // way as an open ring, and the area remains 4 instead of 6.
  auto wider = std::make_unique<QorGeProfile>();
  wider->addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {3, 0}, {3, 2}, {0, 2}}));
  EXPECT_EQ(mFactory->setProfile(mEntity.get(), std::move(wider)), Kymo::eOk);
  EXPECT_NE(mEntity->rejectedProfile(), nullptr);
  EXPECT_DOUBLE_EQ(mEntity->profile()->area(), 4.0);
}

TEST_F(QorGripInPlaceEditProfileTest, TheProfileHandedOutIsACopy)
{
  const QorGeProfile* copy = mFactory->profile(mEntity.get());
  ASSERT_NE(copy, nullptr);
  // Another object with the same shape: changing or replacing the entity's profile is therefore
  // done through setProfile(), not through this pointer.
  EXPECT_NE(copy, mEntity->profile());
  EXPECT_DOUBLE_EQ(copy->area(), 4.0);
  QorDbGeo other;
  // A wrong class gives a null pointer, as this call has no status to report it with.
  EXPECT_EQ(mFactory->profile(&other), nullptr);
}

} // namespace
