// QorWallEndConnections.h - which of a set of walls meet end to end, noted
// before the walls change one by one and joined again after.
#pragma once
#include <cstddef>
#include <vector>

#include "KyDbObjectId.h"

class QorDbWall;

/// One wall end and the wall that touches it there.
struct QorWallEndConnection {
  KyDbObjectId wall;
  KyDbObjectId other;
  /// The wall's start is the end noted (else its end).
  bool atStart = false;
  /// The other wall touches with its start (else its end).
  bool otherAtStart = false;
  /// Where the two stand in the list the connections were found among.
  std::size_t wallIndex = 0;
  std::size_t otherIndex = 0;
};

/// Among the candidates (the wall itself passed over, those that don't open
/// as walls too), the walls whose start or end equals the wall's start and
/// its end: of each candidate the first of start = start, start = end,
/// end = start, end = end decides, and a later candidate replaces an
/// earlier one. Both ids are null first; a flag (the other wall touches
/// with its start) is written only with its id.
void qorFindWallEndConnections(const QorDbWall& wall, KyDbObjectId& startWall, bool& startAtStart,
                               KyDbObjectId& endWall, bool& endAtStart,
                               const KyDbObjectIdArray& candidates);

/// The end connections among a list of walls, in list order, a wall's start
/// before its end. Built before the walls change; the ends are found through
/// a hash of the end points, so building takes time in step with the walls.
class QorWallEndConnections {
public:
  explicit QorWallEndConnections(const KyDbObjectIdArray& walls);

  /// Each noted pair's ends moved to where their baselines meet now; a pair
  /// whose walls don't open is passed over, one whose baselines don't meet
  /// says so and stays.
  void rejoin() const;
  /// The same for the copies: `copies[i]` is the copy of the wall at index
  /// i of the list the connections were found among (null: none made).
  void rejoinCopies(const KyDbObjectIdArray& copies) const;

  const std::vector<QorWallEndConnection>& records() const { return mRecords; }

private:
  void rejoin(KyDbObjectId wall, bool atStart, KyDbObjectId other, bool otherAtStart) const;

  std::vector<QorWallEndConnection> mRecords;
  KyDbObjectIdArray mWalls;
};
