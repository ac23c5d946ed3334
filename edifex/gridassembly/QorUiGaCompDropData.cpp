// QorUiGaCompDropData.cpp - the clipboard record of dragged components.
#include "QorUiGaCompDropData.h"

#include <cstring>

#include "KyWinClipboard.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorUiDocGaCompBase.h"

namespace {

// Turns dragged grid components into a packed byte block and back, and decides which targets take
// them. Objects never travel as pointers: bytes() writes a token per object, and read() resolves
// it and passes the result through the same class-checking constructor as a locally made record.
// The drag's source window is kept separately, as one value for the whole process.
constexpr std::size_t kGaDropHeaderSize = 8;
// Token 4, id 2 and kind 4 bytes, without padding; read() relies on the resulting offsets 0, 4 and
// 6.
constexpr std::size_t kGaDropRecordSize = 10;

// Expects the kind without its default mark; 3 instead of 2 would fit nothing. Both edge kinds
// accept the same classes, so this cannot tell a boundary edge from an internal one.
bool gaDropClassFits(const QorImpObj* object, int kind)
{
  switch (kind) {
  case QorUiGaCompDropData::kInfill:
    return dynamic_cast<const QorGeNestedGridInfillDef*>(object) ||
           dynamic_cast<const QorGeNgCellAssignment*>(object);
  case QorUiGaCompDropData::kDivision:
    return dynamic_cast<const QorGeNestedGridDivision*>(object) ||
           dynamic_cast<const QorGeNgCellAssignment*>(object);
  case QorUiGaCompDropData::kBoundaryEdge:
  case QorUiGaCompDropData::kInternalEdge:
    return dynamic_cast<const QorGeNestedGridEdgeDef*>(object) ||
           dynamic_cast<const QorGeNgEdgeAssignment*>(object);
  case QorUiGaCompDropData::kGrid:
    return dynamic_cast<const QorGeGridAssemblyDef*>(object);
  default:
    return false;
  }
}

// Writes the low byte first whatever the machine's order, so a 16-bit 0x0102 goes out as 02 01.
template <class T> void gaDropPut(std::vector<BYTE>& out, T value)
{
  BYTE bytes[sizeof(T)];
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bytes[i] = BYTE((std::uint64_t(value) >> (8 * i)) & 0xFF);
  out.insert(out.end(), bytes, bytes + sizeof(T));
}

// Assembles byte by byte, so unaligned fields are fine, but the caller must have checked that
// sizeof(T) bytes are there.
template <class T> T gaDropGet(const BYTE* data)
{
  std::uint64_t value = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i)
    value |= std::uint64_t(data[i]) << (8 * i);
  return T(value);
}

} // namespace

unsigned qorGaCompClipboardFormat()
{
  static const unsigned format = RegisterClipboardFormat("QorClipGaCompData");
  return format;
}

namespace {
HWND gGaCompDragSourceWindow = nullptr;
} // namespace

HWND qorGaCompDragSourceWindow()
{
  return gGaCompDragSourceWindow;
}

void qorSetGaCompDragSourceWindow(HWND window)
{
  gGaCompDragSourceWindow = window;
}

QorUiGaCompDropData::QorUiGaCompDropData(QorImpObj* object, std::uint16_t id, int kind)
    : mId(id), mKind(kind)
{
  // Without an object the id and kind stay, which is how a bare drop target is made.
  if (!object)
    return;
  // The mark is removed for the test only: kind 3 is checked as 2 but stored as 3.
  if (gaDropClassFits(object, kind & ~kDefaultMark)) {
    mObject = object;
  } else {
    mId = 0;
    mKind = 0;
  }
}

bool QorUiGaCompDropDataArray::containsKind(int kind) const
{
  for (const QorUiGaCompDropData& record : mRecords)
    if (record.itemKind() == kind)
      return true;
  return false;
}

bool QorUiGaCompDropDataArray::accepts(const QorUiGaCompDropData& target) const
{
  if (!target.hasKind() || mRecords.empty())
    return false;
  switch (target.itemKind()) {
  case QorUiGaCompDropData::kInfill:
  case QorUiGaCompDropData::kDivision:
    // One matching record is enough, so a mixed drag is accepted too.
    return containsKind(target.itemKind());
  case QorUiGaCompDropData::kBoundaryEdge:
    return containsKind(QorUiGaCompDropData::kInternalEdge);
  case QorUiGaCompDropData::kInternalEdge:
    return containsKind(QorUiGaCompDropData::kBoundaryEdge);
  case QorUiGaCompDropData::kGrid:
    // Here a single grid among the records refuses the whole drag.
    return target.object() && !containsKind(QorUiGaCompDropData::kGrid);
  default:
    return false;
  }
}

std::vector<BYTE> QorUiGaCompDropDataArray::bytes() const
{
  std::vector<BYTE> out;
  out.reserve(kGaDropHeaderSize + kGaDropRecordSize * mRecords.size());
  gaDropPut<std::uint32_t>(out, mSourceWindow);
  gaDropPut<std::int32_t>(out, std::int32_t(mRecords.size()));
  for (const QorUiGaCompDropData& record : mRecords) {
    gaDropPut<std::uint32_t>(out, QorUiDocGaCompBase::clipToken(record.object()));
    gaDropPut<std::uint16_t>(out, record.id());
    gaDropPut<std::int32_t>(out, record.kind());
  }
  return out;
}

bool QorUiGaCompDropDataArray::read(const BYTE* data, std::size_t size)
{
  if (!data || size < kGaDropHeaderSize)
    return false;
  // Dividing the space left avoids an overflowing product: 28 bytes leave 20 after the header, so
  // a count up to 2 passes.
  const auto count = gaDropGet<std::int32_t>(data + 4);
  // The count comes from whoever wrote the block: it must fit the block.
  if (count < 0 || (size - kGaDropHeaderSize) / kGaDropRecordSize < std::size_t(count))
    return false;
  // Records gather here first, so a refusal halfway leaves the array and its source window
  // untouched.
  std::vector<QorUiGaCompDropData> records;
  records.reserve(std::size_t(count));
  for (std::size_t i = 0; i < std::size_t(count); ++i) {
    const BYTE* at = data + kGaDropHeaderSize + kGaDropRecordSize * i;
    const auto token = gaDropGet<std::uint32_t>(at);
    const auto id = gaDropGet<std::uint16_t>(at + 4);
    const auto kind = gaDropGet<std::int32_t>(at + 6);
    QorImpObj* object = token ? QorUiDocGaCompBase::resolveClipToken(token) : nullptr;
    if (token && !object)
      return false;
    QorUiGaCompDropData record(object, id, kind);
    // The constructor dropped the object because its class does not fit the kind read from the
    // block.
    if (object && !record.object())
      return false;
    records.push_back(record);
  }
  mSourceWindow = gaDropGet<std::uint32_t>(data);
  // Records are appended to those already held, while the source window is replaced.
  mRecords.insert(mRecords.end(), records.begin(), records.end());
  return true;
}
