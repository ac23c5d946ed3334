// CLayerStateInfo.cpp - layer states and their node states.
#include "CLayerStateInfo.h"

#include <strings.h>

#include "KyAfxWnd.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyQorUkLayerStandardsList.h"
#include "KyWinCommonDialogs.h"
#include "QorCorePreferences.h"
#include "QorLayerRecordName.h"
#include "QorLayerShadowLayerTable.h"
#include "QorLayerTexts.h"

// VERSIONABLE_SCHEMA lets the archive hand objects of an older schema to Serialize, which then
// reads the old layout. Without it a differing schema number ends the load with an exception.
IMPLEMENT_SERIAL(NodeState, CObject, VERSIONABLE_SCHEMA | NodeState::kSchema)
IMPLEMENT_SERIAL(CLayerStateInfo, CObject, VERSIONABLE_SCHEMA | CLayerStateInfo::kSchema)

namespace {
constexpr unsigned kDefaultLayerName = 11868;
constexpr unsigned kLinetypeMissing = 11744;
constexpr unsigned kNotALayerName = 11740;
constexpr unsigned kLayerZeroKept = 11746;
constexpr const char* kNormalPlotStyle = "Normal";
// A key's position here is its index in mValues. This order matters only in memory, while changing
// kFiledKeys would make existing archives read into the wrong values.
constexpr int kKeys[] = {NodeState::kOn,        NodeState::kFrozen,   NodeState::kLocked,
                         NodeState::kPlottable, NodeState::kVpFrozen, NodeState::kNewVpFrozen};
/// The filed order of the node state's values.
constexpr int kFiledKeys[] = {NodeState::kOn,     NodeState::kLocked,   NodeState::kNewVpFrozen,
                              NodeState::kFrozen, NodeState::kVpFrozen, NodeState::kPlottable};

const std::string& defaultLayerName()
{
  // The text is loaded on the first call and kept for the rest of the run.
  static const std::string name = qorLayerText(kDefaultLayerName);
  return name;
}

std::string continuousName(KyDbDatabase* database)
{
  // Without a database, or when its continuous linetype yields no name, the fixed name serves, so
  // the result is never empty.
  const std::string name = database ? qorRecordName(database->continuousLinetype()) : "";
  return name.empty() ? "Continuous" : name;
}

/// The linetype of the name in the drawing (its own spelling); null id when none.
KyDbObjectId findLinetype(KyDbDatabase* database, const std::string& name, std::string* spelled)
{
  if (!database)
    return {};
  KyDbOpenGuard<KyDbSymbolTable> table(database->linetypeTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (!table || table->getAt(name, id) != Kymo::eOk)
    return {};
  // The spelling is written only when the linetype was found. On failure the caller's string stays
  // as it was.
  if (spelled)
    *spelled = qorRecordName(id);
  return id;
}
} // namespace

// ---- NodeState ----

int NodeState::slot(int key)
{
  for (int i = 0; i < 6; ++i)
    if (kKeys[i] == key)
      return i;
  // An unknown key has no slot: value() then answers kUndetermined and setValue() does nothing.
  return -1;
}

int NodeState::value(int key) const
{
  const int i = slot(key);
  return i < 0 ? kUndetermined : mValues[static_cast<std::size_t>(i)];
}

void NodeState::setValue(int key, int value)
{
  if (const int i = slot(key); i >= 0)
    mValues[static_cast<std::size_t>(i)] = value;
}

// Combines the values of two nodes and can be folded over many. kUndetermined leaves the other
// value as it is, and kMixed stays kMixed whatever follows. For example kYes with kUndetermined
// gives kYes, and that with kNo gives kMixed.
int NodeState::merge(int a, int b)
{
  switch (a) {
  case kUndetermined:
    return b;
  case kNo:
    return b == kNo || b == kUndetermined ? kNo : kMixed;
  case kYes:
    return b == kYes || b == kUndetermined ? kYes : kMixed;
  case kMixed:
    return kMixed;
  default:
    return kUndetermined;
  }
}

void NodeState::Serialize(CArchive& ar)
{
  // The archive's schema has a meaning only while loading, so storing passes the current one.
  serializeFields(ar, ar.IsStoring() ? kSchema : ar.GetObjectSchema());
}

void NodeState::serializeFields(CArchive& ar, UINT version)
{
  // Versions 1 and 2 lacked the last two values.
  const int count = ar.IsStoring() || version >= 3 ? 6 : version == 2 ? 5 : 4;
  // Version 1 holds four values and version 2 five, which adds kVpFrozen; kPlottable came with
  // version 3. Values that aren't read keep what the object held, so a caller that reuses an
  // object must reset it first.
  for (int i = 0; i < count; ++i) {
    if (ar.IsStoring()) {
      // LONG fixes the width of each value in the archive.
      ar << static_cast<LONG>(value(kFiledKeys[i]));
      continue;
    }
    LONG value = 0;
    ar >> value;
    setValue(kFiledKeys[i], value);
  }
}

// ---- CLayerStateInfo ----

CLayerStateInfo::CLayerStateInfo(KyDbDatabase* database)
    : mDatabase(database ? database : hostApplicationServices()->workingDatabase())
{
  // The default linetype name comes from mDatabase, which the initialiser list has set by now.
  resetToDefaults();
}

// Sets the name, the linetype, the colour, the weight, the plot style and the six states. The
// standard, the description text, the erase mark and the shadow table stay as they were.
void CLayerStateInfo::resetToDefaults()
{
  mName = defaultLayerName();
  mPlotStyle = kNormalPlotStyle;
  mLinetype = continuousName(mDatabase);
  mLinetypeFile.clear();
  mColor = KyCmColor();
  mColor.setColorIndex(7);
  mLineWeight = kDefaultLineWeight;
  mHasDescription = false;
  set(NodeState::kOn, true);
  set(NodeState::kFrozen, false);
  set(NodeState::kLocked, false);
  set(NodeState::kPlottable, true);
  set(NodeState::kVpFrozen, true);
  set(NodeState::kNewVpFrozen, false);
}

// The copy takes over the layer's values but not mOrigin, mShadowTable or mInUse. An erase mark or
// a remembered use therefore stays with the source.
CLayerStateInfo::CLayerStateInfo(const CLayerStateInfo& other)
    : CObject(other), mName(other.mName), mLinetype(other.mLinetype),
      mLinetypeFile(other.mLinetypeFile), mColor(other.mColor), mLineWeight(other.mLineWeight),
      mPlotStyle(other.mPlotStyle), mStandard(other.mStandard), mDescription(other.mDescription),
      mNodeState(other.mNodeState), mHasDescription(other.mHasDescription),
      mDatabase(other.mDatabase)
{
}

// The delegated constructor fills in the defaults first, and the lines here replace some of them.
// The standard has to be found before describe(), which needs it.
CLayerStateInfo::CLayerStateInfo(KyDbDatabase* database, const std::string& name,
                                 QorLayerShadowLayerTable* table)
    : CLayerStateInfo(database)
{
  mName = name;
  mOrigin = 0;
  mShadowTable = table;
  set(NodeState::kVpFrozen, false);
  mStandard = findStandardForName(mDatabase, name);
  // A description the shadow table already knows is taken first. When it is the layer's own,
  // describe() leaves it alone.
  if (const CLayerInfo* known = table ? table->findLayer(name) : nullptr) {
    mHasDescription = known->hasDescription();
    mDescription = known->description();
  }
  describe();
}

void CLayerStateInfo::describe()
{
  // A description of the layer's own is never replaced by a derived one. Without a standard
  // nothing can be derived and the earlier text stays.
  if (!mHasDescription && !mStandard.empty())
    mDescription = describeLayerName(mDatabase, mName, mStandard);
}

void CLayerStateInfo::setName(const std::string& name)
{
  mName = name;
  describe();
}

// Answers 1 when the name was taken and 0, after a message, when it was refused. Only this object
// is renamed here, not a layer record in the drawing.
int CLayerStateInfo::rename(const std::string& newName)
{
  if (strcasecmp(mName.c_str(), "0") == 0) {
    AfxMessageBox(qorLayerText(kLayerZeroKept).c_str(), MB_ICONINFORMATION);
    return 0;
  }
  if (kydbSNValid(newName, false) != Kymo::eOk) {
    AfxMessageBox(qorLayerMessage(kNotALayerName, newName.c_str()).c_str(), MB_ICONINFORMATION);
    return 0;
  }
  setName(newName);
  const KyQorUkLayerStandardsList list(mDatabase);
  const LayerNameParser parsed(&list, newName, mStandard);
  if (!parsed.isValid()) {
    // The new name doesn't parse under the present standard, so another that suits it is looked
    // for. The list already loaded is passed on to save loading it again.
    if (const std::string other = findStandardForName(mDatabase, newName, &list);
        other != mStandard)
      setStandard(other);
  } else if (parsed.onlyDelimiter() && !mName.empty()) {
    // The parser found only a delimiter, so the last character of the name is dropped. The test
    // for an empty name matters because pop_back on an empty string is undefined.
    mName.pop_back();
  }
  return 1;
}

void CLayerStateInfo::setStandard(const std::string& name)
{
  if (name == mStandard)
    return;
  mStandard = name;
  // From here on the work is for layers without a description of their own: the text is derived
  // anew, and the standard is written to the layer record if the drawing has one of this name.
  if (mHasDescription)
    return;
  describe();
  KyDbObjectId id;
  KyDbOpenGuard<KyDbSymbolTable> table(mDatabase ? mDatabase->layerTableId() : KyDbObjectId(),
                                       KyDbOpenMode::eForRead);
  if (!table || table->getAt(mName, id) != Kymo::eOk)
    return;
  table.close();
  KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForWrite);
  if (layer)
    writeLayerStandardData(layer.get(), mStandard, nullptr);
}

