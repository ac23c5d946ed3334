// KyDbViewRecordTest.cpp - the camera of views and viewports (perspective,
// clipping, twist, lens) through both file formats, older records and
// damaged values.
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyDbTestUtil.h"

namespace {

constexpr double kViewNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kViewInf = std::numeric_limits<double>::infinity();

struct ViewCamera {
  int mode;
  double front, back, twist, lens;
};

struct ViewCameraCase {
  const char* name;
  ViewCamera camera;
};

void setCamera(KyDbAbstractViewTableRecord& view, const ViewCamera& c)
{
  ASSERT_EQ(view.setViewMode(c.mode), Kymo::eOk);
  ASSERT_EQ(view.setFrontClipDistance(c.front), Kymo::eOk);
  ASSERT_EQ(view.setBackClipDistance(c.back), Kymo::eOk);
  ASSERT_EQ(view.setViewTwist(c.twist), Kymo::eOk);
  ASSERT_EQ(view.setLensLength(c.lens), Kymo::eOk);
}

void expectCamera(const KyDbAbstractViewTableRecord& view, const ViewCamera& c)
{
  EXPECT_EQ(view.viewMode(), c.mode);
  EXPECT_EQ(view.perspectiveEnabled(), (c.mode & 1) != 0);
  EXPECT_EQ(view.frontClipEnabled(), (c.mode & 2) != 0);
  EXPECT_EQ(view.backClipEnabled(), (c.mode & 4) != 0);
  EXPECT_EQ(view.frontClipAtEye(), (c.mode & 16) == 0);
  EXPECT_DOUBLE_EQ(view.frontClipDistance(), c.front);
  EXPECT_DOUBLE_EQ(view.backClipDistance(), c.back);
  EXPECT_DOUBLE_EQ(view.viewTwist(), c.twist);
  EXPECT_DOUBLE_EQ(view.lensLength(), c.lens);
}

KyDbObjectId activeViewOf(const KyDbDatabase& db)
{
  return lookUp(db.viewportTableId(), "*Active");
}

/// Adds a named view and answers its id.
KyDbObjectId addNamedView(KyDbDatabase& db, const std::string& name, const ViewCamera& c)
{
  auto view = std::make_unique<KyDbViewTableRecord>();
  view->setName(name);
  setCamera(*view, c);
  KyDbOpenGuard<KyDbSymbolTable> views(db.viewTableId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  EXPECT_EQ(views->add(std::move(view), id), Kymo::eOk);
  return id;
}

const ViewCameraCase kViewCameraCases[] = {
    {"ParallelUnclipped", {0, 0.0, 0.0, 0.0, 50.0}},
    {"Perspective", {1, 0.0, 0.0, 0.0, 35.0}},
    {"FrontClipAtTheEye", {2, 4.0, 0.0, 0.0, 50.0}},
    {"BothClipsAtTheirDistances", {2 | 4 | 16, 12.5, -7.25, 0.0, 50.0}},
    {"PerspectiveClippedAndTwisted", {1 | 2 | 4 | 16, 3.0, -3.0, 0.75, 85.0}},
    {"TwistedOnly", {0, 0.0, 0.0, 5.5, 50.0}},
};

struct ViewFormatCase {
  const char* file;
  ViewCameraCase view;
};

class KyDbViewCameraFiled : public ::testing::TestWithParam<ViewFormatCase> {
protected:
  KyDbTempFile mTemp{"view-camera"};
};

// The current view and a named view come back with their camera from a
// drawing saved in either format.
TEST_P(KyDbViewCameraFiled, ComesBackFromTheFile)
{
  const ViewCamera& c = GetParam().view.camera;
  const std::string path = mTemp.path(GetParam().file);
  {
    KyDbDatabase db;
    {
      KyDbOpenGuard<KyDbViewportTableRecord> active(activeViewOf(db), KyDbOpenMode::eForWrite);
      ASSERT_TRUE(active);
      setCamera(*active, c);
    }
    addNamedView(db, "Corner", c);
    ASSERT_EQ(db.saveAs(path), Kymo::eOk) << db.lastFileMessage();
  }
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(path), Kymo::eOk) << read.lastFileMessage();
  KyDbOpenGuard<KyDbViewportTableRecord> active(activeViewOf(read), KyDbOpenMode::eForRead);
  ASSERT_TRUE(active);
  expectCamera(*active, c);
  KyDbOpenGuard<KyDbViewTableRecord> named(lookUp(read.viewTableId(), "Corner"),
                                           KyDbOpenMode::eForRead);
  ASSERT_TRUE(named);
  expectCamera(*named, c);
}

std::vector<ViewFormatCase> viewFormatCases()
{
  std::vector<ViewFormatCase> cases;
  for (const char* file : {"drawing.qdf", "drawing.dxf"})
    for (const ViewCameraCase& view : kViewCameraCases)
      cases.push_back({file, view});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Views, KyDbViewCameraFiled, ::testing::ValuesIn(viewFormatCases()),
                         [](const auto& info) {
                           return std::string(info.param.file[8] == 'q' ? "Native" : "Dxf") +
                                  info.param.view.name;
                         });

// The bytes a viewport record files its fields as, of the version given.
std::vector<std::uint8_t> filedView(const KyDbViewportTableRecord& view)
{
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  EXPECT_EQ(view.qdfOutFields(&out), Kymo::eOk);
  return out.takeBuffer();
}

// The camera goes after the record's older fields: a mode of 16 bits and four reals.
constexpr std::size_t kFiledCameraSize = 2 + 4 * sizeof(double);

TEST(KyDbViewRecordOlder, ARecordOfAnEarlierFormatReadsWithTheDefaultCamera)
{
  KyDbViewportTableRecord written;
  written.setName("*Active");
  ASSERT_EQ(written.setHeight(12.0), Kymo::eOk);
  std::vector<std::uint8_t> bytes = filedView(written);
  bytes.resize(bytes.size() - kFiledCameraSize);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, bytes);
  in.setFormatVersion(10);
  KyDbViewportTableRecord read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(in.bytesRemaining(), 0u);
  EXPECT_EQ(read.height(), 12.0);
  expectCamera(read, {0, 0.0, 0.0, 0.0, 50.0});
}

