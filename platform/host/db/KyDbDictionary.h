// KyDbDictionary.h - named object dictionaries (the drawing's named-objects
// dictionary, sub-dictionaries, extension dictionaries) and xrecords.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "KyDbObject.h"
#include "KyResBuf.h"

/// Objects by name, iterated in key order; keys compare without regard to case.
/// Entries are owned (hard by default, soft with `setTreatElementsAsHard(false)`).
class KyDbDictionary : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbDictionary)

  /// eKeyNotFound when absent, eWasErased (with the id) when the entry is erased.
  Kymo::ErrorStatus getAt(const std::string& key, KyDbObjectId& id) const;
  bool has(const std::string& key) const;
  bool has(KyDbObjectId id) const;
  /// Adds the object to the drawing as an entry. A key "*" or "*A" gets a
  /// unique anonymous name ("*A1"...). An existing entry of the key is replaced and its
  /// object erased. eInvalidInput for an empty key.
  Kymo::ErrorStatus setAt(const std::string& key, std::unique_ptr<KyDbObject> object,
                          KyDbObjectId& id);
  /// Enters an object already in the drawing; it becomes owned by the dictionary.
  Kymo::ErrorStatus setAt(const std::string& key, KyDbObjectId id);
  /// Takes the entry out (the object stays, without owner); eKeyNotFound when absent.
  Kymo::ErrorStatus remove(const std::string& key, KyDbObjectId* removed = nullptr);
  /// The key of an entry (reverse lookup); eKeyNotFound when the id is no entry.
  Kymo::ErrorStatus nameAt(KyDbObjectId id, std::string& key) const;
  /// eKeyNotFound / eDuplicateKey.
  Kymo::ErrorStatus setName(const std::string& oldKey, const std::string& newKey);
  /// Entries that aren't erased.
  std::size_t numEntries() const;
  /// Keys and ids in key order, erased entries left out.
  std::vector<std::pair<std::string, KyDbObjectId>> entries() const;
  bool isTreatElementsAsHard() const { return mHard; }
  Kymo::ErrorStatus setTreatElementsAsHard(bool hard) { return setField(mHard, hard); }

  Kymo::ErrorStatus subErase(bool erasing) override;
  /// Entries whose objects are not in the drawing (lost by a salvage) are
  /// counted; a fix drops them.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  /// The dictionary's key in the dictionary that owns it, or its handle.
  std::string ownKey() const;
  struct Entry {
    std::string key;
    std::uint64_t handle;
  };
  /// Upper-case key to the entry as given.
  std::map<std::string, Entry> mEntries;
  bool mHard = true;
  std::uint32_t mAnonymousCount = 0;
};

/// A dictionary with one of its entries as the default (a drawing's plot style names).
class KyDbDictionaryWithDefault : public KyDbDictionary {
public:
  KYRX_DECLARE_MEMBERS(KyDbDictionaryWithDefault)
  /// Null when there is no default or its entry has gone.
  KyDbObjectId defaultId() const;
  /// eNullObjectId; eKeyNotFound for an id that is no entry of the dictionary.
  Kymo::ErrorStatus setDefaultId(KyDbObjectId id);

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  /// Takes a default read from a file; one that is no entry is dropped.
  void takeDefault(KyDbObjectId id);
  std::uint64_t mDefault = 0;
};

/// A record of group-coded items kept in a dictionary.
class KyDbXrecord : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbXrecord)
  /// The items as a chain (caller owns it).
  KyResBufPtr rbChain() const;
  /// Replaces the items; eInvalidInput for a link of no known type (no change then).
  Kymo::ErrorStatus setFromRbChain(const resbuf* chain);
  const std::vector<KyDbDxfItem>& items() const { return mItems; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

private:
  std::vector<KyDbDxfItem> mItems;
};
