// QorDbMassElemStyleTest.cpp - mass-element styles: the standard style of a
// drawing, the material, the sample element, filing and the style audit.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDbMaterialDef.h"
#include "QorImpMassElemBox.h"
#include "QorMassesTestEnv.h"

namespace {

using QorMassElemStyleTest = QorMassesTest;

/// Some object of the drawing to stand in for a material definition.
KyDbObjectId someObjectId(KyDbDatabase& db)
{
  // Layer zero is not a material definition, yet setMaterialId and setStyleId take its id in these
  // tests. What counts is that the id is not null and differs from the ids of the standard
  // material and the standard style.
  return db.layerZero();
}

TEST_F(QorMassElemStyleTest, TheFirstElementOfADrawingGetsTheStandardStyle)
{
  {
    QorPrintedText printed;
    // This has to run before the append below: a drawing without a mass element has no valid style
    // dictionary yet, and adding the first element makes it.
    EXPECT_FALSE(QorDictMassElemStyle(&mDb).isValid(true));
  }
  const KyDbObjectId id = append(std::make_unique<QorDbMassElem>());
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(element);
  // The element's own id is read and checked for null before qorStandardMassElemStyleId is asked.
  // That function makes a missing style itself, so asking it first would hide an element that was
  // added without one.
  const KyDbObjectId style = element->styleId();
  ASSERT_FALSE(style.isNull());
  EXPECT_EQ(style, qorStandardMassElemStyleId(&mDb));
  KyDbOpenGuard<QorDbMassElemStyle> record(style, KyDbOpenMode::eForRead);
  ASSERT_TRUE(record);
  std::string name;
  ASSERT_EQ(record->getEntryName(name), Kymo::eOk);
  EXPECT_EQ(name, QorDict::standardName());
  // The standard style is made with the drawing's standard material.
  ASSERT_FALSE(record->materialId().isNull());
  EXPECT_EQ(record->materialId(), qorStandardMaterialDefId(&mDb));
  QorDbMaterialDef* material = nullptr;
  ASSERT_EQ(QorDbMaterialDef::open(material, record->materialId(), KyDbOpenMode::eForRead),
            Kymo::eOk);
  // QorDbMaterialDef::open hands back a raw pointer and no guard, so the test closes the record
  // itself.
  material->close();
}

TEST_F(QorMassElemStyleTest, AnElementNamesItsStyleAsItsOneStyleReference)
{
  const KyDbObjectId id = append(std::make_unique<QorDbMassElem>());
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(element);
  // The 7 is there to show appending: one call turns {7} into {7, 1}, while the empty id list ends
  // up with just the element's style.
  std::vector<int> flags{7};
  KyDbObjectIdArray ids;
  ASSERT_EQ(element->getStyleReferences(flags, ids), Kymo::eOk);
  // Appended after what the caller already holds.
  EXPECT_EQ(flags, (std::vector<int>{7, 1}));
  EXPECT_EQ(ids, KyDbObjectIdArray{element->styleId()});

  // An element without a usable style names none.
  QorDbMassElem loose;
  flags.clear();
  ids.clear();
  // This element was never added to a drawing and so has no style. The call must fail without
  // leaving a flag that has no id beside it, since the two lists are read in parallel.
  EXPECT_EQ(loose.getStyleReferences(flags, ids), Kymo::eInvalidInput);
  EXPECT_TRUE(flags.empty());
  EXPECT_TRUE(ids.empty());
}

TEST_F(QorMassElemStyleTest, MaterialRulesAndItsOneComponent)
{
  const KyDbObjectId styleId = qorStandardMassElemStyleId(&mDb);
  QorDbMassElemStyle* style = nullptr;
  ASSERT_EQ(QorDbMassElemStyle::open(style, styleId, KyDbOpenMode::eForWrite), Kymo::eOk);
  // A null id is refused even with write access, so a style that has a material cannot lose it
  // this way.
  EXPECT_EQ(style->setMaterialId(KyDbObjectId()), Kymo::eInvalidInput);
  ASSERT_EQ(style->setMaterialId(someObjectId(mDb)), Kymo::eOk);
  style->downgradeOpen();
  // The same material needs no write access.
  EXPECT_EQ(style->setMaterialId(someObjectId(mDb)), Kymo::eOk);
  std::vector<int> indices;
  std::vector<std::string> names;
  KyDbObjectIdArray ids;
  ASSERT_EQ(style->getComponentIds(indices, names, ids), Kymo::eOk);
  ASSERT_EQ(indices.size(), 1u);
  EXPECT_EQ(indices[0], 1);
  EXPECT_EQ(names[0], "Material");
  EXPECT_EQ(ids[0], someObjectId(mDb));
  style->close();
  QorDbMassElem* element = nullptr;
  // The style is closed before its id is opened as an element, so the refusal comes from the class
  // of the object and not from an opening still in force.
  EXPECT_EQ(QorDbMassElem::open(element, styleId, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
}

TEST_F(QorMassElemStyleTest, TheSampleIsABoxOfTheDefaultSizesInThisStyle)
{
  KyDbOpenGuard<QorDbMassElemStyle> style(qorStandardMassElemStyleId(&mDb), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  // The caller owns the sample. It carries the style's id but belongs to no database, as the last
  // check of this test shows.
  const std::unique_ptr<QorDbMassElem> sample = style->createSampleEntity();
  EXPECT_EQ(sample->shapeType(), kQorMassElemBox);
  EXPECT_EQ(sample->styleId(), style->objectId());
  // The sizes a new box takes in the style's drawing, whichever its unit.
  QorImpMassElemBox box;
  // The expected sizes come from a box filled with defaults for the same drawing, not from fixed
  // numbers, so the test holds in whatever unit the set-up uses.
  box.applyObjectDefaults(&mDb);
  using Get = Kymo::ErrorStatus (QorImpMassElem::*)(double&) const;
  for (const Get get :
       {&QorImpMassElem::getWidth, &QorImpMassElem::getDepth, &QorImpMassElem::getHeight}) {
    double want = 0.0, got = 0.0;
    (box.*get)(want);
    // Both variables start at 0.0, so without this check two getters that wrote nothing would
    // compare as equal.
    ASSERT_GT(want, 0.0);
    (QorImpMassElem::cast(sample->imp())->*get)(got);
    EXPECT_EQ(got, want);
  }
  EXPECT_EQ(sample->database(), nullptr);
}

TEST_F(QorMassElemStyleTest, TheStandardStyleIsMadeOnceAndFoundAgain)
{
  const KyDbObjectId first = qorStandardMassElemStyleId(&mDb);
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(qorStandardMassElemStyleId(&mDb), first);
  std::vector<std::string> names;
  QorDictMassElemStyle dictionary(&mDb);
  ASSERT_TRUE(dictionary.isValid(true));
  ASSERT_EQ(dictionary.getNames(names), Kymo::eOk);
  // After two requests the dictionary holds exactly one name, so the second request found the
  // record and did not add another.
  EXPECT_EQ(names, std::vector<std::string>{QorDict::standardName()});
}

TEST_F(QorMassElemStyleTest, TheComponentListSetsTheMaterialByItsFirstId)
{
  KyDbOpenGuard<QorDbMassElemStyle> style(qorStandardMassElemStyleId(&mDb),
                                          KyDbOpenMode::eForWrite);
  ASSERT_TRUE(style);
  auto* imp = QorImpMassElemStyle::cast(style->imp());
  ASSERT_NE(imp, nullptr);
  const KyDbObjectId standard = style->materialId();
  const KyDbObjectId other = someObjectId(mDb);
  // Two ids are passed and the first wins: {other, standard} leaves the style with other.
  ASSERT_EQ(imp->setComponentIds({1, 2}, {other, standard}), Kymo::eOk);
  EXPECT_EQ(style->materialId(), other);
  // Empty lists are a success that changes nothing, so they do not clear the material.
  EXPECT_EQ(imp->setComponentIds({}, {}), Kymo::eOk);
  EXPECT_EQ(style->materialId(), other);
  style->downgradeOpen();
  EXPECT_EQ(imp->setComponentIds({1}, {other}), Kymo::eOk) << "the same material needs no write";
  // The style is now open for read. Passing the id it already has succeeds above, but a different
  // one fails and leaves the material alone.
  EXPECT_NE(imp->setComponentIds({1}, {standard}), Kymo::eOk);
  EXPECT_EQ(style->materialId(), other);
}

TEST_F(QorMassElemStyleTest, ACopyTakesTheMaterialOfAStyleOnlyAndDefaultsKeepAChosenOne)
{
  QorImpMassElemStyle source, copy;
  ASSERT_EQ(source.setMaterialId(someObjectId(mDb)), Kymo::eOk);
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.materialId(), someObjectId(mDb));
  // A plain dictionary record is not a mass-element style, so the copy is refused and the material
  // taken from source stays.
  QorImpDictRecord plain;
  EXPECT_EQ(copy.copyFrom(&plain), Kymo::eInvalidInput);
  EXPECT_EQ(copy.materialId(), someObjectId(mDb));
  // Database defaults fill in a missing material and leave a chosen one.
  copy.setDatabaseDefaults(&mDb);
  EXPECT_EQ(copy.materialId(), someObjectId(mDb));
  // This one has no material, so the defaults give it the standard one of the drawing.
  QorImpMassElemStyle fresh;
  fresh.setDatabaseDefaults(&mDb);
  EXPECT_EQ(fresh.materialId(), qorStandardMaterialDefId(&mDb));
}

TEST_F(QorMassElemStyleTest, FilingKeepsTheMaterialNativelyAndDxfLeavesItAlone)
{
  QorDbMassElemStyle source;
  source.setMaterialId(someObjectId(mDb));
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  QorDbMassElemStyle read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.materialId(), someObjectId(mDb));
  std::vector<std::uint8_t> bytes = out.buffer();
  const std::int16_t newer = 41;
  // The patch overwrites the last two bytes of the record, where the version stands. With 41 there
  // the reader answers eMakeMeProxy.
  std::memcpy(&bytes[bytes.size() - 2], &newer, 2);
  KyDbQdfMemoryFiler damaged(KyDb::kCopyFiler, &mDb, bytes);
  QorDbMassElemStyle refused;
  EXPECT_EQ(refused.qdfInFields(&damaged), Kymo::eMakeMeProxy);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source.dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  QorDbMassElemStyle kept;
  // The target gets a different id from the source (a linetype against a layer), so the check
  // below can tell a material left alone from one that was read.
  kept.setMaterialId(mDb.continuousLinetype());
  ASSERT_EQ(kept.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(kept.materialId(), mDb.continuousLinetype());
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
}

TEST_F(QorMassElemStyleTest, AuditPointsAnElementWithAnUnusableStyleAtTheStandardOne)
{
  const KyDbObjectId id = append(std::make_unique<QorDbMassElem>());
  QorDbMassElem* element = nullptr;
  ASSERT_EQ(QorDbMassElem::open(element, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_EQ(element->setStyleId(someObjectId(mDb)), Kymo::eOk);
  {
    QorPrintedText printed;
    // With false the audit counts the bad style as one error and leaves it. The second audit, with
    // true, therefore meets the same bad id and replaces it.
    KyDbAuditInfo check(false);
    element->audit(&check);
    EXPECT_EQ(check.numErrors(), 1);
    EXPECT_EQ(element->styleId(), someObjectId(mDb));
  }
  QorPrintedText printed;
  KyDbAuditInfo fix(true);
  element->audit(&fix);
  EXPECT_EQ(fix.numFixes(), 1);
  EXPECT_EQ(element->styleId(), qorStandardMassElemStyleId(&mDb));
  element->close();
}

TEST_F(QorMassElemStyleTest, AnOlderRecordWithoutAStyleTakesTheStandardStyle)
{
  QorImpMassElemBox source;
  KyDbQdfMemoryFiler older(KyDb::kCopyFiler, &mDb);
  // The qualified call writes the body level alone and skips the mass-element and box levels,
  // which are then written by hand: 39 for the mass element with no style id after it, 40 for the
  // box, then width, depth and height.
  source.QorImpBody::qdfOutFields(&older);
  older.writeInt16(39);
  older.writeInt16(40);
  for (const double size : {2.0, 3.0, 4.0})
    older.writeDouble(size);
  // The element is added to the drawing because the reader needs a database in which to find the
  // standard style.
  KyDbOpenGuard<QorDbMassElem> element(append(std::make_unique<QorDbMassElem>()),
                                       KyDbOpenMode::eForWrite);
  ASSERT_TRUE(element);
  auto* imp = QorImpMassElemBox::cast(element->imp());
  ASSERT_NE(imp, nullptr);
  // A different style is set first, so the standard one found after reading cannot be a leftover.
  ASSERT_EQ(imp->setStyleId(someObjectId(mDb)), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, older.buffer());
  ASSERT_EQ(imp->qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(imp->version(), 40);
  EXPECT_EQ(imp->styleId(), qorStandardMassElemStyleId(&mDb));
  // The height is the last value written. Reading 4.0 shows the reader did not look for a style id
  // at level 39, which would have shifted the sizes.
  EXPECT_EQ(imp->height(), 4.0);
}

} // namespace
