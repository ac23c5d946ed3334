// QorOpeningFuzz.cpp - reading the own records of an opening, a door or
// window, a plain opening, a door or window style (as filed now and before
// its sizes were an object of their own) and a standard-size collection
// from arbitrary bytes:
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
  (void)qorIsTypeValidForShape(QorOpenFillerKind::kDoor, data.type, data.shapeCode);
}
void use(QorStdSizeList& list)
{
  bool unsuited = false;
  QorStdSizeCollection read(std::move(list));
  QorStdSizeCollection sizes;
  sizes.copyFrom(&read);
  sizes.sort();
  sizes.checkShape(QorOpeningShape::kArch, unsuited);
}
void use(QorOpenFillerStyleRecordWithSizes& record)
{
  use(record.data);
  use(record.sizes);
}

template <class Data>
void readAndWrite(bool dxf, const char* className, std::int16_t level,
                  std::span<const std::uint8_t> bytes)
{
  Data data;
  if (dxf) {
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, qorFuzzDxfGroups(bytes));
    qorDxfInLevel(&filer, className, level, noOpeningBase, keepOpeningVersion, data);
  } else {
    KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, nullptr, bytes);
    qorQdfInLevel(&filer, level, noOpeningBase, keepOpeningVersion, data);
  }
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  qorQdfOutLevel(&out, level, noOpeningBase, data);
  KyDbDxfMemoryFiler groups(KyDb::kCopyFiler, nullptr);
  qorDxfOutLevel(&groups, className, level, noOpeningBase, data);
  use(data);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
  if (size == 0)
    return 0;
  const std::span<const std::uint8_t> bytes(data + 1, size - 1);
  const bool dxf = (data[0] & 0x80) != 0;
  switch (data[0] & 7) {
  case 0:
    readAndWrite<QorOpeningBaseData>(dxf, "QorDbOpeningBase", 41, bytes);
    break;
  case 1:
    readAndWrite<QorOpenFillerData>(dxf, "QorDbOpenFiller", 41, bytes);
    break;
  case 2:
    readAndWrite<QorOpeningData>(dxf, "QorDbOpening", 41, bytes);
    break;
  case 3:
    readAndWrite<QorOpenFillerStyleData>(dxf, "QorDbDoorStyle", kQorOwnedSizesVersion, bytes);
    break;
  case 4:
    // A style filed before its sizes were a collection of their own.
    readAndWrite<QorOpenFillerStyleRecordWithSizes>(dxf, "QorDbDoorStyle", 41, bytes);
    break;
  default:
    readAndWrite<QorStdSizeList>(dxf, "QorStdSizeCollection", 41, bytes);
  }
  return 0;
}
