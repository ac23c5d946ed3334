// QorSlabReshapeTestDrawing.h - the slabs, walls, linework and solids that
// reshaping tests draw, and what they read back from the drawing.
#pragma once
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyDb2dPolyline.h"
#include "KyDb3dSolid.h"
#include "KyDbPolyline.h"
#include "QorDbSlabBase.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorSlabHelpers.h"

// Fixture that draws what the reshaping commands work on and reads the outcome back. An add helper
// builds its object in memory, sets it up, gives it to the drawing and returns the id; handle
// turns that id into the text a test feeds to a prompt. The readers reopen the object by id, so
// they see what a command left behind. Failed expectations inside a helper are reported without
// stopping the test.
class QorSlabReshapeTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addSlab(const std::vector<KyGePoint2d>& points, int kind = 0)
  {
    std::unique_ptr<QorDbSlabBase> slab;
    // The kind chooses the class of slab created, with 1 giving a roof slab. The outline is
    // completed before it is set, so the slab takes it in one step.
    EXPECT_EQ(qorCreateSlabObject(kind, slab), Kymo::eOk);
    QorSlabOutline outline;
    EXPECT_EQ(outline.addRing(QorSlabOutline::ringOf(points)), Kymo::eOk);
    EXPECT_EQ(slab->setOutline(outline), Kymo::eOk);
    return add(std::move(slab));
  }
  /// 6000 x 4000 at the origin.
  KyDbObjectId addFloor(int kind = 0)
  {
    return addSlab({{0, 0}, {6000, 0}, {6000, 4000}, {0, 4000}}, kind);
  }
  /// 200 wide, centred on its line, 2500 high.
  KyDbObjectId addWall(KyGePoint3d start, KyGePoint3d end)
  {
    auto wall = std::make_unique<QorDbWall>();
    // The defaults come before the explicit sizes, which then stand.
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200.0), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(2500.0), Kymo::eOk);
    // Centring puts the faces half the width to either side: a wall along x = 6000 has them at
    // 5900 and 6100, numbers on which the tests rely.
    EXPECT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
    return add(std::move(wall));
  }
  KyDbObjectId addPolyline(const std::vector<KyGePoint2d>& points, bool closed)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < points.size(); ++i)
      EXPECT_EQ(polyline->addVertexAt(i, points[i]), Kymo::eOk);
    // Closing is a flag, so callers don't repeat the first point at the end.
    polyline->setClosed(closed);
    return add(std::move(polyline));
  }
  KyDbObjectId add3dPolyline(const std::vector<KyGePoint3d>& points, bool closed)
  {
    return add(std::make_unique<KyDb3dPolyline>(points, closed));
  }
  /// A solid filling the box from the low corner by the sizes.
  KyDbObjectId addBox(const KyGePoint3d& low, double x, double y, double z)
  {
    auto solid = std::make_unique<KyDb3dSolid>();
    solid->setDatabaseDefaults(drawing());
    // The sizes are added to the low corner to get the opposite one, so they should be positive.
    EXPECT_EQ(solid->setBody({1, 2, 3}, KyDbExtents(low, low + KyGeVector3d(x, y, z))), Kymo::eOk);
    return add(std::move(solid));
  }
  QorSlabOutline outlineOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    // Returns a copy that stays valid after the slab is changed or erased. An id that doesn't open
    // as a slab gives an outline without rings.
    return slab ? slab->outline() : QorSlabOutline();
  }
  std::vector<QorSlabInterference> interferencesOf(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbSlabBase> slab(id, KyDbOpenMode::eForRead);
    return slab ? slab->interferences() : std::vector<QorSlabInterference>();
  }
  /// The slabs of the current space, in drawing order.
  KyDbObjectIdArray slabs() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // Opening as a slab is the filter: for walls, linework and solids the guard is empty and they
    // are passed over.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSlabBase> slab(it.objectId(), KyDbOpenMode::eForRead); slab)
        found.push_back(it.objectId());
    return found;
  }
  static bool isThere(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    // An erased object can't be opened this way, which is how the tests notice that linework is
    // gone.
    return entity.status() == Kymo::eOk;
  }
  static std::string handle(KyDbObjectId id) { return id.handle().text(); }
  /// The smallest and largest x of the outer ring.
  static std::pair<double, double> xRange(const QorSlabOutline& outline)
  {
    // The outline must have a ring with at least one vertex; callers that can't be sure check
    // ringCount first.
    const auto& v = outline.ringAt(0)->vertices;
    const auto [lo, hi] = std::minmax_element(
        v.begin(), v.end(), [](const auto& a, const auto& b) { return a.point.x < b.point.x; });
    return {lo->point.x, hi->point.x};
  }
  // Looks for a message's text in the output, with a number filled in if one is given. The leading
  // line break is dropped, so the match doesn't depend on how the output was broken up. A text
  // such as "%d attached" with "2" would be sought as "2 attached".
  static bool says(const std::string& said, unsigned message, const char* number = nullptr)
  {
    std::string text = qorEdifexText(message);
    if (!text.empty() && text.front() == '\n')
      text.erase(0, 1);
    if (const auto at = text.find("%d"); number && at != std::string::npos)
      text.replace(at, 2, number);
    // An empty text would be found in any output, so it counts as not said.
    return !text.empty() && said.find(text) != std::string::npos;
  }
  /// Whether the message was said with any number: the text on either side
  /// of its number found.
  static bool mentions(const std::string& said, unsigned message)
  {
    std::string text = qorEdifexText(message);
    if (!text.empty() && text.front() == '\n')
      text.erase(0, 1);
    const auto at = text.find("%d");
    // Without a placeholder the position is npos, so this takes the whole text and the part after
    // it stays empty.
    const std::string before = text.substr(0, at);
    const std::string after = at == std::string::npos ? std::string() : text.substr(at + 2);
    // The two parts are looked for separately, so neither their order nor what stands between them
    // is checked.
    return !(before + after).empty() && said.find(before) != std::string::npos &&
           said.find(after) != std::string::npos;
  }
};
