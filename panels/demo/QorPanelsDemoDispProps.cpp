// QorPanelsDemoDispProps.cpp - PANELDEMO DispProps: a picked object's class
// gives the representations to choose from by name; the chosen one's own
// display properties open in their sheet, and OK lists the components.
#include "QorPanelsDemoDispProps.h"

#include <strings.h>

#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorCoreServices.h"
#include "QorDbDispProps.h"
#include "QorDbDispRep.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorDisplayCache.h"
#include "QorMassElemOpsCommand.h"
#include "QorPanelsDemoText.h"
#include "QorSymbolTables.h"
#include "QorUiPrBase.h"
#include "QorUiPsDispProps.h"

namespace {

enum DemoDispPropsText : unsigned {
  kDispPropsPick = 415,
  kDispPropsNothingPicked = 416,
  kDispPropsNoReps = 417,
  kDispPropsRepPrompt = 418,
  kDispPropsNoSuchRep = 419,
  kDispPropsNoProps = 420,
  kDispPropsApplied = 421,
  kDispPropsCancelled = 422,
  kDispPropsComponent = 423,
  kDispPropsVisible = 424,
  kDispPropsHidden = 425,
};

struct NamedRep {
  std::string name;
  KyDbObjectId propsId;
  /// Also taken for the name: it tells apart representations of one name.
  std::string className;
};

/// The representations that draw objects of the picked object's class, by their shown names.
std::vector<NamedRep> representationsOf(KyDbObjectId objectId)
{
  KyDbDatabase* db = objectId.database();
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services && db ? services->dispRepMgr(db) : nullptr;
  KyDbOpenGuard<KyDbObject> object(objectId, KyDbOpenMode::eForRead);
  QorRxClassToObjectIdArray table;
  KyDbObjectIdArray* ids = nullptr;
  if (!manager || !object || manager->getDispRepsByObjectClass(table) != Kymo::eOk ||
      !table.find(object->isA(), ids))
    return {};
  std::vector<NamedRep> reps;
  for (KyDbObjectId id : *ids) {
    QorDbDispRep* rep = nullptr;
    if (QorDbDispRep::open(rep, id, KyDbOpenMode::eForRead) != Kymo::eOk)
      continue;
    std::string name;
    rep->getDisplayName(name);
    reps.push_back({name, rep->dispPropsId(), rep->isA()->name()});
    rep->close();
  }
  return reps;
}

const NamedRep* askRepresentation(const std::vector<NamedRep>& reps)
{
  std::string names;
  for (const NamedRep& rep : reps)
    names += (names.empty() ? "" : "/") + rep.name;
  char prompt[512];
  std::snprintf(prompt, sizeof prompt, qorDemoText(kDispPropsRepPrompt).c_str(), names.c_str());
  QorUiPrStringDef ask(prompt, reps.front().name.c_str(), 1);
  if (ask.acquire() != kQorPromptValue)
    return nullptr;
  // Two representations may share a name (a wall's plan and its graph): the
  // one with display properties of its own is the one to show.
  const NamedRep* found = nullptr;
  for (const NamedRep& rep : reps)
    if (::strcasecmp(rep.className.c_str(), ask.value().c_str()) == 0)
      return &rep;
  for (const NamedRep& rep : reps)
    if (::strcasecmp(rep.name.c_str(), ask.value().c_str()) == 0 &&
        (!found || found->propsId.isNull()))
      found = &rep;
  if (found)
    return found;
  kyutPrintf(qorDemoText(kDispPropsNoSuchRep).c_str(), ask.value().c_str());
  return nullptr;
}

/// Each entity component as the sheet left it: shown or not, its colour and layer.
void listComponents(KyDbObjectId propsId)
{
  KyDbOpenGuard<QorDbDispProps> props(propsId, KyDbOpenMode::eForRead);
  if (!props)
    return;
  std::vector<std::string> names;
  std::vector<QorDispComp*> components;
  props->getListedDispComponents(names, components);
  for (std::size_t i = 0; i < components.size(); ++i)
    if (const auto* component = QorDispCompEnt::cast(components[i])) {
      std::string layer;
      qorGetSymbolRecordName(component->layerId(), layer);
      kyutPrintf(qorDemoText(kDispPropsComponent).c_str(), names[i].c_str(),
                 qorDemoText(component->isVisible() ? kDispPropsVisible : kDispPropsHidden).c_str(),
                 int(component->colorIndex()), layer.c_str());
    }
}

} // namespace

void qorDemoShowDispProps()
{
  const std::vector<KyDbObjectId> picked = qorPickObjects(qorDemoText(kDispPropsPick).c_str());
  if (picked.empty()) {
    kyutPrintf("%s", qorDemoText(kDispPropsNothingPicked).c_str());
    return;
  }
  const std::vector<NamedRep> reps = representationsOf(picked.front());
  if (reps.empty()) {
    kyutPrintf("%s", qorDemoText(kDispPropsNoReps).c_str());
    return;
  }
  const NamedRep* rep = askRepresentation(reps);
  if (!rep)
    return;
  if (rep->propsId.isNull()) {
    kyutPrintf(qorDemoText(kDispPropsNoProps).c_str(), rep->name.c_str());
    return;
  }
  QorUiPsDispProps sheet(nullptr, KyDbObjectIdArray{rep->propsId});
  if (sheet.DoModal() != IDOK) {
    kyutPrintf("%s", qorDemoText(kDispPropsCancelled).c_str());
    return;
  }
  kyutPrintf("%s", qorDemoText(kDispPropsApplied).c_str());
  listComponents(rep->propsId);
}
