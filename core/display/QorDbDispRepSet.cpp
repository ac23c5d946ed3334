// QorDbDispRepSet.cpp - the display set's representation list and its
// per-class lookup.
#include "QorDbDispRepSet.h"

#include <algorithm>

#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbDispRep.h"
#include "QorFilingConvention.h"

KYRX_DEFINE_MEMBERS(QorImpDispRepSet, QorImpDictRecord, QorImpDictRecord::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpDispRepSet; })
QOR_CLASS_INFO(QorImpDispRepSet, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(
    QorDbDispRepSet, QorDbDictRecord, 21, 0, 129,
    []() -> KyRxObject* { return new QorDbDispRepSet; }, "QOR_DISP_REP_SET", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbDispRepSet, QorDbDictRecord, gQorCoreModule, -1, -1);

QorDbDispRepSet::QorDbDispRepSet() : QorDbDictRecord(true)
{
  setImp(std::make_unique<QorImpDispRepSet>());
}

Kymo::ErrorStatus QorDbDispRepSet::subClose()
{
  if (isModified())
    setData()->classCacheStale = true;
  return QorDbDictRecord::subClose();
}

int QorDbDispRepSet::dispRepCount() const
{
  assertReadEnabled();
  return int(setData()->dispRepIds.size());
}

KyDbObjectId QorDbDispRepSet::dispRepAt(int index) const
{
  assertReadEnabled();
  const KyDbObjectIdArray& ids = setData()->dispRepIds;
  return index >= 0 && index < int(ids.size()) ? ids[index] : KyDbObjectId();
}

bool QorDbDispRepSet::findDispRep(KyDbObjectId id, int& index) const
{
  assertReadEnabled();
  const KyDbObjectIdArray& ids = setData()->dispRepIds;
  const auto found = std::ranges::find(ids, id);
  if (found == ids.end())
    return false;
  index = int(found - ids.begin());
  return true;
}

Kymo::ErrorStatus QorDbDispRepSet::addDispRep(KyDbObjectId id)
{
  int index = 0;
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (findDispRep(id, index))
    return Kymo::eAlreadyPresent;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  setData()->dispRepIds.push_back(id);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSet::removeDispRep(KyDbObjectId id)
{
  int index = 0;
  if (!findDispRep(id, index))
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  KyDbObjectIdArray& ids = setData()->dispRepIds;
  ids.erase(ids.begin() + index);
  return Kymo::eOk;
}

void QorDbDispRepSet::rebuildClassCache()
{
  QorImpDispRepSet* data = setData();
  for (auto& entry : data->classCache)
    entry.second.clear();
  for (KyDbObjectId id : data->dispRepIds) {
    QorDbDispRep* rep = nullptr;
    if (QorDbDispRep::open(rep, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    data->classCache[rep->objectClass()].push_back(id);
    rep->close();
  }
  data->classCacheStale = false;
}

Kymo::ErrorStatus QorDbDispRepSet::getDispRepsFor(const KyRxClass* cls,
                                                  const KyDbObjectIdArray*& ids)
{
  assertReadEnabled();
  if (setData()->classCacheStale)
    rebuildClassCache();
  const auto& cache = setData()->classCache;
  const auto found = cache.find(cls);
  if (found == cache.end() || found->second.empty())
    return Kymo::eInvalidInput;
  ids = &found->second;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDispRepSet::open(QorDbDispRepSet*& set, KyDbObjectId id, KyDbOpenMode mode,
                                        bool openErased)
{
  return qorOpenFamilyObject(set, id, mode, openErased);
}
