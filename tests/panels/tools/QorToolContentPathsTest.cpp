// QorToolContentPathsTest.cpp - stored and usable forms of a tool's content
// paths, and the dependency list in a catalog item's custom data.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "KyTcCatalog.h"
#include "QorDbVarsQdfSetup.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorRegistryInfo.h"
#include "QorToolContentPaths.h"
#include "QorToolXmlAccess.h"

namespace {

// Works on its own by-value copy, so the caller's text keeps its slashes.
std::string withBackslashes(std::string text)
{
  std::ranges::replace(text, '/', '\\');
  return text;
}

/// The folder of this program, as the macros see it.
std::string programFolder()
{
  // The /proc link resolves to the running executable, which ties the test to Linux. The
  // backslashes match the form in which the expected paths are written.
  return withBackslashes(std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
}

class QorToolContentPathsTest : public QorPanelsDocumentTest {
protected:
  // The catalog path sits in a manager shared by the whole process. Left set, it would break tests
  // that begin by expecting no catalog, so it is cleared while the base fixture is still up.
  void TearDown() override
  {
    KyTcGetManager()->SetCatalogPath({});
    QorPanelsDocumentTest::TearDown();
  }
  static void setContentRoot(const char* root)
  {
    qorPanelsApp()->generalRegistryInfo()->setString("Tools", "ContentRoot", root);
  }
};

// One call of qorExpandContentMacros: expand true turns a macro into its folder, false turns a
// folder into its macro. want is the returned flag, and out is checked even when want is false,
// because the text is handed back then too.
struct MacroCase {
  const char* name;
  const char* contentRoot;
  const char* path;
  bool expand;
  bool want;
  const char* out; // "@" stands for the program's folder
};

// At most one replacement happens per call, with the install folder tried before the content root.
// A doubled separator is merged but a missing one is not added: "D:\Host\" before "\Styles" gives
// "D:\Host\Styles", while "D:\Host" before "Styles" gives "D:\HostStyles". Folders match without
// regard to case, yet the rest of the path keeps its own. Slashes turn into backslashes even if
// nothing is replaced, so "Styles/a.png" comes back as "Styles\a.png" with false.
const MacroCase kMacroCases[] = {
    {"contentMacroOneSeparator", "D:\\Host\\", "%QORCONTENT_DIR%\\Styles\\Doors.png", true, true,
     "D:\\Host\\Styles\\Doors.png"},
    {"contentMacroTrailingRootNoSeparatorAfter", "D:\\Host\\", "%QORCONTENT_DIR%Styles", true, true,
     "D:\\Host\\Styles"},
    {"contentMacroRootWithoutSeparator", "D:\\Host", "%QORCONTENT_DIR%Styles", true, true,
     "D:\\HostStyles"},
    {"slashesBecomeBackslashes", "D:\\Host", "%QORCONTENT_DIR%/Styles/a.png", true, true,
     "D:\\Host\\Styles\\a.png"},
    {"installMacroWins", "D:\\Host", "%INSTALL_DIR%\\a\\%QORCONTENT_DIR%", true, true,
     "@\\a\\%QORCONTENT_DIR%"},
    {"onlyTheFirstMacro", "D:\\C", "%QORCONTENT_DIR%\\%QORCONTENT_DIR%", true, true,
     "D:\\C\\%QORCONTENT_DIR%"},
    {"noMacro", "D:\\Host", "Styles/a.png", true, false, "Styles\\a.png"},
    {"collapseKeepsTheCaseOfTheRest", "D:\\Host", "d:\\host\\styles\\a.png", false, true,
     "%QORCONTENT_DIR%\\styles\\a.png"},
    {"collapseTrailingRoot", "D:\\Host\\", "D:\\Host\\x", false, true, "%QORCONTENT_DIR%\\x"},
    {"collapseInstallFolderFirst", "@", "@\\Styles\\a.png", false, true,
     "%INSTALL_DIR%\\Styles\\a.png"},
    {"collapseNothingToReplace", "D:\\Host", "E:\\Other\\a.png", false, false, "E:\\Other\\a.png"},
    {"collapseWithoutContentRoot", "", "E:\\Other\\a.png", false, false, "E:\\Other\\a.png"},
};

class QorToolContentMacros : public QorToolContentPathsTest,
                             public ::testing::WithParamInterface<MacroCase> {};

// Replaces the first "@" only, which is enough because no text in the table holds more than one.
// Text without it passes through unchanged.
std::string withProgram(const char* text)
{
  std::string out = text;
  if (const std::size_t at = out.find('@'); at != std::string::npos)
    out.replace(at, 1, programFolder());
  return out;
}

TEST_P(QorToolContentMacros, ExpandOrCollapse)
{
  const MacroCase& c = GetParam();
  // The content root has to be stored before the call, since the function takes no root argument
  // and is expected to follow this setting.
  setContentRoot(withProgram(c.contentRoot).c_str());
  std::string out;
  EXPECT_EQ(qorExpandContentMacros(withProgram(c.path).c_str(), c.expand, out), c.want);
  EXPECT_EQ(out, withProgram(c.out));
}

// The row's name becomes part of the test name, so it must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorToolContentMacros, ::testing::ValuesIn(kMacroCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One call of qorCombineContentPath: absolute false asks for the stored form, relative to root
// where possible, and true for the full usable path. want is the returned flag.
struct CombineCase {
  const char* name;
  const char* root;
  const char* path;
  bool absolute;
  bool want;
  const char* out;
};

// For the stored form, a path outside the root succeeds and stays as given, mixed slashes
// included. For the usable form, dot segments are worked out: "..\Theirs\a.png" on
// "D:\Catalogs\Mine" climbs one folder to "D:\Catalogs\Theirs\a.png". With "..\..\a.png" on
// "D:\Catalogs" the first step reaches the drive and the second has nowhere to go, so the call
// fails. File URLs are turned into drive paths first, with %20 read as a space.
const CombineCase kCombineCases[] = {
    {"underTheRootIsRelative", "D:\\Catalogs", "D:\\Catalogs\\Styles\\a.png", false, true,
     ".\\Styles\\a.png"},
    {"rootInOtherCase", "D:\\Catalogs", "d:\\catalogs\\a.png", false, true, ".\\a.png"},
    {"anotherDriveStaysAsGiven", "D:\\Catalogs", "E:\\Styles\\a.png", false, true,
     "E:\\Styles\\a.png"},
    {"aSiblingFolderStaysAsGiven", "D:\\Catalogs\\Mine", "D:\\Catalogs\\Theirs/a.png", false, true,
     "D:\\Catalogs\\Theirs/a.png"},
    {"aRelativePathStaysAsGiven", "D:\\Catalogs", "Styles\\a.png", false, true, "Styles\\a.png"},
    {"theRootItselfStaysAsGiven", "D:\\Catalogs", "D:\\Catalogs", false, true, "D:\\Catalogs"},
    {"combined", "D:\\Catalogs", ".\\Styles\\a.png", true, true, "D:\\Catalogs\\Styles\\a.png"},
    {"combinedUp", "D:\\Catalogs\\Mine", "..\\Theirs\\a.png", true, true,
     "D:\\Catalogs\\Theirs\\a.png"},
    {"anAbsolutePathStays", "D:\\Catalogs", "E:\\x\\.\\a.png", true, true, "E:\\x\\a.png"},
    {"aRootedPathTakesTheDrive", "D:\\Catalogs", "\\x\\a.png", true, true, "D:\\x\\a.png"},
    {"aboveTheRootFails", "D:\\Catalogs", "..\\..\\a.png", true, false, ""},
    {"aFileUrl", "D:\\Catalogs", "file:///D:/Catalogs/My%20Styles/a.png", false, true,
     ".\\My Styles\\a.png"},
    {"aFileUrlCombined", "D:\\Catalogs", "file:///E:/x/a.png", true, true, "E:\\x\\a.png"},
};

class QorToolContentCombine : public QorToolContentPathsTest,
                              public ::testing::WithParamInterface<CombineCase> {};

TEST_P(QorToolContentCombine, StoredOrUsable)
{
  const CombineCase& c = GetParam();
  // Filled beforehand, so the failing row that expects an empty text shows that the output was
  // really cleared.
  std::string out = "before";
  EXPECT_EQ(qorCombineContentPath(c.root, c.path, c.absolute, out), c.want);
  EXPECT_EQ(out, c.out);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorToolContentCombine, ::testing::ValuesIn(kCombineCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Null arguments are turned away before the output is touched, unlike a path that climbs above the
// root, which empties it.
TEST_F(QorToolContentPathsTest, NullTextsCombineToNothing)
{
  std::string out = "kept";
  EXPECT_FALSE(qorCombineContentPath(nullptr, "a", true, out));
  EXPECT_FALSE(qorCombineContentPath("D:\\", nullptr, false, out));
  EXPECT_EQ(out, "kept");
}

TEST_F(QorToolContentPathsTest, TheCatalogRootLosesOneTrailingSemicolon)
{
  // With no catalog set the call returns false and also clears what the text held before.
  std::string root = "stale";
  EXPECT_FALSE(qorGetToolCatalogRoot(root));
  EXPECT_EQ(root, "");
  KyTcGetManager()->SetCatalogPath("D:\\Catalogs;");
  EXPECT_TRUE(qorGetToolCatalogRoot(root));
  EXPECT_EQ(root, "D:\\Catalogs");
}

TEST_F(QorToolContentPathsTest, UrlsAreNeverConverted)
{
  KyTcGetManager()->SetCatalogPath("D:\\Catalogs");
  // Both directions are refused for these schemes even though a catalog root is set, and the
  // output keeps its old text.
  for (const char* url : {"http://host/a.png", "ftp://host/a.png"}) {
    SCOPED_TRACE(url);
    EXPECT_TRUE(qorIsContentUrl(url));
    std::string out = "untouched";
    EXPECT_FALSE(qorResolveToolContentPath(url, true, out));
    EXPECT_FALSE(qorResolveToolContentPath(url, false, out));
    EXPECT_EQ(out, "untouched");
  }
  EXPECT_FALSE(qorIsContentUrl("HTTP://host/a.png")) << "compared as written";
  EXPECT_FALSE(qorIsContentUrl(nullptr));
}

TEST_F(QorToolContentPathsTest, ResolvingTriesTheMacrosThenTheCatalogRoot)
{
  std::string out;
  EXPECT_FALSE(qorResolveToolContentPath("D:\\Catalogs\\a.png", false, out)) << "no catalog";
  EXPECT_FALSE(qorResolveToolContentPath(nullptr, false, out));
  KyTcGetManager()->SetCatalogPath("D:\\Catalogs;");
  // The content root and the catalog root are different folders, so each result shows which step
  // produced it: a macro in the text comes from the first, a leading ".\" from the second.
  setContentRoot("D:\\Content");
  EXPECT_TRUE(qorResolveToolContentPath("D:\\Content\\a.png", false, out));
  EXPECT_EQ(out, "%QORCONTENT_DIR%\\a.png");
  EXPECT_TRUE(qorResolveToolContentPath("%QORCONTENT_DIR%\\a.png", true, out));
  EXPECT_EQ(out, "D:\\Content\\a.png");
  EXPECT_TRUE(qorResolveToolContentPath("D:\\Catalogs\\Styles\\a.png", false, out));
  EXPECT_EQ(out, ".\\Styles\\a.png");
  EXPECT_TRUE(qorResolveToolContentPath(".\\Styles\\a.png", true, out));
  EXPECT_EQ(out, "D:\\Catalogs\\Styles\\a.png");
  // Neither macro applies, so the path goes on to the catalog root "D:\Catalogs", which has only
  // one folder to climb out of.
  EXPECT_FALSE(qorResolveToolContentPath("..\\..\\a.png", true, out));
  EXPECT_EQ(out, "") << "a failed combination leaves nothing";
}

// The process id keeps test programs running at the same time out of each other's folder.
std::filesystem::path pathsFolder()
{
  return std::filesystem::temp_directory_path() / ("qor-tool-paths-" + std::to_string(getpid()));
}

/// A catalog item of a palette file, with its custom data.
CComPtr<IKyTcCatalogItem> paletteItem(std::string& why)
{
  const std::filesystem::path folder = pathsFolder();
  std::filesystem::create_directories(folder);
  const std::filesystem::path file = folder / "palette.xml";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before load reads it.
  std::ofstream(file)
      << "<ToolPalette Name=\"P\"><Tool ID=\"{11111111-2222-3333-4444-555555555555}\">"
         "<StockToolRef idValue=\"{E67FE28D-9485-46E4-9E68-75C51682CC6A}\"/>"
         "<Data><Command>LINE</Command></Data></Tool></ToolPalette>";
  if (!kytcPalette().load(file, why))
    return {};
  return kytcPalette().entry(1)->item;
}

TEST_F(QorToolContentPathsTest, ATwiceSetDependencyHoldsTheLastFileAndTheFirstBase)
{
  std::string why;
  CComPtr<IKyTcCatalogItem> item = paletteItem(why);
  ASSERT_TRUE(item) << why;
  KyTcGetManager()->SetCatalogPath("D:\\First");
  EXPECT_TRUE(qorSetToolDependency(item, "D:\\First\\a.qdf"));
  // The catalog moves between the two calls. The base written by the first call must survive,
  // while the file entry is replaced rather than added to.
  KyTcGetManager()->SetCatalogPath("D:\\Second");
  EXPECT_TRUE(qorSetToolDependency(item, "D:\\Second\\b.qdf"));
  // A pugi node is a handle to the item's own data, so changes made later through the item show up
  // in it.
  pugi::xml_node data;
  ASSERT_EQ(item->GetCustomData(&data), S_OK);
  pugi::xml_node list = data.child("Dependencies");
  EXPECT_STREQ(list.attribute("base").value(), "D:\\First");
  EXPECT_EQ(std::distance(list.children("Dependency").begin(), list.children("Dependency").end()),
            1);
  // The full path is expected: beside the kept base "D:\First", a relative ".\b.qdf" would point
  // into the wrong folder.
  EXPECT_STREQ(list.child("Dependency").attribute("href").value(), "D:\\Second\\b.qdf");
  EXPECT_STREQ(data.child_value("Units"), qorToolUnitText(qorDrawingLinearUnit()))
      << "written as tool XML";
  // A second list is added by hand. child() finds the first element of that name, so an empty
  // result after the removal proves that both are gone.
  data.append_child("Dependencies");
  EXPECT_TRUE(qorRemoveToolDependencies(item));
  EXPECT_FALSE(data.child("Dependencies"));
  EXPECT_FALSE(qorRemoveToolDependencies(nullptr));
  EXPECT_FALSE(qorSetToolDependency(nullptr, "a"));
  kytcPalette().clear();
  std::filesystem::remove_all(pathsFolder());
}

} // namespace
