// KyWinRegistryTest.cpp - the file-backed registry: values, keys, files.
#include "KyWinRegistryBatch.h"
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <pwd.h>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Bytes = std::vector<BYTE>;

namespace {

// A registry text keeps its terminator as part of its data, so "Kymo" becomes five bytes and an
// empty text becomes one zero byte, not an empty vector.
Bytes textBytes(std::string_view text)
{
  Bytes bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

// A file that can't be opened gives an empty string and no error, so a test that looks for text in
// a missing file fails at its own check. Binary mode keeps line ends as they are, which the byte
// for byte comparisons need.
std::string readFile(const fs::path& file)
{
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the text
// is on disk when a following reload looks for it.
void writeFile(const fs::path& file, std::string_view text)
{
  std::ofstream(file, std::ios::binary) << text;
}

/// Each test gets its own registry folder and a registry read afresh from it.
class KyWinRegistryTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    // mkdtemp replaces the X's in place, so the pattern has to be a string of our own that can be
    // written to, and it holds the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "KyWinRegistryTest.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mDir = pattern;
    useFolder(mDir);
  }
  // The reload comes after the variable is unset and makes handles that a failed test left open
  // stale, so the next test inherits neither keys nor handles from this folder.
  void TearDown() override
  {
    unsetenv("QOR_REGISTRY_DIR");
    kyRegReload();
    fs::remove_all(mDir);
  }
  // The variable must be set before the reload, since the reload is what makes the registry turn
  // to the new folder. AFailedWriteChangesNothing calls this a second time to move to a folder
  // that can't exist.
  void useFolder(const fs::path& dir)
  {
    setenv("QOR_REGISTRY_DIR", dir.c_str(), 1);
    kyRegReload();
  }
  fs::path userFile() const { return mDir / "HKEY_CURRENT_USER.reg"; }

  // Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failure
  // the test goes on with whatever handle came back, null if none was set. The caller closes the
  // key.
  HKEY create(HKEY root, const char* path, REGSAM access = KEY_ALL_ACCESS)
  {
    HKEY key = nullptr;
    EXPECT_EQ(kyRegCreateKey(root, path, access, &key), ERROR_SUCCESS) << path;
    return key;
  }
  // For an empty vector the data pointer may be null with a size of zero. That has to be accepted,
  // as the NoBytes case shows, while a null pointer with a size of 4 is refused in
  // QueryReportsSizesAndTooSmallBuffers.
  static LONG set(HKEY key, const char* name, DWORD type, const Bytes& data)
  {
    return kyRegSetValue(key, name, type, data.data(), static_cast<DWORD>(data.size()));
  }
  /// The value's type and bytes, or the failing status.
  static LONG query(HKEY key, const char* name, DWORD& type, Bytes& data)
  {
    DWORD size = 0;
    // The first call passes no buffer and only learns the size; the second one fetches the bytes
    // into a vector of just that size.
    if (LONG status = kyRegQueryValue(key, name, &type, nullptr, &size); status != ERROR_SUCCESS)
      return status;
    // The filler makes a call that reports success without copying anything show up as 0xcc bytes
    // in the comparison.
    data.assign(size, 0xcc);
    return kyRegQueryValue(key, name, &type, data.data(), &size);
  }
  // Lists the sub keys in the order the registry gives them. The number of names found so far is
  // also the next index. Any status but success ends the loop, so a key without the right to be
  // read looks the same as one without sub keys.
  static std::vector<std::string> subKeys(HKEY key)
  {
    std::vector<std::string> names;
    char name[256];
    // The call overwrites size with the name's length, so it must be set back to the whole buffer
    // before each round. Otherwise a short name would leave too little room for a longer one after
    // it.
    for (DWORD size = sizeof name;
         kyRegEnumKey(key, static_cast<DWORD>(names.size()), name, &size) == ERROR_SUCCESS;
         size = sizeof name)
      names.emplace_back(name, size);
    return names;
  }

  fs::path mDir;
};

// One value with the exact line it must have in the file. The line is compared from newline to
// newline, so fileForm has to be complete.
struct TypedCase {
  const char* name;
  DWORD type;
  Bytes data;
  const char* fileForm; // how the line reads in the file
};

// All of these are stored under one key, so the names must differ by more than case. A text is
// quoted only if its bytes can be rebuilt from the quoted form; otherwise the bytes are listed
// behind the type's number in hex, so type 11 reads hex(b). A dword is stored low byte first: 10,
// 0, 0, 0 reads 0000000a. With two bytes instead of four it falls back to hex(4).
const TypedCase kTypedCases[] = {
    {"Text", REG_SZ, textBytes("Kymo"), "\"Text\"=\"Kymo\""},
    {"", REG_SZ, textBytes("default"), "@=\"default\""},
    {"Quoted \"name\"", REG_SZ, textBytes(R"(C:\Program Files\"Qor")"),
     R"("Quoted \"name\""="C:\\Program Files\\\"Qor\"")"},
    {"EmptyText", REG_SZ, textBytes(""), "\"EmptyText\"=\"\""},
    // A newline can't stand in a quoted text, so the bytes are written instead.
    {"TwoLines", REG_SZ, textBytes("a\nb"), "\"TwoLines\"=hex(1):61,0a,62,00"},
    {"NoTerminator", REG_SZ, Bytes{'a', 'b'}, "\"NoTerminator\"=hex(1):61,62"},
    {"Expand", REG_EXPAND_SZ, textBytes("%HOME%"), "\"Expand\"=hex(2):25,48,4f,4d,45,25,00"},
    {"Multi", REG_MULTI_SZ, Bytes{'a', 0, 'b', 'c', 0, 0}, "\"Multi\"=hex(7):61,00,62,63,00,00"},
    {"Ten", REG_DWORD, Bytes{10, 0, 0, 0}, "\"Ten\"=dword:0000000a"},
    {"AllOnes", REG_DWORD, Bytes{0xff, 0xff, 0xff, 0xff}, "\"AllOnes\"=dword:ffffffff"},
    {"ShortDword", REG_DWORD, Bytes{1, 2}, "\"ShortDword\"=hex(4):01,02"},
    {"NoBytes", REG_BINARY, Bytes{}, "\"NoBytes\"=hex:"},
    {"Bytes", REG_BINARY, Bytes{0, 0x7f, 0x80, 0xff}, "\"Bytes\"=hex:00,7f,80,ff"},
    {"Odd type", 11, Bytes{1, 2, 3, 4, 5, 6, 7, 8}, "\"Odd type\"=hex(b):01,02,03,04,05,06,07,08"},
};

TEST_F(KyWinRegistryTest, TypedValuesRoundTripInMemoryAndThroughTheFile)
{
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Kymotex");
  for (const auto& c : kTypedCases)
    ASSERT_EQ(set(key, c.name, c.type, c.data), ERROR_SUCCESS) << c.name;
  kyRegCloseKey(key);
  // No reload or flush comes before this: outside a batch a change is in the file as soon as the
  // call returns.
  const std::string file = readFile(userFile());
  EXPECT_TRUE(file.starts_with("Windows Registry Editor Version 5.00\n")) << file;
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\Kymotex]\n"), std::string::npos) << file;

