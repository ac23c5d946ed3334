// QorFileUseTest.cpp - whether two names lead to one file, whether a drawing's
// file is in use, the user's folders, what is known of a file's type and how
// the shell shows a file.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyFileIO.h"
#include "KyWinGdi.h"
#include "KyWinRegistry.h"
#include "QorFilePath.h"
#include "QorVerbixModuleTest.h"

namespace {

namespace fs = std::filesystem;

// Checks what the editor finds out about files: whether two paths lead to one file, why a drawing
// counts as in use, where the user's folders are, and which type, server and icon belong to a
// file. The tests work in a temporary folder that SetUp makes and TearDown removes. Drawings saved
// there are linked, copied, locked or attached to other drawings, and the in-use tests read a
// reason code beside the yes or no. Folder settings and registered types are written by the tests
// that read them.
class QorFileUseTest : public QorVerbixDocumentTest {
protected:
  void SetUp() override
  {
    QorVerbixDocumentTest::SetUp();
    std::string pattern = (fs::temp_directory_path() / "qor-fileuse-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs the string's own
    // buffer, and mFolder can be set only after the call.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr) << "no test folder: " << std::strerror(errno);
    mFolder = pattern;
  }
  void TearDown() override
  {
    std::error_code ec;
    // One test takes the write permission off plan.qdf, so it is given back here. The error code
    // absorbs the failure in tests that have no such file.
    fs::permissions(file("plan.qdf"), fs::perms::owner_all, ec);
    QorVerbixDocumentTest::TearDown();
    fs::remove_all(mFolder, ec);
  }
  std::string file(const std::string& name) const { return (mFolder / name).string(); }
  /// A drawing saved to the file, not open in the editor.
  std::string savedDrawing(const std::string& name) const
  {
    KyDbDatabase drawing;
    EXPECT_EQ(drawing.saveAs(file(name)), Kymo::eOk);
    // The database is a local object, so it is gone when the caller gets the path and just the
    // file on disk remains.
    return file(name);
  }
  // Sets the default value of a key below the current user's Software\Classes, creating the key if
  // needed. A failed assertion leaves this function but not the test that called it.
  static void setClassesText(const std::string& key, const char* text)
  {
    HKEY opened = nullptr;
    ASSERT_EQ(kyRegCreateKey(HKEY_CURRENT_USER, ("Software\\Classes\\" + key).c_str(),
                             KEY_ALL_ACCESS, &opened),
              ERROR_SUCCESS);
    // Holds the key from here on, because the assertion below can leave the function early.
    const KyRegKeyPtr owner(opened);
    // The null name stands for the key's default value. The size counts the closing zero, as
    // REG_SZ text requires: "{1}" is written as 4 bytes.
    ASSERT_EQ(kyRegSetValue(opened, nullptr, REG_SZ, reinterpret_cast<const BYTE*>(text),
                            DWORD(std::strlen(text) + 1)),
              ERROR_SUCCESS);
  }
  fs::path mFolder;
};

TEST_F(QorFileUseTest, OneFileUnderTwoNamesIsTheSameFileButACopyIsNot)
{
  const std::string plan = savedDrawing("plan.qdf");
  fs::create_directory(mFolder / "linked");
  // A hard link is a second name for the same file, so the two paths must match although their
  // folder and letter case differ.
  fs::create_hard_link(plan, mFolder / "linked" / "PLAN.QDF");
  EXPECT_TRUE(qorIsSameFile(plan.c_str(), file("linked/PLAN.QDF").c_str()));
  // A copy keeping length, times and mode is still another file.
  fs::create_directory(mFolder / "copy");
  fs::copy_file(plan, mFolder / "copy" / "plan.qdf");
  // The copy gets the original's time as well, so comparing names, lengths and times would take
  // the two for one file.
  fs::last_write_time(mFolder / "copy" / "plan.qdf", fs::last_write_time(plan));
  EXPECT_FALSE(qorIsSameFile(plan.c_str(), file("copy/plan.qdf").c_str()));
  fs::copy_file(plan, mFolder / "other.qdf");
  EXPECT_FALSE(qorIsSameFile(plan.c_str(), file("other.qdf").c_str()));
  // Files that don't exist are never the same here, even when their names agree.
  EXPECT_FALSE(qorIsSameFile(file("missing.qdf").c_str(), file("copy/missing.qdf").c_str()));
}

TEST_F(QorFileUseTest, ADrawingWithoutFileOrDatabaseIsNotInUse)
{
  // Preset so that the check shows the call writing a reason even when it gets no database.
  int reason = 7;
  EXPECT_FALSE(qorIsDrawingFileInUse(nullptr, &reason));
  EXPECT_EQ(reason, kQorFileNotInUse);
  KyDbDatabase unsaved;
  EXPECT_FALSE(qorIsDrawingFileInUse(&unsaved, &reason));
  EXPECT_EQ(reason, kQorFileNotInUse);
}

TEST_F(QorFileUseTest, ALockFileOrAFileNobodyMayWriteIsInUse)
{
  const std::string plan = savedDrawing("plan.qdf");
  KyApDocument* document = kyDocManagerPtr()->openDocument(plan);
  ASSERT_NE(document, nullptr);
  int reason = -5;
  // Open in the editor and writable: only the lock file and the mode count.
  EXPECT_FALSE(qorIsDrawingFileInUse(document->database(), &reason));
  EXPECT_EQ(reason, kQorFileNotInUse);
  // The lock file is the drawing's path with the extension .qdk, so plan.qdf is guarded by
  // plan.qdk in the same folder.
  std::ofstream(file("plan.qdk")) << "locked";
  EXPECT_TRUE(qorIsDrawingFileInUse(document->database(), &reason));
  EXPECT_EQ(reason, kQorFileLockFile);
  // Removed before the mode changes, so that the missing write permission is the one thing left
  // for the next call to report.
  fs::remove(file("plan.qdk"));
  fs::permissions(plan, fs::perms::owner_read | fs::perms::group_read);
  EXPECT_TRUE(qorIsDrawingFileInUse(document->database(), &reason));
  EXPECT_EQ(reason, kQorFileReadOnly);
}

TEST_F(QorFileUseTest, ADrawingOutsideTheEditorIsInUseWhileLockedOrReferenced)
{
  const std::string part = savedDrawing("part.qdf");
  KyDbDatabase drawing(false);
  // Read straight into a database, without a document in the editor, unlike the drawing in the
  // test above.
  ASSERT_EQ(drawing.readDrawingFile(part), Kymo::eOk);
  int reason = -5;
  EXPECT_FALSE(qorIsDrawingFileInUse(&drawing, &reason));
  EXPECT_EQ(reason, kQorFileNotInUse);
  {
    // The lock is held until this block ends. It has to be gone before the part is attached below,
    // so that the next answer comes from the reference and not from the lock.
    KyFileLock lock;
    ASSERT_TRUE(lock.acquire(part));
    EXPECT_TRUE(qorIsDrawingFileInUse(&drawing, &reason));
    EXPECT_EQ(reason, kQorFileDenied);
  }
  KyApDocument* host = kyDocManagerPtr()->newDocument(file("host.qdf"));
  KyDbObjectId block;
  ASSERT_EQ(host->database()->attachXref(block, part, "part"), Kymo::eOk);
  // The reference is in the host drawing, which is open in the editor. Nothing in the drawing
  // passed here points to the host, so the open documents have to be searched.
  EXPECT_TRUE(qorIsDrawingFileInUse(&drawing, &reason));
  EXPECT_EQ(reason, kQorFileReferenced);
  // Asks the same question directly: the path is looked for among the references of the last
  // database. The host's own file is not one of them, and a null database answers false.
  EXPECT_TRUE(qorIsReferencedByDrawing(part.c_str(), &drawing, host->database()));
  EXPECT_FALSE(qorIsReferencedByDrawing(file("host.qdf").c_str(), &drawing, host->database()));
  EXPECT_FALSE(qorIsReferencedByDrawing(part.c_str(), &drawing, nullptr));
}

TEST_F(QorFileUseTest, NestedReferencesAreSearched)
{
  const std::string part = savedDrawing("part.qdf");
  {
    // This database is saved and destroyed before the top drawing attaches its file, so the link
    // to the part has to come from middle.qdf on disk.
    KyDbDatabase middle;
    KyDbObjectId block;
    ASSERT_EQ(middle.attachXref(block, part, "part"), Kymo::eOk);
    ASSERT_EQ(middle.saveAs(file("middle.qdf")), Kymo::eOk);
  }
  KyDbDatabase top;
  KyDbObjectId block;
  ASSERT_EQ(top.attachXref(block, file("middle.qdf"), "middle"), Kymo::eOk);
  KyDbDatabase other;
  // The top drawing attaches just middle.qdf, so the part is found one level further down.
  EXPECT_TRUE(qorIsReferencedByDrawing(part.c_str(), &other, &top));
  EXPECT_FALSE(qorIsReferencedByDrawing(file("unrelated.qdf").c_str(), &other, &top));
}

TEST_F(QorFileUseTest, UserFoldersComeFromTheFolderSettings)
{
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  // Copied now, because the text behind the pointer from getenv may change once setenv replaces
  // the variable. Afterwards the pointer serves just to tell whether the variable was set.
  const std::string savedText = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", mFolder.c_str(), 1);
  QorFilePath path(0);
  path.setPath("/kept/x.txt");
  // The settings file isn't written yet, so the call reports an error and must leave the earlier
  // path whole.
  EXPECT_EQ(path.setFromShellFolder("Desktop"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(path.fullPath(), "/kept/x.txt");
  // One entry is a full path with a space in it. The other starts with $HOME, which has to be
  // replaced by the value from the environment.
  std::ofstream(mFolder / "user-dirs.dirs") << "# folders\nXDG_DESKTOP_DIR=\"/home/u/Desk top\"\n"
                                               "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n";
  EXPECT_EQ(path.setFromShellFolder("Desktop"), ERROR_SUCCESS);
  // The folder takes the place of the whole path: the old name x.txt is gone and a closing slash
  // is added.
  EXPECT_EQ(path.fullPath(), "/home/u/Desk top/");
  EXPECT_EQ(path.setFromShellFolder("Documents"), ERROR_SUCCESS);
  EXPECT_EQ(path.directory(), std::string(std::getenv("HOME")) + "/Docs/");
  EXPECT_EQ(QorFilePath(QorFilePath::kDesktop).directory(), "/home/u/Desk top/");
  // A folder the settings don't name changes nothing.
  EXPECT_EQ(path.setFromShellFolder("Favorites"), ERROR_SUCCESS);
  EXPECT_EQ(path.directory(), std::string(std::getenv("HOME")) + "/Docs/");
  // Built from the constant, the same unnamed folder gives an empty path, as a new object has no
  // earlier path to keep.
  EXPECT_EQ(QorFilePath(QorFilePath::kFavorites).fullPath(), "");
  // A variable that was not set before must be removed again, since an empty value is not the same
  // as none.
  if (saved)
    ::setenv("XDG_CONFIG_HOME", savedText.c_str(), 1);
  else
    ::unsetenv("XDG_CONFIG_HOME");
}

TEST_F(QorFileUseTest, FileInformationSplitsThePathAndNamesTheType)
{
  const QorOsFileInfo plain("/data/notes.txt");
  EXPECT_EQ(plain.path(), "/data/notes.txt");
  EXPECT_EQ(plain.fullPath(), "/data/notes.txt");
  EXPECT_EQ(plain.directory(), "/data/");
  EXPECT_EQ(plain.fileName(), "notes.txt");
  EXPECT_EQ(plain.baseName(), "notes");
  EXPECT_EQ(plain.extension(), ".txt");
  // With no type registered, the name is made from the extension in capitals: ".txt" becomes "TXT
  // File". The file without an extension below gets no type name.
  EXPECT_EQ(plain.typeName(), "TXT File");
  EXPECT_EQ(plain.serverPath(), "");
  const QorOsFileInfo bare("/data/README");
  EXPECT_EQ(bare.typeName(), "");
  const QorOsFileInfo empty("");
  EXPECT_EQ(empty.fileName(), "");
}

TEST_F(QorFileUseTest, FileInformationReadsTheRegisteredTypeAndServer)
{
  // The entries form a chain: the extension names the type, the type's default value is its
  // description, its CLSID key names the class "{1}", and the key of that class holds the server.
  setClassesText(".qdf", "Kymo.Drawing");
  setClassesText("Kymo.Drawing", "Kymo drawing");
  setClassesText("Kymo.Drawing\\CLSID", "{1}");
  setClassesText("CLSID\\{1}\\LocalServer", "/usr/bin/kymo-old");
  const QorOsFileInfo older("/data/plan.qdf");
  EXPECT_EQ(older.typeName(), "Kymo drawing");
  EXPECT_EQ(older.serverPath(), "/usr/bin/kymo-old");
  // The older LocalServer entry is still there, so this shows that LocalServer32 is preferred when
  // both exist.
  setClassesText("CLSID\\{1}\\LocalServer32", "/usr/bin/kymo");
  EXPECT_EQ(QorOsFileInfo("/data/plan.qdf").serverPath(), "/usr/bin/kymo");
  // A type without a class keeps its description and has no server.
  setClassesText(".lin", "Kymo.Linetypes");
  setClassesText("Kymo.Linetypes", "Kymo linetypes");
  const QorOsFileInfo lines("/data/kymo.lin");
  EXPECT_EQ(lines.typeName(), "Kymo linetypes");
  EXPECT_EQ(lines.serverPath(), "");
}

TEST_F(QorFileUseTest, AFileShowsItsNameTypeAndIconAndAMissingOneSaysSo)
{
  std::ofstream(file("Site plan.pdf")) << "%PDF";
  // Counted before the information is made, so that the comparison after the block shows whether
  // destroying it also freed its icon.
  const DWORD objects = kyGdiLiveObjectCount();
  {
    const QorFileInfo here(file("Site plan.pdf").c_str());
    EXPECT_TRUE(here.exists());
    EXPECT_EQ(here.displayName(), "Site plan.pdf");
    EXPECT_EQ(here.typeName(), "PDF Document");
    EXPECT_NE(here.icon(), nullptr);
  }
  EXPECT_EQ(kyGdiLiveObjectCount(), objects) << "the icon goes with its information";

  // Neither the file nor its folder exists, so the display name has to come from the path text
  // alone.
  const QorFileInfo gone(file("gone/Old notes.txt").c_str());
  EXPECT_FALSE(gone.exists());
  EXPECT_EQ(gone.displayName(), "Old notes.txt");
  EXPECT_EQ(gone.typeName(), "File not found");
  EXPECT_EQ(gone.icon(), nullptr);
  // A null path is accepted and treated as a missing file with an empty name.
  const QorFileInfo none(nullptr);
  EXPECT_FALSE(none.exists());
  EXPECT_EQ(none.displayName(), "");
  EXPECT_EQ(none.typeName(), "File not found");
}

} // namespace
