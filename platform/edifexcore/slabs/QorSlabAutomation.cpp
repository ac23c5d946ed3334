// QorSlabAutomation.cpp - IQorSlab's and IQorRoofSlab's property tables,
// their refusals and the exchange of values with slabs and roof slabs.
#include "QorSlabAutomation.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "KyComRegistry.h"
#include "QorBoundSettings.h"
#include "QorDbSlabBase.h"
#include "QorEdifexStyles.h"

namespace {

// Builds the automation side of slabs and roof slabs: property tables, settings objects that check
// the values put on them, and the exchange of those values with a slab. takeFrom reads a slab into
// the settings; applyTo writes them all back and applyProperty writes one. Styles travel as names
// and are looked up in the slab's drawing, an empty name meaning that the slab keeps what it has.
// Edge values go through slabGiveEdges, which treats the first edge of a roof slab apart. The
// linked settings call applyProperty on each change and reread the slab when it refuses.
std::vector<QorAutomationProperty> slabProperties(bool roof)
{
  std::vector<QorAutomationProperty> properties = {
      {kQorSlabThickness, "Thickness", VT_R8},
      {kQorSlabMode, "Mode", VT_I4},
      {kQorSlabJustify, "Justify", VT_I4},
      {kQorSlabBaseHeight, "BaseHeight", VT_R8},
      {kQorSlabSlopeDirection, "SlopeDirection", VT_I4},
      {kQorSlabOverhang, "Overhang", VT_R8},
      {kQorSlabVerticalOffset, "VerticalOffset", VT_R8},
      {kQorSlabHorizontalOffset, "HorizontalOffset", VT_R8},
      {kQorSlabRise, "Rise", VT_R8},
      {kQorSlabRun, "Run", VT_R8},
      {kQorSlabSlopeAngle, "SlopeAngle", VT_R8}};
  if (roof) {
    properties.push_back({kQorRoofSlabStyleName, "StyleName", VT_BSTR});
    properties.push_back({kQorRoofSlabPerimeterEdgeStyle, "PerimeterEdgeStyle", VT_BSTR});
    properties.push_back({kQorRoofSlabBaselineEdgeStyle, "BaselineEdgeStyle", VT_BSTR});
  } else {
    properties.push_back({kQorSlabStyleName, "StyleName", VT_BSTR});
    properties.push_back({kQorSlabPerimeterEdgeStyle, "PerimeterEdgeStyle", VT_BSTR});
  }
  return properties;
}

// Reads dblVal without looking at the variant's type, so it may only be called for properties the
// table declares as VT_R8.
bool slabSettingIsFinite(const VARIANT& value)
{
  return std::isfinite(value.dblVal);
}

/// The record named in the dictionary: unchanged for an empty name,
/// eKeyNotFound for one the drawing lacks.
template <class Dictionary>
Kymo::ErrorStatus slabRecordNamed(KyDbDatabase* db, const std::string& name, KyDbObjectId& id)
{
  // The caller's id is left alone here, so an id preset to the current style means "no change",
  // and the dictionary is not even opened.
  if (name.empty())
    return Kymo::eOk;
  Dictionary dictionary(db);
  if (!dictionary.isValid())
    return Kymo::eNoStyleDictionary;
  // Whatever reason getAt gives for failing, the caller sees eKeyNotFound.
  return dictionary.getAt(name.c_str(), id) == Kymo::eOk ? Kymo::eOk : Kymo::eKeyNotFound;
}

// A null id gives an empty name, which the applying methods read as "keep", so a slab without a
// style can be read and written back unharmed.
template <class Dictionary> std::string slabRecordName(KyDbDatabase* db, KyDbObjectId id)
{
  std::string name;
  if (id.isNull())
    return name;
  Dictionary dictionary(db);
  if (dictionary.isValid(true))
    dictionary.nameAt(id, name);
  return name;
}

/// What a change gives the edges: a slab's edges all take the overhang and
/// the perimeter style; a roof slab's first edge takes the overhang and the
/// baseline style, the others the perimeter style. Unset values are kept.
struct SlabEdgeValues {
  // Unset differs from a value of 0 or a null id: unset keeps what the edge has, while a set value
  // is written even when it is 0.
  std::optional<double> overhang;
  std::optional<KyDbObjectId> perimeter, baseline;
};

Kymo::ErrorStatus slabGiveEdges(QorDbSlabBase& slab, bool roof, const SlabEdgeValues& values)
{
  return slab.changeOutline([&](QorSlabOutline& outline) {
    // True only for edge 0 of the first ring that has edges; the inner loop's step clears it for
    // good. Edges of later rings, holes included, therefore count as "the others". In a roof slab
    // with one ring of 4 edges, edge 0 gets the overhang and baseline style, and edges 1 to 3 the
    // perimeter style.
    bool first = true;
    for (int r = 0; r < outline.ringCount(); ++r)
      for (int e = 0; e < outline.ringAt(r)->count(); ++e, first = false) {
        // Edits a copy, so the fields not touched here go back as they were.
        QorSlabEdge edge = *outline.edgeAt(r, e);
        if (values.overhang && (first || !roof))
          edge.overhang = *values.overhang;
        // A roof slab's first edge never falls through to the perimeter style: without a baseline
        // value it keeps its own.
        if (first && values.baseline)
          edge.edgeStyleId = *values.baseline;
        else if (values.perimeter && (!first || !roof))
          edge.edgeStyleId = *values.perimeter;
        if (auto es = outline.setEdge(r, e, edge); es != Kymo::eOk)
          return es;
      }
    return Kymo::eOk;
  });
}

} // namespace

