// KyDbProxy.h - stand-ins for objects whose class isn't loaded: they keep the
// class's data as bytes (or as the DXF groups another program wrote) and file
// it back unchanged.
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

/// The data of a missing class: its native image (the fields after the host's
/// base class), the ids in that image in order (330 soft pointer, 340 hard
/// pointer, 350 soft ownership, 360 hard ownership), the proxy graphics of an
/// entity, or, for a record of a DXF file of another program, its groups as the
/// DXF text the host writes them in (a fraction of the room of the groups themselves).
struct KyDbProxyImage {
  std::vector<std::uint8_t> data;
  std::vector<KyDbDxfItem> ids;
  std::vector<std::uint8_t> graphics;
  std::string dxfText;
  bool operator==(const KyDbProxyImage&) const = default;
};

class KyDbProxyObject : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbProxyObject)
  const KyDbProxyClassInfo& originalClass() const { return mClass; }
  void setOriginalClass(KyDbProxyClassInfo info) { mClass = std::move(info); }
  const KyDbProxyImage& image() const { return mImage; }
  void setImage(KyDbProxyImage image) { mImage = std::move(image); }
  /// Why the loaded class refused the data when the drawing was read (empty
  /// for none): an audit lists the proxy, which keeps the data as it came.
  const std::string& refusal() const { return mRefusal; }
  void setRefusal(std::string why) { mRefusal = std::move(why); }
  /// Erasing only when the class allows it (proxy flag 1), else eNotApplicable.
  Kymo::ErrorStatus subErase(bool erasing) override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

private:
  KyDbProxyClassInfo mClass;
  KyDbProxyImage mImage;
  std::string mRefusal;
};

class KyDbProxyEntity : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbProxyEntity)
  const KyDbProxyClassInfo& originalClass() const { return mClass; }
  void setOriginalClass(KyDbProxyClassInfo info) { mClass = std::move(info); }
  const KyDbProxyImage& image() const { return mImage; }
  void setImage(KyDbProxyImage image) { mImage = std::move(image); }
  /// Why the loaded class refused the data when the drawing was read (empty
  /// for none): an audit lists the proxy, which keeps the data as it came.
  const std::string& refusal() const { return mRefusal; }
  void setRefusal(std::string why) { mRefusal = std::move(why); }
  /// The graphics the missing class left to show it by (empty without).
  const std::vector<std::uint8_t>& proxyGraphics() const { return mImage.graphics; }
  Kymo::ErrorStatus setProxyGraphics(std::vector<std::uint8_t> graphics);
  Kymo::ErrorStatus subErase(bool erasing) override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

private:
  KyDbProxyClassInfo mClass;
  KyDbProxyImage mImage;
  std::string mRefusal;
};

/// The class a file records for the object: the proxy's original, or its own.
std::string kydbFiledClassName(const KyDbObject& object);
/// The proxy's original class and data, or null for an object that is no proxy.
const KyDbProxyClassInfo* kydbProxyClassOf(const KyDbObject& object);
const KyDbProxyImage* kydbProxyImageOf(const KyDbObject& object);
/// Why a proxy's loaded class refused its data (empty for none, or for an
/// object that is no proxy); the setter does nothing for one that is no proxy.
const std::string& kydbProxyRefusalOf(const KyDbObject& object);
void kydbSetProxyRefusal(KyDbObject& object, std::string why);
/// A new proxy (entity or object) of the class with the data.
std::unique_ptr<KyDbObject> kydbMakeProxy(bool entity, KyDbProxyClassInfo info,
                                          KyDbProxyImage image = {});

/// The image a proxy of the object would keep: its fields after the host base
/// class (KyDbEntity or KyDbObject), filed natively with the filer type, and the ids in them.
/// `why`, when given, takes the object's own reason for a refusal.
Kymo::ErrorStatus kydbMakeProxyImage(const KyDbObject& object, KyDb::FilerType type,
                                     KyDbProxyImage& image, std::string* why = nullptr);
/// Rebuilds an object of the original class from a proxy: the proxy's base
/// fields, then its image, with the ids the image lists. `object` must be new
/// (not in a database) or write-enabled; its status comes back (eMakeMeProxy
/// from a class that refuses the data). The image must hold as many ids as
/// the proxy lists, the checks of the native reader. `why`, when given, takes
/// the reason for a refusal.
Kymo::ErrorStatus kydbRebuildFromProxy(const KyDbObject& proxy, KyDbObject& object,
                                       std::string* why = nullptr);

/// What `kydbReviveProxies` made of a drawing's proxies of loaded classes.
struct KyDbRevival {
  std::size_t revived = 0;
  /// Left as proxies: open, declined by their class, or with damaged data.
  std::size_t kept = 0;
};
/// Turns the drawing's proxies of classes loaded since it was read back into
/// objects of those classes, under the same handles and owners, as if the
/// drawing had been read with the classes loaded: they then list, draw and
/// edit. Records of another program's groups are left as they are. Not a
/// change of the drawing: nothing goes to undo, and nothing is lost when a
/// proxy stays one.
KyDbRevival kydbReviveProxies(KyDbDatabase& db);

/// The proxy part of a DXF record: class numbers, image sizes, data chunks, ids.
Kymo::ErrorStatus kydbDxfOutProxyImage(KyDbDxfFiler* filer, const KyDbProxyImage& image,
                                       bool entity, int classNumber);
Kymo::ErrorStatus kydbDxfInProxyImage(KyDbDxfFiler* filer, KyDbProxyImage& image, int& classNumber);
