// QorGaComponentChoiceDialogsTest.cpp - what the component-choice dialogs
// show and give back: which component kinds a style offers, which styles the
// selection tree lists, the texts of each kind, and the ticks the purge
// dialog returns.
#include "QorCurtainWallStyles.h"
#include "QorEdifexStyles.h"
#include "QorTextUtils.h"
#include "QorUiDlgGaCompSelect.h"
#include "QorUiDocGaCompFixture.h"

namespace {

// Single bits, so that parts combine with |: 1 | 2 asks for an infill and a boundary edge and no
// internal edge.
enum Part : unsigned { kInfill = 1, kBoundaryEdge = 2, kInternalEdge = 4 };

/// A component set with one named component of each part asked for.
std::unique_ptr<QorGaComponentSet> componentsOf(unsigned parts, const char* edgeName = "Frame")
{
  // The names are fixed as "Glass" and "Mullion" for the tests to look for; `edgeName` changes the
  // boundary edge alone. With no bits set the result is an empty set, not null.
  auto set = std::make_unique<QorGaComponentSet>();
  if (parts & kInfill) {
    auto infill = std::make_unique<QorGeNestedGridInfillDef>();
    infill->setName("Glass");
    set->addInfill(std::move(infill));
  }
  if (parts & kBoundaryEdge) {
    auto edge = std::make_unique<QorGeNestedGridEdgeDef>();
    edge->setName(edgeName);
    set->addBoundaryEdge(std::move(edge));
  }
  if (parts & kInternalEdge) {
    auto edge = std::make_unique<QorGeNestedGridEdgeDef>();
    edge->setName("Mullion");
    set->addInternalEdge(std::move(edge));
  }
  return set;
}

/// The line of the dump that shows the control, or empty.
std::string dumpLineOf(const std::string& shown, int id)
{
  // The spaces on both sides keep id 12 from matching inside id 123.
  const std::size_t at = shown.find(" id=" + std::to_string(id) + " ");
  if (at == std::string::npos)
    return {};
  // On the first line `rfind` finds no line break and gives `npos`, and adding 1 wraps that to 0,
  // the start of the text.
  const std::size_t start = shown.rfind('\n', at) + 1;
  // With a line starting at 10 and its break at 45, 35 characters are taken. On a last line
  // without a break the length is larger than what remains, and `substr` stops at the end.
  return shown.substr(start, shown.find('\n', at) - start);
}

class QorGaComponentChoiceDialogsTest : public QorUiDocGaCompBaseTest {
protected:
  /// A curtain-wall style of the drawing holding only the parts given (and
  /// a grid of its own, so that it is not given the library's defaults).
  void addWallStyle(const char* name, unsigned parts, const char* edgeName = "Frame")
  {
    QorDictCurtainWallLayoutStyle styles(drawing());
    // A failed ASSERT leaves this helper only; the calling test goes on without the style.
    ASSERT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbCurtainWallLayoutStyle>();
    ASSERT_EQ(style->setComponentSet(componentsOf(parts, edgeName)), Kymo::eOk);
    ASSERT_EQ(style->setGridDefinition(std::make_unique<QorGeNestedGridDef>()), Kymo::eOk);
    // The style is stored last, complete with components and grid, since ownership passes to the
    // dictionary here.
    ASSERT_EQ(styles.setAt(name, std::move(style)), Kymo::eOk);
  }
  /// Every style of the wall's kind.
  static QorGaComponentSource everyStyleOf(const QorDbCurtainWallLayout& wall)
  {
    // The source keeps the wall's address, so the caller must hold the wall open for as long as
    // the source is used.
    QorGaComponentSource source;
    source.object = &wall;
    source.holder.setObject(&wall, true);
    source.styleMode = true;
    return source;
  }
  /// The selection dialog over the source, dumped as the user sees it on
  /// entry and closed with OK; the dump.
  std::string shownBySelection(int kind, const QorGaComponentSource& source)
  {
    // The driver's failure count runs on across dialogs, so it is compared with its value before
    // this one and not with 0.
    const int failedBefore = KyWinDriver::instance().failures();
    // The order of the queue matters: wait for the dialog, dump it while it is still up, then
    // press OK. All of it is queued before `DoModal` blocks.
    KyWinScript().dialog(QorUiDlgGaCompSelect::kTemplate);
    KyWinDriver::instance().queue({"dump"});
    KyWinScript().click(IDOK);
    QorUiDlgGaCompSelect dialog(nullptr, kind, "", false, &source);
    // The dump is written to standard output, so capturing begins before the dialog runs and ends
    // right after it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(dialog.DoModal(), IDOK);
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore);
    return shown;
  }
};

