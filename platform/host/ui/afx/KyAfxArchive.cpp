// KyAfxArchive.cpp - the archive's byte layout and its object graph.
#include "KyAfxArchive.h"

#include <cstring>
#include <memory>

#include "KyComVariant.h"

namespace {

// Numbers, texts, counts and graphs of objects are stored and loaded as one byte stream over a
// CFile. The typed operators go through put and get to Write and ReadExact, which check the
// direction and that a file is attached. WriteObject and ReadObject recurse through each object's
// Serialize; classes and objects share one run of indices, so a later mention takes only a tag.
// Loading must fill mLoaded in the order in which storing numbered mStored, or the tags point at
// the wrong entries.
constexpr WORD kNullTag = 0;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr DWORD kBigClassTag = 0x80000000;
// Escape for a 32-bit tag. Indices from this value up can't use the short form: 0x7FFF with the
// class bit would be 0xFFFF, the new-class tag.
constexpr WORD kBigObjectTag = 0x7FFF;
// Keeps every index clear of the top bit, which marks a class in the 32-bit form.
constexpr DWORD kMaxMapCount = 0x3FFFFFFE;
constexpr int kMaxDepth = 512; // objects within objects, as far as a damaged archive may go

// Sends the value's bytes lowest first, so the DWORD 0x01020304 goes out as 04 03 02 01.
// Floating-point values travel as their bit patterns.
template <class T> void put(CArchive& ar, T value)
{
  BYTE bytes[sizeof(T)];
  std::uint64_t bits = 0;
  std::memcpy(&bits, &value, sizeof(T));
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bytes[i] = static_cast<BYTE>(bits >> (8 * i));
  ar.Write(bytes, sizeof(T));
}

template <class T> T get(CArchive& ar)
{
  BYTE bytes[sizeof(T)];
  ar.ReadExact(bytes, sizeof(T));
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < sizeof(T); ++i)
    bits |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  T value;
  std::memcpy(&value, &bits, sizeof(T));
  return value;
}

} // namespace

// Only the load bit of the mode counts: without it the archive stores. The third argument is
// ignored.
CArchive::CArchive(CFile* file, UINT mode, int) : mFile(file), mLoading(mode & load) {}

void CArchive::needLoading() const
{
  if (!mLoading)
    throw CArchiveException(CArchiveException::writeOnly, "the archive is storing");
  if (!mFile)
    throw CArchiveException(CArchiveException::genericException, "the archive is closed");
}

void CArchive::needStoring() const
{
  if (mLoading)
    throw CArchiveException(CArchiveException::readOnly, "the archive is loading");
  if (!mFile)
    throw CArchiveException(CArchiveException::genericException, "the archive is closed");
}

// Uses mFile unchecked, so callers first pass needLoading, directly or through a read. A position
// beyond the end gives 0 instead of wrapping round.
std::uint64_t CArchive::bytesLeft() const
{
  const std::uint64_t length = mFile->GetLength(), at = mFile->GetPosition();
  return length > at ? length - at : 0;
}

// May return fewer bytes than asked for; ReadExact is the form that turns a short read into an
// exception.
UINT CArchive::Read(void* buffer, UINT count)
{
  needLoading();
  return mFile->Read(buffer, count);
}

void CArchive::ReadExact(void* buffer, UINT count)
{
  if (Read(buffer, count) != count)
    throw CArchiveException(CArchiveException::endOfFile, "the archive ends early");
}

void CArchive::Write(const void* buffer, UINT count)
{
  needStoring();
  mFile->Write(buffer, count);
}

CArchive& CArchive::operator<<(BYTE value)
{
  put(*this, value);
  return *this;
}
CArchive& CArchive::operator<<(WORD value)
{
  put(*this, value);
  return *this;
}
CArchive& CArchive::operator<<(DWORD value)
{
  put(*this, value);
  return *this;
}
CArchive& CArchive::operator<<(LONG value)
{
  put(*this, value);
  return *this;
}
CArchive& CArchive::operator<<(std::uint64_t value)
{
  put(*this, value);
  return *this;
}
CArchive& CArchive::operator<<(float value)
{
  put(*this, value);
  return *this;
}
CArchive& CArchive::operator<<(double value)
{
  put(*this, value);
  return *this;
}

