// QorBodyShellsTest.cpp - modeller bodies as stored shell records.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "QorBodyShells.h"
#include "QorBodyUtils.h"
#include "QorDispComp.h"
#include "QorStorageShell.h"
#include "QorStreamColorToPropsMap.h"

namespace {

// Bodies go through qorBodyToStorageShells and the resulting vertex array, face list, counts and
// optional face and edge data are checked. Most tests build a body, run it through onlyShell,
// which expects exactly one shell, and then read that shell. The face list is a run of loops, a
// corner count followed by that many entries, with a negative count for a hole. The colour modes
// decide whether face and edge data exist at all.
Formix::Body box(double x, double y, double z, double sx, double sy, double sz)
{
  return Formix::Body::box(Formix::Point3d(x, y, z), Formix::Vector3d(sx, sy, sz));
}

// Converts the body and hands over the first shell. It uses EXPECT because a gtest ASSERT can't
// return from a function with a result, so on failure it goes on and may return null, which the
// callers check.
std::unique_ptr<QorStorageShell> onlyShell(const Formix::Body& body,
                                           const QorStreamColorToPropsMap* colors = nullptr,
                                           int faceMode = 0, int edgeMode = 0)
{
  std::vector<std::unique_ptr<QorStorageShell>> shells;
  EXPECT_EQ(qorBodyToStorageShells(body, shells, colors, faceMode, edgeMode), Kymo::eOk);
  EXPECT_EQ(shells.size(), 1u);
  return shells.empty() ? nullptr : std::move(shells[0]);
}

TEST(QorBodyShellsTest, ABoxIsEightSharedCornersInSixFaces)
{
  const auto shell = onlyShell(box(0, 0, 0, 1, 2, 3));
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->vertices().size(), 8u);
  EXPECT_EQ(shell->counts().faces, 6);
  // Edges are counted once for each face they border: 6 faces of 4 corners give 24, twice the 12
  // edges of a box.
  EXPECT_EQ(shell->counts().edges, 24);
  const std::vector<std::int32_t>& list = shell->faceList();
  // Six faces, each a count and 4 corners, make 6 * 5 = 30 entries, which is also why the loop
  // below steps by 5.
  ASSERT_EQ(list.size(), 30u);
  for (std::size_t i = 0; i < list.size(); i += 5)
    EXPECT_EQ(list[i], 4) << "face " << i / 5;
  EXPECT_EQ(shell->faceData(), nullptr) << "no colour mode, no face data";
  EXPECT_EQ(shell->edgeData(), nullptr) << "no facet edges, no visibility";
}

TEST(QorBodyShellsTest, PointsInTheMiddleOfAStraightRunAreLeftOut)
{
  // Two boxes side by side: the long faces keep corners where they met.
  Formix::Body joined = box(0, 0, 0, 1, 1, 1);
  // The union is 2 by 1 by 1. Keeping the four corners at x = 1 would give 12 vertices, and the
  // long faces would have more than 4 corners each.
  joined += box(1, 0, 0, 1, 1, 1);
  joined.mergeCoplanarEntities();
  const auto shell = onlyShell(joined);
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->vertices().size(), 8u);
  EXPECT_EQ(shell->counts().faces, 6);
  EXPECT_EQ(shell->counts().edges, 24);
}

TEST(QorBodyShellsTest, HolesFollowTheirFaceAsNegativeLoops)
{
  Formix::Body frame = box(0, 0, 0, 4, 4, 1);
  // The cutter runs from z = -1 to z = 2, past both sides of the slab, so the opening goes right
  // through.
  frame -= box(1, 1, -1, 2, 2, 3);
  const auto shell = onlyShell(frame, nullptr, 1, 0);
  ASSERT_NE(shell, nullptr);
  const std::vector<std::int32_t>& list = shell->faceList();
  int holes = 0;
  std::int32_t before = 0;
  // The step is the size of the count plus one, so a hole of -4 moves on 5 entries just as a face
  // of 4 does.
  for (std::size_t i = 0; i < list.size(); i += std::size_t(std::abs(list[i])) + 1) {
    holes += list[i] < 0;
    // With before starting at 0, a hole at the head of the list fails. Two holes in a row would
    // fail as well, which suits this frame because no face has more than one.
    if (list[i] < 0) {
      EXPECT_GT(before, 0) << "a hole follows its face, at " << i;
    }
    before = list[i];
  }
  EXPECT_EQ(holes, 2) << "the top and the bottom have one each";
  // Eight outer corners and eight around the opening.
  EXPECT_EQ(shell->vertices().size(), 16u);
  // A face-data entry for every loop, holes included.
  ASSERT_NE(shell->faceData(), nullptr);
  EXPECT_EQ(int(shell->faceData()->colors.size()), shell->counts().faces);
}

