// QorFilePath.cpp - split paths and their abbreviation, file identity and
// use, file-type information and files as the shell shows them.
#include "QorFilePath.h"

#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyDbXrefGraph.h"
#include "KyFileIO.h"
#include "KyWinImage.h"
#include "KyWinRegistry.h"
#include "KyWinShell.h"
#include "QorResourceManager.h"
#include "QorSameText.h"
#include "QorVerbixApp.h"

namespace {

/// The type shown for a path where no file is.
constexpr unsigned kFileNotFoundText = 11895;

// Both kinds count everywhere, so paths written with backslashes split just as those with slashes
// do, even when one path mixes them.
bool isSeparator(char c)
{
  return c == '/' || c == '\\';
}

/// The one search remembered for the whole process.
struct SearchCache {
  // The name as it was asked for, compared without regard to case.
  std::string name;
  // What the search gave, or the name itself when nothing was found, so a failed search is
  // remembered too.
  std::string found;
};
SearchCache& searchCache()
{
  static SearchCache cache;
  return cache;
}

std::string programFile()
{
  std::error_code ec;
  // The link leads to the running executable. If it can't be read the result is empty, and so is
  // the path built from it.
  return std::filesystem::read_symlink("/proc/self/exe", ec).string();
}

} // namespace

QorFilePath::QorFilePath(const char* name)
{
  const std::string wanted = name ? name : "";
  SearchCache& cache = searchCache();
  // The same name asked for twice in a row skips the host's search. The remembered answer holds
  // until another name is asked for, so a file that turns up meanwhile is not noticed.
  if (!wanted.empty() && strcasecmp(wanted.c_str(), cache.name.c_str()) == 0) {
    setPath(cache.found.c_str());
    return;
  }
  cache.name = wanted;
  const std::string found =
      hostApplicationServices()->findFile(wanted, nullptr, KyDbHostApplicationServices::kDefault);
  cache.found = found.empty() ? wanted : found;
  setPath(cache.found.c_str());
}

// A kind not listed leaves the path empty. Other code here passes 0 for an object to fill with
// setPath, which avoids the search the name constructor makes.
QorFilePath::QorFilePath(int folderKind)
{
  std::error_code ec;
  switch (folderKind) {
  case kProgramFile:
    setPath(programFile().c_str());
    break;
  case kProgramFolder:
    setPath(programFile().c_str());
    // Dropping name and extension leaves the folder with its closing separator.
    mBaseName.clear();
    mExtension.clear();
    break;
  case kTempFolder:
    // Without the closing slash setPath would take the last folder for a file name: "/tmp" would
    // split into "/" and "tmp".
    setPath((std::filesystem::temp_directory_path(ec).string() + "/").c_str());
    break;
  case kDesktop:
    setFromShellFolder("Desktop");
    break;
  case kFavorites:
    setFromShellFolder("Favorites");
    break;
  case kTempFileName: {
    // mkstemp writes the chosen letters over the X's in place, so the pattern has to be a string
    // of its own.
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "~XXXXXX").string();
    // A name no file has: made and taken back at once.
    const int fd = ::mkstemp(pattern.data());
    // When no file could be made, the path stays empty.
    if (fd >= 0) {
      ::close(fd);
      ::unlink(pattern.c_str());
      setPath(pattern.c_str());
    }
    break;
  }
  default:
    break;
  }
}

// Splits by text alone and never looks at the disk. "C:\plans\a.b.qdw" gives the drive "C:", the
// directory "\plans\", the base name "a.b" and the extension ".qdw".
void QorFilePath::setPath(const char* path)
{
  std::string text = path ? path : "";
  mDrive.clear();
  if (text.size() >= 2 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':') {
    mDrive = text.substr(0, 2);
    text.erase(0, 2);
  }
  // Walks back to just after the last separator, so the directory keeps it and the parts can be
  // joined again as they are.
  std::size_t slash = text.size();
  while (slash > 0 && !isSeparator(text[slash - 1]))
    --slash;
  mDirectory = text.substr(0, slash);
  const std::string name = text.substr(slash);
  // Searched in the name only, so a dot in a folder doesn't matter. The extension keeps its dot;
  // ".cfg" is all extension with an empty base name.
  const std::size_t dot = name.rfind('.');
  mBaseName = dot == std::string::npos ? name : name.substr(0, dot);
  mExtension = dot == std::string::npos ? "" : name.substr(dot);
}

