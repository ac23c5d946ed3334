// KyDbDxfFuzz.cpp - the DXF reader on arbitrary bytes: it must refuse or read,
// never crash; what it reads must write out again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  KyDbDatabase db(false);
  KyDbAccess::contents(db).suppressUndo = true;
  std::string message;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (kydbReadDxf(db, text, message) == Kymo::eOk) {
    std::string written;
    kydbDxfText(db, written, message);
  }
  return 0;
}
