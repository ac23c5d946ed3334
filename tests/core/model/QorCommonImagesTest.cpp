// QorCommonImagesTest.cpp - shared icons, icons kept as XPM2 text, and the
// icons that classes show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "KyRxClass.h"
#include "QorCommonImages.h"
#include "QorDbDictRecord.h"
#include "QorModelTestClasses.h"
#include "QorResourceManager.h"
#include "QorTextUtils.h"

namespace {

TEST(QorCommonImages, Xpm2PicturesAndMalformedOnes)
{
  // The values line gives width 2, height 2, two colours and one character per pixel. The first
  // colour's key is a space, so blanks in the rows "# " and " #" are pixels and must not be
  // trimmed.
  const auto icon = QorCommonImages::iconFromXpm2("! XPM2\n2 2 2 1\n  c None\n# c #FF8000\n# \n #");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->width, 2);
  EXPECT_EQ(icon->height, 2);
  // A pixel packs red, green, blue and alpha from the high byte down: #FF8000 becomes FF8000
  // followed by FF for opaque, while None becomes plain 0, fully transparent.
  EXPECT_EQ(icon->pixel(0, 0), 0xFF8000FFu);
  EXPECT_EQ(icon->pixel(1, 0), 0u);
  EXPECT_EQ(icon->pixel(1, 1), 0xFF8000FFu);
  // With two characters per pixel the row "ab" is a single pixel, looked up by the whole key.
  const auto wide = QorCommonImages::iconFromXpm2("! XPM2\n1 1 1 2\nab c #010203\nab");
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide->pixel(0, 0), 0x010203FFu);

  struct Case {
    const char* name;
    const char* text;
  };
  // Each text is meant to fail as a whole: the result is null, never a partly filled icon. The
  // huge case claims ten billion pixels but brings one row. The colour case shows that a colour
  // name such as red is refused, although None is accepted above.
  for (const Case& c : {
           Case{"empty", ""},
           Case{"header", "/* XPM */\n1 1 1 1\n. c #000000\n."},
           Case{"values", "! XPM2\n1 x 1 1\n. c #000000\n."},
           Case{"zeroWidth", "! XPM2\n0 1 1 1\n. c #000000\n"},
           Case{"huge", "! XPM2\n100000 100000 1 1\n. c #000000\n."},
           Case{"threeCharsPerPixel", "! XPM2\n1 1 1 3\n... c #000000\n..."},
           Case{"colour", "! XPM2\n1 1 1 1\n. c red\n."},
           Case{"hexDigits", "! XPM2\n1 1 1 1\n. c #00GG00\n."},
           Case{"missingColourLine", "! XPM2\n1 1 2 1\n. c #000000\n."},
           Case{"shortRow", "! XPM2\n2 1 1 1\n. c #000000\n."},
           Case{"missingRow", "! XPM2\n1 2 1 1\n. c #000000\n."},
           Case{"unknownKey", "! XPM2\n1 1 1 1\n. c #000000\n#"},
       }) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QorCommonImages::iconFromXpm2(c.text), nullptr);
  }
}

TEST(QorCommonImages, SharedIconsAndCopies)
{
  const QorCommonImages images;
  const QorIcon* generic = images.getIcon(3);
  ASSERT_NE(generic, nullptr);
  EXPECT_EQ(generic->width, 16);
  // Asking again gives the same object, not just an equal one, so the picture is kept after the
  // first request.
  EXPECT_EQ(images.getIcon(3), generic);
  EXPECT_EQ(QorCommonImages().getIcon(3), generic); // every handle shares the table
  // A copy has the same pixels but is an object of its own, so changing it leaves the shared icon
  // alone.
  const auto copy = images.copyIcon(3);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy.get(), generic);
  EXPECT_EQ(copy->rgba, generic->rgba);
  // Numbers outside the table give null from both calls. This differs from a number in the table
  // whose picture can't be loaded, which gives the fallback picture.
  for (int n : {-1, 130, 1000}) {
    EXPECT_EQ(images.getIcon(n), nullptr) << n;
    EXPECT_EQ(images.copyIcon(n), nullptr) << n;
  }
  // Loading directly from a resource has no fallback: an unknown number in a known module and an
  // unknown module both give null.
  EXPECT_EQ(QorCommonImages::iconFromResource("QorCore40", 99999), nullptr);
  EXPECT_EQ(QorCommonImages::iconFromResource("NoSuchModule", 13380), nullptr);
}

