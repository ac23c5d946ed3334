// QorUiArchive.cpp - the value archives: text and binary writers, the reader,
// and the clipboard, copy, undo and index archives built on them.
#include "QorUiArchive.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <type_traits>

#include "KyWinClipboard.h"
#include "QorPanelsApp.h"
#include "QorShortcuts.h"
#include "QorUiCellBase.h"
#include "QorUiCellTable.h"

namespace {

enum QorUiArchiveText : unsigned { kPasteRefused = 23368 };
constexpr const char* kCellFormatName = "Marvolen_Qor_Ui_Cell";
constexpr UINT kStreamBuffer = 4096;
constexpr UINT kFileGrowth = 1024;
/// The length word in front of the binary form in a clipboard block.
constexpr std::size_t kLengthBytes = 4;

bool differs(double stored, double held)
{
  return !(stored == held);
}
bool differs(float stored, float held)
{
  return !(stored == held);
}
template <class T> bool differs(const T& stored, const T& held)
{
  return stored != held;
}

std::unique_ptr<CMemFile> newMemFile()
{
  return std::make_unique<CMemFile>(kFileGrowth);
}

} // namespace

// ---- base

void QorUiArchive::archiveFlag(bool& value)
{
  std::int32_t held = value ? 1 : 0;
  archiveInt(held);
  if (!isStoring() && (held != 0) != value)
    value = held != 0;
}

void QorUiArchive::archiveString(std::string&) {}
void QorUiArchive::archiveDouble(double&) {}
void QorUiArchive::archiveFloat(float&) {}
void QorUiArchive::archiveUnsigned(std::uint32_t&) {}
void QorUiArchive::archiveInt(std::int32_t&) {}
void QorUiArchive::archiveLong(std::int32_t&) {}
void QorUiArchive::archiveTag(std::string&) {}

void QorUiArchive::archiveCell(QorUiCellBase& cell)
{
  cell.archive(*this);
}

void QorUiArchive::noteChange()
{
  mChangeCount = mChangeCount == std::numeric_limits<std::int32_t>::max()
                     ? std::numeric_limits<std::int32_t>::min()
                     : mChangeCount + 1;
}

// ---- adapter

void QorUiArchiveAdapter::archiveString(std::string& value)
{
  if (mTarget)
    mTarget->archiveString(value);
}
void QorUiArchiveAdapter::archiveDouble(double& value)
{
  if (mTarget)
    mTarget->archiveDouble(value);
}
void QorUiArchiveAdapter::archiveFloat(float& value)
{
  if (mTarget)
    mTarget->archiveFloat(value);
}
void QorUiArchiveAdapter::archiveUnsigned(std::uint32_t& value)
{
  if (mTarget)
    mTarget->archiveUnsigned(value);
}
void QorUiArchiveAdapter::archiveInt(std::int32_t& value)
{
  if (mTarget)
    mTarget->archiveInt(value);
}
void QorUiArchiveAdapter::archiveLong(std::int32_t& value)
{
  if (mTarget)
    mTarget->archiveLong(value);
}
void QorUiArchiveAdapter::archiveTag(std::string& name)
{
  if (mTarget)
    mTarget->archiveTag(name);
}
void QorUiArchiveAdapter::beginGroup()
{
  if (mTarget)
    mTarget->beginGroup();
}
void QorUiArchiveAdapter::endGroup()
{
  if (mTarget)
    mTarget->endGroup();
}
void QorUiArchiveAdapter::close()
{
  if (mTarget)
    mTarget->close();
  mTarget = nullptr;
}

// ---- text writer

void QorUiArchiveCStringWrite::print(std::string_view piece, std::string_view after)
{
  if (!mTarget)
    return;
  mPending.append(piece);
  mPending.append(after);
  flush();
}

// Numbers are printed with to_chars, which gives the digits of "%d", "%u"
// and "%f" exactly, at a fraction of printf's cost on large copies.
template <class T> void QorUiArchiveCStringWrite::printNumber(T value)
{
  // The longest fixed form of a double: 309 digits, a sign, a point and 6 decimals.
  char digits[400];
  std::to_chars_result end{};
  if constexpr (std::is_floating_point_v<T>)
    end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, 6);
  else
    end = std::to_chars(digits, digits + sizeof digits, value);
  print({digits, static_cast<std::size_t>(end.ptr - digits)}, " ");
}

