// KymoPrompts.cpp - asking through the get functions and adding to model space.
#include "KymoPrompts.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyDbIdMapping.h"
#include "KyDbOcs.h"
#include "KyDbSymbolTable.h"
#include "KyDbUnits.h"
#include "KyEdCommandStack.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxHost.h"
#include "KymoDrawingCommands.h"

namespace {

// For "center" this gives "Specify center: " on a new line.
std::string specify(const char* what)
{
  return std::string("\nSpecify ") + what + ": ";
}

} // namespace

std::optional<std::string> kymoAskText(const std::string& prompt)
{
  // An empty text answered normally comes back as an empty string, not as nothing.
  std::string text;
  if (kyedGetString(1, ("\n" + prompt).c_str(), text) != kKyEdNormal)
    return std::nullopt;
  return text;
}

std::optional<std::string> kymoAskFileName(const char* title, const std::string& fallback)
{
  // The file dialog in its save form: opening a missing file is the command's to report.
  resbuf* chosen = nullptr;
  if (kyedGetFileNavDialog(title, fallback.c_str(), "", "WVD_DEFAULTFNAME",
                           kKyEdFileSave | kKyEdFileNoWarning | kKyEdFileAnyExt,
                           &chosen) != kKyEdNormal)
    return std::nullopt;
  // The owner frees the result buffer on return, after the string has been copied out of it.
  const KyResBufPtr owned(chosen);
  return std::string(chosen->resval.rstring);
}

bool kymoIsWord(const std::string& answer, const char* word)
{
  // The length test comes first because std::equal would otherwise read past the end of the
  // shorter word: "closed" is longer than "Close" and stops here. An empty answer has to be
  // refused outright, since an empty range equals the start of every word.
  return answer.size() <= std::string_view(word).size() && !answer.empty() &&
         std::equal(answer.begin(), answer.end(), word,
                    [](char a, char b) { return std::toupper(a) == std::toupper(b); });
}

std::optional<double> kymoAskNumber(const char* what, int bits)
{
  double value = 0.0;
  // The bits apply to the get call that follows, so nothing that asks may come between the two.
  // The other functions here keep the same order.
  kyedInitGet(bits, nullptr);
  return kyedGetReal(specify(what).c_str(), value) == kKyEdNormal ? std::optional(value)
                                                                  : std::nullopt;
}

std::optional<double> kymoAskDistance(const KyGePoint3d* base, const char* what, int bits)
{
  double value = 0.0;
  // The get functions work in user coordinates while callers pass world points, so the base is
  // converted first. Without a base the origin only fills the variable; a null pointer is what
  // gets passed.
  const KyGePoint3d from = base ? kyedWorldToUcs(*base) : KyGePoint3d::kOrigin;
  kyedInitGet(bits, nullptr);
  return kyedGetDist(base ? &from : nullptr, specify(what).c_str(), value) == kKyEdNormal
             ? std::optional(value)
             : std::nullopt;
}

std::optional<double> kymoAskScale(const char* what, int bits)
{
  double value = 0.0;
  kyedInitGet(bits, nullptr);
  return kyedGetScaleFactor(nullptr, specify(what).c_str(), value) == kKyEdNormal
             ? std::optional(value)
             : std::nullopt;
}

std::optional<double> kymoAskAngle(const char* what, int bits)
{
  double value = 0.0;
  kyedInitGet(bits, nullptr);
  return kyedGetAngle(nullptr, specify(what).c_str(), value) == kKyEdNormal ? std::optional(value)
                                                                            : std::nullopt;
}

