// QorDbLayerKeyStyle.cpp - layer key styles, their key definitions, filing,
// and the layer a key maps to in a drawing.
#include "QorDbLayerKeyStyle.h"

#include <strings.h>

#include <algorithm>

#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbPlaceHolder.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbVarsQdfSetup.h"
#include "QorFilingConvention.h"
#include "QorLayers.h"
#include "QorRegistryAccess.h"
#include "QorRegistryInfo.h"
#include "QorSpaces.h"
#include "QorValueFiling.h"
#include "QorVersionLevelFiling.h"

namespace {

// Keys, override names and plot style names all match through here, so "Wall" finds "WALL". The
// style's override values do not: those names compare exactly.
bool sameKeyStyleName(const std::string& a, const std::string& b)
{
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}

KyRxObject* createStyle()
{
  return new QorDbLayerKeyStyle;
}

// Both callbacks are shared by the whole process, so one setting serves every style and drawing.
// `gLayerNameCallback` runs inside `resolveLayerName`, `gDrawingCallback` only through
// `callDrawingCallback`.
QorDbLayerKeyStyle::DrawingCallback gDrawingCallback = nullptr;
QorDbLayerKeyStyle::LayerNameCallback gLayerNameCallback = nullptr;

/// The keys of the machine's registry defaults: value name and description
/// (the name when the data is empty), in the registry's order.
std::vector<std::pair<std::string, std::string>> registryDefaultKeys()
{
  std::vector<std::pair<std::string, std::string>> keys;
  QorCoreApp* app = qorCoreApp();
  // Without an application, its registry info or the key itself the list comes back empty, which
  // callers take as "no extra defaults" and not as an error.
  QorRegistryInfo* general = app ? app->generalRegistryInfo() : nullptr;
  HKEY key = general ? general->openKey("Preferences\\LayerKey\\Defaults", KEY_READ) : nullptr;
  if (!key)
    return keys;
  QorRegistryAccess defaults(key, "");
  // The null check above has returned already, so the handle is closed exactly once; the loop
  // below reads through `defaults` alone.
  kyRegCloseKey(key);
  std::string name;
  DWORD type = 0;
  for (DWORD i = 0; defaults.enumValue(i, name, type); ++i) {
    const std::string text = defaults.getString(name);
    keys.emplace_back(name, text.empty() ? name : text);
  }
  return keys;
}

bool isStandardKey(const std::string& key)
{
  // The table has no count: an entry whose code is -1 ends it. That entry must stay last, as
  // `applyObjectDefaults` walks the table in the same way.
  for (const QorLayerKeyEntry* entry = qorLayerKeyTable; entry->code != -1; ++entry)
    if (sameKeyStyleName(entry->name, key))
      return true;
  return false;
}

/// The linetype files tried in turn for a key's linetype the drawing lacks.
std::vector<std::string> linetypeFiles(KyDbDatabase* database)
{
  // A drawing without a set-up object leaves `inches` false, so kymoiso.lin is tried first and
  // ltypeshp.lin second.
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, database);
  const bool inches = setUp && setUp->linearUnit() == 31;
  if (setUp)
    setUp->close();
  return {inches ? "kymo.lin" : "kymoiso.lin", "ltypeshp.lin"};
}

/// Loads the linetype from the first file that has it; the last status otherwise.
Kymo::ErrorStatus loadLinetype(KyDbDatabase* database, const std::string& name)
{
  // The starting status would come back only for an empty file list. When both files fail, the
  // caller sees the status of the second one.
  Kymo::ErrorStatus es = Kymo::eInvalidInput;
  for (const std::string& file : linetypeFiles(database))
    if ((es = database->loadLineTypeFile(name, file)) == Kymo::eOk)
      break;
  return es;
}

