// QorMaskBlockTest.cpp - mask block definitions and references: the
// standard outline, filing in both formats, damaged records, and the
// outline a reference masks with.
#include <gtest/gtest.h>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDbDispRepMaskBlockRef.h"
#include "QorDbMaskBlockDef.h"
#include "QorDbMaskBlockRef.h"
#include "QorDispComp.h"
#include "QorGeRing.h"
#include "QorScaleInfo.h"
#include "QorStreamTestDrawing.h"

namespace {

// Works on the classes directly, mostly on objects that were never added to a database. The
// drawing supplies the database the filers and dictionaries need and one block for definitions to
// refer to.
class QorMaskBlockTest : public ::testing::Test {
protected:
  /// The definition's outline: its ring count and its extents.
  static void expectOutline(const QorGeProfile* profile, int rings, const KyGePoint2d& low,
                            const KyGePoint2d& high)
  {
    // A fatal assertion leaves just this helper and not the test that called it; it is here so
    // that the lines below don't dereference a null profile.
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->numRings(), rings);
    KyGePoint2d upperLeft, lowerRight;
    profile->getExtents(upperLeft, lowerRight);
    // getExtents answers the upper left and lower right corners, so the expected ones are put
    // together from both. For the triangle 4 wide and 3 high, (0, 3) and (4, 0) give low (0, 0)
    // and high (4, 3).
    EXPECT_TRUE(KyGePoint2d(upperLeft.x, lowerRight.y).isEqualTo(low));
    EXPECT_TRUE(KyGePoint2d(lowerRight.x, upperLeft.y).isEqualTo(high));
  }
  /// A definition whose outline is a triangle, drawn with the block "B".
  std::unique_ptr<QorDbMaskBlockDef> triangle()
  {
    // The outline is a local profile that ends with this function, so the definition has to hold a
    // copy. Block and outline both differ from the defaults, which lets the tests see whether
    // either was lost.
    auto definition = std::make_unique<QorDbMaskBlockDef>();
    QorGeProfile outline;
    outline.addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {4, 0}, {0, 3}}));
    EXPECT_EQ(definition->setProfile(outline), Kymo::eOk);
    EXPECT_EQ(definition->setBlockId(block), Kymo::eOk);
    return definition;
  }

  // The order of these members matters: they are initialised as declared, db refers into drawing,
  // and block is made by drawing.
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  KyDbObjectId block = drawing.addBlock("B");
};

TEST_F(QorMaskBlockTest, TheStandardDefinitionIsTheUnitSquareMadeOnce)
{
  const KyDbObjectId standard = QorDictMaskBlockDef::getStandardDefId(&db);
  ASSERT_FALSE(standard.isNull());
  // The second call has to find the definition made by the first; a new one would have another id.
  EXPECT_EQ(QorDictMaskBlockDef::getStandardDefId(&db), standard);
  KyDbOpenGuard<QorDbMaskBlockDef> definition(standard, KyDbOpenMode::eForRead);
  ASSERT_TRUE(definition);
  expectOutline(definition->profile(), 1, KyGePoint2d(0, 0), KyGePoint2d(1, 1));
  // The extents alone would fit other shapes, such as a triangle in the same box; four segments
  // narrow it down to the square.
  EXPECT_EQ(definition->profile()->ringAt(0)->numSegments(), 4);
  EXPECT_TRUE(definition->blockId().isNull());
}

TEST_F(QorMaskBlockTest, DefinitionsKeepOutlineAndBlockThroughBothFormats)
{
  const auto source = triangle();
  // The same source is written for each kind of filer and read into a fresh definition, so no pass
  // can succeed on values left by the one before.
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source->qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbMaskBlockDef read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // Unread bytes would mean that writer and reader disagree about the record's fields, even if
    // the outline came out right.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    expectOutline(read.profile(), 1, KyGePoint2d(0, 0), KyGePoint2d(4, 3));
    EXPECT_EQ(read.blockId(), block);
  }
  for (KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kUndoFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler filer(type, &db);
    ASSERT_EQ(source->dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbMaskBlockDef read;
    ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // The counterpart of bytesRemaining for the DXF filer: the reader has to consume the whole
    // record.
    EXPECT_TRUE(filer.atEOF());
    expectOutline(read.profile(), 1, KyGePoint2d(0, 0), KyGePoint2d(4, 3));
    EXPECT_EQ(read.blockId(), block);
  }
}

// A definition's data cut short anywhere is refused and keeps its outline and block.
TEST_F(QorMaskBlockTest, DamagedDefinitionsAreRefusedAndKeepWhatTheyHad)
{
  const auto source = triangle();
  // The implementation object is written by itself and read back by the same class below, so the
  // bytes that are cut short are exactly what its own qdfOutFields wrote.
  const auto& data = static_cast<const QorImpMaskBlockDef&>(*source->recordImp());
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
  ASSERT_EQ(data.qdfOutFields(&out), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = out.buffer();
  // Tries every proper beginning of the record, from no bytes at all to one byte short. The full
  // length is left out because that record is whole and would be read.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, {bytes.data(), length});
    QorImpMaskBlockDef read;
    // The defaults are the unit square and no block, unlike the triangle and block "B" in the
    // data. A reader that stored a part before meeting the end would be caught by either check
    // below.
    read.applyObjectDefaults(&db);
    EXPECT_NE(read.qdfInFields(&in), Kymo::eOk);
    expectOutline(read.profile(), 1, KyGePoint2d(0, 0), KyGePoint2d(1, 1));
    EXPECT_TRUE(read.blockId().isNull());
  }
}

