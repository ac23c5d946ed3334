// QorAppDictionary.h - the family's dictionary of initialised applications,
// reachable by every module as "QorAppRegistry" in the system registry.
#pragma once
#include <memory>

#include "KyRxDictionary.h"

/// Holds a dictionary that accepts only application objects, keyed by
/// application name; the applications are not owned.
class QorAppDictionary : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorAppDictionary)
  QorAppDictionary();
  KyRxDictionary* dictionary() const { return mApps.get(); }

private:
  std::unique_ptr<KyRxDictionary> mApps;
};
