// QorUiDisplayPagesTest.cpp - the host-properties page and sheet driven as
// the user drives them over lines: what differs shows "*VARIES*" and is kept
// through OK unless chosen, linetype scales compare exactly, colour-dependent
// plot styles disable the plot-style choice yet keep the plot style, chosen
// values survive saving and reopening in both formats, Cancel leaves the saved
// drawing as it was; the host-properties sheet's pages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyUiPickDialogs.h"
#include "KyWinDriver.h"
#include "QorPanelsApp.h"
#include "QorPanelsModuleTest.h"
#include "QorPanelsResourceDir.h"
#include "QorSpaces.h"
#include "QorSymbolTables.h"
#include "QorUiDlgLayer.h"
#include "QorUiDlgLtype.h"
#include "QorUiPpColor.h"
#include "QorUiPpDispPropsKymo.h"
#include "QorUiPpLayer.h"
#include "QorUiPpLtype.h"
#include "QorUiPsKymo.h"

namespace {

// Drives the property sheets over two lines that start on different layers, then reads the
// database back to see what was written. A script is queued through KyWinScript before DoModal,
// because that call blocks until the dialog ends. DisplaySheet copies the page's opening state
// into `shown` during initialisation, so checks made after DoModal don't depend on the window
// still existing. The fixture's `ids` is the shared state: the sheets are built from it, and
// layerNames, scales and each read the same lines back in the same order. The round-trip test
// refills `ids` after reloading the drawing, since the helpers would otherwise not be looking at
// the reopened lines.
constexpr const char* kTitle = "Entity Properties";
using Page = QorUiPpDispPropsKymo;

/// The host-properties page alone in an object sheet, as the entity-display sheet holds it.
class DisplaySheet : public QorUiPsObject {
public:
  // The page is added here, so the sheet is complete before DoModal. This class hands the new page
  // to addObjectPage, keeps a plain pointer to it and never deletes it.
  explicit DisplaySheet(const KyDbObjectIdArray& ids)
      : QorUiPsObject(qorPanelsApp(), QorUiPsKymo::kCaption, nullptr, "ENTDISPLAY", ids, 0)
  {
    addObjectPage(page = new Page);
    addCustomPages();
  }
  /// The texts and states the page shows once it is open.
  struct Shown {
    // The order of these members matters, because OnInitDialog fills them by position. Swapping
    // two of the strings would still compile and would put the texts under the wrong names.
    std::string color, layer, linetype, lineweight, plotStyle, scale;
    bool plotStyleEnabled = false;
    COLORREF swatch = 0;
  } shown;
  // The base runs first, because the controls read below are looked up through the page's own
  // window handle. `shown` is assigned nowhere else, so it keeps the opening state whatever the
  // script does later.
  BOOL OnInitDialog() override
  {
    const BOOL result = QorUiPsObject::OnInitDialog();
    auto text = [&](int id) {
      // The buffer starts zeroed, so a control that can't be read gives an empty string. A text
      // longer than 127 characters is cut to fit.
      char buffer[128] = {};
      ::GetDlgItemText(page->m_hWnd, id, buffer, sizeof buffer);
      return std::string(buffer);
    };
    shown = {text(Page::kColorText),
             text(Page::kLayerText),
             text(Page::kLinetypeText),
             text(Page::kLineweightText),
             text(Page::kPlotStyleText),
             text(Page::kLinetypeScaleBox),
             page->GetDlgItem(Page::kPlotStyleButton)->IsWindowEnabled() != FALSE,
             page->swatchColor()};
    return result;
  }
  // Set in the constructor and not owned through this pointer. Tests also use it after DoModal to
  // ask the page what varies.
  Page* page;
};

class QorUiDisplayPagesTest : public QorPanelsDocumentTest {
protected:
  // The base goes first, because the layers and lines below are added to the drawing it sets up.
  // The failure handler turns a script step that the driver can't carry out into a test failure,
  // instead of letting it pass unnoticed.
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
    for (const char* name : {"A", "B", "C"})
      layers.push_back(addLayer(name));
    // Both lines get scale 1.0 and no colour of their own, so the layer is the one property set
    // differently between them.
    ids.push_back(addLine(layers[0], 1.0));
    ids.push_back(addLine(layers[1], 1.0));
  }
  // The driver is a single instance shared by the tests, so leftover script steps are dropped
  // before the document goes.
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorPanelsDocumentTest::TearDown();
  }
  static KyDbObjectId addLayer(const std::string& name)
  {
    KyDbOpenGuard<KyDbSymbolTable> table =
        qorOpenSymbolTable(KyDbLayerTableRecord::desc(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbLayerTableRecord>();
    record->setName(name);
    KyCmColor color;
    // The index follows from the first letter, so names must begin with a capital: "C" gives 'C' -
    // 'A' + 1 = 3, while "c" would give 35.
    color.setColorIndex(static_cast<std::uint16_t>(name[0] - 'A' + 1)); // A red, B yellow, C green
    record->setColor(color);
    KyDbObjectId id;
    // EXPECT is used instead of ASSERT because gtest's fatal checks need a function returning
    // void. `record` is empty after the move, so only `id` leads to the layer from here on.
    EXPECT_EQ(table->add(std::move(record), id), Kymo::eOk);
    return id;
  }
  static KyDbObjectId addLine(const KyDbObjectId& layer, double linetypeScale)
  {
    auto line = std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0));
    // Layer and scale are set while the line is still held here. Once it is moved into the current
    // space, `line` is empty and changes have to go through the id.
    line->setLayer(layer);
    line->setLinetypeScale(linetypeScale);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToCurrentSpace(std::move(line), id), Kymo::eOk);
    return id;
  }
  // Applies `get` to each line in the order of `ids`, so result 0 belongs to the line on A and
  // result 1 to the line on B. The getter must return by value, because the vector's element type
  // is its return type. Each line is open for reading during its own pass only.
  template <typename Get> auto each(Get get) const
  {
    std::vector<decltype(get(std::declval<const KyDbEntity&>()))> values;
    for (const KyDbObjectId& id : ids) {
      KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
      values.push_back(get(*entity));
    }
    return values;
  }
  std::vector<std::string> layerNames() const
  {
    return each([](const KyDbEntity& e) {
      std::string name;
      qorGetSymbolRecordName(e.layerId(), name);
      return name;
    });
  }
  std::vector<double> scales() const
  {
    return each([](const KyDbEntity& e) { return e.linetypeScale(); });
  }
  // The process id keeps test processes running side by side from sharing a file. Within one
  // process the same suffix gives the same path again, so files kept together need different
  // suffixes.
  std::string tempPath(const std::string& suffix) const
  {
    return (std::filesystem::temp_directory_path() /
            ("b146-display-" + std::to_string(::getpid()) + suffix))
        .string();
  }
  // Binary mode prevents any newline translation, so the comparison covers the bytes as they lie
  // on disk. A file that can't be opened yields an empty string.
  static std::string bytesOf(const std::string& path)
  {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  KyDbDatabase& db() const { return *mDocument->database(); }
  QorPanelsResourceDir mResources;
  std::vector<KyDbObjectId> layers; // A, B, C
  KyDbObjectIdArray ids;            // lines on A and B
};