// A reference masks with its definition's outline in its own scale; one
// whose definition is gone has none.
TEST_F(QorMaskBlockTest, ReferencesScaleTheirDefinitionsOutline)
{
  KyDbObjectId definitionId;
  {
    // The scope closes the dictionary before the reference looks up the definition it now holds.
    QorDictMaskBlockDef definitions(&db);
    ASSERT_TRUE(definitions.isValid());
    ASSERT_EQ(definitions.setAt("Triangle", triangle(), &definitionId), Kymo::eOk);
  }
  QorDbMaskBlockRef reference;
  ASSERT_EQ(reference.setDefinitionId(definitionId), Kymo::eOk);
  // The triangle's width 4 times 0.5 is 2 and its height 3 times 2 is 6. The z factor 7 has no
  // part in a flat outline.
  ASSERT_EQ(reference.setScale(KyGeScale3d(0.5, 2, 7)), Kymo::eOk);
  expectOutline(reference.profileInScale().get(), 1, KyGePoint2d(0, 0), KyGePoint2d(2, 6));
  {
    // profileInScale has to scale a copy: the definition is shared, and scaling its own profile
    // would change it for other references too.
    KyDbOpenGuard<QorDbMaskBlockDef> definition(definitionId, KyDbOpenMode::eForRead);
    expectOutline(definition->profile(), 1, KyGePoint2d(0, 0), KyGePoint2d(4, 3)); // unchanged
  }
  QorDbMaskBlockRef orphan;
  EXPECT_EQ(orphan.profileInScale(), nullptr);

  // The reference files its definition and scale with its own version.
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &db);
  ASSERT_EQ(reference.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDbMaskBlockRef read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  // The outline is right just if definition and scale both came back, so this one check covers the
  // two fields.
  expectOutline(read.profileInScale().get(), 1, KyGePoint2d(0, 0), KyGePoint2d(2, 6));
}

// A definition holds its own outline: a copy takes outline and block, the
// caller's profile stays the caller's, and a change of units scales it.
TEST_F(QorMaskBlockTest, ADefinitionCopiesOutlineAndBlockAndKeepsItsOwnOutline)
{
  const auto source = triangle();
  QorDbMaskBlockDef copy;
  ASSERT_EQ(copy.imp()->copyFrom(source->imp()), Kymo::eOk);
  expectOutline(copy.profile(), 1, KyGePoint2d(0, 0), KyGePoint2d(4, 3));
  EXPECT_EQ(copy.blockId(), block);
  QorDbMaskBlockRef other;
  // The implementation of another class is refused as a source, and the block checked next shows
  // that the refused copy left the target as it was.
  EXPECT_EQ(copy.imp()->copyFrom(other.imp()), Kymo::eInvalidInput);
  EXPECT_EQ(copy.blockId(), block);

  QorGeProfile outline;
  outline.addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {2, 0}, {0, 2}}));
  QorDbMaskBlockDef held;
  ASSERT_EQ(held.setProfile(outline), Kymo::eOk);
  // The caller's profile is scaled after it was handed over. Had the definition kept that object
  // and not a copy, its extents would now be 10 by 10.
  outline.scaleBy(5, 5);
  expectOutline(held.profile(), 1, KyGePoint2d(0, 0), KyGePoint2d(2, 2));
  // The definition's own 2 by 2 times 3 gives 6 by 6, independent of the caller's factor of 5.
  ASSERT_EQ(held.imp()->scaleBy(QorScaleInfo(3.0)), Kymo::eOk);
  expectOutline(held.profile(), 1, KyGePoint2d(0, 0), KyGePoint2d(6, 6));
}

