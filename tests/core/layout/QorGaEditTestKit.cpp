// QorGaEditTestKit.cpp - the sized test assembly, the placing infill and the
// columns-of-rows style.
#include "QorGaEditTestKit.h"

#include <numbers>

#include <gtest/gtest.h>

#include "KyDbCircle.h"
#include "KyDbDictionary.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorFilingConvention.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGridAssemblyCells.h"

// Gives the layout tests an assembly whose length, height and base arc are plain settable numbers,
// together with the style that lays it out. The component set and the grid definition are built
// apart and meet only through ids, so the two builders have to agree on them. The fixture
// registers the test classes first, then files a style, appends an assembly that uses it and lays
// it out. Later resizes go through the assembly's imp, which marks itself for a new layout.
KYRX_DEFINE_MEMBERS(QorTestBoxAssemblyImp, QorImpGridAssembly, 40,
                    []() -> KyRxObject* { return new QorTestBoxAssemblyImp; })
KYRX_DEFINE_MEMBERS_DXF(
    QorTestBoxAssembly, QorDbGridAssembly, 23, 3, 893,
    []() -> KyRxObject* { return new QorTestBoxAssembly; }, "QOR_TEST_BOX_ASSEMBLY",
    kQorCoreAppDescription)
KYRX_DEFINE_MEMBERS(QorTestPlacingInfill, QorGeNestedGridInfillDef, 40,
                    []() -> KyRxObject* { return new QorTestPlacingInfill; })

QorTestBoxAssembly::QorTestBoxAssembly() : QorDbGridAssembly(true)
{
  // boxImp() casts imp() statically, with no check of the class, so the imp installed here has to
  // be a QorTestBoxAssemblyImp.
  setImp(std::make_unique<QorTestBoxAssemblyImp>());
}

Kymo::ErrorStatus QorTestBoxAssemblyImp::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpGridAssembly::copyFrom(other); es != Kymo::eOk)
    return es;
  // The cast answers null for a source of another class; the size then stays as it was and the
  // copy still succeeds with the base part.
  if (const auto* source = QorTestBoxAssemblyImp::cast(other)) {
    mLength = source->mLength;
    mHeight = source->mHeight;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorTestBoxAssemblyImp::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpGridAssembly::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // Native fields carry no names, so qdfInFields has to read length and height in this same order,
  // after the base fields.
  filer->writeDouble(mLength);
  return filer->writeDouble(mHeight);
}

Kymo::ErrorStatus QorTestBoxAssemblyImp::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpGridAssembly::qdfInFields(filer); es != Kymo::eOk)
    return es;
  filer->readDouble(&mLength);
  filer->readDouble(&mHeight);
  return filer->filerStatus();
}

void QorTestBoxAssemblyImp::setSize(double length, double height)
{
  // A failed ASSERT returns from this method, so an imp that is not open for write keeps its old
  // size.
  ASSERT_EQ(assertWriteEnabled(), Kymo::eOk);
  mLength = length;
  mHeight = height;
  // Marks the layout as stale; resize() relies on this when it closes the assembly.
  setNeedsUpdate(true);
}

// Sets the two fields and nothing else: copyFrom and the filing methods carry length and height,
// not the arc.
void QorTestBoxAssemblyImp::setArcBase(double radius, bool clockwise)
{
  mArcRadius = radius;
  mArcClockwise = clockwise;
}

std::unique_ptr<KyDbCurve> QorTestBoxAssemblyImp::createCurve() const
{
  if (mArcRadius == 0.0)
    return QorImpGridAssembly::createCurve();
  // Seen along -Z the arc's angles run the other way round.
  const double side = mArcClockwise ? -1.0 : 1.0;
  const double start = -side * std::numbers::pi / 2;
  // For a radius of 1000 the centre is (0, 1000) with a start of -pi/2, or (0, -1000) with a start
  // of +pi/2 when clockwise, so that both arcs begin at the origin. The default length of 3000
  // then sweeps 3000 / 1000 = 3 radians.
  return std::make_unique<KyDbArc>(KyGePoint3d(0, side * mArcRadius, 0), KyGeVector3d(0, 0, side),
                                   mArcRadius, start, start + mLength / mArcRadius);
}

