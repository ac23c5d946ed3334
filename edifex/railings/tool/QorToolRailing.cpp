// QorToolRailing.cpp - the railing tool: its settings object and XML, the
// style it brings along, what a drop gives it, its menu entries and its
// stock tool.
#include "QorToolRailing.h"

#include <memory>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDbDatabase.h"
#include "QorClassInfoRecord.h"
#include "QorClassPropertyHandler.h"
#include "QorDbRailing.h"
#include "QorDict.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorPanelsServices.h"
#include "QorRailingAnchors.h"
#include "QorRailingAutomation.h"
#include "QorSymbolTables.h"
#include "QorToolCommands.h"
#include "QorToolDropMgr.h"
#include "QorToolHeldSettings.h"
#include "QorToolMenuItems.h"
#include "QorToolPromptElement.h"
#include "QorToolRegistration.h"
#include "QorToolStyleHandler.h"
#include "QorToolXmlAccess.h"
#include "QorToolXmlValues.h"
#include "QorUiPromptRailingCreateEx.h"

// Keeps a railing's style and placement in one settings object, mHeld, and moves them between that
// object, the tool's XML and what is dropped on the tool. createHeldObject has to fill mHeld
// first: loading, saving and taking a drop stop early without it. Placement values pass through
// the palette properties in mPlacement, which acquirePropertyObjects looks up before they are
// used, while the style goes through takeStyle with mStyleSource as its drawing. Running the tool
// and its own menu entries only send commands.
KYRX_DEFINE_MEMBERS(QorToolRailing, QorToolGeo, 40,
                    []() -> KyRxObject* { return new QorToolRailing; })
QOR_CLASS_INFO(QorToolRailing, QorToolGeo, gEdifexModule, -1, -1);

namespace {

/// The settings a railing tool holds: the add prompt's kind.
using QorRailingToolHeld =
    QorToolHeldSettings<QorToolLentSettings<QorRailingCreateSettings, QorDbRailing>, QorDbRailing>;
using QorRailingToolStyles = QorToolStyleHandler<QorDictRailingStyle, QorDbRailing>;

// The command values go to qorSendEdifexCommand, the item values to qorEdifexText.
enum RailingToolText : unsigned {
  kRailingToolAddCommand = 1654,
  kRailingToolLineworkCommand = 1523,
  kRailingToolStylesCommand = 1670,
  kRailingToolLineworkItem = 6919,
  kRailingToolStylesItem = 6897,
};

/// The creation values in the XML, by the tool's slots: "Automatic" is kept
/// as an integer, any value but 0 meaning on.
constexpr QorToolXmlValue kRailingToolPlacementRows[QorToolRailing::kPlacementCount] = {
    {kQorRailingAttachMode, "Location", "AttachedTo", QorToolXmlKind::kInteger},
    {kQorRailingStairOffset, "Location", "SideOffset", QorToolXmlKind::kLength},
    {kQorRailingAutomaticPlacement, "Location", "Automatic", QorToolXmlKind::kInteger},
};

// The XML reader gives a double whatever the value is, so the variant type is chosen here. An
// attach mode of 2.0 becomes the 32-bit integer 2, an automatic value of 1.0 or -1.0 becomes a
// true boolean, and the offset stays a double.
CComVariant railingToolVariant(QorToolRailing::Placement value, double number)
{
  switch (value) {
  case QorToolRailing::kAttachMode:
    return CComVariant(static_cast<std::int32_t>(number));
  case QorToolRailing::kAutomatic:
    return CComVariant(number != 0.0);
  default:
    return CComVariant(number);
  }
}

} // namespace

QorToolRailing::~QorToolRailing() = default;

// Null stands for no settings object; the methods that use the result test it first.
QorRailingCreateSettings* QorToolRailing::settings() const
{
  return qorAutomationObjectOf<QorRailingCreateSettings>(mHeld);
}

