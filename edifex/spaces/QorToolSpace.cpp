// QorToolSpace.cpp - the space tool: its settings object and XML, the style
// it brings along, what a drop gives it, its menu entries and its stock tool.
#include "QorToolSpace.h"

#include <strings.h>

#include <iterator>
#include <memory>
#include <utility>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyTcCatalog.h"
#include "QorClassInfoRecord.h"
#include "QorCommonResources.h"
#include "QorDbSpace.h"
#include "QorDocumentLock.h"
#include "QorEdifexStyles.h"
#include "QorPanelsApp.h"
#include "QorPanelsServices.h"
#include "QorRegistryInfo.h"
#include "QorSpaceAutomation.h"
#include "QorSymbolTables.h"
#include "QorToolCommands.h"
#include "QorToolContentPaths.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlAccess.h"
#include "QorUiPromptSpaceCreateEx.h"

// Keeps a space's style, sizes and creation options in a palette tool and carries them between the
// tool's XML, a held settings object and the drawing. Loading, saving and drops work on the
// settings object in mHeld, so createHeldObject must succeed before they have anything to fill or
// read. A style may live in another drawing: mStyleSource names that drawing, and it has to be set
// before a style is taken, because the import reads it. A click or a menu pick sends a command to
// a document and does not create the space itself.
KYRX_DEFINE_MEMBERS(QorToolSpace, QorToolCellLayout, 40,
                    []() -> KyRxObject* { return new QorToolSpace; })
QOR_CLASS_INFO(QorToolSpace, QorToolCellLayout, gEdifexModule, -1, -1);

namespace {

using QorSpaceToolHeld = QorToolHeldSettings<QorSpaceSettings, QorDbSpace>;
using QorSpaceToolStyles = QorToolStyleHandler<QorDictSpaceStyle, QorDbSpace>;

enum SpaceToolText : unsigned {
  kSpaceToolAddCommand = 1758,
  kSpaceToolPolygonCommand = 1530,
  kSpaceToolLineworkCommand = 1531,
  kSpaceToolStylesCommand = 1784,
  kSpaceToolPolygonItem = 6905,
  kSpaceToolLineworkItem = 6913,
  kSpaceToolStylesItem = 6900,
};

/// The style a drawing always has: a space of it names no source drawing.
constexpr const char* kSpaceToolReservedStyle = "Standard";

// One row ties a settings property to its place in the XML. loadFromXml and saveToXml walk the
// same table, so a row added here is both read and written, with the same unit rule.
struct SpaceToolValue {
  DISPID id;
  const char* element;
  const char* attribute;
  /// A length, kept in the XML's unit; the area is kept in the drawing's
  /// area unit, which a length's factor would scale wrongly.
  bool length;
};

/// The values after the style, in the order of the XML.
constexpr SpaceToolValue kSpaceToolValues[] = {
    {kQorSpaceHeight, "ComponentDimension", "Height", true},
    {kQorSpaceFloorThickness, "ComponentDimension", "FloorThickness", true},
    {kQorSpaceCeilingThickness, "ComponentDimension", "CeilingThickness", true},
    {kQorSpaceHeightAboveCeiling, "ComponentDimension", "HeightAboveCeiling", true},
    {kQorSpaceArea, "ActualDimensions", "Area", false},
    {kQorSpaceLength, "ActualDimensions", "Length", true},
    {kQorSpaceWidth, "ActualDimensions", "Width", true},
};

/// What a selected space gives the tool (its area follows its sides).
constexpr DISPID kSpaceToolCopied[] = {kQorSpaceHeight,           kQorSpaceFloorThickness,
                                       kQorSpaceCeilingThickness, kQorSpaceHeightAboveCeiling,
                                       kQorSpaceLength,           kQorSpaceWidth};

// Style names are compared without regard to case, so "standard" and "Standard" are one style.
bool spaceToolSameName(const std::string& a, const std::string& b)
{
  return ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

} // namespace

QorToolSpace::~QorToolSpace() = default;

QorSpaceSettings* QorToolSpace::settings() const
{
  return qorSpaceSettingsOf(mHeld);
}

bool QorToolSpace::createHeldObject()
{
  // An existing held object is kept, so a repeated call does not replace settings that were loaded
  // or edited.
  if (mHeld)
    return true;
  std::unique_ptr<QorDbSpace> space =
      qorToolElementFromPrompt<QorUiPromptSpaceCreateEx, QorDbSpace>(document());
  if (!space)
    return false;
  // Owned by the tool's current space, the space names its style from that drawing.
  qorToolOwnByCurrentSpace(*space, database());
  CComPtr<CComObject<QorSpaceToolHeld>> held = CComObject<QorSpaceToolHeld>::create();
  // The wrapper takes ownership of the space. mHeld is set only after that succeeds, so a failure
  // leaves the tool holding nothing and a later call can try again.
  if (!held || FAILED(held->own(std::move(space))))
    return false;
  mHeld = held->GetUnknown();
  return true;
}

bool QorToolSpace::releaseHeldObject()
{
  // mHeld is not cleared here; the answer only tells whether the tool holds an object.
  return mHeld != nullptr;
}

bool QorToolSpace::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  heldObject = mHeld;
  return mHeld != nullptr;
}

