// QorLayerKeyAPI.cpp - layer keys on the command module's side.
#include "QorLayerKeyAPI.h"

#include <algorithm>
#include <strings.h>
#include <sys/stat.h>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyEdInput.h"
#include "KyEdUi.h"
#include "KyGeMatrix3d.h"
#include "KyQorUkLayerStandardsList.h"
#include "QorCoreEventReactor.h"
#include "QorCoreServices.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorDocumentData.h"
#include "QorDocumentLock.h"
#include "QorSameText.h"
#include "QorVerbixServices.h"

namespace {

/// Set while an import runs, so that the drawings it reads import nothing themselves.
bool gImporting = false;

constexpr const char* kDefaultStyleName = "<Default>";

/// A file's modification time in 100-nanosecond ticks since 1601; 0 when it can't be read.
std::uint64_t fileStamp(const std::string& path)
{
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0)
    return 0;
  // The file clock counts from 1970, so the gap between the two starting years is added as seconds
  // before scaling to ticks. A time of 0 seconds and 250 nanoseconds becomes 116444736000000000 +
  // 2, because the division drops anything below a full tick.
  constexpr std::uint64_t kSecondsTo1970 = 11644473600ULL;
  return (std::uint64_t(status.st_mtim.tv_sec) + kSecondsTo1970) * 10000000ULL +
         std::uint64_t(status.st_mtim.tv_nsec) / 100;
}

/// The names of the drawing's styles, sorted; false without a usable dictionary.
bool sortedStyleNames(QorDictLayerKeyStyle& styles, std::vector<std::string>& names)
{
  if (!styles.isValid() || styles.getNames(names) != Kymo::eOk)
    return false;
  // findName takes the first match, so sorting makes the choice repeatable when two stored names
  // differ only in case.
  std::sort(names.begin(), names.end());
  return true;
}

/// The stored spelling of the name among the names (case ignored); empty when none.
std::string findName(const std::vector<std::string>& names, const std::string& name)
{
  const auto found = std::find_if(names.begin(), names.end(),
                                  [&](const std::string& n) { return qorSameText(n, name); });
  return found == names.end() ? std::string() : *found;
}

/// The part of the parsed name that belongs to each descriptive field.
std::vector<std::string> fieldParts(const KyQorUkLayerStandard& standard,
                                    const LayerNameParser& parser)
{
  // Each field gets an entry, even an empty one, so that an index into the result is also the
  // index of the descriptive field. applyOverrides relies on this.
  std::vector<std::string> parts;
  int position = 0;
  for (int d = 0; d < standard.descriptiveFieldCount(); ++d) {
    std::string part;
    // The position runs on across the fields instead of starting again: with fields of 2 and 3
    // components, the first takes positions 0 and 1 and the second takes 2 to 4. Positions from
    // kMaxPositions on add nothing.
    for (int i = 0; i < standard.descriptiveFieldAt(d)->componentCount(); ++i, ++position)
      if (position < KyQorUkLayerStandard::kMaxPositions)
        part += parser.valueAt(position);
    parts.push_back(part);
  }
  return parts;
}

/// The defaults of the field's components that may not be left out.
std::string requiredDefaults(const KyQorUkLayerStandard& standard, int fieldIndex)
{
  const KyQorUkLayerDescriptiveField& field = *standard.descriptiveFieldAt(fieldIndex);
  std::string text;
  // A component the standard can't find is passed over like an optional one, so the text can come
  // back empty.
  for (int i = 0; i < field.componentCount(); ++i)
    if (const KyQorUkLayerComponentField* component =
            standard.componentFieldAt(field.componentAt(i));
        component && !component->optional())
      text += component->defaultValue();
  return text;
}