// The palette value carries red in its high byte, whereas a COLORREF carries it in the low one.
// The bytes are therefore taken apart and repacked: 0xFF0000 from the palette becomes 0x0000FF.
COLORREF paletteRgb(int index)
{
  const std::uint32_t rgb = KyCmEntityColor::lookUpRGB(static_cast<std::uint16_t>(index));
  return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// --- What the page shows ------------------------------------------------------

TEST_F(QorUiDisplayPagesTest, TwoLayersShowVariesAndOkWithoutAChoiceKeepsBoth)
{
  // OK is clicked with nothing touched, so the page must write neither its "*VARIES*" text nor the
  // first line's layer to both lines.
  DisplaySheet sheet(ids);
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.shown.layer, "*VARIES*");
  EXPECT_EQ(sheet.shown.color, "BYLAYER") << "the same colour does not vary";
  EXPECT_EQ(sheet.shown.scale, "1.0000") << "four places, not the drawing's units";
  EXPECT_EQ(sheet.shown.swatch, paletteRgb(7)) << "the layer varies: no layer colour to show";
  EXPECT_EQ(layerNames(), (std::vector<std::string>{"A", "B"}));
}

// With one line nothing can vary, so the swatch resolves the colour through layer A, which
// addLayer gave index 1. With both lines the swatch showed index 7 instead.
TEST_F(QorUiDisplayPagesTest, OneLineShowsItsLayerAndTheSwatchTheLayersColour)
{
  DisplaySheet sheet({ids[0]});
  KyWinScript().window(kTitle).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(sheet.shown.layer, "A");
  EXPECT_EQ(sheet.shown.swatch, paletteRgb(1));
  EXPECT_EQ(sheet.shown.lineweight, "ByLayer");
}