// A drawing saved before views kept their camera opens with the default one.
TEST(KyDbViewRecordOlder, AnEarlierDrawingOpensWithTheDefaultCamera)
{
  KyDbDatabase db(false);
  ASSERT_EQ(db.readQdfFile(std::string(KYDB_TEST_DATA) + "/sample-v9.qdf"), Kymo::eOk)
      << db.lastFileMessage();
  KyDbOpenGuard<KyDbViewportTableRecord> active(activeViewOf(db), KyDbOpenMode::eForRead);
  ASSERT_TRUE(active);
  expectCamera(*active, {0, 0.0, 0.0, 0.0, 50.0});
}

struct DamagedCameraCase {
  const char* name;
  std::size_t field; // 0 the mode, 1 to 4 front, back, twist, lens
  double value;      // the mode's bits for field 0
};

class KyDbViewRecordDamaged : public ::testing::TestWithParam<DamagedCameraCase> {};

// The filed record with one camera value replaced.
std::vector<std::uint8_t> withDamagedCamera(const DamagedCameraCase& c)
{
  KyDbViewportTableRecord written;
  written.setName("*Active");
  std::vector<std::uint8_t> bytes = filedView(written);
  std::uint8_t* camera = bytes.data() + bytes.size() - kFiledCameraSize;
  if (c.field == 0) {
    const auto mode = static_cast<std::int16_t>(c.value);
    std::memcpy(camera, &mode, sizeof mode);
  } else {
    std::memcpy(camera + 2 + (c.field - 1) * sizeof(double), &c.value, sizeof(double));
  }
  return bytes;
}

// A damaged camera value in a native record makes the record damaged (so
// the drawing is refused as a whole and the one open stays as it was).
TEST_P(KyDbViewRecordDamaged, NativeRecordIsRefused)
{
  const std::vector<std::uint8_t> bytes = withDamagedCamera(GetParam());
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, bytes);
  KyDbViewportTableRecord read;
  read.qdfInFields(&in);
  EXPECT_EQ(in.filerStatus(), Kymo::eInvalidInput);
  EXPECT_EQ(in.errorMessage(), "view data is invalid");
}

