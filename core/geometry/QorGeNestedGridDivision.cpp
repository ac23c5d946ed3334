// QorGeNestedGridDivision.cpp - the edge positions of the three division
// kinds, their settings and filing.
#include "QorGeNestedGridDivision.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorGeTolerance.h"
#include "QorRegDefs.h"
#include "QorScaleInfo.h"
#include "QorValueFiling.h"

// Turns a range into the positions of the edges that cut it into cells. A caller passes start, end
// and a radius to computeEdgePositions of the kind at hand, which adds positions inside the range
// to the caller's vector without clearing it; the range ends are not added. With radius 0 sizes
// and offsets are used as they are. The divisions' own start and end offsets are kept, scaled and
// filed here but do not enter these computations. Copying, scaling and filing build on the base
// class's part, which comes first.
KYRX_DEFINE_MEMBERS(QorGeNestedGridDivision, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNestedGridDivision; })
QOR_CLASS_INFO(QorGeNestedGridDivision, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNestedGridDivisionDivideBy, QorGeNestedGridDivision, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNestedGridDivisionDivideBy; })
QOR_CLASS_INFO(QorGeNestedGridDivisionDivideBy, QorGeNestedGridDivision, gQorCoreModule, -1, -1);
// An edge definition is not a division: it derives from QorImpObj and is held as an element of a
// manual division's array.
KYRX_DEFINE_MEMBERS(QorGeNestedGridDivisionManualEdgeDef, QorImpObj, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNestedGridDivisionManualEdgeDef; })
QOR_CLASS_INFO(QorGeNestedGridDivisionManualEdgeDef, QorImpObj, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNestedGridDivisionManual, QorGeNestedGridDivision, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNestedGridDivisionManual; })
QOR_CLASS_INFO(QorGeNestedGridDivisionManual, QorGeNestedGridDivision, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGeNestedGridDivisionRepeat, QorGeNestedGridDivision, kQorGridVersion,
                    []() -> KyRxObject* { return new QorGeNestedGridDivisionRepeat; })
QOR_CLASS_INFO(QorGeNestedGridDivisionRepeat, QorGeNestedGridDivision, gQorCoreModule, -1, -1);

namespace {

constexpr unsigned kDivisionName = 13490;
constexpr const char* kManualEdgeDefsName = "QOR_NESTED_GRID_DIVISION_MANUAL_EDGE_DEFS";

double pointTolerance()
{
  // Read from the global tolerance at each call, so a change of gTol takes effect at once.
  return KyGeContext::gTol.equalPoint();
}

/// A range that is empty or reversed within the point tolerance gets no edges.
bool isEmptyRange(double length)
{
  return length < 0 || std::fabs(length) <= pointTolerance();
}

/// The length along an arc of radius r whose chord is c; false when no such arc exists.
bool chordToArc(double radius, double& length)
{
  // Radius 0 leaves the length as it is, so straight ranges take the same path through the callers
  // as curved ones.
  if (radius == 0)
    return true;
  // Half the chord over the radius is the sine of half the angle. A chord of 10 on radius 10 gives
  // x = 0.5, a half angle of 0.5236 and an arc of 10.472. A chord above 20 gives x above 1, for
  // which asin has no value. The sign of the radius cancels out, while a negative length stays
  // negative, so offsets keep their direction.
  const double x = length / (2 * radius);
  if (x > 1 || x < -1)
    return false;
  length = 2 * radius * std::asin(x);
  return true;
}

double absX(const QorScaleInfo& scale)
{
  // Only the size of the X factor counts: a mirroring factor of -2 takes an offset of 3 to 6, not
  // to -6.
  return std::fabs(scale.scale.sx);
}

} // namespace

// Divisions ---------------------------------------------------------------

QorGeNestedGridDivision::QorGeNestedGridDivision() : mName(qorGridDefaultName(kDivisionName)) {}

