// QorRegistryInfoTest.cpp - typed settings below a registry location, and
// the plain key access classes.
#include "QorRegistryInfo.h"
#include "KyDbHostApplicationServices.h"
#include "KyWinUser.h"
#include "QorRegistryAccess.h"
#include "QorTestRegistryDir.h"
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

// Tests hand kKeyPath and the name "QorTestApp" to QorRegistryInfo and look for the outcome under
// kAppKey. The second literal is the full location spelled out, so the two have to change
// together.
const std::string kKeyPath = "Kymotex\\QOR\\4.0";
const std::string kAppKey = "Software\\Kymotex\\QOR\\4.0\\QorTestApp";

/// Each test gets its own registry folder, read afresh.
class QorRegistryTest : public ::testing::Test {
protected:
  // Reads in two passes: a query without a buffer yields the type and size, then a second one
  // fills a vector of that size. When the key or value is missing the result is nullopt and type
  // is no guide, so callers test the result first.
  static std::optional<std::vector<BYTE>> rawAt(HKEY root, const std::string& path,
                                                const std::string& name, DWORD& type)
  {
    HKEY opened = nullptr;
    if (kyRegOpenKey(root, path.c_str(), KEY_READ, &opened) != ERROR_SUCCESS)
      return std::nullopt;
    // Owns the handle from here on, so the early return below needs no close call.
    const KyRegKeyPtr key(opened);
    DWORD size = 0;
    if (kyRegQueryValue(opened, name.c_str(), &type, nullptr, &size) != ERROR_SUCCESS)
      return std::nullopt;
    std::vector<BYTE> data(size);
    kyRegQueryValue(opened, name.c_str(), &type, data.data(), &size);
    return data;
  }
  static std::optional<DWORD> dwordAt(HKEY root, const std::string& path, const std::string& name)
  {
    DWORD type = 0;
    const auto data = rawAt(root, path, name, type);
    // A wrong type or length gives the same nullopt as a missing value, so an expected number also
    // proves how it was stored.
    if (!data || type != REG_DWORD || data->size() != 4)
      return std::nullopt;
    // The lowest byte comes first: {1, 2, 0, 0} gives 1 + 2 * 256 = 513. The top byte is cast
    // before its shift because a promoted int would run into the sign bit from 128 upwards.
    return DWORD((*data)[0] | (*data)[1] << 8 | (*data)[2] << 16 | DWORD((*data)[3]) << 24);
  }
  static std::optional<std::string> textAt(HKEY root, const std::string& path,
                                           const std::string& name)
  {
    DWORD type = 0;
    const auto data = rawAt(root, path, name, type);
    // An empty value has no terminator to drop, and end() - 1 below would then step before
    // begin().
    if (!data || type != REG_SZ || data->empty())
      return std::nullopt;
    return std::string(data->begin(), data->end() - 1);
  }
  static bool keyAt(HKEY root, const std::string& path)
  {
    HKEY key = nullptr;
    // The close runs only after a successful open. Opening does not create the key, so a probe
    // leaves nothing behind that a later check could find.
    return kyRegOpenKey(root, path.c_str(), KEY_READ, &key) == ERROR_SUCCESS &&
           kyRegCloseKey(key) == ERROR_SUCCESS;
  }
  // Writes straight through the key functions, without QorRegistryInfo, so a test can plant values
  // that class would not write. A failed ASSERT_EQ leaves just this function; the calling test
  // goes on.
  static void put(HKEY root, const std::string& path, const std::string& name, DWORD type,
                  std::vector<BYTE> data)
  {
    HKEY key = nullptr;
    ASSERT_EQ(kyRegCreateKey(root, path.c_str(), KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(kyRegSetValue(key, name.c_str(), type, data.data(), DWORD(data.size())),
              ERROR_SUCCESS);
    kyRegCloseKey(key);
  }
  static void putDword(HKEY root, const std::string& path, const std::string& name, BYTE value)
  {
    // One byte of value and three zero bytes, lowest first, so this helper covers 0 to 255.
    put(root, path, name, REG_DWORD, {value, 0, 0, 0});
  }
  static void putText(HKEY root, const std::string& path, const std::string& name,
                      const std::string& text)
  {
    std::vector<BYTE> data(text.begin(), text.end());
    // The terminator is part of the stored size: "abc" takes four bytes, as many as a number does.
    data.push_back(0);
    put(root, path, name, REG_SZ, data);
  }

  // GoogleTest builds a new fixture object for each test, so this member is set up before the test
  // body runs and destroyed after it.
  QorTestRegistryDir mRegistry;
};

TEST_F(QorRegistryTest, UserValueWinsOverMachineValue)
{
  QorRegistryInfo info(HKEY_LOCAL_MACHINE, kKeyPath, "QorTestApp");
  putDword(HKEY_LOCAL_MACHINE, kAppKey + "\\Defaults", "Width", 1);
  putDword(HKEY_CURRENT_USER, kAppKey + "\\Defaults", "Width", 2);
  // The object was made for the machine root and before either value existed, yet it returns the
  // user's 2. The lookup happens at the call, and the user's key comes first.
  EXPECT_EQ(info.getDword("Defaults", "Width", 0, false), 2);

  HKEY key = nullptr;
  ASSERT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, (kAppKey + "\\Defaults").c_str(), KEY_ALL_ACCESS, &key),
            ERROR_SUCCESS);
  // Just the value goes; the user's "Defaults" key stays. The fallback to the machine's 1
  // therefore works value by value, not key by key.
  kyRegDeleteValue(key, "Width");
  kyRegCloseKey(key);
  EXPECT_EQ(info.getDword("Defaults", "Width", 0, false), 1);
  EXPECT_EQ(info.getDword("Defaults", "Height", 42, false), 42);
}

