// QorUiDlgGaCompSelectTest.cpp - the component selection dialog as a user
// drives it, and whether it would offer anything.
#include "QorUiDlgGaCompSelect.h"
#include "QorCurtainWallGridParts.h"
#include "QorUiDocGaCompFixture.h"

namespace {

class QorUiDlgGaCompSelectTest : public QorUiDocGaCompBaseTest {
protected:
  /// The dialog run over the standard style, the user's steps queued first.
  std::string pick(int kind, const std::string& asked, const std::vector<KyWinAction>& steps,
                   int button = IDOK)
  {
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
    QorGaComponentSource source;
    source.holder.setObject(style.get(), true);
    const int failedBefore = KyWinDriver::instance().failures();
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
  EXPECT_EQ(pick(QorUiDlgGaCompSelect::kInternalEdges, "", {{"select", tree, "Mullion"}}),
            "Mullion");
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
  std::string root;
  ASSERT_EQ(style->getEntryName(root), Kymo::eOk);
  style.close();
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
  QorGaComponentSource everyStyle = fromWall;
  everyStyle.styleMode = true;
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
  ASSERT_EQ(doc.commit(), Kymo::eOk);
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForRead);
  QorGaComponentSource source;
  source.holder.setObject(style.get(), true);
  EXPECT_FALSE(QorUiDlgGaCompSelect::hasComponents(&source, QorUiDlgGaCompSelect::kInfills, true));
  EXPECT_TRUE(QorUiDlgGaCompSelect::hasComponents(&source, QorUiDlgGaCompSelect::kInfills, false));
}

} // namespace