// Keeps the drive and directory; any folder in `name` is dropped. The helper object is filled by
// setPath, so no file search runs and the remembered one stays.
void QorFilePath::setFileName(const char* name)
{
  const QorFilePath other = [name] {
    QorFilePath split(0);
    split.setPath(name);
    return split;
  }();
  mBaseName = other.mBaseName;
  mExtension = other.mExtension;
}

void QorFilePath::setExtension(const char* extension)
{
  const std::string text = extension ? extension : "";
  // "qdk" and ".qdk" mean the same; an empty text or null removes the extension.
  mExtension = text.empty() || text.front() == '.' ? text : "." + text;
}

long QorFilePath::setFromShellFolder(const char* valueName)
{
  std::string folder;
  const LONG status = kyShellFolderPath(valueName, folder);
  // On a failure or an empty answer the path keeps what it held.
  if (status != ERROR_SUCCESS || folder.empty())
    return status;
  if (!isSeparator(folder.back()))
    folder += '/';
  setPath(folder.c_str());
  return status;
}

// Asks only whether something is there, so a folder counts as well, and no right to read it is
// needed.
bool QorFilePath::exists() const
{
  return ::access(fullPath().c_str(), F_OK) == 0;
}

// Replaces one folder by "..."; mode picks the second, the last but one or the last, any other
// value the first. For "/a/b/c/d/x.qdw" mode 2 gives "/a/b/.../d/x.qdw". Only an empty path leaves
// `result` untouched.
bool qorAbbreviatePath(const std::string& path, std::string& result, int mode, bool keepDrive)
{
  if (path.empty())
    return false;
  QorFilePath split(0);
  split.setPath(path.c_str());
  // One backslash anywhere makes the whole result use backslashes.
  const char separator = path.find('\\') != std::string::npos ? '\\' : '/';
  std::vector<std::string> folders;
  std::string folder;
  // The added separator makes sure the last folder is stored too; the empty piece it can leave is
  // skipped.
  for (char c : split.directory() + separator) {
    if (!isSeparator(c)) {
      folder += c;
      continue;
    }
    // An earlier "..." is left out, so each further call hides one more folder, until the result
    // equals the input and the function returns false.
    if (!folder.empty() && folder != "...")
      folders.push_back(folder);
    folder.clear();
  }
  const std::size_t n = folders.size();
  std::string text;
  if (keepDrive || n > 0)
    text += split.drive() + separator;
  if (n == 0)
    text += std::string("...") + separator;
  // With a single folder this stays 0 and that folder is the one replaced.
  std::size_t hidden = 0;
  if (n > 1 && mode == 1)
    hidden = 1;
  else if (n > 1 && mode == 2)
    hidden = n - 2;
  else if (n > 1 && mode == 3)
    hidden = n - 1;
  for (std::size_t j = 0; j < n; ++j)
    text += (j == hidden ? "..." : folders[j]) + separator;
  result = text + split.fileName();
  return result != path;
}

