// Lumo8PictureTest.cpp - the captured lines of whole scenes, written as
// pictures for a person to look at and checked: no seen line lies behind a face.
#include "Lumo8Scenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

namespace {

/// A folder of this run's own under the tests' temporary folder, which every
/// checkout on the machine shares: the pictures of two runs side by side must
/// not overwrite each other. It stays for a person to look at.
std::filesystem::path lumo8PictureFolder()
{
  static const std::filesystem::path folder = [] {
    std::string name =
        (std::filesystem::path(::testing::TempDir()) / "lumo8-pictures-XXXXXX").string();
    return std::filesystem::path(mkdtemp(name.data()) ? name : std::string());
  }();
  return folder;
}

/// Whether a window point lies inside a plane face by more than margin, and
/// the face is nearer than it by more than depthTol there.
bool coveredBy(const std::vector<LM_Point3f>& face, double x, double y, double z, double margin,
               double depthTol)
{
  bool inside = false;
  const std::size_t n = face.size();
  for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
    const LM_Point3f& p = face[i];
    const LM_Point3f& q = face[j];
    if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x)
      inside = !inside;
    const double dx = q.x - p.x, dy = q.y - p.y;
    const double t = std::clamp(((x - p.x) * dx + (y - p.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    if (std::hypot(x - p.x - t * dx, y - p.y - t * dy) <= margin)
      return false;
  }
  if (!inside)
    return false;
  // Depth of the face's plane at (x, y), from its first corner and the
  // corners that span the largest area with it.
  const LM_Point3f& a = face[0];
  double best = 0.0, nx = 0.0, ny = 0.0, nz = 0.0;
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const double ux = face[i].x - a.x, uy = face[i].y - a.y, uz = face[i].z - a.z;
    const double vx = face[i + 1].x - a.x, vy = face[i + 1].y - a.y, vz = face[i + 1].z - a.z;
    const double cz = ux * vy - uy * vx;
    if (std::fabs(cz) > best) {
      best = std::fabs(cz);
      nx = uy * vz - uz * vy;
      ny = uz * vx - ux * vz;
      nz = cz;
    }
  }
  return best > 0.0 && a.z - (nx * (x - a.x) + ny * (y - a.y)) / nz < z - depthTol;
}

/// Seen lines whose middle some face covers.
int seenLinesBehindFaces(const Lumo8Capture& c)
{
  int behind = 0;
  for (std::size_t i = 0; i < c.indices.size(); ++i) {
    if (!c.hidden.empty() && c.hidden[i] != 0)
      continue;
    const KyGePoint3d& a = c.points[2 * i];
    const KyGePoint3d& b = c.points[2 * i + 1];
    const double x = (a.x + b.x) / 2, y = (a.y + b.y) / 2, z = (a.z + b.z) / 2;
    for (const auto& face : c.windowFaces)
      if (coveredBy(face, x, y, z, 0.05, 1e-3 * (1.0 + std::fabs(z)))) {
        ++behind;
        break;
      }
  }
  return behind;
}

int hiddenCount(const Lumo8Capture& c)
{
  return static_cast<int>(std::count(c.hidden.begin(), c.hidden.end(), 1));
}

struct PictureCase {
  const char* name;
  bool boxes;
  int projection;
  bool intersections;
};

const PictureCase kPictureCases[] = {
    {"columnsParallel", false, 1, false},
    {"columnsPerspective", false, 0, false},
    {"crossingBoxesParallel", true, 1, true},
    {"crossingBoxesPerspective", true, 0, true},
};

class Lumo8Pictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(Lumo8Pictures, NoSeenLineLiesBehindAFace)
{
  const PictureCase& c = GetParam();
  constexpr int kSize = 800;
  const Lumo8Scene scene = c.boxes ? lumo8CrossingBoxes() : lumo8ColumnScene(1 << 10);
  const Lumo8Capture capture = lumo8Render(scene, c.projection, true, c.intersections, kSize, true);
  ASSERT_FALSE(lumo8PictureFolder().empty());
  const std::string path = (lumo8PictureFolder() / (std::string(c.name) + ".svg")).string();
  ASSERT_TRUE(lumo8WriteSvg(capture, kSize, path));
  std::cout << "picture: " << path << '\n';
  ASSERT_EQ(capture.points.size(), 2 * capture.indices.size());
  ASSERT_EQ(capture.hidden.size(), capture.indices.size());
  EXPECT_GT(hiddenCount(capture), 0);
  EXPECT_LT(hiddenCount(capture), static_cast<int>(capture.indices.size()));
  EXPECT_EQ(seenLinesBehindFaces(capture), 0);
  const bool pierced = std::count(capture.indices.begin(), capture.indices.end(), 0xffffff) > 0;
  EXPECT_EQ(pierced, c.intersections);
}

INSTANTIATE_TEST_SUITE_P(Cases, Lumo8Pictures, ::testing::ValuesIn(kPictureCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
