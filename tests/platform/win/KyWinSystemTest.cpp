// KyWinSystemTest.cpp - monitors and the virtual screen, a combo's drop-down
// width, the user's separators, file types and documents opened by their type.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "KyWinControlTypes.h"
#include "KyWinImage.h"
#include "KyWinMonitor.h"
#include "KyWinRegistry.h"
#include "KyWinShell.h"

namespace {

namespace fs = std::filesystem;

// The settings folder is empty for each test, so separators and file types come from what the test
// itself registers or from the built-in answers.
class KyWinSystemTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    std::string pattern = (fs::temp_directory_path() / "KyWinSystemTest.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    mDir = pattern;
    setenv("QOR_REGISTRY_DIR", mDir.c_str(), 1);
    kyRegReload();
  }
  void TearDown() override
  {
    // The monitors are shared by the whole program. The empty list drops those a test has set up,
    // so the next one starts with the single default monitor.
    kyWinSetMonitors({});
    kyWinResetUser();
    unsetenv("QOR_REGISTRY_DIR");
    kyRegReload();
    fs::remove_all(mDir);
  }
  // Creates the key with any missing parents and sets a text in it; a null name sets the key's
  // default value. The size includes the terminator.
  static void setText(const char* key, const char* name, const char* value)
  {
    HKEY opened = nullptr;
    ASSERT_EQ(kyRegCreateKey(HKEY_CURRENT_USER, key, KEY_ALL_ACCESS, &opened), ERROR_SUCCESS);
    // Closes the key on every way out, also when the ASSERT below returns early.
    const KyRegKeyPtr owner(opened);
    ASSERT_EQ(kyRegSetValue(opened, name, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(std::strlen(value) + 1)),
              ERROR_SUCCESS);
  }
  // The result is a number carried in a handle type: above 32 it means success, otherwise it is
  // one of the SE_ERR codes.
  static int shellOpen(const fs::path& file, const char* verb = "open")
  {
    return static_cast<int>(reinterpret_cast<std::intptr_t>(
        ShellExecuteA(nullptr, verb, file.c_str(), nullptr, nullptr, SW_SHOWNORMAL)));
  }
  fs::path mDir;
};

TEST_F(KyWinSystemTest, MonitorsAreFoundByPointAndByOverlap)
{
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
  // The second monitor is only 768 high beside one of 1024, which leaves a corner of the virtual
  // screen, below 768 on the right, that no monitor covers.
  kyWinSetMonitors(
      {{{0, 0, 1280, 1024}, {0, 0, 1280, 994}}, {{1280, 0, 2304, 768}, {1280, 0, 2304, 768}}});
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280); // the primary one
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 2304);
  EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1024);

  const HMONITOR primary = MonitorFromPoint({0, 0}, MONITOR_DEFAULTTONULL);
  // Right edges are exclusive: the first monitor ends before x = 1280, so this point is already
  // the second one's.
  const HMONITOR second = MonitorFromPoint({1280, 0}, MONITOR_DEFAULTTONULL);
  ASSERT_NE(primary, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(primary, second);
  EXPECT_EQ(MonitorFromPoint({2000, 900}, MONITOR_DEFAULTTONULL), nullptr);
  EXPECT_EQ(MonitorFromPoint({2000, 900}, MONITOR_DEFAULTTOPRIMARY), primary);
  // The point lies 720 pixels to the right of the first monitor but only some 130 below the
  // second.
  EXPECT_EQ(MonitorFromPoint({2000, 900}, MONITOR_DEFAULTTONEAREST), second);
  // 80 of the 200 columns lie on the first monitor and 120 on the second, so the larger overlap
  // wins, not the monitor of the left corner.
  const RECT across{1200, 0, 1400, 10};
  EXPECT_EQ(MonitorFromRect(&across, MONITOR_DEFAULTTONULL), second);

  MONITORINFO info;
  ASSERT_TRUE(GetMonitorInfoA(primary, &info));
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
  EXPECT_EQ(info.rcWork.bottom, 994);
  ASSERT_TRUE(GetMonitorInfoA(second, &info));
  EXPECT_EQ(info.dwFlags, 0u);
  // Twenty bytes can't hold even the two rectangles of the record, so the call must refuse instead
  // of writing beyond them.
  info.cbSize = 20;
  EXPECT_FALSE(GetMonitorInfoA(second, &info));
  EXPECT_FALSE(GetMonitorInfoA(nullptr, &info));
  RECT work;
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_EQ(work.right, 1280);
}

