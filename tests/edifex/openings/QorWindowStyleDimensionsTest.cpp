// QorWindowStyleDimensionsTest.cpp - the window style sheet as a user meets
// it: the lengths a style opens with and keeps through OK, the boxes that
// refuse a negative length and the one that takes it, the sample window
// redrawn with each value accepted, the sample of a door or window style
// sheet drawn with the style the sheet holds, and the pages in the order the
// sheet shows them.
#include <algorithm>
#include <string>
#include <vector>

#include "KyDbDatabase.h"
#include "KyRxClass.h"
#include "KyWinDriver.h"
#include "KyWinMessageHook.h"
#include "QorDbOpenings.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorOpenFillerStyleSheetTest.h"
#include "QorOpeningDisplay.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"
#include "QorUiPpStdSizeOpening.h"
#include "QorUiPpWindowStyle.h"
#include "QorUiPsDoorStyle.h"
#include "QorUiPsWindowStyle.h"

namespace {

using Dims = QorUiPpWindowStyleDim;

/// The window style's lengths, each a value of its own so that no two mix.
struct Lengths {
  // A default-made Lengths serves twice: addStyle() stores it, and later checks take it as the
  // record left untouched by a refusal or a Cancel. Changing a number here therefore moves both
  // sides together.
  double frameWidth = 11, frameDepth = 12, sashWidth = 13, sashDepth = 14, glass = 15;
  bool autoDepth = false;
};

/// The sheet, noting each sample the viewer draws and the style's frame
/// width as it is drawn.
class WatchedWindowStyleSheet : public QorUiPsWindowStyle {
public:
  using QorUiPsWindowStyle::QorUiPsWindowStyle;

  // Lets the base class draw as usual, but through a Noting wrapper that records each entity on
  // its way to the real drawable. The frame width is read afterwards, so it belongs to the drawing
  // just made.
  void updateViewer(QorUiViewerDrawable& drawable) override
  {
    Noting noting(drawable, samples, sampleStyles);
    QorUiPsWindowStyle::updateViewer(noting);
    // The style is asked of the sheet rather than opened by its id. A call that does not return
    // eOk adds no width, so frameWidthsDrawn may hold fewer entries than there were redraws.
    KyDbObject* style = nullptr;
    if (getStyleObject(style, KyDbOpenMode::eForRead) == Kymo::eOk)
      frameWidthsDrawn.push_back(QorDbWindowStyle::cast(style)->frameWidth());
  }

  std::vector<std::string> samples;       // the class of each entity drawn
  std::vector<KyDbObjectId> sampleStyles; // the style of each window drawn
  std::vector<double> frameWidthsDrawn;

private:
  // Forwards text, entities and curves unchanged, so the viewer still shows what the sheet draws.
  // It holds references to the drawable and to the sheet's lists, so it must not outlive the
  // updateViewer() call that makes it.
  class Noting : public QorUiViewerDrawable {
  public:
    Noting(QorUiViewerDrawable& to, std::vector<std::string>& samples,
           std::vector<KyDbObjectId>& styles)
        : mTo(to), mSamples(samples), mStyles(styles)
    {
    }
    void text(const std::string& text, double height) override { mTo.text(text, height); }
    void entity(KyDbEntity* entity) override
    {
      // Both notes are taken before the entity is handed on, so nothing the target does with it
      // can change them. Entities other than windows add a class name but no style, so the two
      // lists need not run in step.
      mSamples.push_back(entity->isA()->name());
      if (const auto* window = QorDbWindow::cast(entity))
        mStyles.push_back(window->styleId());
      mTo.entity(entity);
    }
    void curve(const QorGeCompCurve2d& curve) override { mTo.curve(curve); }

