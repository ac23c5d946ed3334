// QorGripManager.cpp - the grip manager: collection and repositioning of
// grips, the host's grip protocol, factory registries, the enabled-grip
// cache and the "Grips" settings.
#include "QorGripManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "KyDbDatabase.h"
#include "KyGeMatrix3d.h"
#include "KyRxClass.h"
#include "KyWinRegistry.h"
#include "QorAppEditorServices.h"
#include "QorCoordSystems.h"
#include "QorCoreApp.h"
#include "QorCoreServices.h"
#include "QorEditState.h"
#include "QorGripConstraint.h"
#include "QorGripDimensions.h"
#include "QorGripEditMode.h"
#include "QorGripGeometry.h"
#include "QorGripGlyph.h"
#include "QorRegistryInfo.h"

namespace {

// Gathers the grips of an entity from the registered factories, prepares them for the host and
// carries grip and stretch moves back to the factories. collectGrips is the common path:
// getGripPoints wraps its result in host records, while getStretchPoints stores it by entity until
// moveStretchPointsAt uses it up. Factories are owned by application name and found through two
// registries of plain pointers, so all three must change together. The settings are read on the
// first collection, and a cache remembers which grip classes are enabled for which entity class.
enum Row { kObjectRow = 0, kSecondaryRow = 1, kStyleRow = 2, kAuxiliaryRow = 3 };
// Indexed by Row. Each serves as the starting colour of its row and as the source of hue when a
// black base is set.
const KyCmEntityColor kDefaultBases[4] = {qorIndexColor(4), qorIndexColor(2), qorIndexColor(6),
                                          qorTrueColor(214, 214, 214)};
constexpr const char* kRowNames[4] = {"Color Object", "Color Secondary", "Color Style",
                                      "Color Auxiliary"};
// These bits are also what the registry stores: 3 is on and on by default, 2 is switched on by the
// user, 1 is switched off, 0 is off in both.
constexpr std::uint8_t kDefaultBit = 1;
constexpr std::uint8_t kEnabledBit = 2;

QorRegistryInfo* settingsInfo()
{
  // Null before the application object exists, so each caller has to test it.
  const QorCoreApp* app = qorCoreApp();
  return app ? app->generalRegistryInfo() : nullptr;
}

std::string enabledKey(const KyRxClass* gripClass)
{
  // One key per grip class; the values under it are named by entity class.
  return std::string(QorGripManager::kSettingsKey) + "\\" + gripClass->name();
}

/// Strict reading of the threshold text: a finite number, else the default.
double readThreshold(QorRegistryInfo& info)
{
  const std::string text =
      info.getString(QorGripManager::kSettingsKey, "View Dir Reorient Threshold", "10", true);
  double value = 0.0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text must be used up: "10 deg" stops early, "1e999" is out of range and "inf" parses
  // but is not finite, so all three give 10.
  return error == std::errc() && at == end && std::isfinite(value) ? value : 10.0;
}

/// A colour word of an unknown method or index reads as the default.
KyCmEntityColor readColor(QorRegistryInfo& info, const char* name, KyCmEntityColor fallback)
{
  const unsigned value = info.getUInt(QorGripManager::kSettingsKey, name, fallback.value(), true);
  return qorIsValidGripColor(value) ? KyCmEntityColor(value) : fallback;
}

/// Points of the grips ordered for lookup by tolerance: O(log n) per query.
class StartPointIndex {
public:
  bool insertIfNew(const KyGePoint3d& point)
  {
    // Only points whose x lies within the tolerance are compared in full. The lowest y and z in
    // the search key make the scan start at the first of several points with equal x.
    const double tol = KyGeContext::gTol.equalPoint();
    const auto from = mPoints.lower_bound(KyGePoint3d(point.x - tol, -HUGE_VAL, -HUGE_VAL));
    for (auto it = from; it != mPoints.end() && it->x <= point.x + tol; ++it)
      if (qorSamePoint(*it, point))
        return false;
    mPoints.insert(point);
    return true;
  }

private:
  struct ByX {
    bool operator()(const KyGePoint3d& a, const KyGePoint3d& b) const
    {
      return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
    }
  };
  std::multiset<KyGePoint3d, ByX> mPoints;
};

} // namespace

