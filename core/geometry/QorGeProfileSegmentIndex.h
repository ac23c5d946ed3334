// QorGeProfileSegmentIndex.h - the boxes of every segment of a profile, in
// all its rings, kept beside the profile while grips drag its vertices: a
// drag checks the few segments it moved against those near them, not the
// whole profile against itself.
#pragma once
#include <memory>
#include <utility>
#include <vector>

class QorGeProfile;

/// A (ring, segment) place in a profile.
using QorGeSegmentPlace = std::pair<int, int>;

class QorGeProfileSegmentIndex {
public:
  /// Indexes the profile as it is now, and notes whether it is valid as
  /// `QorGeProfile::isValid(false)` judges it.
  explicit QorGeProfileSegmentIndex(const QorGeProfile& profile);
  ~QorGeProfileSegmentIndex();
  QorGeProfileSegmentIndex(const QorGeProfileSegmentIndex&) = delete;
  QorGeProfileSegmentIndex& operator=(const QorGeProfileSegmentIndex&) = delete;
  /// The same index, for a copy of the profile: cheaper than indexing the
  /// copy, which judges the whole profile once.
  std::unique_ptr<QorGeProfileSegmentIndex> copy() const;

  /// Whether the index still counts the profile's rings and segments.
  bool fits(const QorGeProfile& profile) const;
  /// Whether the profile, valid when indexed and changed since only at the
  /// places, is still valid: each changed segment joins its neighbours and
  /// crosses no other segment of its ring or any segment of another ring.
  /// The places' boxes become those of their segments now (`update` puts
  /// them back after an undone change). A profile that was not valid, or
  /// whose counts changed, is judged whole.
  bool isValidAfter(const QorGeProfile& profile, const std::vector<QorGeSegmentPlace>& changed);
  /// The boxes of the places become those of their segments now.
  void update(const QorGeProfile& profile, const std::vector<QorGeSegmentPlace>& changed);
  /// Whether the ring runs clockwise as the index last saw it: from the
  /// kept sum of its line segments, or from the ring when it has arcs.
  bool isClockwise(const QorGeProfile& profile, int ring) const;

private:
  QorGeProfileSegmentIndex() = default;

  struct Tree;
  std::unique_ptr<Tree> mTree;
  bool mValid = false;
};
