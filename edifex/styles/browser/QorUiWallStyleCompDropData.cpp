// QorUiWallStyleCompDropData.cpp - the transfer records of wall style
// components and the bytes they travel as.
#include "QorUiWallStyleCompDropData.h"

#include <map>

#include "KyAfxArchive.h"
#include "KyAfxFile.h"
#include "KyWinClipboard.h"
#include "KyWinUser.h"
#include "QorUiDocWallStyleCompBase.h"

namespace {

/// The fewest bytes a record takes: kind, drawing, an empty name, no positions.
constexpr std::uint64_t kRecordBytesAtLeast = 4 + 4 + 1 + 4;

// Keeps its value after the drag ends, so a reader has to check that the window still exists.
HWND gDragSource = nullptr;

// Two maps, each the inverse of the other, which must be changed together. Numbers aren't handed
// out again after a drawing is forgotten: with 1 and 2 given and 1 forgotten, the next drawing
// gets 3, so an old block can't come to mean a different drawing.
struct DrawingTokens {
  std::map<std::uint32_t, KyDbDatabase*> drawings;
  std::map<KyDbDatabase*, std::uint32_t> tokens;
  std::uint32_t last = 0;
};

DrawingTokens& drawingTokens()
{
  static DrawingTokens tokens;
  return tokens;
}

/// What the archive still holds to be read.
std::uint64_t bytesLeft(const CArchive& ar)
{
  const CFile* file = ar.GetFile();
  const std::uint64_t length = file->GetLength(), at = file->GetPosition();
  return length > at ? length - at : 0;
}

/// A signed count that the bytes left hold at `each` bytes an element.
std::size_t readCount(CArchive& ar, std::uint64_t each)
{
  LONG count = 0;
  ar >> count;
  // Dividing the bytes left avoids the overflow that multiplying the count could bring. With 20
  // bytes left at 4 each, 5 passes and 6 throws. The check comes before the caller reserves
  // memory, so a wild count allocates nothing.
  if (count < 0 || std::uint64_t(count) > bytesLeft(ar) / each)
    throw CArchiveException(CArchiveException::endOfFile, "a count longer than the block");
  return std::size_t(count);
}

} // namespace

unsigned qorWallStyleCompClipFormat()
{
  static unsigned format = 0;
  if (format == 0)
    format = RegisterClipboardFormat("QorClipWallStyleCompData") & 0xFFFF;
  return format;
}

HWND qorWallStyleCompDragSource()
{
  return gDragSource;
}

void qorSetWallStyleCompDragSource(HWND window)
{
  gDragSource = window;
}

// The same drawing keeps its token until it is forgotten; a new one gets the next number.
std::uint32_t qorWallStyleCompDrawingToken(KyDbDatabase* database)
{
  if (!database)
    return 0;
  DrawingTokens& all = drawingTokens();
  if (const auto found = all.tokens.find(database); found != all.tokens.end())
    return found->second;
  // Steps over 0 when the counter wraps, as 0 stands for no drawing.
  if (++all.last == 0)
    ++all.last;
  all.tokens[database] = all.last;
  all.drawings[all.last] = database;
  return all.last;
}

// An entry in the map isn't enough: the stored pointer is given out only while isKnownDrawing
// confirms it.
KyDbDatabase* qorWallStyleCompDrawingOfToken(std::uint32_t token)
{
  const DrawingTokens& all = drawingTokens();
  const auto found = all.drawings.find(token);
  return found != all.drawings.end() && QorUiDocWallStyleCompBase::isKnownDrawing(found->second)
             ? found->second
             : nullptr;
}

void qorForgetWallStyleCompDrawing(KyDbDatabase* database)
{
  DrawingTokens& all = drawingTokens();
  if (const auto found = all.tokens.find(database); found != all.tokens.end()) {
    // Goes first, because erasing the other entry would invalidate the iterator that holds the
    // token.
    all.drawings.erase(found->second);
    all.tokens.erase(found);
  }
}

