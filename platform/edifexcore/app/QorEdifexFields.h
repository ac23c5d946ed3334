// QorEdifexFields.h - one list of fields per record of the element library,
// walked by a visitor that writes or reads it in either format. Readers take
// the groups in the order written; a wrong group or a short record fails the
// filer.
#pragma once
#include <array>
#include <bit>
#include <cassert>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "KyDbDxfFiler.h"
#include "KyDbObjectId.h"
#include "KyDbQdfFiler.h"
#include "QorFilingConvention.h"
#include "QorSubObjectFiling.h"

/// A record lists its fields as `template <class F> void fields(F& f)`,
/// calling f.real, f.integer, f.id and f.text with a DXF group code each
/// (f.ownedId for the id of a database object the record owns, which a deep
/// clone of the record copies along),
/// f.point and f.vector with the first of three consecutive real groups,
/// f.object for an owned implementation object (a curve), and f.solid for a
/// solid the record owns (filed by the qorQdfOutSolid family its type brings).

/// A point or a vector as three real groups, one per coordinate.
template <class F, class Xyz> void qorXyzFields(F& f, int code, Xyz& xyz)
{
  f.real(code, xyz.x);
  f.real(code + 1, xyz.y);
  f.real(code + 2, xyz.z);
}

/// The class level the sub-objects of the library's records are filed at.
inline constexpr std::int16_t kQorFieldsSubObjectVersion = 41;

/// A reference a record files: soft, but hard under the purge's filer, so
/// that PURGE keeps what an element or a style still uses.
inline void qorQdfOutReference(KyDbQdfFiler* filer, const KyDbObjectId& id)
{
  if (filer->filerType() == KyDb::kPurgeFiler) [[unlikely]]
    filer->writeHardPointerId(id);
  else
    filer->writeSoftPointerId(id);
}

class QorQdfFieldWriter {
public:
  static constexpr bool kWrites = true;
  explicit QorQdfFieldWriter(KyDbQdfFiler* filer) : mFiler(filer) {}
  void real(int, const double& value) { mFiler->writeDouble(value); }
  // The same bytes as three reals, in one call.
  void point(int, const KyGePoint3d& value) { mFiler->writePoint3d(value); }
  void vector(int, const KyGeVector3d& value) { mFiler->writeVector3d(value); }
  void integer(int, const int& value) { mFiler->writeInt32(value); }
  void id(int, const KyDbObjectId& value) { qorQdfOutReference(mFiler, value); }
  void ownedId(int, const KyDbObjectId& value) { mFiler->writeHardOwnershipId(value); }
  void text(int, const std::string& value) { mFiler->writeString(value); }
  template <class T> void object(const std::unique_ptr<T>& value)
  {
    qorQdfOutSubObject(mFiler, value.get(), kQorFieldsSubObjectVersion);
  }
  template <class S> void solid(int, const S& value) { qorQdfOutSolid(mFiler, value); }

private:
  KyDbQdfFiler* mFiler;
};

class QorQdfFieldReader {
public:
  static constexpr bool kWrites = false;
  explicit QorQdfFieldReader(KyDbQdfFiler* filer) : mFiler(filer) {}
  void real(int, double& value) { mFiler->readDouble(&value); }
  // In one call: a drawing's reader takes the three coordinates in a row.
  void point(int, KyGePoint3d& value) { mFiler->readPoint3d(&value); }
  void vector(int, KyGeVector3d& value) { mFiler->readVector3d(&value); }
  void integer(int, int& value)
  {
    std::int32_t read = 0;
    mFiler->readInt32(&read);
    value = read;
  }
  void id(int, KyDbObjectId& value) { mFiler->readSoftPointerId(&value); }
  void ownedId(int, KyDbObjectId& value) { mFiler->readHardOwnershipId(&value); }
  void text(int, std::string& value) { mFiler->readString(&value); }
  template <class S> void solid(int, S& value)
  {
    if (mFiler->filerStatus() == Kymo::eOk)
      qorQdfInSolid(mFiler, value);
  }
  template <class T> void object(std::unique_ptr<T>& value)
  {
    if (mFiler->filerStatus() != Kymo::eOk)
      return;
    if (auto es = qorQdfInSubObject(mFiler, nullptr, value, kQorFieldsSubObjectVersion);
        es != Kymo::eOk && mFiler->filerStatus() == Kymo::eOk)
      qorQdfFail(mFiler, es, "a curve of a record of the element library is unreadable");
  }

private:
  KyDbQdfFiler* mFiler;
};

