// KymoFarSiteScriptTest.cpp - objects set out far from the origin, as on a
// site plan: windows placed along a row of walls, mass elements and curtain
// walls drawn in 3D, and anchors through a DXF file, at places from the
// origin to 10 km out, in drawings in millimetres and in metres.
#include "KymoScriptFixture.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct FarPlace {
  const char* name;
  bool metres;
  /// Where the objects are set out, in metres.
  double x, y;
};

void PrintTo(const FarPlace& place, std::ostream* os)
{
  *os << place.name;
}

/// A number as a script gives it: exact for every value the cases use.
std::string num(double value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string point(double x, double y, double z = 0.0)
{
  return num(x) + "," + num(y) + "," + num(z);
}

/// The numbers of every "(x, y, z)" after the label in the text, in order.
std::vector<std::array<double, 3>> pointsAfter(const std::string& text, const std::string& label)
{
  std::vector<std::array<double, 3>> points;
  const std::regex pattern(label + R"(: \((-?[0-9.]+), (-?[0-9.]+), (-?[0-9.]+)\))");
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    points.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3])});
  return points;
}

/// The numbers after every "label: " in the text, in order.
std::vector<double> valuesAfter(const std::string& text, const std::string& label)
{
  std::vector<double> values;
  const std::regex pattern(label + R"(: (-?[0-9.]+))");
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    values.push_back(std::stod((*it)[1]));
  return values;
}

/// Drawn extents in picture units.
struct Box {
  double minX = std::numeric_limits<double>::infinity(), minY = minX;
  double maxX = -minX, maxY = -minX;
  bool empty() const { return minX > maxX; }
  void add(double x, double y)
  {
    minX = std::min(minX, x), maxX = std::max(maxX, x);
    minY = std::min(minY, y), maxY = std::max(maxY, y);
  }
  double width() const { return maxX - minX; }
};

/// Which of red, green and blue the colour "#rrggbb" is a shade of; 0 for
/// any other (black, white, grey).
char hueOf(const std::string& colour)
{
  const unsigned value = std::stoul(colour.substr(1), nullptr, 16);
  const unsigned r = value >> 16, g = (value >> 8) & 0xff, b = value & 0xff;
  if (r > 0 && g == 0 && b == 0)
    return 'r';
  if (g > 0 && r == 0 && b == 0)
    return 'g';
  if (b > 0 && r == 0 && g == 0)
    return 'b';
  return 0;
}

bool isDigit(char c)
{
  return c >= '0' && c <= '9';
}

/// Whether the tag strokes or fills in a shade of the hue ("#rrggbb").
bool paintsIn(std::string_view tag, char hue)
{
  for (const std::string_view attribute : {"stroke=\"", "fill=\""})
    for (auto at = tag.find(attribute); at != std::string_view::npos;
         at = tag.find(attribute, at + 1)) {
      const std::string_view colour = tag.substr(at + attribute.size(), 8);
      const auto hex = [](char c) { return isDigit(c) || (c >= 'a' && c <= 'f'); };
      if (colour.size() == 8 && colour[0] == '#' && colour[7] == '"' &&
          std::all_of(colour.begin() + 1, colour.end() - 1, hex) &&
          hueOf(std::string(colour.substr(0, 7))) == hue)
        return true;
    }
  return false;
}

/// The numbers of path data, each "-?[0-9]+(.[0-9]+)?", read by a scan: a
/// regular expression over a large picture's data took seconds.
std::vector<double> numbersOf(std::string_view data)
{
  std::vector<double> values;
  const auto digitAt = [&](std::size_t i) { return i < data.size() && isDigit(data[i]); };
  for (std::size_t i = 0; i < data.size();) {
    const std::size_t from = i;
    if (data[i] == '-' && digitAt(i + 1))
      ++i;
    if (!digitAt(i)) {
      i = from + 1;
      continue;
    }
    while (digitAt(i))
      ++i;
    if (i < data.size() && data[i] == '.' && digitAt(i + 1)) {
      ++i;
      while (digitAt(i))
        ++i;
    }
    double value = 0.0;
    std::from_chars(data.data() + from, data.data() + i, value);
    values.push_back(value);
  }
  return values;
}

/// The extents of what the picture draws in shades of the hue, strokes and
/// fills alike.
Box drawnExtents(const std::string& svg, char hue)
{
  Box box;
  const std::string_view picture(svg);
  for (auto at = picture.find("<path"); at != std::string_view::npos;
       at = picture.find("<path", at + 1)) {
    const std::string_view path = picture.substr(at, picture.find('>', at) - at);
    const auto d = path.find(" d=\"");
    if (d == std::string_view::npos || !paintsIn(path, hue))
      continue;
    const std::vector<double> values = numbersOf(path.substr(d + 4, path.find('"', d + 4) - d - 4));
    for (std::size_t i = 0; i + 1 < values.size(); i += 2)
      box.add(values[i], values[i + 1]);
  }
  return box;
}

