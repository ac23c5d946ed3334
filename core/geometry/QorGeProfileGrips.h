// QorGeProfileGrips.h - grip editing of profiles: the grip points (a vertex
// and a segment middle per segment), moving selected grips, the guard that
// restores ring orientation after an edit, and sizing helpers for profile
// definitions.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyGePoint2d.h"
#include "KyGeVector2d.h"

class KyRxObject;
class QorGeProfile;

/// Appends grip 2k (vertex k) and 2k + 1 (middle of segment k) of every ring, in ring order.
Kymo::ErrorStatus qorGetProfileGripPoints(const QorGeProfile& profile,
                                          std::vector<KyGePoint2d>& points);
/// Moves the selected grips (numbered from `base`) by the offset. eInvalidInput,
/// and the profile unchanged, when a segment would lose its length, an arc's
/// middle lands on its chord, or a ring would no longer be closed.
Kymo::ErrorStatus qorMoveProfileGripPoints(QorGeProfile& profile, int base,
                                           const std::vector<int>& selected,
                                           const KyGeVector2d& offset);
/// The same, with the middle grips of line segments ignored.
Kymo::ErrorStatus qorMoveProfileGripPointsKeepLines(QorGeProfile& profile, int base,
                                                    const std::vector<int>& selected,
                                                    const KyGeVector2d& offset);

/// One grip move made on the profile itself, as `qorMoveProfileGripPoints`
/// makes it on a copy: it keeps a copy of each segment it changes, so that
/// a refused move goes back without copying the whole profile.
class QorGeProfileGripMove {
public:
  QorGeProfileGripMove();
  ~QorGeProfileGripMove();
  QorGeProfileGripMove(const QorGeProfileGripMove&) = delete;
  QorGeProfileGripMove& operator=(const QorGeProfileGripMove&) = delete;

  /// Moves the selected grips (numbered from `base`); eInvalidInput, with
  /// the profile as before, when a segment would lose its length or an
  /// arc's middle lands on its chord. Whether the rings stay closed is the
  /// caller's to check, at the changed places.
  Kymo::ErrorStatus run(QorGeProfile& profile, int base, const std::vector<int>& selected,
                        const KyGeVector2d& offset);
  /// The changed segments as (ring, segment), each once.
  const std::vector<std::pair<int, int>>& changed() const { return mChanged; }
  /// Puts the changed segments back as they were.
  void undo(QorGeProfile& profile);

private:
  std::vector<std::pair<int, int>> mChanged;
  std::vector<std::unique_ptr<KyRxObject>> mKept;
};

/// Lives on the stack around one edit: turns back every ring whose
/// orientation the edit flipped, unless the edit changed the ring count.
class QorGeProfileDirectionController {
public:
  explicit QorGeProfileDirectionController(QorGeProfile* profile);
  virtual ~QorGeProfileDirectionController();
  QorGeProfileDirectionController(const QorGeProfileDirectionController&) = delete;
  QorGeProfileDirectionController& operator=(const QorGeProfileDirectionController&) = delete;

private:
  QorGeProfile* mProfile;
  int mRingCount = 0;
  std::vector<std::uint8_t> mClockwise;
};

/// The open status; the corners only when it opened.
Kymo::ErrorStatus qorGetProfileDefExtents(KyDbObjectId id, KyGePoint2d& upperLeft,
                                          KyGePoint2d& lowerRight);
Kymo::ErrorStatus qorGetProfileDefSize(KyDbObjectId id, double& width, double& height);
/// Scales the shape and its insertion point to the size. eInvalidInput, and
/// nothing changed, for a shape without width or height or a size that is
/// not a positive number.
Kymo::ErrorStatus qorScaleProfileDef(KyDbObjectId id, double width, double height);