class QorDxfFieldWriter {
public:
  static constexpr bool kWrites = true;
  explicit QorDxfFieldWriter(KyDbDxfFiler* filer) : mFiler(filer) {}
  void real(int code, const double& value) { mFiler->writeDouble(code, value); }
  void point(int code, const KyGePoint3d& value) { qorXyzFields(*this, code, value); }
  void vector(int code, const KyGeVector3d& value) { qorXyzFields(*this, code, value); }
  void integer(int code, const int& value) { mFiler->writeInt32(code, value); }
  void id(int code, const KyDbObjectId& value) { mFiler->writeObjectId(code, value); }
  void ownedId(int code, const KyDbObjectId& value) { id(code, value); }
  void text(int code, const std::string& value) { mFiler->writeString(code, value); }
  template <class T> void object(const std::unique_ptr<T>& value)
  {
    qorDxfOutSubObject(mFiler, value.get());
  }
  template <class S> void solid(int, const S& value) { qorDxfOutSolid(mFiler, value); }

private:
  KyDbDxfFiler* mFiler;
};

/// Stops at the first group out of place and keeps the filer's error.
class QorDxfFieldReader {
public:
  static constexpr bool kWrites = false;
  explicit QorDxfFieldReader(KyDbDxfFiler* filer) : mFiler(filer) {}
  void real(int code, double& value)
  {
    if (KyDbDxfItem item; next(code, item))
      value = item.asDouble();
  }
  void point(int code, KyGePoint3d& value) { qorXyzFields(*this, code, value); }
  void vector(int code, KyGeVector3d& value) { qorXyzFields(*this, code, value); }
  void integer(int code, int& value)
  {
    if (KyDbDxfItem item; next(code, item))
      value = static_cast<int>(item.asInt());
  }
  void id(int code, KyDbObjectId& value)
  {
    if (KyDbDxfItem item; next(code, item))
      value = item.asObjectId();
  }
  void ownedId(int code, KyDbObjectId& value) { id(code, value); }
  void text(int code, std::string& value)
  {
    if (KyDbDxfItem item; next(code, item))
      value = item.asString();
  }
  /// The solid's own groups, up to the next other group.
  template <class S> void solid(int, S& value)
  {
    if (mOk)
      mOk = qorDxfInSolid(mFiler, value) == Kymo::eOk;
  }
  /// A record or the null marker; anything else fails the filer.
  template <class T> void object(std::unique_ptr<T>& value)
  {
    if (!mOk)
      return;
    auto found = QorDxfSubObjectFound::eOther;
    if (qorDxfInSubObject(mFiler, nullptr, value, &found) != Kymo::eOk ||
        found == QorDxfSubObjectFound::eOther) {
      mOk = false;
      qorDxfFail(mFiler, Kymo::eInvalidDxfCode,
                 "a curve was expected in a record of the element library");
    }
  }
  bool ok() const { return mOk; }

private:
  bool next(int code, KyDbDxfItem& item)
  {
    if (!mOk)
      return false;
    if (mFiler->readItem(&item) != Kymo::eOk || item.code != code) {
      mOk = false;
      mFiler->setError(Kymo::eInvalidDxfCode,
                       "group " + std::to_string(code) +
                           " was expected in a record of the element library");
    }
    return mOk;
  }
  KyDbDxfFiler* mFiler;
  bool mOk = true;
};

/// How a block is filed: whole, or as a mask of its nonzero 4-byte words
/// followed by those words, since most of a record's values are zero.
enum class QorQdfBlockForm { kWhole, kSparse };