TEST(QorBodyShellsTest, ColoursFollowTheModes)
{
  Formix::Body body = box(0, 0, 0, 1, 1, 1);
  // Edges are coloured through the loops of both faces they border, so both sides of a box edge
  // carry colour 7.
  qorForEachInList(body.faceList(), [](Formix::Face& face) {
    face.setColor(5);
    for (Formix::Edge* edge : qorLoopEdges(face))
      edge->setColor(7);
  });
  QorStreamColorToPropsMap map;
  auto component = std::make_unique<QorDispCompEnt>();
  // Edge colour 7 maps to index 3, a different number, so a mapped result can't be mistaken for
  // the edge's own colour.
  component->setColorIndex(3);
  map.addProps(7, component);

  struct Case {
    const char* name;
    int faceMode, edgeMode;
    // An empty list means the shell must have no such data; one entry is the colour expected on
    // all 6 faces or all 24 edges.
    std::vector<std::int16_t> faceColors, edgeColors;
  };
  const Case cases[] = {
      {"none", 0, 0, {}, {}},
      {"face colours", 1, 0, {5}, {}},
      {"both as values", 2, 2, {5}, {7}},
      {"edges through the map", 0, 3, {}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto shell = onlyShell(body, &map, c.faceMode, c.edgeMode);
    ASSERT_NE(shell, nullptr);
    const QorShellFaceData* faces = shell->faceData();
    const QorShellEdgeData* edges = shell->edgeData();
    EXPECT_EQ(faces != nullptr, !c.faceColors.empty());
    if (faces) {
      EXPECT_EQ(faces->colors, std::vector<std::int16_t>(6, c.faceColors[0]));
    }
    EXPECT_EQ(edges != nullptr, !c.edgeColors.empty());
    if (edges) {
      EXPECT_EQ(edges->colors, std::vector<std::int16_t>(24, c.edgeColors[0]));
      // Layers are filled only when the edges go through the map, one for each edge; edge mode 2
      // gives colours and leaves them empty.
      EXPECT_EQ(edges->layers.size(), c.edgeMode == 3 ? 24u : 0u);
    }
  }
  // A colour the map lacks gives colour 0.
  QorStreamColorToPropsMap empty;
  const auto shell = onlyShell(body, &empty, 0, 3);
  ASSERT_NE(shell, nullptr);
  // The edges still have colour 7, so zeros show that a failed lookup doesn't fall back to the
  // edge's own colour.
  EXPECT_EQ(shell->edgeData()->colors, std::vector<std::int16_t>(24, 0));
}

TEST(QorBodyShellsTest, FacetEdgesOfSmoothSurfacesAreMarked)
{
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 2)), 1, 12);
  const auto shell = onlyShell(cylinder);
  ASSERT_NE(shell, nullptr);
  ASSERT_NE(shell->edgeData(), nullptr);
  const std::vector<std::uint8_t>& visibility = shell->edgeData()->visibility;
  EXPECT_EQ(int(visibility.size()), shell->counts().edges);
  // At least one edge of each value is asked for, so marking the whole cylinder alike would fail.
  // How many there are of each is left open.
  EXPECT_GT(std::count(visibility.begin(), visibility.end(), 2), 0);
  EXPECT_GT(std::count(visibility.begin(), visibility.end(), 1), 0);
}

TEST(QorBodyShellsTest, AnEmptyBodyGivesNoShell)
{
  std::vector<std::unique_ptr<QorStorageShell>> shells;
  // Called directly because onlyShell expects success and one shell.
  EXPECT_EQ(qorBodyToStorageShells(Formix::Body(), shells, nullptr, 1, 1), Kymo::eInvalidInput);
  EXPECT_TRUE(shells.empty());
}

} // namespace
