// QorAnchorPlacementTest.h - what the anchor command tests share: walls,
// space boundaries and a curtain wall's cells to anchor to, and where an
// object stands.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorDbCurtainWallLayout.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbWall.h"
#include "QorDict.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGridAssemblyCells.h"

/// The handle of the object as it is typed to pick it.
inline std::string qorHandleAnswer(KyDbObjectId id)
{
  return "#" + id.handle().text();
}

class QorAnchorPlacementTest : public QorEdifexDocumentTest {
public:
  using QorEdifexDocumentTest::add;
  KyDbObjectId addWall(const KyGePoint3d& start, const KyGePoint3d& end)
  {
    auto wall = std::make_unique<QorDbWall>();
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    return add(std::move(wall));
  }
  /// A square space boundary 4000 wide with its lower left corner at the point.
  KyDbObjectId addSquareBoundary(double x, double y)
  {
    const KyGePoint2d corners[] = {{x, y}, {x + 4000, y}, {x + 4000, y + 4000}, {x, y + 4000}};
    auto boundary = std::make_unique<QorDbSpaceBoundary>();
    std::vector<QorBoundaryEdge> edges(4);
    for (std::size_t i = 0; i < 4; ++i)
      EXPECT_EQ(edges[i].setLine(corners[i], corners[(i + 1) % 4]), Kymo::eOk);
    EXPECT_EQ(boundary->appendEdges(edges), Kymo::eOk);
    return add(std::move(boundary));
  }
  KyGePoint3d locationOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo->location();
  }
  /// A curtain wall of the standard style 6000 long on the X axis; its
  /// first two cells are noted.
  void addCurtainWall()
  {
    QorDictCurtainWallLayoutStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.getAt(QorDict::standardName(), mCurtainWallStyle), Kymo::eOk);
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    wall->setDatabaseDefaults(drawing());
    ASSERT_EQ(wall->setStyleId(mCurtainWallStyle), Kymo::eOk);
    ASSERT_EQ(wall->setBaseline({0, 0, 0}, {6000, 0, 0}), Kymo::eOk);
    mCurtainWall = add(std::move(wall));
    KyDbOpenGuard<QorDbCurtainWallLayout> opened(mCurtainWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->update(), Kymo::eOk);
    ASSERT_GE(opened->assemblyImp()->cellCount(), 2);
    mCells[0] = opened->assemblyImp()->cellAt(0)->id();
    mCells[1] = opened->assemblyImp()->cellAt(1)->id();
  }

  KyDbObjectId mCurtainWallStyle;
  KyDbObjectId mCurtainWall;
  std::uint32_t mCells[2] = {};
};
