// KyGiProxyGraphicsFuzz.cpp - saved proxy graphics of arbitrary bytes: reading
// gives a list or refuses, never crashes, and a list read writes out and reads back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "KyDbDatabase.h"
#include "KyGiProxyGraphics.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  static KyDbDatabase db;
  const std::vector<std::uint8_t> bytes(data, data + size);
  KyGiDisplayList list;
  if (kygiReadProxyGraphics(bytes, &db, list) != Kymo::eOk)
    return 0;
  KyGiDisplayList again;
  if (kygiReadProxyGraphics(kygiWriteProxyGraphics(list), &db, again) != Kymo::eOk)
    std::abort();
  return 0;
}