TEST_F(QorUiDisplayPagesTest, LinetypeScalesCompareExactly)
{
  {
    // The surrounding braces close this write access before the sheet reads the line. The two
    // scales differ by 1e-10, and both would read "1.0000" at four places, so "*VARIES*" can only
    // come from comparing the stored numbers.
    KyDbOpenGuard<KyDbEntity> second(ids[1], KyDbOpenMode::eForWrite);
    second->setLinetypeScale(1.0000000001);
  }
  DisplaySheet sheet(ids);
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(sheet.page->linetypeScaleVaries());
  EXPECT_EQ(sheet.shown.scale, "*VARIES*");
  EXPECT_EQ(scales(), (std::vector<double>{1.0, 1.0000000001})) << "kept through OK";
}

TEST_F(QorUiDisplayPagesTest, ATypedScaleIsWrittenToEveryLine)
{
  DisplaySheet sheet(ids);
  // Tab leaves the box before OK is clicked, as a user would do.
  KyWinScript().window(kTitle).set(Page::kLinetypeScaleBox, "2.5").key("Tab").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(scales(), (std::vector<double>{2.5, 2.5}));
}

TEST_F(QorUiDisplayPagesTest, AScaleThatIsNotPositiveIsRefused)
{
  DisplaySheet sheet(ids);
  // Zero is the boundary value. The answer has to stand between Tab and Cancel, because the
  // message box raised on leaving the box must be closed before the sheet can take another click.
  KyWinScript()
      .window(kTitle)
      .set(Page::kLinetypeScaleBox, "0")
      .key("Tab")
      .answer("ok")
      .click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(scales(), (std::vector<double>{1.0, 1.0}));
}

TEST_F(QorUiDisplayPagesTest, ColourDependentPlotStylesDisableTheChoiceYetKeepThePlotStyle)
{
  db().setPlotStyleMode(true);
  // Read after the mode is switched, so the later comparison covers only what the sheet does and
  // not the effect of the switch.
  const auto before = each([](const KyDbEntity& e) { return e.plotStyleName(); });
  DisplaySheet sheet(ids);
  KyWinScript().window(kTitle).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(sheet.shown.plotStyleEnabled);
  EXPECT_EQ(sheet.shown.plotStyle, before[0]);
  EXPECT_EQ(each([](const KyDbEntity& e) { return e.plotStyleName(); }), before);
}

TEST_F(QorUiDisplayPagesTest, NamedPlotStylesLeaveTheChoiceEnabled)
{
  // The counterpart of the previous test: the same two lines with the mode off, so the button's
  // state can be put down to the mode alone.
  db().setPlotStyleMode(false);
  DisplaySheet sheet(ids);
  KyWinScript().window(kTitle).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(sheet.shown.plotStyleEnabled);
}

