// QorUiTreeGaCompGridPicturesTest.cpp - the grids of the component tree
// drawn with their divisions' pictures, the same picture whether the tree
// was just filled or followed a division's change of kind.
#include <gtest/gtest.h>

#include "QorUiGaCompImages.h"
#include "QorUiGaCompShownFixture.h"

namespace {

class QorUiTreeGaCompGridPicturesTest : public QorUiTreeGaCompFixture {
protected:
  int pictureOf(const QorGeGridAssemblyDef* grid) const
  {
    return QorUiGaCompImages::gridImage(grid, doc.componentSet());
  }
};

TEST_F(QorUiTreeGaCompGridPicturesTest, EachGridShowsItsDivisionsPicture)
{
  QorGeNestedGridDef* nested = addNestedGrid();
  ASSERT_NE(nested, nullptr);
  makeTree();
  EXPECT_EQ(imageOf(tree->rootItem()), pictureOf(&grid()));
  EXPECT_EQ(imageOf(itemOf(DWORD_PTR(nested))), pictureOf(nested));
  EXPECT_NE(pictureOf(nested), int(QorUiGaCompImages::kNone));
}

TEST_F(QorUiTreeGaCompGridPicturesTest, AGridOfAnotherDivisionKeepsItsPictureAfterAKindChange)
{
  QorGeNestedGridDef* nested = addNestedGrid();
  ASSERT_NE(nested, nullptr);
  QorGeNestedGridDivision* own = doc.newDivision(nullptr);
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(nested->setDivisionId(own->id()), Kymo::eOk);
  makeTree();
  QorGeNestedGridDivision* changed = doc.changeDivisionKind(own, 3);
  ASSERT_NE(changed, own);
  doc.notifyDivisionTypeChange(&sender, changed, own);
  EXPECT_EQ(imageOf(itemOf(DWORD_PTR(nested))), QorUiGaCompImages::divisionImage(changed));
  EXPECT_EQ(imageOf(tree->rootItem()), pictureOf(&grid()))
      << "the grids of other divisions show their own divisions' pictures alike";
}

} // namespace