QorGripManager::QorGripManager()
    : mFocalTextColor(qorIndexColor(6)),
      mDispRepFactory(std::make_unique<QorGripFactoryDisplayRep>())
{
  // Built-in values only; the registry is left alone until loadSettings. A glyph made before then
  // already has the object colour.
  QorGripGlyph::setDefaultColor(kDefaultBases[kObjectRow]);
  for (int row = 0; row < 4; ++row)
    setRow(row, kDefaultBases[row]);
  QorGrip::setViewDirReorientThreshold(10.0);
}

QorGripManager::~QorGripManager()
{
  // Stored grips go before the factories that made them.
  mStretchGrips.clear();
  // The two registries hold plain pointers into mByName, so they are emptied before the factories
  // are deleted. The outlines go last because glyphs of stored grips point at them.
  mExact.clear();
  mKindOf.clear();
  mByName.clear();
  QorGripGlyph::clearOutlines();
}

// ---- collection ----

template <class Visit> void QorGripManager::forEachFactoryOf(const KyDbEntity* entity, Visit visit)
{
  // Factories for exactly this class come first, then those for it or a base class. Registration
  // puts a factory in one registry only, so one registration means one visit.
  if (const auto it = mExact.find(entity->isA()); it != mExact.end())
    for (QorGripFactory* factory : it->second)
      visit(*factory);
  for (const auto& [cls, factories] : mKindOf)
    if (entity->isKindOf(cls))
      for (QorGripFactory* factory : factories)
        visit(*factory);
}