// --- Choices through the pick dialogs ---------------------------------------------

TEST_F(QorUiDisplayPagesTest, ALayerChosenInTheLayerDialogMovesBothLines)
{
  DisplaySheet sheet(ids);
  // The layer dialog opens on top of the sheet, so the script names it before selecting. It then
  // names the sheet again, because the last OK is meant for the sheet.
  KyWinScript()
      .window(kTitle)
      .click(Page::kLayerButton)
      .dialog(QorUiDlgLayer::kTemplate)
      .select(QorUiDlgLayer::kList, "C")
      .click(IDOK)
      .window(kTitle)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_FALSE(sheet.page->layerVaries());
  EXPECT_EQ(layerNames(), (std::vector<std::string>{"C", "C"}));
}

TEST_F(QorUiDisplayPagesTest, VariesChosenOrTheLayerDialogCancelledKeepsEachLinesLayer)
{
  // Both passes can use the same lines, because neither may change them: OK confirms "*VARIES*",
  // and Cancel drops the selection. The sheet itself is closed with OK each time, so a wrongly
  // kept choice would be written.
  for (int button : {IDOK, IDCANCEL}) {
    DisplaySheet sheet(ids);
    KyWinScript()
        .window(kTitle)
        .click(Page::kLayerButton)
        .dialog(QorUiDlgLayer::kTemplate)
        .select(QorUiDlgLayer::kList, "*VARIES*")
        .click(button)
        .window(kTitle)
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(sheet.page->layerVaries());
    EXPECT_EQ(layerNames(), (std::vector<std::string>{"A", "B"}));
  }
}

TEST_F(QorUiDisplayPagesTest, ALinetypeChosenInTheLinetypeDialogIsWrittenAndACancelledOneIsNot)
{
  const auto linetypes = [&] {
    return each([](const KyDbEntity& e) {
      std::string name;
      qorGetSymbolRecordName(e.linetypeId(), name);
      return name;
    });
  };
  const auto before = linetypes();
  // Cancel runs first, while `before` still describes the lines. After the OK pass both lines are
  // on "Continuous", and a cancelled choice of it could no longer be noticed.
  for (int button : {IDCANCEL, IDOK}) {
    DisplaySheet sheet(ids);
    KyWinScript()
        .window(kTitle)
        .click(Page::kLinetypeButton)
        .dialog(QorUiDlgLtype::kTemplate)
        .select(QorUiDlgLtype::kList, "Continuous")
        .click(button)
        .window(kTitle)
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(linetypes(), button == IDOK ? std::vector<std::string>(2, "Continuous") : before)
        << (button == IDOK ? "OK" : "Cancel");
  }
}

// One value picked through a dialog. `typed` goes into the dialog's value box, and `read` turns
// the stored property into text, so that colours, lineweights and plot style names share one
// comparison.
struct PickCase {
  const char* name;
  int button;
  const char* typed;
  std::function<std::string(const KyDbEntity&)> read;
  const char* expected;
};

class QorUiDisplayPagesPick : public QorUiDisplayPagesTest,
                              public ::testing::WithParamInterface<PickCase> {};

TEST_P(QorUiDisplayPagesPick, TheValuePickedIsWrittenToBothLines)
{
  const PickCase& c = GetParam();
  db().setPlotStyleMode(false); // named plot styles can be picked
  DisplaySheet sheet(ids);
  // The same value box id and OK button serve all four cases, so the script needs only the button
  // that opens the dialog.
  KyWinScript()
      .window(kTitle)
      .click(c.button)
      .set(KYUI_IDC_PICK_VALUE, c.typed)
      .click(IDOK)
      .window(kTitle)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(each(c.read), (std::vector<std::string>(2, c.expected)));
}