void QorUiArchiveCStringWrite::archiveString(std::string& value)
{
  print(value, " ");
}
void QorUiArchiveCStringWrite::archiveDouble(double& value)
{
  printNumber(value);
}
void QorUiArchiveCStringWrite::archiveFloat(float& value)
{
  printNumber(static_cast<double>(value));
}
void QorUiArchiveCStringWrite::archiveUnsigned(std::uint32_t& value)
{
  printNumber(value);
}
void QorUiArchiveCStringWrite::archiveInt(std::int32_t& value)
{
  printNumber(value);
}
void QorUiArchiveCStringWrite::archiveLong(std::int32_t& value)
{
  printNumber(value);
}

void QorUiArchiveCStringWrite::archiveTag(std::string& name)
{
  if (!mTarget)
    return;
  mPending += '[';
  print(name, "]= \n");
}

void QorUiArchiveCStringWrite::beginGroup()
{
  if (mTarget)
    mTarget->append("\n( ");
  QorUiArchive::beginGroup();
}

void QorUiArchiveCStringWrite::endGroup()
{
  if (mTarget)
    mTarget->append(")\n");
  QorUiArchive::endGroup();
}

void QorUiArchiveCStringWrite::flush()
{
  if (mTarget)
    mTarget->append(mPending);
  mPending.clear();
}

void QorUiArchiveCStringWrite::attach(std::string* target)
{
  close();
  mTarget = target;
}

// ---- reader

QorUiArchiveRead::QorUiArchiveRead(bool transfersNames, CArchive* stream)
    : mStream(stream), mNames(transfersNames)
{
}

QorUiArchiveRead::~QorUiArchiveRead()
{
  close();
}

template <class T> bool QorUiArchiveRead::readStored(T& stored)
{
  if (!mStream)
    return false;
  try {
    *mStream >> stored;
    return true;
  } catch (const CArchiveException&) {
    // Data that ends before the cells do, or a text that claims more bytes
    // than are left: nothing more of this pass is read.
    mFailed = true;
    close();
    return false;
  }
}

template <class T> void QorUiArchiveRead::load(T& value)
{
  T stored{};
  if (!readStored(stored) || mTrial || !differs(stored, value))
    return;
  noteChange();
  value = std::move(stored);
}

void QorUiArchiveRead::archiveString(std::string& value)
{
  load(value);
}
void QorUiArchiveRead::archiveDouble(double& value)
{
  load(value);
}
void QorUiArchiveRead::archiveFloat(float& value)
{
  load(value);
}
void QorUiArchiveRead::archiveUnsigned(std::uint32_t& value)
{
  DWORD held = value;
  load(held);
  value = held;
}
void QorUiArchiveRead::archiveInt(std::int32_t& value)
{
  LONG held = value;
  load(held);
  value = held;
}
void QorUiArchiveRead::archiveLong(std::int32_t& value)
{
  archiveInt(value);
}

void QorUiArchiveRead::archiveTag(std::string& name)
{
  // The tag itself is never a counted change.
  std::string stored;
  if (!readStored(stored))
    return;
  if (mNames) {
    if (!mTrial)
      name = std::move(stored);
    return;
  }
  // Another cell's values: the rest of the pass would land in the wrong fields.
  if (stored != name)
    close();
}

void QorUiArchiveRead::close()
{
  mOwnStream.reset();
  mStream = nullptr;
}

bool QorUiArchiveRead::isStoring()
{
  if (!mStream)
    return true;
  if (mStream->IsLoading())
    return false;
  close();
  return true;
}

void QorUiArchiveRead::openFile(CFile* file)
{
  close();
  mFailed = false;
  if (!file)
    return;
  file->SeekToBegin();
  mOwnStream = std::make_unique<CArchive>(file, CArchive::load, kStreamBuffer);
  mStream = mOwnStream.get();
}

void QorUiArchiveRead::attach(CArchive* stream)
{
  close();
  mFailed = false;
  mStream = stream;
}

// ---- writer

QorUiArchiveWrite::~QorUiArchiveWrite()
{
  close();
}

template <class T> void QorUiArchiveWrite::store(const T& value)
{
  if (mStream)
    *mStream << value;
}

void QorUiArchiveWrite::archiveString(std::string& value)
{
  store(value);
}
void QorUiArchiveWrite::archiveDouble(double& value)
{
  store(value);
}
void QorUiArchiveWrite::archiveFloat(float& value)
{
  store(value);
}
void QorUiArchiveWrite::archiveUnsigned(std::uint32_t& value)
{
  store(static_cast<DWORD>(value));
}
void QorUiArchiveWrite::archiveInt(std::int32_t& value)
{
  store(static_cast<LONG>(value));
}
void QorUiArchiveWrite::archiveLong(std::int32_t& value)
{
  store(static_cast<LONG>(value));
}

void QorUiArchiveWrite::close()
{
  if (mStream)
    mStream->Flush();
  mOwnStream.reset();
  mStream = nullptr;
}