Kymo::ErrorStatus QorGripManager::collectGrips(KyDbEntity* entity, QorGripPointArray2& grips,
                                               double viewUnitSize, int gripSize,
                                               const KyGeVector3d& viewDirection, int,
                                               bool forEditing)
{
  // Loading waits for the first collection, and mLoaded keeps it from happening twice.
  if (!mLoaded)
    loadSettings();
  // Factories get the full width of a grip and repositioning gets half of it without the middle
  // pixel: size 5 at 0.1 units per pixel gives 1.1 and 0.5.
  const double factorySize = (2.0 * gripSize + 1.0) * viewUnitSize;
  const double halfSize = gripSize * viewUnitSize;
  QorGripPointArray2 result;
  mDispRepFactory->appendGrips(entity, result, factorySize, viewDirection, forEditing);
  QorEditStateManager& states = QorEditStateManager::instance();
  // An edit state that no longer fits the entity is dropped before the registered factories run,
  // so they do not build grips from it.
  if (const auto* state = QorEditStateGrip::cast(states.stateFor(entity->objectId()));
      state && !state->isValidFor(entity))
    states.removeState(entity->objectId());
  forEachFactoryOf(entity, [&](QorGripFactory& factory) {
    factory.appendGrips(entity, result, factorySize, viewDirection, forEditing);
  });
  QorAppEditorServices* editor = QorCoreServices::editorServices();
  const int viewport = editor ? editor->currentViewportNumber() : 0;
  const KyGeVector3d current = qorGetCurrentViewDirection();
  // The predicate runs once per grip and turns it first, so the visibility test sees the grip in
  // its new orientation.
  std::erase_if(result, [&](const QorRefPtr<QorGrip>& grip) {
    if (mReorient)
      grip->reorientToView(current);
    return mHideByView && !grip->isShownIn(viewport, current);
  });
  // Stretch points skip this, since they must stay at their real places.
  if (forEditing && mReposition)
    repositionGrips(result, viewDirection, halfSize);
  // Runs after the filter, so hidden grips are not cached by their factories.
  for (const auto& grip : result)
    if (QorGripFactory* factory = grip->gripFactory())
      factory->cacheGrip(grip);
  attachAdditionalGraphics(entity, result);
  // Appended, so grips already in the caller's array stay.
  grips.insert(grips.end(), result.begin(), result.end());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripManager::getGripPoints(KyDbEntity* entity, KyDbGripDataArray& hostGrips,
                                                double viewUnitSize, int gripSize,
                                                const KyGeVector3d& viewDirection, int bitFlags)
{
  QorGripPointArray2 grips;
  if (auto es = collectGrips(entity, grips, viewUnitSize, gripSize, viewDirection, bitFlags, true);
      es != Kymo::eOk)
    return es;
  for (const auto& grip : grips) {
    // The first case that fits decides. A grip without edit modes gets the empty constraint only
    // if it has none yet and is not an action grip.
    if (grip->hasDeferredParts())
      grip->prepareEditModes();
    else if (QorGripEditModeSwitchBase* modes = grip->editModeSwitch())
      modes->prepare();
    else if (!grip->gripData()->flag(QorGripData::kActionGrip) && !grip->constraint())
      grip->setConstraint(std::make_shared<QorGripConstraintNone>(grip.get()));
    // A grip that makes no record is left out of the host's list.
    if (auto record = grip->makeHostGripData()) {
      // Added to the flags the grip chose itself, so none of those are lost.
      record->setFlags(record->flags() | KyDbGrip::kDisableRubberBandLine);
      hostGrips.push_back(std::move(record));
    }
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripManager::moveGripPointsAt(KyDbEntity* entity,
                                                   const std::vector<void*>& appData,
                                                   const KyGeVector3d& offset)
{
  QorGripFactory* factory = nullptr;
  bool single = !appData.empty();
  for (void* data : appData) {
    // Each pointer must be a QorGrip, as the cast has no check.
    QorGripFactory* own = static_cast<QorGrip*>(data)->gripFactory();
    // Grips of factories A, A and B clear the flag at the third one, and the entity is then moved
    // as a whole. An empty list ends the same way.
    single = single && (!factory || own == factory);
    factory = own;
  }
  if (single && factory)
    return factory->moveGripPointsAt(entity, appData, offset);
  return entity->transformBy(KyGeMatrix3d::translation(offset));
}

Kymo::ErrorStatus QorGripManager::getStretchPoints(KyDbEntity* entity,
                                                   std::vector<KyGePoint3d>& points)
{
  const KyDbObjectId key = qorGripEntityId(entity);
  if (key.isNull())
    return Kymo::eNullObjectId;
  QorGripPointArray2& stored = mStretchGrips[key];
  // The list of an earlier call is dropped first, so a failed collection leaves no old grips to be
  // moved.
  stored.clear();
  QorGripPointArray2 grips;
  if (auto es = collectGrips(entity, grips, 1.0, 1, qorGetCurrentViewDirection(), 0, false);
      es != Kymo::eOk)
    return es;
  StartPointIndex seen;
  // Points and stored grips grow in step, so an index into the points added here also finds the
  // grip. Of several grips at one point only the first is kept.
  for (auto& grip : grips)
    if (seen.insertIfNew(grip->startPoint())) {
      points.push_back(grip->startPoint());
      stored.push_back(std::move(grip));
    }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripManager::moveStretchPointsAt(KyDbEntity* entity,
                                                      const std::vector<int>& indices,
                                                      const KyGeVector3d& offset)
{
  const KyDbObjectId key = qorGripEntityId(entity);
  // Nothing to move, but the stored grips are still released.
  if (key.isNull() || offset.isZeroLength()) {
    mStretchGrips.erase(key);
    return key.isNull() ? Kymo::eNullObjectId : Kymo::eOk;
  }
  Kymo::ErrorStatus es = Kymo::eOk;
  if (const auto it = mStretchGrips.find(key); it != mStretchGrips.end()) {
    // The copy holds references, so the grips live on even if a factory causes the stored list to
    // change during the move.
    const QorGripPointArray2 copy = it->second;
    std::vector<QorGripFactory*> done;
    for (const auto& grip : copy) {
      QorGripFactory* factory = grip->gripFactory();
      // Each factory is called once, with all the grips and all the indices, and has to pick out
      // its own.
      if (!factory || std::ranges::count(done, factory) > 0)
        continue;
      done.push_back(factory);
      es = factory->moveGripPointsAtIndices(entity, copy, indices, offset);
      // The first failure stops the loop, but the cleanup below still runs and the error is
      // returned at the end.
      if (es != Kymo::eOk)
        break;
    }
    mStretchGrips.erase(key);
  }
  // Grips kept by the factories describe the entity before the move, so they are dropped whether
  // or not it succeeded.
  forEachFactoryOf(entity, [key](QorGripFactory& factory) { factory.forgetGrips(key); });
  mDispRepFactory->forgetGrips(key);
  return es;
}

void QorGripManager::dragStatus(const KyDbEntity* entity, int status)
{
  forEachFactoryOf(entity, [&](QorGripFactory& factory) { factory.notifyGrips(entity, status); });
  mDispRepFactory->notifyGrips(entity, status);
}

// The session forgets the grips before the factories delete them, so it
// never holds a grip that is gone.
void QorGripManager::gripStatus(const KyDbEntity* entity, int status)
{
  if (status == 1)
    if (QorGripDimEditSessionManager* session = QorGrip::dimensionSession())
      session->reset();
  forEachFactoryOf(entity, [&](QorGripFactory& factory) { factory.gripStatus(entity, status); });
  mDispRepFactory->gripStatus(entity, status);
  QorEditStateManager::instance().gripStatus(entity, status);
}

void QorGripManager::setFocalTextColor(KyCmEntityColor color)
{
  mFocalTextColor = color;
  dimensionSettingsChanged();
}

void QorGripManager::setDimensionTextSize(int size)
{
  // A size outside 0 to 2, such as 7 from the registry, becomes 1.
  mTextSize = size >= 0 && size <= 2 ? size : 1;
  dimensionSettingsChanged();
}

// Before the settings are loaded no grip has shown a dimension, and the
// load itself must not touch the open drawings.
void QorGripManager::dimensionSettingsChanged()
{
  // loadSettings sets mLoaded only after reading, so the setters called during the read stop here.
  if (!mLoaded)
    return;
  if (QorAppEditorServicesGui* gui = QorCoreServices::guiServices())
    gui->updateAllGripDimensionStyles();
}

void QorGripManager::repositionGrips(QorGripPointArray2& grips, const KyGeVector3d& viewDirection,
                                     double halfSize) const
{
  // A single grip has nothing to overlap.
  if (grips.size() < 2)
    return;
  const auto rankOf = [](const QorRefPtr<QorGrip>& grip) { return grip->gripData()->rank(); };
  // Grips of one rank keep the order their factory gave them.
  std::stable_sort(grips.begin(), grips.end(),
                   [&](const auto& a, const auto& b) { return rankOf(a) < rankOf(b); });
  KyGeMatrix3d toPlane;
  // A zero direction has no plane, so the view from above stands in for it.
  toPlane.setToWorldToPlane(viewDirection.isZeroLength() ? KyGeVector3d::kZAxis : viewDirection);
  const double tol = KyGeContext::gTol.equalPoint();
  // Only the place in the view plane counts: a step along the view changes
  // the depth alone and must read as no change, or such a grip steps forever.
  const auto projected = [&](const QorGrip& grip) {
    KyGePoint3d inPlane = KyGePoint3d(grip.startPoint()).transformBy(toPlane);
    inPlane.z = 0.0;
    return inPlane;
  };
  const auto overlap = [&](const KyGePoint3d& a, const KyGePoint3d& b) {
    // Grips count as squares: with a half size of 0.5, centres 0.9 apart in both x and y overlap,
    // while 1.2 apart in either one is clear.
    return std::abs(a.x - b.x) <= 2 * halfSize + tol && std::abs(a.y - b.y) <= 2 * halfSize + tol;
  };
  // Everything before c stays where it is; with one rank only, c is the end and nothing moves.
  auto c =
      std::ranges::find_if(grips, [&](const auto& g) { return rankOf(g) != rankOf(grips[0]); });
  while (c != grips.end()) {
    // Covers all higher ranks, not just the one at c, so a grip can be moved again in a later
    // round.
    for (auto p = c; p != grips.end(); ++p) {
      // Only the first overlapping grip is looked at, and the steps below lead away from that one.
      const auto lower = std::ranges::find_if(
          grips.begin(), c, [&](const auto& k) { return overlap(projected(*k), projected(**p)); });
      if (lower == c)
        continue;
      // Ends when the grip is clear or a step no longer changes its place in the view. With a half
      // size of 0.5 and steps of 0.5 along x from the same point, 0.5 and 1.0 still overlap and
      // 1.5 ends it.
      while (true) {
        const KyGePoint3d before = projected(**p);
        (*p)->offsetStartPoint(halfSize);
        const KyGePoint3d after = projected(**p);
        if (qorSamePoint(before, after) || !overlap(projected(**lower), after))
          break;
      }
    }
    const int rank = rankOf(*c);
    // The sorting makes equal ranks neighbours, so this lands on the first grip of the next rank,
    // or on the end.
    c = std::find_if(c, grips.end(), [&](const auto& g) { return rankOf(g) != rank; });
  }
}

void QorGripManager::attachAdditionalGraphics(const KyDbEntity* entity,
                                              QorGripPointArray2& grips) const
{
  // Grouped by class so that all grips of this entity with the same class share one graphics
  // object.
  std::map<KyRxClass*, std::vector<QorGrip*>> byClass;
  for (const auto& grip : grips)
    if (KyRxClass* cls = grip->additionalGraphicsClass())
      byClass[cls].push_back(grip.get());
  for (const auto& [cls, members] : byClass) {
    QorRefPtr<QorGripAdditionalGraphics> graphics(QorGripAdditionalGraphics::cast(cls->create()));
    // If the set-up fails, the grips get null and so lose any graphics they had before.
    if (graphics && graphics->setUp(entity) != Kymo::eOk)
      graphics.reset();
    for (QorGrip* grip : members)
      grip->setAdditionalGraphics(graphics);
  }
}

// ---- registration ----

Kymo::ErrorStatus QorGripManager::registerGripFactory(std::unique_ptr<QorGripFactory> factory)
{
  if (!factory)
    return Kymo::eNullObjectPointer;
  auto& registry = factory->appliesToDerivedClasses() ? mKindOf : mExact;
  // The lookup pointer is stored while factory still holds the object; the next line moves
  // ownership into mByName, which decides how long it lives.
  registry[factory->entityClass()].push_back(factory.get());
  mByName[factory->name()].push_back(std::move(factory));
  return Kymo::eOk;
}

void QorGripManager::unregisterGripFactories(const std::string& appName)
{
  const auto named = mByName.find(appName);
  if (named != mByName.end()) {
    // Stored grips of the leaving factories go first, since a later stretch move would call those
    // factories through them.
    const auto ofModule = [&named](const QorRefPtr<QorGrip>& grip) {
      return std::ranges::any_of(named->second, [&grip](const auto& factory) {
        return factory.get() == grip->gripFactory();
      });
    };
    for (auto& [id, stored] : mStretchGrips)
      std::erase_if(stored, ofModule);
    std::erase_if(mStretchGrips, [](const auto& entry) { return entry.second.empty(); });
    for (const auto& factory : named->second) {
      // The same choice of registry as at registration; the plain pointers must be gone before the
      // erase below deletes the factories.
      auto& registry = factory->appliesToDerivedClasses() ? mKindOf : mExact;
      if (const auto it = registry.find(factory->entityClass()); it != registry.end()) {
        std::erase(it->second, factory.get());
        if (it->second.empty())
          registry.erase(it);
      }
    }
    mByName.erase(named);
  }
  // Runs for an unknown application name too.
  mDispRepFactory->forgetAllGrips();
}

void QorGripManager::databaseToBeDestroyed(const KyDbDatabase* database)
{
  // Entries are keyed by object id, and an id must not be used after its database is gone.
  std::erase_if(mStretchGrips,
                [database](const auto& entry) { return entry.first.database() == database; });
  for (const auto& [name, factories] : mByName)
    for (const auto& factory : factories)
      factory->forgetDatabase(database);
  mDispRepFactory->forgetDatabase(database);
}

// ---- enabled grips ----

QorGripManager::Enabled* QorGripManager::findEnabled(const KyRxClass* gripClass,
                                                     const KyRxClass* entityClass)
{
  // A grip class can have several entries, one per entity class. Null means the pair has not been
  // met yet, not that it is disabled.
  const auto [from, to] = mEnabled.equal_range(gripClass);
  for (auto it = from; it != to; ++it)
    if (it->second.entityClass == entityClass)
      return &it->second;
  return nullptr;
}

bool QorGripManager::isGripEnabled(const KyRxClass* gripClass, const KyRxClass* entityClass,
                                   bool writeNew)
{
  if (const Enabled* entry = findEnabled(gripClass, entityClass))
    return entry->flags & kEnabledBit;
  // The first question about a pair makes a sample grip; later ones are answered from the cache.
  return learnGripDefault(gripClass, entityClass, writeNew);
}

bool QorGripManager::isGripEnabledByDefault(const KyRxClass* gripClass,
                                            const KyRxClass* entityClass)
{
  if (const Enabled* entry = findEnabled(gripClass, entityClass))
    return entry->flags & kDefaultBit;
  return learnGripDefault(gripClass, entityClass, false);
}

void QorGripManager::setGripEnabled(const KyRxClass* gripClass, const KyRxClass* entityClass,
                                    bool enabled, bool writeNew)
{
  if (Enabled* entry = findEnabled(gripClass, entityClass)) {
    // Only the enabled bit changes, so the default stays known. The registry is not touched here;
    // saveSettings writes the change.
    entry->flags = enabled ? (entry->flags | kEnabledBit) : (entry->flags & ~kEnabledBit);
    return;
  }
  // For a pair not seen before, the given state also becomes its default: 3 for on, 0 for off.
  const std::uint8_t flags = enabled ? kDefaultBit | kEnabledBit : 0;
  mEnabled.emplace(gripClass, Enabled{entityClass, flags});
  if (writeNew)
    writeEnabled(gripClass, entityClass, flags);
}

bool QorGripManager::learnGripDefault(const KyRxClass* gripClass, const KyRxClass* entityClass,
                                      bool write)
{
  // The default is kept in the grip itself, so a temporary one is made just to read its flag and
  // is deleted on return.
  std::unique_ptr<KyRxObject> sample(gripClass ? gripClass->create() : nullptr);
  const auto* grip = QorGrip::cast(sample.get());
  // A class that makes no grip counts as enabled and is not cached, so it is tried again next
  // time.
  if (!grip)
    return true;
  const bool on = grip->gripData()->flag(QorGripData::kEnabledByDefault);
  const std::uint8_t flags = on ? kDefaultBit | kEnabledBit : 0;
  mEnabled.emplace(gripClass, Enabled{entityClass, flags});
  if (write)
    writeEnabled(gripClass, entityClass, flags);
  return on;
}

void QorGripManager::writeEnabled(const KyRxClass* gripClass, const KyRxClass* entityClass,
                                  std::uint8_t flags)
{
  // Skipped when there is no registry or either class is null, because both names are needed for
  // the place of the value.
  if (QorRegistryInfo* info = settingsInfo(); info && gripClass && entityClass)
    info->setDword(enabledKey(gripClass), entityClass->name(), flags);
}

void QorGripManager::primeEnabledCache()
{
  for (const auto* registry : {&mExact, &mKindOf})
    for (const auto& [cls, factories] : *registry)
      for (QorGripFactory* factory : factories) {
        std::vector<const KyRxClass*> classes;
        factory->getGripClasses(classes);
        // Called for its effect: a pair not yet cached is learned and written to the registry, and
        // known pairs are left as they are.
        for (const KyRxClass* gripClass : classes)
          isGripEnabled(gripClass, factory->entityClass(), true);
      }
}

void QorGripManager::readEnabledKeys(QorRegistryInfo& info)
{
  // Where the entries are written: per user.
  HKEY grips = info.openKeyForRead(kSettingsKey);
  if (!grips)
    return;
  char name[256];
  for (DWORD i = 0;; ++i) {
    // The call overwrites the size with the length of the name, so it is set again on each round.
    DWORD size = sizeof(name);
    if (kyRegEnumKey(grips, i, name, &size) != ERROR_SUCCESS)
      break;
    const KyRxClass* gripClass = kyrxFindClass(name);
    HKEY sub = nullptr;
    // Keys of classes that are not loaded are passed over and stay in the registry.
    if (!gripClass || kyRegOpenKey(grips, name, KEY_READ, &sub) != ERROR_SUCCESS)
      continue;
    for (DWORD j = 0;; ++j) {
      char valueName[256];
      // Name and data sizes are both changed by the call and must be fresh for each value.
      DWORD nameSize = sizeof(valueName);
      DWORD type = 0;
      DWORD word = 0;
      DWORD dataSize = sizeof(word);
      const LONG read = kyRegEnumValue(sub, j, valueName, &nameSize, &type,
                                       reinterpret_cast<BYTE*>(&word), &dataSize);
      // A value too long for a word is no DWORD: it counts as 0 and the next ones still read.
      if (read != ERROR_SUCCESS && read != ERROR_MORE_DATA)
        break;
      const KyRxClass* entityClass = kyrxFindClass(valueName);
      if (!entityClass)
        continue;
      // A value of another type counts as 0, which reads as disabled.
      const std::uint8_t value =
          read == ERROR_SUCCESS && type == REG_DWORD ? std::uint8_t(word) : 0;
      // A known pair takes the stored byte as it is. A new one keeps only the enabled bit and uses
      // it for the default too, so 2 becomes 3 and 1 becomes 0.
      if (Enabled* entry = findEnabled(gripClass, entityClass))
        entry->flags = value;
      else
        mEnabled.emplace(gripClass,
                         Enabled{entityClass, std::uint8_t((value & kEnabledBit) ? 3 : 0)});
    }
    kyRegCloseKey(sub);
  }
  kyRegCloseKey(grips);
  // Comes after the reading so that stored choices win; only pairs without a stored value get the
  // default of their grip class.
  primeEnabledCache();
}

// ---- settings ----

void QorGripManager::setRow(int row, KyCmEntityColor color)
{
  // Entry 0 is the full colour, 1 the pale and 2 the dark one. The default base lends its hue if
  // the colour is black.
  mColors[std::size_t(row)] = qorDeriveColorRow(color, kDefaultBases[row], row == kAuxiliaryRow);
}

void QorGripManager::setObjectColor(KyCmEntityColor color)
{
  setRow(kObjectRow, color);
}
void QorGripManager::setSecondaryColor(KyCmEntityColor color)
{
  setRow(kSecondaryRow, color);
}
void QorGripManager::setStyleColor(KyCmEntityColor color)
{
  setRow(kStyleRow, color);
}
void QorGripManager::setAuxiliaryColor(KyCmEntityColor color)
{
  setRow(kAuxiliaryRow, color);
}

std::uint32_t QorGripManager::colorFor(int colorKind, int entry) const
{
  // Colour kinds and rows are numbered differently: kind 1 is the style row, 2 the auxiliary and 3
  // the secondary. An unknown kind uses the object row, and an entry of 5 is read as 2.
  static constexpr int rowOfKind[4] = {kObjectRow, kStyleRow, kAuxiliaryRow, kSecondaryRow};
  const int row = colorKind >= 0 && colorKind < 4 ? rowOfKind[colorKind] : kObjectRow;
  return mColors[std::size_t(row)][std::size_t(std::clamp(entry, 0, 2))].value();
}

void QorGripManager::loadSettings()
{
  QorRegistryInfo* info = settingsInfo();
  if (info)
    readSettings(*info);
  // Set even without a registry, so the built-in values then stay and no further attempt is made.
  mLoaded = true;
}

void QorGripManager::readSettings(QorRegistryInfo& info)
{
  readEnabledKeys(info);
  // The current full colour is the fallback for a missing or invalid value, and the other two
  // entries are derived anew.
  for (int row = 0; row < 4; ++row)
    setRow(row, readColor(info, kRowNames[row], mColors[std::size_t(row)][0]));
  QorGrip::setViewDirReorientThreshold(readThreshold(info));
  mReorient = info.getBool(kSettingsKey, "View Dir Reorient Grips", true, true);
  mHideByView = info.getBool(kSettingsKey, "View Dir Hide Grips", true, true);
  mReposition = info.getBool(kSettingsKey, "Repositioning Enabled", true, true);
  mCursorBitmaps = info.getBool(kSettingsKey, "Use Cursor Bitmaps", false, true);
  mDynamicDimensions = info.getBool(kSettingsKey, "Dynamic Dimensions Enabled", true, true);
  // Goes through the setter for its range check.
  setDimensionTextSize(info.getDword(kSettingsKey, "Dynamic Dimension Text Size", 1, true));
  setFocalTextColor(readColor(info, "Dynamic Dimension Focal Text Color", mFocalTextColor));
}

void QorGripManager::saveSettings()
{
  // Writes out what setGripEnabled changed in the cache only.
  for (const auto& [gripClass, entry] : mEnabled)
    writeEnabled(gripClass, entry.entityClass, entry.flags);
  QorRegistryInfo* info = settingsInfo();
  if (!info)
    return;
  // Only the full colour is saved; the pale and dark ones follow from it on the next load.
  for (int row = 0; row < 4; ++row)
    info->setUInt(kSettingsKey, kRowNames[row], mColors[std::size_t(row)][0].value());
  info->setBool(kSettingsKey, "View Dir Reorient Grips", mReorient);
  info->setBool(kSettingsKey, "View Dir Hide Grips", mHideByView);
  info->setBool(kSettingsKey, "Repositioning Enabled", mReposition);
  info->setBool(kSettingsKey, "Use Cursor Bitmaps", mCursorBitmaps);
  info->setBool(kSettingsKey, "Dynamic Dimensions Enabled", mDynamicDimensions);
  info->setDword(kSettingsKey, "Dynamic Dimension Text Size", mTextSize);
  info->setUInt(kSettingsKey, "Dynamic Dimension Focal Text Color", mFocalTextColor.value());
}

void QorGripManager::resetColors()
{
  for (int row = 0; row < 4; ++row)
    setRow(row, kDefaultBases[row]);
  mFocalTextColor = qorIndexColor(6);
  // Writes the whole set of settings, not the colours alone.
  saveSettings();
}

QorGripManager* qorGripManager()
{
  const QorCoreServices* services = QorCoreServices::existingInstance();
  // Null until the services and their manager exist, so callers bring their own default.
  return services ? services->gripManager() : nullptr;
}

bool qorDynamicDimensionsWanted()
{
  const QorGripManager* manager = qorGripManager();
  // Dimensions count as wanted until loaded settings say otherwise.
  return !manager || !manager->isLoaded() || manager->dynamicDimensionsEnabled();
}