class KymoFarSiteScriptTest : public KymoScriptFixture,
                              public ::testing::WithParamInterface<FarPlace> {
protected:
  /// A length given in metres, in the drawing's unit.
  double len(double metres) const { return GetParam().metres ? metres : metres * 1000.0; }
  double x0() const { return len(GetParam().x); }
  double y0() const { return len(GetParam().y); }
  /// Sizes grow with the distance, so that the far object shows in a picture
  /// that holds the origin too.
  double size() const { return std::max(len(1.0), std::hypot(x0(), y0()) / 20.0); }
  bool atOrigin() const { return x0() == 0.0 && y0() == 0.0; }
  std::string start() const
  {
    return std::string("appload QorEdifexCore40\nappload QorEdifex40\n") +
           (GetParam().metres ? "-QorQdfUnits 6 2 2 Yes No\n" : "");
  }
  /// Four vertical lines through the corners of the box centred on (x, y) of
  /// the given footprint and height, drawn by the host in the current colour.
  static std::string cornerPosts(double x, double y, double w, double d, double h)
  {
    std::string posts;
    x -= w / 2, y -= d / 2;
    for (const auto& [cx, cy] : {std::pair{x, y}, {x + w, y}, {x, y + d}, {x + w, y + d}})
      posts += "line " + point(cx, cy) + " " + point(cx, cy, h) + "\n\n";
    return posts;
  }
  /// The three pictures from the south-west, in wire, hidden and shaded.
  std::string pictures(const std::string& stem) const
  {
    std::string script;
    for (const char* mode : {"wire", "hidden", "shaded"})
      script += "render " + path(stem + "-" + mode + ".svg") + " --mode " + mode + " swiso\n";
    return script;
  }
  /// In each picture, the red drawing lies where the blue posts, set off by
  /// `shift` from the red object's place, put it: the posts' width gives the
  /// picture's scale, the view from the south-west the direction.
  void expectRedWherePostsPutIt(const std::string& stem, double footprint, double shiftY,
                                double slack)
  {
    for (const char* mode : {"wire", "hidden", "shaded"}) {
      SCOPED_TRACE(mode);
      const std::string svg = read(stem + "-" + mode + ".svg");
      const Box red = drawnExtents(svg, 'r');
      const Box posts = drawnExtents(svg, 'b');
      ASSERT_FALSE(red.empty()) << svg.substr(0, 2000);
      ASSERT_FALSE(posts.empty()) << svg.substr(0, 2000);
      // From the south-west a plan length runs 1/sqrt 2 across the picture
      // for each of x and y; the posts stand shiftY to the south of the
      // object: right of it and lower on the page.
      const double scale = posts.width() / (footprint / std::sqrt(2.0));
      const double dx = shiftY / std::sqrt(2.0) * scale;
      const double dy = shiftY / std::sqrt(6.0) * scale;
      const double tolerance = 1.5 + slack * posts.width();
      EXPECT_NEAR(red.minX, posts.minX - dx, tolerance);
      EXPECT_NEAR(red.maxX, posts.maxX - dx, tolerance);
      EXPECT_NEAR(red.minY, posts.minY - dy, tolerance);
      EXPECT_NEAR(red.maxY, posts.maxY - dy, tolerance);
    }
  }
};