// The pictures are shared by the whole process, so which ones a test finds
// loaded depends on the tests before it: the fallback is asked of a fresh
// process, in which only the fallbacks themselves are loaded first.
TEST(QorCommonImages, ANumberWhosePictureCantBeLoadedShowsTheFallback)
{
  // The threadsafe style runs the test binary anew for the child, where the fast style would only
  // fork and inherit the pictures loaded so far.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The order matters: the fallbacks, icon 23 and bitmap 0, are loaded while the real resources
  // can still be found. Only then does the variable point to an empty tree, so icon 57 and bitmap
  // 3 can't be loaded. Failed expectations in the child wouldn't reach the parent, so the results
  // are folded into the exit code. The process id in the directory name keeps parallel runs apart,
  // and the changed environment ends with the child.
  EXPECT_EXIT(
      {
        const QorCommonImages images;
        const bool fallbacksLoad = images.getIcon(23) && images.getBitmap(0) &&
                                   images.getBitmap(1) != images.getBitmap(0);
        const auto empty = std::filesystem::temp_directory_path() /
                           ("QorCommonImagesTest-" + std::to_string(::getpid()));
        std::filesystem::create_directories(empty / "ui" / "QorCore40" / "enu");
        setenv("QOR_RESOURCE_DIR", empty.c_str(), 1);
        const bool iconFallsBack = images.getIcon(57) == images.getIcon(23);
        const bool bitmapFallsBack = images.getBitmap(3) == images.getBitmap(0);
        std::filesystem::remove_all(empty);
        std::exit(fallbacksLoad && iconFallsBack && bitmapFallsBack ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(QorCommonImages, ClassIcons)
{
  const auto line = qorGetClassIcon(KyDbLine::desc());
  ASSERT_NE(line, nullptr);
  // Icons are compared by their pixels, since the class icon and the one loaded here need not be
  // the same object.
  EXPECT_EQ(line->rgba, QorCommonImages::iconFromResource("QorCore40", 14344)->rgba);
  // A family class without a picture of its own shows its parent's.
  const auto record = qorGetClassIcon(QorDbDictRecord::desc());
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->rgba, QorCommonImages::iconFromResource("QorCore40", 13361)->rgba);
  // A host class outside the table gets the library's default class icon.
  const auto other = qorGetClassIcon(KyDbDatabase::desc());
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(other->rgba, QorCommonImages::iconFromResource("QorCore40", 13361)->rgba);
  // No class at all gives null, not the default icon that an unlisted class gets.
  EXPECT_EQ(qorGetClassIcon(nullptr), nullptr);

  KyDbDatabase db;
  KyDbObjectId id;
  // The icon is asked for by object id, so the line must be in a database first.
  ASSERT_EQ(db.addObject(std::make_unique<KyDbLine>(), id), Kymo::eOk);
  const auto ofObject = qorGetObjectClassIcon(id);
  ASSERT_NE(ofObject, nullptr);
  EXPECT_EQ(ofObject->rgba, line->rgba);
  EXPECT_EQ(qorGetObjectClassIcon(KyDbObjectId()), nullptr);
}

// Each class with a picture of its own shows it: the family's elements and
// styles, and the host's entity and table classes.
TEST(QorCommonImages, ClassesShowTheirOwnPictures)
{
  struct Case {
    const char* className;
    unsigned icon;
  };
  // Several classes share a number on purpose, such as an element and its style (13357) or a style
  // and its dictionary (13340, 13363). The test therefore compares each class with its listed
  // picture and doesn't expect the pictures to be distinct.
  const Case cases[] = {
      {"QorDbMassElem", 13357},
      {"QorDbMassElemStyle", 13357},
      {"QorDbMassGroup", 13358},
      {"QorDbSlice", 13365},
      {"QorDbLayoutCurve", 13352},
      {"QorDbLayoutGrid2d", 13353},
      {"QorDbLayoutGrid3d", 13354},
      {"QorDbMaskBlockDef", 13355},
      {"QorDbMaskBlockRef", 13356},
      {"QorDbMaterialDef", 13411},
      {"QorDbLayerKeyStyle", 13408},
      {"QorDbDispRepSet", 13348},
      {"QorDbProfileDef", 13364},
      {"QorDbMvBlockDef", 13359},
      {"QorDbMvBlockRef", 13360},
      {"QorDbClipVol", 13375},
      {"QorDbClipVolRes", 13376},
      {"QorDbEntRef", 13351},
      {"QorDbCamera", 13370},
      {"QorDbPolygon", 13362},
      {"QorDbPolygonStyle", 13363},
      {"QorDb2dSection", 13339},
      {"QorDb2dSectionStyle", 13340},
      {"QorDbClassificationDef", 13374},
      {"QorDbClassificationSystemDef", 13374},
      {"QorDbDispRep", 13343},
      {"QorDbDispRepConfig", 13344},
      {"QorDbPvkRenderPreferences", 13343},
      {"QorDict2dSectionStyle", 13340},
      {"QorDictPolygonStyle", 13363},
      {"QorDbAnchorLeadEntToNode", 13342},
      {"QorDbEditInPlaceProfile", 13350},
      {"KyDbArc", 14340},
      {"KyDbCircle", 14342},
      {"KyDbEllipse", 14350},
      {"KyDbSpline", 14347},
      {"KyDbPolyline", 14346},
      {"KyDbDimStyleTableRecord", 14343},
      {"KyDbLinetypeTableRecord", 14345},
      {"KyDbTextStyleTableRecord", 14348},
      {"KyDbLayerTable", 14349},
      {"KyDbSolid", 14366},
      {"KyDbFace", 14357},
      {"KyDbPolygonMesh", 14358},
      {"KyDb3dPolyline", 14359},
      {"KyDbAttribute", 14360},
      {"KyDbHatch", 14361},
      {"KyDbDimension", 14363},
      {"KyDbImage", 14364},
      {"KyDbMText", 14365},
      {"KyDbPoint", 14367},
      {"KyDbRay", 14368},
      {"KyDbRegion", 14369},
      {"KyDbText", 14370},
      {"KyDbFcf", 14371},
      {"KyDbViewport", 14372},
      {"KyDbXline", 14356},
  };
  // The default class icon, kept to tell a picture of a class's own from the one shown for want of
  // any.
  const auto generic = QorCommonImages::iconFromResource("QorCore40", 13361);
  ASSERT_NE(generic, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    // Classes are found by their run-time name, so one that isn't registered fails here before any
    // icon is compared.
    const KyRxClass* cls = kyrxFindClass(c.className);
    ASSERT_NE(cls, nullptr);
    // Loading the picture directly first separates a missing resource from a class that is mapped
    // to the wrong number.
    const auto own = QorCommonImages::iconFromResource("QorCore40", c.icon);
    ASSERT_NE(own, nullptr) << "no picture " << c.icon;
    EXPECT_EQ(own->width, 16);
    EXPECT_EQ(own->height, 16);
    // If the listed picture equalled the default one, the last check would also pass for a class
    // that merely fell back to it.
    EXPECT_NE(own->rgba, generic->rgba);
    const auto shown = qorGetClassIcon(cls);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->rgba, own->rgba);
  }
  // The construction line's and the face's pictures stand beside texts of the same numbers.
  std::string text;
  // Number 14356 is the construction line's icon in the table above, yet loading it as a string
  // must give the text, not the XPM2 picture.
  EXPECT_TRUE(QorResourceManager::loadString(text, "QorCore40", 14356));
  EXPECT_EQ(text.find("XPM2"), std::string::npos);
}

} // namespace