Kymo::ErrorStatus QorGeNestedGridDivision::setMeasuresAlongCurve(bool along)
{
  // The flag is stored the other way round: its bit stands for measuring by the chord, so it is
  // set when along is false.
  return qorSetGridFlag(*this, mFlags, kChordFlag, !along);
}

Kymo::ErrorStatus QorGeNestedGridDivision::computeEdgePositions(double, double,
                                                                std::vector<double>&, double,
                                                                const void*) const
{
  // The base kind has no rule for cutting a range, so it refuses and leaves the positions
  // untouched.
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorGeNestedGridDivision::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  // An object that is no division is not an error at this level: the fields below just keep their
  // values.
  if (const auto* source = QorGeNestedGridDivision::cast(other)) {
    mFlags = source->mFlags;
    mId = source->mId;
    mName = source->mName;
    mStartOffset = source->mStartOffset;
    mEndOffset = source->mEndOffset;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDivision::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  setStartOffset(mStartOffset * absX(scale));
  return setEndOffset(mEndOffset * absX(scale));
}

Kymo::ErrorStatus QorGeNestedGridDivision::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The binary data carries no group codes, so this order must match qdfInFields: flags, id, start
  // offset, end offset, name. The fields of a derived kind follow this block.
  filer->writeUInt16(mFlags);
  filer->writeUInt16(mId);
  filer->writeDouble(mStartOffset);
  filer->writeDouble(mEndOffset);
  return qorQdfOutString(filer, mName);
}

Kymo::ErrorStatus QorGeNestedGridDivision::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNestedGridDivision::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // The values go straight into the members, past the checks of any setter, so the computations
  // have to cope with whatever a file holds.
  filer->readUInt16(&mFlags);
  filer->readUInt16(&mId);
  filer->readDouble(&mStartOffset);
  filer->readDouble(&mEndOffset);
  return qorQdfInString(filer, mName);
}

Kymo::ErrorStatus QorGeNestedGridDivision::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeNestedGridDivision",
                                   [&] { return QorImpObj::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The group takes a signed 16-bit value: flags of 40000 go out as -25536, and the cast in
  // dxfInFields turns them back into 40000.
  filer->writeInt16(70, static_cast<std::int16_t>(mFlags));
  filer->writeInt16(71, static_cast<std::int16_t>(mId));
  filer->writeDouble(40, mStartOffset);
  filer->writeDouble(41, mEndOffset);
  return filer->writeString(3, mName);
}

Kymo::ErrorStatus QorGeNestedGridDivision::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeNestedGridDivision", [&] { return QorImpObj::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  // Items are matched by code and not by position, and a code that doesn't occur leaves its member
  // as it was. Returning false marks an item as not belonging to this level.
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    switch (item.code) {
    case 70:
      mFlags = static_cast<std::uint16_t>(item.asInt());
      return true;
    case 71:
      mId = static_cast<std::uint16_t>(item.asInt());
      return true;
    case 40:
      mStartOffset = item.asDouble();
      return true;
    case 41:
      mEndOffset = item.asDouble();
      return true;
    case 3:
      mName = item.asString();
      return true;
    default:
      return false;
    }
  });
}

// Divide by ---------------------------------------------------------------

Kymo::ErrorStatus QorGeNestedGridDivisionDivideBy::setCellCount(std::uint16_t count)
{
  // One cell is allowed and leaves the range whole; zero would have no step.
  if (count == 0)
    return Kymo::eInvalidInput;
  return qorSetGridValue(*this, mCellCount, count);
}

