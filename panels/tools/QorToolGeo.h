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

  /// The styles the tool refers to; none here.
  virtual std::int32_t styleReferenceCount() { return 0; }
  virtual HRESULT styleReference(std::int32_t, GUID&, std::string&, std::string&)
  {
    return E_NOTIMPL;
  }

  IUnknown* layerKeyProperty() const { return mLayerKey; }
  IUnknown* layerOverrideProperty() const { return mLayerOverride; }

private:
  CComPtr<IUnknown> mLayerKey;
  CComPtr<IUnknown> mLayerOverride;
};