int CLayerStateInfo::isInUse()
{
  if (QorCorePreferences::quickLayerManager())
    return 0;
  KyDbOpenGuard<KyDbLayerTableRecord> current(mDatabase ? mDatabase->clayer() : KyDbObjectId(),
                                              KyDbOpenMode::eForRead);
  if (current && strcasecmp(current->getName().c_str(), mName.c_str()) == 0)
    return mInUse = 0;
  current.close();
  // -1 stands for a use not yet determined. The purge test below runs once, and its answer is
  // kept.
  if (mInUse != -1)
    return mInUse;
  KyDbOpenGuard<KyDbSymbolTable> table(mDatabase ? mDatabase->layerTableId() : KyDbObjectId(),
                                       KyDbOpenMode::eForRead);
  KyDbObjectId id;
  if (!table || table->getAt(mName, id) != Kymo::eOk)
    return mInUse = 0;
  table.close();
  KyDbObjectIdArray ids{id};
  // purge() leaves in the array only the ids that could be purged, so an empty array means
  // something still refers to the layer. mDatabase can't be null here, since the table was opened
  // through it.
  if (mDatabase->purge(ids) != Kymo::eOk)
    return mInUse = 0;
  return mInUse = ids.empty() ? 1 : 0;
}

// Answers 1 when the mark was set or cleared and 0 when it was refused, as for layer "0" or a
// layer in use. Only the one bit of mOrigin changes, and nothing is erased here.
int CLayerStateInfo::markForErase(bool mark)
{
  if (!mark) {
    mOrigin &= ~kEraseMark;
    return 1;
  }
  if (mName == "0" || isInUse() != 0)
    return 0;
  mOrigin |= kEraseMark;
  return 1;
}

