// QorRailingAutomation.cpp - the railing's and its stair anchor's property
// tables, their refusals and the exchange of values with them.
#include "QorRailingAutomation.h"

#include <cmath>
#include <tuple>

#include "KyComRegistry.h"
#include "QorBoundSettings.h"
#include "QorCreationProperty.h"
#include "QorDbRailing.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorRailingAnchors.h"

// Keeps the property tables of a railing and of its stair anchor, and the settings objects that
// carry those values to and from the database objects. A settings object starts from the defaults
// of a fresh anchor record, is filled by takeFrom and written back by applyTo, while validate
// judges single values without a stair at hand. The railing's settings also answer as plain
// numbers, for the creation properties registered at the end. Settings linked to a railing pass a
// style name on at once, and a flag keeps their own refilling from being taken for an edit.
const QorAutomationClass& qorRailingAutomationClass()
{
  static const QorAutomationClass cls(
      {0xE7B8C408, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {0xE7B8C407, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {{kQorRailingStyleName, "StyleName", VT_BSTR},
       {kQorRailingAttachMode, "AttachMode", VT_I4},
       {kQorRailingStairOffset, "StairOffset", VT_R8},
       {kQorRailingAutomaticPlacement, "AutomaticPlacement", VT_BOOL}});
  return cls;
}

const QorAutomationClass& qorAnchorRailingToStairAutomationClass()
{
  // The offset and placement ids are the ones the railing's table uses, though the offset goes by
  // "Offset" here and "StairOffset" there. isAutomaticPlacement can therefore read either settings
  // object.
  static const QorAutomationClass cls(
      {0xE7B8C47E, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {0xE7B8C47D, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {{kQorAnchorRailingFlightIndex, "FlightIndex", VT_I4},
       {kQorAnchorRailingSide, "Side", VT_I4},
       {kQorRailingStairOffset, "Offset", VT_R8},
       {kQorAnchorRailingStartOffset, "StartOffset", VT_R8},
       {kQorAnchorRailingEndOffset, "EndOffset", VT_R8},
       {kQorRailingAutomaticPlacement, "AutomaticPlacement", VT_BOOL}});
  return cls;
}

// Must stay the id under which qorRegisterRailingAutomation registers the class, as both take it
// from the same table.
Kymo::ErrorStatus QorDbRailing::getClassID(GUID& classId) const
{
  classId = qorRailingAutomationClass().classId();
  return Kymo::eOk;
}

namespace {

// The status of getProperty is dropped and callers read a union member directly, so `id` must be
// in the object's table with the type the caller reads: lVal for VT_I4, boolVal for VT_BOOL.
CComVariant railingProperty(const QorAutomationObject& settings, DISPID id)
{
  CComVariant value;
  settings.getProperty(id, &value);
  return value;
}

/// A railing not yet appended names its styles from the drawing of its owner.
KyDbDatabase* railingDatabase(const QorDbRailing& railing)
{
  return railing.database() ? railing.database() : railing.ownerId().database();
}

bool isAutomaticPlacement(const QorAutomationObject& settings)
{
  // VARIANT_TRUE is -1, not 1, so the test is against VARIANT_FALSE.
  return railingProperty(settings, kQorRailingAutomaticPlacement).boolVal != VARIANT_FALSE;
}

} // namespace

QorRailingPaletteSettings::QorRailingPaletteSettings()
    : QorAutomationObject(qorRailingAutomationClass())
{
  // A default record supplies the values, so a new settings object and a new anchor agree: offset
  // 50.0, automatic placement on. The mode starts as free and no style name is put.
  const QorRailingStairAnchorData anchor;
  putProperty(kQorRailingAttachMode, CComVariant(std::int32_t(kQorRailingFree)));
  putProperty(kQorRailingStairOffset, CComVariant(anchor.sideOffset));
  putProperty(kQorRailingAutomaticPlacement, CComVariant(anchor.automaticPlacement != 0));
}

HRESULT QorRailingPaletteSettings::validate(DISPID id, const VARIANT& value) const
{
  // A range test, so it relies on the modes being numbered from free up to one flight without
  // gaps.
  if (id == kQorRailingAttachMode)
    return value.lVal >= kQorRailingFree && value.lVal <= kQorRailingOnFlight ? S_OK : E_INVALIDARG;
  // Infinities and NaN are refused, but a negative offset such as -25.0 passes.
  if (id == kQorRailingStairOffset)
    return std::isfinite(value.dblVal) ? S_OK : E_INVALIDARG;
  return S_OK;
}

void QorRailingPaletteSettings::takeFrom(const QorDbRailing& railing)
{
  QorDictRailingStyle styles(railingDatabase(railing));
  putTextProperty(kQorRailingStyleName, qorRecordName(styles, railing.styleId()));
  QorDbAnchorRailingToStair* anchor = nullptr;
  // A railing without an anchor, or with one that can't be opened as a stair anchor, shows as
  // free. The offset and placement keep the values they had.
  if (railing.anchorId().isNull() ||
      QorDbAnchorRailingToStair::open(anchor, railing.anchorId(), KyDbOpenMode::eForRead) !=
          Kymo::eOk) {
    putProperty(kQorRailingAttachMode, CComVariant(std::int32_t(kQorRailingFree)));
    return;
  }
  // Index -1 reads as the whole stair, 0 or 2 as one flight. The index itself is not kept here,
  // which is why applyTo asks the anchor for it.
  const bool whole = anchor->flightIndex() == QorRailingStairAnchorData::kWholeStair;
  putProperty(kQorRailingAttachMode,
              CComVariant(std::int32_t(whole ? kQorRailingOnStair : kQorRailingOnFlight)));
  putProperty(kQorRailingStairOffset, CComVariant(anchor->sideOffset()));
  putProperty(kQorRailingAutomaticPlacement, CComVariant(anchor->automaticPlacement()));
  // Pairs with the open above; the early return needs no close because nothing was opened there.
  anchor->close();
}

// Hands over the style alone; mode, offset and placement belong to the anchor and go through the
// other overload.
Kymo::ErrorStatus QorRailingPaletteSettings::applyTo(QorDbRailing& railing) const
{
  KyDbObjectId style;
  if (auto es = qorRecordNamed<QorDictRailingStyle>(railingDatabase(railing),
                                                    textProperty(kQorRailingStyleName), style);
      es != Kymo::eOk)
    return es;
  // A lookup that succeeds without finding an id leaves the railing's style as it is.
  return style.isNull() ? Kymo::eOk : railing.setStyleId(style);
}

Kymo::ErrorStatus QorRailingPaletteSettings::applyTo(QorDbAnchorRailingToStair& anchor) const
{
  // The whole stair is every flight in turn; one flight is the first unless
  // the anchor names one already.
  const int mode = railingProperty(*this, kQorRailingAttachMode).lVal;
  // With one flight chosen, an anchor on flight 2 stays on 2 and one on the whole stair (-1) goes
  // to 0. Free mode changes no index.
  int flight = anchor.flightIndex();
  if (mode == kQorRailingOnStair)
    flight = QorRailingStairAnchorData::kWholeStair;
  else if (mode == kQorRailingOnFlight && flight == QorRailingStairAnchorData::kWholeStair)
    flight = 0;
  if (flight != anchor.flightIndex()) {
    if (auto es = anchor.setFlightIndex(flight); es != Kymo::eOk)
      return es;
  }
  // These settings hold only the side offset, so the anchor's own start and end offsets are passed
  // back unchanged. If this is refused, a flight set above stays set.
  if (auto es = anchor.setOffsets(realProperty(kQorRailingStairOffset), anchor.startOffset(),
                                  anchor.endOffset());
      es != Kymo::eOk)
    return es;
  return anchor.setAutomaticPlacement(isAutomaticPlacement(*this));
}

double QorRailingPaletteSettings::creationValue(DISPID id) const
{
  if (id == kQorRailingAutomaticPlacement)
    return isAutomaticPlacement(*this) ? 1.0 : 0.0;
  return realProperty(id);
}

// The way back from creationValue: a nonzero number turns placement on, and the mode must be
// whole, so 1.5 is refused rather than cut to 1. A style name has no numeric form, so its id is
// refused.
HRESULT QorRailingPaletteSettings::setCreationValue(DISPID id, double value)
{
  if (id == kQorRailingAutomaticPlacement)
    return putProperty(id, CComVariant(value != 0.0));
  if (id == kQorRailingAttachMode)
    return value == std::floor(value) ? putProperty(id, CComVariant(std::int32_t(value)))
                                      : E_INVALIDARG;
  return id == kQorRailingStairOffset ? putProperty(id, CComVariant(value)) : E_INVALIDARG;
}

QorRailingPaletteSettings* qorRailingSettingsOf(IUnknown* object)
{
  return qorAutomationObjectOf<QorRailingPaletteSettings>(object);
}

namespace {

/// One creation property of the railing class: its value is the settings
/// object's own, so each command has its own.
class QorRailingCreationProperty
    : public QorCreationProperty<QorRailingPaletteSettings, &qorRailingSettingsOf> {
public:
  QorRailingCreationProperty(DISPID id, const char* name, VARTYPE type)
      : QorCreationProperty(id, name, "Anchor", type,
                            {0, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}})
  {
  }
};

// Registering and unregistering must reach the same set, which is built at the first call.
QorCreationPropertySet& railingCreationProperties()
{
  static QorCreationPropertySet properties;
  return properties;
}

/// Settings that stand for a railing (of a drawing, or one not yet
/// appended): a style name put on them goes to the railing at once; one the
/// railing's drawing lacks puts the settings back to the railing's.
class QorRailingLinkedSettings : public QorRailingPaletteSettings {
public:
  HRESULT attachObject(KyDbObject* object) override
  {
    QorDbRailing* railing = object ? QorDbRailing::cast(object) : nullptr;
    if (!railing)
      return E_INVALIDARG;
    holdObject(railing);
    // When a second railing is attached, mRailing still points to the first while takeFrom runs.
    // The flag stops changed from giving the new railing's style name to the old one.
    mTaking = true;
    takeFrom(*railing);
    mTaking = false;
    mRailing = railing;
    return S_OK;
  }
  HRESULT detachObject() override
  {
    // Cleared before the hold is given up, so changed has no railing to write to from here on.
    mRailing = nullptr;
    holdObject(nullptr);
    return S_OK;
  }

protected:
  void changed(DISPID id) override
  {
    // The order matters: applyTo does the writing and runs only after the cheaper tests have let a
    // real style edit through. Passing this line means the railing refused the name.
    if (!mRailing || mTaking || id != kQorRailingStyleName || applyTo(*mRailing) == Kymo::eOk)
      return;
    // takeFrom puts the style name again, which would otherwise come back here as a new edit. It
    // refills the mode too, and offset and placement when there is a stair anchor.
    mTaking = true;
    takeFrom(*mRailing);
    mTaking = false;
  }

private:
  // A plain pointer, set from attachObject until detachObject.
  QorDbRailing* mRailing = nullptr;
  bool mTaking = false;
};

} // namespace

void qorRegisterRailingAutomation()
{
  // No row for the style name, since creation values are numbers. Two names differ from the
  // railing's table: "AttachedTo" and "Automatic".
  const std::tuple<DISPID, const char*, VARTYPE> rows[] = {
      {kQorRailingAttachMode, "AttachedTo", VT_I4},
      {kQorRailingStairOffset, "StairOffset", VT_R8},
      {kQorRailingAutomaticPlacement, "Automatic", VT_BOOL}};
  for (const auto& [id, name, type] : rows)
    railingCreationProperties().add(
        QorDbRailing::desc(), id, CComObject<QorRailingCreationProperty>::create(id, name, type).p);
  // Each request makes a new object, and the caller's reference is the one QueryInterface gives.
  kyComRegisterClass(qorRailingAutomationClass().classId(), "", [](REFIID iid, void** out) {
    return CComObject<QorBoundSettings<QorRailingLinkedSettings, QorDbRailing>>::create()
        ->QueryInterface(iid, out);
  });
}

void qorUnregisterRailingAutomation()
{
  kyComUnregisterClass(qorRailingAutomationClass().classId());
  railingCreationProperties().removeAll(QorDbRailing::desc());
}

QorAnchorRailingToStairSettings::QorAnchorRailingToStairSettings()
    : QorAutomationObject(qorAnchorRailingToStairAutomationClass())
{
  const QorRailingStairAnchorData anchor;
  putProperty(kQorAnchorRailingFlightIndex, CComVariant(std::int32_t(anchor.flightIndex)));
  putProperty(kQorAnchorRailingSide, CComVariant(std::int32_t(anchor.side)));
  putProperty(kQorRailingStairOffset, CComVariant(anchor.sideOffset));
  putProperty(kQorAnchorRailingStartOffset, CComVariant(anchor.startOffset));
  putProperty(kQorAnchorRailingEndOffset, CComVariant(anchor.endOffset));
  putProperty(kQorRailingAutomaticPlacement, CComVariant(anchor.automaticPlacement != 0));
}

// Judges each value alone. Whether the stair has the flight, or the offsets leave a path, can't be
// told here.
HRESULT QorAnchorRailingToStairSettings::validate(DISPID id, const VARIANT& value) const
{
  switch (id) {
  case kQorAnchorRailingFlightIndex:
    // Only the lower bound is known: -1 passes and -2 is refused, while 99 passes and is left to
    // setFlightIndex.
    return value.lVal >= QorRailingStairAnchorData::kWholeStair ? S_OK : E_INVALIDARG;
  case kQorAnchorRailingSide:
    // These are the numbers in memory, where middle is 1 and right 2; the filed record swaps them.
    return value.lVal >= QorRailingStairAnchorData::kLeft &&
                   value.lVal <= QorRailingStairAnchorData::kRight
               ? S_OK
               : E_INVALIDARG;
  case kQorRailingStairOffset:
    return std::isfinite(value.dblVal) ? S_OK : E_INVALIDARG;
  case kQorAnchorRailingStartOffset:
  case kQorAnchorRailingEndOffset:
    // Zero is allowed; unlike the side offset, these may not be negative.
    return std::isfinite(value.dblVal) && value.dblVal >= 0.0 ? S_OK : E_INVALIDARG;
  default:
    return S_OK;
  }
}

// The caller has the anchor open already, so nothing is opened or closed here.
void QorAnchorRailingToStairSettings::takeFrom(const QorDbAnchorRailingToStair& anchor)
{
  putProperty(kQorAnchorRailingFlightIndex, CComVariant(std::int32_t(anchor.flightIndex())));
  putProperty(kQorAnchorRailingSide, CComVariant(std::int32_t(anchor.side())));
  putProperty(kQorRailingStairOffset, CComVariant(anchor.sideOffset()));
  putProperty(kQorAnchorRailingStartOffset, CComVariant(anchor.startOffset()));
  putProperty(kQorAnchorRailingEndOffset, CComVariant(anchor.endOffset()));
  putProperty(kQorRailingAutomaticPlacement, CComVariant(anchor.automaticPlacement()));
}

// The first refusal ends the chain and is returned; what earlier setters took stays in the anchor.
// With a flight the stair lacks, nothing after the index is tried.
Kymo::ErrorStatus QorAnchorRailingToStairSettings::applyTo(QorDbAnchorRailingToStair& anchor) const
{
  Kymo::ErrorStatus es =
      anchor.setFlightIndex(railingProperty(*this, kQorAnchorRailingFlightIndex).lVal);
  if (es == Kymo::eOk)
    es = anchor.setSide(railingProperty(*this, kQorAnchorRailingSide).lVal);
  if (es == Kymo::eOk)
    es = anchor.setOffsets(realProperty(kQorRailingStairOffset),
                           realProperty(kQorAnchorRailingStartOffset),
                           realProperty(kQorAnchorRailingEndOffset));
  if (es == Kymo::eOk)
    es = anchor.setAutomaticPlacement(isAutomaticPlacement(*this));
  return es;
}
