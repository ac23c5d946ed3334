// QorToolSlabBase.cpp - the settings slab and roof-slab tools share, in the
// XML and from a drop, and the overhang they give.
#include "QorToolSlabBase.h"

#include <cmath>
#include <iterator>
#include <numbers>
#include <set>

#include "EdifexApp.h"
#include "QorClassInfoRecord.h"
#include "QorDbSlabBase.h"
#include "QorObjExPtr.h"
#include "QorSlabAutomation.h"
#include "QorToolXmlValues.h"

KYRX_DEFINE_MEMBERS(QorToolSlabBase, QorToolGeo, 0, nullptr)
QOR_CLASS_INFO(QorToolSlabBase, QorToolGeo, gEdifexModule, -1, -1);

namespace {

/// The ten settings in the order of the XML; the slope angle is kept in
/// degrees there and in radians on the settings object.
constexpr QorToolXmlValue kSlabToolValues[] = {
    {kQorSlabRise, "Slope", "Rise", QorToolXmlKind::kLength},
    {kQorSlabRun, "Slope", "Run", QorToolXmlKind::kLength},
    {kQorSlabSlopeAngle, "Slope", "Sloped", QorToolXmlKind::kReal},
    {kQorSlabMode, "Mode", nullptr, QorToolXmlKind::kInteger},
    {kQorSlabJustify, "Justify", nullptr, QorToolXmlKind::kInteger},
    {kQorSlabBaseHeight, "BaseHeight", nullptr, QorToolXmlKind::kLength},
    {kQorSlabSlopeDirection, "Direction", nullptr, QorToolXmlKind::kInteger},
    {kQorSlabOverhang, "Overhang", nullptr, QorToolXmlKind::kLength},
    {kQorSlabVerticalOffset, "Dimensions", "VerticalOffset", QorToolXmlKind::kLength},
    {kQorSlabHorizontalOffset, "Dimensions", "HorizontalOffset", QorToolXmlKind::kLength},
};

/// What a dropped slab gives the tool.
constexpr DISPID kSlabToolDropped[] = {kQorSlabRise, kQorSlabRun, kQorSlabSlopeAngle,
                                       kQorSlabVerticalOffset, kQorSlabHorizontalOffset};

/// The slope settings, which a tool in direct mode never gives a slab.
constexpr DISPID kSlabToolSlope[] = {kQorSlabSlopeAngle, kQorSlabRise, kQorSlabRun};

/// Degrees come back as they were given: the round trip through radians
/// is rounded off far below what a slope is given to.
double slabToolStored(DISPID id, double value)
{
  if (id != kQorSlabSlopeAngle)
    return value;
  return std::round(value * 180.0 / std::numbers::pi * 1e9) / 1e9;
}

double slabToolHeld(DISPID id, double value)
{
  return id == kQorSlabSlopeAngle ? value * std::numbers::pi / 180.0 : value;
}

/// The value as the settings object keeps it: an integer or a real.
CComVariant slabToolVariant(const QorToolXmlValue& row, double value)
{
  if (row.kind == QorToolXmlKind::kInteger)
    return CComVariant(static_cast<std::int32_t>(value));
  return CComVariant(slabToolHeld(row.id, value));
}

} // namespace

QorToolSlabBase::~QorToolSlabBase() = default;

QorSlabSettings* QorToolSlabBase::settings() const
{
  return qorAutomationObjectOf<QorSlabSettings>(mHeld);
}

bool QorToolSlabBase::propertyStateInterface(CComPtr<IUnknown>& heldObject, bool)
{
  heldObject = mHeld;
  return mHeld != nullptr;
}

HRESULT QorToolSlabBase::loadFromXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::loadFromXml(node);
  QorSlabSettings* slab = settings();
  if (FAILED(hr) || !slab)
    return hr;
  QorToolXmlAccess xml(node, QorDbSlabBase::desc());
  for (const QorToolXmlValue& row : kSlabToolValues) {
    double value = 0.0;
    if (FAILED(qorToolXmlRead(xml, row, value)) ||
        FAILED(slab->putProperty(row.id, slabToolVariant(row, value))))
      continue;
    addPropertyId(row.id);
  }
  return hr;
}

