// KyGiEntityDraw.h - how the host's own entities draw: one drawing function
// per entity class, found through the class hierarchy, so the database layer
// needn't know the graphics interfaces.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGiDrawable.h"

class KyDbEntity;
class KyRxClass;

/// Draws the entity through the world draw; answers true when done, false to
/// ask for a viewport draw as well.
using KyGiEntityDrawFunction = bool (*)(const KyDbEntity& entity, KyGiWorldDraw& worldDraw);

/// Draws the entity for one viewport, after its world draw asked for it.
using KyGiEntityViewportDrawFunction = void (*)(const KyDbEntity& entity,
                                                KyGiViewportDraw& viewportDraw);

/// Sets (or with null removes) the drawing function of a class.
void kygiRegisterEntityDraw(const KyRxClass* cls, KyGiEntityDrawFunction function);
/// The function of the entity's class or its nearest ancestor with one; null when none.
KyGiEntityDrawFunction kygiEntityDrawFunction(const KyDbEntity& entity);
/// Sets (or with null removes) the viewport drawing function of a class.
void kygiRegisterEntityViewportDraw(const KyRxClass* cls, KyGiEntityViewportDrawFunction function);
/// The viewport function of the entity's class or its nearest ancestor with one; null when none.
KyGiEntityViewportDrawFunction kygiEntityViewportDrawFunction(const KyDbEntity& entity);

/// The block references whose blocks are being drawn, outermost first: the
/// path by which the entity now drawing is reached.
const std::vector<KyDbObjectId>& kygiReferencesBeingDrawn();

/// A host entity seen as a drawable: its traits come from the entity and its
/// drawing from the registered functions (an entity without one draws
/// nothing), or its world draw from the function given in its place.
class KyGiEntityDrawable : public KyGiDrawable {
public:
  explicit KyGiEntityDrawable(const KyDbEntity& entity, KyGiEntityDrawFunction drawAs = nullptr)
      : mEntity(entity), mDrawAs(drawAs)
  {
  }
  std::uint32_t setAttributes(KyGiDrawableTraits* traits) override;
  bool worldDraw(KyGiWorldDraw* worldDraw) override;
  /// By the class's viewport function; nothing without one.
  void viewportDraw(KyGiViewportDraw* viewportDraw) override;
  bool isPersistent() const override;
  KyDbObjectId id() const override;
  const KyDbEntity& entity() const { return mEntity; }

private:
  const KyDbEntity& mEntity;
  KyGiEntityDrawFunction mDrawAs;
};
