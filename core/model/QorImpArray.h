// QorImpArray.h - an implementation object that owns an ordered list of
// other implementation objects (overrides, display components, segments)
// and files each of them as a sub-object.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "QorImpObj.h"

struct KyDbDxfItem;

/// Members know the array as their enclosing implementation object; a
/// detached member has none. Null members only with `allowsNulls`.
class QorImpArray : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorImpArray)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorImpArray() = default;
  ~QorImpArray() override;

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void enhancedReferenceMessage(KyDbObjectId blockReference, int event) override;
  /// Removes members that answer 2; 1 when one was removed, else 0.
  int auditReferences(QorDbRefAuditContext* context) override;
  /// Removes members that report a change, counting each removal.
  int purgeReferences(int& count, void* arg) override;
  void describe(QorDesc& list) const override;
  void setDatabaseDefaults(KyDbDatabase* database) override;
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  /// eInvalidInput for a null member unless nulls are allowed.
  Kymo::ErrorStatus append(std::unique_ptr<QorImpObj> member);
  /// As `append` at the index; eInvalidInput outside 0..count.
  Kymo::ErrorStatus insertAt(int index, std::unique_ptr<QorImpObj> member);
  /// No range check: callers stay below `count`.
  QorImpObj* at(int index) { return mMembers[index].get(); }
  const QorImpObj* at(int index) const { return mMembers[index].get(); }
  int count() const { return static_cast<int>(mMembers.size()); }
  Kymo::ErrorStatus removeAll();
  Kymo::ErrorStatus removeAt(int index);
  std::unique_ptr<QorImpObj> detachAt(int index);
  /// Hands every member over to `members`, none still enclosed by the array.
  Kymo::ErrorStatus detachAll(std::vector<std::unique_ptr<QorImpObj>>& members);

  const std::string& name() const;
  /// eInvalidInput for a null text. Arrays of one name share its text: a
  /// drawing holds millions of arrays under a few dozen names.
  Kymo::ErrorStatus setName(const char* name);
  bool allowsNulls() const { return mAllowsNulls; }
  void setAllowsNulls(bool allow) { mAllowsNulls = allow; }
  bool tracksMemberReferences() const { return mTracksMemberReferences; }
  void setTracksMemberReferences(bool track) { mTracksMemberReferences = track; }

  /// Reads a native image into the members already there (eInvalidInput when
  /// the stored count differs).
  Kymo::ErrorStatus qdfInFieldsInPlace(KyDbQdfFiler* filer);
  /// True for group 102 with "{" and the name (case-sensitive).
  bool isDxfBracketStart(const KyDbDxfItem& item) const;
  /// The array between 102 "{name" and 102 "name}".
  Kymo::ErrorStatus dxfOutSubObjects(KyDbDxfFiler* filer) const;
  /// After the caller has read the opening bracket: the fields, then the closing one.
  Kymo::ErrorStatus dxfInSubObjects(KyDbDxfFiler* filer);

private:
  friend class QorSparseImpArray;
  void notifyOwner() const;
  Kymo::ErrorStatus readHeader(KyDbQdfFiler* filer, std::uint32_t& count);
  /// The members of a native image after its header.
  Kymo::ErrorStatus readMembers(KyDbQdfFiler* filer, std::uint32_t count);
  Kymo::ErrorStatus removeWhere(const std::vector<int>& indices);

  std::vector<std::unique_ptr<QorImpObj>> mMembers;
  const std::string* mName = nullptr; // shared; null for no name
  bool mAllowsNulls = false;
  bool mTracksMemberReferences = true;
};

/// An array made only when it first gets a member, for the lists most of
/// their holders leave empty (a grid assembly keeps eight, a unit in a wall
/// fills two). Until then it takes one pointer, and it reads and files as an
/// empty array does, byte for byte. The holder names the array and encloses
/// it; it passes both where an array may be made.
class QorSparseImpArray {
public:
  /// The array, or an empty one (shared, never to be changed) while none is made.
  const QorImpArray& get() const { return mArray ? *mArray : empty(); }
  /// The array to change, made when first asked for.
  QorImpArray& made(QorImpObj* parent, const char* name);
  /// The array, null while none is made.
  QorImpArray* ifMade() { return mArray.get(); }
  /// Copies the other's members; none made (a made one dropped) while the other has none.
  Kymo::ErrorStatus copyFrom(const QorSparseImpArray& other, QorImpObj* parent, const char* name);
  /// An image without members or description makes none (a made array is read into).
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer, QorImpObj* parent, const char* name);
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const { return get().qdfOutFields(filer); }
  /// The bracketed array; the brackets carry the name also while none is made.
  Kymo::ErrorStatus dxfOutSubObjects(KyDbDxfFiler* filer, const char* name) const;

private:
  static const QorImpArray& empty();
  std::unique_ptr<QorImpArray> mArray;
};
