// KymoPrompts.cpp - reading answers and adding to model space.
#include "KymoPrompts.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbSymbolTable.h"
#include "KyRxHost.h"
#include "KymoCommandLine.h"
#include "KymoDrawingCommands.h"

std::optional<double> kymoParseNumber(const std::string& text)
{
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::optional<KyGePoint3d> kymoParsePoint(const std::string& text)
{
  std::vector<double> values;
  std::size_t from = 0;
  while (values.size() < 4) {
    const std::size_t comma = text.find(',', from);
    const auto value =
        kymoParseNumber(text.substr(from, comma == std::string::npos ? comma : comma - from));
    if (!value)
      return std::nullopt;
    values.push_back(*value);
    if (comma == std::string::npos)
      break;
    from = comma + 1;
  }
  if (values.size() < 2 || values.size() > 3)
    return std::nullopt;
  return KyGePoint3d(values[0], values[1], values.size() == 3 ? values[2] : 0.0);
}

bool kymoIsWord(const std::string& answer, const char* word)
{
  return answer.size() <= std::string_view(word).size() && !answer.empty() &&
         std::equal(answer.begin(), answer.end(), word,
                    [](char a, char b) { return std::toupper(a) == std::toupper(b); });
}

std::optional<double> kymoAskNumber(KymoCommandLine& commandLine, const char* what)
{
  const auto answer = commandLine.prompt(std::string("Specify ") + what + ": ");
  const auto value = answer ? kymoParseNumber(*answer) : std::nullopt;
  if (!value)
    kyutPrintf("\nInvalid %s \"%s\".", what, answer ? answer->c_str() : "");
  return value;
}

std::optional<KyGePoint3d> kymoPointAnswer(const std::optional<std::string>& answer)
{
  const auto point = answer ? kymoParsePoint(*answer) : std::nullopt;
  if (!point)
    kyutPrintf("\nInvalid point \"%s\": give x,y or x,y,z.", answer ? answer->c_str() : "");
  return point;
}

std::optional<std::string> kymoAskFileName(KymoCommandLine& commandLine)
{
  auto name = commandLine.prompt("File name: ");
  if (!name || name->empty()) {
    kyutPrintf("\nNo file name given.");
    return std::nullopt;
  }
  return name;
}

std::optional<KyGePoint3d> kymoAskPoint(KymoCommandLine& commandLine, const char* what)
{
  const auto answer = commandLine.prompt(std::string("Specify ") + what + ": ");
  const auto point = answer ? kymoParsePoint(*answer) : std::nullopt;
  if (!point)
    kyutPrintf("\nInvalid %s \"%s\": give x,y or x,y,z.", what, answer ? answer->c_str() : "");
  return point;
}

std::optional<KyDbObjectId> kymoObjectOf(const std::string& answer)
{
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbObjectId id;
  if (kymoIsWord(answer, "Last")) {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      id = it.objectId();
  } else if (const auto handle = KyDbHandle::fromText(answer)) {
    db->getKyDbObjectId(id, *handle);
  }
  if (id.isNull()) {
    kyutPrintf("\nNo object for \"%s\".", answer.c_str());
    return std::nullopt;
  }
  return id;
}

std::optional<std::vector<KyDbObjectId>> kymoAskObjects(KymoCommandLine& commandLine)
{
  std::vector<KyDbObjectId> ids;
  while (true) {
    const auto answer = commandLine.prompt("Select object (handle or Last): ");
    if (!answer || answer->empty())
      return ids;
    const auto id = kymoObjectOf(*answer);
    if (!id)
      return std::nullopt;
    ids.push_back(*id);
  }
}

Kymo::ErrorStatus kymoAppend(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(kymoCurrentDatabase()->modelSpaceId(),
                                            KyDbOpenMode::eForWrite);
  return space ? space->appendKyDbEntity(id, std::move(entity)) : space.status();
}

bool kymoAdded(const char* what, std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id)
{
  const Kymo::ErrorStatus es = kymoAppend(std::move(entity), id);
  if (es != Kymo::eOk)
    kyutPrintf("\nCan't add the %s: %s.", what, kymoErrorStatusText(es));
  return es == Kymo::eOk;
}
