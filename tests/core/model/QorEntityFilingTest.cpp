// QorEntityFilingTest.cpp - host texts, attributes and entity properties
// kept inside family records: round trips and damaged records.
#include <gtest/gtest.h>

#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "QorEntityFiling.h"

namespace {

// Each test writes a source entity to a memory filer, reads the bytes into a newly appended entity
// and compares the two. SetUp() puts one filled attribute into model space, and the tests reach it
// through mSourceId, opening it for reading only while it is written out.
class QorEntityFiling : public ::testing::Test {
protected:
  // Layer, linetype and style ids only hold for entities in the drawing.
  template <class T> KyDbObjectId append()
  {
    // Model space is open for writing only until the helper returns, so append() can be called
    // repeatedly. The caller gets just the id and opens the new entity itself.
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(space->appendKyDbEntity(id, std::make_unique<T>()), Kymo::eOk);
    return id;
  }

  void SetUp() override
  {
    mSourceId = append<KyDbAttribute>();
    KyDbOpenGuard<KyDbAttribute> source(mSourceId, KyDbOpenMode::eForWrite);
    // Guards the dereference below. A fatal failure in SetUp() also makes googletest skip the test
    // body.
    ASSERT_TRUE(source);
    fill(*source.get());
  }

  // Like fields get different values, such as 1, 2, 3 for the position and 4, 5, 6 for the
  // alignment point, so that a reader that swaps two of them is caught.
  void fill(KyDbAttribute& source)
  {
    source.setColorIndex(3);
    source.setLayer(mDb.layerZero());
    source.setLinetype(mDb.continuousLinetype());
    source.setHorizontalMode(KyDbText::kTextCenter);
    source.setVerticalMode(KyDbText::kTextTop);
    source.setPosition({1, 2, 3});
    source.setAlignmentPoint({4, 5, 6});
    source.setNormal({0, 1, 0});
    source.setThickness(0.5);
    source.setOblique(0.25);
    source.setRotation(std::numbers::pi / 3);
    source.setHeight(2.5);
    source.setWidthFactor(0.8);
    source.setTextString("Raum 1.04");
    source.setTextStyle(mDb.textstyle());
    // Only the X flag is set; expectSameText() checks both, which shows up a mix-up of the two.
    source.mirrorInX(true);
    // The tag, visibility and field length are left out of expectSameText(), which also serves
    // plain texts; the attribute test checks them itself.
    source.setTag("ROOM");
    source.setInvisible(true);
    source.setFieldLength(12);
  }

  // Takes the base class so that texts and attributes share it. Numbers are compared exactly, even
  // pi / 3, so the record has to keep every bit of a double.
  void expectSameText(const KyDbText& read) const
  {
    EXPECT_EQ(read.colorIndex(), 3);
    EXPECT_EQ(read.layerId(), mDb.layerZero());
    EXPECT_EQ(read.linetypeId(), mDb.continuousLinetype());
    EXPECT_EQ(read.horizontalMode(), KyDbText::kTextCenter);
    EXPECT_EQ(read.verticalMode(), KyDbText::kTextTop);
    EXPECT_TRUE(read.position().isEqualTo({1, 2, 3}));
    EXPECT_TRUE(read.alignmentPoint().isEqualTo({4, 5, 6}));
    EXPECT_TRUE(read.normal().isEqualTo({0, 1, 0}));
    EXPECT_EQ(read.thickness(), 0.5);
    EXPECT_EQ(read.oblique(), 0.25);
    EXPECT_EQ(read.rotation(), std::numbers::pi / 3);
    EXPECT_EQ(read.height(), 2.5);
    EXPECT_EQ(read.widthFactor(), 0.8);
    EXPECT_EQ(read.textString(), "Raum 1.04");
    EXPECT_EQ(read.textStyle(), mDb.textstyle());
    EXPECT_TRUE(read.isMirroredInX());
    EXPECT_FALSE(read.isMirroredInY());
  }