TEST_F(QorRegistryTest, ANumberIsReadOnlyFromFourBytesOfAnumberType)
{
  QorRegistryInfo info(HKEY_LOCAL_MACHINE, kKeyPath, "QorTestApp");
  // Four bytes of text under the user's key must not pass for a number.
  putText(HKEY_CURRENT_USER, kAppKey + "\\Defaults", "Count", "abc");
  putDword(HKEY_LOCAL_MACHINE, kAppKey + "\\Defaults", "Count", 3);
  // The user's text is skipped because of its type, and the search moves on to the machine's 3
  // instead of stopping at the default.
  EXPECT_EQ(info.getDword("Defaults", "Count", 0, false), 3);
  // Now the type is right but there are two bytes instead of four. Neither root holds a usable
  // number, so the default 9 comes back.
  put(HKEY_LOCAL_MACHINE, kAppKey + "\\Defaults", "Count", REG_DWORD, {1, 2});
  EXPECT_EQ(info.getDword("Defaults", "Count", 9, false), 9);
}

TEST_F(QorRegistryTest, WriteBackStoresTheDefaultForTheUser)
{
  QorRegistryInfo info(HKEY_LOCAL_MACHINE, kKeyPath, "QorTestApp");
  EXPECT_EQ(info.getDword("Defaults", "Quiet", 7, false), 7);
  EXPECT_FALSE(keyAt(HKEY_CURRENT_USER, kAppKey)) << "no write-back, nothing written";

  EXPECT_EQ(info.getDword("Defaults", "Missing", 7, true), 7);
  EXPECT_EQ(dwordAt(HKEY_CURRENT_USER, kAppKey + "\\Defaults", "Missing"), 7u);
  // Write-back goes to the user's key even though the object was made for the machine root.
  EXPECT_FALSE(keyAt(HKEY_LOCAL_MACHINE, "Software"));
  // The stored 7 beats the new default 9: a default is written back when the value is missing, not
  // on each read.
  EXPECT_EQ(info.getDword("Defaults", "Missing", 9, true), 7);

  EXPECT_EQ(info.getString("Defaults", "Name", "Kymo", true), "Kymo");
  EXPECT_EQ(textAt(HKEY_CURRENT_USER, kAppKey + "\\Defaults", "Name"), "Kymo");
  EXPECT_TRUE(info.getBool("Defaults", "On", true, true));
  EXPECT_EQ(dwordAt(HKEY_CURRENT_USER, kAppKey + "\\Defaults", "On"), 1u);
  // A null default reads as empty text, also with write-back on.
  EXPECT_EQ(info.getString("Defaults", "Nothing", nullptr, true), "");
}

