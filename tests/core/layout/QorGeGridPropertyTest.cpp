// QorGeGridPropertyTest.cpp - whatever lines are added, moved or removed and
// however the axes are laid out, a grid never hands out an id twice, its
// lines stay sorted and it has a cell for every pair of neighbouring lines.
#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <set>

#include "QorGeGridUV.h"
#include "QorLayoutPlaces.h"

namespace {

/// One edit of a grid: an operation on an axis with a value.
struct Edit {
  int operation; // 0 add, 1 move, 2 remove a line, 3 lay the axis out, 4 update
  int axis;
  int value;
  int type;
};

void apply(QorGeGridUV& grid, const Edit& edit)
{
  const double value = edit.value;
  std::vector<double> lines;
  grid.appendLines(edit.axis, lines);
  const double existing = lines.empty() ? 0.0 : lines[edit.value % lines.size()];
  switch (edit.operation) {
  case 0:
    grid.addLine(edit.axis, value);
    break;
  case 1:
    grid.moveLine(edit.axis, existing, value);
    break;
  case 2:
    grid.removeLine(edit.axis, existing);
    break;
  case 3:
    grid.setLayoutType(edit.axis, edit.type);
    grid.setLength(edit.axis, value * 3);
    grid.setBaySize(edit.axis, edit.value % 7 * 10.0);
    grid.setStartOffset(edit.axis, edit.value % 5);
    grid.setEndOffset(edit.axis, edit.value % 3);
    break;
  default:
    grid.update();
    break;
  }
}

std::set<std::uint32_t> idsOf(const QorGeGridUV& grid)
{
  std::vector<std::uint32_t> ids;
  grid.getNodeIds(ids);
  grid.getCellIds(ids);
  return {ids.begin(), ids.end()};
}

TEST(QorGeGridPropertyTest, IdsAreNeverReusedLinesStaySortedAndEveryBayHasACell)
{
  const bool passed = rc::check([](const std::vector<std::tuple<int, int, int, int>>& raw) {
    QorGeGridUVRect grid;
    std::set<std::uint32_t> everSeen, present;
    for (const auto& [operation, axis, value, type] : raw) {
      const Edit edit{std::abs(operation % 5), std::abs(axis % 2), std::abs(value % 40),
                      std::abs(type % 3)};
      apply(grid, edit);
      const std::set<std::uint32_t> now = idsOf(grid);
      for (const std::uint32_t id : now)
        if (!present.contains(id))
          RC_ASSERT(!everSeen.contains(id));
      RC_ASSERT(now.size() == static_cast<std::size_t>(grid.nodeCount() + grid.cellCount()));
      everSeen.insert(now.begin(), now.end());
      present = now;
      for (const std::uint32_t id : now)
        RC_ASSERT(id < grid.nextId());
    }
    grid.update();
    std::vector<double> us, vs;
    grid.getULines(us);
    grid.getVLines(vs);
    RC_ASSERT(std::is_sorted(us.begin(), us.end()));
    RC_ASSERT(std::adjacent_find(us.begin(), us.end()) == us.end());
    RC_ASSERT(std::is_sorted(vs.begin(), vs.end()));
    const auto bays = [](const std::vector<double>& lines) {
      return lines.size() < 2 ? 0 : static_cast<int>(lines.size()) - 1;
    };
    RC_ASSERT(grid.cellCount() == bays(us) * bays(vs));
    for (const std::uint32_t id : idsOf(grid))
      if (!present.contains(id))
        RC_ASSERT(!everSeen.contains(id));
  });
  EXPECT_TRUE(passed);
}

} // namespace
