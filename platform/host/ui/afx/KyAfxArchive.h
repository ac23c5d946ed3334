// KyAfxArchive.h - the archive: values in little-endian order with no marks
// between them, texts behind length prefixes, counts, and objects written
// with their class (new classes by name and schema, known ones by tag) and
// met again as back-references, so that reading makes the same graph again.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "KyAfxFile.h"
#include "KyAfxObject.h"

/// A damaged or unsuitable archive; `m_cause` says how.
class CArchiveException : public std::runtime_error {
public:
  enum {
    none = 0,
    genericException = 1,
    readOnly = 2,
    endOfFile = 3,
    writeOnly = 4,
    badIndex = 5,
    badClass = 6,
    badSchema = 7,
  };
  CArchiveException(int cause, const std::string& what) : std::runtime_error(what), m_cause(cause)
  {
  }
  int m_cause;
};

class CArchive {
public:
  enum Mode : UINT { store = 0, load = 1 };

  CArchive(CFile* file, UINT mode, int bufferSize = 4096);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return mLoading; }
  bool IsStoring() const { return !mLoading; }
  CFile* GetFile() const { return mFile; }
  /// Nothing is buffered: both only mark the archive done.
  void Flush() {}
  void Close() { mFile = nullptr; }

  /// Reads exactly `count` bytes or throws (end of file).
  void ReadExact(void* buffer, UINT count);
  UINT Read(void* buffer, UINT count);
  void Write(const void* buffer, UINT count);

  CArchive& operator<<(BYTE value);
  CArchive& operator<<(WORD value);
  CArchive& operator<<(DWORD value);
  CArchive& operator<<(LONG value);
  CArchive& operator<<(std::int16_t value) { return *this << static_cast<WORD>(value); }
  CArchive& operator<<(std::uint64_t value);
  CArchive& operator<<(float value);
  CArchive& operator<<(double value);
  CArchive& operator<<(bool value) { return *this << static_cast<LONG>(value ? 1 : 0); }
  /// A text: its length prefix, then its bytes with no terminator.
  CArchive& operator<<(const std::string& text);
  CArchive& operator<<(const char* text) { return *this << std::string(text ? text : ""); }

  CArchive& operator>>(BYTE& value);
  CArchive& operator>>(WORD& value);
  CArchive& operator>>(DWORD& value);
  CArchive& operator>>(LONG& value);
  CArchive& operator>>(std::int16_t& value);
  CArchive& operator>>(std::uint64_t& value);
  CArchive& operator>>(float& value);
  CArchive& operator>>(double& value);
  CArchive& operator>>(bool& value);
  /// Also takes the wide form (a 0xFF, 0xFFFE marker and 16-bit characters).
  CArchive& operator>>(std::string& text);

  /// A count of elements: 16 bits, or 0xFFFF and 32 bits.
  void WriteCount(std::uint64_t count);
  /// Refuses a count larger than the bytes left could hold, at `elementSize` bytes each.
  std::uint64_t ReadCount(UINT elementSize = 1);

  void WriteObject(const CObject* object);
  /// Reads an object (null, new, or one read before) that must be of kind
  /// `wanted`; a new one is made on the heap and belongs to the caller.
  CObject* ReadObject(const CRuntimeClass* wanted);
  void WriteClass(const CRuntimeClass* runtimeClass);
  const CRuntimeClass* ReadClass(const CRuntimeClass* wanted = nullptr, UINT* schema = nullptr,
                                 DWORD* objectTag = nullptr);
  /// The schema of the object being read (once per object, as versionable classes ask it).
  UINT GetObjectSchema();
  void SetObjectSchema(UINT schema) { mSchema = schema; }

private:
  void needLoading() const;
  void needStoring() const;
  std::uint64_t bytesLeft() const;
  void reserveMapEntry();

  CFile* mFile;
  bool mLoading;
  UINT mSchema = static_cast<UINT>(-1);
  DWORD mMapCount = 1; // 0 stands for null
  std::unordered_map<const void*, DWORD> mStored;
  /// What each index read stands for: a class or an object.
  struct Loaded {
    const CRuntimeClass* runtimeClass = nullptr;
    CObject* object = nullptr;
  };
  std::vector<Loaded> mLoaded = {Loaded()};
  int mDepth = 0;
};

inline CArchive& operator<<(CArchive& ar, const CObject* object)
{
  ar.WriteObject(object);
  return ar;
}

inline CArchive& operator>>(CArchive& ar, CObject*& object)
{
  object = ar.ReadObject(nullptr);
  return ar;
}
