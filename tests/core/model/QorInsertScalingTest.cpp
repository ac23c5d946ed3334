// QorInsertScalingTest.cpp - inserted objects rescaled to the receiving
// drawing's units and annotation sizes.
#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyDbMaterial.h"
#include "KyDbSymbolTable.h"
#include "KyDbText.h"
#include "QorInsertScaling.h"
#include "QorSpaces.h"
#include "QorUnitType.h"

namespace {

class QorInsertScalingTest : public ::testing::Test {
protected:
  KyDbObjectId addLine(const KyGePoint3d& start, const KyGePoint3d& end)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::make_unique<KyDbLine>(start, end), id, &dst), Kymo::eOk);
    return id;
  }
  /// A block with one attribute definition; its id and the definition's go to `ids`.
  KyDbObjectId addTaggedBlock(KyDbObjectIdArray& ids)
  {
    KyDbOpenGuard<KyDbSymbolTable> table(dst.blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName("Tag");
    KyDbObjectId blockId;
    EXPECT_EQ(table->add(std::move(block), blockId), Kymo::eOk);
    table.close();
    KyDbOpenGuard<KyDbBlockTableRecord> opened(blockId, KyDbOpenMode::eForWrite);
    auto definition = std::make_unique<KyDbAttributeDefinition>();
    definition->setTag("NO");
    KyDbObjectId definitionId;
    EXPECT_EQ(qorAppendToBlock(std::move(definition), definitionId, opened.get()), Kymo::eOk);
    ids.push_back(blockId);
    ids.push_back(definitionId);
    return blockId;
  }
  KyDbObjectId addReference(KyDbObjectId block, double scale, KyDbObjectIdArray& ids)
  {
    auto reference = std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), block);
    reference->setScaleFactors(KyGeScale3d(scale));
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(reference), id, &dst), Kymo::eOk);
    ids.push_back(id);
    return id;
  }
  static double xScaleOf(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbBlockReference> reference(id, KyDbOpenMode::eForRead);
    return reference ? reference->scaleFactors().sx : 0.0;
  }
  static KyGePoint3d endOf(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
    return line ? line->endPoint() : KyGePoint3d();
  }
  KyDbDatabase src, dst;
};

TEST_F(QorInsertScalingTest, MetricIntoImperialScalesByExactlyOneInchPer25Point4Millimetres)
{
  src.setInsbase(KyGePoint3d(100, 0, 0));
  dst.setInsbase(KyGePoint3d(7, 7, 0));
  KyDbObjectIdArray ids{addLine({0, 0, 0}, {254, 50.8, 0})};
  const QorInsertScales scales{QorUnitCode::kMillimeter, QorUnitCode::kInch, 1, 1, 2.5, 0.1};
  ASSERT_EQ(qorRescaleInsertedObjectsToUnits(scales, &src, &dst, ids), Kymo::eOk);
  const KyGePoint3d end = endOf(ids[0]);
  EXPECT_DOUBLE_EQ(end.x, 10.0);
  EXPECT_DOUBLE_EQ(end.y, 2.0);
  // Both drawings keep their insertion base points.
  EXPECT_EQ(src.insbase(), KyGePoint3d(100, 0, 0));
  EXPECT_EQ(dst.insbase(), KyGePoint3d(7, 7, 0));
}

TEST_F(QorInsertScalingTest, AnnotationBlocksTakeTheReceivingAnnotationHeight)
{
  KyDbObjectIdArray ids;
  const KyDbObjectId block = addTaggedBlock(ids);
  const KyDbObjectId atAnnotation = addReference(block, 6, ids);
  const KyDbObjectId atText = addReference(block, 0.125, ids);
  const KyDbObjectId other = addReference(block, 5, ids);
  const QorInsertScales scales{QorUnitCode::kInch, QorUnitCode::kInch, 48, 96, 0.125, 0.125};
  ASSERT_EQ(qorRescaleInsertedObjects(scales, &src, &dst, ids), Kymo::eOk);
  EXPECT_DOUBLE_EQ(xScaleOf(atAnnotation), 12.0);
  EXPECT_DOUBLE_EQ(xScaleOf(atText), 12.0);
  EXPECT_DOUBLE_EQ(xScaleOf(other), 5.0);
}

