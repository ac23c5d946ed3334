// QorRmTableFuzz.cpp - a resource text table of arbitrary bytes: attaching
// reads or refuses it, and every text it holds loads and formats without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "QorFuzzMemoryFile.h"
#include "QorResourceManager.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  const QorFuzzMemoryFile file(data, size);
  if (!QorResourceManager::attach("QorFuzzTexts", file.path(), ""))
    return 0;
  std::string text;
  for (unsigned id = 0; id < 64; ++id) {
    QorResourceManager::loadString(text, "QorFuzzTexts", id);
    QorResourceManager::formatString(text, "QorFuzzTexts", id, 7, "word", 2.5);
  }
  QorResourceManager::release("QorFuzzTexts");
  return 0;
}