TEST_F(KyWinSystemTest, ADropDownListIsAsWideAsItsComboAtLeast)
{
  HWND combo = CreateWindowEx(0, WC_COMBOBOX, "", WS_POPUP | CBS_DROPDOWNLIST, 0, 0, 80, 100,
                              nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessage(combo, CB_GETDROPPEDWIDTH, 0, 0), 80);
  EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 150, 0), 150);
  // The list can't become narrower than the 80 pixels of its combo, and the answer is the width in
  // effect, not the one asked for.
  EXPECT_EQ(SendMessage(combo, CB_SETDROPPEDWIDTH, 20, 0), 80);
  // A simple combo shows its list all the time and has no drop-down, so both messages fail.
  HWND simple = CreateWindowEx(0, WC_COMBOBOX, "", WS_POPUP | CBS_SIMPLE, 0, 0, 80, 100, nullptr,
                               nullptr, nullptr, nullptr);
  EXPECT_EQ(SendMessage(simple, CB_GETDROPPEDWIDTH, 0, 0), CB_ERR);
  EXPECT_EQ(SendMessage(simple, CB_SETDROPPEDWIDTH, 150, 0), CB_ERR);
}

TEST_F(KyWinSystemTest, SeparatorsComeFromTheUsersChoiceAndFitTheBuffer)
{
  setText("Control Panel\\International", "sDecimal", ",");
  char text[4] = "xyz";
  // Without a buffer the call tells the length needed: the comma and its terminator.
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, nullptr, 0), 2);
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 4), 2);
  EXPECT_STREQ(text, ",");
  setText("Control Panel\\International", "sDecimal", "abcd");
  // Four letters and the terminator need five bytes where there are four.
  EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
  // A locale named by number is refused even though the user's own one is answered.
  EXPECT_EQ(GetLocaleInfoA(0x409, LOCALE_SDECIMAL, text, 4), 0);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_FLAGS);
  // Without a choice of the user's the environment's locale answers, and the
  // plain one when the environment names a locale the machine lacks.
  EXPECT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, nullptr, 0), 0);
  HKEY international = nullptr;
  ASSERT_EQ(kyRegOpenKey(HKEY_CURRENT_USER, "Control Panel\\International", KEY_ALL_ACCESS,
                         &international),
            ERROR_SUCCESS);
  kyRegDeleteValue(international, "sDecimal");
  kyRegCloseKey(international);
  const char* saved = getenv("LC_ALL");
  // A copy is needed, since the setenv below may make the pointer invalid.
  const std::string before = saved ? saved : "";
  setenv("LC_ALL", "xx_XX.nowhere", 1);
  // Both answers are taken first and checked only after LC_ALL is restored, so the rest of the
  // program keeps its locale.
  const int length = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_STHOUSAND, text, 4);
  const int decimal = GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, 4);
  saved ? setenv("LC_ALL", before.c_str(), 1) : unsetenv("LC_ALL");
  EXPECT_EQ(length, 1); // no thousands separator in the plain locale
  EXPECT_EQ(decimal, 2);
  EXPECT_STREQ(text, ".");
}

