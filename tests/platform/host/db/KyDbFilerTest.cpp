// KyDbFilerTest.cpp - native and DXF memory filers, result buffers, colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <sstream>

#include "KyCmColor.h"
#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbDxfTextFiler.h"
#include "KyDbQdfFiler.h"
#include "KyResBuf.h"

TEST(KyDbQdfFiler, TypedValuesRoundTrip)
{
  KyDbDatabase db;
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &db);
  filer.writeBool(true);
  filer.writeInt16(-12);
  filer.writeUInt64(1ull << 40);
  filer.writeDouble(2.5);
  filer.writeString("text");
  filer.writePoint3d({1, 2, 3});
  filer.writeHardPointerId(db.layerZero());
  filer.rewind();
  bool b = false;
  std::int16_t i16 = 0;
  std::uint64_t u64 = 0;
  double d = 0;
  std::string s;
  KyGePoint3d p;
  KyDbObjectId id;
  filer.readBool(&b);
  filer.readInt16(&i16);
  filer.readUInt64(&u64);
  filer.readDouble(&d);
  filer.readString(&s);
  filer.readPoint3d(&p);
  filer.readHardPointerId(&id);
  EXPECT_EQ(filer.filerStatus(), Kymo::eOk);
  EXPECT_TRUE(b);
  EXPECT_EQ(i16, -12);
  EXPECT_EQ(u64, 1ull << 40);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(s, "text");
  EXPECT_EQ(p, KyGePoint3d(1, 2, 3));
  EXPECT_EQ(id, db.layerZero());
  EXPECT_EQ(filer.bytesRemaining(), 0u);
}

TEST(KyDbQdfFiler, ReadingPastTheEndSticksAndBoundsCounts)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  filer.writeUInt32(1000000); // a string length with no bytes behind it
  filer.rewind();
  std::string text = "kept?";
  EXPECT_EQ(filer.readString(&text), Kymo::eOutOfRange);
  EXPECT_TRUE(text.empty());
  double d = 7;
  EXPECT_NE(filer.readDouble(&d), Kymo::eOk);
  EXPECT_EQ(d, 0.0);
  EXPECT_EQ(filer.filerStatus(), Kymo::eOutOfRange);
}

namespace {

std::vector<std::uint8_t> filedValues(std::int16_t version, double value)
{
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  filer.writeInt16(version);
  filer.writeDouble(value);
  return filer.takeBuffer();
}

} // namespace

// Bytes handed over to a reader as a temporary stay its own: memory freed
// and reused behind it would read as some other record (a class version
// newer than any, say).
TEST(KyDbQdfFiler, BytesHandedOverAreKeptForReading)
{
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr, filedValues(40, 2.5));
  const std::vector<std::vector<std::uint8_t>> reused(8, std::vector<std::uint8_t>(10, 0xEE));
  std::int16_t version = 0;
  double value = 0;
  EXPECT_EQ(filer.readInt16(&version), Kymo::eOk);
  EXPECT_EQ(filer.readDouble(&value), Kymo::eOk);
  EXPECT_EQ(version, 40);
  EXPECT_EQ(value, 2.5);
  EXPECT_EQ(filer.bytesRemaining(), 0u);
}

// A filer reading its own buffer and written to meanwhile reads on from where
// the buffer went, the bytes it had when it was rewound.
TEST(KyDbQdfFiler, WritesWhileReadingTheBufferKeepTheReadsWhole)
{
  KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  filer.writeInt32(7);
  filer.writeInt32(8);
  filer.rewind();
  std::int32_t first = 0, second = 0;
  EXPECT_EQ(filer.readInt32(&first), Kymo::eOk);
  for (int i = 0; i < 1000; ++i)
    filer.writeDouble(-1.0);
  EXPECT_EQ(filer.readInt32(&second), Kymo::eOk);
  EXPECT_EQ(first, 7);
  EXPECT_EQ(second, 8);
  EXPECT_EQ(filer.bytesRemaining(), 0u);
}

