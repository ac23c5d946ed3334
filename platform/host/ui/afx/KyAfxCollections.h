// KyAfxCollections.h - the class library's collections: arrays and maps
// that file themselves as a count followed by their elements (a map's by key
// and value in turn), and the named kinds the family keeps.
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KyAfxArchive.h"

/// Where an iteration stands in a map; null past the end.
using POSITION = struct KyAfxPosition*;

/// Files one element: numbers as the archive writes them, texts with their prefix.
template <class T> void SerializeElement(CArchive& ar, T& element)
{
  if (ar.IsStoring())
    ar << element;
  else
    ar >> element;
}

template <class T> void SerializeElements(CArchive& ar, T* elements, std::uint64_t count)
{
  for (std::uint64_t i = 0; i < count; ++i)
    SerializeElement(ar, elements[i]);
}

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray : public CObject {
public:
  int GetSize() const { return static_cast<int>(mData.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  bool IsEmpty() const { return mData.empty(); }
  void SetSize(int size, int = -1) { mData.resize(static_cast<std::size_t>(std::max(size, 0))); }
  void RemoveAll() { mData.clear(); }
  const TYPE& GetAt(int index) const { return mData.at(static_cast<std::size_t>(index)); }
  TYPE& ElementAt(int index) { return mData.at(static_cast<std::size_t>(index)); }
  void SetAt(int index, ARG_TYPE element) { ElementAt(index) = element; }
  /// Grows the array as needed to hold the index.
  void SetAtGrow(int index, ARG_TYPE element)
  {
    if (index >= GetSize())
      SetSize(index + 1);
    ElementAt(index) = element;
  }
  TYPE& operator[](int index) { return ElementAt(index); }
  const TYPE& operator[](int index) const { return GetAt(index); }
  int Add(ARG_TYPE element)
  {
    mData.push_back(element);
    return GetUpperBound();
  }
  void InsertAt(int index, ARG_TYPE element, int count = 1)
  {
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, GetSize()));
    mData.insert(mData.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::size_t>(count),
                 element);
  }
  void RemoveAt(int index, int count = 1)
  {
    const int from = std::clamp(index, 0, GetSize()),
              to = std::clamp(index + count, from, GetSize());
    mData.erase(mData.begin() + from, mData.begin() + to);
  }
  int Append(const CArray& other)
  {
    const int at = GetSize();
    mData.insert(mData.end(), other.mData.begin(), other.mData.end());
    return at;
  }
  void Copy(const CArray& other) { mData = other.mData; }
  TYPE* GetData() { return mData.data(); }
  const TYPE* GetData() const { return mData.data(); }

  void Serialize(CArchive& ar) override
  {
    if (ar.IsStoring()) {
      ar.WriteCount(mData.size());
    } else {
      // Each element takes a byte at the least: a larger count is a damaged archive.
      mData.assign(static_cast<std::size_t>(ar.ReadCount(1)), TYPE());
    }
    SerializeElements(ar, mData.data(), mData.size());
  }

private:
  std::vector<TYPE> mData;
};

#define KY_AFX_ARRAY(name, type)                                                                   \
  class name : public CArray<type, type> {                                                         \
    DECLARE_SERIAL(name)                                                                           \
  };

KY_AFX_ARRAY(CByteArray, BYTE)
KY_AFX_ARRAY(CWordArray, WORD)
KY_AFX_ARRAY(CDWordArray, DWORD)
KY_AFX_ARRAY(CStringArray, std::string)

/// A map with its pairs in key order, filed as a count and each key and value in turn.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE> class CMap : public CObject {
public:
  int GetCount() const { return static_cast<int>(mPairs.size()); }
  bool IsEmpty() const { return mPairs.empty(); }
  BOOL Lookup(ARG_KEY key, VALUE& value) const
  {
    const auto it = mPairs.find(key);
    if (it == mPairs.end())
      return FALSE;
    value = it->second;
    return TRUE;
  }
  void SetAt(ARG_KEY key, ARG_VALUE value) { mPairs[key] = value; }
  VALUE& operator[](ARG_KEY key) { return mPairs[key]; }
  BOOL RemoveKey(ARG_KEY key) { return mPairs.erase(key) != 0; }
  void RemoveAll() { mPairs.clear(); }
  /// The first pair's position; null for an empty map.
  POSITION GetStartPosition() const { return positionOf(mPairs.begin()); }
  /// The pair at a position; the position moves to the next (null past the last).
  void GetNextAssoc(POSITION& position, KEY& key, VALUE& value) const
  {
    const auto* pair = reinterpret_cast<const typename Pairs::value_type*>(position);
    key = pair->first;
    value = pair->second;
    position = positionOf(std::next(mPairs.find(pair->first)));
  }

  void Serialize(CArchive& ar) override
  {
    if (ar.IsStoring()) {
      ar.WriteCount(mPairs.size());
      for (auto& [key, value] : mPairs) {
        KEY k = key;
        SerializeElement(ar, k);
        SerializeElement(ar, value);
      }
      return;
    }
    mPairs.clear();
    for (std::uint64_t n = ar.ReadCount(2); n > 0; --n) {
      KEY key{};
      VALUE value{};
      SerializeElement(ar, key);
      SerializeElement(ar, value);
      mPairs[key] = value;
    }
  }

private:
  using Pairs = std::map<KEY, VALUE>;
  POSITION positionOf(typename Pairs::const_iterator it) const
  {
    return it == mPairs.end()
               ? nullptr
               : reinterpret_cast<POSITION>(const_cast<typename Pairs::value_type*>(&*it));
  }
  Pairs mPairs;
};

class CMapStringToString
    : public CMap<std::string, const std::string&, std::string, const std::string&> {
  DECLARE_SERIAL(CMapStringToString)
};
