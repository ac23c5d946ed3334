// KyAfxArchiveFuzz.cpp - an archive of any bytes: it reads a graph of
// objects or is refused with an archive exception, never a crash.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "KyAfxArchive.h"

namespace {

/// Nodes alive: they refer to one another freely, so each input's are freed together.
std::set<CObject*>& live()
{
  static std::set<CObject*> nodes;
  return nodes;
}

class KyFuzzNode : public CObject {
  DECLARE_SERIAL(KyFuzzNode)
public:
  KyFuzzNode() { live().insert(this); }
  ~KyFuzzNode() override { live().erase(this); }
  void Serialize(CArchive& ar) override
  {
    std::string name;
    LONG value = 0;
    ar >> name >> value;
    for (std::uint64_t i = ar.ReadCount(2); i > 0; --i)
      ar.ReadObject(RUNTIME_CLASS(KyFuzzNode));
  }
};
IMPLEMENT_SERIAL(KyFuzzNode, CObject, VERSIONABLE_SCHEMA | 1)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  CMemFile file(data, static_cast<UINT>(size));
  CArchive ar(&file, CArchive::load);
  try {
    ar.ReadObject(RUNTIME_CLASS(KyFuzzNode));
  } catch (const CArchiveException&) {
  }
  while (!live().empty())
    delete *live().begin();
  return 0;
}
