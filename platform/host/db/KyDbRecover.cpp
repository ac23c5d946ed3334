// KyDbRecover.cpp - the recover hooks and the host's recover.
#include "KyDbRecover.h"

#include <algorithm>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbObject.h"

namespace {
/// The holders with a hook, in the order they registered.
std::vector<KyDbRecoverCallBack*>& holders()
{
  static std::vector<KyDbRecoverCallBack*> list;
  return list;
}
} // namespace

KyDbRecoverCallBack::~KyDbRecoverCallBack()
{
  removeCallBack();
}

void KyDbRecoverCallBack::registerCallBack(KyDbRecover* hook)
{
  auto& list = holders();
  const bool listed = std::ranges::find(list, this) != list.end();
  if (hook && !listed)
    list.push_back(this);
  else if (!hook && listed)
    std::erase(list, this);
  mHook = hook;
}

Kymo::ErrorStatus kydbRecover(KyDbDatabase& database, const std::string& fileName,
                              KyDbAuditInfo& info)
{
  if (!info.fixErrors())
    return Kymo::eInvalidInput;
  if (auto es = kydbSalvageDrawingFile(database, fileName); es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus hookStatus = Kymo::eOk;
  // A hook may withdraw itself (or another) while being told.
  const std::vector<KyDbRecoverCallBack*> list = holders();
  for (KyDbRecoverCallBack* holder : list) {
    if (std::ranges::find(holders(), holder) == holders().end())
      continue;
    const Kymo::ErrorStatus es = holder->callBack()->recover(&database);
    if (hookStatus == Kymo::eOk)
      hookStatus = es;
  }
  if (auto es = database.audit(&info); es != Kymo::eOk)
    return es;
  return hookStatus;
}