namespace {
/// Asks through `get` at "Specify <what> <shown>: "; Enter takes `fallback`.
template <typename Get>
std::optional<double> askOr(const char* what, const std::string& shown, double fallback, int bits,
                            Get get)
{
  double value = fallback;
  // kKyEdNoNull is taken out whatever the caller passed, because with it Enter would be refused
  // and the fallback could never be taken.
  kyedInitGet(bits & ~kKyEdNoNull, nullptr);
  const std::string prompt = std::string("\nSpecify ") + what + " <" + shown + ">: ";
  const int result = get(prompt.c_str(), value);
  // Enter gives back the number itself, not the text in the prompt. A fallback of 2.123456 shown
  // as 2.1235 returns 2.123456.
  if (result == kKyEdNone)
    return fallback;
  return result == kKyEdNormal ? std::optional(value) : std::nullopt;
}
} // namespace

std::optional<double> kymoAskDistanceOr(const KyGePoint3d* base, const char* what, double fallback,
                                        int bits)
{
  std::string shown;
  kydbRToS(fallback, -1, -1, shown);
  const KyGePoint3d from = base ? kyedWorldToUcs(*base) : KyGePoint3d::kOrigin;
  // The lambda holds from by reference, which is fine because askOr calls it before returning. It
  // must not be kept for later.
  return askOr(what, shown, fallback, bits, [&](const char* prompt, double& value) {
    return kyedGetDist(base ? &from : nullptr, prompt, value);
  });
}

std::optional<double> kymoAskAngleOr(const char* what, double fallback, int bits)
{
  std::string shown;
  // The text serves only the prompt; the fallback goes to askOr in radians.
  kydbAngToS(fallback, -1, -1, shown);
  return askOr(what, shown, fallback, bits, [](const char* prompt, double& value) {
    return kyedGetAngle(nullptr, prompt, value);
  });
}

std::optional<int> kymoAskInteger(const char* what, int bits)
{
  int value = 0;
  kyedInitGet(bits, nullptr);
  // An answer of 0 is an engaged optional, so callers must test the optional and not the number.
  return kyedGetInt(specify(what).c_str(), value) == kKyEdNormal ? std::optional(value)
                                                                 : std::nullopt;
}

std::optional<KyGePoint3d> kymoAskPoint(const char* what, int bits)
{
  KyGePoint3d point;
  kyedInitGet(bits, nullptr);
  // The point is converted to world coordinates only when one was given.
  return kyedGetPoint(nullptr, specify(what).c_str(), point) == kKyEdNormal
             ? std::optional(kyedUcsToWorld(point))
             : std::nullopt;
}

KymoPointOrWord kymoAskPointOrWord(const std::string& prompt, const char* keywords,
                                   const KyGePoint3d* base, int bits)
{
  KymoPointOrWord answer;
  const KyGePoint3d from = base ? kyedWorldToUcs(*base) : KyGePoint3d::kOrigin;
  kyedInitGet(bits, keywords);
  // The status goes to the caller unchanged, so Enter and cancel can be told apart here, unlike in
  // the functions that return an optional.
  answer.result = kyedGetPoint(base ? &from : nullptr, ("\n" + prompt).c_str(), answer.point);
  // This converts whatever the status was. The point means something only with kKyEdNormal.
  answer.point = kyedUcsToWorld(answer.point);
  if (answer.result == kKyEdKeyword) {
    char keyword[512];
    // The keyword belongs to the get call just made, so it has to be fetched before anything else
    // is asked.
    kyedGetInput(keyword, sizeof keyword);
    answer.keyword = keyword;
  }
  return answer;
}

namespace {

/// True when the running command takes the pick-first selection and the user allows it.
bool takesPickFirst()
{
  const std::string active = kyedRegCmds()->activeCommandNames();
  // Nested commands are joined by apostrophes and the last one is running: "MOVE'ZOOM" looks up
  // ZOOM. For a plain "MOVE" the search answers npos, and npos + 1 wraps to 0, which keeps the
  // whole name.
  const KyEdCommand* command =
      kyedRegCmds()->lookupGlobalCmd(active.substr(active.find_last_of('\'') + 1));
  resbuf pickfirst{};
  // The order matters: flags are read only from a command that was found, and the value only after
  // kyedGetVar succeeded.
  return command && (command->flags & KyEd::kUsePickSet) &&
         kyedGetVar("PICKFIRST", &pickfirst) == kKyEdNormal && pickfirst.resval.rint == 1;
}

/// A set of the ids (kyedSSFree frees it).
void nameSet(const std::vector<KyDbObjectId>& ids, ads_name set)
{
  // Two null arguments start an empty set; the calls in the loop then add one entity each to that
  // same set.
  kyedSSAdd(nullptr, nullptr, set);
  for (KyDbObjectId id : ids) {
    ads_name entity;
    kydbGetAdsName(entity, id);
    kyedSSAdd(entity, set, set);
  }
}

} // namespace