Kymo::ErrorStatus QorGeNestedGridDivisionDivideBy::computeEdgePositions(
    double start, double end, std::vector<double>& positions, double, const void*) const
{
  const double length = end - start;
  // A count of 0 can still come from a file, past the setter, and has to stop here before it
  // divides the length.
  if (isEmptyRange(length) || mCellCount <= 1)
    return Kymo::eOk;
  // Cutting into n cells takes n - 1 edges: a range from 0 to 12 with four cells has a step of 3
  // and gets edges at 3, 6 and 9. The cells are equal along the range itself, so the radius is not
  // needed.
  const double step = length / mCellCount;
  double p = start + step;
  for (int k = 1; k < mCellCount; ++k, p += step)
    positions.push_back(p);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDivisionDivideBy::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGeNestedGridDivision::copyFrom(other); es != Kymo::eOk)
    return es;
  // A division of another kind passes on its common part only; the cell count stays and the copy
  // still succeeds.
  if (const auto* source = QorGeNestedGridDivisionDivideBy::cast(other))
    mCellCount = source->mCellCount;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDivisionDivideBy::qdfOutFields(KyDbQdfFiler* filer) const
{
  return qorGridQdfOutUInt16Level(
      filer, [&] { return QorGeNestedGridDivision::qdfOutFields(filer); }, mCellCount);
}

Kymo::ErrorStatus QorGeNestedGridDivisionDivideBy::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNestedGridDivisionDivideBy::desc());
  std::int16_t version = 0;
  const auto es = qorGridQdfInUInt16Level(
      filer, [&] { return QorGeNestedGridDivision::qdfInFields(filer); }, version, mCellCount);
  if (es == Kymo::eOk)
    setVersion(version);
  return es;
}

Kymo::ErrorStatus QorGeNestedGridDivisionDivideBy::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorGridDxfOutUInt16Level(
      filer, "QorGeNestedGridDivisionDivideBy",
      [&] { return QorGeNestedGridDivision::dxfOutFields(filer); }, mCellCount);
}

Kymo::ErrorStatus QorGeNestedGridDivisionDivideBy::dxfInFields(KyDbDxfFiler* filer)
{
  return qorGridDxfInUInt16Level(
      filer, "QorGeNestedGridDivisionDivideBy",
      [&] { return QorGeNestedGridDivision::dxfInFields(filer); }, mCellCount);
}

// Manual edges ------------------------------------------------------------

int QorGeNestedGridDivisionManualEdgeDef::reference() const
{
  // The low two bits hold the reference. A combination that names neither the middle nor the end
  // reads as the start, so a stray value from a file still gives a defined reference.
  const int bits = mFlags & 3;
  return bits == kMiddle || bits == kEnd ? bits : kStart;
}

Kymo::ErrorStatus QorGeNestedGridDivisionManualEdgeDef::setReference(int reference)
{
  // An argument other than kStart and kMiddle is stored as kEnd. The mask below clears just the
  // two reference bits and keeps the rest of the flags.
  const int bits = reference == kStart ? kStart : reference == kMiddle ? kMiddle : kEnd;
  return qorSetGridValue(*this, mFlags, static_cast<std::uint16_t>((mFlags & ~3u) | bits));
}

Kymo::ErrorStatus QorGeNestedGridDivisionManualEdgeDef::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpObj::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorGeNestedGridDivisionManualEdgeDef::cast(other);
  // Unlike the divisions, an edge definition accepts only its own type. The QorImpObj part has
  // been copied by then.
  if (!source)
    return Kymo::eInvalidInput;
  mFlags = source->mFlags;
  mOffset = source->mOffset;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDivisionManualEdgeDef::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpObj::scaleBy(scale); es != Kymo::eOk)
    return es;
  return setOffset(mOffset * absX(scale));
}

Kymo::ErrorStatus QorGeNestedGridDivisionManualEdgeDef::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorGridQdfOutLevel(filer, [&] { return QorImpObj::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeUInt16(mFlags);
  return filer->writeDouble(mOffset);
}

Kymo::ErrorStatus QorGeNestedGridDivisionManualEdgeDef::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNestedGridDivisionManualEdgeDef::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorImpObj::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  filer->readUInt16(&mFlags);
  filer->readDouble(&mOffset);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNestedGridDivisionManualEdgeDef::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeNestedGridDivisionManualEdgeDef",
                                   [&] { return QorImpObj::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeInt16(70, static_cast<std::int16_t>(mFlags));
  return filer->writeDouble(40, mOffset);
}

Kymo::ErrorStatus QorGeNestedGridDivisionManualEdgeDef::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeNestedGridDivisionManualEdgeDef",
          [&] { return QorImpObj::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 70)
      mFlags = static_cast<std::uint16_t>(item.asInt());
    else if (item.code == 40)
      mOffset = item.asDouble();
    else
      return false;
    return true;
  });
}

