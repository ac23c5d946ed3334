// QorUiScrStyle.cpp - the options of the command-line style manager and the
// name questions they share.
#include "QorUiScrStyle.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <strings.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyUtWcMatch.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorEdUtils.h"
#include "QorKeywordArray.h"
#include "QorResourceManager.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"
#include "QorVerbixApp.h"

namespace {

enum Option : int { kNew, kCopy, kEdit, kPurge, kImport, kExport, kList };

constexpr unsigned kCopyTarget = 11709, kCopied = 11710, kCopySource = 11711, kNotCopied = 11712;
constexpr unsigned kPurged = 11721, kPurgeOne = 11722, kDescriptionPrompt = 11727;
constexpr unsigned kRenamePrompt = 11728, kEditPrompt = 11729;
constexpr unsigned kNoSuchStyle = 11761, kBadName = 11762, kNameTaken = 11763;
constexpr unsigned kListHeader = 11796, kNoneListed = 11797, kListPattern = 11798;
constexpr unsigned kCreated = 11813, kNewPrompt = 11814, kNotCreated = 11815;
constexpr unsigned kDefaultPromptText = 11830, kNothingToPurge = 11832, kPurgePattern = 11833;
constexpr unsigned kConfirmEach = 11834, kListWord = 11835, kChooseNumber = 11912;

template <class... Args> void say(unsigned id, const Args&... args)
{
  std::string shown;
  if (!QorResourceManager::formatString(shown, qorVerbixAppName(), id, args...))
    shown = qorVerbixText(id);
  kyutPrintf("%s", shown.c_str());
}

bool matches(const std::string& name, const std::string& pattern)
{
  return kyutWildcardMatches(name, pattern, true);
}

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

/// The answer to a string prompt with a default; nothing when cancelled.
std::optional<std::string> askWithDefault(unsigned message, const char* defaultValue)
{
  QorUiPrStringDef prompt(qorVerbixText(message).c_str(), defaultValue, 1);
  if (prompt.acquire() != kQorPromptValue)
    return std::nullopt;
  return prompt.value();
}

QorKeywordArray options()
{
  QorKeywordArray keywords(qorVerbixAppName().c_str());
  keywords.add(11859, "New", 11782, 1, 1);
  keywords.add(11855, "Copy", 11778, 1, 1);
  keywords.add(11856, "Edit", 11779, 1, 1);
  keywords.add(11860, "Purge", 11783, 1, 1);
  keywords.add(11858, "Import", 11781, 0, 0);
  keywords.add(11857, "Export", 11780, 0, 0);
  keywords.add(kListWord, "?", kListWord, 1, 1);
  return keywords;
}

} // namespace

QorUiScrStyle::QorUiScrStyle(QorDict* dictionary, bool byRecordName, const char* promptText)
    : mDictionary(dictionary), mByRecordName(byRecordName),
      mPromptText(promptText ? promptText : qorVerbixText(kDefaultPromptText))
{
  mDictionary->isValid(false);
}

QorUiScrStyle::~QorUiScrStyle() = default;

void QorUiScrStyle::run()
{
  const QorKeywordArray keywords = options();
  std::string list, keywordString;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  const std::string message = mPromptText + " " + list;
  QorUiPromptKeyWord prompt(message.c_str(), keywordString.c_str());
  // Enter ends the options as a cancel does, so that a script ends them
  // without cancelling its command.
  prompt.allowEmpty = 1;
  while (prompt.acquire() == kQorPromptValue) {
    int index = -1;
    if (!keywords.findGlobal(prompt.keyword(), index))
      return;
    switch (index) {
    case kNew:
      newStyle();
      break;
    case kCopy:
      copyStyle();
      break;
    case kEdit:
      editStyle();
      break;
    case kPurge:
      purgeStyles();
      break;
    case kList:
      listStyles();
      break;
    default:
      break;
    }
  }
}

bool QorUiScrStyle::promptStyleName(const char* prompt, std::string& name, bool mustExist)
{
  std::string recordName;
  return promptStyleName(prompt, name, recordName, mustExist);
}

bool QorUiScrStyle::promptStyleName(const char* prompt, std::string& name, std::string& recordName,
                                    bool mustExist)
{
  const bool extendedNames = mDictionary->database()->extnames();
  while (true) {
    QorUiPrString ask(prompt, extendedNames ? 1 : 0);
    if (ask.acquire() != kQorPromptValue)
      return false;
    name = ask.value();
    if (!extendedNames)
      std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
    if (mByRecordName)
      recordName = name;
    if (name == qorVerbixText(kListWord)) {
      listStyles();
      continue;
    }
    // The record keeps the name as typed (a pattern, when one is looked for);
    // its entry takes the name repaired into a valid key.
    if (mByRecordName && kydbRepairSymbolName(name, recordName, false) != Kymo::eOk) {
      say(kBadName, recordName);
      continue;
    }
    if (mustExist ? checkExistingName(name, recordName) : checkNewName(name, recordName))
      return true;
  }
}

