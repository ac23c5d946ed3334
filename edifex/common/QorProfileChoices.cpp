// QorProfileChoices.cpp - the profile choices of the profile dialogs.
#include "QorProfileChoices.h"

#include "EdifexApp.h"
#include "QorDbProfileDef.h"
#include "QorDictionaryUtils.h"
#include "QorEditBoxNames.h"
#include "QorRmCString.h"
#include "QorStrList.h"
#include "QorStrObjIdList.h"

namespace {

// Builds and reads the list behind a profile picker. Its order is a contract: qorShowProfileChoice
// knows the new-profile entry only by its last position, so nothing may be appended or sorted
// after qorListProfileChoices.
constexpr unsigned kProfileChoicesNewEntry = 6622;

} // namespace

void qorListProfileChoices(KyDbDatabase* database, QorStrObjIdList& out)
{
  QorDictProfileDef definitions(database);
  // The lookup comes first, so isValid is asked only when the dictionary exists.
  if (!qorGetNamedDictionaryId(QorDictProfileDef::kName, false, database).isNull() &&
      definitions.isValid(true))
    definitions.getNameIdList(out);
  out.append(qorEdifexText(kProfileChoicesNewEntry).c_str(), KyDbObjectId());
}

std::string qorFirstFreeProfileName(const std::string& base, const QorStrObjIdList& choices)
{
  for (QorRmNameSequence candidates(base, 0, 2, -1); !candidates.atEnd(); candidates.next()) {
    int index = 0;
    if (!choices.findName(candidates.current().c_str(), index))
      return candidates.current();
  }
  return {};
}

void qorAddProfileChoiceNames(const QorStrObjIdList& choices, QorStrList& names)
{
  // The new-profile entry is taken in too, so its display text also counts as a used name.
  for (int i = 0; i < choices.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    choices.getAt(i, name, id);
    names.add(name);
  }
}

int qorShowProfileChoice(QorEditBoxSymbolName& box, const QorStrObjIdList& choices, int index,
                         const std::string& newName)
{
  // With three definitions the count is 4: index 3 shows newName and returns 1, while 0 to 2 show
  // stored names.
  if (index == choices.count() - 1) {
    box.setName(newName, false);
    return 1;
  }
  QorRmCString name;
  KyDbObjectId id;
  choices.getAt(index, name, id);
  box.setName(name.c_str(), false);
  return 0;
}
