// QorFilePath.h - a path split into drive, folder, base name and extension,
// found on the support path or naming a well-known folder; and the
// abbreviation of long paths for display.
#pragma once
#include <string>

class QorFilePath {
public:
  enum FolderKind { kProgramFile = 1, kProgramFolder = 2, kTempFolder = 5, kTempFileName = 8 };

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