/// The drawing's set-up open for reading; null (nothing made) when it has none.
QorDbVarsQdfSetup* openSetUpForRead(KyDbDatabase* database)
{
  // A null database gives a null id and so a null result, which spares callers a check of their
  // own. A set-up that is returned is open, and the caller must close it.
  const KyDbObjectId id = database ? QorDbVarsQdfSetup::idForDatabase(database) : KyDbObjectId();
  QorDbVarsQdfSetup* setUp = nullptr;
  if (id.isNull() ||
      QorDbVarsQdfSetup::openSetUpObject(setUp, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return nullptr;
  return setUp;
}

int layerNameCallback(KyDbDatabase* database, QorImpLayerKeyStyle* style,
                      QorLayerKeyDefinition* definition, std::string& name)
{
  return QorLayerKeyAPI::applyOverrides(database, style, definition, name);
}

void drawingCallback(KyDbDatabase* database)
{
  // The object is made only for its constructor, which runs the automatic import, and is dropped
  // at once.
  QorLayerKeyAPI api(database);
}

} // namespace

QorLayerKeyAPI::QorLayerKeyAPI(KyDbDatabase* database, bool suppressImport)
    : mDatabase(database), mSuppressImport(suppressImport)
{
  // autoImport reads both members, so it has to come after the initialiser list. Any unsuppressed
  // construction can therefore write to the drawing; code that only wants to read one passes true
  // for suppressImport.
  autoImport();
}

Kymo::ErrorStatus QorLayerKeyAPI::layerKeyStyleName(std::string& name) const
{
  name.clear();
  QorDbVarsQdfSetup* setUp = openSetUpForRead(mDatabase);
  if (!setUp)
    return Kymo::eOutOfMemory;
  name = setUp->layerStandard();
  setUp->close();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorLayerKeyAPI::openLayerKeyStyle(const std::string& styleName,
                                                    std::string& standardName,
                                                    QorDbLayerKeyStyle** style) const
{
  // Cleared before the first check, so the pointer is null after any failure. copyLayerKeyStyle
  // ignores the status and tests only the pointer.
  if (style)
    *style = nullptr;
  if (!mDatabase)
    return Kymo::eNoDatabase;
  QorDictLayerKeyStyle styles(mDatabase);
  if (!styles.isValid())
    return Kymo::eInvalidInput;
  KyDbObjectId id;
  if (auto es = styles.getAt(styleName.c_str(), id); es != Kymo::eOk)
    return es;
  QorDbLayerKeyStyle* opened = nullptr;
  if (QorDbLayerKeyStyle::open(opened, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return Kymo::eNullObjectId;
  // Written on success only. A caller that starts with an empty string can tell from it alone
  // whether the style was opened, as importFromStandardsDrawing does.
  standardName = opened->layerStandardName();
  // Without a pointer to hand the style out through, it is closed here, and the call serves to
  // look up the standard's name.
  if (style)
    *style = opened;
  else
    opened->close();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorLayerKeyAPI::openCurrentLayerKeyStyle(QorDbLayerKeyStyle** style) const
{
  std::string name;
  if (auto es = layerKeyStyleName(name); es != Kymo::eOk)
    return es;
  std::string standardName;
  return openLayerKeyStyle(name, standardName, style);
}

Kymo::ErrorStatus QorLayerKeyAPI::styleNames(std::vector<std::string>& names) const
{
  names.clear();
  if (!mDatabase)
    return Kymo::eNoDatabase;
  QorDictLayerKeyStyle styles(mDatabase);
  if (!styles.isValid())
    return Kymo::eInvalidInput;
  return styles.getNames(names);
}

Kymo::ErrorStatus QorLayerKeyAPI::keyNames(const std::string& styleName,
                                           std::vector<std::string>& names) const
{
  names.clear();
  QorDocLockWrite lock(mDatabase);
  std::string standardName;
  QorDbLayerKeyStyle* style = nullptr;
  if (auto es = openLayerKeyStyle(styleName, standardName, &style); es != Kymo::eOk)
    return es;
  QorImpLayerKeyStyle* imp = style->styleImp();
  for (int i = 0; i < imp->numDefinitions(); ++i)
    names.push_back(imp->definitionAt(i)->key());
  style->close();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorLayerKeyAPI::standardFieldNames(const std::string& styleName,
                                                     std::vector<std::string>& names) const
{
  names.clear();
  std::string standardName;
  if (auto es = openLayerKeyStyle(styleName, standardName); es != Kymo::eOk)
    return es;
  const KyQorUkLayerStandardsList list(mDatabase);
  const KyQorUkLayerStandard* standard = list.find(standardName);
  if (!standard)
    return Kymo::eKeyNotFound;
  for (int i = 0; i < standard->descriptiveFieldCount(); ++i)
    names.push_back(standard->descriptiveFieldAt(i)->name());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorLayerKeyAPI::setLayerKeyStyle(const std::string& styleName)
{
  std::vector<std::string> names;
  if (auto es = styleNames(names); es != Kymo::eOk)
    return es;
  // The search ignores case but the stored spelling goes into the set-up, so asking for "office"
  // when the dictionary holds "Office" stores "Office".
  const std::string stored = findName(names, styleName);
  if (stored.empty())
    return Kymo::eKeyNotFound;
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDatabase);
  if (!setUp)
    return Kymo::eOutOfMemory;
  const Kymo::ErrorStatus es = setUp->setLayerStandard(stored.c_str());
  setUp->close();
  // The menu update opens the set-up again to find the current style, so it runs after the write
  // has been closed.
  updateOverridesMenu();
  return es;
}

Kymo::ErrorStatus QorLayerKeyAPI::layerNameForKey(const std::string& key,
                                                  std::string& layerName) const
{
  QorDbLayerKeyStyle* style = nullptr;
  if (auto es = openCurrentLayerKeyStyle(&style); es != Kymo::eOk)
    return es;
  QorImpLayerKeyStyle* imp = style->styleImp();
  QorLayerKeyDefinition* definition = imp->findDefinition(key);
  Kymo::ErrorStatus es = Kymo::eKeyNotFound;
  if (definition) {
    layerName = definition->layerName();
    // The result can be ignored: applyOverrides changes the name only when it succeeds, so on a 0
    // the definition's plain layer name stands.
    applyOverrides(mDatabase, imp, definition, layerName);
    es = Kymo::eOk;
  }
  style->close();
  return es;
}

Kymo::ErrorStatus QorLayerKeyAPI::setOverrides(bool& on, bool toggle)
{
  on = false;
  QorDbLayerKeyStyle* style = nullptr;
  if (auto es = openCurrentLayerKeyStyle(&style); es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus es = Kymo::eOk;
  // The style is opened for reading first and raised to writing only for a toggle. If that fails,
  // the switch stays as it was, `on` still reports it, and the failure is returned.
  if (toggle && (es = style->upgradeOpen()) == Kymo::eOk)
    style->styleImp()->toggleOverrides();
  on = style->styleImp()->overridesOn() == 1;
  style->close();
  updateOverridesMenu();
  return es;
}

int QorLayerKeyAPI::updateOverridesMenu() const
{
  int state = 0;
  QorDbLayerKeyStyle* style = nullptr;
  if (openCurrentLayerKeyStyle(&style) == Kymo::eOk) {
    const KyQorUkLayerStandardsList list(mDatabase);
    const KyQorUkLayerStandard* standard = list.find(style->layerStandardName());
    // A standard without descriptive fields leaves the state at 0, since there would be nothing
    // for an override to replace.
    if (standard && standard->descriptiveFieldCount() > 0)
      state = style->styleImp()->overridesOn() == 1 ? 1 : 2;
    style->close();
  }
  const std::string item = kQorOverridesMenuItem;
  // The bare "=" goes out in each case, and state 2 sends nothing more. States 0 and 1 then add
  // their own mark, so a mark from an earlier call isn't carried into the new state.
  kyedMenuCmd((item + "=").c_str());
  if (state == 0)
    kyedMenuCmd((item + "=~").c_str());
  else if (state == 1)
    kyedMenuCmd((item + "=!.").c_str());
  return state;
}

Kymo::ErrorStatus QorLayerKeyAPI::setOverrideValue(const std::string& styleName,
                                                   const std::string& field,
                                                   const std::string& value)
{
  std::string standardName;
  QorDbLayerKeyStyle* style = nullptr;
  if (auto es = openLayerKeyStyle(styleName, standardName, &style); es != Kymo::eOk)
    return es;
  const Kymo::ErrorStatus es = style->upgradeOpen();
  if (es == Kymo::eOk)
    style->styleImp()->setOverrideValue(field, value);
  style->close();
  return es;
}

Kymo::ErrorStatus QorLayerKeyAPI::overrideValue(const std::string& styleName,
                                                const std::string& field, std::string& value) const
{
  value.clear();
  std::string standardName;
  QorDbLayerKeyStyle* style = nullptr;
  if (auto es = openLayerKeyStyle(styleName, standardName, &style); es != Kymo::eOk)
    return es;
  value = style->styleImp()->overrideValue(field);
  style->close();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorLayerKeyAPI::setKeyOverride(const std::string& styleName,
                                                 const std::string& key, const std::string& field,
                                                 bool on)
{
  std::string standardName;
  QorDbLayerKeyStyle* style = nullptr;
  if (auto es = openLayerKeyStyle(styleName, standardName, &style); es != Kymo::eOk)
    return es;
  Kymo::ErrorStatus es = style->upgradeOpen();
  QorLayerKeyDefinition* definition = style->styleImp()->findDefinition(key);
  // A failed upgrade outranks a missing key, so eKeyNotFound means the style was open for writing
  // but has no such key. The definition is touched only when both steps worked.
  if (es == Kymo::eOk && !definition)
    es = Kymo::eKeyNotFound;
  else if (es == Kymo::eOk && on)
    definition->addOverride(field);
  else if (es == Kymo::eOk)
    definition->removeOverride(field);
  style->close();
  return es;
}

Kymo::ErrorStatus QorLayerKeyAPI::copyStandard(KyDbDatabase* other, const std::string& standardName,
                                               bool keepExisting)
{
  if (!other || other == mDatabase || !mDatabase)
    return Kymo::eNoDatabase;
  const KyQorUkLayerStandardsList theirs(other);
  // The pointer found belongs to the other drawing's list, so that list has to live until
  // addStandard has taken the standard.
  const KyQorUkLayerStandard* standard = theirs.find(standardName);
  if (!standard)
    return Kymo::eKeyNotFound;
  KyQorUkLayerStandardsList mine(mDatabase);
  // A standard of the name that is already here counts as success, and nothing is saved.
  if (keepExisting && mine.find(standardName))
    return Kymo::eOk;
  mine.addStandard(*standard);
  return mine.saveToDrawing();
}

Kymo::ErrorStatus QorLayerKeyAPI::copyStyleRecord(KyDbDatabase* other,
                                                  const std::string& styleName) const
{
  QorDictLayerKeyStyle theirs(other);
  KyDbObjectId id;
  if (!theirs.isValid() || !theirs.openDictionary(KyDbOpenMode::eForRead) ||
      theirs.getAt(styleName.c_str(), id) != Kymo::eOk)
    return Kymo::eOutOfMemory;
  QorCoreServices* services = QorCoreServices::existingInstance();
  QorCoreEventReactor* reactor = services ? services->eventReactor() : nullptr;
  if (reactor) {
    // Entries left from an earlier copy are cleared first, so that this style's record is the only
    // one registered for the transfer below.
    reactor->clearCloneEntries();
    reactor->registerCloneEntry(id, QorDbLayerKeyStyle::desc(), 1);
  }
  std::unique_ptr<KyDbDatabase> written;
  // The record travels in two steps: the other drawing is written out to a temporary database,
  // which is then inserted into this one. The temporary is owned here and goes when the method
  // returns.
  Kymo::ErrorStatus es = other->wblock(written, KyDbObjectIdArray(), KyGePoint3d());
  if (es == Kymo::eOk) {
    // The previous setting is kept and put back after the insert, whether or not that worked, so a
    // caller who had already switched scaling off finds it still off.
    const bool skipped = reactor && reactor->skipUnitScaling();
    if (reactor)
      reactor->setSkipUnitScaling(true);
    es = mDatabase->insert(KyGeMatrix3d(), written.get());
    if (reactor)
      reactor->setSkipUnitScaling(skipped);
  }
  // This also runs when the write-out or the insert failed, so the registered id can't affect a
  // later copy.
  if (reactor)
    reactor->clearCloneEntries();
  return es;
}

Kymo::ErrorStatus QorLayerKeyAPI::copyLayerKeyStyle(KyDbDatabase* other,
                                                    const std::string& styleName, bool replace)
{
  if (!other || !mDatabase)
    return Kymo::eNoDatabase;
  QorDictLayerKeyStyle mine(mDatabase);
  QorDictLayerKeyStyle theirs(other);
  std::vector<std::string> myNames;
  std::vector<std::string> theirNames;
  if (!sortedStyleNames(mine, myNames) || !sortedStyleNames(theirs, theirNames))
    return Kymo::eInvalidInput;
  const std::string theirName = findName(theirNames, styleName);
  // The record is copied when the other drawing has the style and either replacing is allowed or
  // this drawing lacks it. With replace false, "office" asked for and "Office" already here,
  // nothing is copied but the steps below still run.
  if (!theirName.empty() && (replace || findName(myNames, styleName).empty()))
    if (auto es = copyStyleRecord(other, theirName); es != Kymo::eOk)
      return es;
  // Without a set-up in the other drawing the work ends after the record, and this drawing's
  // current style stays as it was.
  if (QorDbVarsQdfSetup::idForDatabase(other).isNull())
    return Kymo::eOk;
  QorLayerKeyAPI otherApi(other);
  std::string standardName;
  QorDbLayerKeyStyle* source = nullptr;
  QorDbLayerKeyStyle* current = nullptr;
  otherApi.openLayerKeyStyle(styleName, standardName, &source);
  openCurrentLayerKeyStyle(&current);
  if (source && current && current->upgradeOpen() == Kymo::eOk)
    current->styleImp()->setLayerStandardInfo(source->layerStandardInfo().c_str());
  // Either pointer may be null, because the two opens above are allowed to fail. Those that did
  // open are closed before the set-up is opened for writing.
  for (QorDbLayerKeyStyle* style : {source, current})
    if (style)
      style->close();
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDatabase);
  if (!setUp)
    return Kymo::eOutOfMemory;
  const Kymo::ErrorStatus es =
      setUp->setLayerStandard(theirName.empty() ? styleName.c_str() : theirName.c_str());
  setUp->close();
  return es;
}

void QorLayerKeyAPI::readImportSettings(std::string& path, std::string& styleName,
                                        bool styleGiven) const
{
  if (QorDbVarsQdfSetup* setUp = openSetUpForRead(mDatabase)) {
    // The set-up's path is always taken, but its style name only when the caller gave none.
    path = setUp->layerFileField();
    if (!styleGiven)
      styleName = setUp->layerStandard();
    setUp->close();
  }
  // A path together with a real style name is complete. If the path is empty or the style is
  // "<Default>" in any case, the defaults below supply the path, even when the set-up had one.
  if (!path.empty() && !qorSameText(styleName, kDefaultStyleName))
    return;
  // Without an office file there is nothing to take the defaults for.
  if (QorDbVarsQdfSetup::layerFile().empty()) {
    // The empty path is the signal to the callers that there is no file:
    // importFromStandardsDrawing then ends with eOk and standardsDrawingOverrides with no value.
    path.clear();
    return;
  }
  QorDbVarsQdfSetup defaults;
  defaults.setObjectDefaults(mDatabase);
  path = defaults.layerFileField();
  // A style the caller named survives the switch to the default path, unless it was "<Default>"
  // itself.
  if (!styleGiven || qorSameText(styleName, kDefaultStyleName))
    styleName = defaults.layerStandard();
}

void QorLayerKeyAPI::readSetUpOnce(bool& onlyWhenMissing, std::uint64_t& storedStamp) const
{
  QorVerbixServices* services = QorVerbixServices::existingInstance();
  QorDatabaseDataQorVerbix* packet = services ? services->databaseData(mDatabase) : nullptr;
  // When this is skipped, both outputs keep what the caller put in them.
  // importFromStandardsDrawing presets true and 0, so a later automatic import for the same
  // drawing acts only if it has no styles. Without a packet to remember the reading, the set-up is
  // read each time.
  if (!mSuppressImport && !(packet && packet->layerKeySetupRead)) {
    if (QorDbVarsQdfSetup* setUp = openSetUpForRead(mDatabase)) {
      // An update switch of 0 means that existing styles are left alone, and only a drawing
      // without styles is filled.
      onlyWhenMissing = setUp->alwaysUpdateLayerKeyStyle() == 0;
      storedStamp = setUp->layerKeyUpdateStamp();
      setUp->close();
    }
    // Marked even when the set-up couldn't be opened, so the attempt isn't repeated for this
    // drawing.
    if (packet)
      packet->layerKeySetupRead = true;
  }
}

bool QorLayerKeyAPI::hasStyles() const
{
  const KyDbObjectId id = qorGetNamedDictionaryId(QorDictLayerKeyStyle::kName, false, mDatabase);
  if (id.isNull())
    return false;
  KyDbOpenGuard<KyDbDictionary> styles(id, KyDbOpenMode::eForRead);
  // A dictionary that can't be opened counts as filled, which keeps a times-checked import from
  // writing over styles it can't see.
  return !styles || styles->numEntries() >= 1;
}

Kymo::ErrorStatus QorLayerKeyAPI::importFromStandardsDrawing(const char* styleName,
                                                             KyDbDatabase* other, bool checkTimes)
{
  if (!mDatabase)
    return Kymo::eNoDatabase;
  if (other == mDatabase)
    return Kymo::eOk;
  // Without a time check this is false, so neither the existing styles nor the file's age can stop
  // the import. With one it starts as true, and readSetUpOnce may relax it.
  bool onlyWhenMissing = checkTimes;
  std::uint64_t storedStamp = 0;
  if (checkTimes && !other)
    readSetUpOnce(onlyWhenMissing, storedStamp);
  if (onlyWhenMissing && hasStyles())
    return Kymo::eOk;
  std::string path;
  std::string style = styleName ? styleName : "";
  readImportSettings(path, style, styleName != nullptr);
  std::unique_ptr<KyDbDatabase> read;
  if (!other) {
    char found[512] = {};
    // No path at all means there is nothing to import and counts as success; a path that leads to
    // no file is an error.
    if (path.empty() || kyedFindFile(path.c_str(), found, sizeof found) != kKyEdNormal)
      return path.empty() ? Kymo::eOk : Kymo::eFileNotFound;
    path = found;
    const std::uint64_t stamp = fileStamp(path);
    // Reaching this line with onlyWhenMissing set means the drawing has no styles, so the file's
    // age doesn't matter. Otherwise the file must be strictly newer: with 500 stored, a stamp of
    // 500 stops here and 501 goes on. A file whose time can't be read has stamp 0 and stops too.
    if (checkTimes && storedStamp >= stamp && !onlyWhenMissing)
      return Kymo::eOk;
    if (checkTimes && !mSuppressImport && stamp > storedStamp) {
      QorDocLockWrite lock(mDatabase);
      if (QorDbVarsQdfSetup* setUp =
              QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, mDatabase)) {
        setUp->setLayerKeyUpdateStamp(stamp);
        setUp->close();
      }
    }
    read = std::make_unique<KyDbDatabase>(false);
    if (auto es = read->readDrawingFile(path); es != Kymo::eOk)
      return es;
    // `other` only borrows the drawing that `read` owns, so all copying has to be done before this
    // method returns.
    other = read.get();
  }
  // Replacing is on, so the imported style takes the place of one with the same name here.
  const Kymo::ErrorStatus es = copyLayerKeyStyle(other, style, true);
  if (es != Kymo::eOk)
    return es;
  std::string standardName;
  // Suppressed, so that looking into the source drawing doesn't start an import into it. If the
  // style isn't there, the name stays empty and no standard is copied.
  QorLayerKeyAPI(other, true).openLayerKeyStyle(style, standardName);
  if (!standardName.empty())
    copyStandard(other, standardName, true);
  return Kymo::eOk;
}

std::optional<bool> QorLayerKeyAPI::standardsDrawingOverrides() const
{
  std::string path, styleName;
  readImportSettings(path, styleName, false);
  char found[512] = {};
  if (styleName.empty() || path.empty() ||
      kyedFindFile(path.c_str(), found, sizeof found) != kKyEdNormal)
    return std::nullopt;
  KyDbDatabase other(false);
  if (other.readDrawingFile(found) != Kymo::eOk)
    return std::nullopt;
  // Suppressed, so that the drawing just read is only looked at and gets no import of its own.
  const QorLayerKeyAPI api(&other, true);
  std::string standardName;
  QorDbLayerKeyStyle* style = nullptr;
  if (!api.hasStyles() || api.openLayerKeyStyle(styleName, standardName, &style) != Kymo::eOk)
    return std::nullopt;
  const bool on = style->styleImp()->overridesOn() != 0;
  // The style belongs to the local drawing, so it is closed before that drawing is destroyed on
  // return.
  style->close();
  return on;
}

void QorLayerKeyAPI::autoImport()
{
  if (mSuppressImport || gImporting || !mDatabase)
    return;
  // Imports build further objects of this class, whose constructors come back to this method; the
  // flag makes those calls return at once. It must be reset on the way out, or no drawing would be
  // imported automatically again. The import's status is dropped, so a constructor gives no sign
  // of a failure.
  gImporting = true;
  importFromStandardsDrawing(nullptr, nullptr, true);
  gImporting = false;
}

int QorLayerKeyAPI::applyOverrides(KyDbDatabase* database, QorImpLayerKeyStyle* style,
                                   QorLayerKeyDefinition* definition, std::string& name)
{
  // Having nothing to apply counts as success, with the name left as it is. The returns of 0
  // further down also leave it untouched, because it is assigned only at the very end.
  if (!style || !definition || name.empty() || style->overridesOn() != 1)
    return 1;
  if (style->layerStandardName().empty())
    return 0;
  // Used for its constructor, which runs the automatic import before the standards are listed.
  QorLayerKeyAPI api(database);
  const KyQorUkLayerStandardsList list(database);
  const KyQorUkLayerStandard* standard = list.find(style->layerStandardName());
  if (!standard)
    return 0;
  const LayerNameParser parsed(&list, name, standard->name());
  if (!parsed.isValid())
    return 0;
  std::vector<std::string> parts = fieldParts(*standard, parsed);
  int last = -1;
  for (int d = 0; d < standard->descriptiveFieldCount(); ++d) {
    const std::string& field = standard->descriptiveFieldAt(d)->name();
    if (definition->hasOverride(field)) {
      // The style holds one value per field for all its keys, and the definition only says whether
      // its key uses it. The lookup turns that value into the field's component codes, which are
      // joined in order. If it fails, the part parsed from the original name stays.
      const LayerCodeLookup lookup(standard, d, style->overrideValue(field));
      if (lookup.succeeded()) {
        parts[std::size_t(d)].clear();
        for (const std::string& value : lookup.values())
          parts[std::size_t(d)] += value;
      }
    }
    // Remembers the last field with any text, so that empty fields at the end are left off the
    // name.
    if (!parts[std::size_t(d)].empty())
      last = d;
  }
  std::string rebuilt;
  // An empty field before the last filled one gets the defaults of its required components, so
  // that later parts keep their place. Parts "A", "", "WALL", "" give last = 2, and if the second
  // field's required default is "-", the name becomes "A-WALL".
  for (int d = 0; d <= last; ++d)
    rebuilt +=
        parts[std::size_t(d)].empty() ? requiredDefaults(*standard, d) : parts[std::size_t(d)];
  // The rebuilt name is parsed again and must fit the standard before it replaces the caller's
  // name, since the overrides can combine into one that doesn't.
  if (!LayerNameParser(&list, rebuilt, standard->name()).isValid())
    return 0;
  name = rebuilt;
  return 1;
}

void QorLayerKeyAPI::installCallbacks()
{
  QorDbLayerKeyStyle::setDrawingCallback(&drawingCallback);
  QorDbLayerKeyStyle::setLayerNameCallback(&layerNameCallback);
}

void QorLayerKeyAPI::removeCallbacks()
{
  // The callbacks are functions of this module, so the pointers have to be cleared before its code
  // goes away.
  QorDbLayerKeyStyle::setDrawingCallback(nullptr);
  QorDbLayerKeyStyle::setLayerNameCallback(nullptr);
}