bool QorToolSpace::entityClass(const KyRxClass*& cls)
{
  cls = QorDbSpace::desc();
  return cls != nullptr;
}

HRESULT QorToolSpace::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolCellLayout::loadFromXml(node);
  QorSpaceSettings* space = settings();
  if (FAILED(hr) || !space)
    return hr;
  QorToolXmlAccess xml(node, QorDbSpace::desc());
  // All values are read before any is taken: one that is no number refuses
  // the load and the tool keeps what it had.
  double values[std::size(kSpaceToolValues)] = {};
  bool named[std::size(kSpaceToolValues)] = {};
  for (std::size_t i = 0; i < std::size(kSpaceToolValues); ++i) {
    const SpaceToolValue& row = kSpaceToolValues[i];
    const HRESULT read = xml.getAttribute(row.element, row.attribute, values[i], row.length);
    // E_FAIL is read as "the XML does not name this value": the row is skipped and the tool's
    // value stays. Another failure means that the attribute is there but cannot be used, and it
    // ends the load before the held space is touched.
    named[i] = read != E_FAIL;
    if (named[i] && FAILED(read))
      return read;
  }
  std::int32_t onScreen = 0, constrain = 0;
  const HRESULT onScreenRead = xml.getAttribute("ActualDimensions", "SpecifyOnScreen", onScreen);
  const HRESULT constrainRead = xml.getAttribute("ActualDimensions", "Constrain", constrain);
  // The same rule holds for the two creation values. This check must stay above loadStyle, which
  // is the first step here that changes the held space.
  for (HRESULT read : {onScreenRead, constrainRead})
    if (read != E_FAIL && FAILED(read))
      return read;
  loadStyle(xml);
  // The area goes last: it sets the width by the length.
  for (bool area : {false, true})
    for (std::size_t i = 0; i < std::size(kSpaceToolValues); ++i) {
      // The first pass takes the six lengths, the second only the area. With length 4, width 3 and
      // area 20 in matching units, the width is first set to 3 and then becomes 5, since 20 / 4 =
      // 5. In a single pass in table order the later length and width would override what the area
      // had set.
      if (!named[i] || (kSpaceToolValues[i].id == kQorSpaceArea) != area)
        continue;
      // A refused value marks the load as failed but does not stop the loop, so the remaining
      // values still reach the held space.
      if (FAILED(space->putProperty(kSpaceToolValues[i].id, CComVariant(values[i]))))
        setLoadFailed();
      addPropertyId(kSpaceToolValues[i].id);
    }
  if (SUCCEEDED(onScreenRead)) {
    mSpecifyOnScreen = onScreen != 0;
    // A number other than 0 counts as true, so 2 in the XML is held as true and saved again as 1.
    takeCreationValue(kQorSpaceSizeOnScreen, CComVariant(onScreen != 0));
  }
  if (SUCCEEDED(constrainRead)) {
    // The constraint stays a number because it names a kind of constraint, not a yes or no. It is
    // remembered here as well as on the held object, so that constrain() has a fallback.
    mConstrain = constrain;
    takeCreationValue(kQorSpaceConstrain, CComVariant(constrain));
  }
  // The area is the tool's even when the XML names none: a new space's size is.
  addPropertyId(kQorSpaceArea);
  return hr;
}

void QorToolSpace::acquirePropertyObjects()
{
  QorToolCellLayout::acquirePropertyObjects();
  CComPtr<IQorCommonResourcesService> shared;
  // Once both property objects are there the service is not asked again, which keeps the repeated
  // calls from takeCreationValue cheap.
  if ((mSpecifyOnScreenProperty && mConstrainProperty) || !qorGetCommonResources(shared, true))
    return;
  const CComBSTR spaceClass = CComBSTR::fromUtf8(QorDbSpace::desc()->name());
  const std::pair<DISPID, CComPtr<IDynamicProperty2>*> wanted[] = {
      {kQorSpaceSizeOnScreen, std::addressof(mSpecifyOnScreenProperty)},
      {kQorSpaceConstrain, std::addressof(mConstrainProperty)}};
  for (const auto& [id, property] : wanted) {
    CComPtr<IUnknown> handler;
    // Only a slot that is still empty is filled. One that stays empty, because no handler was
    // found, is tried again on the next call.
    if (!*property && shared->getPropertyHandler(spaceClass, id, &handler) == S_OK && handler)
      *property = kyComQuery<IDynamicProperty2>(handler);
  }
}