TEST(KyDbDxfFiler, PushBackSubclassAndKinds)
{
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  filer.writeSubclassMarker("KyDbLine");
  filer.writeDouble(40, 2.0);
  filer.writeInt16(62, 3);
  EXPECT_EQ(filer.writeDouble(8, 1.0), Kymo::eInvalidDxfCode);
  filer.resetFilerStatus();
  filer.rewind();
  EXPECT_FALSE(filer.atSubclassData("KyDbCircle"));
  EXPECT_TRUE(filer.atSubclassData("KyDbLine"));
  KyDbDxfItem item;
  ASSERT_EQ(filer.readItem(&item), Kymo::eOk);
  EXPECT_EQ(item.asDouble(), 2.0);
  filer.pushBackItem();
  ASSERT_EQ(filer.readItem(&item), Kymo::eOk);
  EXPECT_EQ(item.code, 40);
  ASSERT_EQ(filer.readItem(&item), Kymo::eOk);
  EXPECT_EQ(item.asInt(), 3);
  EXPECT_EQ(filer.readItem(&item), Kymo::eEndOfFile);
}

namespace {
/// The text a writer gives for what `write` writes.
template <class F> std::string dxfTextOf(F write)
{
  std::string out;
  KyDbDxfTextWriter writer(nullptr, out);
  EXPECT_EQ(write(writer), Kymo::eOk);
  writer.flush();
  return out;
}
} // namespace

// Codes stand right-aligned in three columns; reals in their shortest exact
// form, whole ones with a decimal point, and with an exponent where that is shorter.
TEST(KyDbDxfTextWriter, CodesAndRealsGoOutInTheirUsualLines)
{
  const std::pair<int, const char*> codes[] = {
      {0, "  0\nX\n"}, {9, "  9\nX\n"}, {100, "100\nX\n"}, {1000, "1000\nX\n"}};
  for (const auto& [code, text] : codes)
    EXPECT_EQ(dxfTextOf([&](KyDbDxfTextWriter& w) { return w.writeString(code, "X"); }), text);
  const std::pair<double, const char*> reals[] = {{0.0, "0.0"},
                                                  {-0.0, "-0.0"},
                                                  {-7.0, "-7.0"},
                                                  {99999.0, "99999.0"},
                                                  {100000.0, "1e+05"},
                                                  {-120000.0, "-120000.0"},
                                                  {123456789012345.0, "123456789012345.0"},
                                                  {1e15, "1e+15"},
                                                  {0.1, "0.1"},
                                                  {-0.25, "-0.25"},
                                                  {0.001, "0.001"},
                                                  {0.0015, "0.0015"},
                                                  {0.0001, "1e-04"},
                                                  {123456.789, "123456.789"},
                                                  {1e-7, "1e-07"},
                                                  {2.5e300, "2.5e+300"}};
  for (const auto& [value, text] : reals)
    EXPECT_EQ(dxfTextOf([&](KyDbDxfTextWriter& w) { return w.writeDouble(1040, value); }),
              "1040\n" + std::string(text) + "\n");
}

// Decimals of few places take a quicker way than other reals: both give the
// shortest exact form, with leading zeros and signs as it has them. The reals
// a step away from such a decimal or from a whole number, and those on both
// sides of 10^6 (where the quicker way changes), take all their digits.
TEST(KyDbDxfTextWriter, DecimalsGoOutAsTheShortestForm)
{
  const double powers[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e6, 1e9, 1e11};
  const std::int64_t numerators[] = {1,
                                     -3,
                                     7,
                                     15,
                                     20,
                                     -999,
                                     12345,
                                     100001,
                                     9999995,
                                     -10000001,
                                     -4503599627,
                                     99999999999,
                                     314159265358979,
                                     -1000000007};
  for (double power : powers)
    for (std::int64_t numerator : numerators)
      for (const double decimal = double(numerator) / power;
           double value : {decimal, double(numerator) / 3 / power, std::nextafter(decimal, 0.0),
                           std::nextafter(decimal, 2 * decimal)}) {
        char shortest[64];
        const std::string line(shortest, std::to_chars(shortest, shortest + 64, value).ptr);
        if (line.find_first_of(".e") == std::string::npos)
          continue; // whole values gain a point: another test's rows
        EXPECT_EQ(dxfTextOf([&](KyDbDxfTextWriter& w) { return w.writeDouble(40, value); }),
                  " 40\n" + line + "\n")
            << value;
      }
}

