// QorClassificationAppliesToManager.h - the classes of the process whose
// objects may carry classifications.
#pragma once
#include <vector>

#include "KyErrorStatus.h"

class KyRxClass;

/// One for the process; the modules list their classes at start-up and take
/// them out when they unload.
class QorClassificationAppliesToManager {
public:
  static QorClassificationAppliesToManager& instance();

  /// eDuplicateKey when the class is listed already; eNullPtr for no class.
  Kymo::ErrorStatus addClass(const KyRxClass* cls);
  /// eNotSupported when the class is not listed.
  Kymo::ErrorStatus removeClass(const KyRxClass* cls);
  bool appliesTo(const KyRxClass* cls) const;
  const std::vector<const KyRxClass*>& classes() const { return mClasses; }

private:
  QorClassificationAppliesToManager() = default;
  std::vector<const KyRxClass*> mClasses;
};