bool QorUiArchiveWrite::isStoring()
{
  if (mStream && mStream->IsLoading())
    close();
  return true;
}

void QorUiArchiveWrite::openFile(CFile* file)
{
  close();
  if (!file)
    return;
  file->SeekToBegin();
  mOwnStream = std::make_unique<CArchive>(file, CArchive::store, kStreamBuffer);
  mStream = mOwnStream.get();
}

void QorUiArchiveWrite::attach(CArchive* stream)
{
  close();
  mStream = stream;
}

// ---- clipboard

QorUiArchiveClipboard::QorUiArchiveClipboard() = default;

QorUiArchiveClipboard::~QorUiArchiveClipboard()
{
  // A pass left open reaches nothing: only the streams and the hold on the
  // clipboard's memory go.
  mReader.close();
  mWriter.close();
  mTextWriter.close();
  releaseBlock();
}

UINT QorUiArchiveClipboard::format()
{
  return ::RegisterClipboardFormat(kCellFormatName);
}

void QorUiArchiveClipboard::beginText()
{
  close();
  mTextWriter.attach(&mText);
  setTarget(&mTextWriter);
}

void QorUiArchiveClipboard::beginBinary()
{
  close();
  mFile = newMemFile();
  mWriter.openFile(mFile.get());
  setTarget(&mWriter);
}

void QorUiArchiveClipboard::beginPaste()
{
  mFile = newMemFile();
  mPasted.clear();
  mCellDepth = 0;
  mRefused = false;
  const auto block = static_cast<HGLOBAL>(::GetClipboardData(format()));
  if (!block)
    return;
  if (!readBlock(block)) {
    mRefused = true;
    qorShowWarning(qorPanelsText(kPasteRefused).c_str());
    return;
  }
  // The first reading only tries the block; the cells receive on close.
  mReader.openFile(mFile.get());
  mReader.setTrial(true);
  setTarget(&mReader);
}

bool QorUiArchiveClipboard::readBlock(HGLOBAL block)
{
  // Any program can put data of this format on the clipboard: the length at
  // its head is believed only as far as the block reaches.
  const std::size_t size = ::GlobalSize(block);
  const auto* bytes = static_cast<const BYTE*>(::GlobalLock(block));
  if (!bytes)
    return false;
  std::uint32_t length = 0;
  if (size >= kLengthBytes)
    for (std::size_t i = 0; i < kLengthBytes; ++i)
      length |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
  if (size < kLengthBytes || length > size - kLengthBytes) {
    ::GlobalUnlock(block);
    return false;
  }
  mBlock = block;
  mFile->Attach(bytes + kLengthBytes, length);
  return true;
}

void QorUiArchiveClipboard::releaseBlock()
{
  if (mFile)
    mFile->Detach();
  if (mBlock)
    ::GlobalUnlock(mBlock);
  mBlock = nullptr;
}

void QorUiArchiveClipboard::archiveCell(QorUiCellBase& cell)
{
  // Where each outermost cell's data starts: what the pass reads around the
  // cells (a row's tag, a list's own part) is not read again by the replay.
  // Our archive streams read their file directly, so its position is the pass's.
  if (target() == &mReader && mReader.trial() && mCellDepth == 0 && !mReader.isClosed())
    mPasted.push_back({&cell, mFile->GetPosition()});
  ++mCellDepth;
  if (target() == &mReader && cell.isPasteProtected()) {
    // The stream moves past the cell's data; the cell keeps its value.
    std::unique_ptr<QorUiCellBase> spare(cell.clone());
    spare->archive(*this);
  } else {
    cell.archive(*this);
  }
  --mCellDepth;
}

void QorUiArchiveClipboard::replay()
{
  const std::vector<PastedCell> cells = std::move(mPasted);
  mPasted.clear();
  if (mReader.failed()) {
    mRefused = true;
    qorShowWarning(qorPanelsText(kPasteRefused).c_str());
    return;
  }
  mReader.setTrial(false);
  mReader.openFile(mFile.get());
  setTarget(&mReader);
  for (const auto& [cell, start] : cells) {
    if (mReader.isClosed())
      break;
    mFile->Seek(static_cast<std::int64_t>(start), CFile::begin);
    archiveCell(*cell);
  }
}