/// Gives a new layer the key's properties; the linetype's loading status.
Kymo::ErrorStatus applyDefinition(KyDbDatabase* database, KyDbLayerTableRecord& layer,
                                  const QorLayerKeyDefinition& definition)
{
  // The layer must be open for write. Colour, lineweight and plot style are set before the
  // linetype, so a linetype that can't be loaded still leaves a layer with the key's other
  // properties.
  layer.setColor(definition.color());
  layer.setLineWeight(definition.lineweight());
  const std::string& plotStyle = definition.plotStyle();
  // A named plot style is ensured in the drawing before the layer is given its name below. The
  // reserved ByLayer and ByBlock names, an empty name, and drawings whose `plotStyleMode` is true
  // skip this step.
  if (database->plotStyleMode() == false && !plotStyle.empty() &&
      !sameKeyStyleName(plotStyle, kydbGetReservedString(KyDb::kByLayer, false)) &&
      !sameKeyStyleName(plotStyle, kydbGetReservedString(KyDb::kByBlock, false))) {
    KyDbObjectId plotStyleId;
    qorEnsurePlotStyleName(*database, plotStyle, plotStyleId);
  }
  layer.setPlotStyleName(plotStyle);
  layer.setIsPlottable(definition.plottable());
  // An empty linetype name means the key has no say: the layer keeps the linetype it was made
  // with.
  if (definition.linetype().empty())
    return Kymo::eOk;
  KyDbObjectId linetype = qorGetLinetypeId(definition.linetype(), database);
  // Loading yields only a status, so the id has to be looked up a second time afterwards. The
  // files are read only when the first lookup finds nothing.
  if (linetype.isNull()) {
    if (auto es = loadLinetype(database, definition.linetype()); es != Kymo::eOk)
      return es;
    linetype = qorGetLinetypeId(definition.linetype(), database);
  }
  // Should the name still give no id after a successful load, the layer keeps its present linetype
  // and the result is eOk.
  return linetype.isNull() ? Kymo::eOk : layer.setLinetypeObjectId(linetype);
}

} // namespace

KYRX_DEFINE_MEMBERS(QorLayerKeyDefinition, QorImpObj, QorLayerKeyDefinition::kCurrentVersion,
                    []() -> KyRxObject* { return new QorLayerKeyDefinition; })
QOR_CLASS_INFO(QorLayerKeyDefinition, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorImpLayerKeyStyle, QorImpDictRecord, QorImpLayerKeyStyle::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpLayerKeyStyle; })
QOR_CLASS_INFO(QorImpLayerKeyStyle, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(QorDbLayerKeyStyle, QorDbDictRecord, 23, 3, 129, createStyle,
                        "QOR_LAYERKEY_STYLE", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbLayerKeyStyle, QorDbDictRecord, gQorCoreModule, 13729, 13408);
KYRX_DEFINE_MEMBERS(QorDictLayerKeyStyle, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictLayerKeyStyle; })
QOR_CLASS_INFO(QorDictLayerKeyStyle, QorDict, gQorCoreModule, 13727, 13408);

// A definition that only gets a key is already complete: its layer becomes plottable, colour index
// 7, continuous linetype, default lineweight and the normal plot style.
QorLayerKeyDefinition::QorLayerKeyDefinition()
    : mLinetype(kydbGetReservedString(KyDb::kContinuous, false)),
      mLineweight(KyDb::kLnWtByLwDefault), mPlotStyle(kydbGetReservedString(KyDb::kNormal, false))
{
  mColor.setColorIndex(7);
}

Kymo::ErrorStatus QorLayerKeyDefinition::copyFrom(const KyRxObject* other)
{
  // The base part is copied before the class of `other` is checked, so an eInvalidInput from the
  // cast below can come after base fields have changed.
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorLayerKeyDefinition::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // A copied style's keys must still name their layers: every field goes along.
  mKey = source->mKey;
  mAuxiliaryText = source->mAuxiliaryText;
  mLayerName = source->mLayerName;
  mColor = source->mColor;
  mLinetype = source->mLinetype;
  mLineweight = source->mLineweight;
  mPlotStyle = source->mPlotStyle;
  mPlottable = source->mPlottable;
  mOverrides = source->mOverrides;
  return Kymo::eOk;
}

void QorLayerKeyDefinition::setKey(const std::string& key)
{
  mKey = key;
  // Only the first key names the layer. On a new definition `setKey("WALL")` gives layer WALL; a
  // later `setKey("DOOR")` changes the key and leaves the layer name WALL.
  if (mLayerName.empty())
    mLayerName = key;
}

