// QorSectionLineworkEditor.h - merges edit lines into a 2d section's line
// work through an index of the segments by the line they lie on, so that
// many edits cost near (segments + edits) log segments, not a scan each.
#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "QorDb2dSection.h"

class QorSectionLineworkEditor {
public:
  /// Indexes every segment of the section (held open for write meanwhile).
  explicit QorSectionLineworkEditor(QorImp2dSection& section);
  ~QorSectionLineworkEditor();
  QorSectionLineworkEditor(const QorSectionLineworkEditor&) = delete;
  QorSectionLineworkEditor& operator=(const QorSectionLineworkEditor&) = delete;

  /// Overlays the edit line (collinear parts of other lines give way), or in
  /// exact mode gives the same line the component, group and list; 3 for
  /// equal end points and, in exact mode, for no such line.
  Kymo::ErrorStatus applyEdit(const KyGePoint2d& start, const KyGePoint2d& end,
                              std::uint16_t component, KyDbObjectId sourceId, QorSectionList list,
                              bool exact);
  /// Deletes the segments the edits removed and moves the moved ones into
  /// their lists; the editor is done.
  void finish();

private:
  struct Entry;
  using Key = std::pair<std::int64_t, std::int64_t>;
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };

  void indexGroup(Qor2dSectionSegmentGroup& group, int rank);
  Entry& add(std::unique_ptr<QorSectionSegment> segment, Qor2dSectionSegmentGroup& group,
             QorSectionList list);
  Entry& track(QorSectionSegment& segment, Qor2dSectionSegmentGroup& group, QorSectionList list);
  /// Entries that may lie on the line through the points, in scan order.
  std::vector<Entry*> candidates(const KyGePoint2d& start, const KyGePoint2d& end) const;
  Qor2dSectionSegmentGroup& groupFor(KyDbObjectId sourceId, bool last, bool outline);
  void move(Entry& entry, std::uint16_t component, KyDbObjectId sourceId, QorSectionList list);
  void overlay(Entry& entry, const KyGePoint2d& start, const KyGePoint2d& end, double from,
               double to);

  QorImp2dSection& mSection;
  std::vector<std::unique_ptr<Entry>> mEntries;
  std::unordered_map<const QorSectionSegment*, Entry*> mBySegment;
  std::unordered_map<Key, std::vector<Entry*>, KeyHash> mByLine;
  std::vector<Entry*> mLoose; // too short to tell their direction
  std::unordered_map<const Qor2dSectionSegmentGroup*, int> mGroupRank;
  std::map<KyDbObjectId, std::pair<int, int>> mGroupsBySource; // first and last position
  std::int64_t mSequence = 0;
  bool mFinished = false;
};