bool QorUiScrStyle::checkExistingName(std::string& name, const std::string& recordName)
{
  if (!mByRecordName) {
    if (mDictionary->has(name.c_str()))
      return true;
    say(kNoSuchStyle, name);
    return false;
  }
  KyDbObjectId id;
  if (findStyle(recordName.c_str(), id) == Kymo::eOk && mDictionary->nameAt(id, name) == Kymo::eOk)
    return true;
  say(kNoSuchStyle, recordName);
  return false;
}

bool QorUiScrStyle::checkNewName(std::string& name, const std::string& recordName)
{
  if (mByRecordName) {
    if (styleExists(recordName)) {
      say(kNameTaken, recordName);
      return false;
    }
    name = freeEntryName(name);
    return true;
  }
  if (name.starts_with("*"))
    return true;
  if (kydbSNValid(name, false) != Kymo::eOk) {
    say(kBadName, name);
    return false;
  }
  if (mDictionary->has(name.c_str())) {
    say(kNameTaken, name);
    return false;
  }
  return true;
}

std::string QorUiScrStyle::freeEntryName(const std::string& wanted) const
{
  std::string name = wanted;
  for (int number = 2; mDictionary->has(name.c_str()); ++number)
    name = wanted + " (" + std::to_string(number) + ")";
  return name;
}

Kymo::ErrorStatus QorUiScrStyle::findStyle(const char* pattern, KyDbObjectId& id)
{
  KyDbObjectIdArray ids;
  if (const Kymo::ErrorStatus es = mDictionary->getRecordIds(ids); es != Kymo::eOk)
    return es;
  std::vector<std::pair<std::string, KyDbObjectId>> found;
  for (const KyDbObjectId& record : ids) {
    std::string own;
    if (mDictionary->getRecordNameOf(record, own) == Kymo::eOk && matches(own, pattern))
      found.emplace_back(own, record);
  }
  if (found.empty())
    return Kymo::eInvalidInput;
  if (found.size() > 1) {
    for (std::size_t i = 0; i < found.size(); ++i) {
      std::string entry;
      if (mDictionary->nameAt(found[i].second, entry) != Kymo::eOk)
        return Kymo::eInvalidInput;
      kyutPrintf("  %i.  %s(%s)\n", int(i + 1), found[i].first.c_str(), entry.c_str());
    }
    std::string message;
    QorResourceManager::formatString(message, qorVerbixAppName(), kChooseNumber, int(found.size()));
    QorUiPrInt choice(message.c_str(), nullptr, 4);
    choice.setRange(1, int(found.size()));
    // 16: the choice was cancelled.
    if (choice.acquire() != kQorPromptValue)
      return Kymo::eNullObjectId;
    id = found[std::size_t(choice.value() - 1)].second;
    return Kymo::eOk;
  }
  id = found.front().second;
  return Kymo::eOk;
}

bool QorUiScrStyle::styleExists(const std::string& recordName) const
{
  std::vector<std::string> names;
  mDictionary->getRecordNames(names);
  return std::ranges::any_of(
      names, [&recordName](const std::string& own) { return sameIgnoringCase(own, recordName); });
}

Kymo::ErrorStatus QorUiScrStyle::editDescription(QorDbObject* style)
{
  const auto answer = askWithDefault(kDescriptionPrompt, style->description().c_str());
  if (!answer)
    return Kymo::eInvalidInput;
  return style->setDescription(answer->c_str());
}

Kymo::ErrorStatus QorUiScrStyle::renameStyle(QorDbDictRecord* style)
{
  std::string oldName;
  if (const Kymo::ErrorStatus es = style->getEntryName(oldName); es != Kymo::eOk)
    return es;
  std::string name, recordName;
  if (!promptStyleName(qorVerbixText(kRenamePrompt).c_str(), name, recordName, false) ||
      !mDictionary->renameRecord(oldName.c_str(), name.c_str()))
    return Kymo::eInvalidInput;
  if (mByRecordName) {
    const Kymo::ErrorStatus es = style->upgradeOpen();
    if (es != Kymo::eOk && es != Kymo::eWasOpenForWrite)
      return es;
    return style->setRecordName(recordName.c_str());
  }
  return Kymo::eOk;
}

std::vector<std::pair<std::string, KyDbObjectId>> QorUiScrStyle::styleList() const
{
  std::vector<std::pair<std::string, KyDbObjectId>> styles;
  if (!mByRecordName) {
    QorStrObjIdList list;
    if (const Kymo::ErrorStatus es = mDictionary->getNameIdList(list); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      return styles;
    }
    for (int i = 0; i < list.count(); ++i) {
      QorRmCString name;
      KyDbObjectId id;
      list.getAt(i, name, id);
      styles.emplace_back(name.c_str(), id);
    }
    return styles;
  }
  KyDbObjectIdArray ids;
  mDictionary->getRecordIds(ids);
  for (const KyDbObjectId& id : ids) {
    std::string name;
    if (mDictionary->getRecordNameOf(id, name) != Kymo::eOk || name.empty())
      mDictionary->nameAt(id, name);
    styles.emplace_back(name, id);
  }
  std::ranges::sort(styles, [](const auto& a, const auto& b) {
    return strcasecmp(a.first.c_str(), b.first.c_str()) < 0;
  });
  return styles;
}

