// KyEdLispFuzz.cpp - any text read and evaluated as LISP in a drawing: a
// message or a value, never a crash, however deep or long.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "KyApDocManager.h"
#include "KyEdLisp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  // Each input starts from a fresh interpreter: a drawing of its own, without
  // the symbols an input before set.
  KyApDocManager* manager = kyDocManagerPtr();
  if (KyApDocument* previous = manager->curDocument())
    manager->closeDocument(previous);
  manager->newDocument();
  kyedEvaluateLisp(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