/// The integers and reals of a record side by side in one block of `Bytes`
/// bytes, filed as one raw value: no call and no packing per value. Its ids,
/// which filers translate one by one, follow the block in the order listed.
template <std::size_t Bytes, std::size_t Ids> class QorQdfBlockWriter {
public:
  static constexpr bool kWrites = true;
  explicit QorQdfBlockWriter(KyDbQdfFiler* filer) : mFiler(filer) {}
  void real(int, const double& value) { put(value); }
  void point(int, const KyGePoint3d& value) { putXyz(value); }
  void vector(int, const KyGeVector3d& value) { putXyz(value); }
  void integer(int, const int& value) { put(std::int32_t(value)); }
  /// The id must stay till `finish`: it is read then, not copied now.
  void id(int, const KyDbObjectId& value)
  {
    assert(mIdCount < Ids);
    mIds[mIdCount++] = &value;
  }
  /// Files the block, which must be full, in `form`, then the ids.
  Kymo::ErrorStatus finish(QorQdfBlockForm form)
  {
    assert(mAt == Bytes && mIdCount == Ids);
    if (form == QorQdfBlockForm::kWhole) [[unlikely]] {
      mFiler->writeRaw(mWords.data(), Bytes);
    } else {
      writeSparse();
    }
    for (const KyDbObjectId* id : mIds)
      qorQdfOutReference(mFiler, *id);
    return mFiler->filerStatus();
  }

private:
  static constexpr std::size_t kWords = Bytes / 4;
  // The words go as they lie in memory: the file's order.
  static_assert(std::endian::native == std::endian::little);
  static_assert(Bytes % 4 == 0 && kWords < 64, "a block's words must fit its mask");
  // The mask, then the nonzero words in order, each loaded as it was stored.
  void writeSparse()
  {
    std::array<std::uint32_t, kWords> kept;
    std::size_t count = 0;
    for (std::uint64_t left = mMask; left != 0; left &= left - 1)
      kept[count++] = mWords[std::size_t(std::countr_zero(left))];
    mFiler->writeUInt64(mMask);
    mFiler->writeRaw(kept.data(), 4 * count);
  }
  // Each word goes to its place and joins the mask, both constants where the
  // record is walked inline.
  void putWord(std::uint32_t word)
  {
    assert(mAt < Bytes);
    mWords[mAt / 4] = word;
    mMask |= std::uint64_t(word != 0) << (mAt / 4);
    mAt += 4;
  }
  template <class T> void put(const T& value)
  {
    static_assert(sizeof value == 4 || sizeof value == 8);
    if constexpr (sizeof value == 4) {
      putWord(std::bit_cast<std::uint32_t>(value));
    } else {
      const auto bits = std::bit_cast<std::uint64_t>(value);
      putWord(std::uint32_t(bits));
      putWord(std::uint32_t(bits >> 32));
    }
  }
  template <class Xyz> void putXyz(const Xyz& xyz)
  {
    put(xyz.x);
    put(xyz.y);
    put(xyz.z);
  }

  KyDbQdfFiler* mFiler;
  std::array<std::uint32_t, kWords> mWords;
  std::uint64_t mMask = 0;
  std::size_t mAt = 0;
  // Pointers, not copies: a copy of an id made just before, piece by piece,
  // would wait for its pieces to be stored.
  std::array<const KyDbObjectId*, Ids> mIds;
  std::size_t mIdCount = 0;
};

/// Reads what QorQdfBlockWriter filed: the block at once into `words`, then
/// the values from it and the ids from the filer as the record lists them. A
/// short or damaged block fails the filer, and its values read as zero.
template <std::size_t Bytes> class QorQdfBlockReader {
  static constexpr std::size_t kWords = Bytes / 4;
  static constexpr std::uint64_t kEveryWord = (std::uint64_t(1) << kWords) - 1;

public:
  static constexpr bool kWrites = false;
  /// Room for the block's words. The words lie beside the reader, not in it: the
  /// reader is then handed to no call, and where the record is walked inline
  /// its state stays in registers and each word's place is a constant.
  using Words = std::array<std::uint32_t, kWords>;
  QorQdfBlockReader(KyDbQdfFiler* filer, QorQdfBlockForm form, Words& words)
      : mFiler(filer), mWords(words)
  {
    if (!(form == QorQdfBlockForm::kWhole ? readWhole(filer, words) : readSparse(filer, words)))
      words.fill(0);
  }
  void real(int, double& value) { take(value); }
  void point(int, KyGePoint3d& value) { takeXyz(value); }
  void vector(int, KyGeVector3d& value) { takeXyz(value); }
  void integer(int, int& value)
  {
    std::int32_t read = 0;
    take(read);
    value = read;
  }
  void id(int, KyDbObjectId& value) { mFiler->readSoftPointerId(&value); }

private:
  // Out of line: only records of an older version are filed whole.
  [[gnu::noinline]] static bool readWhole(KyDbQdfFiler* filer, Words& words)
  {
    return filer->readRaw(words.data(), Bytes) == Kymo::eOk;
  }
  // The nonzero words go to their places, the others are zero.
  static bool readSparse(KyDbQdfFiler* filer, Words& words)
  {
    std::uint64_t mask = 0;
    if (filer->readUInt64(&mask) != Kymo::eOk)
      return false;
    if ((mask & ~kEveryWord) != 0) [[unlikely]] {
      qorQdfFail(filer, Kymo::eInvalidInput, "a block names words it does not have");
      return false;
    }
    // Counted here: without a popcount instruction in the target, std::popcount is a library call.
    std::size_t count = 0;
    for (std::uint64_t left = mask; left != 0; left &= left - 1)
      ++count;
    Words kept;
    if (filer->readRaw(kept.data(), 4 * count) != Kymo::eOk)
      return false;
    clear(words);
    std::size_t next = 0;
    for (std::uint64_t left = mask; left != 0; left &= left - 1)
      words[std::size_t(std::countr_zero(left))] = kept[next++];
    return true;
  }
  // In two halves, each a few vector stores: one fill of the whole block
  // would start a string store, slow to start for so few bytes.
  static void clear(Words& words)
  {
    constexpr std::size_t kHalf = kWords / 2;
    std::memset(words.data(), 0, 4 * kHalf);
    std::memset(words.data() + kHalf, 0, 4 * (kWords - kHalf));
  }
  std::uint32_t nextWord()
  {
    assert(mAt < Bytes);
    const std::uint32_t word = mWords[mAt / 4];
    mAt += 4;
    return word;
  }
  // Wider values are put together from their words: a load wider than the
  // stores that placed the words would wait for them.
  template <class T> void take(T& value)
  {
    static_assert(sizeof value == 4 || sizeof value == 8);
    if constexpr (sizeof value == 4) {
      value = std::bit_cast<T>(nextWord());
    } else {
      const std::uint64_t low = nextWord();
      value = std::bit_cast<T>(low | std::uint64_t(nextWord()) << 32);
    }
  }
  template <class Xyz> void takeXyz(Xyz& xyz)
  {
    take(xyz.x);
    take(xyz.y);
    take(xyz.z);
  }

  KyDbQdfFiler* mFiler;
  const Words& mWords; // the block's words, in order
  std::size_t mAt = 0;
};

