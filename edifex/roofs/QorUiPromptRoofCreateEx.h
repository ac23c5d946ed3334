// QorUiPromptRoofCreateEx.h - drawing a roof corner by corner: each corner
// adds an edge with the shape, overhang, heights and slopes on the property
// palette; from the third corner the outline closes back to the first and
// the roof shows as it will be built; Enter builds it. Keywords change the
// values, take them from another roof, or take back the last corner.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KyGePoint3d.h"
#include "KyPiDynamicProperty.h"
#include "QorDbRoof.h"
#include "QorKeywordArray.h"
#include "QorRoofAutomation.h"
#include "QorUiJigEntity.h"
#include "QorUiPromptCreateEx.h"

class QorUiPromptRoofCreateEx : public QorUiPromptCreateEx<QorDbRoof, QorRoofSettings> {
public:
  /// Keyword indices, in the order of the keyword list.
  enum Keyword {
    kShape,
    kGable,
    kOverhang,
    kOverhangValue,
    kPlateHeight,
    kPlateRise,
    kPlateSlope,
    kUpperHeight,
    kUpperRise,
    kUpperSlope,
    kMatch,
    kUndo,
    kKeywordCount
  };
  /// The values kept on the palette while the command runs, by their slots.
  enum Slot {
    kShapeSlot,
    kOverhangSlot,
    kPlateHeightSlot,
    kPlateRiseSlot,
    kPlateSlopeSlot,
    kUpperHeightSlot,
    kUpperRiseSlot,
    kUpperSlopeSlot,
    kSlotCount
  };
  /// The values remembered at start-up; only those that differ are saved.
  struct Remembered {
    double overhang = 0.0, plateHeight = 0.0, upperHeight = 0.0;
    double plateSlopeDegrees = 0.0, upperSlopeDegrees = 0.0;
    int shape = 0;
  };

  QorUiPromptRoofCreateEx();

  DragStatus sampler() override;
  bool update() override { return true; }
  KyDbEntity* entity() const override { return &mPreviewEntity; }

  /// A palette value of the roof class; 0 (and no change) without it.
  double value(Slot slot) const;
  bool setValue(Slot slot, double value);
  int shape() const { return static_cast<int>(value(kShapeSlot)); }
  /// The edges of the roof the preview shows (the open outline while it
  /// has fewer than two edges).
  const QorDbRoof* previewRoof() const { return preview(); }

protected:
  int doPrompt() override;
  std::string registrySection() const override;
  void persistSettings(bool load) override;
  void rememberSettings() override;
  /// The settings object's shape set on the palette is the next edges' shape.
  void onPropertyChanged(DISPID id) override;
  /// The roof as it will be built, the rubber band in plan, and the open
  /// outline until the roof shows.
  virtual void drawPreview(QorStreamKymo* stream);

  virtual void onShape();
  virtual void onGable();
  virtual void onOverhang();
  virtual void onOverhangValue();
  virtual void onPlateHeight();
  virtual void onPlateRise();
  virtual void onPlateSlope();
  virtual void onUpperHeight();
  virtual void onUpperRise();
  virtual void onUpperSlope();
  virtual void onMatch();

private:
  using Binder =
      qortl::binder1st_void<qortl::mem_fun1_t_void<QorUiPromptRoofCreateEx, QorStreamKymo*>>;
  /// Calls the prompt's `drawPreview`, a derived prompt's override too.
  void drawPreviewThunk(QorStreamKymo* stream) { drawPreview(stream); }

  int acquireFirstPoint();
  int acquireNextPoint();
  void preparePrompt();
  int dispatchKeyword(DragStatus status);
  int onUndo();
  /// Adds the sampled corner; 6, with the failure shown, when memory ran out.
  int addPointGuarded();
  void addPoint(const KyGePoint3d& point);
  Kymo::ErrorStatus appendEdge(const KyGePoint2d& point);
  Kymo::ErrorStatus applySettingsToEdge(QorRoofEdge& edge) const;
  Kymo::ErrorStatus updateRoofFromOutline();
  Kymo::ErrorStatus createRoof();
  void freeOutline();
  /// Asks a length or angle for the slot with the current value as default;
  /// written only when answered.
  void askLength(Slot slot, unsigned promptText, int kind);
  void askSlope(Slot slot, unsigned promptText);
  /// True, with the message printed, when the shape leaves the keyword out.
  bool refused(bool when, unsigned message) const;
  IDynamicProperty2* property(Slot slot) const;

  std::unique_ptr<QorRoofEdges> mOutline;
  std::unique_ptr<QorRoofEdge> mCurrentEdge;
  int mPickMode = 0;
  QorKeywordArray mKeywords;
  std::string mKeywordInput;
  double mTolerance;
  KyGePoint3d mCursorPoint;
  std::optional<KyGePoint3d> mLastPoint;
  std::optional<KyGePoint3d> mFirstPoint;
  double mElevation;
  int mLastNonGableShape = 0;
  bool mOverhangOff = false;
  /// The preview holds the closed roof of the outline.
  bool mRoofShown = false;
  Remembered mRemembered;
  mutable CComPtr<IDynamicProperty2> mProperties[kSlotCount];
  mutable QorUiJigEntity<QorUiPromptRoofCreateEx, Binder> mPreviewEntity;
};

/// Asks for one of the shape names (any case, a beginning is enough; "?"
/// lists them, Enter keeps the current): its index, or -1 when cancelled or
/// none matches (said so).
int qorRoofAskShape(const std::vector<std::string>& shapes, int current);
