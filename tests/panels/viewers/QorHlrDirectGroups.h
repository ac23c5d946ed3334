// QorHlrDirectGroups.h - the overlap removal of hidden-line results done the
// plain way, each new line walking every line of its group: what the indexed
// groups are checked against and timed beside.
#pragma once
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

#include "QorHlrLineGroups.h"

/// Every line of the group met from the last to the first, as the groups
/// did before they were indexed; removed lines leave at the end of the pass.
class HlrDirectGroups {
public:
  void add(QorHlrResultLine line)
  {
    const int group = qorHlrClassify(line);
    if (group < 0)
      return;
    std::vector<QorHlrResultLine>& lines = mGroups[group];
    std::vector<bool> gone(lines.size(), false);
    std::vector<std::size_t> cut;
    bool arrivingGone = false;
    for (std::size_t i = lines.size(); i-- > 0 && !arrivingGone;) {
      const QorHlrMeeting meeting = qorHlrMeet(line, lines[i], group);
      gone[i] = meeting.existingGone;
      if (meeting.existingCut)
        cut.push_back(i);
      arrivingGone = meeting.arrivingGone;
    }
    std::vector<QorHlrResultLine> pieces;
    if (!arrivingGone) {
      std::sort(cut.begin(), cut.end());
      for (const std::size_t i : cut)
        qorHlrTrim(lines[i], pieces);
      qorHlrSplit(line, pieces);
    }
    std::vector<QorHlrResultLine> kept;
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (!gone[i]) {
        lines[i].cuts.clear();
        lines[i].cutFlags.clear();
        kept.push_back(lines[i]);
      }
    kept.insert(kept.end(), pieces.begin(), pieces.end());
    lines = std::move(kept);
  }
  const std::vector<QorHlrResultLine>& group(int which) const { return mGroups[which]; }

private:
  std::vector<QorHlrResultLine> mGroups[4];
};
