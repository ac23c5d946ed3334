// QorWallStyleCutawayFixture.h - the preview of the "Layers" style drawn
// through a stream that keeps what it would show (the wall's bodies as cut,
// the lines, where the labels stand) under the drawing's model display set.
#pragma once
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "FormixBody.h"
#include "QorDbDispRepSet.h"
#include "QorDispRepDicts.h"
#include "QorStreamKymo.h"
#include "QorWallStylePreviewFixture.h"

inline constexpr std::uint16_t kHighlight = 70;

/// Keeps what the stream would show: the wall's bodies as cut, the lines
/// and where the labels stand.
class SectionRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void viewDirection(KyGeVector3d& direction) const override { direction = looking; }
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lines.push_back({from, to});
  }
  void polylinePrimitive(const KyGePoint3d* points, std::uint32_t count, bool, int,
                         const KyGeVector3d*) override
  {
    for (std::uint32_t i = 0; i + 1 < count; ++i)
      lines.push_back({points[i], points[i + 1]});
  }
  void drawBody(const Formix::Body& body, const QorStreamColorToPropsMap*) override
  {
    if (currentColorIndex() != kHighlight)
      bodies.push_back(body.copy());
  }
  void textPrimitive(const KyGePoint3d& at, const KyGeVector3d&, const KyGeVector3d&, const char*,
                     std::int32_t, bool, const KyGiTextStyle&) override
  {
    labels.push_back(at);
  }

  /// The lines in the plane the labels stand in, at the wall's start.
  int linesAtTheStart() const
  {
    int found = 0;
    for (const auto& [from, to] : lines)
      found += from.x == 0.0 && to.x == 0.0 ? 1 : 0;
    return found;
  }

  KyGeVector3d looking{-1, 0, 0};
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
  std::vector<Formix::Body> bodies;
  std::vector<KyGePoint3d> labels;
};

struct Reach {
  double low = 1e300, high = -1e300;
  bool cutFace = false;
};

/// How far along the wall the bodies reach, and whether a face is a cut face.
inline Reach reachOf(const std::vector<Formix::Body>& bodies)
{
  Reach reach;
  for (const Formix::Body& body : bodies) {
    const Formix::Interval3d box = body.interval();
    reach.low = std::min(reach.low, box.lower.x);
    reach.high = std::max(reach.high, box.upper.x);
    const Formix::Face* first = body.faceList();
    for (const Formix::Face* face = first; face;) {
      reach.cutFace |= (face->attrib() & QorDbDispRepSet::kCutFace) != 0;
      face = face->next();
      if (face == first)
        break;
    }
  }
  return reach;
}

/// The bodies reach from a quarter base height past the wall's start to as
/// far short of two base heights, closed by cut faces: the wall cut open.
inline void qorExpectCutOpen(const std::vector<Formix::Body>& bodies, double baseHeight)
{
  ASSERT_FALSE(bodies.empty());
  const Reach reach = reachOf(bodies);
  const double q = baseHeight / 4.0;
  EXPECT_NEAR(reach.low, q, 1e-6);
  EXPECT_NEAR(reach.high, 2.0 * baseHeight - q, 1e-6);
  EXPECT_TRUE(reach.cutFace);
}

class PreviewCutaway : public QorWallStylePreviewTest {
protected:
  void SetUp() override
  {
    QorWallStylePreviewTest::SetUp();
    qorEnsureDefaultDispRepSets(drawing());
    setId = qorGetOrCreateDispRepSet("Model", drawing());
    ASSERT_FALSE(setId.isNull());
  }
  /// Draws the style under the model set, looking as asked.
  void draw(SectionRecorder& stream)
  {
    KyDbOpenGuard<QorDbDispRepSet> set(setId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(set);
    stream.pushDisplayRepSet(set.get());
    ASSERT_TRUE(view->drawStyle(&stream, style, false));
    EXPECT_EQ(stream.currentDisplayRepSet(), set.get());
    stream.popDisplayRepSet();
  }

  KyDbObjectId setId;
};
