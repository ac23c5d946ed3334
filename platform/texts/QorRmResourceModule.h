// QorRmResourceModule.h - a module's window resources for one language:
// dialog templates, pictures and menus, one file per id in the module's
// folder <resources>/ui/<module>/<language>.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "QorRmDialogTemplate.h"

class QorRmResourceModule {
public:
  /// The module's folder for a language, or its "enu" folder when the
  /// language has none; null when the module has no folder at all.
  static std::shared_ptr<const QorRmResourceModule> open(std::string_view name,
                                                         std::string_view language);
  /// A module over any folder (tests and tools).
  explicit QorRmResourceModule(std::filesystem::path folder, std::string name = {})
      : mFolder(std::move(folder)), mName(std::move(name))
  {
  }

  const std::string& name() const { return mName; }
  const std::filesystem::path& folder() const { return mFolder; }
  /// The template <id>.dlg; false with a message naming the file when it is
  /// missing or damaged.
  bool dialog(int id, QorRmDialogTemplate& out, std::string& error) const;
  /// The text of <id><extension>; false with a message naming the file.
  bool read(int id, std::string_view extension, std::string& text, std::string& error) const;
  /// The file of a resource id with an extension (".png", ".menu");
  /// empty when there is none.
  std::filesystem::path file(int id, std::string_view extension) const;

private:
  std::filesystem::path mFolder;
  std::string mName;
};
