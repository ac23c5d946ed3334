// QorToolSpaceBoundary.cpp - the space boundary tool: its settings object
// and XML, what a selected boundary gives it, its menu entries, its stock
// tool, and the conversions it starts.
#include "QorToolSpaceBoundary.h"

#include <cmath>
#include <iterator>
#include <memory>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorClassInfoRecord.h"
#include "QorCommonResources.h"
#include "QorDbSpaceBoundary.h"
#include "QorPanelsDocReactor.h"
#include "QorSpaceAutomation.h"
#include "QorSpaceBoundaryConvert.h"
#include "QorSymbolTables.h"
#include "QorToolApply.h"
#include "QorToolCommands.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorToolXmlValues.h"
#include "QorUiPromptBoundaryCreateEx.h"

// Keeps the settings of a space boundary in a palette tool and starts the boundary commands. The
// settings fall into two tables: values of the add jig, reached through the palette's property
// objects, and the boundary's own values, reached through the settings object in mHeld. Loading,
// saving and drops walk both tables, and they fetch the property objects before the first. Menu
// picks send commands to the tool's document, while the conversion commands at the end look up the
// tool recorded for the current document and hand it to a converter.
KYRX_DEFINE_MEMBERS(QorToolSpaceBoundary, QorToolGeo, 40,
                    []() -> KyRxObject* { return new QorToolSpaceBoundary; })
QOR_CLASS_INFO(QorToolSpaceBoundary, QorToolGeo, gEdifexModule, -1, -1);

namespace {

using QorBoundaryToolHeld = QorToolHeldSettings<QorSpaceBoundarySettings, QorDbSpaceBoundary>;

enum BoundaryToolText : unsigned {
  kBoundaryToolAddCommand = 1760,
  kBoundaryToolEdgesCommand = 1527,
  kBoundaryToolSliceCommand = 1528,
  kBoundaryToolSpaceCommand = 1529,
  kBoundaryToolSliceItem = 6916,
  kBoundaryToolSpaceItem = 6917,
  kBoundaryToolLineworkItem = 6906,
};

/// The add jig's values, kept through the palette's property objects.
constexpr QorToolXmlValue kBoundaryToolJigValues[] = {
    {kQorSpaceBoundaryType, "BoundaryType", nullptr, QorToolXmlKind::kInteger},
    {kQorSpaceBoundarySegmentKind, "SegmentType", nullptr, QorToolXmlKind::kInteger},
    {kQorSpaceBoundaryToolCeiling, "CeilingCondition", nullptr, QorToolXmlKind::kInteger},
    {kQorSpaceBoundaryToolFloor, "FloorCondition", nullptr, QorToolXmlKind::kInteger},
    {kQorSpaceBoundaryOffset, "Dimensions", "BaselineOffset", QorToolXmlKind::kLength},
};

/// The boundary's own values, kept through its settings object.
constexpr QorToolXmlValue kBoundaryToolValues[] = {
    {kQorSpaceBoundaryHeight, "Dimensions", "BaseHeight", QorToolXmlKind::kLength},
    {kQorSpaceBoundaryWidth, "Dimensions", "Width", QorToolXmlKind::kLength},
    // A fraction of the width: kept whole it would lose every centred edge.
    {kQorSpaceBoundaryJustification, "Dimensions", "Justify", QorToolXmlKind::kReal},
    {kQorSpaceBoundaryManageSpaces, "Dimensions", "ManageContainedSpaces",
     QorToolXmlKind::kInteger},
    {kQorSpaceBoundaryCeilingCondition, "BoundaryConditions", "Ceiling", QorToolXmlKind::kInteger},
    {kQorSpaceBoundaryUpperExtension, "BoundaryConditions", "UpperExtension",
     QorToolXmlKind::kLength},
    {kQorSpaceBoundaryFloorCondition, "BoundaryConditions", "Floor", QorToolXmlKind::kInteger},
    {kQorSpaceBoundaryLowerExtension, "BoundaryConditions", "LowerExtension",
     QorToolXmlKind::kLength},
};

/// The value as the settings object keeps it: the manage flag a Boolean,
/// the conditions integers, the rest reals.
CComVariant boundaryToolVariant(DISPID id, double value)
{
  // The XML side works in doubles, so the flag is rebuilt by comparing with zero: 1.0 becomes true
  // and 0.0 false.
  if (id == kQorSpaceBoundaryManageSpaces)
    return CComVariant(value != 0.0);
  // The cast drops any fraction, which suits these values because they are choices and not
  // measures: 2.0 becomes the integer 2.
  if (id == kQorSpaceBoundaryCeilingCondition || id == kQorSpaceBoundaryFloorCondition ||
      id == kQorSpaceBoundaryType)
    return CComVariant(static_cast<std::int32_t>(value));
  return CComVariant(value);
}

double boundaryToolNumber(const CComVariant& value)
{
  // Booleans are handled before the general conversion, which would turn a VARIANT true into -1.
  // Here true gives 1.0, and boundaryToolVariant reads that back as true.
  if (value.vt == VT_BOOL)
    return value.boolVal ? 1.0 : 0.0;
  CComVariant number;
  // NaN stands for a value that cannot be read as a number, such as plain text, so it is not
  // mistaken for a real 0.
  if (FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
    return std::nan("");
  return number.dblVal;
}

} // namespace

QorToolSpaceBoundary::~QorToolSpaceBoundary() = default;

QorSpaceBoundarySettings* QorToolSpaceBoundary::settings() const
{
  return qorSpaceBoundarySettingsOf(mHeld);
}

bool QorToolSpaceBoundary::createHeldObject()
{
  // A tool that already holds a boundary keeps it, along with what was loaded into it.
  if (mHeld)
    return true;
  std::unique_ptr<QorDbSpaceBoundary> boundary =
      qorToolElementFromPrompt<QorUiPromptBoundaryCreateEx, QorDbSpaceBoundary>(document());
  if (!boundary)
    return false;
  // The owner is set while the boundary is still in hand; the next step moves it into the wrapper.
  qorToolOwnByCurrentSpace(*boundary, database());
  CComPtr<CComObject<QorBoundaryToolHeld>> held = CComObject<QorBoundaryToolHeld>::create();
  if (!held || FAILED(held->own(std::move(boundary))))
    return false;
  // Set last, so a failure above leaves the tool without a held object and the next call begins
  // anew.
  mHeld = held->GetUnknown();
  return true;
}

bool QorToolSpaceBoundary::releaseHeldObject()
{
  // Whether there was an object has to be noted before the pointer is cleared. After this,
  // settings() has nothing to work on until createHeldObject takes a fresh boundary from the
  // prompt.
  const bool had = mHeld != nullptr;
  mHeld = nullptr;
  return had;
}

bool QorToolSpaceBoundary::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  heldObject = mHeld;
  return mHeld != nullptr;
}