// Text values are checked eight characters at a time and then one by one: a
// character to escape is found wherever it stands, and plain text goes out as it is.
TEST(KyDbDxfTextWriter, TextIsEscapedWhereverTheCharacterStands)
{
  for (const char* special : {"^", "\n", "\x1F", "\xC3\xA9", "\x7F"})
    for (std::size_t length = 1; length <= 19; ++length)
      for (std::size_t at = 0; at <= length; ++at) {
        std::string text(length, 'w');
        text.insert(at, special);
        const bool plain = std::string_view(special) == "\x7F";
        EXPECT_EQ(dxfTextOf([&](KyDbDxfTextWriter& w) { return w.writeString(1, text); }),
                  "  1\n" + (plain ? text : kydbDxfEscape(text)) + "\n")
            << length << " " << at;
      }
}

// Given a sink, the text goes out in blocks written over again: groups across
// a block's end, a value longer than a block and what is left at the end all
// arrive whole and in order; a sink that fails is reported.
TEST(KyDbDxfTextWriter, SinkGetsTheTextInBlocks)
{
  auto write = [](KyDbDxfTextWriter& w) {
    for (int i = 0; i < 60000; ++i) {
      w.writeInt32(90, i);
      w.writeDouble(40, i * 0.25);
      if (i == 30007)
        w.writeString(1, std::string(3 << 19, 'a'));
    }
    return w.writePoint3d(10, KyGePoint3d(1.5, -2, 3));
  };
  const std::string whole = dxfTextOf(write);
  std::ostringstream sink;
  std::string buffer;
  KyDbDxfTextWriter writer(nullptr, buffer, &sink);
  EXPECT_EQ(write(writer), Kymo::eOk);
  EXPECT_EQ(writer.flush(), Kymo::eOk);
  EXPECT_EQ(sink.str(), whole);
  EXPECT_TRUE(buffer.empty());

  std::ostringstream failing;
  failing.setstate(std::ios::badbit);
  KyDbDxfTextWriter refused(nullptr, buffer, &failing);
  refused.writeString(1, "X");
  EXPECT_EQ(refused.flush(), Kymo::eCantOpenFile);
}

/// A reader of the text whole, or from a source a byte at a time (`at` counts
/// the bytes it gave).
KyDbDxfTextReader dxfReaderOf(const std::string& text, bool byteByByte, std::size_t& at)
{
  if (!byteByByte)
    return KyDbDxfTextReader(text, 1);
  return KyDbDxfTextReader(
      [&text, &at](char* into, std::size_t room) {
        if (room == 0 || at == text.size())
          return std::size_t(0);
        *into = text[at++];
        return std::size_t(1);
      },
      1);
}

/// The groups of a text read whole, or from a source a byte at a time.
std::vector<KyDbDxfItem> dxfGroupsOf(const std::string& text, bool byteByByte)
{
  std::size_t at = 0;
  KyDbDxfTextReader reader = dxfReaderOf(text, byteByByte, at);
  std::vector<KyDbDxfItem> items;
  for (KyDbDxfItem item; reader.next(item) == Kymo::eOk;)
    items.push_back(item);
  EXPECT_EQ(reader.message(), "") << text;
  return items;
}