  private:
    QorUiViewerDrawable& mTo;
    std::vector<std::string>& mSamples;
    std::vector<KyDbObjectId>& mStyles;
  };
};

class QorWindowStyleDimensionsTest : public QorOpenFillerStyleSheetTest {
protected:
  // Builds the style first, then files it as "W", the name that caption() uses by default. The
  // style is moved into the dictionary, which leaves the caller with the id alone. The checks are
  // EXPECT because the ASSERT macros cannot be used in a function that returns a value.
  KyDbObjectId addStyle(const Lengths& lengths = {})
  {
    auto style = std::make_unique<QorDbWindowStyle>();
    EXPECT_EQ(style->setFrameWidth(lengths.frameWidth), Kymo::eOk);
    EXPECT_EQ(style->setFrameDepth(lengths.frameDepth), Kymo::eOk);
    EXPECT_EQ(style->setSashWidth(lengths.sashWidth), Kymo::eOk);
    EXPECT_EQ(style->setSashDepth(lengths.sashDepth), Kymo::eOk);
    EXPECT_EQ(style->setGlassThickness(lengths.glass), Kymo::eOk);
    EXPECT_EQ(style->setAutoFrameDepth(lengths.autoDepth), Kymo::eOk);
    QorDictWindowStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("W", std::move(style), &id), Kymo::eOk);
    return id;
  }
  // Holds the style open for read just for the length of the call. If it cannot be opened, the
  // EXPECT_TRUE is what reports it: the defaults returned equal what addStyle() stores, so a later
  // comparison may not show the failure.
  static Lengths lengthsOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbWindowStyle> style(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(style);
    if (!style)
      return {};
    // The values are matched by position, so they must follow the order of the fields in Lengths.
    // Two lengths swapped here would still compile, both being doubles.
    return {style->frameWidth(), style->frameDepth(),     style->sashWidth(),
            style->sashDepth(),  style->glassThickness(), style->autoFrameDepth()};
  }
  // Compares exactly, with no tolerance. That works because the lengths used are small whole
  // numbers, which a double holds exactly.
  static void expectSame(const Lengths& seen, const Lengths& wanted)
  {
    EXPECT_EQ(seen.frameWidth, wanted.frameWidth);
    EXPECT_EQ(seen.frameDepth, wanted.frameDepth);
    EXPECT_EQ(seen.sashWidth, wanted.sashWidth);
    EXPECT_EQ(seen.sashDepth, wanted.sashDepth);
    EXPECT_EQ(seen.glass, wanted.glass);
    EXPECT_EQ(seen.autoDepth, wanted.autoDepth);
  }
  // The script finds the sheet by its title, for a style "W" the caption text followed by " - W".
  // A style filed under another name has to pass that name.
  static std::string caption(const char* name = "W")
  {
    return qorEdifexText(QorUiPsWindowStyle::kCaption) + " - " + name;
  }
};

// ---- what a style opens with ---------------------------------------------------

struct OpenedCase {
  const char* name;
  bool autoDepth;
};
// The frame depth box is the one that differs between the cases. All the lengths have to come
// through OK unchanged in both, the depth in the greyed box included.
const OpenedCase kOpenedCases[] = {
    {"aTypedDepthOpensEditable", false},
    {"aDepthFromTheWallOpensGreyed", true},
};

class QorWindowStyleOpenedTest : public QorWindowStyleDimensionsTest,
                                 public ::testing::WithParamInterface<OpenedCase> {};

