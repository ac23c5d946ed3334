// QorBodyRecordFuzz.cpp - facet records and body images of arbitrary bytes
// through both readers: the first byte picks the reader (0 facets, 1 body
// image, 2 free-form element, natively; 3 facets, 4 body image from DXF
// items made of the bytes). A reader refuses what it can't use, never reads
// past it, and what it accepts is well formed and builds without a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorBodyStorage.h"
#include "QorBrepFacets.h"
#include "QorImpMassElemBRep.h"

namespace {

void checkFacets(const QorBrepFacets& facets)
{
  if (!facets.isWellFormed())
    std::abort();
  Formix::Body body;
  facets.buildBody(body);
}

/// DXF items taken from the bytes: each item's first byte picks its group.
void writeItems(std::span<const std::uint8_t> bytes, KyDbDxfFiler& filer)
{
  std::size_t at = 0;
  auto take = [&](std::size_t n) {
    std::vector<std::uint8_t> part(n, 0);
    for (std::size_t i = 0; i < n && at < bytes.size(); ++i)
      part[i] = bytes[at++];
    return part;
  };
  while (at < bytes.size()) {
    const std::uint8_t kind = bytes[at++];
    if (kind % 4 == 0) {
      double xyz[3];
      const auto raw = take(sizeof xyz);
      std::memcpy(xyz, raw.data(), sizeof xyz);
      filer.writePoint3d(14, KyGePoint3d(xyz[0], xyz[1], xyz[2]));
    } else if (kind % 4 == 1) {
      std::int16_t entry = 0;
      const auto raw = take(2);
      std::memcpy(&entry, raw.data(), 2);
      filer.writeInt16(63, entry);
    } else if (kind % 4 == 2) {
      filer.writeUInt8(280, take(1)[0]);
    } else {
      filer.writeBytes(311, take(1 + kind % 127));
    }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  switch (data[0] % 5) {
  case 0: {
    KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, bytes);
    QorBrepFacets facets;
    if (facets.qdfInFields(&in) == Kymo::eOk)
      checkFacets(facets);
    break;
  }
  case 1: {
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, bytes);
    Formix::Body body;
    if (qorQdfInBody(body, &in) == Kymo::eOk)
      body.volume();
    break;
  }
  case 2: {
    KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, bytes);
    QorImpMassElemBRep shape;
    shape.qdfInFields(&in);
    shape.volume();
    break;
  }
  case 3: {
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
    QorBrepFacets().QorImpObj::dxfOutFields(&dxf);
    dxf.writeSubclassMarker("QorBrepFacets");
    writeItems(bytes, dxf);
    dxf.rewind();
    QorBrepFacets facets;
    if (facets.dxfInFields(&dxf) == Kymo::eOk)
      checkFacets(facets);
    break;
  }
  default: {
    KyDbDxfMemoryFiler dxf(KyDb::kBagFiler, nullptr);
    writeItems(bytes, dxf);
    dxf.rewind();
    Formix::Body body;
    if (qorDxfInBody(body, &dxf) == Kymo::eOk)
      body.volume();
  }
  }
  return 0;
}