// Lines in the usual form read at once; lines in any other form, or split where
// the text comes in pieces, read the general way: every one to the same value.
TEST(KyDbDxfTextReader, EveryFormOfALineReadsItsValue)
{
  using Item = KyDbDxfItem;
  const std::pair<const char*, Item> cases[] = {
      {" 40\n2.5\n", {40, 2.5}},
      {"40\r\n-0.125\r\n", {40, -0.125}},
      {"\t40\n 2.5 \n", {40, 2.5}},
      {"0040\n+.5\n", {40, 0.5}},
      {" 40\n5.\n", {40, 5.0}},
      {" 40\n-0.0\n", {40, -0.0}},
      {" 40\n123456789012345\n", {40, 123456789012345.0}},
      {" 40\n7.700000000000001\n", {40, 7.700000000000001}},
      {" 40\n1e-07\n", {40, 1e-7}},
      {" 40\n-1.25E-2\n", {40, -0.0125}},
      {" 40\n1.5e3\n", {40, 1500.0}},
      {" 40\n+2.5\n", {40, 2.5}},
      {" 40\n2.5 \n", {40, 2.5}},
      {" 40\n-0\n", {40, -0.0}},
      {" 40\n.5\n", {40, 0.5}},
      {" 40\n1234567\n", {40, 1234567.0}},
      {" 40\n12345678\n", {40, 12345678.0}},
      {" 40\n123456.7\n", {40, 123456.7}},
      {" 40\n0.0883883476\n", {40, 0.0883883476}},
      {" 40\r\n-4980.25\r\n", {40, -4980.25}},
      {"1040\n2.5\n", {1040, 2.5}},
      {" 90\n-1056964608\n", {90, std::int64_t(-1056964608)}},
      {" 90\n1234567\n", {90, std::int64_t(1234567)}},
      {" 70\r\n  6\r\n", {70, std::int64_t(6)}},
      {" 70\n-32768\n", {70, std::int64_t(-32768)}},
      {" 70\n  6\n", {70, std::int64_t(6)}},
      {"160\n9223372036854775807\n", {160, std::int64_t(9223372036854775807)}},
      {"105\n1F\n", {105, KyDbHandle(0x1F)}},
      {"330\nab\n", {330, KyDbObjectId(1, KyDbHandle(0xAB))}},
      {"105\r\n0123456789abcDEF\r\n", {105, KyDbHandle(0x0123456789ABCDEF)}},
      {"105\n00123456789ABCDEF\n", {105, KyDbHandle(0x0123456789ABCDEF)}},
      {"330\n 2F \n", {330, KyDbObjectId(1, KyDbHandle(0x2F))}},
      {"330\n2G\n", {330, std::string("2G")}},
      {"340\nStandard\n", {340, std::string("Standard")}},
      {"  8\nWalls\n", {8, std::string("Walls")}},
      {" 8\nWalls\n", {8, std::string("Walls")}},
      {"8\nWalls\n", {8, std::string("Walls")}},
      {"  8 \nWalls\n", {8, std::string("Walls")}},
      {"100\nKyDbEntity\n", {100, std::string("KyDbEntity")}},
      {"070\n6\n", {70, std::int64_t(6)}},
      {"  1\n\n", {1, std::string()}},
      {"  1\nA^Jb\n", {1, std::string("A\nb")}},
      {"  8\r\nWalls\r\n", {8, std::string("Walls")}},
      {"1001\nOTHERAPP\n", {1001, std::string("OTHERAPP")}},
      {"  1\nabcdefghij\\U+00E9\n", {1, std::string("abcdefghij\xC3\xA9")}},
      {" 10\n1\n 20\n2\n 30\n3\n", {10, KyGePoint3d(1, 2, 3)}},
      {" 10\r\n1\r\n 20\r\n2\r\n", {10, KyGePoint3d(1, 2, 0)}},
      {" 11\n1.5\n 21\n2.5\n 40\n3\n", {11, KyGePoint3d(1.5, 2.5, 0)}},
      {"999\nnote\n 40\n2\n", {40, 2.0}},
  };
  for (const auto& [lines, expected] : cases) {
    // A group follows, so that each case also shows where the reading stopped.
    const std::string text = std::string(lines) + "  0\nEOF\n";
    const std::vector<Item> whole = dxfGroupsOf(text, false);
    ASSERT_GE(whole.size(), 2U) << lines;
    EXPECT_EQ(whole.front(), expected) << lines;
    EXPECT_EQ(std::signbit(whole.front().asDouble()), std::signbit(expected.asDouble())) << lines;
    EXPECT_EQ(whole.back(), (Item{0, std::string("EOF")})) << lines;
    EXPECT_EQ(dxfGroupsOf(text, true), whole) << lines;
  }
}

/// A record read whole: its groups, its handle and the lines of its group 0 and first misfit.
struct DxfRecordRead {
  std::vector<KyDbDxfItem> groups;
  std::uint64_t handle = 0;
  std::size_t line = 0, misfitLine = 0;
  bool operator==(const DxfRecordRead&) const = default;
};