namespace {
// The initializer does the work: it registers the environment before main runs the tests, and
// GoogleTest owns the object from then on.
const auto* const gGaEditEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorGridAssemblyEditTest", QOR_CORE_TEXTS));

std::unique_ptr<QorGeNestedGridDivisionDivideBy> divideBy(int count, bool alongY)
{
  auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
  // The cell count is 16 bits wide, so a count outside 0 to 65535 would wrap in the cast.
  division->setCellCount(static_cast<std::uint16_t>(count));
  division->setMeasuresAlongCurve(alongY);
  return division;
}
} // namespace

// No ids are set here, so the order of the adds has to match the constants in the header: placing
// 1, plain 2, columns 3, rows 4.
std::unique_ptr<QorGaComponentSet> qorTestColumnsOfRowsSet(int columns, int rows)
{
  auto set = std::make_unique<QorGaComponentSet>();
  set->addInfill(std::make_unique<QorTestPlacingInfill>());
  set->addInfill(std::make_unique<QorGeNestedGridInfillDef>());
  set->addDivision(divideBy(columns, false));
  set->addDivision(divideBy(rows, true));
  return set;
}

std::unique_ptr<QorGeGridAssemblyDef> qorTestColumnsOfRows()
{
  // Built from the inside out, because the rows grid is moved into the column's assignment, which
  // is moved into the root.
  auto rows = std::make_unique<QorGeNestedGridDef>();
  rows->setDivisionId(kQorTestRows);
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setId(2);
  cell->setInfillId(kQorTestPlacing);
  // A default assignment with no listed ones serves whatever number of rows the component set asks
  // for; the columns below work the same way.
  rows->setDefaultCellAssignment(std::move(cell));
  auto root = std::make_unique<QorGeNestedGridDef>();
  root->setDivisionId(kQorTestColumns);
  auto column = std::make_unique<QorGeNgCellAssignment>();
  column->setId(1);
  column->setNestedGrid(std::move(rows));
  root->setDefaultCellAssignment(std::move(column));
  return root;
}

void QorGaEditTest::SetUpTestSuite()
{
  // The static's initializer runs once per process, even when several suites derived from this
  // fixture call this function.
  static const bool registered = [] {
    QorTestBoxAssemblyImp::rxInit();
    QorTestBoxAssembly::rxInit();
    QorTestPlacingInfill::rxInit();
    // Comes after the rxInit calls, so that the three test classes are part of the hierarchy being
    // built.
    kyrxBuildClassHierarchy();
    return true;
  }();
  (void)registered;
}

KyDbObjectId QorGaEditTest::addAssembly(bool own, int columns, int rows)
{
  {
    // The inner block closes the dictionary again before the assembly is appended to the drawing.
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    auto style = std::make_unique<QorDbGridAssemblyStyle>();
    style->setGridDefinition(qorTestColumnsOfRows());
    style->setComponentSet(qorTestColumnsOfRowsSet(columns, rows));
    // mStyle receives the id of the filed style, which setStyleId needs just below.
    EXPECT_EQ(named->setAt("COLUMNS", std::move(style), mStyle), Kymo::eOk);
  }
  auto assembly = std::make_unique<QorTestBoxAssembly>();
  assembly->setStyleId(mStyle);
  if (own) {
    assembly->setGridDefinition(qorTestColumnsOfRows());
    assembly->setComponentSet(qorTestColumnsOfRowsSet(columns, rows));
  }
  const KyDbObjectId id = append(std::move(assembly));
  KyDbOpenGuard<QorDbGridAssembly> placed(id, KyDbOpenMode::eForWrite);
  // Laid out explicitly, so that callers find the cells in place as soon as they have the id.
  EXPECT_EQ(placed->updateLayout(), Kymo::eOk);
  return id;
}

void QorGaEditTest::resize(KyDbObjectId assembly, double length, double height)
{
  KyDbOpenGuard<QorTestBoxAssembly> opened(assembly, KyDbOpenMode::eForWrite);
  // Returns before the guard is dereferenced if the assembly could not be opened.
  ASSERT_TRUE(opened);
  opened->boxImp()->setSize(length, height);
}
