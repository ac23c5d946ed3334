// KymoDamagedDrawing.h - a saved drawing with one stored real of its object
// records changed, its check sum made to match, as damage on disk leaves it.
#pragma once
#include <zlib.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

/// The drawing file with the first stored `from` of its object records turned
/// into `to`, and that section's check sum made to match again.
inline std::string withRecordValue(const std::string& file, double from, double to)
{
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Sections follow the 24-byte header: tag, UInt64 length, UInt32 check sum, payload.
  for (std::size_t at = 24; at + 16 <= bytes.size();) {
    std::uint64_t length = 0;
    std::memcpy(&length, &bytes[at + 4], 8);
    char* payload = &bytes[at + 16];
    if (bytes.compare(at, 4, "OBJS") == 0) {
      const std::string wanted(reinterpret_cast<const char*>(&from), 8);
      const std::size_t found = std::string(payload, length).find(wanted);
      EXPECT_NE(found, std::string::npos);
      if (found == std::string::npos)
        break;
      std::uint32_t sum = 0;
      std::memcpy(&sum, &bytes[at + 12], 4);
      EXPECT_EQ(sum, crc32(0, reinterpret_cast<const Bytef*>(payload), uInt(length)));
      std::memcpy(payload + found, &to, 8);
      sum = crc32(0, reinterpret_cast<const Bytef*>(payload), uInt(length));
      std::memcpy(&bytes[at + 12], &sum, 4);
    }
    at += 16 + length;
  }
  const std::string damaged = file + ".damaged.qdf";
  std::ofstream(damaged, std::ios::binary) << bytes;
  return damaged;
}
