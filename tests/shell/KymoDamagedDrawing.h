// KymoDamagedDrawing.h - a saved drawing with one stored real of its object
// records made a NaN, its check sum made to match, as damage on disk leaves it.
#pragma once
#include <zlib.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "KyDbQdfPackedFiler.h"

/// A double as drawing files keep it, packed.
inline std::string packedDouble(double value)
{
  KyDbQdfPackedWriter packed(nullptr, 16);
  packed.writeDouble(value);
  return {reinterpret_cast<const char*>(packed.bytes().data()), packed.bytes().size()};
}

/// The drawing file with the first stored `from` of its object records turned
/// into a NaN packed to the same size, and that section's check sum made to
/// match again.
inline std::string withRecordValueNaN(const std::string& file, double from)
{
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string wanted = packedDouble(from);
  // A quiet NaN with a payload bit as low as the packed value's lowest byte.
  const std::size_t kept = wanted.size() - 1;
  const std::uint64_t nan =
      std::uint64_t(0x7FF8000000000000) | (kept > 2 ? std::uint64_t(1) << (64 - 8 * kept) : 0);
  const std::string replacement = packedDouble(std::bit_cast<double>(nan));
  EXPECT_EQ(replacement.size(), wanted.size());
  // Sections follow the 24-byte header: tag, UInt64 length, UInt32 check sum, payload.
  for (std::size_t at = 24; at + 16 <= bytes.size();) {
    std::uint64_t length = 0;
    std::memcpy(&length, &bytes[at + 4], 8);
    char* payload = &bytes[at + 16];
    if (bytes.compare(at, 4, "OBJS") == 0) {
      const std::size_t found = std::string(payload, length).find(wanted);
      EXPECT_NE(found, std::string::npos);
      if (found == std::string::npos)
        break;
      std::uint32_t sum = 0;
      std::memcpy(&sum, &bytes[at + 12], 4);
      EXPECT_EQ(sum, crc32(0, reinterpret_cast<const Bytef*>(payload), uInt(length)));
      std::memcpy(payload + found, replacement.data(), replacement.size());
      sum = crc32(0, reinterpret_cast<const Bytef*>(payload), uInt(length));
      std::memcpy(&bytes[at + 12], &sum, 4);
    }
    at += 16 + length;
  }
  const std::string damaged = file + ".damaged.qdf";
  std::ofstream(damaged, std::ios::binary) << bytes;
  return damaged;
}
