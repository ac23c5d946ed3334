// QorSampleEndcapStyles.cpp - the five fixed sample endcap styles: a rounded
// end, an angled end, two ends of cavity walls and one of interior walls.
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <span>
#include <vector>

#include "EdifexApp.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorEdifexStyles.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorUiCmdEndcapStyle.h"
#include "QorWallPartStyles.h"

namespace {

/// One piece of an outline: a line between two points, or an arc through
/// three (`through` set).
struct SampleEndcapPiece {
  KyGePoint2d from, to;
  std::optional<KyGePoint2d> through{};
};

struct SampleEndcapComponent {
  int index;
  std::vector<KyGePoint2d> chain; // lines joining the points, in order
  std::vector<SampleEndcapPiece> pieces{};
};

struct SampleEndcapStyle {
  const char* shownName; // as the messages name it
  const char* recordName;
  const char* description;
  std::vector<SampleEndcapComponent> components;
  std::optional<double> offset{};
};

const std::vector<SampleEndcapStyle>& sampleEndcapStyles()
{
  static const std::vector<SampleEndcapStyle> kStyles = {
      {"ROUNDED", "Rounded", "Rounded endcap", {{0, {}}}},
      {"ANGLED", "Angled", "Angled endcap", {{0, {{0, 0}, {2, 2}, {2, 8}, {0, 10}}}}},
      {"CAVCAP",
       "Cavcap",
       "Cavity wallstyle endcap",
       {{0, {{0, 0}, {2, 0}, {6, 4}, {6, 6}, {2, 6}, {0, 4}}},
        {1, {{0, 0}, {2, -2}, {6, -2}, {6, 2}, {2, 4}, {0, 4}}}}},
      {"CAVOPCAP",
       "Cavopcap",
       "Cavity Opening endcap",
       {{0, {{0, 0}, {3, 0}, {4, 1}, {4, 4}, {4, 8}, {0, 8}, {0, 4}}},
        {1,
         {},
         {{{0, 0}, {8, 0}},
          {{8, 0}, {8, 2}},
          {{8, 2}, {6, 4}, KyGePoint2d(7.3, 3.3)},
          {{6, 4}, {0, 4}}}}},
       -4.0},
      {"INTCAP",
       "Intcap",
       "Interior wallstyle endcap",
       {{0, {{0, 0}, {1, 0}, {1, 4}, {0, 4}, {0, 1}}},
        {1, {{0, 0}, {0, 1}}},
        {2, {{0, 0}, {0, -3}, {1, -3}, {1, 1}, {0, 1}}}}},
  };
  return kStyles;
}

void addSampleEndcapCurve(QorGePolyline2d& outline, std::unique_ptr<KyGeCurve2d> curve)
{
  outline.addSegment(std::make_unique<QorGeSegment2d>(std::move(curve)));
}

std::unique_ptr<QorGePolyline2d> sampleEndcapOutline(const SampleEndcapComponent& component)
{
  auto outline = std::make_unique<QorGePolyline2d>();
  if (component.chain.empty() && component.pieces.empty()) {
    // The rounded end: a half circle from (0, 0) out to (5, 5) and back to (0, 10).
    addSampleEndcapCurve(*outline,
                         std::make_unique<KyGeCircArc2d>(KyGePoint2d(0, 5), 5.0, 0.0,
                                                         std::numbers::pi, KyGeVector2d(0, -1)));
  }
  for (std::size_t i = 0; i + 1 < component.chain.size(); ++i)
    addSampleEndcapCurve(
        *outline, std::make_unique<KyGeLineSeg2d>(component.chain[i], component.chain[i + 1]));
  for (const SampleEndcapPiece& piece : component.pieces) {
    if (piece.through)
      addSampleEndcapCurve(*outline,
                           std::make_unique<KyGeCircArc2d>(piece.from, *piece.through, piece.to));
    else
      addSampleEndcapCurve(*outline, std::make_unique<KyGeLineSeg2d>(piece.from, piece.to));
  }
  return outline;
}

void addSampleEndcapStyle(QorDictEndcapStyle& styles, const SampleEndcapStyle& sample)
{
  // Looked up by the name it is added under, as the dictionary compares names.
  if (styles.has(sample.recordName)) {
    kyutPrintf("\nEndcap style \"%s\" already there.", sample.shownName);
    return;
  }
  auto style = std::make_unique<QorDbEndcapStyle>();
  style->setDescription(sample.description);
  for (const SampleEndcapComponent& component : sample.components)
    style->addComponent(sampleEndcapOutline(component), component.index);
  if (sample.offset)
    style->setOffset(*sample.offset);
  if (styles.setAt(sample.recordName, std::move(style)) == Kymo::eOk)
    kyutPrintf("\nHardwired endcap style \"%s\".", sample.shownName);
}

} // namespace

void qorCreateSampleEndcapStyles()
{
  if (qorRefuseNewerDrawing())
    return;
  QorDictEndcapStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  for (const SampleEndcapStyle& sample : sampleEndcapStyles())
    addSampleEndcapStyle(styles, sample);
}
