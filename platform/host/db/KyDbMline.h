// KyDbMline.h - the multiline: parallel lines (the elements of its style, at
// offsets from the style's centre) along a chain of vertices in the plane of a
// normal. Its justification puts the top element, the centre or the bottom
// element on the vertices; the scale multiplies the offsets.
#pragma once
#include <string>
#include <vector>

#include "KyDbEntity.h"

class KyDbMline : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbMline)
  enum Justification : std::uint8_t { kTop = 0, kZero = 1, kBottom = 2 };
  /// A style has 1..kMaxElements elements.
  static constexpr std::size_t kMaxElements = 16;

  int numVertices() const { return static_cast<int>(mVertices.size()); }
  /// Vertices 0..numVertices-1 (eInvalidIndex otherwise).
  Kymo::ErrorStatus vertexAt(int index, KyGePoint3d& point) const;
  Kymo::ErrorStatus moveVertexAt(int index, const KyGePoint3d& point);
  Kymo::ErrorStatus appendSeg(const KyGePoint3d& point);
  /// eNotApplicable without vertices.
  Kymo::ErrorStatus removeLastSeg(KyGePoint3d& lastPoint);

  const std::string& styleName() const { return mStyleName; }
  const std::vector<double>& elementOffsets() const { return mOffsets; }
  /// A name and 1..kMaxElements finite offsets (eInvalidInput otherwise).
  Kymo::ErrorStatus setStyle(const std::string& name, const std::vector<double>& offsets);
  double scale() const { return mScale; }
  /// Finite, non-zero scales (a negative one swaps the sides).
  Kymo::ErrorStatus setScale(double scale);
  Justification justification() const { return mJustification; }
  Kymo::ErrorStatus setJustification(Justification justification);
  const KyGeVector3d& normal() const { return mNormal; }
  /// A zero normal is refused (eInvalidInput); others are made unit length.
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  bool closedMline() const { return mClosed; }
  Kymo::ErrorStatus setClosedMline(bool closed) { return setField(mClosed, closed); }
  bool suppressStartCaps() const { return mNoStartCaps; }
  bool suppressEndCaps() const { return mNoEndCaps; }
  Kymo::ErrorStatus setSuppressStartCaps(bool suppress) { return setField(mNoStartCaps, suppress); }
  Kymo::ErrorStatus setSuppressEndCaps(bool suppress) { return setField(mNoEndCaps, suppress); }
  /// A multiline read from a file without its style's offsets has them
  /// justified from where its elements sit: the style's own offsets take their
  /// place where they justify to the same.
  void takeStyleOffsets(const std::vector<double>& styleOffsets);
  /// Each element's points at the vertices (mitred at the corners); a closed
  /// mline's element ends where it starts.
  std::vector<std::vector<KyGePoint3d>> elementPaths() const;

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  /// Uniform scales with rotation, mirror and move only (eInvalidInput).
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The box of the elements; eNotApplicable without vertices.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  /// Gives the drawing its multiline styles, where the multiline's style is.
  void subSetDatabaseDefaults(KyDbDatabase* db) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;

protected:
  void listData() const override;

private:
  /// Per vertex: the direction of its segment and its mitre, with the
  /// factor taking an offset across the segment to a length along the mitre.
  struct Joint {
    KyGeVector3d direction, miter;
    double stretch = 1.0;
  };
  std::vector<Joint> joints() const;
  /// The offset of an element from the vertices, justified and scaled.
  double placedOffset(std::size_t element) const;
  bool isValid() const;
  std::vector<KyGePoint3d> mVertices;
  std::string mStyleName = "STANDARD";
  std::vector<double> mOffsets{0.5, -0.5};
  double mScale = 1.0;
  Justification mJustification = kTop;
  KyGeVector3d mNormal{0, 0, 1};
  bool mClosed = false, mNoStartCaps = false, mNoEndCaps = false;
  /// Offsets read as justified, waiting for the style's (not filed).
  bool mOffsetsJustified = false;
};