void QorUiScrStyle::listStyles()
{
  const auto styles = styleList();
  const auto pattern = askWithDefault(kListPattern, "*");
  if (!pattern)
    return;
  bool any = false;
  for (const auto& [name, id] : styles) {
    if (!matches(name, *pattern))
      continue;
    if (!any)
      say(kListHeader);
    any = true;
    kyutPrintf("\n  %s", name.c_str());
  }
  if (!any)
    say(kNoneListed);
}

KyDbObjectId QorUiScrStyle::newStyle()
{
  std::string name, recordName;
  if (!promptStyleName(qorVerbixText(kNewPrompt).c_str(), name, recordName, false))
    return {};
  std::unique_ptr<KyDbObject> record = mDictionary->createRecord();
  if (!record) {
    say(kNotCreated, name);
    return {};
  }
  if (mByRecordName)
    if (auto* style = QorDbDictRecord::cast(record.get()))
      style->setRecordName(recordName.c_str());
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = mDictionary->setAt(name.c_str(), std::move(record), &id);
      es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    say(kNotCreated, name);
    return {};
  }
  say(kCreated, mByRecordName ? recordName : name);
  editStyle(&id);
  return id;
}

void QorUiScrStyle::copyStyle()
{
  std::string source, target;
  if (!promptStyleName(qorVerbixText(kCopySource).c_str(), source, true) ||
      !promptStyleName(qorVerbixText(kCopyTarget).c_str(), target, false))
    return;
  if (mByRecordName) {
    say(kNotCopied, source, target);
    return;
  }
  KyDbObjectId sourceId, copyId;
  Kymo::ErrorStatus es = mDictionary->getAt(source.c_str(), sourceId);
  if (es == Kymo::eOk) {
    KyDbOpenGuard<KyDbObject> record(sourceId, KyDbOpenMode::eForRead);
    es = record ? mDictionary->cloneRecord(record.get(), target.c_str(), copyId) : record.status();
  }
  if (es == Kymo::eOk) {
    say(kCopied, source, target);
    return;
  }
  qorTraceErrorStatus(es);
  say(kNotCopied, source, target);
}

void QorUiScrStyle::editStyle()
{
  std::string name;
  if (!promptStyleName(qorVerbixText(kEditPrompt).c_str(), name, true))
    return;
  KyDbObjectId id;
  if (const Kymo::ErrorStatus es = mDictionary->getAt(name.c_str(), id); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return;
  }
  editStyle(&id);
}

void QorUiScrStyle::purgeStyles()
{
  QorStrObjIdList list;
  if (const Kymo::ErrorStatus es = mDictionary->getNameIdList(list); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return;
  }
  KyDbObjectIdArray ids;
  std::vector<std::pair<std::string, KyDbObjectId>> named;
  for (int i = 0; i < list.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    list.getAt(i, name, id);
    if (mDictionary->standardRecordFlag() &&
        sameIgnoringCase(name.c_str(), QorDict::standardName()))
      continue;
    ids.push_back(id);
    named.emplace_back(name.c_str(), id);
  }
  if (mDictionary->database()->purge(ids) != Kymo::eOk ||
      (mDictionary->filterPurgeIds(ids), ids.empty())) {
    say(kNothingToPurge);
    return;
  }
  std::erase_if(named, [&ids](const auto& entry) {
    return std::ranges::find(ids, entry.second) == ids.end();
  });
  const auto pattern = askWithDefault(kPurgePattern, "*");
  if (!pattern)
    return;
  int confirm = 0;
  if (qorAskYesNo(qorVerbixText(kConfirmEach).c_str(), confirm, 1) != kQorPromptValue)
    return;
  purgeMatching(named, *pattern, confirm == 1);
}

void QorUiScrStyle::purgeMatching(
    const std::vector<std::pair<std::string, KyDbObjectId>>& candidates, const std::string& pattern,
    bool confirm)
{
  KyDbOpenGuard<KyDbDictionary> dictionary = mDictionary->openDictionary(KyDbOpenMode::eForWrite);
  if (!dictionary) {
    qorTraceErrorStatus(dictionary.status());
    return;
  }
  for (const auto& [name, id] : candidates) {
    if (!matches(name, pattern))
      continue;
    if (confirm) {
      std::string question;
      QorResourceManager::formatString(question, qorVerbixAppName(), kPurgeOne, name);
      int yes = 0;
      if (qorAskYesNo(question.c_str(), yes, 0) != kQorPromptValue)
        return;
      if (!yes)
        continue;
    }
    if (const Kymo::ErrorStatus es = dictionary->remove(name); es != Kymo::eOk)
      qorTraceErrorStatus(es);
    else if (!confirm)
      say(kPurged, name);
  }
}