void QorToolSpace::takeCreationValue(DISPID id, const CComVariant& value)
{
  acquirePropertyObjects();
  IDynamicProperty2* property =
      id == kQorSpaceSizeOnScreen ? mSpecifyOnScreenProperty : mConstrainProperty;
  // The property object is added to the tool only when the held object accepted the value, so a
  // missing handler or a refused value adds nothing.
  if (property && mHeld && SUCCEEDED(property->SetCurrentValueData(mHeld, value)))
    addPropertyObject(property);
}

std::int32_t QorToolSpace::creationValue(DISPID id, std::int32_t named) const
{
  IDynamicProperty2* property =
      id == kQorSpaceSizeOnScreen ? mSpecifyOnScreenProperty : mConstrainProperty;
  CComVariant value, number;
  // Three things lead back to the remembered value: no property object, nothing held, or a value
  // that does not convert to an integer. If the XML gave a constraint of 2 and the handler is
  // missing, the answer is 2.
  if (!property || !mHeld || FAILED(property->GetCurrentValueData(mHeld, &value)) ||
      FAILED(VariantChangeType(&number, &value, 0, VT_I4)))
    return named;
  return number.lVal;
}

std::optional<bool> QorToolSpace::specifyOnScreen() const
{
  // The member is set only by loadFromXml. Until an XML names the value the answer is empty, and
  // saveToXml then writes no attribute for it.
  if (!mSpecifyOnScreen)
    return std::nullopt;
  // The test is against zero and not against 1, because a VARIANT true becomes -1 when it is
  // converted to an integer.
  return creationValue(kQorSpaceSizeOnScreen, *mSpecifyOnScreen ? 1 : 0) != 0;
}

std::optional<std::int32_t> QorToolSpace::constrain() const
{
  if (!mConstrain)
    return std::nullopt;
  return creationValue(kQorSpaceConstrain, *mConstrain);
}

void QorToolSpace::loadStyle(QorToolXmlAccess& xml)
{
  // Cleared first, so that an XML without a "ref" does not keep the source drawing of an earlier
  // load.
  mStyleSource.clear();
  if (std::string stored; SUCCEEDED(xml.getAttribute("Style", "ref", stored)))
    mStyleSource = qorToolStylePath(stored, true);
  std::string name;
  // An XML without a style leaves the held space's style as it is, and the load goes on.
  if (FAILED(xml.getValue("Style", name)))
    return;
  // The source read above must be in place by now, because takeStyle may have to import the style
  // from it.
  if (!takeStyle(name))
    setLoadFailed();
  addPropertyId(kQorSpaceStyleName);
}

bool QorToolSpace::takeStyle(const std::string& name)
{
  QorSpaceSettings* space = settings();
  if (!space)
    return false;
  // Success of the put is not enough: the name is read back and compared, so a style that the
  // space did not really take counts as refused.
  const auto taken = [&] {
    return SUCCEEDED(space->putTextProperty(kQorSpaceStyleName, name)) &&
           spaceToolSameName(space->textProperty(kQorSpaceStyleName), name);
  };
  // A style of that name already in the tool's drawing wins, and nothing is imported. Only when it
  // is refused, and a source drawing is known, is the style brought in and the put tried a second
  // time.
  if (taken())
    return true;
  // A style of another drawing comes into the tool's drawing before the
  // held space can use it.
  return !mStyleSource.empty() && importStyle(name) && taken();
}

bool QorToolSpace::importStyle(const std::string& name)
{
  // The import writes to the tool's drawing, so the document is locked first. The lock object
  // lives until the function returns and therefore covers the whole import.
  QorDocLockWrite lock(document());
  if (lock.lock(false) != Kymo::eOk)
    return false;
  return QorSpaceToolStyles(database()).importStyle(name, mStyleSource);
}