// Manual division ---------------------------------------------------------

QorGeNestedGridDivisionManual::QorGeNestedGridDivisionManual()
    : mEdgeDefs(qorMakeGridArray(this, kManualEdgeDefsName))
{
}

QorGeNestedGridDivisionManual::~QorGeNestedGridDivisionManual() = default;

int QorGeNestedGridDivisionManual::edgeDefCount() const
{
  return mEdgeDefs->count();
}

// The array keeps ownership, so callers must not delete the result. It can be null, which
// edgePosition allows for.
QorGeNestedGridDivisionManualEdgeDef* QorGeNestedGridDivisionManual::edgeDefAt(int index) const
{
  return qorGridArrayAt<QorGeNestedGridDivisionManualEdgeDef>(*mEdgeDefs, index);
}

Kymo::ErrorStatus QorGeNestedGridDivisionManual::addEdgeDef(
    std::unique_ptr<QorGeNestedGridDivisionManualEdgeDef> edge)
{
  // The array takes over the edge. Definitions may be added in any order, since
  // computeEdgePositions puts the resulting positions in order.
  return mEdgeDefs->append(std::move(edge));
}

Kymo::ErrorStatus QorGeNestedGridDivisionManual::removeEdgeDefAt(int index)
{
  return mEdgeDefs->removeAt(index);
}

Kymo::ErrorStatus QorGeNestedGridDivisionManual::computeEdgePositions(
    double start, double end, std::vector<double>& positions, double radius, const void*) const
{
  // Edges without a valid position are skipped and no error is returned, and edges that coincide
  // within the point tolerance are merged. There can thus be fewer positions than definitions, and
  // an index into one is not an index into the other; edgePosition gives the position for a
  // definition's index.
  for (int i = 0; i < edgeDefCount(); ++i)
    if (double p = 0; edgePosition(i, start, end, radius, p))
      qorInsertSortedUnique(positions, p, pointTolerance());
  return Kymo::eOk;
}

bool QorGeNestedGridDivisionManual::edgePosition(int index, double start, double end, double radius,
                                                 double& position) const
{
  const double length = end - start;
  const QorGeNestedGridDivisionManualEdgeDef* edge = edgeDefAt(index);
  double d = edge ? edge->offset() : 0;
  // The offset counts as a chord and becomes a length along the arc. An empty range, a missing
  // definition or an offset longer than the circle's diameter gives no edge, and position stays as
  // the caller left it.
  if (isEmptyRange(length) || !edge || !chordToArc(radius, d))
    return false;
  const int reference = edge->reference();
  // A positive offset runs forwards from the start or the middle and backwards from the end. In a
  // range from 0 to 10, an offset of 2 gives 2, 7 and 8 for the three references.
  const double p = reference == QorGeNestedGridDivisionManualEdgeDef::kStart ? start + d
                   : reference == QorGeNestedGridDivisionManualEdgeDef::kMiddle
                       ? start + length / 2 + d
                       : start + length - d;
  // An edge on or almost on a range end would leave a cell of practically no width, so both ends
  // are kept clear. The test is written negated so that a position that is not a number fails it
  // too.
  const double margin = qorCoarseTolerance;
  if (!(start + margin < p && p < end - margin))
    return false;
  position = p;
  return true;
}