int CLayerStateInfo::createLayer(KyDbSymbolTable* table) const
{
  // The caller must pass the table open for writing. A name that is already there is refused, so
  // an existing layer is never overwritten.
  if (!table || table->has(mName) || !table->isWriteEnabled())
    return -1;
  auto layer = std::make_unique<KyDbLayerTableRecord>();
  if (layer->setName(mName) != Kymo::eOk)
    return -1;
  // The record starts with a valid linetype, which stays if applyLinetype finds no other.
  if (mDatabase)
    layer->setLinetypeObjectId(mDatabase->continuousLinetype());
  KyDbObjectId id;
  if (table->add(std::move(layer), id) != Kymo::eOk)
    return -1;
  // The pointer was moved into the table, so the record is reached through its id. It must be open
  // for writing, or applyTo would leave it unchanged.
  KyDbOpenGuard<KyDbLayerTableRecord> made(id, KyDbOpenMode::eForWrite);
  if (!made)
    return -1;
  if (mHasDescription)
    writeLayerStandardData(made.get(), mStandard, &mDescription);
  applyTo(made.get());
  return 1;
}

void CLayerStateInfo::setLinetype(const std::string& name)
{
  std::string spelled;
  // A linetype the drawing has is kept in the drawing's spelling. Any other name is kept as given,
  // since applyLinetype may still load it from a file.
  mLinetype = findLinetype(mDatabase, name, &spelled).isNull() ? name : spelled;
}

void CLayerStateInfo::setDescription(const std::string& text)
{
  mDescription = text;
  // Setting an empty text gives up the layer's own description, so a later describe() may derive
  // one again.
  mHasDescription = !text.empty();
}

