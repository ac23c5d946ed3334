// QorOpeningAutomation.cpp - the opening interfaces' property tables, their
// refusals and the exchange of values with an opening.
#include "QorOpeningAutomation.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"

namespace {

using OpeningProperties = std::vector<QorAutomationProperty>;

/// Every opening's values and the placing extensions, then those of its kind.
OpeningProperties openingProperties(const OpeningProperties& own)
{
  // These rows go into all five classes. Leaf and Shape are left out on purpose: has() looks for
  // them to tell whether the settings carry a door's or window's values or a plain opening's, so a
  // row for either here would make every class answer yes.
  OpeningProperties all = {{kQorOpeningWidth, "Width", VT_R8},
                           {kQorOpeningHeight, "Height", VT_R8},
                           {kQorOpeningRise, "Rise", VT_R8},
                           {kQorOpeningStyleName, "StyleName", VT_BSTR},
                           {kQorOpeningFlipHingeOffset, "FlipHingeOffset", VT_R8},
                           {kQorOpeningInsertMode, "InsertMode", VT_I4},
                           {kQorOpeningInsertOffset, "InsertOffset", VT_R8},
                           {kQorOpeningSillMode, "SillMode", VT_I4},
                           {kQorOpeningSillHeight, "SillHeight", VT_R8},
                           {kQorOpeningHeadHeight, "HeadHeight", VT_R8},
                           {kQorOpeningVerticalAlignment, "verticalAlignment", VT_I4}};
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

// Shared by the open filler, door and window classes. takeFrom() and applyInOrder() ask for the
// Leaf row alone and then move the leaf, percentage, frame and measure-to-outside values together,
// so these rows must stay or go as a group.
const OpeningProperties kFillerProperties = {
    {kQorOpeningLeaf, "Leaf", VT_R8},
    {kQorOpeningOpenPercent, "OpenPercent", VT_R8},
    {kQorOpeningFrameWidth, "FrameWidth", VT_R8},
    {kQorOpeningFrameDepth, "FrameDepth", VT_R8},
    {kQorOpeningMeasureToOutside, "MeasureToOutside", VT_BOOL},
    {kQorOpeningStandardSize, "StandardSize", VT_BSTR},
    {kQorOpeningMeasureTo, "MeasureTo", VT_I4},
    {kQorOpeningSwingAngle, "SwingAngle", VT_I4}};

/// The class ids and interface ids differ in their first word only.
QorAutomationClass openingClass(unsigned long first, OpeningProperties properties)
{
  // Each class uses up two first words, which is why the numbers passed in below step by 2:
  // 0x6C3E9A04 as class id takes 0x6C3E9A05 as interface id, and the next class starts at
  // 0x6C3E9A06.
  const GUID tail = {0, 0x6A2F, 0x4B19, {0x8E, 0x40, 0x1D, 0x72, 0x95, 0x0C, 0x3A, 0x11}};
  GUID classId = tail, interfaceId = tail;
  classId.Data1 = first;
  interfaceId.Data1 = first + 1;
  return QorAutomationClass(classId, interfaceId, std::move(properties));
}

int openingInteger(const QorAutomationObject& settings, DISPID id)
{
  // Neither the result of getProperty nor the variant's type is looked at, so `id` must be a VT_I4
  // property of the object's class. The caller below asks for the shape after
  // has(kQorOpeningShape) has said it is there.
  CComVariant value;
  settings.getProperty(id, &value);
  return int(value.lVal);
}

bool isOpeningLength(const VARIANT& value)
{
  return std::isfinite(value.dblVal) && value.dblVal >= 0.0;
}

} // namespace

const QorAutomationClass& qorOpeningBaseAutomationClass()
{
  // Built on the first call and the same object from then on. Its address therefore identifies the
  // class, and the QorOpeningSettings constructor depends on that when it compares its argument
  // with the window class.
  static const QorAutomationClass cls = openingClass(0x6C3E9A00, openingProperties({}));
  return cls;
}

const QorAutomationClass& qorOpenFillerAutomationClass()
{
  static const QorAutomationClass cls =
      openingClass(0x6C3E9A02, openingProperties(kFillerProperties));
  return cls;
}

const QorAutomationClass& qorOpeningAutomationClass()
{
  static const QorAutomationClass cls = openingClass(
      0x6C3E9A04, openingProperties({{kQorOpeningShape, "Shape", VT_I4},
                                     {kQorOpeningProfileName, "ProfileName", VT_BSTR}}));
  return cls;
}

const QorAutomationClass& qorDoorAutomationClass()
{
  static const QorAutomationClass cls =
      openingClass(0x6C3E9A06, openingProperties(kFillerProperties));
  return cls;
}

const QorAutomationClass& qorWindowAutomationClass()
{
  static const QorAutomationClass cls =
      openingClass(0x6C3E9A08, openingProperties(kFillerProperties));
  return cls;
}

QorOpeningSettings::QorOpeningSettings(const QorAutomationClass& automationClass)
    : QorAutomationObject(automationClass)
{
  // A window's sizes until set; a door's height for the others.
  const bool window = &automationClass == &qorWindowAutomationClass();
  // The head is not written here: changed() derives it from the sill and the height, so a door
  // starts with its head at 0 + 2100 = 2100 and a window at 1200. During this constructor virtual
  // calls stop at QorOpeningSettings, so an override of changed() in a derived class would not see
  // these writes.
  putProperty(kQorOpeningSillHeight, CComVariant(0.0));
  putProperty(kQorOpeningWidth, CComVariant(window ? 1000.0 : 900.0));
  putProperty(kQorOpeningHeight, CComVariant(window ? 1200.0 : 2100.0));
}

HRESULT QorOpeningSettings::validate(DISPID id, const VARIANT& value) const
{
  // Each case reads dblVal or lVal straight from the variant, so the value must already have the
  // type its row in the property table names. Ids without a case, such as the insert mode or the
  // style name, are accepted as they come.
  switch (id) {
  case kQorOpeningWidth:
  case kQorOpeningHeight:
    return std::isfinite(value.dblVal) && value.dblVal > 0.0 ? S_OK : E_INVALIDARG;
  case kQorOpeningRise:
  case kQorOpeningLeaf:
  case kQorOpeningFrameDepth:
    return isOpeningLength(value) ? S_OK : E_INVALIDARG;
  case kQorOpeningOpenPercent:
    // Whole percentages only: 45 and 100 pass, 45.5 fails because its floor is 45, and 101 is over
    // the limit. NaN and infinity are already refused by isOpeningLength.
    return isOpeningLength(value) && value.dblVal <= 100.0 &&
                   value.dblVal == std::floor(value.dblVal)
               ? S_OK
               : E_INVALIDARG;
  // These may be negative. The sill has to allow it, because changed() can derive one below the
  // base: a head put at 1000 with a height of 2100 gives a sill of -1100.
  case kQorOpeningFlipHingeOffset:
  case kQorOpeningInsertOffset:
  case kQorOpeningSillHeight:
  case kQorOpeningHeadHeight:
  case kQorOpeningFrameWidth: // below 0: the style's frame
    return std::isfinite(value.dblVal) ? S_OK : E_INVALIDARG;
  case kQorOpeningShape:
    return QorOpeningShape::isValidCode(value.lVal) ? S_OK : E_INVALIDARG;
  case kQorOpeningMeasureTo:
    return value.lVal >= 0 && value.lVal <= 2 ? S_OK : E_INVALIDARG;
  case kQorOpeningSwingAngle:
    return value.lVal >= 0 && value.lVal <= 180 ? S_OK : E_INVALIDARG;
  default:
    return S_OK;
  }
}

void QorOpeningSettings::changed(DISPID id)
{
  if ((id == kQorOpeningSillHeight || id == kQorOpeningHeadHeight || id == kQorOpeningHeight) &&
      !mKeepingHeights) {
    // The one written last holds; the other follows it (the head moves with
    // the height). The guard keeps the follower's write from answering back.
    mKeepingHeights = true;
    // With a sill of 900 and a height of 1200 the head is 2100. Writing a head of 2300 moves the
    // sill to 1100; writing a height of 1500 after that leaves the sill alone and moves the head
    // to 2600.
    const double height = realProperty(kQorOpeningHeight);
    if (id == kQorOpeningHeadHeight)
      putProperty(kQorOpeningSillHeight, CComVariant(realProperty(kQorOpeningHeadHeight) - height));
    else
      putProperty(kQorOpeningHeadHeight, CComVariant(realProperty(kQorOpeningSillHeight) + height));
    mKeepingHeights = false;
    return;
  }
  if (id != kQorOpeningSillMode && id != kQorOpeningVerticalAlignment)
    return;
  const DISPID other =
      id == kQorOpeningSillMode ? kQorOpeningVerticalAlignment : kQorOpeningSillMode;
  // A write of the value the other holds already changes nothing, so the
  // write made here ends it.
  if (CComVariant value; SUCCEEDED(getProperty(id, &value)))
    putProperty(other, value);
}

HRESULT QorOpeningSettings::attachObject(KyDbObject* object)
{
  // The cast comes before holdObject, so an object of another kind is refused with the object held
  // earlier, and the values, left as they were.
  const auto* opening = QorDbOpeningBase::cast(object);
  if (!opening)
    return E_INVALIDARG;
  holdObject(object);
  takeFrom(*opening);
  return S_OK;
}

HRESULT QorOpeningSettings::detachObject()
{
  holdObject(nullptr);
  return S_OK;
}

void QorOpeningSettings::takeFrom(const QorDbOpeningBase& opening)
{
  takeFrom(opening, opening.database());
}

void QorOpeningSettings::takeFrom(const QorDbOpeningBase& opening, KyDbDatabase* database)
{
  // Writing the height also moves the head through changed(), while the sill keeps the settings'
  // own value. The insert and sill modes, insert offset, standard size, measure-to side and swing
  // angle are not read from the opening either; they belong to the settings.
  putProperty(kQorOpeningWidth, CComVariant(opening.width()));
  putProperty(kQorOpeningHeight, CComVariant(opening.height()));
  putProperty(kQorOpeningRise, CComVariant(opening.rise()));
  putProperty(kQorOpeningFlipHingeOffset, CComVariant(opening.flipHingeOffset()));
  // Both tests are needed: a door given to settings of the base class is a filler, but there is no
  // Leaf property to write, and a plain opening given to door settings has the property but no
  // leaf to read.
  if (const auto* filler = QorDbOpenFiller::cast(&opening); filler && has(kQorOpeningLeaf)) {
    putProperty(kQorOpeningLeaf, CComVariant(filler->leaf()));
    putProperty(kQorOpeningOpenPercent, CComVariant(filler->openPercent()));
    putProperty(kQorOpeningFrameWidth, CComVariant(filler->frameWidth()));
    putProperty(kQorOpeningFrameDepth, CComVariant(filler->frameDepth()));
    putProperty(kQorOpeningMeasureToOutside, CComVariant(filler->measureToOutside()));
  }
  if (const auto* plain = QorDbOpening::cast(&opening); plain && has(kQorOpeningShape)) {
    putProperty(kQorOpeningShape, CComVariant(std::int32_t(plain->shapeCode())));
    QorDictProfileDef profiles(database);
    putTextProperty(kQorOpeningProfileName,
                    plain->profileId().isNull() ? "" : qorRecordName(profiles, plain->profileId()));
  }
  // A dictionary accessor is made only to be asked: none without a style.
  if (opening.styleId().isNull()) {
    // The empty name is written rather than skipped, or the style name of an opening taken earlier
    // would stay and go to the next door or window in applyTo().
    putTextProperty(kQorOpeningStyleName, "");
  } else if (QorDbDoor::cast(&opening)) {
    QorDictDoorStyle styles(database);
    putTextProperty(kQorOpeningStyleName, qorRecordName(styles, opening.styleId()));
  } else if (QorDbWindow::cast(&opening)) {
    QorDictWindowStyle styles(database);
    putTextProperty(kQorOpeningStyleName, qorRecordName(styles, opening.styleId()));
  }
}

Kymo::ErrorStatus QorOpeningSettings::applyTo(QorDbOpeningBase& opening) const
{
  return applyTo(opening, opening.database());
}

Kymo::ErrorStatus QorOpeningSettings::applyTo(QorDbOpeningBase& opening,
                                              KyDbDatabase* database) const
{
  // Tried on a copy first: a value refused partway leaves the opening as it was.
  std::unique_ptr<KyRxObject> copy(opening.clone());
  // The trial and the real run get the same `database`, so that names are looked up in the same
  // place for both. The trial speaks for the opening only while both go through applyInOrder with
  // the same values.
  auto* trial = QorDbOpeningBase::cast(copy.get());
  if (!trial)
    return Kymo::eNotApplicable;
  if (auto es = applyInOrder(*trial, database); es != Kymo::eOk)
    return es;
  return applyInOrder(opening, database);
}

// The rise and the leaf go to 0 first: each is bounded by a size the
// settings may change (the rise below the height, the leaf within the
// width), and they are set again once what bounds them is in place.
Kymo::ErrorStatus QorOpeningSettings::applyInOrder(QorDbOpeningBase& opening,
                                                   KyDbDatabase* db) const
{
  // Null for a plain opening and for settings without a Leaf property; the leaf is then neither
  // cleared nor set. The clearing matters when sizes shrink: from width 900 and leaf 850 to width
  // 700 and leaf 650, the old leaf would not fit the new width.
  auto* filler = has(kQorOpeningLeaf) ? QorDbOpenFiller::cast(&opening) : nullptr;
  Kymo::ErrorStatus es = filler ? filler->setLeaf(0.0) : Kymo::eOk;
  if (es == Kymo::eOk)
    es = opening.setRise(0.0);
  if (es == Kymo::eOk)
    es = opening.setWidth(realProperty(kQorOpeningWidth));
  if (es == Kymo::eOk)
    es = opening.setHeight(realProperty(kQorOpeningHeight));
  if (es == Kymo::eOk)
    es = opening.setFlipHingeOffset(realProperty(kQorOpeningFlipHingeOffset));
  // The rise after the shape and the style: they say whether there is one.
  if (es == Kymo::eOk)
    es = applyShapeAndStyle(opening, db);
  if (es == Kymo::eOk)
    es = opening.setRise(realProperty(kQorOpeningRise));
  if (es != Kymo::eOk || !filler)
    return es;
  return applyFiller(*filler);
}

Kymo::ErrorStatus QorOpeningSettings::applyShapeAndStyle(QorDbOpeningBase& opening,
                                                         KyDbDatabase* db) const
{
  if (auto* plain = QorDbOpening::cast(&opening); plain && has(kQorOpeningShape)) {
    // On the branch with a profile name only the profile is set, not the shape code. A failed
    // lookup and a null id both become eKeyNotFound, so an unknown profile stops the whole
    // exchange.
    const int shape = openingInteger(*this, kQorOpeningShape);
    const std::string profile = textProperty(kQorOpeningProfileName);
    // A custom shape takes the profile named; without a name it keeps its own.
    if (shape == QorOpeningShape::kCustom && !profile.empty()) {
      KyDbObjectId id;
      if (qorRecordNamed<QorDictProfileDef>(db, profile, id) != Kymo::eOk || id.isNull())
        return Kymo::eKeyNotFound;
      if (auto es = plain->setProfileId(id); es != Kymo::eOk)
        return es;
    } else if (auto es = plain->setShapeCode(shape); es != Kymo::eOk) {
      return es;
    }
  }
  const std::string styleName = textProperty(kQorOpeningStyleName);
  // Only doors and windows have styles: the name a plain opening's palette
  // carries (the standard one by default) names none of its kind.
  const bool door = QorDbDoor::cast(&opening) != nullptr;
  if (styleName.empty() || (!door && !QorDbWindow::cast(&opening)))
    return Kymo::eOk;
  KyDbObjectId style;
  // The dictionary follows the opening's own kind, not the settings' class, so a door style and a
  // window style may share a name without one being given to the other.
  const Kymo::ErrorStatus es = door ? qorRecordNamed<QorDictDoorStyle>(db, styleName, style)
                                    : qorRecordNamed<QorDictWindowStyle>(db, styleName, style);
  if (es != Kymo::eOk || style.isNull())
    return es;
  return opening.setStyleId(style);
}

Kymo::ErrorStatus QorOpeningSettings::applyFiller(QorDbOpenFiller& filler) const
{
  // The leaf was brought to 0 by applyInOrder and is set here after the width and the frame are in
  // place. The first refusal ends the chain and is the answer.
  Kymo::ErrorStatus es = filler.setFrameWidth(realProperty(kQorOpeningFrameWidth));
  if (es == Kymo::eOk)
    es = filler.setFrameDepth(realProperty(kQorOpeningFrameDepth));
  if (es == Kymo::eOk)
    es = filler.setOpenPercent(realProperty(kQorOpeningOpenPercent));
  if (es == Kymo::eOk)
    es = filler.setLeaf(realProperty(kQorOpeningLeaf));
  if (es != Kymo::eOk)
    return es;
  // A variant holding something other than VT_BOOL counts as false, and boolVal is read only after
  // the type is known. Any nonzero value is true, as VARIANT_TRUE is -1.
  CComVariant outside;
  getProperty(kQorOpeningMeasureToOutside, &outside);
  return filler.setMeasureToOutside(outside.vt == VT_BOOL && outside.boolVal);
}
