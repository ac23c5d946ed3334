// QorGridAssemblyFuzz.cpp - reading grid assembly records from arbitrary
// bytes: the first byte picks the record and the form (native or DXF groups
// spelled as code and value lines); what was read is looked up and written again.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorClassNumbers.h"
#include "QorCoreApp.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaCleanup.h"
#include "QorGaInterference.h"
#include "QorGridAssemblyCells.h"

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

std::unique_ptr<QorImpObj> recordFor(std::uint8_t selector)
{
  switch (selector % 6) {
  case 0:
    return std::make_unique<QorImpGridAssembly>();
  case 1:
    return std::make_unique<QorImpGridAssemblyStyle>();
  case 2:
    return std::make_unique<QorGridAssemblyCell>();
  case 3:
    return std::make_unique<QorGridAssemblyEdge>();
  case 4:
    return std::make_unique<QorGaInterference>();
  default:
    return std::make_unique<QorGaCleanupMitreDouble>();
  }
}

/// An integer when all of the value reads as one, else a real when it starts
/// with one, else text: what std::stoll and std::stod take, without the
/// exceptions they throw at text, which took nine tenths of the replay.
KyDbDxfItem::Value valueOf(const std::string& value)
{
  const char* text = value.c_str();
  char* end = nullptr;
  errno = 0;
  const long long whole = std::strtoll(text, &end, 10);
  if (end == text || errno == ERANGE)
    return value;
  if (end == text + value.size())
    return static_cast<std::int64_t>(whole);
  errno = 0;
  const double real = std::strtod(text, &end);
  if (end == text || errno == ERANGE)
    return value;
  return real;
}

/// Lines of "code value": integers, reals or text by what the value looks like.
std::vector<KyDbDxfItem> groupsOf(std::span<const std::uint8_t> bytes)
{
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::vector<KyDbDxfItem> items;
  int code = 0;
  std::string value;
  while (lines >> code >> value) {
    KyDbDxfItem item;
    item.code = code;
    item.value = valueOf(value);
    items.push_back(item);
  }
  return items;
}

/// What callers ask of a record after reading it.
void use(const QorImpObj& record)
{
  if (const auto* assembly = QorImpGridAssembly::cast(&record)) {
    assembly->cellWithPath({0, 1});
    assembly->edgeWithPath({0, 1000});
    for (int i = 0; i < assembly->cellCount(); ++i)
      if (const QorGridAssemblyCell* cell = assembly->cellAt(i))
        assembly->cellWithPath(cell->indexPath());
    if (assembly->gridDefinition() && assembly->componentSet())
      for (int i = 0; i < assembly->cellCount(); ++i)
        if (const QorGridAssemblyCell* cell = assembly->cellAt(i))
          cell->infillComponent(*assembly->componentSet(), *assembly->gridDefinition());
  }
  if (const auto* cleanup = QorGaCleanup::cast(&record))
    cleanup->cutBack();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  setUpOnce();
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const std::unique_ptr<QorImpObj> record = recordFor(data[0]);
  if (data[0] & 0x80) {
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, groupsOf(bytes));
    record->dxfInFields(&filer);
  } else {
    KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr, bytes);
    record->qdfInFields(&filer);
  }
  use(*record);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  record->qdfOutFields(&out);
  KyDbDxfMemoryFiler groups(KyDb::kCopyFiler, nullptr);
  record->dxfOutFields(&groups);
  return 0;
}
