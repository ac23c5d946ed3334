// QorGripColorTest.cpp - the grip colour rows, byte for byte, and the glyph
// outlines.
#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyGiRecorder.h"
#include "KyRxHost.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorGripGlyph.h"
#include "QorGripManager.h"
#include "QorStreamKyGi.h"

namespace {

// Brings index and true colours to one 0xRRGGBB form, since the code under test may hand back
// either. An index colour goes through the lookup table by its low 16 bits; any other value just
// loses its top byte.
std::uint32_t rgbOf(std::uint32_t value)
{
  const KyCmEntityColor color(value);
  if (color.colorMethod() == KyCm::kByACI)
    return KyCmEntityColor::lookUpRGB(std::uint16_t(value & 0xFFFF));
  return value & 0xFFFFFF;
}

struct RowCase {
  const char* name;
  int kind;
  // Expected RGB for variants 0, 1 and 2 of colorFor, in that order.
  std::uint32_t full, pale, dark;
};

class QorGripDefaultRowTest : public ::testing::TestWithParam<RowCase> {};

// Single-precision hue arithmetic with truncation gives the 254s.
TEST_P(QorGripDefaultRowTest, RowIsExact)
{
  // No setter is called, so the rows read here are the ones a new manager starts with.
  const QorGripManager manager;
  const RowCase& c = GetParam();
  EXPECT_EQ(rgbOf(manager.colorFor(c.kind, 0)), c.full);
  EXPECT_EQ(rgbOf(manager.colorFor(c.kind, 1)), c.pale);
  EXPECT_EQ(rgbOf(manager.colorFor(c.kind, 2)), c.dark);
}

// The dark column fits 0.65 of the full value with the fraction cut off: 255 gives 165 (0xA5) and
// 214 gives 139 (0x8B). The grey auxiliary row has no saturation to lower, so its pale entry
// equals the full one.
INSTANTIATE_TEST_SUITE_P(
    Rows, QorGripDefaultRowTest,
    ::testing::Values(
        RowCase{"object", QorGripManager::kObjectColor, 0x00FEFF, 0xA5FEFF, 0x00A5A5},
        RowCase{"secondary", QorGripManager::kSecondaryColor, 0xFFFF00, 0xFFFFA5, 0xA5A500},
        RowCase{"style", QorGripManager::kStyleColor, 0xFF00FE, 0xFFA5FE, 0xA500A5},
        RowCase{"auxiliary", QorGripManager::kAuxiliaryColor, 0xD6D6D6, 0xD6D6D6, 0x8B8B8B}),
    [](const auto& info) { return std::string(info.param.name); });

// Kind 7 is none of the four row constants. The packed values are compared directly, because both
// sides must come from the same row.
TEST(QorGripColorTest, AnUnknownColourKindGivesTheObjectRow)
{
  const QorGripManager manager;
  EXPECT_EQ(manager.colorFor(7, 0), manager.colorFor(QorGripManager::kObjectColor, 0));
}

// Each setter derives its own row from the base and leaves the others.
TEST(QorGripColorTest, EachSetterChangesOnlyItsOwnRow)
{
  using Setter = void (QorGripManager::*)(KyCmEntityColor);
  const std::pair<Setter, int> rows[] = {
      {&QorGripManager::setObjectColor, QorGripManager::kObjectColor},
      {&QorGripManager::setSecondaryColor, QorGripManager::kSecondaryColor},
      {&QorGripManager::setStyleColor, QorGripManager::kStyleColor},
      {&QorGripManager::setAuxiliaryColor, QorGripManager::kAuxiliaryColor}};
  // Stays untouched as the reference that each changed manager is compared with.
  const QorGripManager defaults;
  for (const auto& [setter, kind] : rows) {
    // A new manager for each setter, so that a row changed in one pass can't show up in the next.
    QorGripManager manager;
    (manager.*setter)(qorTrueColor(0, 0, 255));
    // Comparing two booleans checks both directions at once: the setter's own row must differ from
    // the default and the other three must not. This works because blue is none of the default
    // full colours.
    for (const auto& [unused, other] : rows)
      EXPECT_EQ(manager.colorFor(other, 0) != defaults.colorFor(other, 0), other == kind)
          << "set " << kind << ", row " << other;
  }
}

TEST(QorGripColorTest, BlackAndGreyBasesFollowTheRules)
{
  QorGripManager manager;
  // Read before the setter runs, because a black object base must leave the row at its default
  // colour.
  const std::uint32_t defaultObject = manager.colorFor(QorGripManager::kObjectColor, 0);
  manager.setObjectColor(qorTrueColor(0, 0, 0));
  EXPECT_EQ(manager.colorFor(QorGripManager::kObjectColor, 0), defaultObject);
  // Black auxiliary: grey raised to value 0.75.
  manager.setAuxiliaryColor(qorTrueColor(0, 0, 0));
  // 0.75 of 255 is 191.25, cut to 191 (0xBF). Without saturation the pale variant is the same
  // grey, and the dark one is 0.65 of 191, cut to 124 (0x7C).
  EXPECT_EQ(rgbOf(manager.colorFor(QorGripManager::kAuxiliaryColor, 0)), 0xBFBFBFu);
  EXPECT_EQ(rgbOf(manager.colorFor(QorGripManager::kAuxiliaryColor, 1)), 0xBFBFBFu);
  EXPECT_EQ(rgbOf(manager.colorFor(QorGripManager::kAuxiliaryColor, 2)), 0x7C7C7Cu);
  // A grey object base: hue 0 (red) at saturation 0.5.
  manager.setObjectColor(qorTrueColor(200, 200, 200));
  // The channels are compared with each other and not with a fixed colour. Equal green and blue
  // mean hue 0, and half of red means saturation 0.5: with red at 200, green has to lie between 99
  // and 101.
  const std::uint32_t red = rgbOf(manager.colorFor(QorGripManager::kObjectColor, 0));
  const std::uint32_t r = red >> 16, g = red >> 8 & 0xFF, b = red & 0xFF;
  EXPECT_EQ(g, b);
  EXPECT_NEAR(double(g), r / 2.0, 1.0);
}

TEST(QorGripColorTest, HsvRoundTripsAndEdgeCases)
{
  // Starting at -1 keeps an output that the first call failed to write from passing as zero.
  float h = -1, s = -1, v = -1;
  qorColorToHsv(qorTrueColor(100, 100, 100), h, s, v);
  EXPECT_EQ(h, 0.0f);
  EXPECT_EQ(s, 0.0f);
  qorColorToHsv(qorTrueColor(0, 0, 0), h, s, v);
  // Only the value is checked for black; hue and saturation are left open.
  EXPECT_EQ(v, 0.0f);
  // Index 4 is cyan, so the index has to be resolved to RGB before its hue of 180 can be found.
  qorColorToHsv(qorIndexColor(4), h, s, v);
  EXPECT_EQ(h, 180.0f);
  qorColorToHsv(qorTrueColor(0, 255, 0), h, s, v);
  EXPECT_EQ(h, 120.0f);
  qorColorToHsv(qorTrueColor(0, 0, 255), h, s, v);
  EXPECT_EQ(h, 240.0f);
  // Hue 360 is hue 0; an exact index colour comes back as its index.
  EXPECT_EQ(qorHsvToColor(360.0f, 1.0f, 1.0f), qorIndexColor(1));
  // Half of 255 is 127.5, and the fraction is cut off, not rounded up to 128.
  EXPECT_EQ(qorHsvToColor(0.0f, 0.0f, 0.5f), qorTrueColor(127, 127, 127));
}

struct SectorCase {
  const char* name;
  float hue;
  std::uint32_t rgb;
};

class QorGripHueSectorTest : public ::testing::TestWithParam<SectorCase> {};

// Each sixth of the hue circle takes its own mix of the value and the falling
// and rising channels.
TEST_P(QorGripHueSectorTest, FullSaturationGivesTheSectorsMix)
{
  // Compared as RGB because a colour that matches an index exactly comes back as that index.
  EXPECT_EQ(rgbOf(qorHsvToColor(GetParam().hue, 1.0f, 1.0f).value()), GetParam().rgb);
}

// The hues are the midpoints of the six sectors, where the changing channel is at half: 127.5, cut
// to 0x7F. At 30 degrees green is rising towards yellow, at 90 red is falling away from it.
INSTANTIATE_TEST_SUITE_P(Sectors, QorGripHueSectorTest,
                         ::testing::Values(SectorCase{"Orange", 30.0f, 0xFF7F00},
                                           SectorCase{"Lime", 90.0f, 0x7FFF00},
                                           SectorCase{"SpringGreen", 150.0f, 0x00FF7F},
                                           SectorCase{"Azure", 210.0f, 0x007FFF},
                                           SectorCase{"Violet", 270.0f, 0x7F00FF},
                                           SectorCase{"Rose", 330.0f, 0xFF007F}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorGripColorTest, OnlyColoursOfAKnownMethodAreValid)
{
  EXPECT_TRUE(qorIsValidGripColor(qorIndexColor(4).value()));
  EXPECT_TRUE(qorIsValidGripColor(qorTrueColor(1, 2, 3).value()));
  // Index 0 and index 256 carry the index method like index 4 does, so the method alone doesn't
  // make a colour valid; the number is checked as well.
  EXPECT_FALSE(qorIsValidGripColor(qorIndexColor(0).value()));
  EXPECT_FALSE(qorIsValidGripColor(qorIndexColor(256).value()));
  EXPECT_FALSE(qorIsValidGripColor(0x12345678u));
  EXPECT_FALSE(qorIsValidGripColor(0u));
}

TEST(QorGripGlyphTest, OutlinesHaveTheirPointsAndSharedShapesTheirOwnEntries)
{
  // Expected number of points for kinds 0 to 12, by position. A change to an outline's point count
  // has to be repeated here.
  const int counts[] = {4, 7, 12, 4, 4, 4, 12, 4, 4, 4, 8, 3, 3};
  for (int kind = 0; kind < 13; ++kind)
    EXPECT_EQ(QorGripGlyph::outlineOf(kind).size(), std::size_t(counts[kind])) << kind;
  // The addresses differ while the points are equal: kinds 0 and 8 have the same shape but each
  // has its own stored outline.
  EXPECT_NE(&QorGripGlyph::outlineOf(0), &QorGripGlyph::outlineOf(8));
  EXPECT_EQ(QorGripGlyph::outlineOf(0), QorGripGlyph::outlineOf(8));
  EXPECT_EQ(QorGripGlyph::outlineOf(7)[0], KyGePoint3d(0, -1.4142, 0));
  // The second of twelve points on the unit circle, at 30 degrees, with the coordinates given as
  // rounded literals.
  EXPECT_EQ(QorGripGlyph::outlineOf(2)[1], KyGePoint3d(0.866, 0.5, 0));
  EXPECT_EQ(QorGripGlyph::outlineOf(1)[3], KyGePoint3d(-1.5, -0.5, 0));
  EXPECT_EQ(QorGripGlyph::outlineOf(10)[1], KyGePoint3d(0, -1.8, 0));
  EXPECT_TRUE(QorGripGlyph::outlineOf(14).empty());
  const QorGripGlyph none(nullptr, QorGripGlyph::kNoOutline);
  EXPECT_EQ(none.outline(), nullptr);
  // With nullptr as its first argument, the glyph keeps its colour when told to take one from the
  // settings.
  QorGripGlyph glyph(nullptr, 1);
  const KyCmEntityColor before = glyph.color();
  glyph.setColorFromSettings(QorGripManager::kStyleColor, 0);
  EXPECT_EQ(glyph.color(), before);
}

struct DrawTypeCase {
  const char* name;
  int drawType;
  /// What each drawn outline is filled and coloured with; 0 for the glyph's own colour.
  std::vector<std::pair<KyGiFillType, std::uint16_t>> drawn;
};

class QorGripGlyphDrawTest : public ::testing::TestWithParam<DrawTypeCase> {
protected:
  // Runs once, before the first case builds a database or a glyph.
  static void SetUpTestSuite() { registerModuleClasses(gQorCoreModule, qorCoreAppName()); }
};

// Hover and hot grips fill in the manager's fixed colours; any other draw
// type fills in the glyph's own and outlines in 251 over it.
TEST_P(QorGripGlyphDrawTest, FillsAndOutlinesByTheDrawType)
{
  const DrawTypeCase& c = GetParam();
  KyDbDatabase db(true);
  KyGiRecorder recorder(&db);
  // Kind 2 is the twelve-point outline starting at (1, 0, 0), which the loop below uses to
  // recognise it.
  QorGripGlyph glyph(nullptr, 2);
  glyph.setColor(qorTrueColor(10, 20, 30));
  recorder.begin();
  QorStreamKyGi stream(&db, &recorder.worldDraw());
  // Index 5 is a marker beneath the glyph's own pushes. If the glyph left one of them on the
  // stream, the line drawn afterwards would not have this colour.
  stream.pushColorIndex(5);
  glyph.drawForType(&stream, c.drawType);
  stream.line3d(KyGePoint3d(), KyGePoint3d(1, 0, 0)); // after the glyph: its pushes all popped
  const KyGiDisplayList list = recorder.end();
  // The extra primitive is the line drawn after the glyph. The size is asserted because the loop
  // indexes the list by the expected entries.
  ASSERT_EQ(list.primitives.size(), c.drawn.size() + 1);
  for (std::size_t i = 0; i < c.drawn.size(); ++i) {
    SCOPED_TRACE(i);
    const KyGiTraitsState& traits = list.primitives[i].traits;
    ASSERT_FALSE(list.primitives[i].points.empty());
    EXPECT_TRUE(list.primitives[i].points.front().isEqualTo(KyGePoint3d(1, 0, 0))) << "the circle";
    EXPECT_EQ(traits.fill, c.drawn[i].first);
    const KyCmEntityColor want =
        c.drawn[i].second ? qorIndexColor(c.drawn[i].second) : qorTrueColor(10, 20, 30);
    EXPECT_EQ(traits.color, want);
  }
  EXPECT_EQ(list.primitives.back().traits.color, qorIndexColor(5));
  EXPECT_EQ(list.primitives.back().traits.fill, kKyGiFillNever);
}

// Order matters within a case: the plain glyph is filled first and outlined second, so the outline
// lies on top. Type 3 draws like type 2, and 4 falls back to plain.
INSTANTIATE_TEST_SUITE_P(
    DrawTypes, QorGripGlyphDrawTest,
    ::testing::Values(
        DrawTypeCase{"plain", 0, {{kKyGiFillAlways, 0}, {kKyGiFillNever, 251}}},
        DrawTypeCase{"hover", 1, {{kKyGiFillAlways, QorGripManager::kDefaultHoverColorIndex}}},
        DrawTypeCase{"hot", 2, {{kKyGiFillAlways, QorGripManager::kDefaultHotColorIndex}}},
        DrawTypeCase{"dragged", 3, {{kKyGiFillAlways, QorGripManager::kDefaultHotColorIndex}}},
        DrawTypeCase{"unknownAsPlain", 4, {{kKyGiFillAlways, 0}, {kKyGiFillNever, 251}}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