void CLayerStateInfo::captureFrom(const KyDbLayerTableRecord* layer,
                                  const KyQorUkLayerStandardsList* list)
{
  if (!layer) {
    resetToDefaults();
    return;
  }
  mName = layer->getName();
  set(NodeState::kLocked, layer->isLocked());
  set(NodeState::kFrozen, layer->isFrozen());
  set(NodeState::kNewVpFrozen, layer->VPDFLT());
  set(NodeState::kOn, !layer->isOff());
  set(NodeState::kPlottable, layer->isPlottable());
  set(NodeState::kVpFrozen, false);
  mColor = layer->color();
  mLinetype = qorRecordName(layer->linetypeObjectId());
  if (mLinetype.empty())
    mLinetype = continuousName(mDatabase);
  mLineWeight = layer->lineWeight();
  mPlotStyle = layer->plotStyleName();
  std::unique_ptr<KyQorUkLayerStandardsList> loaded;
  // The list is loaded only when the caller gives none, and `loaded` keeps it alive to the end of
  // the method. A caller that goes through many layers saves that work by passing one list.
  if (!list)
    list = (loaded = std::make_unique<KyQorUkLayerStandardsList>(mDatabase)).get();
  // The standard recorded on the layer comes before one found from its name.
  if (readLayerStandardName(layer, mStandard, list) != Kymo::eOk)
    mStandard = findStandardForName(mDatabase, mName, list);
  // This comes last, because it uses the name and the standard set above.
  captureDescription(layer, *list);
}

void CLayerStateInfo::captureDescription(const KyDbLayerTableRecord* layer,
                                         const KyQorUkLayerStandardsList& list)
{
  // The shadow table's entry goes before the record's stored text. If the entry is this very
  // object, it is passed over, as copying from itself would keep the old description.
  if (const CLayerInfo* known = mShadowTable ? mShadowTable->findLayer(mName) : nullptr;
      known && known != this) {
    mHasDescription = known->hasDescription();
    mDescription = known->description();
    return;
  }
  std::string description;
  // A stored but empty description counts as none, and the text is then derived from the standard.
  // mHasDescription tells the two kinds apart.
  mHasDescription = readLayerDescription(layer, description) == Kymo::eOk && !description.empty();
  mDescription =
      mHasDescription ? description : describeLayerName(mDatabase, mName, mStandard, &list);
}

// Writes the values to the record and answers whether the drawing needs regenerating. False also
// stands for a null record or one not open for writing, where nothing was changed.
bool CLayerStateInfo::applyTo(KyDbLayerTableRecord* layer) const
{
  if (!layer || !layer->isWriteEnabled())
    return false;
  const bool current = mDatabase && layer->objectId() == mDatabase->clayer();
  // The current layer can't be frozen, so the wish is dropped for it.
  const bool frozen = is(NodeState::kFrozen) && !current;
  // The comparison has to come before the setters, after which no difference would be left. A
  // change of lock, on/off, plotting or line weight alone gives false.
  bool regenerate = layer->isFrozen() != frozen || layer->VPDFLT() != is(NodeState::kNewVpFrozen) ||
                    !(layer->color() == mColor) ||
                    qorRecordName(layer->linetypeObjectId()) != mLinetype;
  layer->setIsOff(!is(NodeState::kOn));
  layer->setVPDFLT(is(NodeState::kNewVpFrozen));
  layer->setIsLocked(is(NodeState::kLocked));
  layer->setIsFrozen(frozen);
  layer->setIsPlottable(is(NodeState::kPlottable));
  layer->setLineWeight(mLineWeight);
  // Only a drawing with named plot styles takes a style by name. In the other mode, where
  // plotStyleMode() is true, the style follows from the colour.
  if (mDatabase && mDatabase->plotStyleMode() == false && !mPlotStyle.empty())
    layer->setPlotStyleName(mPlotStyle);
  if (!(layer->color() == mColor))
    layer->setColor(mColor);
  applyLinetype(layer);
  return regenerate;
}

void CLayerStateInfo::applyLinetype(KyDbLayerTableRecord* layer) const
{
  if (strcasecmp(qorRecordName(layer->linetypeObjectId()).c_str(), mLinetype.c_str()) == 0)
    return;
  KyDbObjectId linetype = findLinetype(mDatabase, mLinetype, nullptr);
  if (linetype.isNull() && mDatabase) {
    // A file set for this layer goes first. Otherwise the drawing's units decide: a measurement of
    // 0 takes kymo.lin and any other value kymoiso.lin.
    const std::string file = !mLinetypeFile.empty()          ? mLinetypeFile
                             : mDatabase->measurement() == 0 ? "kymo.lin"
                                                             : "kymoiso.lin";
    mDatabase->loadLineTypeFile(mLinetype, file);
    // The result of the load isn't used: the second search shows whether the linetype has arrived.
    linetype = findLinetype(mDatabase, mLinetype, nullptr);
  }
  // The layer gets the continuous linetype after a message on the command line. mLinetype keeps
  // the wanted name, so a later call tries again.
  if (linetype.isNull()) {
    kyutPrintf("%s", qorLayerMessage(kLinetypeMissing, mLinetype.c_str(), mName.c_str()).c_str());
    linetype = mDatabase ? mDatabase->continuousLinetype() : KyDbObjectId();
  }
  if (!linetype.isNull())
    layer->setLinetypeObjectId(linetype);
}

