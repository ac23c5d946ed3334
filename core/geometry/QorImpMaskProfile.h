// QorImpMaskProfile.h - a clipping mask: a plane, a profile in that plane's
// coordinates and the rule of what it clips away, as output streams keep
// them on their clipping stack.
#pragma once
#include <cstdint>
#include <memory>

#include "KyGePlane.h"
#include "QorGeProfile.h"

/// Owns its profile. Filed natively inside whatever holds it; DXF files none of it.
class QorImpMaskProfile : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorImpMaskProfile)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorImpMaskProfile() = default;
  ~QorImpMaskProfile() override;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// Nothing is filed in DXF: both answer the filer's status.
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

  const QorGeProfile* profile() const { return mProfile.get(); }
  QorGeProfile* profile() { return mProfile.get(); }
  /// Takes the profile (a held one is deleted) and becomes its enclosing object.
  Kymo::ErrorStatus setProfile(std::unique_ptr<QorGeProfile> profile);
  const KyGePlane& plane() const { return mPlane; }
  Kymo::ErrorStatus setPlane(const KyGePlane& plane);
  /// True: what lies outside the profile is clipped; false: what lies inside.
  bool keepInside() const { return mKeepInside; }
  Kymo::ErrorStatus setKeepInside(bool keepInside);
  /// True: points on the profile's boundary are clipped too.
  bool excludeBoundary() const { return mExcludeBoundary; }
  Kymo::ErrorStatus setExcludeBoundary(bool excludeBoundary);

  /// The plane's coordinate system (origin, axes, normal as z) to world:
  /// profile coordinates are its x and y.
  KyGeMatrix3d planeToWorld() const;
  /// Whether the mask takes the point away: only points on its plane are
  /// judged, by the profile's classification of their plane coordinates.
  bool clipsPoint(const KyGePoint3d& point) const;
  /// Whether the mask takes away a point its profile classifies so.
  bool clipsClassified(int classification) const;

private:
  std::unique_ptr<QorGeProfile> mProfile;
  KyGePlane mPlane;
  bool mKeepInside = false;
  bool mExcludeBoundary = false;
};
