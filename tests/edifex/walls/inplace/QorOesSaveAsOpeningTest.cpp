// QorOesSaveAsOpeningTest.cpp - what the endcap save-as worksheet opens
// with: each target item pictured by its class's icon, selected or not; and,
// when a style it was handed can't be named, no sides to choose and no
// target texts, though it opens and answers what the user enters.
#include "KyWinImage.h"
#include "QorOesSaveAsFixture.h"
#include "QorUiWshtOesInplaceEditSaveAs.h"

namespace {

using Sheet = QorUiWshtOesInplaceEditSaveAs;

/// The worksheet, with its side count, target texts and pictures as it opened.
class OpenedSaveAs : public Sheet {
public:
  using Sheet::Sheet;
  BOOL OnInitDialog() override
  {
    const BOOL result = Sheet::OnInitDialog();
    sideCount = int(::SendDlgItemMessage(m_hWnd, kSides, LB_GETCOUNT, 0, 0));
    images = ImageList_GetImageCount(reinterpret_cast<HIMAGELIST>(
        ::SendDlgItemMessage(m_hWnd, kTarget, CBEM_GETIMAGELIST, 0, 0)));
    for (int i = 0; i < 2; ++i)
      targets.push_back(qorComboExItemShown(m_hWnd, kTarget, i));
    return result;
  }
  int sideCount = -1, images = -1;
  std::vector<QorComboExItemShown> targets;
};

class QorOesSaveAsOpeningTest : public QorOesSaveAsFixture {};

TEST_F(QorOesSaveAsOpeningTest, EachTargetShowsItsClasssIconSelectedOrNot)
{
  OpenedSaveAs sheet;
  sheet.setup(&mStyle, &mOes, 3, mOpening, true);
  KyWinScript().dialog(Sheet::kTemplate).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_EQ(sheet.targets.size(), 2u);
  EXPECT_EQ(sheet.images, 2) << "one picture a target";
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i == 0 ? "the wall style" : "the opening");
    EXPECT_EQ(sheet.targets[std::size_t(i)].image, i);
    EXPECT_EQ(sheet.targets[std::size_t(i)].selectedImage, i);
  }
}

TEST_F(QorOesSaveAsOpeningTest, AStyleThatCantBeNamedLeavesNoSidesYetTheWorksheetAnswers)
{
  const struct {
    const char* name;
    bool endcapStyle, openingEndcapStyle;
  } cases[] = {
      {"no endcap style", false, true},
      {"no opening endcap style", true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenedSaveAs sheet;
    sheet.setup(c.endcapStyle ? &mStyle : nullptr, c.openingEndcapStyle ? &mOes : nullptr, 3,
                mOpening, true);
    KyWinScript()
        .dialog(Sheet::kTemplate)
        .set(Sheet::kEndcapName, "Fresh Nib")
        .key("Tab")
        .click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.sideCount, 0);
    ASSERT_EQ(sheet.targets.size(), 2u);
    EXPECT_EQ(sheet.targets[0].text, "");
    EXPECT_EQ(sheet.targets[1].text, "");
    EXPECT_TRUE(sheet.chosenSides().empty());
    EXPECT_EQ(sheet.newEndcapStyleName(), "Fresh Nib");
    EXPECT_TRUE(sheet.firstTargetChosen());
  }
}

} // namespace