bool QorToolSpaceBoundary::entityClass(const KyRxClass*& cls)
{
  cls = QorDbSpaceBoundary::desc();
  return cls != nullptr;
}

void QorToolSpaceBoundary::acquirePropertyObjects()
{
  QorToolGeo::acquirePropertyObjects();
  // The service is needed only while one of the five is missing, so later calls from load, save
  // and drop return here.
  if (mBoundaryTypeProperty && mBaselineOffsetProperty && mSegmentTypeProperty &&
      mCeilingConditionProperty && mFloorConditionProperty)
    return;
  CComPtr<IQorCommonResourcesService> shared;
  if (!qorGetCommonResources(shared, true))
    return;
  const CComBSTR boundaryClass = CComBSTR::fromUtf8(QorDbSpaceBoundary::desc()->name());
  const std::pair<DISPID, CComPtr<IDynamicProperty2>*> wanted[] = {
      {kQorSpaceBoundaryOffset, std::addressof(mBaselineOffsetProperty)},
      {kQorSpaceBoundaryType, std::addressof(mBoundaryTypeProperty)},
      {kQorSpaceBoundarySegmentKind, std::addressof(mSegmentTypeProperty)},
      {kQorSpaceBoundaryToolCeiling, std::addressof(mCeilingConditionProperty)},
      {kQorSpaceBoundaryToolFloor, std::addressof(mFloorConditionProperty)}};
  for (const auto& [id, property] : wanted) {
    CComPtr<IUnknown> handler;
    // Slots that are already filled are left alone. A property without a handler stays null, and
    // the loops that use propertyOf skip its row.
    if (!*property && shared->getPropertyHandler(boundaryClass, id, &handler) == S_OK && handler)
      *property = kyComQuery<IDynamicProperty2>(handler);
  }
}

IDynamicProperty2* QorToolSpaceBoundary::propertyOf(DISPID id) const
{
  // The default case answers for the baseline offset. That is right as long as the ids come from
  // the jig table, whose other four rows have their own cases; a new row there needs a case here,
  // or its value would go to the offset.
  switch (id) {
  case kQorSpaceBoundaryType:
    return mBoundaryTypeProperty;
  case kQorSpaceBoundarySegmentKind:
    return mSegmentTypeProperty;
  case kQorSpaceBoundaryToolCeiling:
    return mCeilingConditionProperty;
  case kQorSpaceBoundaryToolFloor:
    return mFloorConditionProperty;
  default:
    return mBaselineOffsetProperty;
  }
}

