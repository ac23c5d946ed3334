// QorRmDialogFuzz.cpp - the template reader on any bytes: it answers with a
// template or an error, never a crash, and a refused text leaves no template.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "QorRmDialogTemplate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  QorRmDialogTemplate t;
  t.id = -7; // a marker the reader must not touch when it refuses
  std::string error;
  const bool ok = QorRmDialogTemplate::parse(
      std::string_view(reinterpret_cast<const char*>(data), size), t, error);
  if (ok == error.empty() && (ok || t.id == -7))
    return 0;
  std::abort();
}