// The same value given to the record's setter is refused and the record
// keeps the camera it had.
TEST_P(KyDbViewRecordDamaged, SetterRefusesIt)
{
  const DamagedCameraCase& c = GetParam();
  KyDbViewportTableRecord view;
  setCamera(view, kViewCameraCases[4].camera);
  const std::function<Kymo::ErrorStatus()> setters[] = {
      [&] { return view.setViewMode(int(c.value)); },
      [&] { return view.setFrontClipDistance(c.value); },
      [&] { return view.setBackClipDistance(c.value); },
      [&] { return view.setViewTwist(c.value); },
      [&] { return view.setLensLength(c.value); },
  };
  EXPECT_EQ(setters[c.field](), Kymo::eInvalidInput);
  expectCamera(view, kViewCameraCases[4].camera);
}

INSTANTIATE_TEST_SUITE_P(Values, KyDbViewRecordDamaged,
                         ::testing::Values(DamagedCameraCase{"UnknownModeBit", 0, 8},
                                           DamagedCameraCase{"NegativeMode", 0, -1},
                                           DamagedCameraCase{"FrontNotFinite", 1, kViewNaN},
                                           DamagedCameraCase{"BackInfinite", 2, -kViewInf},
                                           DamagedCameraCase{"TwistNotFinite", 3, kViewNaN},
                                           DamagedCameraCase{"LensZero", 4, 0.0},
                                           DamagedCameraCase{"LensNegative", 4, -50.0},
                                           DamagedCameraCase{"LensTooLong", 4, 1e9},
                                           DamagedCameraCase{"LensInfinite", 4, kViewInf}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

struct DamagedDxfCase {
  const char* name;
  const char* group; // the group's code line as written, " 42"
  const char* value; // the damaged value put in its place
};

class KyDbViewDxfDamaged : public ::testing::TestWithParam<DamagedDxfCase> {
protected:
  KyDbTempFile mTemp{"view-dxf-damaged"};
};

// In a DXF file a damaged camera value is passed over: the drawing opens,
// the current view keeps its default for that value and takes the others.
TEST_P(KyDbViewDxfDamaged, ValueIsPassedOverAndTheRestRead)
{
  const DamagedDxfCase& c = GetParam();
  const ViewCamera camera = kViewCameraCases[4].camera;
  {
    KyDbDatabase db;
    {
      KyDbOpenGuard<KyDbViewportTableRecord> active(activeViewOf(db), KyDbOpenMode::eForWrite);
      setCamera(*active, camera);
    }
    ASSERT_EQ(db.saveAs(mTemp.path("good.dxf")), Kymo::eOk) << db.lastFileMessage();
  }
  std::string text = readText(mTemp.path("good.dxf"));
  const std::size_t record = text.find("\nVPORT\n", text.find("\nTABLE\n"));
  const std::size_t group =
      text.find(std::string("\n") + c.group + "\n", text.find("*Active", record));
  ASSERT_NE(group, std::string::npos) << text;
  const std::size_t value = group + std::strlen(c.group) + 2;
  text.replace(value, text.find('\n', value) - value, c.value);
  {
    std::ofstream out(mTemp.path("damaged.dxf"), std::ios::binary);
    out << text;
  }
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDxfFile(mTemp.path("damaged.dxf")), Kymo::eOk) << read.lastFileMessage();
  KyDbOpenGuard<KyDbViewportTableRecord> active(activeViewOf(read), KyDbOpenMode::eForRead);
  ASSERT_TRUE(active);
  const std::string code = c.group;
  ViewCamera expected = camera;
  if (code == " 42")
    expected.lens = 50.0;
  else if (code == " 71")
    expected.mode = 0;
  expectCamera(*active, expected);
}

INSTANTIATE_TEST_SUITE_P(Values, KyDbViewDxfDamaged,
                         ::testing::Values(DamagedDxfCase{"LensZero", " 42", "0.0"},
                                           DamagedDxfCase{"LensNegative", " 42", "-35.0"},
                                           DamagedDxfCase{"LensTooLong", " 42", "1e9"},
                                           DamagedDxfCase{"UnknownModeBit", " 71", "8"},
                                           DamagedDxfCase{"NegativeMode", " 71", "-1"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