TEST_F(QorRegistryTest, ValuesSurviveAReload)
{
  WINDOWPLACEMENT placement;
  placement.flags = 2;
  placement.showCmd = 3;
  placement.ptMinPosition = {-1, -2};
  placement.ptMaxPosition = {5, 6};
  placement.rcNormalPosition = {10, 20, 300, 400};
  // The bytes include 0 and 255, so binary data may not be cut at a zero or treated as text.
  const std::vector<BYTE> bytes{0, 1, 255};
  {
    QorRegistryInfo info(HKEY_CURRENT_USER, kKeyPath, "QorTestApp");
    EXPECT_TRUE(info.setDword("S", "Int", -5));
    // 4000000000 is above 2147483647, the largest signed 32-bit number, so it comes back intact
    // only if the unsigned reading is kept.
    EXPECT_TRUE(info.setUInt("S", "UInt", 4000000000u));
    EXPECT_TRUE(info.setBool("S", "Bool", true));
    EXPECT_TRUE(info.setString("S", "Text", "a \"quoted\" C:\\path"));
    EXPECT_TRUE(info.setBinary("S", "Bytes", bytes));
    EXPECT_TRUE(info.setWindowRect("S", "Rect", placement));
    EXPECT_TRUE(info.setWindowPlacement("S", "Placement", placement));
  }
  // The writing object is gone by now, and the reload makes the reads below depend on what was
  // stored rather than on what is in memory.
  kyRegReload();
  QorRegistryInfo info(HKEY_CURRENT_USER, kKeyPath, "QorTestApp");
  EXPECT_EQ(info.getDword("S", "Int", 0, false), -5);
  EXPECT_EQ(info.getUInt("S", "UInt", 0, false), 4000000000u);
  EXPECT_TRUE(info.getBool("S", "Bool", false, false));
  EXPECT_EQ(info.getString("S", "Text", nullptr, false), "a \"quoted\" C:\\path");
  std::vector<BYTE> read;
  EXPECT_TRUE(info.getBinary("S", "Bytes", read));
  EXPECT_EQ(read, bytes);
  EXPECT_FALSE(info.getBinary("S", "NoBytes", read));
  // A failed read empties the vector, which still held the three bytes of the read before.
  EXPECT_TRUE(read.empty());

  // Left, top, right and bottom are all that is stored. The flags 2 and the maximum position (5,
  // 6) are lost, so the placement read back has flags 0 and -1 in the positions checked.
  EXPECT_EQ(textAt(HKEY_CURRENT_USER, kAppKey + "\\S", "Rect"), "10,20,300,400");
  WINDOWPLACEMENT rect;
  ASSERT_TRUE(info.getWindowRect("S", "Rect", rect));
  EXPECT_EQ(rect.length, sizeof(WINDOWPLACEMENT));
  EXPECT_EQ(rect.flags, 0u);
  EXPECT_EQ(rect.ptMinPosition.x, -1);
  EXPECT_EQ(rect.ptMaxPosition.y, -1);
  EXPECT_EQ(rect.rcNormalPosition.right, 300);

  // Ten numbers in this order: flags, showCmd, minimum x and y, maximum x and y, then left, top,
  // right and bottom.
  EXPECT_EQ(textAt(HKEY_CURRENT_USER, kAppKey + "\\S", "Placement"), "2,3,-1,-2,5,6,10,20,300,400");
  WINDOWPLACEMENT full;
  ASSERT_TRUE(info.getWindowPlacement("S", "Placement", full));
  EXPECT_EQ(full.flags, 2u);
  EXPECT_EQ(full.showCmd, 3u);
  EXPECT_EQ(full.ptMinPosition.y, -2);
  EXPECT_EQ(full.ptMaxPosition.x, 5);
  EXPECT_EQ(full.rcNormalPosition.bottom, 400);
}

