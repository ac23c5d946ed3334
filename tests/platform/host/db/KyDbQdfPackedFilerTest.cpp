// KyDbQdfPackedFilerTest.cpp - packed native values: each reads back as the
// plain bytes a memory filer files for it, takes only its significant bytes,
// and damage to them is refused with a status, never read past.
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbQdfPackedFiler.h"
#include "KyRxClass.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
using Write = std::function<void(KyDbQdfFiler&)>;

struct Case {
  const char* name;
  Write write;
};

Bytes plainOf(const Write& write)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  write(filer);
  EXPECT_EQ(filer.filerStatus(), Kymo::eOk);
  return filer.buffer();
}

Bytes packedOf(const Write& write, std::uint64_t* plainSize = nullptr)
{
  KyDbQdfPackedWriter filer(nullptr, 4);
  write(filer);
  EXPECT_EQ(filer.filerStatus(), Kymo::eOk);
  if (plainSize)
    *plainSize = filer.plainSize();
  return {filer.bytes().begin(), filer.bytes().end()};
}

/// The plain bytes the packed ones stand for, read `step` bytes at a time.
Bytes readBack(const Bytes& packed, std::size_t plainSize, std::size_t step, bool* atEnd)
{
  KyDbQdfPackedReader reader(nullptr, packed, plainSize, kydbQdfFormatVersion);
  Bytes plain(plainSize);
  for (std::size_t at = 0; at < plainSize; at += step)
    EXPECT_EQ(reader.readRaw(plain.data() + at, std::min(step, plainSize - at)), Kymo::eOk)
        << reader.errorMessage();
  *atEnd = reader.atEnd();
  EXPECT_EQ(reader.bytesRemaining(), 0u);
  return plain;
}

const double kNaN = std::bit_cast<double>(std::uint64_t(0x7FF8000000000123));

const Case kCases[] = {
    {"Zeros",
     [](KyDbQdfFiler& f) {
       f.writeInt8(0), f.writeUInt8(0), f.writeInt16(0), f.writeUInt16(0), f.writeInt32(0);
       f.writeUInt32(0), f.writeInt64(0), f.writeUInt64(0), f.writeDouble(0), f.writeBool(false);
     }},
    {"Extremes",
     [](KyDbQdfFiler& f) {
       f.writeInt8(-128), f.writeInt8(127), f.writeUInt8(255), f.writeInt16(INT16_MIN);
       f.writeInt16(INT16_MAX), f.writeUInt16(UINT16_MAX), f.writeInt32(INT32_MIN);
       f.writeInt32(INT32_MAX), f.writeUInt32(UINT32_MAX), f.writeInt64(INT64_MIN);
       f.writeInt64(INT64_MAX), f.writeUInt64(UINT64_MAX), f.writeBool(true);
     }},
    {"SmallNegatives",
     [](KyDbQdfFiler& f) {
       f.writeInt8(-1), f.writeInt16(-1), f.writeInt16(-2), f.writeInt32(-1), f.writeInt32(-300);
       f.writeInt64(-1), f.writeInt64(-70000);
     }},
    {"Doubles",
     [](KyDbQdfFiler& f) {
       for (double d : {1.0, 0.5, -0.0, 999.5, 1e-310, M_PI, -1e300, kNaN,
                        std::numeric_limits<double>::infinity()})
         f.writeDouble(d);
     }},
    {"Strings",
     [](KyDbQdfFiler& f) {
       f.writeString(""), f.writeString("a"), f.writeString(std::string(300, 'x'));
       f.writeString(std::string(70000, 'y'));
     }},
    {"RawBytesAmongValues",
     [](KyDbQdfFiler& f) {
       f.writeRaw("", 0), f.writeUInt16(7), f.writeRaw("\x01\x02\x03\x04\x05", 5);
       f.writeBytes("\0\1", 2), f.writeRaw("z", 1);
     }},
    {"GeometryAndIds",
     [](KyDbQdfFiler& f) {
       f.writePoint3d({1, 2.5, -3}), f.writeVector3d({0, 0, 1}), f.writePoint2d({4, 5});
       f.writeVector2d({0.25, 0}), f.writeScale3d({1, 1, 2});
       f.writeHardOwnershipId(KyDbObjectId(0, KyDbHandle(0x1F))), f.writeKyDbHandle(KyDbHandle());
       f.writeSoftPointerId(KyDbObjectId(0, KyDbHandle(0x12345)));
     }},
};

class KyDbQdfPackedRoundTrip : public ::testing::TestWithParam<Case> {};

TEST_P(KyDbQdfPackedRoundTrip, ReadsBackAsTheMemoryFilerFilesIt)
{
  const Bytes plain = plainOf(GetParam().write);
  std::uint64_t plainSize = 0;
  const Bytes packed = packedOf(GetParam().write, &plainSize);
  ASSERT_EQ(plainSize, plain.size());
  // Whole, a byte at a time and in steps that cut values apart.
  for (std::size_t step : {plain.size(), std::size_t(1), std::size_t(3)}) {
    SCOPED_TRACE(step);
    bool atEnd = false;
    EXPECT_EQ(readBack(packed, plain.size(), step, &atEnd), plain);
    EXPECT_TRUE(atEnd);
  }
}

