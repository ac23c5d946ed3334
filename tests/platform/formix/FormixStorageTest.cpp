// FormixStorageTest.cpp - the byte image: round trips, files, and damaged images.
#include "FormixBody.h"
#include "FormixErrors.h"
#include "FormixTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

using namespace Formix;
using FormixTest::MemoryChannel;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Saving goes to memory, so two bodies can be compared through their images: equal bytes mean that
// everything the image carries is equal.
Bytes saved(const Body& body)
{
  MemoryChannel out;
  body.save(out);
  return out.bytes();
}

// An ErrorCode from restore passes through to the caller. Bytes left over after the image go
// unnoticed here; tests that care about them ask the channel's read().
Body restored(const Bytes& bytes)
{
  MemoryChannel in(bytes);
  Body body;
  body.restore(in);
  return body;
}

// Turns the outcome into a plain value: eOk when restoring went through, else the code thrown. Any
// other exception type escapes and fails the test.
int restoreCode(const Bytes& bytes)
{
  try {
    restored(bytes);
  } catch (ErrorCode code) {
    return code;
  }
  return eOk;
}

/// A body with everything the image carries set to something unusual.
Body decorated(Body body)
{
  int n = 0;
  // The faces form a closed ring, so the loop stops on coming back to the first one. Body needs at
  // least one face and one vertex, which is why the null sample is not decorated.
  Face* f = body.faceList();
  do {
    // Values count down from the largest uintptr_t, so an image that kept only the low half of a
    // 64-bit attribute would not restore it.
    f->setAttrib(~std::uintptr_t(0) - n);
    f->setTag(-n);
    // Colours repeat every seven faces: face 6 gets 6, face 7 gets 0 again.
    f->setColor(n % 7);
    f->setFlags(8192);
    f->edgeLoop()->setFlags(0x80000 | 2);
    f->edgeLoop()->setTag(n * 3);
    f = f->next();
    ++n;
  } while (f != body.faceList());
  body.vertexList()->setTag(42);
  if (body.surfaceList())
    body.surfaceList()->setTag(9);
  return body;
}

struct Sample {
  // Also serves as the test's name suffix and as the file name in both corpora, so renaming a
  // sample needs its corpus files renamed too.
  const char* name;
  // Builds a fresh body on each call; nothing is modelled until a test runs.
  std::function<Body()> make;
};

Body arcPrism()
{
  // The circle round (2, 1) with radius 1 passes through (2, 0) and (2, 2), the ends of the edge
  // that starts at point 1. Its record therefore stands at index 1 of data.
  const PolygonVertexData arc(PolygonVertexData::kArc, Circle3d({2, 1, 0}, {0, 0, 1}, 1.0), 8);
  const Point3d pts[4] = {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}};
  const PolygonVertexData* data[4] = {nullptr, &arc, nullptr, nullptr};
  return Body::extrusion(pts, data, 4, {0, 0, 1}, {0, 0, 1.5});
}

Body negatedBox()
{
  // The x values run downwards, from -1 to -2, while y and z run upwards.
  Body b = decorated(Body::box({-1, -2, -3}, {-2, 3, 4}));
  b.negate();
  return b;
}

