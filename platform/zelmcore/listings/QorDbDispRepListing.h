// QorDbDispRepListing.h - QorListings40, the schedule library: the display
// representation in which schedule tables draw.
#pragma once
#include <cstdint>

#include "QorDbDispRep.h"

#define QOR_LISTINGS_API __attribute__((visibility("default")))

/// No object class of this library draws yet: the representation only
/// exists, so that display sets can switch it on by class.
class QOR_LISTINGS_API QorDbDispRepListing : public QorDbDispRep {
public:
  KYRX_DECLARE_MEMBERS(QorDbDispRepListing)
  static constexpr std::int16_t kCurrentVersion = 41;
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  Kymo::ErrorStatus getCategoryName(std::string& name) const override;
  int drawGeometry(QorStreamKymo* stream, QorDispRepTData* data) override;
};