// Opening goes from the extension to its class and from there to the command of the verb. Each
// file type set up here breaks the chain at a different place: .qb has a class without a command,
// .qc a command whose program is missing, and .qd isn't registered at all.
TEST_F(KyWinSystemTest, ShellOpeningTellsWhatStoodInTheWay)
{
  setText("Software\\Classes\\.qa", nullptr, "Qa.File");
  setText("Software\\Classes\\Qa.File\\shell\\open\\command", nullptr, "true %1");
  setText("Software\\Classes\\.qb", nullptr, "Qb.File");
  setText("Software\\Classes\\.qc", nullptr, "Qc.File");
  setText("Software\\Classes\\Qc.File\\shell\\open\\command", nullptr, "/no/such/program");
  for (const char* name : {"a.qa", "b.qb", "c.qc", "d.qd"})
    std::ofstream(mDir / name) << "x";
  EXPECT_GT(shellOpen(mDir / "a.qa"), 32);
  // The type is known but has no command for this verb, which counts as no association, unlike
  // .qb, which lacks its command for "open".
  EXPECT_EQ(shellOpen(mDir / "a.qa", "print"), SE_ERR_NOASSOC);
  EXPECT_EQ(shellOpen(mDir / "b.qb"), SE_ERR_ASSOCINCOMPLETE);
  EXPECT_EQ(shellOpen(mDir / "c.qc"), SE_ERR_FNF);
  EXPECT_EQ(shellOpen(mDir / "d.qd"), SE_ERR_NOASSOC);
  // The type is fully registered, so the missing file itself is what gets reported; in the next
  // line it is the missing folder.
  EXPECT_EQ(shellOpen(mDir / "missing.qa"), SE_ERR_FNF);
  EXPECT_EQ(shellOpen(mDir / "none" / "missing.qa"), SE_ERR_PNF);
}

TEST_F(KyWinSystemTest, TheShellKeepsARecordOfWhatItWasAskedToOpen)
{
  // Empties the record first, so requests from earlier tests can't appear in the list below.
  kyWinTakeShellRequests();
  EXPECT_EQ(shellOpen(mDir / "missing.qa"), SE_ERR_FNF);
  EXPECT_EQ(shellOpen(mDir / "missing.qa", "print"), SE_ERR_FNF);
  const std::string missing = (mDir / "missing.qa").string();
  // Requests are noted in order as the verb and the path, even though both failed.
  EXPECT_EQ(kyWinTakeShellRequests(),
            (std::vector<std::string>{"open " + missing, "print " + missing}));
  EXPECT_TRUE(kyWinTakeShellRequests().empty()) << "taken once";
}

struct FileTypeCase {
  const char* name;
  const char* path;
  const char* displayName;
  const char* typeText;
};
// None of these paths has to exist. An extension that isn't in the built-in list becomes the
// type's name in capitals, so .xyz gives "XYZ File". A dot at the very start of a name begins no
// extension.
const FileTypeCase kFileTypeCases[] = {
    {"known", "/docs/Plan.pdf", "Plan.pdf", "PDF Document"},
    {"caseBlind", "/docs/PLAN.PDF", "PLAN.PDF", "PDF Document"},
    {"twoExtensionsOneType", "/docs/a.jpeg", "a.jpeg", "JPEG Image"},
    {"unknown", "/docs/notes.xyz", "notes.xyz", "XYZ File"},
    {"noExtension", "/docs/README", "README", "File"},
    {"dotFileHasNoExtension", "/docs/.profile", ".profile", "File"},
    {"lastDotCounts", "/docs/site.tar.zip", "site.tar.zip", "Compressed Folder"},
    {"backslashes", "C:\\Docs\\Spec.txt", "Spec.txt", "Text Document"},
    {"trailingSeparator", "/docs/old.txt/", "old.txt", "Text Document"},
    {"separatorsOnly", "/", "/", "File"},
};

class KyWinFileTypeTest : public ::testing::TestWithParam<FileTypeCase> {};

