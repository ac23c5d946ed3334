// QorDbCamera.h - cameras: an eye point looking along the entity's X axis
// at a target some distance away, with a lens. Each camera drives one named
// view of the drawing, made or brought into step whenever the camera closes
// after a change, and erased and unerased with it. Camera names stay unique
// against the drawing's view names.
#pragma once
#include <cstdint>
#include <string>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorDbGeo.h"
#include "QorImpGeo.h"

class QorImpCamera : public QorImpGeo {
public:
  KYRX_DECLARE_MEMBERS(QorImpCamera)
  static constexpr std::int16_t kFirstVersion = 20;
  static constexpr std::int16_t kCurrentVersion = 41;
  static constexpr std::size_t kLongestName = 255;
  static constexpr double kShortestLens = 8.0;
  static constexpr double kLongestLens = 500.0;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  /// Every value but the view, which the copy makes for itself.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  void getReferences(QorObjReferenceMap& map) const override;
  void describe(QorDesc& list) const override;
  /// The target distance follows the X factor; the two further points move.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& scale) override;

  const std::string& name() const { return mName; }
  /// eInvalidInput for an empty name, eStringTooLong past 255 characters.
  Kymo::ErrorStatus setName(const std::string& name);
  double lensLength() const { return mLensLength; }
  /// Clamped to 8..500.
  Kymo::ErrorStatus setLensLength(double length);
  /// 2 atan(17.5 / lens length) in radians.
  double fieldOfView() const;
  /// Sets the lens that gives the angle (500 for none), clamped like the lens.
  Kymo::ErrorStatus setFieldOfView(double angle);
  double targetDistance() const { return mTargetDistance; }
  /// eInvalidInput unless above 0.
  Kymo::ErrorStatus setTargetDistance(double distance);
  KyGePoint3d target() const { return location() + xDirection() * mTargetDistance; }
  /// Looks at the point; eInvalidInput at the eye.
  Kymo::ErrorStatus setTarget(const KyGePoint3d& point);
  KyDbObjectId viewId() const { return mViewId; }
  Kymo::ErrorStatus setViewId(KyDbObjectId id);
  std::uint16_t displayWord() const { return mDisplay; }
  /// 0..3; the current word is refused (eInvalidInput).
  Kymo::ErrorStatus setDisplayWord(std::uint16_t word);
  bool isGlyphOnly() const { return mDisplay & 1; }
  Kymo::ErrorStatus setGlyphOnly(bool on);
  std::uint16_t optionWord() const { return mOptions; }
  /// 0..31; the current word is refused (eInvalidInput).
  Kymo::ErrorStatus setOptionWord(std::uint16_t word);
  /// Bits 0 to 4; eInvalidInput for another bit.
  bool optionFlag(int bit) const;
  Kymo::ErrorStatus setOptionFlag(int bit, bool on);
  KyDbObjectId firstObjectId() const { return mFirstObject; }
  KyDbObjectId secondObjectId() const { return mSecondObject; }
  Kymo::ErrorStatus setFirstObjectId(KyDbObjectId id);
  Kymo::ErrorStatus setSecondObjectId(KyDbObjectId id);
  KyGePoint3d firstPoint() const { return mFirstPoint; }
  KyGePoint3d secondPoint() const { return mSecondPoint; }
  /// eInvalidInput for the current point.
  Kymo::ErrorStatus setFirstPoint(const KyGePoint3d& point);
  Kymo::ErrorStatus setSecondPoint(const KyGePoint3d& point);
  std::uint16_t mode() const { return mMode; }
  /// eInvalidInput above 5.
  Kymo::ErrorStatus setMode(std::uint16_t mode);
  std::uint16_t firstCount() const { return mFirstCount; }
  std::uint16_t secondCount() const { return mSecondCount; }
  /// eInvalidInput for 0 or the current count.
  Kymo::ErrorStatus setFirstCount(std::uint16_t count);
  Kymo::ErrorStatus setSecondCount(std::uint16_t count);

private:
  Kymo::ErrorStatus setObjectId(KyDbObjectId& field, KyDbObjectId id);
  Kymo::ErrorStatus setPoint(KyGePoint3d& field, const KyGePoint3d& point);
  Kymo::ErrorStatus setCount(std::uint16_t& field, std::uint16_t count);
  void askNameCheck() const;