// Because every length differs, a value loaded into one box and written back to another's field
// would show up after OK, even though nothing was typed.
TEST_P(QorWindowStyleOpenedTest, OkWithNothingTypedKeepsEveryLengthInItsOwnBox)
{
  const OpenedCase& c = GetParam();
  Lengths lengths;
  lengths.autoDepth = c.autoDepth;
  const KyDbObjectId id = addStyle(lengths);
  QorUiPsWindowStyle sheet(nullptr, {id});
  std::vector<bool> depthEnabled;
  // The box is examined while the sheet runs, as the page has no window left once DoModal() has
  // returned. The unary plus turns the lambda into a plain function pointer, so the lambda cannot
  // capture anything.
  watchSheet(
      sheet, IDOK, depthEnabled, +[](QorUiPsWindowStyle& s) {
        // GetSafeHwnd() gives null for a page whose window does not exist. The probe then answers
        // false, the same as for a greyed box.
        HWND page = s.dimensionsPage()->GetSafeHwnd();
        return page && ::IsWindowEnabled(::GetDlgItem(page, Dims::kFrameDepth)) != FALSE;
      });
  // The steps are laid down before DoModal(), since that call does not return until the sheet
  // closes.
  KyWinScript().window(caption()).select(AFX_IDC_TAB_CONTROL, "Dimensions").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  // Makes sure the probe ran exactly once before its answer is indexed.
  ASSERT_EQ(depthEnabled.size(), 1u);
  EXPECT_EQ(depthEnabled[0], !c.autoDepth);
  expectSame(lengthsOf(id), lengths);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWindowStyleOpenedTest, ::testing::ValuesIn(kOpenedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- negative lengths ------------------------------------------------------------

/// A negative length typed into one box, then OK.
struct NegativeCase {
  const char* name;
  int box;
  bool refused; // with the box's message, the sheet staying open
};
// One row for each length box of the page. The frame width is the single row that expects OK to go
// through.
const NegativeCase kNegativeCases[] = {
    {"aNegativeFrameWidthIsTaken", Dims::kFrameWidth, false},
    {"aNegativeFrameDepthIsRefused", Dims::kFrameDepth, true},
    {"aNegativeSashWidthIsRefused", Dims::kSashWidth, true},
    {"aNegativeSashDepthIsRefused", Dims::kSashDepth, true},
    {"aNegativeGlassIsRefused", Dims::kGlassThickness, true},
};

class QorWindowStyleNegativeTest : public QorWindowStyleDimensionsTest,
                                   public ::testing::WithParamInterface<NegativeCase> {};

TEST_P(QorWindowStyleNegativeTest, OnlyTheFrameWidthTakesANegativeLength)
{
  const NegativeCase& c = GetParam();
  const KyDbObjectId id = addStyle();
  QorUiPsWindowStyle sheet(nullptr, {id});
  KyWinScript script;
  // The same steps open both kinds of case: -3 goes into the box and OK tries to accept it. What
  // follows depends on whether the box objects.
  script.window(caption()).select(AFX_IDC_TAB_CONTROL, "Dimensions").set(c.box, "-3").click(IDOK);
  // After a refusal the sheet is still up, so the script answers the message and leaves by Cancel.
  // DoModal() then gives IDCANCEL instead of IDOK.
  if (c.refused)
    script.answer("ok").click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), c.refused ? IDCANCEL : IDOK);
  if (c.refused)
    expectSame(lengthsOf(id), Lengths{});
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWindowStyleNegativeTest, ::testing::ValuesIn(kNegativeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the sample in the viewer ----------------------------------------------------

TEST_F(QorWindowStyleDimensionsTest, EachAcceptedLengthRedrawsTheSampleWindowWithIt)
{
  const KyDbObjectId id = addStyle();
  WatchedWindowStyleSheet sheet(nullptr, {id});
  // The sheet is named again after the viewer button, so that the typing goes to its boxes and not
  // to whatever the button brought up. The wait before Cancel leaves room for the redraw to be
  // noted.
  KyWinScript()
      .window(caption())
      .select(AFX_IDC_TAB_CONTROL, "Dimensions")
      .click(QorUiPsFloatingViewerBased::kViewerButton)
      .window(caption())
      .set(Dims::kFrameWidth, "5")
      .set(Dims::kSashWidth, "7") // leaving the frame width accepts it
      .wait(10)
      .click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  // Without this check the two loops below would pass on empty lists and prove nothing.
  ASSERT_FALSE(sheet.samples.empty()) << "the viewer drew nothing";
  for (const std::string& sample : sheet.samples)
    EXPECT_EQ(sample, QorDbWindow::desc()->name());
  for (KyDbObjectId style : sheet.sampleStyles)
    EXPECT_EQ(style, id) << "a sample without the style edited";
  // The list also holds widths from redraws before the typing, such as the 11 the style starts
  // with. So 5 is looked for anywhere in it instead of at a fixed place.
  EXPECT_NE(std::find(sheet.frameWidthsDrawn.begin(), sheet.frameWidthsDrawn.end(), 5.0),
            sheet.frameWidthsDrawn.end())
      << "the sample never had the frame width accepted";
  EXPECT_EQ(lengthsOf(id).frameWidth, Lengths{}.frameWidth) << "Cancel took the sample's back";
}

/// A style of either family in the window style sheet, and the sample it gives.
struct PreviewCase {
  const char* name;
  bool windowStyle;
};
// The second row puts a door style into the window style sheet, which then has to run without a
// sample.
const PreviewCase kPreviewCases[] = {
    {"aWindowStyleGivesAWindow", true},
    {"aDoorStyleGivesNothingToShow", false},
};

class QorWindowStylePreviewTest : public QorWindowStyleDimensionsTest,
                                  public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(QorWindowStylePreviewTest, TheViewerShowsOnlyAWindow)
{
  const PreviewCase& c = GetParam();
  KyDbObjectId id;
  if (c.windowStyle) {
    id = addStyle();
  } else {
    QorDictDoorStyle doors(drawing());
    ASSERT_TRUE(doors.isValid());
    // The door style is filed under "D", so the caption the script waits for further down ends in
    // "D" as well.
    ASSERT_EQ(doors.setAt("D", std::make_unique<QorDbDoorStyle>(), &id), Kymo::eOk);
  }
  QorUiPsWindowStyle sheet(nullptr, {id});
  // Asked while the sheet runs, as its viewer asks: "" for no sample.
  std::vector<std::string> samples;
  watchSheet(
      sheet, IDCANCEL, samples, +[](QorUiPsWindowStyle& s) {
        // The probe owns the object it is given and deletes it on return. The class name is copied
        // into a string, so the answer does not depend on the sample living on.
        const std::unique_ptr<KyDbEntity> preview(s.createPreviewObject());
        return preview ? std::string(preview->isA()->name()) : std::string();
      });
  KyWinScript().window(caption(c.windowStyle ? "W" : "D")).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0], c.windowStyle ? QorDbWindow::desc()->name() : "");
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWindowStylePreviewTest, ::testing::ValuesIn(kPreviewCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// What the sample of a sheet that holds its style open is drawn with.
struct SampleSeen {
  // The -1 defaults stand for no sample at all. They cannot pass for the frame width of 11 that
  // the test expects.
  KyDbObjectId style;
  int shape = -1;
  double frameWidth = -1;
};

// Takes the sheet by its base type, so one probe serves the window sheet and the door sheet alike.
SampleSeen sampleOf(QorUiPsOpenFillerStyle& sheet)
{
  const std::unique_ptr<KyDbEntity> preview(sheet.createPreviewObject());
  const auto* sample = QorDbOpenFiller::cast(preview.get());
  if (!sample)
    return {};
  // The values are copied out before the preview is deleted at the end of the function. The width
  // comes from the look worked out for the sample, not from a direct read of the style.
  return {sample->styleId(), sample->shapeCode(), QorOpeningLook::of(*sample).frameWidth};
}

struct DimensionSampleCase {
  const char* name;
  bool door;
};
const DimensionSampleCase kDimensionSampleCases[] = {
    {"theWindowSheetsSample", false},
    {"theDoorSheetsSample", true},
};

class QorStyleSheetSampleTest : public QorWindowStyleDimensionsTest,
                                public ::testing::WithParamInterface<DimensionSampleCase> {};

TEST_P(QorStyleSheetSampleTest, TheSampleOfAnOpenSheetHasTheStyleWithItsShapeAndFrame)
{
  const DimensionSampleCase& c = GetParam();
  constexpr double kFrame = 11.0;
  std::unique_ptr<QorDbOpenFillerStyle> style;
  if (c.door)
    style = std::make_unique<QorDbDoorStyle>();
  else
    style = std::make_unique<QorDbWindowStyle>();
  // The first shape past the rectangle that the style's type takes.
  int shape = QorOpeningShape::kRectangle + 1;
  // Tries one shape after another until setShapeCode() returns eOk, which also leaves that shape
  // set on the style. If kRectangle + 1 is refused, kRectangle + 2 is next. The assertion ends the
  // search at kCustom, so a style that takes none of them fails the test instead of looping on.
  while (style->setShapeCode(shape) != Kymo::eOk)
    ASSERT_LT(++shape, QorOpeningShape::kCustom);
  ASSERT_EQ(style->setFrameWidth(kFrame), Kymo::eOk);
  KyDbObjectId id;
  std::unique_ptr<QorUiPsOpenFillerStyle> sheet;
  std::string caption;
  if (c.door) {
    QorDictDoorStyle doors(drawing());
    ASSERT_TRUE(doors.isValid());
    ASSERT_EQ(doors.setAt("D", std::move(style), &id), Kymo::eOk);
    // The sheet has to be made after setAt(), which is what fills in the id. By then the style
    // pointer has been moved away, so the id is the way back to the style.
    sheet = std::make_unique<QorUiPsDoorStyle>(nullptr, KyDbObjectIdArray{id});
    caption = qorEdifexText(QorUiPsDoorStyle::kCaption) + " - D";
  } else {
    QorDictWindowStyle windows(drawing());
    ASSERT_TRUE(windows.isValid());
    ASSERT_EQ(windows.setAt("W", std::move(style), &id), Kymo::eOk);
    sheet = std::make_unique<QorUiPsWindowStyle>(nullptr, KyDbObjectIdArray{id});
    caption = qorEdifexText(QorUiPsWindowStyle::kCaption) + " - W";
  }
  std::vector<SampleSeen> seen;
  watchSheet(*sheet, IDCANCEL, seen, &sampleOf);
  KyWinScript().window(caption).click(IDCANCEL);
  ASSERT_EQ(sheet->DoModal(), IDCANCEL);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].style, id) << "the sample lost the style the sheet holds";
  // The shape was picked past the rectangle on purpose: a sample that fell back to a plain
  // rectangle would fail here.
  EXPECT_EQ(seen[0].shape, shape);
  EXPECT_EQ(seen[0].frameWidth, kFrame);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorStyleSheetSampleTest, ::testing::ValuesIn(kDimensionSampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the pages -------------------------------------------------------------------

TEST_F(QorWindowStyleDimensionsTest, ThePagesComeInTheirOrderWithTheDisplayOverridesLast)
{
  const KyDbObjectId id = addStyle();
  QorUiPsWindowStyle sheet(nullptr, {id});
  std::vector<std::string> pages;
  // The pages are there as soon as the sheet is constructed, so their order is read without
  // running it. The class names come from the MFC runtime class of each page.
  for (const auto& page : sheet.pages())
    pages.push_back(page->GetRuntimeClass()->m_lpszClassName);
  const std::vector<std::string> first = {
      "QorUiPpGeneralDictRec", "QorUiPpWindowStyleDim",     "QorUiPpWindowStyleDgnRules",
      "QorUiPpStdSizeOpening", "QorUiPpMaterialAssignment", "QorUiPpClassificationAssignment"};
  // Strictly more pages than the six listed: this keeps the range copied below within bounds, and
  // makes the last page a different one from those six.
  ASSERT_GT(pages.size(), first.size());
  EXPECT_EQ(std::vector<std::string>(pages.begin(), pages.begin() + long(first.size())), first);
  EXPECT_EQ(pages.back(), "QorUiPpDisplayPropsOverride");
  EXPECT_FALSE(sheet.standardSizesPage()->isDoor()) << "the window form of the sizes";
  EXPECT_EQ(sheet.standardSizesPage()->getHelpId(), 7310u);
}

} // namespace
