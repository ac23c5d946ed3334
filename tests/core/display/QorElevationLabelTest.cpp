// QorElevationLabelTest.cpp - multi-view block references labelled with their
// elevation in a named UCS: prefixes, units, leaders and an erased UCS.
#include <gtest/gtest.h>

#include <string>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLeader.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "QorCoreModuleTest.h"
#include "QorCoreServices.h"
#include "QorDbAnchorMVBToUCS.h"
#include "QorDbDispRepMvBlockRef.h"
#include "QorDbMvBlockDef.h"
#include "QorDbMvBlockRef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDispRepMgr.h"
#include "QorStrObjIdList.h"
#include "QorSuperScript.h"

namespace {

// Builds a fresh drawing for each test, places multi-view block references anchored to a UCS, the
// world or a leader, and checks the elevation written into their attributes. The fixture prepares
// units, precision, a tagged block and a definition showing it. Its helpers then add a label, run
// its anchor and read the texts back. Attributes start as "unset", so an untouched one can be told
// from one written as empty. A new label needs a first update() for its text, while later moves
// have to rewrite it by themselves.
constexpr const char* kPlusMinus = "\u00B1";

class QorElevationLabelTest : public QorCoreModuleTest {
protected:
  // The steps depend on each other: the core is loaded before its services are asked for the
  // manager, planRep is found before addDefinition() stores it, and the block exists before the
  // definition that refers to it.
  void SetUp() override
  {
    QorCoreModuleTest::SetUp();
    ASSERT_TRUE(loadCore());
    hostApplicationServices()->setWorkingDatabase(&db);
    QorDispRepMgr* manager = QorCoreServices::existingInstance()->dispRepMgr(&db);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->getDispRepId(QorDbDispRepMvBlockRef::desc(), planRep), Kymo::eOk);
    setUnits(QorSuperScript::kMetres, QorSuperScript::kMetres);
    {
      KyDbOpenGuard<KyDbDimStyleTableRecord> style(db.dimstyle(), KyDbOpenMode::eForWrite);
      // Three decimals are needed for the raised digit in metres: 1.255 splits into "1.25" and
      // "5", whereas two decimals would leave nothing to raise.
      ASSERT_EQ(style->setDimdec(3), Kymo::eOk);
    }
    block = addBlock("LABEL", {"ELEVATION", "ELEVATION:MM", "NOTE"});
    definition = addDefinition("ELEV", block);
  }
  void TearDown() override
  {
    // The working database is a pointer to the db member, which is destroyed with the fixture
    // after this method, so it is reset first and cannot dangle.
    hostApplicationServices()->setWorkingDatabase(nullptr);
    QorCoreModuleTest::TearDown();
  }
  // Changes both units for the whole drawing, so call it before the labels are updated. A failed
  // ASSERT in here leaves only this helper, and the caller carries on.
  void setUnits(int drawing, int dimension)
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
    ASSERT_NE(setUp, nullptr);
    setUp->setLinearUnit(drawing);
    setUp->setCurrentDimUnit(dimension);
    // The record comes back as a plain pointer without a guard, so it has to be closed by hand or
    // it would stay open for write.
    setUp->close();
  }
  // Makes a block holding one line and one attribute definition for each tag, in the order given,
  // and returns its id.
  KyDbObjectId addBlock(const std::string& name, const std::vector<std::string>& tags)
  {
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName(name);
    KyDbObjectId id;
    {
      // The table takes ownership of the record, so the contents are added afterwards by reopening
      // it through its id. The inner scope closes the table before that.
      KyDbOpenGuard<KyDbBlockTable> table(db.blockTableId(), KyDbOpenMode::eForWrite);
      EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    }
    KyDbOpenGuard<KyDbBlockTableRecord> opened(id, KyDbOpenMode::eForWrite);
    // Receives the id of each appended entity in turn; the values are not used.
    KyDbObjectId entity;
    opened->appendKyDbEntity(entity,
                             std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 0, 0)));
    for (const std::string& tag : tags) {
      auto attribute = std::make_unique<KyDbAttributeDefinition>();
      attribute->setDatabaseDefaults(&db);
      EXPECT_EQ(attribute->setTag(tag), Kymo::eOk);
      // This marker is what the tests look for to show that an attribute was left alone.
      attribute->setTextString("unset");
      opened->appendKyDbEntity(entity, std::move(attribute));
    }
    return id;
  }
  // Works from the inside out, because each object is handed over by move: the view goes into the
  // part, the part into the definition and the definition into the drawing's dictionary. Each one
  // must be fully set before its move, as the local pointer is null afterwards.
  KyDbObjectId addDefinition(const std::string& name, KyDbObjectId viewBlock)
  {
    auto made = std::make_unique<QorDbMvBlockDef>();
    auto part = std::make_unique<QorMvBlockDispRepDef>();
    EXPECT_EQ(part->setDispRepId(planRep), Kymo::eOk);
    auto view = std::make_unique<QorMvBlockViewDefinition>();
    EXPECT_EQ(view->setBlockId(viewBlock), Kymo::eOk);
    view->setAllViews(true);
    part->appendViewDefinition(std::move(view));
    made->data()->appendDispRepDef(std::move(part));
    QorDictMvBlockDef definitions(&db);
    EXPECT_TRUE(definitions.isValid());
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name.c_str(), std::move(made), &id), Kymo::eOk);
    return id;
  }
  // Sets just the name and origin. A test that needs turned axes reopens the record and sets them
  // itself.
  KyDbObjectId addUcs(const std::string& name, const KyGePoint3d& origin)
  {
    KyDbOpenGuard<KyDbSymbolTable> table(db.UCSTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbUCSTableRecord>();
    record->setName(name);
    record->setOrigin(origin);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  /// A label at the point, anchored to the UCS (the world for null).
  /// A leader in model space starting at (0, 0, 0.25).
  KyDbObjectId addLeader()
  {
    auto made = std::make_unique<KyDbLeader>();
    // The first vertex is the leader's start, so its height of 0.25 is what a label with this
    // leader shows.
    made->appendVertex(KyGePoint3d(0, 0, 0.25));
    made->appendVertex(KyGePoint3d(1, 0, 0.25));
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId leader;
    EXPECT_EQ(space->appendKyDbEntity(leader, std::move(made)), Kymo::eOk);
    return leader;
  }
  // A null ucs stands for the world, a null leader for none, and a null def for the fixture's own
  // definition. Ownership of the anchor passes to the reference before the reference joins model
  // space. The elevation text is not written here; that takes update().
  KyDbObjectId addLabel(const KyGePoint3d& at, KyDbObjectId ucs, KyDbObjectId leader = {},
                        KyDbObjectId def = {})
  {
    auto reference = std::make_unique<QorDbMvBlockRef>();
    reference->setDatabaseDefaults(&db);
    EXPECT_EQ(reference->setDefinitionId(def.isNull() ? definition : def), Kymo::eOk);
    EXPECT_EQ(reference->setLocation(at), Kymo::eOk);
    EXPECT_EQ(reference->setAnchor(std::make_unique<QorDbAnchorMVBToUCS>(ucs, leader)), Kymo::eOk);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(space->appendKyDbEntity(id, std::move(reference)), Kymo::eOk);
    return id;
  }
  // Runs the label's anchor as a caller holding nothing open would. The reference is closed again
  // once the anchor's id is read, because the anchor has to change that same reference. The anchor
  // itself is opened just for read, even where the update ends up storing another UCS.
  Kymo::ErrorStatus update(KyDbObjectId label)
  {
    KyDbObjectId anchorId;
    {
      KyDbOpenGuard<QorDbMvBlockRef> reference(label, KyDbOpenMode::eForRead);
      anchorId = reference->impGeo()->anchorId();
    }
    KyDbOpenGuard<QorDbAnchorMVBToUCS> anchor(anchorId, KyDbOpenMode::eForRead);
    // A failed open is passed on as the guard's status instead of being dereferenced.
    return anchor ? anchor->updateLabels() : anchor.status();
  }
  std::string text(KyDbObjectId label, const std::string& tag)
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(label, KyDbOpenMode::eForRead);
    const QorMvBlockViewInstance* instance = reference->viewInstanceAt(0);
    for (int k = 0; instance && k < instance->attributeCount(); ++k)
      if (instance->attributeAt(k)->attribute()->tag() == tag)
        return instance->attributeAt(k)->attribute()->textString();
    return "<none>";
  }
  // Moves the label without calling update(), so a changed text afterwards shows that the move
  // itself reached the anchor.
  void moveTo(KyDbObjectId label, const KyGePoint3d& at)
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(label, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->setLocation(at), Kymo::eOk);
    ASSERT_EQ(reference->updateEcs(true), Kymo::eOk);
  }

  KyDbDatabase db{true};
  KyDbObjectId planRep, block, definition;
};