  std::string mName;
  double mLensLength = 35.0;
  double mTargetDistance = 10.0;
  KyDbObjectId mViewId;
  std::uint16_t mDisplay = 3;
  std::uint16_t mOptions = 0;
  KyDbObjectId mFirstObject;
  KyDbObjectId mSecondObject;
  KyGePoint3d mFirstPoint;
  KyGePoint3d mSecondPoint;
  std::uint16_t mMode = 0;
  std::uint16_t mFirstCount = 25;
  std::uint16_t mSecondCount = 5;
};

class QorDbCamera : public QorDbGeo {
public:
  KYRX_DECLARE_MEMBERS(QorDbCamera)
  static constexpr std::int16_t kFirstVersion = 20;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorDbCamera();
  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  const KyRxClass* impBaseClass() const override { return QorImpCamera::desc(); }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  std::string& defaultLayerKey(std::string& key) const override;
  /// A pending name check runs, then the view is brought into step.
  Kymo::ErrorStatus subClose() override;
  /// The view goes and comes back with the camera.
  Kymo::ErrorStatus subErase(bool erasing) override;
  /// Formats of version 21 and older keep the camera in its older form.
  Kymo::ErrorStatus decomposeForSave(int version, KyDbObject*& replaceObject,
                                     KyDbObjectId& replaceId, bool& exchangeXData) override;

  QorImpCamera* cameraImp() { return static_cast<QorImpCamera*>(imp()); }
  const QorImpCamera* cameraImp() const { return static_cast<const QorImpCamera*>(imp()); }

  const std::string& name() const { return cameraImp()->name(); }
  Kymo::ErrorStatus setName(const std::string& name) { return cameraImp()->setName(name); }
  double lensLength() const { return cameraImp()->lensLength(); }
  Kymo::ErrorStatus setLensLength(double length) { return cameraImp()->setLensLength(length); }
  double fieldOfView() const { return cameraImp()->fieldOfView(); }
  Kymo::ErrorStatus setFieldOfView(double angle) { return cameraImp()->setFieldOfView(angle); }
  double targetDistance() const { return cameraImp()->targetDistance(); }
  Kymo::ErrorStatus setTargetDistance(double distance)
  {
    return cameraImp()->setTargetDistance(distance);
  }
  KyGePoint3d target() const { return cameraImp()->target(); }
  Kymo::ErrorStatus setTarget(const KyGePoint3d& point) { return cameraImp()->setTarget(point); }
  KyDbObjectId viewId() const { return cameraImp()->viewId(); }
  bool isGlyphOnly() const { return cameraImp()->isGlyphOnly(); }
  Kymo::ErrorStatus setGlyphOnly(bool on) { return cameraImp()->setGlyphOnly(on); }
  bool optionFlag(int bit) const { return cameraImp()->optionFlag(bit); }
  Kymo::ErrorStatus setOptionFlag(int bit, bool on) { return cameraImp()->setOptionFlag(bit, on); }
  bool hasOptions() const { return cameraImp()->optionWord() != 0; }

  void setNameCheck() { mNameCheck = true; }
  bool needsNameCheck() const { return mNameCheck; }
  /// Makes or updates the view the camera drives; eNoDatabase outside a drawing.
  Kymo::ErrorStatus syncView();
  /// A camera without a name, or named like another camera, gets a new name.
  Kymo::ErrorStatus ensureUniqueName();
  bool isInModelSpace() const;

  static Kymo::ErrorStatus open(QorDbCamera*& camera, KyDbObjectId id, KyDbOpenMode mode,
                                bool openErased = false);

protected:
  explicit QorDbCamera(bool noImp) : QorDbGeo(noImp), mNameCheck(true) {}

private:
  Kymo::ErrorStatus addView();
  Kymo::ErrorStatus updateView();

  bool mNameCheck = true;
};

/// The camera class's display name and the first two-digit number no view
/// of the drawing is named with ("Camera01"); false without a view table.
bool qorMakeUniqueCameraName(KyDbDatabase* database, std::string& name);
