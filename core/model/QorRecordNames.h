// QorRecordNames.h - names for records that arrive in a dictionary that
// already holds their name: mangled ("$0$name"), external-reference mangled
// ("xref$0$name"), unmangled, or numbered variants ("name (1)").
#pragma once
#include <optional>
#include <string>

class KyDbDatabase;
class KyDbDictionary;

/// Successive variants of a name, each distinct from the others; runs out
/// after a bounded number so that a caller never loops without end.
class QorNameVariants {
public:
  explicit QorNameVariants(std::string name) : mName(std::move(name)) {}
  /// The next variant; nothing once the variants are used up.
  std::optional<std::string> next();

private:
  static constexpr int kLast = 9999;
  std::string mName;
  int mNumber = 0;
};

/// "$i$name" with the first i the dictionary lacks; always succeeds.
void qorMangleRecordName(std::string& name, const KyDbDictionary& dictionary);
/// "xref$i$name" with the external-reference name of `database`; false
/// (name unchanged) when the editor services can't name it.
bool qorXrefMangleRecordName(std::string& name, KyDbDatabase* database,
                             const KyDbDictionary& dictionary);
/// "$12$name" becomes "name" (true); any other text stays (false).
bool qorUnmangleRecordName(std::string& name);
/// The first numbered variant the dictionary lacks; false when they run out.
bool qorMakeUniqueRecordName(std::string& name, const KyDbDictionary& dictionary);
