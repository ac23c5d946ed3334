// QorStreamKymo.h - the output stream every object draws into, and the
// stream that draws for a drawing to the host's graphics.
#pragma once
#include <optional>
#include <utility>

#include "KyGePoint2d.h"
#include "KyGePoint3d.h"
#include "KyRxObject.h"

class KyDbDatabase;

/// Base of every output stream: draws for one database (or none). Its query
/// defaults are those of a plain stream that wants mapped output.
class QorStreamKymo : public KyRxObject {
public:
  KYRX_DECLARE_MEMBERS(QorStreamKymo)
  QorStreamKymo() = default;
  explicit QorStreamKymo(KyDbDatabase* database) : mDatabase(database) {}

  KyDbDatabase* database() const { return mDatabase; }
  void setDatabase(KyDbDatabase* database) { mDatabase = database; }

  /// The one primitive every stream must output.
  virtual void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) = 0;
  void line3d(const KyGePoint3d& from, const KyGePoint3d& to) { linePrimitive(from, to); }

  virtual bool wantsMappedOutput() const { return true; }
  virtual bool isPerspective() const { return false; }
  virtual bool regenAbort() const { return false; }
  virtual bool isDragging() const { return false; }
  virtual double circleDeviation() const { return 0.5; }
  virtual double facetDeviation() const { return 1.0; }
  virtual bool collectsSolids() const { return false; }
  virtual bool hasRenderTraits() const { return false; }
  /// The regeneration type of the draw the stream serves.
  virtual int regenType() const { return 2; }

private:
  KyDbDatabase* mDatabase = nullptr;
};

/// Draws for a database to the host's graphics; lent from the drawing's pool.
class QorStreamKyGi : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamKyGi)
  explicit QorStreamKyGi(KyDbDatabase* database) : QorStreamKymo(database) {}

  /// Nothing is shown until a viewport is attached.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}

  /// The display rectangle (lower, upper corner) of the attached viewport;
  /// nothing while the stream draws for no viewport.
  using Rect = std::pair<KyGePoint2d, KyGePoint2d>;
  const std::optional<Rect>& viewportDisplayRect() const { return mViewportRect; }
  void attachViewport(const Rect& displayRect) { mViewportRect = displayRect; }
  void detachViewport() { mViewportRect.reset(); }

private:
  std::optional<Rect> mViewportRect;
};

/// The object-snap stream of a database; owned by the drawing's data packet.
class QorStreamOSnap : public QorStreamKymo {
public:
  KYRX_DECLARE_MEMBERS(QorStreamOSnap)
  explicit QorStreamOSnap(KyDbDatabase* database) : QorStreamKymo(database) {}
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
};