TEST_F(QorRegistryTest, WindowTextsWithTheWrongFieldsLeaveThePlacementAlone)
{
  QorRegistryInfo info(HKEY_CURRENT_USER, kKeyPath, "QorTestApp");
  // A rectangle needs four numbers and a placement ten. The last text has ten, so the count rules
  // it out for the rectangle alone; for the placement it is the -1 in the place of the unsigned
  // flags.
  const char* texts[] = {
      "1,2,3", "1,2,3,4,5", "1,2,3,x", "1,,3,4", "1,2,3,4,", "", "-1,2,3,4,5,6,7,8,9,10"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(info.setString("W", "Pos", text));
    WINDOWPLACEMENT placement;
    // A marker to show that a failed read stores nothing here. "1,2,3,x" has three good fields
    // before the bad one, so the text must be checked as a whole before the placement is filled.
    placement.showCmd = 77;
    EXPECT_FALSE(info.getWindowRect("W", "Pos", placement));
    EXPECT_FALSE(info.getWindowPlacement("W", "Pos", placement));
    EXPECT_EQ(placement.showCmd, 77u);
  }
  WINDOWPLACEMENT placement;
  EXPECT_FALSE(info.getWindowRect("W", "Missing", placement));
}

struct DoubleCase {
  const char* name;
  double value;
};

// 0.1 and 1/3 have no exact binary form, and 5e-324 is the smallest positive double. Six fixed
// decimals would turn 1e-10 into 0.000000, so the stored text has to carry as many digits as the
// value needs.
const DoubleCase kDoubleCases[] = {
    {"tenth", 0.1},     {"tiny", 1e-10},      {"third", 1.0 / 3.0},
    {"huge", -2.5e300}, {"denormal", 5e-324}, {"zero", 0.0},
};

TEST_F(QorRegistryTest, DoublesRoundTripExactlyAcrossARestart)
{
  for (const auto& c : kDoubleCases) {
    SCOPED_TRACE(c.name);
    QorRegistryInfo info(HKEY_LOCAL_MACHINE, kKeyPath, "QorTestApp");
    // The first read finds nothing, returns the default and writes it back; that write is what the
    // read after the reload checks.
    EXPECT_EQ(info.getDouble("Defaults", c.name, c.value, true), c.value);
    kyRegReload();
    QorRegistryInfo later(HKEY_LOCAL_MACHINE, kKeyPath, "QorTestApp");
    // 12345.0 is none of the cases, so a lost value cannot pass for a stored one. The comparison
    // is exact, without a tolerance.
    EXPECT_EQ(later.getDouble("Defaults", c.name, 12345.0, false), c.value);
    EXPECT_TRUE(later.setDouble("Set", c.name, c.value));
    EXPECT_EQ(later.getDouble("Set", c.name, 12345.0, false), c.value);
  }
  EXPECT_EQ(textAt(HKEY_CURRENT_USER, kAppKey + "\\Defaults", "tenth"), "0.1");
  EXPECT_EQ(textAt(HKEY_CURRENT_USER, kAppKey + "\\Defaults", "tiny"), "1e-10");
}

