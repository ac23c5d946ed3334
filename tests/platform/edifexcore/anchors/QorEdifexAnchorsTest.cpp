// QorEdifexAnchorsTest.cpp - the library's further anchors: a wall anchor
// follows walls only and carries its wall and axis settings through both
// formats, and the style infill its style in both.
#include <gtest/gtest.h>

#include "QorCurtainWallGridParts.h"
#include "QorDbMassElem.h"
#include "QorDbWall.h"
#include "QorEdifexAnchors.h"
#include "QorEdifexTestDrawing.h"
#include "QorLibraryClassChecks.h"
#include "QorOpeningStyles.h"

namespace {

class QorEdifexAnchorsTest : public QorEdifexTestDrawing {
protected:
  // Takes the entity over and answers its id in the drawing's model space. The check is an EXPECT
  // because a fatal ASSERT can only stand in a function returning void.
  KyDbObjectId append(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, &mDb), Kymo::eOk);
    return id;
  }
  // The wall runs 4000 along the x axis from the origin, so the offset of 1250 used below falls
  // within its length.
  KyDbObjectId addWall()
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(&mDb);
    EXPECT_EQ(wall->setLine({0, 0, 0}, {4000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
    return append(std::move(wall));
  }
  /// The object read back from its DXF and from its native record, each
  /// filed again as DXF text.
  template <class T> void expectBothFormatsKeep(const T& source)
  {
    // The source's DXF text is the yardstick for both copies, the native one included, so two
    // objects count as equal when they file the same groups.
    const std::string dxf = qorCopyDxfOf(source, &mDb);
    KyDbDxfMemoryFiler dxfIn(KyDb::kCopyFiler, &mDb, qorCopyDxfItemsOf(source, &mDb));
    T fromDxf;
    // A failed ASSERT leaves only this helper. The calling test goes on with its next line.
    ASSERT_EQ(fromDxf.dxfInFields(&dxfIn), Kymo::eOk) << dxfIn.errorMessage();
    EXPECT_EQ(qorCopyDxfOf(fromDxf, &mDb), dxf);
    KyDbQdfMemoryFiler qdfIn(KyDb::kCopyFiler, &mDb, qorCopyQdfOf(source, &mDb));
    T fromQdf;
    ASSERT_EQ(fromQdf.qdfInFields(&qdfIn), Kymo::eOk) << qdfIn.errorMessage();
    // The reader must take exactly what the writer filed. Bytes left over mean the two disagree
    // about the record, even where the fields read so far look right.
    EXPECT_EQ(qdfIn.bytesRemaining(), 0u);
    EXPECT_EQ(qorCopyDxfOf(fromQdf, &mDb), dxf);
  }
};

TEST_F(QorEdifexAnchorsTest, AWallAnchorFollowsWallsOnly)
{
  const KyDbObjectId wall = addWall();
  const KyDbObjectId mass = append(std::make_unique<QorDbMassElem>());
  QorDbAnchorEntToWall anchor;
  ASSERT_EQ(anchor.setCurve(wall), Kymo::eOk);
  // The mass element is a real object of the same drawing, so only its class can be the reason for
  // the refusal. A null id gets the same answer.
  EXPECT_EQ(anchor.setCurve(mass), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor.setCurve(KyDbObjectId()), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor.wallId(), wall) << "a refusal keeps the wall";
}

TEST_F(QorEdifexAnchorsTest, TheWallAnchorsKeepTheirWallAndSettingsInBothFormats)
{
  const KyDbObjectId wall = addWall();
  // Taking the common base lets one set of values serve all three anchor classes. The offsets
  // 1250, -40 and 900 differ by axis, so axes swapped in filing would show.
  auto fill = [&](QorDbAnchorEntToCurve& anchor) {
    ASSERT_EQ(anchor.setCurve(wall), Kymo::eOk);
    anchor.xAnchor().setOffset(1250.0);
    anchor.yAnchor().setBaseReference(1);
    anchor.yAnchor().setOffset(-40.0);
    anchor.zAnchor().setObjectJustification(0);
    anchor.zAnchor().setOffset(900.0);
  };
  {
    SCOPED_TRACE("any object on a wall");
    QorDbAnchorEntToWall anchor;
    fill(anchor);
    expectBothFormatsKeep(anchor);
    // The comparison of copies would also hold if the wall were left out of every record alike.
    // Looking for its handle, written after a #, shows that the reference is really there.
    EXPECT_NE(qorCopyDxfOf(anchor, &mDb).find("#" + std::to_string(wall.handle().value())),
              std::string::npos)
        << "the wall is filed";
  }
  {
    SCOPED_TRACE("a window assembly in its wall");
    QorDbAnchorWindowAssemblyToWall anchor;
    fill(anchor);
    expectBothFormatsKeep(anchor);
  }
  {
    SCOPED_TRACE("an element along a curve");
    QorDbAnchorElemToCurve anchor;
    fill(anchor);
    expectBothFormatsKeep(anchor);
  }
}

TEST_F(QorEdifexAnchorsTest, AWindowAssemblyAnchorIsAnOpeningsWallAnchor)
{
  // The wall's cuts and the opening commands look for opening anchors.
  QorDbAnchorWindowAssemblyToWall anchor;
  // The cast goes by class, so this holds only while the window assembly's anchor derives from the
  // opening anchor. The general wall anchor below must answer null, or the check would prove
  // nothing.
  EXPECT_NE(QorDbAnchorOpeningBaseToWall::cast(&anchor), nullptr);
  QorDbAnchorEntToWall other;
  EXPECT_EQ(QorDbAnchorOpeningBaseToWall::cast(&other), nullptr);
}

TEST_F(QorEdifexAnchorsTest, AStyleInfillKeepsItsStyleInBothFormats)
{
  QorDictDoorStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId style;
  ASSERT_EQ(styles.setAt("Hinged", std::make_unique<QorDbDoorStyle>(), &style), Kymo::eOk);
  QorGaStyleInfillDef infill;
  ASSERT_EQ(infill.setStyleId(style), Kymo::eOk);
  expectBothFormatsKeep(infill);
  // The helper compared texts only. Reading the infill once more lets the id itself be compared
  // with that of the style in the dictionary.
  KyDbDxfMemoryFiler dxfIn(KyDb::kCopyFiler, &mDb, qorCopyDxfItemsOf(infill, &mDb));
  QorGaStyleInfillDef fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxfIn), Kymo::eOk) << dxfIn.errorMessage();
  EXPECT_EQ(fromDxf.styleId(), style);
  // The record handed over as filed: the reader keeps it.
  KyDbQdfMemoryFiler qdfIn(KyDb::kCopyFiler, &mDb, qorCopyQdfOf(infill, &mDb));
  QorGaStyleInfillDef fromQdf;
  ASSERT_EQ(fromQdf.qdfInFields(&qdfIn), Kymo::eOk) << qdfIn.errorMessage();
  EXPECT_EQ(fromQdf.styleId(), style);
}

} // namespace
