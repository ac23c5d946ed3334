// QorMassSections.h - the solids and plane sections of any entity, as the
// mass groups and slices gather them from the objects they refer to.
#pragma once
#include <memory>

#include "FormixBody.h"
#include "KyDbObjectId.h"
#include "KyGePlane.h"
#include "QorGeProfile.h"
#include "QorStreamCollectBodies.h"

class KyDbDatabase;
class KyDbEntity;

/// The entity's solid in world coordinates: our own entities hand it out,
/// others are drawn by the model set. Empty when it draws no solid.
void qorEntityBody(const KyDbEntity& entity, Formix::Body& world);

/// Cuts entities by one plane, each in the plane's own coordinates.
class QorMassSectioner {
public:
  QorMassSectioner(KyDbDatabase* database, const KyGePlane& plane);
  /// Null when the plane misses the entity. Solids are cut where they are
  /// kept, by the plane carried into their own coordinates, so that no copy
  /// of them is made.
  std::unique_ptr<QorGeProfile> section(const KyDbEntity& entity);

private:
  std::unique_ptr<QorGeProfile> sliceBy(const Formix::Body& body, const KyGeMatrix3d& toBody);

  KyGePlane mPlane;
  QorStreamSlice mSlicing;
};
