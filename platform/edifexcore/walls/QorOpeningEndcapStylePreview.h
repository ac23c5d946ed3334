// QorOpeningEndcapStylePreview.h - what a wall style's page of opening
// endcap defaults shows: two pieces of a sample wall of the style on either
// side of an opening's gap, each capped at the gap with the endcap style the
// opening endcap style gives that jamb. The pieces are never in a drawing.
#pragma once
#include <array>
#include <memory>
#include <vector>

#include "KyDbObjectId.h"
#include "QorEdifexCore.h"

class KyDbDatabase;
class QorDbWall;
class QorStreamKymo;

class QOR_EDIFEX_API QorOpeningEndcapStylePreview {
public:
  QorOpeningEndcapStylePreview(KyDbObjectId openingEndcapStyleId, KyDbObjectId wallStyleId,
                               KyDbDatabase* drawing);
  ~QorOpeningEndcapStylePreview();
  QorOpeningEndcapStylePreview(const QorOpeningEndcapStylePreview&) = delete;
  QorOpeningEndcapStylePreview& operator=(const QorOpeningEndcapStylePreview&) = delete;

  /// Makes the pieces; once built, each change of an id makes them again.
  void build();
  void setWallStyleId(KyDbObjectId id);
  void setOpeningEndcapStyleId(KyDbObjectId id);
  /// The pieces as their style draws them; nothing before `build`.
  void draw(QorStreamKymo* stream);

  /// The piece before the gap, then the one after it; empty before `build`.
  const std::vector<std::unique_ptr<QorDbWall>>& pieces() const { return mPieces; }
  /// The endcap styles at the gap's jambs (0 at its start): those of
  /// positions 1 and 2 of the opening endcap style; null for none.
  std::array<KyDbObjectId, 2> jambEndcapStyles() const;

private:
  KyDbObjectId mOpeningEndcapStyleId, mWallStyleId;
  KyDbDatabase* mDrawing = nullptr;
  bool mBuilt = false;
  std::vector<std::unique_ptr<QorDbWall>> mPieces;
};

/// A wall of the style, three times its drawing's default base height long
/// and never in a drawing: what the previews of a style show.
QOR_EDIFEX_API std::unique_ptr<QorDbWall> qorWallStyleSampleWall(KyDbObjectId styleId,
                                                                 KyDbDatabase* database);
