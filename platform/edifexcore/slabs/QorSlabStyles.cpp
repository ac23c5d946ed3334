// QorSlabStyles.cpp - slab styles, edge styles, their refusals and filing,
// and the slope functions.
#include "QorSlabStyles.h"

#include <algorithm>
#include <cmath>

#include "KyDbDatabase.h"
#include "QorEdifexClassDefs.h"
#include "QorEdifexFields.h"
#include "QorEdifexStyles.h"
#include "QorSlabOutline.h"

// Registers the styles of slabs and roof slabs and the edge styles of each as dictionary records,
// and guards changes to their data. The setters check their argument where it could be unfit, then
// hand the assignment to change(), which runs it only once assertWriteEnabled() agrees, so a
// refused call leaves mData as it was. The isValid() methods apply the same limits to a whole
// record, which also covers values that came in through filing. The functions at the end stand
// apart from the styles and convert between a slope angle and a rise over a run.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbSlabStyle, QorDbDictRecord, 129, "QOR_SLAB_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbSlabStyle, QorDbDictRecord)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbRoofSlabStyle, QorDbDictRecord, 129, "QOR_ROOFSLAB_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbRoofSlabStyle, QorDbDictRecord)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbSlabEdgeStyle, QorDbDictRecord, 129, "QOR_SLABEDGE_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbSlabEdgeStyle, QorDbDictRecord)
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbRoofSlabEdgeStyle, QorDbDictRecord, 129,
                                   "QOR_ROOFSLABEDGE_STYLE")
QOR_EDIFEX_DEFINE_DATA_FILING(QorDbRoofSlabEdgeStyle, QorDbDictRecord)

namespace {

bool slabStyleIsPositive(double value)
{
  return std::isfinite(value) && value > 0.0;
}

// Either sign is allowed, but a right angle is not: the tangent that turns a slope into a rise has
// no usable value there.
bool slabStyleSlopeInRange(double slope)
{
  return std::isfinite(slope) && std::abs(slope) < std::numbers::pi / 2.0;
}

} // namespace

// Ids fit 16 bits, 0 to 65535. The offset may be negative or zero, the thickness may not.
bool QorSlabStyleComp::isValid() const
{
  return id >= 0 && id <= 0xFFFF && slabStyleIsPositive(thickness) && std::isfinite(offset);
}

bool QorSlabStyleData::isValid() const
{
  // The damaged mark is set while reading a component count out of range; the list is then empty
  // and would otherwise pass. The fixed thickness must be positive even while fixesThickness is 0.
  if (damaged || !slabStyleIsPositive(defaultThickness) || !slabStyleSlopeInRange(defaultSlope) ||
      !slabStyleIsPositive(fixedThickness) || (fixesThickness != 0 && fixesThickness != 1) ||
      (assignsEdgeStyles != 0 && assignsEdgeStyles != 1))
    return false;
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (!components[i].isValid())
      return false;
    // Comparing with the earlier components only meets each pair once: component 2 is held against
    // 0 and 1.
    for (std::size_t j = 0; j < i; ++j)
      if (components[j].id == components[i].id)
        return false;
  }
  return true;
}

template <class F> void QorSlabStyleData::fields(F& f)
{
  olderFields(f);
  // Filed after everything in olderFields(), so that the shorter layout is an exact beginning of
  // this one. Keep new values behind it too.
  f.integer(94, assignsEdgeStyles);
}

template <class F> void QorSlabStyleData::olderFields(F& f)
{
  qorSlabCountedFields(f, 92, components, 0xFFFF, damaged);
  f.real(42, defaultThickness);
  f.real(43, defaultSlope);
  f.integer(93, fixesThickness);
  f.real(44, fixedThickness);
  f.id(340, firstEdgeStyleId);
  f.id(341, edgeStyleId);
}

