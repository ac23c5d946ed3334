// QorTestSection2d.cpp - a family module for the host program's tests:
// SECTION2D places at a picked point a 2d section such as the generator
// fills: a wall's cut with its outline and hatched area, a recoloured, an
// erased and an added line, and a hiding region over part of the wall.
#include <memory>

#include "QorDb2dSection.h"
#include "QorGeRing.h"
#include "QorTestFamilyModule.h"

namespace {
KyModuleHandle gModule = nullptr;

std::unique_ptr<QorGeProfile> rectangle(double x1, double y1, double x2, double y2)
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}));
  return profile;
}

/// A wall 20 by 4 cut, a door leaf beside it, and the user's three edits.
void fill(QorDb2dSection& section)
{
  using List = QorSectionList;
  const KyDbObjectId none;
  section.addSegment({0, 0}, {20, 0}, none, 13, 0, List::eLinework, false, false);
  section.addSegment({20, 0}, {20, 4}, none, 13, 0, List::eLinework, false, false);
  section.addSegment({20, 4}, {0, 4}, none, 13, 0, List::eLinework, false, false);
  section.addSegment({0, 4}, {0, 0}, none, 13, 0, List::eLinework, false, false);
  section.addSegment({5, 0}, {5, 4}, none, 0, 0, List::eLinework, false, false);
  section.addSegment({15, 0}, {15, 4}, none, 0, 0, List::eLinework, false, false);
  section.addSegment({0, 6}, {20, 6}, none, 0, 0, List::eSurface, false, false);
  section.setProfile(rectangle(0, 0, 20, 4));
  section.applyEditSegment({5, 0}, {5, 4}, 15, none, List::eLinework, true);
  section.applyEditSegment({15, 0}, {15, 4}, 3, none, List::eLinework, true);
  section.applyEditSegment({10, 0}, {10, 4}, 14, none, List::eLinework, false);
  auto region = std::make_unique<Qor2dSectionHatchRegion>();
  region->setProfile(rectangle(16, -1, 18, 5));
  region->setFlag(Qor2dSectionHatchRegion::kAppliesToHatch, true);
  region->setFlag(Qor2dSectionHatchRegion::kAppliesToOutline, true);
  region->setFlag(Qor2dSectionHatchRegion::kIsSubtractive, true);
  section.addHatchRegion(std::move(region));
}

void section2d()
{
  KyGePoint3d at;
  KyDbDatabase* db = qorTestWorking();
  if (kyedGetPoint(nullptr, "\nSpecify location: ", at) != kKyEdNormal || !db)
    return;
  auto section = std::make_unique<QorDb2dSection>();
  section->setDatabaseDefaults(db);
  section->setLocation(at);
  fill(*section);
  KyDbObjectId id;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  if (space && space->appendKyDbEntity(id, std::move(section)) == Kymo::eOk)
    kyutPrintf("\n2d section %s placed.", id.handle().text().c_str());
}
} // namespace

QOR_TEST_FAMILY_MODULE("QorTestSection2d", "QORTESTSECTION2D",
                       (std::vector<QorTestCommand>{{"SECTION2D", section2d}}),
                       (std::vector<QorTestRep>{}), nullptr)
