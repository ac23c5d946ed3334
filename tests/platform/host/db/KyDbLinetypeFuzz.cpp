// KyDbLinetypeFuzz.cpp - a linetype file of arbitrary bytes: the first line
// names the linetype to load, the rest is the file. Loading reads or refuses,
// never crashes, and a loaded linetype is a record the drawing can file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "KyDbAccess.h"
#include "KyDbDatabase.h"
#include "QorFuzzMemoryFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = std::min(bytes.find('\n'), bytes.size());
  const std::string name(bytes.substr(0, cut));
  const std::size_t rest = std::min(cut + 1, size);
  const QorFuzzMemoryFile file(data + rest, size - rest);
  KyDbDatabase db;
  KyDbAccess::contents(db).suppressUndo = true;
  if (db.loadLineTypeFile(name, file.path()) == Kymo::eOk) {
    std::string text, message;
    kydbDxfText(db, text, message);
  }
  return 0;
}
