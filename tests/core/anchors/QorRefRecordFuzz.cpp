// QorRefRecordFuzz.cpp - reading references, anchor reference lists and
// block-reference paths from arbitrary bytes: the first byte picks the reader.
#include <cstddef>
#include <cstdint>
#include <span>

#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorDbAnchorToRef.h"
#include "QorDbBlockRefPath.h"
#include "QorDbRefContext.h"

namespace {

// Runs each input through one of four readers, once for each of three filer types, and writes the
// result back out for all but the block-reference path. Class registration has to come before any
// reading and is done on the first input only.
void setUpOnce()
{
  // The initialiser of a static local runs once, so later calls skip the registration.
  static const bool done = [] {
    qorAddClassNumberTableRef();
    registerModuleClasses(gQorCoreModule, qorCoreAppName());
    kyrxBuildClassHierarchy();
    qorRegisterCoreClassNumbers();
    return true;
  }();
  (void)done;
}

void readWith(std::uint8_t selector, KyDbQdfMemoryFiler& filer)
{
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  // The remainder makes every byte value usable: 6 picks the third reader, as 2 does.
  switch (selector % 4) {
  case 0: {
    QorImpAnchorToRef anchor;
    anchor.qdfInFields(&filer);
    anchor.qdfOutFields(&out);
    break;
  }
  case 1: {
    QorDbBlockRefPath path;
    path.qdfInFields(&filer);
    break;
  }
  case 2: {
    QorDbRefNullContext context;
    QorDbRefId ref;
    // Stops at the end of the bytes or at the first reference that fails to read, which is then
    // not translated.
    while (filer.bytesRemaining() > 0 &&
           context.processReference(ref, &filer, kQorSoftPointer) == Kymo::eOk)
      context.translateReference(ref, &out, kQorSoftPointer);
    break;
  }
  default: {
    QorDbPathRefId ref;
    ref.qdfInFields(&filer, nullptr, kQorHardPointer);
    ref.qdfOutFields(&out, nullptr, kQorHardPointer);
  }
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  setUpOnce();
  if (size == 0)
    return 0;
  // The early return for empty input keeps size - 1 from wrapping around.
  const std::span<const std::uint8_t> record(data + 1, size - 1);
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler, KyDb::kIdXlateFiler}) {
    // A new filer for each type starts again at the first byte of the record.
    KyDbQdfMemoryFiler filer(type, nullptr, record);
    readWith(data[0], filer);
  }
  return 0;
}
