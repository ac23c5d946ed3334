// QorGsTestDrawable.h - what the viewer's tests and benchmark show: entities
// by id as the drawing's model representations draw them, through the
// host-drawing stream; their extents measured from the same drawing.
#pragma once
#include "KyDbEntity.h"
#include "QorDbEntity.h"
#include "QorGsDrawable.h"
#include "QorStreamExtent.h"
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
    stream.pushShadeMode(isShaded() ? kQorDrawShaded : kQorDrawWireframe);
    drawInto(stream);
  }
  /// The box of what the model representations draw.
  bool computeExtents(const KyGeVector3d&, bool) override
  {
    QorStreamExtent measure(database());
    drawInto(measure);
    resetExtents();
    if (measure.extents().isValid())
      addExtents(KyDbExtents(measure.extents().minPoint(), measure.extents().maxPoint()), true);
    return true;
  }
  int draws = 0;

private:
  /// The drawing's model representations: what a 3D view shows.
  void drawInto(QorStreamKymo& stream) const
  {
    qorDrawByModelSet(stream, database(), [&] {
      for (const KyDbObjectId& id : mIds)
        if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
          stream.drawEntity(entity.get(), true);
    });
  }
  KyDbObjectIdArray mIds;
  bool* mDeleted;
};
