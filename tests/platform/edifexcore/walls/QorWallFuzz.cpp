// QorWallFuzz.cpp - reading the own records of a wall, a wall style, an
// endcap style and an endcap editor from arbitrary bytes: the first byte
// picks the record and the form (native, or
// DXF groups spelled as code and value lines); what was read is used and
// written again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexFields.h"
#include "QorEdifexFuzzGroups.h"
#include "QorWallEditors.h"
#include "QorWallPartStyles.h"

namespace {

Kymo::ErrorStatus noBase()
{
  return Kymo::eOk;
}

void keep(std::int16_t) {}

/// What callers ask of a wall's values after reading them.
void use(const QorWallData& data)
{
  const QorWallRecords& records = data.records();
  for (const auto* line : {&records.roofLine, &records.floorLine})
    if (*line)
      (*line)->evaluate(data.baseHeight, 1000.0);
  for (int i = 0; i < records.overrides.count(); ++i)
    (void)records.overrides.at(i)->radius;
}

void use(const QorWallStyleData& data)
{
  for (const auto& component : data.components)
    if (component)
      component->width().evaluate(300.0);
}

void use(const QorEndcapStyleData& data)
{
  for (const auto& component : data.components)
    if (component.outline)
      (void)component.outline->length();
}

void use(const QorWallEndcapEditorData&) {}

template <class Data>
void readAndWrite(bool dxf, const char* className, std::span<const std::uint8_t> bytes)
{
  Data data;
  if (dxf) {
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, qorFuzzDxfGroups(bytes));
    qorDxfInLevel(&filer, className, QorDbWall::kCurrentVersion, noBase, keep, data);
  } else {
    KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr, bytes);
    qorQdfInLevel(&filer, QorDbWall::kCurrentVersion, noBase, keep, data);
  }
  use(data);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  qorQdfOutLevel(&out, QorDbWall::kCurrentVersion, noBase, data);
  KyDbDxfMemoryFiler groups(KyDb::kCopyFiler, nullptr);
  qorDxfOutLevel(&groups, className, QorDbWall::kCurrentVersion, noBase, data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const bool dxf = (data[0] & 0x80) != 0;
  switch (data[0] & 3) {
  case 0:
    readAndWrite<QorWallData>(dxf, "QorDbWall", bytes);
    break;
  case 1:
    readAndWrite<QorWallStyleData>(dxf, "QorDbWallStyle", bytes);
    break;
  case 2:
    readAndWrite<QorEndcapStyleData>(dxf, "QorDbEndcapStyle", bytes);
    break;
  default:
    readAndWrite<QorWallEndcapEditorData>(dxf, "QorDbWallEndcapEditor", bytes);
  }
  return 0;
}
