// QorGeNestedGridDef.cpp - the division id of a nested grid, the side kind
// of a grid segment, and their filing.
#include "QorGeNestedGridDef.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"

// Keeps and files the value that each of two classes adds to its base: a 16-bit division id for
// the grid definition and a one-byte side kind for the segment. Copying does the base part first
// and stops at its first error. The grid definition hands its whole filing level to helpers made
// for a single 16-bit value, while the segment files its level and then the byte itself. The side
// kind is held, copied and filed in its stored form; kind() and setKind() translate it.
KYRX_DEFINE_MEMBERS(QorGeNestedGridDef, QorGeGridAssemblyDef, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNestedGridDef; })
QOR_CLASS_INFO(QorGeNestedGridDef, QorGeGridAssemblyDef, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNestedGridSegment, QorGeSegment2d, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNestedGridSegment; })
QOR_CLASS_INFO(QorGeNestedGridSegment, QorGeSegment2d, gQorCoreModule, -1, -1);

Kymo::ErrorStatus QorGeNestedGridDef::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGeGridAssemblyDef::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNestedGridDef::cast(other);
  // The base part has already been overwritten here, so a refused copy still changes this object,
  // apart from its division id.
  if (!source)
    return Kymo::eInvalidInput;
  mDivisionId = source->mDivisionId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorGridQdfOutUInt16Level(
      filer, [&] { return QorGeGridAssemblyDef::qdfOutFields(filer); }, mDivisionId);
}

Kymo::ErrorStatus QorGeNestedGridDef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNestedGridDef::desc());
  std::int16_t version = 0;
  const auto es = qorGridQdfInUInt16Level(
      filer, [&] { return QorGeGridAssemblyDef::qdfInFields(filer); }, version, mDivisionId);
  // The version is taken over only when the whole level, division id included, was read.
  if (es == Kymo::eOk)
    setVersion(version);
  return es;
}

Kymo::ErrorStatus QorGeNestedGridDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorGridDxfOutUInt16Level(
      filer, "QorGeNestedGridDef", [&] { return QorGeGridAssemblyDef::dxfOutFields(filer); },
      mDivisionId);
}

Kymo::ErrorStatus QorGeNestedGridDef::dxfInFields(KyDbDxfFiler* filer)
{
  return qorGridDxfInUInt16Level(
      filer, "QorGeNestedGridDef", [&] { return QorGeGridAssemblyDef::dxfInFields(filer); },
      mDivisionId);
}

QorGeNestedGridSegment::QorGeNestedGridSegment(std::unique_ptr<KyGeCurve2d> curve)
    : QorGeSegment2d(std::move(curve))
{
}

QorGeNestedGridSegment::QorGeNestedGridSegment(std::unique_ptr<KyGeCurve2d> curve, int kind)
    : QorGeSegment2d(std::move(curve))
{
  // Goes through setKind so that the argument is translated: a kind of 1 is held as 2.
  setKind(kind);
}

int QorGeNestedGridSegment::kind() const
{
  // Undoes the swap of setKind, so 0 to 3 come back as they were given.
  switch (mKind) {
  case 0:
    return 0;
  case 1:
    return 2;
  case 2:
    return 1;
  default:
    return 3;
  }
}

Kymo::ErrorStatus QorGeNestedGridSegment::setKind(int kind)
{
  // Assigned directly and never refused: -1 or 7 becomes 3.
  mKind = kind == 0 ? 0 : kind == 1 ? 2 : kind == 2 ? 1 : 3;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridSegment::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGeSegment2d::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNestedGridSegment::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The raw byte is copied, so an unusual value read from a file survives.
  mKind = source->mKind;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridSegment::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorGeSegment2d::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The stored form is written because qdfInFields reads it back untranslated; using kind() on one
  // side alone would swap 1 and 2.
  return filer->writeUInt8(mKind);
}

Kymo::ErrorStatus QorGeNestedGridSegment::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNestedGridSegment::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorGeSegment2d::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readUInt8(&mKind);
  // The result of reading the byte is not tested by itself, so the filer's status has to report a
  // failure.
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNestedGridSegment::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeNestedGridSegment",
                                   [&] { return QorGeSegment2d::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return filer->writeInt16(280, mKind);
}

Kymo::ErrorStatus QorGeNestedGridSegment::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeNestedGridSegment", [&] { return QorGeSegment2d::dxfInFields(filer); },
          version);
      es != Kymo::eOk)
    return es;
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code != 280)
      return false;
    // Only the low byte is kept: 258 would become 2.
    mKind = static_cast<std::uint8_t>(item.asInt());
    return true;
  });
}
