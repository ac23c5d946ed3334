// KyWinTiffMemory.h - TIFF files held in memory: libtiff reads from the
// bytes given or writes into a buffer of its own, and its complaints about
// the file are kept for the trace instead of going to the console.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <tiffio.h>

class KyWinTiffMemory {
public:
  /// Over bytes to read.
  KyWinTiffMemory(const std::uint8_t* data, std::size_t size) : mData(data), mSize(size) {}
  /// Into a buffer to write.
  KyWinTiffMemory() = default;
  KyWinTiffMemory(const KyWinTiffMemory&) = delete;
  KyWinTiffMemory& operator=(const KyWinTiffMemory&) = delete;

  /// The file opened in a libtiff mode ("rm" to read, "w" to write); null
  /// when libtiff refuses it (message tells why). The caller closes it.
  TIFF* open(const char* mode);
  /// The first error libtiff gave; empty when none.
  const std::string& message() const { return mMessage; }
  /// What was written.
  std::vector<std::uint8_t>& written() { return mWritten; }

private:
  static tmsize_t read(thandle_t self, void* buffer, tmsize_t size);
  static tmsize_t write(thandle_t self, void* buffer, tmsize_t size);
  static toff_t seek(thandle_t self, toff_t offset, int whence);
  static int close(thandle_t) { return 0; }
  static toff_t size(thandle_t self);
  static int map(thandle_t, void**, toff_t*) { return 0; }
  static void unmap(thandle_t, void*, toff_t) {}
  static int error(TIFF*, void* self, const char* module, const char* format, va_list args);

  std::size_t length() const { return mData ? mSize : mWritten.size(); }

  const std::uint8_t* mData = nullptr;
  std::size_t mSize = 0;
  std::vector<std::uint8_t> mWritten;
  std::uint64_t mAt = 0;
  std::string mMessage;
};
