// QorGaLinework.cpp - custom grids and their linework.
#include "QorGaLinework.h"

#include <memory>
#include <optional>

#include "KyDbLine.h"
#include "KyGeCircArc3d.h"
#include "KyGeMatrix3d.h"
#include "QorDbAccessUtils.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaCommandFrame.h"
#include "QorGeCurveSampling.h"
#include "QorGeCustomGrid.h"
#include "QorSpaces.h"

namespace {

constexpr unsigned kGaRestorePrompt = 6000;
constexpr unsigned kGaNotCustomText = 4308;

/// The grid definition in force, the style kept open in `style` when it gives it.
const QorGeGridAssemblyDef*
gaDefinitionInForce(const QorDbGridAssembly& assembly,
                    std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>>& style)
{
  if (const QorGeGridAssemblyDef* own = assembly.gridDefinition())
    return own;
  style.emplace(assembly.styleId(), KyDbOpenMode::eForRead);
  return *style ? (*style)->gridDefinition() : nullptr;
}

/// A point of the grid's plane (the assembly's own X and Z) in the world.
KyGePoint3d gaGridPoint(const KyGePoint2d& point, const KyGeMatrix3d& ecs)
{
  return KyGePoint3d(point.x, 0.0, point.y).transformBy(ecs);
}

std::unique_ptr<KyDbEntity> gaSegmentEntity(const QorGeCustomGridSegment& segment,
                                            const KyGeMatrix3d& ecs)
{
  const KyGePoint3d start = gaGridPoint(segment.startPoint(), ecs);
  const KyGePoint3d end = gaGridPoint(segment.endPoint(), ecs);
  if (!segment.isArc())
    return std::make_unique<KyDbLine>(start, end);
  KyGeCircArc3d arc;
  if (segment.isClosed()) {
    // A closed arc's ends meet: its middle and the point a quarter on fix the circle.
    double lower = 0.0, upper = 0.0;
    segment.getParamRange(lower, upper);
    const KyGeCurve2d* curve = segment.curve();
    if (!curve ||
        arc.set(start, gaGridPoint(curve->evalPoint(lower + (upper - lower) * 0.25), ecs),
                gaGridPoint(curve->evalPoint(lower + (upper - lower) * 0.5), ecs)) != Kymo::eOk)
      return nullptr;
    KyGeCircArc3d circle(arc.center(), arc.normal(), arc.radius());
    return qorCreateEntityFromCurve3d(circle);
  }
  if (arc.set(start, gaGridPoint(segment.midPoint(), ecs), end) != Kymo::eOk)
    return nullptr;
  return qorCreateEntityFromCurve3d(arc);
}

} // namespace

bool qorGaUsesCustomGrid(const QorDbGridAssembly& assembly)
{
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  return QorGeCustomAssemblyDef::cast(gaDefinitionInForce(assembly, style)) != nullptr;
}

void qorGaRestoreCustomLineworkCommand()
{
  const KyDbObjectId id = qorGaSelectAssembly(kGaRestorePrompt);
  if (id.isNull())
    return;
  KyDbOpenGuard<QorDbGridAssembly> assembly(id, KyDbOpenMode::eForRead);
  if (!assembly)
    return;
  std::optional<KyDbOpenGuard<QorDbGridAssemblyStyle>> style;
  const auto* custom = QorGeCustomAssemblyDef::cast(gaDefinitionInForce(*assembly, style));
  const QorGeCustomGrid* grid = custom ? custom->customGrid() : nullptr;
  if (!grid) {
    qorGaPrint(kGaNotCustomText);
    return;
  }
  KyGeMatrix3d ecs;
  assembly->getEcs(ecs);
  KyDbDatabase* database = qorWorkingDatabase();
  for (int i = 0; i < grid->segmentCount(); ++i) {
    const QorGeCustomGridSegment* segment = grid->segmentAt(i);
    std::unique_ptr<KyDbEntity> entity = segment ? gaSegmentEntity(*segment, ecs) : nullptr;
    if (!entity)
      continue;
    entity->setDatabaseDefaults(database);
    KyDbObjectId added;
    qorAppendToCurrentSpace(std::move(entity), added);
  }
}