// On eOk the object stays open and the caller must close it. On any failure style is null and
// nothing is left open.
Kymo::ErrorStatus QorSlabStyleBase::openStyle(QorSlabStyleBase*& style, KyDbObjectId id,
                                              KyDbOpenMode mode)
{
  style = nullptr;
  KyDbObject* opened = nullptr;
  if (auto es = kyDbOpenObject(opened, id, mode); es != Kymo::eOk)
    return es;
  style = dynamic_cast<QorSlabStyleBase*>(opened);
  if (style)
    return Kymo::eOk;
  // The open succeeded but the caller gets no pointer to close, so it has to be closed here.
  opened->close();
  return Kymo::eNotThatKindOfClass;
}

// The write check comes before apply(), so the callable must not have touched mData earlier and
// needs no way to undo.
template <class Change> Kymo::ErrorStatus QorSlabStyleBase::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

const QorSlabStyleComp* QorSlabStyleBase::componentAt(int index) const
{
  return index >= 0 && index < componentCount() ? &mData.components[std::size_t(index)] : nullptr;
}

Kymo::ErrorStatus QorSlabStyleBase::addComponent(const QorSlabStyleComp& component)
{
  if (!component.isValid())
    return Kymo::eInvalidInput;
  if (std::any_of(mData.components.begin(), mData.components.end(),
                  [&](const QorSlabStyleComp& held) { return held.id == component.id; }))
    return Kymo::eDuplicateKey;
  return change([&] { mData.components.push_back(component); });
}

Kymo::ErrorStatus QorSlabStyleBase::removeComponent(int index)
{
  if (!componentAt(index))
    return Kymo::eInvalidIndex;
  return change([&] { mData.components.erase(mData.components.begin() + index); });
}

Kymo::ErrorStatus QorSlabStyleBase::setComponentAt(int index, const QorSlabStyleComp& component)
{
  if (!componentAt(index))
    return Kymo::eInvalidIndex;
  if (!component.isValid())
    return Kymo::eInvalidInput;
  // The component's own place is skipped, so it can be replaced while keeping its id; an id held
  // at another index is refused.
  for (int i = 0; i < componentCount(); ++i)
    if (i != index && mData.components[std::size_t(i)].id == component.id)
      return Kymo::eDuplicateKey;
  return change([&] { mData.components[std::size_t(index)] = component; });
}

Kymo::ErrorStatus QorSlabStyleBase::setDefaultThickness(double thickness)
{
  if (!slabStyleIsPositive(thickness))
    return Kymo::eInvalidInput;
  return change([&] { mData.defaultThickness = thickness; });
}

Kymo::ErrorStatus QorSlabStyleBase::setDefaultSlope(double slope)
{
  if (!slabStyleSlopeInRange(slope))
    return Kymo::eInvalidInput;
  return change([&] { mData.defaultSlope = slope; });
}

Kymo::ErrorStatus QorSlabStyleBase::setFixedThickness(bool fixes, double thickness)
{
  // Checked even when fixes is false, since isValid() demands a positive value either way.
  if (!slabStyleIsPositive(thickness))
    return Kymo::eInvalidInput;
  return change([&] {
    mData.fixesThickness = fixes ? 1 : 0;
    mData.fixedThickness = thickness;
  });
}

Kymo::ErrorStatus QorDbRoofSlabStyle::setAssignsEdgeStyles(bool assigns)
{
  return change([&] { mData.assignsEdgeStyles = assigns ? 1 : 0; });
}

KyRxClass* QorDbSlabStyle::edgeStyleClass() const
{
  return QorDbSlabEdgeStyle::desc();
}

KyRxClass* QorDbRoofSlabStyle::edgeStyleClass() const
{
  return QorDbRoofSlabEdgeStyle::desc();
}

// A null id passes, which lets the setters clear a reference. Any failure to open is answered as
// eNotThatKindOfClass, whatever its cause.
Kymo::ErrorStatus QorSlabStyleBase::checkEdgeStyle(KyDbObjectId id) const
{
  if (id.isNull())
    return Kymo::eOk;
  KyDbObject* style = nullptr;
  if (kyDbOpenObject(style, id, KyDbOpenMode::eForRead) != Kymo::eOk)
    return Kymo::eNotThatKindOfClass;
  // An exact class match, not a derived one: a roof slab style refuses a plain slab edge style,
  // and the other way round.
  const bool fits = style->isA() == edgeStyleClass();
  style->close();
  return fits ? Kymo::eOk : Kymo::eNotThatKindOfClass;
}

