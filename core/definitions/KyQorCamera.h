// KyQorCamera.h - the cameras of drawings of an older release: a plain
// entity with an eye, a direction to the target and a lens, and the reactor
// object sometimes attached to one. Read ones are turned into cameras once
// the drawing is read; saving for a format of version 21 or older writes
// cameras in this form again.
#pragma once
#include <cstdint>
#include <string>

#include "KyDbEntity.h"
#include "KyGePoint3d.h"
#include "KyGeVector3d.h"

class KyGiWorldDraw;
class QorDbCamera;

class KyQorCamera : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyQorCamera)
  static constexpr std::int16_t kSavedFirstNumber = 23;
  static constexpr std::uint16_t kSavedNumbers[3] = {4, 5, 1};

  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  /// The older form of a camera, as saving for an older format writes it.
  static std::unique_ptr<KyQorCamera> fromCamera(const QorDbCamera& camera);

  KyGePoint3d position;
  /// From the eye to the target.
  KyGeVector3d direction;
  double lensLength = 0.0;
  std::int16_t firstNumber = 0;
  std::string name;
  std::string description;
  std::string identifier;
  std::uint16_t numbers[3] = {};

private:
  void noteReadFrom(const KyDbDxfFiler* filer);
  /// Lists the camera with its drawing's cameras to convert.
  void noteForConversion();
};

class KyQorCameraReactor : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyQorCameraReactor)
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  KyDbObjectId heldId;
};

/// Turns one older camera into a camera in its place, with its id and
/// layer; false (the older one left as it was) when that can't be done.
bool qorConvertLegacyCamera(KyDbObjectId id);
/// Converts the older cameras noted while the drawing was read.
void qorConvertLegacyCameras(KyDbDatabase* database);
/// Draws an older camera's name at its eye, on the standard display only.
bool qorDrawLegacyCamera(const KyDbEntity& entity, KyGiWorldDraw& draw);
/// A new 26-character identifier in the digits 0-9 and letters A-V.
std::string qorMakeCompactUniqueId();
