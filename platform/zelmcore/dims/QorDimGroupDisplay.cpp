// QorDimGroupDisplay.cpp - how a dimension group draws in plan: per chain its
// extension lines, its dimension line with a tick at every point, the text of
// every dimension, and the point markers when the drawing shows them; sizes
// from the host dimension style, each part under a marker of its own.
#include <string>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDimChains.h"
#include "QorStreamKymo.h"
#include "QorZelmDatabaseData.h"

namespace {

/// The sizes one group draws at, in drawing units.
struct DimGroupLook {
  double tick = 2.5;
  double text = 2.5;
  double beyond = 1.25;
  double gap = 0.625;
  int precision = 2;
};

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
  look.tick = style->dimasz() * scale;
  look.text = style->dimtxt() * scale;
  look.beyond = style->dimexe() * scale;
  look.gap = style->dimgap() * scale;
  look.precision = style->dimdec();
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
    dimGroupLine(stream, lines.starts[i], lines.ends[i] + out * look.beyond,
                 qorDimMarker(chain, int(i), QorDimPart::kExtensionLine));
    // The tick: a short stroke at 45 degrees through the point.
    const KyGeVector3d slant = (info.direction() - info.across()).normal() * (look.tick / 2.0);
    const KyGePoint3d at = points[i].dimensionPoint;
    dimGroupLine(stream, at - slant, at + slant,
                 qorDimMarker(chain, int(i), QorDimPart::kDimensionLine));
    if (markers) {
      stream.pushSelectionMarker(qorDimMarker(chain, int(i), QorDimPart::kMarker));
      stream.circle(info.objectPoints(chain)[i], markerSize / 2.0, KyGeVector3d::kZAxis);
      stream.popSelectionMarker();
    }
  }
  dimGroupLine(stream, points.front().dimensionPoint, points.back().dimensionPoint,
               qorDimMarker(chain, 0, QorDimPart::kDimensionLine));
  for (const QorDimTextRecord& record : updater.textRecords(chain, look.precision))
    if (record.shown)
      dimGroupText(stream, info, look, record,
                   qorDimMarker(chain, record.key.index, QorDimPart::kText));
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