Kymo::ErrorStatus QorGeNestedGridDivisionManual::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGeNestedGridDivision::copyFrom(other); es != Kymo::eOk)
    return es;
  // The edge definitions are copied only from another manual division; from any other kind this
  // one takes the common part and keeps its own edges.
  if (const auto* source = QorGeNestedGridDivisionManual::cast(other))
    return mEdgeDefs->copyFrom(source->mEdgeDefs.get());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDivisionManual::audit(KyDbAuditInfo* info)
{
  const auto es = QorGeNestedGridDivision::audit(info);
  // The edge definitions are audited even when the division's own part has returned an error.
  mEdgeDefs->audit(info);
  return es;
}

Kymo::ErrorStatus QorGeNestedGridDivisionManual::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorGeNestedGridDivision::scaleBy(scale); es != Kymo::eOk)
    return es;
  return mEdgeDefs->scaleBy(scale);
}

void QorGeNestedGridDivisionManual::getReferences(QorObjReferenceMap& map) const
{
  QorGeNestedGridDivision::getReferences(map);
  mEdgeDefs->getReferences(map);
}

void QorGeNestedGridDivisionManual::applyObjectDefaults(KyDbDatabase* database)
{
  QorGeNestedGridDivision::applyObjectDefaults(database);
  mEdgeDefs->applyObjectDefaults(database);
}

Kymo::ErrorStatus QorGeNestedGridDivisionManual::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es =
          qorGridQdfOutLevel(filer, [&] { return QorGeNestedGridDivision::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The array comes after the base level's fields, so qdfInFields has to read it last.
  return mEdgeDefs->qdfOutFields(filer);
}

Kymo::ErrorStatus QorGeNestedGridDivisionManual::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNestedGridDivisionManual::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorGeNestedGridDivision::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  return mEdgeDefs->qdfInFields(filer);
}

Kymo::ErrorStatus QorGeNestedGridDivisionManual::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeNestedGridDivisionManual",
                                   [&] { return QorGeNestedGridDivision::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return mEdgeDefs->dxfOutSubObjects(filer);
}

Kymo::ErrorStatus QorGeNestedGridDivisionManual::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeNestedGridDivisionManual",
          [&] { return QorGeNestedGridDivision::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  KyDbDxfItem item;
  // The edge array may be absent from the data, so one item is read ahead to see whether it opens
  // the array's bracket.
  const Kymo::ErrorStatus read = filer->readItem(&item);
  if (read == Kymo::eOk && mEdgeDefs->isDxfBracketStart(item))
    return mEdgeDefs->dxfInSubObjects(filer);
  // Any other item belongs to what follows and would be lost if it weren't given back. The edge
  // definitions then stay as they were.
  if (read == Kymo::eOk)
    filer->pushBackItem();
  // Running out of data is normal for a division without an array; any other read failure counts
  // as invalid data.
  return read == Kymo::eOk || read == Kymo::eEndOfFile ? filer->filerStatus()
                                                       : qorDxfFail(filer, Kymo::eInvalidDxfCode);
}

// Repeat ------------------------------------------------------------------

Kymo::ErrorStatus QorGeNestedGridDivisionRepeat::setFixedCellSize(double size)
{
  // The range is divided by this size, so it has to be more than the point tolerance.
  if (size < 0 || std::fabs(size) <= pointTolerance())
    return Kymo::eInvalidInput;
  return qorSetGridValue(*this, mFixedCellSize, size);
}

Kymo::ErrorStatus QorGeNestedGridDivisionRepeat::setRemainderFlags(std::uint8_t flags)
{
  if (flags == remainderFlags())
    return Kymo::eOk;
  // The bits in 0x300 are kept apart from the flags passed in and survive the change.
  return qorSetGridValue(*this, mRemainderFlags,
                         static_cast<std::uint16_t>((mRemainderFlags & 0x300) | flags));
}

