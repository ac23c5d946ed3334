// FormixTestSupport.h - an in-memory byte channel for saving and restoring
// bodies, the error code an operation throws, and a walk over a body's faces.
#pragma once
#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixStorage.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace FormixTest {

class MemoryChannel final : public Formix::SaveRestoreCallback {
public:
  MemoryChannel() = default;
  explicit MemoryChannel(std::vector<std::uint8_t> bytes) : mBytes(std::move(bytes)) {}
  void saveBytes(const void* bytes, std::size_t count) override
  {
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    mBytes.insert(mBytes.end(), p, p + count);
  }
  std::size_t restoreBytes(void* buffer, std::size_t count) override
  {
    const std::size_t n = std::min(count, mBytes.size() - mRead);
    if (n > 0)
      std::memcpy(buffer, mBytes.data() + mRead, n);
    mRead += n;
    return n;
  }
  const std::vector<std::uint8_t>& bytes() const { return mBytes; }
  std::size_t read() const { return mRead; }

private:
  std::vector<std::uint8_t> mBytes;
  std::size_t mRead = 0;
};

/// The modeller error code f throws, or eOk.
inline int throwsCode(const std::function<void()>& f)
{
  return Formix::attempt(f);
}

/// Calls f on every face of the body, in list order.
template <class F> void forFaces(const Formix::Body& body, F&& f)
{
  Formix::Face* face = body.faceList();
  for (int i = 0; i < body.faceCount(); ++i, face = face->next())
    f(*face);
}

} // namespace FormixTest
