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
