// QorRoofSlabConvertLineworkTest.cpp - closed polylines given to
// QorRoofSlabConvert become roof slabs, alone or beside a roof whose style
// question is answered with a name the drawing lacks.
#include "KyDbPolyline.h"
#include "QorEdifexModuleTest.h"
#include "QorRoofSlabTestDrawing.h"

namespace {

class QorRoofSlabConvertLineworkTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addSquarePolyline()
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    const KyGePoint2d corners[] = {{0, 0}, {4000, 0}, {4000, 3000}, {0, 3000}};
    for (unsigned i = 0; i < 4; ++i)
      EXPECT_EQ(polyline->addVertexAt(i, corners[i]), Kymo::eOk);
    polyline->setClosed(true);
    return add(std::move(polyline));
  }
  /// A hip roof over a 6000 square beside the polyline, no overhang.
  KyDbObjectId addRoof()
  {
    return add(qorTestHipRoof(drawing(), {{10000, 0}, {16000, 0}, {16000, 6000}, {10000, 6000}},
                              0.5, 0.0));
  }
  std::size_t roofSlabCount() const { return qorTestRoofSlabsIn(drawing()).size(); }
  static bool isThere(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    return entity.status() == Kymo::eOk;
  }
};

// A closed polyline becomes a roof slab, not a slab, and goes when asked;
// no style is asked without a roof.
TEST_F(QorRoofSlabConvertLineworkTest, AClosedPolylineBecomesARoofSlab)
{
  const KyDbObjectId polyline = addSquarePolyline();
  const std::string said =
      runCommand("QorRoofSlabConvert", {polyline.handle().text(), "", "Yes", "Direct", "Bottom"});
  EXPECT_EQ(roofSlabCount(), 1u) << said;
  EXPECT_FALSE(isThere(polyline)) << said;
  EXPECT_EQ(said.find("Roof slab style"), std::string::npos) << said;
}

// An unknown style name ends the roofs' part at once: the polyline is still
// converted and erased, the roof is kept and the question is not put again.
TEST_F(QorRoofSlabConvertLineworkTest, AnUnknownStyleKeepsTheRoofButConvertsThePolyline)
{
  const KyDbObjectId polyline = addSquarePolyline();
  const KyDbObjectId roof = addRoof();
  const std::string said =
      runCommand("QorRoofSlabConvert", {polyline.handle().text(), roof.handle().text(), "", "Yes",
                                        "Direct", "Bottom", "Nonesuch", "Standard"});
  EXPECT_EQ(roofSlabCount(), 1u) << said;
  EXPECT_FALSE(isThere(polyline)) << said;
  EXPECT_TRUE(isThere(roof)) << said;
  const std::size_t asked = said.find("Roof slab style");
  ASSERT_NE(asked, std::string::npos) << said;
  EXPECT_EQ(said.find("Roof slab style", asked + 1), std::string::npos) << said;
}

// Without a slab-base tool recorded for the drawing the tool's entry asks
// nothing and makes nothing.
TEST_F(QorRoofSlabConvertLineworkTest, TheToolEntryWithoutAToolDoesNothing)
{
  const KyDbObjectId polyline = addSquarePolyline();
  const std::string said = runCommand("QorRoofSlabToolToLinework",
                                      {polyline.handle().text(), "", "Yes", "Direct", "Bottom"});
  EXPECT_EQ(roofSlabCount(), 0u) << said;
  EXPECT_TRUE(isThere(polyline));
  EXPECT_EQ(said.find("Select polylines"), std::string::npos) << said;
}

} // namespace