std::string QorLayerKeyDefinition::overrideAt(int index) const
{
  return index >= 0 && index < numOverrides() ? mOverrides[std::size_t(index)] : std::string();
}

bool QorLayerKeyDefinition::hasOverride(const std::string& name) const
{
  return std::ranges::any_of(mOverrides,
                             [&](const std::string& held) { return sameKeyStyleName(held, name); });
}

void QorLayerKeyDefinition::addOverride(const std::string& name)
{
  if (!hasOverride(name))
    mOverrides.push_back(name);
}

void QorLayerKeyDefinition::addOverrides(const std::vector<std::string>& names)
{
  // Going through `addOverride` one by one also drops repeats within `names` itself: {"Major",
  // "MAJOR"} adds just "Major".
  for (const std::string& name : names)
    addOverride(name);
}

void QorLayerKeyDefinition::removeOverride(const std::string& name)
{
  const auto found = std::ranges::find_if(
      mOverrides, [&](const std::string& held) { return sameKeyStyleName(held, name); });
  if (found != mOverrides.end())
    mOverrides.erase(found);
}

void QorLayerKeyDefinition::removeOverrideAt(int index)
{
  if (index >= 0 && index < numOverrides())
    mOverrides.erase(mOverrides.begin() + index);
}

bool QorLayerKeyDefinition::isCustomKey() const
{
  // The built-in table is checked first, which spares the registry read for standard keys. For
  // other keys the registry is read again on every call, so the answer can differ between
  // machines.
  if (isStandardKey(mKey))
    return false;
  return std::ranges::none_of(registryDefaultKeys(), [this](const auto& entry) {
    return sameKeyStyleName(entry.first, mKey);
  });
}

void QorLayerKeyDefinition::setColor(const KyCmColor& color)
{
  // A caller may pass on an unset colour without testing it; the definition then keeps the one it
  // has.
  if (!color.isNone())
    mColor = color;
}

