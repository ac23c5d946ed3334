// QorZoomToObjects.cpp - objects measured through the extents stream, then
// ZOOM Window over their box.
#include "QorZoomToObjects.h"

#include <cstdio>
#include <string>

#include "KyDbBlockReference.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyEdSysVar.h"
#include "QorCommandSending.h"
#include "QorCoordSystems.h"
#include "QorCoreServices.h"
#include "QorDbDispRepConfig.h"
#include "QorDispRepMgr.h"
#include "QorEdVars.h"
#include "QorNestedEntitySet.h"
#include "QorStreamExtent.h"

namespace {

/// The configuration in force for the drawing; null without its display manager.
KyDbObjectId currentConfiguration(KyDbDatabase* db)
{
  // The test for a null drawing keeps the core services from being asked about one. With no
  // manager the id stays null, and callers test it with isValid().
  QorDispRepMgr* manager = db ? QorCoreServices::instance()->dispRepMgr(db) : nullptr;
  KyDbObjectId id;
  if (manager)
    manager->currentConfigurationId(id);
  return id;
}

bool currentViewportLocked()
{
  // A viewport that can't be opened counts as unlocked, so the zoom goes ahead.
  KyDbOpenGuard<KyDbViewport> viewport(kyedGetCurViewportObjectId(), KyDbOpenMode::eForRead);
  return viewport && viewport->isLocked();
}

void drawObject(QorStreamExtent& stream, KyDbObjectId id)
{
  // An object that can't be opened is passed over without an error, and the others still count.
  if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
    stream.drawEntity(entity.get(), true);
}

/// Where an external reference's drawing puts its origin: the base of the
/// block that stands for it; the world origin for any other drawing.
KyGeVector3d xrefOriginOffset(KyDbObjectId id)
{
  KyDbDatabase* db = id.database();
  // A null database gives a null block id. The guard then holds nothing and the offset is the zero
  // vector, so the second transform in drawNested changes nothing.
  KyDbOpenGuard<KyDbBlockTableRecord> block(db ? db->xrefBlockId() : KyDbObjectId(),
                                            KyDbOpenMode::eForRead);
  return block ? block->origin() - KyGePoint3d::kOrigin : KyGeVector3d::kIdentity;
}

/// Draws the object under the transforms of the block references that hold it.
void drawNested(QorStreamExtent& stream, KyDbObjectId id, const KyDbObjectIdArray& references)
{
  // The products run from left to right. For references {A, B} the result is A * B, so B acts on
  // the object first and A last: the outermost reference must come first in the array. A reference
  // that can't be opened is left out of the product.
  KyGeMatrix3d transform;
  for (KyDbObjectId referenceId : references)
    if (KyDbOpenGuard<KyDbBlockReference> reference(referenceId, KyDbOpenMode::eForRead); reference)
      transform = transform * reference->blockTransform();
  // Each push that succeeds is matched by one pop, also when the second push fails. A transform
  // left behind would shift every later path drawn into the same stream.
  if (stream.pushModelTransform(transform) != Kymo::eOk)
    return;
  if (stream.pushModelTransform(KyGeMatrix3d::translation(xrefOriginOffset(id))) == Kymo::eOk) {
    drawObject(stream, id);
    stream.popModelTransform();
  }
  stream.popModelTransform();
}

/// Draws every path into the stream with the configuration; true when
/// anything changed the stream's box.
bool measure(QorStreamExtent& stream, KyDbObjectId configurationId, const QorNestedEntitySet& paths)
{
  // This is a copy, because drawing changes the box that the stream returns.
  const QorGeExtents3d before = stream.extents();
  KyDbOpenGuard<QorDbDispRepConfig> configuration(configurationId, KyDbOpenMode::eForRead);
  if (configuration && stream.enterDisplayConfiguration(configuration.get()) == Kymo::eOk) {
    for (int i = 0; i < paths.count(); ++i) {
      const KyDbObjectIdArray& references = paths.pathAt(i);
      // A path without references belongs to an object that needs no block transform and is drawn
      // as it stands.
      if (references.empty())
        drawObject(stream, paths.idAt(i));
      else
        drawNested(stream, paths.idAt(i), references);
    }
    stream.leaveDisplayConfiguration();
  }
  // With no configuration, or one the stream refuses, nothing is drawn. The boxes are then equal
  // and the answer is false.
  const QorGeExtents3d& after = stream.extents();
  return after.minPoint() != before.minPoint() || after.maxPoint() != before.maxPoint();
}

std::string pointText(const KyGePoint3d& point)
{
  char text[128];
  // The text has no blanks, since a blank would end the input on the command line.
  std::snprintf(text, sizeof text, "%f,%f,%f", point.x, point.y, point.z);
  return text;
}

} // namespace

QorZoomToObjects::QorZoomToObjects(KyDbDatabase* db) : mConfigurationId(currentConfiguration(db)) {}

Kymo::ErrorStatus QorZoomToObjects::zoomToObjects(const KyDbObjectIdArray& ids)
{
  QorNestedEntitySet paths;
  // An empty array leaves the set empty, and zoomToPaths then answers eInvalidInput.
  for (KyDbObjectId id : ids)
    paths.addWithoutPath(id, true);
  return zoomToPaths(paths);
}

Kymo::ErrorStatus QorZoomToObjects::zoomToPaths(const QorNestedEntitySet& paths)
{
  if (paths.count() == 0)
    return Kymo::eInvalidInput;
  if (currentViewportLocked())
    return Kymo::eLockRefused;
  // The constructor may have found no configuration, so the working drawing is asked now. The id
  // found is kept for later calls.
  if (!mConfigurationId.isValid())
    mConfigurationId = currentConfiguration(hostApplicationServices()->workingDatabase());
  // The stream measures in the drawing that owns the configuration.
  QorStreamExtent stream(mConfigurationId.database());
  if (!measure(stream, mConfigurationId, paths))
    return Kymo::eInvalidExtents;
  // The box is in world coordinates, but points typed at a command are read in the current user
  // coordinate system.
  KyGePoint3d low = qorWorldToUcsPoint(stream.extents().minPoint());
  KyGePoint3d high = qorWorldToUcsPoint(stream.extents().maxPoint());
  // Scaling about the centre widens both sides alike. For an x range of 0 to 100 and a factor of
  // 1.1 the centre is 50, and the range becomes -5 to 105.
  const KyGePoint3d centre = low + (high - low) * 0.5;
  const KyGeMatrix3d margin = KyGeMatrix3d::scaling(mMarginFactor, centre);
  low.transformBy(margin);
  high.transformBy(margin);
  const std::string corners[] = {pointText(low), pointText(high)};
  const QorScopedSysVarInt quiet("CMDECHO", 0);
  // The underscore takes the command's English name in a host of any language, and the dot takes
  // the built-in command even where the name is redefined. Both branches give the same four inputs
  // in the same order.
  if (mQueueCommand)
    for (const std::string& token :
         {std::string("_.zoom"), std::string("_Window"), corners[0], corners[1]})
      qorSendStringToExecute(token, true);
  else
    qorRunCommand({"_.zoom", "_Window", corners[0].c_str(), corners[1].c_str()});
  return Kymo::eOk;
}