TEST_P(KyWinFileTypeTest, TheNameAndTypeComeFromThePathAlone)
{
  const FileTypeCase& c = GetParam();
  SHFILEINFOA info;
  ASSERT_NE(SHGetFileInfoA(c.path, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                           SHGFI_USEFILEATTRIBUTES | SHGFI_DISPLAYNAME | SHGFI_TYPENAME),
            0u);
  EXPECT_STREQ(info.szDisplayName, c.displayName);
  EXPECT_STREQ(info.szTypeName, c.typeText);
  // The record isn't filled in beforehand, so the call itself has to clear the icon.
  EXPECT_EQ(info.hIcon, nullptr) << "no icon was asked for";
}
INSTANTIATE_TEST_SUITE_P(Cases, KyWinFileTypeTest, ::testing::ValuesIn(kFileTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The pixels of the type icon of a path, taken by its name alone.
std::vector<std::uint8_t> iconPixels(const char* path, UINT size, int& side)
{
  SHFILEINFOA info;
  std::vector<std::uint8_t> rgba;
  int height = 0;
  // Stays zero if no icon is made, so the size checks of the callers fail plainly.
  side = 0;
  if (SHGetFileInfoA(path, 0, &info, sizeof(info), SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | size))
    kyGdiIconPixels(info.hIcon, side, height, rgba);
  // Also reached when the call failed; the icon is null then, as
  // TheFileSystemIsAskedUnlessTheNameIsToSpeak checks.
  DestroyIcon(info.hIcon);
  return rgba;
}

TEST_F(KyWinSystemTest, OneTypeHasOneLookAndOthersLookApart)
{
  int side = 0;
  const auto pdf = iconPixels("a.pdf", SHGFI_SMALLICON, side);
  EXPECT_EQ(side, 16);
  // Another folder, another name and capitals: only the extension decides.
  EXPECT_EQ(iconPixels("other/B.PDF", SHGFI_SMALLICON, side), pdf);
  EXPECT_NE(iconPixels("a.txt", SHGFI_SMALLICON, side), pdf);
  EXPECT_NE(iconPixels("a.png", SHGFI_SMALLICON, side), pdf);
  // Types the table doesn't know share the plain sheet.
  EXPECT_EQ(iconPixels("a.xyz", SHGFI_SMALLICON, side), iconPixels("b.abc", SHGFI_SMALLICON, side));
  EXPECT_NE(iconPixels("a.xyz", SHGFI_SMALLICON, side), pdf);
  // Each kind of type has a look of its own.
  std::vector<std::vector<std::uint8_t>> kinds;
  for (const char* name : {"a.txt", "a.png", "a.qdf", "a.zip", "a.xyz"})
    kinds.push_back(iconPixels(name, SHGFI_SMALLICON, side));
  SHFILEINFOA folder;
  // The attribute alone makes "f" a folder here; nothing of that name is looked up.
  ASSERT_NE(SHGetFileInfoA("f", FILE_ATTRIBUTE_DIRECTORY, &folder, sizeof(folder),
                           SHGFI_USEFILEATTRIBUTES | SHGFI_ICON | SHGFI_SMALLICON),
            0u);
  int height = 0;
  kinds.emplace_back();
  kyGdiIconPixels(folder.hIcon, side, height, kinds.back());
  DestroyIcon(folder.hIcon);
  // Compares each pair once; the folder, added last, has index 5 in a failure's message.
  for (std::size_t i = 0; i < kinds.size(); ++i)
    for (std::size_t j = i + 1; j < kinds.size(); ++j)
      EXPECT_NE(kinds[i], kinds[j]) << i << " and " << j;
  iconPixels("a.pdf", SHGFI_LARGEICON, side);
  EXPECT_EQ(side, 32);
  // The folded corner lets the background through.
  ASSERT_EQ(pdf.size(), 16u * 16u * 4u);
  // The index is (row * 16 + column) * 4 + channel with alpha as channel 3, so this is the alpha
  // of row 0, column 13. The next line looks at the middle of the sheet, which is opaque.
  EXPECT_EQ(pdf[(0 * 16 + 13) * 4 + 3], 0);
  EXPECT_EQ(pdf[(8 * 16 + 8) * 4 + 3], 255);
  EXPECT_EQ(pdf[(8 * 16 + 2) * 4], 90) << "the sheet has a dark edge";
}

TEST_F(KyWinSystemTest, TheFileSystemIsAskedUnlessTheNameIsToSpeak)
{
  std::ofstream(mDir / "here.pdf") << "%PDF";
  // A folder with a document's extension shows whether the file system or the name decides.
  fs::create_directory(mDir / "folder.pdf");
  SHFILEINFOA info;
  constexpr UINT kAll = SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ICON | SHGFI_SMALLICON;
  // Counted before any icon is made; the count must be back here once the caller has destroyed the
  // icon it was given.
  const DWORD objects = kyGdiLiveObjectCount();
  ASSERT_NE(SHGetFileInfoA((mDir / "here.pdf").c_str(), 0, &info, sizeof(info), kAll), 0u);
  EXPECT_STREQ(info.szTypeName, "PDF Document");
  EXPECT_EQ(info.dwAttributes, FILE_ATTRIBUTE_NORMAL);
  ASSERT_NE(info.hIcon, nullptr);
  DestroyIcon(info.hIcon);
  EXPECT_EQ(kyGdiLiveObjectCount(), objects) << "the icon is the caller's alone";

  ASSERT_NE(SHGetFileInfoA((mDir / "folder.pdf").c_str(), 0, &info, sizeof(info), kAll), 0u);
  EXPECT_STREQ(info.szTypeName, "File folder");
  EXPECT_EQ(info.dwAttributes, FILE_ATTRIBUTE_DIRECTORY);
  DestroyIcon(info.hIcon);
  ASSERT_NE(SHGetFileInfoA("folder", FILE_ATTRIBUTE_DIRECTORY, &info, sizeof(info),
                           SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME),
            0u);
  EXPECT_STREQ(info.szTypeName, "File folder");

  // Nothing there: nothing told, no icon made.
  info.hIcon = reinterpret_cast<HICON>(1);
  // The icon was set to a false handle just before, so a null afterwards proves that a failing
  // call clears the record.
  EXPECT_EQ(SHGetFileInfoA((mDir / "gone.pdf").c_str(), 0, &info, sizeof(info), kAll), 0u);
  EXPECT_EQ(info.hIcon, nullptr);
  EXPECT_STREQ(info.szDisplayName, "");
  EXPECT_EQ(kyGdiLiveObjectCount(), objects);
  EXPECT_EQ(SHGetFileInfoA(nullptr, 0, &info, sizeof(info), kAll), 0u);
  EXPECT_EQ(SHGetFileInfoA("a.pdf", 0, nullptr, sizeof(info), kAll), 0u);
  // A record even one byte too small is refused.
  EXPECT_EQ(SHGetFileInfoA("a.pdf", 0, &info, sizeof(info) - 1, SHGFI_USEFILEATTRIBUTES), 0u);
}

TEST_F(KyWinSystemTest, ARegisteredTypeNamesItselfAndLongNamesAreCutBetweenCharacters)
{
  // .pdf has a built-in name, "PDF Document"; the registered one must win over it.
  setText("Software\\Classes\\.pdf", nullptr, "Qa.Paper");
  setText("Software\\Classes\\Qa.Paper", nullptr, "Printed paper");
  setText("Software\\Classes\\.qe", nullptr, "Qe.File"); // registered without a text
  SHFILEINFOA info;
  constexpr UINT kByName = SHGFI_USEFILEATTRIBUTES | SHGFI_DISPLAYNAME | SHGFI_TYPENAME;
  ASSERT_NE(SHGetFileInfoA("a.pdf", 0, &info, sizeof(info), kByName), 0u);
  EXPECT_STREQ(info.szTypeName, "Printed paper");
  // The class Qe.File has no key and so no text, and the name is made from the extension as for an
  // unknown type.
  ASSERT_NE(SHGetFileInfoA("a.qe", 0, &info, sizeof(info), kByName), 0u);
  EXPECT_STREQ(info.szTypeName, "QE File");

  // "é" is two bytes: 130 of them need 260 bytes, one more than the record holds.
  std::string name;
  for (int i = 0; i < 130; ++i)
    name += "\xc3\xa9";
  ASSERT_NE(SHGetFileInfoA(name.c_str(), 0, &info, sizeof(info), kByName), 0u);
  // 259 bytes fit beside the terminator, but that would split the last character in two, so it
  // stops at 258, which is 129 whole characters.
  EXPECT_EQ(std::string(info.szDisplayName), name.substr(0, 258));
  // A name that is no text at all is cut to nothing rather than read past its start.
  const std::string broken(300, '\x80');
  ASSERT_NE(SHGetFileInfoA(broken.c_str(), 0, &info, sizeof(info), kByName), 0u);
  EXPECT_STREQ(info.szDisplayName, "");
  const std::string extension(100, 'q');
  ASSERT_NE(SHGetFileInfoA(("a." + extension).c_str(), 0, &info, sizeof(info), kByName), 0u);
  // The capitals and " File" make 105 characters, more than the field holds, so the text fills it
  // up to the terminator.
  EXPECT_EQ(std::strlen(info.szTypeName), sizeof(info.szTypeName) - 1);
}

} // namespace
