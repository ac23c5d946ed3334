// QorFamilyObject.h - what every persistent family class shares, whether it
// stands on the host's plain object or on its curve: the owned
// implementation object, the optional overrides array, the reference
// protocol of the relation graph and the filing of both as sub-objects.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObject.h"
#include "QorImpArray.h"
#include "QorImpObj.h"
#include "QorSubObjectFiling.h"

class KyDbDxfFiler;
class KyDbIdMapping;
class KyDbQdfFiler;
class QorDbRefAuditContext;
class QorDesc;
class QorObjReferenceMap;
class QorScaleInfo;

/// From this version on, a class files its own version once, as the head of
/// its parts, where the versions of all its Qor levels travel together: the
/// levels above the parts file no version of their own (each such level reads
/// none once `version()` is at least this).
inline constexpr std::int16_t kQorOneHeadVersion = 44;

/// From this version on, a class of one head files its implementation
/// object's head, class number and lead in one value (qorQdfOutLedSubObject).
inline constexpr std::int16_t kQorLeadVersion = 45;

/// `HostBase` is the host class the family class derives from (KyDbObject or
/// KyDbCurve). Nearly everything forwards to `imp()`.
template <class HostBase> class QorFamilyObject : public HostBase {
public:
  /// The name the overrides array bears.
  static constexpr const char* kOverridesName = "{QOR_OVERRIDES";

  QorFamilyObject() = default;
  ~QorFamilyObject() override;

  virtual std::int16_t firstVersion() const { return 1; }
  virtual std::int16_t currentVersion() const { return 40; }
  /// The user name of the object's class from its class-registration record.
  virtual Kymo::ErrorStatus getClassDisplayName(std::string& name) const;
  /// The implementation object's components that hold ids (materials and the like).
  virtual Kymo::ErrorStatus getComponentIds(std::vector<int>& indices,
                                            std::vector<std::string>& names,
                                            KyDbObjectIdArray& ids) const;
  virtual Kymo::ErrorStatus setComponentIds(const std::vector<int>& indices,
                                            const KyDbObjectIdArray& ids);
  virtual void setObjectDefaults(KyDbDatabase* database);
  /// A change of a related object, relayed by the relation graph (message
  /// kinds 1 modified, 2 erased, 3 unerased; `relationKind` as seen from the sender).
  virtual Kymo::ErrorStatus message(const KyDbObject* sender, int messageKind,
                                    int relationKind) = 0;
  /// To the implementation object, then to the overrides.
  virtual void enhancedReferenceMessage(KyDbObjectId blockReference, int event);
  virtual void getReferences(QorObjReferenceMap& map) const;
  virtual void setReferencesChanged();
  /// Hands a fresh reference map to the drawing's relation graph (when it
  /// has one); the references count as registered afterwards in any case.
  virtual void updateRelationGraph();
  /// 0 fine, 1 fixed or ignorable, 2 the object is invalid.
  virtual int auditReferences(QorDbRefAuditContext* context);
  virtual int purgeReferences(int& count, void* arg);
  virtual Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale);
  virtual void describe(QorDesc& list) const;
  /// The class the implementation object read from data must derive from.
  virtual const KyRxClass* impBaseClass() const;
  /// The host's swap, with `isSwappingReferences` true meanwhile.
  Kymo::ErrorStatus swapReferences(const KyDbIdMapping& mapping) override;

  QorImpObj* imp() { return mImp.get(); }
  const QorImpObj* imp() const { return mImp.get(); }
  /// Replaces (and deletes) the implementation object and becomes its owner.
  Kymo::ErrorStatus setImp(std::unique_ptr<QorImpObj> imp);
  const std::string& description() const { return mImp->description(); }
  Kymo::ErrorStatus setDescription(const char* text) { return mImp->setDescription(text); }

  /// Appends an override, creating the array on first use.
  Kymo::ErrorStatus addOverride(std::unique_ptr<QorImpObj> override);
  /// Null without overrides or for an index out of range.
  QorImpObj* getOverride(int index) const;
  int overrideCount() const;
  /// Takes the override out without deleting it; the array goes when it empties.
  std::unique_ptr<QorImpObj> detachOverride(int index);
  Kymo::ErrorStatus deleteOverride(int index);
  const QorImpArray* overrides() const { return mOverrides.get(); }

  /// The class version last read from a file (0 for an object made in memory).
  std::int16_t version() const { return mVersion; }
  bool referencesChanged() const { return mReferencesChanged; }
  bool isSwappingReferences() const { return mSwappingReferences; }
  /// True until the first close in a database (or a read from a file).
  bool isNewObject() const { return mIsNew; }
  void setSwappingReferences(bool swapping) { mSwappingReferences = swapping; }
  /// An id translation that finds nothing for one of its references leaves
  /// the reference as it was instead of null.
  bool keepsReferences() const { return mKeepsReferences; }
  void setKeepsReferences(bool keep) { mKeepsReferences = keep; }

protected:
  void setVersion(std::int16_t version) { mVersion = version; }
  void setNotNew() { mIsNew = false; }
  /// Drops overrides that point at erased objects; deletes an emptied array.
  void purgeOverrides();
  /// The host's fields, the head version, then the implementation object and
  /// the overrides array (none for a copy) as native sub-objects. The head is
  /// the parts' version or, for a class of one head, its own version.
  Kymo::ErrorStatus qdfOutFamily(KyDbQdfFiler* filer,
                                 std::int16_t head = kQorSubObjectHeadVersion) const;
  /// Reads them back; a missing implementation object is refused, and so is a
  /// head above the parts' version but for one of the object's own class from
  /// kQorOneHeadVersion on. The file filer also purges the overrides. `level`
  /// is the calling class, whose read, when it is the object's own class,
  /// ends by registering references; null when a derived level reads on.
  Kymo::ErrorStatus qdfInFamily(KyDbQdfFiler* filer, const KyRxClass* level);
  void dxfOutParts(KyDbDxfFiler* filer) const;
  /// Tells the drawing's packet (or, for filers of no drawing file, the
  /// services) that a family object is being read through DXF.
  void markDxfReading(const KyDbDxfFiler* filer) const;
  /// Reads both DXF sub-objects and purges the overrides.
  Kymo::ErrorStatus dxfInParts(KyDbDxfFiler* filer);
  /// The references, the implementation object and the overrides; an
  /// object whose references answer 2 is erased when errors are fixed.
  /// Answers what the implementation object's audit found.
  Kymo::ErrorStatus auditParts(KyDbAuditInfo* info);

private:
  void dropEmptyOverrides();
  void nameNewOverrides(bool hadArray);

  std::unique_ptr<QorImpObj> mImp;
  std::unique_ptr<QorImpArray> mOverrides;
  // The small members last: they share one word with the derived classes' flags.
  std::int16_t mVersion = 0;
  bool mSwappingReferences = false;
  bool mKeepsReferences = false;
  bool mReferencesChanged = false;
  bool mIsNew = true;
};
