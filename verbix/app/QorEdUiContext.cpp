// QorEdUiContext.cpp - the merged object context menu.
#include "QorEdUiContext.h"

#include "KyDbEntity.h"
#include "QorDbAccessUtils.h"
#include "QorUiCmd.h"
#include "QorUiMenu.h"
#include "QorVerbixServices.h"

// Offers the host a context menu built anew for each selection and passes the chosen command to
// the command manager. The host knows this object by pointer while it is registered, so
// destruction signs off first and then frees the last menu.
QorEdUiContext::~QorEdUiContext()
{
  unregisterForEntities();
  if (mMenu)
    DestroyMenu(mMenu);
}

HMENU* QorEdUiContext::getMenuContext(const KyRxClass*, const std::vector<KyDbObjectId>& ids)
{
  // The class the host passes is not used: the menu serves what all the
  // selected objects share.
  QorUiCmdMgr* manager = qorVerbixCommandManager();
  if (!manager)
    return nullptr;
  const std::unique_ptr<QorUiMenu> menu =
      manager->buildContextMenu(qorFindCommonBaseClassOfIds(ids), ids);
  if (!menu || menu->items().empty())
    return nullptr;
  // The host was given the address of mMenu, so the old handle is kept until a new menu is ready
  // to take its place.
  if (mMenu)
    DestroyMenu(mMenu);
  mMenu = menu->createHandle();
  return &mMenu;
}

void QorEdUiContext::onCommand(std::uint32_t id)
{
  if (QorUiCmdMgr* manager = qorVerbixCommandManager())
    manager->dispatchMenuCommand(id);
}

void QorEdUiContext::registerForEntities(const void* appId)
{
  // A failed call leaves mRegistered false, so a later call tries again.
  if (!mRegistered)
    mRegistered = kyedAddObjectContextMenu(KyDbEntity::desc(), this, appId) != 0;
}

void QorEdUiContext::unregisterForEntities()
{
  if (mRegistered)
    kyedRemoveObjectContextMenu(KyDbEntity::desc(), this);
  mRegistered = false;
}