// Typed and stored forms can differ. A lineweight is typed in millimetres and stored in
// hundredths, so "0.35 mm" reads back as 35. One number as a colour is an index, while three
// numbers are red, green and blue.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, QorUiDisplayPagesPick,
    ::testing::Values(PickCase{"IndexColour", Page::kColorButton, "5",
                               [](const KyDbEntity& e) { return std::to_string(e.colorIndex()); },
                               "5"},
                      PickCase{"TrueColour", Page::kColorButton, "10,20,30",
                               [](const KyDbEntity& e) {
                                 return std::to_string(e.color().red()) + "," +
                                        std::to_string(e.color().green()) + "," +
                                        std::to_string(e.color().blue());
                               },
                               "10,20,30"},
                      PickCase{"Lineweight", Page::kLineweightButton, "0.35 mm",
                               [](const KyDbEntity& e) { return std::to_string(e.lineWeight()); },
                               "35"},
                      PickCase{"PlotStyle", Page::kPlotStyleButton, "ByBlock",
                               [](const KyDbEntity& e) { return e.plotStyleName(); }, "ByBlock"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDisplayPagesTest, APickedColourShowsInTheSwatch)
{
  // `shown` holds only the opening state, so this sheet reads the swatch again from afterApply,
  // while the page's window is still there. If the hook runs more than once, the last reading
  // stays.
  struct Sheet : DisplaySheet {
    using DisplaySheet::DisplaySheet;
    COLORREF after = 0;
    void afterApply(KyDbObject*, int) override { after = page->swatchColor(); }
  } sheet(ids);
  KyWinScript()
      .window(kTitle)
      .click(Page::kColorButton)
      .set(KYUI_IDC_PICK_VALUE, "10,20,30")
      .click(IDOK)
      .window(kTitle)
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.after, RGB(10, 20, 30));
}

// --- Saved drawings ---------------------------------------------------------------

class QorUiDisplayPagesRoundTrip : public QorUiDisplayPagesTest,
                                   public ::testing::WithParamInterface<const char*> {};