Kymo::ErrorStatus QorLayerKeyDefinition::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpObj::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The current version is written whatever version the definition was read from, because the
  // fields below are in the current layout. Their order must stay in step with `qdfInFields`,
  // since nothing in the stream names them.
  filer->writeInt16(kCurrentVersion);
  for (const std::string* text : {&mKey, &mLayerName, &mAuxiliaryText, &mLinetype, &mPlotStyle})
    qorQdfOutString(filer, *text);
  filer->writeUInt32(mColor.entityColor().value());
  filer->writeInt32(mLineweight);
  qorQdfOutBoolean(filer, mPlottable);
  filer->writeInt32(static_cast<std::int32_t>(mOverrides.size()));
  for (const std::string& name : mOverrides)
    qorQdfOutString(filer, name);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorLayerKeyDefinition::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpObj::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // The same five texts in the same order as in `qdfOutFields`; swapping two here would silently
  // exchange, say, key and layer name.
  for (std::string* text : {&mKey, &mLayerName, &mAuxiliaryText, &mLinetype, &mPlotStyle})
    qorQdfInString(filer, *text);
  // Versions below 40 hold the colour as a 16-bit index, version 40 as a 32-bit entity colour.
  // Reading the wrong width would shift the lineweight and everything after it.
  if (version < kCurrentVersion) {
    std::uint16_t index = 7;
    filer->readUInt16(&index);
    mColor.setColorIndex(index);
  } else {
    std::uint32_t color = 0;
    // A failed read leaves the colour alone and shows up in the filer status at the end. A value
    // that was read but is no valid entity colour stops the reading with eInvalidInput.
    if (filer->readUInt32(&color) == Kymo::eOk &&
        mColor.setEntityColor(KyCmEntityColor(color)) != Kymo::eOk)
      return qorQdfFail(filer, Kymo::eInvalidInput);
  }
  std::int32_t weight = mLineweight;
  filer->readInt32(&weight);
  mLineweight = weight;
  qorQdfInBoolean(filer, mPlottable);
  std::int32_t count = 0;
  filer->readInt32(&count);
  mOverrides.clear();
  // A damaged count ends with the data: each text is read before it is kept.
  for (std::int32_t i = 0; i < count && filer->filerStatus() == Kymo::eOk; ++i) {
    std::string name;
    if (qorQdfInString(filer, name) == Kymo::eOk)
      mOverrides.push_back(std::move(name));
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorLayerKeyDefinition::dxfOutFields(KyDbDxfFiler* filer) const
{
  // The dxf form serves filers other than file filers; the reader refuses file filers in the same
  // way.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpObj::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorLayerKeyDefinition", kCurrentVersion);
  filer->writeString(1, mKey);
  filer->writeString(2, mLayerName);
  filer->writeString(3, mAuxiliaryText);
  filer->writeString(4, mLinetype);
  filer->writeString(5, mPlotStyle);
  // Only the colour index goes out here, whereas the qdf form holds the full entity colour value.
  filer->writeInt16(70, static_cast<std::int16_t>(mColor.colorIndex()));
  filer->writeInt32(90, mLineweight);
  // The count must come before the names: on reading, group 71 empties the list, and a count
  // written last would discard the names just read.
  filer->writeInt16(71, static_cast<std::int16_t>(mOverrides.size()));
  for (const std::string& name : mOverrides)
    filer->writeString(6, name);
  // Drawing versions up to 21 get no group 280. Without that group the reader leaves `mPlottable`
  // as it is, which is true on a new definition.
  if (filer->drawingVersion() > 21)
    filer->writeUInt8(280, mPlottable ? 1 : 0);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorLayerKeyDefinition::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpObj::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorLayerKeyDefinition", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Cleared up front as well as at group 71, so data without a count does not leave names from an
  // earlier state in the list.
  mOverrides.clear();
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    switch (item.code) {
    case 1:
      mKey = item.asString();
      break;
    case 2:
      mLayerName = item.asString();
      break;
    case 3:
      mAuxiliaryText = item.asString();
      break;
    case 4:
      mLinetype = item.asString();
      break;
    case 5:
      mPlotStyle = item.asString();
      break;
    case 70: {
      KyCmColor color;
      // An index that `setColorIndex` refuses is skipped, and the definition keeps its earlier
      // colour.
      if (color.setColorIndex(static_cast<std::uint16_t>(item.asInt())) == Kymo::eOk)
        setColor(color);
      break;
    }
    case 71:
      // The count restarts the list: the texts that follow are what is kept.
      mOverrides.clear();
      break;
    case 6:
      mOverrides.push_back(item.asString());
      break;
    case 90:
      mLineweight = static_cast<int>(item.asInt());
      break;
    case 280:
      mPlottable = item.asInt() != 0;
      break;
    default:
      return false;
    }
    return true;
  });
}

QorImpLayerKeyStyle::QorImpLayerKeyStyle()
{
  // The array is a member of the style and not an object of its own, so it gets its name and its
  // parent here, before any definition is added.
  mDefinitions.setName(kDefinitionsName);
  mDefinitions.setParentImp(this);
}

Kymo::ErrorStatus QorImpLayerKeyStyle::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorImpLayerKeyStyle::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The definitions are copied first; if that fails, the layer standard, the override switch and
  // the override values still hold their old contents.
  if (auto es = mDefinitions.copyFrom(&source->mDefinitions); es != Kymo::eOk)
    return es;
  mLayerStandardName = source->mLayerStandardName;
  mLayerStandardInfo = source->mLayerStandardInfo;
  mOverridesOn = source->mOverridesOn;
  mOverrideValues = source->mOverrideValues;
  return Kymo::eOk;
}

void QorImpLayerKeyStyle::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpDictRecord::applyObjectDefaults(database);
  // The registry keys go in before the built-in table, so a key found in both keeps the registry's
  // description. The lookup before each insertion leaves definitions the style already has
  // untouched, so a repeated call adds nothing twice.
  for (const auto& [key, description] : registryDefaultKeys()) {
    if (findDefinition(key))
      continue;
    auto definition = std::make_unique<QorLayerKeyDefinition>();
    definition->setKey(key);
    definition->setDescription(description.c_str());
    addDefinition(std::move(definition));
  }
  for (const QorLayerKeyEntry* entry = qorLayerKeyTable; entry->code != -1; ++entry) {
    if (findDefinition(entry->name))
      continue;
    auto definition = std::make_unique<QorLayerKeyDefinition>();
    // `setKey` also names the layer here, so each default key maps to a layer of its own name
    // until something sets another.
    definition->setKey(entry->name);
    definition->setDescription(qorCoreMessage(entry->descriptionId).c_str());
    addDefinition(std::move(definition));
  }
}