/// Walks a const record with a writer.
template <class Record, class Writer> void qorWriteFields(const Record& record, Writer& writer)
{
  const_cast<Record&>(record).fields(writer);
}

/// A record whose field list grew at `kGrownVersion`: one filed before it
/// reads the older list through `olderFields`, into the record of today.
/// A list that grew more than once takes the level it was filed at too.
template <class Data>
concept QorHasLevelledOlderForm = requires(Data& in, QorQdfFieldReader& reader)
{
  Data::kGrownVersion;
  in.olderFields(reader, std::int16_t{});
};
template <class Data>
concept QorHasOlderForm = QorHasLevelledOlderForm<Data> ||
    requires(Data& in, QorQdfFieldReader& reader)
{
  Data::kGrownVersion;
  in.olderFields(reader);
};

/// Walks a const record with a writer in the field list of `version`: the
/// older list of a record filed before its list grew.
template <class Record, class Writer>
void qorWriteFieldsAt(const Record& record, Writer& writer, std::int16_t version)
{
  auto& walked = const_cast<Record&>(record);
  if constexpr (QorHasOlderForm<Record>) {
    if (version < Record::kGrownVersion) {
      if constexpr (QorHasLevelledOlderForm<Record>)
        walked.olderFields(writer, version);
      else
        walked.olderFields(writer);
      return;
    }
  }
  walked.fields(writer);
}

/// A class level of the library: its version level on top of `base`, then
/// the fields of `data`. A read goes into a fresh Data and replaces `data`
/// only when the whole record reads and is in range; levels filed before
/// version 41 carry no fields and read as the defaults.
inline constexpr std::int16_t kQorFirstFieldsVersion = 41;

/// A record with a native form of its own names the version it starts at
/// `kBlockVersion` and files it with qdfOutBlock and qdfInBlock; levels
/// filed before it, and DXF, keep the record's field list.
template <class Data>
concept QorHasBlockForm = requires(const Data& out, Data& in, KyDbQdfFiler* filer)
{
  {
    Data::kBlockVersion
    } -> std::convertible_to<std::int16_t>;
  out.qdfOutBlock(filer, std::int16_t{});
  in.qdfInBlock(filer, std::int16_t{});
};

template <class Data>
Kymo::ErrorStatus qorQdfOutLevel(KyDbQdfFiler* filer, std::int16_t current,
                                 const QorFileBaseLevel& base, const Data& data)
{
  if (auto es = qorQdfOutVersionLevel(filer, current, base); es != Kymo::eOk)
    return es;
  if constexpr (QorHasBlockForm<Data>) {
    if (current >= Data::kBlockVersion)
      return data.qdfOutBlock(filer, current);
  }
  QorQdfFieldWriter writer(filer);
  qorWriteFieldsAt(data, writer, current);
  return filer->filerStatus();
}