INSTANTIATE_TEST_SUITE_P(Values, KyDbQdfPackedRoundTrip, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each value's tag and significant bytes, no more.
TEST(KyDbQdfPacked, ValuesTakeOnlyTheirSignificantBytes)
{
  const struct {
    const char* name;
    Write write;
    Bytes packed;
  } cases[] = {
      {"zero", [](KyDbQdfFiler& f) { f.writeUInt64(0); }, {0x30}},
      {"a byte", [](KyDbQdfFiler& f) { f.writeUInt32(255); }, {0x21, 0xFF}},
      {"two bytes", [](KyDbQdfFiler& f) { f.writeUInt16(256); }, {0x12, 0x00, 0x01}},
      {"true", [](KyDbQdfFiler& f) { f.writeBool(true); }, {0x01, 0x01}},
      {"a negative byte", [](KyDbQdfFiler& f) { f.writeInt8(-1); }, {0x01, 0xFF}},
      {"minus one", [](KyDbQdfFiler& f) { f.writeInt16(-1); }, {0x41, 0x01}},
      {"one", [](KyDbQdfFiler& f) { f.writeInt32(1); }, {0x51, 0x02}},
      {"the least",
       [](KyDbQdfFiler& f) { f.writeInt64(INT64_MIN); },
       {0x68, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"0.0", [](KyDbQdfFiler& f) { f.writeDouble(0.0); }, {0x70}},
      {"-0.0", [](KyDbQdfFiler& f) { f.writeDouble(-0.0); }, {0x71, 0x80}},
      {"1.0", [](KyDbQdfFiler& f) { f.writeDouble(1.0); }, {0x72, 0xF0, 0x3F}},
      {"a full double",
       [](KyDbQdfFiler& f) { f.writeDouble(0.1); },
       {0x78, 0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}},
      {"a string", [](KyDbQdfFiler& f) { f.writeString("ab"); }, {0x81, 0x02, 'a', 'b'}},
      {"an empty string", [](KyDbQdfFiler& f) { f.writeString(""); }, {0x80}},
      {"raw bytes", [](KyDbQdfFiler& f) { f.writeRaw("ab", 2); }, {0x91, 0x02, 'a', 'b'}},
      {"no raw bytes", [](KyDbQdfFiler& f) { f.writeRaw("", 0); }, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(packedOf(c.write), c.packed) << c.name;
}

// A point, a vector, an id or a flag goes as the values it is made of, each packed alone.
TEST(KyDbQdfPacked, CompoundValuesPackAsTheirParts)
{
  const KyDbObjectId id(0, KyDbHandle(0x1234));
  const struct {
    const char* name;
    Write compound, parts;
  } cases[] = {
      {"point 3d",
       [](KyDbQdfFiler& f) {
         f.writePoint3d({1, 0, -0.1});
       },
       [](KyDbQdfFiler& f) { f.writeDouble(1), f.writeDouble(0), f.writeDouble(-0.1); }},
      {"point 2d",
       [](KyDbQdfFiler& f) {
         f.writePoint2d({0.5, 3});
       },
       [](KyDbQdfFiler& f) { f.writeDouble(0.5), f.writeDouble(3); }},
      {"vector 3d",
       [](KyDbQdfFiler& f) {
         f.writeVector3d({0, -1, 2});
       },
       [](KyDbQdfFiler& f) { f.writeDouble(0), f.writeDouble(-1), f.writeDouble(2); }},
      {"vector 2d",
       [](KyDbQdfFiler& f) {
         f.writeVector2d({7, 0.25});
       },
       [](KyDbQdfFiler& f) { f.writeDouble(7), f.writeDouble(0.25); }},
      {"scale",
       [](KyDbQdfFiler& f) {
         f.writeScale3d({2, 1, -4});
       },
       [](KyDbQdfFiler& f) { f.writeDouble(2), f.writeDouble(1), f.writeDouble(-4); }},
      {"handle", [](KyDbQdfFiler& f) { f.writeKyDbHandle(KyDbHandle(0x1234)); },
       [](KyDbQdfFiler& f) { f.writeUInt64(0x1234); }},
      {"hard owner", [&id](KyDbQdfFiler& f) { f.writeHardOwnershipId(id); },
       [](KyDbQdfFiler& f) { f.writeUInt64(0x1234); }},
      {"soft owner", [&id](KyDbQdfFiler& f) { f.writeSoftOwnershipId(id); },
       [](KyDbQdfFiler& f) { f.writeUInt64(0x1234); }},
      {"hard pointer", [&id](KyDbQdfFiler& f) { f.writeHardPointerId(id); },
       [](KyDbQdfFiler& f) { f.writeUInt64(0x1234); }},
      {"soft pointer", [&id](KyDbQdfFiler& f) { f.writeSoftPointerId(id); },
       [](KyDbQdfFiler& f) { f.writeUInt64(0x1234); }},
      {"null id", [](KyDbQdfFiler& f) { f.writeSoftPointerId(KyDbObjectId()); },
       [](KyDbQdfFiler& f) { f.writeUInt64(0); }},
      {"true", [](KyDbQdfFiler& f) { f.writeBool(true); },
       [](KyDbQdfFiler& f) { f.writeUInt8(1); }},
      {"false", [](KyDbQdfFiler& f) { f.writeBool(false); },
       [](KyDbQdfFiler& f) { f.writeUInt8(0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t compoundPlain = 0, partsPlain = 0;
    EXPECT_EQ(packedOf(c.compound, &compoundPlain), packedOf(c.parts, &partsPlain));
    EXPECT_EQ(compoundPlain, partsPlain);
  }
}

// A list of handles goes as the ids a call for each would write, however long.
TEST(KyDbQdfPacked, HandlesGoAsTheIdsOfEach)
{
  std::vector<std::uint64_t> many(4096 * 2 + 3);
  for (std::size_t i = 0; i < many.size(); ++i)
    many[i] = std::uint64_t(1) << (i % 64) | i;
  const struct {
    const char* name;
    std::vector<std::uint64_t> handles;
  } cases[] = {
      {"none", {}},
      {"a null one", {0}},
      {"short and long", {1, 0x80, 0x1234, UINT64_MAX}},
      {"more than a piece", many},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint64_t listPlain = 0, eachPlain = 0;
    const Bytes list = packedOf(
        [&c](KyDbQdfFiler& f) {
          f.writeUInt8(7);
          EXPECT_EQ(static_cast<KyDbQdfPackedWriter&>(f).writeHandles(c.handles), Kymo::eOk);
          f.writeUInt8(9);
        },
        &listPlain);
    const Bytes each = packedOf(
        [&c](KyDbQdfFiler& f) {
          f.writeUInt8(7);
          for (std::uint64_t handle : c.handles)
            f.writeHardOwnershipId(KyDbObjectId(1, KyDbHandle(handle)));
          f.writeUInt8(9);
        },
        &eachPlain);
    EXPECT_EQ(list, each);
    EXPECT_EQ(listPlain, eachPlain);
  }
}

// Both packed filers are classes of the class tree, as every filer is: code
// that asks a filer what it is gets the answer.
TEST(KyDbQdfPacked, BothFilersAreKnownToTheClassTree)
{
  KyDbQdfPackedWriter writer(nullptr, 4);
  KyDbQdfPackedReader reader(nullptr, {}, 0, kydbQdfFormatVersion);
  const std::tuple<const char*, KyDbQdfFiler*, KyRxClass*> filers[] = {
      {"writer", &writer, KyDbQdfPackedWriter::desc()},
      {"reader", &reader, KyDbQdfPackedReader::desc()},
  };
  for (const auto& [name, filer, cls] : filers) {
    SCOPED_TRACE(name);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(filer->isA(), cls);
    EXPECT_TRUE(filer->isKindOf(KyDbQdfFiler::desc()));
    EXPECT_EQ(cls->myParent(), KyDbQdfFiler::desc());
  }
  EXPECT_EQ(KyDbQdfPackedWriter::cast(&writer), &writer);
  EXPECT_EQ(KyDbQdfPackedWriter::cast(&reader), nullptr);
  EXPECT_EQ(KyDbQdfPackedReader::cast(&reader), &reader);
}

// Once a write fails, no value of any kind goes in after it.
TEST(KyDbQdfPacked, AFailedWriteStopsTheValuesAfterIt)
{
  const Write kinds[] = {
      [](KyDbQdfFiler& f) { f.writeUInt32(5); },
      [](KyDbQdfFiler& f) { f.writeInt16(-5); },
      [](KyDbQdfFiler& f) { f.writeDouble(5); },
      [](KyDbQdfFiler& f) {
        f.writePoint3d({1, 2, 3});
      },
      [](KyDbQdfFiler& f) { f.writeHardPointerId(KyDbObjectId(0, KyDbHandle(5))); },
      [](KyDbQdfFiler& f) { f.writeString("five"); },
      [](KyDbQdfFiler& f) {
        const std::uint64_t handles[] = {5, 6};
        EXPECT_EQ(static_cast<KyDbQdfPackedWriter&>(f).writeHandles(handles), Kymo::eOutOfRange);
      },
  };
  for (const Write& write : kinds) {
    KyDbQdfPackedWriter filer(nullptr, 4);
    filer.writeUInt8(1);
    filer.setError(Kymo::eOutOfRange, "too big");
    write(filer);
    EXPECT_EQ(filer.filerStatus(), Kymo::eOutOfRange);
    EXPECT_EQ(Bytes(filer.bytes().begin(), filer.bytes().end()), (Bytes{0x01, 0x01}));
    EXPECT_EQ(filer.plainSize(), 1u);
  }
}

// A value too long for its UInt32 length is refused, and nothing of it read.
TEST(KyDbQdfPacked, AValueOfMoreThanFourGigabytesIsRefused)
{
  KyDbQdfPackedWriter filer(nullptr, 4);
  const char byte = 'x';
  EXPECT_EQ(filer.writeBytes(&byte, std::size_t(UINT32_MAX) + 1), Kymo::eOutOfRange);
  EXPECT_EQ(filer.filerStatus(), Kymo::eOutOfRange);
  EXPECT_EQ(filer.size(), 0u);
}

// A value of 16 MB is the first whose length takes all four bytes of its kind.
TEST(KyDbQdfPacked, AValueOfSixteenMegabytesReadsBackWhole)
{
  std::string big(std::size_t(16) << 20, 'b');
  big.front() = 'a', big.back() = 'z';
  std::uint64_t plainSize = 0;
  const Bytes packed = packedOf(
      [&big](KyDbQdfFiler& f) {
        f.writeString(big);
        f.writeUInt8(7);
      },
      &plainSize);
  ASSERT_EQ(std::vector(packed.begin(), packed.begin() + 5), (Bytes{0x84, 0, 0, 0, 1}));
  KyDbQdfPackedReader reader(nullptr, packed, plainSize, kydbQdfFormatVersion);
  std::string read;
  std::uint8_t after = 0;
  EXPECT_EQ(reader.readString(&read), Kymo::eOk) << reader.errorMessage();
  EXPECT_EQ(reader.readUInt8(&after), Kymo::eOk);
  EXPECT_TRUE(read == big);
  EXPECT_EQ(after, 7);
  EXPECT_TRUE(reader.atEnd());
}

// Typed reads that take a value in parts, or values out of bytes filed as
// they are (a proxy's fields of an earlier file), read the plain bytes.
TEST(KyDbQdfPacked, TypedReadsTakeThePlainBytesWhateverTheValuesWritten)
{
  // The filed bytes start as a packed double's tag would.
  constexpr std::uint64_t kLikeATag = 0x0102030405060772;
  const Bytes packed = packedOf([](KyDbQdfFiler& f) {
    f.writeUInt64(0x0000000700000005);
    KyDbQdfMemoryFiler plain(KyDb::kFileFiler, nullptr);
    plain.writeUInt64(kLikeATag);
    plain.writeInt16(-2);
    f.writeRaw(plain.buffer().data(), plain.buffer().size());
    f.writeString("ab");
  });
  KyDbQdfPackedReader reader(nullptr, packed, 8 + 10 + 6, kydbQdfFormatVersion);
  std::uint32_t low = 0, high = 0, length = 0;
  std::uint64_t filed = 0;
  std::int16_t small = 0;
  std::uint8_t letters[2] = {};
  EXPECT_EQ(reader.readUInt32(&low), Kymo::eOk);
  EXPECT_EQ(reader.readUInt32(&high), Kymo::eOk);
  EXPECT_EQ(reader.readUInt64(&filed), Kymo::eOk);
  EXPECT_EQ(reader.readInt16(&small), Kymo::eOk);
  EXPECT_EQ(reader.readUInt32(&length), Kymo::eOk);
  EXPECT_EQ(reader.readRaw(letters, 2), Kymo::eOk);
  EXPECT_EQ(std::tuple(low, high, filed, small, length, letters[0], letters[1]),
            std::tuple(5u, 7u, kLikeATag, std::int16_t(-2), 2u, 'a', 'b'));
  EXPECT_TRUE(reader.atEnd());
}

using Read = std::function<Bytes(KyDbQdfFiler&)>;

template <class T> Bytes bytesOf(const T& value)
{
  static_assert(std::is_trivially_copyable_v<T>);
  Bytes bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

/// An id's serial and handle, without the padding between them, which an
/// assignment may fill with anything.
Bytes bytesOf(const KyDbObjectId& id)
{
  Bytes bytes = bytesOf(id.databaseSerial());
  const Bytes handle = bytesOf(id.handle().value());
  bytes.insert(bytes.end(), handle.begin(), handle.end());
  return bytes;
}

/// A read of a compound value: the bytes it leaves in a value filled beforehand, and its status.
template <class T> Read reading(Kymo::ErrorStatus (KyDbQdfFiler::*read)(T*))
{
  return [read](KyDbQdfFiler& f) {
    T value;
    std::memset(static_cast<void*>(&value), 0xAB, sizeof value);
    const Kymo::ErrorStatus es = (f.*read)(&value);
    Bytes bytes = bytesOf(value);
    bytes.push_back(std::uint8_t(es));
    return bytes;
  };
}

/// Two reads, one after the other.
Read both(const Read& first, const Read& second)
{
  return [first, second](KyDbQdfFiler& f) {
    Bytes bytes = first(f);
    const Bytes more = second(f);
    bytes.insert(bytes.end(), more.begin(), more.end());
    return bytes;
  };
}

// Points, vectors, ids and flags read as the memory filer reads the same
// values: whole, from values of other widths, and cut short by the record's end.
TEST(KyDbQdfPacked, CompoundValuesReadAsTheMemoryFilerReadsThem)
{
  const Write doubles = [](KyDbQdfFiler& f) {
    f.writeDouble(1.5), f.writeDouble(0), f.writeDouble(-2.25e10);
  };
  const Write twoDoubles = [](KyDbQdfFiler& f) { f.writeDouble(0.1), f.writeDouble(-3); };
  const Write handle = [](KyDbQdfFiler& f) { f.writeUInt64(0x12345); };
  const Write halves = [](KyDbQdfFiler& f) { f.writeUInt32(0x45), f.writeUInt32(0x3); };
  const struct {
    const char* name;
    Write write;
    Read read;
  } cases[] = {
      {"point 3d", doubles, reading(&KyDbQdfFiler::readPoint3d)},
      {"point 2d", twoDoubles, reading(&KyDbQdfFiler::readPoint2d)},
      {"vector 3d", doubles, reading(&KyDbQdfFiler::readVector3d)},
      {"vector 2d", twoDoubles, reading(&KyDbQdfFiler::readVector2d)},
      {"scale", doubles, reading(&KyDbQdfFiler::readScale3d)},
      {"point of integers",
       [](KyDbQdfFiler& f) {
         f.writeUInt64(9), f.writeInt64(-9), f.writeUInt32(1), f.writeUInt32(2);
       },
       reading(&KyDbQdfFiler::readPoint3d)},
      // Each integer's byte after its tag has a double's kind in its high half.
      {"point of integers whose bytes look like doubles",
       [](KyDbQdfFiler& f) { f.writeUInt64(0x70), f.writeUInt64(0x78), f.writeUInt64(0x7F); },
       reading(&KyDbQdfFiler::readPoint3d)},
      {"point before more values",
       [](KyDbQdfFiler& f) {
         f.writePoint3d({0.1, -7, 1e300}), f.writeUInt64(UINT64_MAX), f.writeDouble(0.1);
       },
       both(reading(&KyDbQdfFiler::readPoint3d), reading(&KyDbQdfFiler::readScale3d))},
      {"point with an integer amid it",
       [](KyDbQdfFiler& f) {
         f.writeDouble(0.1), f.writeUInt64(5), f.writeDouble(-0.1), f.writeUInt64(UINT64_MAX);
       },
       both(reading(&KyDbQdfFiler::readPoint3d), reading(&KyDbQdfFiler::readUInt64))},
      {"handle", handle, reading(&KyDbQdfFiler::readKyDbHandle)},
      {"handle in halves", halves, reading(&KyDbQdfFiler::readKyDbHandle)},
      {"hard owner", handle, reading(&KyDbQdfFiler::readHardOwnershipId)},
      {"soft owner", handle, reading(&KyDbQdfFiler::readSoftOwnershipId)},
      {"hard pointer", handle, reading(&KyDbQdfFiler::readHardPointerId)},
      {"soft pointer", handle, reading(&KyDbQdfFiler::readSoftPointerId)},
      {"pointer in halves", halves, reading(&KyDbQdfFiler::readSoftPointerId)},
      {"true", [](KyDbQdfFiler& f) { f.writeUInt8(5); }, reading(&KyDbQdfFiler::readBool)},
      {"false", [](KyDbQdfFiler& f) { f.writeBool(false); }, reading(&KyDbQdfFiler::readBool)},
      {"flag from a raw byte", [](KyDbQdfFiler& f) { f.writeRaw("\x02", 1); },
       reading(&KyDbQdfFiler::readBool)},
  };
  // Ids come back in the reader's database.
  KyDbDatabase db(false);
  for (const auto& c : cases) {
    const Bytes plain = plainOf(c.write), packed = packedOf(c.write);
    for (std::size_t cut : {std::size_t(0), std::size_t(1), plain.size() / 2, plain.size()}) {
      SCOPED_TRACE(std::string(c.name) + ", cut by " + std::to_string(cut));
      KyDbQdfMemoryFiler memory(KyDb::kFileFiler, &db, std::span(plain).first(plain.size() - cut));
      KyDbQdfPackedReader reader(&db, packed, plain.size() - cut, kydbQdfFormatVersion);
      EXPECT_EQ(c.read(reader), c.read(memory));
      EXPECT_EQ(reader.filerStatus(), memory.filerStatus());
      EXPECT_EQ(reader.atEnd(), cut == 0);
    }
  }
}

/// A read of a text or of bytes into a value filled beforehand: what it
/// leaves there, the status, and the plain bytes left after it.
template <class T, class ReadText> Read readingText(ReadText read)
{
  return [read](KyDbQdfFiler& f) {
    T value(3, 'q');
    const Kymo::ErrorStatus es = read(f, &value);
    Bytes bytes(value.begin(), value.end());
    bytes.push_back(std::uint8_t(es));
    bytes.push_back(std::uint8_t(f.bytesRemaining()));
    return bytes;
  };
}

// Texts and bytes read whole in one piece give what the reads of a length
// and then its bytes give, whole, in parts, cut short by the record's end or
// after an error; and, whole, what the memory filer reads.
TEST(KyDbQdfPacked, TextsReadInOnePieceAsALengthAndItsBytes)
{
  const auto text = readingText<std::string>(
      [](KyDbQdfFiler& f, std::string* value) { return f.readString(value); });
  const auto textAsLength = readingText<std::string>(
      [](KyDbQdfFiler& f, std::string* value) { return f.KyDbQdfFiler::readString(value); });
  using ByteArray = std::vector<std::uint8_t>;
  const auto bytes =
      readingText<ByteArray>([](KyDbQdfFiler& f, ByteArray* value) { return f.readBytes(value); });
  const auto bytesAsLength = readingText<ByteArray>(
      [](KyDbQdfFiler& f, ByteArray* value) { return f.KyDbQdfFiler::readBytes(value); });
  const auto oneByte = [](KyDbQdfFiler& f) {
    std::uint8_t byte = 0;
    return Bytes{std::uint8_t(f.readUInt8(&byte)), byte};
  };
  const struct {
    const char* name;
    Write write;
    Read read, readAsLength;
  } cases[] = {
      {"no text", [](KyDbQdfFiler& f) { f.writeString(""); }, text, textAsLength},
      {"a class name", [](KyDbQdfFiler& f) { f.writeString("QorImpGeo"); }, text, textAsLength},
      {"a long text", [](KyDbQdfFiler& f) { f.writeString(std::string(300, 'x')); }, text,
       textAsLength},
      {"a text before more values",
       [](KyDbQdfFiler& f) { f.writeString("ab"), f.writeUInt32(7), f.writeString("c"); },
       both(text, both(reading(&KyDbQdfFiler::readUInt32), text)),
       both(textAsLength, both(reading(&KyDbQdfFiler::readUInt32), textAsLength))},
      {"a text filed as a length and raw bytes",
       [](KyDbQdfFiler& f) { f.writeUInt32(2), f.writeRaw("cd", 2); }, text, textAsLength},
      // Its length starts in the second byte of the first value.
      {"a text after half a value",
       [](KyDbQdfFiler& f) {
         f.writeUInt16(0x0200), f.writeUInt16(0), f.writeUInt8(0), f.writeRaw("xy", 2);
       },
       both(oneByte, text), both(oneByte, textAsLength)},
      // A length read from a byte left of the value before, and after a byte
      // left of raw bytes that looks like the tag of a text.
      {"a text after half a value with a whole text next",
       [](KyDbQdfFiler& f) { f.writeUInt16(0), f.writeString("xy"); }, both(oneByte, text),
       both(oneByte, textAsLength)},
      {"a text after all but a byte of raw bytes",
       [](KyDbQdfFiler& f) { f.writeRaw("a\x80", 2), f.writeString("xy"); }, both(oneByte, text),
       both(oneByte, textAsLength)},
      {"bytes", [](KyDbQdfFiler& f) { f.writeBytes("\0\1\2", 3); }, bytes, bytesAsLength},
      {"no bytes", [](KyDbQdfFiler& f) { f.writeBytes("", 0); }, bytes, bytesAsLength},
  };
  for (const auto& c : cases) {
    const Bytes plain = plainOf(c.write), packed = packedOf(c.write);
    KyDbQdfMemoryFiler memory(KyDb::kFileFiler, nullptr, plain);
    KyDbQdfPackedReader whole(nullptr, packed, plain.size(), kydbQdfFormatVersion);
    EXPECT_EQ(c.read(whole), c.read(memory)) << c.name;
    EXPECT_EQ(whole.atEnd(), memory.bytesRemaining() == 0) << c.name;
    // Cut short, and after an error: a first read of more than there is.
    for (std::size_t cut : {std::size_t(0), std::size_t(1), plain.size() / 2, plain.size()}) {
      for (bool failed : {false, true}) {
        SCOPED_TRACE(std::string(c.name) + ", cut by " + std::to_string(cut) +
                     (failed ? ", after an error" : ""));
        KyDbQdfPackedReader inOnePiece(nullptr, packed, plain.size() - cut, kydbQdfFormatVersion);
        KyDbQdfPackedReader asLength(nullptr, packed, plain.size() - cut, kydbQdfFormatVersion);
        if (failed) {
          Bytes tooMany(plain.size() + 1);
          inOnePiece.readRaw(tooMany.data(), tooMany.size());
          asLength.readRaw(tooMany.data(), tooMany.size());
        }
        EXPECT_EQ(c.read(inOnePiece), c.readAsLength(asLength));
        EXPECT_EQ(inOnePiece.filerStatus(), asLength.filerStatus());
        EXPECT_EQ(inOnePiece.atEnd(), asLength.atEnd());
      }
    }
  }
}

// A text whose length or bytes its record cannot hold is refused, never read past.
TEST(KyDbQdfPacked, TextsPastTheirRecordAreRefused)
{
  // Bytes past those given to the reader look like a whole text.
  const Bytes past = {0x81, 0x01, 'z'};
  const struct {
    const char* name;
    Bytes packed;
    std::size_t plainSize;
    Kymo::ErrorStatus want;
  } cases[] = {
      {"no values left", {}, 9, Kymo::eEndOfFile},
      {"bytes past the plain size", {0x81, 0x02, 'a', 'b'}, 5, Kymo::eInvalidInput},
      {"a length past the plain size", {0x81, 0x02, 'a', 'b'}, 3, Kymo::eEndOfFile},
      {"bytes cut short", {0x81, 0x05, 'a'}, 9, Kymo::eEndOfFile},
      {"bytes a byte short", {0x81, 0x03, 'a', 'b'}, 9, Kymo::eEndOfFile},
      {"a length cut short", {0x82, 0x05}, 9, Kymo::eEndOfFile},
      {"a length too wide", {0x85, 1, 0, 0, 0, 0}, 9, Kymo::eInvalidInput},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes given = c.packed;
    given.insert(given.end(), past.begin(), past.end());
    KyDbQdfPackedReader reader(nullptr, std::span(given).first(c.packed.size()), c.plainSize,
                               kydbQdfFormatVersion);
    std::string read = "kept?";
    EXPECT_EQ(reader.readString(&read), c.want);
    EXPECT_EQ(reader.filerStatus(), c.want);
    EXPECT_TRUE(read.empty());
  }
}

// A value its record's end cuts short is refused by typed reads too, never read past.
TEST(KyDbQdfPacked, TypedReadsRefuseValuesCutShort)
{
  const struct {
    const char* name;
    Bytes packed;
    Read read;
  } cases[] = {
      {"a handle", {0x32, 0x01}, reading(&KyDbQdfFiler::readUInt64)},
      {"an id", {0x33, 0x01, 0x02}, reading(&KyDbQdfFiler::readHardPointerId)},
      {"a double", {0x78, 0x01, 0x02, 0x03}, reading(&KyDbQdfFiler::readDouble)},
      {"a point's last double", {0x70, 0x70, 0x72, 0xF0}, reading(&KyDbQdfFiler::readPoint3d)},
      {"an integer", {0x24, 0x01}, reading(&KyDbQdfFiler::readUInt32)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfPackedReader reader(nullptr, c.packed, 24, kydbQdfFormatVersion);
    c.read(reader);
    EXPECT_EQ(reader.filerStatus(), Kymo::eEndOfFile);
  }
}

// Raw reads of the sizes listed give the bytes a memory filer filed, whether
// a read takes a raw value whole, part of one, or bytes of other values.
TEST(KyDbQdfPacked, RawReadsGiveThePlainBytesInAnySizes)
{
  const struct {
    const char* name;
    Write write;
    std::vector<std::size_t> reads;
  } cases[] = {
      {"a raw value whole", [](KyDbQdfFiler& f) { f.writeRaw("abcde", 5); }, {5}},
      {"raw values one by one",
       [](KyDbQdfFiler& f) { f.writeRaw("ab", 2), f.writeRaw("cde", 3); },
       {2, 3}},
      {"two raw values in one read",
       [](KyDbQdfFiler& f) { f.writeRaw("ab", 2), f.writeRaw("cd", 2); },
       {4}},
      {"a raw value in parts", [](KyDbQdfFiler& f) { f.writeRaw("abcd", 4); }, {1, 3}},
      {"a raw value after part of an integer",
       [](KyDbQdfFiler& f) { f.writeUInt32(0x04030201), f.writeRaw("ab", 2); },
       {2, 2, 2}},
      {"a raw value after part of a string's bytes",
       [](KyDbQdfFiler& f) { f.writeBytes("xyz", 3), f.writeRaw("ab", 2); },
       {5, 2, 2}},
      {"a string's last byte, which looks like a raw value's tag",
       [](KyDbQdfFiler& f) { f.writeBytes("x\x91", 2), f.writeUInt8(1); },
       {5, 1, 1}},
      {"a string as long as a raw length byte that looks like its tag",
       [](KyDbQdfFiler& f) { f.writeBytes(std::string(0x90, 's').data(), 0x90); },
       {0x90, 4}},
      {"a string's length as raw bytes",
       [](KyDbQdfFiler& f) { f.writeBytes("a", 1); },
       {1, 1, 1, 1, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Bytes plain = plainOf(c.write);
    const Bytes packed = packedOf(c.write);
    KyDbQdfPackedReader reader(nullptr, packed, plain.size(), kydbQdfFormatVersion);
    Bytes read(plain.size());
    std::size_t at = 0;
    for (std::size_t size : c.reads) {
      ASSERT_LE(at + size, read.size());
      EXPECT_EQ(reader.readRaw(read.data() + at, size), Kymo::eOk) << reader.errorMessage();
      at += size;
    }
    EXPECT_EQ(at, plain.size());
    EXPECT_EQ(read, plain);
    EXPECT_TRUE(reader.atEnd());
  }
}

// A raw read of a raw value's own size refuses the value when it is damaged,
// never reading past the record's bytes (here followed by bytes that would
// complete the value), and reads nothing once an error stands.
TEST(KyDbQdfPacked, RawReadsOfAValuesOwnSizeRefuseDamage)
{
  const struct {
    const char* name;
    Bytes packed;
    Bytes beyond;
    std::size_t plainSize;
    std::size_t firstRead;
    Kymo::ErrorStatus want;
  } cases[] = {
      {"raw bytes past the plain size", {0x91, 0x02, 'a', 'b'}, {}, 1, 2, Kymo::eEndOfFile},
      {"raw bytes cut short", {0x91, 0x03, 'a', 'b'}, {'c'}, 3, 3, Kymo::eEndOfFile},
      {"a raw length cut short", {0x91}, {0x01, 'a'}, 1, 1, Kymo::eEndOfFile},
      {"a raw length over eight bytes",
       {0x99, 1, 0, 0, 0, 0, 0, 0, 0, 0, 'a'},
       {},
       1,
       1,
       Kymo::eInvalidInput},
      {"no values", {}, {0x91, 0x01, 'a'}, 1, 1, Kymo::eEndOfFile},
      {"a raw value after a read past the plain size",
       {0x91, 0x01, 'a'},
       {},
       1,
       2,
       Kymo::eEndOfFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes given = c.packed;
    given.insert(given.end(), c.beyond.begin(), c.beyond.end());
    KyDbQdfPackedReader reader(nullptr, std::span(given).first(c.packed.size()), c.plainSize,
                               kydbQdfFormatVersion);
    Bytes plain(c.firstRead, 0xEE);
    EXPECT_EQ(reader.readRaw(plain.data(), plain.size()), c.want);
    // The first error sticks, even where a whole raw value of the size stands.
    std::uint8_t more = 0;
    EXPECT_EQ(reader.readRaw(&more, 1), c.want);
    EXPECT_EQ(more, 0);
  }
}

// After an error every read gives it again, and a default value.
TEST(KyDbQdfPacked, TheFirstErrorSticks)
{
  const Bytes packed = packedOf([](KyDbQdfFiler& f) {
    f.writeDouble(1.0);
    f.writeUInt32(9);
  });
  KyDbQdfPackedReader reader(nullptr, packed, 12, kydbQdfFormatVersion);
  std::uint8_t tooMany[13];
  EXPECT_EQ(reader.readRaw(tooMany, sizeof tooMany), Kymo::eEndOfFile);
  double real = 2;
  std::uint32_t count = 3;
  EXPECT_EQ(reader.readDouble(&real), Kymo::eEndOfFile);
  EXPECT_EQ(reader.readUInt32(&count), Kymo::eEndOfFile);
  EXPECT_EQ(real, 0.0);
  EXPECT_EQ(count, 0u);
}

TEST(KyDbQdfPacked, DamagedValuesAreRefused)
{
  const struct {
    const char* name;
    Bytes packed;
    std::size_t plainSize;
    Kymo::ErrorStatus want;
  } cases[] = {
      {"a kind past the last", {0xA0}, 1, Kymo::eInvalidInput},
      {"a count over eight", {0x79}, 8, Kymo::eInvalidInput},
      {"an integer too wide", {0x02, 0x01, 0x01}, 1, Kymo::eInvalidInput},
      {"a signed integer too wide", {0x43, 0x01, 0x01, 0x01}, 2, Kymo::eInvalidInput},
      {"a length too wide", {0x85, 1, 0, 0, 0, 0}, 4, Kymo::eInvalidInput},
      {"a value past the plain size", {0x30}, 4, Kymo::eInvalidInput},
      {"bytes past the plain size", {0x81, 0x02, 'a', 'b'}, 5, Kymo::eInvalidInput},
      {"raw bytes past the plain size", {0x91, 0x02, 'a', 'b'}, 1, Kymo::eInvalidInput},
      {"a value cut short", {0x32, 0x01}, 8, Kymo::eEndOfFile},
      {"bytes cut short", {0x81, 0x05, 'a'}, 9, Kymo::eEndOfFile},
      {"values ending early", {0x00}, 2, Kymo::eEndOfFile},
      {"no values", {}, 1, Kymo::eEndOfFile},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfPackedReader reader(nullptr, c.packed, c.plainSize, kydbQdfFormatVersion);
    Bytes plain(c.plainSize);
    EXPECT_EQ(reader.readRaw(plain.data(), plain.size()), c.want);
    EXPECT_EQ(reader.filerStatus(), c.want);
    EXPECT_FALSE(reader.errorMessage().empty());
    // The first error sticks.
    std::uint8_t more = 0;
    EXPECT_EQ(reader.readRaw(&more, 1), c.want);
  }
}

// Values left over once the plain size is read, or plain size left over once
// the values are, leave the record unfinished.
TEST(KyDbQdfPacked, ARecordEndsWithBothItsValuesAndItsPlainSize)
{
  const Bytes twoValues = {0x00, 0x00};
  std::uint8_t byte = 0;
  KyDbQdfPackedReader valueLeft(nullptr, twoValues, 1, kydbQdfFormatVersion);
  ASSERT_EQ(valueLeft.readUInt8(&byte), Kymo::eOk);
  EXPECT_EQ(valueLeft.bytesRemaining(), 0u);
  EXPECT_FALSE(valueLeft.atEnd());
  KyDbQdfPackedReader plainLeft(nullptr, twoValues, 3, kydbQdfFormatVersion);
  ASSERT_EQ(plainLeft.readUInt8(&byte), Kymo::eOk);
  ASSERT_EQ(plainLeft.readUInt8(&byte), Kymo::eOk);
  EXPECT_EQ(plainLeft.bytesRemaining(), 1u);
  EXPECT_FALSE(plainLeft.atEnd());
  KyDbQdfPackedReader whole(nullptr, twoValues, 2, kydbQdfFormatVersion);
  ASSERT_EQ(whole.readUInt8(&byte), Kymo::eOk);
  EXPECT_FALSE(whole.atEnd());
  ASSERT_EQ(whole.readUInt8(&byte), Kymo::eOk);
  EXPECT_TRUE(whole.atEnd());
}

// A count is refused when its elements could not all be in what is left,
// counted in plain bytes or in packed values, each of a byte at least.
TEST(KyDbQdfPacked, CountsAreBoundByThePlainSizeAndTheValuesLeft)
{
  const struct {
    const char* name;
    std::uint32_t count;
    std::size_t plainSize, elementSize;
    bool refused;
  } cases[] = {
      {"as written", 5, 44, 8, false},
      {"more than the plain bytes hold", 5, 43, 8, true},
      {"more than the values left", 6, 52, 8, true},
      {"elements of no size", 6, 52, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The count, then five doubles of a byte each.
    const Bytes packed = packedOf([&c](KyDbQdfFiler& f) {
      f.writeUInt32(c.count);
      for (int i = 0; i < 5; ++i)
        f.writeDouble(0);
    });
    KyDbQdfPackedReader reader(nullptr, packed, c.plainSize, kydbQdfFormatVersion);
    std::uint32_t count = 7;
    EXPECT_EQ(reader.readCount(&count, c.elementSize), c.refused ? Kymo::eOutOfRange : Kymo::eOk);
    EXPECT_EQ(count, c.refused ? 0u : c.count);
  }
}

TEST(KyDbQdfPacked, VarintsKeepEveryValueAndRefuseDamage)
{
  for (std::uint64_t value : {std::uint64_t(0), std::uint64_t(127), std::uint64_t(128),
                              std::uint64_t(16383), std::uint64_t(16384), UINT64_MAX}) {
    std::uint8_t bytes[KyDbPacked::kMostVarintBytes];
    std::uint8_t* end = bytes;
    KyDbPacked::putVarint(end, value);
    const std::span<const std::uint8_t> written(bytes, end);
    std::size_t at = 0;
    std::uint64_t read = 1;
    EXPECT_TRUE(KyDbPacked::getVarint(written, at, read)) << value;
    EXPECT_EQ(read, value);
    EXPECT_EQ(at, written.size()) << value;
    EXPECT_EQ(KyDbPacked::varintSize(value), written.size()) << value;
    std::size_t cutAt = 0;
    EXPECT_FALSE(KyDbPacked::getVarint(written.first(written.size() - 1), cutAt, read)) << value;
  }
  EXPECT_EQ(KyDbPacked::kMostVarintBytes, 10u);
  const Bytes tooLong(11, 0x80);
  std::size_t at = 0;
  std::uint64_t read = 0;
  EXPECT_FALSE(KyDbPacked::getVarint(tooLong, at, read));
}

Bytes varints(std::initializer_list<std::uint64_t> values)
{
  Bytes bytes(KyDbPacked::kMostVarintBytes * values.size());
  std::uint8_t* end = bytes.data();
  for (std::uint64_t value : values)
    KyDbPacked::putVarint(end, value);
  bytes.resize(std::size_t(end - bytes.data()));
  return bytes;
}

// A record's head goes in before its fields with room for its lengths, which
// fill that room when they fit it and move the fields when they take less or more.
TEST(KyDbQdfPacked, AHeadsLengthsFillTheRoomLeftOrMoveTheFieldsAfter)
{
  struct HeadCase {
    const char* name;
    std::uint64_t packed, plain;
  };
  const HeadCase cases[] = {
      {"LengthsFitTheRoom", 5, 200},
      {"LengthsTakeLessRoom", 5, 100},
      {"LengthsTakeMoreRoom", 200, 20000},
      {"LengthsOfTheLargestRecords", UINT32_MAX, UINT32_MAX},
  };
  for (const HeadCase& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbQdfPackedWriter writer(nullptr, 4);
    writer.writeUInt8(9);
    const std::size_t gapAt = writer.appendVarints(300, 2, 3);
    EXPECT_EQ(gapAt, 5u);
    EXPECT_EQ(writer.size(), 8u);
    writer.writeUInt16(0x1234);
    writer.fillGap(gapAt, 3, c.packed, c.plain);
    Bytes expected = {0x01, 0x09};
    for (const Bytes& part : {varints({300, 2, c.packed, c.plain}), Bytes{0x12, 0x34, 0x12}})
      expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(Bytes(writer.bytes().begin(), writer.bytes().end()), expected);
    EXPECT_EQ(writer.plainSize(), 3u);
  }
}
} // namespace