// Audit reports a block that is gone and a reference without a mask block
// definition; fixing clears the block and gives the reference the standard one.
TEST_F(QorMaskBlockTest, AuditRepairsDefinitionsAndReferences)
{
  KyDbObjectId definitionId, referenceId;
  {
    QorDictMaskBlockDef definitions(&db);
    ASSERT_TRUE(definitions.isValid());
    ASSERT_EQ(definitions.setAt("Triangle", triangle(), &definitionId), Kymo::eOk);
  }
  auto reference = std::make_unique<QorDbMaskBlockRef>();
  ASSERT_EQ(reference->setDefinitionId(definitionId), Kymo::eOk);
  referenceId = drawing.append(db.modelSpaceId(), std::move(reference));
  // Erased after the triangle definition was filed with it, so the definition is left with the id
  // of an object that is gone.
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(block, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  {
    KyDbOpenGuard<QorDbMaskBlockRef> placed(referenceId, KyDbOpenMode::eForWrite);
    // setDefinitionId accepts the id of an object of another class, which is how the test gets a
    // reference for the audit to report.
    ASSERT_EQ(placed->setDefinitionId(db.layerZero()), Kymo::eOk); // no mask block definition
  }
  // The pass without fixing has to come first: it leaves the faults in place, so the second pass
  // finds the same two. The other way round there would be nothing left to report.
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    KyDbAuditInfo audit(fix);
    {
      KyDbOpenGuard<QorDbMaskBlockDef> definition(definitionId, KyDbOpenMode::eForWrite);
      definition->audit(&audit);
      // The block id is cleared when fixing and kept when just reporting, so its being null equals
      // fix.
      EXPECT_EQ(definition->blockId().isNull(), fix);
    }
    KyDbOpenGuard<QorDbMaskBlockRef> placed(referenceId, KyDbOpenMode::eForWrite);
    placed->audit(&audit);
    KyDbObjectId placedId;
    placed->definitionId(placedId);
    EXPECT_EQ(placedId, fix ? QorDictMaskBlockDef::getStandardDefId(&db) : db.layerZero());
    // One audit record goes through both objects, so the count is one error from the definition
    // plus one from the reference.
    EXPECT_EQ(audit.numErrors(), 2);
    EXPECT_EQ(audit.numFixes(), fix ? 2 : 0);
  }
}

// An erased definition is no definition: fixing gives the reference the standard one.
TEST_F(QorMaskBlockTest, AuditReplacesAnErasedDefinition)
{
  KyDbObjectId definitionId;
  {
    QorDictMaskBlockDef definitions(&db);
    ASSERT_TRUE(definitions.isValid());
    ASSERT_EQ(definitions.setAt("Triangle", triangle(), &definitionId), Kymo::eOk);
  }
  auto reference = std::make_unique<QorDbMaskBlockRef>();
  ASSERT_EQ(reference->setDefinitionId(definitionId), Kymo::eOk);
  const KyDbObjectId referenceId = drawing.append(db.modelSpaceId(), std::move(reference));
  // The id the reference holds stays the same; what makes it unusable is that the object behind it
  // is erased.
  ASSERT_EQ(KyDbOpenGuard<KyDbObject>(definitionId, KyDbOpenMode::eForWrite)->erase(), Kymo::eOk);
  KyDbAuditInfo audit(true);
  KyDbOpenGuard<QorDbMaskBlockRef> placed(referenceId, KyDbOpenMode::eForWrite);
  placed->audit(&audit);
  // The erased definition counts as a single error of the reference; the definition isn't audited
  // itself.
  EXPECT_EQ(audit.numErrors(), 1);
  KyDbObjectId placedId;
  placed->definitionId(placedId);
  EXPECT_EQ(placedId, QorDictMaskBlockDef::getStandardDefId(&db));
}

// Both components go through either format; a record with only one is
// damaged: refused, the properties keeping theirs.
TEST_F(QorMaskBlockTest, DisplayPropertiesFileBothComponentsAndRefuseFewer)
{
  QorDbDispPropsMaskBlock written;
  // Just one of the two is switched off, so components that came back in swapped order would fail
  // expectRead.
  ASSERT_EQ(written.boundaryComponent()->setVisible(false), Kymo::eOk);
  const auto expectRead = [&](const QorDbDispPropsMaskBlock& read) {
    EXPECT_FALSE(read.boundaryComponent()->isVisible());
    EXPECT_TRUE(read.blockComponent()->isVisible());
    std::vector<std::string> names;
    std::vector<QorDispComp*> components;
    read.getDispComponents(names, components);
    // Compares addresses, boundary first: getDispComponents has to hand out the properties' own
    // components and not copies of them.
    EXPECT_EQ(components,
              (std::vector<QorDispComp*>{read.boundaryComponent(), read.blockComponent()}));
  };
  {
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
    ASSERT_EQ(written.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbDispPropsMaskBlock read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    expectRead(read);
  }
  {
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
    ASSERT_EQ(written.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDbDispPropsMaskBlock read;
    ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    expectRead(read);
  }
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  // Builds the short record by hand: the base class's fields through a qualified call, the current
  // version, then an array with one component. All but the count is as a reader expects it, so the
  // refusal is due to the missing component.
  written.QorDbDispProps::qdfOutFields(&filer);
  filer.writeInt16(QorDbDispPropsMaskBlock::kCurrentVersion);
  QorImpArray one;
  one.append(std::make_unique<QorDispCompEnt>());
  one.qdfOutFields(&filer);
  filer.rewind();
  QorDbDispPropsMaskBlock read;
  // Marks the component the properties had before, since the one in the record is newly made and
  // could otherwise look the same.
  ASSERT_EQ(read.boundaryComponent()->setVisible(false), Kymo::eOk);
  const QorDispCompEnt* before = read.boundaryComponent();
  EXPECT_NE(read.qdfInFields(&filer), Kymo::eOk);
  // The same address shows that the old component was never replaced, so the count has to be
  // checked before anything read is taken over.
  EXPECT_EQ(read.boundaryComponent(), before);
  EXPECT_FALSE(read.boundaryComponent()->isVisible());
  EXPECT_NE(read.blockComponent(), nullptr);
}

} // namespace
