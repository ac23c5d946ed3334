// KyAfxFile.h - files of the class library: the file interface archives read
// and write through, disk files, text files by lines, and memory files that
// grow in steps.
#pragma once
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "KyWinGdiTypes.h"

/// A file that failed to write or seek; `m_cause` says how.
class CFileException : public std::runtime_error {
public:
  enum {
    none = 0,
    genericException = 1,
    fileNotFound = 2,
    accessDenied = 5,
    diskFull = 14,
    endOfFile = 15
  };
  CFileException(int cause, const std::string& what) : std::runtime_error(what), m_cause(cause) {}
  int m_cause;
};

class CFile {
public:
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
  };
  enum SeekPosition { begin = 0, current = 1, end = 2 };

  CFile() = default;
  virtual ~CFile();
  CFile(const CFile&) = delete;
  CFile& operator=(const CFile&) = delete;

  /// Opens a disk file; false when it can't be opened as asked.
  virtual BOOL Open(const char* path, UINT flags);
  virtual void Close();
  /// Reads up to `count` bytes; answers how many were read (0 at the end).
  virtual UINT Read(void* buffer, UINT count);
  /// Writes every byte or throws CFileException.
  virtual void Write(const void* buffer, UINT count);
  virtual std::uint64_t Seek(std::int64_t offset, UINT from);
  virtual std::uint64_t GetLength() const;
  virtual std::uint64_t GetPosition() const;
  void SeekToBegin() { Seek(0, begin); }
  std::uint64_t SeekToEnd() { return Seek(0, end); }
  const std::string& GetFilePath() const { return mPath; }

private:
  std::FILE* mFile = nullptr;
  std::string mPath;
};

/// A disk file read and written by lines.
class CStdioFile : public CFile {
public:
  /// The next line without its line end; false at the end of the file.
  BOOL ReadString(std::string& line);
  /// Writes the text as it is (line ends included by the caller).
  void WriteString(const std::string& text);
};

/// A file in memory that grows in steps of `growBytes`.
class CMemFile : public CFile {
public:
  explicit CMemFile(UINT growBytes = 1024);
  /// A file over a copy of the bytes given, to read from.
  CMemFile(const BYTE* bytes, UINT size, UINT growBytes = 0);

  BOOL Open(const char*, UINT) override { return FALSE; }
  void Close() override {}
  UINT Read(void* buffer, UINT count) override;
  void Write(const void* buffer, UINT count) override;
  std::uint64_t Seek(std::int64_t offset, UINT from) override;
  std::uint64_t GetLength() const override { return mLength; }
  std::uint64_t GetPosition() const override { return mPosition; }
  /// The bytes written so far.
  std::vector<BYTE> Bytes() const { return {data(), data() + mLength}; }
  /// Reads the caller's `size` bytes in place, without a copy, until Detach;
  /// the file does not grow over them. Drops what the file held.
  void Attach(const BYTE* bytes, UINT size);
  /// Lets go of attached bytes; the file is empty again.
  void Detach();
  /// The room held (grown in whole steps).
  std::size_t Capacity() const { return mBytes.size(); }

private:
  const BYTE* data() const { return mAttached ? mAttached : mBytes.data(); }
  std::vector<BYTE> mBytes;
  const BYTE* mAttached = nullptr;
  std::size_t mLength = 0;
  std::size_t mPosition = 0;
  UINT mGrowBytes;
};
