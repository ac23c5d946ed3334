// QorGeCurveFuzz.cpp - native reading of segments, composite curves,
// polylines, rings, profiles and mask profiles from arbitrary bytes: the first byte picks the
// class, the rest is its record. Whatever was read must write out again.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "KyDbQdfFiler.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGePolyline2d.h"
#include "QorImpMaskProfile.h"

namespace {

std::unique_ptr<QorImpObj> objectFor(std::uint8_t selector)
{
  switch (selector % 7) {
  case 0:
    return std::make_unique<QorGeCompCurve2d>();
  case 1:
    return std::make_unique<QorGePolyline2d>();
  case 2:
    return std::make_unique<QorGeSegment2d>();
  case 3:
    return std::make_unique<QorGeCompSegment>();
  case 4:
    return std::make_unique<QorGeRing>();
  case 5:
    return std::make_unique<QorGeProfile>();
  default:
    return std::make_unique<QorImpMaskProfile>();
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  qorGeTestSetUp();
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> record(data + 1, size - 1);
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
    KyDbQdfMemoryFiler filer(type, nullptr, record);
    auto object = objectFor(data[0]);
    object->qdfInFields(&filer);
    KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
    object->qdfOutFields(&out);
    if (auto* curve = QorGeCompCurve2d::cast(object.get())) {
      curve->length();
      curve->isSelfIntersecting();
    }
    if (auto* profile = QorGeProfile::cast(object.get())) {
      profile->area();
      profile->isValid(true);
      profile->classifyPoint(KyGePoint2d(1, 1));
    }
    if (auto* mask = QorImpMaskProfile::cast(object.get()))
      mask->clipsPoint(KyGePoint3d(1, 1, 0));
  }
  return 0;
}