const Sample kSamples[] = {
    {"null", [] { return Body(); }},
    {"box",
     [] {
       return Body::box({0, 0, 0}, {2, 3, 4});
     }},
    {"negatedBox", negatedBox},
    {"cylinder", [] { return Body::cylinder(Line3d(Point3d(0, 0, 0), Point3d(1, 1, 1)), 0.5, 5); }},
    {"cone", [] { return Body::cone(Line3d(Point3d(0, 0, 0), Point3d(0, 0, 2)), 1.0, 0.0, 4); }},
    {"sphere",
     [] {
       return decorated(Body::sphere({1, 2, 3}, 1.5, 4));
     }},
    {"pyramid",
     [] {
       const Point3d base[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
       return Body::pyramid(base, nullptr, 3, {0, 0, -1}, {0, 0, -1});
     }},
    {"arcPrism", arcPrism},
    {"squashedArcPrism",
     [] {
       Body b = arcPrism();
       // Stretching y alone by 3 turns the arc's circle into an ellipse, so the body's curved side
       // no longer has a circular section.
       b.scale(1, 3, 1);
       return b;
     }},
};

class FormixImage : public ::testing::TestWithParam<Sample> {};

TEST_P(FormixImage, RestoreThenSaveGivesTheSameBytes)
{
  const Body body = GetParam().make();
  const Bytes image = saved(body);
  const Body back = restored(image);
  EXPECT_EQ(saved(back), image);
  EXPECT_EQ(back.faceCount(), body.faceCount());
  EXPECT_EQ(back.edgeCount(), body.edgeCount());
  EXPECT_EQ(back.surfaceCount(), body.surfaceCount());
  EXPECT_EQ(back.curveCount(), body.curveCount());
  EXPECT_EQ(back.isNegated(), body.isNegated());
  // Exact equality is meant: coordinates must come back bit for bit, not merely close.
  EXPECT_EQ(back.volume(), body.volume());
  // Validity is compared, not demanded, so a sample need not pass isValid itself.
  EXPECT_EQ(back.isValid(1), body.isValid(1));
  // A copy files exactly like the original.
  EXPECT_EQ(saved(body.copy()), image);
}

TEST_P(FormixImage, EveryTruncationIsRefusedAndLeavesTheBody)
{
  const Bytes image = saved(GetParam().make());
  // One target takes all the failed restores, so the volume check after the loop would show damage
  // left by any of them.
  Body target = Body::box({0, 0, 0}, {1, 1, 1});
  for (std::size_t length = 0; length < image.size(); ++length) {
    MemoryChannel in(Bytes(image.begin(), image.begin() + length));
    try {
      target.restore(in);
      ADD_FAILURE() << "restored from " << length << " of " << image.size() << " bytes";
    } catch (ErrorCode code) {
      EXPECT_EQ(code, eRestoreError) << length;
    }
  }
  EXPECT_EQ(target.volume(), 1.0);
}

TEST_P(FormixImage, EverySingleBitFlipIsRefused)
{
  const Bytes image = saved(GetParam().make());
  for (std::size_t i = 0; i < image.size(); ++i)
    for (int bit = 0; bit < 8; ++bit) {
      Bytes damaged = image;
      damaged[i] ^= static_cast<std::uint8_t>(1u << bit);
      const int code = restoreCode(damaged);
      // A flip in the version word at offset 4 can raise the version number, which has its own
      // code. The checksum covers only the bytes from 20 on, so flips in the header have to be
      // caught by other checks.
      EXPECT_TRUE(code == eRestoreError || code == eFileIsNewerThanCurrentVersionOfModeler)
          << "byte " << i << " bit " << bit << " gave " << code;
    }
}

Bytes savedText(const Body& body)
{
  MemoryChannel out;
  body.save(out, true);
  return out.bytes();
}

TEST_P(FormixImage, TextFormReadsBackToTheSameBody)
{
  const Body body = GetParam().make();
  const Bytes text = savedText(body);
  EXPECT_TRUE(std::string(text.begin(), text.end()).starts_with("KYMO_SOLID 1\n"));
  // Bytes after the end line belong to someone else and stay unread.
  Bytes more = text;
  more.push_back('x');
  MemoryChannel in(more);
  Body back;
  back.restore(in, true);
  EXPECT_EQ(in.read(), text.size());
  // The same body: its byte image is identical, and so is its text.
  EXPECT_EQ(saved(back), saved(body));
  EXPECT_EQ(savedText(back), text);
}

TEST_P(FormixImage, DamagedTextIsRefusedAndLeavesTheBody)
{
  const Bytes text = savedText(GetParam().make());
  Body target = Body::box({0, 0, 0}, {1, 1, 1});
  // Works on the one target captured by reference, so the final volume check covers the cuts and
  // the letters alike.
  auto expectRefused = [&](const Bytes& damaged, const std::string& what) {
    MemoryChannel in(damaged);
    try {
      target.restore(in, true);
      ADD_FAILURE() << "restored " << what;
    } catch (ErrorCode code) {
      EXPECT_EQ(code, eRestoreError) << what;
    }
  };
  // Steps of 7 bytes keep the run short; length 0, the empty text, is included.
  for (std::size_t length = 0; length < text.size(); length += 7)
    expectRefused(Bytes(text.begin(), text.begin() + length), "cut at " + std::to_string(length));
  // Every token that names a count or an index, made one too large.
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Picks only a lone digit between spaces, line ends or the ends of the text. In "8 12 -1 0.5"
    // just the 8 qualifies.
    if (text[i] < '0' || text[i] > '9' || (i > 0 && text[i - 1] != ' ' && text[i - 1] != '\n') ||
        (i + 1 < text.size() && text[i + 1] != ' ' && text[i + 1] != '\n'))
      continue;
    Bytes damaged = text;
    damaged[i] = 'z';
    expectRefused(damaged, "letter at " + std::to_string(i));
  }
  EXPECT_EQ(target.volume(), 1.0);
}