QorLayerKeyDefinition* QorImpLayerKeyStyle::definitionAt(int index)
{
  // The cast is unchecked and relies on the array holding nothing but layer key definitions;
  // `findDefinitionIndex` tests the class of each entry instead.
  return static_cast<QorLayerKeyDefinition*>(mDefinitions.at(index));
}

QorLayerKeyDefinition* QorImpLayerKeyStyle::findDefinition(const std::string& key)
{
  const int index = findDefinitionIndex(key);
  return index < 0 ? nullptr : definitionAt(index);
}

int QorImpLayerKeyStyle::findDefinitionIndex(const std::string& key) const
{
  // A linear search in which the first match wins. Adding does not refuse a repeated key, so a
  // second definition with the same key can be reached by index but not by key.
  for (int i = 0; i < mDefinitions.count(); ++i) {
    const auto* definition = QorLayerKeyDefinition::cast(mDefinitions.at(i));
    if (definition && sameKeyStyleName(definition->key(), key))
      return i;
  }
  return -1;
}

Kymo::ErrorStatus
QorImpLayerKeyStyle::insertDefinitionAt(int index,
                                        std::unique_ptr<QorLayerKeyDefinition> definition)
{
  // An index equal to the count is allowed and appends. The definition is taken by value, so a
  // refused one is destroyed on return and the caller does not get it back.
  if (index < 0 || index > numDefinitions())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return mDefinitions.insertAt(index, std::move(definition));
}

void QorImpLayerKeyStyle::removeDefinitionAt(int index)
{
  // A style that can't be written is left as it is without any report; a caller that needs to know
  // must compare `numDefinitions`.
  if (index < 0 || index >= numDefinitions() || assertWriteEnabled() != Kymo::eOk)
    return;
  mDefinitions.removeAt(index);
}

void QorImpLayerKeyStyle::toggleOverrides()
{
  if (assertWriteEnabled() == Kymo::eOk)
    mOverridesOn = mOverridesOn == 1 ? 0 : 1;
}

void QorImpLayerKeyStyle::overrideValueAt(int index, std::string& name, std::string& value) const
{
  // Both outputs are written in every case, so no old text survives a call with an index outside
  // the list.
  const bool inside = index >= 0 && index < numOverrideValues();
  name = inside ? mOverrideValues[std::size_t(index)].first : std::string();
  value = inside ? mOverrideValues[std::size_t(index)].second : std::string();
}

std::string QorImpLayerKeyStyle::overrideValue(const std::string& name) const
{
  // An empty result can mean a missing name or a stored empty value; `hasOverrideValue` tells them
  // apart. The match is exact, so "Major" does not find "MAJOR".
  const auto found = std::ranges::find(mOverrideValues, name, &OverrideValue::first);
  return found == mOverrideValues.end() ? std::string() : found->second;
}

bool QorImpLayerKeyStyle::hasOverrideValue(const std::string& name) const
{
  return std::ranges::find(mOverrideValues, name, &OverrideValue::first) != mOverrideValues.end();
}

void QorImpLayerKeyStyle::setOverrideValue(const std::string& name, const std::string& value)
{
  // Write access is asked for before the list is touched, as in the style's other setters; a
  // refusal leaves the values unchanged and is not reported.
  if (assertWriteEnabled() != Kymo::eOk)
    return;
  const auto found = std::ranges::find(mOverrideValues, name, &OverrideValue::first);
  if (found == mOverrideValues.end())
    mOverrideValues.emplace_back(name, value);
  else
    found->second = value;
}

void QorImpLayerKeyStyle::setOverrideValueAt(int index, const std::string& value)
{
  if (index >= 0 && index < numOverrideValues() && assertWriteEnabled() == Kymo::eOk)
    mOverrideValues[std::size_t(index)].second = value;
}