/// The records of a text read as a file's reader reads them (the handle apart),
/// or group by group through `next`, the handle taken out as the first group 5 or 105.
std::vector<DxfRecordRead> dxfRecordsOf(const std::string& text, bool byteByByte, bool byGroup)
{
  std::size_t at = 0;
  KyDbDxfTextReader reader = dxfReaderOf(text, byteByByte, at);
  reader.keepMisfits();
  std::vector<DxfRecordRead> records;
  Kymo::ErrorStatus es = Kymo::eOk;
  while (es == Kymo::eOk) {
    DxfRecordRead record;
    if (byGroup) {
      bool handled = false;
      for (KyDbDxfItem item; (es = reader.next(item)) == Kymo::eOk;) {
        const bool number = kydbDxfKindOf(item.code) != KyDbDxfKind::eString;
        if (std::holds_alternative<std::string>(item.value) && number && item.isMisfit() &&
            record.misfitLine == 0)
          record.misfitLine = reader.line();
        if (!handled && (item.code == 5 || item.code == 105)) {
          record.handle = kydbDxfHandleOf(item), handled = true;
          continue;
        }
        record.groups.push_back(item);
        if (item.code == 0)
          break;
      }
    } else {
      // Items left from the last record are read over.
      std::size_t count = 0;
      record.groups.resize(records.empty() ? 0 : records.back().groups.size());
      es = reader.nextRecord(record.groups, count, &record.handle);
      record.groups.resize(count);
      record.misfitLine = reader.misfitLine();
    }
    record.line = reader.line();
    records.push_back(std::move(record));
  }
  EXPECT_EQ(es, Kymo::eEndOfFile) << reader.message();
  return records;
}

// A record's groups read at once are those read one by one up to its group 0,
// with the first handle apart (a later one stays a group): whole or a byte at
// a time, through comments, points, escapes, handles by name and text where a
// number belongs, in records longer and shorter than the last.
TEST(KyDbDxfTextReader, ARecordReadsAsItsGroupsOneByOne)
{
  const std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$HANDSEED\n  5\n20000\n"
                           "  0\nLINE\n  5\n2F\n  8\nWalls\n 10\n1\n 20\n2\n 30\n3\n"
                           "999\na comment\n 11\n4\r\n 21\n5\n  5\n30\n"
                           "  0\nTEXT\n  8\n0\n  1\nA^Jb\n105\r\nff\r\n 40\n2.5\n"
                           "  0\nPOINT\n330\nStandard\n  5\nnot hex\n 70\nnan\n 10\ntwo\n 20\n0\n"
                           "1001\nACME\n1070\n1.5\n"
                           "  0\nSEQEND\n  5\n00000000000000001\n  8\n0\n"
                           "  0\nEOF\n";
  const std::vector<DxfRecordRead> expected = dxfRecordsOf(text, false, true);
  ASSERT_EQ(expected.size(), 7U);
  EXPECT_EQ(expected[2].handle, 0x2FU);
  EXPECT_EQ(expected[2].line, 29U); // the line of the group 0 that ends it
  EXPECT_EQ(expected[2].groups.size(), 5U);
  EXPECT_EQ(expected[3].handle, 0xFFU);
  EXPECT_EQ(expected[4].misfitLine, 45U);
  EXPECT_EQ(expected[4].handle, 0U);
  EXPECT_EQ(expected[5].groups.size(), 2U); // a handle of too many digits goes all the same
  for (const bool byteByByte : {false, true}) {
    EXPECT_EQ(dxfRecordsOf(text, byteByByte, false), expected) << byteByByte;
    EXPECT_EQ(dxfRecordsOf(text, byteByByte, true), expected) << byteByByte;
  }
  // A text that ends after a record's handle: the handle's line is the last read.
  const std::string cut = "  0\nLINE\n  5\n2F\n";
  for (const bool byteByByte : {false, true}) {
    const std::vector<DxfRecordRead> records = dxfRecordsOf(cut, byteByByte, false);
    ASSERT_EQ(records.size(), 2U) << byteByByte;
    EXPECT_EQ(records.back().handle, 0x2FU) << byteByByte;
    EXPECT_EQ(records.back().line, 3U) << byteByByte;
    EXPECT_EQ(records, dxfRecordsOf(cut, byteByByte, true)) << byteByByte;
  }
}