  KyDbDatabase mDb;
  KyDbObjectId mSourceId;
};

TEST_F(QorEntityFiling, TextRoundTrips)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  // The temporary guard lives until the end of the full expression, so the source stays open
  // during the call and is closed right after. The source is an attribute, written here through
  // its text part only.
  ASSERT_EQ(
      qorQdfOutText(&filer, *KyDbOpenGuard<KyDbText>(mSourceId, KyDbOpenMode::eForRead).get()),
      Kymo::eOk);
  // Writing left the filer at the end; reading has to start again from the first byte.
  filer.rewind();
  KyDbOpenGuard<KyDbText> read(append<KyDbText>(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(qorQdfInText(&filer, *read.get()), Kymo::eOk);
  // Nothing left over means the reader took exactly the fields the writer put out.
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  expectSameText(*read.get());
}

TEST_F(QorEntityFiling, AttributeRoundTripsWithTagAndFieldLength)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(qorQdfOutAttribute(
                &filer, *KyDbOpenGuard<KyDbAttribute>(mSourceId, KyDbOpenMode::eForRead).get()),
            Kymo::eOk);
  filer.rewind();
  KyDbOpenGuard<KyDbAttribute> read(append<KyDbAttribute>(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(qorQdfInAttribute(&filer, *read.get()), Kymo::eOk);
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  expectSameText(*read.get());
  EXPECT_EQ(read->tag(), "ROOM");
  EXPECT_TRUE(read->isInvisible());
  EXPECT_EQ(read->fieldLength(), 12);
}

TEST_F(QorEntityFiling, PropertiesRecordIsColourLayerLinetype)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(qorQdfOutEntityProperties(
                &filer, *KyDbOpenGuard<KyDbEntity>(mSourceId, KyDbOpenMode::eForRead).get()),
            Kymo::eOk);
  // The record is 2 + 2 * 8 = 18 bytes: a 16-bit colour and two 64-bit ids, with nothing in
  // between.
  EXPECT_EQ(filer.buffer().size(), sizeof(std::uint16_t) + 2 * sizeof(std::uint64_t));
  filer.rewind();
  // The properties of an attribute are read into a plain text, so the record isn't tied to one
  // kind of entity.
  KyDbOpenGuard<KyDbText> read(append<KyDbText>(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(qorQdfInEntityProperties(&filer, *read.get()), Kymo::eOk);
  EXPECT_EQ(read->colorIndex(), 3);
  EXPECT_EQ(read->layerId(), mDb.layerZero());
  EXPECT_EQ(read->linetypeId(), mDb.continuousLinetype());
}

TEST_F(QorEntityFiling, TruncatedRecordLeavesTheEntityAsItWas)
{
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &mDb);
  qorQdfOutAttribute(&out, *KyDbOpenGuard<KyDbAttribute>(mSourceId, KyDbOpenMode::eForRead).get());
  const std::vector<std::uint8_t> bytes = out.buffer();
  // The lengths run from no data to one byte short. The last is the strictest: nearly all fields
  // can be read, so the reader must hold back every change until the whole record is in.
  for (std::size_t length : {std::size_t{0}, std::size_t{1}, bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    // A new attribute for each length, so that one failed read can't affect the next check.
    KyDbOpenGuard<KyDbAttribute> read(append<KyDbAttribute>(), KyDbOpenMode::eForWrite);
    read->setTextString("kept");
    EXPECT_NE(qorQdfInAttribute(&in, *read.get()), Kymo::eOk);
    EXPECT_EQ(read->textString(), "kept");
    EXPECT_TRUE(read->tag().empty());
    // This height and the colour below are what the new attribute had before the read, unlike the
    // 2.5 and 3 in the record.
    EXPECT_EQ(read->height(), 1.0);
    EXPECT_EQ(read->colorIndex(), 256);
  }
}

} // namespace
