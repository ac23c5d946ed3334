// QorGridAssemblyCurvedBaseTest.cpp - a grid assembly on an arc lays its
// columns out along the arc: a count divides the arc's length, a fixed size
// is the chord between two column lines, and rows stay straight measures.
#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

#include "QorGaComponentSet.h"
#include "QorGaEditTestKit.h"
#include "QorGeNestedGridDivision.h"
#include "QorGridAssemblyCells.h"

namespace {

/// A quarter circle of the assembly's 3000 length.
const double kRadius = 6000 / std::numbers::pi;

/// The length along an arc of radius r whose chord is c.
double alongArc(double r, double c)
{
  return r == 0 ? c : 2 * r * std::asin(c / (2 * r));
}

struct CurvedCase {
  const char* name;
  double radius;
  bool clockwise;
  /// Columns and rows of a fixed size (1000 and 800) instead of 3 by 2.
  bool fixedSize;
};

const CurvedCase kCurvedCases[] = {
    {"countOnCounterClockwiseArc", kRadius, false, false},
    {"countOnClockwiseArc", kRadius, true, false},
    {"sizeOnCounterClockwiseArc", kRadius, false, true},
    {"sizeOnClockwiseArc", kRadius, true, true},
    {"sizeOnStraightBase", 0.0, false, true},
};

std::unique_ptr<QorGeNestedGridDivisionRepeat> repeat(double size, bool alongY)
{
  auto division = std::make_unique<QorGeNestedGridDivisionRepeat>();
  division->setFixedCellSize(size);
  division->setMeasuresAlongCurve(alongY);
  return division;
}

class QorGaCurvedBase : public QorGaEditTest, public ::testing::WithParamInterface<CurvedCase> {};

TEST_P(QorGaCurvedBase, ColumnsAreMeasuredAlongTheArcAndRowsStraight)
{
  const CurvedCase& c = GetParam();
  const KyDbObjectId id = addAssembly(true);
  {
    KyDbOpenGuard<QorTestBoxAssembly> opened(id, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(opened);
    opened->boxImp()->setArcBase(c.radius, c.clockwise);
    if (c.fixedSize) {
      QorGaComponentSet* set = opened->componentSet();
      ASSERT_EQ(set->replaceDivisionAt(0, repeat(1000, false)), Kymo::eOk);
      ASSERT_EQ(set->replaceDivisionAt(1, repeat(800, true)), Kymo::eOk);
    }
    ASSERT_EQ(opened->updateLayout(), Kymo::eOk);
  }
  // A count shares the arc's length out; a size is the chord between lines.
  const double column = c.fixedSize ? alongArc(c.radius, 1000) : 1000;
  const std::vector<double> columnStarts{0, column, 2 * column};
  const std::vector<double> rowStarts =
      c.fixedSize ? std::vector<double>{0, 800, 1600} : std::vector<double>{0, 1000};
  KyDbOpenGuard<QorTestBoxAssembly> laid(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(laid);
  const QorTestBoxAssemblyImp& imp = *laid->boxImp();
  int cells = 0;
  for (int i = 0; i < imp.cellCount(); ++i) {
    const QorGridAssemblyCell* cell = imp.cellAt(i);
    const QorGeNgPath& path = cell->indexPath();
    if (path.size() != 3)
      continue;
    ++cells;
    SCOPED_TRACE(::testing::Message() << path[1] << "." << path[2]);
    ASSERT_LT(path[1], 3);
    ASSERT_LT(path[2], static_cast<int>(rowStarts.size()));
    EXPECT_NEAR(cell->minX(), columnStarts[path[1]], 1e-6);
    EXPECT_NEAR(cell->minY(), rowStarts[path[2]], 1e-6);
  }
  EXPECT_EQ(cells, static_cast<int>(3 * rowStarts.size()));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorGaCurvedBase, ::testing::ValuesIn(kCurvedCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
