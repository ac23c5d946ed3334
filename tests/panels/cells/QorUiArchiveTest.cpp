// QorUiArchiveTest.cpp - the value archives: the bytes and texts each value
// gives, the reader's change counts and tag checks, cells through the
// clipboard (damaged blocks refused whole), copies, undo and numbering.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include "KyWinClipboard.h"
#include "QorPanelsModuleTest.h"
#include "QorUiArchive.h"
#include "QorUiCellBase.h"
#include "QorUiCellValues.h"

namespace {

using Bytes = std::vector<BYTE>;

// Runs `values` against a binary writer over a memory file and returns what it wrote. The writer
// is closed before the bytes are taken, since an archive may hold values in its buffer until then.
Bytes written(const std::function<void(QorUiArchive&)>& values)
{
  CMemFile file;
  QorUiArchiveWrite writer;
  writer.openFile(&file);
  values(writer);
  writer.close();
  return file.Bytes();
}

// The prefix followed by `count` fill bytes: withPrefix({255, 255, 0}, 255) is 258 bytes, three of
// length and 255 of 'x'. The fill matches the character text() repeats.
Bytes withPrefix(Bytes prefix, std::size_t count, BYTE fill = 'x')
{
  prefix.insert(prefix.end(), count, fill);
  return prefix;
}

// One binary layout check. `values` runs twice, first on a writer and then on a reader, so its
// locals must start at the same values each time; `want` is the exact byte sequence of the first
// run.
struct LayoutCase {
  const char* name;
  std::function<void(QorUiArchive&)> values;
  Bytes want;
};

std::string text(std::size_t n)
{
  return std::string(n, 'x');
}

const LayoutCase kLayoutCases[] = {
    {"intNegative",
     [](QorUiArchive& a) {
       // As a 32-bit two's complement number -2 is 0xFFFFFFFE, stored with the low byte first.
       std::int32_t v = -2;
       a.archiveInt(v);
     },
     {0xFE, 0xFF, 0xFF, 0xFF}},
    {"longLittleEndian",
     [](QorUiArchive& a) {
       std::int32_t v = 0x01020304;
       a.archiveLong(v);
     },
     {0x04, 0x03, 0x02, 0x01}},
    {"unsignedHigh",
     [](QorUiArchive& a) {
       // The top bit is set, so the value lies above the signed 32-bit range and must still come
       // back unchanged.
       std::uint32_t v = 0xF0000001u;
       a.archiveUnsigned(v);
     },
     {0x01, 0x00, 0x00, 0xF0}},
    {"flagAsInt",
     [](QorUiArchive& a) {
       // A flag takes the four bytes of an int, not one byte, so the fields after it sit four
       // bytes further on.
       bool v = true;
       a.archiveFlag(v);
     },
     {1, 0, 0, 0}},
    {"floatSingle",
     [](QorUiArchive& a) {
       // 1.0f has the bit pattern 0x3F800000, which gives 00 00 80 3F with the low byte first.
       float v = 1.0f;
       a.archiveFloat(v);
     },
     {0x00, 0x00, 0x80, 0x3F}},
    {"doubleEightBytes",
     [](QorUiArchive& a) {
       // -2.0 is 0xC000000000000000, so only the last of the eight bytes is not zero.
       double v = -2.0;
       a.archiveDouble(v);
     },
     {0, 0, 0, 0, 0, 0, 0x00, 0xC0}},
    {"emptyString",
     [](QorUiArchive& a) {
       std::string v;
       a.archiveString(v);
     },
     {0}},
    {"tagIsAString",
     [](QorUiArchive& a) {
       std::string v = "ab";
       a.archiveTag(v);
     },
     {2, 'a', 'b'}},
    {"string254OneBytePrefix",
     [](QorUiArchive& a) {
       // The longest text with a one-byte length: 255 in that byte is not a length but announces a
       // wider one.
       std::string v = text(254);
       a.archiveString(v);
     },
     withPrefix({254}, 254)},
    {"string255ThreeBytePrefix",
     [](QorUiArchive& a) {
       // The first length that needs the escape: 255, then the length in sixteen bits, 0x00FF with
       // the low byte first.
       std::string v = text(255);
       a.archiveString(v);
     },
     withPrefix({255, 255, 0}, 255)},
    {"string65533SixteenBits",
     [](QorUiArchive& a) {
       // 65533 is 0xFFFD, the last length that fits the sixteen-bit form. 0xFFFE in that place
       // marks wide text, as TakesTheWideTextForm shows, and 0xFFFF announces a 32-bit length.
       std::string v = text(65533);
       a.archiveString(v);
     },
     withPrefix({255, 0xFD, 0xFF}, 65533)},
    {"string65534ThirtyTwoBits",
     [](QorUiArchive& a) {
       // One character more collides with the wide text mark, so the sixteen bits hold 0xFFFF and
       // the length follows in 32 bits: 0x0000FFFE as FE FF 00 00.
       std::string v = text(65534);
       a.archiveString(v);
     },
     withPrefix({255, 0xFF, 0xFF, 0xFE, 0xFF, 0, 0}, 65534)},
    {"groupsLeaveNoMark",
     [](QorUiArchive& a) {
       // Groups show only in the text form; here the four bytes of the int are all that is
       // written.
       a.beginGroup();
       std::int32_t v = 7;
       a.archiveInt(v);
       a.endGroup();
     },
     {7, 0, 0, 0}},
};

class QorUiArchiveLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(QorUiArchiveLayout, WritesTheBytesAndReadsThemBack)
{
  const LayoutCase& c = GetParam();
  const Bytes bytes = written(c.values);
  EXPECT_EQ(bytes, c.want);
  // Reading the same calls over the bytes changes nothing and counts nothing.
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  // With false the reader checks tags against the caller's instead of taking them over; the tag
  // case passes because its tag is equal on both sides.
  QorUiArchiveRead reader(false);
  reader.openFile(&file);
  EXPECT_FALSE(reader.isStoring());
  // The callback's locals start at the written values, so a value read back wrongly would differ
  // from its local and show up in the change count.
  c.values(reader);
  EXPECT_EQ(reader.changeCount(), 0);
  EXPECT_FALSE(reader.failed());
  EXPECT_EQ(file.GetPosition(), bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Values, QorUiArchiveLayout, ::testing::ValuesIn(kLayoutCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One text form check. It is written only, never read back; `want` includes the space that follows
// each value.
struct TextCase {
  const char* name;
  std::function<void(QorUiArchive&)> values;
  const char* want;
};

const TextCase kTextCases[] = {
    {"int",
     [](QorUiArchive& a) {
       std::int32_t v = -5;
       a.archiveInt(v);
     },
     "-5 "},
    {"flag",
     [](QorUiArchive& a) {
       bool v = true;
       a.archiveFlag(v);
     },
     "1 "},
    {"unsigned",
     [](QorUiArchive& a) {
       // The largest 32-bit value, which printed as a signed number would come out as -1.
       std::uint32_t v = 4294967295u;
       a.archiveUnsigned(v);
     },
     "4294967295 "},
    {"long",
     [](QorUiArchive& a) {
       std::int32_t v = 12;
       a.archiveLong(v);
     },
     "12 "},
    {"floatWidened",
     [](QorUiArchive& a) {
       float v = 0.5f;
       a.archiveFloat(v);
     },
     "0.500000 "},
    {"double",
     [](QorUiArchive& a) {
       double v = 2.25;
       a.archiveDouble(v);
     },
     "2.250000 "},
    {"hugeDouble",
     [](QorUiArchive& a) {
       // Printed in full, never in exponent form: 81 digits, the point, six decimals and the space
       // make 89 characters, so the formatting must have room for far more than everyday values
       // need.
       double v = 1e80;
       a.archiveDouble(v);
     },
     "100000000000000000026609864708367276537402401181200809098131977453489758916313088.000000 "},
    {"string",
     [](QorUiArchive& a) {
       std::string v = "wall";
       a.archiveString(v);
     },
     "wall "},
    {"groupWithTagAndString",
     [](QorUiArchive& a) {
       // The expected text in pieces: "\n( " opens the group, "[Name]= \n" is the tag, "A " the
       // string and ")\n" closes the group.
       a.beginGroup();
       std::string tag = "Name", value = "A";
       a.archiveTag(tag);
       a.archiveString(value);
       a.endGroup();
     },
     "\n( [Name]= \nA )\n"},
};

class QorUiArchiveTextForm : public ::testing::TestWithParam<TextCase> {};

TEST_P(QorUiArchiveTextForm, PrintsEachValueInItsFormat)
{
  std::string out;
  QorUiArchiveCStringWrite writer(&out);
  GetParam().values(writer);
  EXPECT_EQ(out, GetParam().want);
  // The depth returns to zero once each beginGroup() has met its endGroup(); the group case is the
  // one that moves it.
  EXPECT_EQ(writer.depth(), 0);
  writer.close();
  EXPECT_TRUE(writer.isClosed());
  // Closed, it prints nothing more.
  std::int32_t v = 1;
  writer.archiveInt(v);
  EXPECT_EQ(out, GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Values, QorUiArchiveTextForm, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A reader over the bytes, for one pass.
struct ReadOver {
  // `names` goes to the reader: false compares each tag with the caller's, true takes the tag from
  // the data.
  explicit ReadOver(const Bytes& bytes, bool names = false)
      : file(bytes.data(), static_cast<UINT>(bytes.size())), reader(names)
  {
    reader.openFile(&file);
  }
  // Declared before the reader that points to it, so it is built first and destroyed last.
  CMemFile file;
  QorUiArchiveRead reader;
};

TEST(QorUiArchiveRead, CountsOnlyRealChanges)
{
  const Bytes bytes = written([](QorUiArchive& a) {
    double d = 1.5;
    bool f = true;
    std::int32_t i = 3;
    std::string s = "new";
    a.archiveDouble(d);
    a.archiveFlag(f);
    a.archiveInt(i);
    a.archiveString(s);
  });
  ReadOver same(bytes);
  double d = 1.5;
  bool f = true;
  std::int32_t i = 3;
  std::string s = "new";
  same.reader.archiveDouble(d);
  same.reader.archiveFlag(f);
  same.reader.archiveInt(i);
  same.reader.archiveString(s);
  EXPECT_EQ(same.reader.changeCount(), 0);

  ReadOver other(bytes);
  // Three of the four locals now differ from the data; the int stays at 3, so the count must be 3
  // and not 4.
  d = 2;
  f = false;
  i = 3;
  s = "old";
  other.reader.archiveDouble(d);
  other.reader.archiveFlag(f);
  other.reader.archiveInt(i);
  other.reader.archiveString(s);
  EXPECT_EQ(other.reader.changeCount(), 3);
  EXPECT_EQ(d, 1.5);
  EXPECT_TRUE(f);
  EXPECT_EQ(s, "new");
}

// NaN compares unequal even to itself, so reading a NaN over a NaN counts one change although
// nothing differs to the eye.
TEST(QorUiArchiveRead, NotANumberAlwaysCountsAsAChange)
{
  const double nan = std::nan("");
  const Bytes bytes = written([nan](QorUiArchive& a) {
    double d = nan;
    a.archiveDouble(d);
  });
  ReadOver over(bytes);
  double d = nan;
  over.reader.archiveDouble(d);
  EXPECT_EQ(over.reader.changeCount(), 1);
  EXPECT_TRUE(std::isnan(d));
}

// A tag works as a check on the layout. On a mismatch the reader closes itself, so later calls
// leave their values alone, but the pass does not count as failed.
TEST(QorUiArchiveRead, ADifferentTagSkipsTheRestOfThePass)
{
  const Bytes bytes = written([](QorUiArchive& a) {
    std::int32_t first = 1, second = 2;
    std::string tag = "Width";
    a.archiveInt(first);
    a.archiveTag(tag);
    a.archiveInt(second);
  });
  ReadOver over(bytes);
  std::int32_t first = 0, second = 0;
  std::string tag = "Height";
  over.reader.archiveInt(first);
  over.reader.archiveTag(tag);
  over.reader.archiveInt(second);
  EXPECT_EQ(first, 1);  // read before the tag: stays assigned
  EXPECT_EQ(second, 0); // after it: left as it was
  EXPECT_EQ(tag, "Height");
  EXPECT_TRUE(over.reader.isClosed());
  EXPECT_FALSE(over.reader.failed());

  // The same bytes with names transferred: the tag "Height" is replaced by "Width" instead of
  // being compared, and the pass goes on to the second number.
  ReadOver names(bytes, true);
  first = second = 0;
  names.reader.archiveInt(first);
  names.reader.archiveTag(tag);
  names.reader.archiveInt(second);
  EXPECT_EQ(tag, "Width");
  EXPECT_EQ(second, 2);
  // Both ints went from 0 to a new value, which makes the two.
  EXPECT_EQ(names.reader.changeCount(), 2); // the tag is not counted
}

TEST(QorUiArchiveRead, TakesTheWideTextForm)
{
  // 0xFF, 0xFFFE, then the length as usual and two bytes a character.
  const Bytes bytes = {0xFF, 0xFE, 0xFF, 2, 'o', 0, 'k', 0};
  // The length 2 counts characters, not bytes: four bytes follow it, and each pair gives one
  // character of the plain string.
  ReadOver over(bytes);
  std::string s;
  over.reader.archiveString(s);
  EXPECT_EQ(s, "ok");
  EXPECT_FALSE(over.reader.failed());
}

TEST(QorUiArchiveRead, DataEndingEarlyFailsThePassAndLeavesTheRest)
{
  // Six bytes: four make the first int, 5, and the two left are too few for the second.
  const Bytes bytes = {5, 0, 0, 0, 1, 2};
  ReadOver over(bytes);
  std::int32_t first = 0, second = 9, third = 9;
  over.reader.archiveInt(first);
  over.reader.archiveInt(second);
  over.reader.archiveInt(third);
  EXPECT_EQ(first, 5);
  // The second int keeps 9 and gets no half-read value; the third is not tried, as the failure has
  // closed the reader.
  EXPECT_EQ(second, 9);
  EXPECT_EQ(third, 9);
  EXPECT_TRUE(over.reader.failed());
  EXPECT_TRUE(over.reader.isClosed());
  // A closed reader answers storing, although the same reader answers false while its data is
  // attached.
  EXPECT_TRUE(over.reader.isStoring());
}

TEST(QorUiArchiveRead, NothingAttachedDoesNothing)
{
  QorUiArchiveRead reader(true);
  std::int32_t v = 4;
  reader.archiveInt(v);
  EXPECT_EQ(v, 4);
  EXPECT_TRUE(reader.isStoring());
  EXPECT_TRUE(reader.isClosed());
  EXPECT_TRUE(reader.transfersNames());
  // A storing stream attached answers storing and is let go.
  CMemFile file;
  // A stream of the wrong direction: a reader can only use a loading one.
  CArchive storing(&file, CArchive::store);
  reader.attach(&storing);
  EXPECT_TRUE(reader.isStoring());
  EXPECT_TRUE(reader.isClosed());
}

// Each pass written into a file starts at the file's start again.
TEST(QorUiArchiveWrite, EachPassWritesFromTheFilesStart)
{
  CMemFile file;
  QorUiArchiveWrite writer;
  std::int32_t first = 1, second = 2;
  writer.openFile(&file);
  writer.archiveInt(first);
  writer.close();
  writer.openFile(&file);
  writer.archiveInt(second);
  writer.close();
  const Bytes bytes = file.Bytes();
  // Only the first four bytes are compared. Had the second pass been appended, they would still
  // hold 1.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 4), (Bytes{2, 0, 0, 0}));
}

TEST(QorUiArchiveWrite, ALoadingStreamAttachedIsLetGo)
{
  CMemFile file;
  CArchive loading(&file, CArchive::load);
  QorUiArchiveWrite writer(&loading);
  // The order of these checks matters: the loading stream counts as attached until isStoring() is
  // asked, and after that call the writer is closed.
  EXPECT_FALSE(writer.isClosed());
  EXPECT_TRUE(writer.isStoring());
  EXPECT_TRUE(writer.isClosed());
  std::string out;
  QorUiArchiveCStringWrite text;
  EXPECT_TRUE(text.isClosed());
  text.attach(&out);
  std::int32_t v = 1;
  text.archiveInt(v);
  // Attaching null detaches the string, so the next int is not printed and the text stays "1 ".
  text.attach(nullptr);
  text.archiveInt(v);
  EXPECT_EQ(out, "1 ");
}

// Without a target the adapter is closed and answers storing. With one it passes calls on, and its
// close() closes the target too and then forgets it.
TEST(QorUiArchiveAdapter, ForwardsToItsTargetAndEndsWithIt)
{
  std::string out;
  QorUiArchiveCStringWrite text(&out);
  QorUiArchiveAdapter adapter;
  EXPECT_TRUE(adapter.isClosed());
  EXPECT_TRUE(adapter.isStoring());
  adapter.setTarget(&text);
  EXPECT_FALSE(adapter.isClosed());
  std::int32_t v = 3;
  adapter.beginGroup();
  adapter.archiveInt(v);
  adapter.endGroup();
  // The adapter's own depth stays: the target keeps it.
  EXPECT_EQ(adapter.depth(), 0);
  adapter.close();
  EXPECT_EQ(adapter.target(), nullptr);
  EXPECT_TRUE(text.isClosed());
  EXPECT_EQ(out, "\n( 3 )\n");
}

// ---- cells through the clipboard

/// A row of cells: a length, a number and a text, titled.
struct Row {
  // The titles are written as the cells' tags, so a source row and a target row must carry the
  // same ones for a paste to match.
  Row()
  {
    dist.setTitle("Width");
    number.setTitle("Count");
    words.setTitle("Note");
  }
  void fill(double width, int count, const std::string& note)
  {
    dist.setDistance(width);
    number.setValue(count);
    words.setText(note);
  }
  // Copy and paste both go through this one method, which keeps the order of the cells the same in
  // both directions; the binary form depends on it.
  void archive(QorUiArchive& ar)
  {
    ar.archiveCell(dist);
    ar.archiveCell(number);
    ar.archiveCell(words);
  }
  QorUiCellDist dist;
  QorUiCellInt number;
  QorUiCellText words;
};

// Keeps the clipboard open and at first empty for the whole test, so the helpers can put and get
// data without opening it. TearDown empties and closes it before the base class closes the
// documents and unloads the modules.
class QorUiArchiveClipboardTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
  }
  void TearDown() override
  {
    EmptyClipboard();
    CloseClipboard();
    QorPanelsDocumentTest::TearDown();
  }
  // Archives the row twice in one operation, first for the cells' own binary format and then for
  // the plain text; both are on the clipboard after close().
  void copy(Row& row)
  {
    QorUiArchiveClipboard clip;
    clip.beginBinary();
    row.archive(clip);
    clip.beginText();
    row.archive(clip);
    clip.close();
  }
  /// Pastes into the row; what was said on the command line.
  std::string paste(Row& row, bool* refused = nullptr)
  {
    // A refused paste reports on the standard output, so that is captured and returned; an empty
    // string means that nothing was said.
    testing::internal::CaptureStdout();
    QorUiArchiveClipboard clip;
    clip.beginPaste();
    row.archive(clip);
    clip.close();
    if (refused)
      *refused = clip.pasteRefused();
    return testing::internal::GetCapturedStdout();
  }
  /// Puts a block of the cells' format on the clipboard.
  void putBlock(const Bytes& bytes)
  {
    // Clipboard data must be a movable global block, which has an address only while locked. Once
    // SetClipboardData() succeeds the block belongs to the clipboard, so it is not freed here.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
      std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    ASSERT_TRUE(SetClipboardData(QorUiArchiveClipboard::format(), block));
  }
  // A copy of the block now on the clipboard, taken while it is locked. Data of the format must be
  // there, so call it after copy() or putBlock().
  Bytes block() const
  {
    const auto data = static_cast<HGLOBAL>(GetClipboardData(QorUiArchiveClipboard::format()));
    const auto* bytes = static_cast<const BYTE*>(GlobalLock(data));
    Bytes out(bytes, bytes + GlobalSize(data));
    GlobalUnlock(data);
    return out;
  }
};

TEST_F(QorUiArchiveClipboardTest, ARowCopiedPastesTheSameValues)
{
  Row source;
  source.fill(2.5, 7, "north wall");
  copy(source);
  // The block: the length of the binary form, then the form itself.
  CMemFile file;
  // The expected form comes from a plain file writer over the same row, which ties the clipboard
  // block to the ordinary binary layout.
  QorUiArchiveWrite writer;
  writer.openFile(&file);
  source.archive(writer);
  writer.close();
  // The length word has its low byte first. Only that byte is filled in, which holds while the
  // row's form stays under 256 bytes.
  Bytes want = {static_cast<BYTE>(file.GetLength()), 0, 0, 0};
  const Bytes form = file.Bytes();
  want.insert(want.end(), form.begin(), form.end());
  EXPECT_EQ(block(), want);
  const auto text = static_cast<HGLOBAL>(GetClipboardData(CF_TEXT));
  ASSERT_NE(text, nullptr);
  const std::string shown = static_cast<const char*>(GlobalLock(text));
  GlobalUnlock(text);
  // The text cell's group: its base part (tag and flags), then the text.
  EXPECT_NE(shown.find("\n( \n( [Note]= \n0 )\nnorth wall )\n"), std::string::npos) << shown;

  Row target;
  EXPECT_EQ(paste(target), "");
  EXPECT_EQ(target.dist.distance(), 2.5);
  EXPECT_EQ(target.number.value(), 7);
  EXPECT_EQ(target.words.text(), "north wall");
}

TEST_F(QorUiArchiveClipboardTest, APasteProtectedCellKeepsItsValueAndTheNextStillReceive)
{
  Row source;
  source.fill(2.5, 7, "north wall");
  copy(source);
  Row target;
  target.fill(1, 1, "kept");
  // The protected cell lies between two others: its stored value must still be read past, or the
  // text after it would start at the wrong byte.
  target.number.setPasteProtected(true);
  paste(target);
  EXPECT_EQ(target.dist.distance(), 2.5);
  EXPECT_EQ(target.number.value(), 1);
  EXPECT_EQ(target.words.text(), "north wall");
}

TEST_F(QorUiArchiveClipboardTest, NoDataOfTheFormatPastesNothing)
{
  Row target;
  target.fill(1, 2, "three");
  // Starts at true, so the false below must come from the paste itself. A missing format is no
  // refusal and gives no message.
  bool refused = true;
  EXPECT_EQ(paste(target, &refused), "");
  EXPECT_FALSE(refused);
  EXPECT_EQ(target.number.value(), 2);
}

// A way to damage a block. `forge` gets a whole valid block, the four-byte length word included,
// and returns what is put on the clipboard instead.
struct DamagedCase {
  const char* name;
  std::function<Bytes(const Bytes& sound)> forge;
};

const DamagedCase kDamagedCases[] = {
    {"shorterThanItsLengthWord",
     [](const Bytes&) {
       // Two bytes cannot hold the four-byte length word.
       return Bytes{8, 0};
     }},
    {"lengthPastTheBlock",
     [](const Bytes& sound) {
       Bytes forged = sound;
       // The length now claims one byte more than the block has after its length word.
       forged[0] = static_cast<BYTE>(forged[0] + 1);
       return forged;
     }},
    {"hugeLength",
     [](const Bytes& sound) {
       Bytes forged = sound;
       // Sets the highest byte of the length, which makes it more than two thousand million and
       // still positive as a signed number.
       forged[3] = 0x7F;
       return forged;
     }},
    {"truncatedText",
     [](const Bytes& sound) {
       // The block and its length agree, but the last text's bytes are cut.
       Bytes forged(sound.begin(), sound.end() - 3);
       // Rewrites the length word to the shortened form, low byte first, so the length check alone
       // cannot find the damage. Width and count are still whole; only the note is short, with 7
       // of its 10 characters left.
       const std::size_t n = forged.size() - 4;
       for (int i = 0; i < 4; ++i)
         forged[i] = static_cast<BYTE>(n >> (8 * i));
       return forged;
     }},
    {"endsInsideANumber",
     [](const Bytes& sound) {
       // Keeps the length word and the first 30 bytes of the form, and sets the length to 30 so
       // that the two agree.
       Bytes forged(sound.begin(), sound.begin() + 4 + 30);
       forged[0] = 30;
       forged[1] = forged[2] = forged[3] = 0;
       return forged;
     }},
};

// The fixture already derives from the test base class, so the parameter comes through the
// interface class and not through TestWithParam, which would bring in that base a second time.
class QorUiArchiveDamagedBlock : public QorUiArchiveClipboardTest,
                                 public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(QorUiArchiveDamagedBlock, IsRefusedWithAMessageAndNothingChanges)
{
  Row source;
  source.fill(2.5, 7, "north wall");
  copy(source);
  const Bytes sound = block();
  // Removes the copied data, its text form included, so the forged block is all the paste can
  // find.
  EmptyClipboard();
  putBlock(GetParam().forge(sound));
  Row target;
  target.fill(1, 2, "three");
  bool refused = false;
  const std::string said = paste(target, &refused);
  EXPECT_TRUE(refused);
  EXPECT_NE(said.find("nothing was pasted"), std::string::npos) << said;
  // Width and count come before the damage in some of the cases, yet they keep their values too: a
  // paste is applied as a whole or not at all.
  EXPECT_EQ(target.dist.distance(), 1);
  EXPECT_EQ(target.number.value(), 2);
  EXPECT_EQ(target.words.text(), "three");
}

INSTANTIATE_TEST_SUITE_P(Blocks, QorUiArchiveDamagedBlock, ::testing::ValuesIn(kDamagedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- copy, undo and numbering

TEST(QorUiArchiveCopy, WritesThenReadsOneCellIntoAnother)
{
  QorUiCellInt source, target;
  source.setValue(5);
  QorUiArchiveCopy copy(false);
  // The archive holds one written form at a time for reading; the order is beginWrite(), archive
  // the source, beginRead(), archive the target.
  copy.beginRead(); // nothing written yet: nothing attached
  EXPECT_TRUE(copy.isClosed());
  copy.beginWrite();
  EXPECT_TRUE(copy.isStoring());
  source.archive(copy);
  copy.beginRead();
  EXPECT_FALSE(copy.isStoring());
  target.archive(copy);
  copy.close();
  EXPECT_EQ(target.value(), 5);
  EXPECT_FALSE(copy.failed());
}

/// The undo archive driven as a report list drives it, over one cell.
struct UndoDriver {
  // Records the cell before it is changed, so the step holds the old value. The record is closed
  // before the new value is set and joins the undo stack only with commitRecord().
  void change(int value)
  {
    undo.beginRecord("change");
    cell.archive(undo);
    undo.close();
    cell.setValue(value);
    undo.commitRecord();
  }
  // The cell is archived twice per step: the first pass saves its present value for the opposite
  // stack, the second reads the recorded one. Undoing from 2 to 1 saves 2, which a redo later
  // brings back.
  void step(bool back)
  {
    if ((back ? undo.undoCount() : undo.redoCount()) == 0)
      return;
    back ? undo.beginUndo() : undo.beginRedo();
    cell.archive(undo);
    back ? undo.readUndo() : undo.readRedo();
    cell.archive(undo);
    back ? undo.endUndo() : undo.endRedo();
  }
  QorUiCellInt cell;
  QorUiArchiveUndo undo;
};

TEST(QorUiArchiveUndo, UndoThenRedoRestoresEachState)
{
  UndoDriver d;
  d.step(true); // nothing to undo
  EXPECT_EQ(d.cell.value(), 0);
  // Reading with nothing to undo reads nothing and leaves no step to redo.
  d.undo.beginUndo();
  d.cell.archive(d.undo);
  d.undo.readUndo();
  EXPECT_TRUE(d.undo.isClosed());
  d.undo.endUndo();
  EXPECT_EQ(d.undo.redoCount(), 0);
  // The two changes record 0 and then 1, so the undo steps lead back through 1 to 0 while the cell
  // stands at 2.
  d.change(1);
  d.change(2);
  EXPECT_EQ(d.undo.undoCount(), 2);
  d.step(true);
  EXPECT_EQ(d.cell.value(), 1);
  EXPECT_EQ(d.undo.undoCount(), 1);
  EXPECT_EQ(d.undo.redoCount(), 1);
  d.step(true);
  EXPECT_EQ(d.cell.value(), 0);
  d.step(false);
  EXPECT_EQ(d.cell.value(), 1);
  d.step(false);
  EXPECT_EQ(d.cell.value(), 2);
  EXPECT_EQ(d.undo.redoCount(), 0);
  EXPECT_EQ(d.undo.undoCount(), 2);
  // A new record keeps the redo stack; a discarded one leaves no trace.
  d.step(true);
  // The step back left one undo and one redo at value 1; this change makes two undos and leaves
  // the redo in place.
  d.change(5);
  EXPECT_EQ(d.undo.redoCount(), 1);
  d.undo.beginRecord("given up");
  d.cell.archive(d.undo);
  d.undo.close();
  // Drops the record that was closed but not committed, so the undo count stays at 2.
  d.undo.discardRecord();
  EXPECT_EQ(d.undo.undoCount(), 2);
  d.undo.clearUndo();
  d.undo.clearRedo();
  EXPECT_EQ(d.undo.undoCount() + d.undo.redoCount(), 0);
}

/// A cell holding others, numbered with them; one child may come twice.
class TreeCell : public QorUiCellBase {
  DECLARE_DYNAMIC(TreeCell)
public:
  // Children go through archiveCell() and not through their own archive(), which is how an archive
  // such as the index gets to see each cell.
  void archiveOwnFields(QorUiArchive& ar) override
  {
    for (QorUiCellBase* child : children)
      ar.archiveCell(*child);
  }
  void archive(QorUiArchive& ar) override
  {
    ar.beginGroup();
    QorUiCellBase::archive(ar);
    archiveOwnFields(ar);
    ar.endGroup();
  }
  std::unique_ptr<QorUiCellBase> clone() const override { return nullptr; }
  // Not owned: the cells live in the test and must outlast any pass over this one.
  std::vector<QorUiCellBase*> children;
};
IMPLEMENT_DYNAMIC(TreeCell, QorUiCellBase)

TEST(QorUiArchiveIndex, NumbersCellsInVisitingOrder)
{
  QorUiCellInt a, b, c;
  TreeCell inner;
  inner.children = {&b, &c};
  TreeCell root;
  // The visit is depth first, a parent before its children, and the root gets no number: a 0,
  // inner 1, b 2, c 3, a again 4.
  root.children = {&a, &inner, &a};
  QorUiArchiveIndex index(&root);
  ASSERT_EQ(index.cellCount(), 5);
  EXPECT_EQ(index.cellAt(0), &a);
  EXPECT_EQ(index.cellAt(1), &inner);
  EXPECT_EQ(index.cellAt(2), &b);
  EXPECT_EQ(index.cellAt(4), &a);
  EXPECT_EQ(index.indexOf(&a), 4); // met again: its later number
  EXPECT_EQ(index.indexOf(&c), 3);
  EXPECT_EQ(index.indexOf(&root), -1);
  EXPECT_EQ(index.cellAt(5), nullptr);
  EXPECT_EQ(index.cellAt(-1), nullptr);
  // Only the root's direct children count here, the repeated one included: a, inner, a.
  ASSERT_EQ(index.topLevelCount(), 3);
  EXPECT_EQ(index.topLevelAt(1), &inner);
  EXPECT_EQ(index.topLevelAt(3), nullptr);
  // The index answers storing, so cells visited for numbering give out their values and take none
  // in.
  EXPECT_TRUE(index.isStoring());
  EXPECT_FALSE(index.isClosed());
  // Numbering from another root replaces the earlier numbers: b and c are now 0 and 1, and a is no
  // longer known.
  index.indexCells(&inner);
  EXPECT_EQ(index.cellCount(), 2);
  EXPECT_EQ(index.indexOf(&a), -1);
}

} // namespace