bool QorToolRailing::createHeldObject()
{
  // A second call keeps the object there is, with the values already loaded or dropped into it.
  if (mHeld)
    return true;
  CComPtr<CComObject<QorRailingToolHeld>> held = CComObject<QorRailingToolHeld>::create();
  if (!held)
    return false;
  // These stand in until the prompt's callback below overwrites them.
  int attach = kQorRailingFree;
  bool automatic = false;
  double offset = 0.0;
  bool hasOffset = false;
  std::unique_ptr<QorDbRailing> railing =
      qorToolElementFromPrompt<QorUiPromptRailingCreateEx, QorDbRailing>(
          document(), [&](const QorUiPromptRailingCreateEx& prompt) {
            attach = prompt.attachMode();
            automatic = prompt.automaticPlacement();
            // Only a result of 0 comes with an offset. After any other result the settings keep
            // the offset they have, instead of being given the 0.0 above.
            hasOffset = prompt.stairOffsetProperty(offset) == 0;
          });
  if (!railing)
    return false;
  // Owned by the tool's current space, the railing names its style from that drawing.
  qorToolOwnByCurrentSpace(*railing, database());
  // Taken before the move empties `railing`. Only the pointer changes hands, not the object, so
  // takeFrom can still read the railing through `start` once own has succeeded.
  const QorDbRailing& start = *railing;
  if (FAILED(held->own(std::move(railing))))
    return false;
  // The prompt's values are set after takeFrom, so that they have the last word over what it
  // copies from the railing.
  held->takeFrom(start, database());
  held->setCreationValue(kQorRailingAttachMode, attach);
  held->setCreationValue(kQorRailingAutomaticPlacement, automatic ? 1.0 : 0.0);
  if (hasOffset)
    held->setCreationValue(kQorRailingStairOffset, offset);
  // Set last, so a failure above leaves mHeld empty and the next call starts afresh. The
  // assignment adds the tool's own reference before the local one goes.
  mHeld = held->GetUnknown();
  return true;
}

// Tells whether there was an object to let go, so a second call in a row returns false. The
// palette properties and mStyleSource stay with the tool.
bool QorToolRailing::releaseHeldObject()
{
  const bool held = mHeld != nullptr;
  mHeld.Release();
  return held;
}

// The caller gets a reference of its own, which stays valid after releaseHeldObject. With nothing
// held its pointer is cleared and the result is false.
bool QorToolRailing::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  heldObject = mHeld;
  return mHeld != nullptr;
}

bool QorToolRailing::entityClass(const KyRxClass*& cls)
{
  cls = QorDbRailing::desc();
  return cls != nullptr;
}

void QorToolRailing::acquirePropertyObjects()
{
  QorToolGeo::acquirePropertyObjects();
  // The loop index is both the Placement value and the row, so kRailingToolPlacementRows has to
  // keep the enum's order: index 1 is kStairOffset and the row of kQorRailingStairOffset. A slot
  // that is still null is looked up again on the next call.
  for (int i = 0; i < kPlacementCount; ++i)
    if (!mPlacement[i])
      mPlacement[i] =
          qorClassPropertyHandler(QorDbRailing::desc(), kRailingToolPlacementRows[i].id);
}

HRESULT QorToolRailing::loadFromXml(pugi::xml_node node)
{
  // The base part loads first, and its result is what the caller gets even when there is no
  // settings object to fill.
  const HRESULT hr = QorToolGeo::loadFromXml(node);
  if (FAILED(hr) || !settings())
    return hr;
  // takePlacement silently drops a value whose slot in mPlacement is null, so the lookup has to
  // come before the loop below.
  acquirePropertyObjects();
  QorToolXmlAccess xml(node, QorDbRailing::desc());
  qorToolLoadStyle(*this, xml, "Style", kQorRailingStyleName, mStyleSource,
                   [this](const std::string& name, const std::string& source) {
                     // Loading gives the style to the railing the same way a drop does, through
                     // takeStyle.
                     return takeStyle(name, source);
                   });
  // A value the settings refuse (an attach mode of 7) leaves theirs, not carried.
  for (int i = 0; i < kPlacementCount; ++i) {
    // A value that can't be read is skipped and the settings keep theirs. An "Automatic" of 1 is
    // read as 1.0, turned into a true boolean and given to mPlacement[2].
    double value = 0.0;
    if (SUCCEEDED(qorToolXmlRead(xml, kRailingToolPlacementRows[i], value)))
      takePlacement(static_cast<Placement>(i),
                    railingToolVariant(static_cast<Placement>(i), value));
  }
  return hr;
}

bool QorToolRailing::takeStyle(const std::string& name, const std::string& source)
{
  QorRailingCreateSettings* railing = settings();
  return railing && qorToolTakeImportedStyle<QorRailingToolStyles>(
                        *this, *railing, kQorRailingStyleName, name, source);
}

void QorToolRailing::takePlacement(Placement value, const CComVariant& variant)
{
  // Nothing is reported back: with no property, or with a value it refuses, the tool does not add
  // the property to those it carries.
  IDynamicProperty2* property = mPlacement[value];
  if (property && SUCCEEDED(property->SetCurrentValueData(mHeld, variant)))
    addPropertyObject(property);
}

