// QorDbProfileDefEditor.h - the in-place editor of profile definitions: each
// component shows one definition's shape, as the object that uses it shows
// it, as an edit profile; grip edits go into a working copy of the
// definition with the display transformations undone, and a save carries
// the working copy into the definition (or into another one chosen when
// saving under a new name).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGeMatrix3d.h"
#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "QorGeProfile.h"
#include "QorInplaceEditor.h"

/// The edited definition and the definition the user chose to save it into.
struct QorProfileDefEditorParamProfileIdPair {
  KyDbObjectId from;
  KyDbObjectId to;
};

/// What a save under a new name hands the components: one pair per edited definition.
class QorProfileDefEditorParams : public QorInplaceEditingParams {
public:
  void addProfileIdPair(KyDbObjectId from, KyDbObjectId to);
  /// The `to` of the first pair whose `from` is the id; false when none is.
  bool findTo(KyDbObjectId from, KyDbObjectId& to) const;
  /// The `from` of the first pair whose `to` is the id; false when none is.
  bool findFrom(KyDbObjectId to, KyDbObjectId& from) const;
  int pairCount() const { return static_cast<int>(mPairs.size()); }

private:
  std::vector<std::unique_ptr<QorProfileDefEditorParamProfileIdPair>> mPairs;
};

/// Edits one profile definition through one edit profile.
class QorProfileDefEditorComponent : public QorInplaceEditorComponent {
public:
  KYRX_DECLARE_MEMBERS(QorProfileDefEditorComponent)
  static constexpr std::int16_t kVersion = 40;

  QorProfileDefEditorComponent();
  ~QorProfileDefEditorComponent() override;
  /// eInvalidInput unless the other is a profile-definition component.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The target when set, else the edited definition; the flag is always false.
  bool sourceRecord(KyDbObjectId& recordId, bool& flag) const override;
  /// The drawing's profile-definition dictionary, found or made; null when neither works.
  KyDbObjectId sourceDictionary() const override;
  const KyRxClass* sourceRecordClass() const override;
  /// Sets the definition's shape aside and lays the edit profile out.
  Kymo::ErrorStatus beginEdit() override;
  /// A save that carries the shape into the target: save, then retarget without pairs.
  Kymo::ErrorStatus commit() override { return saveAs(nullptr); }
  /// Lays the edit profile out again from the shown profile (active only).
  Kymo::ErrorStatus onEditedObjectModified() override;
  /// Saving under a new name: the pair for the definition names the new one,
  /// which takes the working copy's shape and gets a working copy of its own.
  /// eInvalidInput when no pair names the definition.
  Kymo::ErrorStatus saveComponentAs(const QorInplaceEditingParams* params) override;
  /// Writes the edit profile's shape, transformations undone, into the working copy.
  Kymo::ErrorStatus onEditEntityModified() override;
  /// Puts back the shape and insertion point the definition had when the edit began.
  Kymo::ErrorStatus discardResult() override;
  /// The working copy and the earlier ones, each once.
  void collectIds(KyDbObjectIdArray& ids) const override;
  /// Takes a pair's new definition as target and copies the working copy into the target.
  Kymo::ErrorStatus applyParams(const QorInplaceEditingParams* params) override;

  /// The signed distance of the edit point from the placement's xy plane;
  /// false without an edit point or when the offset is not accepted.
  virtual bool planeOffsetOf(double& offset) const;
  /// The owning editor's edit point, the origin without one; always true.
  virtual bool editPointOf(KyGePoint3d& point) const;
  virtual bool acceptPlaneOffset(double) const { return true; }
  virtual void spareHook(void*, void*) {}

  /// Takes the profile shown on the object; the component's creator sets it.
  void setShownProfile(std::unique_ptr<QorGeProfile> profile);
  const QorGeProfile* shownProfile() const { return mShownProfile.get(); }
  const QorGeProfile* savedProfile() const { return mSavedProfile.get(); }

