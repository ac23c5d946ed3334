// KyGiPictureWriterTest.cpp - the vector pictures' own text: numbers, clip
// groups, and a PDF whose cross-references and compressed page hold together;
// a PNG that reads back pixel for pixel.
#include "KyGiPictureWriter.h"
#include "KyGiTestUtil.h"

#include <algorithm>
#include <cairo.h>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

std::string picture(KyGiPictureWriter::Format format,
                    const std::function<void(KyGiPictureWriter&)>& draw)
{
  std::ostringstream out;
  const auto writer = KyGiPictureWriter::create(format, 200, 100, out);
  draw(*writer);
  EXPECT_EQ(writer->finish(), Kymo::eOk);
  return out.str();
}

/// The page's content streams of a PDF, each inflated, in the order of the file.
std::vector<std::string> pageStreams(const std::string& pdf)
{
  const std::string head = ">>\nstream\n";
  std::vector<std::string> streams;
  for (auto at = pdf.find(head); at != std::string::npos;) {
    const auto start = at + head.size(), end = pdf.find("\nendstream", start);
    std::string content(4 << 20, '\0');
    uLongf size = uLongf(content.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(content.data()), &size,
                         reinterpret_cast<const Bytef*>(pdf.data() + start), uLong(end - start)),
              Z_OK);
    content.resize(size);
    streams.push_back(content);
    at = pdf.find(head, end);
  }
  return streams;
}

/// The page's content, its streams read on as one.
std::string pageContent(const std::string& pdf)
{
  std::string content;
  for (const auto& stream : pageStreams(pdf))
    content += stream;
  return content;
}

const double kDash[] = {4.0, 2.0};

void dashedTriangleInAClip(KyGiPictureWriter& out)
{
  out.save();
  out.moveTo(0, 0);
  out.lineTo(100, 0);
  out.lineTo(100, 50);
  out.closePath();
  out.clip();
  out.moveTo(1, 2);
  out.lineTo(30, 40);
  out.stroke({{1, 0, 0}, 2.0, kDash, true});
  out.restore();
}

using Image = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

/// A PNG file read back by cairo.
Image decodePng(const std::string& png)
{
  std::size_t read = 0;
  auto source = [&png, &read](unsigned char* data, unsigned int length) {
    if (read + length > png.size())
      return CAIRO_STATUS_READ_ERROR;
    std::copy_n(png.data() + read, length, data);
    read += length;
    return CAIRO_STATUS_SUCCESS;
  };
  using Source = decltype(source);
  return {cairo_image_surface_create_from_png_stream(
              [](void* closure, unsigned char* data, unsigned int length) {
                return (*static_cast<Source*>(closure))(data, length);
              },
              &source),
          cairo_surface_destroy};
}

/// How many pixels of the image differ from what `want(x, y)` gives (0xRRGGBB).
int wrongPixels(cairo_surface_t* image, const std::function<std::uint32_t(int, int)>& want)
{
  int wrong = 0;
  for (int y = 0; y < cairo_image_surface_get_height(image); ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image));
    for (int x = 0; x < cairo_image_surface_get_width(image); ++x)
      wrong += (row[x] & 0xFFFFFF) != want(x, y);
  }
  return wrong;
}

