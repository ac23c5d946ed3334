// QorHlrLineGroups.h - the flat lines a hidden-line run gives back, kept in
// five direction groups, where a line that arrives loses the stretches that
// lines already there cover (the nearer line wins) and covers theirs.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "KyGePoint3d.h"

/// The index of a line that came from no primitive.
inline constexpr int kQorHlrNoPrimitive = 0xffffff;

/// The direction groups: exactly vertical, exactly horizontal, shallow and
/// steep oblique, and the lines that take part in no clean-up.
enum QorHlrGroup : int {
  kQorHlrVertical = 0,
  kQorHlrHorizontal = 1,
  kQorHlrShallow = 2,
  kQorHlrSteep = 3,
  kQorHlrUnclassified = 4,
  kQorHlrGroupCount = 5,
};

/// A flat line with its depth: x and y in the plane of the drawing, z the
/// depth (smaller nearer). Cuts are parameters on the line, ascending, each
/// where a covered stretch begins (flag 0) or ends (flag 1).
struct QorHlrResultLine {
  KyGePoint3d start, end;
  std::vector<double> cuts;
  std::vector<int> cutFlags;
  int propertyIndex = kQorHlrNoPrimitive;
  bool hidden = false;

  KyGePoint3d pointAt(double t) const;
};

/// The group of a line by its direction, its ends swapped to run the way
/// the group sweeps (up for vertical and steep, right for the others); -1,
/// the line untouched, when its ends coincide in x and y.
int qorHlrClassify(QorHlrResultLine& line);

/// What one comparison of an arriving line with a line of its group found.
struct QorHlrMeeting {
  bool arrivingGone = false; ///< covered: it goes, the comparisons stop
  bool existingGone = false; ///< covered or replaced: it leaves the group
  bool existingCut = false;  ///< it got cuts to be trimmed at the end of the pass
};

/// Compares the arriving line with one line of the group (whose cuts are
/// emptied first): the arriving line gets cuts where it runs behind the
/// other, the other where it runs behind the arriving one.
QorHlrMeeting qorHlrMeet(QorHlrResultLine& arriving, QorHlrResultLine& existing, int group);
/// Puts the cut in order among the line's cuts, with its flag beside it.
void qorHlrInsertCut(QorHlrResultLine& line, double t, int flag);
/// Shortens a line of the group to what its cuts leave; a second piece it
/// keeps is appended to `pieces`. The cuts are emptied.
void qorHlrTrim(QorHlrResultLine& line, std::vector<QorHlrResultLine>& pieces);
/// The pieces of the arriving line its cuts leave, appended to `pieces`.
void qorHlrSplit(const QorHlrResultLine& line, std::vector<QorHlrResultLine>& pieces);

/// Lines by the cells of a square grid that they pass through (widened by
/// a tolerance): a line meets only the lines of its own cells, so the cost
/// of a query follows the lines near it, not the lines of the group.
class QorHlrCellIndex {
public:
  /// Cells of the size; 0 puts every line in one cell.
  void setCellSize(double size);
  void insert(const KyGePoint3d& start, const KyGePoint3d& end, std::uint32_t id);
  /// Appends, once each and ascending, the ids still alive of the lines in
  /// the cells the line passes through.
  void query(const KyGePoint3d& start, const KyGePoint3d& end, const std::vector<bool>& alive,
             std::vector<std::uint32_t>& ids);
  void clear();

private:
  /// Calls `visit` with the key of every cell the segment, widened by the
  /// equal-point tolerance, passes through.
  template <class Visit> void cells(const KyGePoint3d& start, const KyGePoint3d& end, Visit visit);

  double mCellSize = 0.0;
  std::unordered_map<std::uint64_t, std::vector<std::uint32_t>> mCells;
};

/// The five groups. Lines of a group are kept in the order they joined it;
/// an arriving line meets only the lines near it, latest first, which gives
/// the same result as meeting every line of the group.
class QorHlrLineGroups {
public:
  QorHlrLineGroups();
  /// The grid the lines are found by: about the size of a typical line.
  void setCellSize(double size);
  /// Appends the line to the group without any clean-up.
  void append(int group, QorHlrResultLine line);
  /// Runs the overlap removal of the line against its group (0 to 3).
  void addCleaned(int group, QorHlrResultLine line);
  void clear();
  int count() const;
  /// The lines numbered through the groups in group order; null past the end.
  const QorHlrResultLine* line(int index) const;
  /// Each group's lines in order.
  std::vector<QorHlrResultLine*> lines(int group);

private:
  struct Group {
    std::vector<QorHlrResultLine> slots;
    std::vector<bool> alive;
    mutable std::vector<int> order; ///< alive slots in order, rebuilt when asked for
    mutable bool orderStale = false;
    int aliveCount = 0;
    QorHlrCellIndex index;
  };
  std::uint32_t store(Group& group, int which, QorHlrResultLine line);
  void remove(Group& group, std::uint32_t slot);
  const std::vector<int>& order(const Group& group) const;

  Group mGroups[kQorHlrGroupCount];
  std::vector<std::uint32_t> mCandidates;
  std::vector<std::uint32_t> mCut;
  std::vector<QorHlrResultLine> mPieces;
};
