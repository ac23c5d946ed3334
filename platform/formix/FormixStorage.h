// FormixStorage.h - the byte channel through which bodies are saved and
// restored; callers connect it to their own files.
#pragma once
#include <cstddef>

namespace Formix {

/// The image is self-delimiting: restoring asks for exactly the bytes it
/// needs, so the channel needs no length of its own.
class SaveRestoreCallback {
public:
  virtual ~SaveRestoreCallback() = default;
  /// Receives the next bytes of an image being saved.
  virtual void saveBytes(const void* bytes, std::size_t count) = 0;
  /// Fills the buffer with the next bytes of an image being restored and
  /// answers how many it delivered; fewer than count means the data ended.
  virtual std::size_t restoreBytes(void* buffer, std::size_t count) = 0;
};

} // namespace Formix
