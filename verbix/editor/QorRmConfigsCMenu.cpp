// QorRmConfigsCMenu.cpp - the configurations offered, the checked one and
// the choice applied to viewports or the drawing.
#include "QorRmConfigsCMenu.h"

#include <algorithm>

#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "KyDbViewport.h"
#include "KyEdSysVar.h"
#include "KyUiHostWindows.h"
#include "KyWinMenu.h"
#include "QorCoreServices.h"
#include "QorDbAccessUtils.h"
#include "QorDbDispRepConfig.h"
#include "QorDispRepDicts.h"
#include "QorDispRepMgr.h"
#include "QorDocumentLock.h"
#include "QorEdVars.h"
#include "QorObjRelGraph.h"
#include "QorResourceManager.h"
#include "QorSharedTexts.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorVerbixApp.h"

namespace {

constexpr unsigned kFirstCommandId = 11926;
constexpr unsigned kSelectViewports = 11891;
constexpr unsigned kNoOwnConfiguration = 11894;
constexpr UINT kTrackFlags = 0x1A2;

KyDbDatabase* currentDrawing()
{
  const KyApDocument* document = kyDocManagerPtr()->curDocument();
  return document ? document->database() : nullptr;
}

QorDispRepMgr* managerOf(KyDbDatabase* db)
{
  QorCoreServices* services = QorCoreServices::existingInstance();
  return services && db ? services->dispRepMgr(db) : nullptr;
}

/// The drawing's configurations by entry name, in dictionary order.
std::vector<std::pair<std::string, KyDbObjectId>> configurations(KyDbDatabase* db)
{
  std::vector<std::pair<std::string, KyDbObjectId>> found;
  QorDictDispRepConfig dictionary(db);
  KyDbObjectIdArray ids;
  if (!dictionary.exists() || !dictionary.isValid(true) ||
      dictionary.getRecordIds(ids) != Kymo::eOk)
    return found;
  for (const KyDbObjectId& id : ids) {
    std::string name;
    if (dictionary.nameAt(id, name) == Kymo::eOk)
      found.emplace_back(name, id);
  }
  return found;
}

} // namespace

QorRmConfigsCMenu::QorRmConfigsCMenu() : QorRmCMenu(qorVerbixAppName().c_str()) {}

QorRmConfigsCMenu::~QorRmConfigsCMenu() = default;

bool QorRmConfigsCMenu::chooseViewports()
{
  KyDbDatabase* db = currentDrawing();
  mViewportIds.clear();
  if (!qorIsPaperSpaceActive(db, false)) {
    mViewportIds.push_back(kyedGetCurViewportObjectId());
  } else {
    QorUiPrEntitySet prompt(qorVerbixText(kSelectViewports).c_str());
    prompt.addClass(KyDbViewport::desc(), 0);
    prompt.setRejectLockedLayers(1);
    const int result = prompt.acquire();
    if (result == kQorPromptNone)
      mViewportIds.push_back(kyedGetCurViewportObjectId());
    else if (result == kQorPromptValue)
      mViewportIds = prompt.objectIds();
    else
      return false;
  }
  // In model space the host's one view may have no viewport object: the drawing is chosen.
  if (db->tilemode())
    return true;
  std::erase_if(mViewportIds, [](const KyDbObjectId& id) { return id.isNull(); });
  return !mViewportIds.empty();
}

unsigned QorRmConfigsCMenu::freeId(unsigned id)
{
  std::string unused;
  while (QorResourceManager::loadString(unused, qorVerbixAppName(), id))
    ++id;
  return id;
}

bool QorRmConfigsCMenu::build()
{
  KyDbDatabase* db = currentDrawing();
  if (!db || !chooseViewports())
    return false;
  bool added = false;
  unsigned id = kFirstCommandId;
  for (const auto& [name, configId] : configurations(db)) {
    if (name.empty())
      continue;
    id = freeId(id);
    AppendMenu(MF_STRING, id, name.c_str());
    mChoices[id] = configId;
    if (isCurrentConfiguration(configId))
      CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
    added = true;
    ++id;
  }
  if (!db->tilemode()) {
    id = freeId(id);
    AppendMenu(MF_STRING, id, qorVerbixText(kNoOwnConfiguration).c_str());
    mChoices[id] = KyDbObjectId();
    if (configurationOf(mViewportIds.front()).isNull())
      CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
    added = true;
    ++id;
  }
  if (viewportsDiffer()) {
    for (int i = 0; i < int(GetMenuItemCount()); ++i)
      CheckMenuItem(UINT(i), MF_BYPOSITION | MF_UNCHECKED);
    id = freeId(id);
    AppendMenu(MF_STRING, id, qorStrVaries);
    CheckMenuItem(id, MF_BYCOMMAND | MF_CHECKED);
  }
  return added;
}

KyDbObjectId QorRmConfigsCMenu::configurationOf(KyDbObjectId viewport) const
{
  KyDbObjectId configId;
  if (QorDispRepMgr* manager = managerOf(currentDrawing()))
    manager->getObjectConfigurationId(viewport, configId);
  return configId;
}

bool QorRmConfigsCMenu::isCurrentConfiguration(KyDbObjectId configId) const
{
  KyDbDatabase* db = currentDrawing();
  QorDispRepMgr* manager = managerOf(db);
  if (!manager)
    return false;
  if (db->tilemode())
    return manager->drawingConfigurationId() == configId;
  return !mViewportIds.empty() && configurationOf(mViewportIds.front()) == configId;
}

bool QorRmConfigsCMenu::viewportsDiffer() const
{
  if (mViewportIds.empty())
    return false;
  const KyDbObjectId first = configurationOf(mViewportIds.front());
  return std::ranges::any_of(mViewportIds,
                             [&](const KyDbObjectId& id) { return configurationOf(id) != first; });
}

bool QorRmConfigsCMenu::apply(unsigned commandId)
{
  // Told apart by id: a configuration may carry the text of another entry.
  const auto chosen = mChoices.find(commandId);
  if (chosen == mChoices.end())
    return false;
  const KyDbObjectId configId = chosen->second;
  KyDbDatabase* db = currentDrawing();
  QorDocLockWrite lock(db);
  QorDispRepMgr* manager = managerOf(db);
  if (lock.lock(false) != Kymo::eOk || !manager)
    return false;
  const bool perViewport = qorIsPaperSpaceActive(db, false) || !db->tilemode();
  for (const KyDbObjectId& viewport : mViewportIds)
    if (perViewport)
      manager->setObjectConfigurationId(viewport, configId);
    else
      manager->setDrawingConfigurationId(configId);
  if (QorObjRelGraph* graph = QorCoreServices::existingInstance()->relationGraph(db))
    graph->regenAllObjects(false, false);
  return !mViewportIds.empty();
}

void qorShowDisplayConfigurationMenu()
{
  if (qorIsDrawingFromNewerVersion(currentDrawing()))
    return;
  QorRmConfigsCMenu menu;
  menu.Attach(CreatePopupMenu());
  if (!menu.build())
    return;
  // The headless host has no cursor: the menu is asked of the scripted user.
  const int chosen = menu.TrackPopupMenu(kTrackFlags, 0, 0, kyedGetKymoFrame(), nullptr);
  menu.apply(unsigned(chosen));
}
