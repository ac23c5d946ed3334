// QorRailingProfileCommands.cpp - rectangular profile definitions for the
// components of a railing's style.
#include "QorRailingProfileCommands.h"

#include <cmath>
#include <memory>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorDbProfileDef.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorTextUtils.h"

namespace {

constexpr unsigned kSizeXTooSmallText = 4198, kSizeYTooSmallText = 4197,
                   kRectangleFailedText = 4200;

/// Where a justification code puts the insertion point, per axis: -1 the
/// smallest coordinate, 0 the centre, 1 the largest.
struct Side {
  int x;
  int y;
};
constexpr Side kPostSides[] = {{-1, 1}, {0, 1},   {1, 1},  {-1, 0}, {0, 0},
                               {1, 0},  {-1, -1}, {0, -1}, {1, -1}, {0, 0}};

double coordinate(int side, double low, double centre, double high)
{
  return side < 0 ? low : side > 0 ? high : centre;
}

KyGePoint2d insertionPoint(const QorGeProfile& profile, int justification, bool rail)
{
  if (justification < 0 || justification >= int(std::size(kPostSides)))
    return KyGePoint2d::kOrigin;
  const Side side = kPostSides[justification];
  const int turn = rail ? -1 : 1;
  const KyGePoint2d centre = profile.averageRingCentroid();
  KyGePoint2d upperLeft, lowerRight;
  profile.getExtents(upperLeft, lowerRight);
  return {coordinate(turn * side.x, upperLeft.x, centre.x, lowerRight.x),
          coordinate(turn * side.y, lowerRight.y, centre.y, upperLeft.y)};
}

bool tooSmall(double size)
{
  return size < 0.0 || std::fabs(size) <= KyGeContext::gTol.equalPoint();
}

bool createRectangle(KyDbDatabase* database, double sizeX, double sizeY, int justification,
                     const char* name, bool rail, KyDbObjectId& newId)
{
  QorDictProfileDef definitions(database);
  if (!definitions.isValid(false))
    return false;
  if (tooSmall(sizeX) || tooSmall(sizeY)) {
    qorPrintMessage(qorEdifexAppName(), tooSmall(sizeX) ? kSizeXTooSmallText : kSizeYTooSmallText);
    return false;
  }
  QorGeProfile rectangle;
  if (qorAddRectangleRing(sizeX, sizeY, 0.0, KyGeVector2d(), rectangle) != Kymo::eOk) {
    qorPrintMessage(qorEdifexAppName(), kRectangleFailedText);
    return false;
  }
  std::unique_ptr<KyDbObject> record = definitions.createRecord();
  auto* definition = QorDbProfileDef::cast(record.get());
  if (!definition)
    return false;
  definition->setDatabaseDefaults(database);
  if (definition->setProfile(rectangle, true, insertionPoint(rectangle, justification, rail)) !=
      Kymo::eOk)
    return false;
  return definitions.setAt(name, std::move(record), &newId) == Kymo::eOk;
}

} // namespace

bool qorCreateRectangleProfileDef(KyDbDatabase* database, double sizeX, double sizeY,
                                  int justification, const char* name, KyDbObjectId& newId)
{
  return createRectangle(database, sizeX, sizeY, justification, name, false, newId);
}

bool qorCreateRailRectangleProfileDef(KyDbDatabase* database, double sizeX, double sizeY,
                                      int justification, const char* name, KyDbObjectId& newId)
{
  return createRectangle(database, sizeX, sizeY, justification, name, true, newId);
}
