// QorDefinitionFiles.h - the names the host's hatch-pattern and linetype
// definition files define, read as the dialogs that offer them read them: a
// line that defines nothing is passed over and the rest of the file still reads.
#pragma once
#include <string>
#include <vector>

class KyDbDatabase;
class QorStrListUnsorted;

/// Where a support file is: the host's file search (current folder, the
/// drawing's folder, the support path), then the folder the host ships its
/// definition files in. Empty when neither has it.
std::string qorFindSupportFile(const std::string& name);

/// How a pattern file could be read.
enum class QorPatternFileRead { kRead, kNotFound, kUnreadable };
/// Adds the name of every pattern the file defines, in the file's order.
QorPatternFileRead qorReadPatternNames(const std::string& path, QorStrListUnsorted& names);

/// The host's reserved by-layer and by-block linetype names, in any case.
bool qorIsByLayerOrByBlockName(const std::string& name);
/// The reserved names as the host gives them in the user's language.
std::string qorByLayerName();
std::string qorByBlockName();

struct QorLinetypeDefinition {
  std::string name;
  std::string description;
};
/// The linetypes a linetype file defines, sorted by name; a name the drawing
/// holds in other letter case is written as the drawing writes it, and the
/// reserved by-block and by-layer names are left out. Nothing when the file
/// can't be found or read.
std::vector<QorLinetypeDefinition> qorReadLinetypeFile(const std::string& fileName,
                                                       KyDbDatabase* database);
/// The linetype file a drawing's own units propose: "kymoiso.lin" for a
/// metric drawing, else "kymo.lin".
std::string qorDefaultLinetypeFile(const KyDbDatabase* database);
