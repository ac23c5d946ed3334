// QorCurtainWallAutomation.cpp - the three grid elements' property tables,
// their refusals and the exchange of values with an element.
#include "QorCurtainWallAutomation.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "KyComRegistry.h"
#include "QorBoundSettings.h"
#include "QorCreationProperty.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexStyles.h"

// Keeps the palette-side values of curtain walls, curtain-wall units and window assemblies and
// exchanges them with elements. A table per kind lists the properties its settings have, and
// hasProperty asks that table before the code touches a property that some kinds lack. Values put
// on the settings are checked by validate; changed then keeps sill and head in step and passes the
// values to an attached element through applyTo, while takeFrom is the way back. The flags mTaking
// and mKeepingHeights stop these directions from setting each other off. The last part registers
// the creation properties and the bound settings.
const QorAutomationClass& qorCurtainWallLayoutAutomationClass()
{
  // Built on the first call and shared from then on. The code compares these objects by address to
  // tell the kinds apart, so there must be one instance per kind, and callers have to pass the
  // reference on, not a copy.
  static const QorAutomationClass cls(
      {0x5B7A2D20, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x01}},
      {0x5B7A2D21, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x01}},
      {{kQorGridElementStyleName, "StyleName", VT_BSTR},
       {kQorGridElementHeight, "Height", VT_R8},
       {kQorGridElementStartMiter, "StartMiter", VT_R8},
       {kQorGridElementEndMiter, "EndMiter", VT_R8}});
  return cls;
}

const QorAutomationClass& qorCurtainWallUnitAutomationClass()
{
  static const QorAutomationClass cls(
      {0x5B7A2D22, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x01}},
      {0x5B7A2D23, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x01}},
      {{kQorGridElementWidth, "Width", VT_R8},
       {kQorGridElementStyleName, "StyleName", VT_BSTR},
       {kQorGridElementHeight, "Height", VT_R8},
       {kQorGridElementStartMiter, "StartMiter", VT_R8},
       {kQorGridElementEndMiter, "EndMiter", VT_R8}});
  return cls;
}

const QorAutomationClass& qorWindowAssemblyAutomationClass()
{
  // The rows from PositionAlongWall on are placing values that takeFrom and applyTo do not
  // exchange with the element. SillHeight doubles as the mark of this class: the constructor and
  // keepHeadAboveSill test for it before they use the other placing values.
  static const QorAutomationClass cls(
      {0x5B7A2D24, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x01}},
      {0x5B7A2D25, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x01}},
      {{kQorGridElementWidth, "Width", VT_R8},
       {kQorGridElementStyleName, "StyleName", VT_BSTR},
       {kQorGridElementHeight, "Height", VT_R8},
       {kQorGridElementRise, "Rise", VT_R8},
       {kQorGridElementStartMiter, "StartMiter", VT_R8},
       {kQorGridElementEndMiter, "EndMiter", VT_R8},
       {kQorWindowAssemblyPositionAlongWall, "PositionAlongWall", VT_I4},
       {kQorWindowAssemblyAutomaticOffset, "AutomaticOffset", VT_R8},
       {kQorWindowAssemblyHeadHeight, "HeadHeight", VT_R8},
       {kQorWindowAssemblySillHeight, "SillHeight", VT_R8},
       {kQorWindowAssemblyVerticalAlignment, "VerticalAlignment", VT_I4}});
  return cls;
}