Kymo::ErrorStatus QorSlabStyleBase::setFirstEdgeStyleId(KyDbObjectId id)
{
  if (auto es = checkEdgeStyle(id); es != Kymo::eOk)
    return es;
  return change([&] { mData.firstEdgeStyleId = id; });
}

Kymo::ErrorStatus QorSlabStyleBase::setEdgeStyleId(KyDbObjectId id)
{
  if (auto es = checkEdgeStyle(id); es != Kymo::eOk)
    return es;
  return change([&] { mData.edgeStyleId = id; });
}

bool QorSlabEdgeStyleData::isValid() const
{
  const auto isSwitch = [](int value) { return value == 0 || value == 1; };
  // The angle lies strictly between 0 and pi, as at either end the edge face would lie flat in the
  // plane it is measured from.
  return std::isfinite(overhang) && overhang >= 0.0 && std::isfinite(angle) && angle > 0.0 &&
         angle < std::numbers::pi && isSwitch(orientation) && isSwitch(useDefaultOverhang) &&
         isSwitch(useDefaultAngle) && isSwitch(useDefaultOrientation) && isSwitch(fascia.use) &&
         isSwitch(fascia.option) && isSwitch(soffit.use) && isSwitch(soffit.option) &&
         std::isfinite(d1) && std::isfinite(d2) && std::isfinite(d3);
}

template <class Change> Kymo::ErrorStatus QorSlabEdgeStyleBase::change(Change&& apply)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  apply();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorSlabEdgeStyleBase::setDefaults(double overhang, double angle, int orientation)
{
  // The values are tried on a copy, so isValid() judges the record as a whole and mData changes in
  // one step or not at all.
  QorSlabEdgeStyleData tried = mData;
  tried.overhang = overhang;
  tried.angle = angle;
  tried.orientation = orientation;
  if (!tried.isValid())
    return Kymo::eInvalidInput;
  return change([&] { mData = tried; });
}

Kymo::ErrorStatus QorSlabEdgeStyleBase::setUseDefaults(bool overhang, bool angle, bool orientation)
{
  return change([&] {
    mData.useDefaultOverhang = overhang ? 1 : 0;
    mData.useDefaultAngle = angle ? 1 : 0;
    mData.useDefaultOrientation = orientation ? 1 : 0;
  });
}

// Profile 0 is the fascia and 1 the soffit.
Kymo::ErrorStatus QorSlabEdgeStyleBase::setProfile(int which, const QorSlabEdgeProfile& profile)
{
  if (which != 0 && which != 1)
    return Kymo::eInvalidIndex;
  QorSlabEdgeStyleData tried = mData;
  (which == 0 ? tried.fascia : tried.soffit) = profile;
  if (!tried.isValid())
    return Kymo::eInvalidInput;
  return change([&] { mData = tried; });
}

Kymo::ErrorStatus QorSlabEdgeStyleBase::setDimensions(double d1, double d2, double d3)
{
  if (!std::isfinite(d1) || !std::isfinite(d2) || !std::isfinite(d3))
    return Kymo::eInvalidInput;
  return change([&] {
    mData.d1 = d1;
    mData.d2 = d2;
    mData.d3 = d3;
  });
}

double qorSlabRiseFromSlope(double angle, double run)
{
  return std::tan(angle) * run;
}

double qorSlabSlopeFromRise(double rise, double run)
{
  return run == 0.0 ? 0.0 : std::atan(rise / run);
}

// A tangent of 0.25 thus reads as 3 over 12 in inches or feet, and as 25 over 100, a percentage,
// in other units or with a null database.
double qorSlabReferenceRun(const KyDbDatabase* database)
{
  // Inches and feet are the units whose drawings give slopes as a rise over a foot.
  constexpr int kInches = 1, kFeet = 2;
  const int units = database ? database->insunits() : 0;
  return units == kInches || units == kFeet ? 12.0 : 100.0;
}