void QorUiArchiveClipboard::close()
{
  if (target() == &mReader && !mPasted.empty())
    replay();
  if (target() == &mTextWriter) {
    mTextWriter.close();
    if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, mText.size() + 1)) {
      std::memcpy(::GlobalLock(block), mText.c_str(), mText.size() + 1);
      ::GlobalUnlock(block);
      if (!::SetClipboardData(CF_TEXT, block))
        ::GlobalFree(block);
    }
  } else if (target() == &mWriter) {
    mWriter.close();
    const std::vector<BYTE> bytes = mFile->Bytes();
    if (HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, bytes.size() + kLengthBytes)) {
      auto* out = static_cast<BYTE*>(::GlobalLock(block));
      for (std::size_t i = 0; i < kLengthBytes; ++i)
        out[i] = static_cast<BYTE>(bytes.size() >> (8 * i));
      if (!bytes.empty())
        std::memcpy(out + kLengthBytes, bytes.data(), bytes.size());
      ::GlobalUnlock(block);
      if (!::SetClipboardData(format(), block))
        ::GlobalFree(block);
    }
  } else if (target() == &mReader) {
    mReader.close();
  }
  releaseBlock();
  setTarget(nullptr);
  mText.clear();
  mFile.reset();
  mPasted.clear();
  mCellDepth = 0;
}

// ---- copy

QorUiArchiveCopy::~QorUiArchiveCopy()
{
  mReader.close();
  mWriter.close();
}

void QorUiArchiveCopy::beginWrite()
{
  close();
  mFile = newMemFile();
  mWriter.openFile(mFile.get());
  setTarget(&mWriter);
}

void QorUiArchiveCopy::beginRead()
{
  close();
  if (!mFile)
    return;
  mReader.openFile(mFile.get());
  setTarget(&mReader);
}

// ---- undo

QorUiArchiveUndo::~QorUiArchiveUndo()
{
  mReader.close();
  mWriter.close();
}

void QorUiArchiveUndo::beginRecord(const std::string&)
{
  mRecord = newMemFile();
  mCurrent = mRecord.get();
  mWriter.openFile(mCurrent);
  setTarget(&mWriter);
}

void QorUiArchiveUndo::commitRecord()
{
  if (mRecord)
    mUndo.push_front(std::move(mRecord));
  mCurrent = nullptr;
}

void QorUiArchiveUndo::discardRecord()
{
  mRecord.reset();
  mCurrent = nullptr;
}

void QorUiArchiveUndo::readFrom(Stack& from, Stack& to)
{
  close();
  // Nothing to go back to: the present state is no step to redo either.
  if (from.empty()) {
    discardRecord();
    return;
  }
  // The present state is complete in the record now: it goes to the other stack.
  if (mRecord)
    to.push_front(std::move(mRecord));
  mCurrent = from.front().get();
  mReader.openFile(mCurrent);
  setTarget(&mReader);
}

void QorUiArchiveUndo::endFrom(Stack& stack)
{
  close();
  if (mCurrent && !stack.empty() && stack.front().get() == mCurrent)
    stack.pop_front();
  mCurrent = nullptr;
}

// ---- index

QorUiArchiveIndex::QorUiArchiveIndex(QorUiCellBase* cellTree)
{
  if (cellTree)
    indexCells(cellTree);
}

void QorUiArchiveIndex::indexCells(QorUiCellBase* tree)
{
  mIndex.clear();
  mCells.clear();
  mTopLevel.clear();
  mNesting = 0;
  if (tree)
    tree->archive(*this);
}

void QorUiArchiveIndex::archiveCell(QorUiCellBase& cell)
{
  // A stand-in is counted as the cell it stands for, so that a row cloned
  // from the columns (where the stand-in became a clone of that cell) is
  // numbered like the columns.
  QorUiCellBase* numbered = &cell;
  if (cell.IsKindOf(RUNTIME_CLASS(QorUiCellReplacement)))
    if (QorUiCellBase* target = static_cast<QorUiCellReplacement&>(cell).target())
      numbered = target;
  // A cell met again keeps its latest number in the map and is listed twice.
  mIndex[numbered] = static_cast<int>(mCells.size());
  mCells.push_back(numbered);
  if (mNesting == 0)
    mTopLevel.push_back(&cell);
  ++mNesting;
  numbered->archive(*this);
  --mNesting;
}

int QorUiArchiveIndex::indexOf(const QorUiCellBase* cell) const
{
  const auto at = mIndex.find(cell);
  return at == mIndex.end() ? -1 : at->second;
}

QorUiCellBase* QorUiArchiveIndex::cellAt(int i) const
{
  return i >= 0 && i < cellCount() ? mCells[static_cast<std::size_t>(i)] : nullptr;
}

QorUiCellBase* QorUiArchiveIndex::topLevelAt(int i) const
{
  return i >= 0 && i < topLevelCount() ? mTopLevel[static_cast<std::size_t>(i)] : nullptr;
}
