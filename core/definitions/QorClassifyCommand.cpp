// QorClassifyCommand.cpp - QorClassify: system, classification and style at
// the command line.
#include "QorClassifyCommand.h"

#include <string>

#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyErrorStatusWords.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorClassificationAppliesToManager.h"
#include "QorDbAccessUtils.h"
#include "QorDbClassificationSystemDef.h"
#include "QorSpaces.h"

namespace {

// The command is registered and removed under this group name, so both functions must use the same
// one.
constexpr const char* kGroup = "QOR_CLASSIFICATIONS";

/// The text typed; empty when cancelled or left empty.
std::string askName(const char* prompt)
{
  std::string text;
  // Any result but a normal one gives an empty text, which classify() takes as the wish to stop.
  if (kyedGetString(1, prompt, text) != kKyEdNormal)
    return {};
  return text;
}

/// The names of the classes the library lets systems apply to.
std::vector<std::string> classifiableClassNames()
{
  std::vector<std::string> names;
  for (const KyRxClass* cls : QorClassificationAppliesToManager::instance().classes())
    names.push_back(cls->name());
  return names;
}

/// The system of the name, made (applying to every classifiable class) when missing.
Kymo::ErrorStatus getOrAddSystem(const std::string& name, KyDbObjectId& id)
{
  QorDictClassificationSystemDef systems(qorWorkingDatabase());
  if (!systems.isValid())
    return Kymo::eInvalidInput;
  // A system already in the drawing is returned as it is; the classes it applies to are not
  // changed.
  if (systems.getAt(name.c_str(), id) == Kymo::eOk)
    return Kymo::eOk;
  std::unique_ptr<KyDbObject> record = systems.createRecord();
  auto* system = QorDbClassificationSystemDef::cast(record.get());
  if (!system)
    return Kymo::eInvalidInput;
  // The classes are set while the record is still owned here; setAt() takes it over in the next
  // statement.
  system->setAppliesToClassNames(classifiableClassNames());
  return systems.setAt(name.c_str(), std::move(record), &id);
}

/// The system's classification of the name (letter case aside), added when missing.
Kymo::ErrorStatus getOrAddClassification(KyDbObjectId systemId, const std::string& name,
                                         KyDbObjectId& id)
{
  QorDbClassificationSystemDef* system = nullptr;
  // Opened for write at once because a missing classification is added through the same pointer.
  if (auto es = openClassificationSystemDef(system, systemId, KyDbOpenMode::eForWrite);
      es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus es = system->findClassification(name.c_str(), id);
  // Just a missing name leads to an addition; another error from the search goes back to the
  // caller unchanged.
  if (es == Kymo::eKeyNotFound)
    es = system->addClassification(name.c_str(), id);
  system->close();
  return es;
}

/// The style of the name in the dictionaries of the classifiable classes.
KyDbObjectId findStyle(const std::string& name)
{
  // The classes are searched in the manager's order and the first hit wins, so of two styles with
  // the same name in different dictionaries the one of the earlier class is taken.
  for (const KyRxClass* cls : QorClassificationAppliesToManager::instance().classes()) {
    std::unique_ptr<QorDict> styles = QorDict::qorFindDictForRecordClass(cls);
    KyDbObjectId id;
    if (styles && styles->exists() && styles->isValid(true) &&
        styles->getAt(name.c_str(), id) == Kymo::eOk)
      return id;
  }
  return {};
}

// Collects the three answers first, and an empty one ends the command before the drawing is
// touched. The system and the classification are then found or made, and the style is given the
// classification's id.
void classify()
{
  const std::string systemName = askName("\nClassification system: ");
  if (systemName.empty())
    return;
  const std::string name = askName("\nClassification: ");
  if (name.empty())
    return;
  const std::string styleName = askName("\nStyle: ");
  if (styleName.empty())
    return;
  // The style is looked up before anything is made, so a mistyped style name doesn't leave a new
  // system or classification in the drawing.
  const KyDbObjectId styleId = findStyle(styleName);
  if (styleId.isNull()) {
    kyedRefuseAnswer("No style \"" + styleName + "\" takes classifications.");
    return;
  }
  KyDbObjectId systemId, classificationId;
  Kymo::ErrorStatus es = getOrAddSystem(systemName, systemId);
  if (es == Kymo::eOk)
    es = getOrAddClassification(systemId, name, classificationId);
  if (es == Kymo::eOk) {
    // The guard lives in this block, so the style is closed again before the result is printed. If
    // it could not be opened, the guard's status becomes the command's error.
    KyDbOpenGuard<QorDbDictRecord> style(styleId, KyDbOpenMode::eForWrite);
    es = style ? style->recordImp()->addClassificationId(classificationId) : style.status();
  }
  if (es != Kymo::eOk) {
    kyutPrintf("\nThe style could not be classified: %s.", kymoErrorStatusWords(es));
    return;
  }
  kyutPrintf("\nStyle \"%s\" classified as \"%s\" of \"%s\".", styleName.c_str(), name.c_str(),
             systemName.c_str());
}

} // namespace

void qorAddClassifyCommand()
{
  kyedRegCmds()->addCommand(kGroup, "QorClassify", "QorClassify", 0, classify);
  kyedSetCommandHelp("QorClassify",
                     "Gives a style a classification of a classification system; a system "
                     "or classification the drawing lacks is made.",
                     "Classification system:\nClassification:\nStyle:");
}

void qorRemoveClassifyCommand()
{
  // Removes the whole group, so another command added under kGroup would go with it.
  kyedRegCmds()->removeGroup(kGroup);
}
