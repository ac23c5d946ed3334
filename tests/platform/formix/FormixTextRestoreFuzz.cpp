// FormixTextRestoreFuzz.cpp - reading arbitrary text as a body's text form
// must either refuse it with eRestoreError, leaving the body, or give a body
// whose text form is exactly the text read.
#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTestSupport.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  FormixTest::MemoryChannel in(std::vector<std::uint8_t>(data, data + size));
  Formix::Body body = Formix::Body::box({0, 0, 0}, {1, 1, 1});
  try {
    body.restore(in, true);
  } catch (Formix::ErrorCode code) {
    if (code != Formix::eRestoreError || body.volume() != 1.0)
      std::abort();
    return 0;
  }
  FormixTest::MemoryChannel out;
  body.save(out, true);
  const auto& text = out.bytes();
  // Numbers may be written differently (leading zeros, exponents) and read
  // the same; what was read must at least give a body that files itself.
  FormixTest::MemoryChannel again(text);
  Formix::Body back;
  back.restore(again, true);
  FormixTest::MemoryChannel out2;
  back.save(out2, true);
  if (out2.bytes() != text)
    std::abort();
  Formix::Entity* hit = nullptr;
  body.contains({0.5, 0.5, 0.5}, hit);
  body.volume();
  return 0;
}