HRESULT QorToolSpaceBoundary::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::loadFromXml(node);
  QorSpaceBoundarySettings* boundary = settings();
  if (FAILED(hr) || !boundary)
    return hr;
  // Must come before the first loop, because propertyOf only returns what has been fetched and a
  // null property would drop its row from the load.
  acquirePropertyObjects();
  QorToolXmlAccess xml(node, QorDbSpaceBoundary::desc());
  for (const QorToolXmlValue& row : kBoundaryToolJigValues) {
    double value = 0.0;
    IDynamicProperty2* property = propertyOf(row.id);
    // A row that cannot be read is passed over, whatever the failure, and the tool keeps its
    // value. This differs from the space tool, where an unusable number ends the load.
    if (!property || FAILED(qorToolXmlRead(xml, row, value)))
      continue;
    // The reader delivers a double for each kind of row. Integer rows are turned back into 32-bit
    // integers before the property object sees them, so 1.0 is passed as 1, while the offset stays
    // a real.
    const CComVariant held = row.kind == QorToolXmlKind::kInteger
                                 ? CComVariant(static_cast<std::int32_t>(value))
                                 : CComVariant(value);
    // A refused value marks the load as failed, yet the property is still added below and the
    // remaining rows are still read.
    if (FAILED(property->SetCurrentValueData(mHeld, held)))
      setLoadFailed();
    addPropertyObject(property);
  }
  for (const QorToolXmlValue& row : kBoundaryToolValues) {
    double value = 0.0;
    if (FAILED(qorToolXmlRead(xml, row, value)))
      continue;
    // The boundary's own values go through boundaryToolVariant, since the settings object wants a
    // Boolean, integers and reals, not one type for all.
    if (FAILED(boundary->putProperty(row.id, boundaryToolVariant(row.id, value))))
      setLoadFailed();
    addPropertyId(row.id);
  }
  return hr;
}

HRESULT QorToolSpaceBoundary::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::saveToXml(node);
  QorSpaceBoundarySettings* boundary = settings();
  if (FAILED(hr) || !boundary)
    return hr;
  acquirePropertyObjects();
  QorToolXmlAccess xml(node, QorDbSpaceBoundary::desc());
  for (const QorToolXmlValue& row : kBoundaryToolJigValues) {
    IDynamicProperty2* property = propertyOf(row.id);
    CComVariant value;
    // A flagged property, or one whose value cannot be had, is left out of the XML, and the next
    // load then finds no value for it.
    if (!property || isPropertyObjectFlagged(property) ||
        FAILED(property->GetCurrentValueData(mHeld, &value)))
      continue;
    // Integers, Booleans and reals are brought to a double first, as the writer takes one number
    // for each row; row.kind then tells it how to store that number. A failed write ends the save,
    // with the earlier rows already in the node.
    if (const HRESULT written = qorToolXmlWrite(xml, row, boundaryToolNumber(value));
        FAILED(written))
      return written;
  }
  for (const QorToolXmlValue& row : kBoundaryToolValues) {
    CComVariant value;
    // These rows are flagged by property id, whereas the jig rows above are flagged by property
    // object, so the two checks cannot be exchanged.
    if (isPropertyFlagged(row.id) || FAILED(boundary->getProperty(row.id, &value)))
      continue;
    if (const HRESULT written = qorToolXmlWrite(xml, row, boundaryToolNumber(value));
        FAILED(written))
      return written;
  }
  return hr;
}

HRESULT QorToolSpaceBoundary::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                        std::int32_t)
{
  return qorSendEdifexCommand(kBoundaryToolAddCommand, document()) ? S_OK : E_FAIL;
}