// A line that holds no number where its code wants one, or a code line that
// holds no code, stops the reading with a message naming its line, read at
// once or a byte at a time, however long the text after it.
TEST(KyDbDxfTextReader, LinesOfNoNumberAreRefused)
{
  const char* const cases[] = {" 40\n.\n", " 40\n-\n", " 40\n-.\n", " 40\n\n", " 40\n1.2.3\n",
                               " 40\n12345678.9.1\n", " 40\n1e\n", " 10\n1\n 20\n.\n", " 70\n-\n",
                               "   \n2.5\n", "\n2.5\n", "12345\n2.5\n", "4 0\n2.5\n", "-40\n2.5\n",
                               // a code's last character one past the digits, or one before them
                               "  :\n1\n 20\n2\n", "  /\n1\n 20\n2\n"};
  const std::string after = "999\na comment after the damaged group\n  0\nEOF\n";
  for (const char* lines : cases)
    for (const bool byteByByte : {false, true}) {
      SCOPED_TRACE(std::string(lines) + (byteByByte ? " a byte at a time" : ""));
      const std::string text = lines + after;
      std::size_t at = 0;
      KyDbDxfTextReader reader = dxfReaderOf(text, byteByByte, at);
      KyDbDxfItem item;
      EXPECT_EQ(reader.next(item), Kymo::eInvalidDxfCode);
      EXPECT_TRUE(reader.message().starts_with("line ")) << reader.message();
    }
}

// One item serves every group read into it: its text is the line's whatever the
// item held before, longer or shorter, within its room or past it, or a number;
// texts each shorter than the last, of every length a copy in a few moves takes.
TEST(KyDbDxfTextReader, TextReplacesWhateverTheItemHeld)
{
  const char* const texts[] = {"a text of some thirty characters",
                               "short",
                               "",
                               "x",
                               "fifteen chars..",
                               "sixteen chars...",
                               "seventeen chars..",
                               nullptr, // a real between
                               "Walls",
                               "a text of some thirty characters, and more",
                               "0",
                               "a text of some thirty characters, and more",
                               "seventeen chars..",
                               "sixteen chars...",
                               "nine char",
                               "eight ch",
                               "seven c",
                               "four",
                               "abc",
                               "ab",
                               "x"};
  std::string file;
  for (const char* text : texts)
    file += text ? "  1\n" + std::string(text) + "\n" : std::string(" 40\n2.5\n");
  KyDbDxfTextReader reader(file, 1);
  KyDbDxfItem item;
  for (const char* text : texts) {
    SCOPED_TRACE(text ? text : "a real");
    ASSERT_EQ(reader.next(item), Kymo::eOk);
    if (text)
      EXPECT_EQ(item, (KyDbDxfItem{1, std::string(text)}));
    else
      EXPECT_EQ(item, (KyDbDxfItem{40, 2.5}));
  }
}

/// The real of a value line reads to the very double the general parse gives.
void expectReadAsTheGeneralParse(const std::string& number, const std::string& after)
{
  double expected = 0;
  std::from_chars(number.data(), number.data() + number.size(), expected);
  const std::vector<KyDbDxfItem> groups =
      dxfGroupsOf(" 40\n" + number + "\n" + after + "  0\nEOF\n", false);
  ASSERT_EQ(groups.size(), 2U) << number;
  EXPECT_EQ(std::bit_cast<std::uint64_t>(groups.front().asDouble()),
            std::bit_cast<std::uint64_t>(expected))
      << number;
}

void expectRealsReadAsTheGeneralParseDoes(const std::string& after)
{
  std::uint64_t seed = 12345;
  auto nextDigit = [&seed] {
    seed = seed * 6364136223846793005 + 1442695040888963407;
    return char('0' + (seed >> 33) % 10);
  };
  for (int count = 1; count <= 21; ++count)
    for (int point = 0; point <= count; ++point)
      for (const char* sign : {"", "-"}) {
        std::string number = sign;
        for (int i = 0; i < count; ++i)
          number += (i == point ? "." : "") + std::string(1, nextDigit());
        if (point == count)
          number += ".";
        expectReadAsTheGeneralParse(number, after);
      }
}

// Reals read at once come to the very double the general parse gives: every
// count of digits on both sides of the point, each sign, up to where the
// general parse takes over (more than 19 digits), near the text's end or well
// before it (a word or two read at once).
TEST(KyDbDxfTextReader, RealsReadAsTheGeneralParseDoes)
{
  for (const char* after : {"", "999\na comment that follows the value\n"}) {
    SCOPED_TRACE(after);
    expectRealsReadAsTheGeneralParseDoes(after);
  }
}