Kymo::ErrorStatus
QorImpLayerKeyStyle::addDefinition(std::unique_ptr<QorLayerKeyDefinition> definition)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return mDefinitions.append(std::move(definition));
}

Kymo::ErrorStatus QorImpLayerKeyStyle::setText(std::string& field, const char* text)
{
  // The comparison comes before the write check, so setting the text a style already has succeeds
  // even when the style can't be written.
  if (!text || field == text)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  field = text;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayerKeyStyle::setLayerStandardName(const char* text)
{
  return setText(mLayerStandardName, text);
}

Kymo::ErrorStatus QorImpLayerKeyStyle::setLayerStandardInfo(const char* text)
{
  return setText(mLayerStandardInfo, text);
}

Kymo::ErrorStatus QorImpLayerKeyStyle::resolveLayerName(const std::string& key,
                                                        std::string& layerName)
{
  QorLayerKeyDefinition* definition = findDefinition(key);
  if (!definition)
    return Kymo::eKeyNotFound;
  layerName = definition->layerName();
  // The callback works on a copy. Whatever it writes there counts only when it returns 1; with any
  // other result the definition's own layer name stands. It is given the style's database, not the
  // one passed to `ensureKeyLayer`.
  std::string changed = layerName;
  if (gLayerNameCallback && gLayerNameCallback(database(), this, definition, changed) == 1)
    layerName = changed;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpLayerKeyStyle::ensureKeyLayer(KyDbDatabase* database,
                                                      const std::string& key,
                                                      std::string& layerName)
{
  // The name is resolved before the database is checked, so even an eNoDatabase result leaves the
  // layer name filled in. An unknown key returns eKeyNotFound with `layerName` unchanged.
  if (auto es = resolveLayerName(key, layerName); es != Kymo::eOk)
    return es;
  if (!database)
    return Kymo::eNoDatabase;
  const KyDbObjectId existing = qorGetLayerId(layerName, database);
  if (!existing.isNull()) {
    // A key's layer that is there is only made visible again.
    KyDbOpenGuard<KyDbLayerTableRecord> layer(existing, KyDbOpenMode::eForRead);
    // The layer is opened for read and upgraded only when it is off or frozen, so a visible layer
    // is not touched. If the upgrade fails it stays hidden, and the result is still eOk.
    if (layer && (layer->isOff() || layer->isFrozen()) && layer->upgradeOpen() == Kymo::eOk) {
      layer->setIsOff(false);
      layer->setIsFrozen(false);
    }
    return Kymo::eOk;
  }
  KyDbObjectId id;
  {
    // The inner block ends the table guard's life before the new record is opened by its id. `add`
    // takes over the record, which is why the properties are set through `made` and not through
    // `layer`.
    KyDbOpenGuard<KyDbSymbolTable> table(database->layerTableId(), KyDbOpenMode::eForWrite);
    if (!table)
      return table.status();
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    if (auto es = layer->setName(layerName); es != Kymo::eOk)
      return es;
    if (auto es = table->add(std::move(layer), id); es != Kymo::eOk)
      return es;
  }
  KyDbOpenGuard<KyDbLayerTableRecord> made(id, KyDbOpenMode::eForWrite);
  if (!made)
    return made.status();
  // A name the callback changed takes the definition of the key whose layer it is.
  QorLayerKeyDefinition* definition = findDefinition(key);
  // Suppose WALL maps to "A-Wall" and the callback turned that into "A-Door": if DOOR maps to
  // "A-Door", the new layer gets DOOR's colour and linetype. When no definition has that layer
  // name, WALL's own definition is used. The loop compares names exactly, and the first match
  // wins.
  if (!sameKeyStyleName(definition->layerName(), layerName))
    for (int i = 0; i < numDefinitions(); ++i)
      if (definitionAt(i)->layerName() == layerName) {
        definition = definitionAt(i);
        break;
      }
  // The layer is already in the table, so a failure here does not remove it; the next call finds
  // it and takes the branch for existing layers.
  return applyDefinition(database, *made, *definition);
}

Kymo::ErrorStatus QorImpLayerKeyStyle::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // Name and info share one text field, joined by a tab, and the reader has to split them again.
  // The version, this text, the switch, the definitions and the value pairs must keep this order.
  qorQdfOutString(
      filer, QorDbLayerKeyStyle::joinLayerStandardText(mLayerStandardName, mLayerStandardInfo));
  // The switch is filed as a boolean, so any value other than 0 comes back as 1. The dxf form
  // keeps the integer.
  qorQdfOutBoolean(filer, mOverridesOn != 0);
  mDefinitions.qdfOutFields(filer);
  filer->writeInt32(static_cast<std::int32_t>(mOverrideValues.size()));
  for (const auto& [name, value] : mOverrideValues) {
    qorQdfOutString(filer, name);
    qorQdfOutString(filer, value);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpLayerKeyStyle::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  std::string standard;
  qorQdfInString(filer, standard);
  QorDbLayerKeyStyle::splitLayerStandardText(standard, mLayerStandardName, mLayerStandardInfo);
  bool on = true;
  qorQdfInBoolean(filer, on);
  mOverridesOn = on ? 1 : 0;
  // The definitions file themselves in the middle of the record; if they fail, the stream position
  // can't be relied on, so the override values are not read.
  if (auto es = mDefinitions.qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int32_t count = 0;
  filer->readInt32(&count);
  mOverrideValues.clear();
  // A pair is kept only when its value was read, so data that ends between a name and its value
  // leaves no half pair. A negative count gives an empty list.
  for (std::int32_t i = 0; i < count && filer->filerStatus() == Kymo::eOk; ++i) {
    std::string name, value;
    qorQdfInString(filer, name);
    if (qorQdfInString(filer, value) == Kymo::eOk)
      mOverrideValues.emplace_back(std::move(name), std::move(value));
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpLayerKeyStyle::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpLayerKeyStyle", kCurrentVersion);
  filer->writeString(
      4, QorDbLayerKeyStyle::joinLayerStandardText(mLayerStandardName, mLayerStandardInfo));
  filer->writeInt32(90, mOverridesOn);
  mDefinitions.dxfOutSubObjects(filer);
  // As with the definition's overrides, the count precedes the pairs because the reader empties
  // its lists at group 70.
  filer->writeInt16(70, static_cast<std::int16_t>(mOverrideValues.size()));
  for (const auto& [name, value] : mOverrideValues) {
    filer->writeString(2, name);
    filer->writeString(3, value);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpLayerKeyStyle::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpLayerKeyStyle", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Names (group 2) and values (group 3) arrive as separate groups, so they are gathered apart and
  // paired by position after the loop.
  std::vector<std::string> names, values;
  // The group handler can return only true or false, so a failure of the definitions is carried
  // out through this variable and takes precedence over the loop's own status.
  Kymo::ErrorStatus arrayStatus = Kymo::eOk;
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 4:
      QorDbLayerKeyStyle::splitLayerStandardText(item.asString(), mLayerStandardName,
                                                 mLayerStandardInfo);
      break;
    case 90:
      mOverridesOn = static_cast<std::int32_t>(item.asInt());
      break;
    case 70:
      names.clear();
      values.clear();
      break;
    case 2:
      names.push_back(item.asString());
      break;
    case 3:
      values.push_back(item.asString());
      break;
    default:
      // Any other group is offered to the definitions: if it opens their bracket, they read their
      // sub-objects from the same filer; if not, false marks it as unknown to this class.
      if (!mDefinitions.isDxfBracketStart(item))
        return false;
      arrayStatus = mDefinitions.dxfInSubObjects(filer);
      return arrayStatus == Kymo::eOk;
    }
    return true;
  });
  if (arrayStatus != Kymo::eOk)
    return arrayStatus;
  mOverrideValues.clear();
  // The shorter list decides: three names with two values give two pairs, and the third name is
  // dropped.
  for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
    mOverrideValues.emplace_back(names[i], values[i]);
  return es;
}

QorDbLayerKeyStyle::QorDbLayerKeyStyle() : QorDbDictRecord(true)
{
  // `styleImp` casts without a check, so every style must have an implementation of exactly this
  // kind from construction on.
  setImp(std::make_unique<QorImpLayerKeyStyle>());
}

std::string QorDbLayerKeyStyle::joinLayerStandardText(const std::string& name,
                                                      const std::string& info)
{
  // "Office" with info "Rev 2" becomes "Office", a tab, "Rev 2"; without info the text is just
  // "Office". Splitting returns the same pair as long as the name itself contains no tab.
  return info.empty() ? name : name + "\t" + info;
}

void QorDbLayerKeyStyle::splitLayerStandardText(const std::string& text, std::string& name,
                                                std::string& info)
{
  const std::size_t tab = text.find('\t');
  // Without a tab `tab` is npos and the whole text becomes the name. `name` is assigned before
  // `info` is cut out, so `text` must not be the same string as `name`.
  name = text.substr(0, tab);
  info = tab == std::string::npos ? std::string() : text.substr(tab + 1);
}

Kymo::ErrorStatus QorDbLayerKeyStyle::open(QorDbLayerKeyStyle*& style, KyDbObjectId id,
                                           KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(style, id, mode, openErased);
}

void QorDbLayerKeyStyle::setDrawingCallback(DrawingCallback callback)
{
  gDrawingCallback = callback;
}

void QorDbLayerKeyStyle::setLayerNameCallback(LayerNameCallback callback)
{
  gLayerNameCallback = callback;
}

Kymo::ErrorStatus QorDbLayerKeyStyle::callDrawingCallback(KyDbDatabase* database)
{
  if (gDrawingCallback)
    gDrawingCallback(database);
  return Kymo::eOk;
}

// The object's own filing methods come from this macro; the style's contents are filed by
// `QorImpLayerKeyStyle`.
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbLayerKeyStyle, QorDbDictRecord)

QorDictLayerKeyStyle::QorDictLayerKeyStyle(KyDbDatabase* database)
    : QorDict(kName, QorDbLayerKeyStyle::desc(), nullptr, false, database)
{
}

KyDbObjectId QorDictLayerKeyStyle::standardStyleId(KyDbDatabase* database)
{
  QorDictLayerKeyStyle styles(database);
  KyDbObjectId id;
  // An invalid dictionary and a missing "Standard" entry both give a null id, so callers have one
  // case to test.
  if (!styles.isValid() || styles.getAt(QorDict::standardName(), id) != Kymo::eOk)
    return {};
  return id;
}

Kymo::ErrorStatus QorDictLayerKeyStyle::getLayerForKey(const std::string& key,
                                                       KyDbObjectId& layerId)
{
  // The accessor stands for the working drawing when it was given none.
  KyDbDatabase* db = database();
  if (!db) {
    layerId = KyDbObjectId();
    return Kymo::eNoDatabase;
  }
  // Set before anything can fail, so each later return that does not reach the final assignment
  // hands back the current layer, whether its status is eOk or an error.
  layerId = db->clayer();
  std::string styleName;
  // The style name is copied out and the set-up closed at once, so it is not held open while
  // layers are looked up and made.
  if (QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, db)) {
    styleName = setUp->layerStandard();
    setUp->close();
  }
  KyDbObjectId styleId;
  // `exists()` is asked before `isValid(true)`, so a drawing without the dictionary ends here.
  // Having no style is no error: the result is eOk with the current layer.
  if (styleName.empty() || !exists() || !isValid(true) ||
      getAt(styleName.c_str(), styleId) != Kymo::eOk)
    return Kymo::eOk;
  QorDbLayerKeyStyle* style = nullptr;
  // Read access is enough, because making the key's layer changes the drawing's layer table and
  // not the style.
  if (QorDbLayerKeyStyle::open(style, styleId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return Kymo::eNullObjectId;
  std::string layerName;
  // The status is kept and looked at only after `close`, so the style is closed on success and
  // failure alike.
  const Kymo::ErrorStatus es = style->styleImp()->ensureKeyLayer(db, key, layerName);
  style->close();
  if (es != Kymo::eOk || layerName.empty())
    return es;
  // `ensureKeyLayer` reports only the name, which the callback may have changed, so the id is
  // looked up from that name and not from the key.
  const KyDbObjectId layer = qorGetLayerId(layerName, db);
  if (layer.isNull())
    return Kymo::eNullObjectId;
  layerId = layer;
  return Kymo::eOk;
}