TEST_F(QorRegistryTest, DoubleTextsThatAreNotNumbersGiveTheDefault)
{
  QorRegistryInfo info(HKEY_CURRENT_USER, kKeyPath, "QorTestApp");
  struct {
    const char* text;
    // Blanks around a number are accepted, but trailing characters, a decimal comma and empty text
    // give the default -1.
    double want;
  } cases[] = {{"0.100000", 0.1}, {" 2.5 ", 2.5}, {"abc", -1}, {"1.5x", -1}, {"", -1}, {"1,5", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ASSERT_TRUE(info.setString("D", "Value", c.text));
    // Write-back is on, yet the unreadable text stays as it was: a value that exists but does not
    // parse is not treated like a missing one.
    EXPECT_EQ(info.getDouble("D", "Value", -1, true), c.want);
    EXPECT_EQ(info.getString("D", "Value", nullptr, false), c.text) << "no write-back over it";
  }
}

TEST_F(QorRegistryTest, ProfileLocationUsesTheHostsCurrentProfile)
{
  const std::string profiles = hostApplicationServices()->userProductRootKey() + "\\Profiles";
  QorRegistryInfo info(HKEY_CURRENT_USER, kKeyPath, "QorTestApp");
  info.setUseProfile(1);
  EXPECT_TRUE(info.setDword("Dialogs", "X", 5));
  // With no current profile recorded, the settings go under the placeholder name.
  EXPECT_EQ(dwordAt(HKEY_CURRENT_USER, profiles + "\\<<Unnamed Profile>>\\Dialogs", "X"), 5u);
  EXPECT_FALSE(keyAt(HKEY_CURRENT_USER, kAppKey));

  // The unnamed value of the "Profiles" key holds the current profile's name. The same info object
  // follows the change on its next call, so the name is looked up per access.
  putText(HKEY_CURRENT_USER, profiles, "", "Work");
  EXPECT_EQ(info.getDword("Dialogs", "X", 0, true), 0) << "another profile, another value";
  EXPECT_EQ(dwordAt(HKEY_CURRENT_USER, profiles + "\\Work\\Dialogs", "X"), 0u);

  // The switch only redirects a user-key object.
  QorRegistryInfo machine(HKEY_LOCAL_MACHINE, kKeyPath, "QorTestApp");
  machine.setUseProfile(1);
  EXPECT_TRUE(machine.setDword("Dialogs", "Y", 1));
  EXPECT_EQ(dwordAt(HKEY_CURRENT_USER, kAppKey + "\\Dialogs", "Y"), 1u);
}

TEST_F(QorRegistryTest, NullNameDeletesTheSubKeyAndNullTextTheValue)
{
  QorRegistryInfo info(HKEY_LOCAL_MACHINE, kKeyPath, "QorTestApp");
  ASSERT_TRUE(info.setString("Gone", "a", "1"));
  ASSERT_TRUE(info.setString("Kept", "a", "1"));
  ASSERT_TRUE(info.setString("Kept", "b", "2"));

  EXPECT_TRUE(info.setString("Kept", "a", nullptr));
  // Null text removes this one value; its neighbour "b" and the key itself stay.
  EXPECT_EQ(textAt(HKEY_CURRENT_USER, kAppKey + "\\Kept", "a"), std::nullopt);
  EXPECT_EQ(textAt(HKEY_CURRENT_USER, kAppKey + "\\Kept", "b"), "2");

  // A null name takes the whole sub-key away and the text has no effect. A caller passing null by
  // mistake loses every value below that key.
  EXPECT_TRUE(info.setString("Gone", nullptr, "ignored"));
  EXPECT_FALSE(keyAt(HKEY_CURRENT_USER, kAppKey + "\\Gone"));
  EXPECT_TRUE(keyAt(HKEY_CURRENT_USER, kAppKey + "\\Kept"));
  EXPECT_FALSE(info.setString("Gone", nullptr, nullptr)) << "already gone";
}

TEST_F(QorRegistryTest, KeyExistsLooksAtTheLocationOnly)
{
  QorRegistryInfo info(HKEY_LOCAL_MACHINE, kKeyPath, "QorTestApp");
  EXPECT_FALSE(info.keyExists("Defaults"));
  putDword(HKEY_LOCAL_MACHINE, kAppKey + "\\Defaults", "a", 1);
  EXPECT_TRUE(info.keyExists("Defaults"));
  // Written for the user; the machine location still lacks it.
  ASSERT_TRUE(info.setDword("UserOnly", "a", 1));
  EXPECT_FALSE(info.keyExists("UserOnly"));
  // With this switch on, the user's key is the location examined, so the key written above is
  // found.
  info.setUserFirst(1);
  EXPECT_TRUE(info.keyExists("UserOnly"));
  info.resetSwitches();
  EXPECT_EQ(info.userFirst(), 0);
}

TEST_F(QorRegistryTest, PathOnlyDropsTheName)
{
  QorRegistryInfo info(HKEY_CURRENT_USER, kKeyPath, "QorTestApp");
  info.setPathOnly(1);
  EXPECT_TRUE(info.setDword("Shared", "a", 4));
  EXPECT_EQ(dwordAt(HKEY_CURRENT_USER, "Software\\" + kKeyPath + "\\Shared", "a"), 4u);
  EXPECT_EQ(info.getDword("Shared", "a", 0, false), 4);
}

TEST_F(QorRegistryTest, MachineKeysAreNotCreatedForReading)
{
  QorRegistryInfo info(HKEY_LOCAL_MACHINE, kKeyPath, "QorTestApp");
  // The create right does not help here: on the machine root the missing key gives null, and not
  // even the top "Software" key appears.
  EXPECT_EQ(info.openApplicationKey(KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY), nullptr);
  EXPECT_FALSE(keyAt(HKEY_LOCAL_MACHINE, "Software"));
  const KyRegKeyPtr user(
      info.openUserApplicationKey(KEY_READ | KEY_SET_VALUE | KEY_CREATE_SUB_KEY));
  EXPECT_NE(user, nullptr);
  // Opening the user's key leaves the switch on, so the object keeps that state until it is
  // changed, for example by resetSwitches.
  EXPECT_EQ(info.userFirst(), 1);
  EXPECT_TRUE(keyAt(HKEY_CURRENT_USER, kAppKey));
}

struct KeyPathCase {
  const char* given;
  const char* location; // below HKEY_CURRENT_USER
};

const KeyPathCase kKeyPathCases[] = {
    {"Kymotex\\QOR\\4.0", "Software\\Kymotex\\QOR\\4.0\\App"},
    {"Software\\Kymotex\\QOR\\4.0", "Software\\Kymotex\\QOR\\4.0\\App"},
    {"SOFTWARE\\Kymotex", "Software\\Kymotex\\App"},
    // "Software\" further in belongs to the path.
    {"Vendor\\Software\\Kymotex", "Software\\Vendor\\Software\\Kymotex\\App"},
    {"MySoftware\\X", "Software\\MySoftware\\X\\App"},
};

// The prefix is matched without regard to case and as a whole path part: "SOFTWARE\Kymotex" loses
// it, "MySoftware\X" keeps its first part. "Software" is then put in front, so both spellings of
// the first path meet at one location.
TEST_F(QorRegistryTest, OnlyALeadingSoftwareIsDroppedFromTheKeyPath)
{
  for (const auto& c : kKeyPathCases) {
    SCOPED_TRACE(c.given);
    QorRegistryInfo info(HKEY_CURRENT_USER, c.given, "App");
    ASSERT_TRUE(info.setDword("Sub", "v", 1));
    EXPECT_EQ(dwordAt(HKEY_CURRENT_USER, std::string(c.location) + "\\Sub", "v"), 1u);
  }
}

TEST_F(QorRegistryTest, AccessReadsOnlyMatchingTypes)
{
  putDword(HKEY_CURRENT_USER, "Software\\A", "Number", 6);
  putText(HKEY_CURRENT_USER, "Software\\A", "Text", "six");
  QorRegistryAccess access(HKEY_CURRENT_USER, "Software\\A");
  ASSERT_TRUE(access.isOpen());
  EXPECT_EQ(access.getDword("Number"), 6u);
  // A type mismatch reads as 0 or empty text, just what a real 0 or empty text would give.
  // valueType tells them apart.
  EXPECT_EQ(access.getDword("Text"), 0u);
  EXPECT_EQ(access.getString("Text"), "six");
  EXPECT_EQ(access.getString("Number"), "");
  DWORD size = 0;
  EXPECT_EQ(access.valueType("Text", size), REG_SZ);
  // Three letters and the terminator.
  EXPECT_EQ(size, 4u);
  EXPECT_EQ(access.valueType("Missing", size), 0u);

  std::string name;
  DWORD type = 0;
  // Indexes start at 0 and here follow the order of writing: "Number" is 0, "Text" is 1, and 2 is
  // past the end.
  ASSERT_TRUE(access.enumValue(1, name, type));
  EXPECT_EQ(name, "Text");
  EXPECT_EQ(type, REG_SZ);
  EXPECT_FALSE(access.enumValue(2, name, type));

  EXPECT_FALSE(access.open(HKEY_CURRENT_USER, "Software\\Missing"));
  // A failed open also gives up the key held before, so the object does not go on reading the old
  // one.
  EXPECT_FALSE(access.isOpen());
  EXPECT_TRUE(QorRegistryWriteAccess(HKEY_CURRENT_USER, "Software\\A").setDword("n", 1));

  QorRegistryAccess reader(HKEY_CURRENT_USER, "Software\\A");
  // detach passes the handle to the caller, who must close it; the query below shows that it still
  // works after the reader has let go.
  const KyRegKeyPtr kept(reader.detach());
  EXPECT_FALSE(reader.isOpen());
  EXPECT_EQ(kyRegQueryValue(kept.get(), "Number", nullptr, nullptr, &size), ERROR_SUCCESS);
}

TEST_F(QorRegistryTest, DeleteAccessRemovesWholeTrees)
{
  QorRegistryDeleteAccess root(HKEY_CURRENT_USER, "Software\\Tree");
  ASSERT_TRUE(root.isOpen());
  EXPECT_TRUE(root.createKey("Branch", {"Leaf1", "Leaf2"}));
  {
    QorRegistryWriteAccess leaf(root.key(), "Branch\\Leaf1\\Deeper");
    EXPECT_TRUE(leaf.setString("s", "text"));
  }
  EXPECT_FALSE(root.deleteKey("Branch")) << "it has sub-keys";
  EXPECT_TRUE(root.deleteKeyTree("Branch"));
  EXPECT_FALSE(keyAt(HKEY_CURRENT_USER, "Software\\Tree\\Branch"));

  // The delete access creates the missing key, then deletes it.
  EXPECT_TRUE(root.deleteKeyTree("Never"));
  EXPECT_FALSE(keyAt(HKEY_CURRENT_USER, "Software\\Tree\\Never"));

  EXPECT_TRUE(root.setDword("a", 1));
  EXPECT_TRUE(root.setString("b", "2"));
  EXPECT_TRUE(root.createKey("K1"));
  // Two values and two sub-keys matter: deleting index 0 moves the next entry down to 0, so a loop
  // that counted upwards would leave the second one behind.
  EXPECT_TRUE(root.createKey("K2"));
  EXPECT_TRUE(root.deleteAllValues());
  EXPECT_TRUE(root.deleteAllSubKeys());
  std::string name;
  DWORD type = 0;
  EXPECT_FALSE(root.enumValue(0, name, type));
  EXPECT_FALSE(root.enumKey(0, name));
  // Clearing an empty key succeeds, while deleting one named value that is gone fails.
  EXPECT_TRUE(root.deleteAllSubKeys()) << "nothing left to delete";
  EXPECT_FALSE(root.deleteValue("a"));
}

} // namespace

