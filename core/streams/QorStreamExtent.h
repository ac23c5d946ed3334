// QorStreamExtent.h - the stream that measures what is drawn into it.
#pragma once
#include "QorGeExtents.h"
#include "QorStreamNoProperties.h"
#include "QorStreamStack.h"

/// Gathers the box of every point that reaches the primitives, after the
/// model transform in force. Hatches do not count; texts count only while
/// asked to, by their strokes.
class QorStreamExtent : public QorStreamNoHatches<QorStreamKymo> {
public:
  KYRX_DECLARE_MEMBERS(QorStreamExtent)
  QorStreamExtent() : QorStreamNoHatches(nullptr) {}
  /// Objects on frozen and switched-off layers are measured too.
  explicit QorStreamExtent(KyDbDatabase* database);

  /// Empty (minimum above maximum) until something is drawn.
  const QorGeExtents3d& extents() const { return mExtents; }
  /// True while the top of the text-measure stack is true.
  bool measuresText() const { return mMeasureText.topOr(false); }
  virtual void pushMeasureText(bool measure) { mMeasureText.push(measure); }
  /// Nothing when the stack is empty.
  virtual void popMeasureText() { mMeasureText.pop(); }
  /// Whether bodies are cut before they count; off until set.
  void setCutsBodies(bool on) { mCutsBodies = on; }
  bool cutsBodies() const override { return mCutsBodies; }

  /// Host multiline texts never count; attributes only as the drawing shows them.
  void drawEntity(const KyDbEntity* entity, bool pushProperties) override;
  /// Uncut, a body counts by its vertices under the model transform.
  void body(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;
  /// Every vertex, as it is.
  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors) override;

  void text(const KyGePoint3d& position, const KyGeVector3d& normal, const KyGeVector3d& direction,
            const char* message, std::int32_t length, bool raw,
            const KyGiTextStyle& style) override;
  void textWithHeight(const KyGePoint3d& position, const KyGeVector3d& normal,
                      const KyGeVector3d& direction, double height, double width, double oblique,
                      const char* message) override;
  void text3d(const KyGePoint3d& position, const KyGeVector3d& normal,
              const KyGeVector3d& direction, const char* message, std::int32_t length, bool raw,
              const KyGiTextStyle& style) override;
  /// A text not measured still counts by its position.
  void textPrimitive(const KyGePoint3d& position, const KyGeVector3d& normal,
                     const KyGeVector3d& direction, const char* message, std::int32_t length,
                     bool raw, const KyGiTextStyle& style) override;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  /// An arc counts by its box, not by its samples.
  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  void ellipArcPrimitive(const KyGeEllipArc3d& arc) override;

private:
  void addVertices(const Formix::Body& body, const KyGeMatrix3d& transform);

  QorGeExtents3d mExtents;
  QorStreamStack<bool> mMeasureText;
  bool mCutsBodies = false;
};