  KyDbObjectId profileDefId() const { return mProfileDefId; }
  Kymo::ErrorStatus setProfileDefId(KyDbObjectId id) { return store(mProfileDefId, id); }
  KyDbObjectId workingCopyId() const { return mWorkingCopyId; }
  Kymo::ErrorStatus setWorkingCopyId(KyDbObjectId id) { return store(mWorkingCopyId, id); }
  KyDbObjectId targetId() const { return mTargetId; }
  Kymo::ErrorStatus setTargetId(KyDbObjectId id) { return store(mTargetId, id); }
  KyGePoint2d insertionPoint() const { return mInsertionPoint; }
  const KyGeMatrix3d& placement() const { return mPlacement; }
  /// Nothing changes for a matrix equal at the global tolerance.
  Kymo::ErrorStatus setPlacement(const KyGeMatrix3d& placement);
  KyGePoint2d extentsCorner1() const { return mCorner1; }
  KyGePoint2d extentsCorner2() const { return mCorner2; }
  KyGePoint2d savedCorner1() const { return mSavedCorner1; }
  KyGePoint2d savedCorner2() const { return mSavedCorner2; }
  /// The corners recorded at the previous step become the current ones.
  Kymo::ErrorStatus restoreExtentsCorners();
  double scaleX() const { return mScaleX; }
  /// Nothing changes for the stored value or 0 (each within 1e-8).
  Kymo::ErrorStatus setScaleX(double scale) { return storeScale(mScaleX, scale); }
  double scaleY() const { return mScaleY; }
  Kymo::ErrorStatus setScaleY(double scale) { return storeScale(mScaleY, scale); }
  double rotation() const { return mRotation; }
  /// Nothing changes within 1e-8 of the stored value.
  Kymo::ErrorStatus setRotation(double angle);
  double planeOffset() const { return mPlaneOffset; }
  /// Nothing changes within the global equal-point tolerance.
  Kymo::ErrorStatus setPlaneOffset(double offset);
  bool mirrorY() const { return mMirrorY; }
  Kymo::ErrorStatus setMirrorY(bool on) { return store(mMirrorY, on); }
  bool mirrorX() const { return mMirrorX; }
  Kymo::ErrorStatus setMirrorX(bool on) { return store(mMirrorX, on); }
  bool keepOrigin() const { return mKeepOrigin; }
  Kymo::ErrorStatus setKeepOrigin(bool on) { return store(mKeepOrigin, on); }
  bool entityFlag() const { return mEntityFlag; }
  Kymo::ErrorStatus setEntityFlag(bool on) { return store(mEntityFlag, on); }
  bool userFlag() const { return mUserFlag; }
  Kymo::ErrorStatus setUserFlag(bool on) { return store(mUserFlag, on); }
  const KyDbObjectIdArray& earlierWorkingCopies() const { return mEarlierWorkingCopies; }
  const KyDbObjectIdArray& earlierTargets() const { return mEarlierTargets; }

private:
  template <class T> Kymo::ErrorStatus store(T& field, const T& value);
  Kymo::ErrorStatus storeScale(double& field, double scale);
  /// The placement moved along its own z axis by the plane offset.
  KyGeMatrix3d offsetPlacement() const;
  /// Hands the edit profile the mode, the flag and, when given, shape and placement.
  Kymo::ErrorStatus updateEditEntity(const QorGeProfile* shape, const KyGeMatrix3d* placement);
  /// The saved corners become current, the edit profile's corners the saved ones.
  Kymo::ErrorStatus recordEdit();
  /// Copies the working copy's shape and insertion point into the definition.
  Kymo::ErrorStatus copyWorkingCopyTo(KyDbObjectId definitionId) const;

  std::unique_ptr<QorGeProfile> mSavedProfile;
  std::unique_ptr<QorGeProfile> mShownProfile;
  KyDbObjectId mProfileDefId;
  KyDbObjectId mWorkingCopyId;
  KyDbObjectId mTargetId;
  KyGePoint2d mInsertionPoint;
  KyGeMatrix3d mPlacement;
  KyGePoint2d mCorner1, mCorner2;
  KyGePoint2d mSavedCorner1, mSavedCorner2;
  bool mEntityFlag = true;
  bool mKeepOrigin = false;
  int mEntityMode = 0;
  double mPlaneOffset = 0.0;
  double mScaleX = 1.0;
  double mScaleY = 1.0;
  double mRotation = 0.0;
  bool mMirrorY = false;
  bool mMirrorX = false;
  KyDbObjectIdArray mEarlierWorkingCopies;
  KyDbObjectIdArray mEarlierTargets;
  bool mUserFlag = false;
};