/// The fields of `data` in the form of the version read.
template <class Data> void qorQdfInFields(KyDbQdfFiler* filer, std::int16_t version, Data& data)
{
  if constexpr (QorHasBlockForm<Data>) {
    if (version >= Data::kBlockVersion) {
      data.qdfInBlock(filer, version);
      return;
    }
  }
  QorQdfFieldReader reader(filer);
  data.fields(reader);
}

template <class Data> struct QorOlderRecord;

/// A fresh record to read into in place of `data`: an older record keeps
/// the level it is read at.
template <class Data> Data qorFreshRecord(const Data&)
{
  return Data();
}
template <class Data> QorOlderRecord<Data> qorFreshRecord(const QorOlderRecord<Data>& like)
{
  QorOlderRecord<Data> fresh;
  fresh.version = like.version;
  return fresh;
}

/// Fails the filer for a record whose values are out of range; out of line,
/// as a record's read is walked for every object and seldom fails.
[[gnu::cold, gnu::noinline]] inline Kymo::ErrorStatus qorQdfFailOutOfRange(KyDbQdfFiler* filer)
{
  return qorQdfFail(filer, Kymo::eInvalidInput, "a record of the element library is out of range");
}

/// The fields of a level filed at `version` into a fresh Data, which replaces
/// `data` only when the whole record reads and is in range.
template <class Data>
Kymo::ErrorStatus qorQdfInData(KyDbQdfFiler* filer, std::int16_t version, Data& data)
{
  Data read = qorFreshRecord(data);
  if (version >= kQorFirstFieldsVersion) {
    qorQdfInFields(filer, version, read);
    if (filer->filerStatus() != Kymo::eOk) [[unlikely]]
      return filer->filerStatus();
    if (!read.isValid()) [[unlikely]]
      return qorQdfFailOutOfRange(filer);
  }
  data = std::move(read);
  return Kymo::eOk;
}

/// The record of today read through its older field list.
template <class Data> struct QorOlderRecord {
  Data data;
  std::int16_t version = 0;
  bool isValid() const { return data.isValid(); }
  template <class F> void fields(F& f)
  {
    if constexpr (QorHasLevelledOlderForm<Data>)
      data.olderFields(f, version);
    else
      data.olderFields(f);
  }
};

/// Reads the record filed at `version` with `read` (version, record) and
/// keeps it in `data`: through the older field list when it was filed before
/// the list grew.
template <class Data, class Read>
Kymo::ErrorStatus qorInRecordOfVersion(std::int16_t version, Data& data, Read read)
{
  if constexpr (QorHasOlderForm<Data>) {
    if (version < Data::kGrownVersion) {
      QorOlderRecord<Data> older;
      older.version = version;
      if (auto es = read(version, older); es != Kymo::eOk)
        return es;
      data = std::move(older.data);
      return Kymo::eOk;
    }
  }
  return read(version, data);
}

template <class Data>
Kymo::ErrorStatus qorQdfInLevel(KyDbQdfFiler* filer, std::int16_t current,
                                const QorFileBaseLevel& base, const QorKeepVersion& keep,
                                Data& data)
{
  std::int16_t version = current;
  const auto keepRead = [&](std::int16_t read) {
    version = read;
    keep(read);
  };
  if (auto es = qorQdfInVersionLevel(filer, current, base, keepRead); es != Kymo::eOk)
    return es;
  return qorInRecordOfVersion(version, data, [filer](std::int16_t filed, auto& record) {
    return qorQdfInData(filer, filed, record);
  });
}

template <class Data>
Kymo::ErrorStatus qorDxfOutLevel(KyDbDxfFiler* filer, const char* className, std::int16_t current,
                                 const QorFileBaseLevel& base, const Data& data)
{
  if (auto es = qorDxfOutVersionLevel(filer, className, current, base); es != Kymo::eOk)
    return es;
  QorDxfFieldWriter writer(filer);
  qorWriteFieldsAt(data, writer, current);
  return filer->filerStatus();
}

