// QorStringIntMap.cpp - on/off values under text keys.
#include "QorStringIntMap.h"

#include <cctype>

IMPLEMENT_SERIAL(QorStringIntMap, CObject, 1)

std::string QorStringIntMap::upper(const std::string& key)
{
  std::string text = key;
  for (char& c : text)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void QorStringIntMap::store(const std::string& key, int value)
{
  std::string& stored = mUpperIndex[upper(key)];
  if (!stored.empty() && stored != key)
    mValues.erase(stored);
  stored = key;
  mValues[key] = value;
}

std::optional<int> QorStringIntMap::value(const std::string& key) const
{
  const auto index = mUpperIndex.find(upper(key));
  if (index == mUpperIndex.end())
    return std::nullopt;
  return mValues.at(index->second);
}

void QorStringIntMap::remove(const std::string& key)
{
  const auto index = mUpperIndex.find(upper(key));
  if (index == mUpperIndex.end())
    return;
  mValues.erase(index->second);
  mUpperIndex.erase(index);
}

void QorStringIntMap::removeAll()
{
  mValues.clear();
  mUpperIndex.clear();
  mNextKey.reset();
}

void QorStringIntMap::startIteration()
{
  mNextKey.reset();
  if (!mValues.empty())
    mNextKey = mValues.begin()->first;
}

bool QorStringIntMap::getNextKey(std::string& key)
{
  if (!mNextKey)
    return false;
  // The cursor names a key, so keys removed meanwhile are stepped over.
  const auto at = mValues.lower_bound(*mNextKey);
  if (at == mValues.end()) {
    mNextKey.reset();
    return false;
  }
  key = at->first;
  const auto next = std::next(at);
  mNextKey.reset();
  if (next != mValues.end())
    mNextKey = next->first;
  return true;
}

void QorStringIntMap::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar.WriteCount(mValues.size());
    for (const auto& [key, value] : mValues)
      ar << key << static_cast<LONG>(value);
    ar << static_cast<LONG>(0);
    return;
  }
  removeAll();
  const std::uint64_t count = ar.ReadCount();
  for (std::uint64_t i = 0; i < count; ++i) {
    std::string key;
    LONG value = 0;
    ar >> key >> value;
    store(key, static_cast<int>(value));
  }
  LONG cursor = 0;
  ar >> cursor;
}