/// The plain way to paint a picture: every call straight to one cairo on
/// one image, as a PNG must come out however it is painted.
class OneImage : public KyGiPictureWriter {
public:
  OneImage(int width, int height)
      : mImage(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
               cairo_surface_destroy),
        mCairo(cairo_create(mImage.get()), cairo_destroy)
  {
    cairo_set_source_rgb(cr(), 1, 1, 1);
    cairo_paint(cr());
    cairo_set_line_join(cr(), CAIRO_LINE_JOIN_ROUND);
  }
  void moveTo(double x, double y) override { cairo_move_to(cr(), x, y); }
  void lineTo(double x, double y) override { cairo_line_to(cr(), x, y); }
  void closePath() override { cairo_close_path(cr()); }
  void fill(const KyGiRgb& color) override
  {
    cairo_set_source_rgb(cr(), color.red, color.green, color.blue);
    cairo_set_fill_rule(cr(), CAIRO_FILL_RULE_EVEN_ODD);
    cairo_fill_preserve(cr());
  }
  void stroke(const KyGiPen& pen) override
  {
    cairo_set_source_rgb(cr(), pen.color.red, pen.color.green, pen.color.blue);
    cairo_set_line_cap(cr(), pen.roundCap ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_dash(cr(), pen.dashes.data(), int(pen.dashes.size()), 0.0);
    cairo_set_line_width(cr(), pen.width);
    cairo_stroke(cr());
  }
  void clear() override { cairo_new_path(cr()); }
  void clip() override { cairo_clip(cr()); }
  void save() override { cairo_save(cr()); }
  void restore() override { cairo_restore(cr()); }
  Kymo::ErrorStatus finish() override
  {
    cairo_surface_flush(mImage.get());
    return Kymo::eOk;
  }
  /// The pixel's colour as 0xRRGGBB.
  std::uint32_t at(int x, int y) const
  {
    const auto* row = cairo_image_surface_get_data(mImage.get()) +
                      y * cairo_image_surface_get_stride(mImage.get());
    return reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
  }

private:
  cairo_t* cr() const { return mCairo.get(); }
  Image mImage;
  std::unique_ptr<cairo_t, decltype(&cairo_destroy)> mCairo;
};

/// Numbers from 0 to 1 in a fixed order, the same on every machine.
class Dice {
public:
  double roll()
  {
    mState = mState * 6364136223846793005u + 1442695040888963407u;
    return double(mState >> 11) / double(std::uint64_t(1) << 53);
  }

private:
  std::uint64_t mState = 42;
};

const double kDot[] = {0.0, 3.0};
const double kLongDash[] = {9.0, 2.5, 1.0, 2.5};

/// Thousands of paths of every kind the renderer paints, over a page of
/// many tiles: specks, texts' small strokes, long lines across the page and
/// off it, wide and dashed and dotted lines, fills with and without their
/// outline, and clips that come and go.
void manyPaths(KyGiPictureWriter& out, int width, int height)
{
  Dice dice;
  int saved = 0;
  for (int path = 0; path < 6000; ++path) {
    const double kind = dice.roll();
    if (kind < 0.004 && saved < 3) {
      out.save();
      ++saved;
      const double x = dice.roll() * width, y = dice.roll() * height, r = 10 + dice.roll() * 150;
      out.moveTo(x - r, y - r * 0.7);
      out.lineTo(x + r, y - r);
      out.lineTo(x + r * 0.5, y + r);
      out.closePath();
      out.clip();
      continue;
    }
    if (kind < 0.008 && saved > 0) {
      out.restore();
      --saved;
      continue;
    }
    // Mostly small, some across the page, a few far off it.
    const double size = kind < 0.7 ? 2.0 : kind < 0.95 ? 30.0 : 4.0 * width;
    const double x = dice.roll() * (width + 40) - 20, y = dice.roll() * (height + 40) - 20;
    const int points = 1 + int(dice.roll() * 10);
    out.moveTo(x, y);
    for (int i = 0; i < points; ++i)
      out.lineTo(x + (dice.roll() - 0.5) * size, y + (dice.roll() - 0.5) * size);
    if (dice.roll() < 0.2)
      out.closePath();
    const KyGiRgb color{dice.roll(), dice.roll(), dice.roll()};
    if (dice.roll() < 0.15) {
      out.fill({color.blue, color.red, color.green});
      if (dice.roll() < 0.5) {
        out.clear();
        continue;
      }
    }
    const double look = dice.roll();
    const double lineWidth = look < 0.6 ? 1.0 : look < 0.9 ? 1.0 + dice.roll() * 4 : 12.0;
    std::span<const double> dashes;
    if (look > 0.85)
      dashes = look > 0.95 ? std::span<const double>(kDot) : std::span<const double>(kLongDash);
    out.stroke({color, lineWidth, dashes, dice.roll() < 0.3 || dashes.data() == kDot});
  }
}

} // namespace

