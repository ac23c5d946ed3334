// QorRmResourceModule.cpp - finding a module's resource folder and reading its files.
#include "QorRmResourceModule.h"

#include <fstream>
#include <sstream>

#include "KyResourceFolder.h"

namespace fs = std::filesystem;

// Tries the requested language first, then "enu", and returns a module for the first folder that
// exists. The folder is not looked into, so missing files show up only when a resource is read.
std::shared_ptr<const QorRmResourceModule> QorRmResourceModule::open(std::string_view name,
                                                                     std::string_view language)
{
  static const int anchor = 0;
  const fs::path root = kyResourceFolder("ui", &anchor);
  if (root.empty() || name.empty() || name.find_first_of("/\\") != std::string_view::npos ||
      name == "." || name == "..")
    return nullptr;
  std::error_code ec;
  for (std::string_view lang : {language, std::string_view("enu")}) {
    // An unusable language is skipped rather than refused, so an empty one still reaches the "enu"
    // folder.
    if (lang.empty() || lang.find_first_of("/\\.") != std::string_view::npos)
      continue;
    const fs::path folder = root / name / lang;
    if (fs::is_directory(folder, ec))
      return std::make_shared<const QorRmResourceModule>(folder, std::string(name));
  }
  return nullptr;
}

fs::path QorRmResourceModule::file(int id, std::string_view extension) const
{
  // The error_code overload reports a failed query as false instead of throwing, so the caller
  // sees an empty path.
  std::error_code ec;
  const fs::path path = mFolder / (std::to_string(id) + std::string(extension));
  return fs::is_regular_file(path, ec) ? path : fs::path();
}

bool QorRmResourceModule::read(int id, std::string_view extension, std::string& text,
                               std::string& error) const
{
  const fs::path path = file(id, extension);
  if (path.empty()) {
    error =
        "no resource " + std::to_string(id) + std::string(extension) + " in " + mFolder.string();
    return false;
  }
  // Binary mode keeps the bytes as stored. Carriage returns therefore reach the parser, where
  // tokenize skips them as blanks.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  if (!in && !in.eof()) {
    error = "cannot read " + path.string();
    return false;
  }
  text = content.str();
  return true;
}

bool QorRmResourceModule::dialog(int id, QorRmDialogTemplate& out, std::string& error) const
{
  std::string text, why;
  if (!read(id, ".dlg", text, error))
    return false;
  const fs::path path = file(id, ".dlg");
  // From here on this local hides the member function read(), so the file has to be loaded before
  // it.
  QorRmDialogTemplate read;
  if (!QorRmDialogTemplate::parse(text, read, why)) {
    error = path.string() + ": " + why;
    return false;
  }
  // The id in the text must agree with the file name: a 100.dlg that starts with "101 DIALOGEX" is
  // refused.
  if (read.id != id) {
    error = path.string() + ": the template says it is " + std::to_string(read.id);
    return false;
  }
  out = std::move(read);
  return true;
}