CArchive& CArchive::operator>>(BYTE& value)
{
  value = get<BYTE>(*this);
  return *this;
}
CArchive& CArchive::operator>>(WORD& value)
{
  value = get<WORD>(*this);
  return *this;
}
CArchive& CArchive::operator>>(DWORD& value)
{
  value = get<DWORD>(*this);
  return *this;
}
CArchive& CArchive::operator>>(LONG& value)
{
  value = get<LONG>(*this);
  return *this;
}
// Read as a WORD and reinterpreted, so 0xFFFF becomes -1.
CArchive& CArchive::operator>>(std::int16_t& value)
{
  value = static_cast<std::int16_t>(get<WORD>(*this));
  return *this;
}
CArchive& CArchive::operator>>(std::uint64_t& value)
{
  value = get<std::uint64_t>(*this);
  return *this;
}
CArchive& CArchive::operator>>(float& value)
{
  value = get<float>(*this);
  return *this;
}
CArchive& CArchive::operator>>(double& value)
{
  value = get<double>(*this);
  return *this;
}
// Takes a whole LONG from the archive, not one byte; any value but zero is true.
CArchive& CArchive::operator>>(bool& value)
{
  value = get<LONG>(*this) != 0;
  return *this;
}

CArchive& CArchive::operator<<(const std::string& text)
{
  // 1 byte below 255; then 0xFF and 16 bits below 65534; then 0xFF, 0xFFFF and 32 bits.
  const std::size_t n = text.size();
  // 0xFFFFFFFF is refused as a length by readLength, so the longest text that can be stored is one
  // byte shorter.
  if (n > 0xFFFFFFFEu)
    throw CArchiveException(CArchiveException::genericException, "a text too long for the archive");
  // A length of 300 goes out as FF 2C 01. The 16-bit form stops before 0xFFFE because readLength
  // takes that value as the marker of a wide text.
  if (n < 255) {
    *this << static_cast<BYTE>(n);
  } else if (n < 0xFFFE) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
  } else {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
  }
  Write(text.data(), static_cast<UINT>(n));
  return *this;
}

namespace {

/// A length prefix; `wide` when it carries the marker of 16-bit characters.
std::uint64_t readLength(CArchive& ar, bool& wide)
{
  BYTE small = 0;
  ar >> small;
  if (small < 0xFF)
    return small;
  WORD middle = 0;
  ar >> middle;
  // After the marker a complete new length prefix follows, counting 16-bit units: FF FE FF 03
  // announces 3 units, thus 6 bytes. Refusing a second marker also limits the recursion to one
  // level.
  if (middle == 0xFFFE) {
    if (wide)
      throw CArchiveException(CArchiveException::genericException, "a text marked wide twice");
    wide = true;
    return readLength(ar, wide);
  }
  if (middle < 0xFFFF)
    return middle;
  DWORD large = 0;
  ar >> large;
  if (large == 0xFFFFFFFF)
    throw CArchiveException(CArchiveException::genericException, "a text longer than 4 GB");
  return large;
}

} // namespace

CArchive& CArchive::operator>>(std::string& text)
{
  needLoading();
  bool wide = false;
  const std::uint64_t n = readLength(*this, wide);
  const std::uint64_t bytes = wide ? n * 2 : n;
  // Checked before the buffer is made, so a damaged length can't ask for more memory than the
  // archive has bytes left.
  if (bytes > bytesLeft())
    throw CArchiveException(CArchiveException::endOfFile,
                            "a text runs past the end of the archive");
  std::string raw(static_cast<std::size_t>(bytes), '\0');
  ReadExact(raw.data(), static_cast<UINT>(bytes));
  if (!wide) {
    text = std::move(raw);
    return *this;
  }
  std::u16string units(static_cast<std::size_t>(n), u'\0');
  // Each unit is put together low byte first; the casts to BYTE keep a negative char from
  // spreading its sign into the high byte.
  for (std::size_t i = 0; i < units.size(); ++i)
    units[i] = static_cast<char16_t>(static_cast<BYTE>(raw[2 * i]) |
                                     (static_cast<BYTE>(raw[2 * i + 1]) << 8));
  if (!kyUtf8FromUtf16(units, text))
    throw CArchiveException(CArchiveException::genericException, "a wide text that is no text");
  return *this;
}

void CArchive::WriteCount(std::uint64_t count)
{
  // 65535 itself takes the longer form, since 0xFFFF is the escape. A count of 70000 goes out as
  // FF FF 70 11 01 00, and one of 0xFFFFFFFF or more adds a second escape and 64 bits.
  if (count < 0xFFFF) {
    *this << static_cast<WORD>(count);
    return;
  }
  *this << static_cast<WORD>(0xFFFF);
  if (count < 0xFFFFFFFF)
    *this << static_cast<DWORD>(count);
  else
    *this << static_cast<DWORD>(0xFFFFFFFF) << count;
}