TEST(KyGiPictureWriterTest, SvgNumbersSitOnTheRasterGridAndStayBounded)
{
  const double huge = 1e300, nan = std::numeric_limits<double>::quiet_NaN();
  const std::string svg = picture(KyGiPictureWriter::Format::kSvg, [&](KyGiPictureWriter& out) {
    out.moveTo(1.0 / 3.0, -0.0001);
    out.lineTo(-2.5, huge);
    out.lineTo(nan, 7);
    out.stroke({{0, 0, 1}, 1.0, {}, false});
  });
  // A third lands on 85/256; a hair below zero is zero; beyond any page is kept far off.
  EXPECT_NE(svg.find("d=\"M 0.332 0 L -2.5 1000000000000 L 0 7\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke=\"#0000ff\""), std::string::npos) << svg;
}

TEST(KyGiPictureWriterTest, NumbersRoundHalfThousandthsAwayFromZero)
{
  // A sixteenth is 62.5 thousandths; 1/256 is 3.90625.
  const std::string svg = picture(KyGiPictureWriter::Format::kSvg, [&](KyGiPictureWriter& out) {
    out.moveTo(1.0 / 16.0, -1.0 / 16.0);
    out.lineTo(-1.0 / 256.0, 2049.0 / 16.0);
    out.stroke({{0, 0, 0}, 1.0, {}, false});
  });
  EXPECT_NE(svg.find("d=\"M 0.063 -0.063 L -0.004 128.063\""), std::string::npos) << svg;
}

TEST(KyGiPictureWriterTest, PointsRoundToTheGridHalfToEvenNearAndFarFromThePage)
{
  // Halfway between two 256ths goes to the even one, the same on either side
  // of two billion pixels, where points are spelled another way.
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {2.5 / 256, "0.008"},
      {3.5 / 256, "0.016"},
      {-2.5 / 256, "-0.008"},
      {-3.5 / 256, "-0.016"},
      {1e9 + 1.0 / 512, "1000000000"},
      {1e9 + 3.0 / 512, "1000000000.008"},
      {2147483647.75, "2147483647.75"},
      {-2147483647.75, "-2147483647.75"},
      {2147483648.0 + 1.0 / 512, "2147483648"},
      {-2147483648.0 - 3.0 / 512, "-2147483648.008"},
  };
  for (const auto& c : cases) {
    const std::string svg = picture(KyGiPictureWriter::Format::kSvg, [&](KyGiPictureWriter& out) {
      out.moveTo(c.value, 1);
      out.lineTo(1, c.value);
      out.stroke({{0, 0, 0}, 1.0, {}, false});
    });
    const std::string text = c.text;
    EXPECT_NE(svg.find("d=\"M " + text + " 1 L 1 " + text + "\""), std::string::npos)
        << c.value << "\n"
        << svg;
  }
}

TEST(KyGiPictureWriterTest, SvgClipsGroupWhatFollowsUntilRestoredAndFillsGoWithTheirStroke)
{
  const std::string svg = picture(KyGiPictureWriter::Format::kSvg, [](KyGiPictureWriter& out) {
    dashedTriangleInAClip(out);
    out.moveTo(0, 0);
    out.lineTo(5, 5);
    out.lineTo(0, 5);
    out.fill({0, 1, 0});
    out.stroke({{0, 0, 0}, 1.0, {}, false});
    out.save();
    out.moveTo(0, 0);
    out.lineTo(9, 0);
    out.lineTo(0, 9);
    out.clip(); // left open: the picture closes it
  });
  EXPECT_EQ(occurrences(svg, "<g clip-path="), 2);
  EXPECT_EQ(occurrences(svg, "</g>"), 2);
  EXPECT_LT(svg.find("</g>"), svg.find("fill=\"#00ff00\""));
  EXPECT_NE(svg.find("stroke-dasharray=\"4,2\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("stroke-linecap=\"round\""), std::string::npos) << svg;
  EXPECT_NE(svg.find("fill=\"#00ff00\" fill-rule=\"evenodd\" stroke=\"#000000\""),
            std::string::npos)
      << svg;
  EXPECT_EQ(svg.substr(svg.size() - 7), "</svg>\n");
}

