// QorToolContentPaths.h - the paths that tools keep in their XML, stored in a
// portable form (content macros, relative to the tool catalog) and turned
// back into usable paths, and the list of files a tool depends on.
#pragma once
#include <string>

struct IKyTcCatalogItem;

/// Paths use "\" between their parts, as the tool XML keeps them; "/" is
/// taken as "\" on the way in. The macros stand for the host program's folder
/// and the family's content root (the "Tools" value "ContentRoot").
inline constexpr const char* kQorInstallDirMacro = "%INSTALL_DIR%";
inline constexpr const char* kQorContentDirMacro = "%QORCONTENT_DIR%";

/// True for a path that begins "http://" or "ftp://" (as written).
bool qorIsContentUrl(const char* path);
/// The host's tool-catalog path without one trailing ";"; false when empty.
bool qorGetToolCatalogRoot(std::string& root);
/// Expand: the first install macro (else the first content macro) replaced
/// by its folder, without a doubled "\"; collapse: the first occurrence of
/// the install folder (else the content root), in any letter case, replaced
/// by its macro. True when a macro was replaced or put in; otherwise `out`
/// is the path with "/" turned into "\".
bool qorExpandContentMacros(const char* path, bool expand, std::string& out);
/// Absolute: `path` combined with `root` into one canonical path (false when
/// that fails, `out` empty). Relative: `path` relative to the folder `root`
/// (".\" first); the path as given when that needs ".." or there is none.
/// A "file:" URL is taken as its local path first.
bool qorCombineContentPath(const char* root, const char* path, bool absolute, std::string& out);
/// Expand = true: a stored path made usable (on load); false: a usable path
/// put in its stored form (on save). False, `out` untouched, for a URL; false
/// without a catalog root.
bool qorResolveToolContentPath(const char* path, bool expand, std::string& out);

/// A content path (with "\") as this machine's file system names it.
std::string qorToolLocalPath(std::string path);

/// Records the file as the tool's one dependency in the item's custom data
/// ("Dependencies" with the catalog root as "base", written once, and one
/// "Dependency" with "href"); true when the "href" was written.
bool qorSetToolDependency(IKyTcCatalogItem* item, const char* file);
/// Removes every "Dependencies" element; false only for a null item.
bool qorRemoveToolDependencies(IKyTcCatalogItem* item);
