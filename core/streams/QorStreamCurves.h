// QorStreamCurves.h - the stream that keeps every line and circular arc
// drawn into it as host curves.
#pragma once
#include <memory>
#include <vector>

#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"
#include "QorStreamNoProperties.h"

/// Draws nothing: every line becomes a segment (lines of no length too) and
/// every circular arc an arc, or its samples as segments. Texts and hatches
/// are left out unless asked for.
class QorStreamCurves : public QorStreamNoProperties<QorStreamKymo> {
public:
  KYRX_DECLARE_MEMBERS(QorStreamCurves)
  QorStreamCurves() : QorStreamCurves(nullptr) {}
  explicit QorStreamCurves(KyDbDatabase* database) : QorStreamNoProperties(database) {}

  const std::vector<std::unique_ptr<KyGeLineSeg3d>>& lines() const { return mLines; }
  const std::vector<std::unique_ptr<KyGeCircArc3d>>& arcs() const { return mArcs; }
  void setSkipTexts(bool on) { mSkipTexts = on; }
  void setSkipHatches(bool on) { mSkipHatches = on; }
  /// Off: arcs are sampled into segments by the circle deviation.
  void setKeepArcs(bool on) { mKeepArcs = on; }
  void setDrawsHatching(bool on) { mDrawsHatching = on; }
  void setWantsMappedOutput(bool on) { mWantsMappedOutput = on; }

  void drawEntity(const KyDbEntity* entity, bool pushProperties) override;
  void text(const KyGePoint3d& position, const KyGeVector3d& normal, const KyGeVector3d& direction,
            const char* message, std::int32_t length, bool raw,
            const KyGiTextStyle& style) override;
  void textWithHeight(const KyGePoint3d& position, const KyGeVector3d& normal,
                      const KyGeVector3d& direction, double height, double width, double oblique,
                      const char* message) override;
  void text3d(const KyGePoint3d& position, const KyGeVector3d& normal,
              const KyGeVector3d& direction, const char* message, std::int32_t length, bool raw,
              const KyGiTextStyle& style) override;
  void hatchOutlineInEcs(const KyDbEntity& entity, const QorDispCompHatch* component,
                         std::uint32_t count, const KyGePoint3d* points,
                         const double* bulges) override;
  void hatchProfileInEcs(const KyDbEntity& entity, const QorDispCompHatch* component,
                         const QorGeProfile& profile) override;
  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  bool drawsHatching() const override { return mDrawsHatching; }
  bool wantsMappedOutput() const override { return mWantsMappedOutput; }

private:
  std::vector<std::unique_ptr<KyGeLineSeg3d>> mLines;
  std::vector<std::unique_ptr<KyGeCircArc3d>> mArcs;
  bool mSkipTexts = true;
  bool mSkipHatches = true;
  bool mKeepArcs = true;
  bool mDrawsHatching = true;
  bool mWantsMappedOutput = false;
};
