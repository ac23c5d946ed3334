// CLzMemFile.h - an in-memory file that compresses its contents in place
// with 12-bit LZW codes and expands them again. The compressed bytes are
// part of the drawing format (raw data records keep their payload so).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "KyErrorStatus.h"

class CLzMemFile {
public:
  CLzMemFile() = default;

  /// Appends bytes at the end of the contents.
  void write(std::span<const std::uint8_t> bytes);
  std::span<const std::uint8_t> contents() const { return mContents; }
  std::size_t length() const { return mContents.size(); }

  /// Replaces the contents by their compressed form; false when already compressed.
  bool compress();
  /// Replaces compressed contents by the bytes they stand for; false when
  /// not compressed, or when the data is damaged (`status` then gets
  /// eNoClassName and the contents stay as they were).
  bool expand(Kymo::ErrorStatus* status = nullptr);
  bool isCompressed() const { return mCompressed; }
  void setCompressed(bool compressed) { mCompressed = compressed; }

  /// Expansion refuses to produce more than this many bytes (damaged data
  /// could otherwise ask for any amount).
  static constexpr std::size_t kMaxExpandedSize = std::size_t{1} << 30;

private:
  std::vector<std::uint8_t> mContents;
  bool mCompressed = false;
};
