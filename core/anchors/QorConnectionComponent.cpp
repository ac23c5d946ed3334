// QorConnectionComponent.cpp - connection components: their filing, and the
// extents and meeting test of curve components.
#include "QorConnectionComponent.h"

#include <algorithm>

#include "KyDbQdfFiler.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeCurve3d.h"
#include "KyGeLineSeg3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorFilingConvention.h"

// Registers two component classes and files each as one version number stacked on its base's data:
// a level runs its base's filing first, then writes or reads its own version, so reading follows
// the order of writing. The base class answers with neutral defaults. The curve class works from
// whatever its virtual curve() hands over; that is null here, so a derived class has to supply the
// curve before extents or meeting give a result. No curve is kept between calls.
KYRX_DEFINE_MEMBERS(QorConnectionComponent, QorImpObj, QorConnectionComponent::kCurrentVersion,
                    []() -> KyRxObject* { return new QorConnectionComponent; })
QOR_CLASS_INFO(QorConnectionComponent, QorImpObj, gQorCoreModule, -1, -1);
// The curve level has no version constant of its own and registers with the one of
// QorConnectionComponent.
KYRX_DEFINE_MEMBERS(QorConnectionComponentCurve, QorConnectionComponent,
                    QorConnectionComponent::kCurrentVersion,
                    []() -> KyRxObject* { return new QorConnectionComponentCurve; })
QOR_CLASS_INFO(QorConnectionComponentCurve, QorConnectionComponent, gQorCoreModule, -1, -1);

namespace {

/// One class level that files its version alone on top of `base`.
template <class Base> Kymo::ErrorStatus qdfOutLevel(KyDbQdfFiler* filer, const Base& base)
{
  if (auto es = base(); es != Kymo::eOk)
    return es;
  // Both levels write the same constant, so a curve component files 40 twice after the QorImpObj
  // data. Reading counts on one number per level.
  filer->writeInt16(QorConnectionComponent::kCurrentVersion);
  // The write itself returns nothing that is checked here; a failure shows in the filer's status.
  return filer->filerStatus();
}

// Mirror of qdfOutLevel. `keep` gets the version only after the base and the number itself were
// read without error.
template <class Base, class Keep>
Kymo::ErrorStatus qdfInLevel(KyDbQdfFiler* filer, const Base& base, const Keep& keep)
{
  if (auto es = base(); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, QorConnectionComponent::kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  // Runs once per level, base first, so for a curve component the curve level's version is handed
  // over last.
  keep(version);
  return Kymo::eOk;
}

/// Whether an end of `curve` lies on `other`.
bool endLiesOn(const KyGeCurve3d& curve, const KyGeCurve3d& other)
{
  // `end` is read only when the curve reports having that end; the && skips isOn for a curve
  // without one.
  KyGePoint3d end;
  return (curve.hasStartPoint(end) && other.isOn(end)) ||
         (curve.hasEndPoint(end) && other.isOn(end));
}

} // namespace

// Stamps out the four filing methods of one level. The qualified BASE:: calls bypass virtual
// dispatch; a plain call would land in the same method again. Filers that qorIsDxfFileFiler
// recognises are turned down before any field is written or read; other DXF filers get the version
// under the class name.
#define QOR_CONNECTION_LEVEL_FILING(CLASS, BASE)                                                   \
  Kymo::ErrorStatus CLASS::qdfOutFields(KyDbQdfFiler* filer) const                                 \
  {                                                                                                \
    return qdfOutLevel(filer, [&] { return BASE::qdfOutFields(filer); });                          \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::qdfInFields(KyDbQdfFiler* filer)                                        \
  {                                                                                                \
    return qdfInLevel(                                                                             \
        filer, [&] { return BASE::qdfInFields(filer); },                                           \
        [this](std::int16_t version) { setVersion(version); });                                    \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfOutFields(KyDbDxfFiler* filer) const                                 \
  {                                                                                                \
    if (qorIsDxfFileFiler(filer))                                                                  \
      return Kymo::eNotImplemented;                                                                \
    return qorDxfOutVersionLevel(filer, #CLASS, kCurrentVersion,                                   \
                                 [&] { return BASE::dxfOutFields(filer); });                       \
  }                                                                                                \
  Kymo::ErrorStatus CLASS::dxfInFields(KyDbDxfFiler* filer)                                        \
  {                                                                                                \
    if (qorIsDxfFileFiler(filer))                                                                  \
      return qorDxfRefuseFileFiler(filer);                                                         \
    return qorDxfInVersionLevel(                                                                   \
        filer, #CLASS, kCurrentVersion, [&] { return BASE::dxfInFields(filer); },                  \
        [this](std::int16_t version) { setVersion(version); });                                    \
  }

// BASE has to be the direct base: naming QorImpObj for the curve class would drop one version
// number and put reading out of step.
QOR_CONNECTION_LEVEL_FILING(QorConnectionComponent, QorImpObj)
QOR_CONNECTION_LEVEL_FILING(QorConnectionComponentCurve, QorConnectionComponent)

bool QorConnectionComponent::maxConnections(int& max) const
{
  max = 0;
  return false;
}

void QorConnectionComponent::getExtents(QorGeExtents3d&) const {}

// The graph asks both components, so this default keeps a class out of connections even when the
// other side agrees.
bool QorConnectionComponent::connectsTo(const QorConnectionComponent*) const
{
  return false;
}

std::unique_ptr<KyGeCurve3d> QorConnectionComponentCurve::curve() const
{
  return nullptr;
}

void QorConnectionComponentCurve::getExtents(QorGeExtents3d& extents) const
{
  const std::unique_ptr<KyGeCurve3d> own = curve();
  // Without a curve the caller's extents stay untouched; they are not emptied.
  if (!own)
    return;
  KyGePoint3d low, high;
  // The ends may run in any direction, so each axis is sorted by itself: (5,0,0) to (2,3,0) gives
  // low (2,0,0) and high (5,3,0).
  if (const auto* segment = dynamic_cast<const KyGeLineSeg3d*>(own.get())) {
    const KyGePoint3d a = segment->startPoint(), b = segment->endPoint();
    low = KyGePoint3d(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z));
    high = KyGePoint3d(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z));
  } else {
    own->orthoBoundBlock().getMinMaxPoints(low, high);
  }
  // Replaces what the caller passed in; it is not merged with it.
  extents = QorGeExtents3d(low, high);
}

bool QorConnectionComponentCurve::connectsTo(const QorConnectionComponent* other) const
{
  const auto* partner = QorConnectionComponentCurve::cast(other);
  if (!partner)
    return false;
  const std::unique_ptr<KyGeCurve3d> own = curve(), theirs = partner->curve();
  // Curves that merely cross do not meet: (0,0)-(10,0) and (5,-5)-(5,5) share (5,0), but no end
  // lies there. Start the second at (5,0) and they do. Testing both directions makes the answer
  // the same whichever curve is asked.
  return own && theirs && (endLiesOn(*own, *theirs) || endLiesOn(*theirs, *own));
}
