// QorModelQdfFuzz.cpp - native reading of the persistent base classes from
// arbitrary bytes: the first byte picks the class, the rest is its record.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "KyDbQdfFiler.h"
#include "KyQorBinRecord.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorDbDictRecord.h"
#include "QorDbObject.h"

namespace {

void setUpOnce()
{
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    return true;
  }();
  (void)done;
}

// Null for the selector that reads an array on its own.
std::unique_ptr<KyDbObject> objectFor(std::uint8_t selector)
{
  switch (selector % 4) {
  case 0:
    return std::make_unique<QorDbObject>();
  case 1:
    return std::make_unique<QorDbDictRecord>();
  case 3:
    return std::make_unique<KyQorBinRecord>();
  default:
    return nullptr;
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  setUpOnce();
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> record(data + 1, size - 1);
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
    KyDbQdfMemoryFiler filer(type, nullptr, record);
    if (std::unique_ptr<KyDbObject> object = objectFor(data[0])) {
      object->qdfInFields(&filer);
      // Whatever was read must write out again.
      KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
      object->qdfOutFields(&out);
    } else {
      QorImpArray array;
      array.qdfInFields(&filer);
      KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
      array.qdfOutFields(&out);
    }
  }
  return 0;
}