// The id is the one its automation class carries. For curtain walls and units it is also the id
// registered at the end, so a lookup by it can create settings bound to the element.
Kymo::ErrorStatus QorDbCurtainWallLayout::getClassID(GUID& classId) const
{
  classId = qorCurtainWallLayoutAutomationClass().classId();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbCurtainWallUnit::getClassID(GUID& classId) const
{
  classId = qorCurtainWallUnitAutomationClass().classId();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbWindowAssembly::getClassID(GUID& classId) const
{
  classId = qorWindowAssemblyAutomationClass().classId();
  return Kymo::eOk;
}

namespace {

// The class table decides, not the current value, so a property counts as present before a value
// was put on it.
bool hasProperty(const QorGridElementSettings& settings, DISPID id)
{
  return settings.automationClass().find(id) != nullptr;
}

/// The accessor of the style dictionary of the element's kind.
std::unique_ptr<QorDict> stylesOf(const QorDbGridAssembly& element, KyDbDatabase* database)
{
  if (QorDbCurtainWallLayout::cast(&element))
    return std::make_unique<QorDictCurtainWallLayoutStyle>(database);
  if (QorDbCurtainWallUnit::cast(&element))
    return std::make_unique<QorDictCurtainWallUnitStyle>(database);
  return std::make_unique<QorDictWindowAssemblyStyle>(database);
}

const QorAutomationClass& classOf(const QorDbGridAssembly& element)
{
  if (QorDbCurtainWallLayout::cast(&element))
    return qorCurtainWallLayoutAutomationClass();
  if (QorDbCurtainWallUnit::cast(&element))
    return qorCurtainWallUnitAutomationClass();
  return qorWindowAssemblyAutomationClass();
}

// Guards stylesOf and classOf, which both treat whatever is neither a curtain wall nor a unit as a
// window assembly. Without this test first, another kind of grid assembly would pass for one and
// be cast to a sized assembly.
bool isElement(const QorDbGridAssembly& element)
{
  return QorDbCurtainWallLayout::cast(&element) || QorDbCurtainWallUnit::cast(&element) ||
         QorDbWindowAssembly::cast(&element);
}

} // namespace

QorGridElementSettings::QorGridElementSettings(const QorAutomationClass& automationClass)
    : QorAutomationObject(automationClass)
{
  // A curtain wall starts 2500 high, units and window assemblies 2000. Height is in all three
  // tables, so it is put without asking; width and rise are not.
  const bool wall = &automationClass == &qorCurtainWallLayoutAutomationClass();
  putProperty(kQorGridElementHeight, CComVariant(wall ? 2500.0 : 2000.0));
  if (hasProperty(*this, kQorGridElementWidth))
    putProperty(kQorGridElementWidth, CComVariant(1000.0));
  if (hasProperty(*this, kQorGridElementRise))
    putProperty(kQorGridElementRise, CComVariant(0.0));
  for (DISPID miter : {kQorGridElementStartMiter, kQorGridElementEndMiter})
    if (hasProperty(*this, miter))
      putProperty(miter, CComVariant(0.0));
  // Held by its sill on the floor until placed otherwise.
  if (hasProperty(*this, kQorWindowAssemblySillHeight)) {
    // HeadHeight gets no value of its own here: keepHeadAboveSill derives it from sill and height,
    // at the start 0 + 2000 = 2000.
    putProperty(kQorWindowAssemblySillHeight, CComVariant(0.0));
    putProperty(kQorWindowAssemblyPositionAlongWall, CComVariant(std::int32_t(0)));
    putProperty(kQorWindowAssemblyAutomaticOffset, CComVariant(0.0));
    putProperty(kQorWindowAssemblyVerticalAlignment, CComVariant(std::int32_t(1)));
  }
}

HRESULT QorGridElementSettings::validate(DISPID id, const VARIANT& value) const
{
  // The union member read below follows the type in the class table, dblVal for VT_R8 and lVal for
  // VT_I4, so the value must already have that type when it arrives.
  switch (id) {
  case kQorGridElementWidth:
  case kQorGridElementHeight:
    // The finite test is needed beside the comparison because infinity is above 0 and would pass;
    // NaN fails both.
    return std::isfinite(value.dblVal) && value.dblVal > 0.0 ? S_OK : E_INVALIDARG;
  case kQorGridElementRise:
    return std::isfinite(value.dblVal) && value.dblVal >= 0.0 ? S_OK : E_INVALIDARG;
  case kQorGridElementStartMiter:
  case kQorGridElementEndMiter:
  case kQorWindowAssemblyAutomaticOffset:
  case kQorWindowAssemblyHeadHeight:
  case kQorWindowAssemblySillHeight:
    // The sign is left free. A head written at 1500 over a height of 2000 puts the sill at -500,
    // and that has to be storable.
    return std::isfinite(value.dblVal) ? S_OK : E_INVALIDARG;
  case kQorWindowAssemblyVerticalAlignment:
    return value.lVal == 0 || value.lVal == 1 ? S_OK : E_INVALIDARG;
  // A style name passes here; whether the drawing has such a style is found out in applyTo.
  default:
    return S_OK;
  }
}

void QorGridElementSettings::takeFrom(const QorDbGridAssembly& element)
{
  takeFrom(element, element.database());
}

void QorGridElementSettings::takeFrom(const QorDbGridAssembly& element, KyDbDatabase* database)
{
  // A mismatch leaves the values alone and is not reported, so a caller that has to know tests the
  // kind itself, as attachObject does.
  if (!isElement(element) || &classOf(element) != &automationClass())
    return;
  const std::unique_ptr<QorDict> styles = stylesOf(element, database);
  std::string name;
  // Without a style or a usable dictionary the name stays empty. It is put all the same, so the
  // name of an element taken earlier does not linger.
  if (!element.styleId().isNull() && styles->isValid(true))
    styles->nameAt(element.styleId(), name);
  putTextProperty(kQorGridElementStyleName, name);
  if (hasProperty(*this, kQorGridElementStartMiter)) {
    const QorImpGridAssembly& assembly = *element.assemblyImp();
    double start = 0.0, end = 0.0;
    assembly.startMiterAngle(start);
    assembly.endMiterAngle(end);
    putProperty(kQorGridElementStartMiter, CComVariant(start));
    putProperty(kQorGridElementEndMiter, CComVariant(end));
  }
  // A curtain wall ends here: its table has no Width, and the cast below holds just for the two
  // sized kinds that remain.
  if (const auto* wall = QorDbCurtainWallLayout::cast(&element)) {
    putProperty(kQorGridElementHeight, CComVariant(wall->baseHeight()));
    return;
  }
  const auto& sized = static_cast<const QorDbSizedGridAssembly&>(element);
  putProperty(kQorGridElementWidth, CComVariant(sized.uLength()));
  putProperty(kQorGridElementHeight, CComVariant(sized.vLength()));
  if (const auto* window = QorDbWindowAssembly::cast(&element))
    putProperty(kQorGridElementRise, CComVariant(window->rise()));
}

Kymo::ErrorStatus QorGridElementSettings::applyTo(QorDbGridAssembly& element) const
{
  return applyTo(element, element.database());
}

Kymo::ErrorStatus QorGridElementSettings::applyTo(QorDbGridAssembly& element,
                                                  KyDbDatabase* database) const
{
  if (!isElement(element) || &classOf(element) != &automationClass())
    return Kymo::eNotThatKindOfClass;
  // Values go on in a fixed order: size, rise, mitres, style. The first refusal ends it, but what
  // was accepted before stays on the element, which is why changed reads the element back after a
  // failure.
  Kymo::ErrorStatus es = Kymo::eOk;
  if (auto* wall = QorDbCurtainWallLayout::cast(&element)) {
    es = wall->setBaseHeight(realProperty(kQorGridElementHeight));
  } else {
    auto& sized = static_cast<QorDbSizedGridAssembly&>(element);
    es = sized.setULength(realProperty(kQorGridElementWidth));
    if (es == Kymo::eOk)
      es = sized.setVLength(realProperty(kQorGridElementHeight));
    if (auto* window = QorDbWindowAssembly::cast(&element); window && es == Kymo::eOk)
      es = window->setRise(realProperty(kQorGridElementRise));
  }
  if (hasProperty(*this, kQorGridElementStartMiter) && es == Kymo::eOk) {
    // An angle of 0 is no mitre.
    QorImpGridAssembly& assembly = *element.assemblyImp();
    const double start = realProperty(kQorGridElementStartMiter);
    const double end = realProperty(kQorGridElementEndMiter);
    // The first argument switches the mitre on. An angle of 0 passes false and 0, while 0.785
    // passes true and 0.785.
    es = assembly.setStartMiterAngle(start != 0.0, start);
    if (es == Kymo::eOk)
      es = assembly.setEndMiterAngle(end != 0.0, end);
  }
  const std::string name = textProperty(kQorGridElementStyleName);
  // An empty name does not clear the style; the element keeps the one it has.
  if (es != Kymo::eOk || name.empty())
    return es;
  const std::unique_ptr<QorDict> styles = stylesOf(element, database);
  KyDbObjectId style;
  if (!styles->isValid())
    return Kymo::eInvalidInput;
  if (auto found = styles->getAt(name.c_str(), style); found != Kymo::eOk)
    return found;
  return element.setStyleId(style);
}

HRESULT QorGridElementSettings::attachObject(KyDbObject* object)
{
  auto* element = object ? QorDbGridAssembly::cast(object) : nullptr;
  if (!element || !isElement(*element) || &classOf(*element) != &automationClass())
    return E_INVALIDARG;
  holdObject(element);
  // If another element was attached before, mAttached still points at it during this take. The
  // mTaking flag keeps the new element's values from being written to the old one.
  takeQuietly(*element);
  mAttached = element;
  return S_OK;
}

HRESULT QorGridElementSettings::detachObject()
{
  // The values stay as last put or taken; with mAttached null, changed no longer passes them on.
  holdObject(nullptr);
  mAttached = nullptr;
  return S_OK;
}

namespace {

/// The drawing an element names its style in: its own, else its owner's.
KyDbDatabase* gridElementDrawing(const QorDbGridAssembly& element)
{
  if (!element.objectId().isNull())
    return element.objectId().database();
  return element.ownerId().isNull() ? nullptr : element.ownerId().database();
}

} // namespace

void QorGridElementSettings::keepHeadAboveSill(DISPID id)
{
  // Leaves early for kinds without a sill, for properties that do not bear on the heights, and for
  // the write made further down by this method itself.
  if (mKeepingHeights || !hasProperty(*this, kQorWindowAssemblySillHeight) ||
      (id != kQorWindowAssemblySillHeight && id != kQorWindowAssemblyHeadHeight &&
       id != kQorGridElementHeight))
    return;
  // The guard keeps the follower's write from answering back.
  mKeepingHeights = true;
  const double height = realProperty(kQorGridElementHeight);
  // With a height of 2000, a head written at 2500 puts the sill at 500. Raising the height to 2400
  // then leaves the sill alone and moves the head to 2900.
  if (id == kQorWindowAssemblyHeadHeight)
    putProperty(kQorWindowAssemblySillHeight,
                CComVariant(realProperty(kQorWindowAssemblyHeadHeight) - height));
  else
    putProperty(kQorWindowAssemblyHeadHeight,
                CComVariant(realProperty(kQorWindowAssemblySillHeight) + height));
  mKeepingHeights = false;
}

void QorGridElementSettings::changed(DISPID id)
{
  // Runs before the attachment test, so sill and head also stay in step on detached settings and
  // while takeFrom puts a new height.
  keepHeadAboveSill(id);
  if (!mAttached || mTaking)
    return;
  // What the element refuses is put back to what it holds.
  if (applyTo(*mAttached, gridElementDrawing(*mAttached)) != Kymo::eOk)
    takeQuietly(*mAttached);
}

void QorGridElementSettings::takeQuietly(const QorDbGridAssembly& element)
{
  // Without the flag, the style name that takeFrom puts first would make changed apply the
  // settings' old width and height to the element before they had been read from it.
  mTaking = true;
  takeFrom(element, gridElementDrawing(element));
  mTaking = false;
}

HRESULT QorCurtainWallLayoutSettings::setCreationValue(DISPID id, double value)
{
  // Offsets may be negative but must be finite. The segment kind needs no finite test, since NaN
  // equals neither 0 nor 1; a value such as 0.5 is refused too.
  const bool offset = id == kQorCurtainWallRoofLineOffset || id == kQorCurtainWallFloorLineOffset;
  if (!(offset && std::isfinite(value)) &&
      !(id == kQorCurtainWallSegmentKind && (value == 0 || value == 1)))
    return E_INVALIDARG;
  // Setting the value already kept returns S_OK without telling the sinks.
  if (mCreationValues.set(id, value))
    fire([id](IPropertyNotifySink* sink) { sink->OnChanged(id); });
  return S_OK;
}

QorCurtainWallLayoutSettings* qorCurtainWallSettingsOf(IUnknown* object)
{
  return qorAutomationObjectOf<QorCurtainWallLayoutSettings>(object);
}

namespace {

/// One creation property of the curtain-wall class on the palette: its
/// value is the settings object's own, so each command has its own.
class QorCurtainWallCreationProperty
    : public QorCreationProperty<QorCurtainWallLayoutSettings, &qorCurtainWallSettingsOf> {
public:
  QorCurtainWallCreationProperty(DISPID id, const char* name)
      : QorCreationProperty(id, name, "Dimensions",
                            id == kQorCurtainWallSegmentKind ? VT_I4 : VT_R8,
                            {0, 0x4C1E, 0x4E8A, {0x9A, 0x31, 0x57, 0x0D, 0x21, 0x6E, 0x40, 0x03}})
  {
  }
};

QorCreationPropertySet& curtainWallCreationProperties()
{
  static QorCreationPropertySet properties;
  return properties;
}

/// The settings bound to a curtain wall or unit of a drawing by its id.
using QorGridElementBoundSettings = QorBoundSettings<QorGridElementSettings, QorDbGridAssembly>;

// The accessors build their tables on first use, so filling this array during static
// initialisation does not depend on the order in which source files are initialised.
const QorAutomationClass* const kBoundGridElementClasses[] = {
    &qorCurtainWallLayoutAutomationClass(), &qorCurtainWallUnitAutomationClass()};

} // namespace

void qorRegisterCurtainWallCreationServices()
{
  static constexpr std::pair<DISPID, const char*> kRows[] = {
      {kQorCurtainWallRoofLineOffset, "RoofLineOffset"},
      {kQorCurtainWallFloorLineOffset, "FloorLineOffset"},
      {kQorCurtainWallSegmentKind, "SegmentKind"},
  };
  for (const auto& [id, name] : kRows)
    curtainWallCreationProperties().add(
        QorDbCurtainWallLayout::desc(), id,
        CComObject<QorCurtainWallCreationProperty>::create(id, name).p);
  // The lambda copies the pointer, not the loop variable's address, and the class object is
  // static, so the factory can run long after this loop has ended.
  for (const QorAutomationClass* cls : kBoundGridElementClasses)
    kyComRegisterClass(cls->classId(), "", [cls](REFIID iid, void** out) {
      return CComObject<QorGridElementBoundSettings>::create(*cls)->QueryInterface(iid, out);
    });
}

void qorUnregisterCurtainWallCreationServices()
{
  // Walks the same array as the registration, so a class added there is also taken away here.
  for (const QorAutomationClass* cls : kBoundGridElementClasses)
    kyComUnregisterClass(cls->classId());
  curtainWallCreationProperties().removeAll(QorDbCurtainWallLayout::desc());
}
