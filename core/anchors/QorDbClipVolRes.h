// QorDbClipVolRes.h - the clip volume result: the graphics a clip volume's
// cut captured, kept as stored records (in world coordinates) and shown on
// their own, with the id of the volume that made them.
#pragma once
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "QorDbGeo.h"
#include "QorGraphicsStorage.h" // the stored records go by value: needs the full type

class QorImpArray;

/// The records stay as stored until a command replaces them.
class QorImpClipVolRes : public QorImpGeo {
public:
  KYRX_DECLARE_MEMBERS(QorImpClipVolRes)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorImpClipVolRes();
  ~QorImpClipVolRes() override;
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Clears a clip volume id that names no clip volume.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  /// The old records go; the result takes the given ones over, in order.
  Kymo::ErrorStatus setStoredGraphics(std::vector<std::unique_ptr<QorGraphicsStorage>> records);
  /// Appends the records, which stay the result's.
  void getStoredGraphics(std::vector<const QorGraphicsStorage*>& records) const;
  int storedGraphicsCount() const;
  KyDbObjectId clipVolumeId() const { return mClipVolume; }
  Kymo::ErrorStatus setClipVolumeId(KyDbObjectId id);

private:
  std::unique_ptr<QorImpArray> mRecords;
  KyDbObjectId mClipVolume;
};

class QorDbClipVolRes : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbClipVolRes)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbClipVolRes();
  const KyRxClass* impBaseClass() const override { return QorImpClipVolRes::desc(); }
  const QorImpClipVolRes* resultImp() const { return static_cast<const QorImpClipVolRes*>(imp()); }
  QorImpClipVolRes* resultImp() { return static_cast<QorImpClipVolRes*>(imp()); }

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  std::string& defaultLayerKey(std::string& key) const override;

  Kymo::ErrorStatus setStoredGraphics(std::vector<std::unique_ptr<QorGraphicsStorage>> records)
  {
    return resultImp()->setStoredGraphics(std::move(records));
  }
  void getStoredGraphics(std::vector<const QorGraphicsStorage*>& records) const
  {
    resultImp()->getStoredGraphics(records);
  }
  KyDbObjectId clipVolumeId() const { return resultImp()->clipVolumeId(); }
  Kymo::ErrorStatus setClipVolumeId(KyDbObjectId id) { return resultImp()->setClipVolumeId(id); }

  /// 46 (closed again) for an object of another class.
  static Kymo::ErrorStatus open(QorDbClipVolRes*& result, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  static Kymo::ErrorStatus openInTransaction(QorDbClipVolRes*& result, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

protected:
  explicit QorDbClipVolRes(bool noImp) : QorDbGeo(noImp) {}
};
