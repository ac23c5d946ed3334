// QorGsTestDrawable.h - what the viewer's tests and benchmark show: entities
// by id, each drawn through the host-drawing stream, their extents the
// boxes of their geometry.
#pragma once
#include "KyDbEntity.h"
#include "QorGsDrawable.h"
#include "QorStreamKyGi.h"

/// Tells through `deleted` (when given) that it is gone.
class QorGsTestDrawable : public QorGsDrawable {
public:
  explicit QorGsTestDrawable(KyDbObjectIdArray ids, bool* deleted = nullptr)
      : mIds(std::move(ids)), mDeleted(deleted)
  {
  }
  ~QorGsTestDrawable() override
  {
    if (mDeleted)
      *mDeleted = true;
  }
  std::uint32_t setAttributes(KyGiDrawableTraits*) override { return kDrawableNone; }
  void viewportDraw(KyGiViewportDraw* draw) override
  {
    ++draws;
    if (isSkipDrawing())
      return;
    QorStreamKyGi stream(database(), draw);
    for (const KyDbObjectId& id : mIds)
      if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
        stream.drawEntity(entity.get(), true);
  }
  bool computeExtents(const KyGeVector3d&, bool) override
  {
    resetExtents();
    for (const KyDbObjectId& id : mIds) {
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
      KyDbExtents box;
      if (entity && entity->getGeomExtents(box) == Kymo::eOk)
        addExtents(box, false);
    }
    return true;
  }
  int draws = 0;

private:
  KyDbObjectIdArray mIds;
  bool* mDeleted;
};