template <class T> Kymo::ErrorStatus QorProfileDefEditorComponent::store(T& field, const T& value)
{
  if (field == value)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = value;
  return Kymo::eOk;
}

/// The editor's data: the point the edit plane runs through.
class QorImpProfileDefEditor : public QorImpInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImpProfileDefEditor)
  static constexpr std::int16_t kVersion = 40;

  std::int16_t firstVersion() const override { return kVersion; }
  std::int16_t currentVersion() const override { return kVersion; }
  /// eInvalidInput unless the other is a profile-definition editor.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Each component puts back the shape its definition had when the edit began.
  Kymo::ErrorStatus discardEdit() override;

  const KyGePoint3d& editPoint() const { return mEditPoint; }
  /// Nothing changes for a point equal at the global tolerance.
  Kymo::ErrorStatus setEditPoint(const KyGePoint3d& point);
  /// Refreshes the components that edit another entity through that working copy.
  void refreshSharing(KyDbObjectId entityId, KyDbObjectId workingCopyId);
  QorProfileDefEditorComponent* profileComponentAt(int index) const;

private:
  KyGePoint3d mEditPoint;
};

/// The editor record of profile definitions.
class QorDbProfileDefEditor : public QorDbInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorDbProfileDefEditor)
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbProfileDefEditor();
  std::int16_t firstVersion() const override { return kCurrentVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpProfileDefEditor::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  const KyRxClass* editStateClass() const override;

  QorImpProfileDefEditor* data() { return static_cast<QorImpProfileDefEditor*>(imp()); }
  const QorImpProfileDefEditor* data() const
  {
    return static_cast<const QorImpProfileDefEditor*>(imp());
  }
  KyGePoint3d editPoint() const { return data()->editPoint(); }
  Kymo::ErrorStatus setEditPoint(const KyGePoint3d& point) { return data()->setEditPoint(point); }
  /// Every component's working copy and earlier working copies, each once.
  void collectWorkingCopies(KyDbObjectIdArray& ids) const;
  /// Every set target and its earlier targets, each once.
  void collectTargets(KyDbObjectIdArray& ids) const;

  /// eNotThatKindOfClass (closed again) for another kind of object.
  static Kymo::ErrorStatus open(QorDbProfileDefEditor*& editor, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);
  /// The same through the drawing's transaction manager.
  static Kymo::ErrorStatus openInTransaction(QorDbProfileDefEditor*& editor, KyDbObjectId id,
                                             KyDbOpenMode mode, bool openErased = false);
};

/// Copies the definition in the drawing's profile definitions under the
/// first free numbered variant of its name (see qorCopyRecordUnderNewName).
Kymo::ErrorStatus qorCopyProfileDefUnderNewName(KyDbObjectId sourceId, KyDbObjectId& newId);
/// The same with the edit-copy suffix; a failure is reported on the command line.
Kymo::ErrorStatus qorCopyProfileDefAsCopy(KyDbObjectId sourceId, KyDbObjectId& newId);
/// A component that shows the definition's profile, its insertion point at
/// the placement's origin, edited through a working copy; null for a
/// definition without a ring or a copy that can't be made.
std::unique_ptr<QorProfileDefEditorComponent>
qorNewProfileEditComponent(KyDbObjectId definitionId, const KyGeMatrix3d& placement);
/// Removes and erases each listed definition of the drawing that nothing
/// refers to any more (others stay); eInvalidInput without the dictionary.
Kymo::ErrorStatus qorPurgeProfileDefs(KyDbDatabase* database, const KyDbObjectIdArray& ids);
