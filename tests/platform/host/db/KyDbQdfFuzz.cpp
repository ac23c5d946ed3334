// KyDbQdfFuzz.cpp - the native reader on arbitrary bytes: it must refuse or
// read, never crash; every object it reads must file out again, and every
// entity must answer its extents. The checksums are made right first, so that
// changed bytes reach the object readers instead of stopping at a checksum.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"

namespace {
std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k)
        c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = ~0u;
  for (std::size_t i = 0; i < size; ++i)
    c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return ~c;
}

// Header of 24 bytes (CRC of the 20 before it at 20); sections of a 16-byte
// head (tag, UInt64 length, CRC) and the payload.
void fixChecksums(std::vector<std::uint8_t>& b)
{
  if (b.size() < 24)
    return;
  const std::uint32_t header = crc32(b.data(), 20);
  std::memcpy(b.data() + 20, &header, 4);
  for (std::size_t at = 24; b.size() - at >= 16;) {
    std::uint64_t length = 0;
    std::memcpy(&length, b.data() + at + 4, 8);
    if (length > b.size() - at - 16)
      return;
    const std::uint32_t payload = crc32(b.data() + at + 16, length);
    std::memcpy(b.data() + at + 12, &payload, 4);
    at += 16 + length;
  }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  std::vector<std::uint8_t> bytes(data, data + size);
  fixChecksums(bytes);
  KyDbDatabase db(false);
  KyDbAccess::contents(db).suppressUndo = true;
  std::string message;
  if (kydbReadQdf(db, bytes, message) != Kymo::eOk)
    return 0;
  KyDbAccess::contents(db).objects.forEach([&db](KyDbObject& object) {
    KyDbAccess::beginInternalRead(object);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
    object.qdfOutFields(&filer);
    KyDbExtents extents;
    if (auto* entity = KyDbEntity::cast(&object))
      entity->getGeomExtents(extents);
    KyDbAccess::endInternalRead(object);
  });
  return 0;
}
