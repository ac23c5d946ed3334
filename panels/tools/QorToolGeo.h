// QorToolGeo.h - the tools of geometric objects: the description, layer key
// and layer override of the new object kept in the tool's XML, and the
// styles the tool refers to.
#pragma once
#include <map>
#include <string>

#include "QorToolEntity.h"

/// The values go in the data element of `QorDbGeo`: "Description" (property
/// 0x10000), "LayerKey" and "LayerOverride" (the entity class's dynamic
/// properties 0x10004 and 0x10005), each only while the tool carries it.
class QorToolGeo : public QorToolEntity {
public:
  KYRX_DECLARE_MEMBERS(QorToolGeo)
  QorToolGeo() = default;
  explicit QorToolGeo(IUnknown* stockTool) : QorToolEntity(stockTool) {}
  ~QorToolGeo() override;

  /// The layer key and override properties of the entity class, once.
  void acquirePropertyObjects() override;
  /// A missing element leaves its property not carried; without a held
  /// object or its geometric object nothing is read, and that succeeds.
  HRESULT loadFromXml(pugi::xml_node node) override;
  HRESULT saveToXml(pugi::xml_node node) override;
  /// The held object rendered (`qorCreateToolImageFile`).
  HRESULT createImageFile(std::string& path) override;

  /// Once a process, makes (and lets go of) the element library's
  /// automation object; tried again while that fails.
  void prepareAutomation() override;
  /// Menu kind 0 gets an entry for each style the tool refers to, saying
  /// whether the drawing has it; choosing it imports the style from its
  /// source drawing.
  HRESULT onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                             std::int32_t* extra) override;
  HRESULT onInvokeContextCommand(UINT id, HWND window) override;

  /// The styles the tool refers to; none here. A reference names the style
  /// kind by its dictionary name, the source drawing as a tool content path,
  /// and the style.
  virtual std::int32_t styleReferenceCount() { return 0; }
  virtual HRESULT styleReference(std::int32_t, std::string& /*kind*/, std::string& /*source*/,
                                 std::string& /*name*/)
  {
    return E_NOTIMPL;
  }

  IUnknown* layerKeyProperty() const { return mLayerKey; }
  IUnknown* layerOverrideProperty() const { return mLayerOverride; }

private:
  /// Copies the referenced style from its source drawing into the tool's.
  void importStyle(const std::string& kind, const std::string& source, const std::string& name);

  CComPtr<IUnknown> mLayerKey;
  CComPtr<IUnknown> mLayerOverride;
  /// Menu command id to the index of its style reference; an id keeps the
  /// index first recorded for it.
  std::map<UINT, std::int32_t> mStyleCommands;
};