// One row of the parameterized test. The name becomes part of the test's name, so it must be
// unique and made of letters and digits. The main text is expected in ELEVATION and the super text
// in ELEVATION:MM.
struct LabelCase {
  const char* name;
  double elevation;
  const char* main;
  const char* super;
};

// Drawing and dimension units are both metres here, so the values are not scaled. With three
// decimals 1.255 gives "+1.25" and a raised "5", while 0.25 ends in a zero third decimal and
// raises nothing. In the Zero row the escape takes exactly four hex digits, so the 0 after 00B1
// belongs to the number.
const LabelCase kLabelCases[] = {
    {"QuarterMetre", 0.25, "+0.25", ""},
    {"WithRaisedDigit", 1.255, "+1.25", "5"},
    {"FiveCentimetresDown", -0.05, "-0.05", ""},
    {"HalfMetreDown", -0.5, "-0.50", ""},
    {"Zero", 0.0, "\u00B10.00", ""},
    {"BelowTenCentimetres", 0.05, "+0.05", ""},
    {"TenCentimetres", 0.1, "+0.10", ""},
    {"TenCentimetresDown", -0.1, "-0.10", ""},
    {"MetreAndAQuarterDown", -1.255, "-1.25", "5"},
};

class QorElevationLabelCases : public QorElevationLabelTest,
                               public ::testing::WithParamInterface<LabelCase> {};

