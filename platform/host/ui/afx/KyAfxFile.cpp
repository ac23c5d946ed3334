// KyAfxFile.cpp - disk, text and memory files.
#include "KyAfxFile.h"

#include <algorithm>
#include <cstring>
#include <limits>

CFile::~CFile()
{
  if (mFile)
    std::fclose(mFile);
}

BOOL CFile::Open(const char* path, UINT flags)
{
  Close();
  if (!path)
    return FALSE;
  const bool write = flags & (modeWrite | modeReadWrite);
  const char* mode = !write                     ? "rb"
                     : (flags & modeNoTruncate) ? "r+b"
                     : (flags & modeCreate)     ? (flags & modeReadWrite ? "w+b" : "wb")
                                                : "r+b";
  mFile = std::fopen(path, mode);
  if (!mFile && (flags & modeCreate) && (flags & modeNoTruncate))
    mFile = std::fopen(path, "w+b"); // kept when there, made when not
  if (!mFile)
    return FALSE;
  mPath = path;
  return TRUE;
}

void CFile::Close()
{
  if (mFile)
    std::fclose(mFile);
  mFile = nullptr;
}

UINT CFile::Read(void* buffer, UINT count)
{
  return mFile && buffer ? static_cast<UINT>(std::fread(buffer, 1, count, mFile)) : 0;
}

void CFile::Write(const void* buffer, UINT count)
{
  if (!mFile || (count && std::fwrite(buffer, 1, count, mFile) != count))
    throw CFileException(CFileException::diskFull, "can't write " + mPath);
}

std::uint64_t CFile::Seek(std::int64_t offset, UINT from)
{
  const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
  if (!mFile || std::fseek(mFile, static_cast<long>(offset), whence) != 0)
    throw CFileException(CFileException::genericException, "can't seek in " + mPath);
  return GetPosition();
}

std::uint64_t CFile::GetLength() const
{
  if (!mFile)
    return 0;
  const long at = std::ftell(mFile);
  std::fseek(mFile, 0, SEEK_END);
  const long length = std::ftell(mFile);
  std::fseek(mFile, at, SEEK_SET);
  return length < 0 ? 0 : static_cast<std::uint64_t>(length);
}

std::uint64_t CFile::GetPosition() const
{
  const long at = mFile ? std::ftell(mFile) : 0;
  return at < 0 ? 0 : static_cast<std::uint64_t>(at);
}

BOOL CStdioFile::ReadString(std::string& line)
{
  line.clear();
  char c = 0;
  bool any = false;
  while (Read(&c, 1) == 1) {
    any = true;
    if (c == '\n')
      break;
    line += c;
  }
  if (!line.empty() && line.back() == '\r')
    line.pop_back();
  return any;
}

void CStdioFile::WriteString(const std::string& text)
{
  Write(text.data(), static_cast<UINT>(text.size()));
}

CMemFile::CMemFile(UINT growBytes) : mGrowBytes(std::max<UINT>(growBytes, 1)) {}

CMemFile::CMemFile(const BYTE* bytes, UINT size, UINT growBytes)
    : mBytes(bytes, bytes + (bytes ? size : 0)), mLength(mBytes.size()), mGrowBytes(growBytes)
{
}

UINT CMemFile::Read(void* buffer, UINT count)
{
  const std::size_t n = std::min<std::size_t>(count, mLength - std::min(mPosition, mLength));
  if (n && buffer)
    std::memcpy(buffer, data() + mPosition, n);
  mPosition += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
  if (!count)
    return;
  if (mAttached)
    throw CFileException(CFileException::accessDenied,
                         "the memory file reads bytes it does not own");
  const std::size_t end = mPosition + count;
  if (end > mBytes.size()) {
    // A file over given bytes does not grow.
    if (mGrowBytes == 0)
      throw CFileException(CFileException::diskFull, "the memory file is full");
    mBytes.resize((end + mGrowBytes - 1) / mGrowBytes * mGrowBytes);
  }
  std::memcpy(mBytes.data() + mPosition, buffer, count);
  mPosition = end;
  mLength = std::max(mLength, end);
}

void CMemFile::Attach(const BYTE* bytes, UINT size)
{
  mBytes.clear();
  mAttached = bytes;
  mLength = bytes ? size : 0;
  mPosition = 0;
}

void CMemFile::Detach()
{
  mAttached = nullptr;
  mLength = 0;
  mPosition = 0;
}

std::uint64_t CMemFile::Seek(std::int64_t offset, UINT from)
{
  const std::int64_t base = from == begin     ? 0
                            : from == current ? static_cast<std::int64_t>(mPosition)
                                              : static_cast<std::int64_t>(mLength);
  const std::int64_t at = base + offset;
  if (at < 0 || at > static_cast<std::int64_t>(std::numeric_limits<UINT>::max()))
    throw CFileException(CFileException::genericException, "seek outside the memory file");
  mPosition = static_cast<std::size_t>(at);
  return mPosition;
}