std::vector<double> QorGeNestedGridDivisionRepeat::cellWidths(long long n, double s,
                                                              double rem) const
{
  std::vector<double> widths(static_cast<std::size_t>(n), s);
  // Without an adjustment the full cells stand, and what is left behind the last edge forms a
  // smaller cell. A range of 10 with s = 3 has n = 3 and rem = 1, so its widths stay 3, 3, 3 and
  // the last cell is 1 wide.
  if (!adjustsRemainder() || std::fabs(rem) <= pointTolerance())
    return widths;
  const bool atStart = mRemainderFlags & kAtStart, atEnd = mRemainderFlags & kAtEnd,
             atMiddle = mRemainderFlags & kAtMiddle, separate = mRemainderFlags & kSeparateCells;
  if (!atStart && !atEnd && !atMiddle) {
    // Spread over all cells, with one more cell when the remainder is to be separate.
    if (separate)
      widths.push_back(s);
    // With n = 3, s = 3 and rem = 1, each cell grows by 1/3. When the remainder is separate there
    // are four cells, each changed by (1 - 3) / 4 = -0.5 to 2.5. Either way the widths add up to
    // the range of 10.
    const double grow = (separate ? rem - s : rem) / static_cast<double>(widths.size());
    for (double& width : widths)
      width += grow;
    return widths;
  }
  if (separate) {
    // One piece for each chosen place, all of the same width.
    const int k = int(atStart) + int(atEnd) + int(atMiddle);
    double piece = rem / k;
    if (mRemainderFlags & kAtLeastHalf) {
      // Give up full cells until every piece is at least half a cell.
      while (piece < s / 2 - qorMediumTolerance && n > 0) {
        // A cell given up adds its full width to the remainder. With s = 3, rem = 1 and one place,
        // the piece of 1 is below 1.5, so one cell goes and leaves n = 2 and a piece of 4. Here n
        // has to stay equal to the number of widths, because the middle is found from it below.
        rem += s;
        --n;
        widths.pop_back();
        piece = rem / k;
      }
    }
    if (atMiddle) {
      if (n % 2 == 0) {
        // With an even count the middle falls between two cells and the piece goes there. When all
        // full cells were given up, n is 0 and the piece goes into an empty list.
        widths.insert(widths.begin() + n / 2, piece);
      } else {
        // With an odd count the middle lies inside a cell, so that cell and the piece are shared
        // out as two equal ones. For n = 3, s = 3 and a piece of 1, q is 1 and the widths become
        // 3, 2, 2, 3.
        const long long q = (n - 1) / 2;
        widths[q] = (s + piece) / 2;
        widths.insert(widths.begin() + q + 1, widths[q]);
      }
    }
    // Start and end come after the middle, since a cell put in front would shift the indexes used
    // above.
    if (atStart)
      widths.insert(widths.begin(), piece);
    if (atEnd)
      widths.push_back(piece);
    return widths;
  }
  // The remainder enlarges the cells next to where it falls.
  const int k = int(atStart) + int(atEnd) + (atMiddle ? (n % 2 == 0 ? 2 : 1) : 0);
  // Here k counts the shares, and the middle takes two when n is even because the cells on both
  // sides of it grow. Start and middle with n = 4 give k = 3, so a remainder of 3 adds 1 to each
  // of the first three cells. With n = 1 every chosen place falls on the same cell, which then
  // gets all the shares.
  const double piece = rem / k;
  if (atStart)
    widths.front() += piece;
  if (atMiddle) {
    widths[n / 2] += piece;
    if (n % 2 == 0)
      widths[n / 2 - 1] += piece;
  }
  if (atEnd)
    widths.back() += piece;
  return widths;
}