// `hasComponents` is asked directly, with no dialog shown. Boundary and internal edges are the
// same class of definition, so the rows check that the set's list decides the kind.
TEST_F(QorGaComponentChoiceDialogsTest, AStyleOffersOnlyTheKindsItHolds)
{
  struct Case {
    const char* name;
    unsigned parts;
    int kind;
    bool offers;
  };
  const Case cases[] = {
      {"BoundaryEdgesOfferBoundaryEdges", kBoundaryEdge, QorUiDlgGaCompSelect::kBoundaryEdges,
       true},
      {"BoundaryEdgesOfferNoInternalEdge", kBoundaryEdge, QorUiDlgGaCompSelect::kInternalEdges,
       false},
      {"InternalEdgesOfferInternalEdges", kInternalEdge, QorUiDlgGaCompSelect::kInternalEdges,
       true},
      {"InternalEdgesOfferNoBoundaryEdge", kInternalEdge, QorUiDlgGaCompSelect::kBoundaryEdges,
       false},
      {"EdgesOfferNoInfill", kBoundaryEdge | kInternalEdge, QorUiDlgGaCompSelect::kInfills, false},
      {"AnInfillOffersInfills", kInfill, QorUiDlgGaCompSelect::kInfills, true},
      {"AnInfillOffersNoEdge", kInfill, QorUiDlgGaCompSelect::kBoundaryEdges, false},
  };
  for (const Case& c : cases) {
    // The style stays on the stack and is never put in a drawing. Only the source's holder is
    // given it; `object` and `styleMode` are left as they were constructed.
    QorDbCurtainWallLayoutStyle style;
    ASSERT_EQ(style.setComponentSet(componentsOf(c.parts)), Kymo::eOk);
    QorGaComponentSource source;
    source.holder.setObject(&style, true);
    EXPECT_EQ(QorUiDlgGaCompSelect::hasComponents(&source, c.kind, false), c.offers) << c.name;
  }
}

