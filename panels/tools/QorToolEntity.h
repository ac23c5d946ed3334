// QorToolEntity.h - the tools that create entities: an embedded drawable
// that renders the held entity into tool images, and the entity's entries
// in the tool's context menu.
#pragma once
#include <memory>

#include "QorToolBase.h"

class QorToolGsDrawable;

/// Text `id` of the panel module with one text argument put in.
std::string qorToolText(unsigned id, const std::string& argument);

/// Adds to menu kind 0 a submenu that applies the tool to objects of its
/// class (one plain entry once it holds only that) and an entry that makes
/// the tool image from picked objects.
class QorToolEntity : public QorToolBase {
public:
  KYRX_DECLARE_MEMBERS(QorToolEntity)
  QorToolEntity();
  explicit QorToolEntity(IUnknown* stockTool);
  ~QorToolEntity() override;

  /// The base's; a failure is passed on, any success becomes S_OK.
  HRESULT onBeginEdit() override;
  /// Nothing of its own is stored.
  HRESULT loadFromXml(pugi::xml_node) override { return S_OK; }
  HRESULT saveToXml(pugi::xml_node) override { return S_OK; }
  HRESULT onPropertiesAttached() override { return S_OK; }
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  HRESULT afterContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId) override;
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;
  /// Puts the object behind the held object on the layer its layer key
  /// gives; always lets the tool run.
  HRESULT canExecute(std::int32_t value) override;

  /// Kept for the tools of the building-element plug-ins; nothing here.
  virtual HRESULT entityHook(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
  {
    return E_NOTIMPL;
  }

  QorToolGsDrawable& drawable() { return *mDrawable; }
  UINT entitySubmenuCommandId() const { return mEntitySubmenuCommandId; }
  UINT entityCommandId() const { return mEntityCommandId; }
  /// The entity sub-menu that the last menu of kind 0 got; null before one.
  HMENU entitySubmenu() const { return mEntitySubmenu; }

private:
  HMENU mEntitySubmenu = nullptr;
  UINT mEntitySubmenuCommandId = 0;
  UINT mEntityCommandId = 0;
  std::unique_ptr<QorToolGsDrawable> mDrawable;
};
