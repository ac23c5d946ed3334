// QorDbBlockRef.cpp - the reference entity's registration, filing and open helpers.
#include "QorDbBlockRef.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDict.h"
#include "QorFilingConvention.h"
#include "QorTextUtils.h"

namespace {
// Number of the text handed to qorCachedClassId for this class's id.
constexpr unsigned kBlockRefClassIdText = 13279;
} // namespace

// The factory uses the default constructor, so an object made through the class registry already
// has its implementation object when filing starts.
KYRX_DEFINE_MEMBERS_DXF(
    QorDbBlockRef, QorDbGeo, 21, 0, 129, []() -> KyRxObject* { return new QorDbBlockRef; },
    "QOR_BLOCK_REF", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbBlockRef, QorDbGeo, gQorCoreModule, -1, -1);

// Passes true for the base's `noImp` and then installs a QorImpBlockRef, the type the calls
// through impBlockRef() work on.
QorDbBlockRef::QorDbBlockRef() : QorDbGeo(true)
{
  setImp(std::make_unique<QorImpBlockRef>());
}

// Installs no implementation object. A derived constructor that uses this one has to set its own
// before any method that goes through impBlockRef().
QorDbBlockRef::QorDbBlockRef(bool noImp) : QorDbGeo(noImp) {}

const KyRxClass* QorDbBlockRef::impBaseClass() const
{
  return QorImpBlockRef::desc();
}

// Read access is asserted before the implementation is touched; if that fails, `id` is left as the
// caller passed it.
Kymo::ErrorStatus QorDbBlockRef::definitionId(KyDbObjectId& id) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  return impBlockRef()->definitionId(id);
}

Kymo::ErrorStatus QorDbBlockRef::setDefinitionId(KyDbObjectId id)
{
  return impBlockRef()->setDefinitionId(id);
}

Kymo::ErrorStatus QorDbBlockRef::scale(KyGeScale3d& scale) const
{
  if (auto es = assertReadEnabled(); es != Kymo::eOk)
    return es;
  return impBlockRef()->scale(scale);
}

Kymo::ErrorStatus QorDbBlockRef::setScale(const KyGeScale3d& scale)
{
  return impBlockRef()->setScale(scale);
}

Kymo::ErrorStatus QorDbBlockRef::getClassID(GUID& classId) const
{
  // One cache for the whole class, kept between calls and handed to the helper together with the
  // text number.
  static GUID cached{};
  return qorCachedClassId(cached, kBlockRefClassIdText, true, classId);
}

Kymo::ErrorStatus QorDbBlockRef::qdfOutFields(KyDbQdfFiler* filer) const
{
  // The base class's fields are written through the callback, so this class adds only its version
  // level. Reading has to mirror this layout.
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbGeo::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbBlockRef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbBlockRef::desc());
  // The version read from the file goes to setVersion through the second callback, while the base
  // level is read by the first.
  return qorQdfInVersionLevel(
      filer, kCurrentVersion, [&] { return QorDbGeo::qdfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus QorDbBlockRef::dxfOutFields(KyDbDxfFiler* filer) const
{
  // The class name given here has to match the one in dxfInFields, or the two would not describe
  // the same section.
  return qorDxfOutVersionLevel(filer, "QorDbBlockRef", kCurrentVersion,
                               [&] { return QorDbGeo::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbBlockRef::dxfInFields(KyDbDxfFiler* filer)
{
  return qorDxfInVersionLevel(
      filer, "QorDbBlockRef", kCurrentVersion, [&] { return QorDbGeo::dxfInFields(filer); },
      [this](std::int16_t version) { setVersion(version); });
}

Kymo::ErrorStatus openBlockRef(QorDbBlockRef*& reference, KyDbObjectId id, KyDbOpenMode mode,
                               bool openErased)
{
  return qorOpenFamilyObject(reference, id, mode, openErased);
}

// Same arguments as openBlockRef, but the object is obtained through a transaction.
Kymo::ErrorStatus getBlockRef(QorDbBlockRef*& reference, KyDbObjectId id, KyDbOpenMode mode,
                              bool openErased)
{
  return qorOpenFamilyObjectInTransaction(reference, id, mode, openErased);
}

Kymo::ErrorStatus qorAuditBlockRefDefinition(QorDbBlockRef& reference, KyDbAuditInfo* info,
                                             const KyRxClass* definitionClass,
                                             KyDbObjectId (*standard)(KyDbDatabase*))
{
  KyDbObjectId id;
  // The status is ignored: if the id can't be read it stays null, and the check below then reports
  // it, since null isn't allowed there.
  reference.definitionId(id);
  const Kymo::ErrorStatus es =
      qorValidateObjectReference(&reference, id, definitionClass, false, false);
  // Without audit info there is nowhere to report, so a bad reference is left as it is. The
  // function returns eOk in every case; findings show only in the counts of `info`.
  if (es == Kymo::eOk || !info)
    return Kymo::eOk;
  std::string className;
  qorClassDisplayName(definitionClass, className);
  qorPrintAuditError(info, &reference, className.c_str(), qorErrorStatusText(es).c_str(),
                     QorDict::standardName(), "");
  info->errorsFound(1);
  if (!info->fixErrors())
    return Kymo::eOk;
  // `standard` supplies the replacement from the reference's own drawing. The error counts as
  // fixed only when there is one and it was stored; otherwise it stays found but not fixed.
  const KyDbObjectId replacement = standard(reference.database());
  if (!replacement.isNull() && reference.setDefinitionId(replacement) == Kymo::eOk)
    info->errorsFixed(1);
  return Kymo::eOk;
}