// GoogleTest needs these names to be unique and made of letters and digits, so sample names hold
// no spaces or hyphens.
INSTANTIATE_TEST_SUITE_P(Bodies, FormixImage, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormixImageStream, ReadsOnlyItsOwnBytes)
{
  const Body box = Body::box({0, 0, 0}, {2, 3, 4});
  const Body sphere = Body::sphere({0, 0, 0}, 1.0, 6);
  MemoryChannel both;
  box.save(both);
  sphere.save(both);
  // The box's own length marks where the sphere's image begins; read() counts from the start of
  // the channel, across both restores.
  const std::size_t first = saved(box).size();
  MemoryChannel in(both.bytes());
  Body a, b;
  a.restore(in);
  EXPECT_EQ(in.read(), first);
  b.restore(in);
  EXPECT_EQ(in.read(), both.bytes().size());
  EXPECT_EQ(a.volume(), 24.0);
  EXPECT_EQ(b.faceCount(), sphere.faceCount());
}

TEST(FormixImageFile, SaveAndRestoreThroughAFile)
{
  const Body cyl = decorated(Body::cylinder(Line3d(Point3d(0, 0, 0), Point3d(0, 0, 1)), 1, 9));
  // The temporary file vanishes when fclose runs, also if an assertion leaves the test early.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), std::fclose);
  ASSERT_NE(file, nullptr);
  cyl.save(file.get());
  cyl.save(file.get());
  // A stream opened for update needs repositioning between writing and reading.
  std::rewind(file.get());
  Body a, b;
  a.restore(file.get());
  b.restore(file.get());
  EXPECT_EQ(saved(a), saved(cyl));
  EXPECT_EQ(saved(b), saved(cyl));
  // Two restores must use up exactly the two images, leaving nothing behind; the next restore then
  // starts at the end of the file and must throw.
  EXPECT_EQ(std::fgetc(file.get()), EOF);
  Body c;
  EXPECT_THROW(c.restore(file.get()), ErrorCode);
  EXPECT_THROW(c.restore(nullptr), ErrorCode);
  EXPECT_THROW(cyl.save(nullptr), ErrorCode);
}

// The common reflected CRC-32, bit by bit: start from all ones, invert at the end. The nine
// characters 123456789 give 0xCBF43926, and no bytes give 0.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size)
{
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    c ^= data[i];
    for (int k = 0; k < 8; ++k)
      c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return ~c;
}