HRESULT QorToolSpaceBoundary::takeDroppedProperties()
{
  QorSpaceBoundarySettings* boundary = settings();
  KyDbObjectId id;
  // Both are needed: a held boundary to receive the values and a selected boundary to give them.
  if (!boundary || !findSelectedEntityOfClass(QorDbSpaceBoundary::desc(), id))
    return E_FAIL;
  const KyDbOpenGuard<QorDbSpaceBoundary> selected(id, KyDbOpenMode::eForRead);
  if (!selected)
    return E_FAIL;
  const CComPtr<CComObject<QorSpaceBoundarySettings>> probe =
      CComObject<QorSpaceBoundarySettings>::create();
  // The probe is a second settings object, used to read the selected boundary through the same
  // property ids that the tool's own object takes.
  probe->takeFrom(*selected.get());
  acquirePropertyObjects();
  // The jig values are not read from the selected boundary. Each is set to the zero of its kind,
  // integer 0 for four rows and 0.0 for the baseline offset, and it is carried by the tool only if
  // the property object took it.
  for (const QorToolXmlValue& row : kBoundaryToolJigValues)
    if (IDynamicProperty2* property = propertyOf(row.id);
        property && SUCCEEDED(property->SetCurrentValueData(
                        mHeld, row.kind == QorToolXmlKind::kInteger ? CComVariant(std::int32_t(0))
                                                                    : CComVariant(0.0))))
      addPropertyObject(property);
  for (const QorToolXmlValue& row : kBoundaryToolValues) {
    CComVariant value;
    // The id is added only when the value was both read and accepted; otherwise the tool keeps its
    // former value for that row.
    if (SUCCEEDED(probe->getProperty(row.id, &value)) &&
        SUCCEEDED(boundary->putProperty(row.id, value)))
      addPropertyId(row.id);
  }
  return S_OK;
}

HRESULT QorToolSpaceBoundary::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId,
                                                 UINT lastId, std::int32_t* extra)
{
  const HRESULT base = QorToolGeo::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  // Cleared before the menu kind is looked at, so that after any build an id of 0 means that the
  // entry is not on the menu.
  mSliceCommand = mSpaceCommand = mLineworkCommand = 0;
  if (kind != 0)
    return base;
  const std::pair<unsigned, UINT*> items[] = {{kBoundaryToolSliceItem, &mSliceCommand},
                                              {kBoundaryToolSpaceItem, &mSpaceCommand},
                                              {kBoundaryToolLineworkItem, &mLineworkCommand}};
  // The entries go in as listed and the first failure ends the loop. If the second fails, the
  // slice entry stays on the menu and still answers, the linework id stays 0, and the base's
  // answer is returned.
  for (const auto& [text, id] : items)
    if (!qorInsertMenuItem(menu, menu, qorEdifexText(text).c_str(), firstId, lastId, *id))
      return base;
  return S_OK;
}

HRESULT QorToolSpaceBoundary::onInvokeContextCommand(UINT id, HWND window)
{
  const std::pair<UINT, unsigned> commands[] = {{mSliceCommand, kBoundaryToolSliceCommand},
                                                {mSpaceCommand, kBoundaryToolSpaceCommand},
                                                {mLineworkCommand, kBoundaryToolEdgesCommand}};
  // An entry that was not inserted has the id 0, so a pick with id 0 must not be compared with it;
  // such a pick goes to the base.
  for (const auto& [item, command] : commands)
    if (id != 0 && id == item) {
      // Whether the command could be sent does not change the answer: the pick was one of this
      // tool's and counts as handled.
      qorSendEdifexCommand(command, document());
      return S_OK;
    }
  return QorToolGeo::onInvokeContextCommand(id, window);
}

void qorRegisterSpaceBoundaryTool()
{
  qorRegisterEdifexTool<QorToolSpaceBoundary>(kQorSpaceBoundaryToolClass,
                                              "QorSpaceBoundary ToolClass", "QorToolSpaceBoundary");
}

void qorUnregisterSpaceBoundaryTool()
{
  // The class id must be the one used at registration, as it is all that identifies the tool here.
  qorUnregisterEdifexTool(kQorSpaceBoundaryToolClass);
}

namespace {

/// The conversion with the boundary tool that the current drawing recorded.
void boundaryToolConvert(void (*convert)(QorToolBase*))
{
  QorPanelsDocReactor* map = qorToolDocuments();
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  CComPtr<IUnknown> recorded;
  // Without a current document or a recorded tool there is nothing to convert with, and the
  // command ends quietly.
  if (!map || !document || FAILED(map->getPendingTool(document, &recorded)) || !recorded)
    return;
  // The recorded tool may be of another kind; the cast then gives null and nothing is converted.
  // The recorded pointer holds its reference until the function returns, so the tool outlives the
  // conversion.
  if (auto* tool = dynamic_cast<QorToolSpaceBoundary*>(qorToolOf(recorded)))
    convert(tool);
}

} // namespace

void qorSpaceBoundaryToolToEdgesCommand()
{
  boundaryToolConvert(&qorConvertLineworkToBoundaries);
}

void qorSpaceBoundaryToolToSliceCommand()
{
  boundaryToolConvert(&qorConvertSlicesToBoundaries);
}

void qorSpaceBoundaryToolToSpaceCommand()
{
  boundaryToolConvert(&qorConvertSpacesToBoundary);
}
