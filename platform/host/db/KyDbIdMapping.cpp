// KyDbIdMapping.cpp - pairs of a clone, found by key and by clone.
#include "KyDbIdMapping.h"

#include "KyDbDatabase.h"

KyDbIdMapping::KyDbIdMapping(KyDbDatabase* destination, KyDb::DeepCloneType context,
                             KyDb::DuplicateRecordCloning policy)
    : mDestSerial(destination ? destination->serial() : 0), mContext(context), mPolicy(policy)
{
}

void KyDbIdMapping::assign(const KyDbIdPair& pair)
{
  if (pair.key().isNull())
    return;
  auto [slot, added] = mByKey.emplace(pair.key(), mPairs.size());
  if (added)
    mPairs.push_back(pair);
  else {
    if (mPairs[slot->second].isCloned())
      mClones.erase(mPairs[slot->second].value());
    mPairs[slot->second] = pair;
  }
  if (pair.isCloned() && !pair.value().isNull())
    mClones.insert(pair.value());
}

bool KyDbIdMapping::compute(KyDbIdPair& pair) const
{
  auto found = mByKey.find(pair.key());
  if (found == mByKey.end())
    return false;
  pair = mPairs[found->second];
  return true;
}

bool KyDbIdMapping::del(KyDbObjectId key)
{
  auto found = mByKey.find(key);
  if (found == mByKey.end())
    return false;
  const std::size_t index = found->second;
  mClones.erase(mPairs[index].value());
  mByKey.erase(found);
  mPairs.erase(mPairs.begin() + static_cast<std::ptrdiff_t>(index));
  for (auto& [id, at] : mByKey)
    if (at > index)
      --at;
  return true;
}

KyDbObjectId KyDbIdMapping::translated(KyDbObjectId key) const
{
  auto found = mByKey.find(key);
  return found == mByKey.end() ? KyDbObjectId() : mPairs[found->second].value();
}

bool KyDbIdMapping::isClone(KyDbObjectId value) const
{
  return mClones.contains(value);
}

KyDbDatabase* KyDbIdMapping::destDb() const
{
  return KyDbDatabase::fromSerial(mDestSerial);
}

Kymo::ErrorStatus KyDbIdMapping::setDestDb(KyDbDatabase* database)
{
  if (!database)
    return Kymo::eNullPtr;
  mDestSerial = database->serial();
  return Kymo::eOk;
}

KyDbDatabase* KyDbIdMapping::origDb() const
{
  return KyDbDatabase::fromSerial(mOrigSerial);
}

void KyDbIdMapping::setOrigDb(KyDbDatabase* database)
{
  mOrigSerial = database ? database->serial() : 0;
}
