// KyGiDrawable.cpp - run-time classes and the defaults of the graphics interfaces.
#include "KyGiDrawable.h"

#include "KyDbEntity.h"
#include "KyRxClass.h"

// Defines the run-time class records of the graphics interfaces and the few defaults that are not
// inline in the header. A constant initialised at load time calls kygiInitClasses, which registers
// the classes and then builds the hierarchy; later calls return early. The other functions draw a
// world-space line through the model-space polyline call, copy an entity's properties into
// drawable traits, and compare mappers.
KYRX_DEFINE_MEMBERS(KyGiGeometry, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyGiWorldGeometry, KyGiGeometry, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyGiViewportGeometry, KyGiGeometry, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyGiSubEntityTraits, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyGiDrawableTraits, KyGiSubEntityTraits, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyGiContext, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyGiViewport, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyGiCommonDraw, KyRxObject, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyGiWorldDraw, KyGiCommonDraw, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyGiViewportDraw, KyGiCommonDraw, 0, nullptr)
KYRX_DEFINE_MEMBERS(KyGiDrawable, KyRxObject, 0, nullptr)

bool KyGiGeometry::worldLine(const KyGePoint3d points[2])
{
  KyGeMatrix3d toModel;
  getWorldToModelTransform(toModel);
  // The caller's points are const, so temporary copies are transformed.
  const KyGePoint3d model[2] = {KyGePoint3d(points[0]).transformBy(toModel),
                                KyGePoint3d(points[1]).transformBy(toModel)};
  return polyline(2, model);
}

void KyGiDrawableTraits::setupForEntity(const KyDbEntity* entity)
{
  // A null entity leaves the traits at their current values.
  if (!entity)
    return;
  setLayer(entity->layerId());
  setTrueColor(entity->color().entityColor());
  setLineType(entity->linetypeId());
  setLineTypeScale(entity->linetypeScale());
  setLineWeight(KyDb::LineWeight(entity->lineWeight()));
  setPlotStyleName(KyDb::kPlotStyleNameByLayer);
}

bool KyGiMapper::operator==(const KyGiMapper& other) const
{
  return mProjection == other.mProjection && mAutoTransform == other.mAutoTransform &&
         mTiling == other.mTiling && mTransform == other.mTransform;
}

void kygiInitClasses()
{
  // KyGiDrawable is registered last, so finding it implies the ten classes before it were
  // registered too; a new class belongs above it.
  if (kyrxFindClass("KyGiDrawable") && KyGiDrawable::desc())
    return;
  KyGiGeometry::rxInit();
  KyGiWorldGeometry::rxInit();
  KyGiViewportGeometry::rxInit();
  KyGiSubEntityTraits::rxInit();
  KyGiDrawableTraits::rxInit();
  KyGiContext::rxInit();
  KyGiViewport::rxInit();
  KyGiCommonDraw::rxInit();
  KyGiWorldDraw::rxInit();
  KyGiViewportDraw::rxInit();
  KyGiDrawable::rxInit();
  kyrxBuildClassHierarchy();
}

namespace {
// The comma operator runs the registration for its side effect and yields true.
const bool gClassesRegistered = (kygiInitClasses(), true);
}