bool kymoPickFirst(const std::string& answer)
{
  // A current drawing must exist, as the pointer is dereferenced at once.
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbObjectId picked = kyedEntityOfHandle(*db, answer);
  if (!answer.starts_with('#')) {
    KyGePoint3d point;
    kyedInitGet(kKyEdNoNull, nullptr);
    if (kyedGetPoint(nullptr, "\nSelect object: ", point) != kKyEdNormal)
      return false;
    // For an answer without "#" the pick replaces the result of the handle lookup above. The point
    // is converted because kyedSelectPick is given world coordinates.
    picked = kyedSelectPick(*db, kyedUcsToWorld(point));
  }
  if (picked.isNull()) {
    kyutPrintf("\nNothing found there.");
    return false;
  }
  std::vector<KyDbObjectId> ids;
  kyedGetCurrentSelectionSet(ids);
  // An entity already selected is not added twice: picking one of three selected objects again
  // still reports 3.
  if (std::ranges::find(ids, picked) == ids.end())
    ids.push_back(picked);
  ads_name set;
  nameSet(ids, set);
  // The set is built only for this call and freed right after it.
  kyedSSSetFirst(set, set);
  kyedSSFree(set);
  kyutPrintf("\n%zu selected.", ids.size());
  return true;
}

std::optional<std::vector<KyDbObjectId>> kymoAskObjects()
{
  ads_name set;
  // The selection made before the command is its answer (and the previous
  // set from now on); the command uses it up.
  std::vector<KyDbObjectId> pickFirst;
  kyedGetCurrentSelectionSet(pickFirst);
  // The tests short-circuit, so the "_I" request is made only for a command that takes a selection
  // that exists. If it fails, the user is asked as usual.
  const bool implied = !pickFirst.empty() && takesPickFirst() &&
                       kyedSSGet("_I", nullptr, nullptr, nullptr, set) == kKyEdNormal;
  // The selection is emptied only after it has been read into the set; the other way round there
  // would be nothing left to read.
  if (implied)
    kyedSSSetFirst(nullptr, nullptr);
  const int result = implied ? kKyEdNormal : kyedSSGet(nullptr, nullptr, nullptr, nullptr, set);
  if (result == kKyEdCancel)
    return std::nullopt;
  std::vector<KyDbObjectId> ids;
  std::int32_t length = 0;
  // Without a normal result the set was not filled, so it is not touched and the caller gets an
  // empty list, which differs from the cancel above.
  if (result != kKyEdNormal || kyedSSLength(set, &length) != kKyEdNormal)
    return ids;
  for (std::int32_t i = 0; i < length; ++i) {
    ads_name entity;
    KyDbObjectId id;
    // A member whose name gives no object id is skipped, so the list can be shorter than the set.
    if (kyedSSName(set, i, entity) == kKyEdNormal && kydbGetObjectId(id, entity) == Kymo::eOk)
      ids.push_back(id);
  }
  kyedSSFree(set);
  return ids;
}

std::size_t kymoDropLocked(std::vector<KyDbObjectId>& ids)
{
  return std::erase_if(ids, [](KyDbObjectId id) {
    // An entity that can't be opened leads to a null layer id, no layer opens, and the entity
    // stays in the list. Of five ids with two on locked layers, three remain in their order and 2
    // is returned.
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    KyDbOpenGuard<KyDbLayerTableRecord> layer(entity ? entity->layerId() : KyDbObjectId(),
                                              KyDbOpenMode::eForRead);
    return layer && layer->isLocked();
  });
}

