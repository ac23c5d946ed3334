// KyDbProxy.cpp - proxy objects and entities.
#include "KyDbProxy.h"

#include "KyDbQdfFiler.h"
#include "KyRxClass.h"

KYRX_DEFINE_MEMBERS_DXF(KyDbProxyObject, KyDbObject, 0, 0, 0, KYDB_CREATOR(KyDbProxyObject),
                        "ACAD_PROXY_OBJECT", nullptr)
KYRX_DEFINE_MEMBERS_DXF(KyDbProxyEntity, KyDbEntity, 0, 0, 0, KYDB_CREATOR(KyDbProxyEntity),
                        "ACAD_PROXY_ENTITY", nullptr)

namespace {
constexpr int kEraseAllowed = 1;

// The rest of the record after the base class's fields is the missing class's.
Kymo::ErrorStatus readRest(KyDbQdfFiler* filer, std::vector<std::uint8_t>& data)
{
  std::vector<std::uint8_t> rest(filer->bytesRemaining());
  if (filer->readRaw(rest.data(), rest.size()) == Kymo::eOk)
    data = std::move(rest);
  return filer->filerStatus();
}
} // namespace

Kymo::ErrorStatus KyDbProxyObject::subErase(bool erasing)
{
  if (!(mClass.proxyFlags & kEraseAllowed))
    return Kymo::eNotApplicable;
  return KyDbObject::subErase(erasing);
}

Kymo::ErrorStatus KyDbProxyObject::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbObject::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return readRest(filer, mData);
}

Kymo::ErrorStatus KyDbProxyObject::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbObject::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeRaw(mData.data(), mData.size());
}

Kymo::ErrorStatus KyDbProxyEntity::subErase(bool erasing)
{
  if (!(mClass.proxyFlags & kEraseAllowed))
    return Kymo::eNotApplicable;
  return KyDbEntity::subErase(erasing);
}

Kymo::ErrorStatus KyDbProxyEntity::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = KyDbEntity::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return readRest(filer, mData);
}

Kymo::ErrorStatus KyDbProxyEntity::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = KyDbEntity::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return filer->writeRaw(mData.data(), mData.size());
}

std::string kydbFiledClassName(const KyDbObject& object)
{
  if (const auto* proxy = KyDbProxyObject::cast(&object))
    return proxy->originalClass().className;
  if (const auto* proxy = KyDbProxyEntity::cast(&object))
    return proxy->originalClass().className;
  return object.isA()->name();
}