// A mass element beside one at the origin draws in 3D where it lists: from
// about 100 m out, the drawing in millimetres drew it at the origin.
TEST_P(KymoFarSiteScriptTest, MassElementDrawsWhereItLists)
{
  const double s = size();
  // The one at the origin stands aside when the other is there too.
  const std::string origin = atOrigin() ? point(-3 * s, 0) : "0,0";
  const KymoRun r =
      run(start() + "color 3\nQorMassElemAdd Box " + origin + " " + num(s) + " " + num(s) + " " +
          num(s) + "\ncolor 1\nQorMassElemAdd Box " + point(x0(), y0()) + " " + num(s) + " " +
          num(s) + " " + num(s) + "\nlist last\n\ncolor 5\n" +
          cornerPosts(x0(), y0() - 3 * s, s, s, s) + pictures("mass"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto listed = pointsAfter(r.output, "Location");
  ASSERT_EQ(listed.size(), 1u) << r.output;
  EXPECT_NEAR(listed[0][0], x0(), 1e-3);
  EXPECT_NEAR(listed[0][1], y0(), 1e-3);
  expectRedWherePostsPutIt("mass", 2 * s, 3 * s, 0.0);
}

// A second curtain wall, added after one at the origin, draws where it lists.
TEST_P(KymoFarSiteScriptTest, SecondCurtainWallDrawsWhereItLists)
{
  // No larger than 60 m: a grid of millions of cells is not drawn at all.
  const double s = std::min(size(), len(10)), length = 6 * s, height = 3 * s;
  auto curtainWall = [&](double x, double y) {
    return "QorCurtainWallAdd\nSTyle\nStandard\nHeight\n" + num(height) + "\n" + point(x, y) +
           "\n" + point(x + length, y) + "\n\n";
  };
  const KymoRun r = run(start() + "color 3\n" + curtainWall(0, atOrigin() ? 3 * s : 0) +
                        "color 1\n" + curtainWall(x0(), y0()) + "list last\n\ncolor 5\nline " +
                        point(x0(), y0() - 3 * s) + " " + point(x0(), y0() - 3 * s, height) +
                        "\n\nline " + point(x0() + length, y0() - 3 * s) + " " +
                        point(x0() + length, y0() - 3 * s, height) + "\n\n" + pictures("curtain"));
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto listed = pointsAfter(r.output, "Location");
  ASSERT_EQ(listed.size(), 1u) << r.output;
  EXPECT_NEAR(listed[0][0], x0(), 1e-3);
  EXPECT_NEAR(listed[0][1], y0(), 1e-3);
  // Its mullions stand a little before and behind its baseline.
  expectRedWherePostsPutIt("curtain", length, 3 * s, 0.05);
}

// In a row of three walls of 3 m, a window in the first and then one in the
// third list the offset and sill asked and stand in their wall, and both keep
// their anchors, offsets and places through a DXF file, which opens without
// a word about them.
TEST_P(KymoFarSiteScriptTest, SecondWindowInARowOfWallsKeepsItsOffsetAndSill)
{
  const double x = x0(), y = y0();
  const std::string drawing = path("row.qdf"), exchange = path("row.dxf");
  const KymoRun walls =
      run(start() + "-QorWallAdd\nWIdth\n" + num(len(0.2)) + "\nHeight\n" + num(len(2.5)) + "\n" +
          point(x, y) + "\n" + point(x + len(3), y) + "\n" + point(x + len(6), y) + "\n" +
          point(x + len(9), y) + "\n\nlist all\n\nsaveas " + drawing + "\n");
  ASSERT_EQ(walls.exitCode, 0) << walls.output;
  // The walls by their handles: a plan in metres cuts them at a height of
  // 1000 and shows no outline to pick.
  const std::regex wallHandle(R"(Wall +Layer: "0"  Handle = ([0-9A-F]+))");
  std::vector<std::string> handles;
  for (std::sregex_iterator it(walls.output.begin(), walls.output.end(), wallHandle), end;
       it != end; ++it)
    handles.push_back((*it)[1]);
  ASSERT_EQ(handles.size(), 3u) << walls.output;
  auto window = [&](const std::string& wall, double along) {
    return "-QorWindowAdd\n#" + wall + "\nWIdth\n" + num(len(1.2)) + "\nSIll\n" + num(len(1)) +
           "\nOFfset\n" + num(len(0.5)) + "\n" + point(x + len(along), y + len(0.1)) + "\n\n";
  };
  const KymoRun placed = run(start() + "open " + drawing + "\n" + window(handles[0], 0.7) +
                             window(handles[2], 6.7) + "list last\n\nsaveas " + exchange + "\n");
  ASSERT_EQ(placed.exitCode, 0) << placed.output;
  const std::string& out = placed.output;
  const auto location = pointsAfter(out, "Location");
  ASSERT_EQ(location.size(), 1u) << out;
  EXPECT_NEAR(location[0][0], x + len(6.5), 1e-3) << out;
  EXPECT_NEAR(location[0][1], y, 1e-3) << out;
  EXPECT_NEAR(location[0][2], len(1), 1e-3) << out;
  EXPECT_EQ(valuesAfter(out, "Distance from the wall's start"), std::vector<double>{len(0.5)})
      << out;
  EXPECT_EQ(valuesAfter(out, "Sill height"), std::vector<double>{len(1)}) << out;
  EXPECT_NE(out.find("Anchored to: QorDbWall : " + handles[2]), std::string::npos) << out;

  const KymoRun reopened = run(start() + "open " + exchange + "\nlist all\n\n");
  ASSERT_EQ(reopened.exitCode, 0) << reopened.output;
  const std::string& back = reopened.output;
  EXPECT_EQ(back.find("openAnchor"), std::string::npos) << back;
  EXPECT_EQ(back.find("eHandleLookupFailed"), std::string::npos) << back;
  EXPECT_NE(back.find("Anchored to: QorDbWall : " + handles[0]), std::string::npos) << back;
  EXPECT_NE(back.find("Anchored to: QorDbWall : " + handles[2]), std::string::npos) << back;
  EXPECT_EQ(valuesAfter(back, "Distance from the wall's start"),
            (std::vector<double>{len(0.5), len(0.5)}))
      << back;
  const auto windows = pointsAfter(back, "Location");
  ASSERT_EQ(windows.size(), 5u) << back;
  EXPECT_NEAR(windows[3][0], x + len(0.5), 1e-3) << back;
  EXPECT_NEAR(windows[4][0], x + len(6.5), 1e-3) << back;
  EXPECT_NEAR(windows[4][2], len(1), 1e-3) << back;
}

using KymoFarMoveScriptTest = KymoScriptFixture;

/// The handles of the objects listed in the text, in the order listed.
std::vector<std::string> listedHandles(const std::string& text)
{
  std::vector<std::string> handles;
  const std::regex handle(R"(Layer: "0"  Handle = ([0-9A-F]+))");
  for (std::sregex_iterator it(text.begin(), text.end(), handle), end; it != end; ++it)
    handles.push_back((*it)[1]);
  return handles;
}

// A slab, a roof and a stair copied 300 m away draw and are picked there,
// and the originals only where they were: the copies kept drawing at the old
// place, only their listed location moved. A turn the slab and the roof
// can't take is refused, naming each, rather than half made.
TEST_F(KymoFarMoveScriptTest, SlabRoofAndStairGoWhereTheyAreCopied)
{
  const std::string made = "appload QorEdifexCore40\nappload QorEdifex40\n"
                           "QorSlabAdd\nThickness\n200\n0,0\n6000,0\n6000,4000\n0,4000\nClose\n\n"
                           "QorRoofAdd\nPHeight\n2700\nPSlope\n30\noverhangValue\n300\n"
                           "0,0\n10000,0\n10000,8000\n0,8000\n\n"
                           "-QorStairAdd\nSHape\nU-shaped\nHeight\n3000\nTread\n282."
                           "05882352941\n11000,3000\n12200,3000\n\n";
  const KymoRun r =
      run(made + "copy all\n\n0,0\n250000,180000\nlist C -20000,-20000 30000,30000\n\n"
                 "list C 230000,160000 280000,210000\n\nrotate all\n\n0,0\n30\n");
  const std::string& out = r.output;
  const auto copied = out.find("3 copied.");
  ASSERT_NE(copied, std::string::npos) << out;
  const auto far = out.find("Command: list", out.find("Command: list", copied) + 1);
  const auto turned = out.find("Command: rotate", far);
  ASSERT_NE(turned, std::string::npos) << out;
  const std::vector<std::string> originals = listedHandles(out.substr(copied, far - copied));
  const std::vector<std::string> copies = listedHandles(out.substr(far, turned - far));
  ASSERT_EQ(originals.size(), 3u) << out;
  ASSERT_EQ(copies.size(), 3u) << out;
  for (const std::string& handle : copies)
    EXPECT_EQ(std::find(originals.begin(), originals.end(), handle), originals.end()) << out;
  for (std::size_t i = 0; i < 2; ++i)
    EXPECT_NE(out.find("Can't rotate \"" + originals[i] + "\""), std::string::npos) << out;
  EXPECT_NE(out.find("Nothing changed.", turned), std::string::npos) << out;
}

INSTANTIATE_TEST_SUITE_P(FarFromTheOrigin, KymoFarSiteScriptTest,
                         ::testing::Values(FarPlace{"OriginInMillimetres", false, 0, 0},
                                           FarPlace{"At99mInMillimetres", false, 99, 0},
                                           FarPlace{"At101mInMillimetres", false, 101, 0},
                                           FarPlace{"At150mInMillimetres", false, 150, 0},
                                           FarPlace{"West110mInMillimetres", false, -110, 0},
                                           FarPlace{"North110mInMillimetres", false, 0, 110},
                                           FarPlace{"At10kmInMillimetres", false, 10000, 0},
                                           FarPlace{"OriginInMetres", true, 0, 0},
                                           FarPlace{"At99mInMetres", true, 99, 0},
                                           FarPlace{"At101mInMetres", true, 101, 0},
                                           FarPlace{"At150mInMetres", true, 150, 0},
                                           FarPlace{"West110mInMetres", true, -110, 0},
                                           FarPlace{"North110mInMetres", true, 0, 110},
                                           FarPlace{"At10kmInMetres", true, 10000, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
