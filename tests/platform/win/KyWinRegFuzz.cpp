// KyWinRegFuzz.cpp - the registry file reader on arbitrary text: it must read
// or refuse, never crash; what it reads must write out and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "KyWinRegFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  KyWinRegNode root;
  KyWinRegParseError error;
  if (!kyWinRegParse(text, "HKEY_CURRENT_USER", root, error))
    return 0;
  const std::string written = kyWinRegFormat(root, "HKEY_CURRENT_USER");
  KyWinRegNode again;
  if (!kyWinRegParse(written, "HKEY_CURRENT_USER", again, error) ||
      kyWinRegFormat(again, "HKEY_CURRENT_USER") != written)
    std::abort();
  return 0;
}
