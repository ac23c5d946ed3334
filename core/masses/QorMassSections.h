// QorMassSections.h - the solids and plane sections of any entity, as the
// mass groups and slices gather them from the objects they refer to.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "FormixBody.h"
#include "KyDbObjectId.h"
#include "KyGePlane.h"
#include "QorGeProfile.h"
#include "QorStreamCollectBodies.h"

class KyDbAuditInfo;
class KyDbDatabase;
class KyDbEntity;
class KyDbQdfFiler;
class KyRxClass;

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

/// Sets the flag for the scope of a computation that must not reach itself.
class QorComputingScope {
public:
  explicit QorComputingScope(bool& flag) : mFlag(flag) { mFlag = true; }
  ~QorComputingScope() { mFlag = false; }
  QorComputingScope(const QorComputingScope&) = delete;
  QorComputingScope& operator=(const QorComputingScope&) = delete;

private:
  bool& mFlag;
};

/// Whether an audit drops the reference: one that is no usable entity (of
/// the class, when given) is reported under the label as an error found,
/// and goes when the audit fixes errors.
bool qorAuditDropsReference(KyDbAuditInfo& info, const KyDbEntity& owner, KyDbObjectId id,
                            const KyRxClass* cls, const std::string& label);
/// Versions 20 to 29 carry one Boolean that is read and dropped.
void qorSkipOldVersionFlag(KyDbQdfFiler* filer, std::int16_t version);
