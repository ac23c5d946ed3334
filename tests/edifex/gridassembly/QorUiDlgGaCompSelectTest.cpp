// QorUiDlgGaCompSelectTest.cpp - the component selection dialog as a user
// drives it, and whether it would offer anything.
#include <algorithm>

#include "QorCurtainWallGridParts.h"
#include "QorUiDlgGaCompSelect.h"
#include "QorUiDocGaCompFixture.h"
#include "QorUiGaCompImages.h"

namespace {

// Two ways of asking are tested over the base fixture's document: pick runs the real dialog with
// scripted steps and returns the name it ends with, while hasComponents answers without opening a
// dialog. Both take a QorGaComponentSource, whose holder carries the object that the components
// come from.
class QorUiDlgGaCompSelectTest : public QorUiDocGaCompBaseTest {
protected:
  /// The dialog run over the standard style, the user's steps queued first.
  std::string pick(int kind, const std::string& asked, const std::vector<KyWinAction>& steps,
                   int button = IDOK)
  {
    // Kept open until pick returns, because the source hands this object to the dialog while it
    // runs.
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
    QorGaComponentSource source;
    source.holder.setObject(style.get(), true);
    // The driver is one shared instance and its count runs on, so only the difference over this
    // dialog matters.
    const int failedBefore = KyWinDriver::instance().failures();
    // The queue is taken in order: first the dialog expected to open, then the caller's steps,
    // then the closing button. All of it must be in place before DoModal, which does not return
    // until the dialog closes.
    KyWinScript().dialog(QorUiDlgGaCompSelect::kTemplate);
    for (const KyWinAction& step : steps)
      KyWinDriver::instance().queue(step);
    KyWinScript().click(button);
    QorUiDlgGaCompSelect dialog(nullptr, kind, asked, false, &source);
    EXPECT_EQ(dialog.DoModal(), button);
    EXPECT_EQ(KyWinDriver::instance().failures(), failedBefore);
    return dialog.currentName();
  }
};

TEST_F(QorUiDlgGaCompSelectTest, ANameInAnotherCaseIsPreselectedInTheComponentsOwnCase)
{
  EXPECT_EQ(pick(QorUiDlgGaCompSelect::kBoundaryEdges, "frame", {}), "Frame");
  EXPECT_EQ(pick(QorUiDlgGaCompSelect::kBoundaryEdges, "Nothing", {}), "")
      << "a name the style lacks picks nothing";
}

TEST_F(QorUiDlgGaCompSelectTest, TheUserPicksAComponentButNotItsStyle)
{
  const std::string tree = std::to_string(QorUiDlgGaCompSelect::kTree);
  // A step names the action, the control by its id written as text, and the text of the item to
  // select.
  EXPECT_EQ(pick(QorUiDlgGaCompSelect::kInternalEdges, "", {{"select", tree, "Mullion"}}),
            "Mullion");
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
  std::string root;
  ASSERT_EQ(style->getEntryName(root), Kymo::eOk);
  // The test only needed the style's name; its own opening ends before pick opens the same style.
  style.close();
  // "Panel" is preselected first, so the empty result shows that selecting the root clears an
  // earlier pick instead of leaving it in place.
  EXPECT_EQ(pick(QorUiDlgGaCompSelect::kInfills, "Panel", {{"select", tree, root}}), "")
      << "the style's root is no component";
}

TEST_F(QorUiDlgGaCompSelectTest, AnObjectOfTheStylesKindOffersItsStylesComponents)
{
  KyDbOpenGuard<QorDbCurtainWallLayout> wall(wallId, KyDbOpenMode::eForRead);
  ASSERT_TRUE(wall);
  QorGaComponentSource fromWall;
  fromWall.object = wall.get();
  fromWall.holder.setObject(wall.get(), true);
  // Copied from the wall's source, so the two differ in styleMode alone.
  QorGaComponentSource everyStyle = fromWall;
  everyStyle.styleMode = true;
  // Left as constructed. A null source offers nothing, whereas this one, with nothing set in its
  // holder, still counts as offering infills.
  QorGaComponentSource nothing;
  struct Case {
    const char* name;
    const QorGaComponentSource* source;
    int kind;
    bool offers;
  };
  const Case cases[] = {
      {"NoSource", nullptr, QorUiDlgGaCompSelect::kInfills, false},
      {"TheWallsStylesInfills", &fromWall, QorUiDlgGaCompSelect::kInfills, true},
      {"TheWallsStylesEdges", &fromWall, QorUiDlgGaCompSelect::kInternalEdges, true},
      {"AnotherKind", &fromWall, 14, false},
      {"EveryStyleOfTheKind", &everyStyle, QorUiDlgGaCompSelect::kBoundaryEdges, true},
      {"AnEmptyHolder", &nothing, QorUiDlgGaCompSelect::kInfills, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(QorUiDlgGaCompSelect::hasComponents(c.source, c.kind, true), c.offers) << c.name;
}

TEST_F(QorUiDlgGaCompSelectTest, PlainInfillsOnlyLeaveOutThoseThatReferToAStyle)
{
  QorGeNestedGridInfillDef* panel = set().infillAt(0);
  auto* styled = dynamic_cast<QorGeNestedGridInfillStyled*>(panel);
  ASSERT_NE(styled, nullptr);
  ASSERT_EQ(styled->setStyleId(styleId), Kymo::eOk);
  // Committed before the style is opened, as the dialog's source reads the components from the
  // style and not from set().
  ASSERT_EQ(doc.commit(), Kymo::eOk);
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
  QorGaComponentSource source;
  source.holder.setObject(style.get(), true);
  // The last argument leaves out infills that refer to a style. Nothing remains with it, so every
  // infill of this style is a styled one; without it the same style offers infills again.
  EXPECT_FALSE(QorUiDlgGaCompSelect::hasComponents(&source, QorUiDlgGaCompSelect::kInfills, true));
  EXPECT_TRUE(QorUiDlgGaCompSelect::hasComponents(&source, QorUiDlgGaCompSelect::kInfills, false));
}

/// What a tree item shows.
struct TreeItemSeen {
  std::string text;
  int image;
  bool root;
  // EXPECT_EQ on the two vectors relies on this; text, image and root all have to match, in the
  // same order.
  bool operator==(const TreeItemSeen&) const = default;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of TreeItemSeen;
// otherwise a mismatch would be printed as raw bytes.
void PrintTo(const TreeItemSeen& item, std::ostream* out)
{
  *out << (item.root ? "root \"" : "\"") << item.text << "\" image " << item.image;
}

/// The items of the open dialog's tree, roots followed by their children,
/// and whether the tree has pictures.
std::vector<TreeItemSeen> treeSeen(bool& hasImages)
{
  std::vector<TreeItemSeen> seen;
  // Finds the tree only while the dialog is the active window, so this has to be called from
  // inside DoModal. With no tree found, hasImages is false and the result is empty.
  const HWND tree = ::GetDlgItem(::GetActiveWindow(), QorUiDlgGaCompSelect::kTree);
  hasImages = tree && SendMessage(tree, TVM_GETIMAGELIST, TVSIL_NORMAL, 0) != 0;
  const auto item = [&](HTREEITEM from, UINT code) {
    return reinterpret_cast<HTREEITEM>(
        SendMessage(tree, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(from)));
  };
  const auto add = [&](HTREEITEM at, bool root) {
    char text[128] = {};
    TVITEM info;
    // The mask tells the control which fields to fill in; the others stay unset and must not be
    // read.
    info.mask = TVIF_TEXT | TVIF_IMAGE;
    info.hItem = at;
    info.pszText = text;
    // Room for 127 characters and the terminator; a longer item text would arrive cut off.
    info.cchTextMax = sizeof text;
    SendMessage(tree, TVM_GETITEM, 0, reinterpret_cast<LPARAM>(&info));
    seen.push_back({text, info.iImage, root});
  };
  // Visits the roots and their direct children only; anything nested deeper would not appear in
  // the result.
  for (HTREEITEM root = tree ? item(nullptr, TVGN_ROOT) : nullptr; root;
       root = item(root, TVGN_NEXT)) {
    add(root, true);
    for (HTREEITEM child = item(root, TVGN_CHILD); child; child = item(child, TVGN_NEXT))
      add(child, false);
  }
  return seen;
}

TEST_F(QorUiDlgGaCompSelectTest, TheTreeShowsTheStyleByItsClassAndEachComponentByItsKind)
{
  QorGeNestedGridInfillDef* panel = set().infillAt(0);
  auto* styled = dynamic_cast<QorGeNestedGridInfillStyled*>(panel);
  ASSERT_NE(styled, nullptr);
  ASSERT_EQ(styled->setStyleId(styleId), Kymo::eOk);
  // Without a plain infill the case that leaves out the styled one would have no component left to
  // list.
  ASSERT_NE(doc.newInfill(nullptr), nullptr) << "a plain one beside it";
  ASSERT_EQ(doc.commit(), Kymo::eOk);
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
  std::string styleName;
  ASSERT_EQ(style->getEntryName(styleName), Kymo::eOk);
  const int styleImage = QorUiGaCompImages().classImage(style->isA());
  // Builds the expected tree from the component set itself: the style as the root with its class
  // image, then one child for each component, whose image index is the kind's own number.
  const auto childrenOf = [&](int kind, bool plainOnly) {
    std::vector<TreeItemSeen> out{{styleName, styleImage, true}};
    const QorGaComponentSet& components = *style->componentSet();
    const auto count = kind == QorUiDlgGaCompSelect::kInfills ? components.infillCount()
                       : kind == QorUiDlgGaCompSelect::kBoundaryEdges
                           ? components.boundaryEdgeCount()
                           : components.internalEdgeCount();
    for (int i = 0; i < count; ++i) {
      const std::string name =
          kind == QorUiDlgGaCompSelect::kInfills         ? components.infillAt(i)->name()
          : kind == QorUiDlgGaCompSelect::kBoundaryEdges ? components.boundaryEdgeAt(i)->name()
                                                         : components.internalEdgeAt(i)->name();
      // Infill 0 is the one given a style above, so it is the one missing when only plain infills
      // are wanted.
      if (!(plainOnly && kind == QorUiDlgGaCompSelect::kInfills && i == 0))
        out.push_back({name, kind, false});
    }
    // Sorting starts at the second entry, so the root stays first and only the components are
    // ordered by name.
    std::sort(out.begin() + 1, out.end(),
              [](const auto& a, const auto& b) { return a.text < b.text; });
    // A style left without a component of the kind is not listed.
    return out.size() > 1 ? out : std::vector<TreeItemSeen>{};
  };
  struct Case {
    const char* name;
    int kind;
    bool plainOnly;
  };
  const Case cases[] = {
      {"EveryInfill", QorUiDlgGaCompSelect::kInfills, false},
      {"PlainInfillsLeaveOutTheStyledOne", QorUiDlgGaCompSelect::kInfills, true},
      {"BoundaryEdges", QorUiDlgGaCompSelect::kBoundaryEdges, false},
      {"InternalEdges", QorUiDlgGaCompSelect::kInternalEdges, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorGaComponentSource source;
    source.holder.setObject(style.get(), true);
    std::vector<TreeItemSeen> seen;
    bool hasImages = false;
    bool looked = false;
    // The driver calls this for a step while the dialog is open, which is the moment to read the
    // tree. The first call notes the items and answers with OK; later calls give nothing, so the
    // tree is read once.
    KyWinDriver::instance().setSource([&]() -> std::optional<KyWinAction> {
      if (looked)
        return std::nullopt;
      looked = true;
      seen = treeSeen(hasImages);
      return KyWinAction{"click", std::to_string(IDOK)};
    });
    KyWinScript().dialog(QorUiDlgGaCompSelect::kTemplate);
    QorUiDlgGaCompSelect dialog(nullptr, c.kind, "", c.plainOnly, &source);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The source refers to variables of this loop turn and must be taken out before they go out of
    // scope.
    KyWinDriver::instance().setSource(nullptr);
    EXPECT_TRUE(hasImages);
    EXPECT_EQ(seen, childrenOf(c.kind, c.plainOnly));
  }
}

} // namespace
