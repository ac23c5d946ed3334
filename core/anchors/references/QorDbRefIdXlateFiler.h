// QorDbRefIdXlateFiler.h - the id-translation filer through which objects that
// stayed where they were take up the copies a clone made of what they hold.
#pragma once
#include "KyDbDeepCloneFiler.h"

/// Writes each id as the mapping translates it (unchanged when the mapping
/// has no pair for it) and notes whether any was changed.
class QorDbRefIdXlateFiler : public KyDbDeepCloneFiler {
public:
  KYRX_DECLARE_MEMBERS(QorDbRefIdXlateFiler)
  explicit QorDbRefIdXlateFiler(const KyDbIdMapping* mapping = nullptr);

  Kymo::ErrorStatus writeHardOwnershipId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeSoftOwnershipId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeHardPointerId(KyDbObjectId value) override;
  Kymo::ErrorStatus writeSoftPointerId(KyDbObjectId value) override;

  /// Files the object out and, when an id it holds was translated, back in
  /// (opened for write); objects that can't be opened are left alone. Always 0.
  /// Undo records the change, and with it `holder`, the object whose
  /// references these are (the entity of an anchor), so that undo tells it.
  virtual int translateObject(KyDbObjectId id, KyDbObjectId holder = {});
  /// Whether the last `translateObject` filed its object back in.
  bool filedBack() const { return mFiledBack; }

private:
  KyDbObjectId translated(KyDbObjectId id);

  const KyDbIdMapping* mMapping;
  bool mChanged = false;
  bool mFiledBack = false;
};

/// Files objects out unchanged so that the reference context on top sees
/// each reference they hold; nothing is translated.
class QorDbRefScanIdFiler : public KyDbDeepCloneFiler {
public:
  KYRX_DECLARE_MEMBERS(QorDbRefScanIdFiler)
  QorDbRefScanIdFiler() : KyDbDeepCloneFiler(nullptr, KyDb::kIdXlateFiler) {}
};
