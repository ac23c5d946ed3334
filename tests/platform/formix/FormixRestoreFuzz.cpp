// FormixRestoreFuzz.cpp - restoring arbitrary bytes must either refuse them
// with an error code or give a body whose image is exactly the bytes read.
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
  Formix::Body body;
  try {
    body.restore(in);
  } catch (Formix::ErrorCode) {
    return 0;
  }
  FormixTest::MemoryChannel out;
  body.save(out);
  const auto& image = out.bytes();
  if (image.size() != in.read() || !std::equal(image.begin(), image.end(), data))
    std::abort();
  Formix::Entity* hit = nullptr;
  body.contains({0.5, 0.5, 0.5}, hit);
  body.volume();
  return 0;
}
