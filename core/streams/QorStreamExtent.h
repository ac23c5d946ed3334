// QorStreamExtent.h - the stream that measures what is drawn into it.
#pragma once
#include "QorGeExtents.h"
#include "QorStreamNoProperties.h"
#include "QorStreamStack.h"

/// Gathers the box of every point drawn, after the model transform in
/// force. Properties and hatches do not count; texts count only while asked
/// to, by their strokes. The entry points count every point they are given:
/// a lone point, a hidden edge, a vertex no face uses, and what a clipping
/// mask would hide all widen the box, which is where the object is.
class QorStreamExtent : public QorStreamNoHatches<QorStreamNoProperties<QorStreamKymo>> {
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
  void polygonWithEdges(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override;
  void line3d(const KyGePoint3d& from, const KyGePoint3d& to) override;
  void polyline3d(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                  const KyGeVector3d* normal) override;
  void pointArray(const std::vector<KyGePoint3d>& points, bool closed, int kind) override;
  /// Untransformed: the arc's box; stretched: its samples; else the box of the moved arc.
  void circArc3d(const KyGeCircArc3d& arc) override;
  void ellipArc3d(const KyGeEllipArc3d& arc) override;
  void shell3d(std::uint32_t vertexCount, const KyGePoint3d* points, std::uint32_t faceListSize,
               const std::int32_t* faceList, const KyGiEdgeData* edgeData,
               const KyGiFaceData* faceData, const KyGiVertexData* vertexData) override;
  void mesh3d(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
              const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
              const KyGiVertexData* vertexData) override;
  bool drawsHatching() const override { return false; }

  void polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                        std::uint32_t count) override;
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool closed, int kind,
                         const KyGeVector3d* normal) override;
  void shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                      std::uint32_t faceListSize, const std::int32_t* faceList,
                      const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                      const KyGiVertexData* vertexData) override;
  void meshPrimitive(std::uint32_t rows, std::uint32_t columns, const KyGePoint3d* points,
                     const KyGiEdgeData* edgeData, const KyGiFaceData* faceData,
                     const KyGiVertexData* vertexData) override;
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override;
  /// An arc counts by its box, not by its samples.
  void circArcPrimitive(const KyGeCircArc3d& arc) override;
  void ellipArcPrimitive(const KyGeEllipArc3d& arc) override;

private:
  void addVertices(const Formix::Body& body, const KyGeMatrix3d& transform);
  /// Under the model transform when one is active.
  void addPlaced(const KyGePoint3d* points, std::uint32_t count);
  void addPoints(const KyGePoint3d* points, std::uint32_t count);
  template <class Arc> void addArcBox(const Arc& arc, const KyGeMatrix3d& placed);
  /// Adds the box of centre + a cos t + b sin t for t from `from` to `to`.
  void addSweep(const KyGePoint3d& centre, const KyGeVector3d& a, const KyGeVector3d& b,
                double from, double to);

  QorGeExtents3d mExtents;
  QorStreamStack<bool> mMeasureText;
  bool mCutsBodies = false;
};
