// KyRxDictionary.h - the host's dictionary of run-time objects keyed by
// text; the system registry and the class and service dictionaries are ones.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "KyRxObject.h"

/// Objects by name, iterated in key order. It may accept only one class (and
/// its descendants) and may own its objects.
class KyRxDictionary : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(KyRxDictionary)

  /// `allowed` null accepts every object; `ownsObjects` deletes them with the dictionary.
  explicit KyRxDictionary(const KyRxClass* allowed = nullptr, bool ownsObjects = false);
  ~KyRxDictionary() override;
  KyRxDictionary(const KyRxDictionary&) = delete;
  KyRxDictionary& operator=(const KyRxDictionary&) = delete;

  /// The object under the key, or null.
  KyRxObject* at(const std::string& key) const;
  /// Enters the object; answers the object that the key held before (the
  /// caller then owns it), or null. An object of another class is refused:
  /// nothing changes and the object itself comes back.
  KyRxObject* atPut(const std::string& key, KyRxObject* object);
  /// Takes the entry out; answers the removed object (the caller owns it) or null.
  KyRxObject* remove(const std::string& key);
  bool has(const std::string& key) const { return mEntries.count(key) != 0; }
  std::size_t numEntries() const { return mEntries.size(); }
  /// Keys in order, for iteration that may change the dictionary.
  std::vector<std::string> keys() const;
  const std::map<std::string, KyRxObject*>& entries() const { return mEntries; }
  bool accepts(const KyRxObject* object) const;
  /// Changes with every entry entered or removed and differs between
  /// dictionaries: a reader that saw the same stamp sees the same entries.
  std::uint64_t stamp() const { return mStamp; }
  /// From now on accepts only `allowed`; refused while an entry is of another class.
  bool restrictTo(const KyRxClass* allowed);

private:
  const KyRxClass* mAllowed;
  bool mOwnsObjects;
  std::map<std::string, KyRxObject*> mEntries;
  std::uint64_t mStamp;
};

/// The host's system registry: "ClassDictionary", "ServiceDictionary",
/// "DynamicLinker" and whatever modules enter.
KyRxDictionary* kyrxSysRegistry();
/// "ClassDictionary" of the system registry.
KyRxDictionary* kyrxClassDictionary();
/// "ServiceDictionary" of the system registry; null once removed.
KyRxDictionary* kyrxServiceDictionary();