  // The first pass is answered from memory, the second from what the file holds, so a fault in
  // writing or reading can be told from one in storing.
  for (bool reloaded : {false, true}) {
    if (reloaded)
      kyRegReload();
    // The key is opened anew in each pass because the reload makes earlier handles stale.
    ASSERT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Software\\Kymotex", KEY_READ, &key), ERROR_SUCCESS);
    for (const auto& c : kTypedCases) {
      SCOPED_TRACE(std::string(c.name) + (reloaded ? " after reload" : ""));
      // The newlines on both sides force a match of the whole line, so "Ten" can't pass on a part
      // of some longer line.
      EXPECT_NE(file.find(std::string("\n") + c.fileForm + "\n"), std::string::npos) << file;
      DWORD type = 0;
      Bytes data;
      ASSERT_EQ(query(key, c.name, type, data), ERROR_SUCCESS);
      EXPECT_EQ(type, c.type);
      EXPECT_EQ(data, c.data);
    }
    kyRegCloseKey(key);
  }
}

TEST_F(KyWinRegistryTest, LongBinaryWrapsAndReadsBack)
{
  Bytes data(300);
  // Seven is odd, so the first 256 bytes are all different and the rest repeat from the start:
  // index 37 gives 259, stored as 3. A wrapped line that is lost or swapped therefore changes the
  // result.
  for (std::size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<BYTE>(i * 7);
  ASSERT_EQ(set(HKEY_CURRENT_USER, "Blob", REG_BINARY, data), ERROR_SUCCESS);
  std::istringstream lines(readFile(userFile()));
  // 300 bytes take about 900 characters with their commas, so this can only hold if the list is
  // broken over many lines.
  for (std::string line; std::getline(lines, line);)
    EXPECT_LE(line.size(), 80u) << line;
  kyRegReload();
  DWORD type = 0;
  Bytes read;
  ASSERT_EQ(query(HKEY_CURRENT_USER, "Blob", type, read), ERROR_SUCCESS);
  EXPECT_EQ(read, data);
}

// The whole file, byte for byte: keys in name order with parents first and
// each key's full path, values in the order set, names quoted, a long list
// wrapped from the name's column.
TEST_F(KyWinRegistryTest, WritesTheWholeFileKeysInOrderAndListsWrapped)
{
  ASSERT_EQ(set(HKEY_CURRENT_USER, "", REG_SZ, textBytes("top")), ERROR_SUCCESS);
  // Deep is created before "a" and Cold to show that the order of creation doesn't count. The file
  // lists "a" before "B" although "B" has the smaller character code, because names are sorted
  // without regard to case.
  HKEY b = create(HKEY_CURRENT_USER, "Software\\B\\Deep");
  ASSERT_EQ(set(b, "Say \"hi\"\\now", REG_SZ, textBytes("C:\\x \"y\"")), ERROR_SUCCESS);
  kyRegCloseKey(b);
  HKEY a = create(HKEY_CURRENT_USER, "Software\\a");
  ASSERT_EQ(set(a, "Count", REG_DWORD, Bytes{0x2a, 0, 0, 0}), ERROR_SUCCESS);
  // The name's column takes 6 characters ("@=hex:"), 24 bytes take 72 and the backslash one, 79 in
  // all. A 25th byte would pass 80, so the last six go to the next line.
  ASSERT_EQ(set(a, "", REG_BINARY, Bytes(30, 0xab)), ERROR_SUCCESS);
  kyRegCloseKey(a);
  // A key without values still gets its own heading in the file, and so do Software and B, which
  // were made only on the way to deeper keys.
  kyRegCloseKey(create(HKEY_CURRENT_USER, "Software\\B\\Cold"));
  EXPECT_EQ(readFile(userFile()),
            "Windows Registry Editor Version 5.00\n"
            "\n[HKEY_CURRENT_USER]\n"
            "@=\"top\"\n"
            "\n[HKEY_CURRENT_USER\\Software]\n"
            "\n[HKEY_CURRENT_USER\\Software\\a]\n"
            "\"Count\"=dword:0000002a\n"
            "@=hex:ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,ab,\\\n"
            "  ab,ab,ab,ab,ab,ab\n"
            "\n[HKEY_CURRENT_USER\\Software\\B]\n"
            "\n[HKEY_CURRENT_USER\\Software\\B\\Cold]\n"
            "\n[HKEY_CURRENT_USER\\Software\\B\\Deep]\n"
            "\"Say \\\"hi\\\"\\\\now\"=\"C:\\\\x \\\"y\\\"\"\n");
}

TEST_F(KyWinRegistryTest, QueryReportsSizesAndTooSmallBuffers)
{
  ASSERT_EQ(set(HKEY_CURRENT_USER, "Name", REG_SZ, textBytes("abcdef")), ERROR_SUCCESS);
  DWORD type = 0;
  DWORD size = 0;
  EXPECT_EQ(kyRegQueryValue(HKEY_CURRENT_USER, "Name", &type, nullptr, &size), ERROR_SUCCESS);
  // Six letters and the terminator: sizes of values count the zero byte.
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(type, REG_SZ);

  BYTE small[3] = {1, 2, 3};
  size = sizeof small;
  // With three bytes of room for seven, the call reports the size needed and copies nothing, so a
  // caller can't take a cut text for the whole one.
  EXPECT_EQ(kyRegQueryValue(HKEY_CURRENT_USER, "Name", &type, small, &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(small[0], 1) << "a too small buffer is left alone";

  // A buffer without a size is refused, since nothing tells how much it can hold.
  EXPECT_EQ(kyRegQueryValue(HKEY_CURRENT_USER, "Name", nullptr, small, nullptr),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(kyRegQueryValue(HKEY_CURRENT_USER, "Missing", &type, nullptr, &size),
            ERROR_FILE_NOT_FOUND);
  // A name is written on one line of the file, so a newline in it is refused when the value is set
  // and not found out at the next read.
  EXPECT_EQ(kyRegSetValue(HKEY_CURRENT_USER, "Bad\nName", REG_SZ, small, 1),
            ERROR_INVALID_PARAMETER);
  EXPECT_EQ(kyRegSetValue(HKEY_CURRENT_USER, "NoData", REG_BINARY, nullptr, 4),
            ERROR_INVALID_PARAMETER);
}

TEST_F(KyWinRegistryTest, EnumeratesKeysByNameAndValuesInOrderSet)
{
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Qor");
  for (const char* name : {"beta", "Alpha", "gamma", "ALPHA2"})
    kyRegCloseKey(create(key, name));
  // Compared without case, "Alpha" is the start of "ALPHA2" and comes first. By plain character
  // codes "ALPHA2" would lead, because 'L' is smaller than 'l'.
  EXPECT_EQ(subKeys(key), (std::vector<std::string>{"Alpha", "ALPHA2", "beta", "gamma"}));

  for (const char* name : {"z", "a", "m"})
    ASSERT_EQ(set(key, name, REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  const char* expected[] = {"z", "a", "m"};
  char name[8];
  for (DWORD i = 0; i < 3; ++i) {
    // As with keys, the size goes in as the room in the buffer and comes out as the name's length,
    // so it is set afresh for each value.
    DWORD nameSize = sizeof name;
    DWORD type = 0;
    ASSERT_EQ(kyRegEnumValue(key, i, name, &nameSize, &type, nullptr, nullptr), ERROR_SUCCESS);
    EXPECT_STREQ(name, expected[i]);
    // On success the length leaves out the terminator, unlike the size of a value's data.
    EXPECT_EQ(nameSize, 1u);
    EXPECT_EQ(type, REG_DWORD);
  }
  DWORD nameSize = sizeof name;
  EXPECT_EQ(kyRegEnumValue(key, 3, name, &nameSize, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
  // There are four sub keys, so index 4 is the first one past the end.
  EXPECT_EQ(kyRegEnumKey(key, 4, name, &nameSize), ERROR_NO_MORE_ITEMS);

  nameSize = 3; // "ALPHA2" needs 7 with its terminator
  // When the room is too small the size comes back with the terminator counted, ready to be used
  // for the next buffer. On success the same name would report 6.
  EXPECT_EQ(kyRegEnumKey(key, 1, name, &nameSize), ERROR_MORE_DATA);
  EXPECT_EQ(nameSize, 7u);
  kyRegCloseKey(key);
}

TEST_F(KyWinRegistryTest, NamesIgnoreCaseAndKeepTheirFirstCase)
{
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Kymotex\\Kymo");
  ASSERT_EQ(set(key, "Width", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  // This must replace the value just set and not add a second one. The enumeration below finds a
  // single value, with the newer data under the older spelling.
  ASSERT_EQ(set(key, "WIDTH", REG_DWORD, Bytes{2, 0, 0, 0}), ERROR_SUCCESS);
  kyRegCloseKey(key);

  HKEY again = nullptr;
  DWORD disposition = 0;
  // KEY_READ is enough here because the whole path exists already and nothing has to be created;
  // the disposition confirms it.
  ASSERT_EQ(
      kyRegCreateKey(HKEY_CURRENT_USER, "SOFTWARE\\kymotex\\KYMO", KEY_READ, &again, &disposition),
      ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
  DWORD type = 0;
  Bytes data;
  ASSERT_EQ(query(again, "width", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, (Bytes{2, 0, 0, 0}));
  char name[16];
  DWORD nameSize = sizeof name;
  ASSERT_EQ(kyRegEnumValue(again, 0, name, &nameSize, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_STREQ(name, "Width");
  EXPECT_EQ(kyRegEnumValue(again, 1, name, &nameSize, nullptr, nullptr, nullptr),
            ERROR_NO_MORE_ITEMS);
  kyRegCloseKey(again);
  // Had the path in capitals made a key of its own, a second root entry would show here.
  EXPECT_EQ(subKeys(HKEY_CURRENT_USER), std::vector<std::string>{"Software"});
}

TEST_F(KyWinRegistryTest, DeletesOnlyKeysWithoutSubKeys)
{
  kyRegCloseKey(create(HKEY_CURRENT_USER, "Software\\A\\B"));
  HKEY b = nullptr;
  // This handle stays open while its key is deleted below, to see what a holder of such a handle
  // is told.
  ASSERT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Software\\A\\B", KEY_ALL_ACCESS, &b), ERROR_SUCCESS);

  // A key with sub keys is refused and left whole, so a tree has to be deleted from its leaves
  // upwards. Once B is gone, the same call for A succeeds.
  EXPECT_EQ(kyRegDeleteKey(HKEY_CURRENT_USER, "Software\\A"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(kyRegDeleteKey(HKEY_CURRENT_USER, "Software\\A\\Missing"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(kyRegDeleteKey(HKEY_CURRENT_USER, "Software\\Missing\\B"), ERROR_FILE_NOT_FOUND);
  // An empty path would mean the root itself, which can't be deleted.
  EXPECT_EQ(kyRegDeleteKey(HKEY_CURRENT_USER, ""), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(kyRegDeleteKey(HKEY_CURRENT_USER, "software\\a\\b"), ERROR_SUCCESS);
  EXPECT_EQ(kyRegDeleteKey(HKEY_CURRENT_USER, "Software\\A"), ERROR_SUCCESS);

  // A handle to a deleted key says so instead of writing into nowhere.
  EXPECT_EQ(set(b, "x", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_KEY_DELETED);
  // The handle outlives its key and still has to be closed by its owner.
  EXPECT_EQ(kyRegCloseKey(b), ERROR_SUCCESS);

  kyRegReload();
  HKEY gone = nullptr;
  // After the reload the answer comes from the file, so the deletion was written and not just made
  // in memory.
  EXPECT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Software\\A", KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(gone, nullptr);
}

TEST_F(KyWinRegistryTest, DeletesValues)
{
  ASSERT_EQ(set(HKEY_CURRENT_USER, "a", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  EXPECT_EQ(kyRegDeleteValue(HKEY_CURRENT_USER, "A"), ERROR_SUCCESS);
  // The first delete found the value by another case; the second one has nothing left to find and
  // must say so.
  EXPECT_EQ(kyRegDeleteValue(HKEY_CURRENT_USER, "a"), ERROR_FILE_NOT_FOUND);
  kyRegReload();
  DWORD size = 0;
  EXPECT_EQ(kyRegQueryValue(HKEY_CURRENT_USER, "a", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(KyWinRegistryTest, HonoursAccessRights)
{
  // The key has to exist first, so that the refusals below can come only from the rights and not
  // from a missing key.
  kyRegCloseKey(create(HKEY_CURRENT_USER, "Software"));
  HKEY readOnly = nullptr;
  ASSERT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Software", KEY_READ, &readOnly), ERROR_SUCCESS);
  HKEY child = nullptr;
  EXPECT_EQ(set(readOnly, "x", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_ACCESS_DENIED);
  // The right that counts is that of the parent handle. Asking for no more than KEY_READ on the
  // new key doesn't help.
  EXPECT_EQ(kyRegCreateKey(readOnly, "New", KEY_READ, &child), ERROR_ACCESS_DENIED);
  // "x" doesn't exist yet, so this also shows the order of the checks: rights come before the
  // search, or the answer would be ERROR_FILE_NOT_FOUND.
  EXPECT_EQ(kyRegDeleteValue(readOnly, "x"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(child, nullptr);

  HKEY writeOnly = nullptr;
  ASSERT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Software", KEY_SET_VALUE, &writeOnly), ERROR_SUCCESS);
  EXPECT_EQ(set(writeOnly, "x", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  DWORD size = 0;
  // The value is there, as the next call through the other handle shows. Rights belong to the
  // handle, while both handles see the same key.
  EXPECT_EQ(kyRegQueryValue(writeOnly, "x", nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
  EXPECT_EQ(kyRegQueryValue(readOnly, "x", nullptr, nullptr, &size), ERROR_SUCCESS);
  char name[8];
  DWORD nameSize = sizeof name;
  EXPECT_EQ(kyRegEnumKey(writeOnly, 0, name, &nameSize), ERROR_ACCESS_DENIED);
  kyRegCloseKey(readOnly);
  kyRegCloseKey(writeOnly);
}

TEST_F(KyWinRegistryTest, RejectsStaleAndBadHandlesAndPaths)
{
  HKEY key = create(HKEY_CURRENT_USER, "Software");
  EXPECT_EQ(kyRegCloseKey(key), ERROR_SUCCESS);
  // Closing twice is reported and does no harm; the first close already ended the handle.
  EXPECT_EQ(kyRegCloseKey(key), ERROR_INVALID_HANDLE);
  // The roots are fixed handles that nobody opens, so closing one is accepted.
  EXPECT_EQ(kyRegCloseKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);

  key = create(HKEY_CURRENT_USER, "Software");
  // The reload ends every handle opened before it. The stale one must be recognised, not followed
  // to a key that is no longer there.
  kyRegReload();
  DWORD size = 0;
  EXPECT_EQ(kyRegQueryValue(key, "x", nullptr, nullptr, &size), ERROR_INVALID_HANDLE);

  HKEY result = nullptr;
  // An empty name in the middle, at the start and at the end, and a control character. Each is
  // refused before a handle is given out, so result stays null.
  for (const char* path : {"a\\\\b", "\\a", "a\\", "a\tb"}) {
    SCOPED_TRACE(path);
    EXPECT_EQ(kyRegCreateKey(HKEY_CURRENT_USER, path, KEY_ALL_ACCESS, &result),
              ERROR_INVALID_PARAMETER);
    EXPECT_EQ(result, nullptr);
  }
  EXPECT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "x", KEY_READ, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(KyWinRegistryTest, KeysAndRootsPersistSeparately)
{
  // Neither key holds a value; they must survive the reload on their headings alone.
  kyRegCloseKey(create(HKEY_CURRENT_USER, "Software\\Empty\\Key"));
  HKEY machine = create(HKEY_LOCAL_MACHINE, "Software\\Kymotex");
  ASSERT_EQ(set(machine, "Shared", REG_SZ, textBytes("machine")), ERROR_SUCCESS);
  kyRegCloseKey(machine);

  kyRegReload();
  HKEY key = nullptr;
  EXPECT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Software\\Empty\\Key", KEY_READ, &key), ERROR_SUCCESS);
  kyRegCloseKey(key);
  // Kymotex was made below the machine root only. Finding it here would mean that the two roots
  // share their keys.
  EXPECT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Software\\Kymotex", KEY_READ, &key),
            ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(kyRegOpenKey(HKEY_LOCAL_MACHINE, "Software\\Kymotex", KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  Bytes data;
  EXPECT_EQ(query(key, "shared", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, textBytes("machine"));
  kyRegCloseKey(key);
  EXPECT_TRUE(fs::exists(mDir / "HKEY_LOCAL_MACHINE.reg"));
}

TEST_F(KyWinRegistryTest, WritesLeaveNoTemporaryFile)
{
  for (int i = 0; i < 5; ++i)
    ASSERT_EQ(set(HKEY_CURRENT_USER, "n", REG_DWORD, Bytes{BYTE(i), 0, 0, 0}), ERROR_SUCCESS);
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(mDir))
    files.push_back(entry.path().filename().string());
  // A name left over from any of the five writes would make the list longer. With one entry the
  // order in which the folder is read doesn't matter.
  EXPECT_EQ(files, std::vector<std::string>{"HKEY_CURRENT_USER.reg"});
}

TEST_F(KyWinRegistryTest, AFailedWriteChangesNothing)
{
  // A folder below a plain file can never be created.
  writeFile(mDir / "plain", "x");
  // The folder's parent is a plain file, so creating it fails for any user, even one whom file
  // permissions don't stop.
  useFolder(mDir / "plain" / "qor");
  EXPECT_EQ(set(HKEY_CURRENT_USER, "n", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_CANTWRITE);
  DWORD size = 0;
  // The refused value must not linger in memory either, or the program would see a setting that is
  // lost at its end.
  EXPECT_EQ(kyRegQueryValue(HKEY_CURRENT_USER, "n", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
  HKEY key = nullptr;
  EXPECT_EQ(kyRegCreateKey(HKEY_CURRENT_USER, "Software\\Qor", KEY_ALL_ACCESS, &key),
            ERROR_CANTWRITE);
  EXPECT_EQ(key, nullptr);
  // The path has two levels, and both have to be taken back when the write fails.
  EXPECT_TRUE(subKeys(HKEY_CURRENT_USER).empty());
}

TEST_F(KyWinRegistryTest, ABatchIsReadBackAtOnceAndWrittenWhenTheLastBatchEnds)
{
  // Batches nest: two begins need two ends, and only the outermost end writes.
  kyRegBeginBatch();
  kyRegBeginBatch();
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Kymotex");
  ASSERT_EQ(set(key, "Units", REG_SZ, textBytes("mm")), ERROR_SUCCESS);
  // A second root changes in the same batch, so the end has to write both files.
  ASSERT_EQ(set(HKEY_LOCAL_MACHINE, "Shared", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  DWORD type = 0;
  Bytes data;
  EXPECT_EQ(query(key, "Units", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, textBytes("mm"));
  EXPECT_EQ(kyRegCloseKey(key), ERROR_SUCCESS);
  // Closing the key is no reason to write while a batch is open.
  EXPECT_FALSE(fs::exists(userFile()));

  EXPECT_EQ(kyRegEndBatch(), ERROR_SUCCESS);
  EXPECT_FALSE(fs::exists(userFile())) << "an inner batch wrote";
  EXPECT_EQ(kyRegEndBatch(), ERROR_SUCCESS);
  EXPECT_NE(readFile(userFile()).find("\"Units\"=\"mm\""), std::string::npos);
  EXPECT_NE(readFile(mDir / "HKEY_LOCAL_MACHINE.reg").find("\"Shared\"=dword:00000001"),
            std::string::npos);
  // An end without a begin is refused, so a surplus call can't upset the count for a later batch.
  EXPECT_EQ(kyRegEndBatch(), ERROR_INVALID_PARAMETER);

  // Past the batch each change is written at once again.
  ASSERT_EQ(set(HKEY_CURRENT_USER, "After", REG_DWORD, Bytes{2, 0, 0, 0}), ERROR_SUCCESS);
  EXPECT_NE(readFile(userFile()).find("\"After\"=dword:00000002"), std::string::npos);
}

TEST_F(KyWinRegistryTest, AFlushWritesTheBatchSoFarForTheNextProgram)
{
  // Declared first, the batch stays open until the test returns, so everything below happens
  // inside it.
  const KyRegBatch batch;
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Kymotex");
  ASSERT_EQ(set(key, "Flushed", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  EXPECT_EQ(kyRegFlushKey(key), ERROR_SUCCESS);
  kyRegCloseKey(key);
  EXPECT_EQ(kyRegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS) << "nothing left to write";
  kyRegReload();
  DWORD size = 0;
  EXPECT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Software\\Kymotex", KEY_READ, &key), ERROR_SUCCESS);
  EXPECT_EQ(kyRegQueryValue(key, "Flushed", nullptr, nullptr, &size), ERROR_SUCCESS);
  kyRegCloseKey(key);
}

// A failed write at the batch's end takes back every change made since the
// last write, whatever it was, and handles to keys it had created say so.
TEST_F(KyWinRegistryTest, ABatchThatCannotBeWrittenUndoesItsChangesOnly)
{
  HKEY key = create(HKEY_CURRENT_USER, "Software\\Kymotex");
  ASSERT_EQ(set(key, "Kept", REG_SZ, textBytes("old")), ERROR_SUCCESS);
  ASSERT_EQ(set(key, "Removed", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  kyRegCloseKey(create(HKEY_CURRENT_USER, "Software\\Doomed"));
  // Taken after the setup and before the batch; the file must equal this text again when the batch
  // has failed.
  const std::string written = readFile(userFile());

  // From here on one change of each kind is made: a value replaced, added and removed, a key
  // deleted, and two levels of keys created with a value inside.
  kyRegBeginBatch();
  ASSERT_EQ(set(key, "Kept", REG_SZ, textBytes("new")), ERROR_SUCCESS);
  ASSERT_EQ(set(key, "Added", REG_DWORD, Bytes{2, 0, 0, 0}), ERROR_SUCCESS);
  ASSERT_EQ(kyRegDeleteValue(key, "Removed"), ERROR_SUCCESS);
  ASSERT_EQ(kyRegDeleteKey(HKEY_CURRENT_USER, "Software\\Doomed"), ERROR_SUCCESS);
  HKEY created = create(HKEY_CURRENT_USER, "Software\\Kymotex\\New\\Deeper");
  ASSERT_EQ(set(created, "Inside", REG_DWORD, Bytes{3, 0, 0, 0}), ERROR_SUCCESS);
  // The folder turns into a plain file, which no write can pass.
  const fs::path moved = mDir.string() + ".moved";
  // The new name lies beside the old one, so this is a plain rename and the written file moves
  // along unharmed. It is put back below before anything is read from it.
  fs::rename(mDir, moved);
  writeFile(mDir, "x");
  EXPECT_EQ(kyRegEndBatch(), ERROR_CANTWRITE);
  fs::remove(mDir);
  fs::rename(moved, mDir);

  DWORD type = 0;
  Bytes data;
  EXPECT_EQ(query(key, "Kept", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, textBytes("old"));
  // A removed value has to come back too, and behind "Kept", where it stood. Adding and replacing
  // are undone by the same rule.
  EXPECT_EQ(query(key, "Removed", type, data), ERROR_SUCCESS);
  EXPECT_EQ(query(key, "Added", type, data), ERROR_FILE_NOT_FOUND);
  char name[16];
  DWORD size = sizeof name;
  EXPECT_EQ(kyRegEnumValue(key, 0, name, &size, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(std::string(name, size), "Kept") << "values keep their order";
  EXPECT_TRUE(subKeys(key).empty());
  // Software was written before the batch and stays; only what the batch itself had made is taken
  // away.
  EXPECT_EQ(subKeys(HKEY_CURRENT_USER), std::vector<std::string>{"Software"});
  // "key" was opened before the batch and still works, while this handle's key was undone and
  // counts as deleted.
  EXPECT_EQ(query(created, "Inside", type, data), ERROR_KEY_DELETED);
  kyRegCloseKey(created);
  kyRegCloseKey(key);
  EXPECT_EQ(readFile(userFile()), written);
  HKEY doomed = nullptr;
  EXPECT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Software\\Doomed", KEY_READ, &doomed), ERROR_SUCCESS);
  kyRegCloseKey(doomed);
}

TEST_F(KyWinRegistryTest, ADeferredChangeWaitsForTheNextWrite)
{
  {
    // Changes made while this object lives are kept in memory, and its end doesn't write them, in
    // contrast to a batch.
    const KyRegDeferredWrites deferred;
    kyRegCloseKey(create(HKEY_CURRENT_USER, "Software\\Defaults"));
    ASSERT_EQ(set(HKEY_CURRENT_USER, "Filled", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
  }
  EXPECT_FALSE(fs::exists(userFile())) << "written when its scope ended";
  DWORD size = 0;
  EXPECT_EQ(kyRegQueryValue(HKEY_CURRENT_USER, "Filled", nullptr, nullptr, &size), ERROR_SUCCESS);
  // An ordinary change outside the scope is written at once and takes the waiting ones with it, so
  // all of them are in the file read next.
  ASSERT_EQ(set(HKEY_CURRENT_USER, "Typed", REG_DWORD, Bytes{2, 0, 0, 0}), ERROR_SUCCESS);
  const std::string file = readFile(userFile());
  EXPECT_NE(file.find("\"Filled\"=dword:00000001"), std::string::npos) << file;
  EXPECT_NE(file.find("[HKEY_CURRENT_USER\\Software\\Defaults]"), std::string::npos) << file;
}

// What a program that stops without warning had flushed is there for the
// next one; only the batch since is lost. One that reloads the registry, as
// a restart does, writes all first. (The child leaves by _exit: the test
// program's own end would remove its folders.)
TEST_F(KyWinRegistryTest, AProgramStoppedInABatchLosesOnlyWhatItHadNotFlushed)
{
  for (const bool stopped : {true, false}) {
    SCOPED_TRACE(stopped ? "stopped" : "reloaded");
    // The child works on a copy of this process's memory. What it changes reaches the parent
    // through the file alone, which is why the parent reloads before it looks.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      kyRegBeginBatch();
      set(HKEY_CURRENT_USER, "Flushed", REG_DWORD, Bytes{1, 0, 0, 0});
      kyRegFlushKey(HKEY_CURRENT_USER);
      set(HKEY_CURRENT_USER, "Pending", REG_DWORD, Bytes{2, 0, 0, 0});
      if (!stopped)
        kyRegReload();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    kyRegReload();
    DWORD size = 0;
    EXPECT_EQ(kyRegQueryValue(HKEY_CURRENT_USER, "Flushed", nullptr, nullptr, &size),
              ERROR_SUCCESS);
    // The batch is still open when the child leaves, so "Pending" is lost if the child just stops.
    // It is kept if the child reloads first, because the reload writes what is waiting.
    EXPECT_EQ(kyRegQueryValue(HKEY_CURRENT_USER, "Pending", nullptr, nullptr, &size),
              stopped ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS);
    // Without the file, the second round finds only what its own child has written.
    fs::remove(userFile());
  }
}

TEST_F(KyWinRegistryTest, ReadsHandWrittenFiles)
{
  // Covers what other editors may leave: a byte order mark, carriage returns, blank lines, a
  // comment, a list continued on an indented line and a dword with fewer than eight digits in a
  // capital letter. The reader must accept these although the writer produces none of them.
  writeFile(userFile(), "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                        "\r\n"
                        "; settings of the family\r\n"
                        "[HKEY_CURRENT_USER\\Software\\Qor]\r\n"
                        "@=\"default\"\r\n"
                        "\"List\"=hex(7):61,00,\\\r\n"
                        "  62,00,00\r\n"
                        "\"Count\"=dword:A\r\n");
  kyRegReload();
  HKEY key = nullptr;
  ASSERT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Software\\Qor", KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  Bytes data;
  // A null name asks for the default value, the one written as @ in the file.
  EXPECT_EQ(query(key, nullptr, type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, textBytes("default"));
  EXPECT_EQ(query(key, "List", type, data), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_MULTI_SZ);
  // Two bytes come from the first line and three from the continued one; the indent between them
  // must not count.
  EXPECT_EQ(data, (Bytes{'a', 0, 'b', 0, 0}));
  EXPECT_EQ(query(key, "Count", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, (Bytes{10, 0, 0, 0}));
  kyRegCloseKey(key);
}

// A text that must be refused, and the line number the message must give for it.
struct DamageCase {
  const char* name;
  std::string text;
  int line;
};

std::string repeated(std::string_view piece, std::size_t times)
{
  std::string out;
  for (std::size_t i = 0; i < times; ++i)
    out += piece;
  return out;
}

// Has to stand above the table: both are set up at run time in the order they are written, and the
// table copies this string.
const std::string kHeader = "Windows Registry Editor Version 5.00\n";

// Each text breaks one rule. The deep key has 513 levels, one more than
// KeysNestAsDeepAsTheFileMayHoldAndNoDeeper can create. In the joined line each piece is short and
// only the sum, some 1.2 million characters, is too long; the number reported is that of the line
// where it began. "100" is more than a byte holds, and 123456789 has nine digits where a dword has
// eight at most.
const DamageCase kDamageCases[] = {
    {"deepKey", kHeader + "[HKEY_CURRENT_USER" + repeated("\\k", 513) + "]\n", 2},
    {"longLine", kHeader + "[HKEY_CURRENT_USER\\A]\n\"a\"=\"" + std::string(2 << 20, 'x') + "\"\n",
     3},
    {"longJoinedLine",
     kHeader + "[HKEY_CURRENT_USER\\A]\n\"a\"=hex:" + repeated("00,\\\n", 400000) + "00\n", 3},
    {"header", "REGEDIT4\n[HKEY_CURRENT_USER\\A]\n", 1},
    {"escape", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"x\\n\"\n", 3},
    {"hex", "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:0g\n", 4},
    {"longHex", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=hex:100\n", 3},
    {"dword",
     "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=dword:123456789\n", 3},
    {"unterminated", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\n\"a\"=\"x\n",
     3},
    {"otherRoot", "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n", 2},
    {"noKey", "Windows Registry Editor Version 5.00\n\"a\"=\"x\"\n", 2},
    {"garbage", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A]\nhello\n", 3},
    {"emptyName", "Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\A\\\\B]\n", 2},
};

TEST_F(KyWinRegistryTest, DamagedFileIsKeptAsideAndTheRootStartsEmpty)
{
  for (const auto& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    // Each case starts with an empty folder, since the files kept aside are counted below.
    fs::remove_all(mDir);
    fs::create_directories(mDir);
    writeFile(userFile(), c.text);
    kyRegReload();
    ::testing::internal::CaptureStderr();
    // The reload itself reads nothing yet: the file is read, and its message printed, at this
    // first use of the root, within the capture.
    EXPECT_TRUE(subKeys(HKEY_CURRENT_USER).empty());
    const std::string message = ::testing::internal::GetCapturedStderr();
    const std::string where = userFile().string() + ":" + std::to_string(c.line) + ":";
    EXPECT_NE(message.find(where), std::string::npos) << message;
    // One newline means one message, so the file isn't read and reported again.
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;

    // The damaged text survives untouched under another name, also after a write.
    ASSERT_EQ(set(HKEY_CURRENT_USER, "fresh", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(mDir))
      if (entry.path().filename().string().starts_with("HKEY_CURRENT_USER.reg.damaged-"))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_NE(message.find(kept[0].string()), std::string::npos) << message;
    EXPECT_EQ(readFile(kept[0]), c.text);
    // The new file must start from the empty root and not carry over values that were read before
    // the damage was met.
    EXPECT_EQ(readFile(userFile()).find("\"a\""), std::string::npos);
  }
}

TEST_F(KyWinRegistryTest, AFileThatIsNoPlainFileIsRefusedAndNeverWritten)
{
  const struct {
    const char* name;
    std::function<void(const fs::path&)> make;
  } cases[] = {
      {"folder", [](const fs::path& file) { fs::create_directory(file); }},
      {"fifo", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(mDir);
    fs::create_directories(mDir);
    c.make(userFile());
    kyRegReload();
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(subKeys(HKEY_CURRENT_USER).empty());
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("cannot read " + userFile().string()), std::string::npos) << message;
    EXPECT_NE(set(HKEY_CURRENT_USER, "fresh", REG_DWORD, Bytes{1, 0, 0, 0}), ERROR_SUCCESS);
    // A write that puts a finished file in place by renaming could replace the fifo, so the
    // failing status alone isn't enough.
    EXPECT_FALSE(fs::is_regular_file(userFile()));
  }
}

TEST_F(KyWinRegistryTest, KeysNestAsDeepAsTheFileMayHoldAndNoDeeper)
{
  // One "k" and 511 more make 512 levels, the deepest that is accepted.
  const std::string deepest = "k" + repeated("\\k", 511);
  HKEY key = create(HKEY_CURRENT_USER, deepest.c_str());
  ASSERT_EQ(set(key, "v", REG_DWORD, Bytes{7, 0, 0, 0}), ERROR_SUCCESS);
  HKEY deeper = nullptr;
  // The path given is just one name long. It is refused because the depth is counted from the root
  // and not from the handle.
  EXPECT_EQ(kyRegCreateKey(key, "k", KEY_ALL_ACCESS, &deeper), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(deeper, nullptr);
  kyRegCloseKey(key);

  // What was written reads back, so a start after it finds the key and its value.
  kyRegReload();
  ASSERT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, deepest.c_str(), KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0;
  Bytes data;
  EXPECT_EQ(query(key, "v", type, data), ERROR_SUCCESS);
  EXPECT_EQ(data, (Bytes{7, 0, 0, 0}));
  kyRegCloseKey(key);
}

/// Which folder the settings are kept in, from the variables a user's
/// environment holds (null: unset).
struct SettingsFolderCase {
  const char* name;
  const char* registryDir;
  const char* configHome;
  const char* expected;
};

// Changes variables that the whole process shares, so it notes them before each test and puts them
// back after it.
class KyWinSettingsFolderTest : public ::testing::TestWithParam<SettingsFolderCase> {
protected:
  static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "QOR_REGISTRY_DIR"};
  void SetUp() override
  {
    for (const char* name : kVariables) {
      // A variable that is unset and one that is empty are different cases here, so the optional
      // keeps them apart. The text is copied because the pointer from getenv may not survive a
      // later setenv.
      const char* value = std::getenv(name);
      mSaved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override
  {
    // A pointer that is null unsets the variable; setting it to an empty text would not bring back
    // the old state.
    for (const auto& [name, value] : mSaved)
      value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    kyRegReload();
  }
  static void put(const char* name, const char* value)
  {
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  std::vector<std::pair<const char*, std::optional<std::string>>> mSaved;
};

// HOME is the same in every case, so the expected folder depends on the other two variables. The
// registry's own variable comes first, then an absolute XDG_CONFIG_HOME with "qor" added, then
// .config/qor below HOME.
TEST_P(KyWinSettingsFolderTest, TheEnvironmentNamesTheFolder)
{
  const SettingsFolderCase& c = GetParam();
  put("HOME", "/home/user");
  put("QOR_REGISTRY_DIR", c.registryDir);
  put("XDG_CONFIG_HOME", c.configHome);
  // The folder is worked out anew only after a reload, so it must follow the last change of a
  // variable.
  kyRegReload();
  EXPECT_STREQ(kyRegDirectory(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Environment, KyWinSettingsFolderTest,
    ::testing::Values(
        SettingsFolderCase{"RegistryDirWins", "/work/settings", "/home/user/cfg", "/work/settings"},
        SettingsFolderCase{"ConfigHomeHoldsIt", nullptr, "/home/user/cfg", "/home/user/cfg/qor"},
        SettingsFolderCase{"EmptyRegistryDirIsNone", "", "/home/user/cfg", "/home/user/cfg/qor"},
        SettingsFolderCase{"RelativeConfigHomeIsPassedOver", nullptr, "cfg",
                           "/home/user/.config/qor"},
        SettingsFolderCase{"EmptyConfigHomeIsNone", nullptr, "", "/home/user/.config/qor"},
        SettingsFolderCase{"HomeWithoutEither", nullptr, nullptr, "/home/user/.config/qor"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

// Every test program, run by CTest or by hand, works in settings and a home
// folder of its own, which it was given before the first test ran.
TEST(KyWinTestSettings, ATestProgramNeverReachesThePersonsSettings)
{
  // The user database gives the real home folder whatever HOME says, so the two can be compared.
  const passwd* person = getpwuid(getuid());
  ASSERT_NE(person, nullptr);
  const fs::path personsHome = person->pw_dir;
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  // Links are resolved on both sides, so another spelling of the same folder can't pass as a
  // different one. The weak form also accepts a path that doesn't exist.
  EXPECT_NE(fs::weakly_canonical(home), fs::weakly_canonical(personsHome));
  // The settings lie in the folder made for the program or suite, beside
  // that home folder, or in a folder in memory made for the program alone.
  const fs::path settings = kyRegDirectory();
  const fs::path given = fs::path(home).parent_path();
  // Compares name by name and not by characters: /tmp/a holds /tmp/a/b but not /tmp/ab. The folder
  // is a prefix when all its names were matched.
  const auto inside = [&settings](const fs::path& folder) {
    return std::ranges::mismatch(folder, settings).in1 == folder.end();
  };
  EXPECT_TRUE(inside(given) || settings.filename().string().starts_with("qor-settings-"))
      << settings;
  EXPECT_NE(settings, personsHome / ".config" / "qor");
}

} // namespace