// Creates the layer if the drawing lacks it, then applies the values. `regenerate` may be null and
// is written only on success, so a caller should set it beforehand.
Kymo::ErrorStatus CLayerStateInfo::applyToLayerTable(bool* regenerate) const
{
  if (!mDatabase)
    return Kymo::eNoDatabase;
  KyDbOpenGuard<KyDbSymbolTable> table(mDatabase->layerTableId(), KyDbOpenMode::eForRead);
  if (!table)
    return table.status();
  KyDbObjectId id;
  if (table->getAt(mName, id) != Kymo::eOk) {
    // The table is opened for reading and raised to writing only when a layer has to be added.
    if (const Kymo::ErrorStatus es = table->upgradeOpen(); es != Kymo::eOk)
      return es;
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    if (const Kymo::ErrorStatus es = layer->setName(mName); es != Kymo::eOk)
      return es;
    if (const Kymo::ErrorStatus es = table->add(std::move(layer), id); es != Kymo::eOk)
      return es;
  }
  table.close();
  KyDbOpenGuard<KyDbLayerTableRecord> layer(id, KyDbOpenMode::eForWrite);
  if (!layer)
    return layer.status();
  const bool needed = applyTo(layer.get());
  if (regenerate)
    *regenerate = needed;
  return Kymo::eOk;
}

// Loading must read the fields in exactly the order of storing, as the archive holds no field
// names. The database and the shadow table aren't filed, so a loaded object keeps its own.
void CLayerStateInfo::Serialize(CArchive& ar)
{
  if (ar.IsStoring()) {
    ar << mName;
    mNodeState.serializeFields(ar, NodeState::kSchema);
    // The zero byte says that no colour names follow.
    ar << static_cast<DWORD>(mColor.entityColor().value()) << static_cast<BYTE>(0);
    ar << mLinetype << mLinetypeFile << mDescription << mStandard
       << static_cast<LONG>(mHasDescription) << static_cast<LONG>(mLineWeight) << mPlotStyle;
    return;
  }
  // The archive gives the schema once per object, so it is kept here for the tests below.
  const UINT schema = ar.GetObjectSchema();
  ar >> mName;
  // An old archive may lack some values. Starting afresh gives those their defaults and not what
  // this object held before.
  mNodeState = NodeState();
  // The node state's version is one below this class's schema. Schema 3 gives version 2 and five
  // values, and schema 4 gives version 3 and all six.
  mNodeState.serializeFields(ar, schema - 1);
  // Before schema 5 the colour was filed as an index alone, with no byte for names after it.
  if (schema < 5) {
    LONG index = 0;
    ar >> index;
    if (mColor.setColorIndex(static_cast<std::uint16_t>(index)) != Kymo::eOk)
      throw CArchiveException(CArchiveException::genericException, "a colour index out of range");
  } else {
    DWORD value = 0;
    BYTE names = 0;
    ar >> value >> names;
    if (mColor.setEntityColor(KyCmEntityColor(value)) != Kymo::eOk)
      throw CArchiveException(CArchiveException::genericException, "a colour of no known kind");
    std::string ignored;
    // Each of the two bits announces one string. The strings aren't used but must be read, or the
    // fields after them would be read from the wrong place.
    if (names & 1)
      ar >> ignored;
    if (names & 2)
      ar >> ignored;
  }
  LONG hasDescription = 0;
  ar >> mLinetype >> mLinetypeFile >> mDescription >> mStandard >> hasDescription;
  mHasDescription = hasDescription != 0;
  // Archives before schema 4 hold neither weight nor plot style. The weight then gets its default,
  // and the plot style stays as the object had it.
  mLineWeight = kDefaultLineWeight;
  if (schema >= 4) {
    LONG weight = 0;
    ar >> weight >> mPlotStyle;
    mLineWeight = weight;
  }
}