TEST_P(QorElevationLabelCases, TextsOfTheElevation)
{
  const LabelCase& c = GetParam();
  // X and Y are not zero, so a text built from the wrong coordinate or from the distance to the
  // origin would fail.
  const KyDbObjectId label = addLabel(KyGePoint3d(3, 4, c.elevation), {});
  ASSERT_EQ(update(label), Kymo::eOk);
  EXPECT_EQ(text(label, "ELEVATION"), c.main);
  EXPECT_EQ(text(label, "ELEVATION:MM"), c.super);
  // A tag that has nothing to do with the elevation must keep its text.
  EXPECT_EQ(text(label, "NOTE"), "unset");
}

INSTANTIATE_TEST_SUITE_P(Cases, QorElevationLabelCases, ::testing::ValuesIn(kLabelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorElevationLabelTest, RaisingTheLabelRewritesItsText)
{
  const KyDbObjectId label = addLabel(KyGePoint3d(0, 0, 1.0), {});
  ASSERT_EQ(update(label), Kymo::eOk);
  EXPECT_EQ(text(label, "ELEVATION"), "+1.00");
  // No update() follows: the text has to change from "+1.00" to "+2.00" through the move alone.
  moveTo(label, KyGePoint3d(0, 0, 2.0));
  EXPECT_EQ(text(label, "ELEVATION"), "+2.00");
}

TEST_F(QorElevationLabelTest, TheElevationIsMeasuredInTheUcsAndTheWorldOnceItIsErased)
{
  const KyDbObjectId ucs = addUcs("FLOOR1", KyGePoint3d(0, 0, 3.0));
  // The label is at 3.5 and the UCS origin at 3.0, so 0.50 is shown. Once the UCS is erased the
  // world height 3.50 takes over.
  const KyDbObjectId label = addLabel(KyGePoint3d(0, 0, 3.5), ucs);
  ASSERT_EQ(update(label), Kymo::eOk);
  EXPECT_EQ(text(label, "ELEVATION"), "+0.50");
  {
    KyDbOpenGuard<KyDbUCSTableRecord> record(ucs, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->erase(), Kymo::eOk);
  }
  ASSERT_EQ(update(label), Kymo::eOk);
  EXPECT_EQ(text(label, "ELEVATION"), "+3.50");
  KyDbObjectId anchorId;
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(label, KyDbOpenMode::eForRead);
    anchorId = reference->impGeo()->anchorId();
  }
  KyDbOpenGuard<QorDbAnchorMVBToUCS> anchor(anchorId, KyDbOpenMode::eForRead);
  // Falling back for one calculation is not enough: the anchor must now refer to the world,
  // although update() opened it for read.
  EXPECT_TRUE(qorIsWorldUcsId(anchor->ucsId())) << "the world choice is stored";
}