/// The fields of a level filed at `version` into a fresh Data, which replaces
/// `data` only when the whole record reads and is in range.
template <class Data>
Kymo::ErrorStatus qorDxfInData(KyDbDxfFiler* filer, std::int16_t version, Data& data)
{
  Data read = qorFreshRecord(data);
  if (version < kQorFirstFieldsVersion) {
    data = std::move(read);
    return Kymo::eOk;
  }
  QorDxfFieldReader reader(filer);
  read.fields(reader);
  if (!reader.ok())
    return filer->filerStatus();
  if (!read.isValid())
    return qorDxfFail(filer, Kymo::eInvalidInput,
                      "a record of the element library is out of range");
  data = std::move(read);
  return Kymo::eOk;
}

template <class Data>
Kymo::ErrorStatus qorDxfInLevel(KyDbDxfFiler* filer, const char* className, std::int16_t current,
                                const QorFileBaseLevel& base, const QorKeepVersion& keep,
                                Data& data)
{
  std::int16_t version = current;
  const auto keepRead = [&](std::int16_t read) {
    version = read;
    keep(read);
  };
  if (auto es = qorDxfInVersionLevel(filer, className, current, base, keepRead); es != Kymo::eOk)
    return es;
  return qorInRecordOfVersion(version, data, [filer](std::int16_t filed, auto& record) {
    return qorDxfInData(filer, filed, record);
  });
}

/// Reads a record through `read`, which takes the levels below the class's
/// own first: when the record is refused the object gets back what those
/// levels held (`baseOut` keeps them aside, `baseIn` puts them back), so a
/// read is whole or changes nothing.
template <class Memory, class Filer, class BaseOut, class BaseIn, class Read>
Kymo::ErrorStatus qorInWholeOrNot(Filer* filer, BaseOut baseOut, BaseIn baseIn, Read read)
{
  Memory kept(KyDb::kCopyFiler, filer->database());
  const bool keptAside = baseOut(&kept) == Kymo::eOk;
  const Kymo::ErrorStatus es = read();
  if (es != Kymo::eOk && keptAside) {
    kept.rewind();
    baseIn(&kept);
  }
  return es;
}

/// Defines CLASS's DXF filing as its version level DXF_VERSION on BASE and the
/// fields of its member `mData`.
#define QOR_EDIFEX_DEFINE_DXF_DATA_FILING_AT(CLASS, BASE, DXF_VERSION)                             \
  Kymo::ErrorStatus CLASS::dxfOutFields(KyDbDxfFiler* filer) const                                 \
  {                                                                                                \
    return qorDxfOutLevel(                                                                         \
        filer, #CLASS, DXF_VERSION, [&] { return BASE::dxfOutFields(filer); }, mData);             \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfInFields(KyDbDxfFiler* filer)                                        \
  {                                                                                                \
    return qorInWholeOrNot<KyDbDxfMemoryFiler>(                                                    \
        filer, [&](KyDbDxfFiler* kept) { return BASE::dxfOutFields(kept); },                       \
        [&](KyDbDxfFiler* kept) { return BASE::dxfInFields(kept); },                               \
        [&] {                                                                                      \
          return qorDxfInLevel(                                                                    \
              filer, #CLASS, DXF_VERSION, [&] { return BASE::dxfInFields(filer); },                \
              [this](std::int16_t version) { setVersion(version); }, mData);                       \
        });                                                                                        \
  }

/// Defines CLASS's filing as its version level on BASE and the fields of its
/// member `mData`.
#define QOR_EDIFEX_DEFINE_DATA_FILING(CLASS, BASE)                                                 \
  Kymo::ErrorStatus CLASS::qdfOutFields(KyDbQdfFiler* filer) const                                 \
  {                                                                                                \
    return qorQdfOutLevel(                                                                         \
        filer, kCurrentVersion, [&] { return BASE::qdfOutFields(filer); }, mData);                 \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfInFields(KyDbQdfFiler* filer)                                        \
  {                                                                                                \
    QorQdfInFieldsGuard guard(filer, this, CLASS::desc());                                         \
    return qorInWholeOrNot<KyDbQdfMemoryFiler>(                                                    \
        filer, [&](KyDbQdfFiler* kept) { return BASE::qdfOutFields(kept); },                       \
        [&](KyDbQdfFiler* kept) { return BASE::qdfInFields(kept); },                               \
        [&] {                                                                                      \
          return qorQdfInLevel(                                                                    \
              filer, kCurrentVersion, [&] { return BASE::qdfInFields(filer); },                    \
              [this](std::int16_t version) { setVersion(version); }, mData);                       \
        });                                                                                        \
  }                                                                                                \
  QOR_EDIFEX_DEFINE_DXF_DATA_FILING_AT(CLASS, BASE, kCurrentVersion)