HRESULT QorToolRailing::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::saveToXml(node);
  const QorRailingCreateSettings* railing = settings();
  if (FAILED(hr) || !railing)
    return hr;
  // The loop below skips a null slot, so without this lookup a placement value could be left out
  // of the XML.
  acquirePropertyObjects();
  QorToolXmlAccess xml(node, QorDbRailing::desc());
  if (const HRESULT named =
          qorToolSaveStyle(*this, xml, "Style", kQorRailingStyleName,
                           railing->textProperty(kQorRailingStyleName), mStyleSource);
      FAILED(named))
    return named;
  for (int i = 0; i < kPlacementCount; ++i) {
    // A value is left out when its property is missing or flagged, or when its current value can't
    // be read or turned into a number.
    IDynamicProperty2* property = mPlacement[i];
    // Two variants, because the value is converted to a double for the writer. A boolean true is
    // -1 in a variant, so it arrives as -1.0, which loading takes as on like any other value but
    // 0.
    CComVariant value, number;
    if (!property || isPropertyObjectFlagged(property) ||
        FAILED(property->GetCurrentValueData(mHeld, &value)) ||
        FAILED(VariantChangeType(&number, &value, 0, VT_R8)))
      continue;
    // The first failed write ends the save with its error; what was written before it stays in the
    // node.
    if (const HRESULT written = qorToolXmlWrite(xml, kRailingToolPlacementRows[i], number.dblVal);
        FAILED(written))
      return written;
  }
  return hr;
}

HRESULT QorToolRailing::onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t,
                                  std::int32_t)
{
  // None of the tool's values go along with the command. S_OK says that the command was sent, not
  // that a railing was made.
  return qorSendEdifexCommand(kRailingToolAddCommand, document()) ? S_OK : E_FAIL;
}

HRESULT QorToolRailing::canExecute(std::int32_t value)
{
  // Called for what the base does; its answer is not used, as the result here is S_OK in any case.
  QorToolGeo::canExecute(value);
  // Asks for the full held type instead of settings(), because element() is needed to reach the
  // railing that gets the style.
  auto* held = qorAutomationObjectOf<QorRailingToolHeld>(mHeld);
  if (QorDbRailing* railing = held ? held->element() : nullptr)
    qorToolPrepareStyle<QorRailingToolStyles>(*this, *held, kQorRailingStyleName, *railing,
                                              mStyleSource);
  return S_OK;
}

HRESULT QorToolRailing::takeDroppedProperties()
{
  const QorPanelsServices* services = QorPanelsServices::existingInstance();
  QorToolDropMgr* drops = services ? services->toolDropMgr() : nullptr;
  if (!drops || !settings())
    return E_FAIL;
  // Needed before a dropped railing's placement, which goes through mPlacement.
  acquirePropertyObjects();
  // Any state other than a dropped style is taken as a railing, which is then looked for in the
  // selection.
  return drops->state() == QorToolDropMgr::kStyle ? takeDroppedStyle(*drops)
                                                  : takeDroppedRailing(*drops);
}

HRESULT QorToolRailing::takeDroppedStyle(QorToolDropMgr& drops)
{
  std::string name, source;
  const KyRxClass* cls = nullptr;
  if (FAILED(drops.getDropResult(name, source, cls)))
    return E_FAIL;
  // A style with no drawing of its own keeps the one the tool named.
  if (!source.empty())
    mStyleSource = source;
  // Passes mStyleSource and not `source`, so that the drawing kept from before is used when the
  // drop names none.
  takeStyle(name, mStyleSource);
  addPropertyId(kQorRailingStyleName);
  return S_OK;
}

