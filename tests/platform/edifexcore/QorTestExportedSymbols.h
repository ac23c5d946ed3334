// QorTestExportedSymbols.h - the dynamic symbols a library of the build
// defines, as a plug-in linking it sees them.
#pragma once
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <regex>
#include <set>
#include <string>

/// The names `nm` lists as defined in the library's dynamic table,
/// demangled when asked, without their versions.
inline std::set<std::string> qorExportedSymbols(const std::string& library, bool demangle)
{
  const std::string command =
      std::string("nm -D --defined-only ") + (demangle ? "-C " : "") + library;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::set<std::string> names;
  if (!pipe)
    return names;
  std::array<char, 4096> line{};
  while (fgets(line.data(), line.size(), pipe.get())) {
    std::string text(line.data());
    text.erase(text.find_last_not_of("\n") + 1);
    // "ADDRESS TYPE NAME"; the version node is an absolute symbol.
    const auto type = text.find(' ');
    if (type == std::string::npos || text[type + 1] == 'A')
      continue;
    std::string name = text.substr(type + 3);
    name.erase(std::min(name.size(), name.find('@')));
    names.insert(name);
  }
  return names;
}

/// Whether a demangled name belongs to the family's own public classes and
/// functions (a member template's name begins with its return type, an entry
/// of a class's second interface is a thunk); a standard library template
/// made for one of its classes, which begins with a return type such as
/// "QorRoofEdge* ", does not.
inline bool qorIsOwnExport(const std::string& name)
{
  static const std::regex own(R"(^((typeinfo|typeinfo name|vtable) for |non-virtual thunk to |)"
                              R"([A-Za-z_:]+ )?)"
                              R"((I|g)?[Qq]or[A-Za-z0-9_]*([:( [<].*)?$)");
  return std::regex_match(name, own) && name.find("anonymous namespace") == std::string::npos &&
         name.rfind("std::", 0) == std::string::npos;
}