TEST_F(QorInsertScalingTest, AnnotationBlocksOfOtherUnitsMoveButKeepTheirContents)
{
  KyDbObjectIdArray ids;
  const KyDbObjectId block = addTaggedBlock(ids);
  const KyDbObjectId annotation = addReference(block, 6, ids);
  const KyDbObjectId plain = addReference(block, 5, ids);
  const QorInsertScales scales{QorUnitCode::kFoot, QorUnitCode::kInch, 48, 48, 0.125, 0.125};
  ASSERT_EQ(qorRescaleInsertedObjectsToUnits(scales, &src, &dst, ids), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockReference> moved(annotation, KyDbOpenMode::eForRead);
  EXPECT_DOUBLE_EQ(moved->position().x, 120.0);
  EXPECT_DOUBLE_EQ(moved->scaleFactors().sx, 6.0);
  // A plain reference moves with the unit; its block's entities scale themselves.
  KyDbOpenGuard<KyDbBlockReference> left(plain, KyDbOpenMode::eForRead);
  EXPECT_DOUBLE_EQ(left->position().x, 120.0);
  EXPECT_DOUBLE_EQ(left->scaleFactors().sx, 5.0);
}

TEST_F(QorInsertScalingTest, EqualHeightsLeaveAnnotationBlocksAlone)
{
  KyDbObjectIdArray ids;
  const KyDbObjectId block = addTaggedBlock(ids);
  const KyDbObjectId reference = addReference(block, 6, ids);
  const QorInsertScales scales{
      QorUnitCode::kInch, QorUnitCode::kInch, 48, 48.000000001, 0.125, 0.125};
  ASSERT_EQ(qorRescaleInsertedObjects(scales, &src, &dst, ids), Kymo::eOk);
  EXPECT_DOUBLE_EQ(xScaleOf(reference), 6.0);
}

TEST_F(QorInsertScalingTest, AMapPlacedByHandShrinksWithTheUnit)
{
  auto made = std::make_unique<KyDbMaterial>();
  KyDbMaterialColor color;
  KyDbMaterialMap map;
  map.source = KyDbMaterialMap::kFile;
  map.fileName = "brick.png";
  map.mapper.setAutoTransform(KyDbMaterialMapper::kNone);
  ASSERT_EQ(made->setDiffuse(color, map), Kymo::eOk);
  KyDbObjectId id;
  ASSERT_EQ(dst.addObject(std::move(made), id), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbMaterial> material(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(qorRescaleMaterialMapping(material.get(), 4.0), Kymo::eOk);
  }
  KyDbOpenGuard<KyDbMaterial> material(id, KyDbOpenMode::eForRead);
  material->diffuse(color, map);
  EXPECT_DOUBLE_EQ(map.mapper.transform()(0, 0), 0.25);
}

TEST_F(QorInsertScalingTest, NothingChangesWithoutBothDrawingsOrForEqualUnits)
{
  const KyDbObjectIdArray ids{addLine({0, 0, 0}, {1, 0, 0})};
  const QorInsertScales metric{QorUnitCode::kMillimeter, QorUnitCode::kInch, 1, 1, 1, 1};
  EXPECT_EQ(qorRescaleInsertedObjectsToUnits(metric, nullptr, &dst, ids), Kymo::eInvalidInput);
  EXPECT_EQ(qorRescaleInsertedObjects(metric, &src, nullptr, ids), Kymo::eInvalidInput);
  const QorInsertScales same{QorUnitCode::kInch, QorUnitCode::kInch, 1, 1, 1, 1};
  EXPECT_EQ(qorRescaleInsertedObjectsToUnits(same, &src, &dst, ids), Kymo::eOk);
  EXPECT_EQ(endOf(ids[0]), KyGePoint3d(1, 0, 0));
}

} // namespace