TEST(KyGiPictureWriterTest, PdfCrossReferencesPointAtItsObjects)
{
  const std::string pdf = picture(KyGiPictureWriter::Format::kPdf, dashedTriangleInAClip);
  ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
  const auto startxref = pdf.rfind("startxref\n");
  ASSERT_NE(startxref, std::string::npos);
  const std::size_t xref = std::stoul(pdf.substr(startxref + 10));
  ASSERT_EQ(pdf.compare(xref, 5, "xref\n"), 0);
  std::istringstream table(pdf.substr(xref + 5));
  int first = 0, objects = 0;
  table >> first >> objects;
  ASSERT_EQ(objects, 6);
  std::string offset, generation, kind;
  table >> offset >> generation >> kind; // the free head of the list
  for (int number = 1; number < objects; ++number) {
    table >> offset >> generation >> kind;
    const std::string header = std::to_string(number) + " 0 obj";
    EXPECT_EQ(pdf.compare(std::stoul(offset), header.size(), header), 0) << header;
  }
  // The page's contents list the one stream, whose length is its own.
  EXPECT_NE(pdf.find("/Contents 4 0 R"), std::string::npos);
  EXPECT_NE(pdf.find("4 0 obj\n[5 0 R ]\nendobj"), std::string::npos) << pdf;
  const auto lengthAt = pdf.find("/Length ") + 8;
  const auto start = pdf.find("stream\n") + 7, end = pdf.find("\nendstream");
  EXPECT_EQ(std::stoul(pdf.substr(lengthAt)), end - start);
}

TEST(KyGiPictureWriterTest, PdfContentOfManyBlocksGoesInStreamsThatReadOnAsOne)
{
  constexpr int kStrokes = 50'000;
  const auto draw = [](KyGiPictureWriter& out) {
    for (int i = 0; i < kStrokes; ++i) {
      out.moveTo(i % 200, 1.5);
      out.lineTo(i % 100, 99.25);
      out.stroke({{0, 0, 1}, 1.0, {}, false});
    }
  };
  const std::string pdf = picture(KyGiPictureWriter::Format::kPdf, draw);
  // A second picture, on the buffers the first one left, is the same to the byte.
  EXPECT_EQ(picture(KyGiPictureWriter::Format::kPdf, draw), pdf);
  const auto streams = pageStreams(pdf);
  ASSERT_GT(streams.size(), 1u);
  // Each stream ends between operators; the page lists every one, in order.
  std::string list = "[";
  for (std::size_t i = 0; i < streams.size(); ++i) {
    EXPECT_EQ(streams[i].back(), '\n') << i;
    list += std::to_string(5 + i) + " 0 R ";
  }
  EXPECT_NE(pdf.find("4 0 obj\n" + list + "]\nendobj"), std::string::npos);
  const std::string content = pageContent(pdf);
  EXPECT_EQ(occurrences(content, " m\n"), kStrokes);
  EXPECT_EQ(occurrences(content, "\nS\n"), kStrokes);
  EXPECT_NE(content.find("\n199 1.5 m\n99 99.25 l\nS\n"), std::string::npos);
}

TEST(KyGiPictureWriterTest, PdfBlocksPackedSideBySideComeInTheOrderDrawn)
{
  // Several megabytes of strokes, each at a place of its own.
  constexpr int kStrokes = 200'000;
  const std::string pdf = picture(KyGiPictureWriter::Format::kPdf, [](KyGiPictureWriter& out) {
    for (int i = 0; i < kStrokes; ++i) {
      out.moveTo(i % 1000, i / 1000);
      out.lineTo(0, 0);
      out.stroke({{0, 0, 1}, 1.0, {}, false});
    }
  });
  ASSERT_GT(pageStreams(pdf).size(), 3u);
  const std::string content = pageContent(pdf);
  std::size_t at = 0;
  for (int i = 0; i < kStrokes && at != std::string::npos; ++i) {
    at =
        content.find("\n" + std::to_string(i % 1000) + " " + std::to_string(i / 1000) + " m\n", at);
    EXPECT_NE(at, std::string::npos) << "stroke " << i << " is not after the one before";
  }
}

