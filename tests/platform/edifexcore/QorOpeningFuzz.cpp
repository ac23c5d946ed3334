// QorOpeningFuzz.cpp - reading the own records of an opening, a door or
// window, a plain opening and a door or window style from arbitrary bytes:
// the first byte picks the record and the form (native, or DXF groups
// spelled as code and value lines); what was read is used and written again.
#include <cstddef>
#include <cstdint>
#include <span>

#include "QorDbOpenings.h"
#include "QorEdifexFields.h"
#include "QorEdifexFuzzGroups.h"
#include "QorOpeningStyles.h"

namespace {

Kymo::ErrorStatus noOpeningBase()
{
  return Kymo::eOk;
}

void keepOpeningVersion(std::int16_t) {}

/// What callers ask of the values after reading them.
void use(const QorOpeningBaseData& data)
{
  (void)QorOpeningShape(QorOpeningShape::kArch, data.width, data.height, data.rise, 0, 0, 0)
      .rings();
}
void use(const QorOpenFillerData& data)
{
  (void)(data.frameWidth * 2.0);
}
void use(const QorOpeningData& data)
{
  (void)QorOpeningShape(data.shapeCode, 1000, 1000, 0, 0, 0, 0).rings();
}
void use(const QorOpenFillerStyleData& data)
{
  bool unsuited = false;
  QorStdSizeCollection sizes;
  sizes.copyFrom(&data.sizes.get());
  sizes.sort();
  sizes.checkShape(data.shapeCode, unsuited);
}

template <class Data>
void readAndWrite(bool dxf, const char* className, std::span<const std::uint8_t> bytes)
{
  Data data;
  if (dxf) {
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, qorFuzzDxfGroups(bytes));
    qorDxfInLevel(&filer, className, 41, noOpeningBase, keepOpeningVersion, data);
  } else {
    KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr, bytes);
    qorQdfInLevel(&filer, 41, noOpeningBase, keepOpeningVersion, data);
  }
  use(data);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  qorQdfOutLevel(&out, 41, noOpeningBase, data);
  KyDbDxfMemoryFiler groups(KyDb::kCopyFiler, nullptr);
  qorDxfOutLevel(&groups, className, 41, noOpeningBase, data);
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
    readAndWrite<QorOpeningBaseData>(dxf, "QorDbOpeningBase", bytes);
    break;
  case 1:
    readAndWrite<QorOpenFillerData>(dxf, "QorDbOpenFiller", bytes);
    break;
  case 2:
    readAndWrite<QorOpeningData>(dxf, "QorDbOpening", bytes);
    break;
  default:
    readAndWrite<QorOpenFillerStyleData>(dxf, "QorDbDoorStyle", bytes);
  }
  return 0;
}