HRESULT QorToolSpace::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolCellLayout::saveToXml(node);
  const QorSpaceSettings* space = settings();
  if (FAILED(hr) || !space)
    return hr;
  QorToolXmlAccess xml(node, QorDbSpace::desc());
  if (const HRESULT named = saveStyle(xml); FAILED(named))
    return named;
  for (const SpaceToolValue& row : kSpaceToolValues) {
    // A flagged property is left out of the XML. On the next load its read gives E_FAIL and the
    // row is passed over, so the absence survives a save and a load.
    if (isPropertyFlagged(row.id))
      continue;
    const double value = space->realProperty(row.id);
    // row.length makes the same choice as in the load: lengths are converted to the XML's unit,
    // while the area is written as it stands. Converting on one side only would change the size
    // with each save.
    if (const HRESULT written = xml.setAttribute(row.element, row.attribute, value, row.length);
        FAILED(written))
      return written;
  }
  if (const std::optional<bool> onScreen = specifyOnScreen())
    if (const HRESULT written =
            xml.setAttribute("ActualDimensions", "SpecifyOnScreen", *onScreen ? 1 : 0);
        FAILED(written))
      return written;
  const std::optional<std::int32_t> by = constrain();
  // No constraint was named, so there is nothing to write and the save has succeeded.
  return by ? xml.setAttribute("ActualDimensions", "Constrain", *by) : S_OK;
}

HRESULT QorToolSpace::saveStyle(QorToolXmlAccess& xml)
{
  // No name is nothing to keep: a load would not read it back.
  const std::string name = settings()->textProperty(kQorSpaceStyleName);
  if (isPropertyFlagged(kQorSpaceStyleName) || name.empty())
    return S_OK;
  if (const HRESULT hr = xml.setValue("Style", name); FAILED(hr))
    return hr;
  // The source drawing goes with its name, so that the next load finds it.
  if (mStyleSource.empty())
    return S_OK;
  // A tool that sits in a catalog also records the source drawing as a file it depends on.
  if (catalogItem())
    qorSetToolDependency(catalogItem(), mStyleSource.c_str());
  // The false here is the counterpart of the true in loadStyle: the path is put into its stored
  // form when saved and turned back when loaded.
  return xml.setAttribute("Style", "ref", qorToolStylePath(mStyleSource, false));
}

HRESULT QorToolSpace::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                std::int32_t)
{
  return qorSendEdifexCommand(kSpaceToolAddCommand, document()) ? S_OK : E_FAIL;
}

HRESULT QorToolSpace::canExecute(std::int32_t value)
{
  // The base's answer is dropped on purpose of the rule that the tool may run; a missing style,
  // drawing or lock below ends the preparation and not the run.
  QorToolCellLayout::canExecute(value);
  // The downcast rests on createHeldObject being the one place that sets mHeld, and it stores a
  // QorSpaceToolHeld there. Another kind of held object would make this cast invalid.
  auto* held = static_cast<QorSpaceToolHeld*>(settings());
  QorDbSpace* space = held ? held->element() : nullptr;
  KyDbDatabase* db = database();
  if (!space || !db || isPropertyFlagged(kQorSpaceStyleName))
    return S_OK;
  // One lock covers the import and the assignment below, and it has to be taken before either of
  // them.
  QorDocLockWrite lock(document());
  if (lock.lock(false) != Kymo::eOk)
    return S_OK;
  QorSpaceToolStyles styles(db);
  std::string name, path;
  // The order matters: the reference gives the name and path, the import puts the style into this
  // drawing, and only then is there a style id in it that the space can be given.
  if (styles.getReference(*held, kQorSpaceStyleName, mStyleSource, name, path) &&
      styles.importStyle(name, path))
    styles.assignToObject(name, *space, &QorDbSpace::styleId, &QorDbSpace::setStyleId);
  return S_OK;
}

HRESULT QorToolSpace::takeDroppedProperties()
{
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  if (!drops || !settings())
    return E_FAIL;
  return drops->state() == QorToolDropMgr::kStyle ? takeDroppedStyle(*drops)
                                                  : takeSelectedSpace(*drops);
}

HRESULT QorToolSpace::takeDroppedStyle(QorToolDropMgr& drops)
{
  std::string name, source;
  const KyRxClass* cls = nullptr;
  if (FAILED(drops.getDropResult(name, source, cls)))
    return E_FAIL;
  // Set before takeStyle, which looks to this member when the tool's drawing lacks the style.
  mStyleSource = source;
  takeStyle(name);
  addPropertyId(kQorSpaceStyleName);
  return S_OK;
}

