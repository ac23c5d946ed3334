// QorOpeningEndcapStylePreview.cpp - a sample wall cut by an opening's gap.
#include "QorOpeningEndcapStylePreview.h"

#include "KyDbDatabase.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorStreamKymo.h"

namespace {

/// The share of the sample wall's length that the gap takes.
constexpr double kGapShare = 0.2;

/// The endcap style as the override of the piece's end.
void capEnd(QorDbWall& piece, int end, KyDbObjectId endcapStyleId)
{
  // A null style adds no override, so the piece's end is left as the wall has it.
  if (endcapStyleId.isNull())
    return;
  QorWallComponentOverride cap;
  cap.kind = QorWallComponentOverride::kEndcap;
  cap.end = end;
  cap.endcapStyleId = endcapStyleId;
  piece.addOverride(cap);
}

} // namespace

std::unique_ptr<QorDbWall> qorWallStyleSampleWall(KyDbObjectId styleId, KyDbDatabase* database)
{
  auto wall = std::make_unique<QorDbWall>();
  wall->setObjectDefaults(database);
  // The base height is read after setObjectDefaults, so the length follows the drawing's default:
  // a height of 2500 gives a wall of 7500.
  wall->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(3.0 * wall->baseHeight(), 0, 0),
                KyGeVector3d(0, 0, 1));
  wall->setStyleId(styleId);
  wall->setDatabaseDefaults(database);
  return wall;
}

QorOpeningEndcapStylePreview::QorOpeningEndcapStylePreview(KyDbObjectId openingEndcapStyleId,
                                                           KyDbObjectId wallStyleId,
                                                           KyDbDatabase* drawing)
    : mOpeningEndcapStyleId(openingEndcapStyleId), mWallStyleId(wallStyleId), mDrawing(drawing)
{
}

QorOpeningEndcapStylePreview::~QorOpeningEndcapStylePreview() = default;

std::array<KyDbObjectId, 2> QorOpeningEndcapStylePreview::jambEndcapStyles() const
{
  KyDbOpenGuard<QorDbOpeningEndcapStyle> style(mOpeningEndcapStyleId, KyDbOpenMode::eForRead);
  // A style that can't be opened gives two null ids, and capEnd then leaves both jambs without an
  // override.
  if (!style)
    return {};
  return {style->endcapStyleId1(), style->endcapStyleId2()};
}

void QorOpeningEndcapStylePreview::build()
{
  // Set before the test for a drawing, so later changes of an id call build again even when this
  // call makes no pieces.
  mBuilt = true;
  mPieces.clear();
  if (!mDrawing)
    return;
  const std::array<KyDbObjectId, 2> jambs = jambEndcapStyles();
  // This wall is made to measure the sample length and is dropped at the end of the statement.
  const double length = qorWallStyleSampleWall(mWallStyleId, mDrawing)->length();
  // The gap is centred: for a length of 7500 the first piece runs from 0 to 3000 and the second
  // from 4500 to 7500, leaving a gap of 1500, a fifth of the length.
  const double gapStart = length * (1.0 - kGapShare) / 2.0;
  const double gapEnd = length - gapStart;
  const KyGeVector3d up(0, 0, 1);
  // The piece before the gap ends at the opening's first jamb, the one after
  // it starts at the second.
  for (const auto& [from, to, end, jamb] : {std::tuple{0.0, gapStart, int(kQorWallEnd), 0},
                                            std::tuple{gapEnd, length, int(kQorWallStart), 1}}) {
    std::unique_ptr<QorDbWall> piece = qorWallStyleSampleWall(mWallStyleId, mDrawing);
    // Replaces the full sample line with this piece's share, while the style and defaults set by
    // qorWallStyleSampleWall stay.
    piece->setLine(KyGePoint3d(from, 0, 0), KyGePoint3d(to, 0, 0), up);
    capEnd(*piece, end, jambs[std::size_t(jamb)]);
    mPieces.push_back(std::move(piece));
  }
}

void QorOpeningEndcapStylePreview::setWallStyleId(KyDbObjectId id)
{
  mWallStyleId = id;
  // Before the first build the id is just stored, so a caller can set both ids without making any
  // walls.
  if (mBuilt)
    build();
}

void QorOpeningEndcapStylePreview::setOpeningEndcapStyleId(KyDbObjectId id)
{
  mOpeningEndcapStyleId = id;
  if (mBuilt)
    build();
}

void QorOpeningEndcapStylePreview::draw(QorStreamKymo* stream)
{
  if (!stream)
    return;
  for (const std::unique_ptr<QorDbWall>& piece : mPieces)
    stream->drawEntity(piece.get(), true);
}