Kymo::ErrorStatus QorGeNestedGridDivisionRepeat::computeEdgePositions(
    double start, double end, std::vector<double>& positions, double radius, const void*) const
{
  // The fixed size counts as a chord and is converted with the radius passed in. The division's
  // chord flag is not looked at here, so the caller chooses the measure through the radius.
  double s = mFixedCellSize;
  // A size read from a damaged file may be zero, negative or not a number.
  if (!(s > pointTolerance()) || !chordToArc(radius, s) || !(s > pointTolerance()))
    return Kymo::eOk;
  const double length = end - start;
  if (isEmptyRange(length))
    return Kymo::eOk;
  // The number of full cells directly, never a step at a time.
  const double cells = std::floor((length + pointTolerance()) / s);
  // Less than one full cell leaves the range whole, and the negated test also catches a count that
  // is not a number. The upper limit bounds the list that cellWidths allocates.
  if (!(cells >= 1) || cells > kMaxCellCount)
    return Kymo::eOk;
  const auto n = static_cast<long long>(cells);
  // This can be slightly negative, because the count above allows for the point tolerance. With a
  // tolerance of 0.001, a length of 8.9995 and s = 3 still give three cells and a remainder of
  // -0.0005, which cellWidths leaves alone.
  const double remainder = end - (start + static_cast<double>(n) * s);
  double p = start;
  for (const double width : cellWidths(n, s, remainder)) {
    p += width;
    // When the widths fill the range, the last one ends at its end, which is no inner edge. The
    // coarse tolerance also takes up the rounding error of the running sum.
    if (p < end - qorCoarseTolerance)
      positions.push_back(p);
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDivisionRepeat::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGeNestedGridDivision::copyFrom(other); es != Kymo::eOk)
    return es;
  if (const auto* source = QorGeNestedGridDivisionRepeat::cast(other)) {
    mFixedCellSize = source->mFixedCellSize;
    mRemainderFlags = source->mRemainderFlags;
  }
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGeNestedGridDivisionRepeat::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorGeNestedGridDivision::scaleBy(scale); es != Kymo::eOk)
    return es;
  // The setter refuses a size that the factor has brought down to the point tolerance; the old
  // size then stays and eInvalidInput is returned.
  return setFixedCellSize(mFixedCellSize * absX(scale));
}

void QorGeNestedGridDivisionRepeat::applyObjectDefaults(KyDbDatabase* database)
{
  QorGeNestedGridDivision::applyObjectDefaults(database);
  const QorRegDefsStandardObj defaults(database, qorCoreApp(), "GridDivisionRepeat", true);
  // The fallback is 60 with imperial defaults and 1200 otherwise. A default that the setter
  // refuses leaves the present size in place.
  setFixedCellSize(defaults.getUnitDouble("FixedCellSize", defaults.isImperial() ? 60.0 : 1200.0));
}

Kymo::ErrorStatus QorGeNestedGridDivisionRepeat::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es =
          qorGridQdfOutLevel(filer, [&] { return QorGeNestedGridDivision::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  filer->writeDouble(mFixedCellSize);
  return filer->writeUInt16(mRemainderFlags);
}

Kymo::ErrorStatus QorGeNestedGridDivisionRepeat::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGeNestedGridDivisionRepeat::desc());
  std::int16_t version = 0;
  if (auto es = qorGridQdfInLevel(
          filer, [&] { return QorGeNestedGridDivision::qdfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // Read past setFixedCellSize, which is why computeEdgePositions tests the size again.
  filer->readDouble(&mFixedCellSize);
  filer->readUInt16(&mRemainderFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGeNestedGridDivisionRepeat::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorGridDxfOutLevel(filer, "QorGeNestedGridDivisionRepeat",
                                   [&] { return QorGeNestedGridDivision::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  // The base level uses groups 40 and 70 as well, for its start offset and flags. They can be told
  // apart because that level is written and read before this one.
  filer->writeDouble(40, mFixedCellSize);
  return filer->writeInt16(70, static_cast<std::int16_t>(mRemainderFlags));
}

Kymo::ErrorStatus QorGeNestedGridDivisionRepeat::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = 0;
  if (auto es = qorGridDxfInLevel(
          filer, "QorGeNestedGridDivisionRepeat",
          [&] { return QorGeNestedGridDivision::dxfInFields(filer); }, version);
      es != Kymo::eOk)
    return es;
  return qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code == 40)
      mFixedCellSize = item.asDouble();
    else if (item.code == 70)
      mRemainderFlags = static_cast<std::uint16_t>(item.asInt());
    else
      return false;
    return true;
  });
}