TEST_P(QorUiDisplayPagesRoundTrip, ChosenValuesAreKeptAndTheVaryingOnesUnchanged)
{
  {
    // The braces end the sheet before the drawing under it is saved and read again.
    DisplaySheet sheet(ids);
    KyWinScript()
        .window(kTitle)
        .click(Page::kColorButton)
        .set(KYUI_IDC_PICK_VALUE, "5")
        .click(IDOK)
        .window(kTitle)
        .set(Page::kLinetypeScaleBox, "3")
        .key("Tab")
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
  }
  // Handles are stored with the drawing, so they still name the same lines after reloading. They
  // are collected before the file is read, while the old ids can still be asked for them.
  std::vector<KyDbHandle> handles;
  for (const KyDbObjectId& id : ids)
    handles.push_back(id.handle());
  const std::string path = tempPath(GetParam());
  // The suffix picks the writer: ".dxf" goes through dxfOut, anything else through saveAs. Both
  // files are read back by the same call into the same database.
  ASSERT_EQ(std::string(GetParam()).ends_with(".dxf") ? db().dxfOut(path) : db().saveAs(path),
            Kymo::eOk);
  ASSERT_EQ(db().readDrawingFile(path), Kymo::eOk) << db().lastFileMessage();
  std::filesystem::remove(path);
  // `ids` is overwritten with what the handles resolve to now, so the helpers below read the
  // reopened lines.
  for (std::size_t i = 0; i < handles.size(); ++i)
    ASSERT_EQ(db().getKyDbObjectId(ids[i], handles[i]), Kymo::eOk);
  EXPECT_EQ(layerNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(scales(), (std::vector<double>{3.0, 3.0}));
  EXPECT_EQ(each([](const KyDbEntity& e) { return int(e.colorIndex()); }),
            (std::vector<int>{5, 5}));
}

// gtest allows only letters, digits and underscores in these names, so the suffix can't be used
// with its dot.
INSTANTIATE_TEST_SUITE_P(Formats, QorUiDisplayPagesRoundTrip, ::testing::Values(".qdf", ".dxf"),
                         [](const auto& info) {
                           return std::string(info.param).ends_with(".dxf") ? "dxf" : "qdf";
                         });

TEST_F(QorUiDisplayPagesTest, CancelLeavesTheSavedDrawingByteIdentical)
{
  const std::string before = tempPath("-before.qdf"), after = tempPath("-after.qdf");
  // The reference file is saved before the sheet opens. Comparing two whole files also relies on
  // saving an unchanged drawing twice giving the same bytes.
  ASSERT_EQ(db().saveAs(before), Kymo::eOk);
  {
    DisplaySheet sheet(ids);
    // Layer and scale are both really changed in the page before Cancel, so there is something to
    // throw away.
    KyWinScript()
        .window(kTitle)
        .click(Page::kLayerButton)
        .dialog(QorUiDlgLayer::kTemplate)
        .select(QorUiDlgLayer::kList, "C")
        .click(IDOK)
        .window(kTitle)
        .set(Page::kLinetypeScaleBox, "4")
        .key("Tab")
        .click(IDCANCEL);
    ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  }
  ASSERT_EQ(db().saveAs(after), Kymo::eOk);
  EXPECT_EQ(bytesOf(before), bytesOf(after));
  std::filesystem::remove(before);
  std::filesystem::remove(after);
}

// --- The host-properties sheet ------------------------------------------------------

TEST_F(QorUiDisplayPagesTest, TheHostPropertiesSheetHoldsLayerColourAndLinetype)
{
  QorUiPsKymo sheet(nullptr, ids);
  ASSERT_EQ(sheet.pages().size(), 3u);
  // The positions count as well as the types: a later test takes page 0 to be the layer page.
  EXPECT_NE(dynamic_cast<QorUiPpLayer*>(sheet.pages()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiPpColor*>(sheet.pages()[1].get()), nullptr);
  EXPECT_NE(dynamic_cast<QorUiPpLtype*>(sheet.pages()[2].get()), nullptr);
  EXPECT_EQ(sheet.sheetName(), "KYMOPROPS");
  EXPECT_EQ(sheet.isGenericSheet(), 1);
  EXPECT_EQ(sheet.resizable(), 0);
}

TEST_F(QorUiDisplayPagesTest, TheHostPropertiesSheetMovesPickedLinesToAChosenLayer)
{
  QorUiPsKymo sheet(nullptr, ids);
  // The "Layer" tab is selected first, so that the list lies on the active page when "C" is
  // picked.
  KyWinScript()
      .window(kTitle)
      .select(AFX_IDC_TAB_CONTROL, "Layer")
      .select(QorUiPpLayer::kList, "C")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(layerNames(), (std::vector<std::string>{"C", "C"}));
}

TEST_F(QorUiDisplayPagesTest, TheHostPropertiesSheetOnAnOpenLineShowsItsOwnLayer)
{
  struct Sheet : QorUiPsKymo {
    using QorUiPsKymo::QorUiPsKymo;
    // Starts as true, so the final check can pass only if OnInitDialog ran and found the control
    // missing or hidden.
    bool currentShown = true;
    BOOL OnInitDialog() override
    {
      const BOOL result = QorUiPsKymo::OnInitDialog();
      // A control on a hidden page is never visible. Without activating page 0 the check would
      // pass whatever the page had decided to show.
      SetActivePage(0);
      CWnd* current = pages()[0]->GetDlgItem(QorUiPpLayer::kCurrentName);
      currentShown = current && current->IsWindowVisible();
      return result;
    }
  };
  // The line stays open for writing for as long as the sheet runs, because the sheet gets the
  // object itself and not its id. The guard is declared before the sheet, so it is released after
  // the sheet is destroyed.
  KyDbOpenGuard<KyDbEntity> line(ids[0], KyDbOpenMode::eForWrite);
  Sheet sheet(nullptr, line.get());
  KyWinScript().window(kTitle).click(IDCANCEL);
  ASSERT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_FALSE(sheet.currentShown) << "one open object: no current-layer line";
}

} // namespace
