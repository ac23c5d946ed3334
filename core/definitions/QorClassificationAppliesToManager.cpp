// QorClassificationAppliesToManager.cpp - the list of classifiable classes.
#include "QorClassificationAppliesToManager.h"

#include <algorithm>

// Keeps one process-wide list of class descriptors, made on first use. addClass refuses null and
// asks appliesTo first, so a class is listed once and a single erase takes it out. Descriptors are
// compared by pointer, so listing a base class does not cover its derived ones.
QorClassificationAppliesToManager& QorClassificationAppliesToManager::instance()
{
  static QorClassificationAppliesToManager manager;
  return manager;
}

Kymo::ErrorStatus QorClassificationAppliesToManager::addClass(const KyRxClass* cls)
{
  if (!cls)
    return Kymo::eNullPtr;
  if (appliesTo(cls))
    return Kymo::eDuplicateKey;
  mClasses.push_back(cls);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorClassificationAppliesToManager::removeClass(const KyRxClass* cls)
{
  const auto found = std::ranges::find(mClasses, cls);
  if (!cls || found == mClasses.end())
    return Kymo::eNotSupported;
  mClasses.erase(found);
  return Kymo::eOk;
}

bool QorClassificationAppliesToManager::appliesTo(const KyRxClass* cls) const
{
  return std::ranges::find(mClasses, cls) != mClasses.end();
}