std::uint32_t qorWallStyleCompWindowBits(HWND window)
{
  return std::uint32_t(reinterpret_cast<std::uintptr_t>(window));
}

// Both directions must keep one order: kind, token, style name, count, positions. A change to one
// side, or to a field's width, has to be matched on the other and in kRecordBytesAtLeast.
void QorUiWallStyleCompDropData::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << LONG(kind) << DWORD(qorWallStyleCompDrawingToken(drawing)) << styleName
       << LONG(positions.size());
    for (const int position : positions)
      ar << LONG(position);
    return;
  }
  // The array reads all its records into one object, so the positions of the previous record have
  // to go first.
  positions.clear();
  LONG readKind = 0;
  DWORD token = 0;
  ar >> readKind >> token >> styleName;
  kind = int(readKind);
  // Another process's block names drawings that mean nothing here.
  drawing = token ? qorWallStyleCompDrawingOfToken(token) : nullptr;
  // The exception ends the reading of the whole block, not just of this record; the array's read
  // turns it into false.
  if (token && !drawing)
    throw CArchiveException(CArchiveException::badIndex, "a drawing of another process");
  const std::size_t count = readCount(ar, 4);
  positions.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    LONG position = 0;
    ar >> position;
    positions.push_back(int(position));
  }
}

QorUiWallStyleCompDropDataArray::QorUiWallStyleCompDropDataArray(HWND window)
    : mSourceWindow(IsWindow(window) ? qorWallStyleCompWindowBits(window) : 0)
{
}

bool QorUiWallStyleCompDropDataArray::hasKind(int kind) const
{
  for (const QorUiWallStyleCompDropData& record : mRecords)
    if (record.itemKind() == kind)
      return true;
  return false;
}

// A target of kind 3 counts as components, since itemKind drops the lowest bit and leaves 2. A
// refused target, kind 1, becomes 0 and matches nothing.
bool QorUiWallStyleCompDropDataArray::canAccept(const QorUiWallStyleCompDropData& target) const
{
  return target.kind != 0 && !mRecords.empty() &&
         target.itemKind() == QorUiWallStyleCompDropData::kComponents &&
         hasKind(QorUiWallStyleCompDropData::kComponents);
}

void QorUiWallStyleCompDropDataArray::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << DWORD(mSourceWindow) << LONG(mRecords.size());
    for (QorUiWallStyleCompDropData& record : mRecords)
      record.Serialize(ar);
    return;
  }
  mRecords.clear();
  DWORD window = 0;
  ar >> window;
  mSourceWindow = window;
  // Each record needs at least 13 bytes, so 30 bytes left allow a count of 2 at most.
  const std::size_t count = readCount(ar, kRecordBytesAtLeast);
  QorUiWallStyleCompDropData scratch;
  for (std::size_t i = 0; i < count; ++i) {
    scratch.Serialize(ar);
    mRecords.push_back(scratch);
  }
}

std::vector<BYTE> QorUiWallStyleCompDropDataArray::bytes() const
{
  CMemFile file(4096);
  CArchive ar(&file, CArchive::store);
  // Serialize serves both directions and so can't be const; storing leaves the records unchanged.
  const_cast<QorUiWallStyleCompDropDataArray*>(this)->Serialize(ar);
  return file.Bytes();
}

bool QorUiWallStyleCompDropDataArray::read(const BYTE* data, std::size_t size)
{
  if (!data)
    return false;
  CMemFile file(data, UINT(size));
  CArchive ar(&file, CArchive::load);
  // Reads into a separate array and moves it over only after success, so an exception halfway
  // leaves this one untouched.
  QorUiWallStyleCompDropDataArray read;
  try {
    read.Serialize(ar);
  } catch (const CArchiveException&) {
    return false;
  }
  *this = std::move(read);
  return true;
}