TEST_F(QorElevationLabelTest, AnAnchorOpenForWriteStaysSoWhenItsErasedUcsIsReplaced)
{
  const KyDbObjectId ucs = addUcs("GONE", KyGePoint3d(0, 0, 1.0));
  const KyDbObjectId label = addLabel(KyGePoint3d(0, 0, 1.5), ucs);
  {
    KyDbOpenGuard<KyDbUCSTableRecord> record(ucs, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->erase(), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(label, KyDbOpenMode::eForWrite);
    KyDbOpenGuard<QorDbAnchorMVBToUCS> anchor(reference->impGeo()->anchorId(),
                                              KyDbOpenMode::eForWrite);
    // As a drawing read with the record already gone leaves it: the UCS
    // reactor, which would have moved the anchor to the world, never ran.
    ASSERT_EQ(anchor->setUcs(&db, ucs), Kymo::eOk);
    // Confirms the starting point. If the anchor already referred to the world, the replacement
    // below would not be exercised.
    ASSERT_TRUE(anchor->ucsId().isErased());
    auto* imp = QorImpAnchorMVBToUCS::cast(anchor->anchorImp());
    ASSERT_NE(imp, nullptr);
    // This overload works on the reference the caller already has open for write, so both objects
    // stay open throughout the call.
    ASSERT_EQ(imp->updateLabels(*reference), Kymo::eOk);
    EXPECT_TRUE(anchor->isWriteEnabled()) << "the caller's write open is kept";
    EXPECT_TRUE(qorIsWorldUcsId(anchor->ucsId()));
  }
  // Read after both guards are gone. The world gives 1.50, whereas the erased UCS with its origin
  // at 1.0 would have given 0.50.
  EXPECT_EQ(text(label, "ELEVATION"), "+1.50");
}

TEST_F(QorElevationLabelTest, WithALeaderTheLeaderStartIsMeasured)
{
  const KyDbObjectId leader = addLeader();
  // The label's own height of 1.0 differs from the leader's 0.25, so the text shows which of the
  // two was measured.
  const KyDbObjectId label = addLabel(KyGePoint3d(5, 5, 1.0), {}, leader);
  ASSERT_EQ(update(label), Kymo::eOk);
  EXPECT_EQ(text(label, "ELEVATION"), "+0.25");
  moveTo(label, KyGePoint3d(5, 5, 4.0));
  EXPECT_EQ(text(label, "ELEVATION"), "+0.25") << "the leader did not move";
}

TEST_F(QorElevationLabelTest, FeetTakeTheLengthTextAndNoPrefix)
{
  setUnits(QorSuperScript::kFeet, QorSuperScript::kFeet);
  const KyDbObjectId label = addLabel(KyGePoint3d(0, 0, 0.25), {});
  ASSERT_EQ(update(label), Kymo::eOk);
  std::string want, raised;
  // The expected text comes from the formatter itself, created after the units were changed, so no
  // feet notation is spelled out here. Equality with it also shows that no plus sign was put in
  // front.
  QorSuperScript split(&db);
  split.formatValue(0.25, want, raised);
  EXPECT_FALSE(want.empty());
  EXPECT_EQ(text(label, "ELEVATION"), want);
  EXPECT_EQ(text(label, "ELEVATION:MM"), "");
  const KyDbObjectId zero = addLabel(KyGePoint3d(0, 0, 0), {});
  ASSERT_EQ(update(zero), Kymo::eOk);
  // Searching backwards from position 0 can match at the very start or not at all, so this is a
  // starts-with test.
  EXPECT_EQ(text(zero, "ELEVATION").rfind(kPlusMinus, 0), 0u) << "zero still takes the sign";
}

TEST_F(QorElevationLabelTest, LabelsWithoutTheTagsOrAUcsAreLeftAlone)
{
  // The lower-case tag differs from the expected one just in case, and the block has no other
  // elevation tag.
  const KyDbObjectId plainBlock = addBlock("PLAIN", {"elevation", "NOTE"});
  const KyDbObjectId label = addLabel(KyGePoint3d(0, 0, 1), {}, {}, addDefinition("P", plainBlock));
  ASSERT_EQ(update(label), Kymo::eOk);
  EXPECT_EQ(text(label, "elevation"), "unset") << "tags compare exactly";
  // An anchor without references: nothing to measure in.
  const KyDbObjectId bare = addLabel(KyGePoint3d(0, 0, 1), {});
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(bare, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbAnchorMVBToUCS> anchor(reference->impGeo()->anchorId(),
                                              KyDbOpenMode::eForWrite);
    anchor->removeAllReferences();
  }
  // Having nothing to measure in counts as success, not as an error, and the marker text stays.
  ASSERT_EQ(update(bare), Kymo::eOk);
  EXPECT_EQ(text(bare, "ELEVATION"), "unset");
}

TEST_F(QorElevationLabelTest, WithoutItsSignSwitchesALabelShowsTheBareValue)
{
  // There are two separate switches, one for the plus of positive values and one for the sign of
  // zero. Both are stored in the drawing and must be off before the labels are updated.
  ASSERT_EQ(qorSetElevationLabelPlus(&db, 0), Kymo::eOk);
  ASSERT_EQ(qorSetElevationLabelPlusMinus(&db, 0), Kymo::eOk);
  const KyDbObjectId quarter = addLabel(KyGePoint3d(0, 0, 0.25), {});
  const KyDbObjectId zero = addLabel(KyGePoint3d(0, 0, 0), {});
  ASSERT_EQ(update(quarter), Kymo::eOk);
  ASSERT_EQ(update(zero), Kymo::eOk);
  EXPECT_EQ(text(quarter, "ELEVATION"), "0.25");
  EXPECT_EQ(text(zero, "ELEVATION"), "0.00");
}

TEST_F(QorElevationLabelTest, TheElevationIsConvertedToTheDimensionUnit)
{
  struct Row {
    const char* name;
    int drawing, dimension;
    double elevation;
    const char* main;
    const char* super;
  };
  // 1255 mm is 1.255 m, giving "+1.25" and "5". 1.255 m is 125.5 cm, giving "+125" and "5": there
  // the raised digit is the first decimal, and the point is dropped from the main text.
  const Row rows[] = {
      {"millimetreDrawingInMetres", QorSuperScript::kMillimetres, QorSuperScript::kMetres, 1255,
       "+1.25", "5"},
      {"metreDrawingInCentimetres", QorSuperScript::kMetres, QorSuperScript::kCentimetres, 1.255,
       "+125", "5"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The units change on each pass, so each row adds its own label after the change; labels from
    // earlier rows are not read again.
    setUnits(row.drawing, row.dimension);
    const KyDbObjectId label = addLabel(KyGePoint3d(0, 0, row.elevation), {});
    ASSERT_EQ(update(label), Kymo::eOk);
    EXPECT_EQ(text(label, "ELEVATION"), row.main);
    EXPECT_EQ(text(label, "ELEVATION:MM"), row.super);
  }
}

TEST_F(QorElevationLabelTest, ATurnedUcsMeasuresAlongItsOwnZ)
{
  // X along the world's X and Y upwards: the UCS's Z points to the world's -Y.
  const KyDbObjectId ucs = addUcs("FACADE", KyGePoint3d(0, 1, 0));
  {
    KyDbOpenGuard<KyDbUCSTableRecord> record(ucs, KyDbOpenMode::eForWrite);
    ASSERT_EQ(record->setAxes(KyGeVector3d::kXAxis, KyGeVector3d::kZAxis), Kymo::eOk);
  }
  // Relative to the origin (0, 1, 0) the label is at (4, -2, 7). Along a Z of (0, -1, 0) that is
  // 2, while the world height would have read 7.
  const KyDbObjectId label = addLabel(KyGePoint3d(4, -1, 7), ucs);
  ASSERT_EQ(update(label), Kymo::eOk);
  EXPECT_EQ(text(label, "ELEVATION"), "+2.00");
  KyGePoint3d world;
  // The same point the other way round: 4 along X, 7 along the UCS's upward Y and 2 along its Z
  // lead back to (4, -1, 7).
  qorUcsRecordToWorldPoint(world, ucs, KyGePoint3d(4, 7, 2));
  EXPECT_TRUE(world.isEqualTo(KyGePoint3d(4, -1, 7))) << world.x << ", " << world.y;
}

TEST_F(QorElevationLabelTest, AnErasedLeaderLeavesTheLabelsOwnPlaceMeasured)
{
  const KyDbObjectId leader = addLeader();
  const KyDbObjectId label = addLabel(KyGePoint3d(5, 5, 1.0), {}, leader);
  {
    KyDbOpenGuard<KyDbLeader> opened(leader, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->erase(), Kymo::eOk);
  }
  ASSERT_EQ(update(label), Kymo::eOk);
  // The label's own height of 1.0 is used; the erased leader's start would have given "+0.25".
  EXPECT_EQ(text(label, "ELEVATION"), "+1.00");
}

TEST_F(QorElevationLabelTest, ATransformedLabelGoesExactlyWhereItIsSentAndReadsItsNewHeight)
{
  const KyDbObjectId label = addLabel(KyGePoint3d(1, 2, 1.0), {});
  ASSERT_EQ(update(label), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbMvBlockRef> reference(label, KyDbOpenMode::eForWrite);
    ASSERT_EQ(reference->transformBy(KyGeMatrix3d::translation(KyGeVector3d(3, 0, 0.5))),
              Kymo::eOk);
  }
  KyDbOpenGuard<QorDbMvBlockRef> reference(label, KyDbOpenMode::eForRead);
  // (1, 2, 1) moved by (3, 0, 0.5) is (4, 2, 1.5). The anchor must not hold the label back or
  // shift it a second time.
  EXPECT_TRUE(reference->location().isEqualTo(KyGePoint3d(4, 2, 1.5)));
  // Ends this read before text() opens the label for itself.
  reference.close();
  EXPECT_EQ(text(label, "ELEVATION"), "+1.50");
}

TEST_F(QorElevationLabelTest, UcsFunctionsMapBothWaysAndListTheWorldFirst)
{
  const KyDbObjectId ucs = addUcs("RAISED", KyGePoint3d(1, 2, 3));
  KyGePoint3d local, world;
  // Taking the origin (1, 2, 3) from (1, 2, 5) leaves (0, 0, 2), and the call after it maps that
  // back.
  qorWorldToUcsRecordPoint(local, ucs, KyGePoint3d(1, 2, 5));
  EXPECT_TRUE(local.isEqualTo(KyGePoint3d(0, 0, 2)));
  qorUcsRecordToWorldPoint(world, ucs, local);
  EXPECT_TRUE(world.isEqualTo(KyGePoint3d(1, 2, 5)));
  KyGeMatrix3d matrix;
  // The id of the UCS table itself stands for the world, so the call succeeds with the identity.
  // An id of another kind, such as a layer, makes it return false.
  EXPECT_TRUE(qorGetUcsRecordToWorld(matrix, db.UCSTableId()));
  EXPECT_TRUE(matrix.isEqualTo(KyGeMatrix3d::kIdentity));
  EXPECT_FALSE(qorGetUcsRecordToWorld(matrix, db.layerZero())) << "no UCS record";
  EXPECT_FALSE(qorGetWorldToUcsRecord(matrix, db.layerZero()));
  EXPECT_TRUE(matrix.isEqualTo(KyGeMatrix3d::kIdentity));
  qorUcsRecordToWorldPoint(world, db.layerZero(), KyGePoint3d(1, 2, 5));
  EXPECT_TRUE(world.isEqualTo(KyGePoint3d(1, 2, 5))) << "no UCS record: the point as it was";
  QorStrObjIdList names;
  // An entry from before must not survive: the count of 2 is the world and RAISED, without
  // "stale".
  names.append("stale", KyDbObjectId());
  ASSERT_EQ(qorGetUcsNames(&db, names), Kymo::eOk);
  ASSERT_EQ(names.count(), 2);
  QorRmCString name;
  KyDbObjectId id;
  names.getAt(0, name, id);
  EXPECT_EQ(id, db.UCSTableId());
  names.getAt(1, name, id);
  EXPECT_EQ(id, ucs);
  // Without a drawing the working one is listed.
  QorStrObjIdList working;
  // SetUp() made db the working database, so null yields the same two entries.
  ASSERT_EQ(qorGetUcsNames(nullptr, working), Kymo::eOk);
  EXPECT_EQ(working.count(), 2);
}

} // namespace