// Writes the low byte first, whatever the host's byte order: 0x10000000 becomes 00 00 00 10. The
// four bytes must already exist, as the vector is not grown.
void putU32(Bytes& b, std::size_t at, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

/// Damage that a checksum cannot see: the image is resealed after the change.
Bytes resealed(Bytes b)
{
  // Storing the new length makes an appended byte count as part of the image. Both header words
  // lie before offset 20, outside the summed range, so the order of these two writes does not
  // matter.
  putU32(b, 8, static_cast<std::uint32_t>(b.size()));
  putU32(b, 16, crc32(b.data() + 20, b.size() - 20));
  return b;
}

struct DamageCase {
  const char* name;
  // Edits the image in place and may change its length; the header is put right afterwards.
  std::function<void(Bytes&)> damage;
  int want;
};

// Offsets: header 20 bytes; negated flag at 20, tag 24, flags 28, counts from 32.
// The last 24 bytes are the last edge: vertex, partner, curve, colour, tag, flags.
const DamageCase kDamageCases[] = {
    {"vertexCountPastTheData", [](Bytes& b) { putU32(b, 32, 0x10000000); }, eBadDataRestored},
    {"edgeCountPastTheData", [](Bytes& b) { putU32(b, 48, 0xFFFFFFFF); }, eBadDataRestored},
    {"vertexIndexOutOfRange", [](Bytes& b) { putU32(b, b.size() - 24, 8); }, eBadDataRestored},
    {"partnerIndexOutOfRange", [](Bytes& b) { putU32(b, b.size() - 20, 24); }, eBadDataRestored},
    {"partnerIsItself", [](Bytes& b) { putU32(b, b.size() - 20, 23); }, eBadDataRestored},
    {"partnerNotMutual", [](Bytes& b) { putU32(b, b.size() - 20, 0); }, eBadDataRestored},
    {"curveWithoutCurves", [](Bytes& b) { putU32(b, b.size() - 16, 0); }, eBadDataRestored},
    {"negatedFlagUnknown", [](Bytes& b) { putU32(b, 20, 2); }, eBadDataRestored},
    {"trailingBytes", [](Bytes& b) { b.push_back(0); }, eBadDataRestored},
    {"notANumber", [](Bytes& b) { putU32(b, 56, 0x7FF80000); }, eBadDataRestored},
};

class FormixDamagedImage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(FormixDamagedImage, ResealedDamageIsStillRefused)
{
  // The cases rely on this box's 8 vertices and 24 edges: vertex 8 and partner 24 are the first
  // indices out of range, and 23 is the last edge itself. With five counts from 32 to 51, the
  // first coordinate fills bytes 52 to 59, so writing 0x7FF80000 at 56 sets its high half and
  // makes it a NaN.
  Bytes b = saved(Body::box({0, 0, 0}, {2, 3, 4}));
  GetParam().damage(b);
  EXPECT_EQ(restoreCode(resealed(b)), GetParam().want);
}

INSTANTIATE_TEST_SUITE_P(Cases, FormixDamagedImage, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormixImageHeader, NewerVersionsAreNamedAsSuch)
{
  Bytes b = saved(Body::box({0, 0, 0}, {2, 3, 4}));
  // No resealing is needed, because the version word lies outside the bytes the checksum covers.
  putU32(b, 4, 2);
  EXPECT_EQ(restoreCode(b), eFileIsNewerThanCurrentVersionOfModeler);
}

// A file that cannot be opened gives no bytes, so a missing corpus file shows up as a mismatch.
Bytes readFile(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed fuzz corpus is these samples' images. FORMIX_WRITE_CORPUS=1
// rewrites it; otherwise each committed image must restore, re-save to the
// same bytes and still be what the sample saves today (the format is frozen).
TEST(FormixCorpus, CommittedImagesMatchTheSamples)
{
  const std::filesystem::path dir = FORMIX_CORPUS_DIR;
  // Only the variable's presence counts; even the value 0 turns on writing.
  const bool write = std::getenv("FORMIX_WRITE_CORPUS") != nullptr;
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    const std::filesystem::path path = dir / (std::string(s.name) + ".fmx");
    const Bytes image = saved(s.make());
    if (write) {
      // The temporary stream is flushed and closed at the end of this statement.
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(image.data()), image.size());
      continue;
    }
    const Bytes committed = readFile(path);
    EXPECT_EQ(committed, image);
    // Needed besides the comparison above: it shows that the committed bytes themselves can still
    // be read.
    EXPECT_EQ(saved(restored(committed)), committed);
  }
}

// The text reader's fuzz corpus holds the samples' text forms, kept the same way.
TEST(FormixCorpus, CommittedTextsMatchTheSamples)
{
  const std::filesystem::path dir = FORMIX_TEXT_CORPUS_DIR;
  const bool write = std::getenv("FORMIX_WRITE_CORPUS") != nullptr;
  for (const Sample& s : kSamples) {
    SCOPED_TRACE(s.name);
    const std::filesystem::path path = dir / (std::string(s.name) + ".txt");
    const Bytes text = savedText(s.make());
    if (write) {
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(text.data()), text.size());
      continue;
    }
    // Compares text only; reading it back is left to the FormixImage tests, which cover the same
    // samples.
    EXPECT_EQ(readFile(path), text);
  }
}

} // namespace
