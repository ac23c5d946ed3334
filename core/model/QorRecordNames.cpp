// QorRecordNames.cpp - names for records cloned into dictionaries.
#include "QorRecordNames.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "KyDbDictionary.h"
#include "QorAppEditorServices.h"
#include "QorCoreServices.h"

namespace {
/// `prefix$i$name` for the first i the dictionary lacks.
std::string firstFreeMangled(const std::string& prefix, const std::string& name,
                             const KyDbDictionary& dictionary)
{
  // There is no upper bound; the loop ends because a dictionary has finitely many entries. If
  // `$0$Wall` is taken, `$1$Wall` is tried next.
  for (long i = 0;; ++i)
    if (std::string candidate = prefix + "$" + std::to_string(i) + "$" + name;
        !dictionary.has(candidate))
      return candidate;
}
} // namespace

std::optional<std::string> QorNameVariants::next()
{
  if (mNumber >= kLast)
    return std::nullopt;
  // Raised before use, so `kLast` itself is the last number handed out.
  return mName + " (" + std::to_string(++mNumber) + ")";
}

void qorMangleRecordName(std::string& name, const KyDbDictionary& dictionary)
{
  name = firstFreeMangled("", name, dictionary);
}

bool qorXrefMangleRecordName(std::string& name, KyDbDatabase* database,
                             const KyDbDictionary& dictionary)
{
  QorAppEditorServices* services = QorCoreServices::editorServices();
  std::string xrefName;
  if (!services || services->getXrefName(database, xrefName) != Kymo::eOk)
    return false;
  // With the prefix `Site` this gives `Site$0$Wall`, which qorUnmangleRecordName leaves alone
  // because it does not begin with `$`.
  name = firstFreeMangled(xrefName, name, dictionary);
  return true;
}

bool qorUnmangleRecordName(std::string& name)
{
  if (name.size() < 4 || name.front() != '$')
    return false;
  const std::size_t end = name.find('$', 1);
  // `$$AB` must be turned away here: std::all_of accepts an empty range, so the digit test below
  // would let it pass.
  if (end == std::string::npos || end == 1 || end + 1 >= name.size())
    return false;
  if (!std::all_of(name.begin() + 1, name.begin() + std::ptrdiff_t(end),
                   [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
    return false;
  // For `$12$Wall`, `end` is 3 and four characters go, leaving `Wall`.
  name.erase(0, end + 1);
  return true;
}

bool qorMakeUniqueRecordName(std::string& name, const KyDbDictionary& dictionary)
{
  // The bare name is not tried, so even a free name gets a number; on failure `name` is unchanged.
  QorNameVariants variants(name);
  while (std::optional<std::string> candidate = variants.next())
    if (!dictionary.has(*candidate)) {
      name = *candidate;
      return true;
    }
  return false;
}
