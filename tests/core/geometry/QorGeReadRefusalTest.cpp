// QorGeReadRefusalTest.cpp - curves read from damaged records: a point that is
// no number or lies past the drawing's coordinate range, or a segment of no
// length, is refused with a status, and what was read still writes out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGePolyline2d.h"
#include "QorGeProfile.h"

namespace {

// A coordinate no other field of the records holds: the value damaged.
constexpr double kDamagedCoordinate = 1.375;

/// Corners with the damaged coordinate once, at the second corner's x.
const std::vector<KyGePoint2d> kDamagedCorners{{0, 0}, {kDamagedCoordinate, 0}, {2, 2}, {0, 2}};

struct RecordKind {
  const char* name;
  /// The class selector of the curve fuzz target.
  std::uint8_t selector;
  std::function<std::unique_ptr<QorImpObj>()> make;
  std::function<std::unique_ptr<QorImpObj>()> empty;
};

const RecordKind kRecordKinds[] = {
    {"polyline", 1,
     [] { return std::unique_ptr<QorImpObj>(qorGeTestPath<QorGePolyline2d>(kDamagedCorners)); },
     [] { return std::unique_ptr<QorImpObj>(std::make_unique<QorGePolyline2d>()); }},
    {"segment", 2,
     [] {
       return std::unique_ptr<QorImpObj>(qorGeTestLine({0, 0}, {kDamagedCoordinate, 0}));
     },
     [] { return std::unique_ptr<QorImpObj>(std::make_unique<QorGeSegment2d>()); }},
    {"ring", 4,
     [] { return std::unique_ptr<QorImpObj>(std::make_unique<QorGeRing>(kDamagedCorners)); },
     [] { return std::unique_ptr<QorImpObj>(std::make_unique<QorGeRing>()); }},
    {"profile", 5,
     [] {
       auto profile = std::make_unique<QorGeProfile>();
       profile->addRing(std::make_unique<QorGeRing>(kDamagedCorners));
       return std::unique_ptr<QorImpObj>(std::move(profile));
     },
     [] { return std::unique_ptr<QorImpObj>(std::make_unique<QorGeProfile>()); }},
};

struct DamagedValue {
  const char* name;
  double value;
};

const DamagedValue kDamagedValues[] = {
    {"nan", std::numeric_limits<double>::quiet_NaN()},
    {"plusInf", std::numeric_limits<double>::infinity()},
    {"minusInf", -std::numeric_limits<double>::infinity()},
    {"plus1e300", 1e300},
    {"minus1e300", -1e300},
    {"pastTheBound", 2e15},
    // The corner moves onto the first: the first segment has no length.
    {"zeroLength", 0.0},
};

/// The record with every copy of the damaged coordinate replaced by `value`.
std::vector<std::uint8_t> damagedRecord(const RecordKind& kind, double value)
{
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  EXPECT_EQ(kind.make()->qdfOutFields(&out), Kymo::eOk);
  std::vector<std::uint8_t> bytes = out.buffer();
  int copies = 0;
  for (std::size_t at = 0; at + sizeof value <= bytes.size(); ++at)
    if (std::memcmp(bytes.data() + at, &kDamagedCoordinate, sizeof value) == 0) {
      std::memcpy(bytes.data() + at, &value, sizeof value);
      ++copies;
    }
  EXPECT_GT(copies, 0) << "the damaged coordinate is no longer in the record";
  return bytes;
}

class QorGeReadRefusalTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

TEST_F(QorGeReadRefusalTest, TheUndamagedRecordsRead)
{
  for (const RecordKind& kind : kRecordKinds) {
    SCOPED_TRACE(kind.name);
    const std::vector<std::uint8_t> bytes = damagedRecord(kind, kDamagedCoordinate);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, bytes);
    EXPECT_EQ(kind.empty()->qdfInFields(&in), Kymo::eOk);
  }
}

// Every kind of record, with every kind of damage: refused, and what the
// reader holds afterwards still writes out. QOR_GE_CORPUS_OUT=folder writes
// the damaged records for the curve fuzz target.
TEST_F(QorGeReadRefusalTest, DamagedCoordinatesAreRefused)
{
  const char* corpus = std::getenv("QOR_GE_CORPUS_OUT");
  for (const RecordKind& kind : kRecordKinds)
    for (const DamagedValue& damage : kDamagedValues) {
      SCOPED_TRACE(std::string(kind.name) + " " + damage.name);
      const std::vector<std::uint8_t> bytes = damagedRecord(kind, damage.value);
      for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kUndoFiler}) {
        KyDbQdfMemoryFiler in(type, nullptr, bytes);
        const auto read = kind.empty();
        EXPECT_NE(read->qdfInFields(&in), Kymo::eOk);
        KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
        read->qdfOutFields(&out);
      }
      if (corpus) {
        std::ofstream file(std::filesystem::path(corpus) /
                               (std::string("refused-") + kind.name + "-" + damage.name + ".bin"),
                           std::ios::binary);
        file.put(char(kind.selector));
        file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      }
    }
}

// The copy, undo and clipboard filers take segments through DXF items: they
// refuse the same points, and a segment of no length.
TEST_F(QorGeReadRefusalTest, DamagedSegmentsAreRefusedThroughDxfToo)
{
  for (const DamagedValue& damage : kDamagedValues) {
    SCOPED_TRACE(damage.name);
    const QorGeSegment2d damaged(std::make_unique<KyGeLineSeg2d>(
        KyGePoint2d(0, 0), KyGePoint2d(damage.value, damage.value == 0.0 ? 0.0 : 1.0)));
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
    damaged.dxfOutFields(&dxf);
    dxf.rewind();
    QorGeSegment2d read;
    EXPECT_NE(read.dxfInFields(&dxf), Kymo::eOk);
  }
}

} // namespace
