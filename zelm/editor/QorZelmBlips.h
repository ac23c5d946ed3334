// QorZelmBlips.h - marks the dimension commands draw for a moment over the
// drawing (a line along a segment, a cross at a point, a crossed octagon over
// a point taken out): the host's temporary vectors, gone at the next redraw.
// Points are in the user coordinate system the temporary vectors use.
#pragma once
#include "KyCmColor.h"
#include "KyErrorStatus.h"
#include "KyGePoint3d.h"

class KymoBlip {
public:
  virtual ~KymoBlip() = default;
  /// Draws every vector of the mark; 122 when the host refused any of them.
  virtual Kymo::ErrorStatus draw() = 0;
  void setColor(const KyCmColor& color) { mColor = color; }
  void setColorIndex(std::uint16_t index) { mColor.setColorIndex(index); }
  void setPoint(const KyGePoint3d& point) { mPosition = point; }
  const KyCmColor& color() const { return mColor; }
  const KyGePoint3d& position() const { return mPosition; }

protected:
  KymoBlip() = default;
  KymoBlip(const KymoBlip&) = default;
  KymoBlip& operator=(const KymoBlip&) = default;
  /// Draws one vector in the marker's colour; false when the host refused it.
  bool drawVector(const KyGePoint3d& from, const KyGePoint3d& to) const;

private:
  KyCmColor mColor;
  KyGePoint3d mPosition;
};

/// A line from the position (its start) to its end point.
class KymoLineBlip : public KymoBlip {
public:
  Kymo::ErrorStatus draw() override;
  void setStartPoint(const KyGePoint3d& point) { setPoint(point); }
  void setEndPoint(const KyGePoint3d& point) { mEnd = point; }

private:
  KyGePoint3d mEnd;
};

/// A mark of a size: its full width in drawing units.
class KymoSizedBlip : public KymoBlip {
public:
  void setSize(double size) { mSize = size; }
  double size() const { return mSize; }

protected:
  KymoSizedBlip() = default;

private:
  double mSize = 0.0;
};

/// A diagonal cross centred on the position.
class KymoCrossBlip : public KymoSizedBlip {
public:
  Kymo::ErrorStatus draw() override;
};

/// An octagon with a diagonal cross inside, over a point taken out.
class KymoRemovedPointBlip : public KymoSizedBlip {
public:
  Kymo::ErrorStatus draw() override;
};

/// The world width of n - 1 pixels of the current view (0 for n = 1): the
/// x distance between its pixels (0, 0) and (n - 1, 0).
double qorPixelsToWorld(int n);
/// The width of the host's pick box (PICKBOX + 1 pixels) in drawing units.
double qorPickBoxWorldSize();
/// The colour the host gives temporary marks, as a true colour; the colour
/// stays as it was when the host gives none.
void qorSetFromHostDisplayColor(KyCmColor& color);