namespace {

TEST_F(QorRegistryTest, WindowsAreStoredByTheirNormalPositionAndMaximizedState)
{
  WNDCLASSEX wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = "QorRegistryTestWindow";
  RegisterClassEx(&wc);
  HWND window = CreateWindowEx(0, wc.lpszClassName, "", WS_VISIBLE, 10, 20, 200, 100, nullptr,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  QorRegistryInfo info(HKEY_CURRENT_USER, kKeyPath, "QorTestApp");
  const std::string path = kAppKey + "\\W";
  struct Case {
    const char* name;
    int show;
    const char* placement;
  };
  // A window at 10,20 sized 200 by 100 has its right edge at 210 and its bottom at 120. Maximizing
  // changes the flags to 2 and showCmd to 3, but the rectangle stays the restored one.
  for (const Case& c : {Case{"normal", SW_SHOWNORMAL, "0,1,-1,-1,-1,-1,10,20,210,120"},
                        Case{"maximized", SW_SHOWMAXIMIZED, "2,3,-1,-1,-1,-1,10,20,210,120"}}) {
    SCOPED_TRACE(c.name);
    ShowWindow(window, c.show);
    ASSERT_TRUE(info.setWindowRectOf("W", "Rect", window));
    ASSERT_TRUE(info.setWindowPlacementOf("W", "Placement", window));
    EXPECT_EQ(textAt(HKEY_CURRENT_USER, path, "Rect"), "10,20,210,120");
    EXPECT_EQ(textAt(HKEY_CURRENT_USER, path, "Placement"), c.placement);
  }
  DestroyWindow(window);
  // The handle is stale now. Both calls must report failure and leave no value, so an earlier
  // stored position would not be replaced by rubbish.
  EXPECT_FALSE(info.setWindowRectOf("W", "Gone", window));
  EXPECT_FALSE(info.setWindowPlacementOf("W", "Gone", window));
  EXPECT_EQ(textAt(HKEY_CURRENT_USER, path, "Gone"), std::nullopt);
  kyWinResetUser();
}

} // namespace