std::uint64_t CArchive::ReadCount(UINT elementSize)
{
  WORD small = 0;
  *this >> small;
  std::uint64_t count = small;
  if (small == 0xFFFF) {
    DWORD middle = 0;
    *this >> middle;
    count = middle;
    if (middle == 0xFFFFFFFF)
      *this >> count;
  }
  // Dividing the bytes left avoids the overflow that multiplying the count could cause. With 10
  // bytes left and elements of 4, a count of 2 passes and 3 fails. An element size of 0 skips the
  // check.
  if (elementSize && count > bytesLeft() / elementSize)
    throw CArchiveException(CArchiveException::endOfFile,
                            "a count larger than the archive can hold");
  return count;
}

// While storing, mMapCount is the index the next entry gets, so writers record it in mStored
// before calling this. Loading counts too, so both directions meet the same limit.
void CArchive::reserveMapEntry()
{
  if (mMapCount >= kMaxMapCount)
    throw CArchiveException(CArchiveException::badIndex, "too many objects in one archive");
  ++mMapCount;
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass)
{
  needStoring();
  // A schema of 0xFFFF marks a class that can't be filed; it is refused before anything is
  // written.
  if (!runtimeClass || runtimeClass->m_wSchema == 0xFFFF)
    throw CArchiveException(CArchiveException::badClass, "a class that can't be filed");
  const auto known = mStored.find(runtimeClass);
  // A class with index 5 is written as 0x8005. Its name and schema are in the stream only once, at
  // its first use.
  if (known != mStored.end()) {
    // A class met before: its index with the class bit.
    if (known->second < kBigObjectTag)
      *this << static_cast<WORD>(kClassTag | known->second);
    else
      *this << kBigObjectTag << static_cast<DWORD>(kBigClassTag | known->second);
    return;
  }
  // A new class: the tag, its schema and its name.
  const std::string name = runtimeClass->m_lpszClassName;
  *this << kNewClassTag << static_cast<WORD>(runtimeClass->m_wSchema & ~VERSIONABLE_SCHEMA)
        << static_cast<WORD>(name.size());
  Write(name.data(), static_cast<UINT>(name.size()));
  mStored[runtimeClass] = mMapCount;
  reserveMapEntry();
}

// Writes null as a zero tag, an object met before as its index, and a new one as its class
// followed by its data. Objects are recognised by address, so they must stay alive and in place
// while the archive is storing.
void CArchive::WriteObject(const CObject* object)
{
  needStoring();
  if (!object) {
    *this << kNullTag;
    return;
  }
  const auto known = mStored.find(object);
  if (known != mStored.end()) {
    // An object met before: its index alone.
    if (known->second < kBigObjectTag)
      *this << static_cast<WORD>(known->second);
    else
      *this << kBigObjectTag << known->second;
    return;
  }
  WriteClass(object->GetRuntimeClass());
  // Numbered after its class and before its data: ReadObject adds its entries in that order, and
  // an object that leads back to itself is then written as an index instead of recursing without
  // end.
  mStored[object] = mMapCount;
  reserveMapEntry();
  const_cast<CObject*>(object)->Serialize(*this);
}

