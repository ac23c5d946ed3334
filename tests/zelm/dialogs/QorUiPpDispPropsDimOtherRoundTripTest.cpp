// QorUiPpDispPropsDimOtherRoundTripTest.cpp - the other page of dimension
// group display properties opened and closed with OK gives back every value
// it loaded, also a host style no row of its list carries; its list shows
// the drawing's host dimension styles with the current one chosen; a layer
// chosen in the layer dialog is written; the host's style command can be
// run only from the active document.
#include <functional>
#include <string>

#include "KyDbDictionary.h"
#include "KyDbSymbolTable.h"
#include "KyWinDriver.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDict.h"
#include "QorUiDlgLayer.h"
#include "QorUiPpDispPropsDimOther.h"
#include "QorUiPsDispProps.h"
#include "QorZelmModuleTest.h"

namespace {

using Page = QorUiPpDispPropsDimOther;

// Each test stores a record, opens the sheet over it on the Other tab and closes it with OK. It
// then compares either the record read back or the page's controls, which come as the text of a
// dump taken just before OK.
class QorUiPpDispPropsDimOtherRoundTripTest : public QorZelmModuleTest {
protected:
  void SetUp() override
  {
    QorZelmModuleTest::SetUp();
    mDocument = kyDocManagerPtr()->newDocument("roundtrip.qdf");
    mDrawing = mDocument->database();
    KyWinDriver::instance().reset();
    mOutput.take();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorZelmModuleTest::TearDown();
  }
  KyDbObjectId addStyle(const std::string& name)
  {
    KyDbOpenGuard<KyDbDimStyleTable> table(mDrawing->dimStyleTableId(), KyDbOpenMode::eForWrite);
    auto style = std::make_unique<KyDbDimStyleTableRecord>();
    style->setName(name);
    KyDbObjectId id;
    // The table takes over the new record and gives back its id. The guard closes the table on
    // return, before any sheet needs to read it.
    EXPECT_EQ(table->add(std::move(style), id), Kymo::eOk);
    return id;
  }
  void addLayer(const std::string& name)
  {
    KyDbOpenGuard<KyDbLayerTable> table(mDrawing->layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(layer), id), Kymo::eOk);
  }
  KyDbObjectId addProps(const QorDimGroupDispData& data)
  {
    // Copies the page's values into a new record through its setters, one by one. A value added to
    // the page has to be added here too, or the round trip would test it only at its default.
    auto props = std::make_unique<QorDbDispPropsDimGroup>();
    EXPECT_EQ(props->setHostDimStyleId(data.hostDimStyle), Kymo::eOk);
    EXPECT_EQ(props->setLayer(data.layer), Kymo::eOk);
    EXPECT_EQ(props->setDistance(data.distance), Kymo::eOk);
    EXPECT_EQ(props->setHasDistance(data.hasDistance != 0), Kymo::eOk);
    EXPECT_EQ(props->setExtensionLineMode(data.extensionLineMode), Kymo::eOk);
    EXPECT_EQ(props->setExtensionLineLength(data.extensionLength), Kymo::eOk);
    EXPECT_EQ(props->setOpeningHeight(data.openingHeight != 0), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> named(mDrawing->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    // The counter gives each record an entry of its own, QorRoundTrip1, QorRoundTrip2 and so on,
    // so the cases of one test do not meet.
    EXPECT_EQ(named->setAt("QorRoundTrip" + std::to_string(++mCount), std::move(props), id),
              Kymo::eOk);
    return id;
  }
  static QorDimGroupDispData dataOf(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbDispPropsDimGroup> props(id, KyDbOpenMode::eForRead);
    // A failed open gives default data, which fails the comparison in tests that stored other
    // values.
    return props ? props->data() : QorDimGroupDispData();
  }
  /// The sheet on its Other tab, the steps, a dump of the page, then OK: the dump.
  std::string drive(KyDbObjectId props, const std::function<void(KyWinScript&)>& steps = {})
  {
    KyWinScript script;
    script.select(AFX_IDC_TAB_CONTROL, "Other");
    if (steps)
      steps(script);
    // Steps are queued in the order they are called, so the dump falls after the caller's steps
    // and before OK, while the page is still there.
    KyWinDriver::instance().queue({"dump"});
    script.click(IDOK);
    QorUiPsDispProps sheet(nullptr, {props});
    // The dump is printed to standard output. Capturing starts right before the sheet runs and
    // ends right after it, so the text holds this sheet's output alone.
    testing::internal::CaptureStdout();
    EXPECT_EQ(sheet.DoModal(), IDOK);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(KyWinDriver::instance().failures(), 0);
    return shown;
  }
  /// The control's line of the dump.
  static std::string lineOf(const std::string& shown, int control)
  {
    // The space after the number keeps id=12 from matching id=123. The search runs from the end,
    // so the last dump counts if there are several.
    const std::size_t at = shown.rfind("id=" + std::to_string(control) + " ");
    // An unknown control gives an empty string. On a last line without a line break the length
    // becomes huge, and substr cuts it at the end of the text.
    return at == std::string::npos ? std::string() : shown.substr(at, shown.find('\n', at) - at);
  }
  KyApDocument* mDocument = nullptr;
  KyDbDatabase* mDrawing = nullptr;
  int mCount = 0;
};

TEST_F(QorUiPpDispPropsDimOtherRoundTripTest, ClosingWithOkGivesBackEveryValueLoaded)
{
  const KyDbObjectId narrow = addStyle("Narrow");
  addLayer("A-Dims");
  // The values differ from those of the second case in every field, so a control that wrote a
  // fixed value would show in one of the two.
  QorDimGroupDispData fixedWithOpenings;
  fixedWithOpenings.hostDimStyle = narrow;
  fixedWithOpenings.layer = "A-Dims";
  fixedWithOpenings.distance = 650.0;
  fixedWithOpenings.hasDistance = 1;
  fixedWithOpenings.extensionLineMode = 1;
  fixedWithOpenings.extensionLength = 250.0;
  fixedWithOpenings.openingHeight = 1;
  QorDimGroupDispData reachingWithoutDistance;
  reachingWithoutDistance.layer = "0";
  reachingWithoutDistance.distance = 1500.0;
  // The flag is off while the distance is 1500, so the number has to survive although the page has
  // no distance to show.
  reachingWithoutDistance.hasDistance = 0;
  reachingWithoutDistance.extensionLineMode = 0;
  reachingWithoutDistance.extensionLength = 120.0;
  reachingWithoutDistance.openingHeight = 0;
  // The first case again with another host style, so that a difference in the result can only come
  // from the missing row.
  QorDimGroupDispData styleOfNoRow = fixedWithOpenings;
  styleOfNoRow.hostDimStyle = addStyle("Gone");
  const struct {
    const char* name;
    QorDimGroupDispData data;
  } cases[] = {
      {"fixed extension lines, opening heights, a distance", fixedWithOpenings},
      {"extension lines to the objects, no distance", reachingWithoutDistance},
      {"a host style erased since, which no row carries", styleOfNoRow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId props = addProps(c.data);
    // True for the third case only. The style is erased after the record was given its id and
    // before the sheet opens, so the record still names a style the list cannot offer.
    if (c.data.hostDimStyle == styleOfNoRow.hostDimStyle) {
      // Erased since: the list has no row for it.
      KyDbOpenGuard<KyDbDimStyleTableRecord> gone(c.data.hostDimStyle, KyDbOpenMode::eForWrite);
      ASSERT_EQ(gone->erase(), Kymo::eOk);
    }
    // Read from the record and not taken from the case, so that the comparison also covers what
    // addProps does not set.
    const QorDimGroupDispData before = dataOf(props);
    drive(props);
    const QorDimGroupDispData after = dataOf(props);
    EXPECT_EQ(after.hostDimStyle, before.hostDimStyle);
    EXPECT_EQ(after.layer, before.layer);
    EXPECT_EQ(after.hasDistance, before.hasDistance);
    EXPECT_DOUBLE_EQ(after.distance, before.distance);
    EXPECT_EQ(after.extensionLineMode, before.extensionLineMode);
    EXPECT_DOUBLE_EQ(after.extensionLength, before.extensionLength);
    EXPECT_EQ(after.openingHeight, before.openingHeight);
    // The single comparisons above tell which value changed; this one catches any other part of
    // the data.
    EXPECT_EQ(after, before);
  }
}

TEST_F(QorUiPpDispPropsDimOtherRoundTripTest, TheListOpensOnTheCurrentHostStyleUnderItsShownName)
{
  // The drawing's current style is used as the standard one, and its name is then changed to
  // capitals.
  const KyDbObjectId standard = mDrawing->dimstyle();
  {
    // Names differing in case only are the standard name all the same.
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(standard, KyDbOpenMode::eForWrite);
    style->setName("STANDARD");
  }
  // A further row that is current in neither case, so that the list has a wrong row to open on.
  addStyle("Narrow");
  const KyDbObjectId wide = addStyle("Wide");
  const struct {
    const char* name;
    KyDbObjectId current;
    std::string shown;
  } cases[] = {
      {"a style of its own name", wide, "Wide"},
      {"the standard style", standard, QorDict::standardName()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorDimGroupDispData data;
    data.hostDimStyle = c.current;
    const std::string list = lineOf(drive(addProps(data)), Page::kStyleList);
    // The name is looked for with its quotes, so a longer name that contains it does not count.
    EXPECT_NE(list.find('"' + c.shown + '"'), std::string::npos) << list;
  }
}

TEST_F(QorUiPpDispPropsDimOtherRoundTripTest, ALayerChosenInTheLayerDialogIsWritten)
{
  addLayer("A-Dims");
  const KyDbObjectId props = addProps(QorDimGroupDispData());
  // The button opens a second dialog inside the sheet. The OK in these steps closes that dialog;
  // the one drive adds closes the sheet.
  const std::string shown = drive(props, [](KyWinScript& s) {
    s.click(Page::kSelectLayer)
        .dialog(QorUiDlgLayer::kTemplate)
        .select(QorUiDlgLayer::kList, "A-Dims")
        .click(IDOK);
  });
  // The page has to show the layer as soon as the dialog closes, since the dump is taken before
  // the sheet's OK.
  EXPECT_NE(lineOf(shown, Page::kLayerName).find("\"A-Dims\""), std::string::npos);
  EXPECT_EQ(dataOf(props).layer, "A-Dims");
}

TEST_F(QorUiPpDispPropsDimOtherRoundTripTest, TheHostStyleCommandRunsOnlyFromTheActiveDocument)
{
  const struct {
    const char* name;
    bool active;
    bool enabled;
  } cases[] = {
      {"the sheet's document is the active one", true, true},
      {"another document is active", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyApDocument* other = kyDocManagerPtr()->newDocument("other.qdf");
    // The last argument makes the document the active one as well as the current one. It is set in
    // both cases, because a new document has just been opened.
    ASSERT_EQ(kyDocManagerPtr()->setCurDocument(c.active ? mDocument : other, KyAp::kNone, true),
              Kymo::eOk);
    // Makes the sheet's document current again without activating it, so current and active
    // differ: the sheet works on its own drawing while the other document stays active.
    if (!c.active)
      ASSERT_EQ(kyDocManagerPtr()->setCurDocument(mDocument), Kymo::eOk);
    const std::string button = lineOf(drive(addProps(QorDimGroupDispData())), Page::kStyleCommand);
    // Without this, a button missing from the dump would count as enabled, because an empty line
    // holds no mark either.
    ASSERT_FALSE(button.empty());
    EXPECT_EQ(button.find(" disabled") == std::string::npos, c.enabled) << button;
  }
}

} // namespace