TEST_F(QorGaComponentChoiceDialogsTest, EveryStyleOfTheKindIsListedThatHasSuchAComponent)
{
  // One style has just an infill and the other just a boundary edge, so each kind of selection
  // must list a different one of them, and internal edges neither.
  addWallStyle("Bare", kInfill);
  addWallStyle("Edged", kBoundaryEdge);
  // Held open for reading through all the dialogs below, because `everyStyle` points at the wall.
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(wallId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  const QorGaComponentSource everyStyle = everyStyleOf(*wall);
  struct Case {
    const char* name;
    int kind;
    bool bareListed;
    bool edgedListed;
  };
  const Case cases[] = {
      {"Infills", QorUiDlgGaCompSelect::kInfills, true, false},
      {"BoundaryEdges", QorUiDlgGaCompSelect::kBoundaryEdges, false, true},
      {"InternalEdges", QorUiDlgGaCompSelect::kInternalEdges, false, false},
  };
  for (const Case& c : cases) {
    const std::string shown = shownBySelection(c.kind, everyStyle);
    // The whole dump is searched, so the name must be missing everywhere in it for a style that
    // should not be listed.
    EXPECT_EQ(shown.find("Bare") != std::string::npos, c.bareListed) << c.name << "\n" << shown;
    EXPECT_EQ(shown.find("Edged") != std::string::npos, c.edgedListed) << c.name << "\n" << shown;
    EXPECT_NE(shown.find(QorDict::standardName()), std::string::npos)
        << c.name << ": the standard style has components of every kind";
    // Guards the negative checks above: a dump without the tree would lack the names as well.
    EXPECT_FALSE(dumpLineOf(shown, QorUiDlgGaCompSelect::kTree).empty()) << c.name;
  }
  EXPECT_TRUE(
      QorUiDlgGaCompSelect::hasComponents(&everyStyle, QorUiDlgGaCompSelect::kInfills, false));
}

TEST_F(QorGaComponentChoiceDialogsTest, ThePreselectedComponentIsTheNameGivenBack)
{
  // Listed before the standard style, whose boundary edge is "Frame".
  addWallStyle("Loud", kBoundaryEdge, "FRAME");
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(wallId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  const QorGaComponentSource everyStyle = everyStyleOf(*wall);
  // No dump is needed here, so the dialog is only found and closed with OK, leaving the selection
  // it made on opening.
  KyWinScript().dialog(QorUiDlgGaCompSelect::kTemplate).click(IDOK);
  // "frame" matches both "FRAME" of Loud and "Frame" of the standard style when case is ignored.
  // The spelling given back therefore tells which of the two was selected.
  QorUiDlgGaCompSelect dialog(nullptr, QorUiDlgGaCompSelect::kBoundaryEdges, "frame", false,
                              &everyStyle);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.currentName(), "FRAME") << "the first style listed holds the selection";
}

TEST_F(QorGaComponentChoiceDialogsTest, AWallWithComponentsOfItsOwnOffersThemUnderItsHandle)
{
  {
    // The inner block closes the wall after writing, before it is opened again for reading.
    KyDbOpenGuard<QorDbCurtainWallLayout> wall(wallId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    // The wall stops using its style's definition and gets a set with a single internal edge,
    // "Mullion".
    ASSERT_EQ(wall->setUsesStyleDefinition(false), Kymo::eOk);
    ASSERT_EQ(wall->setComponentSet(componentsOf(kInternalEdge)), Kymo::eOk);
  }
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(wallId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  QorGaComponentSource own;
  // Unlike `everyStyleOf`, this leaves `styleMode` alone, so the wall itself is the source and not
  // the styles of its kind.
  own.object = wall.get();
  own.holder.setObject(wall.get(), true);
  EXPECT_TRUE(
      QorUiDlgGaCompSelect::hasComponents(&own, QorUiDlgGaCompSelect::kInternalEdges, false));
  EXPECT_FALSE(QorUiDlgGaCompSelect::hasComponents(&own, QorUiDlgGaCompSelect::kInfills, false))
      << "the style's infills are not the wall's";
  std::string handle;
  qorGetHandleText(wall.get(), handle);
  const std::string shown = shownBySelection(QorUiDlgGaCompSelect::kInternalEdges, own);
  // The wall is listed by its handle in parentheses: a handle 2F would appear as item "(2F)", with
  // its component as an item of its own.
  EXPECT_NE(shown.find("item \"(" + handle + ")\""), std::string::npos) << shown;
  EXPECT_NE(shown.find("item \"Mullion\""), std::string::npos) << shown;
  KyWinScript().dialog(QorUiDlgGaCompSelect::kTemplate).click(IDOK);
  QorUiDlgGaCompSelect dialog(nullptr, QorUiDlgGaCompSelect::kInternalEdges, "MULLION", false,
                              &own);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Asked for as "MULLION" but given back as "Mullion": the result is the component's own
  // spelling, not the text passed in.
  EXPECT_EQ(dialog.currentName(), "Mullion");
}

TEST_F(QorGaComponentChoiceDialogsTest, EachKindHasItsOwnCaptionAndPrompt)
{
  // Stays open while the dialogs run, since the source's holder was given this style.
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
  QorGaComponentSource source;
  source.holder.setObject(style.get(), true);
  struct Case {
    const char* name;
    int kind;
    // Caption and prompt are text numbers looked up with `qorEdifexText`, so the test compares
    // with the product's own texts and not with copies of them.
    unsigned caption;
    unsigned prompt;
  };
  const Case cases[] = {
      {"Infills", QorUiDlgGaCompSelect::kInfills, 4388, 4387},
      {"BoundaryEdges", QorUiDlgGaCompSelect::kBoundaryEdges, 4386, 4385},
      {"InternalEdges", QorUiDlgGaCompSelect::kInternalEdges, 4390, 4389},
  };
  for (const Case& c : cases) {
    const std::string shown = shownBySelection(c.kind, source);
    // In the dump a window's title stands in quotes right before its template, so this finds the
    // caption and not the same words elsewhere.
    const std::string title = "\"" + qorEdifexText(c.caption) + "\" template=";
    EXPECT_NE(shown.find(title), std::string::npos) << c.name << "\n" << shown;
    // The prompt is looked for on the prompt control's own line; the same words in another control
    // would not count.
    EXPECT_NE(dumpLineOf(shown, QorUiDlgGaCompSelect::kPrompt)
                  .find("\"" + qorEdifexText(c.prompt) + "\""),
              std::string::npos)
        << c.name << "\n"
        << shown;
  }
}

TEST_F(QorGaComponentChoiceDialogsTest, ThePurgeDialogReturnsTheEntriesLeftTicked)
{
  // The second number of each entry equals its position in the list, so the lists of ticks below
  // can be read as either.
  const std::vector<QorUiCtrlCheckList::Entry> items = {
      {"Glass", 0, -1}, {"Spandrel", 1, -1}, {"Louvre", 2, -1}};
  const std::string list = std::to_string(QorUiDlgGaCompPurge::kCheckList);
  struct Case {
    const char* name;
    std::vector<int> ticked;
    // Driver actions that name the list, an entry by position ("#0" is the first) and the tick
    // wanted.
    std::vector<KyWinAction> steps;
    std::vector<int> want;
  };
  // In the last row 2 is ticked at the start and 0 is added by hand, yet {0, 2} is expected: the
  // result follows the order of the list, not that of ticking. Clearing all three must give an
  // empty result, not the first ticks.
  const Case cases[] = {
      {"TheFirstTicksComeBack", {0, 2}, {}, {0, 2}},
      {"EveryTickCleared",
       {0, 1, 2},
       {{"check", list, "#0", "off"}, {"check", list, "#1", "off"}, {"check", list, "#2", "off"}},
       {}},
      {"ATickAdded", {2}, {{"check", list, "#0", "on"}}, {0, 2}},
  };
  for (const Case& c : cases) {
    // Taken again for each case, so a failed step is reported under the case that caused it.
    const int failedBefore = KyWinDriver::instance().failures();
    KyWinScript().dialog(QorUiDlgGaCompPurge::kTemplate);
    for (const KyWinAction& step : c.steps)
      KyWinDriver::instance().queue(step);
    // Comes after the case's own steps, so the dump shows the dialog as it is just before OK.
    KyWinDriver::instance().queue({"dump"});
    KyWinScript().click(IDOK);
    QorUiDlgGaCompPurge dialog(nullptr, items, c.ticked, "Purge infills", "Unused infills");
    testing::internal::CaptureStdout();
    EXPECT_EQ(dialog.DoModal(), IDOK) << c.name;
    const std::string shown = testing::internal::GetCapturedStdout();
    EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore) << c.name;
    // Read from the dialog object after `DoModal` has returned, when its window is already gone.
    EXPECT_EQ(dialog.result(), c.want) << c.name;
    EXPECT_NE(shown.find("\"Purge infills\" template="), std::string::npos) << c.name;
    EXPECT_NE(dumpLineOf(shown, QorUiDlgGaCompPurge::kPrompt).find("\"Unused infills\""),
              std::string::npos)
        << c.name << "\n"
        << shown;
  }
}

} // namespace
