// QorDbProfileDef.h - profile definitions: named shared 2d shapes kept in
// the drawing's "QOR_PROFILE_DEFS" dictionary, each a profile stored from
// the origin with an insertion point and the position scheme that codes
// the sides of its outline.
#pragma once
#include <memory>

#include "KyGePoint2d.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorGeProfile.h"
#include "QorImpDictRecord.h"

class QorStreamKymo;

class QorImpProfileDef : public QorImpDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorImpProfileDef)
  static constexpr std::int16_t kCurrentVersion = 40;
  /// Files from this version on carry the insertion point, and the scheme.
  static constexpr std::int16_t kInsertionPointVersion = 30, kSchemeVersion = 40;

  QorImpProfileDef();
  ~QorImpProfileDef() override;
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// eInvalidInput unless the other is a profile definition.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// The unit square coded bottom 2, right 5, top 3, left 4.
  void applyObjectDefaults(KyDbDatabase* database) override;
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& info) override;
  /// The record's items, the insertion point and the scheme's name.
  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// Never null.
  QorGeProfile* profile() { return mProfile.get(); }
  const QorGeProfile* profile() const { return mProfile.get(); }
  const KyGePoint2d& insertionPoint() const { return mInsertionPoint; }
  void setInsertionPoint(const KyGePoint2d& point) { mInsertionPoint = point; }
  int positionScheme() const { return mPositionScheme; }
  void setPositionScheme(int scheme) { mPositionScheme = static_cast<std::uint8_t>(scheme); }

private:
  /// Codes every segment again from the profile's box and the scheme.
  void recodePositions();
  void adoptProfile(std::unique_ptr<QorGeProfile> profile);

  std::unique_ptr<QorGeProfile> mProfile;
  KyGePoint2d mInsertionPoint;
  std::uint8_t mPositionScheme = 2;
};

class QorDbProfileDef : public QorDbDictRecord {
public:
  KYRX_DECLARE_MEMBERS(QorDbProfileDef)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbProfileDef();
  std::int16_t firstVersion() const override { return 1; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpProfileDef::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Resolved once for the process from the class name in the resources.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  /// Draws the shape and, when it has an area, a cross over the insertion
  /// point sized to it; always true.
  bool addSampleToViewer(QorStreamKymo& viewer, bool onlyAsk) const;

  /// The shape, for reading or for changing in place.
  QorGeProfile* profile();
  const QorGeProfile* profile() const;
  /// Refuses (eInvalidInput, nothing changed) a profile with an open or
  /// self-crossing ring or crossing rings. Stores a copy moved so that its
  /// box starts at the origin; the point becomes the insertion point, moved
  /// along with the shape when `movePoint` is set.
  Kymo::ErrorStatus setProfile(const QorGeProfile& profile, bool movePoint,
                               const KyGePoint2d& point);
  KyGePoint2d insertionPoint() const;
  /// Nothing (no write access asked) for a point equal within tolerance.
  Kymo::ErrorStatus setInsertionPoint(const KyGePoint2d& point);
  int positionScheme() const;
  /// eInvalidInput outside 0 to 2.
  Kymo::ErrorStatus setPositionScheme(int scheme);
  /// Codes the profile with the scheme; the stored scheme stays.
  void assignPositions(int scheme);
  void replacePosition(int from, int to);
  void convertPositions(int fromScheme, int toScheme);

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbProfileDef*& definition, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// The same through the drawing's transaction manager: eNullObjectId,
  /// eInvalidInput without a manager, the manager's status, or
  /// eNotThatKindOfClass.
  static Kymo::ErrorStatus openInTransaction(QorDbProfileDef*& definition, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);

private:
  QorImpProfileDef* data() { return static_cast<QorImpProfileDef*>(imp()); }
  const QorImpProfileDef* data() const { return static_cast<const QorImpProfileDef*>(imp()); }
};

/// The drawing's dictionary "QOR_PROFILE_DEFS".
class QorDictProfileDef : public QorDict {
public:
  KYRX_DECLARE_MEMBERS(QorDictProfileDef)
  static constexpr const char* kName = "QOR_PROFILE_DEFS";
  /// The working drawing's without one.
  explicit QorDictProfileDef(KyDbDatabase* database = nullptr);
  /// The "Standard" definition (the unit square), made when missing; null
  /// when it can't be stored.
  static KyDbObjectId standardProfileDefId(KyDbDatabase* database);
};

/// The display name of a position scheme; nothing and `scheme - 2` outside 0 to 2.
int qorGetPositionSchemeName(int scheme, std::string& text);
