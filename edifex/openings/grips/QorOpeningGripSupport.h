// QorOpeningGripSupport.h - what the grips of openings share in their
// sources: the anchor held open while a grip works on it, and the run-time
// classes of their grips and records.
#pragma once
#include <optional>

#include "EdifexApp.h"
#include "KyDbObjectId.h"
#include "QorClassInfoRecord.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbGeo.h"
#include "QorGrip.h"
#include "QorGripGlyph.h"

/// A grip class of the building-element module, made empty by its class,
/// whose display name (its grips' default tooltip) is the text NAME_ID.
#define QOR_NAMED_GRIP_CLASS(NAME, PARENT, NAME_ID)                                                \
  KYRX_DEFINE_MEMBERS(NAME, PARENT, 40, []() -> KyRxObject* { return new NAME; })                  \
  QOR_CLASS_INFO(NAME, PARENT, gEdifexModule, NAME_ID, -1);

/// A grip class of the building-element module without a name of its own.
#define QOR_OPENING_GRIP_CLASS(NAME, PARENT) QOR_NAMED_GRIP_CLASS(NAME, PARENT, -1)

/// The anchor of an opening, open while this lives.
class QorOpeningGripAnchor {
public:
  explicit QorOpeningGripAnchor(QorDbGeo& entity) : mEntity(entity), mAnchor(entity.openAnchor()) {}
  ~QorOpeningGripAnchor()
  {
    if (mAnchor)
      mEntity.closeAnchor();
  }
  QorOpeningGripAnchor(const QorOpeningGripAnchor&) = delete;
  QorOpeningGripAnchor& operator=(const QorOpeningGripAnchor&) = delete;
  QorDbAnchor* get() const { return mAnchor; }
  QorDbAnchorEntToCurve* curve() const { return QorDbAnchorEntToCurve::cast(mAnchor); }
  /// The curve anchor made writable; a refusal is left to its setters.
  QorDbAnchorEntToCurve* writableCurve() const
  {
    QorDbAnchorEntToCurve* onCurve = curve();
    if (onCurve && !onCurve->isWriteEnabled())
      onCurve->upgradeOpen();
    return onCurve;
  }

private:
  QorDbGeo& mEntity;
  QorDbAnchor* mAnchor;
};

/// How far the curve anchor's offset on a size grip's axis follows a change
/// of the size so that the edge opposite the grip stays. The anchor kind
/// says where the offset measures: along the width 1 the start edge, 2 the
/// middle, 3 the end edge; up the height 1 the top, 2 the middle, 3 the
/// bottom; 0 without a curve anchor. `lowSide`: the grip on the side of the
/// origin (start, bottom); `reversed`: the anchor is flipped on the axis.
inline double qorSizeGripAnchorFactor(int anchorKind, bool alongHeight, bool lowSide, bool reversed)
{
  // From 0 at the origin's side to 1 at the other: growing the size on the
  // origin's side moves that point back by the rest of it.
  const double measured = alongHeight ? (3 - anchorKind) / 2.0 : (anchorKind - 1) / 2.0;
  double factor = 0.0;
  if (anchorKind >= 1 && anchorKind <= 3)
    factor = lowSide ? measured - 1.0 : measured;
  if (reversed)
    factor += lowSide ? 1.0 : -1.0;
  return factor;
}

/// Changes the size of an element placed by an anchor by `delta` through
/// `setSize(delta)` and keeps the edge opposite the grip: on a curve through
/// `shiftAnchor(curve, change)` of the anchor's offset on the grip's axis by
/// `factor` of the delta, free (anchor kind 0) by moving the element along
/// `direction` when the grip is on the origin's side. The anchor is made
/// writable before the size changes, so that a refusal of either changes
/// neither and answers its status.
template <class SetSize, class ShiftAnchor>
Kymo::ErrorStatus qorResizeKeepingFarEdge(QorDbGeo& entity, int anchorKind, bool lowSide,
                                          double factor, const KyGeVector3d& direction,
                                          double delta, SetSize&& setSize,
                                          ShiftAnchor&& shiftAnchor)
{
  if (anchorKind == 0) {
    if (auto es = setSize(delta); es != Kymo::eOk)
      return es;
    // The origin lies on the start and bottom edges: growing there moves it out.
    return lowSide ? entity.setLocation(entity.location() + direction * delta) : Kymo::eOk;
  }
  QorOpeningGripAnchor anchor(entity);
  QorDbAnchorEntToCurve* curve = anchor.curve();
  if (curve && !curve->isWriteEnabled())
    if (auto es = curve->upgradeOpen(); es != Kymo::eOk && es != Kymo::eWasOpenForWrite)
      return es;
  if (auto es = setSize(delta); es != Kymo::eOk)
    return es;
  if (!curve)
    return Kymo::eOk;
  if (auto es = shiftAnchor(*curve, delta * factor); es != Kymo::eOk)
    return es;
  return entity.updateEcs(true);
}

/// The grip's glyph of the shape, in the object colour of the entry.
inline void qorGiveOpeningGripGlyph(QorGrip& grip, int shape, int entry, double scale = 1.0)
{
  auto glyph = std::make_shared<QorGripGlyph>(&grip, shape);
  glyph->setColorFromSettings(0, entry);
  glyph->setScale(scale);
  grip.setGlyph(std::move(glyph));
}

/// A grip class's shared data with the representations it shows in. They
/// are listed anew each time: a module loaded again registers new classes.
inline const QorGripData* qorOpeningGripData(QorGripData& data,
                                             const std::vector<const KyRxClass*>& classes)
{
  if (data.classList() != classes)
    data.setClassList(classes);
  return &data;
}

/// Reads the object of the id as a T with `read`; false when it can't be
/// opened. The host may hold it open for write while it asks for what a
/// grip shows: that opening is read then.
template <class T, class Read> bool qorReadHeldOpen(KyDbObjectId id, Read&& read)
{
  KyDbOpenGuard<T> object(id, KyDbOpenMode::eForRead);
  if (object)
    return read(*object.get());
  if (object.status() != Kymo::eWasOpenForWrite)
    return false;
  KyDbOpenGuard<T> held(id, KyDbOpenMode::eForNotify);
  return held && read(*held.get());
}

/// The clicked entity for write. The host may still hold it open for write
/// while it clicks; that opening is then the one changed.
template <class T> class QorGripClickedEntity {
public:
  explicit QorGripClickedEntity(KyDbObjectId id) : mWrite(id, KyDbOpenMode::eForWrite)
  {
    if (!mWrite && mWrite.status() == Kymo::eWasOpenForWrite)
      mHeld.emplace(id, KyDbOpenMode::eForNotify);
  }
  T* get() const
  {
    if (mWrite)
      return mWrite.get();
    return mHeld && *mHeld && (*mHeld)->isWriteEnabled() ? mHeld->get() : nullptr;
  }
  /// What a click grip answers: handled (the host asks for the grips of the
  /// changed entity) once it opened, invalid input when it did not.
  Kymo::ErrorStatus answer() const { return get() ? Kymo::eHandledGripClick : Kymo::eInvalidInput; }

private:
  KyDbOpenGuard<T> mWrite;
  std::optional<KyDbOpenGuard<T>> mHeld;
};