std::optional<std::vector<KyDbObjectId>> kymoCopyObjects(const std::vector<KyDbObjectId>& ids)
{
  KyDbDatabase* db = kymoCurrentDatabase();
  KyDbIdMapping mapping;
  const KyDbObjectIdArray sources(ids.begin(), ids.end());
  if (auto es = db->deepCloneObjects(sources, db->modelSpaceId(), mapping); es != Kymo::eOk) {
    kyutPrintf("\nCan't copy: %s.", kymoErrorStatusWords(es));
    return std::nullopt;
  }
  std::vector<KyDbObjectId> copies;
  // The mapping also holds objects cloned only because a source refers to them; the primary test
  // leaves those out. The copies follow the order of the mapping, so don't pair them with ids by
  // index.
  for (const KyDbIdPair& pair : mapping.pairs())
    if (pair.isPrimary() && pair.isCloned())
      copies.push_back(pair.value());
  return copies;
}

namespace {

/// "Can't <what> "<subject>": <why>", a reason that already names the file
/// losing its own "can't ..." lead.
std::string failure(const char* what, const std::string& subject, Kymo::ErrorStatus es,
                    const std::string& why)
{
  // A given reason wins over the status. For subject X and the reason can't open "X": it is a
  // folder, the quoted name starts at 11, and 11 + 1 + 4 = 16 characters go, the 4 being two
  // quotes, a colon and a blank. What is left is "it is a folder". A reason that lacks either mark
  // is kept whole.
  std::string reason = why.empty() ? kymoErrorStatusWords(es) : why;
  // "can't open "X": it is a folder" says the file's name a second time.
  if (const std::size_t named = reason.find("\"" + subject + "\": ");
      reason.starts_with("can't ") && named != std::string::npos)
    reason.erase(0, named + subject.size() + 4);
  return "Can't " + std::string(what) + " \"" + subject + "\": " + reason + ".";
}

} // namespace

bool kymoFailed(const char* what, const std::string& subject, Kymo::ErrorStatus es,
                const std::string& why)
{
  // The text goes through "%s" because a file name may hold a percent sign, which must not be read
  // as a format. This only prints; kymoRefused is the one that also drops the rest of the line.
  kyutPrintf("\n%s", failure(what, subject, es, why).c_str());
  return false;
}

bool kymoOutsideRange(const std::string& subject)
{
  kyutPrintf("\n\"%s\": %s", subject.c_str(), kKyDbOutsideCoordinateRange);
  return false;
}

bool kymoRefused(const std::string& why)
{
  // kyedRefuseAnswer prints the reason itself, so printing it here as well would show it twice.
  kyedRefuseAnswer(why);
  return false;
}

bool kymoRefused(const char* what, const std::string& subject, Kymo::ErrorStatus es,
                 const std::string& why)
{
  // A single string selects the other overload, so this does not call itself.
  return kymoRefused(failure(what, subject, es, why));
}

Kymo::ErrorStatus kymoAppend(std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id)
{
  // The block is open for writing only until this function returns. When it can't be opened, its
  // status is the answer and the entity is destroyed with the parameter.
  KyDbOpenGuard<KyDbBlockTableRecord> space(kymoCurrentDatabase()->modelSpaceId(),
                                            KyDbOpenMode::eForWrite);
  return space ? space->appendKyDbEntity(id, std::move(entity)) : space.status();
}

bool kymoAdded(const char* what, std::unique_ptr<KyDbEntity> entity, KyDbObjectId& id)
{
  // The entity is given away here whether or not the append succeeds. Afterwards callers reach it
  // only through id, and only when this returned true.
  const Kymo::ErrorStatus es = kymoAppend(std::move(entity), id);
  if (es != Kymo::eOk)
    kyutPrintf("\nCan't add the %s: %s.", what, kymoErrorStatusWords(es));
  return es == Kymo::eOk;
}
