// QorSampleStyleOverrides.h - what the families' sample styles share: the
// working drawing's record of a display representation, and display
// properties stored with a style as its override for that representation.
#pragma once
#include <memory>

#include "KyDbObject.h"
#include "KyDbObjectId.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDispRepMgr.h"
#include "QorOverride.h"

/// The representation's record in the working drawing; null without one
/// (or without a display manager).
inline KyDbObjectId qorWorkingDispRepId(const KyRxClass* cls)
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services ? services->dispRepMgr(qorWorkingDatabase()) : nullptr;
  KyDbObjectId id;
  if (!manager || manager->getDispRepId(cls, id) != Kymo::eOk)
    return {};
  return id;
}

/// Stores the properties with the style, open for write, and names them in
/// its overrides; a failed store adds no override.
template <class Style>
void qorAddSampleOverride(Style& style, KyDbObjectId repId, std::unique_ptr<KyDbObject> props)
{
  KyDbObjectId propsId;
  if (QorOverride::addToObject(&style, props, propsId) != Kymo::eOk)
    return;
  auto override = std::make_unique<QorOverrideDispProps>();
  override->setDispRepId(repId);
  override->setDispPropsId(propsId);
  style.addOverride(std::move(override));
}
