// QorStreamGS.h - the stream through which a viewer's drawable draws into
// the host's graphics system: the host-drawing stream, answering a few
// questions from the drawable's host view.
#pragma once
#include "QorStreamKyGi.h"

class QorGsDrawable;

class QorStreamGS : public QorStreamKyGi {
public:
  KYRX_DECLARE_MEMBERS(QorStreamGS)
  /// No database and no drawable.
  QorStreamGS();
  /// The drawable owns the stream and outlives it.
  QorStreamGS(KyDbDatabase* database, QorGsDrawable* drawable);

  QorGsDrawable* drawable() const { return mDrawable; }

  /// Attributes follow the drawing's attribute display.
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override;
  /// 4 while shaded, else 2.
  int regenType() const override;
  /// The render mode of the drawable's view, 2 to 7 as they are, 1 for the
  /// wireframes; 2 without a view.
  int bodyDisplayMode() const override;
  /// Rendered bodies (with materials) in every view mode but 2d wireframe,
  /// hidden line and flat shaded.
  bool usesRenderMaterials() const override;

private:
  /// The render mode of the drawable's view; -1 without one.
  int viewMode() const;

  QorGsDrawable* mDrawable = nullptr;
};
