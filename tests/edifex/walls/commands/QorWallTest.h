// QorWallTest.h - a drawing with walls, doors and openings for the wall
// command tests: straight walls centred on their baselines, openings
// anchored at a distance along them, and the drawing's entities as DXF text.
#pragma once
#include <string>
#include <utility>

#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorEdifexModuleTest.h"

class QorWallTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addWall(const KyGePoint3d& start, const KyGePoint3d& end, double width = 200.0)
  {
    auto made = std::make_unique<QorDbWall>();
    made->setDatabaseDefaults(drawing());
    EXPECT_EQ(made->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(made->setWidth(width), Kymo::eOk);
    made->setJustification(QorDbWall::kCentre);
    return add(std::move(made));
  }
  KyDbObjectId addOpening(KyDbObjectId wall, double along)
  {
    auto opening = std::make_unique<QorDbOpening>();
    opening->setWidth(800.0);
    const KyDbObjectId id = add(std::move(opening));
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    EXPECT_EQ(anchor->setCurve(wall), Kymo::eOk);
    anchor->xAnchor().setOffset(along);
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForWrite);
    EXPECT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    geo->updateEcs(true);
    return id;
  }
  KyGePoint3d location(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo ? geo->location() : KyGePoint3d(-1, -1, -1);
  }
  std::pair<KyGePoint3d, KyGePoint3d> ends(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    return {wall->startPoint(), wall->endPoint()};
  }
  /// The drawing's entities as DXF text: what the commands change (a pick
  /// may set up the drawing's display records first).
  std::string entities() const
  {
    const std::string text = dxf();
    const std::size_t from = text.find("ENTITIES"), to = text.find("ENDSEC", from);
    return text.substr(from, to - from);
  }
  /// A pick answer on the point.
  static std::string at(double x, double y) { return std::to_string(x) + "," + std::to_string(y); }
};