HRESULT QorToolRailing::takeDroppedRailing(QorToolDropMgr& drops)
{
  KyDbObjectId id;
  if (!findSelectedEntityOfClass(QorDbRailing::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbRailing> dropped(id, KyDbOpenMode::eForRead);
  // An open that reports success without giving a railing is a plain failure; any other status is
  // answered with E_NOINTERFACE.
  if (!dropped)
    return dropped.status() == Kymo::eOk ? E_FAIL : E_NOINTERFACE;
  // The style id belongs to the dropped railing's drawing, so its name is looked up there and not
  // in the tool's drawing.
  QorDictRailingStyle styles(id.database());
  const std::string name = qorRecordName(styles, dropped->styleId());
  const KyDbObjectId anchorId = dropped->anchorId();
  // The name and the anchor id are copied out by now. The railing is closed before the style is
  // taken and the anchor opened.
  dropped.close();
  std::string file;
  drops.droppedFile(file);
  // The standard style is in every drawing: it names no drawing to bring it from.
  if (!name.empty()) {
    // Without a dropped file, or with a standard style, the drawing the tool named before stays in
    // mStyleSource.
    if (!file.empty() && !QorDict::isStandardName(name))
      mStyleSource = file;
    takeStyle(name, mStyleSource);
    addPropertyId(kQorRailingStyleName);
  }
  // Without an anchor the tool's placement stays as it was.
  if (anchorId.isNull())
    return S_OK;
  KyDbOpenGuard<QorDbAnchorRailingToStair> stair(anchorId, KyDbOpenMode::eForRead);
  // An anchor that can't be opened as one to a stair makes the attach mode free; offset and
  // automatic placement stay as they were.
  if (!stair) {
    takePlacement(kAttachMode, CComVariant(std::int32_t(kQorRailingFree)));
    return S_OK;
  }
  // A negative flight index stands for the whole stair: -1 gives kQorRailingOnStair, while 0, the
  // first index, gives kQorRailingOnFlight.
  const bool whole = stair->flightIndex() < 0;
  takePlacement(kStairOffset, CComVariant(stair->sideOffset()));
  takePlacement(kAttachMode,
                CComVariant(std::int32_t(whole ? kQorRailingOnStair : kQorRailingOnFlight)));
  takePlacement(kAutomatic, CComVariant(stair->automaticPlacement()));
  return S_OK;
}

HRESULT QorToolRailing::onBuildContextMenu(std::int32_t kind, HMENU menu, UINT firstId, UINT lastId,
                                           std::int32_t* extra)
{
  HRESULT hr = QorToolGeo::onBuildContextMenu(kind, menu, firstId, lastId, extra);
  if (kind != 0)
    return hr;
  // Cleared so that an entry that isn't inserted this time doesn't keep the id of an earlier menu.
  mLineworkCommand = mStylesCommand = 0;
  HMENU entity = entitySubmenu() ? entitySubmenu() : menu;
  // Only this entry turns the result into S_OK; the styles entry below leaves it alone.
  if (qorInsertMenuItem(menu, entity, qorEdifexText(kRailingToolLineworkItem).c_str(), firstId,
                        lastId, mLineworkCommand))
    hr = S_OK;
  qorInsertMenuItem(menu, menu, qorEdifexText(kRailingToolStylesItem).c_str(), firstId, lastId,
                    mStylesCommand);
  return hr;
}

HRESULT QorToolRailing::onInvokeContextCommand(UINT id, HWND window)
{
  // An id of 0 marks an entry that was not inserted, so 0 must not match it.
  if (id != 0 && id == mLineworkCommand) {
    // The conversion finds this tool as the drawing's and applies it.
    qorSendEdifexCommand(kRailingToolLineworkCommand, document());
    return S_OK;
  }
  if (id != 0 && id == mStylesCommand) {
    // Goes to the current document, unlike the entry above, which goes to the tool's own.
    qorSendEdifexCommand(kRailingToolStylesCommand, kyDocManagerPtr()->curDocument());
    return S_OK;
  }
  return QorToolGeo::onInvokeContextCommand(id, window);
}

HRESULT QorToolRailing::styleReference(std::int32_t index, std::string& kind, std::string& source,
                                       std::string& name)
{
  const QorRailingCreateSettings* railing = settings();
  // Index 0 is the one reference there is, as styleReferenceCount returns 1.
  if (!railing || index != 0)
    return E_FAIL;
  kind = QorDictRailingStyle::kName;
  // A style on the web has no drawing here to bring it from.
  source = mStyleSource.empty() || qorIsContentUrl(mStyleSource.c_str())
               ? ""
               : qorToolStylePath(mStyleSource, false);
  // A flagged style gives an empty name, while kind and source are still filled in.
  name = isPropertyFlagged(kQorRailingStyleName) ? "" : railing->textProperty(kQorRailingStyleName);
  return S_OK;
}

void qorRegisterRailingTool()
{
  qorRegisterEdifexTool<QorToolRailing>(kQorRailingToolClass, "QorRailing ToolClass",
                                        "QorToolRailing");
}

// Uses the class id the tool was registered with; the two have to stay the same.
void qorUnregisterRailingTool()
{
  qorUnregisterEdifexTool(kQorRailingToolClass);
}
