// QorToolEntity.cpp - the entity's entries in a tool's context menu and the
// commands they send to the drawing.
#include "QorToolEntity.h"

#include <cstdio>

#include "KyRxClass.h"
#include "KyWinMenu.h"
#include "QorClassInfoRecord.h"
#include "QorGsDrawable.h"
#include "QorPanelsApp.h"
#include "QorToolApply.h"
#include "QorToolDocumentCommands.h"
#include "QorToolImages.h"
#include "QorToolMenuItems.h"

// Builds the entity part of a tool's context menu and carries out the commands chosen from it.
// onBuildContextMenu adds the entries and keeps their ids, afterContextMenu folds a submenu with a
// single entry into the menu itself, and onInvokeContextCommand compares the chosen id with the
// kept ones and types a command into a drawing. The calls must come in that order, since the ids
// and the submenu handle are the only link between them. Before the tool runs, canExecute applies
// the layer key to the held object.
KYRX_DEFINE_MEMBERS(QorToolEntity, QorToolBase, 0, nullptr)
QOR_CLASS_INFO(QorToolEntity, QorToolBase, gQorPanelsModule, -1, -1);

namespace {

// These numbers are text ids of the panel module. The two commands are texts as well, typed into
// the command line as they stand.
constexpr unsigned kApplyCommand = 22829;
constexpr unsigned kEntitySubmenuTitle = 23650;
constexpr unsigned kEntityClassEntry = 23651;
constexpr unsigned kImageEntry = 23869;
constexpr unsigned kImageCommand = 23874;
// The host's entry the image entry goes before, when the menu has it.
constexpr UINT kHostAnchorEntry = 37307;

/// The position of the item with the id; the end of the menu without one.
UINT positionOf(HMENU menu, UINT id)
{
  const int count = GetMenuItemCount(menu);
  // Submenus are skipped because they have no command id of their own. Without a match the count
  // is returned, and inserting at that position appends.
  for (int i = 0; i < count; ++i)
    if (!GetSubMenu(menu, i) && GetMenuItemID(menu, i) == id)
      return static_cast<UINT>(i);
  return static_cast<UINT>(count);
}

} // namespace

std::string qorToolText(unsigned id, const std::string& argument)
{
  const std::string format = qorPanelsText(id);
  // The text may hold one "%s" at most, as one argument is passed. "Apply to %s" (11) with "Wall"
  // (4) gets 31 bytes; 13 are written, and the resize cuts off the rest.
  std::string text(format.size() + argument.size() + 16, '\0');
  text.resize(static_cast<std::size_t>(
      std::snprintf(text.data(), text.size(), format.c_str(), argument.c_str())));
  return text;
}

QorToolEntity::QorToolEntity() : mDrawable(std::make_unique<QorToolGsDrawable>(this)) {}

QorToolEntity::QorToolEntity(IUnknown* stockTool)
    : QorToolBase(stockTool), mDrawable(std::make_unique<QorToolGsDrawable>(this))
{
}

// Defined here because the header only declares QorToolGsDrawable, and deleting it through the
// unique_ptr needs the whole type.
QorToolEntity::~QorToolEntity() = default;

HRESULT QorToolEntity::onBeginEdit()
{
  const HRESULT hr = QorToolBase::onBeginEdit();
  return FAILED(hr) ? hr : S_OK;
}

HRESULT QorToolEntity::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                          std::int32_t* extra)
{
  HRESULT hr = QorToolBase::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  if (kind != 0)
    return hr;
  qorFreeMenuCommandId(menu, firstId, mEntitySubmenuCommandId);
  mEntitySubmenu = CreatePopupMenu();
  if (!mEntitySubmenu)
    return hr;
  // Both go in at position 0, the separator first, so the submenu ends up above it.
  InsertMenu(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  InsertMenu(menu, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(mEntitySubmenu),
             qorToolText(kEntitySubmenuTitle, "").c_str());
  const KyRxClass* cls = nullptr;
  std::string name;
  if (entityClass(cls) && cls)
    qorClassDisplayName(cls, name);
  if (!name.empty()) {
    InsertMenu(mEntitySubmenu, 0, MF_BYPOSITION | MF_STRING, mEntitySubmenuCommandId,
               qorToolText(kEntityClassEntry, name).c_str());
    hr = S_OK;
  } else {
    // No entry took the id: the image entry may take it below.
    mEntitySubmenuCommandId = 0;
  }
  // Looked up after the two inserts at the top, which move the host's entry down: from position 5
  // to 7, for example.
  const UINT position = positionOf(menu, kHostAnchorEntry);
  qorFreeMenuCommandId(menu, firstId, mEntityCommandId);
  InsertMenu(menu, position, MF_BYPOSITION | MF_STRING, mEntityCommandId,
             qorPanelsText(kImageEntry).c_str());
  return hr;
}

HRESULT QorToolEntity::afterContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId)
{
  QorToolBase::afterContextMenu(kind, menu, firstId, lastId);
  // A submenu to which a derived tool added more entries keeps its form, and so does an empty one.
  if (kind != 0 || !mEntitySubmenu || GetMenuItemCount(mEntitySubmenu) != 1 ||
      GetMenuItemCount(menu) < 1)
    return S_OK;
  const int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; ++i) {
    if (GetSubMenu(menu, i) != mEntitySubmenu)
      continue;
    char text[256] = {};
    // The text is read first, because DeleteMenu destroys the submenu along with its item.
    GetMenuString(mEntitySubmenu, mEntitySubmenuCommandId, text, sizeof text, MF_BYCOMMAND);
    // A submenu of one entry reads better as that one entry.
    DeleteMenu(menu, static_cast<UINT>(i), MF_BYPOSITION);
    mEntitySubmenu = nullptr;
    // The plain entry keeps the same command id, so onInvokeContextCommand need not know which
    // form was shown.
    InsertMenu(menu, static_cast<UINT>(i), MF_BYPOSITION | MF_STRING, mEntitySubmenuCommandId,
               qorToolText(kEntitySubmenuTitle, text).c_str());
    break;
  }
  return S_OK;
}

HRESULT QorToolEntity::onInvokeContextCommand(UINT id, HWND window)
{
  const HRESULT hr = QorToolBase::onInvokeContextCommand(id, window);
  if (SUCCEEDED(hr))
    return hr;
  // Zero means that no entry was made, so a command id of 0 must not match.
  if (id == mEntitySubmenuCommandId && mEntitySubmenuCommandId != 0)
    return qorSendCommandToDocument(qorPanelsText(kApplyCommand).c_str(), document()) ? S_OK : hr;
  if (id == mEntityCommandId && mEntityCommandId != 0) {
    registerWithDocument(true);
    qorSendCommandToDocument(qorPanelsText(kImageCommand).c_str(), nullptr);
  }
  return hr;
}

HRESULT QorToolEntity::canExecute(std::int32_t value)
{
  CComPtr<IUnknown> held;
  // The outcome of the layer step is not looked at; the base alone decides whether the tool may
  // run.
  if (propertyStateInterface(held, false) && held)
    qorApplyLayerKeyFromProperties(held, nullptr);
  return QorToolBase::canExecute(value);
}
