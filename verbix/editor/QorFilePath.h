// QorFilePath.h - a path split into drive, folder, base name and extension,
// found on the support path or naming a well-known folder; the abbreviation
// of long paths for display; whether two names lead to one file and whether a
// drawing's file is in use; what the system knows about a file's type and
// how the shell shows a file.
#pragma once
#include <string>

#include "KyWinGdiTypes.h"

class KyDbDatabase;

class QorFilePath {
public:
  enum FolderKind {
    kProgramFile = 1,
    kProgramFolder = 2,
    kTempFolder = 5,
    kDesktop = 6,
    kFavorites = 7,
    kTempFileName = 8
  };

  /// The name as found on the support path (the last search is remembered),
  /// else the name itself.
  explicit QorFilePath(const char* name);
  /// A folder or file of the table; other kinds leave every part empty.
  explicit QorFilePath(int folderKind);

  /// Splits a full path: the drive with its colon, the folder with its
  /// separators, the base name and the extension with its dot.
  void setPath(const char* path);
  /// Replaces only base name and extension.
  void setFileName(const char* name);
  /// Puts a dot in front when the text has none; an empty text empties it.
  void setExtension(const char* extension);
  /// The user's folder of the name, with its separator; ERROR_FILE_NOT_FOUND
  /// without folder settings, and a folder they don't name changes nothing.
  long setFromShellFolder(const char* valueName);

  const std::string& drive() const { return mDrive; }
  const std::string& directory() const { return mDirectory; }
  const std::string& baseName() const { return mBaseName; }
  const std::string& extension() const { return mExtension; }
  std::string fileName() const { return mBaseName + mExtension; }
  std::string pathWithoutExtension() const { return mDrive + mDirectory + mBaseName; }
  std::string fullPath() const { return pathWithoutExtension() + mExtension; }
  bool exists() const;

private:
  std::string mDrive;
  std::string mDirectory;
  std::string mBaseName;
  std::string mExtension;
};

/// The path with one folder shown as "...": the first (mode 0), the second
/// (1), the one before the last (2) or the last (3). True when the result
/// differs from the path; an empty path gives false and leaves the result.
bool qorAbbreviatePath(const std::string& path, std::string& result, int mode, bool keepDrive);

/// Whether two names, each found on the support path, lead to one file: the
/// same base name and extension (letter case ignored) and one file on disk.
bool qorIsSameFile(const char* a, const char* b);

/// Why a drawing's file is in use (`qorIsDrawingFileInUse`).
enum QorFileInUseReason {
  kQorFileNotInUse = 0,
  kQorFileLockFile = 1,      // a lock file of the drawing exists
  kQorFileReadOnly = 2,      // nobody may write the file
  kQorFileDenied = 3,        // access is denied or another program holds it
  kQorFileAccessFailed = -1, // any other failure of the access test
  kQorFileReferenced = 4     // an open drawing uses it as an external reference
};
/// A drawing open in the editor is only tested for its lock file and
/// whether it may be written.
bool qorIsDrawingFileInUse(KyDbDatabase* database, int* reason = nullptr);
/// Whether the drawing, or a drawing it references through nested references,
/// is the target or references the file of the path.
bool qorIsReferencedByDrawing(const char* path, KyDbDatabase* targetDatabase,
                              KyDbDatabase* database);

/// What the system knows about a file: its parts, the description of its type
/// and the program registered as the server of the type's class.
class QorOsFileInfo {
public:
  explicit QorOsFileInfo(const char* path);
  virtual ~QorOsFileInfo() = default;

  const std::string& path() const { return mPath; }
  const std::string& fullPath() const { return mFullPath; }
  const std::string& drive() const { return mDrive; }
  const std::string& directory() const { return mDirectory; }
  const std::string& baseName() const { return mBaseName; }
  const std::string& extension() const { return mExtension; }
  const std::string& fileName() const { return mFileName; }
  const std::string& typeName() const { return mTypeName; }
  const std::string& serverPath() const { return mServerPath; }

private:
  void readTypeInformation();

  std::string mPath;
  std::string mFullPath;
  std::string mDrive;
  std::string mDirectory;
  std::string mBaseName;
  std::string mExtension;
  std::string mFileName;
  std::string mTypeName;
  std::string mServerPath;
};

/// How the shell shows a file, read once as it is made: the name to show,
/// the text of its type and the small icon of its type. A path where no
/// file is shows its last part as the name, says "File not found" as its
/// type and has no icon; the file itself is never opened. The icon is this
/// object's, destroyed with it.
class QorFileInfo {
public:
  explicit QorFileInfo(const char* path);
  ~QorFileInfo();
  QorFileInfo(const QorFileInfo&) = delete;
  QorFileInfo& operator=(const QorFileInfo&) = delete;

  const std::string& displayName() const { return mDisplayName; }
  const std::string& typeName() const { return mTypeName; }
  /// None for a missing file.
  HICON icon() const { return mIcon; }
  bool exists() const { return mExists; }

private:
  std::string mDisplayName;
  std::string mTypeName;
  HICON mIcon = nullptr;
  bool mExists = false;
};
