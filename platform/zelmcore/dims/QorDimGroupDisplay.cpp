// QorDimGroupDisplay.cpp - how a dimension group draws in plan: per chain its
// extension lines, its dimension line ending at every point in a tick or in
// arrowheads, the text of every dimension, and the point markers when the
// drawing shows them; sizes and ends from the host dimension style, each part
// under a marker of its own.
#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDimChains.h"
#include "QorStreamKymo.h"
#include "QorZelmDatabaseData.h"

namespace {

/// How a dimension line ends at a point.
enum class DimGroupEnd { kTick, kClosedFilled, kOpen, kNone };

/// The sizes one group draws at, in drawing units, and its ends.
struct DimGroupLook {
  /// How each dimension's line starts and ends.
  DimGroupEnd ends[2] = {DimGroupEnd::kClosedFilled, DimGroupEnd::kClosedFilled};
  double endSize = 2.5; // a tick's or an arrowhead's length along the line
  double text = 2.5;
  double beyond = 1.25;
  double gap = 0.625;
  int precision = 2;
  /// The style's colours of the dimension lines with their ends, the
  /// extension lines and the texts; unset for one by block, which draws in
  /// the group's colour.
  std::optional<KyCmColor> lineColor, extensionColor, textColor;
};

/// What `draw` draws, in the colour where one is given.
template <class Draw>
void dimGroupInColor(QorStreamKymo& stream, const std::optional<KyCmColor>& color, Draw draw)
{
  if (color)
    stream.pushColor(*color);
  draw();
  if (color)
    stream.popColor();
}

/// The end the arrowhead block draws: the standard ticks and the open arrow
/// by their names, nothing for "_NONE", the closed filled arrow for the
/// null block and for any other.
DimGroupEnd dimGroupArrowhead(KyDbObjectId block)
{
  KyDbOpenGuard<KyDbBlockTableRecord> record(block, KyDbOpenMode::eForRead);
  if (!record)
    return DimGroupEnd::kClosedFilled;
  std::string name = record->getName();
  std::ranges::transform(name, name.begin(), [](unsigned char c) { return std::toupper(c); });
  if (name == "_ARCHTICK" || name == "_OBLIQUE")
    return DimGroupEnd::kTick;
  if (name == "_OPEN")
    return DimGroupEnd::kOpen;
  return name == "_NONE" ? DimGroupEnd::kNone : DimGroupEnd::kClosedFilled;
}

DimGroupLook dimGroupLook(const QorDbDimensionGroup& group, const QorDimGroupDispData& props)
{
  DimGroupLook look;
  KyDbObjectId styleId = props.hostDimStyle;
  if (styleId.isNull() && group.database())
    styleId = group.database()->dimstyle();
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(styleId, KyDbOpenMode::eForRead);
  if (!style)
    return look;
  const double scale = style->dimscale() > 0.0 ? style->dimscale() : 1.0;
  // A tick size set draws ticks whatever the arrowhead.
  for (int end = 0; end < 2; ++end)
    look.ends[end] = style->dimtsz() > 0.0 ? DimGroupEnd::kTick
                                           : dimGroupArrowhead(style->arrowBlockOf(end + 1));
  look.endSize = (style->dimtsz() > 0.0 ? style->dimtsz() : style->dimasz()) * scale;
  look.text = style->dimtxt() * scale;
  look.beyond = style->dimexe() * scale;
  look.gap = style->dimgap() * scale;
  look.precision = style->dimdec();
  const auto unlessByBlock = [](const KyCmColor& color) {
    return color.isByBlock() ? std::nullopt : std::optional(color);
  };
  look.lineColor = unlessByBlock(style->dimclrd());
  look.extensionColor = unlessByBlock(style->dimclre());
  look.textColor = unlessByBlock(style->dimclrt());
  return look;
}

void dimGroupLine(QorStreamKymo& stream, const KyGePoint3d& from, const KyGePoint3d& to,
                  std::intptr_t marker)
{
  const KyGePoint3d points[2] = {from, to};
  stream.polyline(2, points, nullptr, marker);
}

/// A text centred on `at` along `direction`, standing off the line on the
/// side of `up`; an underline below it when asked.
void dimGroupText(QorStreamKymo& stream, const QorDimChainInfo& info, const DimGroupLook& look,
                  const QorDimTextRecord& record, std::intptr_t marker)
{
  // A character is about as wide as six tenths of its height.
  const KyGeVector3d up = -info.across();
  const auto draw = [&](const std::string& text, double rise) {
    const double width = 0.6 * look.text * double(text.size());
    const KyGePoint3d at = record.position - info.direction() * (width / 2.0) + up * rise;
    stream.pushSelectionMarker(marker);
    stream.textWithHeight(at, KyGeVector3d::kZAxis, info.direction(), look.text, 1.0, 0.0,
                          text.c_str());
    stream.popSelectionMarker();
    if (record.underline && rise > 0.0)
      dimGroupLine(stream, at - up * (look.gap / 2.0),
                   at + info.direction() * width - up * (look.gap / 2.0), marker);
  };
  draw(record.text, look.gap);
  if (!record.secondLine.empty())
    draw(record.secondLine, -(look.gap + look.text));
}

/// The ends of the dimensions on either side of the point: the second end
/// of the one before it, the first of the one after it; a tick through the
/// point, or arrowheads with their tips on it, pointing out of them.
void dimGroupEnd(QorStreamKymo& stream, const QorDimChainInfo& info, const DimGroupLook& look,
                 const KyGePoint3d& at, bool before, bool after, std::intptr_t marker)
{
  const KyGeVector3d along = info.direction(), across = info.across();
  bool ticked = false;
  const std::tuple<bool, KyGeVector3d, DimGroupEnd> sides[] = {{before, -along, look.ends[1]},
                                                               {after, along, look.ends[0]}};
  for (const auto& [shown, into, end] : sides) {
    if (!shown || end == DimGroupEnd::kNone)
      continue;
    if (end == DimGroupEnd::kTick) {
      // One short stroke at 45 degrees through the point serves both sides.
      const KyGeVector3d slant = (along - across).normal() * (look.endSize / 2.0);
      if (!std::exchange(ticked, true))
        dimGroupLine(stream, at - slant, at + slant, marker);
      continue;
    }
    // An arrowhead three times as long as it is wide.
    const KyGePoint3d back = at + into * look.endSize;
    const KyGeVector3d half = across * (look.endSize / 6.0);
    if (end == DimGroupEnd::kOpen) {
      const KyGePoint3d stroke[3] = {back + half, at, back - half};
      stream.polyline(3, stroke, nullptr, marker);
    } else {
      const KyGePoint3d head[3] = {at, back + half, back - half};
      stream.pushSelectionMarker(marker);
      stream.polygon(3, head);
      stream.popSelectionMarker();
    }
  }
}

void dimGroupChain(QorStreamKymo& stream, const QorDimGroupUpdater& updater, int chain,
                   const DimGroupLook& look, double markerSize, bool markers)
{
  const QorDimChainInfo& info = updater.info();
  const std::vector<QorDimChainPoint>& points = info.points(chain);
  if (points.size() < 2)
    return;
  const QorDimExtensionLines lines = updater.extensionLines(chain);
  for (std::size_t i = 0; i < points.size(); ++i) {
    KyGeVector3d out = lines.ends[i] - lines.starts[i];
    out = out.isZeroLength() ? info.across() : out.normal();
    dimGroupInColor(stream, look.extensionColor, [&] {
      dimGroupLine(stream, lines.starts[i], lines.ends[i] + out * look.beyond,
                   qorDimMarker(chain, int(i), QorDimPart::kExtensionLine));
    });
    dimGroupInColor(stream, look.lineColor, [&] {
      dimGroupEnd(stream, info, look, points[i].dimensionPoint, i > 0, i + 1 < points.size(),
                  qorDimMarker(chain, int(i), QorDimPart::kDimensionLine));
    });
    if (markers) {
      stream.pushSelectionMarker(qorDimMarker(chain, int(i), QorDimPart::kMarker));
      stream.circle(info.objectPoints(chain)[i], markerSize / 2.0, KyGeVector3d::kZAxis);
      stream.popSelectionMarker();
    }
  }
  dimGroupInColor(stream, look.lineColor, [&] {
    dimGroupLine(stream, points.front().dimensionPoint, points.back().dimensionPoint,
                 qorDimMarker(chain, 0, QorDimPart::kDimensionLine));
  });
  dimGroupInColor(stream, look.textColor, [&] {
    for (const QorDimTextRecord& record : updater.textRecords(chain, look.precision))
      if (record.shown)
        dimGroupText(stream, info, look, record,
                     qorDimMarker(chain, record.key.index, QorDimPart::kText));
  });
}

} // namespace

int QorDbDispRepDimGroupPlan::drawGeometry(QorStreamKymo* stream, QorDispRepTData*)
{
  const auto* group = stream ? QorDbDimensionGroup::cast(stream->currentObject()) : nullptr;
  if (!group)
    return 0;
  const QorDimGroupDispData props = qorDimGroupDispData(*group);
  const QorDimGroupUpdater updater(*group, props);
  const DimGroupLook look = dimGroupLook(*group, props);
  double markerSize = 100.0;
  if (KyDbOpenGuard<QorDbDimensionStyle> style(group->styleId(), KyDbOpenMode::eForRead); style)
    markerSize = style->markerSize();
  const bool markers = QorZelmDatabaseData::read(group->database()).pointMarkers != 0;
  for (int chain = 0; chain < updater.info().chainCount(); ++chain)
    dimGroupChain(*stream, updater, chain, look, markerSize, markers);
  return 1;
}
