// KyDbProxy.h - stand-ins for objects whose class isn't loaded: they keep the
// class's data as bytes and file it back unchanged.
#pragma once
#include <string>
#include <vector>

#include "KyDbEntity.h"

/// What a proxy knows of its missing class.
struct KyDbProxyClassInfo {
  std::string className;
  std::string dxfName;
  std::string appName;
  int proxyFlags = 0;
};

class KyDbProxyObject : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbProxyObject)
  const KyDbProxyClassInfo& originalClass() const { return mClass; }
  void setOriginalClass(KyDbProxyClassInfo info) { mClass = std::move(info); }
  /// Erasing only when the class allows it (proxy flag 1), else eNotApplicable.
  Kymo::ErrorStatus subErase(bool erasing) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

private:
  KyDbProxyClassInfo mClass;
  std::vector<std::uint8_t> mData;
};

class KyDbProxyEntity : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbProxyEntity)
  const KyDbProxyClassInfo& originalClass() const { return mClass; }
  void setOriginalClass(KyDbProxyClassInfo info) { mClass = std::move(info); }
  Kymo::ErrorStatus subErase(bool erasing) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

private:
  KyDbProxyClassInfo mClass;
  std::vector<std::uint8_t> mData;
};

/// The class a file records for the object: the proxy's original, or its own.
std::string kydbFiledClassName(const KyDbObject& object);