const QorAutomationClass& qorSlabAutomationClass()
{
  // Built on the first call and kept until the program ends, so the returned reference stays good
  // for the settings objects and for registration.
  static const QorAutomationClass cls(
      {0xE7B8C452, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {0xE7B8C451, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      slabProperties(false));
  return cls;
}

const QorAutomationClass& qorRoofSlabAutomationClass()
{
  static const QorAutomationClass cls(
      {0xE7B8C454, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      {0xE7B8C453, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}},
      slabProperties(true));
  return cls;
}

// Virtual calls made during this constructor stop at this class, so a derived changed() does not
// see the defaults being put.
QorSlabSettings::QorSlabSettings(bool roof)
    : QorAutomationObject(roof ? qorRoofSlabAutomationClass() : qorSlabAutomationClass()),
      mRoof(roof)
{
  const QorSlabData defaults;
  putProperty(kQorSlabThickness, CComVariant(defaults.thickness));
  // A roof slab starts at 30 degrees, a slab flat. Slopes are held in radians.
  putProperty(kQorSlabSlopeAngle, CComVariant(roof ? std::numbers::pi / 6.0 : 0.0));
  putProperty(kQorSlabRun, CComVariant(100.0));
  for (DISPID id : {kQorSlabBaseHeight, kQorSlabOverhang, kQorSlabVerticalOffset,
                    kQorSlabHorizontalOffset, kQorSlabRise})
    putProperty(id, CComVariant(0.0));
  // The explicit 32-bit integer gives the variant the type VT_I4, as the table declares for these
  // three.
  for (DISPID id : {kQorSlabMode, kQorSlabJustify, kQorSlabSlopeDirection})
    putProperty(id, CComVariant(std::int32_t(0)));
  // A roof slab is most often given by points on the roof plane.
  if (roof)
    putProperty(kQorSlabMode, CComVariant(std::int32_t(1)));
}

// Picks dblVal or lVal by the id alone, so the value must already have the type its table entry
// declares.
HRESULT QorSlabSettings::validate(DISPID id, const VARIANT& value) const
{
  switch (id) {
  case kQorSlabThickness:
  case kQorSlabRun:
    // The finite test is needed beside the comparison, since infinity is also above 0.
    return slabSettingIsFinite(value) && value.dblVal > 0.0 ? S_OK : E_INVALIDARG;
  case kQorSlabOverhang:
    return slabSettingIsFinite(value) && value.dblVal >= 0.0 ? S_OK : E_INVALIDARG;
  case kQorSlabSlopeAngle:
    // The limit is exclusive and works both ways: 89 degrees up or down passes, 90 does not, as
    // the rise over a run has no finite value there.
    return slabSettingIsFinite(value) && std::abs(value.dblVal) < std::numbers::pi / 2.0
               ? S_OK
               : E_INVALIDARG;
  case kQorSlabBaseHeight:
  case kQorSlabVerticalOffset:
  case kQorSlabHorizontalOffset:
  case kQorSlabRise:
    return slabSettingIsFinite(value) ? S_OK : E_INVALIDARG;
  case kQorSlabMode:
  case kQorSlabSlopeDirection:
    return value.lVal == 0 || value.lVal == 1 ? S_OK : E_INVALIDARG;
  case kQorSlabJustify:
    return value.lVal >= 0 && value.lVal <= 3 ? S_OK : E_INVALIDARG;
  default:
    // Style names land here and are accepted unseen; whether a drawing has them is found out only
    // when they are applied.
    return S_OK;
  }
}

void QorSlabSettings::takeFrom(const QorDbSlabBase& slab)
{
  KyDbDatabase* db = slab.database();
  const auto styleName = [&](KyDbObjectId id) {
    return mRoof ? slabRecordName<QorDictRoofSlabStyle>(db, id)
                 : slabRecordName<QorDictSlabStyle>(db, id);
  };
  const auto edgeStyleName = [&](KyDbObjectId id) {
    return mRoof ? slabRecordName<QorDictRoofSlabEdgeStyle>(db, id)
                 : slabRecordName<QorDictSlabEdgeStyle>(db, id);
  };
  putTextProperty(mRoof ? kQorRoofSlabStyleName : kQorSlabStyleName, styleName(slab.styleId()));
  putProperty(kQorSlabThickness, CComVariant(slab.thickness()));
  putProperty(kQorSlabSlopeAngle, CComVariant(slab.slope()));
  putProperty(kQorSlabVerticalOffset, CComVariant(slab.verticalOffset()));
  putProperty(kQorSlabHorizontalOffset, CComVariant(slab.horizontalOffset()));
  putProperty(kQorSlabBaseHeight, CComVariant(slab.pivot().z));
  // Rise and run are not read from the slab itself: the run is the drawing's reference run, and
  // the rise is worked out from the slope over it, so the three values agree.
  const double run = qorSlabReferenceRun(db);
  putProperty(kQorSlabRun, CComVariant(run));
  putProperty(kQorSlabRise, CComVariant(qorSlabRiseFromSlope(slab.slope(), run)));
  const QorSlabOutline& outline = slab.outline();
  const QorSlabEdge* first = outline.edgeAt(0, 0);
  // An outline without edges leaves the overhang and edge style names as they were before the
  // call.
  if (!first)
    return;
  putProperty(kQorSlabOverhang, CComVariant(first->overhang));
  // A roof slab's first edge is its baseline, so the perimeter style is read from the second. With
  // only one edge, that edge serves for both.
  const QorSlabEdge* second = outline.edgeAt(0, 1);
  putTextProperty(mRoof ? kQorRoofSlabPerimeterEdgeStyle : kQorSlabPerimeterEdgeStyle,
                  edgeStyleName((mRoof && second ? second : first)->edgeStyleId));
  if (mRoof)
    putTextProperty(kQorRoofSlabBaselineEdgeStyle, edgeStyleName(first->edgeStyleId));
}

HRESULT QorSlabSettings::attachObject(KyDbObject* object)
{
  auto* slab = object ? QorDbSlabBase::cast(object) : nullptr;
  // The two sides must agree: roof settings refuse a plain slab, and slab settings refuse a roof
  // slab.
  if (!slab || (QorDbRoofSlab::cast(slab) != nullptr) != mRoof)
    return E_INVALIDARG;
  holdObject(slab);
  takeFrom(*slab);
  return S_OK;
}

HRESULT QorSlabSettings::detachObject()
{
  holdObject(nullptr);
  return S_OK;
}

Kymo::ErrorStatus QorSlabSettings::applyTo(QorDbSlabBase& slab) const
{
  KyDbDatabase* db = slab.database();
  // Starts as the slab's present style, so an empty style name compares equal below and nothing is
  // set.
  KyDbObjectId style = slab.styleId(), perimeter, baseline;
  const std::string perimeterName =
      textProperty(mRoof ? kQorRoofSlabPerimeterEdgeStyle : kQorSlabPerimeterEdgeStyle);
  // Empty for a plain slab, which makes the baseline lookup below succeed without opening the roof
  // dictionary.
  const std::string baselineName = mRoof ? textProperty(kQorRoofSlabBaselineEdgeStyle) : "";
  const bool perimeterNamed = !perimeterName.empty(), baselineNamed = !baselineName.empty();
  const std::string styleName = textProperty(mRoof ? kQorRoofSlabStyleName : kQorSlabStyleName);
  // All three names are looked up before the slab is touched, so a missing one leaves it
  // unchanged. When several are missing, the first in this order is reported.
  const Kymo::ErrorStatus found[] = {
      mRoof ? slabRecordNamed<QorDictRoofSlabStyle>(db, styleName, style)
            : slabRecordNamed<QorDictSlabStyle>(db, styleName, style),
      mRoof ? slabRecordNamed<QorDictRoofSlabEdgeStyle>(db, perimeterName, perimeter)
            : slabRecordNamed<QorDictSlabEdgeStyle>(db, perimeterName, perimeter),
      slabRecordNamed<QorDictRoofSlabEdgeStyle>(db, baselineName, baseline)};
  for (Kymo::ErrorStatus es : found)
    if (es != Kymo::eOk)
      return es;
  if (auto es = slab.assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // The style goes in before the thickness, because it is the new style that decides whether a
  // thickness can be set.
  if (style != slab.styleId())
    if (auto es = slab.setStyleId(style); es != Kymo::eOk)
      return es;
  // A style that fixes the thickness keeps its own.
  if (auto es = slab.setThickness(realProperty(kQorSlabThickness));
      es != Kymo::eOk && es != Kymo::eNotApplicable)
    return es;
  slab.setSlope(realProperty(kQorSlabSlopeAngle));
  slab.setVerticalOffset(realProperty(kQorSlabVerticalOffset));
  slab.setHorizontalOffset(realProperty(kQorSlabHorizontalOffset));
  SlabEdgeValues edges;
  edges.overhang = realProperty(kQorSlabOverhang);
  // Only a named style is handed on. Passing the null id of an empty name would strip the edges of
  // the style they have.
  if (perimeterNamed)
    edges.perimeter = perimeter;
  if (baselineNamed)
    edges.baseline = baseline;
  return slabGiveEdges(slab, mRoof, edges);
}

Kymo::ErrorStatus QorSlabSettings::applyProperty(DISPID id, QorDbSlabBase& slab) const
{
  KyDbDatabase* db = slab.database();
  KyDbObjectId record;
  SlabEdgeValues edges;
  switch (id) {
  case kQorSlabStyleName:
  case kQorRoofSlabStyleName: {
    const std::string name = textProperty(id);
    record = slab.styleId();
    const Kymo::ErrorStatus es = mRoof ? slabRecordNamed<QorDictRoofSlabStyle>(db, name, record)
                                       : slabRecordNamed<QorDictSlabStyle>(db, name, record);
    // One return serves two outcomes: the lookup's error, or eOk when the slab already has this
    // style and need not be written.
    if (es != Kymo::eOk || record == slab.styleId())
      return es;
    return slab.setStyleId(record);
  }
  case kQorSlabThickness:
    if (auto es = slab.setThickness(realProperty(id)); es != Kymo::eNotApplicable)
      return es;
    return Kymo::eOk;
  case kQorSlabSlopeAngle:
    return slab.setSlope(realProperty(id));
  case kQorSlabVerticalOffset:
    return slab.setVerticalOffset(realProperty(id));
  case kQorSlabHorizontalOffset:
    return slab.setHorizontalOffset(realProperty(id));
  case kQorSlabOverhang:
    edges.overhang = realProperty(id);
    break;
  case kQorSlabPerimeterEdgeStyle:
  case kQorRoofSlabPerimeterEdgeStyle:
  case kQorRoofSlabBaselineEdgeStyle: {
    const std::string name = textProperty(id);
    // Returning here avoids rewriting the outline for an empty name.
    if (name.empty())
      return Kymo::eOk;
    const Kymo::ErrorStatus es = mRoof ? slabRecordNamed<QorDictRoofSlabEdgeStyle>(db, name, record)
                                       : slabRecordNamed<QorDictSlabEdgeStyle>(db, name, record);
    if (es != Kymo::eOk)
      return es;
    (id == kQorRoofSlabBaselineEdgeStyle ? edges.baseline : edges.perimeter) = record;
    break;
  }
  default: // the placing values belong to the slab being made, not to one made
    return Kymo::eOk;
  }
  // Just one of the three edge values is set by now, so the others stay as each edge has them.
  return slabGiveEdges(slab, mRoof, edges);
}

namespace {

/// Settings that stand for a slab of a drawing: a value put on them goes to
/// the slab at once, and one the slab refuses is put back to the slab's.
class QorSlabLinkedSettings : public QorSlabSettings {
public:
  using QorSlabSettings::QorSlabSettings;

  HRESULT attachObject(KyDbObject* object) override
  {
    const HRESULT hr = QorSlabSettings::attachObject(object);
    mSlab = SUCCEEDED(hr) ? QorDbSlabBase::cast(object) : nullptr;
    return hr;
  }
  HRESULT detachObject() override
  {
    mSlab = nullptr;
    return QorSlabSettings::detachObject();
  }

protected:
  // Takes all values back after a refusal, not just the refused one, so the settings show the slab
  // as it stands.
  void changed(DISPID id) override
  {
    if (!mSlab || mTaking || applyProperty(id, *mSlab) == Kymo::eOk)
      return;
    // takeFrom puts properties, and each put can come back into changed(). The flag ends those
    // calls at once; without it the values being read would be written to the slab again.
    mTaking = true;
    takeFrom(*mSlab);
    mTaking = false;
  }

private:
  // Not owned. While it is null, a changed value stays in the settings and goes nowhere else.
  QorDbSlabBase* mSlab = nullptr;
  bool mTaking = false;
};

template <class Slab> void registerBoundSlabSettings(const QorAutomationClass& cls, bool roof)
{
  // The lambda copies the flag because it is called long after this function has returned.
  kyComRegisterClass(cls.classId(), "", [roof](REFIID iid, void** out) {
    return CComObject<QorBoundSettings<QorSlabLinkedSettings, Slab>>::create(roof)->QueryInterface(
        iid, out);
  });
}

} // namespace

// Slab type, class and flag must be paired as here, since attachObject refuses a slab of the kind
// the flag does not name.
void qorRegisterSlabAutomation()
{
  registerBoundSlabSettings<QorDbSlab>(qorSlabAutomationClass(), false);
  registerBoundSlabSettings<QorDbRoofSlab>(qorRoofSlabAutomationClass(), true);
}

void qorUnregisterSlabAutomation()
{
  kyComUnregisterClass(qorRoofSlabAutomationClass().classId());
  kyComUnregisterClass(qorSlabAutomationClass().classId());
}
