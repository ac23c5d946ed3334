// KyWinTiffMemory.cpp - libtiff's input and output over memory.
#include "KyWinTiffMemory.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// No picture file needs more; an offset beyond it is a damaged one.
constexpr std::uint64_t kTiffMemoryLimit = std::uint64_t(1) << 32;

int quietTiffWarning(TIFF*, void*, const char*, const char*, va_list)
{
  // Non-zero tells libtiff the warning is dealt with, which keeps it from the global handler.
  return 1;
}

} // namespace

TIFF* KyWinTiffMemory::open(const char* mode)
{
  TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
  // Both the handlers and the client handle point to this object, so it must outlive the TIFF it
  // opens.
  TIFFOpenOptionsSetErrorHandlerExtR(options, error, this);
  TIFFOpenOptionsSetWarningHandlerExtR(options, quietTiffWarning, this);
  TIFF* tiff =
      TIFFClientOpenExt("picture", mode, this, read, write, seek, close, size, map, unmap, options);
  TIFFOpenOptionsFree(options);
  return tiff;
}

tmsize_t KyWinTiffMemory::read(thandle_t handle, void* buffer, tmsize_t size)
{
  auto* self = static_cast<KyWinTiffMemory*>(handle);
  if (!self->mData || size < 0 || self->mAt >= self->mSize)
    return 0;
  // Reads near the end come back short: at 90 of 100 bytes, a request for 20 gives 10.
  const auto n = static_cast<std::size_t>(
      std::min<std::uint64_t>(static_cast<std::uint64_t>(size), self->mSize - self->mAt));
  std::memcpy(buffer, self->mData + self->mAt, n);
  self->mAt += n;
  return static_cast<tmsize_t>(n);
}

tmsize_t KyWinTiffMemory::write(thandle_t handle, void* buffer, tmsize_t size)
{
  auto* self = static_cast<KyWinTiffMemory*>(handle);
  // An object made over given bytes is read-only.
  if (self->mData || size < 0 || self->mAt + std::uint64_t(size) > kTiffMemoryLimit)
    return 0;
  const auto end = static_cast<std::size_t>(self->mAt + std::uint64_t(size));
  // Grows but never shrinks, so libtiff can seek back and patch earlier bytes; a gap left by
  // seeking past the end is filled with zeros.
  if (self->mWritten.size() < end)
    self->mWritten.resize(end);
  std::memcpy(self->mWritten.data() + self->mAt, buffer, static_cast<std::size_t>(size));
  self->mAt = end;
  return size;
}

toff_t KyWinTiffMemory::seek(thandle_t handle, toff_t offset, int whence)
{
  auto* self = static_cast<KyWinTiffMemory*>(handle);
  const std::uint64_t base = whence == SEEK_CUR   ? self->mAt
                             : whence == SEEK_END ? self->length()
                                                  : 0;
  // A negative offset arrives as a huge unsigned value and wraps to the right sum: 100 with -20
  // gives 80. A result below zero wraps far above the limit and is refused.
  const std::uint64_t at = base + offset;
  if (at > kTiffMemoryLimit)
    return static_cast<toff_t>(-1);
  self->mAt = at;
  return at;
}

toff_t KyWinTiffMemory::size(thandle_t handle)
{
  return static_cast<KyWinTiffMemory*>(handle)->length();
}

int KyWinTiffMemory::error(TIFF*, void* handle, const char*, const char* format, va_list args)
{
  auto* self = static_cast<KyWinTiffMemory*>(handle);
  // Later errors don't replace the first; its text is cut to 255 characters.
  if (self->mMessage.empty()) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, args);
    self->mMessage = text;
  }
  return 1;
}
