// QorGsTestDrawable.h - what the viewer's tests and benchmark show: entities
// by id as the drawing's model representations draw them, through the
// graphics-system stream; their extents measured from the same drawing.
#pragma once
#include "KyDbEntity.h"
#include "QorDbEntity.h"
#include "QorGsDrawable.h"
#include "QorStreamKymo.h"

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
    if (!isSkipDrawing())
      QorGsDrawable::viewportDraw(draw);
  }
  /// The drawing's model representations: what a 3D view shows; the
  /// extents are measured from the same drawing.
  void drawContents(QorStreamKymo* stream) override
  {
    if (!stream)
      return;
    qorDrawByModelSet(*stream, stream->database(), [&] {
      for (const KyDbObjectId& id : mIds)
        if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
          stream->drawEntity(entity.get(), true);
    });
  }
  int draws = 0;

private:
  KyDbObjectIdArray mIds;
  bool* mDeleted;
};