TEST(KyGiPictureWriterTest, PdfPageTurnsPixelsUprightAndSetsEachStateOnce)
{
  const std::string content =
      pageContent(picture(KyGiPictureWriter::Format::kPdf, [](KyGiPictureWriter& out) {
        dashedTriangleInAClip(out);
        for (int i = 0; i < 2; ++i) {
          out.moveTo(i, 0);
          out.lineTo(i, 9);
          out.stroke({{0, 0, 1}, 1.5, {}, false});
        }
        out.moveTo(0, 0);
        out.lineTo(5, 5);
        out.lineTo(0, 5);
        out.closePath();
        out.fill({1, 1, 0});
        out.clear();
      }));
  EXPECT_EQ(content.find("1 0 0 -1 0 100 cm\n"), 0u) << content;
  EXPECT_NE(content.find("q\n0 0 m\n100 0 l\n100 50 l\nh\nW n\n"), std::string::npos) << content;
  EXPECT_NE(content.find("1 0 0 RG\n2 w\n1 J\n[4 2 ] 0 d\n1 2 m\n30 40 l\nS\nQ\n"),
            std::string::npos)
      << content;
  // The clip's state ended with it: the blue strokes set theirs, once.
  EXPECT_EQ(occurrences(content, "0 0 1 RG\n"), 1) << content;
  EXPECT_EQ(occurrences(content, "1.5 w\n"), 1) << content;
  EXPECT_NE(content.find("1 1 0 rg\n0 0 m\n5 5 l\n0 5 l\nh\nf*\n"), std::string::npos) << content;
}

TEST(KyGiPictureWriterTest, PngKeepsEveryPixelOfAPictureThatPacksIntoSeveralChunks)
{
  // A pixel each of colours that hardly pack: more than one chunk of packed rows.
  constexpr int kSide = 161;
  std::uint32_t seed = 12345;
  auto colorAt = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  std::vector<std::uint32_t> colors;
  std::ostringstream out;
  const auto writer = KyGiPictureWriter::create(KyGiPictureWriter::Format::kPng, kSide, kSide, out);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const std::uint32_t rgb = colors.emplace_back(colorAt());
      writer->moveTo(x, y);
      writer->lineTo(x + 1, y);
      writer->lineTo(x + 1, y + 1);
      writer->lineTo(x, y + 1);
      writer->closePath();
      writer->fill({(rgb >> 16) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0});
      writer->clear();
    }
  ASSERT_EQ(writer->finish(), Kymo::eOk);
  const std::string png = out.str();
  EXPECT_GT(occurrences(png, "IDAT"), 1);
  const Image image = decodePng(png);
  ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
  ASSERT_EQ(cairo_image_surface_get_width(image.get()), kSide);
  ASSERT_EQ(cairo_image_surface_get_height(image.get()), kSide);
  EXPECT_EQ(
      wrongPixels(image.get(), [&](int x, int y) { return colors[std::size_t(y * kSide + x)]; }),
      0);
}

TEST(KyGiPictureWriterTest, AStreamThatRefusesItsBytesFailsThePicture)
{
  for (auto format : {KyGiPictureWriter::Format::kPng, KyGiPictureWriter::Format::kSvg,
                      KyGiPictureWriter::Format::kPdf}) {
    SCOPED_TRACE(int(format));
    std::ostringstream out;
    const auto writer = KyGiPictureWriter::create(format, 20, 10, out);
    ASSERT_TRUE(writer);
    out.setstate(std::ios::badbit);
    writer->moveTo(0, 0);
    writer->lineTo(5, 5);
    writer->stroke({});
    EXPECT_EQ(writer->finish(), Kymo::eCantOpenFile);
  }
}

TEST(KyGiPictureWriterTest, PngOfManyPathsIsPaintedAsOneCairoOnOneImagePaintsIt)
{
  constexpr int kWidth = 333, kHeight = 251;
  OneImage reference(kWidth, kHeight);
  manyPaths(reference, kWidth, kHeight);
  reference.finish();
  // Told to expect a great many paths: painted on several threads where there are cores.
  std::ostringstream out;
  const auto writer =
      KyGiPictureWriter::create(KyGiPictureWriter::Format::kPng, kWidth, kHeight, out, 1 << 20);
  ASSERT_TRUE(writer);
  manyPaths(*writer, kWidth, kHeight);
  ASSERT_EQ(writer->finish(), Kymo::eOk);
  const Image image = decodePng(out.str());
  ASSERT_EQ(cairo_surface_status(image.get()), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(wrongPixels(image.get(), [&](int x, int y) { return reference.at(x, y); }), 0);
}
