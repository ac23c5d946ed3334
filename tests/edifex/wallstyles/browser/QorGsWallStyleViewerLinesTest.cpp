// QorGsWallStyleViewerLinesTest.cpp - where the preview's reference lines and
// labels go: only a view along the Z axis, from above or from below, leaves
// them out; each reference line runs outwards from the wall with its label
// just past its end, the two marks stand below and above the wall; and a
// direction the user picked stays when the document changes.
#include <algorithm>
#include <cmath>
#include <vector>

#include "QorStreamKymo.h"
#include "QorWallStylePreviewFixture.h"

namespace {

struct Drawn {
  std::uint16_t color;
  KyGePoint3d from, to;
};

/// Keeps the lines with their colours and where the labels stand.
class LineRecorder : public QorStreamKymo {
public:
  using QorStreamKymo::QorStreamKymo;
  void viewDirection(KyGeVector3d& direction) const override { direction = looking; }
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void drawEntity(const KyDbEntity*, bool) override {}
  void drawBody(const Formix::Body&, const QorStreamColorToPropsMap*) override {}
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t) override
  {
    if (count == 2)
      lines.push_back({currentColorIndex(), points[0], points[1]});
  }
  void textWithHeight(const KyGePoint3d& at, const KyGeVector3d&, const KyGeVector3d&, double,
                      double, double, const char*) override
  {
    labels.push_back(at);
  }
  std::vector<Drawn> colored(std::uint16_t color) const
  {
    std::vector<Drawn> found;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
                 [color](const Drawn& line) { return line.color == color; });
    return found;
  }

  KyGeVector3d looking{-1, 0, 0};
  std::vector<Drawn> lines;
  std::vector<KyGePoint3d> labels;
};

using PreviewLines = QorWallStylePreviewTest;

struct LookCase {
  const char* name;
  KyGeVector3d looking;
  bool annotated;
};

class PreviewLook : public PreviewLines, public testing::WithParamInterface<LookCase> {};

TEST_P(PreviewLook, OnlyAViewAlongTheZAxisLeavesTheLinesAndLabelsOut)
{
  const LookCase& c = GetParam();
  LineRecorder stream(drawing());
  stream.looking = c.looking;
  ASSERT_TRUE(view->drawStyle(&stream, style, false));
  EXPECT_EQ(stream.lines.size(), c.annotated ? 6u : 0u);
  EXPECT_EQ(stream.labels.size(), c.annotated ? 6u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Directions, PreviewLook,
                         testing::Values(LookCase{"Top", {0, 0, 1}, false},
                                         LookCase{"Bottom", {0, 0, -1}, false},
                                         LookCase{"LongTop", {0, 0, 7}, false},
                                         LookCase{"Left", {-1, 0, 0}, true},
                                         LookCase{"Front", {0, -1, 0}, true},
                                         LookCase{"FromAboveAtAnAngle", {1, -1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewLines, EachReferenceLineRunsOutwardsWithItsLabelJustPastItsEnd)
{
  LineRecorder stream(drawing());
  ASSERT_TRUE(view->drawStyle(&stream, style, false));
  const std::vector<Drawn> references = stream.colored(7);
  ASSERT_EQ(references.size(), 4u);
  ASSERT_GE(stream.labels.size(), 4u);
  // The sample wall is three base heights long: a line is a thirtieth of
  // that, its label a quarter of a line past its end.
  const double line = height / 10.0, gap = line / 4.0;
  std::vector<double> levels;
  for (std::size_t i = 0; i < references.size(); ++i) {
    const Drawn& drawn = references[i];
    EXPECT_EQ(drawn.from.z, drawn.to.z) << i;
    EXPECT_NEAR(drawn.from.y - drawn.to.y, line, 1e-9) << i;
    EXPECT_NEAR(stream.labels[i].y, drawn.to.y - gap, 1e-9) << i;
    EXPECT_EQ(stream.labels[i].z, drawn.to.z) << i;
    levels.push_back(drawn.from.z);
  }
  // The baseline and the base height are among the levels.
  EXPECT_NE(std::ranges::find(levels, 0.0), levels.end());
  EXPECT_NE(std::ranges::find(levels, height), levels.end());
  // The marks: on the wall's face, one below the lowest level, one above the highest.
  const std::vector<Drawn> marks = stream.colored(1);
  ASSERT_EQ(marks.size(), 2u);
  const double lowest = *std::ranges::min_element(levels);
  const double highest = *std::ranges::max_element(levels);
  EXPECT_DOUBLE_EQ(marks[0].from.z, lowest - height / 4.0);
  EXPECT_DOUBLE_EQ(marks[0].to.z, lowest - gap);
  EXPECT_DOUBLE_EQ(marks[1].from.z, highest + gap);
  EXPECT_DOUBLE_EQ(marks[1].to.z, highest + height / 4.0);
  for (const Drawn& mark : marks)
    EXPECT_EQ(mark.from.y, 0.0);
}

TEST_F(PreviewLines, ADirectionTheUserPickedStaysWhenTheDocumentChanges)
{
  view->viewer()->setViewDirection(8);
  doc.setCurrentComponent(nullptr, 1, true);
  doc.setComponentName(2, "Stud", true);
  EXPECT_EQ(view->viewer()->viewDirection(), 8);
}

} // namespace
