// QorGsSlabEdgesViewer.h - the viewer beside the slab edge list: the slab,
// and the edges selected in the list drawn once more in a highlight colour.
#pragma once
#include <vector>

#include "QorGsViewerWindowBased.h"

class QorDbSlabBase;
struct QorSlabEdge;

class QorGsSlabEdgesViewer : public QorGsEntityViewerWindow {
public:
  /// The colour the highlighted edges are drawn in.
  static constexpr std::uint16_t kHighlightColor = 70;

  /// The edges of those ids are highlighted; none for an empty list.
  void setHighlightedEdges(const std::vector<int>& ids) { mHighlighted = ids; }
  const std::vector<int>& highlightedEdges() const { return mHighlighted; }
  /// Draws the slab again with the highlighted edges.
  void refresh(int row);
  /// The entity, then the highlighted edges of a slab over its top face.
  void drawInViewer(QorStreamKymo* stream) override;

private:
  std::vector<int> mHighlighted;
};

/// The edge's segment over the slab's top face, in world coordinates, its
/// arc sampled.
std::vector<KyGePoint3d> qorSlabEdgePoints(const QorDbSlabBase& slab, int ring, int edge);
