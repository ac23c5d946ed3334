// QorResourceManager.h - the resource manager: each module's numbered texts,
// read from its resource table under the resources folder.
#pragma once
#include "QorRmFormat.h"

#include <string>
#include <string_view>
#include <vector>

/// An attached resource table; opaque to callers.
struct QorResourceModule;

/// Process-wide resource tables by application name. A table is a text file
/// of lines "ID<TAB>TEXT" (TEXT with the escapes \n \t \\ \"); '#' lines and
/// blank lines are skipped, and so is a damaged line, with a message on
/// stderr naming file and line. Tables are found under <resources>/texts,
/// where <resources> is QOR_RESOURCE_DIR when set, else the nearest folder
/// named "resources" that holds "texts", looked for upwards from this
/// library's file (build/<preset>/lib in a build tree).
class QorResourceManager {
public:
  QorResourceManager() = delete;

  /// Loads the table resourceLibraryFileName (a name from
  /// QorSys::generateResourceDllName, or an absolute path) for appName. A
  /// relative name is looked for under the texts folder, then under
  /// moduleFolder; when neither has it, the "enu" table of appName is taken.
  /// False when no table is found or it can't be read. Attaching an attached
  /// name only counts a reference; each attach needs its release.
  static bool attach(std::string_view appName, std::string_view resourceLibraryFileName,
                     std::string_view moduleFolder);
  /// Drops a reference; the table goes with the last one.
  static void release(std::string_view appName);
  /// The attached table of appName; null when none. Invalid after its release.
  static const QorResourceModule* resourceModule(std::string_view appName);

  /// The text of id in moduleName's table; false and empty text when the
  /// module isn't attached or lacks the id. `flag` belongs to the second
  /// load operation of the callers; both read the same table, so it changes
  /// nothing.
  static bool loadString(std::string& text, std::string_view moduleName, unsigned id,
                         bool flag = false);

  /// The text of id formatted printf-style with the arguments through the
  /// checked formatter; false and empty text when the text is missing. A
  /// text that does not fit the arguments gives QorRmFormat's fallback and a
  /// message on stderr naming module and id.
  template <class... Args>
  static bool formatString(std::string& text, std::string_view moduleName, unsigned id,
                           const Args&... args)
  {
    std::string format;
    if (!loadString(format, moduleName, id)) {
      text.clear();
      return false;
    }
    if (!QorRmFormat::format(text, format, args...))
      reportMismatch(moduleName, id);
    return true;
  }

  /// Splits text at every one of the separator characters into parts,
  /// keeping empty parts between adjacent separators; no parts for an empty
  /// text.
  static void split(std::string_view text, std::string_view separators,
                    std::vector<std::string>& parts);

private:
  static void reportMismatch(std::string_view moduleName, unsigned id);
};