HRESULT QorToolSlabBase::saveToXml(pugi::xml_node node)
{
  const HRESULT hr = QorToolGeo::saveToXml(node);
  const QorSlabSettings* slab = settings();
  if (FAILED(hr) || !slab)
    return hr;
  QorToolXmlAccess xml(node, QorDbSlabBase::desc());
  for (const QorToolXmlValue& row : kSlabToolValues) {
    const double value = slab->realProperty(row.id);
    if (isPropertyFlagged(row.id) || !std::isfinite(value))
      continue;
    if (const HRESULT written = qorToolXmlWrite(xml, row, slabToolStored(row.id, value));
        FAILED(written))
      return written;
  }
  return hr;
}

HRESULT QorToolSlabBase::takeDroppedProperties()
{
  QorSlabSettings* slab = settings();
  KyDbObjectId id;
  if (!slab || !findSelectedEntityOfClass(QorDbSlabBase::desc(), id))
    return E_FAIL;
  KyDbOpenGuard<QorDbSlabBase> dropped(id, KyDbOpenMode::eForRead);
  if (!dropped)
    return E_FAIL;
  const CComPtr<CComObject<QorSlabSettings>> probe =
      CComObject<QorSlabSettings>::create(QorDbRoofSlab::cast(dropped.get()) != nullptr);
  probe->takeFrom(*dropped);
  dropped.close();
  for (DISPID copied : kSlabToolDropped) {
    CComVariant value;
    if (SUCCEEDED(probe->getProperty(copied, &value)) &&
        SUCCEEDED(slab->putProperty(copied, value)))
      addPropertyId(copied);
  }
  return S_OK;
}

bool QorToolSlabBase::applyToObject(std::int32_t context, IUnknown* target)
{
  QorToolGeo::applyToObject(context, target);
  const std::optional<double> overhang = carriedSetting(kQorSlabOverhang);
  QorObjExPtr<QorDbSlabBase> slab(target, KyDbOpenMode::eForWrite);
  if (!overhang || !slab || slab->objectId().isNull())
    return true;
  const bool roof = QorDbRoofSlab::cast(slab.get()) != nullptr;
  const QorSlabOutline& outline = slab->outline();
  for (int ring = 0; ring < outline.ringCount(); ++ring)
    for (int edge = 0; edge < outline.ringAt(ring)->count(); ++edge)
      if (!roof || (ring == 0 && edge == 0))
        slab->setEdgeOverhang(ring, edge, *overhang);
  slab->update();
  return true;
}

bool QorToolSlabBase::excludedProperties(std::set<DISPID>& ids, std::set<IUnknown*>&)
{
  if (const std::optional<double> mode = carriedSetting(kQorSlabMode); !mode || *mode == 0.0)
    ids.insert(std::begin(kSlabToolSlope), std::end(kSlabToolSlope));
  return true;
}

std::optional<double> QorToolSlabBase::carriedSetting(DISPID id)
{
  const QorSlabSettings* slab = settings();
  if (!slab || isPropertyFlagged(id))
    return std::nullopt;
  const double value = slab->realProperty(id);
  return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

void QorToolSlabBase::applyToSlab(QorDbSlabBase& slab)
{
  const QorSlabSettings* held = settings();
  if (!held)
    return;
  // The style first: the thickness a style fixes is the style's.
  std::vector<DISPID> ids;
  slabPropertyIds(ids);
  ids.insert(ids.end(), std::begin(kSlabToolSlope), std::end(kSlabToolSlope));
  ids.insert(ids.end(), {kQorSlabOverhang, kQorSlabVerticalOffset, kQorSlabHorizontalOffset});
  std::set<DISPID> excluded;
  std::set<IUnknown*> unused;
  excludedProperties(excluded, unused);
  const CComPtr<CComObject<QorSlabSettings>> probe =
      CComObject<QorSlabSettings>::create(QorDbRoofSlab::cast(&slab) != nullptr);
  probe->takeFrom(slab);
  std::vector<DISPID> taken;
  for (DISPID id : ids) {
    CComVariant value;
    if (isPropertyFlagged(id) || excluded.count(id) || FAILED(held->getProperty(id, &value)))
      continue;
    probe->putProperty(id, value);
    // A rise or a run goes in as the slope it gives.
    taken.push_back(id == kQorSlabRise || id == kQorSlabRun ? kQorSlabSlopeAngle : id);
  }
  // Each value on its own: one the slab refuses, or a style its drawing
  // lacks, leaves the slab its own and the others still go in.
  for (DISPID id : taken)
    probe->applyProperty(id, slab);
}
