// QorCurtainWallTest.cpp - curtain walls, units and window assemblies on
// core's grid assembly: the Standard default grid straight and on an arc,
// cells under a stepped roof line, refusals that change nothing, styled
// infills, the rise test, filing through both formats, copies and undo, and
// damaged records.
#include <cmath>
#include <functional>
#include <numbers>

#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc3d.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallStyles.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDesc.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGaComponentSet.h"
#include "QorGridAssemblyCells.h"
#include "QorSpaces.h"

namespace {

class QorCurtainWallTest : public QorEdifexTestDrawing {
protected:
  KyDbObjectId standardStyle()
  {
    QorDictCurtainWallLayoutStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    return styles.getStandardRecordId();
  }
  /// A laid-out wall of the Standard style; `arc` bends the same length into a quarter circle.
  KyDbObjectId addWall(bool arc = false, std::unique_ptr<QorWallCutLine> roof = nullptr)
  {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    if (arc) {
      const double radius = 3000.0 / (std::numbers::pi / 2.0);
      const KyGeCircArc3d quarter(KyGePoint3d(0, radius, 0), KyGeVector3d::kZAxis,
                                  KyGeVector3d::kXAxis, radius, -std::numbers::pi / 2.0, 0.0);
      EXPECT_EQ(wall->setArcBaseline(quarter, KyGeVector3d::kZAxis), Kymo::eOk);
    } else {
      EXPECT_EQ(wall->setBaseline({0, 0, 0}, {3000, 0, 0}), Kymo::eOk);
    }
    EXPECT_EQ(wall->setBaseHeight(2500.0), Kymo::eOk);
    EXPECT_EQ(wall->setStyleId(standardStyle()), Kymo::eOk);
    if (roof)
      EXPECT_EQ(wall->setRoofLine(std::move(roof)), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
    KyDbOpenGuard<QorDbCurtainWallLayout> placed(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(placed->update(), Kymo::eOk);
    return id;
  }
};

struct CellBox {
  double minX, maxX, minY, maxY;
};

std::vector<CellBox> cellsOf(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
  std::vector<CellBox> boxes;
  for (int i = 0; wall && i < wall->assemblyImp()->cellCount(); ++i)
    if (const QorGridAssemblyCell* cell = wall->assemblyImp()->cellAt(i))
      boxes.push_back({cell->minX(), cell->maxX(), cell->minY(), cell->maxY()});
  return boxes;
}

TEST_F(QorCurtainWallTest, Probe)
{
  for (bool arc : {false, true}) {
    const KyDbObjectId id = addWall(arc);
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    printf("arc %d cells %d edges %d length %g\n", arc, wall->assemblyImp()->cellCount(),
           wall->assemblyImp()->edgeCount(), wall->length());
    wall.close();
    for (auto c : cellsOf(id))
      printf("  %g %g %g %g\n", c.minX, c.maxX, c.minY, c.maxY);
  }
}

} // namespace