namespace {

/// The file of the drawing: its document's, else its own.
std::string drawingFileName(KyDbDatabase& database)
{
  if (const KyApDocument* document = kyDocManagerPtr()->document(&database))
    return document->fileName();
  std::string name;
  database.getFilename(name);
  return name;
}

/// Why the file can't be opened for reading and writing; none when it can.
int accessFailure(const std::string& path)
{
  if (::access(path.c_str(), R_OK | W_OK) == 0)
    return kQorFileNotInUse;
  // errno must be read right after access, before another call can change it.
  return errno == EACCES || errno == EBUSY ? kQorFileDenied : kQorFileAccessFailed;
}

// Looks at the write bits of everyone, unlike access, which asks for the current user only and
// lets a privileged one write a read-only file. A failed stat counts as not read-only.
bool nobodyMayWrite(const std::string& path)
{
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 &&
         (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

/// Whether a node is referenced by another reference rather than the drawing itself.
bool isNested(const KyDbXrefGraphNode& node, const KyDbXrefGraphNode* root)
{
  for (const KyDbXrefGraphNode* from : node.in())
    if (from != root)
      return true;
  return false;
}

bool referencedBy(const char* path, KyDbDatabase* target, KyDbDatabase* database,
                  std::set<KyDbDatabase*>& searched)
{
  // The set stops circular references and keeps a drawing reached by two ways from being searched
  // twice.
  if (!database || !searched.insert(database).second)
    return false;
  KyDbXrefGraph graph;
  if (kydbGetXrefGraph(graph, database) != Kymo::eOk)
    return false;
  // Node 0 is the drawing being searched, so the references start at 1.
  for (std::size_t i = 1; i < graph.numNodes(); ++i) {
    const KyDbXrefGraphNode& node = *graph.node(i);
    // A loaded reference is recognised by its database, without opening its block record.
    if (node.database() && node.database() == target)
      return true;
    KyDbOpenGuard<KyDbBlockTableRecord> block(node.btrId(), KyDbOpenMode::eForRead);
    if (!block || !block->isFromExternalReference())
      continue;
    const QorFilePath found(block->pathName().c_str());
    if (found.exists() && qorIsSameFile(path, found.fullPath().c_str()))
      return true;
    if (isNested(node, graph.rootNode()) && referencedBy(path, target, node.database(), searched))
      return true;
  }
  return false;
}

} // namespace

bool qorIsSameFile(const char* a, const char* b)
{
  const QorFilePath first(a);
  const QorFilePath second(b);
  // Comparing names first spares the disk calls, and it also means that two differently named
  // links to one file count as different.
  if (!qorSameText(first.extension(), second.extension()) ||
      !qorSameText(first.baseName(), second.baseName()))
    return false;
  // Copies keep length, times and mode; only the file on disk tells them apart.
  struct stat one {
  }, other{};
  // An inode number is unique only within its device, so both must agree. A file reached through a
  // linked folder is thus still the same file.
  return ::stat(first.fullPath().c_str(), &one) == 0 &&
         ::stat(second.fullPath().c_str(), &other) == 0 && one.st_dev == other.st_dev &&
         one.st_ino == other.st_ino;
}

// The checks stop at the first reason found, so their order decides which one is reported.
// `reason` may be null; otherwise it is set on every way out.
bool qorIsDrawingFileInUse(KyDbDatabase* database, int* reason)
{
  int ignored = 0;
  int& why = reason ? *reason : ignored;
  why = kQorFileNotInUse;
  if (!database)
    return false;
  const std::string fileName = drawingFileName(*database);
  QorFilePath path(fileName.c_str());
  // The lock file lies beside the drawing under the same base name: plan.qdw is guarded by
  // plan.qdk.
  path.setExtension("qdk");
  if (path.exists()) {
    why = kQorFileLockFile;
    return true;
  }
  // Puts back the drawing's own extension, which the lock file check replaced.
  path.setFileName(QorFilePath(fileName.c_str()).fileName().c_str());
  const std::string file = path.fullPath();
  if (!path.exists())
    return false;
  // Comes before the check for an open document, so a read-only file is reported even when this
  // program has it open.
  if (nobodyMayWrite(file)) {
    why = kQorFileReadOnly;
    return true;
  }
  // A drawing open here is held by its own document, which the checks below would otherwise take
  // for a foreign use.
  if (kyDocManagerPtr()->document(database))
    return false;
  if (const int failure = accessFailure(file); failure != kQorFileNotInUse) {
    why = failure;
    return true;
  }
  if (kyFileLockedElsewhere(file)) {
    why = kQorFileDenied;
    return true;
  }
  // Last, because it walks the reference graphs of all open drawings and costs the most.
  for (const KyApDocument* document : kyDocManagerPtr()->documents())
    if (document->database() &&
        qorIsReferencedByDrawing(file.c_str(), database, document->database())) {
      why = kQorFileReferenced;
      return true;
    }
  return false;
}

bool qorIsReferencedByDrawing(const char* path, KyDbDatabase* targetDatabase,
                              KyDbDatabase* database)
{
  // A fresh set for each question, shared by the whole recursion.
  std::set<KyDbDatabase*> searched;
  return referencedBy(path, targetDatabase, database, searched);
}

QorOsFileInfo::QorOsFileInfo(const char* path) : mPath(path ? path : "")
{
  if (mPath.empty())
    return;
  // Split by text without a search, so the parts describe exactly the path given.
  QorFilePath split(0);
  split.setPath(mPath.c_str());
  mDrive = split.drive();
  mDirectory = split.directory();
  mBaseName = split.baseName();
  mExtension = split.extension();
  mFileName = split.fileName();
  mFullPath = split.fullPath();
  readTypeInformation();
}

// Follows the registry from extension to program id, then to its class and server. Where a step
// finds nothing, the rest is skipped and what was found so far stays.
void QorOsFileInfo::readTypeInformation()
{
  if (mExtension.empty())
    return;
  std::string type;
  for (char c : mExtension.substr(1))
    type += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string suffix;
  QorResourceManager::loadString(suffix, qorVerbixAppName(), 11842);
  // The fallback when no description is registered: the extension without its dot in capitals,
  // then the loaded suffix, so ".qdw" starts as "QDW".
  mTypeName = type + suffix;
  const auto programId = kyRegClassesText(mExtension);
  if (!programId || programId->empty())
    return;
  if (auto description = kyRegClassesText(*programId))
    mTypeName = *description;
  const auto classId = kyRegClassesText(*programId + "\\CLSID");
  if (!classId || classId->empty())
    return;
  const std::string classKey = "CLSID\\" + *classId;
  if (auto server = kyRegClassesText(classKey + "\\LocalServer32"))
    mServerPath = *server;
  else if (auto older = kyRegClassesText(classKey + "\\LocalServer"))
    mServerPath = *older;
}

QorFileInfo::QorFileInfo(const char* path)
{
  constexpr UINT kWanted = SHGFI_DISPLAYNAME | SHGFI_TYPENAME | SHGFI_ICON | SHGFI_SMALLICON;
  SHFILEINFOA info;
  // A null path counts as a file that doesn't exist, and the shell isn't asked.
  mExists = path && SHGetFileInfoA(path, 0, &info, sizeof(info), kWanted) != 0;
  if (mExists) {
    mDisplayName = info.szDisplayName;
    mTypeName = info.szTypeName;
    // The shell hands the icon over to the caller; the destructor destroys it.
    mIcon = info.hIcon;
    return;
  }
  // Asked again by the name alone, for the name the shell would show.
  if (path && SHGetFileInfoA(path, FILE_ATTRIBUTE_NORMAL, &info, sizeof(info),
                             SHGFI_USEFILEATTRIBUTES | SHGFI_DISPLAYNAME))
    mDisplayName = info.szDisplayName;
  // The type name then carries the message that no file was found, so a list can show it in the
  // type column.
  QorResourceManager::loadString(mTypeName, qorVerbixAppName(), kFileNotFoundText);
}

QorFileInfo::~QorFileInfo()
{
  if (mIcon)
    DestroyIcon(mIcon);
}
