// KyAfxCollections.h - the class library's collections: arrays and maps
// that file themselves as a count followed by their elements (a map's by key
// and value in turn), and the named kinds the family keeps.
#pragma once
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "KyAfxArchive.h"
#include "KyAfxString.h"

/// Where an iteration stands in a list or a map; null past the end.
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

  /// Arrays of pointers file nothing: what they point to is not theirs.
  void Serialize(CArchive& ar) override
  {
    if constexpr (std::is_pointer_v<TYPE>) {
      CObject::Serialize(ar);
      return;
    } else if (ar.IsStoring()) {
      ar.WriteCount(mData.size());
    } else {
      // Each element takes a byte at the least: a larger count is a damaged archive.
      mData.assign(static_cast<std::size_t>(ar.ReadCount(1)), TYPE());
    }
    if constexpr (!std::is_pointer_v<TYPE>)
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
  /// The block size and the hash table's size tuned allocation; pairs are kept one by one here.
  explicit CMap(int blockSize = 10) { (void)blockSize; }
  void InitHashTable(UINT size, BOOL allocateNow = TRUE) { (void)size, (void)allocateNow; }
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

  /// Maps of pointers file nothing: what they point to is not theirs.
  void Serialize(CArchive& ar) override
  {
    if constexpr (std::is_pointer_v<KEY> || std::is_pointer_v<VALUE>) {
      CObject::Serialize(ar);
      return;
    } else if (ar.IsStoring()) {
      ar.WriteCount(mPairs.size());
      for (auto& [key, value] : mPairs) {
        KEY k = key;
        SerializeElement(ar, k);
        SerializeElement(ar, value);
      }
    } else {
      mPairs.clear();
      for (std::uint64_t n = ar.ReadCount(2); n > 0; --n) {
        KEY key{};
        VALUE value{};
        SerializeElement(ar, key);
        SerializeElement(ar, value);
        mPairs[key] = value;
      }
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

class CMapStringToPtr : public CMap<CString, const char*, void*, void*> {
  DECLARE_DYNAMIC(CMapStringToPtr)
public:
  using CMap::CMap;
};

class CMapPtrToPtr : public CMap<void*, void*, void*, void*> {
  DECLARE_DYNAMIC(CMapPtrToPtr)
public:
  using CMap::CMap;
};

class CMapWordToPtr : public CMap<WORD, WORD, void*, void*> {
  DECLARE_DYNAMIC(CMapWordToPtr)
public:
  using CMap::CMap;
};

/// A doubly linked list whose positions stay valid while other elements
/// come and go; filed as a count and the elements from the head.
template <class TYPE, class ARG_TYPE = const TYPE&> class CList : public CObject {
  struct Node {
    Node* prev;
    Node* next;
    TYPE data;
  };
  static Node* node(POSITION position) { return reinterpret_cast<Node*>(position); }
  static POSITION positionOf(Node* n) { return reinterpret_cast<POSITION>(n); }

public:
  /// The block size tuned allocation; nodes are made one by one here.
  explicit CList(int blockSize = 10) { (void)blockSize; }
  ~CList() override { RemoveAll(); }
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;

  int GetCount() const { return mCount; }
  int GetSize() const { return mCount; }
  bool IsEmpty() const { return mCount == 0; }

  TYPE& GetHead() { return mHead->data; }
  const TYPE& GetHead() const { return mHead->data; }
  TYPE& GetTail() { return mTail->data; }
  const TYPE& GetTail() const { return mTail->data; }
  POSITION AddHead(ARG_TYPE element) { return InsertBefore(GetHeadPosition(), element); }
  POSITION AddTail(ARG_TYPE element) { return InsertAfter(GetTailPosition(), element); }
  TYPE RemoveHead()
  {
    TYPE data = mHead->data;
    RemoveAt(GetHeadPosition());
    return data;
  }
  TYPE RemoveTail()
  {
    TYPE data = mTail->data;
    RemoveAt(GetTailPosition());
    return data;
  }
  void RemoveAll()
  {
    while (mHead)
      RemoveAt(GetHeadPosition());
  }

  POSITION GetHeadPosition() const { return positionOf(mHead); }
  POSITION GetTailPosition() const { return positionOf(mTail); }
  /// The element at a position; the position moves on (null past the end).
  TYPE& GetNext(POSITION& position)
  {
    Node* n = node(position);
    position = positionOf(n->next);
    return n->data;
  }
  const TYPE& GetNext(POSITION& position) const
  {
    return const_cast<CList*>(this)->GetNext(position);
  }
  TYPE& GetPrev(POSITION& position)
  {
    Node* n = node(position);
    position = positionOf(n->prev);
    return n->data;
  }
  TYPE& GetAt(POSITION position) { return node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return node(position)->data; }
  void SetAt(POSITION position, ARG_TYPE element) { node(position)->data = element; }

  /// A null position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION position, ARG_TYPE element)
  {
    Node* at = node(position) ? node(position) : mHead;
    return link(at ? at->prev : nullptr, at, element);
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE element)
  {
    Node* at = node(position) ? node(position) : mTail;
    return link(at, at ? at->next : nullptr, element);
  }
  void RemoveAt(POSITION position)
  {
    Node* n = node(position);
    (n->prev ? n->prev->next : mHead) = n->next;
    (n->next ? n->next->prev : mTail) = n->prev;
    delete n;
    --mCount;
  }
  /// The first position at or after `after` holding an equal element; null when none.
  POSITION Find(ARG_TYPE element, POSITION after = nullptr) const
  {
    for (Node* n = after ? node(after)->next : mHead; n; n = n->next)
      if (n->data == element)
        return positionOf(n);
    return nullptr;
  }
  /// The position of the index-th element from the head; null outside the list.
  POSITION FindIndex(int index) const
  {
    Node* n = index >= 0 ? mHead : nullptr;
    for (; n && index > 0; --index)
      n = n->next;
    return positionOf(n);
  }

  void Serialize(CArchive& ar) override
  {
    if constexpr (std::is_pointer_v<TYPE>) {
      CObject::Serialize(ar);
    } else if (ar.IsStoring()) {
      ar.WriteCount(static_cast<std::uint64_t>(mCount));
      for (Node* n = mHead; n; n = n->next)
        SerializeElement(ar, n->data);
    } else {
      RemoveAll();
      for (std::uint64_t count = ar.ReadCount(1); count > 0; --count) {
        TYPE element{};
        SerializeElement(ar, element);
        AddTail(element);
      }
    }
  }

private:
  POSITION link(Node* prev, Node* next, ARG_TYPE element)
  {
    Node* n = new Node{prev, next, element};
    (prev ? prev->next : mHead) = n;
    (next ? next->prev : mTail) = n;
    ++mCount;
    return positionOf(n);
  }
  Node* mHead = nullptr;
  Node* mTail = nullptr;
  int mCount = 0;
};

class CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
public:
  using CList::CList;
};

class CStringList : public CList<CString, const char*> {
  DECLARE_SERIAL(CStringList)
public:
  using CList::CList;
};