HRESULT QorToolSpace::takeSelectedSpace(QorToolDropMgr& drops)
{
  KyDbObjectId id;
  if (!findSelectedEntityOfClass(QorDbSpace::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbSpace> selected(id, KyDbOpenMode::eForRead);
  // An open that reports success but yields no object gives E_FAIL; one that could not open the
  // entity gives E_NOINTERFACE.
  if (!selected)
    return selected.status() == Kymo::eOk ? E_FAIL : E_NOINTERFACE;
  // The selected space's values, its style named in its own drawing.
  CComPtr<CComObject<QorSpaceSettings>> probe = CComObject<QorSpaceSettings>::create();
  probe->takeFrom(*selected.get());
  // The entity is closed before takeStyle, which may lock the drawing and import into it. From
  // here on the values come from the probe.
  selected.close();
  std::string file;
  drops.droppedFile(file);
  const std::string style = probe->textProperty(kQorSpaceStyleName);
  // The file is kept as source only for a style other than the reserved one. A space of style
  // "STANDARD" dropped from a file gets an empty source, since the tool's own drawing has that
  // style.
  mStyleSource = !file.empty() && !spaceToolSameName(style, kSpaceToolReservedStyle) ? file : "";
  takeStyle(style);
  addPropertyId(kQorSpaceStyleName);
  QorSpaceSettings* space = settings();
  for (DISPID copied : kSpaceToolCopied) {
    CComVariant value;
    // A value that the probe cannot give is passed over, and the tool keeps its own.
    if (FAILED(probe->getProperty(copied, &value)))
      continue;
    space->putProperty(copied, value);
    addPropertyId(copied);
  }
  return S_OK;
}

HRESULT QorToolSpace::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                         std::int32_t* extra)
{
  const HRESULT base = QorToolCellLayout::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  // Reset at each build, so that an id from an earlier menu cannot match a pick in this one. Zero
  // stands for "not on the menu".
  mPolygonCommand = mLineworkCommand = mStylesCommand = 0;
  // The && chain stops at the first failure: a kind other than 0 gets neither entry, and a failed
  // polygon entry means the linework entry is not tried.
  const bool inserted = kind == 0 &&
                        qorInsertMenuItem(menu, menu, qorEdifexText(kSpaceToolPolygonItem).c_str(),
                                          firstId, lastId, mPolygonCommand) &&
                        qorInsertMenuItem(menu, menu, qorEdifexText(kSpaceToolLineworkItem).c_str(),
                                          firstId, lastId, mLineworkCommand);
  // The styles entry comes whether or not the others could be added.
  qorInsertMenuItem(menu, menu, qorEdifexText(kSpaceToolStylesItem).c_str(), firstId, lastId,
                    mStylesCommand);
  // Only the polygon and linework entries decide the answer. The result of the styles entry is not
  // looked at, so a menu of another kind returns the base's answer.
  return inserted ? S_OK : base;
}

HRESULT QorToolSpace::onInvokeContextCommand(UINT id, HWND window)
{
  // Tested apart from the other two because this command goes to the current document, which need
  // not be the tool's.
  if (id != 0 && id == mStylesCommand) {
    qorSendEdifexCommand(kSpaceToolStylesCommand, kyDocManagerPtr()->curDocument());
    return S_OK;
  }
  // The test for 0 is needed because entries that were not inserted hold 0; without it, an id of 0
  // would match one of them.
  if (id == 0 || (id != mPolygonCommand && id != mLineworkCommand))
    return QorToolCellLayout::onInvokeContextCommand(id, window);
  // The conversion applies the tool recorded for the drawing, which brings
  // its style in itself.
  qorSendEdifexCommand(id == mPolygonCommand ? kSpaceToolPolygonCommand : kSpaceToolLineworkCommand,
                       document());
  return S_OK;
}

HRESULT QorToolSpace::styleReference(std::int32_t index, std::string& kind, std::string& source,
                                     std::string& name)
{
  const QorSpaceSettings* space = settings();
  if (!space || index != 0)
    return E_FAIL;
  kind = QorDictSpaceStyle::kName;
  // The same stored form as the "ref" attribute in the XML, not the full path that mStyleSource
  // holds.
  source = mStyleSource.empty() ? "" : qorToolStylePath(mStyleSource, false);
  // A flagged style is reported with an empty name, in step with saveStyle, which does not write
  // it.
  name = isPropertyFlagged(kQorSpaceStyleName) ? "" : space->textProperty(kQorSpaceStyleName);
  return S_OK;
}

void qorRegisterSpaceTool()
{
  qorRegisterEdifexTool<QorToolSpace>(kQorSpaceToolClass, "QorSpace ToolClass", "QorToolSpace");
}

void qorUnregisterSpaceTool()
{
  qorUnregisterEdifexTool(kQorSpaceToolClass);
}