// Reals of more digits than a double holds round as the general parse rounds
// them, however close they come to the midway between two doubles (2^53 + 1
// and 1 + 2^-53 are such midways, 2^60 + 2^7 one of 19 digits): a hair from
// one, closer than an extended real tells apart, rounds to its own side.
TEST(KyDbDxfTextReader, LongRealsRoundAsTheGeneralParseDoes)
{
  const std::pair<const char*, const char*> cases[] = {
      {"largest whole a double holds", "9007199254740992"},
      {"whole midway above it", "9007199254740993"},
      {"whole midway with a zero decimal", "9007199254740993.0"},
      {"just above a whole midway", "9007199254740993.001"},
      {"just below a whole midway", "9007199254740992.999"},
      {"whole of 17 digits", "12345678901234567"},
      {"midway of 19 digits", "1152921504606847104"},
      {"largest of 19 digits", "9999999999999999999"},
      {"largest of 19 digits with a point", "999999999.9999999999"},
      {"negative midway of 19 digits", "-1152921504606847104"},
      {"a hair below a fractional midway", "1.000000000000000111"},
      {"further below a fractional midway", "1.000000000000000110"},
      {"just above a fractional midway", "1.000000000000000112"},
      {"a hair above a midway whose even double is below", "8.945765873101731991"},
      {"a hair below a midway whose even double is above", "9.506084715896654380"},
      {"the midway itself, one digit too many", "1.0000000000000001110223"},
      {"the shortest form of a tenth's sum", "0.30000000000000004"},
      {"nineteen zeros after the point", "-0.0000000000000000000"},
      {"leading zeros of 19 digits", "0.000000000000001234"},
      {"twenty digits", "12345678901234567890"},
  };
  for (const auto& [name, number] : cases) {
    SCOPED_TRACE(name);
    for (const char* after : {"", "999\na comment that follows the value\n"})
      expectReadAsTheGeneralParse(number, after);
  }
}

// Random doubles from a millionth to 10^18, each in its shortest exact form
// and with 16 to 19 significant digits, read as the general parse reads them.
TEST(KyDbDxfTextReader, RandomRealsReadAsTheGeneralParseDoes)
{
  std::uint64_t seed = 2718281828;
  auto next = [&seed] {
    seed = seed * 6364136223846793005 + 1442695040888963407;
    return seed >> 11;
  };
  for (int i = 0; i < 4000; ++i) {
    const double value = std::ldexp(double(next()) / 9007199254740992.0, int(next() % 80) - 20);
    char text[64];
    const auto shortest = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    expectReadAsTheGeneralParse(std::string(text, shortest.ptr), "");
    const int digits = 16 + int(next() % 4);
    const int whole = int(std::floor(std::log10(value))) + 1;
    const auto fixed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed,
                                     std::max(0, digits - std::max(whole, 0)));
    expectReadAsTheGeneralParse(std::string(text, fixed.ptr), "");
  }
}

TEST(KyResBuf, ChainsConvertBothWays)
{
  const double point[3] = {1, 2, 3};
  KyResBufPtr chain(kyutBuildList(1000, "a", 1010, point, 1040, 4.5, 1071, std::int32_t(9), 0));
  std::vector<KyDbDxfItem> items;
  ASSERT_EQ(kyutRbToItems(chain.get(), items), Kymo::eOk);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].asPoint(), KyGePoint3d(1, 2, 3));
  KyResBufPtr back = kyutItemsToRb(items);
  EXPECT_EQ(back->rbnext->rbnext->resval.rreal, 4.5);
  EXPECT_EQ(back->rbnext->rbnext->rbnext->resval.rlong, 9);
  EXPECT_EQ(kyutBuildList(12345, 1, 0), nullptr);
}

TEST(KyCmColor, MethodsAndIndices)
{
  KyCmColor color;
  EXPECT_TRUE(color.isByLayer());
  EXPECT_EQ(color.colorIndex(), 256);
  EXPECT_EQ(color.setColorIndex(0), Kymo::eOk);
  EXPECT_TRUE(color.isByBlock());
  EXPECT_EQ(color.setColorIndex(257), Kymo::eOutOfRange);
  EXPECT_TRUE(color.isByBlock());
  color.setColorIndex(1);
  EXPECT_EQ(color.red(), 255);
  EXPECT_EQ(color.green(), 0);
  color.setRGB(255, 0, 0);
  EXPECT_EQ(color.colorMethod(), 0xC2);
  EXPECT_EQ(color.colorIndex(), 1);
  EXPECT_FALSE(KyDb::isValidLineWeight(17));
  EXPECT_TRUE(KyDb::isValidLineWeight(KyDb::kLnWtByBlock));
}