// Reads one tag and returns the class it names, or null when the tag stands for an object. The
// caller then needs objectTag to tell a null object, tag 0, from the index of one met before.
const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* wanted, UINT* schema,
                                         DWORD* objectTag)
{
  needLoading();
  WORD tag = 0;
  *this >> tag;
  DWORD full = 0;
  // Both forms end up as a 32-bit tag with the class flag on top: the short tag 0x8005 becomes
  // 0x80000005, while 0x0005 stays 5 and means an object.
  if (tag == kBigObjectTag)
    *this >> full;
  else
    full = (static_cast<DWORD>(tag & kClassTag) << 16) | (tag & ~kClassTag);
  if (objectTag)
    *objectTag = full;
  if (!(full & kBigClassTag))
    return nullptr; // an object: null or met before
  const CRuntimeClass* runtimeClass = nullptr;
  UINT readSchema = 0;
  if (tag == kNewClassTag) {
    WORD fileSchema = 0, length = 0;
    *this >> fileSchema >> length;
    // The length is bounded before the name is allocated and read, so 1 to 63 characters are
    // accepted.
    if (length == 0 || length >= 64 || length > bytesLeft())
      throw CArchiveException(CArchiveException::badClass, "a class name of a bad length");
    std::string name(length, '\0');
    ReadExact(name.data(), length);
    runtimeClass = CRuntimeClass::FromName(name.c_str());
    if (!runtimeClass)
      throw CArchiveException(CArchiveException::badClass, "no class " + name + " is loaded");
    // The versionable flag is masked off, as WriteClass does, so that only schema numbers are
    // compared.
    const UINT mine = runtimeClass->m_wSchema & ~VERSIONABLE_SCHEMA;
    // Only a versionable class reads a schema other than its own.
    if (fileSchema != mine && !(runtimeClass->m_wSchema & VERSIONABLE_SCHEMA))
      throw CArchiveException(CArchiveException::badSchema,
                              "class " + name + " has schema " + std::to_string(mine) +
                                  ", the archive " + std::to_string(fileSchema));
    readSchema = fileSchema;
    // Entered at once, at the point where WriteClass numbered it, so that the object that follows
    // gets the next index.
    mLoaded.push_back({runtimeClass, nullptr});
    reserveMapEntry();
  } else {
    const DWORD index = full & ~kBigClassTag;
    // Classes and objects share the table, so an index within range may still name an object; its
    // runtimeClass is null.
    if (index == 0 || index >= mLoaded.size() || !mLoaded[index].runtimeClass)
      throw CArchiveException(CArchiveException::badIndex, "a class tag that refers to nothing");
    runtimeClass = mLoaded[index].runtimeClass;
    readSchema = runtimeClass->m_wSchema & ~VERSIONABLE_SCHEMA;
  }
  if (wanted && !runtimeClass->IsDerivedFrom(wanted))
    throw CArchiveException(CArchiveException::badClass,
                            std::string("a ") + runtimeClass->m_lpszClassName + " where a " +
                                wanted->m_lpszClassName + " belongs");
  if (schema)
    *schema = readSchema;
  return runtimeClass;
}

// A new object passes to the caller, while a repeated reference returns the same pointer as
// before. Callers must therefore not delete the result of every read as if each were a separate
// object.
CObject* CArchive::ReadObject(const CRuntimeClass* wanted)
{
  UINT schema = 0;
  DWORD tag = 0;
  const CRuntimeClass* runtimeClass = ReadClass(wanted, &schema, &tag);
  if (!runtimeClass) {
    if (tag == kNullTag)
      return nullptr;
    // An entry without an object is either a class or an object whose reading failed.
    if (tag >= mLoaded.size() || !mLoaded[tag].object)
      throw CArchiveException(CArchiveException::badIndex,
                              "an object reference that refers to nothing");
    CObject* object = mLoaded[tag].object;
    if (wanted && !object->IsKindOf(wanted))
      throw CArchiveException(CArchiveException::badClass,
                              "an object of the wrong class met again");
    return object;
  }
  // Each nested object uses stack through Serialize, so the depth is limited; references to
  // objects already met return earlier and don't count.
  if (mDepth >= kMaxDepth)
    throw CArchiveException(CArchiveException::genericException, "objects nested too deep");
  // Held here until it is fully read, so an exception from Serialize deletes it.
  std::unique_ptr<CObject> object(runtimeClass->CreateObject());
  if (!object)
    throw CArchiveException(CArchiveException::badClass, std::string("class ") +
                                                             runtimeClass->m_lpszClassName +
                                                             " makes no objects");
  // Known before its data is read, so that its own data may refer back to it.
  const std::size_t index = mLoaded.size();
  mLoaded.push_back({nullptr, object.get()});
  reserveMapEntry();
  // Reading a nested object replaces mSchema; the outer value is put back afterwards so that the
  // outer object can still ask for its own schema.
  const UINT outer = mSchema;
  mSchema = schema;
  ++mDepth;
  try {
    object->Serialize(*this);
  } catch (...) {
    --mDepth;
    // The object is deleted as the exception leaves, so its pointer is cleared. The entry itself
    // stays, which keeps the indices after it unchanged.
    mLoaded[index].object = nullptr;
    throw;
  }
  --mDepth;
  mSchema = outer;
  return object.release();
}

// Answers for the object whose Serialize is running, since ReadObject sets mSchema just before
// that call.
UINT CArchive::GetObjectSchema()
{
  // Asked once per object: a second question gets "unknown".
  const UINT schema = mSchema;
  mSchema = static_cast<UINT>(-1);
  return schema;
}
