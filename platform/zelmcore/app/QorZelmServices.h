// QorZelmServices.h - the regional library's process-wide services, one
// object in "ServiceDictionary" while the library is loaded: the contents
// registry (which points of each kind of object a chain can measure, by
// contents key), the tag builders and the process settings.
#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyRxService.h"
#include "QorZelmCore.h"

class KyDbDatabase;
class KyRxClass;

/// The five slots every class with contents keys fills.
enum class QorContentsSlot : int {
  kOuterBoundaries = 0,
  kBoundingBox = 1,
  kEdges = 2,
  kSides = 3,
  kCenter = 4,
};
inline constexpr int kQorContentsSlotCount = 5;

/// The values a builder puts into a new tag, by attribute tag.
using QorTagValues = std::map<std::string, std::string>;

/// Fills the tags of one element class.
class QOR_ZELM_API QorTagBuilder {
public:
  virtual ~QorTagBuilder();
  /// The multi-view block a new tag of the class shows.
  virtual std::string defaultTagDefinition() const = 0;
  /// The values of a new tag on `element`; eNullObjectId for none.
  virtual Kymo::ErrorStatus fillTag(KyDbObjectId element, QorTagValues& values) const;
  /// Files the multi-view block definition `name` for the drawing's new
  /// tags: a ring of `kTagRadius` round the tag's origin in every view.
  /// eDuplicateKey when the drawing has a definition of that name.
  virtual Kymo::ErrorStatus createDefinition(KyDbDatabase* database, const std::string& name) const;
  static constexpr double kTagRadius = 200.0;
};

/// The process settings the dimension commands and grips read.
class QOR_ZELM_API QorZelmSettings {
public:
  /// Classes whose objects a group dimensions as curves; an object of a
  /// class derived from one is dimensionable too.
  bool isDimensionable(const KyRxClass* cls) const;
  const std::vector<std::string>& dimensionableClasses() const { return mDimensionable; }
  /// eDuplicateKey when listed already; eNullObjectId for none.
  Kymo::ErrorStatus addDimensionableClass(const KyRxClass* cls);
  /// How far, in marker sizes, a chain's grips stand off its line; > 0.
  double gripOffsetFactor() const { return mGripOffsetFactor; }
  Kymo::ErrorStatus setGripOffsetFactor(double factor);

private:
  std::vector<std::string> mDimensionable{"KyDbCurve"};
  double mGripOffsetFactor = 1.5;
};

/// Registered as "QorZelmServices" from the library's start-up to its unload.
class QOR_ZELM_API QorZelmServices : public KyRxService {
public:
  KYRX_DECLARE_MEMBERS(QorZelmServices)
  static constexpr const char* kServiceName = "QorZelmServices";
  using SlotKeys = std::array<std::string, kQorContentsSlotCount>;

  QorZelmServices();
  ~QorZelmServices() override;
  QorZelmServices(const QorZelmServices&) = delete;
  QorZelmServices& operator=(const QorZelmServices&) = delete;

  QorZelmSettings& settings() { return mSettings; }
  const QorZelmSettings& settings() const { return mSettings; }

  /// Keys of exactly the class (by name, not of its parents); every key
  /// "QOR_" and upper case; eInvalidInput, nothing changed, otherwise.
  /// `all` lists every key of the class in its order, `slots` the five of
  /// them that the slots answer (empty where the class has none).
  Kymo::ErrorStatus setClassKeys(const KyRxClass* cls, std::vector<std::string> all,
                                 const SlotKeys& slots);
  /// The key of one slot; empty for a class without keys or a slot outside 0 to 4.
  /// A class without keys of its own measures by those of its nearest parent
  /// with keys: every curve by the curves' keys.
  std::string classKey(const KyRxClass* cls, int slot) const;
  std::vector<std::string> classKeys(const KyRxClass* cls) const;
  bool hasContentsKeys(const KyRxClass* cls) const;
  /// The names of the classes with keys, in name order.
  std::vector<std::string> classesWithKeys() const;
  /// A custom class: keys of its own, given by the plug-in that registers it.
  Kymo::ErrorStatus addCustomClass(const KyRxClass* cls, const SlotKeys& slots);
  bool isCustomClass(const KyRxClass* cls) const;
  const std::vector<std::string>& customClasses() const { return mCustom; }

  /// Keys of objects of no registered class (the "other" family entities).
  const std::vector<std::string>& otherKeys() const { return mOtherKeys; }
  /// What the key measures, in words; empty for a key nobody described.
  std::string keyDescription(const std::string& key) const;
  Kymo::ErrorStatus setKeyDescription(const std::string& key, std::string description);

  /// Whether objects of the class, or of a class derived from it, attach to groups.
  bool isAttachable(const KyRxClass* cls) const;
  Kymo::ErrorStatus addAttachableClass(const KyRxClass* cls);

  /// The builder of the class or of its nearest parent with one; null for none.
  const QorTagBuilder* tagBuilder(const KyRxClass* cls) const;
  /// Replaces the class's builder; eNullObjectId, nothing kept, for a null one.
  Kymo::ErrorStatus setTagBuilder(const KyRxClass* cls, std::unique_ptr<QorTagBuilder> builder);

private:
  struct ClassKeys {
    std::vector<std::string> all;
    SlotKeys slots;
  };
  /// The keys of the class or of its nearest parent with keys; null for none.
  const ClassKeys* keysOfKind(const KyRxClass* cls) const;
  QorZelmSettings mSettings;
  std::map<std::string, ClassKeys> mKeys;
  std::vector<std::string> mCustom;
  std::vector<std::string> mOtherKeys;
  std::map<std::string, std::string> mDescriptions;
  std::vector<std::string> mAttachable;
  std::map<std::string, std::unique_ptr<QorTagBuilder>> mBuilders;
};

/// The services; null while the library is not loaded.
QOR_ZELM_API QorZelmServices* qorZelmServices();

/// Makes and registers the services with the fixed kinds' keys; the library's start-up.
int qorCreateZelmServices();
void qorDestroyZelmServices();
